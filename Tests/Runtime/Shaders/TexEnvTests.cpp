// Texture environments: placement and the identity flag, default textures, texture user lists and
// the stage record the device receives.
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

// Checks how a texture environment turns its placement, texture and generation mode into the
// record that is applied to a device unit. Setters feed a matrix and an identity flag, PrepareData
// packs them with the resolved texture, and ApplyStage hands the record to the current device. The
// global property sheet and the device pointer are shared state, so the tests that set them also
// clear them.
TEST(TexEnv, PlacementKeepsTheIdentityOnlyForNeutralValues)
{
    TexEnv env;
    // Values within a small tolerance of neutral count as neutral, so rounding noise doesn't cost
    // the flag.
    env.SetScale(1.0000001f, 1.0f);
    EXPECT_TRUE(env.IsIdentity());
    env.SetOffset(0.0f, 1e-7f);
    EXPECT_TRUE(env.IsIdentity());
    env.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentity());
    EXPECT_EQ(2.0f, env.GetMatrix()[0]);
    env.SetScale(1.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentity()) << "a neutral scale never sets the flag again";
    // Component 3 is the vertical offset, stored in element 13 of the matrix.
    env.SetPlacementComponent(3, 0.25f);
    EXPECT_EQ(0.25f, env.GetMatrix()[13]);
    // Only the reset brings the flag back, and it clears the offset with it.
    env.ResetTransform();
    EXPECT_TRUE(env.IsIdentity());
    EXPECT_EQ(0.0f, env.GetMatrix()[13]);

    // The generation mode survives a reset; 0 is none.
    env.SetTexGenMode(kTexGenSphereMap);
    env.ResetTransform();
    EXPECT_EQ(int(kTexGenSphereMap), env.GetTexGen());
    EXPECT_EQ(0, TexEnv().GetTexGen());
}

TEST(TexEnv, StageRecordPacksDimensionGenerationAndUVScale)
{
    TexEnv env("", "", kTexDim2D, kTexGenDisabled);
    env.SetTexture(42, kTexDim2D);
    env.SetScale(2.0f, 3.0f);
    env.SetUVScale(0.5f, 0.25f);
    TexEnvData data;
    env.PrepareData(FastPropertyName("_EnvRecordTex"), nullptr, data);
    EXPECT_EQ(42u, data.textureID);
    EXPECT_EQ(FastPropertyName("_EnvRecordTex"), data.name);
    EXPECT_EQ(kTexDim2D, data.GetDimension());
    EXPECT_FALSE(data.IsIdentity());
    EXPECT_EQ(1.0f, data.matrix[0]);   // 2 x 0.5
    EXPECT_EQ(0.75f, data.matrix[5]);  // 3 x 0.25
    // A mode passed in the call wins over the environment's own, which is disabled here.
    env.PrepareData(FastPropertyName(), nullptr, data, kTexGenEyeLinear);
    EXPECT_EQ(int(kTexGenEyeLinear), data.GetTexGen());

    // A matrix property is read from the sheet and is never the identity.
    PropertySheet sheet;
    // An identity except for element 12, so the 7 found in the record can only come from the
    // sheet.
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1};
    sheet.SetMatrix(FastPropertyName("_EnvRecordMatrix"), matrix);
    TexEnv fromProperty("_EnvRecordMatrix", "", kTexDim2D, kTexGenDisabled);
    fromProperty.PrepareData(FastPropertyName(), &sheet, data);
    EXPECT_EQ(7.0f, data.matrix[12]);
    EXPECT_FALSE(data.IsIdentity());

    // Nothing bound and no default: a dimension of any packs as 2D.
    TexEnv any;
    any.PrepareData(FastPropertyName(), nullptr, data);
    EXPECT_EQ(kTexDim2D, data.GetDimension());
    EXPECT_EQ(GetBuiltinDefaultTextureID(kTexDim2D), data.textureID);
}

// With no texture set, the default's name is looked up in the global sheet. GetTexture still
// reports the raw 0, and a name the sheet doesn't hold gives 0 as well.
TEST(TexEnv, DefaultTextureNamesResolveThroughTheGlobalSheet)
{
    GetGlobalProperties().SetTexture(FastPropertyName("_EnvGlobalDefault"), 55, kTexDim2D);
    TexEnv env("", "_EnvGlobalDefault", kTexDim2D, kTexGenDisabled);
    env.SetTexture(0, kTexDim2D);
    EXPECT_EQ(55u, env.GetEffectiveTexture());
    EXPECT_EQ(0u, env.GetTexture());
    TexEnv missing("", "_EnvNoSuchDefault", kTexDim2D, kTexGenDisabled);
    missing.SetTexture(0, kTexDim2D);
    EXPECT_EQ(0u, missing.GetEffectiveTexture());
    // The sheet is global, so texture 55 would otherwise remain visible to later tests.
    GetGlobalProperties().Clear();
}

#include "Runtime/GfxDevice/FakeGfxDevice.h"

namespace
{
// Records only the unit of each call, which is enough to compare binds with transforms.
class StageRecordingDevice : public FakeGfxDevice
{
public:
    std::vector<int> boundUnits, transformedUnits;
    void SetTexture(ShaderType, int unit, int, TextureID, int, float) override { boundUnits.push_back(unit); }
    void SetTextureTransform(int unit, int, int, bool, const float*) override { transformedUnits.push_back(unit); }
};
} // namespace

TEST(TexEnv, UnitsPastEightAreBoundWithoutATransform)
{
    StageRecordingDevice device;
    SetGfxDevice(&device);
    TexEnvData data;
    data.textureID = 3;
    // Unit 7 is the last one with a transform; unit 8 is bound only.
    TexEnv::ApplyStage(7, 7, data);
    TexEnv::ApplyStage(8, 8, data);
    EXPECT_EQ((std::vector<int>{7, 8}), device.boundUnits);
    EXPECT_EQ((std::vector<int>{7}), device.transformedUnits);
    // The device is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetGfxDevice(nullptr);
    TexEnv::ApplyStage(0, 0, data); // no device: nothing
}
