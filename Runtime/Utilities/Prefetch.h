#pragma once

#include <cstddef>

// Asks the processor to bring the cache line holding address into the caches, for a caller that
// knows which scattered data it reads a little later. Never faults, whatever the address.
inline void PrefetchLine(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    // GCC drops __builtin_prefetch for some computed addresses; the instruction itself stays.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

// Every line of the bytes from address on.
inline void PrefetchLines(const void* address, size_t bytes)
{
    const char* p = static_cast<const char*>(address);
    for (size_t offset = 0; offset < bytes; offset += 64)
        PrefetchLine(p + offset);
}
