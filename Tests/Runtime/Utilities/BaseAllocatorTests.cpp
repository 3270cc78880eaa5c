// The per-thread label counters: a thread's counts stay in the label's sum after the thread ends,
// and a thread's first count needs nothing the dynamic loader holds (a library loading on another
// thread holds the loader's lock while its initialisers allocate).
#include "Runtime/Utilities/BaseAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace
{
constexpr MemoryLabel kLabel = kMemThread;

TEST(LabelByteCounters, AnEndedThreadsCountsStayInTheSum)
{
    const size_t before = BaseAllocator::GetUsedBytesOfLabel(kLabel);
    std::thread([] { BaseAllocator::AddUsedBytesOfLabel(kLabel, 1000); }).join();
    EXPECT_EQ(BaseAllocator::GetUsedBytesOfLabel(kLabel), before + 1000);
    std::thread([] { BaseAllocator::SubtractUsedBytesOfLabel(kLabel, 1000); }).join();
    EXPECT_EQ(BaseAllocator::GetUsedBytesOfLabel(kLabel), before);
}

std::atomic<bool> g_Counted{false};
bool g_CountedUnderLoaderLock = false;

// Runs inside the probe library's constructor, so with the loader's lock held: a new thread's
// first count must finish without it.
void CountOnANewThread()
{
    std::thread counter([] {
        BaseAllocator::AddUsedBytesOfLabel(kLabel, 8);
        BaseAllocator::SubtractUsedBytesOfLabel(kLabel, 8);
        g_Counted = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!g_Counted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_CountedUnderLoaderLock = g_Counted;
    if (g_Counted)
        counter.join();
    else
        counter.detach();  // it finishes once the loader lets go
}

TEST(LabelByteCounters, AThreadsFirstCountDoesNotWaitForTheDynamicLoader)
{
    char address[32];
    std::snprintf(address, sizeof(address), "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&CountOnANewThread)));
    setenv("VEZER_LOADER_LOCK_PROBE", address, 1);
    void* probe = dlopen(VEZER_BUILD_DIR "/VezerLoaderLockProbe.so", RTLD_NOW | RTLD_LOCAL);
    unsetenv("VEZER_LOADER_LOCK_PROBE");
    ASSERT_NE(probe, nullptr) << dlerror();
    EXPECT_TRUE(g_CountedUnderLoaderLock) << "the thread's first count waited for the loader's lock";
    dlclose(probe);
}
}
