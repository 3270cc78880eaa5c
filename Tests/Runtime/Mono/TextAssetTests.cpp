/*
 * A text asset's bytes are followed through its setters, its serialized stream and its managed
 * wrapper. SetScriptText and SetScript filter text that is not valid UTF-8, while AssignScriptText
 * stores the bytes as given, which is how the later tests get invalid bytes into an asset. Every
 * asset made by NewTextAsset is destroyed by the test that made it.
 */
#include <gtest/gtest.h>

#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "ScriptHostTestSupport.h"

namespace
{
TextAsset* NewTextAsset() { return static_cast<TextAsset*>(CreateObjectOfClass(kClassTextAsset, 0, kMemBaseObject, kCreateObjectDefault)); }

using TextAssetTest = ScriptHostTest;
}

TEST(TextAsset, TextThatIsNotUtf8KeepsOnlyItsAsciiBytesUnlessKeptAsIs)
{
    // A plain TEST has no ScriptHostTest fixture behind it, so it asks for scripting itself.
    EnsureScriptingForTests();
    // Validity is judged for the whole text: C3 A9 is a valid pair and stays, but in C3 28 the
    // second byte cannot continue the first, so only 28, "(", is left.
    const struct
    {
        // The text with a zero byte needs an explicit length, as construction from a plain literal
        // would stop at the zero. The literal with 7F is split because the following b would
        // otherwise be read as another hex digit.
        std::string text;
        bool keepAsIs;
        std::string stored;
    } cases[] = {
        {"\xC3\x28", false, "("},
        {"caf\xC3\xA9", false, "caf\xC3\xA9"},
        {"\xC3\x28", true, "\xC3\x28"},
        {"", false, ""},
        {std::string("a\0b", 3), false, std::string("a\0b", 3)},  // a zero byte is UTF-8
        {"a\x7F" "b\xE2\x82", false, "ab"},                         // cut-off sequence; 127 is dropped too
        {"\xED\xA0\x80", false, ""},                                // an encoded surrogate is no UTF-8
    };
    for (const auto& c : cases)
    {
        TextAsset* asset = NewTextAsset();
        EXPECT_TRUE(asset->SetScriptText(c.text, c.keepAsIs));
        EXPECT_EQ(asset->GetScriptText(), c.stored);
        DestroyObjectNow(asset);
    }
    // SetScript filters without being asked: C3 goes, "(" and "x" stay.
    TextAsset* asset = NewTextAsset();
    EXPECT_TRUE(asset->SetScript("\xC3\x28x"));
    EXPECT_EQ(asset->GetScriptText(), "(x");
    EXPECT_EQ(asset->GetDefinedName(), "");
    DestroyObjectNow(asset);
}

TEST(TextAsset, StreamHoldsTheTextBeforeThePathEachPaddedAndReadsBackAsStored)
{
    EnsureScriptingForTests();
    TextAsset* asset = NewTextAsset();
    asset->SetName("Lang");
    asset->AssignScriptText(std::string("\xC3\x28\0z", 4));  // stored as given: the filter is SetScriptText's
    asset->SetPathName("Assets/lang.txt");
    dynamic_array<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*asset, buffer, 0));
    // Each string is a four-byte little-endian length, its bytes, then zeros up to a multiple of
    // four. The name and the text have 4 bytes and need no padding; the path has 15, so one zero
    // follows that its length does not count.
    const std::vector<uint8_t> expected = {
        4, 0, 0, 0, 'L', 'a', 'n', 'g',
        4, 0, 0, 0, 0xC3, 0x28, 0, 'z',
        15, 0, 0, 0, 'A', 's', 's', 'e', 't', 's', '/', 'l', 'a', 'n', 'g', '.', 't', 'x', 't', 0,
    };
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), expected);

    TextAsset* copy = NewTextAsset();
    // Reading does not filter either: the invalid C3 and the zero byte both come back.
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_STREQ(copy->GetName(), "Lang");
    EXPECT_EQ(copy->GetScriptText(), std::string("\xC3\x28\0z", 4));
    EXPECT_EQ(copy->GetPathName(), "Assets/lang.txt");

    TypeTree tree;
    GenerateTypeTree(*asset, tree, 0);
    EXPECT_EQ(tree.m_TypeName, "TextAsset");
    // An assertion, because the lines below dereference the children. Their order is the stream's
    // order.
    ASSERT_EQ(tree.m_Children.size(), 3u);
    EXPECT_EQ(tree.m_Children.front().m_FieldName, "m_Name");
    EXPECT_EQ(std::next(tree.m_Children.begin())->m_FieldName, "m_Script");
    EXPECT_EQ(tree.m_Children.back().m_FieldName, "m_PathName");
    DestroyObjectNow(asset);
    DestroyObjectNow(copy);
}

// Scripts read a text asset's text and bytes through its managed wrapper.
TEST_F(TextAssetTest, ScriptsReadTheTextAndTheBytes)
{
    TextAsset* asset = NewTextAsset();
    asset->AssignScriptText("h\xC3\xA9");
    MonoObject* wrapper = ObjectToManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(wrapper)), "TextAsset");
    void* args[] = {wrapper};
    EXPECT_EQ(InvokeForString("VezerTests.TextReader:Text(VezerEngine.TextAsset)", args), "h\xC3\xA9");
    // The bytes 68 C3 A9 in decimal.
    EXPECT_EQ(InvokeForString("VezerTests.TextReader:Bytes(VezerEngine.TextAsset)", args), "104 195 169");
    // The same wrapper sees the newly assigned bytes. Text that is not UTF-8 reads as an empty
    // string in scripts, although the asset still stores both bytes.
    asset->AssignScriptText("\xC3\x28");
    EXPECT_EQ(InvokeForString("VezerTests.TextReader:Text(VezerEngine.TextAsset)", args), "");
    DestroyObjectNow(asset);
}
