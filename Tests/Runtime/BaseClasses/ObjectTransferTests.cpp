/*
 * Pins down the byte layout, read behaviour and type tree of game objects, components and the tag
 * manager. Write() runs an object through the binary writer into memory, Read() feeds bytes back
 * through the block reader, and ByteBuilder spells out the expected stream by hand, so an error
 * shared by reader and writer cannot hide. References in the stream are instance IDs, so objects
 * that are named there must stay alive until the reference has been resolved. Several tests share
 * one component between two lists and must clear the extra list before destroying anything.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/ConsoleCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// One growing block.
class MemorySink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override
    {
        // Cuts the last block's unused tail, so that Contents() has the exact length written and
        // can be compared as a whole.
        m_Bytes.resize(totalSize);
        return true;
    }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        // Block n needs (n + 1) * 4096 bytes: asking for block 1 grows the vector to 8192. Growth
        // can move the storage, so pointers handed out for an earlier block are dead after the
        // next call. The 0xCD fill makes a byte that the writer skipped differ from a zero.
        if (m_Bytes.size() < (block + 1) * kBlock)
            m_Bytes.resize((block + 1) * kBlock, 0xCD);
        begin = m_Bytes.data() + block * kBlock;
        end = begin + kBlock;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlock; }
    const char* PathName() const override { return "memory"; }
    size_t FileSize() const override { return m_Bytes.size(); }
    const Bytes& Contents() const { return m_Bytes; }

private:
    static constexpr size_t kBlock = 4096;
    Bytes m_Bytes;
};

// Contents are taken after End(), when the writer has closed the sink.
Bytes Write(Object& object, uint32_t options = 0)
{
    MemorySink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, options);
    object.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

void Read(Object& object, Bytes bytes, uint32_t options = 0)
{
    // Rounds up to whole blocks and adds a block of zeros: 35 bytes become 8192, and so do exactly
    // 4096. The padded size is also the range given to the reader, so running out of data is
    // judged against that, not against the caller's length.
    bytes.resize(((bytes.size() + 4095) / 4096) * 4096 + 4096, 0);
    uint8_t* block = bytes.data();
    std::vector<uint8_t*> blocks;
    for (size_t at = 0; at < bytes.size(); at += 4096)
        blocks.push_back(block + at);
    MemoryCacherReadBlocks source(blocks.data(), bytes.size(), 4096);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, bytes.size(), options);
    object.TransferRead(transfer);
}

struct ByteBuilder
{
    // Copies the value in the host's byte order, whereas UInt16 below puts the low byte first by
    // hand.
    ByteBuilder& Int(int32_t v)
    {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    ByteBuilder& UInt16(uint16_t v)
    {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    ByteBuilder& Byte(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    // A length, the characters, then zeros up to a multiple of 4 counted from the start of the
    // whole buffer. "Hero1" placed at offset 20 ends at 29 and is padded to 32.
    ByteBuilder& String(const std::string& text)
    {
        Int(int32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    Bytes bytes;
};

// Gives the direct children as "field:type", enough to check names, types and order in one
// comparison.
std::vector<std::string> ChildFields(const TypeTree& node)
{
    std::vector<std::string> fields;
    for (const TypeTree& child : node.m_Children)
        fields.push_back(child.m_FieldName + ":" + child.m_TypeName);
    return fields;
}
}

TEST(ObjectTransfer, GameObjectWritesItsFieldsInOrder)
{
    GameObject* gameObject = NewGameObject("Hero1");
    TestRecorder* recorder = NewComponent<TestRecorder>();
    AttachComponent(*gameObject, *recorder);
    gameObject->SetLayer(5);
    gameObject->SetTag(7);
    ActivateGameObject(*gameObject);

    // One component entry is its class ID followed by a reference of two words, the instance ID
    // and 0. The tag and the active flag close the stream at 35 bytes with no padding behind them.
    const Bytes expected = ByteBuilder()
                               .Int(1).Int(kClassTestRecorder).Int(recorder->GetInstanceID()).Int(0)
                               .Int(5).String("Hero1").UInt16(7).Byte(1)
                               .bytes;
    EXPECT_EQ(expected, Write(*gameObject));

    const Bytes copy = ByteBuilder().Int(5).String("Hero1").UInt16(7).Byte(1).bytes;
    EXPECT_EQ(copy, Write(*gameObject, kTransferObjectCopy)) << "object copies leave the component list out";

    const Bytes component = ByteBuilder().Int(gameObject->GetInstanceID()).Int(0).bytes;
    EXPECT_EQ(component, Write(*recorder));
    DestroyGameObjectTree(gameObject);
}

TEST(ObjectTransfer, ReadGameObjectHoldsInstanceIDsUntilFirstUse)
{
    GameObject* source = NewGameObject("Source");
    TestRecorder* recorder = NewComponent<TestRecorder>();
    // Entered in the list only, so that the read below has a live object to find by its instance
    // ID.
    AddComponentToList(*source, *recorder);

    const Bytes data = ByteBuilder()
                           .Int(1).Int(kClassTestRecorder).Int(recorder->GetInstanceID()).Int(0)
                           .Int(9).String("Loaded").UInt16(3).Byte(1)
                           .bytes;
    GameObject* loaded = NewGameObject("Before");
    Read(*loaded, data);
    EXPECT_STREQ("Loaded", loaded->GetName());
    EXPECT_EQ(9u, loaded->GetLayer());
    EXPECT_EQ(3, loaded->GetTag());
    EXPECT_TRUE(loaded->IsSelfActive());
    // 255 marks the cached state as not worked out; the read must not carry over a state from
    // before it.
    EXPECT_EQ(255, loaded->GetCachedActiveState());
    ASSERT_EQ(1, loaded->GetComponentCount());
    // This has to come before GetComponentAtIndex, which resolves the reference. The class ID is
    // available without resolving, as it is stored beside the reference.
    EXPECT_TRUE(loaded->GetComponentContainer()[0].component.IsUnresolved());
    EXPECT_EQ(kClassTestRecorder, loaded->GetComponentClassIDAtIndex(0));
    EXPECT_EQ(recorder, loaded->GetComponentAtIndex(0));

    TestRecorder* component = NewComponent<TestRecorder>();
    Read(*component, ByteBuilder().Int(loaded->GetInstanceID()).Int(0).bytes);
    EXPECT_TRUE(component->GetGameObjectReference().IsUnresolved());
    EXPECT_EQ(loaded, component->GetGameObjectPtr());

    // The entry points to the recorder that source owns. Left in place, the recorder would belong
    // to two lists during the teardown.
    loaded->GetComponentContainer().clear();
    DestroyObjectNow(component);
    DestroyObjectNow(loaded);
    DestroyGameObjectTree(source);
}

// A read game object's state in the hierarchy is worked out again by walking up its fathers: a
// loop of fathers that the load's checks have not cut yet ends the walk, and the game objects on
// and below it count as inactive.
TEST(ObjectTransfer, ReadGameObjectsOnOrBelowALoopOfFathersAreInactive)
{
    GameObject* top = NewGameObject("Top");
    Transform* topTransform = AddLinkedTransform(*top);
    GameObject* middle = NewGameObject("Middle");
    Transform* middleTransform = AddLinkedTransform(*middle, top);
    GameObject* bottom = NewGameObject("Bottom");
    AddLinkedTransform(*bottom, middle);
    for (GameObject* gameObject : {top, middle, bottom})
        ActivateGameObject(*gameObject);
    ASSERT_TRUE(IsActive(*bottom));

    // Written straight into the link, because a normal reparenting refuses a descendant as parent.
    // Now top's father is middle and middle's father is top, with bottom hanging below the loop.
    topTransform->GetParentInternal() = middleTransform;
    // Writing each object out and reading it back changes no value but drops the cached state, so
    // the next IsActive has to walk up.
    for (GameObject* gameObject : {top, middle, bottom})
        Read(*gameObject, Write(*gameObject));
    ASSERT_EQ(255, bottom->GetCachedActiveState());
    EXPECT_FALSE(IsActive(*bottom));
    EXPECT_FALSE(IsActive(*middle));
    EXPECT_FALSE(IsActive(*top));
    // Their own flags stay set: being inactive here is the outcome of the walk and not a change to
    // the objects.
    EXPECT_TRUE(bottom->IsSelfActive() && middle->IsSelfActive() && top->IsSelfActive());

    // The loop is opened before the tree is destroyed, as it has no root to start from otherwise.
    topTransform->GetParentInternal() = nullptr;
    DestroyGameObjectTree(top);
}

TEST(ObjectTransfer, ReadGameObjectKeepsItsComponentsInCopiesAndDropsThemOnACorruptCount)
{
    GameObject* source = NewGameObject("Source");
    TestRecorder* recorder = NewComponent<TestRecorder>();
    AddComponentToList(*source, *recorder);
    const Bytes fields = ByteBuilder().Int(9).String("Loaded").UInt16(3).Byte(1).bytes;

    // An object copy carries no component list: the read leaves the entries as they were.
    GameObject* copy = NewGameObject("Copy");
    AddComponentToList(*copy, *recorder);
    Read(*copy, fields, kTransferObjectCopy);
    EXPECT_STREQ("Loaded", copy->GetName());
    ASSERT_EQ(1, copy->GetComponentCount());
    EXPECT_EQ(recorder, copy->GetComponentAtIndex(0));

    // A count that cannot fit in the data empties the list and says the data is corrupt.
    GameObject* corrupt = NewGameObject("Corrupt");
    AddComponentToList(*corrupt, *recorder);
    // The count claims 2,147,483,647 entries of 12 bytes, some 25 GB, against the 8192 bytes that
    // Read() supplies. It has to be refused before the list is sized from it.
    Bytes data = ByteBuilder().Int(0x7FFFFFFF).bytes;
    data.insert(data.end(), fields.begin(), fields.end());
    {
        ConsoleCapture console;
        Read(*corrupt, data);
        EXPECT_NE(console.Text().find("is corrupted"), std::string::npos) << console.Text();
    }
    EXPECT_EQ(0, corrupt->GetComponentCount());

    // The copy still lists the recorder of source; the corrupt one was already emptied by the
    // read.
    copy->GetComponentContainer().clear();
    DestroyObjectNow(copy);
    DestroyObjectNow(corrupt);
    DestroyGameObjectTree(source);
}

TEST(ObjectTransfer, GameObjectTypeTreeIsVersionFour)
{
    GameObject* gameObject = NewGameObject("Typed");
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, gameObject, sizeof(GameObject));
    gameObject->TransferTypeTree(transfer);
    EXPECT_EQ("Base", root.m_FieldName);
    EXPECT_EQ("GameObject", root.m_TypeName);
    EXPECT_EQ(4, root.m_Version);
    EXPECT_EQ((std::vector<std::string>{"m_Component:vector", "m_Layer:UInt32", "m_Name:string", "m_Tag:UInt16", "m_IsActive:bool"}),
              ChildFields(root));
    // Goes from the m_Component vector to its Array and on to the Array's last child, the element
    // type; the child before it is the size.
    const TypeTree& pair = root.m_Children.front().m_Children.front().m_Children.back();
    EXPECT_EQ("data:pair", pair.m_FieldName + ":" + pair.m_TypeName);
    EXPECT_EQ((std::vector<std::string>{"first:SInt32", "second:PPtr<Component>"}), ChildFields(pair));
    DestroyObjectNow(gameObject);
}

TEST(ObjectTransfer, TagManagerRoundTripsItsTables)
{
    Object* manager = CreateObjectOfClass(kClassTagManager, 0, kMemManager, kCreateObjectDefault);
    ByteBuilder data;
    data.Int(2).String("Enemy").String("");
    // Names are sent for layer 3, which lies in the built-in range 0 to 7, and for layer 8, the
    // first one open to users. The first must be ignored and the second kept.
    for (int layer = 0; layer < kLayerCount; ++layer)
        data.String(layer == 3 ? "Ignored" : layer == 8 ? "Ground" : "");
    Read(*manager, data.bytes);
    // The first entry of the tags list gets number 20000.
    EXPECT_EQ(20000, TagFromName("Enemy"));
    EXPECT_EQ("", NameOfLayer(3));
    EXPECT_EQ("Ground", NameOfLayer(8));

    ByteBuilder expected;
    expected.Int(2).String("Enemy").String("");
    const char* builtins[8] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "", "", ""};
    // The built-in names come out again in the first eight places although the input had blanks
    // there, so a write after a read is not the same stream.
    for (int layer = 0; layer < kLayerCount; ++layer)
        expected.String(layer < 8 ? builtins[layer] : layer == 8 ? "Ground" : "");
    EXPECT_EQ(expected.bytes, Write(*manager));

    TypeTree root;
    TypeTreeTransfer transfer(root, 0, manager, sizeof(TagManager));
    manager->TransferTypeTree(transfer);
    // The tags vector and 32 layer names. Layer n is therefore field n + 1, which puts layer 7 at
    // index 8 and layer 8 at index 9.
    ASSERT_EQ(33u, root.m_Children.size());
    EXPECT_EQ("tags:vector", ChildFields(root)[0]);
    EXPECT_EQ("Builtin Layer 7:string", ChildFields(root)[8]);
    EXPECT_EQ("User Layer 8:string", ChildFields(root)[9]);
    DestroyObjectNow(manager);
    // The names went into tables that TagFromName and NameOfLayer reach without the manager, so
    // destroying the manager is followed by clearing them for later tests.
    CleanupTagsAndLayers();
}
