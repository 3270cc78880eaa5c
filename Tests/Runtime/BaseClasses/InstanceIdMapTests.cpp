#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "Runtime/BaseClasses/InstanceIdMap.h"

namespace
{
Object* Fake(int value) { return reinterpret_cast<Object*>(uintptr_t(value) * 16 + 16); }

void InsertChecked(InstanceIdMap& map, int key, Object* value, bool* inserted = nullptr)
{
    map.ResizeDelta(1);
    map.Insert(key, value, inserted);
}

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
    for (int key = 16; key <= 30; key += 2)
        EXPECT_EQ(Fake(key), Lookup(map, key)) << key;
    for (int key = 2; key <= 14; key += 2)
        EXPECT_EQ(nullptr, Lookup(map, key)) << key;

    const uint32_t used = map.UsedCount();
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
    for (int key = -12; key >= -60; key -= 6)
        map.Erase(key);
    std::unordered_map<int, Object*> seen;
    for (InstanceIdMap::Bucket& bucket : map)
    {
        EXPECT_NE(InstanceIdMap::kEmptyKey, bucket.key);
        EXPECT_NE(InstanceIdMap::kDeletedKey, bucket.key);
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
        for (int i = 1; i <= 30000; ++i)
            InsertChecked(map, 2 * i, Fake(i));
        ASSERT_EQ(131072u, map.BucketCount());
        for (int i = c.live + 1; i <= 30000; ++i)
            map.Erase(2 * i);
        EXPECT_EQ(131072u, map.BucketCount()) << "erasing never rebuilds";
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
    EXPECT_TRUE(map.Find(reference.begin()->first) == map.end());
    EXPECT_TRUE(map.begin() == map.end());
}
