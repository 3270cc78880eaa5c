#pragma once

// The entry function of the ShaderScript fuzz target: any bytes as shader text, through the scanner
// alone, then through the whole parse for the OpenGL ES 2.0 device (renderer type 8, which drops
// other platforms' programs) and the ES 1.1 device (7, which keeps them all), then parsed and built
// into a runtime shader on a recording device of the null renderer (4; no GL compiler). It must
// neither crash nor hang, and every parse must leave no parse state behind; a tree it returns is
// well formed, and a shader it builds has a subshader. Corpus: Tests/Fuzz/corpus/shader_script and
// the standard shaders, Tools/DataBuilder/builtin/shaders.

#include <cstddef>
#include <cstdint>

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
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
    {
        static RecordingShaderDevice device;
        GfxDevice* saved = GetGfxDevicePtr();
        SetGfxDevice(&device);
        ShaderErrors errors;
        std::unique_ptr<ParserShader> tree;
        ShaderScript::IntShader* shader = ShaderScript::ParseShader(text, size, nullptr, tree, errors, 4);
        if (shader != nullptr)
        {
            // A used pass that cannot be resolved leaves an error, yet the shader stands when
            // another subshader remains.
            if (shader->GetSubShaderCount() == 0)
                __builtin_trap();
            shader->SelectSubShaders();
            delete shader;
        }
        device.stencilDescriptions.clear();
        device.rasterDescriptions.clear();
        SetGfxDevice(saved);
    }
    return 0;
}
} // namespace ShaderScriptFuzz
