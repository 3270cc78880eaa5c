#pragma once

// The entry function of the ShaderScript fuzz target: any bytes as shader text, through the scanner
// alone and then through the whole parse for the OpenGL ES 2.0 device (renderer type 8, which drops
// other platforms' programs) and the ES 1.1 device (7, which keeps them all). It must neither crash
// nor hang, and every parse must leave no parse state behind; a tree it returns is well formed.

#include <cstddef>
#include <cstdint>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderGrammar.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Utilities/StackAllocator.h"

namespace ShaderScriptFuzz
{
inline void CheckTree(const ParserShader& shader)
{
    for (const std::unique_ptr<ParserSubShader>& subShader : shader.subShaders)
    {
        if (subShader == nullptr || subShader->passes.empty())
            __builtin_trap();
        for (const std::unique_ptr<ShaderScript::ParserBasePass>& pass : subShader->passes)
            if (pass == nullptr || pass->GetKind() < ShaderScript::kParserPassNormal || pass->GetKind() > ShaderScript::kParserPassGrab)
                __builtin_trap();
    }
}

inline int FuzzShaderScript(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    {
        ShaderErrors errors;
        SetCurrentShaderErrors(&errors);
        StackAllocator texts(4096, "FuzzShaderScriptTexts");
        BeginShaderScan(text, size, &texts);
        for (int code; (code = ScanShaderToken()) != kShaderTokenEnd;)
            if (code == kShaderTokenString || code == kShaderTokenIdentifier || code == kShaderTokenBracketName)
                FreeShaderTokenText(gShaderTokenValue.text);
        EndShaderScan();
        SetCurrentShaderErrors(nullptr);
    }
    for (int platform : {8, 7})
    {
        ShaderErrors errors;
        std::unique_ptr<ParserShader> shader = ParseShaderIntermediate(text, size, platform, errors);
        const ShaderParseContext& context = GetShaderParseContext();
        if (!context.states.empty() || context.shader != nullptr || GetCurrentShaderErrors() != nullptr)
            __builtin_trap();
        if (shader == nullptr && !ShaderErrorsHaveErrors(errors))
            __builtin_trap();  // a refused text always says why
        if (shader != nullptr)
            CheckTree(*shader);
    }
    return 0;
}
} // namespace ShaderScriptFuzz
