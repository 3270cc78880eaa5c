// Procedural material inputs become managed property descriptions; the managed side reads them back.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/ExportGenerated/ProceduralPropertyDescriptionBindings.h"
#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Mono/MonoTestSupport.h"

namespace
{
// The managed object is created first, filled in place by the native conversion, and then read by
// managed code. A field written to the wrong place therefore shows up in the text. A failed
// creation returns a text that matches no expectation, so the caller's comparison reports it.
std::string ConvertAndDescribe(const SubstanceInput& input)
{
    MonoObject* description = InvokeStatic("VezerTests.ProceduralDescriptionCalls:NewDescription()", nullptr);
    if (description == nullptr)
        return "no description";
    ConvertProceduralPropertyDescription(input, description);
    void* args[] = {description};
    return InvokeForString("VezerTests.ProceduralDescriptionCalls:Describe(VezerEngine.ProceduralPropertyDescription)", args);
}

SubstanceInput Input(int type, uint32_t flags, float minimum, float maximum, float step)
{
    SubstanceInput input;
    input.name = "$randomseed";
    // A hex escape takes in all the hex digits that follow it. The literal can stay in one piece
    // because "t" is not one of them.
    input.label = "Grain \xC3\xA9tendue";
    input.group = "Surface";
    input.type = type;
    input.value.scalar[0] = 0.25f;
    input.minimum = minimum;
    input.maximum = maximum;
    input.step = step;
    input.flags = flags;
    return input;
}
} // namespace

// Only bit 0x10 of the flags says whether the range applies, whatever the bounds and other bits.
TEST_F(ScriptingTest, ProceduralPropertyDescriptionFromInput)
{
    // The flags isolate the bit: 0x0F sets the four bits below it, 0x1F adds it to them, and
    // 0xFFFFFFEF sets all the others. Equal bounds of 3 still count as a range.
    const struct
    {
        uint32_t flags;
        float minimum;
        float maximum;
        const char* rest;  // range, minimum, maximum
    } cases[] = {
        {0x10, 0.0f, 1.0f, "range|0|1"},
        {0x0F, -2.0f, 8.5f, "no range|-2|8.5"},
        {0x1F, 3.0f, 3.0f, "range|3|3"},
        {0x00, 0.0f, 0.0f, "no range|0|0"},
        {0xFFFFFFEFu, 0.0f, 100.0f, "no range|0|100"},
    };
    for (const auto& c : cases)
    {
        const std::string expected = std::string("$randomseed|Grain \xC3\xA9tendue|Surface|1|") + c.rest + "|0.5|[]";
        // The flags are printed in hex to tell which row failed.
        EXPECT_EQ(ConvertAndDescribe(Input(1, c.flags, c.minimum, c.maximum, 0.5f)), expected) << std::hex << c.flags;
    }
}

TEST_F(ScriptingTest, ProceduralPropertyDescriptionEnumerationLabelsInStoredOrder)
{
    // 0x8 lacks the range bit, so "no range" is expected although the bounds are 0 and 2.
    SubstanceInput input = Input(7, 0x8, 0.0f, 2.0f, 1.0f);
    input.name = "pattern";
    input.label = "";
    input.group = "";
    // The numbers are out of order on purpose: sorting by them would start with "Tiles". The empty
    // label keeps its place, which gives the two adjacent commas in the expected text.
    input.enumValues = {{4, "Bricks"}, {0, "Tiles"}, {9, ""}, {2, "Hexagons"}};
    EXPECT_EQ(ConvertAndDescribe(input), "pattern|||7|no range|0|2|1|[Bricks,Tiles,,Hexagons]");
}
