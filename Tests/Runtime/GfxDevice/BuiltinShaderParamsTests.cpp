/*
 * Checks the tables that map built-in shader parameter names to indices, the per-program record of
 * parameter locations, and the setters that write values into a device by name. A name is first
 * resolved to an index within one kind (vector, matrix, texture, per-object matrix or instance
 * vector), and that index then selects the slot. A name unknown to the kind asked for must be
 * reported or ignored without touching stored values.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(BuiltinShaderParams, NamesAliasesAndIndices)
{
    struct Case
    {
        // The finders share one signature, so a single table of cases can drive them all.
        bool (*find)(const char*, int&);
        const char* name;
        int index; // -1: not found
    };
    // Two names may lead to one index, as the first two rows do. A match needs the whole name in
    // its exact case, so "bump" is found and "Bump" is not, and a null name counts as not found.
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
    // 117 is the last vector index, so 118 is out of range and gives null.
    EXPECT_EQ(nullptr, GetBuiltinVectorPropertyName(118));
    EXPECT_STREQ("_World2Shadow", GetBuiltinMatrixPropertyName(5));
    EXPECT_STREQ("vezer_RandomRotation16", GetBuiltinTexturePropertyName(13));
    EXPECT_STREQ("_glesNormalMatrix", GetBuiltinPerObjectMatrixName(14));
    // Every name finds its own index.
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        int index = -1;
        // Going from index to name and back must return the same index, which also rules out two
        // indices sharing one reported name.
        EXPECT_TRUE(FindBuiltinVectorProperty(GetBuiltinVectorPropertyName(i), index) && index == i) << i;
    }
}

TEST(BuiltinShaderParams, ProgramTablesRecordOnlyPerObjectValues)
{
    BuiltinShaderParamIndices indices;
    EXPECT_TRUE(indices.CheckMatrixParam("glstate_matrix_texture3", 7, 4, 4));
    // Slot 9 is the index the per-object matrix finder gives for this name.
    EXPECT_EQ(7, indices.matrices[9].location);
    EXPECT_EQ(4, indices.matrices[9].columns);
    // A built-in matrix that is not per object is refused, and a location of -1 marks a slot
    // nothing was recorded in.
    EXPECT_FALSE(indices.CheckMatrixParam("vezer_MatrixV", 8, 4, 4));
    EXPECT_EQ(-1, indices.matrices[0].location);
    EXPECT_TRUE(indices.CheckVectorParam("vezer_Scale", 3, 4));
    EXPECT_EQ(3, indices.instanceVector.location);
    // A matrix name is refused when it is offered as a vector.
    EXPECT_FALSE(indices.CheckVectorParam("glstate_matrix_mvp", 1, 4));
}

TEST(BuiltinShaderParams, SettersByNameReachTheDeviceTablesAndIgnoreOtherNames)
{
    FakeGfxDevice device;
    // A reference into the device, not a copy, so the writes made by the setters below show up
    // here.
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    int vector = -1, matrix = -1;
    ASSERT_TRUE(FindBuiltinVectorProperty("_LightColor0", vector));
    ASSERT_TRUE(FindBuiltinMatrixProperty("_LightMatrix0", matrix));

    // The second call of a name takes the kept index.
    for (float x : {1.0f, 2.0f})
    {
        SetBuiltinVector(device, "_LightColor0", x, 3.0f, 4.0f, 5.0f);
        EXPECT_EQ(x, values.vectors[vector][0]);
        EXPECT_EQ(5.0f, values.vectors[vector][3]);
    }
    Matrix4x4f m = Matrix4x4f::identity();
    m[12] = 7.0f;
    SetBuiltinMatrix(device, "_LightMatrix0", m);
    EXPECT_EQ(7.0f, values.matrices[matrix][12]);
    // The pointers must be equal: the finder returns the device's own storage, so a reader sees
    // later writes too.
    EXPECT_EQ(values.matrices[matrix], FindBuiltinMatrixValue(device, "_LightMatrix0"));

    // A name of another kind or of no table changes nothing.
    const BuiltinShaderParamValues before = values;
    SetBuiltinVector(device, "_LightMatrix0", 9.0f, 9.0f, 9.0f, 9.0f);
    SetBuiltinMatrix(device, "_NoSuchBuiltin", m);
    EXPECT_EQ(nullptr, FindBuiltinVectorValue(device, "_NoSuchBuiltin"));
    // Comparing the whole structure also catches a write that landed in some unrelated slot.
    EXPECT_EQ(0, std::memcmp(&before, &values, sizeof(values)));
}
