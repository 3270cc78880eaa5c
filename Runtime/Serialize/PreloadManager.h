#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/LevelLoadFinisher.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

class ProcessorShare;

// The one scheduler of loads off the main thread: level loads, asynchronous bundle-asset loads and
// the unloading of unused assets are operations queued here. Its loading thread "VezerPreload"
// runs the queued operation of highest priority (equal priorities in queue order) and, for an
// operation that needs one, hands it to the main thread for its finish; the main thread's
// per-frame step integrates what the thread has read within a time budget set by the
// background-loading priority, runs the finish and then the operation's completion.
//
// Locks (recursive): the loading thread holds the integration mutex for the whole of an operation
// and takes the queue mutex inside it; the main thread takes either alone. While the main thread
// runs a finish, the loading thread waits with the integration mutex released, so the main thread
// may read objects itself.

// Load modes of a PreloadLevelOperation.
enum LevelLoadMode
{
    kLoadLevelReplacing = 0,
    kLoadLevelAdditive = 1,
    kLoadFirstLevel = 2,
    kLoadBundleAssets = 3,
};

// A level load (modes 0..2) or a load of assets listed by instance ID (mode 3). The loading thread
// reads the assets the level's PreloadData lists, the objects of the shared-assets file and then
// the level file's objects (its global managers never; in additive mode no level manager but
// LightmapSettings) into the loaded queue; the main-thread finish hands them to the level-load
// finisher the operation was queued with. Asset loads only read and integrate, and need no finish.
class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    PreloadLevelOperation();
    ~PreloadLevelOperation() override;

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() override { return !m_LevelPath.empty(); }
    bool MustCompleteNow() override { return m_MustCompleteNow; }

    int GetLevelIndex() const { return m_LevelIndex; }
    int GetLoadMode() const { return m_LoadMode; }
    const std::string& GetLevelPath() const { return m_LevelPath; }
    const std::string& GetPreloadDataPath() const { return m_PreloadDataPath; }
    const std::vector<int32_t>& GetPreloadIDs() const { return m_PreloadIDs; }

    // Queued level load, finished by the finisher; the caller holds the first reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& preloadDataPath, int levelIndex, int loadMode,
                                            bool mustCompleteNow, LevelLoadFinisher& finisher);
    // Queued mode-3 load of the listed assets; the caller holds the first reference.
    static PreloadLevelOperation* LoadAssets(const int32_t* instanceIDs, size_t count);
    // Done at once with progress 1, not queued.
    static PreloadLevelOperation* CreateCompleted();

private:
    static void WriteProgress(void* operation, float value);

    std::atomic<bool> m_AllowSceneActivation{true};
    std::vector<int32_t> m_PreloadIDs;
    int m_LevelIndex = -1;
    std::string m_LevelPath;
    std::string m_PreloadDataPath;
    int m_LoadMode = kLoadLevelReplacing;
    bool m_MustCompleteNow = false;
    LevelLoadFinisher* m_Finisher = nullptr;
    LoadedObjectQueue m_LoadedQueue;
};

// Destroys the assets nothing references any more (through the finisher), on the main thread, once
// the loading thread reaches it in the queue.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    explicit UnloadUnusedAssetsOperation(LevelLoadFinisher& finisher) : m_Finisher(finisher) {}
    void RunOnLoadingThread() override {}
    void FinishOnMainThread() override;

private:
    LevelLoadFinisher& m_Finisher;
};

class PreloadScheduler
{
public:
    // Created on first use; the thread starts with the first queued operation.
    static PreloadScheduler& Get();
    static PreloadScheduler* GetIfExists();
    // Stops and deletes the scheduler if it exists (engine quit).
    static void Destroy();
    // Stops the loading thread if the scheduler exists; operations still queued get their
    // completion cancelled and are released. The scheduler restarts the thread on demand.
    static void Stop();

    // The background-loading priority (0 low, 1 below normal, 2 normal, 4 high): the thread's
    // priority and the per-frame integration budget. Set back to 1 at every start of the thread.
    void SetThreadPriority(int priority);
    int ThreadPriority() const { return m_ThreadPriority; }
    // The integration budget of a priority: 2, 4, 10 or 50 ms for 0, 1, 2 and 4, 4 ms otherwise.
    static double IntegrationBudgetSeconds(int priority);

    // Takes a reference and appends the operation.
    void Enqueue(PreloadManagerOperation& operation);
    // One main-thread step: starts the thread when work is queued, uploads textures, integrates
    // within the budget, runs a waiting finish (held back while its operation does not allow scene
    // activation, unless forced) and the completions of finished operations.
    void UpdateLoadThread(bool force);
    // The player loop's step: waits for everything when an operation must complete now (or, while
    // loads complete in their frame, when any is queued and none holds back scene activation).
    void UpdateMainThread();
    // Every operation completes in the frame it is first seen in, as if it had to complete now,
    // unless one holds back scene activation: a run whose clock follows its frames (a scripted
    // run) then sees each load end at the same frame whatever the machine's speed. Off by default;
    // kept across Destroy.
    static void SetLoadsCompleteInTheirFrame(bool complete);
    static bool LoadsCompleteInTheirFrame();
    // Returns when nothing is queued or running. Finishes operations that hold back scene
    // activation too: a wait that must end cannot leave one waiting. While it only waits for the
    // loading thread's work, that thread runs on the waiting thread's processor (ProcessorShare).
    void WaitForAll();
    bool IsBusy();
    // Main thread: keeps the loading thread from starting its next operation until unlocked.
    void LockPreloading();
    void UnlockPreloading();

    bool IsThreadRunning() const { return m_Thread.IsRunning(); }

    // Made and deleted through Get and Destroy only.
    PreloadScheduler();
    ~PreloadScheduler();
    PreloadScheduler(const PreloadScheduler&) = delete;
    PreloadScheduler& operator=(const PreloadScheduler&) = delete;

private:

    static void* ThreadMain(void* scheduler);
    void RunThread();
    void StopThread();
    // The queued operation of highest priority, the earliest among equals. Queue mutex held.
    size_t PickNextOperation() const;
    void ReleaseFinished();
    void WakeThread();
    // Main thread, between steps of a wait for the loading thread: returns at once when records are
    // ready for integration, else once the loading thread signals progress after seen (the loading
    // signal's generation taken before the step). While only the thread's work is left, a share (when
    // given) keeps both threads on this thread's processor; records to integrate end it for the wait.
    void AwaitLoadingThread(uint64_t seen, ProcessorShare* share);

    // The hand-over from the loading thread to a main-thread finish: a counting signal that
    // cannot fail (a failed wait would let the thread run on while the main thread finishes).
    class HandOver
    {
    public:
        void Wait();
        void Signal();

    private:
        std::mutex m_Mutex;
        std::condition_variable m_Condition;
        int m_Count = 0;
    };

    Thread m_Thread;
    HandOver m_HandOver;
    Mutex m_QueueMutex;
    Mutex m_IntegrationMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_Waiting{nullptr};
    void* m_ScriptingDomain = nullptr;
    int m_ThreadPriority = kNormalPriority;
    bool m_Stopping = false;
    // Set by the loading thread when it has left its loop, before it signals.
    std::atomic<bool> m_LeftThreadLoop{false};
    // The share of the outermost WaitForAll under way, else null (main thread only).
    ProcessorShare* m_WaitShare = nullptr;
    // Wakes the idle thread early when work arrives or it must stop (it looks every 0.1 s anyway).
    std::mutex m_WakeMutex;
    std::condition_variable m_Wake;
    bool m_WakeRequested = false;
};

// Queues a level load (mode 0 replacing, 1 additive, 2 first level) that the finisher ends; the
// caller holds the first reference and releases it.
PreloadLevelOperation* LoadLevelAsync(const std::string& levelPath, const std::string& preloadDataPath, int levelIndex, int loadMode,
                                      bool mustCompleteNow, LevelLoadFinisher& finisher);
// Queued; the caller holds the first reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(LevelLoadFinisher& finisher);
PreloadLevelOperation* CreateCompletedOperation();
