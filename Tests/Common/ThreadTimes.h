#pragma once

// The calling thread's clocks, for benchmarks that tell working from waiting: wall time
// (monotonic), the thread's CPU time, and the time it was ready to run but waited for a processor
// (from the kernel's scheduler statistics; 0 where it keeps none). On a loaded machine the last
// one separates preemption from the waiting a program does itself.

#include <cstdio>
#include <time.h>

struct ThreadTimes
{
    double wall = 0.0;
    double cpu = 0.0;
    double runQueue = 0.0;

    static ThreadTimes Now()
    {
        ThreadTimes times;
        times.wall = Clock(CLOCK_MONOTONIC);
        times.cpu = Clock(CLOCK_THREAD_CPUTIME_ID);
        if (std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r"))
        {
            unsigned long long onCpu = 0, waiting = 0;
            if (std::fscanf(file, "%llu %llu", &onCpu, &waiting) == 2)
                times.runQueue = double(waiting) * 1e-9;
            std::fclose(file);
        }
        return times;
    }

    ThreadTimes operator-(const ThreadTimes& earlier) const
    {
        ThreadTimes difference;
        difference.wall = wall - earlier.wall;
        difference.cpu = cpu - earlier.cpu;
        difference.runQueue = runQueue - earlier.runQueue;
        return difference;
    }
    ThreadTimes& operator+=(const ThreadTimes& other)
    {
        wall += other.wall;
        cpu += other.cpu;
        runQueue += other.runQueue;
        return *this;
    }
    // Neither running nor ready to run: sleeping or blocked.
    double Waiting() const { return wall - cpu - runQueue; }

    static double Clock(clockid_t clock)
    {
        timespec now;
        clock_gettime(clock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }
};
