/*
 * Runs short marked-up texts through ParseRichTextTags and compares the format changes it returns,
 * first their place and flags, then the values they carry. Colour strings mostly go straight to
 * ParseRichTextColor, without a tag around them. The tests share no state, and the tables hold one
 * input per rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Filters/Misc/RichTextMarkup.h"

namespace
{
// Positions in the result count UTF-16 units from the start of the text.
std::vector<TextFormatChange> Parse(const std::u16string& text)
{
    return ParseRichTextTags(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()));
}

// The span of the tag itself, brackets included, not of the text it formats. Closing tags repeat
// the opening tag's flags with 0x8000 added: in "<b>bold</b>" the closing tag starts at 7, is 4
// long and has 0x8001.
struct Expected
{
    int start, length;
    uint16_t flags;
};

struct MarkupCase
{
    const char16_t* text;
    std::vector<Expected> changes;
};
} // namespace

TEST(RichTextMarkup, TagsGiveChangesOnlyWhenBalanced)
{
    // One wrongly nested or unclosed tag voids the whole result. An unknown but balanced tag is
    // still reported, with no format flags. A quad has no closing tag, so it gets a closing change
    // of length 0. A size that is no number keeps its tag, unlike one that is too large.
    const MarkupCase cases[] = {
        {u"<b>bold</b> plain", {{0, 3, 1}, {7, 4, 0x8001}}},
        {u"<B>x</b>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {u"<i><color=red>x</color></i>", {{0, 3, 2}, {3, 11, 4}, {15, 8, 0x8004}, {23, 4, 0x8002}}},
        {u"<size=20>x</size>", {{0, 9, 8}, {10, 7, 0x8008}}},
        {u"<b><i>x</b></i>", {}},
        {u"<b>unclosed", {}},
        {u"closing only</i>", {}},
        {u"<x>plain x</x>", {{0, 3, 0}, {10, 4, 0x8000}}},
        {u"<x>", {}},
        {u"<color=red>x</color=red>", {}},
        {u"<bold>x", {}},
        {u"a <", {}},
        {u"<quad material=1 size=32 x=0.5 y=0 width=0.5 height=1>", {{0, 54, 32 | 16 | 8}, {0, 0, 0x8000 | 32 | 16 | 8}}},
        // A number past the int range leaves its tag unparsed; the closing tag then has no partner.
        {u"<size=99999999999999999999>x</size>", {}},
        {u"<size=abc>x</size>", {{0, 10, 8}, {11, 7, 0x8008}}},
    };
    for (const MarkupCase& c : cases)
    {
        const std::vector<TextFormatChange> changes = Parse(c.text);
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(c.changes.size(), changes.size()) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        for (size_t i = 0; i < changes.size(); ++i)
        {
            EXPECT_EQ(c.changes[i].start, changes[i].start) << i;
            EXPECT_EQ(c.changes[i].length, changes[i].length) << i;
            EXPECT_EQ(c.changes[i].flags, changes[i].flags) << i;
        }
    }
}

TEST(RichTextMarkup, ValuesAreReadAsStated)
{
    EXPECT_EQ(20, Parse(u"<size=20>x</size>")[0].size);
    EXPECT_EQ(0, Parse(u"<size=abc>x</size>")[0].size);
    // Copied out, because the list that Parse returns is gone at the end of the statement.
    const TextFormatChange quad = Parse(u"<quad material=1 size=32 x=0.5 y=0 width=0.5 height=1>")[0];
    EXPECT_EQ(1, quad.material);
    EXPECT_EQ(32, quad.size);
    EXPECT_FLOAT_EQ(0.5f, quad.x);
    EXPECT_FLOAT_EQ(0.0f, quad.y);
    EXPECT_FLOAT_EQ(0.5f, quad.width);
    EXPECT_FLOAT_EQ(1.0f, quad.height);
    // A 10,000-digit size: no change at all, nothing overflows.
    std::u16string digits(10000, u'9');
    EXPECT_TRUE(Parse(u"<size=" + digits + u">x</size>").empty());
}

TEST(RichTextMarkup, ColourValues)
{
    struct ColourCase
    {
        const char16_t* value;
        uint32_t rgba; // ColorRGBA32::GetUInt32
    };
    // Short forms double each digit, so the 8 in #f008 becomes 0x88, and a missing alpha means
    // 255. Five digits fit no form and give white, as does an unknown name. Names ignore case.
    const ColourCase cases[] = {
        {u"#f00", ColorRGBA32(255, 0, 0, 255).GetUInt32()},      {u"#f008", ColorRGBA32(255, 0, 0, 0x88).GetUInt32()},
        {u"#ff000080", ColorRGBA32(255, 0, 0, 0x80).GetUInt32()}, {u"#12345", ColorRGBA32(255, 255, 255, 255).GetUInt32()},
        {u"Red", ColorRGBA32(255, 0, 0, 255).GetUInt32()},        {u"lightblue", ColorRGBA32(0xad, 0xd8, 0xe6, 255).GetUInt32()},
        {u"nocolour", ColorRGBA32(255, 255, 255, 255).GetUInt32()},
    };
    for (const ColourCase& c : cases)
    {
        const std::u16string value(c.value);
        EXPECT_EQ(c.rgba, ParseRichTextColor(reinterpret_cast<const uint16_t*>(value.data()), int(value.size())).GetUInt32())
            << std::string(value.begin(), value.end());
    }
    // Quotes around a value are removed.
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), Parse(u"<color=\"red\">x</color>")[0].color);
}
