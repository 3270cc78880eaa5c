// Property names and sheets: interned IDs with the built-in kinds tagged, and lookups that fall back
// from the sheet to the global sheet, with the device's own values for built-in properties.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

TEST(FastPropertyName, NamesInternOnceAndBuiltinsCarryTheirKind)
{
    const FastPropertyName a("_SheetTestColor"), b("_SheetTestColor"), c("_SheetTestOther");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_FALSE(a.IsBuiltin());
    EXPECT_EQ("_SheetTestOther", c.GetName());

    struct Case
    {
        const char* name;
        int tag;
        int index;
    };
    const Case builtins[] = {
        {"vezer_LightColor0", FastPropertyName::kBuiltinVectorTag, 0},
        {"_glesFogParams", FastPropertyName::kBuiltinVectorTag, kBuiltinVecFogParams},
        {"glstate_light1_diffuse", FastPropertyName::kBuiltinVectorTag, 1}, // an alias
        {"glstate_matrix_projection", FastPropertyName::kBuiltinMatrixTag, 1},
        {"white", FastPropertyName::kBuiltinTextureTag, 0},
    };
    for (const Case& builtin : builtins)
    {
        const FastPropertyName name(builtin.name);
        EXPECT_EQ(builtin.tag | builtin.index, name.index) << builtin.name;
        EXPECT_TRUE(name.IsBuiltin());
    }
    EXPECT_EQ("vezer_LightColor1", FastPropertyName("glstate_light1_diffuse").GetName());
    EXPECT_EQ("", FastPropertyName().GetName());
}

TEST(PropertySheet, LookupsFallBackToTheGlobalSheetAndTheDevice)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    device.GetBuiltinParamValues().vectors[kBuiltinVecFogColor][2] = 0.75f;

    const FastPropertyName own("_SheetOwn"), global("_SheetGlobal"), missing("_SheetMissing");
    const float one[4] = {1, 2, 3, 4}, two[4] = {5, 6, 7, 8};
    PropertySheet sheet;
    sheet.SetVector(own, one);
    GetGlobalProperties().SetVector(global, two);
    GetGlobalProperties().SetVector(own, two); // the sheet's own value wins

    struct Case
    {
        FastPropertyName name;
        PropertySheet::Source source;
        float x;
    };
    const Case cases[] = {
        {own, PropertySheet::kSourceSheet, 1},
        {global, PropertySheet::kSourceGlobal, 5},
        {missing, PropertySheet::kSourceNotFound, 0},
        {FastPropertyName(), PropertySheet::kSourceInvalid, 0},
    };
    for (const Case& c : cases)
    {
        float value[4] = {9, 9, 9, 9};
        EXPECT_EQ(c.source, sheet.GetVector(c.name, value)) << c.name.index;
        EXPECT_EQ(c.x, value[0]);
    }
    float fog[4] = {};
    EXPECT_EQ(PropertySheet::kSourceBuiltin, sheet.GetVector(FastPropertyName("_glesFogColor"), fog));
    EXPECT_EQ(0.75f, fog[2]);

    // By name, as programs read them; a missing matrix is the identity.
    float matrix[16] = {};
    EXPECT_FALSE(sheet.GetMatrix(std::string("_SheetMissing"), matrix));
    EXPECT_EQ(1.0f, matrix[15]);
    EXPECT_TRUE(sheet.GetVector(std::string("_SheetGlobal"), fog));

    // Texture environments: the sheet's, else the global sheet's.
    GetGlobalProperties().SetTexture(FastPropertyName("_SheetTex"), 77, kTexDim2D);
    ASSERT_NE(nullptr, sheet.FindTexEnv(FastPropertyName("_SheetTex")));
    EXPECT_EQ(77u, sheet.FindTexEnv(FastPropertyName("_SheetTex"))->GetTexture());
    EXPECT_EQ(nullptr, sheet.GetTexEnv(FastPropertyName("_SheetTex")));

    GetGlobalProperties().Clear();
    SetGfxDevice(nullptr);
}

TEST(MaterialPropertyBlock, RecordsPointIntoTheValues)
{
    MaterialPropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16] = {};
    matrix[5] = 7;
    block.AddFloat(FastPropertyName("_BlockF"), 0.5f);
    block.AddMatrix(FastPropertyName("_BlockM"), matrix);
    block.AddVector(FastPropertyName("_BlockV"), vector);
    ASSERT_EQ(3u, block.GetProperties().size());
    const auto& properties = block.GetProperties();
    EXPECT_EQ(0.5f, block.GetBuffer()[size_t(properties[0].offset)]);
    EXPECT_EQ(MaterialPropertyBlock::kMatrix, properties[1].kind);
    EXPECT_EQ(7.0f, block.GetBuffer()[size_t(properties[1].offset) + 5]);
    EXPECT_EQ(3.0f, block.GetBuffer()[size_t(properties[2].offset) + 2]);
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}
