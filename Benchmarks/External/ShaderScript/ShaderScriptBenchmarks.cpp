/*
 * Times three growing shares of shader loading on one generated text: splitting it into tokens,
 * parsing it into a ParserShader tree, and parsing plus building an IntShader. The benchmarks
 * share the text from GeneratedShaderText and report throughput over its size, so their figures
 * compare directly. Scanning and building work through global state: the current error sink, the
 * open scan and the graphics device are set before the work and taken back before the local
 * objects behind them die.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/Word.h"

// A generated shader text of about 4 MB: properties, then subshaders of fixed-function and program
// passes in the proportions of real shaders (state commands, texture stages, SubProgram blocks with
// their bindings and a program text of a few hundred bytes each).
namespace
{
const std::string& GeneratedShaderText()
{
    // Built by the first caller and kept for the rest of the process, so the returned reference
    // stays valid. The benchmarks call this ahead of their loops, which keeps the generation out
    // of the measured time.
    static const std::string text = [] {
        std::string out = "Shader \"Bench/Generated\" {\nProperties {\n";
        for (int i = 0; i < 64; ++i)
            out += Format("\t_Color%d (\"Colour %d\", Color) = (1, 0.5, 0.25, 1)\n\t_Tex%d (\"Texture %d\", 2D) = \"white\" {}\n", i, i, i, i);
        out += "}\n";
        // The literal carries its own opening and closing quotes, so the whole GLSL program stands
        // in the shader text as one quoted string.
        const std::string program =
            "\"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
            "uniform mat4 glstate_matrix_mvp;\nuniform vec4 _MainTex_ST;\nvarying vec2 xlv_TEXCOORD0;\n"
            "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
            "  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n}\n#endif\n"
            "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvarying vec2 xlv_TEXCOORD0;\n"
            "void main() { gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0); }\n#endif\n\"\n";
        // The size is tested before each subshader, so the text passes 4,194,304 bytes by less
        // than one subshader, plus the closing lines.
        for (int i = 0; out.size() < 4u * 1024u * 1024u; ++i)
        {
            // The remainders keep the numbers bounded while neighbouring subshaders still differ:
            // i = 450 gives "Geometry+50" and LOD 150.
            out += Format("SubShader {\n\tTags { \"Queue\" = \"Geometry+%d\" \"RenderType\" = \"Opaque\" }\n\tLOD %d\n", i % 100, 100 + i % 400);
            out += "\tPass {\n\t\tName \"BASE\"\n\t\tTags { \"LightMode\" = \"Vertex\" }\n"
                   "\t\tMaterial { Diffuse [_Color0] Ambient (0.2, 0.2, 0.2, 1) Shininess 0.5 }\n"
                   "\t\tLighting On Cull Back ZWrite On ZTest LEqual Blend SrcAlpha OneMinusSrcAlpha ColorMask RGBA\n"
                   "\t\tSetTexture [_Tex0] { ConstantColor (1, 1, 1, 0.5) combine texture * primary double, texture * primary }\n"
                   "\t\tSetTexture [_Tex1] { combine previous lerp(previous alpha) texture }\n\t}\n";
            out += "\tPass {\n\t\tTags { \"LightMode\" = \"ForwardBase\" }\n\t\tProgram \"vp\" {\n";
            for (const char* platform : {"opengl ", "gles ", "glesdesktop "})
                out += Format("SubProgram \"%s\" {\nKeywords { \"DIRECTIONAL\" }\nBind \"vertex\" Vertex\nBind \"texcoord\" TexCoord0\n"
                              "Matrix 0 [glstate_matrix_mvp]\nVector 4 [_MainTex_ST]\nSetTexture 0 [_MainTex] 2D 0\n",
                              platform) +
                       program + "}\n";
            out += "\t\t}\n\t}\n}\n";
        }
        return out + "Fallback \"Diffuse\"\n}\n";
    }();
    return text;
}
} // namespace

// The scanner alone: every token of the text, token texts returned as the grammar returns them.
static void BM_ScanShaderText(benchmark::State& state)
{
    const std::string& text = GeneratedShaderText();
    for (auto _ : state)
    {
        ShaderErrors errors;
        // The sink points at a local of this iteration, so it is reset to null below before errors
        // goes out of scope.
        SetCurrentShaderErrors(&errors);
        StackAllocator texts(32768, "ALLOC_TEMP_STRINGS");
        BeginShaderScan(text.data(), text.size(), &texts);
        int tokens = 0;
        // Each text is given back before the next token is scanned, so the loop holds at most one
        // at a time. The end token is not counted.
        for (int code; (code = ScanShaderToken()) != kShaderTokenEnd; ++tokens)
            if (code == kShaderTokenString || code == kShaderTokenIdentifier || code == kShaderTokenBracketName)
                FreeShaderTokenText(gShaderTokenValue.text);
        EndShaderScan();
        SetCurrentShaderErrors(nullptr);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ScanShaderText)->Unit(benchmark::kMillisecond);

// The whole parse into the tree, for the OpenGL ES 2.0 device.
static void BM_ParseShaderText(benchmark::State& state)
{
    const std::string& text = GeneratedShaderText();
    for (auto _ : state)
    {
        ShaderErrors errors;
        // The tree is owned by this iteration and destroyed at the end of the loop body, so the
        // measured time includes freeing it.
        std::unique_ptr<ParserShader> shader = ParseShaderIntermediate(text.data(), text.size(), 8, errors);
        if (shader == nullptr)
        {
            state.SkipWithError("the generated text does not parse");
            break;
        }
        benchmark::DoNotOptimize(shader.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseShaderText)->Unit(benchmark::kMillisecond);

// Parse and build into a runtime shader on a recording device of the null renderer (no GL
// compiler): what a shader asset costs when it loads, against the scanner alone above.
static void BM_ParseAndBuildShaderText(benchmark::State& state)
{
    const std::string& text = GeneratedShaderText();
    // One device serves the whole run and must outlive its registration. A failed build leaves by
    // break, not return, so that SetGfxDevice(nullptr) below still runs before the device is
    // destroyed.
    RecordingShaderDevice device;
    SetGfxDevice(&device);
    for (auto _ : state)
    {
        ShaderErrors errors;
        std::unique_ptr<ParserShader> tree;
        ShaderScript::IntShader* shader = ShaderScript::ParseShader(text.data(), text.size(), nullptr, tree, errors, 4);
        if (shader == nullptr)
        {
            state.SkipWithError("the generated text does not build");
            break;
        }
        benchmark::DoNotOptimize(shader);
        // The caller owns the built shader. It is deleted while the tree still exists, as the tree
        // goes at the end of the iteration; both costs are part of the measured time.
        delete shader;
        // The device lives across iterations, so its lists are emptied to let each build start
        // from the same state.
        device.stencilDescriptions.clear();
        device.rasterDescriptions.clear();
    }
    SetGfxDevice(nullptr);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseAndBuildShaderText)->Unit(benchmark::kMillisecond);
