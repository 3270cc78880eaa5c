/*
 * Checks the engine's string, array and boxing helpers against the Mono runtime that has to read
 * their results. One set of sample texts is converted both ways, sent through a script method and
 * matched against a kept string, so each path meets the same lengths and encodings. The remaining
 * tests cover malformed and null input, array shapes, boxed values, the backing field of a generic
 * list and property name IDs. The ASCII and path helpers work on plain buffers and run without the
 * scripting fixture.
 */
#include "MonoTestSupport.h"

#include <algorithm>

#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"

using ManagedStrings = ScriptingTest;

namespace
{
// Texts on both sides of the 256-unit fast path, non-ASCII and outside the basic plane.
std::vector<std::string> SampleTexts()
{
    // The long entries sit around the limit: 256 units, 257 units, and 255 ASCII characters plus
    // one accented letter, which is 256 UTF-16 units but 257 bytes of UTF-8. The last entry states
    // its length, 8 + 1 + 4 = 13, because a constructor given just the pointer would stop at the
    // NUL.
    return {
        "",
        "plain",
        "plai",    // a kept string longer than the text, and shorter
        "plainer",
        std::string(256, 'a'),
        std::string(257, 'b'),
        std::string(255, 'c') + "é",
        "héllo wörld",
        "日本語のテキスト",
        "emoji \xF0\x9F\x98\x80 inside",
        std::string("embedded\0zero", 13),
    };
}
}

TEST_F(ManagedStrings, TextsConvertBothWaysUnchanged)
{
    for (const std::string& text : SampleTexts())
    {
        // The text goes in as a std::string, so its length travels with it and the sample with an
        // embedded NUL is converted whole.
        MonoString* managed = NewManagedStringFromStdString(text);
        ASSERT_NE(managed, nullptr);
        // The runtime's own reading of the string agrees with the engine's conversion.
        MonoString* reference = mono_string_new_len(runtime->domain, text.data(), unsigned(text.size()));
        // If the runtime returns null for a text, the expected value becomes the empty string, and
        // the comparison still runs instead of reading through null.
        EXPECT_EQ(Utf16Of(managed), reference != nullptr ? Utf16Of(reference) : std::u16string()) << text;
        EXPECT_EQ(ManagedStringLength(managed), mono_string_length(managed));
        EXPECT_EQ(ManagedStringToStdString(managed), text);
    }
}

TEST_F(ManagedStrings, ScriptsSeeTheSameTextThroughAnInternalCall)
{
    for (const std::string& text : SampleTexts())
    {
        // A reference argument is placed in the array as the object pointer itself, unlike a value
        // type, which is passed by address.
        void* args[] = {NewManagedStringFromStdString(text)};
        MonoString* result = reinterpret_cast<MonoString*>(InvokeStatic("VezerTests.Calls:RoundTrip(string)", args));
        EXPECT_EQ(ManagedStringToStdString(result), text);
    }
}

// Tries every sample as the kept string against each text without a NUL. Reuse is required for
// equal ASCII text and forbidden for different text; for equal non-ASCII text either the kept
// string or a new one passes, as long as the content is right. Pairs such as kept "plainer" with
// text "plain" catch a comparison that stops at the shorter length.
TEST_F(ManagedStrings, AKeptStringIsHandedBackOnlyWhileItHoldsTheText)
{
    const std::vector<std::string> texts = SampleTexts();
    for (const std::string& keptText : texts)
    {
        for (const std::string& text : texts)
        {
            if (text.find('\0') != std::string::npos)
                continue;  // engine names end at their first NUL
            MonoString* kept = NewManagedStringFromStdString(keptText);
            MonoString* result = ManagedStringKeptOrNew(kept, text.c_str());
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(ManagedStringToStdString(result), text) << "kept: " << keptText;
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there and would pass the test for being below 128.
            const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
            if (ascii && keptText == text)
                EXPECT_EQ(result, kept) << text;
            else if (keptText != text)
                EXPECT_NE(result, kept) << "kept: " << keptText << ", text: " << text;
        }
    }
    // With nothing kept, a new string is made, and a null text counts as empty.
    EXPECT_EQ(ManagedStringToStdString(ManagedStringKeptOrNew(nullptr, "fresh")), "fresh");
    EXPECT_EQ(mono_string_length(ManagedStringKeptOrNew(nullptr, nullptr)), 0);
}

TEST_F(ManagedStrings, InvalidUtf8GivesTheEmptyStringNeverNull)
{
    // Four ways to be malformed: bytes that never occur in UTF-8, a two-byte sequence cut short,
    // an encoded surrogate (U+D800) and an overlong form of the slash. The second shows that a
    // valid start is not kept: "ab" followed by a lone 0xC3 gives length 0, not 2.
    const char* invalid[] = {"\xFF\xFE", "ab\xC3", "\xED\xA0\x80", "\xC0\xAF"};
    for (const char* text : invalid)
    {
        MonoString* managed = NewManagedString(text);
        ASSERT_NE(managed, nullptr);
        EXPECT_EQ(mono_string_length(managed), 0) << text;
        // For the variant with a length, the test demands a non-null result and leaves its content
        // open.
        ASSERT_NE(NewManagedStringWithLength(text, int(std::strlen(text))), nullptr);
    }
    EXPECT_EQ(mono_string_length(NewManagedString(nullptr)), 0);
    EXPECT_EQ(ManagedStringToStdString(nullptr), "");
    EXPECT_EQ(ManagedStringLength(nullptr), 0);
}

TEST_F(ManagedStrings, NewStringWithLengthTakesExactlyThoseBytes)
{
    EXPECT_EQ(RuntimeUtf8(NewManagedStringWithLength("abcdef", 3)), "abc");
    EXPECT_EQ(mono_string_length(NewManagedStringWithLength("abc", 0)), 0);
    // The pair 0xD83D, 0xDE00 is one character outside the basic plane, so it must come out as a
    // single four-byte sequence, F0 9F 98 80, not as two three-byte ones. The final 0 ends the
    // text, since no length is passed.
    const uint16_t units[] = {0x48, 0xE9, 0xD83D, 0xDE00, 0};
    EXPECT_EQ(RuntimeUtf8(NewManagedStringFromUtf16(units)), "H\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(mono_string_length(NewManagedStringFromUtf16(nullptr)), 0);
}

TEST(ManagedStringsAscii, CopiesUnitsUntilTheFirstNonAsciiUnit)
{
    // 0x7F is the last ASCII unit and 0x80 the first beyond it. Copying stops at index 3, so the
    // dashes at indexes 3 and 4 survive and show that neither the failing unit nor the 'c' after
    // it was written.
    const uint16_t units[] = {'a', 'b', 0x7F, 0x80, 'c'};
    char buffer[5] = {'-', '-', '-', '-', '-'};
    EXPECT_FALSE(AsciiUtf16ToChars(buffer, units, 5));
    EXPECT_EQ(std::string(buffer, 5), std::string("ab\x7F--"));
    // A count of 3 ends just before the 0x80 unit, so the same input now succeeds.
    EXPECT_TRUE(AsciiUtf16ToChars(buffer, units, 3));
    EXPECT_TRUE(Utf16IsAscii(units, 3));
    EXPECT_FALSE(Utf16IsAscii(units, 4));
    EXPECT_TRUE(Utf16IsAscii(units, 0));

    std::string path = "C:\\x\\Managed\\Foo.dll";
    ConvertBackslashesToSlashes(path);
    EXPECT_EQ(path, "C:/x/Managed/Foo.dll");
}

// An empty text must stay an element of its own: the length is 4, and the script's join ends in a
// separator with nothing after it.
TEST_F(ManagedStrings, StringListsBecomeStringArrays)
{
    const std::vector<std::string> texts = {"one", "zwei", "três", ""};
    MonoArray* array = StringVectorToManagedArray(texts);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(ManagedArrayLength(array), 4);
    EXPECT_EQ(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array))), mono_get_string_class());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ManagedStringToStdString(*ManagedArrayElement<MonoString*>(array, i)), texts[size_t(i)]);
    void* args[] = {array};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:Join(string[])", args), "one|zwei|três|");
    EXPECT_EQ(ManagedArrayLength(StringVectorToManagedArray({})), 0);
    EXPECT_EQ(ManagedArrayLengthOrZero(nullptr), 0);
}

// The lengths come first and the element class last. The script reports rank and lengths as the
// runtime sees them, so swapped dimensions would show, as 4x3 in place of 3x4.
TEST_F(ManagedStrings, RectangularArraysHaveTheirRankAndLengths)
{
    void* args2[] = {NewManagedArrayOfRank(3, 4, mono_get_single_class())};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:ShapeOf(System.Array)", args2), "Single rank 2:3x4");
    void* args3[] = {NewManagedArrayOfRank(2, 1, 5, mono_get_int32_class())};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:ShapeOf(System.Array)", args3), "Int32 rank 3:2x1x5");
    void* args1[] = {NewManagedArray(mono_get_byte_class(), 7)};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:ShapeOf(System.Array)", args1), "Byte rank 1:7");
}

TEST_F(ManagedStrings, BoxedValues)
{
    MonoBoolean yes = 1, no = 0;
    uint8_t byte = 1;
    EXPECT_TRUE(IsBoxedTrue(mono_value_box(runtime->domain, mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(runtime->domain, mono_get_boolean_class(), &no)));
    // A boxed byte of 1 has a non-zero value just like a boxed true, so this fails unless the
    // class of the box is checked too.
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(runtime->domain, mono_get_byte_class(), &byte)));
    EXPECT_FALSE(IsBoxedTrue(nullptr));
    EXPECT_EQ(*static_cast<int32_t*>(mono_object_unbox(BoxInt32(-12))), -12);
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(BoxSingle(0.25f))), 0.25f);
}

TEST_F(ManagedStrings, ListItemsFieldIsTheListsItemArray)
{
    MonoClass* list = mono_class_from_name(mono_get_corlib(), "System.Collections.Generic", "List`1");
    ASSERT_NE(list, nullptr);
    // The name sits in a writable array because the Mono function takes a non-const char pointer.
    char name[] = "System.Collections.Generic.List`1[System.Int32]";
    MonoType* type = mono_reflection_type_from_name(name, mono_get_corlib());
    ASSERT_NE(type, nullptr);
    MonoClassField* field = ListItemsField(mono_type_get_type(type), type);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(mono_field_get_name(field), "_items");
    // Both the type code and the type itself have to fit. Here the list type comes with the wrong
    // code, and in the next check the right code comes with the string type; each gives null.
    EXPECT_EQ(ListItemsField(MONO_TYPE_CLASS, type), nullptr);
    EXPECT_EQ(ListItemsField(MONO_TYPE_GENERICINST, mono_class_get_type(mono_get_string_class())), nullptr);
    EXPECT_EQ(ScriptClassOfType(mono_class_get_type(mono_get_string_class())), mono_get_string_class());
}

// A null name gives -1, while other names must reach the same index that the engine's own
// FastPropertyName gets for that text.
TEST_F(ManagedStrings, PropertyNamesInternToTheEngineIDs)
{
    EXPECT_EQ(-1, ManagedStringToPropertyID(nullptr));
    EXPECT_EQ(FastPropertyName("_ScriptColor").index, ManagedStringToPropertyID(NewManagedString("_ScriptColor")));
    EXPECT_EQ(FastPropertyName("white").index, ManagedStringToPropertyID(NewManagedString("white")));
}
