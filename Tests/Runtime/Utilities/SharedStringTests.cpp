/*
 * Checks a counted string whose text is either an entry of a shared constant table or an owned
 * block with a count and a label in front. The tests compare text pointers and counts to tell
 * sharing from copying. The suite sets the table up before its first test, because the constant
 * tests look entries up in it. The thread test lets four threads take and drop shares of one
 * string and expects the count to end where it began.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Utilities/SharedString.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// The table normally comes from the engine's static initialisation; make sure it is there.
class SharedStringTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { SharedStringTableInitialize(); }
};
}

TEST_F(SharedStringTest, ConstantTextsAreTableEntriesAndAllocateNothing)
{
    for (const char* text : {"", "TextMesh"})
    {
        SharedString name(text, kMemBaseObject);
        EXPECT_FALSE(name.IsOwned()) << text;
        // Equal pointers, not just equal text, show that nothing was copied.
        EXPECT_EQ(name.c_str(), FindSharedStringConstant(text)) << text;
        EXPECT_STREQ(name.c_str(), text);
        // Table entries are not counted: the count reads 0 where a sole owner would read 1.
        EXPECT_EQ(name.GetReferenceCount(), 0);
        name.Release();
        EXPECT_STREQ(name.c_str(), "");
    }
    EXPECT_EQ(FindSharedStringConstant("Textmesh"), nullptr); // exact comparison

    SharedString none;
    EXPECT_STREQ(none.c_str(), "");
    none.InitEmpty();
    EXPECT_EQ(none.c_str(), FindSharedStringConstant(""));
}

TEST_F(SharedStringTest, OtherTextsAreOwnedCopiesThatKeepTheirLabel)
{
    char source[] = "Main Camera";
    SharedString name(source, kMemBaseObject);
    // A change to the source after construction must not reach the string's own copy.
    source[0] = 'X';
    EXPECT_TRUE(name.IsOwned());
    EXPECT_STREQ(name.c_str(), "Main Camera");
    EXPECT_EQ(name.GetLabel(), kMemBaseObject);
    EXPECT_EQ(name.GetReferenceCount(), 1);

    // The copy is one block: a 4-byte header (count, label), then the text.
    const char* text = name.c_str();
    uint32_t header;
    std::memcpy(&header, text - 4, 4);
    // The count fills the low 16 bits and the label the high 16.
    EXPECT_EQ(header, 1u | (uint32_t(kMemBaseObject) << 16));

    // The argument points into the block that the string is about to give up, so the text must be
    // read before that block goes.
    name.Assign(name.c_str(), kMemString); // from its own text
    EXPECT_STREQ(name.c_str(), "Main Camera");
    EXPECT_EQ(name.GetLabel(), kMemString);
}

TEST_F(SharedStringTest, CopiesShareOneTextAndCountTheirShares)
{
    SharedString original("Player", kMemBaseObject);
    {
        SharedString first(original);
        SharedString second;
        second = first;
        EXPECT_EQ(first.c_str(), original.c_str());
        EXPECT_EQ(second.c_str(), original.c_str());
        EXPECT_EQ(original.GetReferenceCount(), 3);
        first.Release();
        EXPECT_EQ(original.GetReferenceCount(), 2);
        EXPECT_STREQ(first.c_str(), "");
    }
    EXPECT_EQ(original.GetReferenceCount(), 1);
    EXPECT_STREQ(original.c_str(), "Player");

    SharedString moved(std::move(original));
    // A move hands the share over, so the count stays 1 and the source reads as empty.
    EXPECT_EQ(moved.GetReferenceCount(), 1);
    EXPECT_STREQ(original.c_str(), "");
}

TEST_F(SharedStringTest, AFullCountMakesAFreshCopyInsteadOfWrapping)
{
    SharedString original("Crowd", kMemTexture);
    // 65534 copies plus the original make 65535, the largest value a 16-bit count can hold.
    std::vector<SharedString> shares(0xFFFF - 1, original);
    EXPECT_EQ(original.GetReferenceCount(), 0xFFFF);
    SharedString extra(original);
    EXPECT_NE(extra.c_str(), original.c_str());
    EXPECT_STREQ(extra.c_str(), "Crowd");
    EXPECT_EQ(extra.GetLabel(), kMemTexture);
    EXPECT_EQ(extra.GetReferenceCount(), 1);
    // A carry out of the count would have landed in the label above it.
    EXPECT_EQ(original.GetLabel(), kMemTexture); // the label bits are intact
    shares.clear();
    EXPECT_EQ(original.GetReferenceCount(), 1);
}

namespace
{
void* CopyAndDropRepeatedly(void* data)
{
    const SharedString* source = static_cast<const SharedString*>(data);
    for (int i = 0; i < 20000; ++i)
    {
        // Four threads with two shares each plus the original make at most 9, far from a full
        // count.
        SharedString copy(*source);
        SharedString another = copy;
    }
    return nullptr;
}
}

TEST_F(SharedStringTest, SharesTakenOnManyThreadsBalanceOut)
{
    SharedString name("Shared across threads", kMemBaseObject);
    Thread threads[4];
    for (Thread& t : threads)
        t.Start(&CopyAndDropRepeatedly, &name);
    for (Thread& t : threads)
        t.Join(false);
    EXPECT_EQ(name.GetReferenceCount(), 1);
    EXPECT_EQ(name.GetLabel(), kMemBaseObject);
}

TEST_F(SharedStringTest, AddedConstantsAreSharedFromThen)
{
    AddSharedStringConstant("Cube");
    // Built after the entry was added: the table's content at this moment decides between sharing
    // and copying.
    SharedString name("Cube", kMemBaseObject);
    EXPECT_FALSE(name.IsOwned());
    EXPECT_EQ(name.c_str(), FindSharedStringConstant("Cube"));
}
