#include "SerializeTestSupport.h"

#include <map>

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

namespace
{
// Path ids 3, 9 and 12 (added as 9, 3, 12): object 3 refers to object 9 of the same file, object 9
// to path id 4 of "level0", and 12 is three bytes of class 49 marked destroyed.
const uint8_t kWrittenFile[] = {
    // Header: four big-endian words, the byte order byte and three reserved bytes.
    0x00, 0x00, 0x00, 0x75, // metadataSize 117
    0x00, 0x00, 0x00, 0xB7, // fileSize 183
    0x00, 0x00, 0x00, 0x09, // version 9
    0x00, 0x00, 0x00, 0x90, // dataOffset 144: the first multiple of 16 after the metadata
    0x00, 0x00, 0x00, 0x00, // little-endian, reserved
    // Metadata at 20.
    '4', '.', '2', '.', '0', 'f', '4', 0x00, // engine version
    0x09, 0x00, 0x00, 0x00,                  // target platform 9
    0x00, 0x00, 0x00, 0x00,                  // no type trees
    0x00, 0x00, 0x00, 0x00,                  // 4-byte path ids
    0x03, 0x00, 0x00, 0x00,                  // three objects, by ascending path id
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // path id 3, offset 0, size 16
    0xD1, 0x00, 0x00, 0x00, 0xD1, 0x00, 0x00, 0x00,                         // type 209, class 209, live
    0x09, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, // path id 9, offset 16, size 20
    0xD1, 0x00, 0x00, 0x00, 0xD1, 0x00, 0x00, 0x00,                         // type 209, class 209, live
    0x0C, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, // path id 12, offset 36, size 3
    0x31, 0x00, 0x00, 0x00, 0x31, 0x00, 0x01, 0x00,                         // type 49, class 49, destroyed
    0x01, 0x00, 0x00, 0x00, // one external reference
    0x00,                   // its leading string (empty)
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // guid
    0x00, 0x00, 0x00, 0x00, // type 0
    'l', 'e', 'v', 'e', 'l', '0', 0x00,
    0x00, // trailing string (empty)
    // Up to dataOffset 144.
    0, 0, 0, 0, 0, 0, 0,
    // Object 3 at 144: m_Value -2, m_Label "", m_Other (0, 9).
    0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,
    // Object 9 at 160: m_Value 1, m_Label "xyz" (aligned), m_Other (1, 4).
    0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 'x', 'y', 'z', 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
    // Object 12 at 180.
    0x01, 0x02, 0x03,
};

// Objects of other files by instance ID.
class MapLocator : public SerializedFileWriter::ObjectLocator
{
public:
    bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) override
    {
        auto found = places.find(instanceID);
        if (found == places.end())
            return false;
        pathName = found->second.first;
        pathId = found->second.second;
        return true;
    }
    std::map<int32_t, std::pair<std::string, int32_t>> places;
};

class SerializedFileWriterTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (int instanceID : m_Made)
            DestroyObjectNow(FindObjectByInstanceID(instanceID));
    }

    SerializeTestObject& Make(int32_t value, const char* label)
    {
        auto* object = static_cast<SerializeTestObject*>(CreateObjectOfClass(kClassSerializeTestObject, 0, kMemBaseObject, kCreateObjectDefault));
        object->m_Value = value;
        object->m_Label = label;
        m_Made.push_back(object->GetInstanceID());
        return *object;
    }

    std::vector<int> m_Made;
};

Bytes ToBytes(const dynamic_array<uint8_t>& buffer)
{
    return Bytes(buffer.begin(), buffer.end());
}

// A serialized file opened over a copy of bytes.
struct OpenedFile
{
    explicit OpenedFile(const Bytes& data) : bytes(data), block(bytes.data()) {}
    bool Open() { return file.InitializeMemoryBlocks(&block, bytes.size(), 0, 0); }
    Bytes bytes;
    uint8_t* block;
    SerializedFile file;
};
} // namespace

TEST_F(SerializedFileWriterTest, WritesTheFormatBytes)
{
    SerializeTestObject& nine = Make(1, "xyz");
    SerializeTestObject& three = Make(-2, "");
    SerializeTestObject& elsewhere = Make(0, "");
    three.m_Other = PPtr<Object>(&nine);
    nine.m_Other = PPtr<Object>(&elsewhere);
    MapLocator locator;
    locator.places[elsewhere.GetInstanceID()] = {"level0", 4};

    SerializedFileWriter writer(&locator);
    ASSERT_TRUE(writer.AddObject(9, nine));
    ASSERT_TRUE(writer.AddObject(3, three));
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(writer.AddObjectData(12, 49, bytes, sizeof(bytes), true));
    EXPECT_EQ(writer.PathIdOf(nine.GetInstanceID()), 9);

    dynamic_array<uint8_t> out(kMemSerialization);
    ASSERT_TRUE(writer.WriteToBuffer(out));
    EXPECT_EQ(ToBytes(out), Bytes(std::begin(kWrittenFile), std::end(kWrittenFile)));
}

TEST_F(SerializedFileWriterTest, LaysOutFilesAsTheReaderTestsDescribeThem)
{
    // The same content through the reader tests' own description of the format.
    FileFixture fixture;
    fixture.objects.push_back({2, kClassSerializeTestObject, ByteBuilder().LE32(5).LE32(1).Raw({'a', 0, 0, 0}).LE32(1).LE32(3).bytes});
    fixture.objects.push_back({7, 1012, ByteBuilder().U8(9).bytes});
    FixtureExternal external;
    external.pathName = "sharedassets0.assets";
    external.type = 3;
    external.guid[0] = 0x11111111;
    external.guid[3] = 0x44444444;
    fixture.externals.push_back(external);

    SerializeTestObject& object = Make(5, "a");
    SerializeTestObject& target = Make(0, "");
    object.m_Other = PPtr<Object>(&target);
    MapLocator locator;
    locator.places[target.GetInstanceID()] = {"sharedassets0.assets", 3};
    SerializedFileWriter writer(&locator);
    ExternalReference reference;
    reference.pathName = external.pathName;
    reference.type = 3;
    reference.guid[0] = 0x11111111;
    reference.guid[3] = 0x44444444;
    EXPECT_EQ(writer.AddExternalReference(reference), 1);
    writer.AddObject(2, object);
    const uint8_t nine = 9;
    writer.AddObjectData(7, 1012, &nine, 1);

    dynamic_array<uint8_t> out(kMemSerialization);
    ASSERT_TRUE(writer.WriteToBuffer(out));
    EXPECT_EQ(ToBytes(out), fixture.Build());
    EXPECT_EQ(writer.GetExternalReferences().size(), 1u); // the pointer found the reference it was given
}

TEST_F(SerializedFileWriterTest, TheReaderLoadsWhatItWrote)
{
    FakePersistentStore store; // file-mode pointers read back as 1000 x m_FileID + m_PathID
    SerializeTestObject& first = Make(10, "first");
    SerializeTestObject& second = Make(20, std::string(700, 's').c_str());
    SerializeTestObject& inA = Make(0, "");
    SerializeTestObject& inB = Make(0, "");
    first.m_Other = PPtr<Object>(&second);
    second.m_Other = PPtr<Object>(&inB);
    MapLocator locator;
    locator.places[inA.GetInstanceID()] = {"a.assets", 1};
    locator.places[inB.GetInstanceID()] = {"b.assets", 2};

    SerializedFileWriter writer(&locator);
    writer.AddExternalReference(ExternalReference{"a.assets"});
    writer.AddObject(1, first);
    writer.AddObject(2, second);
    dynamic_array<uint8_t> out(kMemSerialization);
    ASSERT_TRUE(writer.WriteToBuffer(out));

    OpenedFile opened(ToBytes(out));
    ASSERT_TRUE(opened.Open());
    const ExternalReferenceBlockVector& externals = opened.file.GetExternalReferences();
    ASSERT_EQ(externals.size(), 2u);
    EXPECT_EQ(externals[0].pathName, "a.assets");
    EXPECT_EQ(externals[1].pathName, "b.assets");

    Object* read = nullptr;
    bool typeChanged = true;
    LogCapture log;
    opened.file.ReadObject(2, -777000, kCreateObjectDefault, false, &typeChanged, read);
    ASSERT_NE(read, nullptr);
    m_Made.push_back(read->GetInstanceID());
    auto& second2 = static_cast<SerializeTestObject&>(*read);
    EXPECT_EQ(second2.m_Value, 20);
    EXPECT_EQ(second2.m_Label, second.m_Label);
    EXPECT_EQ(second2.m_Other.GetInstanceID(), 2002);
    read = nullptr;
    opened.file.ReadObject(1, -777002, kCreateObjectDefault, false, &typeChanged, read);
    ASSERT_NE(read, nullptr);
    m_Made.push_back(read->GetInstanceID());
    EXPECT_EQ(static_cast<SerializeTestObject*>(read)->m_Other.GetInstanceID(), 2);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SerializedFileWriterTest, RefusesPathIdZeroDuplicatesAndReferencesToNoFile)
{
    SerializeTestObject& object = Make(1, "");
    SerializeTestObject& loose = Make(2, "");
    object.m_Other = PPtr<Object>(&loose);
    SerializedFileWriter writer;
    {
        LogCapture log;
        EXPECT_FALSE(writer.AddObject(0, object));
        EXPECT_TRUE(writer.AddObject(4, object));
        EXPECT_FALSE(writer.AddObjectData(4, 49, nullptr, 0));
        EXPECT_TRUE(log.Contains("path id 0"));
        EXPECT_TRUE(log.Contains("two objects under path id 4"));
    }

    dynamic_array<uint8_t> out(kMemSerialization);
    LogCapture log;
    EXPECT_FALSE(writer.WriteToBuffer(out));
    EXPECT_TRUE(log.Contains(Format("The object at path id 4 (SerializeTestObject) refers to instance ID %d, which is in no file being written",
                                    loose.GetInstanceID())));
    // The reference is written as null: (0, 0) at the end of the object's data.
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(Bytes(out.end() - 8, out.end()), Bytes(8, 0));
}
