#pragma once

// Counting wrappers for the GL entry-point tables of the device tests: a wrapped entry counts its
// calls (per entry and in g_GLCalls) and forwards them to the driver.

// Every call made through a counting table.
extern int g_GLCalls;

// Counts the calls of one entry point and forwards them.
template<auto Real>
struct CountedGL;
template<class R, class... A, R (*Real)(A...)>
struct CountedGL<Real>
{
    static inline int count = 0;
    static R Call(A... args)
    {
        ++count;
        ++g_GLCalls;
        return Real(args...);
    }
};

