#include "Runtime/BaseClasses/BehaviourPassChanges.h"

namespace
{
std::atomic<uint32_t> gBehaviourPassChanges{0};
}

const std::atomic<uint32_t>* GetBehaviourPassChangesAddress() { return &gBehaviourPassChanges; }

void CountBehaviourPassChange() { gBehaviourPassChanges.fetch_add(1, std::memory_order_relaxed); }
