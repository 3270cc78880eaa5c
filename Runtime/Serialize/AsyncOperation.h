#pragma once

#include <atomic>
#include <cstdint>

class Object;

// The base of every engine operation that a script starts and then polls or waits for (level and
// bundle-asset loads, unloading unused assets, bundles made from memory or from the disk cache,
// user-authorization requests). Up to three holders share one operation (the script's managed
// object, the preload scheduler's queue, a coroutine waiting on it); the last Release destroys it.
// One completion slot lets exactly one waiting party be resumed when the operation finishes.
//
// Threads: the reference count is the only field changed from several threads (atomic, full
// barrier). The completion slot is used on the main thread only. Operations are made with new.
class AsyncOperation
{
public:
    // (waiting object, user data): resumes the waiting party.
    typedef void (*ContinueFunction)(Object* waitingObject, void* userData);
    // (user data): drops the waiting party's hold on its user data.
    typedef void (*ReleaseFunction)(void* userData);

    // The creator holds the first reference.
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    // 0.0 .. 1.0.
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int priority) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool allow) {}

    void Retain();
    // Destroys the operation when this was the last reference.
    void Release();
    int GetRetainCount() const;

    // Fills the completion slot, replacing what it held (without calling anything). All four null
    // clears it. The waiting object is kept by instance ID.
    void SetCompletionCallback(ContinueFunction continueFunction, Object* waitingObject, void* userData, ReleaseFunction releaseFunction);
    bool HasCompletionCallback() const { return m_ContinueFunction != nullptr; }
    // With a party waiting: resumes it when its object still exists (loaded if it is persistent),
    // then always releases its user data; the slot is free afterwards.
    void InvokeCompletion();
    // With a party waiting: only releases its user data; the slot is free afterwards.
    void CancelCompletion();

private:
    volatile int m_RefCount = 1;
    ContinueFunction m_ContinueFunction = nullptr;
    ReleaseFunction m_ReleaseFunction = nullptr;
    void* m_UserData = nullptr;
    int32_t m_WaitingInstanceID = 0;
};

// An operation that runs through the loading thread: the preload scheduler takes the queued one
// of highest priority (equal priorities in queue order), runs it there, then hands it to the main
// thread for its finish when it asks for one. The results are written before the done flag, behind
// a full barrier, so the main thread may poll IsDone without a lock.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override;
    float GetProgress() override { return m_Progress.load(std::memory_order_relaxed); }
    int GetPriority() override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    // The operation's work, on the loading thread.
    virtual void RunOnLoadingThread() = 0;
    // Its main-thread step; ends with MarkDone.
    virtual void FinishOnMainThread() = 0;
    // Whether the loading thread hands the operation to the main thread and waits for its finish.
    virtual bool NeedsMainThreadFinish() { return true; }
    // Whether the main thread's per-frame step must wait for every operation to complete.
    virtual bool MustCompleteNow() { return false; }

protected:
    // Progress 1.0, a full barrier, then the done flag: call after the results are written.
    void MarkDone();
    // Written by the loading thread while the main thread polls.
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }

private:
    int m_Priority = 0;
    volatile uint8_t m_Done = 0; // bit 0
    std::atomic<float> m_Progress{0.0f};
};
