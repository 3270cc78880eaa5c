// Property-list values and their managed forms, both ways.
#include "Runtime/Scripting/ManagedPropertyList.h"

#include <gtest/gtest.h>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoTestSupport.h"

namespace
{
using ManagedPropertyList = ScriptingTest;

// The entries are taken by value and moved on, so the nested case can build its inner dictionaries
// in place.
PropertyListValue Dictionary(PropertyListValue::Dictionary entries) { return PropertyListValue::MakeDictionary(std::move(entries)); }
} // namespace

// Converts each value to a managed object and back, checking the managed class halfway. The final
// equality catches loss in either direction: 1 << 40, for instance, does not fit in 32 bits, so an
// int64 narrowed on the way would not compare equal.
TEST_F(ManagedPropertyList, PropertyListValuesRoundTripThroughManagedValues)
{
    struct Case
    {
        const char* name;
        PropertyListValue value;
        const char* managedClass;
    };
    // Data and both arrays become an ArrayList, so the class alone cannot tell the reverse
    // conversion which kind to build.
    const Case cases[] = {
        {"string", PropertyListValue::MakeString("h\xC3\xA9llo"), "String"},
        {"int32", PropertyListValue::MakeInt32(-7), "Int32"},
        {"int64", PropertyListValue::MakeInt64(int64_t(1) << 40), "Int64"},
        {"float", PropertyListValue::MakeFloat(1.5f), "Single"},
        {"double", PropertyListValue::MakeDouble(0.125), "Double"},
        {"bool", PropertyListValue::MakeBool(true), "Boolean"},
        {"reference date", PropertyListValue::MakeDate(0.0), "DateTime"},
        {"later date", PropertyListValue::MakeDate(123.5), "DateTime"},
        {"data", PropertyListValue::MakeData({1, 2, 255}), "ArrayList"},
        {"empty array", PropertyListValue::MakeArray(), "ArrayList"},
        {"array", PropertyListValue::MakeArray({PropertyListValue::MakeString("a"), PropertyListValue::MakeInt32(1)}), "ArrayList"},
        {"nested", Dictionary({{"inner", Dictionary({{"x", PropertyListValue::MakeDouble(2.0)}})}, {"list", PropertyListValue::MakeArray()}}),
         "Hashtable"},
    };
    for (const Case& c : cases)
    {
        bool ok = true;
        MonoObject* managed = ManagedValueFromPropertyList(c.value, ok);
        ASSERT_TRUE(ok) << c.name;
        ASSERT_NE(nullptr, managed) << c.name;
        EXPECT_STREQ(c.managedClass, mono_class_get_name(mono_object_get_class(managed))) << c.name;
        // The same flag serves both conversions. It is known to be true here because the assertion
        // above ends the test otherwise, so the next check reports on the way back alone.
        const PropertyListValue back = PropertyListFromManagedValue(managed, ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_TRUE(back == c.value) << c.name;
    }
}
