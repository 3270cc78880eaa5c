/*
 * Tests the hash map from instance ID to object pointer, first on one thread and then with readers
 * running beside a writer. The tests pin down the bucket counts and thresholds, what erased
 * buckets do to probing and iteration, and when the map is rebuilt larger or smaller. Changing the
 * size and inserting are separate steps that must run in that order, and InsertChecked joins them.
 * The object pointers are made-up numbers that the tests compare but never follow.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Runtime/BaseClasses/InstanceIdMap.h"

namespace
{
// Turns a number into a distinct non-null address that is a multiple of 16: 0 gives 16 and 1 gives
// 32. Values must not be negative, since -1 would wrap around to null.
Object* Fake(int value) { return reinterpret_cast<Object*>(uintptr_t(value) * 16 + 16); }

// ResizeDelta makes room for one more pair, and this is where the map grows or shrinks. Insert
// alone does not check the size, so it has to come second.
void InsertChecked(InstanceIdMap& map, int key, Object* value, bool* inserted = nullptr)
{
    map.ResizeDelta(1);
    map.Insert(key, value, inserted);
}

// Null stands for a missing key, which is unambiguous only because Fake never gives null for the
// values used here.
Object* Lookup(InstanceIdMap& map, int key)
{
    InstanceIdMap::iterator it = map.Find(key);
    return it == map.end() ? nullptr : it->value;
}
}

TEST(InstanceIdMap, StartsWithPowerOfTwoBucketsAndThresholds)
{
    struct Case
    {
        // The count wanted is rounded up to a power of two, with 32 as the least. The map shrinks
        // below a fifth, rounded down, and grows past a half: 64 buckets give 12 and 32.
        uint32_t wanted, buckets, shrink, enlarge;
    } cases[] = {{0, 32, 6, 16}, {33, 64, 12, 32}, {131072, 131072, 26214, 65536}};
    for (const Case& c : cases)
    {
        InstanceIdMap map(c.wanted);
        EXPECT_EQ(c.buckets, map.BucketCount()) << c.wanted;
        EXPECT_EQ(c.shrink, map.ShrinkThreshold()) << c.wanted;
        EXPECT_EQ(c.enlarge, map.EnlargeThreshold()) << c.wanted;
        EXPECT_TRUE(map.Empty());
        EXPECT_TRUE(map.begin() == map.end());
    }
}

TEST(InstanceIdMap, InsertingAPresentKeyKeepsTheFirstValue)
{
    InstanceIdMap map;
    bool inserted = false;
    InsertChecked(map, -12, Fake(1), &inserted);
    EXPECT_TRUE(inserted);
    InsertChecked(map, -12, Fake(2), &inserted);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(Fake(1), Lookup(map, -12));
    EXPECT_EQ(1u, map.Size());
}

TEST(InstanceIdMap, ErasedBucketKeepsLaterProbesReachableAndIsReused)
{
    InstanceIdMap map;
    // Enough keys in 32 buckets that several probe chains pass through earlier buckets.
    for (int key = 2; key <= 30; key += 2)
        InsertChecked(map, key, Fake(key));
    ASSERT_EQ(32u, map.BucketCount());
    for (int key = 2; key <= 14; key += 2)
        EXPECT_EQ(1u, map.Erase(key));
    EXPECT_EQ(0u, map.Erase(4)) << "already erased";
    EXPECT_EQ(7u, map.DeletedCount());
    // A lookup must step over an erased bucket. If it stopped there as at an empty one, keys
    // placed further along the same chain would be lost.
    for (int key = 16; key <= 30; key += 2)
        EXPECT_EQ(Fake(key), Lookup(map, key)) << key;
    for (int key = 2; key <= 14; key += 2)
        EXPECT_EQ(nullptr, Lookup(map, key)) << key;

    const uint32_t used = map.UsedCount();
    // The bucket that key 6 held before is on its probe path and marked deleted, so one is sure to
    // be found. The deleted count drops from 7 to 6 while the used count stays, as it includes
    // deleted buckets.
    map.Insert(6, Fake(600), nullptr);  // no size check: the deleted bucket on its probe path is taken
    EXPECT_EQ(6u, map.DeletedCount());
    EXPECT_EQ(used, map.UsedCount());
    EXPECT_EQ(Fake(600), Lookup(map, 6));
}

TEST(InstanceIdMap, IterationVisitsOnlyLivePairs)
{
    InstanceIdMap map;
    for (int key = -12; key >= -60; key -= 2)
        InsertChecked(map, key, Fake(-key));
    // Steps of 6 from -12 to -60 hit every third key, so 9 of the 25 are erased and 16 remain.
    for (int key = -12; key >= -60; key -= 6)
        map.Erase(key);
    std::unordered_map<int, Object*> seen;
    for (InstanceIdMap::Bucket& bucket : map)
    {
        EXPECT_NE(InstanceIdMap::kEmptyKey, bucket.key);
        EXPECT_NE(InstanceIdMap::kDeletedKey, bucket.key);
        // The emplace fails if a key turns up a second time, so this also catches a pair visited
        // twice.
        EXPECT_TRUE(seen.emplace(bucket.key, bucket.value).second);
    }
    EXPECT_EQ(map.Size(), seen.size());
    EXPECT_EQ(size_t(25 - 9), seen.size());
}

TEST(InstanceIdMap, GrowsPastTheEnlargeThreshold)
{
    InstanceIdMap map;
    for (int i = 1; i <= 16; ++i)
        InsertChecked(map, 2 * i, Fake(i));
    EXPECT_EQ(32u, map.BucketCount()) << "16 of 32 is still within the threshold";
    // The check runs before the insert with the new pair counted in: 16 + 1 is over the threshold
    // of 16, so the map doubles first.
    InsertChecked(map, 34, Fake(17));
    EXPECT_EQ(64u, map.BucketCount());
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(Fake(i), Lookup(map, 2 * i));
}

TEST(InstanceIdMap, ShrinksOnTheNextInsertAfterErasures)
{
    struct Case
    {
        int live;
        uint32_t buckets;
    } cases[] = {
        {20000, 65536},  // halved once: 20000 is not below a fifth of 65536
        {5000, 16384},   // halved while the live count is below a fifth: 65536, 32768, then 16384
        {3, 32},         // down to the minimum
    };
    for (const Case& c : cases)
    {
        InstanceIdMap map(131072);
        // The live count begins far below the shrink threshold of 26214, yet the map must keep its
        // size: inserting without earlier erasures does not shrink it.
        for (int i = 1; i <= 30000; ++i)
            InsertChecked(map, 2 * i, Fake(i));
        ASSERT_EQ(131072u, map.BucketCount());
        for (int i = c.live + 1; i <= 30000; ++i)
            map.Erase(2 * i);
        EXPECT_EQ(131072u, map.BucketCount()) << "erasing never rebuilds";
        // This key is not among the positive ones, so it adds a pair, and its size check is the
        // first since the erasures. The rebuild carries over live pairs only, which leaves no
        // deleted buckets.
        InsertChecked(map, -12, Fake(0));
        EXPECT_EQ(c.buckets, map.BucketCount()) << c.live;
        EXPECT_EQ(0u, map.DeletedCount());
        EXPECT_EQ(uint32_t(c.live + 1), map.Size());
        for (int i = 1; i <= c.live; ++i)
            ASSERT_EQ(Fake(i), Lookup(map, 2 * i));
    }
}

TEST(InstanceIdMap, AgreesWithAReferenceMapUnderRandomOperations)
{
    InstanceIdMap map;
    std::unordered_map<int, Object*> reference;
    // The fixed seed makes each run perform the same operations, so a failure can be repeated.
    std::mt19937 random(7);
    for (int step = 0; step < 50000; ++step)
    {
        const int key = int(random() % 4000) * 2 - 4000;  // even, both signs, never -1 or -2
        if (key == -2)
            continue;
        switch (random() % 3)
        {
        case 0:
        case 1:
        {
            bool inserted = false;
            InsertChecked(map, key, Fake(step), &inserted);
            // The standard map also keeps the first value of a key already present, so its result
            // can be compared directly.
            EXPECT_EQ(reference.emplace(key, Fake(step)).second, inserted);
            break;
        }
        default:
            EXPECT_EQ(reference.erase(key), map.Erase(key));
        }
        if (step % 1000 == 0)
        {
            ASSERT_EQ(reference.size(), map.Size());
            for (const auto& [k, v] : reference)
                ASSERT_EQ(v, Lookup(map, k));
        }
    }
    // Erase everything: an empty map answers without finding anything.
    for (const auto& [k, v] : reference)
        map.Erase(k);
    EXPECT_TRUE(map.Empty());
    // The loop above erased from the map under test and left the reference untouched, so this key
    // is known to have been present and removed.
    EXPECT_TRUE(map.Find(reference.begin()->first) == map.end());
    EXPECT_TRUE(map.begin() == map.end());
}

// Readers on other threads while one writer grows the map from 32 buckets to thousands and shrinks
// it back, again and again: keys present throughout are always found with their value, keys in flux
// give their own value or none, keys never inserted give none. Under the address sanitizer a reader
// walking an array the writer had already freed fails here.
TEST(InstanceIdMap, ConcurrentReadersAgreeWithTheWriterWhileItInsertsErasesAndRebuilds)
{
    InstanceIdMap map;
    constexpr int kStable = 300;
    // The keys fall into three ranges that do not overlap: 2 to 600 stay present, -12 to -10010
    // come and go, and those from 1000002 up are never inserted.
    for (int i = 1; i <= kStable; ++i)
        InsertChecked(map, 2 * i, Fake(i));

    std::atomic<bool> done{false};
    std::atomic<long> wrong{0}, reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            long mine = 0;
            for (uint32_t i = uint32_t(r);; i += 7)
            {
                // Read before the lookups, so each reader makes one more full pass after the
                // writer has finished and counts at least one read however late it starts.
                const bool last = done.load();
                Object* value = nullptr;
                const int stable = int(i % kStable) + 1;
                // A false return means the reader was not served, which counts as wrong here: four
                // readers are far fewer than the slots.
                if (!map.FindConcurrent(2 * stable, value) || value != Fake(stable))
                    ++wrong;
                const int churn = int(i % 5000) + 1;
                // The writer may be anywhere in its round, so a missing key is allowed. Any value
                // other than the key's own is an error.
                if (map.FindConcurrent(-2 * churn - 10, value) && value != nullptr && value != Fake(100000 + churn))
                    ++wrong;
                if (map.FindConcurrent(1000000 + 2 * churn, value) && value != nullptr)
                    ++wrong;
                ++mine;
                if (last)
                    break;
            }
            reads += mine;
        });

    uint32_t largest = 0, smallestAfterGrowth = ~0u;
    for (int round = 0; round < 20; ++round)
    {
        // With the stable keys this makes 5300 pairs. 8192 buckets hold only 4096 before growing,
        // so the map must reach 16384.
        for (int churn = 1; churn <= 5000; ++churn)
            InsertChecked(map, -2 * churn - 10, Fake(100000 + churn));
        largest = std::max(largest, map.BucketCount());
        for (int churn = 1; churn <= 5000; ++churn)
            map.Erase(-2 * churn - 10);
        // Erasing alone leaves the buckets as they are. With 300 pairs left, halving goes on until
        // they are no longer below a fifth, at 1024 buckets.
        InsertChecked(map, -8, Fake(7)); // the size check after the erasures shrinks the map
        map.Erase(-8);
        smallestAfterGrowth = std::min(smallestAfterGrowth, map.BucketCount());
    }
    // The readers loop until they see this, so it has to be set before they are joined.
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_GT(reads.load(), 0);
    EXPECT_GE(largest, 16384u);
    EXPECT_LE(smallestAfterGrowth, 2048u);
    for (int i = 1; i <= kStable; ++i)
        ASSERT_EQ(Fake(i), Lookup(map, 2 * i));
}

// Every reading thread holds one of the map's reader slots while it lives; a thread that finds
// none free is told so (and reads under the writers' lock instead), and an ended thread's slot is
// taken by the next.
TEST(InstanceIdMap, ThreadsBeyondTheReaderSlotsAreRefusedUntilOthersEnd)
{
    InstanceIdMap map;
    InsertChecked(map, 2, Fake(1));
    constexpr int kThreads = 140;
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool release = false;
    std::atomic<int> served{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            Object* value = nullptr;
            if (map.FindConcurrent(2, value))
            {
                EXPECT_EQ(Fake(1), value);
                ++served;
            }
            else
                ++refused;
            // Each thread stays alive until all have tried. If one ended early, its slot would
            // pass to a later thread and fewer would be refused.
            std::unique_lock<std::mutex> lock(mutex);
            ++arrived;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Both sides wait on the same condition variable, so every wait tests its own condition
        // and every wake-up goes to all.
        changed.wait(lock, [&] { return arrived == kThreads; });
        // The lock is held only within this block. The threads need the mutex to leave their wait,
        // so joining them while still holding it would hang.
        release = true;
        changed.notify_all();
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(served.load(), 128);
    // With 140 threads alive at once and 128 slots, at least 12 must be refused.
    EXPECT_GE(refused.load(), kThreads - 128);

    bool servedAfter = false;
    std::thread([&] {
        Object* value = nullptr;
        servedAfter = map.FindConcurrent(2, value) && value == Fake(1);
    }).join();
    EXPECT_TRUE(servedAfter);
}
