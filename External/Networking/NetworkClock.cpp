/*
 * Reads the time from an installed function or, without one, from the steady clock; the pointer is
 * atomic because several threads read it.
 */
#include "External/Networking/NetworkClock.h"

#include <atomic>
#include <chrono>

namespace
{
std::atomic<uint64_t (*)()> g_Source{nullptr};

uint64_t MonotonicMs()
{
    // Initialised once, by the first caller, whose own answer is therefore about 0.
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
} // namespace

uint64_t NetworkClock::GetTimeMs()
{
    uint64_t (*source)() = g_Source.load(std::memory_order_acquire);
    return source != nullptr ? source() : MonotonicMs();
}

void NetworkClock::SetTimeSourceForTests(uint64_t (*source)())
{
    g_Source.store(source, std::memory_order_release);
}
