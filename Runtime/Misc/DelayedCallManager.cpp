/*
 * Keeps scheduled callbacks in a multiset sorted by due time and runs the due ones when Update is
 * called with a mode mask. CallDelayed inserts entries, Update walks from the earliest and stops
 * at the first that is not due, and the cancel functions remove entries by object and callback.
 * Callbacks may schedule or cancel while Update is walking, so removals go through Erase, which
 * keeps the shared m_NextIterator valid, and the run stamp holds back entries added during the
 * run.
 */
#include "Runtime/Misc/DelayedCallManager.h"

#include <iterator>
#include <vector>

#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/StaticInitList.h"

namespace
{
constexpr int kNodePoolChunkSize = 32768;

MemoryPool* gNodePool = nullptr;
// The static pools' clean-up frees the pool; a manager made after that gets a new one.
StaticInitAndCleanupRegistration s_NodePoolRegistration(nullptr, [] { gNodePool = nullptr; });
}

MemoryPool* DelayedCallManager::NodePool()
{
    if (gNodePool == nullptr)
    {
        // The block size is that of a whole tree node, not of an Entry, since the set allocates
        // its entries inside nodes.
        gNodePool = VEZER_NEW(MemoryPool, kMemPoolAlloc)(false, "DelayedCallNodes", TreeNodeBlockSize<Entry>(), kNodePoolChunkSize, kMemPoolAlloc);
        RegisterStaticMemoryPool(gNodePool);
    }
    return gNodePool;
}

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
    , m_CallObjects(std::less<Entry>(), MemoryPoolAllocator<Entry>(NodePool()))
    , m_TimeStamp(0)
{
    // The end position means that no walk is in progress; a multiset's end iterator stays valid
    // across inserts and erases.
    m_NextIterator = m_CallObjects.end();
}

DelayedCallManager::~DelayedCallManager()
{
    for (const Entry& entry : m_CallObjects)
        if (entry.cleanup != nullptr && entry.userData != nullptr)
            entry.cleanup(entry.userData);
    m_CallObjects.clear();
    m_NextIterator = m_CallObjects.end();
}

DelayedCallManager::Container::iterator DelayedCallManager::Erase(Container::iterator it)
{
    // The step forward must come before the erase, which invalidates iterators to the erased entry
    // and no others.
    if (it == m_NextIterator)
        ++m_NextIterator;
    return m_CallObjects.erase(it);
}

void DelayedCallManager::CallDelayed(DelayedCall callback, Object* object, float delay, void* userData, float repeatRate,
                                     CleanupUserData cleanup, int mode)
{
    // At time 10 an undelayed call gets the key 9, ahead of one scheduled with a delay of 0.001.
    if (delay == 0.0f)
        delay = -1.0f;
    const TimeManager* timeManager = GetTimeManagerPtr();
    const double now = timeManager != nullptr ? timeManager->GetCurTime() : 0.0;
    const int frameCount = timeManager != nullptr ? timeManager->GetFrameCount() : 0;

    Entry entry;
    entry.time = float(now + delay);
    // With frame 100 current, a waiting entry gets 101 and is passed over until then; -1 never
    // holds an entry back.
    entry.frame = (mode & kWaitForNextFrame) != 0 ? frameCount + 1 : -1;
    entry.repeatRate = repeatRate;
    entry.repeat = repeatRate != 0.0f;
    entry.userData = userData;
    entry.callback = callback;
    entry.cleanup = cleanup;
    // Storing the ID rather than the pointer lets Update notice that the object has been destroyed
    // in the meantime.
    entry.objectInstanceID = object != nullptr ? object->GetInstanceID() : 0;
    entry.mode = mode;
    entry.timeStamp = m_TimeStamp;
    m_CallObjects.insert(entry);
}

void DelayedCallManager::Update(int modeMask)
{
    const TimeManager* timeManager = GetTimeManagerPtr();
    const float now = timeManager != nullptr ? float(timeManager->GetCurTime()) : 0.0f;
    const int frame = timeManager != nullptr ? timeManager->GetFrameCount() : 0;
    // Raised before the walk: entries from before hold at most 7 when this run is 8, while those a
    // callback adds get 8 and are skipped.
    ++m_TimeStamp;

    Container::iterator it = m_CallObjects.begin();
    while (it != m_CallObjects.end() && it->time <= now)
    {
        // Callbacks may cancel any entry, the next one included; Erase keeps this iterator valid.
        m_NextIterator = std::next(it);
        const Entry& entry = *it;
        // Entries passed over here stay in the set for a later run with a fitting mask, stamp or
        // frame.
        if ((entry.mode & modeMask) == 0 || entry.timeStamp == m_TimeStamp || entry.frame > frame)
        {
            it = m_NextIterator;
            continue;
        }

        Object* object = FindObjectByInstanceIDNoLock(entry.objectInstanceID);
        if (object == nullptr)
        {
            // Copied out first, because entry refers into the node that Erase frees.
            const CleanupUserData cleanup = entry.cleanup;
            void* const userData = entry.userData;
            Erase(it);
            if (cleanup != nullptr)
                cleanup(userData);
        }
        else if (!entry.repeat)
        {
            const DelayedCall callback = entry.callback;
            const CleanupUserData cleanup = entry.cleanup;
            void* const userData = entry.userData;
            // Removed before the callback runs, so a callback that cancels its own entry finds
            // nothing, and its user data is not cleaned up twice.
            Erase(it);
            callback(object, userData);
            if (cleanup != nullptr && userData != nullptr)
                cleanup(userData);
        }
        else
        {
            // The copy keeps its stamp: it is visited again in this run only when its new time places
            // it after the next entry and is still due.
            Entry next = entry;
            // An entry at 1.0 with rate 0.5 moves to 1.5. If the next entry is at 1.2 and the time
            // is 2.0, the walk meets the copy again; if the next is at 1.8, the copy lies behind
            // the walk and waits for another run.
            next.time += next.repeatRate;
            // With a negative rate the entry is always due, so this frame number is what limits it
            // to one call per frame.
            if ((next.mode & kWaitForNextFrame) != 0)
                next.frame = frame + 1;
            m_CallObjects.insert(next);
            Erase(it);
            // The copy is already in the set, so the callback can cancel its own repetition. The
            // local copy stays usable even then, and no clean-up runs here because the repeating
            // entry still needs its user data.
            next.callback(object, next.userData);
        }
        // Read after the callback, since a cancel inside it may have moved this iterator on.
        it = m_NextIterator;
    }
    m_NextIterator = m_CallObjects.end();
}

// Shared walk of both cancel functions; it may run inside a callback of Update, which is why it
// removes through Erase.
template<class Match>
void DelayedCallManager::CancelWhere(int instanceID, Match match)
{
    // Clean-ups run after the walk, so one that schedules or cancels cannot disturb it.
    std::vector<std::pair<CleanupUserData, void*>> cleanups;
    for (Container::iterator it = m_CallObjects.begin(); it != m_CallObjects.end();)
    {
        if (it->objectInstanceID == instanceID && match(*it))
        {
            if (it->cleanup != nullptr)
                cleanups.emplace_back(it->cleanup, it->userData);
            it = Erase(it);
        }
        else
            ++it;
    }
    for (const auto& [cleanup, userData] : cleanups)
        cleanup(userData);
}

void DelayedCallManager::CancelCallDelayed(int instanceID, DelayedCall callback, ShouldCancelCall match, void* matchData)
{
    CancelWhere(instanceID, [&](const Entry& entry) {
        return entry.callback == callback && (match == nullptr || match(entry.userData, matchData));
    });
}

void DelayedCallManager::CancelCallDelayedBoth(int instanceID, DelayedCall callbackA, DelayedCall callbackB)
{
    CancelWhere(instanceID, [&](const Entry& entry) { return entry.callback == callbackA || entry.callback == callbackB; });
}

bool DelayedCallManager::HasDelayedCall(int instanceID, DelayedCall callback, ShouldCancelCall match, void* matchData) const
{
    for (const Entry& entry : m_CallObjects)
        if (entry.objectInstanceID == instanceID && entry.callback == callback && (match == nullptr || match(entry.userData, matchData)))
            return true;
    return false;
}

DelayedCallManager* GetDelayedCallManagerPtr() { return static_cast<DelayedCallManager*>(GetManagerInSlot(kDelayedCallManagerSlot)); }

DelayedCallManager& GetDelayedCallManager() { return *GetDelayedCallManagerPtr(); }

void CallDelayed(DelayedCallManager::DelayedCall callback, Object* object, float delay, void* userData, float repeatRate,
                 DelayedCallManager::CleanupUserData cleanup, int mode)
{
    // Without a manager the call is dropped, and the clean-up does not run on the user data.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CallDelayed(callback, object, delay, userData, repeatRate, cleanup, mode);
}

void RegisterDelayedCallManagerClassID()
{
    RegisterClassCallbacks(kClassDelayedCallManager, [] { RegisterEngineClass<DelayedCallManager>(); }, nullptr, nullptr, nullptr);
}
