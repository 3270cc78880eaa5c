// The blob builder walked by a fixture structure the way the animator's constant builders walk
// theirs: the player layout resolves in place after a copy, and the serialized layouts' offsets,
// null records, alignment gaps, byte order and de-duplication.
#include "Runtime/Serialize/BlobBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/Serialize/OffsetPtr.h"

namespace
{
// Two 4-byte fields with no gap, so a leaf takes 8 bytes in both host and built form.
struct Leaf
{
    float weight;
    int32_t index;
};

// Mixes field sizes so that the layout has padding to reproduce: the pointers may need a gap after
// the 4-byte count, and the one-byte flag leaves a tail. Both pointer fields can be given a
// target.
struct Node
{
    int32_t count;
    OffsetPtr<Leaf> leaf;
    OffsetPtr<Leaf> none;
    uint8_t flag;
};

// The callers' calling pattern: open a block only while the builder asks for one, align, fields in
// order, each pointer's target right after the pointer, drop the block it opened.
void TransferLeaf(BlobBuilder& builder, const Leaf& leaf)
{
    // The answer is kept because it is needed again after the fields: only the call that opened
    // the block may close it, otherwise an enclosing block would be ended too early.
    const bool opened = builder.StartsNewBlock();
    if (opened)
        builder.BeginBlock(sizeof(Leaf), &leaf, alignof(Leaf));
    builder.AlignCursor(alignof(Leaf));
    builder.Noop();
    builder.WriteField(&leaf.weight, sizeof(leaf.weight), alignof(float));
    builder.WriteField(&leaf.index, sizeof(leaf.index), alignof(int32_t));
    if (opened)
        builder.EndBlock();
}

// Writes the pointer field first and then, for a non-null target, the target itself. A null target
// ends after WritePointer, so no block is opened and nothing is offered for de-duplication.
void TransferPointer(BlobBuilder& builder, const Leaf* target, BlobBuilder::PointerRecord* record)
{
    builder.WritePointer(target != nullptr, record, alignof(Leaf));
    if (target != nullptr)
    {
        TransferLeaf(builder, *target);
        // Comes after the leaf is complete, since only finished bytes can be compared with earlier
        // ones. It is called whether or not de-duplication is switched on; the builder's setting
        // decides.
        builder.Deduplicate(*record, alignof(Leaf));
    }
}

// The targets come as separate arguments because the node's own offset pointers stay empty; the
// builder computes the distances. The caller must supply room for two records, one for each
// pointer in field order.
void TransferNode(BlobBuilder& builder, const Node& node, const Leaf* leaf, const Leaf* none, BlobBuilder::PointerRecord records[2])
{
    const bool opened = builder.StartsNewBlock();
    ASSERT_TRUE(opened);
    builder.BeginBlock(sizeof(Node), &node, alignof(Node));
    builder.Noop();
    builder.WriteField(&node.count, sizeof(node.count), alignof(int32_t));
    TransferPointer(builder, leaf, &records[0]);
    TransferPointer(builder, none, &records[1]);
    // Lands in the node although leaves may have been written since the count: ending a leaf's
    // block brings the builder back to the node's cursor.
    builder.WriteField(&node.flag, sizeof(node.flag), 1);
    builder.EndBlock();
}

// Copies the four bytes out, so the position needs no alignment; the result is in host byte order.
// The caller keeps position + 4 within the array.
uint32_t WordAt(const dynamic_array<uint8_t>& bytes, size_t position)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + position, 4);
    return word;
}
} // namespace

TEST(BlobBuilder, PlayerLayoutMatchesTheHostStructureAndResolvesAfterACopy)
{
    const Leaf leaf{0.5f, 7};
    const Node node{3, {}, {}, 9};
    dynamic_array<uint8_t> output;
    BlobBuilder builder(output, 0, BlobBuilder::kPlayerLayoutMode);
    EXPECT_TRUE(builder.IsReducing());
    EXPECT_EQ(builder.OffsetPtrSize(), sizeof(OffsetPtr<Leaf>));
    BlobBuilder::PointerRecord records[2];
    TransferNode(builder, node, &leaf, nullptr, records);

    // Stops the test on a mismatch, because the copy below relies on the output fitting into 64
    // bytes.
    ASSERT_EQ(output.size(), sizeof(Node) + sizeof(Leaf)) << "the leaf follows the node at once";
    void* copy = std::aligned_alloc(16, 64);
    // Moves the bytes to an unrelated address. The pointers must still resolve there, which works
    // only if they hold distances and not addresses.
    std::memcpy(copy, output.data(), output.size());
    const Node* built = static_cast<const Node*>(copy);
    EXPECT_EQ(built->count, 3);
    EXPECT_EQ(built->flag, 9);
    ASSERT_NE(built->leaf.Get(), nullptr);
    EXPECT_EQ(built->leaf.Get()->weight, 0.5f);
    EXPECT_EQ(built->leaf.Get()->index, 7);
    EXPECT_EQ(built->none.Get(), nullptr);
    int64_t distance = 0;
    std::memcpy(&distance, output.data() + offsetof(Node, leaf), sizeof(distance));
    EXPECT_EQ(sizeof(OffsetPtr<Leaf>), 8u) << "the distance alone, no address slot";
    // The distance counts from the pointer field itself, not from the start of the node. With the
    // field at 8 in a 32-byte node, the leaf at 32 is 24 bytes away.
    EXPECT_EQ(distance, int64_t(sizeof(Node) - offsetof(Node, leaf))) << "the whole 64-bit distance is written";
    std::free(copy);

    EXPECT_EQ(records[0].field, offsetof(Node, leaf));
    EXPECT_EQ(records[0].targetStart, sizeof(Node));
    // A null pointer overwrites its whole record with the mark, so a reader of the records can
    // tell it from a pointer at position 0.
    EXPECT_EQ(records[1].field, BlobBuilder::kNullMark);
    EXPECT_EQ(records[1].targetStart, BlobBuilder::kNullMark);
    EXPECT_EQ(records[1].sizeBefore, BlobBuilder::kNullMark);
}

TEST(BlobBuilder, SerializedLayoutsOffsetsByModeAndByteOrder)
{
    struct Case
    {
        int mode;
        uint32_t options;
        size_t pointerSize;
        // Only the first pointerSize bytes are compared; for 4-byte pointers the rest is unused.
        uint8_t firstOffsetBytes[8];
    };
    // One pointer at position 0 of an 8-byte block, its 4-byte target right after.
    const Case cases[] = {
        {0, 0, 4, {8, 0, 0, 0}},
        {0, BlobBuilder::kSwapEndianOption, 4, {0, 0, 0, 8}},
        {19, 0, 8, {8, 0, 0, 0, 0, 0, 0, 0}},
        {25, BlobBuilder::kSwapEndianOption, 8, {0, 0, 0, 0, 0, 0, 0, 8}},
    };
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> output;
        BlobBuilder builder(output, c.options, c.mode);
        EXPECT_FALSE(builder.IsReducing());
        EXPECT_EQ(builder.OffsetPtrSize(), c.pointerSize);
        // The block is 8 bytes for both pointer sizes, so the target starts at 8 and the distance
        // is 8 - 0 = 8 in each case. Only its width and byte order differ.
        builder.BeginBlock(8, nullptr, 4);
        BlobBuilder::PointerRecord record;
        builder.WritePointer(true, &record, 4);
        EXPECT_EQ(builder.Innermost().cursor, c.pointerSize) << c.mode;
        builder.BeginBlock(4, nullptr, 4);
        builder.EndBlock();
        EXPECT_EQ(std::memcmp(output.data(), c.firstOffsetBytes, c.pointerSize), 0) << c.mode << " " << c.options;
        EXPECT_EQ(record.targetStart, 8u);
    }
}

TEST(BlobBuilder, BlocksAlignAndZeroFillNullPointersReserveNothing)
{
    dynamic_array<uint8_t> output;
    // Filled with a non-zero byte so that the zeros checked below must come from the builder.
    output.resize_initialized(20, 0xAB);
    BlobBuilder builder(output, 0, 0);
    builder.BeginBlock(12, nullptr, 16);
    // 20 rounded up to a multiple of 16 is 32, and the 12-byte block then ends at 44. Bytes 20 to
    // 31 are the gap and 32 to 43 the block.
    EXPECT_EQ(builder.Innermost().start, 32u);
    ASSERT_EQ(output.size(), 44u);
    for (size_t i = 20; i < 44; ++i)
        EXPECT_EQ(output[i], 0) << i;
    BlobBuilder::PointerRecord record;
    builder.WritePointer(false, &record, 4);
    EXPECT_EQ(WordAt(output, 32), 0u);
    EXPECT_EQ(output.size(), 44u);
    EXPECT_FALSE(builder.StartsNewBlock());
    // The record is optional. The distance is in place before the target's block is opened: the
    // field is at 36 and the output ends at 44, which is already a multiple of 4, so it is 8.
    builder.WritePointer(true, nullptr, 4);
    EXPECT_TRUE(builder.StartsNewBlock());
    EXPECT_EQ(WordAt(output, 36), 44u - 36u);
}

TEST(BlobBuilder, DeduplicationPointsAtAnEarlierEqualRunAndDropsTheCopy)
{
    const Leaf leaf{1.0f, 2};
    const Node node{1, {}, {}, 0};
    for (bool on : {false, true})
    {
        dynamic_array<uint8_t> output;
        BlobBuilder builder(output, 0, BlobBuilder::kPlayerLayoutMode);
        builder.SetDeduplication(on);
        BlobBuilder::PointerRecord records[2];
        // Both pointers get the same leaf, so the second run of bytes equals the first. With
        // de-duplication on, one leaf remains and both pointers lead to it; with it off, there are
        // two leaves at different addresses.
        TransferNode(builder, node, &leaf, &leaf, records);
        const size_t expected = sizeof(Node) + (on ? 1 : 2) * sizeof(Leaf);
        ASSERT_EQ(output.size(), expected) << on;
        void* copy = std::aligned_alloc(16, 64);
        std::memcpy(copy, output.data(), output.size());
        const Node* built = static_cast<const Node*>(copy);
        EXPECT_EQ(built->leaf.Get()->index, 2);
        EXPECT_EQ(built->none.Get()->index, 2);
        EXPECT_EQ(built->leaf.Get() == built->none.Get(), on);
        std::free(copy);
    }
}
