/*
 * Checks the managed math types from two sides: the script tables recompute their cases and answer
 * a text of mismatches, and the layout test compares the managed structs with the engine's. The
 * table tests run on the script host fixture and expect an empty string, so a failure prints the
 * broken cases themselves. Two tests invoke a managed method directly and unbox its float, one for
 * the rounding the tables rest on, one for the zero look rotation. The layout test reads field
 * offsets through Mono and sets them against offsetof and sizeof.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <cstddef>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"

// Each math type's table of cases lives in VezerTests.MathTables and answers its mismatches, one
// per line; "" when all hold.
namespace
{
using MathTables = ScriptHostTest;

std::string Mismatches(const char* method)
{
    return InvokeForString((std::string("VezerTests.MathTables:") + method + "()").c_str(), nullptr);
}

// The instance fields of a managed value type, in declaration order: offsets inside the value.
std::vector<int> ManagedFieldOffsets(MonoClass* klass)
{
    // Mono hands out one field per call, keeps its place in the iterator and ends with null. Its
    // offsets count from the start of a boxed object, so the header is taken off: with a 16-byte
    // header, a second float at 20 becomes 4. Static fields lie outside the value and are skipped.
    std::vector<int> offsets;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            offsets.push_back(int(mono_field_get_offset(field)) - GetManagedLayout().objectHeaderSize);
    return offsets;
}

// Offsets of tightly packed floats: a count of 16 gives 0, 4, 8 up to 60, the sixteen elements of
// a matrix.
std::vector<int> EveryFourBytes(int count)
{
    std::vector<int> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(4 * i);
    return offsets;
}
}

TEST_F(MathTables, Mathf) { EXPECT_EQ(Mismatches("MathfMismatches"), ""); }
TEST_F(MathTables, Vector2) { EXPECT_EQ(Mismatches("Vector2Mismatches"), ""); }
TEST_F(MathTables, Vector3) { EXPECT_EQ(Mismatches("Vector3Mismatches"), ""); }
TEST_F(MathTables, Quaternion) { EXPECT_EQ(Mismatches("QuaternionMismatches"), ""); }
TEST_F(MathTables, Vector4) { EXPECT_EQ(Mismatches("Vector4Mismatches"), ""); }

// The tables' single-precision expectations assume the JIT rounds every float operation.
TEST_F(MathTables, JitRoundsEachFloatOperation)
{
    // 16777216 is 2 to the 24th, where neighbouring floats lie 2 apart. Adding 1 rounds back to
    // the same float, while a double intermediate would keep the 1 and give a result other than 0.
    float big = 16777216.0f, one = 1.0f;
    void* args[] = {&big, &one};
    MonoObject* result = InvokeStatic("VezerTests.MathTables:Float32Absorption(single,single)", args);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(result)), 0.0f);
}

TEST_F(MathTables, LookRotationOfAZeroVectorLogsAndGivesTheIdentity)
{
    ConsoleOutput console;
    MonoObject* w = InvokeStatic("VezerTests.MathTables:LookRotationOfZero()", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(w)), 1.0f);
    EXPECT_EQ(console.Count("Look rotation viewing vector is zero"), 1);
}

// Natives read the managed value types through engine structs: every size and field offset agrees.
TEST(MathLayout, ManagedValueTypesMatchTheEngineStructs)
{
    const struct
    {
        const char* name;
        size_t size;
        std::vector<int> offsets;
    } types[] = {
        {"Vector2", sizeof(Vector2f), {int(offsetof(Vector2f, x)), int(offsetof(Vector2f, y))}},
        {"Vector3", sizeof(Vector3f), {int(offsetof(Vector3f, x)), int(offsetof(Vector3f, y)), int(offsetof(Vector3f, z))}},
        {"Vector4", sizeof(Vector4f), {int(offsetof(Vector4f, x)), int(offsetof(Vector4f, y)), int(offsetof(Vector4f, z)), int(offsetof(Vector4f, w))}},
        {"Quaternion", sizeof(Quaternionf),
         {int(offsetof(Quaternionf, x)), int(offsetof(Quaternionf, y)), int(offsetof(Quaternionf, z)), int(offsetof(Quaternionf, w))}},
        {"Color", sizeof(ColorRGBAf),
         {int(offsetof(ColorRGBAf, r)), int(offsetof(ColorRGBAf, g)), int(offsetof(ColorRGBAf, b)), int(offsetof(ColorRGBAf, a))}},
        {"Color32", sizeof(ColorRGBA32),
         {int(offsetof(ColorRGBA32, r)), int(offsetof(ColorRGBA32, g)), int(offsetof(ColorRGBA32, b)), int(offsetof(ColorRGBA32, a))}},
        {"Rect", sizeof(Rectf), {int(offsetof(Rectf, x)), int(offsetof(Rectf, y)), int(offsetof(Rectf, width)), int(offsetof(Rectf, height))}},
        {"Matrix4x4", sizeof(Matrix4x4f), EveryFourBytes(16)},
        {"Bounds", sizeof(AABB), {int(offsetof(AABB, m_Center)), int(offsetof(AABB, m_Extent))}},
        {"Ray", sizeof(Ray), {int(offsetof(Ray, m_Origin)), int(offsetof(Ray, m_Direction))}},
        {"Plane", sizeof(Plane), {int(offsetof(Plane, m_Normal)), int(offsetof(Plane, m_Distance))}},
    };
    // Counts the types really compared, since a class that is not found is passed over without a
    // failure.
    int checkedTypes = 0;
    for (const auto& type : types)
    {
        MonoClass* klass = EngineClass(type.name);
        if (klass == nullptr)
            continue;  // a type the engine assembly does not declare yet
        ++checkedTypes;
        EXPECT_TRUE(mono_class_is_valuetype(klass)) << type.name;
        // The value size leaves out the object header, which makes it comparable with sizeof.
        EXPECT_EQ(size_t(mono_class_value_size(klass, nullptr)), type.size) << type.name;
        EXPECT_EQ(ManagedFieldOffsets(klass), type.offsets) << type.name;
    }
    // The table has eleven rows, so at most two may be missing; without this floor the test would
    // pass even if no class were found.
    EXPECT_GE(checkedTypes, 9);
}
