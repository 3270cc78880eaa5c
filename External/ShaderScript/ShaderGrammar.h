#pragma once

// The ShaderScript grammar over the current scan, and the parse context it shares with the parse
// driver. Hand-written LL(1) descent without error recovery: the first unexpected token reports
// "syntax error" and ends the parse.

#include <deque>
#include <memory>

#include "External/ShaderScript/ParserPass.h"
#include "External/ShaderScript/ParserShaderState.h"

struct ParserShader;

// The parse stack is bounded: every open block (Category, SubShader, Pass, Material, Fog, Stencil)
// holds kParseStackEntriesPerBlock entries of at most kParseStackLimit, so hostile nesting ends in
// "memory exhausted" instead of exhausting memory or the machine stack.
constexpr int kParseStackLimit = 10000;
constexpr int kParseStackEntriesPerBlock = 3;

struct ShaderParseContext
{
    int platform = 0;
    std::deque<ParserShaderState> states;  // the base state first; the top is the current scope
    ParserShader* shader = nullptr;
    // Filled by Program blocks; a Pass's opening brace empties them, its closing brace takes them.
    std::unique_ptr<ParserProgram> programSlots[kParserProgramSlotCount];
};

ShaderParseContext& GetShaderParseContext();

// 0 on success, 1 after a syntax error, 2 when the parse stack would exceed its limit.
int ParseShaderGrammar();

// A copy of the top state on top; PopShaderState drops the top one.
void PushShaderState();
void PopShaderState();
