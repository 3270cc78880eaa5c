/*
 * Runs script enumerators as coroutines, one MoveNext per step. CreateCoroutine takes the first
 * step at once; Run then has ProcessCurrent look at the yielded object and leave a continuation
 * with the delayed-call manager, a WWW, an async operation or another coroutine, which leads back
 * to Run. A waiting continuation holds a reference, and the Cleanup that drops the last one ends
 * the coroutine. A managed Coroutine object may still point at the record then, so deletion falls
 * to whichever of Cleanup and ReleaseChecked comes second.
 */
#include "Runtime/Mono/Coroutine.h"

#include <atomic>
#include <cstring>

#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Delayed-call modes of the waits.
constexpr int kNextFrameMode = kWaitForNextFrame | kRunDynamicFrameRate;  // after the update passes of a later frame
constexpr int kFixedStepMode = kRunFixedFrameRate;
constexpr int kEndOfFrameMode = kEndOfFrame;

// Counts records until they are deleted, so a finished coroutine whose managed object is not yet
// released still counts. Atomic because DeleteCoroutine may run on the finaliser thread through
// ReleaseChecked.
std::atomic<int> gLiveCoroutines{0};

// The managed Coroutine's release comes from the collector's finaliser thread: it and the last
// reference's release decide under this lock which of the two deletes the record.
Mutex& ReleaseMutex()
{
    static Mutex mutex;
    return mutex;
}

const WellKnownScriptClasses* KnownClasses()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetWellKnownClasses() : nullptr;
}

// The bases asked about are classes, for which the registry's kept test (interfaces counted)
// answers as the plain derivation test does.
bool Derives(ScriptingTypeRegistry& types, MonoClass* klass, MonoClass* base) { return types.IsSubclassOf(klass, base); }

// Reads the field straight after the object header, so it fits only classes whose first field is
// the wanted one: the float of a WaitForSeconds, or the native pointer of a Coroutine, WWW or
// AsyncOperation.
template<class T>
T FirstField(MonoObject* object)
{
    return ManagedField<T>(object, GetManagedLayout().objectHeaderSize);
}

void DeleteCoroutine(Coroutine* coroutine)
{
    VEZER_DELETE(coroutine, kMemMono);
    gLiveCoroutines.fetch_sub(1);
}

int ContextID(const Coroutine* coroutine) { return coroutine->behaviour != nullptr ? coroutine->behaviour->GetInstanceID() : 0; }

// One more reference for a continuation that the delayed-call manager holds; nothing without one.
void ScheduleContinue(Coroutine* coroutine, float delay, int mode)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
        return;
    ++coroutine->refCount;
    manager->CallDelayed(&Coroutine::ContinueCoroutine, coroutine->behaviour, delay, coroutine, 0.0f, &Coroutine::Cleanup, mode);
}

// Reads the enumerator's current value and chooses by its class when the next step comes. For
// example, a WaitForSeconds holding 2.0 schedules a continuation with delay 2.0 in the next-frame
// mode, and a value of no known class gets delay 0 in that mode. An exception in the getter
// arranges no further step, so the coroutine ends when the remaining references are dropped.
void ProcessCurrent(Coroutine* coroutine)
{
    const WellKnownScriptClasses* known = KnownClasses();
    const int contextID = ContextID(coroutine);
    MonoObject* exception = nullptr;
    MonoObject* value = ScriptingMethodInvokeNoArgs(coroutine->current, coroutine->enumerator, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, contextID);
        return;
    }
    // A coroutine that finishes in its first step gives the script null instead of a Coroutine
    // object, so yielding the result of such a start lands here and waits for a later frame.
    if (value == nullptr || known == nullptr)
    {
        ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        return;
    }

    MonoClass* klass = mono_object_get_class(value);
    ScriptingTypeRegistry& types = GetScriptingManager()->GetTypeRegistry();
    if (Derives(types, klass, known->waitForSeconds))
        ScheduleContinue(coroutine, FirstField<float>(value), kNextFrameMode);
    else if (Derives(types, klass, known->waitForFixedUpdate))
        ScheduleContinue(coroutine, 0.0f, kFixedStepMode);
    else if (Derives(types, klass, known->waitForEndOfFrame))
        ScheduleContinue(coroutine, 0.0f, kEndOfFrameMode);
    else if (Derives(types, klass, known->coroutine) && FirstField<Coroutine*>(value) != nullptr)
    {
        Coroutine* other = FirstField<Coroutine*>(value);
        if (other->done)
            Coroutine::ContinueCoroutine(coroutine->behaviour, coroutine);
        else if (other->waiter != nullptr)
            LogString("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!", 0, "",
                      __LINE__, kLogLog, contextID);
        else
        {
            // This reference belongs to the pair of links. Run gives it back after resuming the
            // waiter, Cleanup of the other coroutine gives it back without resuming it, and
            // StopAllCoroutines does so when the waiting side is stopped.
            ++coroutine->refCount;
            other->waiter = coroutine;
            coroutine->waitingFor = other;
        }
    }
    else if (Derives(types, klass, known->www) && FirstField<WWW*>(value) != nullptr)
    {
        ++coroutine->refCount;
        WWW::CallWhenDone(FirstField<WWW*>(value), &Coroutine::ContinueCoroutine, coroutine->behaviour, coroutine, &Coroutine::Cleanup);
    }
    else if (Derives(types, klass, known->asyncOperation) && FirstField<AsyncOperation*>(value) != nullptr)
    {
        AsyncOperation* operation = FirstField<AsyncOperation*>(value);
        if (operation->IsDone())
            ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        else if (operation->HasCompletionCallback())
        {
            LogString("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can only be yielded once.",
                      0, "", __LINE__, kLogError, contextID);
            ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        }
        else
        {
            ++coroutine->refCount;
            operation->SetCompletionCallback(&Coroutine::ContinueCoroutine, coroutine->behaviour, coroutine, &Coroutine::Cleanup);
            // An operation waited on before has resumed the coroutine already: its hold goes.
            if (AsyncOperation* previous = coroutine->asyncOperation)
                previous->Release();
            coroutine->asyncOperation = operation;
            operation->Retain();
        }
    }
    else
        ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
}
}

void CoroutineLink::RemoveFromList()
{
    if (next == nullptr)
        return;
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

void CoroutineList::PushFront(Coroutine& coroutine)
{
    // Unlinking first keeps a coroutine in at most one list. New ones go in at the front, so Back
    // returns the oldest.
    coroutine.RemoveFromList();
    coroutine.next = m_Root.next;
    coroutine.prev = &m_Root;
    m_Root.next->prev = &coroutine;
    m_Root.next = &coroutine;
}

Coroutine* CoroutineList::Back() { return Empty() ? nullptr : static_cast<Coroutine*>(m_Root.prev); }

// Only unlinks: no reference count changes. Each next pointer is read before it is cleared.
void CoroutineList::DetachAll()
{
    for (CoroutineLink* link = m_Root.next; link != &m_Root;)
    {
        CoroutineLink* next = link->next;
        link->prev = nullptr;
        link->next = nullptr;
        link = next;
    }
    m_Root.prev = m_Root.next = &m_Root;
}

// Takes one step: MoveNext, then either ProcessCurrent for the yielded value or, at the
// enumerator's end, the waiting coroutine's turn. The extra reference keeps the record alive while
// script code runs, because that code can stop this very coroutine.
void Coroutine::Run(Coroutine* coroutine)
{
    ++coroutine->refCount;
    // Taken before the call, since the script may stop the coroutine and clear its behaviour.
    const int contextID = ContextID(coroutine);
    MonoObject* exception = nullptr;
    MonoObject* result = ScriptingMethodInvokeNoArgs(coroutine->moveNext, coroutine->enumerator, &exception);
    if (exception != nullptr)
        LogManagedException(exception, contextID);
    const bool advanced = exception == nullptr && result != nullptr && IsBoxedTrue(result);

    // Read before Cleanup, which may end the coroutine and delete the record: after a count of 1
    // nothing here may touch it. With 2 or more, someone else still holds it and the step goes on.
    const int count = coroutine->refCount;
    Cleanup(coroutine);
    // This step held the last reference: the coroutine was stopped meanwhile and is gone.
    if (count == 1 || exception != nullptr)
        return;
    if (advanced)
    {
        // StopAllCoroutines called from within the step clears behaviour, and then no continuation
        // is arranged.
        if (coroutine->behaviour != nullptr)
            ProcessCurrent(coroutine);
        return;
    }
    if (Coroutine* waiter = coroutine->waiter)
    {
        // Both links go before the waiter runs, because its next step may start a new wait and set
        // waitingFor again. The Cleanup after it returns the reference taken when the wait began.
        waiter->waitingFor = nullptr;
        coroutine->waiter = nullptr;
        if (waiter->behaviour != nullptr)
            Run(waiter);
        Cleanup(waiter);
    }
}

void Coroutine::ContinueCoroutine(Object* object, void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    if (object != nullptr && static_cast<Object*>(coroutine->behaviour) == object)
        Run(coroutine);
    else
        ErrorString("Coroutine continue failure");
}

void Coroutine::Cleanup(void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    if (--coroutine->refCount > 0)
        return;
    coroutine->done = 1;
    // The waiter loses the reference held for its wait and is not resumed; if that was its last,
    // it ends too, and so on along a chain of waits.
    if (Coroutine* waiter = coroutine->waiter)
    {
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        Cleanup(waiter);
    }
    if (Coroutine* other = coroutine->waitingFor)
    {
        other->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    coroutine->RemoveFromList();
    if (AsyncOperation* operation = coroutine->asyncOperation)
    {
        operation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
        coroutine->asyncOperation = nullptr;
    }
    FreeGCHandle(coroutine->enumeratorHandle);
    coroutine->enumeratorHandle = 0;
    coroutine->enumerator = nullptr;

    // While a managed object exists, the record is only marked finished and ReleaseChecked deletes
    // it. Each side tests one flag and sets the other under the lock, so the two cannot both
    // delete the record or both leave it.
    Mutex::AutoLock lock(ReleaseMutex());
    if (coroutine->managedReference != 0)
        coroutine->finished = 1;
    else
        DeleteCoroutine(coroutine);
}

// Gives back the managed object's hold. Before the coroutine has finished it only clears
// managedReference, which leaves the deletion to the last Cleanup; afterwards it deletes the
// record itself.
void Coroutine::ReleaseChecked(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    Mutex::AutoLock lock(ReleaseMutex());
    if (coroutine->managedReference == 0)
        return;
    if (coroutine->finished == 0)
    {
        coroutine->managedReference = 0;
        return;
    }
    if (coroutine->IsInList())
    {
        ErrorString("coroutine->IsInList()");
        coroutine->RemoveFromList();
    }
    DeleteCoroutine(coroutine);
}

bool Coroutine::CompareMethodName(void* userData, void* name)
{
    // Coroutines started from an enumerator have no method and so match no name.
    const auto* coroutine = static_cast<const Coroutine*>(userData);
    return coroutine->method != nullptr && name != nullptr && std::strcmp(ScriptMethodName(coroutine->method), static_cast<const char*>(name)) == 0;
}

MonoObject* NewManagedCoroutine(Coroutine* coroutine)
{
    const WellKnownScriptClasses* known = KnownClasses();
    if (coroutine == nullptr || known == nullptr)
        return nullptr;
    MonoObject* object = NewManagedObject(known->coroutine);
    if (object == nullptr)
        return nullptr;
    coroutine->managedReference = 1;
    ManagedField<Coroutine*>(object, GetManagedLayout().objectHeaderSize) = coroutine;
    return object;
}

int GetLiveCoroutineCount() { return gLiveCoroutines.load(); }

// ---------------------------------------------------------------------------------------------
// The host's operations

Coroutine* MonoBehaviour::CreateCoroutine(MonoObject* enumerator, ScriptingMethod* method)
{
    const WellKnownScriptClasses* known = KnownClasses();
    ScriptingMethod* moveNext = known != nullptr ? ScriptingMethodOverrideFor(known->iEnumeratorMoveNext, enumerator) : nullptr;
    ScriptingMethod* current = known != nullptr ? ScriptingMethodOverrideFor(known->iEnumeratorCurrent, enumerator) : nullptr;
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string message = method != nullptr ? Format("Coroutine '%s' couldn't be started!", ScriptMethodName(method)) : "Coroutine couldn't be started!";
        LogString(message.c_str(), 0, "", __LINE__, kLogLog, GetInstanceID());
        return nullptr;
    }

    Coroutine* coroutine = VEZER_NEW(Coroutine, kMemMono)();
    gLiveCoroutines.fetch_add(1);
    coroutine->enumerator = enumerator;
    // The pinned handle keeps the enumerator alive and in place, as the record holds it by raw
    // pointer until Cleanup frees the handle.
    coroutine->enumeratorHandle = NewPinnedGCHandle(enumerator);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->behaviour = this;
    coroutine->refCount = 1;
    m_Coroutines.PushFront(*coroutine);

    Coroutine::Run(coroutine);
    // If the first step left a continuation, the count is 2, drops to 1 and the coroutine is
    // returned. If the enumerator finished, threw or was stopped in that step, only the creator's
    // reference is left: Cleanup ends the coroutine and the caller gets null.
    const int count = coroutine->refCount;
    Coroutine::Cleanup(coroutine);
    return count >= 2 ? coroutine : nullptr;
}

Coroutine* MonoBehaviour::StartCoroutineByName(const char* name, MonoObject* argument)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !::IsActive(*gameObject))
    {
        LogString(Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name, GetName()).c_str(), 0, "",
                  __LINE__, kLogError, GetInstanceID());
        return nullptr;
    }
    ScriptingMethod* method = FindMethodByName(name);
    if (method == nullptr)
    {
        LogString(Format("Coroutine '%s' couldn't be started!", name).c_str(), 0, "", __LINE__, kLogError, GetInstanceID());
        return nullptr;
    }
    return InvokeMethodOrCoroutine(method, argument);
}

MonoObject* MonoBehaviour::StartCoroutineManaged(const char* name, MonoObject* argument)
{
    return NewManagedCoroutine(StartCoroutineByName(name, argument));
}

MonoObject* MonoBehaviour::StartCoroutineFromEnumerator(MonoObject* enumerator)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !::IsActive(*gameObject))
    {
        LogString(Format("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()).c_str(), 0, "", __LINE__,
                  kLogError, GetInstanceID());
        return nullptr;
    }
    return NewManagedCoroutine(CreateCoroutine(enumerator, nullptr));
}

Coroutine* MonoBehaviour::StartCoroutineIfEnumerator(ScriptingMethod* method, MonoObject* returned)
{
    const WellKnownScriptClasses* known = KnownClasses();
    if (returned == nullptr || known == nullptr || known->iEnumerator == nullptr)
        return nullptr;
    // Compares the declared return type for identity: a method declared to return object starts no
    // coroutine here, even if it hands back an enumerator.
    if (ScriptingMethodReturnClass(method) != known->iEnumerator)
        return nullptr;
    return CreateCoroutine(returned, method);
}

void MonoBehaviour::StopCoroutine(const char* name)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(GetInstanceID(), &Coroutine::ContinueCoroutine, &Coroutine::CompareMethodName, const_cast<char*>(name));
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_Coroutines.Empty())
        return;
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
    {
        manager->CancelCallDelayedBoth(GetInstanceID(), &Coroutine::ContinueCoroutine, &WWW::PollWhenDone);
    }
    while (Coroutine* coroutine = m_Coroutines.Back())
    {
        // Unlinking moves Back on to the next one, so the loop ends. Clearing behaviour stops a
        // step in progress from arranging another.
        coroutine->RemoveFromList();
        coroutine->behaviour = nullptr;
        if (Coroutine* other = coroutine->waitingFor)
        {
            // The reference for this wait is not held by a delayed call, so it is given back here,
            // after both links are cut.
            other->waiter = nullptr;
            coroutine->waitingFor = nullptr;
            Coroutine::Cleanup(coroutine);
        }
        else if (coroutine->asyncOperation != nullptr)
            Coroutine::Cleanup(coroutine);
    }
}
