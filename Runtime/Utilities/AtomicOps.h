#pragma once

#include <cstdint>

// The engine's atomic operations on plain integers: add and compare-and-swap, each a full barrier,
// and a stand-alone memory barrier. They work on words that are also read as plain data (a shared
// string's header, a job group's counters), which is why they take addresses rather than std::atomic.

// Adds value and answers the new value.
inline int AtomicAdd(volatile int* p, int value) { return __atomic_add_fetch(p, value, __ATOMIC_SEQ_CST); }
inline uint32_t AtomicAdd(volatile uint32_t* p, uint32_t value) { return __atomic_add_fetch(p, value, __ATOMIC_SEQ_CST); }
inline int AtomicIncrement(volatile int* p) { return AtomicAdd(p, 1); }
inline int AtomicDecrement(volatile int* p) { return AtomicAdd(p, -1); }

// Stores newValue when *p holds expected; true when it did.
inline bool AtomicCompareExchange(volatile int* p, int newValue, int expected)
{
    return __atomic_compare_exchange_n(p, &expected, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}
inline bool AtomicCompareExchange(volatile uint32_t* p, uint32_t newValue, uint32_t expected)
{
    return __atomic_compare_exchange_n(p, &expected, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

inline int AtomicLoad(const volatile int* p) { return __atomic_load_n(p, __ATOMIC_SEQ_CST); }
inline void AtomicStore(volatile int* p, int value) { __atomic_store_n(p, value, __ATOMIC_SEQ_CST); }
// The one-sided pair for a word that one thread publishes and others read: the store makes every
// write before it visible to a thread whose load sees the stored value. Neither is a full barrier.
inline int AtomicLoadAcquire(const volatile int* p) { return __atomic_load_n(p, __ATOMIC_ACQUIRE); }
inline void AtomicStoreRelease(volatile int* p, int value) { __atomic_store_n(p, value, __ATOMIC_RELEASE); }

inline void VezerMemoryBarrier() { __atomic_thread_fence(__ATOMIC_SEQ_CST); }
