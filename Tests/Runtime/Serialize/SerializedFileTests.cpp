/*
 * Tests how SerializedFile opens a file and reads objects from it: header, metadata, object table,
 * external references, resource images and the block cache. Most cases let FileFixture build a
 * valid file, change one field or a few bytes, open it from memory or from disk, and check the
 * result together with the captured log. Read and ReadValue then fetch single objects by path id;
 * Read leaves the object to its caller, while ReadValue destroys it. Disk cases use paths with the
 * process id in them and remove the file afterwards. The later cases vary the read order, nest one
 * read in another, and probe the table lookup.
 */
#include "SerializeTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unistd.h>

#include "Runtime/Serialize/CacheCursorReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"

namespace
{
// A version 9 file, little-endian: two objects (path ids 1 and 5, the second of class 1012) and
// one external reference.
const uint8_t kVersion9File[] = {
    // Header: four big-endian words, the byte order byte and three reserved bytes.
    0x00, 0x00, 0x00, 0x6F, // metadataSize 111
    0x00, 0x00, 0x00, 0xA8, // fileSize 168
    0x00, 0x00, 0x00, 0x09, // version 9
    0x00, 0x00, 0x00, 0x90, // dataOffset 144
    0x00, 0x00, 0x00, 0x00, // little-endian, reserved
    // Metadata at 20.
    '4', '.', '2', '.', '0', 'f', '4', 0x00, // engine version
    0x09, 0x00, 0x00, 0x00,                  // target platform 9
    0x00, 0x00, 0x00, 0x00,                  // no type trees
    0x00, 0x00, 0x00, 0x00,                  // 4-byte path ids
    0x02, 0x00, 0x00, 0x00,                  // two objects
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, // path id 1, offset 0, size 20
    0xD1, 0x00, 0x00, 0x00, 0xD1, 0x00, 0x00, 0x00,                         // type 209, class 209, live
    0x05, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, // path id 5, offset 20, size 4
    0xF4, 0x03, 0x00, 0x00, 0xF4, 0x03, 0x00, 0x00,                         // type 1012, class 1012, live
    0x01, 0x00, 0x00, 0x00, // one external reference
    0x00,                   // its leading string (empty)
    0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x33, 0x33, 0x33, 0x33, 0x44, 0x44, 0x44, 0x44, // guid
    0x03, 0x00, 0x00, 0x00, // type 3
    's', 'h', 'a', 'r', 'e', 'd', 'a', 's', 's', 'e', 't', 's', '0', '.', 'a', 's', 's', 'e', 't', 's', 0x00,
    0x00, // trailing string (empty)
    // Up to dataOffset 144.
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // Object 1 at 144: m_Value 42, m_Label "ab" (aligned), m_Other (m_FileID 1, m_PathID 7).
    0x2A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
    // Object 5 at 164.
    0xDE, 0xAD, 0xBE, 0xEF,
};

// object 1: m_Value 42, m_Label "ab", m_Other (1, 7): 20 bytes.
Bytes TestObjectBytes(int32_t value = 42)
{
    // Value 4, length 4, two letters padded to 4 and reference 8 make 20 bytes. Offsets and sizes
    // expected further down count on this length.
    return ByteBuilder().LE32(uint32_t(value)).LE32(2).Raw({'a', 'b', 0, 0}).LE32(1).LE32(7).bytes;
}

// The other fixture defaults are accepted by the reader, so a test that changes one of them knows
// what a refusal comes from.
FileFixture OneObjectFile(uint32_t version = 9)
{
    FileFixture f;
    f.version = version;
    f.objects.push_back({1, kClassSerializeTestObject, TestObjectBytes()});
    return f;
}

// A serialized file opened over memory that it keeps alive.
class MemoryFile
{
public:
    // The pointer is taken from the member copy, because the argument is often a temporary that is
    // gone after this statement. Copying a MemoryFile would leave m_Block aimed at the other
    // object's bytes.
    explicit MemoryFile(const Bytes& bytes) : m_Bytes(bytes) { m_Block = m_Bytes.data(); }
    bool Open(uint32_t options = 0) { return file.InitializeMemoryBlocks(&m_Block, m_Bytes.size(), 0, options); }
    SerializedFile file;

private:
    Bytes m_Bytes;
    uint8_t* m_Block;
};

std::string TempPath(const char* name)
{
    // The process id keeps test runs that overlap in time from using each other's files.
    return testing::TempDir() + "serialized_" + std::to_string(getpid()) + "_" + name;
}

// A file opened from memory has no path, and messages call it 'none'.
const char* kCorrupted = "Failed to read file 'none' because it is corrupted.";

// Reads pathId into a new object of instanceID; destroyed by the caller.
Object* Read(SerializedFile& file, int32_t pathId, int32_t instanceID, ObjectCreationMode mode = kCreateObjectDefault)
{
    Object* object = nullptr;
    // Starts as true so that the check below shows ReadObject set it. It is checked only when an
    // object came back.
    bool typeChanged = true;
    file.ReadObject(pathId, instanceID, mode, true, &typeChanged, object);
    if (object != nullptr)
    {
        EXPECT_FALSE(typeChanged);
    }
    return object;
}
} // namespace

TEST(SerializedFile, ReadsHeaderMetadataObjectTableAndExternalReferences)
{
    // The sizes in the array fit together: header 20 + metadata 111 = 131, rounded up to a
    // multiple of 16 is 144, and 24 bytes of objects end the file at 168.
    MemoryFile memory(Bytes(std::begin(kVersion9File), std::end(kVersion9File)));
    LogCapture log;
    ASSERT_TRUE(memory.Open());
    SerializedFile& file = memory.file;
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(file.GetTargetPlatform(), 9);
    // Open was given no options, so the opened bit is the only one set, and the file added it
    // itself.
    EXPECT_EQ(file.GetOptions(), uint32_t(kSerializedFileOpened));
    EXPECT_TRUE(file.IsLoadedFromMemory());

    const dynamic_array<ObjectTableEntry>& table = file.GetObjectTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].pathId, 1);
    EXPECT_EQ(table[0].offset, 144u); // dataOffset added
    EXPECT_EQ(table[0].size, 20u);
    EXPECT_EQ(table[0].typeId, 209);
    EXPECT_EQ(table[0].classId, 209);
    EXPECT_EQ(table[1].pathId, 5);
    EXPECT_EQ(table[1].offset, 164u);
    EXPECT_EQ(table[1].typeId, 1011); // 1012 is read as 1011
    EXPECT_EQ(table[1].classId, 1011);
    EXPECT_EQ(file.GetHighestPathId(), 5);
    // Lookups answer with the id as converted on reading, not with the stored 1012.
    EXPECT_EQ(file.GetClassID(5), 1011);

    ASSERT_EQ(file.GetExternalReferences().size(), 1u);
    const ExternalReference& reference = file.GetExternalReferences()[0];
    EXPECT_EQ(reference.pathName, "sharedassets0.assets");
    EXPECT_EQ(reference.type, 3);
    EXPECT_EQ(reference.guid[0], 0x11111111u);
    EXPECT_EQ(reference.guid[3], 0x44444444u);
    // The answer counts from 1: one reference was there, so the added one is number 2.
    EXPECT_EQ(file.AddExternalReference(ExternalReference()), 2u);

    // Object 1 reads in file mode: its pointer goes through the persistent manager.
    FakePersistentStore store;
    Object* object = Read(file, 1, 1002);
    ASSERT_NE(object, nullptr);
    auto* read = static_cast<SerializeTestObject*>(object);
    EXPECT_EQ(read->m_Value, 42);
    EXPECT_EQ(read->m_Label, "ab");
    // In file mode the stored pair is mapped by the store above: file 1, path 7 gives 1000 * 1 + 7
    // = 1007.
    EXPECT_EQ(read->m_Other.GetInstanceID(), 1007);
    EXPECT_TRUE(read->IsPersistent());
    EXPECT_EQ(read->GetInstanceID(), 1002);
    EXPECT_EQ(FindObjectByInstanceID(1002), object);
    // A read passes on the options of the file and adds file mode to them.
    EXPECT_EQ(read->m_LastReadOptions, uint32_t(kSerializedFileOpened) | kTransferFileMode);
    DestroyObjectNow(object);

    // Class 1011 is not produced here.
    EXPECT_EQ(Read(file, 5, 1004), nullptr);
    // A class that cannot be produced costs only this object; it is logged under the converted id
    // and does not count as corruption of the file.
    EXPECT_TRUE(log.Contains("Could not produce class with ID 1011"));
    EXPECT_EQ(log.Count("corrupted"), 0);
}

TEST(SerializedFile, ReadsVersion8FilesFromTheirEnd)
{
    // For version 8 the fixture writes the objects right after the header, the metadata last, and
    // 0xFFFF as data offset. Adding that word to the offsets would point far beyond the file.
    FileFixture fixture = OneObjectFile(8);
    fixture.objects.push_back({3, kClassSerializeTestObject, TestObjectBytes(-5)});
    fixture.externals.push_back({"library/vezer default resources", 0, {1, 2, 3, 4}});
    MemoryFile memory(fixture.Build());
    ASSERT_TRUE(memory.Open());
    const dynamic_array<ObjectTableEntry>& table = memory.file.GetObjectTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].offset, 20u); // from the start of the file, the stored dataOffset ignored
    // Header 20 plus the first object's 20 bytes; 40 is a multiple of 4 already, so no padding
    // lies between.
    EXPECT_EQ(table[1].offset, 40u);
    EXPECT_EQ(memory.file.GetExternalReferences()[0].pathName, "library/vezer default resources");

    Object* object = Read(memory.file, 3, 1012);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<SerializeTestObject*>(object)->m_Value, -5);
    DestroyObjectNow(object);
}

TEST(SerializedFile, ReadsEightBytePathIdsByTheirLowHalf)
{
    FileFixture fixture = OneObjectFile();
    // Each table entry also grows from 20 to 24 bytes, so the reader has to use this word for its
    // step as well as for the id.
    fixture.wideIds = 1;
    fixture.objects[0].pathId = 5; // stored as 05 00 00 00 01 00 00 00
    MemoryFile memory(fixture.Build());
    ASSERT_TRUE(memory.Open());
    // The high half is 1, so taking all eight bytes would give 0x100000005 instead of 5.
    EXPECT_EQ(memory.file.GetObjectTable()[0].pathId, 5);
    EXPECT_TRUE(memory.file.IsAvailable(5));
}

TEST(SerializedFile, RefusesBadHeadersWithoutAMessage)
{
    Bytes good = OneObjectFile().Build();
    // Works on a fresh copy each time, so changes do not add up. Positions are those of the
    // header: metadata size 0, file size 4, version 8, data offset 12, byte order 16.
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
        return copy;
    };
    Bytes version8 = OneObjectFile(8).Build();
    auto patched8 = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes copy = version8;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
        return copy;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // Header words are big-endian, so {0, 0, 0x10, 0} means 4096, while the good version 9 file
    // has 100 bytes: 20 + 49 of metadata, padded to 80, + 20 of data. In version 8 the metadata
    // size includes the byte order byte, so it cannot be 0.
    const Case cases[] = {
        {"shorter than a header", Bytes(good.begin(), good.begin() + 19)},
        {"version 1", patched(8, {0, 0, 0, 1})},
        {"version 10", patched(8, {0, 0, 0, 10})},
        {"first word all ones", patched(0, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"file size beyond the data", patched(4, {0, 0, 0x10, 0})},
        {"data offset beyond the file size", patched(12, {0, 0, 0x10, 0})},
        {"metadata beyond the data", patched(0, {0, 0, 0x10, 0})},
        {"byte order byte 2", patched(16, {2})},
        {"version 8 without metadata", patched8(0, {0, 0, 0, 0})},
        {"version 8 metadata larger than the file", patched8(0, {0, 0, 0x10, 0})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        MemoryFile memory(c.bytes);
        EXPECT_FALSE(memory.Open());
        // A bad header is turned down in silence, unlike the bad metadata in the tests below,
        // which is logged.
        EXPECT_EQ(log.Text(), "");
    }
}

TEST(SerializedFile, RefusesBigEndianFilesWithAnError)
{
    // Both versions are needed because the byte order byte has two places: offset 16 of the header
    // in version 9, and just before the metadata, after the objects, in version 8.
    for (uint32_t version : {9u, 8u})
    {
        SCOPED_TRACE(version);
        FileFixture fixture = OneObjectFile(version);
        // Only the byte changes; the fixture still writes little-endian metadata, so the refusal
        // must come from the byte alone.
        fixture.endianness = 1;
        LogCapture log;
        MemoryFile memory(fixture.Build());
        EXPECT_FALSE(memory.Open());
        EXPECT_TRUE(log.Contains("Failed to read file 'none': its data is big-endian, which this player cannot read."));
    }
}

TEST(SerializedFile, RefusesFilesThatCarryTypeTrees)
{
    FileFixture fixture = OneObjectFile();
    // The fixture writes this word but no tree after it, so the reader has to refuse on the word
    // itself.
    fixture.typeTrees = 1;
    LogCapture log;
    MemoryFile memory(fixture.Build());
    EXPECT_FALSE(memory.Open());
    EXPECT_TRUE(log.Contains("Serialized file contains typetrees, which this player cannot read."));
    EXPECT_TRUE(log.Contains(kCorrupted));
}

TEST(SerializedFile, ChecksTheEngineVersionOfFilesWithObjects)
{
    struct Case
    {
        const char* what;
        uint32_t version;
        const char* engineVersion;
        bool withObjects;
        uint32_t options;
        bool accepted;
    };
    // The expected version is 4.2.0f4. A line feed and 1 after the text lets another version pass,
    // while a line feed and 2 fails even with the right version before it. Files without objects
    // and built-in resource files skip the comparison.
    const Case cases[] = {
        {"other version", 9, "4.2.0f3", true, 0, false},
        {"other version with a line feed and 1", 9, "4.2.0f3\n1", true, 0, true},
        {"line feed and something else", 9, "4.2.0f4\n2", true, 0, false},
        {"other version, no objects", 9, "4.2.0f3", false, 0, true},
        {"other version, built-in resources", 9, "4.2.0f3", true, kSerializedFileBuiltinResources, true},
        {"version 6 has no version text", 6, "", true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileFixture fixture = OneObjectFile(c.version);
        fixture.engineVersion = c.engineVersion;
        if (!c.withObjects)
            fixture.objects.clear();
        LogCapture log;
        MemoryFile memory(fixture.Build());
        // The options have to be known when the metadata is read, since the built-in resources bit
        // decides whether the version is compared.
        EXPECT_EQ(memory.Open(c.options), c.accepted);
        if (!c.accepted)
        {
            std::string expected = std::string("Invalid serialized file version. File: \"none\". Expected version: 4.2.0f4. Actual version: ") +
                                   c.engineVersion + ".";
            std::string text = log.Text();
            size_t versionMessage = text.find(expected);
            EXPECT_NE(versionMessage, std::string::npos) << text;
            EXPECT_GT(text.find(kCorrupted), versionMessage);
        }
    }
}

TEST(SerializedFile, RefusesFilesForAnotherPlatform)
{
    FileFixture fixture = OneObjectFile();
    // The fixture's usual platform is 9, the only one the accepted files here use.
    fixture.platform = 5;
    LogCapture log;
    MemoryFile memory(fixture.Build());
    EXPECT_FALSE(memory.Open());
    EXPECT_TRUE(log.Contains("The file can not be loaded because it was created for another build target that is not compatible with "
                             "this platform.\nPlease make sure to build asset bundles using the build target platform that it is used "
                             "by.\nFile's Build target is: 5\n"));
    EXPECT_TRUE(log.Contains(kCorrupted));

    // A file on disk is named.
    const std::string path = TempPath("other_platform");
    const Bytes bytes = fixture.Build();
    // The same bytes go to disk because the message gains a line with the path when the file has
    // one.
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
    SerializedFile file;
    LogCapture named;
    EXPECT_FALSE(file.InitializeRead(path, ResourceImageGroup(), SerializedFileFormat::kFileCacheBlockSize, 2, 0, 0));
    EXPECT_TRUE(named.Contains("File's Build target is: 5\nFile: \"" + path + "\"\n")) << named.Text();
    std::remove(path.c_str());
}

TEST(SerializedFile, ReportsCorruptMetadataAsCorrupted)
{
    FileFixture fixture = OneObjectFile();
    fixture.externals.push_back({"sharedassets0.assets", 0, {1, 2, 3, 4}});
    const Bytes good = fixture.Build();
    // Metadata positions: version text 20..27, platform 28, type trees 32, wide ids 36, count 40,
    // the entry 44..63 (offset at 48, size at 52), external count 64, references from 68.
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        // Positions count from the start of the file, so metadata at position p of its own lies at
        // 20 + p.
        Bytes copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
        return copy;
    };
    // Rewrites just the first header word, big-endian, and leaves the rest, so the reader is told
    // of less metadata than the file holds.
    auto withMetadataSize = [&](uint32_t size) {
        Bytes copy = good;
        copy[0] = uint8_t(size >> 24);
        copy[1] = uint8_t(size >> 16);
        copy[2] = uint8_t(size >> 8);
        copy[3] = uint8_t(size);
        return copy;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // Metadata is little-endian, unlike the header: {0x00, 0x10, 0x00, 0x00} is 4096 and {0x00,
    // 0x00, 0x01, 0x00} is 65536. A value with bit 31 set is negative as a signed number and would
    // slip under a signed comparison with the end. Metadata size 55 ends at byte 75, inside the
    // guid that starts at 69; size 10 ends at byte 30, inside the platform word.
    const Case cases[] = {
        {"object count beyond the metadata", patched(40, {0xFF, 0xFF, 0xFF, 0x0F})},
        {"object beyond the data end", patched(52, {0x00, 0x10, 0x00, 0x00})},
        {"object size with bit 31", patched(52, {0x00, 0x00, 0x00, 0x80})},
        {"object offset with bit 31", patched(48, {0x00, 0x00, 0x00, 0x80})},
        {"external count beyond the metadata", patched(64, {0x00, 0x00, 0x01, 0x00})},
        {"metadata cut inside the references", withMetadataSize(55)},
        {"metadata cut before the platform", withMetadataSize(10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        MemoryFile memory(c.bytes);
        EXPECT_FALSE(memory.Open());
        EXPECT_TRUE(log.Contains(kCorrupted)) << log.Text();
    }
}

TEST(SerializedFile, TracksDestroyedAndLoadableObjects)
{
    FileFixture fixture;
    // Path id 4 is of the class registered as abstract, 6 of a class ID that these tests do not
    // register, and 8 has its destroyed field set to 1.
    fixture.objects = {{2, kClassSerializeTestObject, TestObjectBytes()},
                       {4, kClassSerializeTestAbstract, {}},
                       {6, 219, {}},
                       {8, kClassSerializeTestObject, TestObjectBytes(), 1}};
    MemoryFile memory(fixture.Build());
    ASSERT_TRUE(memory.Open());
    SerializedFile& file = memory.file;

    std::vector<int32_t> loadable;
    file.GetLoadablePathIds(loadable);
    EXPECT_EQ(loadable, std::vector<int32_t>{2}); // abstract, unregistered and destroyed entries are not loadable
    EXPECT_FALSE(file.IsAvailable(8));
    // Path id 8 is in the table but destroyed, and 3 is not in the table; either way the read
    // yields no object.
    EXPECT_EQ(Read(file, 8, 1020), nullptr);
    EXPECT_EQ(Read(file, 3, 1022), nullptr);

    // Opening, listing and failed reads must not mark the file as changed.
    EXPECT_FALSE(file.IsDirty());
    // The result tells whether the path id was in the table: true for 2, false for 5, though both
    // end up destroyed.
    EXPECT_TRUE(file.MarkDestroyed(2));
    EXPECT_FALSE(file.IsAvailable(2));
    EXPECT_FALSE(file.MarkDestroyed(5)); // absent: inserted in order, destroyed
    EXPECT_FALSE(file.IsAvailable(5));
    EXPECT_TRUE(file.IsDirty());
    ASSERT_EQ(file.GetObjectTable().size(), 5u);
    // The table is now 2, 4, 5, 6, 8. A new entry must go to its sorted place, because lookups
    // search by path id.
    EXPECT_EQ(file.GetObjectTable()[2].pathId, 5);
    // The highest id counts destroyed entries too, so 8 remains.
    EXPECT_EQ(file.GetHighestPathId(), 8);
}

TEST(SerializedFile, ATableOutOfOrderIsReadInPathIdOrderWithEachPathIdOnce)
{
    // Path ids 9, 3, 9 (again, other data) and 5: the lookups search by path id.
    FileFixture fixture;
    // The two entries for 9 carry 90 and 99. The first has to win, so sorting must not swap
    // entries with equal ids before the duplicate is dropped.
    fixture.objects = {{9, kClassSerializeTestObject, TestObjectBytes(90)},
                       {3, kClassSerializeTestObject, TestObjectBytes(30)},
                       {9, kClassSerializeTestObject, TestObjectBytes(99)},
                       {5, kClassSerializeTestObject, TestObjectBytes(50)}};
    MemoryFile memory(fixture.Build());
    // Made before Open, because the message is logged while the table is read.
    LogCapture console;
    ASSERT_TRUE(memory.Open());
    EXPECT_TRUE(console.Contains("The object table of serialized file \"none\" lists its path ids out of order and 1 of them more than once: "
                                 "they are read in ascending order, each from its first entry."))
        << console.Text();
    std::vector<int32_t> loadable;
    memory.file.GetLoadablePathIds(loadable);
    EXPECT_EQ(loadable, (std::vector<int32_t>{3, 5, 9}));
    EXPECT_EQ(memory.file.GetHighestPathId(), 9);
    for (const auto& [pathId, value] : {std::pair{3, 30}, std::pair{5, 50}, std::pair{9, 90}})
    {
        // The instance ID is derived from the path id, which gives 1036, 1040 and 1048, so the
        // three objects never share one.
        auto* object = static_cast<SerializeTestObject*>(Read(memory.file, pathId, 1030 + 2 * pathId));
        ASSERT_NE(object, nullptr) << pathId;
        EXPECT_EQ(object->m_Value, value) << pathId;
        DestroyObjectNow(object);
    }
}

TEST(SerializedFile, ReportsObjectsReadWithAnotherSize)
{
    struct Case
    {
        int16_t classId;
        const char* expected;
    };
    // The support code registers 114 with the same object type as SerializeTestObject, so both
    // cases read the same 20 bytes and differ only in the message.
    const Case cases[] = {
        {kClassSerializeTestObject, "Mismatched serialization in the builtin class 'SerializeTestObject'. (Read 20 bytes but expected 24 bytes)"},
        {114, "A script behaviour has a different serialization layout when loading. (Read 20 bytes but expected 24 bytes)\n"
              "Did you #ifdef VEZER_EDITOR a section of your serialized properties in any of your scripts?"},
    };
    for (const Case& c : cases)
    {
        FileFixture fixture;
        Bytes data = TestObjectBytes(11);
        // The entry's size becomes 24 while the fields still end at 20, so the last four bytes
        // stay unread.
        data.insert(data.end(), {9, 9, 9, 9});
        fixture.objects.push_back({1, c.classId, data});
        MemoryFile memory(fixture.Build());
        ASSERT_TRUE(memory.Open());
        LogCapture log;
        Object* object = Read(memory.file, 1, 1030);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(static_cast<SerializeTestObject*>(object)->m_Value, 11); // kept as read
        EXPECT_TRUE(log.Contains(c.expected)) << log.Text();
        DestroyObjectNow(object);
    }
}

TEST(SerializedFile, BuiltinResourceObjectsGetAllHideFlags)
{
    MemoryFile memory(OneObjectFile().Build());
    // The file is the ordinary one; the option given on opening is what changes the objects read
    // from it.
    ASSERT_TRUE(memory.Open(kSerializedFileBuiltinResources));
    Object* object = Read(memory.file, 1, 1040);
    ASSERT_NE(object, nullptr);
    // 15 has the four lowest bits set: 1 + 2 + 4 + 8.
    EXPECT_EQ(object->GetHideFlags(), 15);
    DestroyObjectNow(object);
}

TEST(SerializedFile, LoadingThreadObjectsStayUnregisteredAndSayHowTheyWereRead)
{
    MemoryFile memory(OneObjectFile().Build());
    ASSERT_TRUE(memory.Open());
    Object* object = Read(memory.file, 1, 1050, kCreateObjectFromNonMainThread);
    ASSERT_NE(object, nullptr);
    // The object was read with instance ID 1050, but in this creation mode the lookup must not
    // find it yet.
    EXPECT_EQ(FindObjectByInstanceID(1050), nullptr);
    EXPECT_EQ(static_cast<SerializeTestObject*>(object)->m_LastReadOptions,
              uint32_t(kSerializedFileOpened) | kTransferFileMode | kTransferThreadedLoad);
    // The object was not registered, so it is deleted directly and not through DestroyObjectNow,
    // which the other tests use.
    DeleteObjectWithLabel(object);
}

TEST(SerializedFile, ReadsFromDiskThroughTheBlockCacheAtAReadOffset)
{
    // The serialized file lies 100 bytes into a larger file; its object spans two cache blocks.
    FileFixture fixture;
    // Lives on the stack and only supplies bytes; the object read back is a separate one made by
    // the file.
    SerializeTestObject source(kMemBaseObject, kCreateObjectDefault);
    source.m_Value = 77;
    source.m_Label = std::string(10000, 'q');
    // Written in file mode, because that is how ReadObject will read it.
    fixture.objects.push_back({1, kClassSerializeTestObject, WriteToBytes(source, kTransferFileMode)});
    // The filler makes a reader that ignores the offset meet 0xEE bytes in place of a header.
    Bytes bytes(100, 0xEE);
    Bytes serialized = fixture.Build();
    bytes.insert(bytes.end(), serialized.begin(), serialized.end());
    std::string path = TempPath("disk.assets");
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));

    {
        // The scope ends the SerializedFile before its file is removed below.
        SerializedFile file;
        // The last argument is where the serialized file starts. Offsets in its table count from
        // that start, so 100 has to be added to each disk access.
        ASSERT_TRUE(file.InitializeRead(path, ResourceImageGroup(), SerializedFileFormat::kFileCacheBlockSize, 2, 0, 100));
        LogCapture log;
        Object* object = Read(file, 1, 1060);
        ASSERT_NE(object, nullptr);
        auto* read = static_cast<SerializeTestObject*>(object);
        EXPECT_EQ(read->m_Value, 77);
        EXPECT_EQ(read->m_Label, source.m_Label);
        EXPECT_EQ(log.Text(), "");
        DestroyObjectNow(object);
    }
    std::remove(path.c_str());
}

namespace
{
// A resource image file holding 1.0, 2.0, 3.0, 4.0, as the group of a file's images; removed at the end.
struct FourFloatImage
{
    // The group keeps a plain pointer to this object's own image, so a copy of the struct would
    // point at the image of the original.
    FourFloatImage() { group.images[kResourceImage] = &image; }
    // This body runs before the members are destroyed, so the name goes while image still exists.
    // POSIX keeps the contents for whoever has the file open or mapped.
    ~FourFloatImage() { std::remove(path.c_str()); }
    static bool Write(const std::string& path)
    {
        const float data[] = {1.0f, 2.0f, 3.0f, 4.0f};
        return WriteBytesToFile(data, sizeof(data), path);
    }

    // Members are built in the order they are declared: the path, the file written to it, the
    // image that opens it, then the group. Changing the order would open a file that is not there
    // yet.
    std::string path = TempPath("image.res");
    bool written = Write(path); // before the image opens it
    ResourceImage image{path, kResourceImage};
    ResourceImageGroup group;
};
}

TEST(SerializedFile, ResolvesArraysInAResourceImage)
{
    struct Case
    {
        const char* what;
        // Given in bytes, while count is in elements. Offset 4 with count 2 covers bytes 4 to 11,
        // which hold 2.0 and 3.0; offset 8 with count 3 would end at byte 20 of a 16-byte image.
        uint32_t offset;
        uint32_t count;
        std::vector<float> expected;
    };
    // The image holds 1.0, 2.0, 3.0, 4.0.
    const Case cases[] = {
        {"inside the image", 4, 2, {2.0f, 3.0f}},
        {"past the image's end", 8, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FourFloatImage image;
        ASSERT_TRUE(image.written);
        ResourceImageGroup& group = image.group;

        // While an image is active, the stream holds a count and an offset in place of the
        // elements.
        Bytes bytes = ByteBuilder().LE32(c.count).LE32(c.offset).bytes;
        TestBlockSource source(bytes, 64);
        BinaryReadTransfer transfer;
        transfer.Init(source, 0, bytes.size(), 0);
        // The group has to be set first, since activation picks the image out of it.
        transfer.GetCache().SetResourceImageGroup(group);
        ASSERT_TRUE(transfer.GetCache().ActivateResourceImage(kResourceImage));
        LogCapture log;
        dynamic_array<float> values;
        // An old element, so that the empty result of the failing case shows the array was emptied
        // and not just left alone.
        values.push_back(9.0f);
        transfer.Transfer(values, "m_Values");
        // Both words are consumed in either case, so a range the image lacks does not shift the
        // fields that would follow.
        EXPECT_EQ(transfer.End(), 8u);
        EXPECT_EQ(std::vector<float>(values.begin(), values.end()), c.expected);
        // Activation serves one array only; a later one comes from the stream unless an image is
        // activated again.
        EXPECT_EQ(transfer.GetCache().ActiveResourceImage(), nullptr);
        if (!c.expected.empty())
        {
            EXPECT_FALSE(values.owns_data()); // borrowed from the image, not copied
        }
        else
        {
            EXPECT_TRUE(log.Contains("does not hold the requested range"));
        }
        values.clear();
    }
}

TEST(SerializedFile, AnArrayReadAgainFromTheStreamLeavesTheImageItBorrowedAsItWas)
{
    // Declared before values and lent, because both point into its memory.
    FourFloatImage image;
    ASSERT_TRUE(image.written);
    ResourceImageGroup& group = image.group;

    dynamic_array<float> values;
    {
        Bytes bytes = ByteBuilder().LE32(2).LE32(4).bytes; // count, then byte offset
        TestBlockSource source(bytes, 64);
        BinaryReadTransfer transfer;
        transfer.Init(source, 0, bytes.size(), 0);
        transfer.GetCache().SetResourceImageGroup(group);
        ASSERT_TRUE(transfer.GetCache().ActivateResourceImage(kResourceImage));
        transfer.Transfer(values, "m_Values");
        ASSERT_FALSE(values.owns_data());
    }
    // Keeps the address inside the image, to look at that memory again after values has moved on
    // to its own.
    const float* lent = values.data();

    // The same count again, now with the elements in the stream itself.
    Bytes bytes = ByteBuilder().LE32(2).LE32(0x40E00000).LE32(0x41000000).bytes; // 7.0, 8.0
    TestBlockSource source(bytes, 64);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, bytes.size(), 0);
    // The count stays at 2, so the array seems large enough as it is. Writing in place would put
    // 7.0 and 8.0 into the image, so it must first take memory of its own.
    transfer.Transfer(values, "m_Values");
    EXPECT_EQ(std::vector<float>(values.begin(), values.end()), (std::vector<float>{7.0f, 8.0f}));
    EXPECT_TRUE(values.owns_data());
    EXPECT_EQ(lent[0], 2.0f);
    EXPECT_EQ(lent[1], 3.0f);
    values.clear();
}

TEST(SerializedFile, StreamedImagesDescribeWhereTheirResourceLies)
{
    // No resource data is read here: the answer is made of this path and the two words in the
    // stream.
    ResourceImage streamed("/data/level0.resS", kStreamedResourceImage);
    ResourceImageGroup group;
    group.images[kStreamedResourceImage] = &streamed;
    Bytes bytes = ByteBuilder().LE32(4096).LE32(128).bytes; // size, then offset
    TestBlockSource source(bytes, 64);
    CacheCursorReader cursor;
    cursor.Init(source, 0, bytes.size());
    cursor.SetResourceImageGroup(group);

    StreamedResourceInfo info;
    EXPECT_FALSE(cursor.ResourceImageInfo(info)); // nothing active: nothing read
    // The refused call must leave both words unread, or the successful call below would start in
    // the wrong place.
    EXPECT_EQ(cursor.Position(), 0u);
    LogCapture log;
    EXPECT_EQ(cursor.ResourceImageAddress(0, 4), nullptr);
    // The message names the source the cursor reads from, which is what TestBlockSource gives as
    // its path name.
    EXPECT_TRUE(log.Contains("Resource image for 'test source' couldn't be loaded!"));

    // A failed activation must not get in the way of the next one.
    EXPECT_FALSE(cursor.ActivateResourceImage(kResourceImage)); // the file has no such image
    ASSERT_TRUE(cursor.ActivateResourceImage(kStreamedResourceImage));
    ASSERT_TRUE(cursor.ResourceImageInfo(info));
    EXPECT_EQ(info.size, 4096u);
    EXPECT_EQ(info.offset, 128u);
    EXPECT_EQ(info.path, "/data/level0.resS");
    EXPECT_EQ(cursor.End(), 8u);
}

namespace
{
constexpr int kClassNestingTestObject = 215;

// While it is read, reads the object of path id m_InnerPathId from the same file, as a transfer
// routine that follows a reference into its own file does.
class NestingTestObject : public Object
{
public:
    static constexpr int kClassID = kClassNestingTestObject;
    NestingTestObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    // The outer object owns the inner one, so a test destroys only the outer.
    ~NestingTestObject() override
    {
        if (m_Inner != nullptr)
            DestroyObjectNow(m_Inner);
    }
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    static SerializedFile* s_File;
    int32_t m_Value = 0;
    int32_t m_InnerPathId = 0;
    int32_t m_After = 0;
    Object* m_Inner = nullptr;
};
SerializedFile* NestingTestObject::s_File = nullptr;

template<class TransferFunction>
void NestingTestObject::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_InnerPathId, "m_InnerPathId");
    // The nested read exists only for transfers that read. Other transfers walk the same three
    // fields without it, so the layout is the same for all.
    if constexpr (TransferFunction::IsReading())
    {
        // The check of m_Inner keeps a second read of the same object from overwriting the pointer
        // and losing the first inner object.
        if (s_File != nullptr && m_InnerPathId != 0 && m_Inner == nullptr)
            s_File->ReadObject(m_InnerPathId, 0, kCreateObjectDefault, false, nullptr, m_Inner);
    }
    // Read after the nested object, so a wrong value here shows that the outer cursor lost its
    // place.
    transfer.Transfer(m_After, "m_After");
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(NestingTestObject)

namespace
{
class SerializedFileReadOrderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterObjectClass(kClassNestingTestObject, kClassObject, "NestingTestObject", int(sizeof(NestingTestObject)),
                            &ProduceObject<NestingTestObject>, false);
        RunClassRegistration();
    }
    // Runs even when an assertion ends the test early, so the file does not stay behind.
    void TearDown() override { std::remove(m_Path.c_str()); }

    // The fixture's file on disk, opened through a cache of two blocks of blockSize bytes.
    bool OpenOnDisk(const FileFixture& fixture, SerializedFile& file, size_t blockSize)
    {
        Bytes bytes = fixture.Build();
        m_Path = TempPath("order.assets");
        // The file is complete on disk before it is opened, and a failed write skips the opening.
        return WriteBytesToFile(bytes.data(), bytes.size(), m_Path) && file.InitializeRead(m_Path, ResourceImageGroup(), blockSize, 2, 0);
    }

    std::string m_Path;
};

int32_t ReadValue(SerializedFile& file, int32_t pathId)
{
    // Gives -1 when no object was read, which is also the initial m_Value, so fixtures used with
    // it need other values. The object must be a SerializeTestObject because of the cast below.
    Object* object = nullptr;
    file.ReadObject(pathId, 0, kCreateObjectDefault, false, nullptr, object);
    if (object == nullptr)
        return -1;
    const int32_t value = static_cast<SerializeTestObject*>(object)->m_Value;
    DestroyObjectNow(object);
    return value;
}
} // namespace

TEST_F(SerializedFileReadOrderTest, ReadsObjectsInAnyOrderAcrossSmallBlocks)
{
    // Path ids 10, 20, ... 60 hold values 1..6; 20-byte objects over 16-byte blocks, so objects
    // share blocks, start mid-block and straddle block ends.
    FileFixture fixture;
    // The metadata takes 149 bytes, so the data starts at 20 + 149 = 169 rounded up to 176. Object
    // 10 covers bytes 176 to 195, in blocks 11 and 12, and object 20 starts at 196 inside block
    // 12.
    for (int i = 1; i <= 6; i++)
        fixture.objects.push_back({10 * i, kClassSerializeTestObject, TestObjectBytes(i)});
    const std::vector<int32_t> orders[] = {
        {10, 20, 30, 40, 50, 60},
        {60, 50, 40, 30, 20, 10},
        {30, 30, 10, 60, 20, 20, 50, 40, 10},
        {20, 35, 30, 5, 40, 70, 50}, // absent ids between and around
    };
    for (const std::vector<int32_t>& order : orders)
    {
        // A new SerializedFile for each order, so that no blocks cached by the previous order help
        // the next.
        SerializedFile file;
        ASSERT_TRUE(OpenOnDisk(fixture, file, 16));
        LogCapture log;
        for (int32_t pathId : order)
        {
            // Tells the stored ids from those such as 35, 5 and 70, which must give no object, no
            // class and, as checked after the loop, no message.
            const bool present = pathId % 10 == 0 && pathId >= 10 && pathId <= 60;
            EXPECT_EQ(ReadValue(file, pathId), present ? pathId / 10 : -1) << pathId;
            EXPECT_EQ(file.IsAvailable(pathId), present) << pathId;
            EXPECT_EQ(file.GetClassID(pathId), present ? int(kClassSerializeTestObject) : -1) << pathId;
        }
        EXPECT_EQ(log.Text(), "");
    }
}

TEST_F(SerializedFileReadOrderTest, AnObjectReadAfterACorruptOneReadsClean)
{
    // Object 1 declares a label longer than its bytes: reported, its cursor out of bounds. Object 2,
    // in the same block, must not inherit that state.
    FileFixture fixture;
    // The length says 1000, but only 12 bytes follow it in the entry.
    fixture.objects.push_back({1, kClassSerializeTestObject, ByteBuilder().LE32(5).LE32(1000).Raw({'a', 'b', 0, 0}).LE32(0).LE32(0).bytes});
    fixture.objects.push_back({2, kClassSerializeTestObject, TestObjectBytes(8)});
    SerializedFile file;
    ASSERT_TRUE(OpenOnDisk(fixture, file, SerializedFileFormat::kFileCacheBlockSize));
    std::string firstMessages;
    {
        LogCapture log;
        // m_Value comes before the bad length, so it is read correctly and the object is still
        // handed back.
        EXPECT_EQ(ReadValue(file, 1), 5);
        firstMessages = log.Text();
    }
    EXPECT_TRUE(firstMessages.find("[Position out of bounds! ") != std::string::npos) << firstMessages;
    EXPECT_TRUE(firstMessages.find("Mismatched serialization in the builtin class 'SerializeTestObject'.") != std::string::npos) << firstMessages;
    {
        LogCapture log;
        EXPECT_EQ(ReadValue(file, 2), 8);
        EXPECT_EQ(log.Text(), "");
    }
    LogCapture log;
    EXPECT_EQ(ReadValue(file, 1), 5); // and again: the same messages
    // Equal text means that the second read started from a clean state and neither added nor
    // swallowed a message.
    EXPECT_EQ(log.Text(), firstMessages);
}

TEST_F(SerializedFileReadOrderTest, AReadBegunDuringAnotherReadsItsOwnObject)
{
    // Object 1 reads object 3 halfway through its own fields; blocks of 8 bytes put the two in
    // different blocks of a two-block cache.
    FileFixture fixture;
    // Object 1 lies at bytes 112 to 123, in blocks 14 and 15, and object 3 at 144 to 163, in
    // blocks 18 to 20. So between m_InnerPathId in block 14 and m_After in block 15, the inner
    // read passes through three blocks with a cache of two.
    fixture.objects.push_back({1, kClassNestingTestObject, ByteBuilder().LE32(11).LE32(3).LE32(33).bytes});
    fixture.objects.push_back({2, kClassSerializeTestObject, TestObjectBytes(2)});
    fixture.objects.push_back({3, kClassSerializeTestObject, TestObjectBytes(3)});
    SerializedFile file;
    ASSERT_TRUE(OpenOnDisk(fixture, file, 8));
    NestingTestObject::s_File = &file;
    LogCapture log;
    Object* object = nullptr;
    file.ReadObject(1, 0, kCreateObjectDefault, false, nullptr, object);
    // Reset before the first ASSERT, which leaves the function on failure; file is a local, and
    // the static must not keep its address.
    NestingTestObject::s_File = nullptr;
    ASSERT_NE(object, nullptr);
    auto* outer = static_cast<NestingTestObject*>(object);
    EXPECT_EQ(outer->m_Value, 11);
    EXPECT_EQ(outer->m_After, 33);
    ASSERT_NE(outer->m_Inner, nullptr);
    EXPECT_EQ(static_cast<SerializeTestObject*>(outer->m_Inner)->m_Value, 3);
    // One more plain read shows that the nesting left the file usable.
    EXPECT_EQ(ReadValue(file, 2), 2);
    EXPECT_EQ(log.Text(), "");
    DestroyObjectNow(object);
}

TEST(SerializedFile, LooksUpEveryEntryOfATableOutOfOrder)
{
    // Path ids 1, 3, 2: each is found, whether its neighbour was read before or not.
    FileFixture fixture;
    // Each value equals its path id, so an object taken from a neighbouring entry would show.
    for (int32_t pathId : {1, 3, 2})
        fixture.objects.push_back({pathId, kClassSerializeTestObject, TestObjectBytes(pathId)});
    MemoryFile memory(fixture.Build());
    LogCapture log;
    ASSERT_TRUE(memory.Open());
    EXPECT_EQ(ReadValue(memory.file, 3), 3);
    EXPECT_TRUE(memory.file.IsAvailable(2));
    EXPECT_EQ(ReadValue(memory.file, 2), 2);
    EXPECT_EQ(ReadValue(memory.file, 1), 1);
}

TEST(SerializedFile, LooksUpEveryEntryOfTablesWithAndWithoutGaps)
{
    // Class IDs 209 and 210 alternate, so a lookup that lands on a neighbour shows.
    struct Case
    {
        const char* what;
        std::vector<int32_t> pathIds;
    };
    // In the first two lists the ids run without a gap, so an id minus the first one is its index:
    // 9 - 7 = 2. That fails in the others: for 5 in {1, 5, 6, 7} it gives 4, one past the last
    // index.
    const Case cases[] = {
        {"gapless from 1", {1, 2, 3, 4, 5, 6}},
        {"gapless from 7", {7, 8, 9, 10}},
        {"a gap after the first", {1, 5, 6, 7}},
        {"gaps everywhere", {2, 3, 10, 11, 40}},
        {"negative ids", {-3, -2, -1, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileFixture fixture;
        for (size_t i = 0; i < c.pathIds.size(); ++i)
            fixture.objects.push_back({c.pathIds[i], i % 2 == 0 ? kClassSerializeTestObject : kClassSerializeTestAbstract, {}});
        MemoryFile memory(fixture.Build());
        ASSERT_TRUE(memory.Open());
        const SerializedFile& file = memory.file;
        // Backwards: no lookup is the one after another.
        for (size_t i = c.pathIds.size(); i-- > 0;)
        {
            int classId = -1;
            EXPECT_TRUE(file.GetAvailableClassID(c.pathIds[i], classId)) << c.pathIds[i];
            EXPECT_EQ(classId, i % 2 == 0 ? kClassSerializeTestObject : kClassSerializeTestAbstract) << c.pathIds[i];
        }
        const int32_t first = c.pathIds.front(), last = c.pathIds.back();
        // Includes ids just outside the range, one a whole table length above it, and the two
        // int32 limits, where subtracting the first id could overflow.
        for (int32_t absent : {first - 1, last + 1, last + int32_t(c.pathIds.size()), 0, INT32_MIN, INT32_MAX})
        {
            if (std::find(c.pathIds.begin(), c.pathIds.end(), absent) != c.pathIds.end())
                continue;
            EXPECT_FALSE(file.IsAvailable(absent)) << absent;
        }
        // Goes through each id in the range, so the holes are tested too, such as 4 to 9 and 12 to
        // 39 in the fourth list.
        for (int32_t pathId = first; pathId < last; ++pathId)
            EXPECT_EQ(file.IsAvailable(pathId), std::find(c.pathIds.begin(), c.pathIds.end(), pathId) != c.pathIds.end()) << pathId;
    }
}

TEST(ExternalReferenceBlockVector, EntriesStayPutAcrossBlocks)
{
    ExternalReferenceBlockVector references;
    ExternalReference reference;
    reference.pathName = "first";
    references.push_back(reference);
    const ExternalReference* first = &references[0];
    // Starts at 1 because "first" is entry 0, so entry i is named "file" plus i.
    for (int i = 1; i < 2500; i++)
    {
        reference.pathName = "file" + std::to_string(i);
        references.push_back(reference);
    }
    EXPECT_EQ(&references[0], first); // appending never moves an entry
    EXPECT_EQ(references[2499].pathName, "file2499");
    references.resize(1030);
    EXPECT_EQ(references.size(), 1030u);
    EXPECT_EQ(references[1029].pathName, "file1029");
    // Entry 1099 was "file1099" before the shrink to 1030. Growing again must give a new entry and
    // not bring the old name back.
    references.resize(1100);
    EXPECT_EQ(references[1099].pathName, ""); // regrown entries start empty
    references.clear();
    EXPECT_TRUE(references.empty());
}
