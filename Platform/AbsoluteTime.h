#pragma once

#include <cstdint>

// Monotonic absolute time in ticks, with the base that turns ticks into nanoseconds. On this
// platform a tick is one nanosecond of CLOCK_MONOTONIC (base 1/1).
uint64_t GetAbsoluteTimeTicks();
void GetAbsoluteTimebase(uint64_t& numerator, uint64_t& denominator);

// Fetches the time base once; later calls do nothing. Thread-safe.
void InitTimebase();

// ticks x numerator / denominator, unsigned 64-bit throughout (the product is kept to 64 bits).
uint64_t TicksToNanoseconds(uint64_t ticks);
