/*
 * Tests writing objects to memory and back, copying one object to another, finding type tree nodes
 * by path and collecting referenced ids. One local class changes its layout per instance and drops
 * its owner link in object copies; the other holds a strong and a weak reference. The fixture
 * registers both once for the suite. Tests create their objects through Make, which notes each
 * instance ID, and TearDown destroys them by those ids, so a test need not clean up after a failed
 * assertion.
 */
#include "SerializeTestSupport.h"

#include <set>

#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
enum
{
    // These ids must stay apart from the ones the shared support code registers: 114, 209 and 210.
    kClassCopyTestObject = 211,
    kClassLinkTestObject = 212,
};

// A script-like object: its instances describe their own layout (an extra field when m_HasExtra),
// it keeps an owner link that object copies leave out, and it records how it was woken.
class CopyTestObject : public Object
{
public:
    static constexpr int kClassID = kClassCopyTestObject;
    CopyTestObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    // Makes the layout belong to the instance, so two objects of this one class can count as
    // different types when they are copied.
    bool HasInstanceTypeTree() const override { return true; }
    // Appends instead of overwriting, so a test can tell no wake-up, one wake-up and several
    // apart, and see the mode of each.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override { m_Awakes.push_back(int(mode)); }
    DECLARE_OBJECT_SERIALIZE()

    bool m_HasExtra = false;  // not serialized: picks the layout
    int32_t m_Value = 0;
    std::string m_Text;
    float m_Extra = 0;
    PPtr<Object> m_Owner;     // left out of object copies
    std::vector<int> m_Awakes;
};

template<class TransferFunction>
void CopyTestObject::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Text, "m_Text");
    // The flag itself is not in the data, so a reader must already hold the writer's value. Set on
    // the writer alone, the four bytes of m_Extra would be read as the start of m_Owner.
    if (m_HasExtra)
        transfer.Transfer(m_Extra, "m_Extra");
    // Applies to the writing and the reading half of a copy alike, so both agree on the layout and
    // the destination keeps the owner it had.
    if (!transfer.IsObjectCopy())
        transfer.Transfer(m_Owner, "m_Owner");
}

// Two references: one the reference collector follows, one it does not.
class LinkTestObject : public Object
{
public:
    static constexpr int kClassID = kClassLinkTestObject;
    LinkTestObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    PPtr<Object> m_Strong;
    PPtr<Object> m_Weak;
};

template<class TransferFunction>
void LinkTestObject::Transfer(TransferFunction& transfer)
{
    // The flag passed with the field is what marks it for the collector; m_Weak goes through the
    // same call without it.
    transfer.Transfer(m_Strong, "m_Strong", kStrongReferenceFlag);
    transfer.Transfer(m_Weak, "m_Weak");
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(CopyTestObject)
IMPLEMENT_OBJECT_SERIALIZE(LinkTestObject)

namespace
{
class SerializeUtilityTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterObjectClass(kClassCopyTestObject, kClassObject, "CopyTestObject", int(sizeof(CopyTestObject)), &ProduceObject<CopyTestObject>, false);
        RegisterObjectClass(kClassLinkTestObject, kClassObject, "LinkTestObject", int(sizeof(LinkTestObject)), &ProduceObject<LinkTestObject>, false);
        RunClassRegistration();
    }

    void TearDown() override
    {
        // Ids are kept instead of pointers, so each object is looked up again here.
        for (int instanceID : m_Made)
            DestroyObjectNow(FindObjectByInstanceID(instanceID));
    }

    template<class T>
    T& Make()
    {
        // The cast holds only because T::kClassID is registered with ProduceObject<T>. The call
        // passes 0 as instance ID, so the one to record is asked from the new object.
        T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object->GetInstanceID());
        return *object;
    }

    std::vector<int> m_Made;
};

Bytes ToBytes(const dynamic_array<uint8_t>& buffer)
{
    return Bytes(buffer.begin(), buffer.end());
}
} // namespace

TEST_F(SerializeUtilityTest, WriteObjectToBufferReplacesTheContentsWithTheEncodingTrimmedToSize)
{
    SerializeTestObject& object = Make<SerializeTestObject>();
    object.m_Value = 42;
    object.m_Label = std::string(600, 'q'); // crosses the 256-byte blocks
    object.m_Other.SetInstanceID(-88);

    dynamic_array<uint8_t> buffer(kMemSerialization);
    // 2000 stale bytes are more than the 616 the object needs, so leftovers would show in the
    // comparison and spare room in the capacity check.
    buffer.resize_initialized(2000, 0xEE);
    ASSERT_TRUE(WriteObjectToBuffer(object, buffer, 0));

    // Value 4, length 4, 600 characters and reference 8 make 616 bytes; 600 is a multiple of 4, so
    // no padding follows the text.
    Bytes expected = ByteBuilder().LE32(42).LE32(600).bytes;
    expected.insert(expected.end(), 600, 'q');
    ByteBuilder tail;
    // With options 0 the reference is stored as its instance ID and a zero word, not as a file and
    // path pair.
    tail.LE32(uint32_t(-88)).LE32(0);
    expected.insert(expected.end(), tail.bytes.begin(), tail.bytes.end());
    EXPECT_EQ(ToBytes(buffer), expected);
    EXPECT_EQ(buffer.capacity(), buffer.size());

    SerializeTestObject& copy = Make<SerializeTestObject>();
    EXPECT_TRUE(ReadObjectFromBuffer(copy, buffer, 0));
    EXPECT_EQ(copy.m_Value, 42);
    EXPECT_EQ(copy.m_Label, object.m_Label);
    EXPECT_EQ(copy.m_Other.GetInstanceID(), -88);
}

TEST_F(SerializeUtilityTest, ReadObjectFromBufferReportsOnlyAWalkThatRunsPastTheEnd)
{
    SerializeTestObject& object = Make<SerializeTestObject>();
    // The object takes 20 bytes: value 4, length 4, two letters padded to 4, reference 8. The
    // cases below offer 24 and 16.
    object.m_Label = "ab";
    dynamic_array<uint8_t> buffer(kMemSerialization);
    WriteObjectToBuffer(object, buffer, 0);

    {
        // Four bytes too many: the walk stops short of the end, which is not reported.
        dynamic_array<uint8_t> longer(buffer);
        longer.resize_initialized(buffer.size() + 4, 0);
        LogCapture log;
        EXPECT_TRUE(ReadObjectFromBuffer(Make<SerializeTestObject>(), longer, 0));
        EXPECT_FALSE(log.Contains("Error while reading serialized data."));
    }
    {
        dynamic_array<uint8_t> cut(buffer);
        // Bytes 12 to 19 hold the reference, so a cut at 16 lets the walk reach its first word and
        // run out at the second.
        cut.resize_uninitialized(buffer.size() - 4);
        LogCapture log;
        EXPECT_FALSE(ReadObjectFromBuffer(Make<SerializeTestObject>(), cut, 0));
        EXPECT_EQ(log.Count("Error while reading serialized data."), 1);
    }
}

TEST_F(SerializeUtilityTest, MemoryEndpointsServeWholeBlocksAndOnlyTheReaderHasAnAddress)
{
    dynamic_array<uint8_t> buffer(kMemSerialization);
    buffer.resize_initialized(300, 7);
    MemoryCacheReader reader(buffer);
    uint8_t* begin;
    uint8_t* end;
    // Block 1 starts at 256 and has 300 - 256 = 44 bytes left. Block 2 lies past the end and
    // yields null pointers, yet it still counts as a lock, hence 2.
    reader.AcquireBlock(1, begin, end);
    EXPECT_EQ(begin, buffer.data() + 256);
    EXPECT_EQ(end - begin, 44);
    reader.AcquireBlock(2, begin, end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(reader.GetLockCount(), 2);
    EXPECT_EQ(reader.GetAddressOfMemory(), buffer.data());
    EXPECT_STREQ(reader.PathName(), "MemoryStream");

    dynamic_array<uint8_t> target(kMemSerialization);
    MemoryCacheWriter writer(target);
    // Asking for block 2 first grows the buffer over blocks 0 and 1 as well: 3 * 256 = 768 bytes.
    writer.AcquireBlock(2, begin, end);
    EXPECT_EQ(target.size(), 768u);
    EXPECT_EQ(begin, target.data() + 512);
    EXPECT_EQ(end, target.data() + 768);
    writer.ReleaseBlock(2);
    // Finishing cuts the buffer from whole blocks down to the bytes really written and gives the
    // spare capacity back.
    EXPECT_TRUE(writer.FinishWriting(520));
    EXPECT_EQ(target.size(), 520u);
    EXPECT_EQ(target.capacity(), 520u);

    LogCapture log;
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it"));
}

TEST_F(SerializeUtilityTest, BlockWriterKeepsTotalOver256PlusOneBlocksAndReusesThem)
{
    BlockMemoryCacheWriter blocks(kMemSerialization, 2);
    SerializeTestObject& object = Make<SerializeTestObject>();
    object.m_Value = 3;
    object.m_Label = std::string(240, 'b'); // 4 + 4 + 240 + 8: exactly 256 bytes
    object.m_Other.SetInstanceID(-6);

    auto write = [&] {
        BinaryWriteTransfer transfer;
        transfer.Init(blocks, 0);
        object.TransferWrite(transfer);
        EXPECT_TRUE(transfer.End());
        EXPECT_EQ(blocks.GetLockCount(), 0);
    };
    write();
    EXPECT_EQ(blocks.FileSize(), 256u);
    // The count is size / 256 + 1, so an exact fill still has a second block: 256 / 256 + 1 = 2.
    EXPECT_EQ(blocks.GetBlockCount(), 2u);

    object.m_Label = std::string(700, 'c'); // the block list grows past its first capacity
    write();
    // 4 + 4 + 700 + 8 = 716 bytes, and 716 / 256 + 1 = 3 blocks.
    EXPECT_EQ(blocks.GetBlockCount(), 716u / 256 + 1);
    MemoryCacherReadBlocks reader(blocks.GetBlocks(), blocks.FileSize(), BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read;
    read.Init(reader, 0, blocks.FileSize(), 0);
    SerializeTestObject& copy = Make<SerializeTestObject>();
    copy.TransferRead(read);
    EXPECT_EQ(read.End(), 716u);
    EXPECT_EQ(copy.m_Label, object.m_Label);
    EXPECT_EQ(copy.m_Other.GetInstanceID(), -6);

    // Only 16 bytes are left to write, so the count has to fall back from 3 to 1 and not stay at
    // its highest.
    object.m_Label.clear();
    write();
    EXPECT_EQ(blocks.GetBlockCount(), 1u);
}

TEST_F(SerializeUtilityTest, CopySerializedDataCopiesFieldsButNotHierarchyLinksAndAwakesWithMode4)
{
    CopyTestObject& source = Make<CopyTestObject>();
    source.m_Value = 5;
    source.m_Text = "copied";
    source.m_Owner.SetInstanceID(-100);
    CopyTestObject& destination = Make<CopyTestObject>();
    // Both sides start with different owners, so finding -200 afterwards shows that the link was
    // neither copied nor cleared.
    destination.m_Owner.SetInstanceID(-200);

    CopySerializedData(source, destination);
    EXPECT_EQ(destination.m_Value, 5);
    EXPECT_EQ(destination.m_Text, "copied");
    EXPECT_EQ(destination.m_Owner.GetInstanceID(), -200);
    EXPECT_EQ(destination.m_Awakes, std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad});
    EXPECT_TRUE(source.m_Awakes.empty());
}

TEST_F(SerializeUtilityTest, CopySerializedDataRefusesOtherClassesAndOtherInstanceLayouts)
{
    CopyTestObject& source = Make<CopyTestObject>();
    source.m_Value = 5;
    source.m_HasExtra = true;
    CopyTestObject& otherLayout = Make<CopyTestObject>();
    SerializeTestObject& otherClass = Make<SerializeTestObject>();

    LogCapture log;
    // The first pair shares a class but differs in m_HasExtra, the second differs in class. Both
    // must be refused before a field is written or the destination is woken.
    CopySerializedData(source, otherLayout);
    CopySerializedData(source, otherClass);
    EXPECT_EQ(log.Count("Source and Destination Types do not match"), 2);
    EXPECT_EQ(otherLayout.m_Value, 0);
    EXPECT_TRUE(otherLayout.m_Awakes.empty());
    EXPECT_EQ(otherClass.m_Value, -1);

    // Once the flags agree, the same two objects are accepted, so the refusal came from the layout
    // alone.
    otherLayout.m_HasExtra = true;
    source.m_Extra = 2.5f;
    CopySerializedData(source, otherLayout);
    EXPECT_EQ(otherLayout.m_Extra, 2.5f);
}

TEST_F(SerializeUtilityTest, FindByPathMatchesWholeFieldNamesStepByStep)
{
    CopyTestObject& object = Make<CopyTestObject>();
    TypeTree tree;
    tree.AddChild().m_FieldName = "left over"; // a tree that is filled again is reset first
    GenerateTypeTree(object, tree, 0);
    EXPECT_EQ(tree.m_TypeName, "CopyTestObject");
    // m_Value, m_Text and m_Owner; m_Extra is missing because m_HasExtra is false.
    ASSERT_EQ(tree.m_Children.size(), 3u);

    struct Case
    {
        const char* path;
        const char* typeName; // null: not found
    };
    const Case cases[] = {
        {"m_Text", "string"},       {"m_Text.Array", "Array"}, {"m_Text.Array.data", "char"}, {"m_Owner.m_PathID", "SInt32"},
        {"m_Tex", nullptr},         {"m_Text.Arr", nullptr},   {"", nullptr},                 {"m_Text.", nullptr},
        {"m_Value.x", nullptr},
    };
    for (const Case& c : cases)
    {
        // The node lies inside tree, so it must not be used once the tree is generated again
        // below.
        const TypeTree* node = TypeTree::FindByPath(tree, c.path);
        if (c.typeName == nullptr)
            EXPECT_EQ(node, nullptr) << c.path;
        else
        {
            ASSERT_NE(node, nullptr) << c.path;
            EXPECT_EQ(node->m_TypeName, c.typeName) << c.path;
        }
    }

    // Object copies describe no owner.
    GenerateTypeTree(object, tree, kTransferObjectCopy);
    EXPECT_EQ(TypeTree::FindByPath(tree, "m_Owner"), nullptr);
}

TEST_F(SerializeUtilityTest, TypeTreeAssignmentReusesChildrenAndKeepsTheTargetsOffsets)
{
    TypeTree source;
    source.m_TypeName = "Base";
    source.AddChild().m_FieldName = "a";
    TypeTree target;
    // This reference is used again after the second AddChild, so the child container must not move
    // its entries when it grows.
    TypeTree& kept = target.AddChild();
    kept.m_ByteOffset = 12;
    target.AddChild().m_FieldName = "surplus";

    target = source;
    ASSERT_EQ(target.m_Children.size(), 1u);
    EXPECT_EQ(&target.m_Children.front(), &kept);
    EXPECT_EQ(kept.m_FieldName, "a");
    EXPECT_EQ(kept.m_ByteOffset, 12);
    EXPECT_EQ(kept.m_Parent, &target);
    // Equality leaves the byte offset out: kept still has its 12, which the source's child was
    // never given.
    EXPECT_TRUE(target == source);
}

TEST_F(SerializeUtilityTest, CollectReferencedIdsFollowsStrongReferencesOnceEach)
{
    LinkTestObject& a = Make<LinkTestObject>();
    LinkTestObject& b = Make<LinkTestObject>();
    LinkTestObject& weakOnly = Make<LinkTestObject>();
    // The walk has to stop at ids it already holds, or a and b would send it round for ever.
    a.m_Strong = PPtr<Object>(&b);
    b.m_Strong = PPtr<Object>(&a); // a cycle
    a.m_Weak = PPtr<Object>(&weakOnly);
    b.m_Weak.SetInstanceID(-999998); // no such object

    std::set<int32_t> ids;
    CollectReferencedIds(a, ids);
    EXPECT_EQ(ids, (std::set<int32_t>{a.GetInstanceID(), b.GetInstanceID()}));
    // Collecting passes over the fields with a transfer, which must leave their values alone.
    EXPECT_EQ(a.m_Strong.GetInstanceID(), b.GetInstanceID());

    // A reference to an object that does not exist is left out.
    weakOnly.m_Strong.SetInstanceID(-999996);
    ids.clear();
    CollectReferencedIds(weakOnly, ids);
    // The starting object is part of the result even when none of its references leads anywhere.
    EXPECT_EQ(ids, std::set<int32_t>{weakOnly.GetInstanceID()});
}
