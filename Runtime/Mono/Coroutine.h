#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

// Links of a host behaviour's list of coroutine records: a circular doubly linked list whose
// sentinel (CoroutineList) points to itself when empty. A record is linked exactly when next is set.
struct CoroutineLink
{
    CoroutineLink* prev = nullptr;
    CoroutineLink* next = nullptr;

    bool IsInList() const { return next != nullptr; }
    // Nothing when not linked.
    void RemoveFromList();
};

struct Coroutine;

class CoroutineList
{
public:
    CoroutineList() { m_Root.prev = m_Root.next = &m_Root; }
    CoroutineList(const CoroutineList&) = delete;
    CoroutineList& operator=(const CoroutineList&) = delete;

    bool Empty() const { return m_Root.next == &m_Root; }
    // Unlinks the record from any list first.
    void PushFront(Coroutine& coroutine);
    Coroutine* Back();
    // Clears the links of every record still listed (the records are not freed).
    void DetachAll();
    // Visits every listed record, front to back; the visit must not change the list.
    template<class Visit, class Record = Coroutine>
    void ForEach(Visit&& visit) const
    {
        for (const CoroutineLink* link = m_Root.next; link != &m_Root; link = link->next)
            visit(*static_cast<const Record*>(link));
    }

private:
    CoroutineLink m_Root;
};

// One running coroutine: a script enumerator that the engine steps once per wake-up, deciding from
// the yielded value when to step it again (delayed calls for frames, time and the fixed step,
// other coroutines, downloads and asynchronous operations). Counted: the creator during creation,
// a running step, every scheduled continuation and a coroutine waiting for it (which holds one on
// itself) each hold a reference; at 0 the record is finished and deleted, unless a managed
// Coroutine object still refers to it, whose release deletes it then. Main thread, except the
// release of the managed object, which comes from the collector's finaliser thread.
struct Coroutine : CoroutineLink
{
    MonoObject* enumerator = nullptr;
    uint32_t enumeratorHandle = 0;       // pinned: keeps the enumerator alive
    ScriptingMethod* method = nullptr;   // what made the enumerator; null when started from one
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* current = nullptr;
    MonoBehaviour* behaviour = nullptr;  // null once the host let go of it
    int refCount = 0;
    int managedReference = 0;            // 1 while a managed Coroutine refers to the record
    uint8_t done = 0;
    uint8_t finished = 0;                // the last reference went; only the managed object holds it
    Coroutine* waiter = nullptr;         // the coroutine waiting for this one
    Coroutine* waitingFor = nullptr;
    AsyncOperation* asyncOperation = nullptr;  // retained while set

    // The continue step.
    static void Run(Coroutine* coroutine);
    // The callback of every wait: the named object must be the record's host.
    static void ContinueCoroutine(Object* object, void* userData);
    // Releases one reference.
    static void Cleanup(void* userData);
    // The managed Coroutine object lets go of the record (its finaliser).
    static void ReleaseChecked(Coroutine* coroutine);
    // Delayed-call match: the record's method is named exactly so (false without a method).
    static bool CompareMethodName(void* userData, void* name);
};

// A new managed Coroutine holding the record (which then waits for its release); null for null.
MonoObject* NewManagedCoroutine(Coroutine* coroutine);

// A coroutine that yields a download (a WWW) waits for it through WWW::CallWhenDone: it is continued
// in the first frame the download is done; a disposed download is not waited for.

// Records alive now (tests and leak checks).
int GetLiveCoroutineCount();
