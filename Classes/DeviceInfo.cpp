/*
 * Asks the system for the online processor count on each call, and measures time from an instant
 * captured once.
 */
#include "Classes/DeviceInfo.h"

#include <time.h>
#include <unistd.h>

int GetProcessorCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }

double GetTimeSinceStartup()
{
    static const timespec start = [] { timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t; }();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative: from 1.9 s to 3.1 s gives 2 - 0.8 = 1.2.
    return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) * 1e-9;
}
