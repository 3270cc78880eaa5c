// The engine's own shaders (the sources the builder writes into "Library/vezer default resources"):
// every text parses for the device, and every one of their programs compiles and links on the real
// OpenGL ES 2.0 device.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderErrors.h"
#include "External/ShaderScript/ShaderParser.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const char kResourceFolder[] = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources";

// The text of every "!!GLES" program of a shader source.
std::vector<std::string> GlesPrograms(const std::string& text)
{
    std::vector<std::string> programs;
    // The marker takes in the quote that opens the string and the line break after !!GLES, so the
    // text cut out starts with the first line of GLSL.
    const std::string start = "\"!!GLES\n";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at))
    {
        at += start.size();
        const size_t end = text.find('"', at);
        // A program whose closing quote is missing ends the search; the ones found before it are
        // still returned.
        if (end == std::string::npos)
            break;
        programs.push_back(text.substr(at, end - at));
        // The search resumes at the closing quote, so nothing inside the program just taken is
        // matched again.
        at = end;
    }
    return programs;
}

class DefaultResourceShaderTest : public GLES20DeviceTest
{
};
} // namespace

TEST_F(DefaultResourceShaderTest, EveryProgramCompilesAndLinksOnTheDevice)
{
    // The program count of the shaders with variants; every other shader has at least one.
    const std::map<std::string, int> expectedPrograms = {
        {"Camera-DepthTexture.shader", 2}, {"Camera-DepthNormalTexture.shader", 2},
        {"Internal-CombineDepthNormals.shader", 1}, {"Internal-PrePassLighting.shader", 16}, // eight light variants, two passes
    };
    std::set<std::string> entries;
    ListFolder(kResourceFolder, entries);
    int shaders = 0;
    for (const std::string& path : entries)
    {
        int programs = 0;
        std::string text;
        ASSERT_TRUE(ReadTextFile(text, path)) << path;
        ShaderErrors errors;
        std::unique_ptr<ParserShader> tree = ParseShaderIntermediate(text.data(), text.size(), 4, errors);
        // A null tree stops the whole test, while recorded errors only mark it failed and let the
        // shader's programs still be compiled.
        ASSERT_NE(nullptr, tree) << path;
        EXPECT_FALSE(ShaderErrorsHaveErrors(errors)) << path;
        ++shaders;
        for (const std::string& source : GlesPrograms(text))
        {
            std::string vertex, fragment;
            SplitGlslSource(source, vertex, fragment);
            // GLSL ES gives fragment shaders no default precision for float, so a source that
            // declares none would not compile without this line.
            fragment = "precision mediump float;\n" + fragment;
            ConsoleOutput console;
            const GLuint vs = CompileGlslShader(m_GL, GL_VERTEX_SHADER, vertex, "vertex:\n");
            const GLuint fs = CompileGlslShader(m_GL, GL_FRAGMENT_SHADER, fragment, "fragment:\n");
            EXPECT_TRUE(IsGlslShaderCompiled(m_GL, vs)) << path << "\n" << console.Text();
            EXPECT_TRUE(IsGlslShaderCompiled(m_GL, fs)) << path << "\n" << console.Text();
            const GLuint program = glCreateProgram();
            glAttachShader(program, vs);
            glAttachShader(program, fs);
            // An attribute binding takes effect at the next link, so it has to come before
            // glLinkProgram.
            glBindAttribLocation(program, 0, "_glesVertex");
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            EXPECT_EQ(GL_TRUE, linked) << path << "\n" << source.substr(0, 200);
            // Deleting the program detaches both shaders, so the two deletes after it free them at
            // once.
            glDeleteProgram(program);
            glDeleteShader(vs);
            glDeleteShader(fs);
            ++programs;
        }
        // The table is keyed by bare file name. Exact counts catch a lost or added variant, such
        // as 15 programs instead of 16 in Internal-PrePassLighting.shader.
        const auto expected = expectedPrograms.find(LastPathComponent(path));
        if (expected != expectedPrograms.end())
            EXPECT_EQ(expected->second, programs) << path;
        else
            EXPECT_GT(programs, 0) << path;
    }
    // An empty folder listing would skip the loop and fail nothing above, so at least the table's
    // four shaders must have been read.
    EXPECT_GE(shaders, int(expectedPrograms.size()));
}
