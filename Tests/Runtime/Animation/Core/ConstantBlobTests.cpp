// The constants' transfers: stream write and read, type trees, blob building and compaction, with
// the rules for null pointers, empty arrays, shared counts and fixed arrays, and offset pointers
// across a wide address range.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <fstream>
#include <sstream>

#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace ConstantTest;

namespace
{
// Reports the size of one default T after compaction. The record and its compact copy come from
// the same allocator, and only the size, a plain number, is used after ReleaseAll.
template<class T>
size_t CompactedSizeOfDefault()
{
    memory::ChainedAllocator allocator(4096);
    T* record = Construct<T>(allocator);
    uint32_t size = 0;
    CompactConstant(*record, allocator, size);
    allocator.ReleaseAll();
    return size;
}

// Spot checks of what MakeSampleAvatar fills in, reached through the record's own pointers, so the
// same checks serve a record read from a stream and a blob moved in memory. The numbers have to
// change together with MakeSampleAvatar. An ASSERT here leaves only this function; the calling
// test goes on.
void ExpectSampleValues(const AvatarConstant& avatar)
{
    const Skeleton& skeleton = *avatar.m_Skeleton;
    ASSERT_EQ(skeleton.m_Count, 4u);
    EXPECT_EQ(skeleton.m_Node[3].m_ParentId, 2);
    // IDs run from the base in steps of 7, so avatar node 3 has 100 + 3 * 7 = 121. The human's
    // node 2, counted from base 107, has the same ID.
    EXPECT_EQ(skeleton.m_ID[3], 121u);
    ASSERT_EQ(skeleton.m_AxesCount, 2u);
    EXPECT_FLOAT_EQ(skeleton.m_AxesArray[1].m_Limit.m_Max.z, 1.7f);
    EXPECT_EQ(skeleton.m_AxesArray[1].m_Type, 1u);
    EXPECT_FLOAT_EQ(avatar.m_SkeletonPose->m_X[2].t.x, 3);
    const Human& human = *avatar.m_Human;
    EXPECT_FLOAT_EQ(human.m_RootX.t.y, 10);
    EXPECT_EQ(human.m_Skeleton->m_ID[2], 121u);
    EXPECT_EQ(human.m_LeftHand->m_HandBoneIndex[14], 1);
    EXPECT_TRUE(human.m_HasLeftHand);
    ASSERT_EQ(human.m_HandlesCount, 1u);
    EXPECT_EQ(human.m_Handles[0].m_ID, 0xABCDu);
    ASSERT_EQ(human.m_ColliderCount, 2u);
    EXPECT_FLOAT_EQ(human.m_ColliderArray[1].m_MaxLimitZ, 45);
    EXPECT_EQ(human.m_ColliderIndex[10], 1);
    EXPECT_FLOAT_EQ(human.m_FeetSpacing, 0.125f);
    ASSERT_EQ(avatar.m_HumanSkeletonIndexCount, 3u);
    EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[1], 2);
    EXPECT_EQ(avatar.m_RootMotionBoneIndex, 2);
    EXPECT_FLOAT_EQ(avatar.m_RootMotionBoneX.t.z, 9);
}
} // namespace

// The walk works out offsets, alignment and tail padding by itself, while a blob is used by
// casting its first byte to T. The two layouts have to agree with the compiler's, and a difference
// in size is the first sign that a member was added to one and not to the other.
TEST(ConstantBlob, EveryRecordLaysOutAsItsInMemorySize)
{
    // A default record walked alone (pointers null, arrays empty) fills exactly its structure.
    EXPECT_EQ(CompactedSizeOfDefault<AvatarConstant>(), sizeof(AvatarConstant));
    EXPECT_EQ(CompactedSizeOfDefault<Skeleton>(), sizeof(Skeleton));
    EXPECT_EQ(CompactedSizeOfDefault<SkeletonPose>(), sizeof(SkeletonPose));
    EXPECT_EQ(CompactedSizeOfDefault<Node>(), sizeof(Node));
    EXPECT_EQ(CompactedSizeOfDefault<SkeletonMask>(), sizeof(SkeletonMask));
    EXPECT_EQ(CompactedSizeOfDefault<SkeletonMaskElement>(), sizeof(SkeletonMaskElement));
    EXPECT_EQ(CompactedSizeOfDefault<Axes>(), sizeof(Axes));
    EXPECT_EQ(CompactedSizeOfDefault<Limit>(), sizeof(Limit));
    EXPECT_EQ(CompactedSizeOfDefault<Human>(), sizeof(Human));
    EXPECT_EQ(CompactedSizeOfDefault<Hand>(), sizeof(Hand));
    EXPECT_EQ(CompactedSizeOfDefault<Handle>(), sizeof(Handle));
    EXPECT_EQ(CompactedSizeOfDefault<Collider>(), sizeof(Collider));
    EXPECT_EQ(CompactedSizeOfDefault<ValueConstant>(), sizeof(ValueConstant));
    EXPECT_EQ(CompactedSizeOfDefault<ValueArrayConstant>(), sizeof(ValueArrayConstant));
    EXPECT_EQ(CompactedSizeOfDefault<ValueArray>(), sizeof(ValueArray));
    EXPECT_EQ(CompactedSizeOfDefault<MotionNeighborList>(), sizeof(MotionNeighborList));
    EXPECT_EQ(CompactedSizeOfDefault<BlendThresholdData>(), sizeof(BlendThresholdData));
    EXPECT_EQ(CompactedSizeOfDefault<Blend2dDataConstant>(), sizeof(Blend2dDataConstant));
    EXPECT_EQ(CompactedSizeOfDefault<BlendTreeNodeConstant>(), sizeof(BlendTreeNodeConstant));
    EXPECT_EQ(CompactedSizeOfDefault<BlendTreeConstant>(), sizeof(BlendTreeConstant));
}

TEST(ConstantBlob, WrittenReadCompactedAndCopiedElsewhereReadsTheSame)
{
    Holder<AvatarConstant> source;
    source.record = MakeSampleAvatar(source.allocator);
    ASSERT_TRUE(source.record->m_Human->m_RightHand.IsNull());
    // Writing comes before the blob is built because it changes the source: the null right hand
    // becomes a default record. A blob built first would hold one hand, while the layout below
    // counts two.
    const RecordTransferTest::Bytes stream = source.Write();
    ASSERT_FALSE(source.record->m_Human->m_RightHand.IsNull()) << "the write gave the human a default right hand";
    const std::vector<uint8_t> blob = BlobBytes(*source.record);
    ASSERT_FALSE(blob.empty());
    // Depth first, each block at its alignment: the avatar, its skeleton and the skeleton's arrays,
    // the pose and its xforms, the human and everything under it, then the avatar's index array.
    size_t expected = 0;
    // Rounds the running size up to the alignment, then adds the block. After the avatar and the
    // skeleton's first three blocks the size is 184, so the axes start at 192 and end at 384.
    auto place = [&](size_t size, size_t alignment) { expected = (expected + alignment - 1) / alignment * alignment + size; };
    place(96, 16);
    // The 40-byte skeleton, its 4 nodes of 8 bytes, its 4 IDs and its 2 axes of 96 bytes. The
    // human's skeleton below repeats the pattern with 3 of each.
    place(40, 8), place(4 * 8, 4), place(4 * 4, 4), place(2 * 96, 16);
    place(16, 16), place(4 * 48, 16);
    place(448, 16);
    place(40, 8), place(3 * 8, 4), place(3 * 4, 4), place(3 * 96, 16);
    place(16, 16), place(3 * 48, 16);
    // Both hands, the one handle and the two colliders. The hands end at 1688, so the handle is
    // moved up to 1696; with the index array last, the whole blob comes to 1932 bytes.
    place(60, 4), place(60, 4), place(64, 16), place(2 * 80, 16);
    place(3 * 4, 4);
    EXPECT_EQ(blob.size(), expected);

    Holder<AvatarConstant> read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(stream, &consumed));
    EXPECT_EQ(consumed, stream.size());
    ExpectSampleValues(read.Get());
    EXPECT_EQ(read.Write(), stream) << "what was read writes the same stream";
    EXPECT_EQ(BlobBytes(read.Get()), blob) << "and lays out to the same blob";

    // The compacted copy, moved elsewhere by a plain byte copy, is the same constant.
    memory::ChainedAllocator target(64);
    uint32_t size = 0;
    AvatarConstant* compact = CompactConstant(*source.record, target, size);
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(size, blob.size());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(compact) % 16, 0u);
    // aligned_alloc wants a size that is a multiple of the alignment, so 1932 bytes are rounded up
    // to 1936.
    void* moved = std::aligned_alloc(16, (size + 15) / 16 * 16);
    std::memcpy(moved, compact, size);
    // Overwriting the old block before its release makes a pointer that still led back to it read
    // 0xEE bytes instead of the right values left behind.
    std::memset(compact, 0xEE, size);
    target.ReleaseAll();
    ExpectSampleValues(*static_cast<AvatarConstant*>(moved));
    Holder<AvatarConstant> again;
    // The holder borrows the moved block: with record set, Get constructs nothing. Its destructor
    // releases only its own allocator, so the block is freed by hand below, after the pointer to
    // it is cleared.
    again.record = static_cast<AvatarConstant*>(moved);
    EXPECT_EQ(again.Write(), stream);
    again.record = nullptr;
    std::free(moved);
}

TEST(ConstantBlob, NullPointersAreFilledWithDefaultRecordsOnWrite)
{
    Holder<AvatarConstant> holder;
    AvatarConstant& avatar = holder.Get();
    // Blob building leaves a null pointer null: offsets of 0 and no target blocks.
    const std::vector<uint8_t> blob = BlobBytes(avatar);
    ASSERT_EQ(blob.size(), sizeof(AvatarConstant));
    int64_t offsets[3];
    std::memcpy(offsets, blob.data(), sizeof(offsets));
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[2], 0);

    // Write walks the very record that avatar refers to, so the pointers that were null in the
    // blob above are set from here on. The blob check has to stay ahead of this line.
    const RecordTransferTest::Bytes stream = holder.Write();
    ASSERT_FALSE(avatar.m_Skeleton.IsNull()) << "the write made the records it wrote";
    ASSERT_FALSE(avatar.m_Human.IsNull());
    EXPECT_FALSE(avatar.m_Human->m_LeftHand.IsNull());
    EXPECT_EQ(avatar.m_Human->m_HumanBoneIndex[3], -1);

    // Count 0 arrays write a single count each: the default skeleton is three zero counts.
    RecordTransferTest::Layout skeleton;
    // The skeleton is first in the stream, so bytes 0 to 11 are its node count, ID count and axes
    // count, 4 bytes each.
    skeleton.U32(0).U32(0).U32(0);
    EXPECT_EQ(RecordTransferTest::Bytes(stream.begin(), stream.begin() + 12), skeleton.bytes);

    // A generic avatar's stream holds a default Human, which reads back with an empty skeleton.
    Holder<AvatarConstant> read;
    ASSERT_TRUE(read.Read(stream));
    ASSERT_FALSE(read.Get().m_Human.IsNull());
    EXPECT_EQ(read.Get().m_Human->m_Skeleton->m_Count, 0u);
    EXPECT_TRUE(read.Get().m_Human->m_Skeleton->m_Node.IsNull()) << "count 0 reads as a null array";
    EXPECT_FLOAT_EQ(read.Get().m_Human->m_HumanBoneMass[0], 12.0f / 82.5f);
    EXPECT_EQ(read.Get().m_RootMotionBoneIndex, -1);
}

TEST(ConstantBlob, TypeTreeMatchesTheStoredDescription)
{
    Holder<AvatarConstant> holder;
    const std::string text = holder.TypeTreeText();
    const std::string path = std::string(VEZER_SOURCE_DIR) + "/Tests/Runtime/Animation/Core/data/AvatarConstantTypeTree.txt";
    // With the variable set, the run stores the current text as the new reference and then
    // compares against it. The temporary stream is closed at the end of its statement, so the file
    // is complete before it is opened for reading.
    if (std::getenv("VEZER_REWRITE_REFERENCE_TEXTS") != nullptr)
        std::ofstream(path) << text;
    std::ifstream golden(path);
    ASSERT_TRUE(golden.good()) << path;
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(text, expected.str());
}

TEST(ConstantBlob, DamagedStreamsStayInStepOrAreMarked)
{
    // A skeleton whose node and ID counts differ keeps no nodes and marks the stream.
    RecordTransferTest::Layout mismatch;
    // In order: 2 nodes as parent and axes pairs, 3 IDs, then 0 axes. All 40 bytes that the counts
    // call for are present, so the failed read comes from the counts disagreeing and not from
    // running out of bytes.
    mismatch.U32(2).I32(-1).I32(-1).I32(0).I32(-1).U32(3).U32(1).U32(2).U32(3).U32(0);
    Holder<Skeleton> skeleton;
    EXPECT_FALSE(skeleton.Read(mismatch.bytes));
    EXPECT_EQ(skeleton.Get().m_Count, 0u);
    EXPECT_TRUE(skeleton.Get().m_Node.IsNull());
    EXPECT_TRUE(skeleton.Get().m_ID.IsNull());

    // A count beyond the bytes left allocates nothing.
    RecordTransferTest::Layout huge;
    // 0x10000000 nodes of 8 bytes would need 2 GiB, and only 4 bytes follow the count.
    huge.U32(0x10000000).U32(0);
    Holder<Skeleton> big;
    // Constructs the record before the block is measured, so that a later change in dataSize, or a
    // second block, could only come from the read.
    big.Get();
    const size_t blockBytes = big.allocator.FirstBlock()->dataSize;
    EXPECT_FALSE(big.Read(huge.bytes));
    EXPECT_EQ(big.Get().m_Count, 0u);
    EXPECT_EQ(big.allocator.FirstBlock()->next, nullptr);
    EXPECT_EQ(big.allocator.FirstBlock()->dataSize, blockBytes);

    // A fixed array streamed longer than its size keeps its size and consumes the rest.
    RecordTransferTest::Layout hand;
    // The array holds 15 entries and the stream states 16. Entries 0 to 14 are kept, the last is
    // read past, and all 68 bytes are consumed.
    hand.U32(16);
    for (int i = 0; i < 16; ++i)
        hand.I32(i);
    Holder<Hand> longer;
    size_t consumed = 0;
    EXPECT_TRUE(longer.Read(hand.bytes, &consumed));
    EXPECT_EQ(consumed, hand.bytes.size());
    EXPECT_EQ(longer.Get().m_HandBoneIndex[14], 14);
}

TEST(OffsetPtr, ReachesATargetMoreThanFourGiBAway)
{
    // Over 5 GiB, more than a 32-bit offset can span in either direction. The shift is done in
    // size_t because 5 << 30 does not fit an int.
    const size_t span = (size_t(5) << 30) + 4096;
    // Only address space is asked for: pages get memory when touched, and the test touches just
    // those at the two ends.
    void* mapping = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    char* low = static_cast<char*>(mapping);
    char* high = low + span - 64;
    auto* forward = new (low) OffsetPtr<int32_t>();
    auto* target = new (high) int32_t(42);
    forward->Set(target);
    EXPECT_GT(forward->offset, int64_t(4) << 30);
    EXPECT_EQ(forward->Get(), target);
    EXPECT_EQ(**forward, 42);
    // Placed 16 bytes past the target at the high end and pointing to the low end, so its offset
    // has to be negative. The low integer sits at 32, clear of the forward pointer at 0.
    auto* backward = new (high + 16) OffsetPtr<int32_t>();
    auto* low32 = new (low + 32) int32_t(7);
    backward->Set(low32);
    EXPECT_LT(backward->offset, -(int64_t(4) << 30));
    EXPECT_EQ(*backward->Get(), 7);
    backward->Set(nullptr);
    EXPECT_TRUE(backward->IsNull());
    munmap(mapping, span);
}
