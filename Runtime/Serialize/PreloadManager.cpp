#include "Runtime/Serialize/PreloadManager.h"

#include <algorithm>
#include <chrono>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Serialize/SubstanceLoadScheduler.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/LoadingSignal.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TextureUploadQueue.h"
#include "Runtime/Utilities/AtomicOps.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/ProcessorShare.h"
#include "Runtime/Utilities/Word.h"

namespace
{
PreloadScheduler* gScheduler = nullptr;
TextureUploadQueue* gTextureUploads = nullptr;
SubstanceLoadScheduler* gSubstanceScheduler = nullptr;
std::atomic<bool> gLoadsCompleteInTheirFrame{false};

constexpr const char* kLoadingThreadName = "VezerPreload";
constexpr size_t kLoadingThreadStackSize = 0x80000;
constexpr int kLoadingThreadProcessor = 1;
constexpr double kIdlePollSeconds = 0.1;
constexpr double kLockPreloadingPollSeconds = 0.004;
// The share of a level load's progress that reading takes; the finish brings it to 1.
constexpr float kReadingProgressScale = 0.9f;
// How long the main thread waits at most, between steps, for progress that is not signalled: the
// procedural-material system's, or a loading thread that could not be started.
constexpr double kUnsignalledPollSeconds = 0.02;

// Why a data file of the persistent manager could not be read, for messages.
std::string ReadProblemOf(const std::string& pathName)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    const std::string problem = FileReadProblem(manager != nullptr ? manager->RemapPath(pathName) : pathName);
    return problem.empty() ? std::string("its contents are no data file this player reads") : problem;
}

void WaitForPendingSubstances(LoadProgress* progress)
{
    if (SubstanceLoadScheduler* substances = GetSubstanceLoadScheduler())
        substances->WaitForLoadGeneration(progress);
}

void UploadLoadedTextures()
{
    if (gTextureUploads != nullptr)
        gTextureUploads->UploadQueuedTextures();
}
}

void SetTextureUploadQueue(TextureUploadQueue* queue) { gTextureUploads = queue; }

void SetSubstanceLoadScheduler(SubstanceLoadScheduler* scheduler) { gSubstanceScheduler = scheduler; }

SubstanceLoadScheduler* GetSubstanceLoadScheduler() { return gSubstanceScheduler; }

TextureUploadQueue* GetTextureUploadQueue() { return gTextureUploads; }

// ---------------------------------------------------------------------------------------------
// PreloadLevelOperation

PreloadLevelOperation::PreloadLevelOperation() : m_LoadedQueue(kMemSerialization) {}

PreloadLevelOperation::~PreloadLevelOperation() = default;

void PreloadLevelOperation::WriteProgress(void* operation, float value)
{
    static_cast<PreloadLevelOperation*>(operation)->SetProgress(value);
}

void PreloadLevelOperation::RunOnLoadingThread()
{
    PersistentManager& manager = GetPersistentManager();
    if (SubstanceLoadScheduler* substances = GetSubstanceLoadScheduler())
        substances->AdvanceLoadGeneration();

    if (!m_PreloadDataPath.empty())
    {
        const int instanceID = manager.FindLoadedObjectId(m_PreloadDataPath, 1);
        Object* object = FindObjectByInstanceID(instanceID);
        if (object == nullptr)
            object = manager.LoadObject(instanceID);
        if (PreloadData* preloadData = CastToPreloadData(object))
        {
            m_PreloadIDs.clear();
            for (const PPtr<Object>& asset : preloadData->m_Assets)
                m_PreloadIDs.push_back(asset.GetInstanceID());
        }
    }

    // The level file's identifiers to read, in table order: no global manager ever, and in an
    // additive load no level manager but the lightmap settings.
    std::vector<int32_t> levelIds;
    bool levelUsesSharedAssets = false;
    if (!m_LevelPath.empty())
    {
        manager.Lock();
        if (SerializedFile* file = manager.GetStreamByName(m_LevelPath))
        {
            const ExternalReferenceBlockVector& externals = file->GetExternalReferences();
            for (size_t i = 0; i < externals.size() && !m_PreloadDataPath.empty(); ++i)
                levelUsesSharedAssets = levelUsesSharedAssets || CompareIgnoringCase(externals[i].pathName, m_PreloadDataPath) == 0;
            std::vector<int32_t> loadable;
            std::vector<int> classIDs;
            file->GetLoadablePathIds(loadable, classIDs);
            levelIds.reserve(loadable.size());
            const auto keep = [this](int classID) {
                return !IsDerivedFromClassID(classID, kClassGlobalGameManager) &&
                       !(IsDerivedFromClassID(classID, kClassLevelGameManager) && m_LoadMode == kLoadLevelAdditive &&
                         !IsDerivedFromClassID(classID, kClassLightmapSettings));
            };
            // Decided once per class of the file: 0 not yet, 1 kept, 2 left out.
            uint8_t decisions[kClassCount] = {};
            for (size_t i = 0; i < loadable.size(); ++i)
            {
                const int classID = classIDs[i];
                bool kept = false;
                if (classID >= 0 && classID < kClassCount)
                {
                    if (decisions[classID] == 0)
                        decisions[classID] = keep(classID) ? 1 : 2;
                    kept = decisions[classID] == 1;
                }
                else
                    kept = keep(classID);
                if (kept)
                    levelIds.push_back(loadable[i]);
            }
        }
        else
            ErrorString(Format("The level file '%s' could not be read (%s): the level is loaded empty.", m_LevelPath.c_str(),
                               ReadProblemOf(m_LevelPath).c_str())
                            .c_str());
        manager.Unlock();
    }

    LoadProgress progress(&WriteProgress, this, kReadingProgressScale, float(m_PreloadIDs.size() + levelIds.size()));
    manager.LoadObjectsThreaded(m_PreloadIDs.data(), int(m_PreloadIDs.size()), &progress);

    if (!m_LevelPath.empty())
    {
        std::vector<int32_t> sharedPathIds;
        std::vector<int32_t> sharedInstanceIDs;
        if (manager.LoadFileCompletely(m_PreloadDataPath, sharedPathIds, sharedInstanceIDs, -1, false, &progress) != 0 && levelUsesSharedAssets)
            ErrorString(Format("The shared assets file '%s' of the level '%s' could not be read (%s): the level's references into it read as none.",
                               m_PreloadDataPath.c_str(), m_LevelPath.c_str(), ReadProblemOf(m_PreloadDataPath).c_str())
                            .c_str());
        // The assets are integrated one by one within the frames' budgets; the level's own objects
        // are woken together by the finish.
        manager.SetIntegrationMode();

        manager.Lock();
        std::vector<int32_t> levelInstanceIDs;
        manager.LoadFileCompletely(m_LevelPath, levelIds, levelInstanceIDs, int(levelIds.size()), true, &progress);
        manager.ExtractThreadLoaded(m_LoadedQueue);
        manager.Unlock();

        WaitForPendingSubstances(&progress);
        SetProgress(kReadingProgressScale);
    }
    else
    {
        manager.SetIntegrationMode();
        WaitForPendingSubstances(&progress);
        MarkDone();
    }
}

void PreloadLevelOperation::FinishOnMainThread()
{
    UploadLoadedTextures();
    if (m_Finisher != nullptr)
    {
        switch (m_LoadMode)
        {
        case kLoadLevelReplacing: m_Finisher->FinishReplacingLevelLoad(m_LevelIndex, m_LevelPath, m_LoadedQueue); break;
        case kLoadLevelAdditive: m_Finisher->FinishAdditiveLevelLoad(m_LevelPath, m_LoadedQueue); break;
        case kLoadFirstLevel: m_Finisher->FinishFirstLevelLoad(m_LoadedQueue); break;
        default: break;
        }
    }
    std::vector<int32_t>().swap(m_PreloadIDs);
    m_LoadedQueue.ClearAll();
    MarkDone();
}

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath, const std::string& preloadDataPath, int levelIndex, int loadMode,
                                                        bool mustCompleteNow, LevelLoadFinisher& finisher)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->m_Finisher = &finisher;
    operation->m_LevelPath = levelPath;
    operation->m_PreloadDataPath = preloadDataPath;
    operation->m_LoadMode = loadMode;
    operation->m_LevelIndex = levelIndex;
    operation->m_MustCompleteNow = mustCompleteNow;
    PreloadScheduler::Get().Enqueue(*operation);
    return operation;
}

PreloadLevelOperation* PreloadLevelOperation::LoadAssets(const int32_t* instanceIDs, size_t count)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->m_LoadMode = kLoadBundleAssets;
    operation->m_PreloadIDs.assign(instanceIDs, instanceIDs + count);
    PreloadScheduler::Get().Enqueue(*operation);
    return operation;
}

PreloadLevelOperation* PreloadLevelOperation::CreateCompleted()
{
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->MarkDone();
    return operation;
}

void UnloadUnusedAssetsOperation::FinishOnMainThread()
{
    m_Finisher.UnloadUnusedAssets();
    MarkDone();
}

// ---------------------------------------------------------------------------------------------
// PreloadScheduler

void PreloadScheduler::HandOver::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Condition.wait(lock, [this] { return m_Count > 0; });
    --m_Count;
}

void PreloadScheduler::HandOver::Signal()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Count;
    }
    m_Condition.notify_one();
}

PreloadScheduler::PreloadScheduler()
{
    m_Thread.SetName(kLoadingThreadName);
}

PreloadScheduler::~PreloadScheduler() = default;

PreloadScheduler& PreloadScheduler::Get()
{
    if (gScheduler == nullptr)
        gScheduler = VEZER_NEW(PreloadScheduler, kMemManager)();
    return *gScheduler;
}

PreloadScheduler* PreloadScheduler::GetIfExists() { return gScheduler; }

void PreloadScheduler::Destroy()
{
    if (gScheduler == nullptr)
        return;
    gScheduler->StopThread();
    PreloadScheduler* scheduler = gScheduler;
    gScheduler = nullptr;
    VEZER_DELETE(scheduler, kMemManager);
}

void PreloadScheduler::Stop()
{
    if (gScheduler != nullptr)
        gScheduler->StopThread();
}

void PreloadScheduler::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    const bool known = priority == kLowPriority || priority == kBelowNormalPriority || priority == kNormalPriority || priority == kHighPriority;
    m_Thread.ApplyPriority(known ? ::ThreadPriority(priority) : kLowPriority);
}

double PreloadScheduler::IntegrationBudgetSeconds(int priority)
{
    switch (priority)
    {
    case kLowPriority: return 0.002;
    case kBelowNormalPriority: return 0.004;
    case kNormalPriority: return 0.010;
    case kHighPriority: return 0.050;
    default: return 0.004;
    }
}

void PreloadScheduler::Enqueue(PreloadManagerOperation& operation)
{
    {
        Mutex::AutoLock lock(m_QueueMutex);
        operation.Retain();
        m_Queue.push_back(&operation);
    }
    WakeThread();
}

void PreloadScheduler::WakeThread()
{
    {
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        m_WakeRequested = true;
    }
    m_Wake.notify_all();
}

void PreloadScheduler::UpdateLoadThread(bool force)
{
    bool start = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        start = !m_Thread.IsRunning() && !m_Queue.empty() && !m_Stopping;
    }
    if (start)
    {
        m_ScriptingDomain = GetScriptingHost().GetCurrentScriptingDomain();
        // Below normal at every start, whatever a script set before.
        SetThreadPriority(kBelowNormalPriority);
        m_LeftThreadLoop.store(false, std::memory_order_relaxed);
        m_Thread.Start(&ThreadMain, this, kLoadingThreadStackSize, kLoadingThreadProcessor);
    }

    UploadLoadedTextures();
    SubstanceLoadScheduler* substances = GetSubstanceLoadScheduler();
    if (substances != nullptr && !substances->IsLoadGenerationDone())
        substances->Update(force);

    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->IntegrateAll(IntegrationBudgetSeconds(m_ThreadPriority));

    PreloadManagerOperation* waiting = m_Waiting.load(std::memory_order_acquire);
    PreloadManagerOperation* handedOver = nullptr;
    if (waiting != nullptr && (waiting->GetAllowSceneActivation() || force))
    {
        m_Waiting.store(nullptr, std::memory_order_relaxed);
        waiting->FinishOnMainThread();
        handedOver = waiting;
    }

    ReleaseFinished();

    // The finished operation is retired here, not by the loading thread once it wakes: the
    // scheduler is idle from this step on, and the completion runs in the next step.
    if (handedOver != nullptr)
    {
        {
            Mutex::AutoLock lock(m_QueueMutex);
            m_Finished.push_back(handedOver);
            m_Current = nullptr;
        }
        VezerMemoryBarrier();
        m_HandOver.Signal();
    }
}

void PreloadScheduler::ReleaseFinished()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCompletion();
        operation->Release();
    }
}

void PreloadScheduler::SetLoadsCompleteInTheirFrame(bool complete) { gLoadsCompleteInTheirFrame.store(complete); }

bool PreloadScheduler::LoadsCompleteInTheirFrame() { return gLoadsCompleteInTheirFrame.load(); }

void PreloadScheduler::UpdateMainThread()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        bool any = false, heldBack = false;
        auto look = [&](PreloadManagerOperation* operation) {
            any = true;
            mustComplete = mustComplete || operation->MustCompleteNow();
            heldBack = heldBack || !operation->GetAllowSceneActivation();
        };
        for (PreloadManagerOperation* operation : m_Queue)
            look(operation);
        if (m_Current != nullptr)
            look(m_Current);
        mustComplete = mustComplete || (any && !heldBack && gLoadsCompleteInTheirFrame.load());
    }
    if (mustComplete)
        WaitForAll();
    else
        UpdateLoadThread(false);
}

void PreloadScheduler::WaitForAll()
{
    ChangeSignal& signal = GetLoadingSignal();
    // The outermost wait shares its processor with the loading thread; a wait nested in a step of
    // it (a completion or finish that waits again) leaves the share to it. Stopping the thread
    // ends the share first.
    ProcessorShare share;
    ProcessorShare* const ownShare = m_WaitShare == nullptr ? &share : nullptr;
    if (ownShare != nullptr)
        m_WaitShare = ownShare;
    for (;;)
    {
        const uint64_t seen = signal.Generation();
        if (!IsBusy())
            break;
        // A read already under way moves to this thread's processor before the step below; the
        // wait ends the share when this thread gets work of its own (see AwaitLoadingThread).
        if (ownShare != nullptr && m_Thread.IsRunning())
            ownShare->Begin(m_Thread.GetHandle());
        // Forced: an operation that holds back scene activation would otherwise wait for ever,
        // and every operation queued behind it with it.
        UpdateLoadThread(true);
        if (!IsBusy())
            break;
        AwaitLoadingThread(seen, ownShare);
    }
    if (ownShare != nullptr)
        m_WaitShare = nullptr;
}

void PreloadScheduler::AwaitLoadingThread(uint64_t seen, ProcessorShare* share)
{
    // Records ready for integration: the next step integrates them at once, beside the thread's
    // read, so each needs a processor of its own from here on.
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager != nullptr && manager->HasIntegrableObjects())
    {
        if (share != nullptr)
            share->End();
        return;
    }
    SubstanceLoadScheduler* substances = GetSubstanceLoadScheduler();
    if ((substances != nullptr && !substances->IsLoadGenerationDone()) || !m_Thread.IsRunning())
        GetLoadingSignal().WaitForChange(seen, kUnsignalledPollSeconds);
    else
    {
        // Only the thread's work is left to wait for: it runs on this thread's processor, where
        // the memory it reuses (the objects this thread freed) is cached, and this thread sleeps
        // there, so that it wakes where the objects it registers next were written.
        if (share != nullptr)
        {
            share->Begin(m_Thread.GetHandle());
            share->HoldCaller();
        }
        GetLoadingSignal().WaitForChange(seen);
        if (share != nullptr)
            share->ReleaseCaller();
    }
}

bool PreloadScheduler::IsBusy()
{
    if (m_IntegrationMutex.IsLocked())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadScheduler::LockPreloading()
{
    while (!m_IntegrationMutex.TryLock())
    {
        UpdateLoadThread(false);
        Thread::SleepSeconds(kLockPreloadingPollSeconds);
    }
}

void PreloadScheduler::UnlockPreloading()
{
    m_IntegrationMutex.Unlock();
}

size_t PreloadScheduler::PickNextOperation() const
{
    size_t best = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
        if (m_Queue[i]->GetPriority() > m_Queue[best]->GetPriority())
            best = i;
    return best;
}

void* PreloadScheduler::ThreadMain(void* scheduler)
{
    static_cast<PreloadScheduler*>(scheduler)->RunThread();
    return nullptr;
}

void PreloadScheduler::RunThread()
{
    GetScriptingHost().AttachCurrentThread(m_ScriptingDomain);
    m_ScriptingDomain = nullptr;

    while (!m_Thread.IsQuitSignaled())
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            m_QueueMutex.Unlock();
            std::unique_lock<std::mutex> lock(m_WakeMutex);
            m_Wake.wait_for(lock, std::chrono::duration<double>(kIdlePollSeconds), [this] { return m_WakeRequested || m_Thread.IsQuitSignaled(); });
            m_WakeRequested = false;
            continue;
        }
        const size_t next = PickNextOperation();
        PreloadManagerOperation* operation = m_Queue[next];
        m_Current = operation;
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(next));
        m_QueueMutex.Unlock();

        m_IntegrationMutex.Lock();
        operation->RunOnLoadingThread();
        if (operation->NeedsMainThreadFinish())
        {
            m_Waiting.store(operation, std::memory_order_release);
            m_IntegrationMutex.Unlock();
            GetLoadingSignal().Notify();
            // While the main thread runs the finish: the read's bookkeeping is freed here, off the
            // main thread's wait.
            if (PersistentManager* manager = GetPersistentManagerPtr())
                manager->ReleaseRetiredThreadLoaded();
            // The main thread finishes the operation and retires it.
            m_HandOver.Wait();
            continue;
        }
        m_QueueMutex.Lock();
        m_Finished.push_back(operation);
        m_Current = nullptr;
        m_QueueMutex.Unlock();
        m_IntegrationMutex.Unlock();
        GetLoadingSignal().Notify();
    }

    GetScriptingHost().DetachCurrentThread();
    m_LeftThreadLoop.store(true, std::memory_order_release);
    GetLoadingSignal().Notify();
}

void PreloadScheduler::StopThread()
{
    {
        Mutex::AutoLock lock(m_QueueMutex);
        m_Stopping = true;
    }
    // The thread must not be bound once it has ended.
    if (m_WaitShare != nullptr)
        m_WaitShare->End();
    m_Thread.SignalQuit();
    WakeThread();
    ChangeSignal& signal = GetLoadingSignal();
    while (m_Thread.IsRunning())
    {
        const uint64_t seen = signal.Generation();
        // Forced, so that the thread is not left waiting for a finish.
        UpdateLoadThread(true);
        // Past its last access to the scheduler: the join below waits for the rest.
        if (m_LeftThreadLoop.load(std::memory_order_acquire))
            break;
        // Never bound: the thread ends while this waits.
        AwaitLoadingThread(seen, nullptr);
    }
    m_Thread.Join(true);
    ReleaseFinished();

    std::vector<PreloadManagerOperation*> cancelled;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        cancelled.swap(m_Queue);
        m_Finished.clear();
        m_Stopping = false;
    }
    for (PreloadManagerOperation* operation : cancelled)
    {
        operation->CancelCompletion();
        operation->Release();
    }
    m_ScriptingDomain = nullptr;
    std::lock_guard<std::mutex> lock(m_WakeMutex);
    m_WakeRequested = false;
}

// ---------------------------------------------------------------------------------------------

PreloadLevelOperation* LoadLevelAsync(const std::string& levelPath, const std::string& preloadDataPath, int levelIndex, int loadMode,
                                      bool mustCompleteNow, LevelLoadFinisher& finisher)
{
    return PreloadLevelOperation::LoadLevel(levelPath, preloadDataPath, levelIndex, loadMode, mustCompleteNow, finisher);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(LevelLoadFinisher& finisher)
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(finisher);
    PreloadScheduler::Get().Enqueue(*operation);
    return operation;
}

PreloadLevelOperation* CreateCompletedOperation()
{
    return PreloadLevelOperation::CreateCompleted();
}
