// The texture-name map: its growth and shrink constants, deleted-bucket reuse, reserved keys, and
// agreement with a reference map over a long random run.
#include "FakeGfxDevice.h"

#include "Runtime/GfxDevice/NativeTextureNameMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

// Sixteen entries fill exactly half of 32 buckets and leave the count alone; the seventeenth
// passes half and doubles it.
TEST(NativeTextureNameMap, GrowsFrom32To64AtTheSeventeenthEntry)
{
    NativeTextureNameMap map;
    for (int32_t id = 11; id < 11 + 16; ++id)
        map.Set(id, id * 100);
    EXPECT_EQ(32u, map.GetBucketCount());
    map.Set(27, 2700);
    EXPECT_EQ(64u, map.GetBucketCount());
    EXPECT_EQ(17u, map.GetSize());
    // Reading back the keys set before the growth as well as the last one shows that moving to 64
    // buckets lost nothing.
    for (int32_t id = 11; id <= 27; ++id)
        EXPECT_EQ(id * 100, map.Get(id)) << id;
}

TEST(NativeTextureNameMap, OverwritingKeepsTheEntryCount)
{
    NativeTextureNameMap map;
    map.Set(11, 1);
    // Insert leaves a present key's value alone and says so with false, while Set below overwrites
    // it.
    auto again = map.Insert({11, 5});
    EXPECT_FALSE(again.second);
    EXPECT_EQ(1, again.first->second) << "insertion of a present key leaves its value";
    map.Set(11, 7);
    EXPECT_EQ(7, map.Get(11));
    EXPECT_EQ(1u, map.GetSize());
}

TEST(NativeTextureNameMap, ErasedKeyReinsertedReusesItsBucket)
{
    NativeTextureNameMap map;
    map.Set(11, 1);
    map.Set(12, 2);
    ASSERT_TRUE(map.Erase(11));
    EXPECT_FALSE(map.Erase(11));
    EXPECT_EQ(0, map.Get(11));
    // The element count includes deleted buckets: one live entry and one deleted make 2. Setting
    // 11 again takes the deleted bucket back, so the count stays 2.
    EXPECT_EQ(2u, map.GetElementCount());
    EXPECT_EQ(1u, map.GetDeletedCount());
    map.Set(11, 3);
    EXPECT_EQ(2u, map.GetElementCount());
    EXPECT_EQ(0u, map.GetDeletedCount());
    EXPECT_EQ(3, map.Get(11));
    EXPECT_EQ(2, map.Get(12));
}

TEST(NativeTextureNameMap, ShrinksAfterErasingButNeverBelow32Buckets)
{
    NativeTextureNameMap map;
    for (int32_t id = 1; id <= 200; ++id)
        map.Set(id, id);
    // 256 buckets hold at most 128 entries at half load, so the 129th forces 512, which is enough
    // for 200.
    EXPECT_EQ(512u, map.GetBucketCount());
    for (int32_t id = 1; id <= 198; ++id)
        map.Erase(id);
    EXPECT_EQ(512u, map.GetBucketCount()) << "erasing alone does not shrink";
    // The count goes 512, 256, 128, 64 and stops there because 64 is below 66, even though two
    // entries would fit in 32. The rebuild also drops the 198 deleted buckets.
    map.Resize(1, 0);
    EXPECT_EQ(64u, map.GetBucketCount()) << "halved while the size is at least 66 and the entries are few";
    EXPECT_EQ(2u, map.GetSize());
    EXPECT_EQ(0u, map.GetDeletedCount());
    EXPECT_EQ(199, map.Get(199));
    EXPECT_EQ(200, map.Get(200));
    map.Erase(199);
    map.Erase(200);
    map.Resize(1, 0);
    EXPECT_EQ(32u, map.GetBucketCount());
    EXPECT_EQ(nullptr, map.Find(199)) << "an empty map finds nothing";
}

TEST(NativeTextureNameMap, ReservedKeysAreNeverStored)
{
    NativeTextureNameMap map;
    // A reserved key marks a bucket's state, so each operation must refuse it: Insert gives a null
    // pointer, Set does nothing, Get gives 0 and Erase gives false.
    for (int32_t key : {NativeTextureNameMap::kEmptyKey, NativeTextureNameMap::kDeletedKey})
    {
        EXPECT_EQ(nullptr, map.Insert({key, 9}).first);
        map.Set(key, 9);
        EXPECT_EQ(0, map.Get(key));
        EXPECT_FALSE(map.Erase(key));
    }
    EXPECT_EQ(0u, map.GetSize());
}

TEST(NativeTextureNameMap, AgreesWithAReferenceMapOverRandomSetsAndErases)
{
    NativeTextureNameMap map;
    std::unordered_map<int32_t, int32_t> reference;
    std::mt19937 random(1234);
    // 50000 steps over 3001 keys set, erase and set again the same keys many times, which
    // exercises the reuse of deleted buckets.
    std::uniform_int_distribution<int32_t> keys(0, 3000);
    for (int step = 0; step < 50000; ++step)
    {
        const int32_t key = keys(random);
        if (random() % 3 == 0)
        {
            EXPECT_EQ(reference.erase(key) == 1, map.Erase(key)) << "step " << step;
        }
        else
        {
            map.Set(key, step);
            reference[key] = step;
        }
        ASSERT_EQ(reference.size(), map.GetSize()) << "step " << step;
        // Deleted buckets count towards the half-full limit too, since GetElementCount includes
        // them.
        ASSERT_LE(map.GetElementCount() * 2, map.GetBucketCount()) << "kept at most half full";
    }
    for (const auto& [key, value] : reference)
        ASSERT_EQ(value, map.Get(key)) << key;
    // The lookup with at() catches pairs that the reference lacks; the visit count catches skipped
    // or repeated ones.
    size_t visited = 0;
    map.ForEach([&](const NativeTextureNameMap::Pair& pair) {
        ++visited;
        EXPECT_EQ(reference.at(pair.first), pair.second);
    });
    EXPECT_EQ(reference.size(), visited);
    map.Clear();
    EXPECT_EQ(0u, map.GetSize());
    EXPECT_EQ(32u, map.GetBucketCount());
}

TEST(NativeTextureNameMap, ExternalTextureOfAKnownIdentifierReplacesItsName)
{
    // The device writes to this shared map, so it is cleared before the test and again after it,
    // to keep entries from leaking between tests.
    NativeTextureNameMap& map = GetNativeTextureNameMap();
    map.Clear();
    FakeGfxDevice device;
    device.UpdateExternalTexture(11, 5);
    device.UpdateExternalTexture(12, 7);
    device.UpdateExternalTexture(11, 6);
    EXPECT_EQ(6, map.Get(11));
    EXPECT_EQ(7, map.Get(12));
    EXPECT_EQ(2u, map.GetSize());
    map.Clear();
}
