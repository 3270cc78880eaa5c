#pragma once

#include <atomic>
#include <cstdint>

// The count of events that may change which behaviours a behaviour pass calls next, or whether it
// may call them: a behaviour added to or removed from a pass's list, enabled, disabled, started,
// put to rest, woken from a rest until woken or destroyed, a script instance released or its
// wrapper unlinked, a game object tree (de)activated or its active flag read from data. While it
// stays, every behaviour a pass has found callable still is, and its lists hold the same nodes in
// the same order (nodes only ever leave a live list; new ones wait in the pending list). Moved on
// the main thread; the managed side of a pass reads it through its address after each call.
const std::atomic<uint32_t>* GetBehaviourPassChangesAddress();
void CountBehaviourPassChange();

// The count of script wrappers linked to, unlinked from or released by their engine objects (the
// scripting host moves it): while it stays, every wrapper stands for the object it stood for.
const std::atomic<uint32_t>* GetWrapperLinkChangesAddress();
void CountWrapperLinkChange();
