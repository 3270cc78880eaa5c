/*
 * Checks how labelled allocations are routed to allocators, counted, reallocated and freed, also
 * across threads and at both ends of the manager's life. Two questions run through the tests: who
 * serves a label now, and who owns a given block; counters read before and after a step show who
 * was charged. A worker's free of a block that it cannot release itself is queued until the main
 * thread drains the queue, so the moment at which a counter is read matters. Cases that need an
 * untouched or an ended manager run in a child process, started from a parent test of the same
 * name.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Runtime/Utilities/AllocationRegistry.h"
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/TLSAllocator.h"

// POSIX leaves the declaration of this variable to the program; it is read below to hand the
// current environment on to a child.
extern char** environ;

namespace
{
    // No allocator can add its header to this size, so the request fails before the system is asked
    // (a sanitizer would stop the process on a system request this large).
    constexpr size_t kHugeSize = SIZE_MAX - 8;

#if defined(VEZER_SANITIZE)
    // A constant instead of another #if in the test bodies, so both branches are compiled in
    // either build.
    constexpr bool kTemporaryBlocksOverflow = true;
#else
    constexpr bool kTemporaryBlocksOverflow = false;
#endif

    // Looks the block up by address, so it tells who really holds it, whatever label it was
    // requested under. An unowned pointer gives "(none)", which makes a comparison fail with
    // readable text.
    std::string OwnerName(const void* pointer)
    {
        BaseAllocator* owner = MemoryManagerInstance().FindAllocatorOwningPointer(pointer);
        return owner != nullptr ? owner->GetName() : "(none)";
    }

    // Tells who would serve the label at this moment on the calling thread. This can differ from
    // OwnerName() for a block made earlier, for instance before set-up or after shut-down.
    std::string ServingName(MemoryLabel label)
    {
        BaseAllocator* allocator = MemoryManagerInstance().GetAllocatorForLabel(label);
        return allocator != nullptr ? allocator->GetName() : "(none)";
    }

    // Runs fn on a new thread, with or without the engine's per-thread memory set-up around it.
    template<class Fn>
    void RunOnThread(bool setUpMemory, Fn fn)
    {
        // Capturing by reference holds because the thread is joined before this function returns.
        // Set-up, fn and tear-down all run on the worker itself, since they concern that thread's
        // memory; fn should therefore free its own temporary blocks.
        std::thread worker([&] {
            if (setUpMemory)
                SetUpCurrentThreadMemory();
            fn();
            if (setUpMemory)
                TearDownCurrentThreadMemory();
        });
        worker.join();
    }

    class MemoryManagerTest : public testing::Test
    {
    protected:
        // Runs once, on the thread that runs the tests, and has no tear-down to match. After the
        // main thread's tear-down the manager is shut down, and a second set-up does not bring it
        // back, as the shut-down test further below shows.
        static void SetUpTestSuite() { SetUpCurrentThreadMemory(); }
    };

    // Some behaviour needs a process whose memory set-up has not run yet, or one that has ended its
    // manager: those tests run this binary again with only that test selected.
    constexpr char kFreshProcessVariable[] = "VEZER_MEMORY_FRESH_PROCESS";

    // True only in a child that was started for exactly this test. In an ordinary run the variable
    // is not set and the test skips itself.
    bool IsFreshProcessFor(const char* testName)
    {
        const char* selected = std::getenv(kFreshProcessVariable);
        return selected != nullptr && std::strcmp(selected, testName) == 0;
    }

    struct ChildResult
    {
        // Stays at -1 when no child was started. WIFEXITED does not take that value for a normal
        // exit, so a failed pipe or spawn counts as a failed test.
        int status = -1;
        std::string output;
    };

    // Starts this binary again with a filter for one test and an extra environment variable,
    // collects everything it prints and returns that with its exit status. The filter selects the
    // test, the variable allows it to run.
    ChildResult RunTestInFreshProcess(const char* testName)
    {
        std::string filter = std::string("--gtest_filter=MemoryManagerFreshProcess.") + testName;
        std::string variable = std::string(kFreshProcessVariable) + "=" + testName;
        // Holds pointers only. The strings behind them, including variable and filter, live until
        // posix_spawn has returned, and the closing null marks the end of the array.
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            environment.push_back(*entry);
        environment.push_back(variable.data());
        environment.push_back(nullptr);
        // Linux's link to the running program, so the child is the same test binary wherever it
        // was built. It is an array because the argument list takes writable char pointers.
        char program[] = "/proc/self/exe";
        char* arguments[] = {program, filter.data(), nullptr};

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both output streams go into the same pipe, so a report ends up in the collected output
        // whichever stream it was written to.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        pid_t child = 0;
        int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        // Has to happen before the reading loop: as long as the parent keeps its own write end
        // open, read() does not report the end of the data, and the loop would hang after the
        // child exits.
        close(pipeEnds[1]);

        ChildResult result;
        char buffer[4096];
        ssize_t count;
        // The pipe is emptied before waiting for the child. The other way round, a child with more
        // output than the pipe holds would block on writing while the parent blocks on waiting.
        while ((count = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
            result.output.append(buffer, static_cast<size_t>(count));
        close(pipeEnds[0]);
        // Without a started child there is no process to wait for, and the status keeps its -1.
        if (spawned == 0)
            waitpid(child, &result.status, 0);
        return result;
    }

    void ExpectFreshProcessPasses(const char* testName)
    {
        ChildResult result = RunTestInFreshProcess(testName);
        EXPECT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0) << result.output;
        // Exit status 0 is not enough, because a run whose filter matches nothing, or whose test
        // was skipped, exits with 0 too. This line shows that one test really ran and passed.
        EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
    }
}

TEST_F(MemoryManagerTest, EachLabelIsServedByItsAllocator)
{
    // Several labels share an allocator, and temporary labels go to the thread's stack allocator.
    // The static string label is served by the fallback heap.
    const struct
    {
        MemoryLabel label;
        const char* allocator;
    } cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},          {kMemPermanent, "ALLOC_DEFAULT"},   {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemWinRTTLS, "ALLOC_DEFAULT"},         {kMemNewDelete, "IOS new_delete"},  {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},           {kMemBatchedGeometry, "ALLOC_GFX"}, {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},        {kMemShader, "ALLOC_DEFAULT"},      {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemProfiler, "ALLOC_PROFILER"},        {kMemMemoryProfiler, "ALLOC_PROFILER"}, {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemStaticString, "ALLOC_FALLBACK"},    {kMemDefaultTemp, "ALLOC_TEMP_THREAD"}, {kMemTextureTemp, "ALLOC_TEMP_THREAD"},
        {kMemWinRTTLSTemp, "ALLOC_TEMP_THREAD"},
    };
    for (const auto& c : cases)
    {
        void* block = VEZER_MALLOC(c.label, 24);
        ASSERT_NE(block, nullptr);
        // Owner and server are checked separately: the first by the block's address, the second by
        // the label alone.
        EXPECT_EQ(OwnerName(block), c.allocator) << GetMemoryLabelName(c.label);
        EXPECT_EQ(ServingName(c.label), c.allocator) << GetMemoryLabelName(c.label);
        VEZER_FREE(c.label, block);
    }

    // Past the table there is no allocator: such a request fails.
    EXPECT_EQ(MemoryManagerInstance().GetAllocatorForLabel(kMemLabelCount), nullptr);
    // The variant that accepts failure, so the request answers null without an out-of-memory
    // report.
    EXPECT_EQ(VEZER_MALLOC_NULL(kMemLabelCount, 8), nullptr);
    EXPECT_STREQ(GetMemoryLabelName(kMemLabelCount), "Custom");
    EXPECT_STREQ(GetMemoryLabelName(kMemMemoryProfilerStringTemp), "MemoryProfilerStringTemp");
}

TEST_F(MemoryManagerTest, ListsTheStandardAllocatorsInCreationOrder)
{
    MemoryManager& manager = MemoryManagerInstance();
    // The fallback heap is not in the list, although it serves a label in the test above; the
    // manager hands it out separately.
    const char* expected[] = {"ALLOC_TEMP_THREAD", "ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(manager.GetAllocatorCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(manager.GetAllocator(i)->GetName(), expected[i]);
}

#if !defined(VEZER_SANITIZE)
TEST_F(MemoryManagerTest, OperatorNewAllocatesUnderNewDelete)
{
    // Its size is rounded up to a multiple of the alignment, so 300 bytes become 512. Alignment
    // this large also makes the new expression choose the operator that takes an alignment.
    struct alignas(256) Aligned
    {
        char bytes[300];
    };
    // Only the difference counts, since the test framework and the standard library allocate
    // through operator new as well.
    size_t before = GetUsedBytesOfLabel(kMemNewDelete);
    int* single = new int(5);
    int* array = new int[10];
    Aligned* aligned = new Aligned;
    // With a 4-byte int this is 4 + 40 + 512 = 556 bytes more than before.
    EXPECT_EQ(GetUsedBytesOfLabel(kMemNewDelete), before + sizeof(int) + 10 * sizeof(int) + sizeof(Aligned));
    EXPECT_EQ(OwnerName(single), "IOS new_delete");
    EXPECT_EQ(OwnerName(array), "IOS new_delete");
    EXPECT_EQ(OwnerName(aligned), "IOS new_delete");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u);
    delete aligned;
    delete[] array;
    delete single;
    EXPECT_EQ(GetUsedBytesOfLabel(kMemNewDelete), before);
}

TEST_F(MemoryManagerTest, OperatorNewOfZeroBytesGivesDistinctFourByteBlocks)
{
    // C++ requires a non-null pointer for zero bytes, distinct from that of any other live block,
    // so a request for nothing still has to occupy memory.
    void* first = ::operator new(0);
    void* second = ::operator new(0);
    void* array = ::operator new[](0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(array, first);
    // The owner is asked for the block's size, which shows that zero was raised to 4 bytes.
    EXPECT_EQ(MemoryManagerInstance().FindAllocatorOwningPointer(first)->GetBlockSize(first), 4u);
    ::operator delete(first);
    ::operator delete(second);
    ::operator delete[](array);
}

TEST_F(MemoryManagerTest, ExhaustedOperatorNewReportsAndThrowsWhileNothrowNewAnswersNull)
{
    // More than any system gives (but within the largest object size, unlike kHugeSize).
    constexpr size_t kRefusedSize = size_t(1) << 62;
    testing::internal::CaptureStdout();
    EXPECT_THROW((void)::operator new(kRefusedSize), std::bad_alloc);
    // The nothrow form answers null instead of throwing, but it still prints a report, which is
    // looked for under "Overloaded New[]" below.
    EXPECT_EQ(::operator new[](kRefusedSize, std::nothrow), nullptr);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("in Overloaded New[]\n"), std::string::npos) << printed;
}
#endif

TEST_F(MemoryManagerTest, BlocksAreAlignedToAtLeastSixteenBytes)
{
    const MemoryLabel labels[] = {kMemDefault, kMemDefaultTemp, kMemStaticString, kMemNewDelete, kMemTexture};
    const size_t alignments[] = {1, 4, 8, 16, 32, 48, 64, 4096};
    for (MemoryLabel label : labels)
    {
        for (size_t alignment : alignments)
        {
            // Requests below 16 are raised to 16. As 48 is not a power of two, 64 is expected for
            // it; the other values are kept as they are.
            size_t expected = alignment < 16 ? 16 : alignment == 48 ? 64 : alignment;
            char* block = static_cast<char*>(LabeledAlignedAlloc(100, alignment, label, kAllocateOptionNone, __FILE__, __LINE__));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % expected, 0u) << GetMemoryLabelName(label) << " " << alignment;
            std::memset(block, 0xEE, 100);
            // Growing from 100 to 3000 bytes may move the block, and the new place has to meet the
            // same alignment.
            char* grown = static_cast<char*>(LabeledRealloc(block, 3000, alignment, label, kAllocateOptionNone, __FILE__, __LINE__));
            ASSERT_NE(grown, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % expected, 0u) << GetMemoryLabelName(label) << " " << alignment;
            // Index 99 is the last byte of the old size, so a copy that stops short shows here.
            // The cast is needed because 0xEE is negative where char is signed.
            EXPECT_EQ(static_cast<unsigned char>(grown[99]), 0xEE);
            VEZER_FREE(label, grown);
        }
    }
}

TEST_F(MemoryManagerTest, CallocZeroesAndRejectsOverflowingProducts)
{
    unsigned char* block = static_cast<unsigned char*>(VEZER_CALLOC(kMemDefault, 100, 7));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(block[i], 0);
    VEZER_FREE(kMemDefault, block);
    // Four times half the address range does not fit into size_t, so the product has to be refused
    // before it is used as a size. The option turns the failure into null.
    EXPECT_EQ(LabeledCalloc(SIZE_MAX / 2, 4, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__), nullptr);
}

// The global delete takes any block of the manager: one of another allocator is freed by its owner
// (on a worker, the main thread frees it later), and blocks made and deleted on other threads keep
// the label's bytes exact.
TEST_F(MemoryManagerTest, OperatorDeleteFreesEveryAllocatorsBlocksAndCountsExactlyOnEveryThread)
{
#if defined(VEZER_SANITIZE)
    // The address checker keeps the global operators: they are not the manager's here.
    GTEST_SKIP() << "the global operators are the address checker's in this build";
#endif
    MemoryManager& manager = MemoryManagerInstance();
    // None of these is the new/delete label, so the global delete meets a foreign block in each
    // round.
    const MemoryLabel labels[] = {kMemDefault, kMemDefaultTemp, kMemTexture, kMemStaticString};
    for (MemoryLabel label : labels)
    {
        const size_t before = GetUsedBytesOfLabel(label);
        const size_t newDeleteBefore = GetUsedBytesOfLabel(kMemNewDelete);
        void* block = VEZER_MALLOC(label, 100);
        ::operator delete(block);
        EXPECT_EQ(GetUsedBytesOfLabel(label), before) << GetMemoryLabelName(label);
        // The free has to be charged to the label the block was made under. If it were booked
        // under new/delete, this counter would drop below its start value although nothing was
        // allocated there.
        EXPECT_EQ(GetUsedBytesOfLabel(kMemNewDelete), newDeleteBefore) << GetMemoryLabelName(label);
    }

    constexpr int kThreads = 4;
    constexpr int kBlocks = 200;
    // The test's own containers, made before the counts are taken.
    std::vector<std::vector<char*>> made(kThreads);
    // Room for all the pointers up front: a vector growing after the counts are taken would
    // allocate through operator new and shift the very counter under test. The worker list is
    // reserved for the same reason.
    for (std::vector<char*>& blocks : made)
        blocks.reserve(kBlocks);
    std::vector<std::thread> workers;
    workers.reserve(kThreads);
    void* defaultBlocks[kThreads] = {};
    const size_t newDeleteBefore = GetUsedBytesOfLabel(kMemNewDelete);
    const size_t defaultBefore = GetUsedBytesOfLabel(kMemDefault);
    for (int t = 0; t < kThreads; ++t)
    {
        defaultBlocks[t] = VEZER_MALLOC(kMemDefault, 48);
        // The sizes vary between 1 and 500 bytes; for example t = 0 and i = 14 give 1 + 518 % 500
        // = 19.
        for (int i = 0; i < kBlocks; ++i)
            made[t].push_back(new char[size_t(1 + (i * 37 + t) % 500)]);
    }
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            // Delete what the main thread made, and make and delete blocks of its own.
            for (char* block : made[t])
                delete[] block;
            // Makes and deletes strings of 20 to 219 characters. The longer ones keep their
            // characters in a second block, so one delete then frees two.
            for (int i = 0; i < kBlocks; ++i)
                delete new std::string(size_t(20 + i), 'x');
            ::operator delete(defaultBlocks[t]);
        });
    for (std::thread& worker : workers)
        worker.join();
    // The workers also deleted the 48-byte blocks of the default label, which belong to another
    // allocator and wait in the queue. Without this call, made after all workers are joined, the
    // last check could still see them as used.
    manager.FlushDeferredFrees();
    EXPECT_EQ(GetUsedBytesOfLabel(kMemNewDelete), newDeleteBefore);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemDefault), defaultBefore);
}

TEST_F(MemoryManagerTest, AFreeUnderTheWrongLabelIsDoneByTheOwningAllocator)
{
    MemoryManager& manager = MemoryManagerInstance();
    BaseAllocator* defaultAllocator = manager.GetAllocatorForLabel(kMemDefault);
    BaseAllocator* gfx = manager.GetAllocatorForLabel(kMemTexture);
    // Covers pairs of different allocators, among them a stack block freed under a heap label and
    // a heap block freed under a stack label.
    const struct
    {
        MemoryLabel allocatedUnder, freedUnder;
    } cases[] = {{kMemDefault, kMemTexture}, {kMemDefaultTemp, kMemDefault}, {kMemNewDelete, kMemTexture},
                 {kMemTexture, kMemDefaultTemp}, {kMemStaticString, kMemDefault}};
    for (const auto& c : cases)
    {
        size_t labelBefore = GetUsedBytesOfLabel(c.allocatedUnder);
        // Bytes are watched at two levels, per label and per allocator. A free carried out by the
        // wrong allocator would show here even if the label's own count came out right.
        size_t defaultBefore = defaultAllocator->GetUsedBytes();
        size_t gfxBefore = gfx->GetUsedBytes();
        void* block = VEZER_MALLOC(c.allocatedUnder, 100);
        ASSERT_NE(manager.FindAllocatorOwningPointer(block), nullptr);
        VEZER_FREE(c.freedUnder, block);
        // The label of the allocation has to return to its start value, although the free named
        // another one.
        EXPECT_EQ(GetUsedBytesOfLabel(c.allocatedUnder), labelBefore) << GetMemoryLabelName(c.allocatedUnder);
        EXPECT_EQ(defaultAllocator->GetUsedBytes(), defaultBefore) << GetMemoryLabelName(c.allocatedUnder);
        EXPECT_EQ(gfx->GetUsedBytes(), gfxBefore) << GetMemoryLabelName(c.allocatedUnder);
    }
}

TEST_F(MemoryManagerTest, ReallocUnderAnotherLabelMovesTheBlockToThatLabelsAllocator)
{
    size_t defaultBefore = GetUsedBytesOfLabel(kMemDefault);
    size_t textureBefore = GetUsedBytesOfLabel(kMemTexture);
    char* block = static_cast<char*>(VEZER_MALLOC(kMemDefault, 64));
    // Twelve characters and the terminator, so the moved copy can be compared as a string.
    std::memcpy(block, "moving bytes", 13);
    // The new label belongs to another allocator, so the block cannot grow in place: it takes a
    // new block there, a copy of the contents and a free of the old one.
    char* moved = static_cast<char*>(VEZER_REALLOC(kMemTexture, block, 128));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved, "moving bytes");
    EXPECT_EQ(OwnerName(moved), "ALLOC_GFX");
    EXPECT_EQ(GetUsedBytesOfLabel(kMemDefault), defaultBefore);
    // The new label is charged the full 128 bytes and not just the 64 that were added, since all
    // of the block now belongs to it.
    EXPECT_EQ(GetUsedBytesOfLabel(kMemTexture), textureBefore + 128);
    VEZER_FREE(kMemTexture, moved);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemTexture), textureBefore);
}

TEST_F(MemoryManagerTest, AWorkerFreeOfAMainThreadStackBlockWaitsForTheMainThread)
{
    MemoryManager& manager = MemoryManagerInstance();
    // Once with a worker that has no temporary stack of its own and once with one that has.
    // Neither may release memory on the main thread's stack.
    for (bool workerSetUp : {false, true})
    {
        const size_t stackBefore = GetTempAllocatorUsedBytes();
        void* block = VEZER_MALLOC(kMemDefaultTemp, 256);
        ASSERT_EQ(OwnerName(block), "ALLOC_TEMP_THREAD");
        // The worker is joined before this returns, so the free has been queued by the time the
        // counters are read.
        RunOnThread(workerSetUp, [&] { VEZER_FREE(kMemDefaultTemp, block); });

        // Read everything before the main thread allocates under a non-temporary label again.
        const size_t queued = manager.GetDeferredFreeCount();
        // The queued block still counts as used on the main thread's stack, hence the 256 bytes
        // expected below.
        const size_t stackAfterWorker = GetTempAllocatorUsedBytes();
        // A temporary request alone is not expected to drain the queue, so the count is read once
        // more after it.
        void* temporary = VEZER_MALLOC(kMemDefaultTemp, 16);
        VEZER_FREE(kMemDefaultTemp, temporary);
        const size_t queuedAfterTemporary = manager.GetDeferredFreeCount();
        // The first ordinary allocation on the main thread drains the queue, which brings the
        // stack back to its earlier level.
        void* ordinary = VEZER_MALLOC(kMemDefault, 16);
        const size_t queuedAfterOrdinary = manager.GetDeferredFreeCount();
        const size_t stackAfterFlush = GetTempAllocatorUsedBytes();
        VEZER_FREE(kMemDefault, ordinary);

        // The checks work on saved values, because the framework may itself allocate through
        // operator new and so drain the queue between two of them.
        EXPECT_EQ(queued, 1u) << workerSetUp;
        EXPECT_EQ(stackAfterWorker, stackBefore + 256) << workerSetUp;
        // (Sanitizer builds give every temporary block a heap block of its own, whose allocation
        // drains the queue.)
        if (!kTemporaryBlocksOverflow)
        {
            EXPECT_EQ(queuedAfterTemporary, 1u) << workerSetUp;
        }
        EXPECT_EQ(queuedAfterOrdinary, 0u) << workerSetUp;
        EXPECT_EQ(stackAfterFlush, stackBefore) << workerSetUp;
    }
}

TEST_F(MemoryManagerTest, AThreadWithoutSetUpTakesTemporaryMemoryFromTheDefaultAllocator)
{
    for (bool setUp : {false, true})
    {
        std::string serving, owner;
        // This and the next start value are wrong for a thread without set-up, which should report
        // false and 0. A value that the worker failed to write would be noticed.
        bool ready = true;
        size_t stackBytes = 1;
        RunOnThread(setUp, [&] {
            void* block = VEZER_MALLOC(kMemDefaultTemp, 40);
            serving = ServingName(kMemDefaultTemp);
            owner = OwnerName(block);
            ready = MemoryManagerInstance().GetTempAllocator()->IsReadyForThread();
            // Counts the calling thread's own stack: 40 bytes after set-up, and 0 without it,
            // since the block then comes from the default allocator.
            stackBytes = GetTempAllocatorUsedBytes();
            VEZER_FREE(kMemDefaultTemp, block);
        });
        const char* expected = setUp ? "ALLOC_TEMP_THREAD" : "ALLOC_DEFAULT";
        EXPECT_EQ(serving, expected);
        EXPECT_EQ(owner, expected);
        EXPECT_EQ(ready, setUp);
        EXPECT_EQ(stackBytes, setUp ? 40u : 0u);
    }
}

TEST_F(MemoryManagerTest, AFailedAllocationThatAcceptsFailureIsSilent)
{
    void* kept = VEZER_MALLOC(kMemDefault, 32);
    // Ten characters and the terminator; this text shows at the end whether the failed realloc
    // left the old block intact.
    std::memcpy(kept, "still here", 11);
    testing::internal::CaptureStdout();
    void* failed = VEZER_MALLOC_NULL(kMemDefault, kHugeSize);
    void* failedTemp = VEZER_MALLOC_NULL(kMemDefaultTemp, kHugeSize);
    // A realloc that fails must leave the original block allocated and unchanged, so kept remains
    // ours to free.
    void* failedRealloc = LabeledRealloc(kept, kHugeSize, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    void* failedCalloc = LabeledCalloc(SIZE_MAX / 8, 16, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(failedTemp, nullptr);
    EXPECT_EQ(failedRealloc, nullptr);
    EXPECT_EQ(failedCalloc, nullptr);
    // The four failures cover plain, temporary, realloc and calloc requests, and all of them have
    // to stay silent because their callers accept null.
    EXPECT_EQ(printed, "");
    EXPECT_STREQ(static_cast<char*>(kept), "still here");
    VEZER_FREE(kMemDefault, kept);
}

TEST_F(MemoryManagerTest, OutOfMemoryPrintsTheRequestAndTheMemoryOverview)
{
    testing::internal::CaptureStdout();
    // File and line are passed by hand instead of through the macros, so the expected report does
    // not change when this test moves. Without the option the failure is reported, and the call
    // still returns null.
    void* failed = LabeledAlignedAlloc(kHugeSize, 64, kMemTexture, kAllocateOptionNone, "OutOfMemoryTest.cpp", 77);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failed, nullptr);

    // The byte count is kHugeSize written out: 18446744073709551615 - 8 for a 64-bit size_t.
    const std::string header = "Could not allocate memory: System out of memory!\n"
                               "Trying to allocate: 18446744073709551607B with 64 alignment. MemoryLabel: Texture\n"
                               "Allocation happend at: Line:77 in OutOfMemoryTest.cpp\n"
                               "Memory overview\n\n";
    // An ASSERT, because output shorter than the header would make the substr call below throw.
    ASSERT_EQ(printed.substr(0, header.size()), header) << printed;
    std::string overview = printed.substr(header.size());
    const char* names[] = {"ALLOC_TEMP_THREAD", "ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    std::string pattern;
    // Brackets and bars are escaped as they have a meaning in a regular expression. The numbers
    // are left open, since they depend on what ran earlier in the process, while names and order
    // are fixed.
    for (const char* name : names)
        pattern += std::string("\n\\[ ") + name + " \\] used: [0-9]+B \\| peak: [0-9]+B \\| reserved: [0-9]+B \n";
    std::smatch match;
    ASSERT_TRUE(std::regex_search(overview, match, std::regex(pattern))) << overview;
    // The search would accept a match anywhere in the text; position 0 makes sure nothing stands
    // between the header and the first allocator.
    EXPECT_EQ(match.position(0), 0) << overview;
}

TEST_F(MemoryManagerTest, LabelUsedBytesFollowAllocReallocAndFree)
{
    // The labels mix heap, temporary stack, new/delete and fallback memory, so the counting is
    // tested for different kinds of allocator.
    const MemoryLabel labels[] = {kMemWiiNand, kMemWiiNandTemp, kMemNewDelete, kMemStaticString, kMemTexture, kMemBaseObject};
    for (MemoryLabel label : labels)
    {
        const size_t base = GetUsedBytesOfLabel(label);
        void* block = VEZER_MALLOC(label, 100);
        EXPECT_EQ(GetUsedBytesOfLabel(label), base + 100) << GetMemoryLabelName(label);
        // The label has to show the block's present size and not a running sum: 100, then 300,
        // then 50, then nothing above the start value.
        block = VEZER_REALLOC(label, block, 300);
        EXPECT_EQ(GetUsedBytesOfLabel(label), base + 300) << GetMemoryLabelName(label);
        block = VEZER_REALLOC(label, block, 50);
        EXPECT_EQ(GetUsedBytesOfLabel(label), base + 50) << GetMemoryLabelName(label);
        VEZER_FREE(label, block);
        EXPECT_EQ(GetUsedBytesOfLabel(label), base) << GetMemoryLabelName(label);
    }
}

TEST_F(MemoryManagerTest, LabelUsedBytesStayExactAcrossThreads)
{
    constexpr int kThreads = 8;
    constexpr int kBlocksPerThread = 64;
    const MemoryLabel label = kMemWiiVI;
    const MemoryLabel tempLabel = kMemWiiVITemp;
    const size_t labelBase = GetUsedBytesOfLabel(label);
    const size_t tempBase = GetUsedBytesOfLabel(tempLabel);

    // Thread t allocates blocks of 16 * (t + 1) bytes; after the realloc they are twice that.
    size_t allocated = 0;
    // Adds up to 64 * 16 * (1 + 2 + ... + 8) = 36864 bytes for each of the two labels.
    for (int t = 0; t < kThreads; ++t)
        allocated += kBlocksPerThread * 16 * (t + 1);

    std::vector<std::vector<void*>> blocks(kThreads);
    // One place more than there are workers, as the main thread takes part. Each thread must
    // arrive exactly four times, or the others wait forever.
    std::barrier phase(kThreads + 1);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
    {
        workers.emplace_back([&, t] {
            // Even threads get their own temporary stack, while odd ones fall back to the default
            // allocator. The temporary label has to add up over both kinds.
            const bool setUp = t % 2 == 0;
            if (setUp)
                SetUpCurrentThreadMemory();
            const size_t size = 16 * (t + 1);
            std::vector<void*> temporary;
            for (int i = 0; i < kBlocksPerThread; ++i)
            {
                // A worker writes only its own entry of the outer vector, whose size is fixed
                // before the threads start, so no lock is needed. A neighbour touches it only
                // after the barrier.
                blocks[t].push_back(VEZER_MALLOC(label, size));
                temporary.push_back(VEZER_MALLOC(tempLabel, size));
            }
            // Between this arrival and the next the workers make no requests, which gives the main
            // thread a stable moment to read the counters.
            phase.arrive_and_wait(); // allocated
            phase.arrive_and_wait(); // checked
            for (void*& block : blocks[t])
                block = VEZER_REALLOC(label, block, 2 * size);
            // From last to first, so the thread's stack gets its newest block first; the frees
            // below use the same order.
            for (auto it = temporary.rbegin(); it != temporary.rend(); ++it)
                *it = VEZER_REALLOC(tempLabel, *it, 2 * size);
            phase.arrive_and_wait(); // reallocated
            phase.arrive_and_wait(); // checked
            // Free the neighbour's blocks, half of them under a label whose allocator does not own
            // them, so that those wait for the main thread.
            std::vector<void*>& theirs = blocks[(t + 1) % kThreads];
            // Odd indexes are freed under the texture label, which is 32 of the 64 blocks per
            // thread.
            for (size_t i = 0; i < theirs.size(); ++i)
                VEZER_FREE(i % 2 == 0 ? label : kMemTexture, theirs[i]);
            // Temporary blocks stay with the thread that made them and are released before its
            // tear-down below.
            for (auto it = temporary.rbegin(); it != temporary.rend(); ++it)
                VEZER_FREE(tempLabel, *it);
            if (setUp)
                TearDownCurrentThreadMemory();
        });
    }

    // Matches the workers' first arrival. The four calls here pair with theirs: counters are read
    // after the first and third, and the second and fourth let the workers go on.
    phase.arrive_and_wait();
    const size_t afterAlloc = GetUsedBytesOfLabel(label);
    const size_t tempAfterAlloc = GetUsedBytesOfLabel(tempLabel);
    phase.arrive_and_wait();
    phase.arrive_and_wait();
    const size_t afterRealloc = GetUsedBytesOfLabel(label);
    const size_t tempAfterRealloc = GetUsedBytesOfLabel(tempLabel);
    phase.arrive_and_wait();
    for (std::thread& worker : workers)
        worker.join();
    // Read before the flush, while the frees made under the wrong label are still waiting.
    const size_t afterWorkerFrees = GetUsedBytesOfLabel(label);
    MemoryManagerInstance().FlushDeferredFrees();

    EXPECT_EQ(afterAlloc, labelBase + allocated);
    EXPECT_EQ(tempAfterAlloc, tempBase + allocated);
    EXPECT_EQ(afterRealloc, labelBase + 2 * allocated);
    EXPECT_EQ(tempAfterRealloc, tempBase + 2 * allocated);
    // About half of the doubled bytes, 36864, should still be counted here. The check only asks
    // for more than the start value, which is enough to show that the frees were put off.
    EXPECT_GT(afterWorkerFrees, labelBase);
    EXPECT_EQ(GetUsedBytesOfLabel(label), labelBase);
    EXPECT_EQ(GetUsedBytesOfLabel(tempLabel), tempBase);
}

TEST_F(MemoryManagerTest, TotalsCoverTheHeapsAndEveryThreadStack)
{
    size_t allocatedBefore = GetTotalAllocatedMemory();
    void* block = VEZER_MALLOC(kMemDefault, 5000);
    // The totals are saved right after each step, so that allocations made by the checks
    // themselves do not slip in between.
    const size_t afterDefault = GetTotalAllocatedMemory();
    void* temporary = VEZER_MALLOC(kMemDefaultTemp, 3000);
    const size_t afterTemporary = GetTotalAllocatedMemory();
    EXPECT_EQ(afterDefault, allocatedBefore + 5000);
#if defined(VEZER_SANITIZE)
    // There every temporary block overflows to the default allocator and is counted by both.
    EXPECT_GE(afterTemporary, afterDefault + 3000);
#else
    EXPECT_EQ(afterTemporary, afterDefault + 3000);
    EXPECT_GE(GetTotalReservedMemory(), afterTemporary);
    // Unused memory is what has been reserved but not allocated, so the three totals have to agree
    // with each other.
    EXPECT_EQ(GetTotalUnusedReservedMemory(), GetTotalReservedMemory() - afterTemporary);
#endif

    // Takes no label: the figure covers the allocator behind the profiler labels, so 700 bytes
    // under the memory profiler label have to appear in it.
    size_t profilerBefore = GetUsedBytesOfLabelAllocator();
    void* profiled = VEZER_MALLOC(kMemMemoryProfiler, 700);
    EXPECT_EQ(GetUsedBytesOfLabelAllocator(), profilerBefore + 700);
    VEZER_FREE(kMemMemoryProfiler, profiled);
    VEZER_FREE(kMemDefaultTemp, temporary);
    VEZER_FREE(kMemDefault, block);
    EXPECT_EQ(GetTotalAllocatedMemory(), allocatedBefore);
}

TEST_F(MemoryManagerTest, TrackedAllocationsKeepTheFirstRecordAndAnExactTotal)
{
    AllocationRegistry& registry = AllocationRegistry::Get();
    const size_t before = registry.GetTotalBytes();
    // Only the address matters, since the registry records sizes it is told and nothing is
    // allocated here. A static buffer gives an address that no heap block can share.
    static char buffer[16];
    void* address = buffer;

    TrackAllocation(address, 100, nullptr, "first.cpp", 1);
    // Both streams are captured and joined, so the test does not depend on which one the message
    // uses.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    TrackAllocation(address, 200, nullptr, "second.cpp", 2);
    std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    char expected[256];
    // C libraries print %p differently, so the expected text is built with the same conversion
    // instead of being written out.
    std::snprintf(expected, sizeof(expected), "allocation 0x%p already registered @ first.cpp:l1 size 100; now calling from second.cpp:l2 size 200?", address);
    EXPECT_NE(printed.find(expected), std::string::npos) << printed;

    AllocationRegistry::Record record;
    ASSERT_TRUE(registry.Find(address, record));
    EXPECT_EQ(record.size, 100u);
    // The owner was passed as null, and the record then names the address itself as its owner.
    EXPECT_EQ(record.owner, address);
    // The second call reported 200 bytes for the same address; the total includes only the 100 of
    // the first.
    EXPECT_EQ(registry.GetTotalBytes(), before + 100);

    // Null is accepted and takes nothing off the total; only the next call removes the record.
    UntrackAllocation(nullptr);
    UntrackAllocation(address);
    EXPECT_EQ(registry.GetTotalBytes(), before);
    EXPECT_FALSE(registry.Find(address, record));
}

// The fresh-process tests: each parent test runs its twin below in a new process.

TEST(MemoryManagerFreshProcess, BeforeSetUpEveryLabelIsServedByTheFallbackHeap)
{
    // The text has to equal the test's own name, because the parent uses one string for both the
    // filter and the variable.
    if (!IsFreshProcessFor("BeforeSetUpEveryLabelIsServedByTheFallbackHeap"))
        GTEST_SKIP() << "runs in a fresh process started by MemoryManagerLifecycle";
    // Holds only if nothing in the new process has run the set-up so far. This test therefore uses
    // plain TEST and not the fixture, which would set the memory up first.
    ASSERT_FALSE(MemoryManagerInstance().HasStandardAllocators());
    const MemoryLabel labels[] = {kMemDefault, kMemDefaultTemp, kMemNewDelete, kMemTexture, kMemStaticString};
    std::vector<std::pair<void*, MemoryLabel>> early;
    for (MemoryLabel label : labels)
    {
        // Even temporary and new/delete requests land in the fallback heap at this stage, since
        // the other allocators do not exist yet.
        void* block = VEZER_MALLOC(label, 64);
        EXPECT_EQ(OwnerName(block), "ALLOC_FALLBACK") << GetMemoryLabelName(label);
        early.push_back({block, label});
    }
#if !defined(VEZER_SANITIZE)
    int* early_new = new int(1);
    EXPECT_EQ(OwnerName(early_new), "ALLOC_FALLBACK");
#endif

    // Switches the labels over for later requests; blocks handed out before keep their old owner.
    SetUpCurrentThreadMemory();
    EXPECT_EQ(ServingName(kMemDefault), "ALLOC_DEFAULT");
    EXPECT_EQ(ServingName(kMemDefaultTemp), "ALLOC_TEMP_THREAD");

    // Blocks from before the set-up are still freed by the heap that made them.
    BaseAllocator* fallback = MemoryManagerInstance().GetFallbackAllocator();
    // Read after the set-up and just before the frees, so the difference contains nothing but the
    // five labelled blocks.
    const size_t fallbackBefore = fallback->GetUsedBytes();
    for (auto& [block, label] : early)
        VEZER_FREE(label, block);
    // Five blocks of 64 bytes, 320 in all. The int made with new is deleted only after this check,
    // as it lives in the same heap and would change the sum.
    EXPECT_EQ(fallback->GetUsedBytes(), fallbackBefore - 5 * 64);
#if !defined(VEZER_SANITIZE)
    delete early_new;
#endif
}

TEST(MemoryManagerFreshProcess, AfterShutDownLabelsReturnToTheFallbackAndUnownedFreesAreIgnored)
{
    if (!IsFreshProcessFor("AfterShutDownLabelsReturnToTheFallbackAndUnownedFreesAreIgnored"))
        GTEST_SKIP() << "runs in a fresh process started by MemoryManagerLifecycle";
    SetUpCurrentThreadMemory();
    // Static, so that a leak checker still sees the block that the ignored free below leaves behind.
    static void* heapBlock;
    heapBlock = VEZER_MALLOC(kMemDefault, 64);
    // Comes straight from the C library, so the manager has no record of it at any time.
    void* systemBlock = std::malloc(64);

    MemoryManager& manager = MemoryManagerInstance();
    // The queue of waiting frees goes first, then the main thread's memory; after both steps the
    // manager reports that it is shut down.
    manager.ReleaseDeferredFreeQueue();
    TearDownCurrentThreadMemory();
    EXPECT_TRUE(manager.IsShutDown());
    EXPECT_EQ(manager.GetAllocatorCount(), 0);
    EXPECT_EQ(ServingName(kMemDefault), "ALLOC_FALLBACK");
    EXPECT_EQ(ServingName(kMemDefaultTemp), "ALLOC_FALLBACK");
    // Requests still work after the end and are served by the fallback heap, so code that runs
    // late in the process can go on allocating and freeing.
    void* late = VEZER_MALLOC(kMemDefault, 32);
    EXPECT_EQ(OwnerName(late), "ALLOC_FALLBACK");
    VEZER_FREE(kMemDefault, late);

    // Neither block has an owner any more: both frees are ignored, so the system block is still ours
    // to free (a second free would abort the process).
    VEZER_FREE(kMemDefault, heapBlock);
    LabeledFree(systemBlock, kMemNewDelete);
    std::free(systemBlock);
    // A new set-up after the end does not create the allocators again; the label stays with the
    // fallback heap.
    SetUpCurrentThreadMemory();
    EXPECT_EQ(ServingName(kMemDefault), "ALLOC_FALLBACK");
}

TEST(MemoryManagerLifecycle, BeforeSetUpEveryLabelIsServedByTheFallbackHeap)
{
    // Only the name is passed on; the helper adds the suite of the twin, so both tests have to
    // keep the same name.
    ExpectFreshProcessPasses("BeforeSetUpEveryLabelIsServedByTheFallbackHeap");
}

TEST(MemoryManagerLifecycle, AfterShutDownLabelsReturnToTheFallbackAndUnownedFreesAreIgnored)
{
    // Shutting down in the child leaves this process's manager working for the tests that follow.
    ExpectFreshProcessPasses("AfterShutDownLabelsReturnToTheFallbackAndUnownedFreesAreIgnored");
}
