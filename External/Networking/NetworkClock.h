#pragma once

// The networking layer's clock: milliseconds of a monotonic clock since the process first asked.
// Every peer stamps, converts and times with it, and the network code above measures its waits
// (connection tries, time-outs, refresh intervals) with it, so that a test can install a clock of
// its own and step time by hand. Any thread.

#include <cstdint>

namespace NetworkClock
{
uint64_t GetTimeMs();
// Null: back to the monotonic clock. The function is called from the peers' threads too.
void SetTimeSourceForTests(uint64_t (*source)());
} // namespace NetworkClock
