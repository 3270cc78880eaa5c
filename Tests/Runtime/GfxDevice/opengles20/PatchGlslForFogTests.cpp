// Fog variants of GLSL texts: golden patched texts, the declaration forms by version and room, the
// failures, the text scanners, the patched variants compiled and drawn on the real headless context,
// and the fuzz corpus replay.
#include "Fuzz/GfxDeviceFuzzTargets.h"
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForFog.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// The golden texts below depend on the exact spaces and line ends here. Each statement ends its
// line, so the inserted code lands at the start of the next one.
const char kVertex[] = "attribute vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
const char kFragment[] = "precision mediump float;\nvoid main() {\n  gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n}\n";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
} // namespace

TEST(PatchGlslForFog, LinearVec4FormGivesTheGoldenTexts)
{
    // The patch rewrites both strings in place, so each test works on its own copies of the
    // constants.
    std::string vertex = kVertex, fragment = kFragment;
    ASSERT_TRUE(PatchGlslForFog(vertex, fragment, 1, true));
    // The factor is z * params.z + params.w, clamped to 0..1. Its alpha is then forced to 1, which
    // makes the premultiplied fog alpha fogColor.a * (1 - 1) = 0, so the blend in the fragment
    // text keeps the alpha the shader wrote.
    EXPECT_EQ("uniform highp vec4 _vezer_FogParams;\nuniform lowp vec4 _vezer_FogColor;\n"
              "varying lowp vec4 _vezer_FogColorPreMul;\nvarying lowp vec4 _vezer_FogVar;\n"
              "attribute vec4 v;\nvoid main() {\n  gl_Position = v;\n"
              "  _vezer_FogVar = vec4(clamp (_vezer_FogParams.z * gl_Position.z + _vezer_FogParams.w, 0.0, 1.0)); _vezer_FogVar.a = 1.0;\n"
              "  _vezer_FogColorPreMul = _vezer_FogColor * (vec4(1.0)-_vezer_FogVar);\n"
              "}\n",
              vertex);
    // The varyings stand above the shader's own precision statement. That compiles because each
    // inserted declaration carries its own lowp qualifier.
    EXPECT_EQ("varying lowp vec4 _vezer_FogColorPreMul;\nvarying lowp vec4 _vezer_FogVar;\n"
              "precision mediump float;\nvoid main() {\n"
              "  lowp vec4 _patchFragColor;\n_patchFragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
              "  _patchFragColor = _patchFragColor * _vezer_FogVar + _vezer_FogColorPreMul; gl_FragColor = _patchFragColor;\n"
              "}\n",
              fragment);
}

TEST(PatchGlslForFog, FloatFormAndVersion150Declarations)
{
    // The vec4 form reads the version from the vertex text, the float form from the fragment text.
    std::string vertex = "#version 150\n#define X 1\nin vec4 v;\nvoid main() { gl_Position = v; }\n";
    std::string fragment = "#version 150\nout vec4 c;\nvoid main() { gl_FragData[0] = vec4(1.0); }\n";
    // The fragment text is used again for the float form below, so the vec4 form patches copies.
    std::string vertex4 = vertex, fragment4 = fragment;
    ASSERT_TRUE(PatchGlslForFog(vertex4, fragment4, 2, true));
    // The declarations follow the whole run of leading directives, not just #version, and take the
    // "out" keyword because version 150 has replaced "varying".
    EXPECT_TRUE(Has(vertex4, "#define X 1\nuniform highp vec4 _vezer_FogParams;\nuniform lowp vec4 _vezer_FogColor;\n"
                             "out lowp vec4 _vezer_FogColorPreMul;\nout lowp vec4 _vezer_FogVar;\nin vec4 v;"));
    // Mode 2 scales z by params.y, where the linear mode uses z and w of the same uniform.
    EXPECT_TRUE(Has(vertex4, "gl_Position = v;  float _patchFog = _vezer_FogParams.y * gl_Position.z;\n")) << vertex4;
    EXPECT_TRUE(Has(fragment4, "#version 150\nin lowp vec4 _vezer_FogColorPreMul;\nin lowp vec4 _vezer_FogVar;\nout vec4 c;"));
    // The shader's write goes to a local first, so the blend can read the colour back. The blended
    // value is then written to the output the shader used, here gl_FragData[0] and not
    // gl_FragColor.
    EXPECT_TRUE(Has(fragment4, "void main() { lowp vec4 _patchFragColor;\n_patchFragColor = vec4(1.0);"
                               "  _patchFragColor = _patchFragColor * _vezer_FogVar + _vezer_FogColorPreMul; gl_FragData[0] = _patchFragColor;\n }"))
        << fragment4;

    // A statement end skips line ends only: the fog code follows the ";" on its line.
    std::string vertexF = "void main() { gl_Position = vec4(0.0); }\n", fragmentF = fragment;
    // This vertex text has no #version line of its own, yet it must come out with "out" to match
    // the "in" of the 150 fragment text.
    ASSERT_TRUE(PatchGlslForFog(vertexF, fragmentF, 3, false));
    // Mode 3 squares the scaled depth before exp2. With params.x * z = 2 the factor is exp2(-4) =
    // 0.0625. The fog colour is not declared here because this form blends in the fragment shader.
    EXPECT_EQ("uniform highp vec4 _vezer_FogParams;\nout lowp float _vezer_FogVar;\nvoid main() { gl_Position = vec4(0.0);"
              "  float _patchFog = _vezer_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
              "  _vezer_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n }\n",
              vertexF)
        << "the float form takes the version from the fragment text";
    EXPECT_TRUE(Has(fragmentF, "#version 150\nuniform lowp vec4 _vezer_FogColor;\nin lowp float _vezer_FogVar;\n"));
    // Only rgb is mixed, so the alpha the shader wrote passes through unchanged. A factor of 1
    // keeps the shader's colour and 0 gives the fog colour.
    EXPECT_TRUE(Has(fragmentF, "  _patchFragColor.rgb = mix (_vezer_FogColor.rgb, _patchFragColor.rgb, _vezer_FogVar); gl_FragData[0] = _patchFragColor;\n"));
}

TEST(PatchGlslForFog, EveryOutputWriteIsRedirectedAndBlendedOnce)
{
    std::string vertex = kVertex;
    // The second write touches one component only, so the redirect has to handle a swizzled output
    // as well as a plain assignment.
    std::string fragment = "void main() {\n  gl_FragColor = vec4(1.0);\n  gl_FragColor.a = 0.5;\n}\n";
    ASSERT_TRUE(PatchGlslForFog(vertex, fragment, 1, true));
    EXPECT_FALSE(Has(fragment, "gl_FragColor.a"));
    EXPECT_TRUE(Has(fragment, "_patchFragColor.a = 0.5;"));
    // Equal first and last positions mean that the name occurs exactly once in the patched text.
    EXPECT_EQ(fragment.find("gl_FragColor"), fragment.rfind("gl_FragColor")) << "the blend is written once";
    EXPECT_LT(fragment.find("gl_FragColor = _patchFragColor;"), fragment.find("_patchFragColor.a = 0.5;"))
        << "the blend follows the first write's statement";
}

TEST(PatchGlslForFog, Failures)
{
    // The third case does have its ";", but nothing follows it, and the scanner counts a statement
    // at the very end of the text as having no end. The missing closing brace is what makes this
    // happen.
    const struct
    {
        const char* name;
        const char* vertex;
        const char* fragment;
        bool vertexPatched; // the vertex code went in before the failure
    } cases[] = {
        {"no gl_Position", "void main() { }\n", kFragment, false},
        {"no statement end after gl_Position", "void main() { gl_Position = v }", kFragment, false},
        {"gl_Position statement ends the text", "void main() { gl_Position = v;", kFragment, false},
        {"no fragment output", kVertex, "void main() { discard; }\n", true},
        {"no statement end after the output", kVertex, "void main() { gl_FragColor = vec4(1.0) }", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string vertex = c.vertex, fragment = c.fragment;
        EXPECT_FALSE(PatchGlslForFog(vertex, fragment, 1, true));
        // The vertex text is patched before the fragment text is examined, so a false result can
        // leave the vertex string changed. A caller that still needs the unpatched pair has to
        // keep its own copies.
        EXPECT_EQ(c.vertexPatched, Has(vertex, "_vezer_FogVar = vec4(clamp"));
    }
}

TEST(PatchGlslForFog, TextScanners)
{
    // Only white space may come before the directive, so a comment in front gives 0, as does a
    // missing number. White space, even a line end, is accepted around the word "version". A
    // number too large for int stops at 2147483647 instead of wrapping.
    const struct
    {
        const char* text;
        int version;
    } versions[] = {
        {"#version 150\n", 150}, {" \t\r\n#  version\t300 es\n", 300}, {"#version\n100", 100}, {"#versio 150", 0},
        {"// #version 150\n", 0}, {"#define version 2\n", 0}, {"#version", 0}, {"", 0}, {"#version 99999999999999", 2147483647},
    };
    for (const auto& v : versions)
        EXPECT_EQ(v.version, ReadGlslVersion(v.text)) << v.text;

    EXPECT_EQ(0u, SkipPreprocessorLines("void main"));
    // The result is the offset of the first text that is no directive: 3 characters for "#a", 7
    // for the indented "#b x" and 1 for the empty line give 11.
    EXPECT_EQ(std::string("#a\n  #b x\n\n").size(), SkipPreprocessorLines("#a\n  #b x\n\nvoid"));
    // A directive without a line end runs to the end of the text, so the offset equals the length.
    EXPECT_EQ(7u, SkipPreprocessorLines("#define"));

    size_t position = 0;
    // The ";" is at 1, and the "\r" and "\n" after it are skipped too, which leaves the position
    // on "b" at 4.
    EXPECT_TRUE(SkipStatement("a;\r\nb", position));
    EXPECT_EQ(4u, position);
    position = 0;
    // Line ends alone do not count as following text, so there is no place left to insert code.
    EXPECT_FALSE(SkipStatement("a;\n", position));
    position = 2;
    // From position 2 there is no further ";". The failed search must leave the caller's position
    // as it was.
    EXPECT_FALSE(SkipStatement("a;b", position));
    EXPECT_EQ(2u, position);

    // Six varyings are declared, and the two of the vec4 form make eight, which just fits the
    // limit. A seventh would need nine.
    std::string eight = "varying a;varying b;varying c;varying d;varying e;varying f;";
    EXPECT_TRUE(HasRoomForTwoFogVaryings(eight, 8));
    EXPECT_FALSE(HasRoomForTwoFogVaryings(eight + "varying g;", 8));
}

TEST(PatchGlslForFog, CorpusReplays)
{
    // The count keeps an empty corpus directory from passing as a successful replay.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/glsl_fog_patch"))
    {
        // Binary mode hands the fuzz target the stored bytes without any line end translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(0, FuzzGlslFogPatch(bytes.data(), bytes.size())) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 3);
}

namespace
{
// A compile error is reported with the log and the whole text, but the test goes on and the shader
// is still returned. The caller deletes it in either case.
GLuint Compile(GLenum type, const std::string& text)
{
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    EXPECT_TRUE(ok) << log << "\n" << text;
    return shader;
}
} // namespace

// Both forms drawn over a 4x4 surface with full fog (factor 0): every pixel takes the fog colour.
TEST(PatchGlslForFog, PatchedVariantsCompileAndFogThePixels)
{
    ASSERT_TRUE(EglDisplayAvailable());
    EglContext context;
    ASSERT_TRUE(context.Create(kGlesApi20, 4, 4));
    ASSERT_TRUE(context.MakeCurrent());
    GLuint framebuffer = 0, colour = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // RGBA4 has only 4 bits a channel, but 0 and 1 are exact in it, so the pixel can be compared
    // with 0 and 255 without a tolerance.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 4, 4);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glViewport(0, 0, 4, 4);

    for (bool vec4Form : {true, false})
    {
        SCOPED_TRACE(vec4Form ? "vec4 form" : "float form");
        std::string vertex = kVertex, fragment = kFragment;
        ASSERT_TRUE(PatchGlslForFog(vertex, fragment, 1, vec4Form));
        GLuint program = glCreateProgram();
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // An attribute location takes effect at the next link, so it is bound before
        // glLinkProgram.
        glBindAttribLocation(program, 0, "v");
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        glUseProgram(program);
        // Linear ramp z * 0 + 0: factor 0, all fog.
        glUniform4f(glGetUniformLocation(program, "_vezer_FogParams"), 0, 0, 0, 0);
        // Fog is blue, the shader writes red and the clear is green, so a wrong pixel shows
        // whether the fog or the whole draw is missing.
        glUniform4f(glGetUniformLocation(program, "_vezer_FogColor"), 0, 0, 1, 1);
        const float quad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        // With no array buffer bound, the attribute pointer below is read as an address in client
        // memory.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, quad);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        uint8_t pixel[4] = {};
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // With factor 0 the vec4 form gives red * 0 + blue * (1 - 0) and the float form gives
        // mix(blue, red, 0), so both end at pure blue.
        EXPECT_EQ(0, pixel[0]);
        EXPECT_EQ(0, pixel[1]);
        EXPECT_EQ(255, pixel[2]);
        // The attribute points at quad, which lives for this pass only, so the array is disabled
        // before quad goes out of scope.
        glDisableVertexAttribArray(0);
        glUseProgram(0);
        glDeleteProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    // The error flag is read after the cleanup but before the context is released, since
    // glGetError needs a current context.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EglContext::ReleaseCurrent();
}
