/*
 * Keeps the pointer to the parse's current message set and adds messages to whichever set it is
 * given. Parse errors go through that pointer, stamped with the scanner's current line.
 */
#include "External/ShaderScript/ShaderErrors.h"

#include "External/ShaderScript/ShaderScanner.h"

namespace
{
ShaderErrors* gCurrentShaderErrors = nullptr;
}

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning)
{
    // An equal element already in the set stays as it is, so the warning flag of the first message
    // is kept.
    errors.insert(ShaderError{message, line, warning});
}

void ClearShaderErrors(ShaderErrors& errors)
{
    errors.clear();
}

bool ShaderErrorsHaveErrors(const ShaderErrors& errors)
{
    for (const ShaderError& error : errors)
        if (!error.warning)
            return true;
    return false;
}

void SetCurrentShaderErrors(ShaderErrors* errors)
{
    gCurrentShaderErrors = errors;
}

ShaderErrors* GetCurrentShaderErrors()
{
    return gCurrentShaderErrors;
}

void ReportParseError(const char* text)
{
    if (gCurrentShaderErrors != nullptr)
        AddShaderError(*gCurrentShaderErrors, std::string("Parse error: ") + text, ShaderParseLine, false);
}
