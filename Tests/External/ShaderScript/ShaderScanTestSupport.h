#pragma once

// Scans a text into readable token descriptions for the scanner and grammar tests.

#include <string>
#include <vector>

#include "External/ShaderScript/ShaderErrors.h"

struct ScannedToken
{
    std::string text;  // the description: see DescribeToken
    int line = 0;      // the parse line once the token was scanned
    int state = 0;     // the lexical state after it
};

// Keywords by their word ("SubShader"), value words as class=value ("cmp=4"), identifiers id(text),
// strings "text", bracketed names [text], numbers in %g, other bytes as themselves.
std::string DescribeToken(int code);

// Every token of the text up to the end of the stream; messages into errors.
std::vector<ScannedToken> ScanAll(const std::string& text, ShaderErrors& errors);
// The descriptions alone, joined by single spaces.
std::string ScanToString(const std::string& text);

#include <memory>

#include "External/ShaderScript/ParserShader.h"

struct ParsedText
{
    std::unique_ptr<ParserShader> shader;
    ShaderErrors errors;

    // "message@line" of every message, in order, joined by "; ".
    std::string Messages() const;
    // The normal pass at (subshader, pass); fails the test when there is none.
    const ShaderScript::ParserPass& Pass(size_t subShader = 0, size_t pass = 0) const;
};

// Parses text for renderer type platform (8, the OpenGL ES 2.0 device, unless given).
ParsedText ParseText(const std::string& text, int platform = 8);
// Parses the pass body inside Shader "S" { SubShader { Pass { body } } }.
ParsedText ParsePassBody(const std::string& body, int platform = 8);
