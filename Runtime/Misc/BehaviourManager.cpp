#include "Runtime/Misc/BehaviourManager.h"

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourPassOrder.h"
#include "Runtime/Utilities/MemoryManager.h"

struct BaseBehaviourManager::Bucket
{
    BehaviourList live;
    BehaviourList pending;
    BehaviourPassOrder order;
};

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& [order, bucket] : m_Buckets)
        VEZER_DELETE(bucket, kMemManager);
    m_Buckets.clear();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    CountBehaviourPassChange();
    Bucket*& bucket = m_Buckets[executionOrder];
    if (bucket == nullptr)
        bucket = VEZER_NEW(Bucket, kMemManager)();
    bucket->pending.PushBack(node);
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    CountBehaviourPassChange();
    node.RemoveFromList();
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& [order, bucket] : m_Buckets)
        bucket->live.SpliceToEnd(bucket->pending);
}

template<BehaviourPass Pass>
void BaseBehaviourManager::CommonUpdate()
{
    IntegrateLists();
    // std::map iterators stay valid while buckets are added, so the walk also reaches a bucket that
    // an operation creates above the running one.
    for (auto it = m_Buckets.begin(); it != m_Buckets.end(); ++it)
    {
        Bucket& bucket = *it->second;
        // The live list is walked in place: a behaviour removed during the pass (by itself or by
        // another's call) leaves the list without disturbing the walk and is not reached; one added
        // meanwhile waits in the pending list.
        // While the bucket's order holds, the pass visits the behaviours in it, passing over those
        // at rest until woken without reading them; from where a call that moved the count of pass
        // changes leaves the walk, it goes on along the list.
        ListWalk<Behaviour> walk(bucket.live);
        BehaviourPassOrder::Walk order(bucket.order, walk, Pass);
        while (BehaviourListNode* node = order.NextInOrder())
            node->GetOwner()->CallInPass(Pass, walk);
        if (order.Done())
            continue;
        // The walk chases pointers from node to behaviour to its game object and instance, each a
        // likely cache miss, so before each call the lines of the next behaviours are asked for.
        // Hints only: the call may change the list, and the walk still follows the list as it is then.
        while (BehaviourListNode* node = walk.Next())
        {
            order.Take(*node);
            BehaviourPassOrder::AheadInList(walk, node);
            node->GetOwner()->CallInPass(Pass, walk);
        }
    }
}

void BehaviourManager::Update() { CommonUpdate<kBehaviourPassUpdate>(); }
void FixedBehaviourManager::Update() { CommonUpdate<kBehaviourPassFixedUpdate>(); }
void LateBehaviourManager::Update() { CommonUpdate<kBehaviourPassLateUpdate>(); }
void UpdateManager::Update() { CommonUpdate<kBehaviourPassUpdate>(); }

// ---------------------------------------------------------------------------------------------

namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;

template<class T>
T& Ensure(T*& manager)
{
    if (manager == nullptr)
        manager = VEZER_NEW(T, kMemManager)();
    return *manager;
}

template<class T>
void Release(T*& manager)
{
    VEZER_DELETE(manager, kMemManager);
    manager = nullptr;
}
}

BehaviourManager& GetBehaviourManager() { return Ensure(gBehaviourManager); }
FixedBehaviourManager& GetFixedBehaviourManager() { return Ensure(gFixedBehaviourManager); }
LateBehaviourManager& GetLateBehaviourManager() { return Ensure(gLateBehaviourManager); }
UpdateManager& GetUpdateManager() { return Ensure(gUpdateManager); }

void CreateBehaviourManagers()
{
    Ensure(gBehaviourManager);
    Ensure(gFixedBehaviourManager);
    Ensure(gLateBehaviourManager);
    Ensure(gUpdateManager);
}

void DestroyBehaviourManagers()
{
    Release(gBehaviourManager);
    Release(gFixedBehaviourManager);
    Release(gLateBehaviourManager);
    Release(gUpdateManager);
}
