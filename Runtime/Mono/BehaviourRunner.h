#pragma once

#include <cstdint>

#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Mono/MonoBehaviour.h"

class Behaviour;
class MonoBehaviour;
struct ScriptingMethod;

// Calls a run of script behaviours of one pass with one call into the runtime, instead of one call
// per behaviour: the behaviours that follow each other in the pass's list, that the pass would call
// now with the same method and with nothing else around the call (MonoBehaviour::
// GetMethodCallableInRun). The managed runner of that method (VezerEngine.BehaviourRun, one per
// method, made on first use through reflection) calls each through an open-instance delegate, in
// order. It stores each behaviour's node in the walk before calling it, so an unlinking during the
// call steps the walk back as in the pass's own walk, and it stops after any call that moved the
// count of behaviour pass changes (BehaviourPassChanges.h): the pass then goes on behaviour by
// behaviour from where the walk stands, exactly as it would have. An exception leaves the runner;
// it is logged here with the thrower's instance ID (taken before its call) as the pass logs it, and
// the pass goes on with the next behaviour. Main thread only; a pass run from inside a run calls
// its behaviours one by one.
class BehaviourRunner
{
public:
    // The longest run one call takes (the managed runner's target array holds as many).
    static constexpr int kMaxRun = 256;

    // Whether a run may start at first (the walk's visited behaviour): runs are on, no run is in
    // progress, and the next behaviour in the walk has the same script method for the pass. Reads
    // nothing beyond the two behaviours, so that a pass over mixed classes pays little for it.
    // Inline: the pass asks it of every script behaviour.
    static bool MayStartRun(const MonoBehaviour& first, BehaviourPass pass, const ListWalk<Behaviour>& walk)
    {
        if (!s_RunsEnabled || s_Running)
            return false;
        const BehaviourListNode* next = walk.Peek();
        if (next == nullptr)
            return false;
        const Behaviour* owner = next->GetOwner();
        if (owner->GetHeaderClassID() != kClassMonoBehaviour)
            return false;
        ScriptingMethod* method = first.GetMethod(int(pass));
        return method != nullptr && static_cast<const MonoBehaviour*>(owner)->GetMethod(int(pass)) == method;
    }
    // Calls first (the walk's visited behaviour, callable in a run with that method) and the run
    // after it; false when it called nothing (runs are off, a run is in progress, no second
    // behaviour joins, or the method has no runner).
    static bool CallRun(MonoBehaviour& first, ScriptingMethod& method, BehaviourPass pass, ListWalk<Behaviour>& walk);

    // On by default; off, every behaviour is called by the pass itself (CallUpdateMethod).
    static void SetRunsEnabled(bool enabled);
    static bool GetRunsEnabled();
    // How many behaviour calls the runs have begun, and how many runs there were, since the
    // process started.
    static uint64_t GetCallsInRuns();
    static uint64_t GetRunCount();

private:
    static inline bool s_RunsEnabled = true;
    // Set while a run is in the runtime (its buffers are in use).
    static inline bool s_Running = false;
};
