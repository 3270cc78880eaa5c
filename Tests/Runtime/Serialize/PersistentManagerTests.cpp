/*
 * Exercises the persistent manager, which pairs a file name and path id with an instance ID and
 * reads the object only when that ID is followed. Tests write small data files into a folder of
 * their own, ask FindLoadedObjectId for an ID, and dereference it to make the manager open the
 * file and build the object. References between files are checked in both directions, as are
 * closing, replacing and remapping streams, damaged files, and objects read on another thread. The
 * conversions between file references and instance IDs depend on the active-file stack, so those
 * tests hold an ActiveFile. The last two tests drive the Remapper alone, without any files.
 */
#include "SerializeTestSupport.h"

#include <thread>
#include <unistd.h>

#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// The data of one SerializeTestObject: m_Value, m_Label (aligned), m_Other as (m_FileID, m_PathID).
Bytes TestObjectData(int32_t value, const char* label, int32_t otherFileID, int32_t otherPathID)
{
    ByteBuilder b;
    const uint32_t length = uint32_t(std::strlen(label));
    b.LE32(uint32_t(value)).LE32(length);
    b.bytes.insert(b.bytes.end(), label, label + length);
    // Pads the label to a multiple of four. With "bb" the data is 4 + 4 + 2 = 10 bytes here and
    // grows to 12; the reference then brings it to 20. A label whose length is already a multiple
    // of four gets no padding.
    b.ZerosTo((b.Size() + 3) & ~size_t(3));
    b.LE32(uint32_t(otherFileID)).LE32(uint32_t(otherPathID));
    return b.bytes;
}

// Each test gets a fresh persistent manager and a folder of its own; objects it loaded are
// destroyed at the end, so no instance ID outlives its manager.
class PersistentManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID and the test name keep the folders apart when several test processes run
        // at once.
        m_Folder = testing::TempDir() + "persistent_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        MakeDirectories(m_Folder);
        InitPersistentManager(2);
    }

    void TearDown() override
    {
        std::vector<Object*> objects;
        FindAllObjectsOfClassAsObjects(kClassSerializeTestObject, &objects, false);
        // Objects from files have positive IDs; run-time ones are negative and are left to the
        // test that made them. This comes before the manager is destroyed, because destroying a
        // loaded object also updates the manager's record of its file.
        for (Object* object : objects)
            if (object->GetInstanceID() > 0)
                DestroyObjectNow(object);
        PersistentManager::Destroy();
        DeletePathRecursively(m_Folder);
    }

    std::string Path(const char* name) const { return m_Folder + name; }

    std::string WriteFile(const char* name, const FileFixture& fixture)
    {
        const std::string path = Path(name);
        Bytes bytes = fixture.Build();
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
        return path;
    }

    // File "b.assets": path id 3 = (7, "bb", none). File "a.assets": path id 1 = (42, "ab", b's 3)
    // through its one external reference, path id 5 = (5, "", none).
    void WriteTwoFiles()
    {
        // b is written first because a's list of external references needs its path. In a
        // reference, file id 0 means the file itself and 1 the first external entry, so (1, 3) in
        // a names path id 3 of b.
        FileFixture b;
        b.objects.push_back({3, kClassSerializeTestObject, TestObjectData(7, "bb", 0, 0)});
        m_PathB = WriteFile("b.assets", b);

        FileFixture a;
        a.objects.push_back({1, kClassSerializeTestObject, TestObjectData(42, "ab", 1, 3)});
        a.objects.push_back({5, kClassSerializeTestObject, TestObjectData(5, "", 0, 0)});
        a.externals.push_back({m_PathB});
        m_PathA = WriteFile("a.assets", a);
    }

    PersistentManager& Manager() { return GetPersistentManager(); }

    SerializeTestObject* Load(const std::string& pathName, int32_t localId)
    {
        // Two steps: FindLoadedObjectId only hands out an ID, even for a file that does not exist,
        // and DereferencePPtr does the reading. The cast is unchecked, so the path id must belong
        // to a SerializeTestObject or to nothing.
        return static_cast<SerializeTestObject*>(DereferencePPtr(Manager().FindLoadedObjectId(pathName, localId)));
    }

    std::string m_Folder;
    std::string m_PathA;
    std::string m_PathB;
};

// Holds the main mutex with the file on top of the active-file stack, as a load does.
class ActiveFile
{
public:
    ActiveFile(PersistentManager& manager, const std::string& pathName) : m_Manager(manager)
    {
        m_Manager.Lock();
        // The stream is fetched before the index is looked up: InsertPathName with false adds
        // nothing and answers -1 for a name the manager has not met, and a test may use the path
        // here for the first time.
        m_Manager.GetStreamByName(pathName);
        m_Manager.PushActiveFile(m_Manager.InsertPathName(pathName, false));
    }
    ~ActiveFile()
    {
        // The reverse of the constructor: the stack is changed back while the mutex is still held.
        m_Manager.PopActiveFile();
        m_Manager.Unlock();
    }

private:
    PersistentManager& m_Manager;
};
} // namespace

TEST_F(PersistentManagerTest, HandsOutEvenIDsFromTwoAndSkipsTheLowRangeWhenReserved)
{
    EXPECT_EQ(Manager().FindLoadedObjectId("sharedassets0.assets", 1), 2);
    EXPECT_EQ(Manager().FindLoadedObjectId("sharedassets0.assets", 2), 4);
    // Asked again: the same ID.
    EXPECT_EQ(Manager().FindLoadedObjectId("sharedassets0.assets", 1), 2);

    // Moves the next ID above the low range, from 6 to 10002. The second call below must not skip
    // again, so the next one is 10004.
    Manager().ReserveLowInstanceIDs();
    EXPECT_EQ(Manager().FindLoadedObjectId("sharedassets0.assets", 3), 10002);
    Manager().ReserveLowInstanceIDs();
    EXPECT_EQ(Manager().FindLoadedObjectId("sharedassets0.assets", 4), 10004);
}

TEST_F(PersistentManagerTest, PathNamesThatDifferInCaseShareOneFileAndKeepTheFirstSpelling)
{
    const int first = Manager().InsertPathName("Sharedassets0.assets", true);
    EXPECT_EQ(Manager().InsertPathName("sharedassets0.ASSETS", true), first);
    // With false the call is only a lookup, so an unknown name gives -1 instead of a new index.
    EXPECT_EQ(Manager().InsertPathName("level0", false), -1);
    EXPECT_EQ(Manager().PathIndexToPathName(first), "Sharedassets0.assets");
    EXPECT_EQ(Manager().FindLoadedObjectId("SHAREDASSETS0.assets", 9), Manager().FindLoadedObjectId("sharedassets0.assets", 9));

    ExternalReference reference = Manager().PathIndexToExternalReference(first);
    EXPECT_EQ(reference.pathName, "Sharedassets0.assets");
    EXPECT_EQ(reference.type, 0);
    // The four words combined by OR are zero only if each of them is zero.
    EXPECT_EQ(reference.guid[0] | reference.guid[1] | reference.guid[2] | reference.guid[3], 0u);
}

TEST_F(PersistentManagerTest, DefaultResourcePathIgnoresCaseButNotExtensions)
{
    EXPECT_TRUE(PersistentManager::DefaultResourcePath("Library/Vezer Default Resources"));
    EXPECT_TRUE(PersistentManager::DefaultResourcePath("library/vezer_web_old"));
    // The whole name has to match: an added extension fails here, and a missing library folder
    // fails below.
    EXPECT_FALSE(PersistentManager::DefaultResourcePath("library/vezer default resources.assets"));
    EXPECT_FALSE(PersistentManager::DefaultResourcePath("vezer default resources"));
}

TEST_F(PersistentManagerTest, LoadsObjectOnDemandAndFollowsItsReferenceIntoAnotherFile)
{
    WriteTwoFiles();
    // Asked before anything is loaded, so the test knows which ID the reference (1, 3) must turn
    // into when a's object is read.
    const int otherID = Manager().FindLoadedObjectId(m_PathB, 3);

    SerializeTestObject* object = Load(m_PathA, 1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 42);
    EXPECT_EQ(object->m_Label, "ab");
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(FindObjectByInstanceID(object->GetInstanceID()), object);
    // The reference got the ID handed out for b's object before; b is not opened yet.
    EXPECT_EQ(object->m_Other.GetInstanceID(), otherID);
    EXPECT_TRUE(Manager().IsStreamLoaded(m_PathA));
    EXPECT_FALSE(Manager().IsStreamLoaded(m_PathB));
    EXPECT_EQ(FindObjectByInstanceID(otherID), nullptr);

    // Following it opens b and reads its object.
    SerializeTestObject* other = static_cast<SerializeTestObject*>(object->m_Other.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetInstanceID(), otherID);
    EXPECT_EQ(other->m_Value, 7);
    EXPECT_EQ(other->m_Label, "bb");
    EXPECT_TRUE(Manager().IsStreamLoaded(m_PathB));
    EXPECT_EQ(other->m_Other.GetInstanceID(), 0);
    EXPECT_EQ(Manager().GetClassIDInFile(m_PathB, 3), kClassSerializeTestObject);
    // Path id 4 is not in b's object table, which is answered with -1 rather than a class.
    EXPECT_EQ(Manager().GetClassIDInFile(m_PathB, 4), -1);
}

TEST_F(PersistentManagerTest, FilesFromTheWriterLoadAndTheirReferencesLeadIntoEachOther)
{
    // Two run-time objects, the first referring to the second, saved into two files.
    SerializeTestObject* first = static_cast<SerializeTestObject*>(CreateObjectOfClass(kClassSerializeTestObject, 0, kMemBaseObject, kCreateObjectDefault));
    SerializeTestObject* second = static_cast<SerializeTestObject*>(CreateObjectOfClass(kClassSerializeTestObject, 0, kMemBaseObject, kCreateObjectDefault));
    first->m_Value = 11;
    first->m_Label = "first";
    first->m_Other = PPtr<Object>(second);
    second->m_Value = 22;
    second->m_Label = "second";
    const std::string firstPath = Path("first.assets");
    const std::string secondPath = Path("second.assets");
    struct Locator : SerializedFileWriter::ObjectLocator
    {
        bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) override
        {
            // Only the second object has a place; false tells the writer that it knows no file for
            // the ID.
            if (instanceID != secondID)
                return false;
            pathName = path;
            pathId = 9;
            return true;
        }
        int32_t secondID;
        std::string path;
    } locator;
    // Both fields must be set before firstFile writes, since the locator answers from them.
    locator.secondID = second->GetInstanceID();
    locator.path = secondPath;
    {
        // The second object refers to nothing, so its writer needs no locator. The first one's
        // writer uses the locator to turn the live pointer into an external reference to
        // secondPath, path id 9.
        SerializedFileWriter secondFile;
        ASSERT_TRUE(secondFile.AddObject(9, *second));
        ASSERT_TRUE(secondFile.WriteToFile(secondPath));
        SerializedFileWriter firstFile(&locator);
        ASSERT_TRUE(firstFile.AddObject(4, *first));
        ASSERT_TRUE(firstFile.WriteToFile(firstPath));
    }
    // With the live objects gone, the values checked below can only come from the files.
    DestroyObjectNow(first);
    DestroyObjectNow(second);

    SerializeTestObject* loaded = Load(firstPath, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_Label, "first");
    EXPECT_EQ(loaded->m_Other.GetInstanceID(), Manager().FindLoadedObjectId(secondPath, 9));
    EXPECT_FALSE(Manager().IsStreamLoaded(secondPath));
    SerializeTestObject* other = static_cast<SerializeTestObject*>(loaded->m_Other.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Value, 22);
    EXPECT_EQ(other->m_Label, "second");
}

TEST_F(PersistentManagerTest, ReferencesIntoAFileOpenedUnderAnotherSpellingReachTheSameObject)
{
    WriteTwoFiles();
    // b opened explicitly under an upper-case spelling of the name a's reference uses.
    std::string upper = m_PathB;
    // "b.assets" is 8 characters long, so just the file name changes and the folder keeps its
    // spelling. The real path is passed separately below, because a case-sensitive file system has
    // no file under the upper-case name.
    upper.replace(upper.size() - 8, 8, "B.ASSETS");
    ASSERT_TRUE(Manager().LoadExternalStream(upper, m_PathB));
    EXPECT_TRUE(Manager().IsFileLoaded(upper));

    SerializeTestObject* object = Load(m_PathA, 1);
    ASSERT_NE(object, nullptr);
    // The reference was stored under the lower-case name. Equal IDs show that both spellings lead
    // to one entry, so the object is not loaded twice.
    EXPECT_EQ(object->m_Other.GetInstanceID(), Manager().FindLoadedObjectId(upper, 3));
    SerializeTestObject* other = static_cast<SerializeTestObject*>(object->m_Other.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Value, 7);
}

TEST_F(PersistentManagerTest, PersistentPointersOfTheActiveFileBecomeInstanceIDs)
{
    WriteTwoFiles();
    // File ids mean something only relative to the file on top of the stack; here 0 stands for a
    // and 1 for b.
    ActiveFile active(Manager(), m_PathA);
    struct Case
    {
        int32_t fileID, pathID;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0},                                          // null
        {1, 0, 0},                                          // null into another file
        {0, 5, Manager().FindLoadedObjectId(m_PathA, 5)},   // the file itself
        {1, 3, Manager().FindLoadedObjectId(m_PathB, 3)},   // its first external reference
        {2, 3, 0},                                          // a file id the file does not have
        {-1, 3, 0},
    };
    // File ids past the list or below zero must give 0: a has one external reference, so 2 is
    // already out of range.
    for (const Case& c : cases)
    {
        FileAndLocalID reference{c.fileID, c.pathID};
        EXPECT_EQ(Manager().FileObjectIdToInstanceId(reference), c.expected) << c.fileID << ", " << c.pathID;
    }
}

TEST_F(PersistentManagerTest, WritingAReferenceToAnUnknownFileAddsOneExternalReferencePerFile)
{
    WriteTwoFiles();
    // c.assets is never written. Handing out IDs and storing references needs just its name, not
    // the file.
    const int inC1 = Manager().FindLoadedObjectId("c.assets", 4);
    const int inC2 = Manager().FindLoadedObjectId("c.assets", 9);
    const int inB = Manager().FindLoadedObjectId(m_PathB, 3);
    const int inA = Manager().FindLoadedObjectId(m_PathA, 5);

    ActiveFile active(Manager(), m_PathA);
    SerializedFile* fileA = Manager().GetStreamByName(m_PathA);
    ASSERT_NE(fileA, nullptr);
    ASSERT_EQ(fileA->GetExternalReferences().size(), 1u);

    struct Case
    {
        int instanceID;
        int32_t fileID, pathID;
    };
    // The order matters: inC1 makes the manager add c as file id 2, after b's 1, and inC2 must
    // reuse that entry. The last three, null, a run-time ID and an ID never handed out, are all
    // stored as (0, 0).
    const Case cases[] = {
        {inC1, 2, 4}, {inC2, 2, 9}, {inB, 1, 3}, {inA, 0, 5}, {0, 0, 0}, {-20, 0, 0}, {777776, 0, 0},
    };
    for (const Case& c : cases)
    {
        FileAndLocalID stored = Manager().InstanceIdToFileObjectId(c.instanceID);
        EXPECT_EQ(stored.fileID, c.fileID) << c.instanceID;
        EXPECT_EQ(stored.pathID, c.pathID) << c.instanceID;
    }
    // One entry was added for c although two references into it were stored.
    ASSERT_EQ(fileA->GetExternalReferences().size(), 2u);
    EXPECT_EQ(fileA->GetExternalReferences()[1].pathName, "c.assets");
    // And read back, the new file id leads to c.
    EXPECT_EQ(Manager().FileObjectIdToInstanceId(FileAndLocalID{2, 9}), inC2);
}

TEST_F(PersistentManagerTest, UnusedStreamsCloseAndReopenWhenTheirObjectsAreNeeded)
{
    WriteTwoFiles();
    FileFixture kept;
    kept.objects.push_back({2, kClassSerializeTestObject, TestObjectData(1, "k", 0, 0)});
    const std::string keptPath = WriteFile("kept.assets", kept);
    // A stream opened explicitly stays open through UnloadUnusedStreams, unlike a, which is opened
    // on demand by the load below.
    ASSERT_TRUE(Manager().LoadExternalStream("kept", keptPath));

    SerializeTestObject* object = Load(m_PathA, 1);
    ASSERT_NE(object, nullptr);
    const int otherID = object->m_Other.GetInstanceID();
    {
        LogCapture log;
        Manager().UnloadUnusedStreams();
        // a is the one closed and "kept" the one left. b does not count, since nothing has
        // followed the reference into it yet.
        EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n")) << log.Text();
    }
    EXPECT_FALSE(Manager().IsStreamLoaded(m_PathA));
    EXPECT_TRUE(Manager().IsStreamLoaded("kept"));
    // The object stays, its reference still names b's object, and following it opens b.
    EXPECT_EQ(Manager().FindLoadedObjectId(m_PathB, 3), otherID);
    SerializeTestObject* other = static_cast<SerializeTestObject*>(object->m_Other.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Value, 7);
    // a's other object reopens a.
    SerializeTestObject* second = Load(m_PathA, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, 5);
    EXPECT_TRUE(Manager().IsStreamLoaded(m_PathA));

    // An explicit unload does close it, which the sweep above did not.
    Manager().UnloadExternalStream("kept");
    EXPECT_FALSE(Manager().IsStreamLoaded("kept"));
    EXPECT_FALSE(Manager().IsFileLoaded("kept"));
}

TEST_F(PersistentManagerTest, DestroyingALoadedObjectMarksItDestroyedInItsFile)
{
    WriteTwoFiles();
    SerializeTestObject* object = Load(m_PathA, 5);
    ASSERT_NE(object, nullptr);
    // Copied out first, because the object cannot be asked for its ID once it is destroyed.
    const int id = object->GetInstanceID();
    EXPECT_TRUE(Manager().IsInstanceIdOnDisk(id));

    DestroyObjectNow(object);
    // The ID must stop counting as loadable; otherwise the dereference below would read the object
    // from the file again.
    EXPECT_FALSE(Manager().IsInstanceIdOnDisk(id));
    EXPECT_EQ(DereferencePPtr(id), nullptr);
    EXPECT_EQ(Manager().GetClassIDInFile(m_PathA, 5), -1);
    // The pair is forgotten: the path id gets a new ID, and nothing loads under it.
    const int again = Manager().FindLoadedObjectId(m_PathA, 5);
    EXPECT_NE(again, id);
    EXPECT_EQ(DereferencePPtr(again), nullptr);
}

TEST_F(PersistentManagerTest, UnloadStreamForgetsTheFilesIDsAndCollectsOnlyLoadedOnes)
{
    WriteTwoFiles();
    SerializeTestObject* object = Load(m_PathA, 1);
    ASSERT_NE(object, nullptr);
    // Handing out an ID loads nothing, so path id 5 must be absent from the collected set.
    Manager().FindLoadedObjectId(m_PathA, 5); // known, never loaded

    std::set<int32_t> loaded;
    Manager().GetLoadedInstanceIDsOfFile(m_PathA, loaded);
    EXPECT_EQ(loaded, std::set<int32_t>{object->GetInstanceID()});

    EXPECT_FALSE(Manager().UnloadStream("never named"));
    EXPECT_TRUE(Manager().UnloadStream(m_PathA));
    loaded.clear();
    Manager().GetLoadedInstanceIDsOfFile(m_PathA, loaded);
    EXPECT_TRUE(loaded.empty());
    // The object itself outlives its stream and keeps its old ID, but the pair is forgotten, so
    // path id 1 gets a different one. TearDown still finds the object by class and destroys it.
    EXPECT_NE(Manager().FindLoadedObjectId(m_PathA, 1), object->GetInstanceID());
}

TEST_F(PersistentManagerTest, MissingAndCorruptFilesGiveNoObjects)
{
    LogCapture log;
    EXPECT_EQ(Load(Path("missing.assets"), 1), nullptr);
    EXPECT_FALSE(Manager().IsStreamLoaded(Path("missing.assets")));
    // An ID is handed out for the missing file all the same; it simply is not on disk.
    EXPECT_FALSE(Manager().IsInstanceIdOnDisk(Manager().FindLoadedObjectId(Path("missing.assets"), 1)));
    EXPECT_EQ(log.Text(), "");

    // A header that promises more metadata than the file holds, and a table whose object count
    // cannot fit in what is left.
    ByteBuilder truncated;
    // The first word claims 0x1000 = 4096 bytes of metadata, while the whole file is 40 bytes
    // long.
    truncated.BE32(0x1000).BE32(40).BE32(9).BE32(32).U8(0).Raw({0, 0, 0}).ZerosTo(40);
    ASSERT_TRUE(WriteBytesToFile(truncated.bytes.data(), truncated.Size(), Path("truncated.assets")));
    FileFixture huge;
    Bytes hugeBytes = huge.Build();
    // The object count of an empty table is the fourth word after the version text and platform.
    const size_t countAt = 20 + 8 + 4 + 4 + 4;
    // The offset adds up to 40. Index 3 is the highest byte of the little-endian count, so zero
    // objects become 0x7F000000, more than two billion.
    hugeBytes[countAt + 3] = 0x7F;
    ASSERT_TRUE(WriteBytesToFile(hugeBytes.data(), hugeBytes.size(), Path("huge.assets")));

    EXPECT_EQ(Load(Path("truncated.assets"), 1), nullptr);
    EXPECT_EQ(Load(Path("huge.assets"), 1), nullptr);
    EXPECT_FALSE(Manager().IsStreamLoaded(Path("huge.assets")));
    EXPECT_TRUE(log.Contains("because it is corrupted")) << log.Text();
    // An explicit open of the damaged file must also fail, and must not leave the name "huge"
    // occupied.
    EXPECT_FALSE(Manager().LoadExternalStream("huge", Path("huge.assets")));
    EXPECT_FALSE(Manager().IsFileLoaded("huge"));
}

TEST_F(PersistentManagerTest, LoadingAnOccupiedSlotAgainReportsItAndReadsTheNewFile)
{
    WriteTwoFiles();
    FileFixture replacement;
    replacement.objects.push_back({5, kClassSerializeTestObject, TestObjectData(99, "new", 0, 0)});
    const std::string replacementPath = WriteFile("replacement.assets", replacement);

    ASSERT_TRUE(Manager().LoadExternalStream("bundle", m_PathA));
    LogCapture log;
    // The second load logs a message but still succeeds and takes over the slot: path id 5 then
    // gives 99 from the replacement, not the 5 stored in a.
    EXPECT_TRUE(Manager().LoadExternalStream("bundle", replacementPath));
    EXPECT_TRUE(log.Contains("Tryng to load a stream which is already loaded.")) << log.Text();
    // The variant with an offset refuses an occupied slot instead, and the replacement stays
    // readable under the name.
    EXPECT_FALSE(Manager().LoadExternalStreamAtOffset("bundle", replacementPath, kSerializedFileOpened, 0));
    SerializeTestObject* object = Load("bundle", 5);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 99);
}

TEST_F(PersistentManagerTest, OpensFilesHeldInMemoryBlocksAndAtOffsetsInsideOtherFiles)
{
    WriteTwoFiles();
    FileFixture fixture;
    fixture.objects.push_back({6, kClassSerializeTestObject, TestObjectData(61, "mem", 0, 0)});
    // Sixteen filler bytes come before the file, so reading from position 0 would not find a valid
    // header. The same bytes serve the memory test and, written out, the offset test.
    Bytes bytes(16, 0xEE);
    Bytes file = fixture.Build();
    bytes.insert(bytes.end(), file.begin(), file.end());

    uint8_t* blocks[] = {bytes.data()};
    // The size passed counts the filler too: it is the length of the whole buffer, not of the data
    // file alone.
    ASSERT_TRUE(Manager().LoadStreamFromMemory("memory", blocks, 16, bytes.size()));
    SerializeTestObject* fromMemory = Load("memory", 6);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->m_Label, "mem");

    const std::string packed = Path("packed.bin");
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), packed));
    ASSERT_TRUE(Manager().LoadExternalStreamAtOffset("packed", packed, kSerializedFileOpened, 16));
    SerializeTestObject* atOffset = Load("packed", 6);
    ASSERT_NE(atOffset, nullptr);
    EXPECT_EQ(atOffset->m_Value, 61);

    Manager().UnloadUnusedStreams(); // both are kept
    EXPECT_TRUE(Manager().IsStreamLoaded("memory"));
    EXPECT_TRUE(Manager().IsStreamLoaded("packed"));
    // Closed here while the buffer still exists; the local bytes are gone by the time TearDown
    // destroys the manager.
    Manager().UnloadExternalStream("memory");
}

TEST_F(PersistentManagerTest, PathRemapsRedirectOpensUntilRemoved)
{
    WriteTwoFiles();
    // Set in mixed case and looked up in lower case below, so remaps ignore case as path names do.
    Manager().SetPathRemap("Library/Vezer Default Resources", m_PathA);
    EXPECT_EQ(Manager().RemapPath("library/vezer default resources"), m_PathA);
    SerializeTestObject* object = Load("library/vezer default resources", 1);
    ASSERT_NE(object, nullptr);
    // Built-in resources carry every hide flag.
    EXPECT_EQ(object->GetHideFlags(), kHideInHierarchy | kHideInspector | kDontSave | kNotEditable);

    Manager().SetPathRemap("library/vezer default resources", "");
    // With the remap gone, the name resolves to its own absolute path again.
    EXPECT_EQ(Manager().RemapPath("library/vezer default resources"), MakeAbsolutePath("library/vezer default resources"));
}

TEST_F(PersistentManagerTest, ObjectReadOnAnotherThreadIsIntegratedByItsFirstMainThreadUse)
{
    WriteTwoFiles();
    const int id = Manager().FindLoadedObjectId(m_PathA, 5);
    Object* fromThread = nullptr;
    // The thread needs its memory set up before it creates an object, and torn down after its last
    // use of the engine.
    std::thread loader([&] {
        SetUpCurrentThreadMemory();
        fromThread = ObjectForInstanceIDAnyThread(id);
        TearDownCurrentThreadMemory();
    });
    // Joining first makes the thread's write to fromThread visible here.
    loader.join();
    ASSERT_NE(fromThread, nullptr);
    // The object is complete but not in the registry. The manager holds it for the main thread,
    // and it already counts as loaded and on disk.
    EXPECT_EQ(FindObjectByInstanceID(id), nullptr);
    EXPECT_TRUE(Manager().HasThreadLoadedObjects());
    EXPECT_TRUE(Manager().IsLoadingOrThreadLoaded(id));
    EXPECT_TRUE(Manager().IsInstanceIdOnDisk(id));
    EXPECT_EQ(Manager().FindThreadLoadedObject(id), fromThread);

    // The first use on the main thread registers the waiting object. The same pointer comes back,
    // so the file is not read a second time, and the manager's waiting list is empty afterwards.
    EXPECT_EQ(DereferencePPtr(id), fromThread);
    EXPECT_EQ(FindObjectByInstanceID(id), fromThread);
    EXPECT_FALSE(Manager().HasThreadLoadedObjects());
    EXPECT_EQ(static_cast<SerializeTestObject*>(fromThread)->m_Value, 5);
    EXPECT_TRUE((static_cast<SerializeTestObject*>(fromThread)->m_LastReadOptions & kTransferThreadedLoad) != 0);
}

TEST(RemapperTest, IDsOfTheActiveBlockFollowPathIdsAndAreNotRecorded)
{
    Remapper remapper;
    remapper.SetHighestInstanceID(100);
    const int32_t start = remapper.GetHighestInstanceID() + 2;
    // Reserves two IDs for each of seven path ids: the block runs from 102 to 102 + 14 = 116.
    remapper.SetHighestInstanceID(start + 2 * 7);
    remapper.SetActiveBlock(start, remapper.GetHighestInstanceID(), 3);

    // Inside the block an ID is start + 2 * path id: 1 gives 104 and 7 gives 116, the last ID
    // reserved.
    EXPECT_EQ(remapper.GetOrCreateInstanceID({3, 1}), 104);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({3, 7}), 116);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({-1, 7}), 0);
    EXPECT_EQ(remapper.GetRecordedCount(), 0u);
    FileObjectId id;
    // The same rule backwards: (106 - 102) / 2 = 2, with the file index taken from the block.
    ASSERT_TRUE(remapper.InstanceIDToFileObjectId(106, id));
    EXPECT_EQ(id.serializedFileIndex, 3);
    EXPECT_EQ(id.localId, 2);
    // Another file's objects are recorded above the block.
    EXPECT_EQ(remapper.GetOrCreateInstanceID({4, 1}), 118);

    // IDs of the block exist only while it is active. Afterwards 106 means nothing, and path id 1
    // of file 3 gets the next free ID, 120, instead of 104.
    remapper.ClearActiveBlock();
    EXPECT_FALSE(remapper.InstanceIDToFileObjectId(106, id));
    EXPECT_EQ(id.serializedFileIndex, -1);
    EXPECT_EQ(remapper.GetOrCreateInstanceID({3, 1}), 120);
}

// Path ids come from files: one outside the active block (any int, also near the top of the range
// or negative) maps to no ID instead of overflowing onto another object's; a remapper whose IDs are
// used up refuses a new one and keeps those it gave.
TEST(RemapperTest, PathIdsThatCannotMapToAnInstanceIDGiveNone)
{
    Remapper remapper;
    remapper.SetHighestInstanceID(100);
    remapper.SetActiveBlock(102, 116, 3);
    // Plain 32-bit arithmetic would wrap: twice INT32_MIN becomes 0 and would land on 102, the
    // start of the block. Path id 8 would give 118, just past the end at 116, and -1 would give
    // 100, just before the start.
    for (const int32_t pathId : {INT32_MAX, INT32_MAX - 1, 0x40000000, 0x3FFFFFFF, 8, -1, -2, INT32_MIN})
        EXPECT_EQ(remapper.GetOrCreateInstanceID({3, pathId}), 0) << pathId;
    EXPECT_EQ(remapper.GetOrCreateInstanceID({3, 7}), 116);
    remapper.ClearActiveBlock();

    // Leaves room for exactly one more even ID, INT32_MAX - 1. Outside an active block the path id
    // is only recorded, so INT32_MAX is fine as one.
    remapper.SetHighestInstanceID(INT32_MAX - 3);
    const int32_t last = remapper.GetOrCreateInstanceID({4, INT32_MAX});
    EXPECT_EQ(last, INT32_MAX - 1);
    LogCapture log;
    // Another step of two would overflow, so the request is refused with 0 and a log message. The
    // pair recorded before keeps its ID, and the highest ID does not move.
    EXPECT_EQ(remapper.GetOrCreateInstanceID({4, 1}), 0);
    EXPECT_TRUE(log.Contains("No instance ID is left for path ID 1 of a data file")) << log.Text();
    EXPECT_EQ(remapper.GetOrCreateInstanceID({4, INT32_MAX}), last);
    EXPECT_EQ(remapper.GetHighestInstanceID(), INT32_MAX - 1);
}
