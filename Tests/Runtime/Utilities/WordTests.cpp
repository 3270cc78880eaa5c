#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Runtime/Utilities/Word.h"

TEST(Word, FormatCutsOutputAt10239Characters)
{
    const std::string twenty(20000, 'x');
    const std::string cut = Format("%s", twenty.c_str());
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, twenty.substr(0, 10239));

    const std::string fits(10239, 'y');
    EXPECT_EQ(Format("%s", fits.c_str()), fits);
    EXPECT_EQ(Format("%s-%d-%.2f", "a", 7, 1.5), "a-7-1.50");
}

TEST(Word, FormatIntAndParseInt)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-45), "-45");
    EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");

    struct Case { const char* text; int value; };
    const Case cases[] = {
        {"42abc", 42}, {"  -7", -7}, {"", 0}, {"x1", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(Word, ParseFloatTakesSignDigitsAndFractionButNoExponent)
{
    struct Case { const char* text; float value; int consumed; };
    const Case cases[] = {
        {"-12.5e3", -12.5f, 5},
        {"+3", 3.0f, 2},
        {"12.", 12.0f, 3},
        {".25", 0.25f, 3},
        {"0.1x", 0.1f, 3},
        {"abc", 0.0f, 0},
        {"-", 0.0f, 1},
        {"3.14159265", 3.14159265f, 10},
    };
    for (const Case& c : cases)
    {
        int consumed = -1;
        EXPECT_FLOAT_EQ(ParseFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(ParseFloat("7.5", nullptr), 7.5f);
}

TEST(Word, ComparisonsFoldOnlyAsciiCapitals)
{
    EXPECT_LT(CompareIgnoringCase("ABC", "abd"), 0);
    EXPECT_EQ(CompareIgnoringCase("ABC", "abc"), 0);
    EXPECT_GT(CompareIgnoringCase("abc", "AB"), 0);
    // '@' and '`' differ by the case bit but are not letters.
    EXPECT_EQ(CompareIgnoringCase("@", "`"), '@' - '`');
    // Bytes compare as signed characters: 0xC3 is before 'a'.
    EXPECT_LT(CompareIgnoringCase("\xC3", "a"), 0);
    EXPECT_EQ(CompareIgnoringCase(std::string("Data"), std::string("dATA")), 0);

    EXPECT_EQ(CompareStrings("abc", "ABC"), 'a' - 'A');
    EXPECT_EQ(CompareStrings("same", "same"), 0);

    EXPECT_EQ(ToLowerCopy("AbC[\xC3\x80]Z"), "abc[\xC3\x80]z");
    EXPECT_TRUE(StartsWithPrefix("Library/Caches", "Library"));
    EXPECT_FALSE(StartsWithPrefix("Library", "library"));
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
}

TEST(Word, HexToBytesDecodesLowerCaseHexadecimal)
{
    unsigned char bytes[4] = {1, 1, 1, 1};
    HexToBytes("00ff7fA0", 4, bytes);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{0x00, 0xff, 0x7f, 0xa0}));

    // The low digit of a pair is lower-case only; a text that ends early gives zero bytes.
    unsigned char more[3] = {1, 1, 1};
    HexToBytes("aFb", 3, more);
    EXPECT_EQ(std::vector<unsigned char>(more, more + 3), (std::vector<unsigned char>{0xa0, 0xb0, 0x00}));
}

TEST(Word, HexDigitValueReadsEitherCaseAndRefusesTheRest)
{
    EXPECT_EQ(0, HexDigitValue('0'));
    EXPECT_EQ(9, HexDigitValue('9'));
    EXPECT_EQ(10, HexDigitValue('a'));
    EXPECT_EQ(15, HexDigitValue('F'));
    for (int c : {int('g'), int('G'), int('/'), int(':'), int('@'), int('`'), int(' '), 0, 0x130})
        EXPECT_EQ(-1, HexDigitValue(c)) << c;
}

TEST(Word, ParseVersionStringPacksVersionTexts)
{
    struct Case { const char* text; uint32_t packed; };
    const Case cases[] = {
        {"4.2.0f4", 0x04208004u},
        {"3.5.7b2", 0x03576002u},
        {"4", 0x04008000u},
        {"4.2", 0x04208000u},
        {"10.1.2a12", 0x10124012u},
        {"4.6.1d12345", 0x04612123u},
        {"5.0.1p3", 0x05010003u},
        {"2.6.1R1", 0x02618001u},
        {"19.1", 0x01000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionString(c.text), c.packed) << c.text;
}

TEST(Word, SplitStringKeepsNonEmptyPieces)
{
    EXPECT_EQ(SplitString("/a//b/", '/'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitString("abc", '/'), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(SplitString("", '/').empty());
    EXPECT_TRUE(SplitString("///", '/').empty());
}

TEST(Word, ReplaceAllScansOnAfterEachReplacement)
{
    std::string text = "aXaXa";
    ReplaceAll(text, "a", "aa");
    EXPECT_EQ("aaXaaXaa", text);
    ReplaceAll(text, "", "b");
    EXPECT_EQ("aaXaaXaa", text) << "an empty pattern changes nothing";
    ReplaceAll(text, "aX", "");
    EXPECT_EQ("aaaa", text);
}
