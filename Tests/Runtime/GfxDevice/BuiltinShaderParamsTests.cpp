#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <gtest/gtest.h>

#include <string>

TEST(BuiltinShaderParams, NamesAliasesAndIndices)
{
    struct Case
    {
        bool (*find)(const char*, int&);
        const char* name;
        int index; // -1: not found
    };
    const Case cases[] = {
        {FindBuiltinVectorProperty, "vezer_LightPosition2", 10},
        {FindBuiltinVectorProperty, "glstate_light2_position", 10},
        {FindBuiltinVectorProperty, "glstate_light3_attenuation", 27},
        {FindBuiltinVectorProperty, "_glesFogParams", 117},
        {FindBuiltinVectorProperty, "_glesfogparams", -1},
        {FindBuiltinVectorProperty, "_glesFogParam", -1},
        {FindBuiltinMatrixProperty, "vezer_World2Shadow0", 5},
        {FindBuiltinMatrixProperty, "_World2Shadow", 5},
        {FindBuiltinMatrixProperty, "_LightMatrix0", 14},
        {FindBuiltinTextureProperty, "bump", 7},
        {FindBuiltinTextureProperty, "Bump", -1},
        {FindBuiltinPerObjectMatrix, "glstate_matrix_texture3", 9},
        {FindBuiltinPerObjectMatrix, "vezer_MatrixV", -1},
        {FindBuiltinInstanceVector, "vezer_Scale", 0},
        {FindBuiltinInstanceVector, nullptr, -1},
    };
    for (const Case& c : cases)
    {
        int index = -1;
        const bool found = c.find(c.name, index);
        EXPECT_EQ(c.index >= 0, found) << (c.name ? c.name : "(null)");
        if (c.index >= 0)
        {
            EXPECT_EQ(c.index, index) << c.name;
        }
    }
    EXPECT_STREQ("_glesFogParams", GetBuiltinVectorPropertyName(117));
    EXPECT_EQ(nullptr, GetBuiltinVectorPropertyName(118));
    EXPECT_STREQ("_World2Shadow", GetBuiltinMatrixPropertyName(5));
    EXPECT_STREQ("vezer_RandomRotation16", GetBuiltinTexturePropertyName(13));
    EXPECT_STREQ("_glesNormalMatrix", GetBuiltinPerObjectMatrixName(14));
    // Every name finds its own index.
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorProperty(GetBuiltinVectorPropertyName(i), index) && index == i) << i;
    }
}

TEST(BuiltinShaderParams, ProgramTablesRecordOnlyPerObjectValues)
{
    BuiltinShaderParamIndices indices;
    EXPECT_TRUE(indices.CheckMatrixParam("glstate_matrix_texture3", 7, 4, 4));
    EXPECT_EQ(7, indices.matrices[9].location);
    EXPECT_EQ(4, indices.matrices[9].columns);
    EXPECT_FALSE(indices.CheckMatrixParam("vezer_MatrixV", 8, 4, 4));
    EXPECT_EQ(-1, indices.matrices[0].location);
    EXPECT_TRUE(indices.CheckVectorParam("vezer_Scale", 3, 4));
    EXPECT_EQ(3, indices.instanceVector.location);
    EXPECT_FALSE(indices.CheckVectorParam("glstate_matrix_mvp", 1, 4));
}
