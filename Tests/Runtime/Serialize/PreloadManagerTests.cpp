/*
 * Drives the scheduler that loads levels and assets in the background, from the queueing of an
 * operation to its finish on the main thread. A test writes level files, queues operations and
 * then runs frames, waits for all of them or stops the scheduler. Meanwhile the loading thread
 * reads, and the main thread integrates objects and finishes levels. The shared event log and the
 * static wake hooks show what came alive, in which order and on which thread. An operation comes
 * back with a reference for the caller, which the test gives up with Release once it has read the
 * results.
 */
#include "LevelLoadingTestSupport.h"
#include "SerializeTestSupport.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sched.h>
#include <thread>

#include "Platform/DeviceInfo.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Dynamics/ClothRandom.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
class PreloadSchedulerTest : public LevelLoadingTest
{
protected:
    // One level file per label, each holding one test game object of that label.
    void WriteLevels(const std::vector<std::string>& labels)
    {
        TestData data(m_Folder);
        for (const std::string& label : labels)
            data.AddGameObject("level" + label, label);
        ASSERT_TRUE(data.WriteAll());
    }

    // Queues the load and returns at once. The level has no shared assets file, and the false lets
    // it spread over frames instead of demanding completion in the next step. The caller must
    // release the operation.
    static PreloadLevelOperation* LoadAdditive(const std::string& label)
    {
        return LoadLevelAsync("level" + label, "", -1, kLoadLevelAdditive, false, GetPlayerLevelLoadFinisher());
    }

    static bool IsLoaded(const std::string& label) { return !FindTestGameObjects(label).empty(); }

    // Frames until the loading thread has read the operation's level and waits for its finish.
    static void FramesUntilRead(PreloadLevelOperation& operation)
    {
        // An operation whose level is read but not yet activated stays at 0.9, so that value marks
        // the end of the read. The loop gives up after 2000 frames.
        for (int i = 0; i < 2000 && operation.GetProgress() < 0.9f; ++i)
        {
            Frame();
            Thread::SleepSeconds(0.001);
        }
        // The extra frames give an operation that is not really held back the chance to finish.
        // Without them a test could find it unfinished merely because it looked too early.
        for (int i = 0; i < 5; ++i)
        {
            Frame();
            Thread::SleepSeconds(0.001);
        }
    }

    // Returns -1 for a line that was not logged. In an order check a missing first event would
    // thus count as earliest, so such a check must also ask for an index of at least 0.
    static int IndexOfEvent(const std::string& line)
    {
        const std::vector<std::string>& events = LevelEvents();
        auto found = std::find(events.begin(), events.end(), line);
        return found != events.end() ? int(found - events.begin()) : -1;
    }
};

// Ends the process when a wait that must end has not ended after the time given.
class Watchdog
{
public:
    explicit Watchdog(double seconds)
        : m_Thread([this, seconds] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              // The predicate covers a spurious wake-up and also the case in which the guarded
              // block ends before this thread has begun to wait: m_Done is then already true and
              // the wait returns immediately.
              if (!m_Condition.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_Done; }))
              {
                  std::fprintf(stderr, "a wait that must end did not end\n");
                  // _Exit skips destructors and exit handlers. An ordinary exit could block on the
                  // same threads that failed to finish.
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // The flag is set under the mutex, so the change cannot fall between the waiting
            // thread's look at the predicate and its going to sleep, where the notification would
            // be lost.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Done = true;
        }
        m_Condition.notify_all();
        // The thread uses the members above, so it must have ended before they are destroyed.
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Done = false;
    // Declared last because members are constructed in declaration order: the thread starts using
    // the mutex, the condition and the flag as soon as it exists.
    std::thread m_Thread;
};

// Filled by the two callbacks below in the order they are called; a test that uses it clears it
// first.
std::vector<std::string> gCompletions;

// The user data is a small number stored in the pointer itself. It is turned back into a number
// and not dereferenced, so 1 becomes "continue 1".
void RecordContinue(Object*, void* userData) { gCompletions.push_back("continue " + std::to_string(reinterpret_cast<intptr_t>(userData))); }
void RecordRelease(void* userData) { gCompletions.push_back("release " + std::to_string(reinterpret_cast<intptr_t>(userData))); }

// Counts the unloads of unused assets it is asked for, and on which thread.
class CountingFinisher : public LevelLoadFinisher
{
public:
    // The level finishes are empty because the operation tested with this class loads no level;
    // they exist only to satisfy the interface.
    void FinishReplacingLevelLoad(int, const std::string&, LoadedObjectQueue&) override {}
    void FinishAdditiveLevelLoad(const std::string&, LoadedObjectQueue&) override {}
    void FinishFirstLevelLoad(LoadedObjectQueue&) override {}
    void UnloadUnusedAssets() override
    {
        ++collections;
        onMainThread = CurrentThread::IsMainThread();
    }
    // Atomic because the thread that makes the call is what the test wants to find out, so a write
    // from the loading thread must be well defined too.
    std::atomic<int> collections{0};
    std::atomic<bool> onMainThread{false};
};
} // namespace

TEST_F(PreloadSchedulerTest, AdditiveLoadReadsOnTheLoadingThreadAndIntegratesItsAssetsWithinTheFrameBudget)
{
    TestData data(m_Folder);
    PreloadData& preload = data.Add<PreloadData>("sharedassets1.assets");
    std::vector<LevelTestAsset*> assets;
    for (int k = 1; k <= 3; ++k)
    {
        LevelTestAsset& asset = data.Add<LevelTestAsset>("sharedassets1.assets");
        asset.SetName(("p" + std::to_string(k)).c_str());
        preload.m_Assets.push_back(PPtr<Object>(asset.GetInstanceID()));
        assets.push_back(&asset);
    }
    // The level refers to p1 in the other file, so p1 is reached in two ways: through the preload
    // list and through this reference.
    TestComponentOf(data.AddGameObject("level1", "L1"))->m_Asset = PPtr<Object>(assets[0]->GetInstanceID());
    ASSERT_TRUE(data.WriteAll());
    MakeTestGameObject("old");
    LevelEvents().clear();

    // Each asset's wake takes longer than the budget of the priority the thread starts with (4 ms).
    LevelTestAsset::s_OnAwake = [](LevelTestAsset&) { Thread::SleepSeconds(0.01); };
    // Set before the load starts the thread, to show that the start replaces it with its own
    // priority.
    PreloadScheduler::Get().SetThreadPriority(kHighPriority);
    PreloadLevelOperation* operation =
        LoadLevelAsync("level1", "sharedassets1.assets", -1, kLoadLevelAdditive, false, GetPlayerLevelLoadFinisher());

    std::vector<float> progress;
    int frames = 0;
    int mostAssetsInOneFrame = 0;
    while (!operation->IsDone() && frames < 2000)
    {
        // The difference between the counts around one frame is the number of assets integrated in
        // it. A wake of 10 ms uses up a 4 ms budget, so one asset ends the frame's share and the
        // largest difference must be 1.
        const int before = CountLevelEvents("p1 awake 3") + CountLevelEvents("p2 awake 3") + CountLevelEvents("p3 awake 3");
        Frame();
        const int after = CountLevelEvents("p1 awake 3") + CountLevelEvents("p2 awake 3") + CountLevelEvents("p3 awake 3");
        mostAssetsInOneFrame = std::max(mostAssetsInOneFrame, after - before);
        progress.push_back(operation->GetProgress());
        ++frames;
        Thread::SleepSeconds(0.001);
    }
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(PreloadScheduler::Get().ThreadPriority(), kBelowNormalPriority) << "every start of the thread sets below normal";
    EXPECT_EQ(mostAssetsInOneFrame, 1);
    // Exactly once on each thread, also for p1: the reference from the level finds the asset
    // already loaded and does not load it again.
    for (const char* asset : {"p1", "p2", "p3"})
    {
        EXPECT_EQ(CountLevelEvents(std::string(asset) + " thread VezerPreload"), 1) << asset;
        EXPECT_EQ(CountLevelEvents(std::string(asset) + " awake 3"), 1) << asset;
    }
    // Progress may stand still from one frame to the next but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(operation->GetProgress(), 1.0f);

    // The level came alive with its reference into the shared assets; the scene stayed.
    ASSERT_EQ(FindTestGameObjects("L1").size(), 1u);
    Object* referenced = TestComponentOf(*FindTestGameObjects("L1")[0])->m_Asset.Get();
    ASSERT_NE(referenced, nullptr);
    EXPECT_STREQ(referenced->GetName(), "p1");
    EXPECT_TRUE(IsLoaded("old"));
    // An additive load sends OnLevelWasLoaded neither to the new objects nor to those already in
    // the scene.
    EXPECT_EQ(CountLevelEvents("L1 OnLevelWasLoaded -1") + CountLevelEvents("old OnLevelWasLoaded -1"), 0);
    operation->Release();
}

TEST_F(PreloadSchedulerTest, HigherPriorityRunsFirstAndEqualPrioritiesRunInQueueOrder)
{
    WriteLevels({"A", "B", "C"});
    PreloadLevelOperation* a = LoadAdditive("A");
    PreloadLevelOperation* b = LoadAdditive("B");
    PreloadLevelOperation* c = LoadAdditive("C");
    // A was queued first but keeps its default priority, while B and C are raised to the same
    // value. The expected order is therefore B, C, A: priority decides first, the place in the
    // queue second.
    b->SetPriority(5);
    c->SetPriority(5);
    LevelEvents().clear();
    FramesUntilDone(*a);
    FramesUntilDone(*b);
    FramesUntilDone(*c);

    ASSERT_TRUE(a->IsDone() && b->IsDone() && c->IsDone());
    EXPECT_LT(IndexOfEvent("B awake 3"), IndexOfEvent("C awake 3"));
    EXPECT_LT(IndexOfEvent("C awake 3"), IndexOfEvent("A awake 3"));
    // This closes the gap in the two comparisons above, which a missing B, with its index of -1,
    // would pass. If C or A were missing, its -1 on the right-hand side would already fail them.
    EXPECT_GE(IndexOfEvent("B awake 3"), 0);
    for (PreloadLevelOperation* operation : {a, b, c})
        operation->Release();
}

TEST_F(PreloadSchedulerTest, HeldSceneActivationKeepsTheReadLevelWaitingUntilTheFlagIsSet)
{
    WriteLevels({"A"});
    PreloadLevelOperation* operation = LoadAdditive("A");
    // The flag is cleared before any frame runs, so the level cannot come alive before the
    // operation is told to wait.
    operation->SetAllowSceneActivation(false);
    FramesUntilRead(*operation);

    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(IsLoaded("A"));
    EXPECT_TRUE(PreloadScheduler::Get().IsBusy()) << "the loading-level query stays true";
    // The last tenth belongs to the activation, so a held operation stays at 0.9 however many
    // frames pass.
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);

    operation->SetAllowSceneActivation(true);
    EXPECT_EQ(FramesUntilDone(*operation), 1) << "alive in the first frame after the flag is set";
    EXPECT_TRUE(IsLoaded("A"));
    EXPECT_FALSE(PreloadScheduler::Get().IsBusy());
    operation->Release();
}

TEST_F(PreloadSchedulerTest, ALoadThatMustCompleteNowFinishesItAndEverythingQueuedBeforeItInTheNextStep)
{
    WriteLevels({"A", "B"});
    PreloadLevelOperation* before = LoadAdditive("A");
    // The fifth argument demands completion in the next step. Both loads have the same priority,
    // so this one cannot overtake the one queued before it; a single frame has to finish both.
    PreloadLevelOperation* now = LoadLevelAsync("levelB", "", -1, kLoadLevelAdditive, true, GetPlayerLevelLoadFinisher());
    Frame();
    EXPECT_TRUE(before->IsDone());
    EXPECT_TRUE(now->IsDone());
    EXPECT_TRUE(IsLoaded("A"));
    EXPECT_TRUE(IsLoaded("B"));
    before->Release();
    now->Release();
}

// While loads complete in their frame (a scripted run whose clock follows its frames), a load
// queued before a frame is alive after it; one that holds back scene activation keeps waiting, and
// so does everything behind it.
TEST_F(PreloadSchedulerTest, WhileLoadsCompleteInTheirFrameALoadEndsInTheNextFrameUnlessActivationIsHeldBack)
{
    WriteLevels({"A", "B", "C"});
    // The setting is static and would carry over into later tests. Tying it to a scope resets it
    // on every way out of this one.
    struct InTheirFrame
    {
        InTheirFrame() { PreloadScheduler::SetLoadsCompleteInTheirFrame(true); }
        ~InTheirFrame() { PreloadScheduler::SetLoadsCompleteInTheirFrame(false); }
    } inTheirFrame;
    PreloadLevelOperation* first = LoadAdditive("A");
    Frame();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(IsLoaded("A"));

    PreloadLevelOperation* held = LoadAdditive("B");
    held->SetAllowSceneActivation(false);
    PreloadLevelOperation* behind = LoadAdditive("C");
    // The held load would otherwise end in its first frame, so the frames run here show that
    // holding back activation is stronger than the setting. C is not held itself but cannot pass
    // B.
    FramesUntilRead(*held);
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(IsLoaded("B"));
    EXPECT_FALSE(behind->IsDone());
    held->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(behind->IsDone()) << "the one behind ends in the same frame";
    first->Release();
    held->Release();
    behind->Release();
}

TEST_F(PreloadSchedulerTest, StopFinishesTheWaitingLoadCancelsTheQueuedOnesAndTheThreadStartsAgainOnDemand)
{
    WriteLevels({"A", "B", "C", "D"});
    GameObject& waiter = MakeTestGameObject("waiter");
    gCompletions.clear();
    PreloadLevelOperation* held = LoadAdditive("A");
    held->SetAllowSceneActivation(false);
    // The numbers 1 to 3 tell the three operations apart in the record of callbacks.
    held->SetCompletionCallback(RecordContinue, &waiter, reinterpret_cast<void*>(1), RecordRelease);
    FramesUntilRead(*held);
    PreloadLevelOperation* second = LoadAdditive("B");
    PreloadLevelOperation* third = LoadAdditive("C");
    second->SetCompletionCallback(RecordContinue, &waiter, reinterpret_cast<void*>(2), RecordRelease);
    third->SetCompletionCallback(RecordContinue, &waiter, reinterpret_cast<void*>(3), RecordRelease);

    // Three states meet here: one load is read and waits only for its flag, and two are still
    // queued. Stop finishes the first in spite of its flag and drops the other two without loading
    // them.
    PreloadScheduler::Stop();
    EXPECT_FALSE(PreloadScheduler::Get().IsThreadRunning());
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(IsLoaded("A"));
    EXPECT_FALSE(second->IsDone());
    EXPECT_FALSE(IsLoaded("B") || IsLoaded("C"));
    // Only the finished load continues its waiter, but user data is released for all three, so
    // whoever supplied it can rely on the release call after a cancel as well.
    EXPECT_EQ(gCompletions, (std::vector<std::string>{"continue 1", "release 1", "release 2", "release 3"}));
    for (PreloadLevelOperation* operation : {held, second, third})
        EXPECT_EQ(operation->GetRetainCount(), 1) << "only the caller's reference is left";
    EXPECT_FALSE(PreloadScheduler::Get().IsBusy());

    // Nothing restarts the thread explicitly: queueing another load after Stop is enough.
    PreloadLevelOperation* later = LoadAdditive("D");
    FramesUntilDone(*later);
    EXPECT_TRUE(later->IsDone());
    EXPECT_TRUE(IsLoaded("D"));
    EXPECT_TRUE(PreloadScheduler::Get().IsThreadRunning());
    for (PreloadLevelOperation* operation : {held, second, third, later})
        operation->Release();
}

TEST_F(PreloadSchedulerTest, TheFirstLevelWaitEndsEvenBehindALoadThatHoldsBackSceneActivation)
{
    TestData data(m_Folder);
    data.AddGameObject("levelA", "A");
    // "mainData": a global manager (never read as part of the level), the level's objects and
    // its scene settings.
    data.Add<TimeManager>("mainData", 8);
    data.AddGameObject("mainData", "F");
    data.Add<FakeManager<kClassSceneSettings, LevelGameManager>>("mainData").m_Value = 7;
    ASSERT_TRUE(data.WriteAll());
    SetClothRandomState(XorshiftState{});

    // The held load stands in front of the first level in the queue, and its flag is not set again
    // in this test.
    PreloadLevelOperation* held = LoadAdditive("A");
    held->SetAllowSceneActivation(false);
    FramesUntilRead(*held);
    LevelEvents().clear();
    {
        LogCapture log;
        // The call below returns only when the first level is loaded, so a wait that got stuck
        // behind the held operation would hang the test run. The watchdog turns that into an exit
        // after 20 seconds.
        Watchdog watchdog(20.0);
        PlayerLoadFirstLevel();
        // The slot already holds empty scene settings when the level brings its own. The message
        // would mean that the two had met as duplicates instead of one replacing the other.
        EXPECT_FALSE(log.Contains("Multiple managers are loaded of type"));
    }

    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(IsLoaded("A"));
    EXPECT_TRUE(IsLoaded("F"));
    // The wait must finish the level once, not a second time on a later step.
    EXPECT_EQ(CountLevelEvents("F awake 3"), 1);
    auto* sceneSettings = dynamic_cast<FakeManager<kClassSceneSettings, LevelGameManager>*>(GetManagerInSlot(kSceneSettingsSlot));
    ASSERT_NE(sceneSettings, nullptr);
    EXPECT_EQ(sceneSettings->m_Value, 7) << "the level's own settings replaced the empty ones";
    EXPECT_EQ(CountLevelEvents("F OnLevelWasLoaded 0"), 0) << "the first level sends no OnLevelWasLoaded";
    EXPECT_EQ(GetClothRandomState().x, 1u) << "the generators start the first level from their seeds";
    EXPECT_EQ(ApplicationGetLoadedLevel(), 0);
    EXPECT_FALSE(PreloadScheduler::Get().IsBusy());
    held->Release();
}

TEST_F(PreloadSchedulerTest, UnusedAssetCollectionRunsOnTheMainThreadWhenTheThreadReachesIt)
{
    CountingFinisher finisher;
    // The operation calls back into the finisher, so the finisher is declared first and stays
    // alive until the operation has been released.
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(finisher);
    FramesUntilDone(*operation);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(finisher.collections.load(), 1);
    EXPECT_TRUE(finisher.onMainThread.load());
    operation->Release();

    // This operation is complete from the start: it reports done and full progress without a
    // single frame being run.
    PreloadLevelOperation* completed = CreateCompletedOperation();
    EXPECT_TRUE(completed->IsDone());
    EXPECT_EQ(completed->GetProgress(), 1.0f);
    completed->Release();
}

// The loading thread and the main thread hand over to each other through the loading signal only:
// every round makes the thread wait for the main thread's integration and the main thread wait
// for the thread's read, with the thread slowed by every asset's wake, through the forced wait,
// through plain frames and through an asset load without a main-thread finish. A lost wake-up
// hangs a round; the watchdog ends the process then.
TEST_F(PreloadSchedulerTest, LoadsHandOverThroughTheLoadingSignalWhileTheLoadingThreadIsBusy)
{
    // Nine rounds over three ways of waiting give three rounds of each.
    constexpr int kRounds = 9;
    constexpr int kAssetsPerLevel = 6;
    TestData data(m_Folder);
    // One list per round, declared outside the loop, so the array passed to LoadAssets stays valid
    // for as long as the operation may need it.
    std::vector<std::vector<int32_t>> bundleIds(kRounds);
    for (int round = 0; round < kRounds; ++round)
    {
        const std::string shared = "sharedassets" + std::to_string(round) + ".assets";
        PreloadData& preload = data.Add<PreloadData>(shared);
        for (int k = 0; k < kAssetsPerLevel; ++k)
        {
            LevelTestAsset& asset = data.Add<LevelTestAsset>(shared);
            // All six assets of a round share one name, so the number of wake events under that
            // name is the number of assets woken in the round.
            asset.SetName(("r" + std::to_string(round)).c_str());
            preload.m_Assets.push_back(PPtr<Object>(asset.GetInstanceID()));
        }
        data.AddGameObject("level" + std::to_string(round), "R" + std::to_string(round));
    }
    ASSERT_TRUE(data.WriteAll());
    LevelEvents().clear();

    // Busy on the loading thread: each asset's wake there takes about a millisecond.
    LevelTestAsset::s_OnLoadingThreadAwake = [](LevelTestAsset&) {
        // A spinning loop keeps the thread running on its processor; a sleep would hand the
        // processor over and make the hand-over easier than it is under load.
        const double until = GetTimeSinceStartup() + 0.001;
        while (GetTimeSinceStartup() < until)
        {
        }
    };
    {
        // The 120 seconds cover all nine rounds together, not each one.
        Watchdog watchdog(120.0);
        for (int round = 0; round < kRounds; ++round)
        {
            const std::string name = std::to_string(round);
            PreloadLevelOperation* operation =
                LoadLevelAsync("level" + name, "sharedassets" + name + ".assets", -1, kLoadLevelAdditive, false, GetPlayerLevelLoadFinisher());
            if (round % 3 == 0)
                PreloadScheduler::Get().WaitForAll();
            else if (round % 3 == 1)
                FramesUntilDone(*operation, 1000000);
            else
            {
                // The level first, then its shared assets by instance ID, as a bundle load asks for
                // them: already live, so the thread has nothing to read; the operation ends on the
                // loading thread, without a main-thread finish.
                PreloadScheduler::Get().WaitForAll();
                std::vector<Object*> all;
                FindAllObjectsOfClassAsObjects(kClassLevelTestAsset, &all, false);
                std::vector<Object*> loaded;
                // Additive loads leave the assets of earlier rounds alive, so the search finds
                // those too and the name has to pick out this round's six.
                for (Object* asset : all)
                    if (std::string(asset->GetName()) == "r" + name)
                        loaded.push_back(asset);
                ASSERT_EQ(loaded.size(), size_t(kAssetsPerLevel));
                for (Object* asset : loaded)
                    bundleIds[round].push_back(asset->GetInstanceID());
                PreloadLevelOperation* assets = PreloadLevelOperation::LoadAssets(bundleIds[round].data(), bundleIds[round].size());
                PreloadScheduler::Get().WaitForAll();
                EXPECT_TRUE(assets->IsDone()) << round;
                assets->Release();
            }
            EXPECT_TRUE(operation->IsDone()) << round;
            EXPECT_TRUE(IsLoaded("R" + name)) << round;
            // One main-thread wake per asset. In the rounds that ask for the assets a second time
            // this also shows that a live asset is not woken again.
            EXPECT_EQ(CountLevelEvents("r" + name + " awake 3"), kAssetsPerLevel) << round;
            operation->Release();
        }
    }
    EXPECT_FALSE(PreloadScheduler::Get().IsBusy());
    LevelTestAsset::s_OnLoadingThreadAwake = nullptr;
}

// While the main thread only waits for the loading thread's read, the thread reads on the main
// thread's one processor; both get their processors back after the wait, and a load that frames
// drive is read wherever the system puts the thread.
TEST_F(PreloadSchedulerTest, AWaitForAllKeepsTheReadOnTheWaitingThreadsProcessorAndFreesBothAfterIt)
{
    constexpr int kAssets = 3;
    TestData data(m_Folder);
    for (const std::string name : {"0", "1"})
    {
        for (int k = 0; k < kAssets; ++k)
            data.Add<LevelTestAsset>("level" + name).SetName(("p" + name).c_str());
        data.AddGameObject("level" + name, "P" + name);
    }
    ASSERT_TRUE(data.WriteAll());

    cpu_set_t mainBefore;
    // A process id of 0 means the calling thread, so this is the main thread's own set of
    // processors before the scheduler touches it.
    ASSERT_EQ(sched_getaffinity(0, sizeof(mainBefore), &mainBefore), 0);
    // Static so that the hook can use it without a capture. It is cleared before each load, since
    // it would otherwise still hold the counts of the previous one.
    static std::vector<int> s_ProcessorCounts;
    // The read may begin before the main thread waits: the first wake holds it until then.
    static bool s_AwaitShare;
    s_ProcessorCounts.clear();
    s_AwaitShare = true;
    LevelTestAsset::s_OnLoadingThreadAwake = [](LevelTestAsset&) {
        cpu_set_t mask;
        const double until = GetTimeSinceStartup() + 10.0;
        do
        {
            // The mask is read anew on each pass because the main thread narrows it from outside
            // while this loop runs. If that does not happen within 10 seconds, the loop ends and
            // records the larger count, so the test fails instead of hanging.
            CPU_ZERO(&mask);
            sched_getaffinity(0, sizeof(mask), &mask);
        } while (s_AwaitShare && CPU_COUNT(&mask) != 1 && GetTimeSinceStartup() < until);
        // Only the first wake waits. Later ones record their count directly, and so does the
        // second load, for which a single processor is not expected and the wait would run to its
        // limit.
        s_AwaitShare = false;
        s_ProcessorCounts.push_back(CPU_COUNT(&mask));
    };

    PreloadLevelOperation* waited = LoadLevelAsync("level0", "", -1, kLoadLevelAdditive, false, GetPlayerLevelLoadFinisher());
    PreloadScheduler::Get().WaitForAll();
    EXPECT_TRUE(waited->IsDone());
    waited->Release();
    // Three assets, three entries, each with exactly one processor: the thread stayed confined for
    // the whole read.
    EXPECT_EQ(s_ProcessorCounts, std::vector<int>(kAssets, 1));
    cpu_set_t mainAfter;
    ASSERT_EQ(sched_getaffinity(0, sizeof(mainAfter), &mainAfter), 0);
    // The whole set is compared and not just its size, since the main thread could otherwise come
    // back with as many processors but different ones.
    EXPECT_TRUE(CPU_EQUAL(&mainAfter, &mainBefore));

    s_ProcessorCounts.clear();
    PreloadLevelOperation* framed = LoadLevelAsync("level1", "", -1, kLoadLevelAdditive, false, GetPlayerLevelLoadFinisher());
    FramesUntilDone(*framed, 1000000);
    EXPECT_TRUE(framed->IsDone());
    framed->Release();
    // With frames driving the load, each of the three wakes sees as many processors as the main
    // thread had at the start, so the limit of the earlier wait is gone from the loading thread
    // too.
    EXPECT_EQ(s_ProcessorCounts, std::vector<int>(kAssets, CPU_COUNT(&mainBefore)));
    EXPECT_TRUE(IsLoaded("P0"));
    EXPECT_TRUE(IsLoaded("P1"));
    LevelTestAsset::s_OnLoadingThreadAwake = nullptr;
}
