#pragma once

// The entry points of a target in this folder: VEZER_FUZZ_TARGET(Entry) makes Entry the target of
// its Fuzz*.cpp file. In the libFuzzer build (VEZER_FUZZ on with clang) each file is a program of
// its own, and the macro defines LLVMFuzzerTestOneInput calling Entry and LLVMFuzzerInitialize
// installing quiet logging. In every other build all the files are compiled into one program,
// FuzzReplay (VEZER_FUZZ_REPLAY, ReplayMain.cpp), where the macro enters Entry in the program's
// table under the file's name (VEZER_FUZZ_TARGET_NAME, set by the build for each file).
//
// Quiet logging: while a target runs, what the engine prints (the refusals of bad inputs, millions
// of them in a long run) goes to counters by kind instead of the console; the counts are printed to
// standard error when the process ends. With VEZER_FUZZ_LOG=1 in the environment the console stays
// as it is, for reading what one input printed.
//
// Both programs run with application folders of their own (PrivateFolders.h), so what a target's
// engine saves never reaches the user's folders.

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "Common/PrivateFolders.h"
#include "Runtime/Utilities/LogAssert.h"

namespace FuzzLog
{
inline std::atomic<uint64_t> g_Prints[6];

inline void CountPrint(int kind, const char*, va_list)
{
    g_Prints[kind >= 0 && kind < 6 ? kind : 5].fetch_add(1, std::memory_order_relaxed);
}

inline void PrintCounts()
{
    std::fprintf(stderr, "quiet log: %llu errors, %llu asserts, %llu warnings, %llu log lines, %llu other prints\n",
                 (unsigned long long)g_Prints[kConsolePrintError].load(), (unsigned long long)g_Prints[kConsolePrintAssert].load(),
                 (unsigned long long)g_Prints[kConsolePrintWarning].load(), (unsigned long long)g_Prints[kConsolePrintLog].load(),
                 (unsigned long long)(g_Prints[4].load() + g_Prints[kConsolePrintPlain].load()));
}

// Every console print counted by kind; standard output (where the console prints) to /dev/null.
// libFuzzer reports on standard error, which stays.
inline void InstallQuietLogging()
{
    const char* verbose = std::getenv("VEZER_FUZZ_LOG");
    if (verbose != nullptr && std::strcmp(verbose, "1") == 0)
        return;
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
    {
        dup2(null, 1);
        close(null);
    }
    SetConsolePrintHook(&CountPrint);
    std::atexit(&PrintCounts);
}
} // namespace FuzzLog

#if defined(VEZER_FUZZ_REPLAY)
#include <vector>

namespace FuzzTargetTable
{
typedef int (*Entry)(const uint8_t* data, size_t size);
struct Target
{
    const char* name;
    Entry entry;
};

// Every target of the program, in the order their files were compiled.
inline std::vector<Target>& Targets()
{
    static std::vector<Target> targets;
    return targets;
}

struct Enter
{
    Enter(const char* name, Entry entry) { Targets().push_back({name, entry}); }
};
} // namespace FuzzTargetTable

#define VEZER_FUZZ_JOIN_(a, b) a##b
#define VEZER_FUZZ_JOIN(a, b) VEZER_FUZZ_JOIN_(a, b)
#define VEZER_FUZZ_TARGET(entry) static const FuzzTargetTable::Enter VEZER_FUZZ_JOIN(s_FuzzTarget, __COUNTER__)(VEZER_FUZZ_TARGET_NAME, &entry);
#else
#define VEZER_FUZZ_TARGET(entry) \
    extern "C" int LLVMFuzzerInitialize(int*, char***) \
    { \
        PrivateFolders::Make("vezer-fuzz"); \
        FuzzLog::InstallQuietLogging(); \
        return 0; \
    } \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return entry(data, size); }
#endif
