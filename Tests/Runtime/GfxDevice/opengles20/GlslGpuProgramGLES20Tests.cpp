// "!!GLES" programs on the OpenGL ES 2.0 device, compiled by the driver: the prefix dispatch, the
// parameter table of a program's uniforms, the values sent before a draw (unchanged vectors cost
// no GL call), and texts that do not compile.
#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/SubProgram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>

namespace
{
// Takes program texts from CreateGpuProgram through compilation, the parameter table and Apply to
// a drawn pixel, and checks how texts that cannot be used are reported. The fixture makes its
// device the global one, since program creation depends on it. Values stands in for a material:
// Apply asks it for uniforms by name, and a test changes its map to see what is sent again. The
// last test goes through ShaderScript::SubProgram instead, because that holds the channel bindings
// found in the vertex text.
class Values : public ShaderPropertySource
{
public:
    std::map<std::string, std::array<float, 4>> vectors;
    // For a name that is not in the map it returns false and leaves the output as it was.
    bool GetVector(const std::string& name, float value[4]) override
    {
        auto found = vectors.find(name);
        if (found == vectors.end())
            return false;
        std::copy(found->second.begin(), found->second.end(), value);
        return true;
    }
    // Gives the identity for any name: i % 5 == 0 picks elements 0, 5, 10 and 15, the diagonal.
    // _Extra therefore does not move the vertices.
    bool GetMatrix(const std::string&, float value[16]) override
    {
        for (int i = 0; i < 16; ++i)
            value[i] = i % 5 == 0 ? 1.0f : 0.0f;
        return true;
    }
};

// Each uniform has to contribute to the output, or the GLSL compiler may drop it and it would be
// absent from the parameter table. The texture is scaled by 0.001, at most about a quarter of a
// colour byte, so it stays active without changing the expected pixel.
constexpr const char* kProgram = "!!GLES\n"
                                 "// common text\n"
                                 "#ifdef VERTEX\n"
                                 "attribute vec4 _glesVertex;\n"
                                 "uniform mat4 glstate_matrix_mvp;\n"
                                 "uniform mat4 _Extra;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _Extra * _glesVertex; }\n"
                                 "#endif\n"
                                 "#ifdef FRAGMENT\n"
                                 "uniform vec4 _Color;\n"
                                 "uniform vec4 _Tint[3];\n"
                                 "uniform sampler2D _MainTex;\n"
                                 "void main() { gl_FragColor = _Color + _Tint[2] + texture2D(_MainTex, vec2(0.5)) * 0.001; }\n"
                                 "#endif\n";

class GlslProgramGLES20 : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        // Without a global device CreateGpuProgram returns null for every text, as the end of the
        // prefix test shows.
        SetGfxDevice(m_Device.get());
    }
};
} // namespace

TEST_F(GlslProgramGLES20, TextsAreDispatchedByPrefix)
{
    std::vector<std::string> errors;
    ConsoleOutput console;
    // The bare prefix with no source after it still gives a program that counts as supported.
    std::unique_ptr<GpuProgram> empty = CreateGpuProgram("!!GLES", errors);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->IsSupported());
    EXPECT_EQ(6, empty->GetKind());
    // Known prefixes of other program kinds and "!!error" give null without adding to errors; the
    // three texts after them each add one entry.
    EXPECT_EQ(nullptr, CreateGpuProgram("!!ARBvp1.0 ...", errors));
    EXPECT_EQ(nullptr, CreateGpuProgram("ps_2_0", errors));
    EXPECT_EQ(nullptr, CreateGpuProgram("!!error", errors));
    EXPECT_EQ(nullptr, CreateGpuProgram("abc", errors));
    EXPECT_EQ(nullptr, CreateGpuProgram("", errors));
    EXPECT_EQ(nullptr, CreateGpuProgram("0123456789abcdef", errors));
    // Comparing the whole list also proves that the calls before added nothing. An unknown text is
    // quoted up to ten characters, so "0123456789abcdef" is cut after the 9 and "abc" appears
    // whole.
    EXPECT_EQ((std::vector<std::string>{"Unrecognized program string: abc ...", "Empty program string",
                                        "Unrecognized program string: 0123456789 ..."}),
              errors);
    EXPECT_NE(std::string::npos, console.Text().find("Shader had programs with errors, disabling subshader\n"));
    EXPECT_TRUE(IsGpuProgramSupported("!!GLES"));
    // Starting with "!!GLES" is not enough: a longer tag such as "!!GLES3" is refused.
    EXPECT_FALSE(IsGpuProgramSupported("!!GLES3"));
    EXPECT_FALSE(IsGpuProgramSupported("vs_2_0"));

    // The same text that worked above is refused once no device is set.
    SetGfxDevice(nullptr);
    EXPECT_EQ(nullptr, CreateGpuProgram("!!GLES", errors));
    EXPECT_FALSE(IsGpuProgramSupported("!!GLES"));
}

TEST_F(GlslProgramGLES20, UniformsBecomeParametersAndReachTheDraw)
{
    std::vector<std::string> errors;
    std::unique_ptr<GpuProgram> created = CreateGpuProgram(kProgram, errors);
    auto* program = dynamic_cast<GlslGpuProgramGLES20*>(created.get());
    ASSERT_NE(nullptr, program);
    ASSERT_TRUE(program->IsSupported());
    const GpuProgramParameters& params = program->GetParams();
    // An array is listed by element, with the index added to the name: _Tint[3] becomes _Tint0 to
    // _Tint2.
    for (const char* name : {"_Color", "_Tint0", "_Tint1", "_Tint2", "_Extra"})
        EXPECT_NE(nullptr, params.FindParam(name)) << name;
    // A built-in uniform is kept apart from the named parameters, so it is never looked up in the
    // property source.
    EXPECT_EQ(nullptr, params.FindParam("glstate_matrix_mvp"));
    EXPECT_GE(params.GetBuiltinParams().matrices[0].location, 0); // glstate_matrix_mvp, set per draw
    ASSERT_EQ(1u, params.GetTextureParams().size());
    EXPECT_EQ("_MainTex", params.GetTextureParams()[0].name);
    // The vertex text no longer holds the fragment section.
    EXPECT_EQ(std::string::npos, program->GetVertexText().find("FRAGMENT"));

    Values values;
    values.vectors["_Color"] = {1, 0, 0, 1};
    // _Tint0 and _Tint1 get no value, so GetVector returns false for them; the shader reads only
    // _Tint[2].
    values.vectors["_Tint2"] = {0, 0, 1, 0};
    program->Apply(values);
    const int sent = CountedGL<&glUniform4fv>::count;
    program->Apply(values);
    // The second Apply finds the vectors equal to those last sent and makes no glUniform4fv call.
    EXPECT_EQ(sent, CountedGL<&glUniform4fv>::count);

    // The mvp is the device's per-draw value; identity here.
    const GLint mvp = params.GetBuiltinParams().matrices[0].location;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // glUniformMatrix4fv writes to the program in use, so this relies on Apply having made the
    // program current.
    glUniformMatrix4fv(mvp, 1, GL_FALSE, identity);
    const float quad[] = {-1, -1, 0, 1, 1, -1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1, 1, 1, 0, 1, -1, 1, 0, 1};
    // The vertices are read straight from client memory, which needs GL_ARRAY_BUFFER to be
    // unbound, and _glesVertex has to sit at location 0.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(0);
    // _Color (1, 0, 0, 1) plus _Tint2 (0, 0, 1, 0) gives (1, 0, 1, 1).
    EXPECT_EQ(PackRGBA(255, 0, 255, 255), m_Surface.Pixel(8, 8));

    // A changed value is sent again.
    values.vectors["_Color"] = {0, 1, 0, 1};
    program->Apply(values);
    // One call, not two: _Tint2 is unchanged and is not sent with _Color.
    EXPECT_EQ(sent + 1, CountedGL<&glUniform4fv>::count);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// A failed compile still returns a program object, one that reports itself unsupported. The reason
// goes to the console and the errors list stays empty.
TEST_F(GlslProgramGLES20, TextsThatDoNotCompileAreUnsupported)
{
    struct Case
    {
        const char* text;
        const char* logged;
        int attributeLimit; // 0: the driver's
    };
    // The third text reads a single attribute, so under a limit of 8 it is refused for that
    // attribute's slot and not for the number it uses. The last text leaves its conditionals open,
    // and its expected message names no stage.
    const Case cases[] = {
        {"!!GLES#ifdef VERTEX\nvoid main() { gl_Position = undeclared; }\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n",
         "GLES20: failed to compile vertex shader:\n", 0},
        {"!!GLES#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n#ifdef FRAGMENT\nvoid main() { x }\n#endif\n",
         "GLES20: failed to compile fragment shader:\n", 0},
        {"!!GLES#ifdef VERTEX\nattribute vec4 _glesMultiTexCoord7;\nvoid main() { gl_Position = _glesMultiTexCoord7; }\n"
         "#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n",
         "Shader uses too many vertex attributes for this platform\n", 8},
        {"!!GLES#ifdef VERTEX\n#if 1\n", "GLES20: failed to compile", 0},
    };
    for (const Case& c : cases)
    {
        const int limit = GetGraphicsCaps().maxVertexAttribs;
        if (c.attributeLimit != 0)
            GetGraphicsCaps().maxVertexAttribs = c.attributeLimit;
        std::vector<std::string> errors;
        ConsoleOutput console;
        std::unique_ptr<GpuProgram> program = CreateGpuProgram(c.text, errors);
        // Restored before the first ASSERT, which would leave the test at once and keep the
        // lowered limit.
        GetGraphicsCaps().maxVertexAttribs = limit;
        ASSERT_NE(nullptr, program) << c.text;
        EXPECT_FALSE(program->IsSupported()) << c.text;
        EXPECT_NE(std::string::npos, console.Text().find(c.logged)) << console.Text();
        EXPECT_TRUE(errors.empty());
    }
}

// Targets and GL locations are separate numberings: in the second case the tangent has target 8
// but location 6.
TEST_F(GlslProgramGLES20, TheAttributesAVertexTextReadsBindTheirChannelsToInputTargets)
{
    struct Case
    {
        const char* attributes; // declarations of the vertex text
        std::vector<std::pair<int, int>> bound; // target, source channel
        int tangentLocation;                    // of _glesTANGENT, -1 when not bound
    };
    const Case cases[] = {
        {"attribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\nattribute vec4 _glesMultiTexCoord1;\n",
         {{1, kShaderChannelVertex}, {3, kShaderChannelNormal}, {6, kShaderChannelTexCoord1}},
         -1},
        // TANGENT named twice: the first free target from 7 on; texture coordinates 2 and up read no channel
        // but keep their targets.
        {"attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord2;\n#define TANGENT _glesTANGENT\n"
         "attribute vec4 TANGENT;\n",
         {{1, kShaderChannelVertex}, {8, kShaderChannelTangent}},
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Builds a sum that reads every declared attribute. One that is declared but not read may
        // be dropped by the linker, and glGetAttribLocation then returns -1.
        std::string uses = "_glesVertex";
        if (std::strstr(c.attributes, "_glesNormal"))
            uses += " + vec4(_glesNormal, 0.0) + _glesMultiTexCoord1";
        // Matches _glesTANGENT as well as the macro name; the sum uses the macro, which the
        // preprocessor turns into _glesTANGENT.
        if (std::strstr(c.attributes, "TANGENT"))
            uses += " + TANGENT + _glesMultiTexCoord2";
        const std::string text = std::string("!!GLES\n#ifdef VERTEX\n") + c.attributes + "void main() { gl_Position = " +
                                 uses + "; }\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
        std::vector<std::string> errors;
        ShaderScript::SubProgram sub(text, errors);
        auto* program = dynamic_cast<GlslGpuProgramGLES20*>(sub.GetGpuProgram());
        ASSERT_TRUE(program != nullptr && program->IsSupported());
        uint32_t mask = 0;
        for (const auto& [target, source] : c.bound)
        {
            EXPECT_EQ(source, sub.GetChannels().GetSourceForTarget(target)) << target;
            // Collects one bit per expected target: 1, 3 and 6 give 2 + 8 + 64 = 74, and 1 and 8
            // give 2 + 256 = 258.
            mask |= 1u << target;
        }
        // Comparing the whole mask also catches a target bound without being listed, such as one
        // for _glesMultiTexCoord2 in the second case.
        EXPECT_EQ(mask, sub.GetChannels().GetTargetMask());
        // The first case does not declare the tangent, so GL answers -1.
        EXPECT_EQ(c.tangentLocation, glGetAttribLocation(program->GetGLProgram(), "_glesTANGENT"));
        EXPECT_EQ(program->GetFragmentText(), program->GetSourceText());
    }
}
