// The project's standard shaders built for the real OpenGL ES 2.0 device (headless) and drawn: each
// program compiles, and a quad drawn with each shader's pass reads back the colour it should.
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace ShaderScript;

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Compares packed colours one 8-bit channel at a time and allows a difference of 3 for rounding on
// the GPU: 128 against 125 passes, 128 against 124 does not. The channels are cast to int because
// an unsigned difference would wrap for the smaller value.
bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > 3)
            return false;
    return true;
}

// The fixture is also the ShaderLookup handed to ParseShader, so a shader name looked up during a
// parse comes back to FindShader and is served from the same cache.
class StandardShadersGLES20 : public GLES20DeviceTest, public ShaderLookup
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // code below would go on to use a device that may not exist.
        if (HasFatalFailure())
            return;
        SetGfxDevice(m_Device.get());
        // With all three matrices at identity, vertex positions are already clip coordinates, and
        // a quad from -1 to 1 fills the viewport.
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f::identity());
        // A white texel, known to the device as kTextureID.
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // The texture is created with plain GL calls, so the device has to be told which GL name
        // stands behind kTextureID before it can bind or delete it.
        GetNativeTextureNameMap().Set(int32_t(kTextureID), int32_t(m_Texture));
        m_Device->SetTextureParams(kTextureID, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    }
    void TearDown() override
    {
        // The shaders were built for this device, so they go first, while it still exists; the
        // base TearDown comes last.
        m_Shaders.clear();
        // Stays 0 when SetUp returned early, in which case the device must not be touched.
        if (m_Texture != 0)
            m_Device->DeleteTexture(kTextureID);
        // Global properties outlive the fixture and would otherwise reach the next test.
        GetGlobalProperties().Clear();
        GLES20DeviceTest::TearDown();
    }

    // The standard shaders by the name their source gives, built on first use for this device.
    IntShader* FindShader(const std::string& name) override
    {
        // A shader that failed to build is cached as null too, so it is not parsed again.
        if (auto found = m_Shaders.find(name); found != m_Shaders.end())
            return found->second.get();
        const std::map<std::string, std::string> files = {{"Unlit/Texture", "Unlit-Texture"},
                                                          {"Unlit/Transparent", "Unlit-Transparent"},
                                                          {"Diffuse", "Diffuse"},
                                                          {"VertexLit", "VertexLit"}};
        auto file = files.find(name);
        if (file == files.end())
            return nullptr;
        std::string text;
        EXPECT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/builtin/shaders/" + file->second + ".shader"));
        std::unique_ptr<ParserShader> tree;
        ShaderErrors errors;
        // Parsing changes the global shader name. When this lookup happens inside another parse,
        // the outer shader's name must be back in place for the messages that quote it.
        const std::string saved = GetCurrentShaderName();
        // The tree and the messages are local and end with this call; only the built shader is
        // kept.
        IntShader* shader = ParseShader(text.data(), text.size(), this, tree, errors, m_Device->GetRenderer());
        SetCurrentShaderName(saved);
        EXPECT_FALSE(ShaderErrorsHaveErrors(errors)) << name;
        if (shader != nullptr)
            shader->SelectSubShaders();
        // The map takes ownership here, so the returned pointer stays valid until TearDown clears
        // the map.
        m_Shaders[name].reset(shader);
        return shader;
    }

    // A full-screen quad facing +z, in the winding this device draws as front faces, through the
    // shader's first pass of the path's subshader.
    uint32_t Draw(const std::string& name, int path, const float color[4], const float clear[4])
    {
        IntShader* shader = FindShader(name);
        if (shader == nullptr)
            return 0;
        // A negative index means that no subshader serves this path. Both early returns come
        // before the property sheet is made, so they have nothing to release.
        const int index = shader->GetPathSubShader(path);
        EXPECT_GE(index, 0) << name;
        if (index < 0)
            return 0;
        PropertySheet* sheet = shader->MakeProperties();
        sheet->SetTexture(FastPropertyName("_MainTex"), kTextureID, kTexDim2D);
        sheet->SetVector(FastPropertyName("_Color"), color);
        // No highlight: the lit colour alone.
        const float noSpecular[4] = {0, 0, 0, 0};
        sheet->SetVector(FastPropertyName("_SpecColor"), noSpecular);
        // Clearing first makes each call independent of the one before and supplies the background
        // that the transparent shader blends with.
        m_Device->Clear(kGfxClearAll, clear, 1.0f, 0);
        Pass& pass = *shader->GetSubShader(index).GetPass(0);
        EXPECT_TRUE(pass.IsSupported(sheet)) << name;
        // The pass has to be applied before the vertices are sent, since the quad is drawn with
        // the state it sets.
        pass.ApplyPass(sheet);
        GfxDevice& device = *m_Device;
        device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateNormal(0, 0, 1);
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& corner : corners)
        {
            // Maps the corner range -1 to 1 onto texture coordinates 0 to 1.
            device.ImmediateTexCoord(0, (corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f, 0);
            device.ImmediateVertex(corner[0], corner[1], 0);
        }
        device.ImmediateEnd();
        ReleasePropertySheet(sheet);
        // One pixel can stand for the whole quad because texture, normal and light do not vary
        // across it.
        return m_Surface.Pixel(8, 8);
    }

    // One directional light shining along -z, as light set-up gives it to programs and to the
    // fixed-function pipeline.
    void SetLight(const float color[4])
    {
        // A reference, so the writes below change the device's own values and not a copy. They
        // stay in force for later draws.
        BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
        int index = 0;
        const float towardsLight[4] = {0, 0, 1, 0}, none[4] = {0, 0, 0, 0};
        for (const auto& [name, value] : {std::pair<const char*, const float*>{"_WorldSpaceLightPos0", towardsLight},
                                          {"_LightColor0", color},
                                          {"glstate_lightmodel_ambient", none}})
        {
            // The lookup writes the slot into index, which must not be used when it fails. ASSERT
            // is possible here because the method returns void.
            ASSERT_TRUE(FindBuiltinVectorProperty(name, index)) << name;
            for (int i = 0; i < 4; ++i)
                values.vectors[index][i] = value[i];
        }
        // The fixed-function light shines along its negated position.
        GfxVertexLight light = {{0, 0, -1, 0}, {0, 0, 0, 0}, {color[0], color[1], color[2], color[3]}, 10.0f, 0.0f, 0.0f, 1};
        m_Device->SetLight(0, light);
        m_Device->DisableLights(1);
        m_Device->SetAmbient(none);
    }

    // The device's id for the texture; m_Texture is the GL name behind it.
    static constexpr TextureID kTextureID = 4101;
    GLuint m_Texture = 0;
    std::map<std::string, std::unique_ptr<IntShader>> m_Shaders;
};
} // namespace

TEST_F(StandardShadersGLES20, EveryProgramCompilesAndEachShaderDrawsItsColour)
{
    for (const char* name : {"Unlit/Texture", "Unlit/Transparent", "Diffuse", "VertexLit"})
    {
        SCOPED_TRACE(name);
        IntShader* shader = FindShader(name);
        ASSERT_NE(nullptr, shader);
        // Visits each subshader, not only those drawn below, so a program that fails to compile is
        // found even if no draw would select it. Passes without a program in slot 1 are passed
        // over.
        for (int s = 0; s < shader->GetSubShaderCount(); ++s)
            for (int p = 0; p < shader->GetSubShader(s).GetPassCount(); ++p)
                if (Program* program = shader->GetSubShader(s).GetPass(p)->GetState().GetProgram(1))
                    for (int v = 0; v < program->GetSubProgramCount(); ++v)
                    {
                        ASSERT_NE(nullptr, program->GetSubProgram(v)->GetGpuProgram());
                        EXPECT_TRUE(program->GetSubProgram(v)->GetGpuProgram()->IsSupported());
                    }
    }

    const float black[4] = {0, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    // With halfRed over blue at alpha 0.5, red is 1 * 0.5 and blue is 1 * (1 - 0.5), both about
    // 128, and alpha is 0.5 * 0.5 + 1 * 0.5 = 0.75, about 191.
    const float green[4] = {0, 1, 0, 1}, halfRed[4] = {1, 0, 0, 0.5f}, orange[4] = {1, 0.5f, 0, 1};
    // The texture (white) times the colour.
    EXPECT_TRUE(Near(PackRGBA(0, 255, 0, 255), Draw("Unlit/Texture", kPathForward, green, black)));
    // Blended by the colour's alpha over the clear colour.
    EXPECT_TRUE(Near(PackRGBA(128, 0, 128, 191), Draw("Unlit/Transparent", kPathForward, halfRed, blue)))
        << std::hex << Draw("Unlit/Transparent", kPathForward, halfRed, blue);
    // Lit head-on by one directional light of half intensity: lights count twice their colour.
    const float half[4] = {0.5f, 0.5f, 0.5f, 1};
    // The half intensity cancels the doubling: orange green is 0.5 * 0.5 * 2 = 0.5, about 128, and
    // red comes to 1 without being clamped. This one call lights both draws that follow.
    SetLight(half);
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), Draw("Diffuse", kPathForward, orange, black)))
        << std::hex << Draw("Diffuse", kPathForward, orange, black);
    // Fixed-function lighting: the texture times the lit colour, doubled.
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), Draw("VertexLit", kPathVertexLit, orange, black)))
        << std::hex << Draw("VertexLit", kPathVertexLit, orange, black);
    // GL holds an error until it is read, so one check at the end also catches errors raised by
    // earlier calls.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
