/*
 * Reads the monotonic clock as one 64-bit nanosecond count and converts tick counts through a base
 * that is fetched once and then shared.
 */
#include "Platform/AbsoluteTime.h"

#include <mutex>
#include <time.h>

uint64_t GetAbsoluteTimeTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

void GetAbsoluteTimebase(uint64_t& numerator, uint64_t& denominator)
{
    numerator = 1;
    denominator = 1;
}

static uint64_t s_TimebaseNumerator = 1;
static uint64_t s_TimebaseDenominator = 1;
static std::once_flag s_TimebaseOnce;

void InitTimebase()
{
    std::call_once(s_TimebaseOnce, [] { GetAbsoluteTimebase(s_TimebaseNumerator, s_TimebaseDenominator); });
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    // Lets a caller convert without having called InitTimebase; call_once costs little after the
    // first pass.
    InitTimebase();
    return ticks * s_TimebaseNumerator / s_TimebaseDenominator;
}
