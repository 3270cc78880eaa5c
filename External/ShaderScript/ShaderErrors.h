#pragma once

// The errors and warnings of one ShaderScript parse and build. The caller owns the set and passes it
// in; the scanner, the grammar, the builder and GPU program creation add to it, and the parse counts
// as failed when it holds at least one error. Main thread only, like the parse itself.

#include <set>
#include <string>

struct ShaderError
{
    std::string message;
    int line = 0;          // 0 or -1 where a message has no line
    bool warning = false;  // a warning rather than an error

    // Ordered by line, then by message bytes; line and message make a message's identity.
    bool operator<(const ShaderError& other) const
    {
        if (line != other.line)
            return line < other.line;
        return message < other.message;
    }
};

using ShaderErrors = std::set<ShaderError>;

// Adds the message unless one with the same line and text is present.
void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning);
void ClearShaderErrors(ShaderErrors& errors);
// True when at least one message is not a warning.
bool ShaderErrorsHaveErrors(const ShaderErrors& errors);

// The set of the parse in progress: the parse driver makes its caller's set current for the length
// of one parse (null between parses).
void SetCurrentShaderErrors(ShaderErrors* errors);
ShaderErrors* GetCurrentShaderErrors();

// "Parse error: <text>" as an error at the current parse line, into the current set (dropped when no
// parse is in progress).
void ReportParseError(const char* text);
