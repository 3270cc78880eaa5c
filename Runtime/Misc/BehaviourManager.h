#pragma once

#include <map>

#include "Runtime/Utilities/LinkedList.h"

// The managers through which the player loop runs the behaviours' per-frame operations. A manager
// keeps its behaviours in buckets keyed by execution order and runs them bucket by bucket in
// ascending order. A behaviour added during a pass waits in its bucket's pending list until the next
// pass; one removed during a pass is simply not called. Main thread only; no locks.

class Behaviour;

// A behaviour embeds one node per manager it uses (made with the behaviour as owner); a destroyed
// behaviour's nodes leave their lists by themselves.
using BehaviourListNode = ListNode<Behaviour>;
using BehaviourList = List<Behaviour>;

// The behaviour operation a pass calls.
enum BehaviourPass : int
{
    kBehaviourPassUpdate = 0,
    kBehaviourPassLateUpdate = 1,
    kBehaviourPassFixedUpdate = 2,
};

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // The pass: each manager calls one behaviour operation.
    virtual void Update() = 0;

    // Appends the node to the pending list of the bucket of that order (made on first use),
    // unlinking it from any list first.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    // Unlinks the node from whatever list holds it (live, pending or a running pass's own list).
    void RemoveBehaviour(BehaviourListNode& node);
    // For every bucket in ascending order, moves the pending list to the end of the live list.
    void IntegrateLists();

    int GetBucketCount() const { return int(m_Buckets.size()); }

protected:
    // Integrates, then for each bucket in ascending order walks the live list in place (ListWalk)
    // and has each behaviour still in it called (Behaviour::CallInPass, which may call a run of
    // the following ones too and leaves the walk at the last one it called); while the bucket's
    // order holds (BehaviourPassOrder) it visits the behaviours in it instead, passing over those at
    // rest until woken. The map may gain buckets during the pass; a new bucket above the running one
    // is visited with nothing to call (its entries are pending).
    template<BehaviourPass Pass>
    void CommonUpdate();

private:
    // A bucket's live and pending lists and the live list's order of behaviours to visit.
    struct Bucket;
    std::map<int, Bucket*> m_Buckets;
};

// Scripts' Update: once per frame after the GUI events and the navigation update.
class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Scripts' FixedUpdate: once per fixed step.
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Scripts' LateUpdate: once per frame after the particle jobs start.
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Update again, once per frame after the queued plug-in messages; no engine class adds to it.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The four process-wide managers, made by the Behaviour class's initialise function (and on first
// use) and deleted by its clean-up function.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
