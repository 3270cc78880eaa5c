/*
 * Checks how files read on a loading thread become live objects on the main thread. A test writes
 * a small asset file, runs a batch or whole-file load that leaves finished records waiting in the
 * manager, and then integrates them by budget, one by one or in a single complete call. Between
 * these steps it compares instance IDs, registration and the recorded wake events. The static wake
 * hooks of LevelTestAsset let a test hold or observe the load at a chosen object, from whichever
 * thread wakes it. The order matters throughout: read first, integrate second, and only the second
 * step makes an object findable by its ID.
 */
#include "LevelLoadingTestSupport.h"
#include "SerializeTestSupport.h"

#include <atomic>
#include <thread>

#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
class PersistentManagerThreadedTest : public LevelLoadingTest
{
protected:
    // A file of test assets named after their path ids ("a1", "a2" ...); asset k's m_Other refers
    // to the asset given in references (path id k -> path id), m_Value is 10 x path id.
    std::string WriteAssets(const char* name, const std::vector<int32_t>& pathIds, const std::map<int32_t, int32_t>& references = {})
    {
        TestFileSet set;
        TestFileBuilder file(set, Path(name));
        std::map<int32_t, LevelTestAsset*> assets;
        for (int32_t pathId : pathIds)
        {
            LevelTestAsset* asset = MakeObject<LevelTestAsset>();
            asset->SetName(("a" + std::to_string(pathId)).c_str());
            asset->m_Value = 10 * pathId;
            assets[pathId] = asset;
            file.Add(pathId, *asset);
        }
        // References are set in a second pass, once every listed asset exists, so one may point to
        // an asset that comes later in the list, as 5 -> 69 does. Both ends of a reference must be
        // listed in pathIds: the map's operator[] would otherwise insert a null pointer that is
        // then dereferenced.
        for (const auto& [from, to] : references)
            assets[from]->m_Other = PPtr<Object>(assets[to]->GetInstanceID());
        EXPECT_TRUE(file.Write(Path(name)));
        // With the originals gone, an asset that a test finds live afterwards can only have come
        // from the written file.
        DestroyRunTimeObjects();
        return Path(name);
    }

    PersistentManager& Manager() { return GetPersistentManager(); }
    // Gives the ID under which the object will be known, without loading it: the tests ask for IDs
    // first and still find the objects not live until a load and its integration have run.
    int IdOf(const std::string& path, int32_t pathId) { return Manager().FindLoadedObjectId(path, pathId); }
    // Live means registered under its ID. An object that has only been read on a loading thread
    // does not count yet and is found through FindThreadLoadedObject instead.
    static bool IsLive(int instanceID) { return FindObjectByInstanceID(instanceID) != nullptr; }
};

// The target is the vector given to LoadProgress next to this callback, so the vector has to
// outlive the progress object. One entry is added per report, which lets the tests count reports
// as well as compare their values.
void RecordProgress(void* target, float value)
{
    static_cast<std::vector<float>*>(target)->push_back(value);
}

// Gives up silently after 5000 sleeps of a millisecond, about five seconds, so a missed signal
// shows up in the expectations that follow instead of blocking here forever.
void WaitFor(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 5000 && !flag.load(); ++i)
        Thread::SleepSeconds(0.001);
}
} // namespace

TEST_F(PersistentManagerThreadedTest, IntegrationStallsBehindAnUnfinishedRecordThenTakesOneReadyRecordPerZeroBudget)
{
    const std::string path = WriteAssets("assets.assets", {1, 2, 3});
    const int a = IdOf(path, 1), b = IdOf(path, 2), c = IdOf(path, 3);
    // The hook and the loader thread use both flags by reference, so they must stay in scope until
    // the loader is joined.
    std::atomic<bool> bLoaded{false}, release{false};
    // a's awake on the loading thread reads b (whose record is added after a's and completes
    // first), then waits: a's record stays unfinished at the head of the list.
    LevelTestAsset::s_OnLoadingThreadAwake = [&](LevelTestAsset& asset) {
        // Loading b wakes it on this same thread and enters the hook again. The name check lets
        // that nested call return at once; without it the hook would go on calling itself and a
        // would not get to its wait.
        if (std::string(asset.GetName()) != "a1")
            return;
        GetPersistentManager().LoadObject(b);
        bLoaded = true;
        WaitFor(release);
    };

    std::thread loader([&] {
        // b is left out of the batch on purpose: it gets its record only because a's hook loads
        // it, which places it between a and c.
        const int32_t ids[] = {a, c};
        GetPersistentManager().LoadObjectsThreaded(ids, 2, nullptr);
    });
    WaitFor(bLoaded);
    // SetIntegrationMode returns only when everything waiting has been integrated, and that is the
    // main thread's work. Called from here directly, it would wait for the very thread it is
    // blocking.
    std::thread enabler([&] { GetPersistentManager().SetIntegrationMode(); });

    {
        LogCapture log;
        // The enabler may not have switched the mode on yet, so the call is repeated until the
        // message appears. The budget of a full second is ample for three small assets, which
        // leaves the unfinished head as the reason nothing is integrated.
        for (int i = 0; i < 5000 && !log.Contains("Stalling Integration because ThreadAwake for object is not completed"); ++i)
        {
            Manager().IntegrateAll(1.0);
            Thread::SleepSeconds(0.001);
        }
        EXPECT_TRUE(log.Contains("Stalling Integration because ThreadAwake for object is not completed"));
        // Asking for the object by ID does not get round the rule: a record whose wake on the
        // loading thread is still running yields null and an error.
        EXPECT_EQ(Manager().IntegrateObject(a), nullptr);
        EXPECT_TRUE(log.Contains("Internal thread activation error. Activating object that has not been fully thread loaded."));
    }
    EXPECT_FALSE(IsLive(b)) << "nothing behind the unfinished head is integrated";
    EXPECT_NE(Manager().FindThreadLoadedObject(b), nullptr);
    EXPECT_EQ(Manager().FindThreadLoadedObject(a), nullptr) << "its awake on the loading thread has not finished";

    release = true;
    loader.join();
    // The join comes first so that the last wakes on the loading thread are logged before the
    // clear. The comparison at the end then sees main-thread wakes only.
    LevelEvents().clear();
    // Each row is the state of a, b and c after one more call. A budget of zero still takes one
    // ready record, so the list always moves on, and it does so in the order the records were
    // added: a, then b, then c.
    const std::vector<std::vector<bool>> liveAfterEachCall = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (const std::vector<bool>& expected : liveAfterEachCall)
    {
        Manager().IntegrateAll(0.0);
        EXPECT_EQ((std::vector<bool>{IsLive(a), IsLive(b), IsLive(c)}), expected);
    }
    // Joined only now because the enabler waits for the list to become empty; a join before the
    // three calls above would block the thread that has to empty it.
    enabler.join();
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"a1 awake 3", "a2 awake 3", "a3 awake 3"}));
    EXPECT_FALSE(Manager().HasThreadLoadedObjects());
}

// A reference followed on the loading thread (a terrain reading its textures) loads its object as
// the batch's own are loaded: read and woken for that thread there, registered and woken on the
// main thread with the batch (where a texture reaches the device).
TEST_F(PersistentManagerThreadedTest, AReferenceFollowedOnTheLoadingThreadIsIntegratedOnTheMainThread)
{
    const std::string path = WriteAssets("assets.assets", {1, 2}, {{1, 2}});
    const int a = IdOf(path, 1), b = IdOf(path, 2);
    // Plain variables are enough here: they are written on the loader thread and read only after
    // its join, which orders the two.
    Object* followed = nullptr;
    bool followedWhileUnregistered = false;
    LevelTestAsset::s_OnLoadingThreadAwake = [&](LevelTestAsset& asset) {
        if (std::string(asset.GetName()) != "a1")
            return;
        // The reference is resolved while b has no registered object, so the pointer has to come
        // from a load nested in a's own wake.
        followed = asset.m_Other.Get();
        followedWhileUnregistered = !IsLive(b);
    };
    std::vector<bool> awakeOnMainThread;
    LevelTestAsset::s_OnAwake = [&](LevelTestAsset&) { awakeOnMainThread.push_back(CurrentThread::IsMainThread()); };
    LevelEvents().clear();

    std::thread loader([&] {
        const int32_t ids[] = {a};
        GetPersistentManager().LoadObjectsThreaded(ids, 1, nullptr);
    });
    loader.join();
    // The hooks are static but hold references to this test's locals, so each is reset before
    // those go out of scope.
    LevelTestAsset::s_OnLoadingThreadAwake = nullptr;
    ASSERT_NE(followed, nullptr);
    EXPECT_TRUE(followedWhileUnregistered);
    EXPECT_FALSE(IsLive(b)) << "only the main thread registers it";
    EXPECT_EQ(Manager().FindThreadLoadedObject(b), followed);

    Manager().AwakeThreadLoaded();
    LevelTestAsset::s_OnAwake = nullptr;
    EXPECT_EQ(FindObjectByInstanceID(b), followed);
    ASSERT_EQ(LevelEvents().size(), 4u);
    // rfind with position 0 matches only at the start of the line, which leaves the thread name
    // after it open. a1's line comes before a2's even though a2 is read from inside a1's wake
    // hook.
    EXPECT_EQ(LevelEvents()[0].rfind("a1 thread ", 0), 0u);
    EXPECT_EQ(LevelEvents()[1].rfind("a2 thread ", 0), 0u);
    EXPECT_EQ(LevelEvents()[2], "a1 awake 3");
    EXPECT_EQ(LevelEvents()[3], "a2 awake 3");
    EXPECT_EQ(awakeOnMainThread, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Manager().HasThreadLoadedObjects());
}

TEST_F(PersistentManagerThreadedTest, BatchLoadSkipsLoadedAndUnknownIDsAndAdvancesProgressOncePerID)
{
    const std::string path = WriteAssets("assets.assets", {1, 2});
    const int loaded = IdOf(path, 1), fresh = IdOf(path, 2);
    // Dereferencing loads path id 1 at once on the main thread, so the batch below meets one ID
    // that is already live.
    ASSERT_NE(DereferencePPtr(loaded), nullptr);
    LevelEvents().clear();

    std::vector<float> reported;
    // The reports run up to 0.5 over a total of 4 steps, so each ID adds 0.5 x 1/4 = 0.125,
    // including the IDs for which nothing is read. A skipped ID that did not advance would leave
    // the bar short of its end.
    LoadProgress progress(&RecordProgress, &reported, 0.5f, 4.0f);
    // In order: already live, readable, the null ID and an ID that belongs to no file.
    const int32_t ids[] = {loaded, fresh, 0, 999998};
    Manager().LoadObjectsThreaded(ids, 4, &progress);
    EXPECT_EQ(reported, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_FALSE(IsLive(fresh));

    Manager().AwakeThreadLoaded();
    EXPECT_TRUE(IsLive(fresh));
    EXPECT_TRUE(FindObjectByInstanceID(fresh)->IsPersistent());
    // Only the object read here is read and woken.
    ASSERT_EQ(LevelEvents().size(), 2u);
    EXPECT_EQ(LevelEvents()[0].rfind("a2 thread ", 0), 0u);
    EXPECT_EQ(LevelEvents()[1], "a2 awake 3");

    std::vector<float> none;
    // With a total of zero there is no fraction to compute, so the first advance reports the full
    // scale of 1.
    LoadProgress empty(&RecordProgress, &none, 1.0f, 0.0f);
    empty.Advance(1.0f);
    EXPECT_EQ(none, std::vector<float>{1.0f}) << "a load of nothing is complete";
}

TEST_F(PersistentManagerThreadedTest, FileLoadedAsABlockGetsConsecutiveIDsAfterTheHighestAndResolvesItsReferences)
{
    const std::string path = WriteAssets("level.assets", {1, 2, 7}, {{7, 1}});
    Manager().Lock();
    // The highest ID decides where the block begins. From 100, path id k gets 102 + 2k: 1 -> 104,
    // 2 -> 106 and 7 -> 116. The spacing follows the path ids and not the positions in the list,
    // so the gap between 2 and 7 stays open in the IDs too.
    Manager().GetRemapper().SetHighestInstanceID(100);
    Manager().Unlock();

    std::vector<int32_t> pathIds, ids;
    std::vector<float> reported;
    LoadProgress progress(&RecordProgress, &reported, 1.0f, 0.0f);
    // A count of -1 with an empty path id list asks for the whole file. The call then fills both
    // vectors in parallel, path id and instance ID at the same index, and returns 0 for success.
    ASSERT_EQ(Manager().LoadFileCompletely(path, pathIds, ids, -1, true, &progress), 0);
    EXPECT_EQ(pathIds, (std::vector<int32_t>{1, 2, 7}));
    EXPECT_EQ(ids, (std::vector<int32_t>{104, 106, 116}));
    EXPECT_EQ(Manager().GetRemapper().GetHighestInstanceID(), 116);
    // The progress was created with a total of 0; the load itself sets it to the number of objects
    // it found.
    EXPECT_EQ(progress.total, 3.0f);
    EXPECT_EQ(reported.back(), 1.0f);

    Manager().AwakeThreadLoaded();
    auto* seventh = dynamic_cast<LevelTestAsset*>(FindObjectByInstanceID(116));
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->m_Value, 70);
    // The file's reference to path id 1 has become that object's block ID, 104.
    EXPECT_EQ(seventh->m_Other.GetInstanceID(), 104);
    EXPECT_FALSE(seventh->IsPersistent());
    // Block IDs are not remembered: a later ID of the file comes after the block.
    EXPECT_EQ(IdOf(path, 1), 118);
}

// A block of many objects is read chunk by chunk: every record ends complete, whichever chunk it
// was in, and references across chunks resolve.
TEST_F(PersistentManagerThreadedTest, FileLoadedAsABlockOfManyObjectsCompletesEveryRecord)
{
    std::vector<int32_t> written;
    for (int32_t pathId = 1; pathId <= 70; ++pathId)
        written.push_back(pathId);
    // 5 and 69 refer to each other, so one of the two references points forward to an object that
    // is read much later.
    const std::string path = WriteAssets("many.assets", written, {{5, 69}, {69, 5}});
    std::vector<int32_t> pathIds, ids;
    std::vector<float> reported;
    LoadProgress progress(&RecordProgress, &reported, 1.0f, 0.0f);
    ASSERT_EQ(Manager().LoadFileCompletely(path, pathIds, ids, -1, true, &progress), 0);
    ASSERT_EQ(ids.size(), 70u);
    EXPECT_EQ(reported.size(), 70u);
    EXPECT_EQ(reported.back(), 1.0f);

    // Integrated one by one, a record whose read is not complete is refused with an error.
    {
        LogCapture log;
        // Samples from the start, the middle and the end of the block. The refusal of an
        // incomplete record is both a null result and a logged error, and both are checked.
        for (const size_t i : {size_t(0), size_t(31), size_t(32), size_t(69)})
            EXPECT_NE(Manager().IntegrateObject(ids[i]), nullptr) << i;
        EXPECT_EQ(log.Text(), "");
    }
    Manager().AwakeThreadLoaded();
    // Four objects are already integrated at this point; a total of exactly 70 shows that the
    // complete call takes the rest and makes no second copy of those four.
    EXPECT_EQ(FindAllObjectsOfClass(kClassLevelTestAsset, nullptr, false), 70);
    // Path ids begin at 1 and indices at 0, so ids[4] belongs to path id 5 and ids[68] to path id
    // 69.
    auto* fifth = dynamic_cast<LevelTestAsset*>(FindObjectByInstanceID(ids[4]));
    auto* last = dynamic_cast<LevelTestAsset*>(FindObjectByInstanceID(ids[68]));
    ASSERT_NE(fifth, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(fifth->m_Other.GetInstanceID(), ids[68]);
    EXPECT_EQ(last->m_Other.GetInstanceID(), ids[4]);
    EXPECT_EQ(last->m_Value, 690);
}

TEST_F(PersistentManagerThreadedTest, AFileLoadedAsABlockAgainTakesItsPreviousIDsOnceTheyAreFree)
{
    const std::string path = WriteAssets("again.assets", {1, 2, 3});
    // Each call starts with empty vectors, so the IDs returned are the manager's choice and owe
    // nothing to an earlier call.
    const auto loadAsBlock = [&] {
        std::vector<int32_t> pathIds, ids;
        EXPECT_EQ(Manager().LoadFileCompletely(path, pathIds, ids, -1, true, nullptr), 0);
        Manager().AwakeThreadLoaded();
        return ids;
    };
    const auto destroy = [](const std::vector<int32_t>& ids) {
        for (int32_t id : ids)
            DestroyObjectNow(FindObjectByInstanceID(id));
    };
    const std::vector<int32_t> first = loadAsBlock();
    ASSERT_EQ(first.size(), 3u);
    destroy(first);
    EXPECT_EQ(loadAsBlock(), first) << "the previous block is free: its IDs again";
    // With one object of the block still alive, a load of the file takes new IDs.
    const std::vector<int32_t> kept = {first[1]};
    destroy({first[0], first[2]});
    const std::vector<int32_t> third = loadAsBlock();
    ASSERT_EQ(third.size(), 3u);
    // One occupied ID rules out the whole block. The new one starts above the last ID of the
    // first, so the IDs of the two destroyed neighbours are not mixed into it.
    EXPECT_GT(third[0], first[2]);
    EXPECT_NE(FindObjectByInstanceID(kept[0]), nullptr);
    destroy(third);
    destroy(kept);
    // The kept object was the last one holding the first block. With it gone that block is used
    // again, even though the third load is the more recent one.
    EXPECT_EQ(loadAsBlock(), first) << "the first block is free again";
}

TEST_F(PersistentManagerThreadedTest, FileLoadOfAMissingOrCorruptFileFailsAndLeavesTheOutputs)
{
    // The outputs start with values that no load here would produce, so any write to them before
    // the failure would show.
    std::vector<int32_t> pathIds{5}, ids{9};
    EXPECT_EQ(Manager().LoadFileCompletely(Path("missing.assets"), pathIds, ids, -1, true, nullptr), 1);

    // 64 equal bytes form no valid file header. This load goes object by object where the one
    // above was a block load, so the failure is covered in both ways of loading.
    const Bytes garbage(64, 0x5A);
    ASSERT_TRUE(WriteBytesToFile(garbage.data(), garbage.size(), Path("corrupt.assets")));
    EXPECT_EQ(Manager().LoadFileCompletely(Path("corrupt.assets"), pathIds, ids, -1, false, nullptr), 1);
    EXPECT_EQ(pathIds, std::vector<int32_t>{5});
    EXPECT_EQ(ids, std::vector<int32_t>{9});
    EXPECT_FALSE(Manager().HasThreadLoadedObjects());
}

// A path id listed twice is read once: a second copy would replace the first, which nothing would
// ever free.
TEST_F(PersistentManagerThreadedTest, FileLoadReadsAPathIdListedTwiceOnce)
{
    for (const bool asBlock : {true, false})
    {
        SCOPED_TRACE(asBlock ? "as a block" : "object by object");
        const std::string path = WriteAssets(asBlock ? "block.assets" : "single.assets", {1, 2});
        LevelEvents().clear();
        std::vector<int32_t> pathIds{1, 2, 1}, ids;
        ASSERT_EQ(Manager().LoadFileCompletely(path, pathIds, ids, 3, asBlock, nullptr), 0);
        // The IDs stay parallel to the path ids as given: the third entry repeats path id 1 and
        // therefore carries the first entry's ID.
        EXPECT_EQ(ids[0], ids[2]);
        int reads = 0;
        for (const std::string& line : LevelEvents())
            reads += line.rfind("a1 thread ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(reads, 1);
        Manager().AwakeThreadLoaded();
        EXPECT_TRUE(IsLive(ids[0]));
        EXPECT_TRUE(IsLive(ids[1]));
        EXPECT_EQ(FindAllObjectsOfClass(kClassLevelTestAsset, nullptr, false), 2);
        // Both objects are removed so that the count of two also holds in the second pass of the
        // loop.
        DestroyObjectNow(FindObjectByInstanceID(ids[0]));
        DestroyObjectNow(FindObjectByInstanceID(ids[1]));
    }
}

TEST_F(PersistentManagerThreadedTest, SetIntegrationModeReturnsOnlyOnceTheMainThreadHasIntegratedEverything)
{
    const std::string path = WriteAssets("assets.assets", {1, 2, 3});
    const int32_t ids[] = {IdOf(path, 1), IdOf(path, 2), IdOf(path, 3)};
    std::atomic<bool> returned{false};
    std::atomic<int> liveAtReturn{-1};
    // The live objects are counted on the loader thread directly after SetIntegrationMode returns,
    // so a return that came too early would give a number below 3.
    std::thread loader([&] {
        GetPersistentManager().LoadObjectsThreaded(ids, 3, nullptr);
        GetPersistentManager().SetIntegrationMode();
        int live = 0;
        for (int32_t id : ids)
            live += FindObjectByInstanceID(id) != nullptr ? 1 : 0;
        liveAtReturn = live;
        returned = true;
    });
    int frames = 0;
    // The main thread has to keep integrating while the loader waits. Calls made before the mode
    // is switched on leave the records alone; afterwards each takes one record, so three or more
    // frames pass before the loader can return.
    while (!returned && frames < 5000)
    {
        Manager().IntegrateAll(0.0);
        Thread::SleepSeconds(0.001);
        ++frames;
    }
    loader.join();
    EXPECT_EQ(liveAtReturn.load(), 3);
    // Integration by budget is off again: a new record waits.
    const int32_t again[] = {IdOf(path, 4)};
    Manager().LoadObjectsThreaded(again, 1, nullptr);
    // Even a full second of budget changes nothing while the mode is off; only AwakeThreadLoaded
    // below empties the list then.
    Manager().IntegrateAll(1.0);
    EXPECT_TRUE(Manager().HasThreadLoadedObjects());
    Manager().AwakeThreadLoaded();
}

TEST_F(PersistentManagerThreadedTest, ReloadFromDiskRestoresTheFileStateAndRefusesRunTimeObjects)
{
    const std::string path = WriteAssets("assets.assets", {1});
    auto* asset = static_cast<LevelTestAsset*>(DereferencePPtr(IdOf(path, 1)));
    ASSERT_NE(asset, nullptr);
    // The value in the file is 10, so a reload that did nothing would leave -5 in place.
    asset->m_Value = -5;
    LevelEvents().clear();
    EXPECT_TRUE(Manager().ReloadFromDisk(*asset));
    EXPECT_EQ(asset->m_Value, 10);
    // The reload fills the same object again and wakes it with mode 1, where a first load in these
    // tests wakes with 3.
    EXPECT_EQ(LevelEvents(), std::vector<std::string>{"a1 awake 1"});

    // Made at run time, so there is no file to read it from; the call returns false and logs the
    // reason.
    LevelTestAsset* made = MakeObject<LevelTestAsset>();
    LogCapture log;
    EXPECT_FALSE(Manager().ReloadFromDisk(*made));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
}
