/*
 * Compares FlatIntMap with std::map over long mixed runs of inserts and erasures, then checks
 * single rules: extreme keys, the first value winning, and the state after a swap or clear. Random
 * choices come from a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>

#include "Runtime/Utilities/FlatIntMap.h"

namespace
{
// Every key of the reference is found with its value, and the sizes agree.
void ExpectSameContents(const FlatIntMap<int>& map, const std::map<int32_t, int>& reference)
{
    // Equal sizes plus every reference key being found means the map holds no extra keys either,
    // so it need not be iterated.
    ASSERT_EQ(map.Size(), reference.size());
    for (const auto& [key, value] : reference)
    {
        const int* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
}
}

TEST(FlatIntMap, MatchesAnOrderedMapThroughInsertsAndErasures)
{
    // Runs of close keys (as instance IDs come) and scattered ones, erased in an order that breaks
    // probe runs in the middle and across the end of the table.
    FlatIntMap<int> map(kMemSerialization);
    std::map<int32_t, int> reference;
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round)
    {
        for (int i = 0; i < 3000; ++i)
        {
            // Every third key may be any 32-bit value; the others are even numbers that rise
            // across the rounds, from 10002 (round 0, i = 1) to 45998 (round 5, i = 2999).
            const int32_t key = i % 3 == 0 ? int32_t(random()) : 10000 + 2 * (round * 3000 + i);
            // emplace also keeps the value already present, so a repeated random key must be
            // refused by both maps.
            const bool added = map.Insert(key, i).second;
            EXPECT_EQ(added, reference.emplace(key, i).second) << key;
        }
        for (int i = 0; i < 2000; ++i)
        {
            auto it = reference.begin();
            std::advance(it, random() % reference.size());
            EXPECT_TRUE(map.Erase(it->first));
            // The second erase must fail, which shows that no copy of the key was left behind.
            EXPECT_FALSE(map.Erase(it->first));
            reference.erase(it);
        }
        ExpectSameContents(map, reference);
    }
    EXPECT_EQ(map.Find(-3), nullptr);
}

TEST(FlatIntMap, KeepsTheFirstValueOfAKeyAndStoresEveryKey)
{
    FlatIntMap<int> map(kMemSerialization);
    // Zero and both ends of the range are ordinary keys, so the table may not reserve one of them
    // to mark an empty slot.
    const int32_t keys[] = {0, INT32_MIN, INT32_MAX, -2, 2};
    for (int32_t key : keys)
    {
        const auto [value, added] = map.Insert(key, 1);
        EXPECT_TRUE(added);
        EXPECT_EQ(*value, 1);
        const auto [again, addedAgain] = map.Insert(key, 2);
        EXPECT_FALSE(addedAgain);
        EXPECT_EQ(*again, 1);
    }
    EXPECT_EQ(map.Size(), 5u);
    for (int32_t key : keys)
        EXPECT_TRUE(map.Erase(key)) << key;
    EXPECT_TRUE(map.Empty());
    for (int32_t key : keys)
        EXPECT_FALSE(map.Contains(key)) << key;
}

TEST(FlatIntMap, ClearAndSwapKeepEachTablesContents)
{
    FlatIntMap<int> a(kMemSerialization);
    FlatIntMap<int> b(kMemSerialization);
    a.Reserve(1000);
    for (int i = 0; i < 1000; ++i)
        a.Insert(2 * i, i);
    a.Swap(b);
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(b.Size(), 1000u);
    // Keys are twice their value, so 1998 holds 999, the last pair inserted before the swap.
    EXPECT_EQ(*b.Find(1998), 999);
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(b.Contains(0));
    // A cleared table must take new keys without being set up again.
    b.Insert(4, 5);
    EXPECT_EQ(*b.Find(4), 5);
}
