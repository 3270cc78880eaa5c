/*
 * Tests the conversion of UTF-8 to UTF-16, first into a raw buffer and then into an array sized to
 * the result. A sequence cut off by the end of the input is dropped and still counts as success,
 * whereas ill-formed bytes give failure and no units at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/UTF8.h"
#include "Runtime/Utilities/dynamic_array.h"

TEST(UTF8ToUTF16, ConvertsWellFormedTextAndRefusesIllFormedText)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool converted;
        std::vector<uint16_t> units;
    };
    // For the surrogate pair, U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give
    // 0xD83D and its lower ten, 0x200, give 0xDE00.
    const Case cases[] = {
        {"empty", "", true, {}},
        {"ASCII and a two-byte sequence", "\x41\xC3\xA9", true, {0x0041, 0x00E9}},
        {"three bytes", "\xE2\x82\xAC", true, {0x20AC}},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"highest code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"cut off at the end", std::string("ab\xE2", 3), true, {0x61, 0x62}},
        {"cut off after one continuation", std::string("a\xF0\x9F\x98", 4), true, {0x61}},
        {"overlong two bytes", std::string("\xC0\x80", 2), false, {}},
        {"continuation byte as lead", "a\x80z", false, {}},
        {"lead above F4", "\xF5\x80\x80\x80", false, {}},
        {"overlong three bytes", "\xE0\x9F\xBF", false, {}},
        {"surrogate code point", "\xED\xA0\x80", false, {}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, {}},
        {"bad later continuation", "\xE2\x82\x41", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One unit per byte is always enough, since even four bytes give only two units.
        std::vector<uint16_t> output(c.bytes.size() + 1, 0xEEEE);
        // A start value that no case expects shows that the count is written even for empty input.
        size_t count = 99;
        EXPECT_EQ(UTF8ToUTF16(c.bytes.data(), c.bytes.size(), output.data(), &count), c.converted);
        // On failure this is 0 even where a valid character came first, as in the case that begins
        // with 'a'.
        EXPECT_EQ(count, c.units.size());
        output.resize(count);
        EXPECT_EQ(output, c.units);
    }
}

TEST(UTF8ToUTF16, ArraysAreSizedToTheUnitsProduced)
{
    dynamic_array<uint16_t> units;
    EXPECT_TRUE(UTF8ToUTF16Array("\x41\xC3\xA9\xF0\x9F\x98\x80", units));
    EXPECT_EQ(std::vector<uint16_t>(units.begin(), units.end()), (std::vector<uint16_t>{0x41, 0xE9, 0xD83D, 0xDE00}));
    EXPECT_FALSE(UTF8ToUTF16Array(std::string("\xC0\x80", 2), units));
    // The array still held four units from the call before, so failure has to clear it.
    EXPECT_EQ(units.size(), 0u);
}
