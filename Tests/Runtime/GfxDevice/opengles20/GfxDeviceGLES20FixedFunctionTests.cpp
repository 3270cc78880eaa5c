// The fixed-function state the OpenGL ES 2.0 device keeps for its programs: lights in view space,
// material, colours and fog. No GL call is involved, so the device runs on an empty table.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Feeds the device a view matrix, lights, material, ambient colour and fog through its setters,
// then reads back the values it holds for programs. The fixture builds a new device for each test
// on a table whose entries are null except FrontFace, so a setter that called GL through another
// entry would crash the test. Lights go in after the view matrix, because the expected positions
// and directions depend on it.
void NoFrontFace(GLenum) {}

class GfxDeviceGLES20FixedFunction : public testing::Test
{
protected:
    void SetUp() override
    {
        m_GL.FrontFace = &NoFrontFace;
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
    }
    void TearDown() override { GetGraphicsCaps().Reset(); }
    // The pointer looks into the device's own block and shows later changes too, which is why the
    // light test takes a copy by value to compare against.
    const float* Vector(int index) const { return m_Device->GetBuiltinParamValues().vectors[index]; }

    // Declared before the device, so it is destroyed after the device that is built on it.
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};
} // namespace

TEST_F(GfxDeviceGLES20FixedFunction, LightsGoIntoViewSpace)
{
    // The view turns x into y and moves by (0, 0, -5).
    const float view[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    m_Device->SetViewMatrix(view);
    GfxVertexLight directional = {{1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 10.0f, 0.5f, 0.0f, 1};
    m_Device->SetLight(0, directional);
    // The direction (1, 0, 0) turns into (0, 1, 0) and is stored negated. With w = 0 the view's
    // move by -5 has no effect.
    const float* position = Vector(kBuiltinVecLightPosition0);
    EXPECT_FLOAT_EQ(0.0f, position[0]);
    EXPECT_FLOAT_EQ(-1.0f, position[1]);
    EXPECT_FLOAT_EQ(0.0f, position[3]);
    EXPECT_FLOAT_EQ(-1.0f, Vector(kBuiltinVecLightAtten0)[0]);
    // The range is stored squared: 10 * 10.
    EXPECT_FLOAT_EQ(100.0f, Vector(kBuiltinVecLightAtten0)[3]);
    EXPECT_FLOAT_EQ(1.0f, Vector(kBuiltinVecSpotDirection0)[2]);

    GfxVertexLight spot = {{1, 2, 3, 1}, {0, 0, 1, 0}, {1, 1, 1, 1}, 2.0f, 0.0f, 90.0f, 0};
    m_Device->SetLight(2, spot);
    // A position is not negated: (1, 2, 3) turns into (-2, 1, 3) and moves to z = 3 - 5 = -2.
    const float* spotPosition = Vector(kBuiltinVecLightPosition0 + 2);
    EXPECT_FLOAT_EQ(-2.0f, spotPosition[0]);
    EXPECT_FLOAT_EQ(1.0f, spotPosition[1]);
    EXPECT_FLOAT_EQ(-2.0f, spotPosition[2]);
    EXPECT_FLOAT_EQ(1.0f, spotPosition[3]);
    EXPECT_FLOAT_EQ(-1.0f, Vector(kBuiltinVecSpotDirection0 + 2)[2]);
    // For a 90 degree spot the first value is the cosine of the half angle, 0.7071. The second is
    // 1 / (0.9239 - 0.7071), about 4.61, where 0.9239 is the cosine of the quarter angle.
    const float* atten = Vector(kBuiltinVecLightAtten0 + 2);
    EXPECT_NEAR(std::cos(M_PI / 4), atten[0], 1e-6);
    EXPECT_NEAR(1.0 / (std::cos(M_PI / 8) - std::cos(M_PI / 4)), atten[1], 1e-4);

    // Slot 4 is ignored; disabling from 2 clears slots 2 and 3 only.
    const BuiltinShaderParamValues before = m_Device->GetBuiltinParamValues();
    m_Device->SetLight(4, spot);
    EXPECT_EQ(0, std::memcmp(&before, &m_Device->GetBuiltinParamValues(), sizeof(before)));
    // The capabilities are global; TearDown resets them so that this limit does not reach the next
    // test.
    GetGraphicsCaps().maxLights = 4;
    m_Device->DisableLights(2);
    EXPECT_EQ(2, m_Device->GetEnabledLightCount());
    EXPECT_FLOAT_EQ(1.0f, Vector(kBuiltinVecLightColor0)[0]);
    EXPECT_FLOAT_EQ(0.0f, Vector(kBuiltinVecLightColor0 + 2)[0]);
    EXPECT_FLOAT_EQ(1.0f, Vector(kBuiltinVecLightPosition0 + 3)[2]);
}

TEST_F(GfxDeviceGLES20FixedFunction, MaterialColoursAndFog)
{
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.0f}, diffuse[4] = {1, 1, 1, 0.5f}, specular[4] = {1, 1, 1, 0},
                emission[4] = {0, 0, 0, 0};
    struct Case
    {
        float shininess;
        float stored;
    };
    // The input is clamped to 0..1 and scaled by 128, so 2 gives 128 and -1 gives 0.
    for (const Case& c : {Case{0.5f, 64.0f}, Case{2.0f, 128.0f}, Case{-1.0f, 0.0f}})
    {
        m_Device->SetMaterial(ambient, diffuse, specular, emission, c.shininess);
        EXPECT_FLOAT_EQ(c.stored, m_Device->GetShininess());
    }
    // The indices follow the argument order. Ambient (0) and emission (3) went in with alpha 0 and
    // come back with 1, while diffuse (1) keeps its 0.5.
    EXPECT_FLOAT_EQ(1.0f, m_Device->GetMaterialColor(0)[3]);
    EXPECT_FLOAT_EQ(0.5f, m_Device->GetMaterialColor(1)[3]);
    EXPECT_FLOAT_EQ(1.0f, m_Device->GetMaterialColor(3)[3]);

    m_Device->SetAmbient(ambient);
    EXPECT_FLOAT_EQ(0.3f, Vector(kBuiltinVecLightModelAmbient)[2]);

    GfxFogParams fog = {kFogLinear, {1, 1, 1, 1}, 1.0f, 10.0f, 0.5f};
    m_Device->EnableFog(fog);
    EXPECT_EQ(kFogLinear, m_Device->GetFogParams().mode);
    m_Device->DisableFog();
    EXPECT_EQ(kFogDisabled, m_Device->GetFogParams().mode);
    // Disabling clears the density but keeps the distances.
    EXPECT_FLOAT_EQ(0.0f, m_Device->GetFogParams().density);
    EXPECT_FLOAT_EQ(10.0f, m_Device->GetFogParams().end);

    // After invalidation the material vectors are white and the texture colours zero.
    m_Device->InvalidateState();
    EXPECT_EQ(kFogUnknown, m_Device->GetFogParams().mode);
    EXPECT_FLOAT_EQ(1.0f, Vector(kBuiltinVecFrontMaterialShininess)[0]);
    EXPECT_FLOAT_EQ(1.0f, Vector(kBuiltinVecFFColor)[3]);
    EXPECT_FLOAT_EQ(0.0f, Vector(kBuiltinVecTextureEnvColor0 + 7)[0]);
}
