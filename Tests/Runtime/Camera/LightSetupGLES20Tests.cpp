// Light set-up for drawing on the real OpenGL ES 2.0 device (headless): the forward base pass of
// the standard Diffuse shader lit by a directional Light component through SetupForwardBaseLights
// reads back the lit colour, a light facing away leaves the quad black, and the spherical
// harmonics reach the built-in SH vectors.
#include "Common/EngineTestBoot.h"
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ShaderScript;

namespace
{
// Runs light set-up against a live device and judges it by a pixel read back or by the built-in
// shader vectors. SetUp installs the device globally with identity matrices, a white texel and no
// ambient light, so colour can come only from the light and the material. DrawLit takes a block
// through SetupForwardBaseLights, applies the pass, draws a quad and returns one pixel, in that
// order. The harmonics test skips the drawing and reads the vectors straight after set-up.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Compares the four bytes separately, so a small difference in one channel cannot carry into the
// next. Each may differ by up to 3: against 128, a 125 passes and a 124 fails.
bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > 3)
            return false;
    return true;
}

// The fixture is also the ShaderLookup handed to the parser, so shader names looked up during a
// parse come back to its own FindShader.
class LightSetupGLES20 : public GLES20DeviceTest, public ShaderLookup
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before m_Device is used.
        if (HasFatalFailure())
            return;
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f::identity());
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texel[4] = {255, 255, 255, 255};
        // One white texel multiplies by 1, so the result shows light times _Color alone.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // The texture was made with direct GL calls, so the engine's ID has to be tied to the GL
        // name by hand before the device can use it.
        GetNativeTextureNameMap().Set(int32_t(kTextureID), int32_t(m_Texture));
        m_Device->SetTextureParams(kTextureID, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        const float none[4] = {0, 0, 0, 0};
        m_Device->SetAmbient(none);
    }
    void TearDown() override
    {
        // This also runs when SetUp stopped early, hence the checks for null and 0. The shader and
        // texture go while the device still exists, so the base TearDown comes last.
        if (m_LightObject != nullptr)
            DestroyObjectChecked(m_LightObject);
        m_Shader.reset();
        if (m_Texture != 0)
            m_Device->DeleteTexture(kTextureID);
        GetGlobalProperties().Clear();
        GLES20DeviceTest::TearDown();
    }

    // Parses Diffuse on first use and returns the same object afterwards; m_Shader owns it, so
    // callers must not delete it. Other names give null.
    IntShader* FindShader(const std::string& name) override
    {
        if (name != "Diffuse")
            return nullptr;
        if (m_Shader != nullptr)
            return m_Shader.get();
        std::string text;
        EXPECT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/builtin/shaders/Diffuse.shader"));
        std::unique_ptr<ParserShader> tree;
        ShaderErrors errors;
        // The current shader name is global, so it is put back after the parse and callers find it
        // unchanged.
        const std::string saved = GetCurrentShaderName();
        IntShader* shader = ParseShader(text.data(), text.size(), this, tree, errors, m_Device->GetRenderer());
        SetCurrentShaderName(saved);
        EXPECT_FALSE(ShaderErrorsHaveErrors(errors));
        if (shader != nullptr)
            shader->SelectSubShaders();
        m_Shader.reset(shader);
        return shader;
    }

    // A directional light of the intensity, turned by the angle about y (0: shining along +z).
    Light& MakeSun(float intensity, float angle)
    {
        // One pointer holds the light for TearDown, so call this once per test and change the
        // returned light instead of making a second.
        m_LightObject = &CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        GetComponent<Transform>(*m_LightObject)->SetRotation(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), angle));
        Light& light = *GetComponent<Light>(*m_LightObject);
        light.SetType(kLightDirectional);
        light.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
        light.SetIntensity(intensity);
        return light;
    }

    // A full-screen quad facing +z through the forward base pass, after the block's light set-up.
    uint32_t DrawLit(const ForwardLightsBlock& block, const float color[4])
    {
        IntShader* shader = FindShader("Diffuse");
        // A failed draw returns 0, whose alpha of 0 cannot match the expected colours, since they
        // have alpha 255.
        if (shader == nullptr)
            return 0;
        const int index = shader->GetPathSubShader(kPathForward);
        EXPECT_GE(index, 0);
        if (index < 0)
            return 0;
        SetupForwardBaseLights(block);
        PropertySheet* sheet = shader->MakeProperties();
        sheet->SetTexture(FastPropertyName("_MainTex"), kTextureID, kTexDim2D);
        sheet->SetVector(FastPropertyName("_Color"), color);
        const float clear[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearAll, clear, 1.0f, 0);
        Pass& pass = *shader->GetSubShader(index).GetPass(0);
        pass.ApplyPass(sheet);
        GfxDevice& device = *m_Device;
        device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateNormal(0, 0, 1);
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& corner : corners)
        {
            // Maps corners from -1..1 to texture coordinates 0..1: -1 gives 0 and 1 gives 1.
            device.ImmediateTexCoord(0, (corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f, 0);
            device.ImmediateVertex(corner[0], corner[1], 0);
        }
        device.ImmediateEnd();
        // The sheet made above is used by the pass during the draw, so it is released only once
        // the quad has ended.
        ReleasePropertySheet(sheet);
        return m_Surface.Pixel(8, 8);
    }

    // Zeroing leaves no add or vertex lights and an empty SH, so the main light is the sole
    // source. Both blends are 1, meaning no fade. The block keeps only the pointer, so the light
    // must outlive it.
    static ForwardLightsBlock Block(const Light* mainLight)
    {
        ForwardLightsBlock block;
        std::memset(&block, 0, sizeof(block));
        block.mainLight = mainLight;
        block.lastAddLightBlend = 1.0f;
        block.lastVertexLightBlend = 1.0f;
        return block;
    }

    // Returns a pointer into the device's current values, not a copy, so later set-up can change
    // what it shows. An unknown name fails the test and gives null.
    const float* Vector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorProperty(name, index)) << name;
        return index >= 0 ? m_Device->GetBuiltinParamValues().vectors[index] : nullptr;
    }

    static constexpr TextureID kTextureID = 4102;
    GLuint m_Texture = 0;
    std::unique_ptr<IntShader> m_Shader;
    GameObject* m_LightObject = nullptr;
};
} // namespace

TEST_F(LightSetupGLES20, TheForwardBasePassIsLitByTheMainDirectionalLight)
{
    // Turned half round: shining along -z onto the quad that faces +z.
    Light& sun = MakeSun(0.25f, float(M_PI));
    const float orange[4] = {1, 0.5f, 0, 1};
    // One block serves several draws: it points at the light, so later changes to intensity and
    // rotation reach the next DrawLit.
    const ForwardLightsBlock block = Block(&sun);
    const uint32_t lit = DrawLit(block, orange);
    // Intensity 0.25 counts twice and gives 0.5. Red is then 255 * 0.5, about 128, and green 255 *
    // 0.5 * 0.5, about 64.
    EXPECT_TRUE(Near(PackRGBA(128, 64, 0, 255), lit)) << std::hex << lit;
    const float* towardsLight = Vector("_WorldSpaceLightPos0");
    ASSERT_NE(nullptr, towardsLight);
    // The light shines along -z, so the vector pointing back towards it is +z.
    EXPECT_NEAR(towardsLight[2], 1.0f, 1e-5f);
    EXPECT_EQ(towardsLight[3], 0.0f) << "a direction";
    EXPECT_TRUE(gShaderKeywords.IsEnabled(sun.GetLightKeyword()));

    // Half intensity: the texture times the colour (lights count twice their colour).
    sun.SetIntensity(0.5f);
    const uint32_t bright = DrawLit(block, orange);
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), bright)) << std::hex << bright;

    // Facing away, and without a main light: no light colour, a black quad.
    GetComponent<Transform>(*m_LightObject)->SetRotation(Quaternionf::identity());
    const uint32_t away = DrawLit(block, orange);
    EXPECT_TRUE(Near(PackRGBA(0, 0, 0, 255), away)) << std::hex << away;
    const uint32_t none = DrawLit(Block(nullptr), orange);
    EXPECT_TRUE(Near(PackRGBA(0, 0, 0, 255), none)) << std::hex << none;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LightSetupGLES20, TheHarmonicsReachTheSHVectors)
{
    ForwardLightsBlock block = Block(nullptr);
    // A constant band of 1 in red, 2 in green, 3 in blue and a first-order y band in red.
    block.sh[0][0] = 1.0f;
    block.sh[0][1] = 2.0f;
    block.sh[0][2] = 3.0f;
    block.sh[1][0] = 0.5f;
    SetupForwardBaseLights(block);
    // The constant band is scaled by c0, about 0.2821, and lands in w; the first-order bands are
    // scaled by c1, about 0.3257. The red y term is therefore -0.3257 * 0.5, about -0.163.
    const float c0 = 1.0f / (2.0f * std::sqrt(float(M_PI)));
    const float c1 = std::sqrt(3.0f) / (3.0f * std::sqrt(float(M_PI)));
    const float* r = Vector("vezer_SHAr");
    const float* g = Vector("vezer_SHAg");
    const float* b = Vector("vezer_SHAb");
    ASSERT_TRUE(r != nullptr && g != nullptr && b != nullptr);
    EXPECT_NEAR(r[3], c0 * 1.0f, 1e-6f);
    EXPECT_NEAR(g[3], c0 * 2.0f, 1e-6f);
    EXPECT_NEAR(b[3], c0 * 3.0f, 1e-6f);
    EXPECT_NEAR(r[1], -c1 * 0.5f, 1e-6f) << "y takes the negated first coefficient";
    // Only red was given a first-order band, so a nonzero value here would mean that channels were
    // mixed.
    EXPECT_EQ(g[1], 0.0f);
    const float* c = Vector("vezer_SHC");
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(c[3], 1.0f);
}
