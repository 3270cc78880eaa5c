#pragma once

#include <cstddef>
#include <set>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/MemoryPoolAllocator.h"

// Callbacks that run later in game time: a script's first Start, coroutine continuations, Invoke
// and InvokeRepeating, destruction after a delay, polling of downloads. Each entry names an object
// (by instance ID), a callback with user data, a due time in the active clock's seconds, an optional
// repeat rate and mode bits that say in which of the player loop's runs it may run. Entries are
// ordered by due time, equal times in scheduling order. A callback runs only while its object
// exists; an entry whose object is gone is dropped and its user data cleaned up. Global game
// manager in manager slot 9. Main thread only.

// Mode bits. An entry runs in a run whose mask shares a bit with its mode.
enum DelayedCallMode
{
    kRunFixedFrameRate = 1,    // inside each fixed step, after the physics step
    kRunDynamicFrameRate = 2,  // after the scripts' Update and again after their LateUpdate
    kRunStartupFrame = 4,      // after input, before the fixed-step loop
    kWaitForNextFrame = 8,     // no run of its own: not before the next frame
    kRunAfterLevelLoad = 16,   // once a level load has ended, after its clean-up
    kEndOfFrame = 32,          // after rendering (also in frames that draw nothing)
};

class DelayedCallManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassDelayedCallManager;

    using DelayedCall = void (*)(Object* object, void* userData);
    using CleanupUserData = void (*)(void* userData);
    using ShouldCancelCall = bool (*)(void* userData, void* matchData);

    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);
    // Cleans up the user data of every entry that has both a clean-up and user data.
    ~DelayedCallManager() override;
    int GetClassID() const override { return kClassID; }

    // One run over the entries due now (active time) whose mode shares a bit with the mask; entries
    // scheduled during the run wait for a later run. The player loop calls it with 4, 1 per fixed
    // step, 2, 2 and 32.
    virtual void Update(int modeMask);

    // Delay 0 becomes -1, so the entry sorts before entries scheduled for "now". A repeat rate other
    // than 0 re-schedules the entry after each run (a negative rate with kWaitForNextFrame: once per
    // frame until cancelled).
    void CallDelayed(DelayedCall callback, Object* object, float delay, void* userData, float repeatRate, CleanupUserData cleanup, int mode);
    // Removes every entry of the object with the callback that the match function accepts (every
    // such entry without one); each removed entry's clean-up runs on its user data.
    void CancelCallDelayed(int instanceID, DelayedCall callback, ShouldCancelCall match, void* matchData);
    void CancelCallDelayedBoth(int instanceID, DelayedCall callbackA, DelayedCall callbackB);
    bool HasDelayedCall(int instanceID, DelayedCall callback, ShouldCancelCall match, void* matchData) const;

    size_t GetEntryCount() const { return m_CallObjects.size(); }

private:
    struct Entry
    {
        float time;       // due time
        int frame;        // -1, or the first frame it may run in (kWaitForNextFrame)
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCall callback;
        CleanupUserData cleanup;
        int objectInstanceID;
        int mode;
        int timeStamp;    // the run stamp at scheduling

        bool operator<(const Entry& other) const { return time < other.time; }
    };

    // Set nodes come from one process-wide pool (32 KiB chunks, label PoolAlloc), made on first use
    // and freed with the static pools at engine end, after the managers.
    static MemoryPool* NodePool();

    // multiset inserts an equal key after those already present: scheduling order among equal times.
    using Container = std::multiset<Entry, std::less<Entry>, MemoryPoolAllocator<Entry>>;

    // Moves the next-to-visit iterator on first when it is the erased entry.
    Container::iterator Erase(Container::iterator it);
    template<class Match>
    void CancelWhere(int instanceID, Match match);

    Container m_CallObjects;
    Container::iterator m_NextIterator;
    int m_TimeStamp;
};

// Manager slot 9; the second form answers none while the slot is empty.
DelayedCallManager& GetDelayedCallManager();
DelayedCallManager* GetDelayedCallManagerPtr();
// Schedules through the manager of slot 9; nothing when there is none.
void CallDelayed(DelayedCallManager::DelayedCall callback, Object* object, float delay, void* userData, float repeatRate,
                 DelayedCallManager::CleanupUserData cleanup, int mode);

void RegisterDelayedCallManagerClassID();
