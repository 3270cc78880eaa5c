#include "Runtime/Mono/BehaviourRunner.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/Misc/BehaviourPassOrder.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"

namespace
{
// BehaviourRun.Run(count, nodes, visited, changes, called) through its unmanaged thunk: the runner,
// the arguments, then the exception slot.
using RunThunk = void (*)(MonoObject* runner, int32_t count, BehaviourListNode* const* nodes, BehaviourListNode** visited,
                          const std::atomic<uint32_t>* changes, int32_t* called, MonoException** exception);

constexpr int kRunParameterCount = 5;

// In use while a run is in the runtime (BehaviourRunner::s_Running).
BehaviourListNode* gNodes[BehaviourRunner::kMaxRun];
MonoObject* gInstances[BehaviourRunner::kMaxRun];
int gContextIDs[BehaviourRunner::kMaxRun];
uint64_t gCallsInRuns = 0;
uint64_t gRunCount = 0;

// Makes the method's runner: BehaviourRun.Create(method's MethodInfo), the thunk of its Run and the
// offset of its target array. Once per method; a failure leaves the method to the per-behaviour calls.
void MakeRunner(ScriptingMethod& method)
{
    method.runnerState = kScriptingRunnerUnavailable;
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* create = manager != nullptr ? manager->GetWellKnownClasses().behaviourRunCreate : nullptr;
    if (create == nullptr)
        return;
    MonoClass* runClass = mono_method_get_class(create->monoMethod);
    MonoMethod* run = mono_class_get_method_from_name(runClass, "Run", kRunParameterCount);
    MonoReflectionMethod* info = mono_method_get_object(mono_domain_get(), method.monoMethod, nullptr);
    if (run == nullptr || info == nullptr)
        return;
    void* arguments[] = {info};
    MonoObject* exception = nullptr;
    MonoObject* runner = mono_runtime_invoke(create->monoMethod, nullptr, arguments, &exception);
    if (exception != nullptr || runner == nullptr)
        return;
    MonoMethod* concrete = mono_object_get_virtual_method(runner, run);
    MonoClassField* targets = mono_class_get_field_from_name(mono_object_get_class(runner), "m_Targets");
    void* thunk = concrete != nullptr ? mono_method_get_unmanaged_thunk(concrete) : nullptr;
    if (targets == nullptr || thunk == nullptr)
        return;
    method.runnerHandle = mono_gchandle_new(runner, false);
    method.runnerThunk = thunk;
    method.runnerTargetsOffset = int32_t(mono_field_get_offset(targets));
    method.runnerState = kScriptingRunnerReady;
}

// The behaviour of the node when the pass would call it now with that very method, else null: the
// checks of GetMethodCallableInRun. Those of the method alone held for the run's first behaviour
// and hold for the run; its thunk serves the first's instance class (firstClass, the instance's
// first word), so only an instance of another class is asked again.
MonoBehaviour* Joining(BehaviourListNode* node, BehaviourPass pass, ScriptingMethod& method, const void* firstClass)
{
    if (node == nullptr)
        return nullptr;
    Behaviour* owner = node->GetOwner();
    if (owner->GetHeaderClassID() != kClassMonoBehaviour)
        return nullptr;
    auto* behaviour = static_cast<MonoBehaviour*>(owner);
    // Another class's method ends the run before anything outside the behaviour is read.
    if (behaviour->GetMethod(int(pass)) != &method || !behaviour->IsCallableInPassNow(int(pass)))
        return nullptr;
    MonoObject* instance = behaviour->GetInstance();
    if (*reinterpret_cast<const void* const*>(instance) != firstClass && !ScriptingMethodThunkServesVoidCall(method, instance))
        return nullptr;
    return behaviour;
}

// The read-ahead of a run's gathering along the pass's order (its entries from the run's first
// behaviour on): the behaviours kBehavioursAhead places on, and the lines the check and the call of
// those kInstancesAhead places on read (their game object's activity and their instance, as many of
// its lines as the first's class has, up to kInstanceLines). The list's links reach a step or two
// ahead only, and each check takes a few instructions while a line comes from memory in the time of
// hundreds. No script runs while a run is gathered, so the entries' behaviours live throughout.
constexpr size_t kBehavioursAhead = 16;
constexpr size_t kInstancesAhead = 8;
constexpr int kInstanceLines = 4;
constexpr int kLine = 64;

void PrefetchBehaviour(const BehaviourPassOrder::Entry& entry)
{
    __builtin_prefetch(entry.owner);
    __builtin_prefetch(reinterpret_cast<const char*>(entry.owner) + kLine);
}

void PrefetchInstance(const BehaviourPassOrder::Entry& entry, int instanceLines)
{
    entry.owner->PrefetchForPass();
    if (const char* instance = reinterpret_cast<const char*>(entry.owner->GetCachedScriptingObject()))
        for (int line = 1; line < instanceLines; ++line)
            __builtin_prefetch(instance + line * kLine);
}

// Before the gathering checks the entry next: the lines of those up to the read-ahead's
// distances, which the steps of the gathering then keep ahead.
void PrefetchOrderStart(std::span<const BehaviourPassOrder::Entry> entries, size_t next, int instanceLines)
{
    for (size_t i = next; i < std::min(next + kBehavioursAhead, entries.size()); ++i)
        PrefetchBehaviour(entries[i]);
    for (size_t i = next; i < std::min(next + kInstancesAhead, entries.size()); ++i)
        PrefetchInstance(entries[i], instanceLines);
}

// The gathering is to check the entry next.
void PrefetchAlongOrder(std::span<const BehaviourPassOrder::Entry> entries, size_t next, int instanceLines)
{
    if (next + kBehavioursAhead < entries.size())
        PrefetchBehaviour(entries[next + kBehavioursAhead]);
    if (next + kInstancesAhead < entries.size())
        PrefetchInstance(entries[next + kInstancesAhead], instanceLines);
}
} // namespace

void BehaviourRunner::SetRunsEnabled(bool enabled) { s_RunsEnabled = enabled; }

bool BehaviourRunner::GetRunsEnabled() { return s_RunsEnabled; }

uint64_t BehaviourRunner::GetCallsInRuns() { return gCallsInRuns; }

uint64_t BehaviourRunner::GetRunCount() { return gRunCount; }

bool BehaviourRunner::CallRun(MonoBehaviour& first, ScriptingMethod& runMethod, BehaviourPass pass, ListWalk<Behaviour>& walk)
{
    if (!s_RunsEnabled || s_Running)
        return false;
    ScriptingMethod* method = &runMethod;
    BehaviourListNode* visited = *walk.VisitedSlot();
    BehaviourListNode* node = walk.Peek(visited);
    MonoObject* firstInstance = first.GetInstance();
    const void* firstClass = *reinterpret_cast<const void* const*>(firstInstance);
    MonoBehaviour* second = Joining(node, pass, *method, firstClass);
    if (second == nullptr)
        return false;
    if (method->runnerState == kScriptingRunnerNotMade)
        MakeRunner(*method);
    if (method->runnerState != kScriptingRunnerReady)
        return false;

    // Nothing allocates from here to the call, so the instances, the runner and its array stay
    // where they are; the copy into the array keeps the collector's write barrier.
    MonoObject* runner = mono_gchandle_get_target(method->runnerHandle);
    auto* targets = *reinterpret_cast<MonoArray**>(reinterpret_cast<char*>(runner) + method->runnerTargetsOffset);
    gNodes[0] = visited;
    gInstances[0] = firstInstance;
    gContextIDs[0] = first.GetInstanceID();
    int count = 1;
    const int limit = std::clamp(int(method->runnerGatherLimit), 2, int(std::min<uintptr_t>(kMaxRun, mono_array_length(targets))));
    // Along the pass's order, when the walk follows one, the read-ahead reaches further (no
    // further than the run may go).
    std::span<const BehaviourPassOrder::Entry> ahead;
    if (const BehaviourPassOrder::Walk* order = BehaviourPassOrder::Walk::Of(walk))
    {
        std::span<const BehaviourPassOrder::Entry> entries = order->EntriesFromVisited();
        ahead = entries.first(std::min(entries.size(), size_t(limit)));
    }
    const int instanceLines =
        ahead.size() > 2 ? std::clamp(int(mono_class_instance_size(mono_object_get_class(firstInstance)) + kLine - 1) / kLine, 1, kInstanceLines) : 1;
    if (ahead.size() > 2)
        PrefetchOrderStart(ahead, 2, instanceLines);
    // No script runs while the run is gathered, so what Peek shows holds until the first call.
    for (MonoBehaviour* behaviour = second; behaviour != nullptr; behaviour = count < limit ? Joining(node, pass, *method, firstClass) : nullptr)
    {
        gNodes[count] = node;
        gInstances[count] = behaviour->GetInstance();
        gContextIDs[count] = behaviour->GetInstanceID();
        ++count;
        node = walk.Peek(node);
        if (ahead.size() > 2)
        {
            PrefetchAlongOrder(ahead, size_t(count), instanceLines);
            continue;
        }
        // The pass's read-ahead, a step further: what the next check reads, a step apart.
        if (BehaviourListNode* next = node != nullptr ? walk.Peek(node) : nullptr)
        {
            next->GetOwner()->PrefetchForPass();
            if (BehaviourListNode* afterNext = walk.Peek(next))
            {
                __builtin_prefetch(afterNext->GetOwner());
                if (BehaviourListNode* third = walk.Peek(afterNext))
                    __builtin_prefetch(third);
            }
        }
    }
    mono_gc_wbarrier_arrayref_copy(mono_array_addr(targets, MonoObject*, 0), gInstances, count);

    s_Running = true;
    int32_t called = 0;
    MonoException* raised = nullptr;
    reinterpret_cast<RunThunk>(method->runnerThunk)(runner, count, gNodes, walk.VisitedSlot(), GetBehaviourPassChangesAddress(), &called,
                                                     &raised);
    s_Running = false;
    // Passes run by the called scripts have ended, so the innermost order walk is the pass's again.
    if (BehaviourPassOrder::Walk* order = BehaviourPassOrder::Walk::Of(walk))
        order->Ran(gNodes, called);
    gCallsInRuns += uint64_t(called);
    ++gRunCount;
    if (called < count)
        method->runnerGatherLimit = uint16_t(std::max(2, 2 * called));
    else if (count == limit)
        method->runnerGatherLimit = uint16_t(std::min(int(kMaxRun), 2 * limit));
    if (raised != nullptr)
        LogManagedException(reinterpret_cast<MonoObject*>(raised), gContextIDs[called > 0 ? called - 1 : 0]);
    return true;
}
