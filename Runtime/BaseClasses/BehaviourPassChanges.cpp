/*
 * Keeps two counters that are bumped by relaxed atomic adds, so a reader can compare values for
 * change but gets no ordering of other memory from them.
 */
#include "Runtime/BaseClasses/BehaviourPassChanges.h"

namespace
{
std::atomic<uint32_t> gBehaviourPassChanges{0};
std::atomic<uint32_t> gWrapperLinkChanges{0};
}

const std::atomic<uint32_t>* GetBehaviourPassChangesAddress() { return &gBehaviourPassChanges; }

void CountBehaviourPassChange() { gBehaviourPassChanges.fetch_add(1, std::memory_order_relaxed); }

const std::atomic<uint32_t>* GetWrapperLinkChangesAddress() { return &gWrapperLinkChanges; }

void CountWrapperLinkChange() { gWrapperLinkChanges.fetch_add(1, std::memory_order_relaxed); }
