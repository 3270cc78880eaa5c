/*
 * Sends small serializable types through writing, reading, type-tree building and pointer
 * remapping, and compares the results with hand-built bytes or text. Each type has a single
 * Transfer template that serves whichever of these passes is run, so the order of its calls and
 * its Align points fix the layout. The expected bytes and tree texts repeat that layout by hand
 * and must change together with it. Pointers depend on the mode: in memory they carry an instance
 * ID, in file mode a file and path pair that FakePersistentStore resolves.
 */
#include "SerializeTestSupport.h"

#include <map>
#include <set>

#include "Runtime/Serialize/PPtr.h"

namespace
{
// One field of each kind the encoding knows, with the class's own alignment points.
struct Sample
{
    DECLARE_SERIALIZE(Sample)
    int32_t m_Count = 0;
    bool m_Enabled = false;
    uint8_t m_Layer = 0;
    std::string m_Name;
    std::vector<float> m_Weights;
    std::map<int, std::string> m_Labels;
    PPtr<Object> m_Target;
    uint16_t m_Mask = 0;

    bool operator==(const Sample& o) const
    {
        return m_Count == o.m_Count && m_Enabled == o.m_Enabled && m_Layer == o.m_Layer && m_Name == o.m_Name && m_Weights == o.m_Weights &&
               m_Labels == o.m_Labels && m_Target == o.m_Target && m_Mask == o.m_Mask;
    }
};

template<class TransferFunction>
void Sample::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Count, "m_Count");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Transfer(m_Layer, "m_Layer");
    // The three fields above end at byte 6; this pads to 8, so the name's length word starts on a
    // 4-byte boundary. In the type tree it marks m_Layer, the field just before it.
    transfer.Align();
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Weights, "m_Weights");
    transfer.Transfer(m_Labels, "m_Labels");
    // The flag is visible to the type tree, as 0x40 on this field and on its two children, but
    // adds nothing to the bytes.
    transfer.Transfer(m_Target, "m_Target", kStrongReferenceFlag);
    transfer.Transfer(m_Mask, "m_Mask");
    // Two pad bytes after the 16-bit mask bring the object back to a multiple of four.
    transfer.Align();
}

Sample MakeSample()
{
    Sample s;
    s.m_Count = 7;
    s.m_Enabled = true;
    s.m_Layer = 3;
    s.m_Name = "abcde";
    s.m_Weights = {1.0f, -2.5f};
    s.m_Labels = {{2, "x"}};
    s.m_Target.SetInstanceID(-1234);
    s.m_Mask = 0xBEEF;
    return s;
}

// The sample's bytes with its pointer's two words given.
Bytes SampleBytes(uint32_t pointerFirst, uint32_t pointerSecond)
{
    // Comes to 60 bytes: 8 up to the first alignment, 12 for the name, 12 for the weights, 16 for
    // the labels, 8 for the pointer and 4 for the mask.
    ByteBuilder b;
    b.LE32(7).U8(1).U8(3).Raw({0, 0});                                   // m_Count, m_Enabled, m_Layer, align
    b.LE32(5).Raw({'a', 'b', 'c', 'd', 'e'}).Raw({0, 0, 0});              // m_Name, align
    b.LE32(2).Raw({0x00, 0x00, 0x80, 0x3F}).Raw({0x00, 0x00, 0x20, 0xC0}); // m_Weights: 1.0, -2.5
    b.LE32(1).LE32(2).LE32(1).U8('x').Raw({0, 0, 0});                    // m_Labels: {2: "x"}
    b.LE32(pointerFirst).LE32(pointerSecond);                            // m_Target
    b.LE16(0xBEEF).Raw({0, 0});                                          // m_Mask, align
    return b.bytes;
}

// Holds pointers as a plain field, as vector and set elements and as map keys. The last two are
// constant inside their containers, so a remap cannot change them in place.
struct Inner
{
    DECLARE_SERIALIZE(Inner)
    PPtr<Object> m_Ref;
    std::vector<PPtr<Object>> m_List;
    std::set<PPtr<Object>> m_Set;
    std::map<PPtr<Object>, int> m_ByRef;
};
template<class TransferFunction>
void Inner::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Ref, "m_Ref", kStrongReferenceFlag);
    transfer.Transfer(m_List, "m_List");
    transfer.Transfer(m_Set, "m_Set");
    transfer.Transfer(m_ByRef, "m_ByRef");
}

struct Outer
{
    DECLARE_SERIALIZE(Outer)
    std::string m_Name;
    Inner m_Inner;
};
template<class TransferFunction>
void Outer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    // The hidden flag (0x1) is set on the whole struct, and each pointer inside it is expected to
    // report it.
    transfer.Transfer(m_Inner, "m_Inner", kHiddenFieldFlag);
}

// Records what it is shown and answers the negated ID.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int32_t MapInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        seen.push_back({oldInstanceID, metaFlags});
        // Negating also reverses the order: 40 and 50 become -40 and -50, so a remapped set has to
        // be sorted anew.
        return -oldInstanceID;
    }
    std::vector<std::pair<int32_t, uint32_t>> seen;
};
} // namespace

TEST(ObjectDataEncoding, WritesTheFormatBytesInMemoryMode)
{
    Sample sample = MakeSample();
    // In memory a pointer is the bare instance ID and 0.
    EXPECT_EQ(WriteToBytes(sample), SampleBytes(uint32_t(-1234), 0));
}

TEST(ObjectDataEncoding, FileModeWritesAndReadsPointersAsFileAndPathIds)
{
    FakePersistentStore store;
    Sample sample = MakeSample();
    sample.m_Target.SetInstanceID(2009);
    // The fake store's IDs split as file * 1000 + path: 2009 is written as 2 and 9, and 3 and 17
    // read back as 3017.
    EXPECT_EQ(WriteToBytes(sample, kTransferFileMode), SampleBytes(2, 9));

    Sample read;
    Bytes bytes = SampleBytes(3, 17);
    // The result is the number of bytes consumed, so equality shows that the reader stopped
    // exactly at the end.
    EXPECT_EQ(ReadFromBytes(bytes, read, kTransferFileMode), bytes.size());
    EXPECT_EQ(read.m_Target.GetInstanceID(), 3017);
}

TEST(ObjectDataEncoding, ReadsBackWhatItWroteAcrossBlockSizes)
{
    Sample sample = MakeSample();
    // With these sizes the object takes 3144 bytes: less than one block of 7168, but 786 blocks of
    // 4.
    sample.m_Name = std::string(300, 'n');
    sample.m_Weights.assign(700, 0.25f);
    // Each output is read with each read block size, so data written in one block size must not
    // depend on being read in the same one.
    for (size_t writeBlock : {4u, 12u, 7168u})
    {
        Bytes bytes = WriteToBytes(sample, 0, writeBlock);
        for (size_t readBlock : {4u, 8u, 64u, 7168u})
        {
            Sample read;
            EXPECT_EQ(ReadFromBytes(bytes, read, 0, readBlock), bytes.size());
            EXPECT_TRUE(read == sample) << writeBlock << " " << readBlock;
        }
    }
}

TEST(ObjectDataEncoding, MemoryModeTakesTheFirstWordAsTheInstanceID)
{
    PPtr<Object> pointer;
    Bytes bytes = ByteBuilder().LE32(uint32_t(-1234)).LE32(77).bytes;
    // The second word, 77, is consumed but has no effect on the pointer.
    EXPECT_EQ(ReadFromBytes(bytes, pointer), 8u);
    EXPECT_EQ(pointer.GetInstanceID(), -1234);

    PPtr<Object> null;
    // A null pointer is two zero words, in memory mode and in file mode alike.
    EXPECT_EQ(WriteToBytes(null), Bytes(8, 0));
    FakePersistentStore store;
    EXPECT_EQ(WriteToBytes(null, kTransferFileMode), Bytes(8, 0));
}

TEST(ObjectDataEncoding, StringsAlignAfterThemselves)
{
    std::string empty;
    // Just the zero length; it already ends on a boundary, so no padding follows.
    EXPECT_EQ(WriteToBytes(empty), Bytes(4, 0));
    std::vector<std::string> list = {"ab", "", "abcd"};
    // "ab" gets two pad bytes, while the empty string and "abcd" end on a boundary and get none.
    EXPECT_EQ(WriteToBytes(list), ByteBuilder().LE32(3).LE32(2).Raw({'a', 'b', 0, 0}).LE32(0).LE32(4).Raw({'a', 'b', 'c', 'd'}).bytes);
}

TEST(ObjectDataEncoding, SetsAndMapsGoInAscendingOrder)
{
    std::set<int> set = {9, -1, 4};
    // The order is that of signed ints: -1 comes first although its stored word is 0xFFFFFFFF.
    EXPECT_EQ(WriteToBytes(set), ByteBuilder().LE32(3).LE32(uint32_t(-1)).LE32(4).LE32(9).bytes);
    // The key 5 occurs twice. Both pairs must be written, in insertion order, and both must
    // survive reading. A pair takes 5 bytes, with no padding between pairs.
    std::multimap<int, uint8_t> map = {{5, 1}, {2, 7}, {5, 3}};
    Bytes bytes = WriteToBytes(map);
    EXPECT_EQ(bytes, ByteBuilder().LE32(3).LE32(2).U8(7).LE32(5).U8(1).LE32(5).U8(3).bytes);
    std::multimap<int, uint8_t> read;
    EXPECT_EQ(ReadFromBytes(bytes, read), bytes.size());
    EXPECT_EQ(read, map);
}

namespace
{
struct Blob
{
    DECLARE_SERIALIZE(Blob)
    uint8_t m_Tag = 0;
    std::vector<uint8_t> m_Bytes;
};
template<class TransferFunction>
void Blob::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Tag, "m_Tag");
    // When writing, the vector supplies the size; when reading, the next call overwrites this
    // value with the stored one.
    uint32_t size = uint32_t(m_Bytes.size());
    transfer.TransferTypeless(&size, "image data");
    // The resize has to come before data() is taken below, because the bytes are read straight
    // into the vector's storage.
    if (TransferFunction::IsReading())
        m_Bytes.resize(size);
    transfer.TransferTypelessData(size, m_Bytes.data());
}
} // namespace

TEST(ObjectDataEncoding, TypelessDataAlignsWhenWrittenButNotWhenEmptyOnRead)
{
    Blob blob;
    blob.m_Tag = 9;
    blob.m_Bytes = {1, 2, 3};
    // One tag byte, a size word that starts unaligned at offset 1 and three data bytes make 8, so
    // the final alignment adds nothing.
    EXPECT_EQ(WriteToBytes(blob), ByteBuilder().U8(9).LE32(3).Raw({1, 2, 3}).bytes);

    // Writing no bytes still aligns; reading none neither reads nor aligns.
    blob.m_Bytes.clear();
    Bytes written = WriteToBytes(blob);
    EXPECT_EQ(written, ByteBuilder().U8(9).LE32(0).Raw({0, 0, 0}).bytes);
    Blob read;
    // The tag and the size word make 5; the three pad bytes that were written stay unread.
    EXPECT_EQ(ReadFromBytes(written, read), 5u);
    EXPECT_TRUE(read.m_Bytes.empty());
}

TEST(ObjectDataEncoding, BoolBytesReadAsTrueOrFalse)
{
    bool value = false;
    // A nonzero byte becomes true and is written back as 1, so a stored 2 does not survive a round
    // trip.
    EXPECT_EQ(ReadFromBytes(Bytes{2}, value), 1u);
    EXPECT_TRUE(value);
    EXPECT_EQ(WriteToBytes(value), Bytes{1});
}

TEST(ObjectDataEncoding, CountsBeyondTheBytesLeftAreRefusedBeforeSizing)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // m_Count 7, m_Enabled, m_Layer and the alignment, then a declared size far beyond the data.
    auto prefix = [] { return ByteBuilder().LE32(7).U8(1).U8(3).Raw({0, 0}); };
    // The bad sizes sit at different depths. 0xFFFFFFFF is -1 as a signed length, and 0x40000000
    // floats take 2^32 bytes, which a 32-bit product would wrap to 0.
    const Case cases[] = {
        {"string length", prefix().LE32(0x7FFFFFFF).Raw({'a', 'b'}).bytes},
        {"negative string length", prefix().LE32(0xFFFFFFFF).bytes},
        {"array count", prefix().LE32(4).Raw({'a', 'b', 'c', 'd'}).LE32(0x40000000).LE32(0).bytes},
        {"map count", prefix().LE32(0).LE32(0).LE32(0x10000000).LE32(1).bytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Sample read;
        read.m_Name = "old";
        // A starting value makes the emptiness check below meaningful: the failed read must clear
        // the vector, even when the bad size was the name's and came earlier.
        read.m_Weights = {9.0f};
        ReadFromBytes(c.bytes, read);
        EXPECT_TRUE(log.Contains("is corrupted! Remove it and launch vezer again!")) << log.Text();
        // Read before the bad size, so it keeps its value.
        EXPECT_EQ(read.m_Count, 7);
        // Nothing was sized from the bad count, and everything after it is left empty.
        EXPECT_TRUE(read.m_Weights.empty());
        EXPECT_TRUE(read.m_Labels.empty());
    }
}

// A range inside a larger source, as an object among others in a file: a count whose bytes would
// still lie in the locked block must fit in the range, in the range's first block and in a later one.
TEST(ObjectDataEncoding, CountsAreCheckedAgainstTheRangeNotTheBlock)
{
    struct Case
    {
        const char* what;
        size_t blockSize;
        // Declared lengths, not the bytes present. A weightCount of 0 means that no count is
        // written and m_Weights is not transferred.
        uint32_t nameLength, weightCount;
        bool fits;
    };
    // 24 bytes before the range [24, 56), 48 after it. In the range: m_Count, m_Enabled, m_Layer
    // and the alignment, the name, then (with a count) the weights, zeros to the range end. With
    // 16-byte blocks the weights' count lies in the block [48, 64), which outlasts the range.
    const Case cases[] = {
        {"name to the range end, one block", 256, 20, 0, true},
        {"name past the range end, one block", 256, 21, 0, false},
        {"weights to the range end, one block", 256, 4, 3, true},
        {"weights past the range end, one block", 256, 4, 4, false},
        {"weights to the range end, later block", 16, 12, 1, true},
        {"weights past the range end, later block", 16, 12, 3, false},
    };
    // Of the 32 bytes in the range, 12 go to the fixed fields and the name's length, which leaves
    // 20 for a name: 21 is one too many. A 4-byte name and the weights' count leave 12, enough for
    // three floats but not four. A 12-byte name leaves 4, enough for one float; three would run
    // from 52 to 64, still inside the block but 8 bytes past the range.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ByteBuilder b;
        b.Append(Bytes(24, 0xEE));
        b.LE32(7).U8(1).U8(3).Raw({0, 0});
        // Without weights there are 20 name bytes whatever length is declared, so a declared 21
        // reaches one byte beyond the range.
        b.LE32(c.nameLength).Append(Bytes(c.weightCount > 0 ? c.nameLength : 20, 'n'));
        if (c.weightCount > 0)
            b.LE32(c.weightCount);
        // Anything longer would push the bytes that follow the range out of place.
        ASSERT_LE(b.bytes.size(), 56u);
        b.ZerosTo(56).Append(Bytes(48, 0xEE));

        TestBlockSource source(b.bytes, c.blockSize);
        LogCapture log;
        Sample read;
        read.m_Name = "old";
        read.m_Weights = {9.0f};
        BinaryReadTransfer transfer;
        // Start and length, so the range is [24, 56). The calls below repeat the order of
        // Sample::Transfer by hand and stop early, because the range holds no later fields.
        transfer.Init(source, 24, 32, 0);
        transfer.Transfer(read.m_Count, "m_Count");
        transfer.Transfer(read.m_Enabled, "m_Enabled");
        transfer.Transfer(read.m_Layer, "m_Layer");
        transfer.Align();
        transfer.Transfer(read.m_Name, "m_Name");
        if (c.weightCount > 0)
            transfer.Transfer(read.m_Weights, "m_Weights");
        const size_t end = transfer.End();
        EXPECT_EQ(read.m_Count, 7);
        if (c.fits)
        {
            EXPECT_FALSE(log.Contains("is corrupted!")) << log.Text();
            // End gives a position in the source, not a count from the start of the range.
            EXPECT_EQ(end, 56u);
            EXPECT_EQ(read.m_Name, std::string(c.nameLength, 'n'));
            // With no count in the data the field is never transferred and keeps its one old
            // element.
            EXPECT_EQ(read.m_Weights.size(), c.weightCount > 0 ? c.weightCount : 1u);
        }
        else
        {
            // The overrun must be reported, and only once.
            EXPECT_EQ(log.Count("[Position out of bounds! "), 1) << log.Text();
            EXPECT_TRUE(c.weightCount > 0 ? read.m_Weights.empty() : read.m_Name.empty());
        }
    }
}

TEST(TypeTreeTransfer, DescribesEveryFieldWithSizesFlagsAndIndices)
{
    Sample sample;
    TypeTree tree;
    BuildTypeTree(sample, tree);
    // The columns are type, name, byte size, index and flags. Size is -1 where it varies, and
    // indices run depth first. 0x4000 marks a field followed by alignment and 0x8000 a node with
    // such a field somewhere below it, which is why the map, its pair and the root carry it but
    // the vector of floats does not.
    EXPECT_EQ(DescribeTypeTree(tree),
              "Sample Base -1 0 0x8000\n"
              "  int m_Count 4 1 0x0\n"
              "  bool m_Enabled 1 2 0x0\n"
              "  UInt8 m_Layer 1 3 0x4000\n"
              "  string m_Name -1 4 0x8000\n"
              "    Array Array -1 5 0x4001 array\n"
              "      SInt32 size 4 6 0x1\n"
              "      char data 1 7 0x1\n"
              "  vector m_Weights -1 8 0x0\n"
              "    Array Array -1 9 0x0 array\n"
              "      SInt32 size 4 10 0x0\n"
              "      float data 4 11 0x0\n"
              "  map m_Labels -1 12 0x8000\n"
              "    Array Array -1 13 0x8000 array\n"
              "      SInt32 size 4 14 0x0\n"
              "      pair data -1 15 0x8000\n"
              "        int first 4 16 0x0\n"
              "        string second -1 17 0x8000\n"
              "          Array Array -1 18 0x4001 array\n"
              "            SInt32 size 4 19 0x1\n"
              "            char data 1 20 0x1\n"
              "  PPtr<Object> m_Target 8 21 0x40\n"
              "    SInt32 m_FileID 4 22 0x41\n"
              "    SInt32 m_PathID 4 23 0x41\n"
              "  UInt16 m_Mask 2 24 0x4000\n");

    // Offsets of the fields that lie in the object; the pointer's m_FileID holds its instance ID.
    auto child = [&](int i) { return std::next(tree.m_Children.begin(), i); };
    const uint8_t* base = reinterpret_cast<const uint8_t*>(&sample);
    EXPECT_EQ(child(0)->m_ByteOffset, reinterpret_cast<const uint8_t*>(&sample.m_Count) - base);
    EXPECT_EQ(child(3)->m_ByteOffset, reinterpret_cast<const uint8_t*>(&sample.m_Name) - base);
    EXPECT_EQ(child(6)->m_ByteOffset, reinterpret_cast<const uint8_t*>(&sample.m_Target) - base);
    EXPECT_EQ(child(6)->m_Children.front().m_ByteOffset, child(6)->m_ByteOffset);
    // The string's characters are not a field at a fixed place in the object, so their Array node
    // has no offset.
    EXPECT_EQ(child(3)->m_Children.front().m_ByteOffset, -1);
    EXPECT_EQ(tree.m_ByteOffset, 0);
}

namespace
{
struct Scalars
{
    DECLARE_SERIALIZE(Scalars)
    int8_t a = 0;
    int16_t b = 0;
    double c = 0;
    uint32_t d = 0;
};
template<class TransferFunction>
void Scalars::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(a, "a");
    // The flag shows up as 0x1000 in the tree and gives the node the index -1.
    transfer.Transfer(b, "b", kNoIndexFlag);
    transfer.Transfer(c, "c");
    // Marks c, the last field transferred, with 0x4000.
    transfer.Align();
    // Passes both alignment flags by hand. The tree shows 0x4002 for d, so the any-child flag is
    // dropped while the other two stay.
    transfer.Transfer(d, "d", kAlignBytesFlag | kAnyChildUsesAlignBytesFlag | 0x2);
}
} // namespace

TEST(TypeTreeTransfer, ScalarsSumWithoutPaddingAndUnindexedNodesKeepTheNumbering)
{
    Scalars scalars;
    TypeTree tree;
    BuildTypeTree(scalars, tree, kTransferSkipIndexOfUnindexedNodes);
    // The root's size is 1 + 2 + 8 + 4 = 15: neither C++ padding nor the alignment after c is
    // counted. The index continues from a (1) to c (2) past the unindexed b.
    EXPECT_EQ(DescribeTypeTree(tree),
              "Scalars Base 15 0 0x8000\n"
              "  SInt8 a 1 1 0x0\n"
              "  SInt16 b 2 -1 0x1000\n"
              "  double c 8 2 0x4000\n"
              "  UInt32 d 4 3 0x4002\n");
}

TEST(TypeTree, CopiesAndComparesLayoutsOnly)
{
    Sample sample;
    TypeTree tree;
    BuildTypeTree(sample, tree);
    TypeTree copy;
    // Assignment copies the layout but not the links to the live sample: offsets become -1 and
    // data addresses null.
    copy = tree;
    EXPECT_TRUE(copy == tree);
    EXPECT_EQ(DescribeTypeTree(copy), DescribeTypeTree(tree));
    EXPECT_EQ(copy.m_Children.front().m_ByteOffset, -1);
    EXPECT_EQ(copy.m_Children.front().m_DataAddress, nullptr);
    // Parent links point into the copy.
    EXPECT_EQ(copy.m_Children.back().m_Parent, &copy);
    // The fourth child is m_Name; its Array node must point at the copied m_Name, so parents are
    // set right below the first level too.
    const TypeTree& copiedName = *std::next(copy.m_Children.begin(), 3);
    EXPECT_EQ(copiedName.m_Children.front().m_Parent, &copiedName);

    copy.m_Children.front().m_Index = 99;             // indices do not count
    copy.m_Children.front().m_MetaFlags |= 0x40;      // nor flags other than align
    EXPECT_TRUE(copy == tree);
    // Alignment moves the bytes that come after a field, so it is part of the layout.
    copy.m_Children.front().m_MetaFlags |= kAlignBytesFlag;
    EXPECT_FALSE(copy == tree);
}

TEST(PPtrRemapTransfer, HandsEachPointerTheFlagsOfTheFieldsAroundIt)
{
    Outer outer;
    outer.m_Inner.m_Ref.SetInstanceID(10);
    outer.m_Inner.m_List = {PPtr<Object>(20), PPtr<Object>(30)};
    outer.m_Inner.m_Set = {PPtr<Object>(40), PPtr<Object>(50)};
    outer.m_Inner.m_ByRef = {{PPtr<Object>(60), 1}};

    RecordingFunctor functor;
    // The second argument turns write-back on; with false the functor's answers are discarded.
    PPtrRemapTransfer observe(0, false);
    observe.SetGenerateIDFunctor(&functor);
    observe.Transfer(outer, "Base");
    // Each pointer gets 0x1 from m_Inner, and m_Ref adds its own 0x40 to make 0x41. The map's int
    // value is not reported.
    std::vector<std::pair<int32_t, uint32_t>> expected = {{10, 0x41}, {20, 0x1}, {30, 0x1}, {40, 0x1}, {50, 0x1}, {60, 0x1}};
    // Has to be compared before the second pass, which appends to the same list.
    EXPECT_EQ(functor.seen, expected);
    // Without write-back nothing changes.
    EXPECT_EQ(outer.m_Inner.m_Ref.GetInstanceID(), 10);
    EXPECT_EQ(outer.m_Inner.m_Set.begin()->GetInstanceID(), 40);

    PPtrRemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    remap.Transfer(outer, "Base");
    EXPECT_EQ(outer.m_Inner.m_Ref.GetInstanceID(), -10);
    EXPECT_EQ(outer.m_Inner.m_List[1].GetInstanceID(), -30);
    // Constant set elements and map keys are rebuilt, in their new order.
    EXPECT_EQ(outer.m_Inner.m_Set.begin()->GetInstanceID(), -50);
    EXPECT_EQ(outer.m_Inner.m_ByRef.begin()->first.GetInstanceID(), -60);
    // Flags gathered on the way down must be gone again once the transfer returns.
    EXPECT_EQ(remap.CurrentFlags(), 0u);
}
