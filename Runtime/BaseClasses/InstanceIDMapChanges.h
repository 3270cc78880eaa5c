#pragma once

// The object registry's change count, for callers that keep looked-up objects between frames.

#include <cstdint>

// Moves each time an object enters or leaves the instance-ID map (any thread may read it): objects
// looked up while it read the same are still what a lookup would give.
uint64_t InstanceIDMapChangeCount();
