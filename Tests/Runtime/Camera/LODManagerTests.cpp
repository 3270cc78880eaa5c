/*
 * Checks how the LOD manager turns a view into a mask of levels for each group. A threshold is the
 * group's size divided by a level's height, and the view's distance, scaled by 2 * tan(fov / 2)
 * and divided by the bias, is compared with it. Groups are addressed by the index AddLODGroup
 * returns; index 0 is reserved, so the first group gets 1 and the group count is one more than the
 * groups added.
 */
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The view lies on the z axis, so for a group at the origin its distance is exactly the argument.
CullingParameters At(float distance, float fov = 60.0f)
{
    CullingParameters parameters;
    parameters.lodPosition = Vector3f(0.0f, 0.0f, distance);
    parameters.lodFieldOfView = fov;
    return parameters;
}

TEST(LODManager, DistanceSelectsTheLevel)
{
    LODManager manager;
    const int group = manager.AddLODGroup(nullptr, Vector3f(0, 0, 0), 1.0f, {0.6f, 0.3f, 0.1f}, 0.0f);
    EXPECT_EQ(group, 1);
    // 1 / 0.6 and 1 / 0.3; the last height gives the limit, 1 / 0.1 = 10, kept squared as 100.
    EXPECT_NEAR(manager.GetRecord(group).thresholds[0], 1.6667f, 1e-4f);
    EXPECT_NEAR(manager.GetRecord(group).thresholds[1], 3.3333f, 1e-4f);
    EXPECT_NEAR(manager.GetRecord(group).maximumDistanceSqr, 100.0f, 1e-3f);

    struct Case
    {
        float distance;
        int maximumLevel;
        float bias;
        uint8_t mask;
    } cases[] = {
        {1.0f, 0, 1.0f, 1}, {2.0f, 0, 1.0f, 2}, {8.0f, 0, 1.0f, 4}, {9.0f, 0, 1.0f, 0},
        {1.0f, 1, 1.0f, 2}, // maximum level 1 never draws level 0
        {2.0f, 0, 2.0f, 1}, // a bias of 2 halves the distance
        {1.0f, 8, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        manager.SetMaximumLODLevel(c.maximumLevel);
        manager.SetLODBias(c.bias);
        const std::vector<uint8_t>& masks = manager.ComputeLODMasks(At(c.distance));
        ASSERT_EQ(masks.size(), 2u);
        EXPECT_EQ(masks[0], 0);
        EXPECT_EQ(masks[group], c.mask) << c.distance << " " << c.maximumLevel << " " << c.bias;
    }
}

TEST(LODManager, OrthographicViewsUseTheSizeAlone)
{
    LODManager manager;
    // The group is 100 units away, far past its limit in a perspective view, so a mask other than
    // 0 shows that distance plays no part.
    const int group = manager.AddLODGroup(nullptr, Vector3f(0, 0, 100), 1.0f, {0.6f, 0.3f, 0.1f}, 0.0f);
    CullingParameters parameters;
    parameters.lodOrthographic = true;
    parameters.lodOrthoSize = 1.0f; // F = 2
    EXPECT_EQ(manager.ComputeLODMasks(parameters)[group], 2);
    parameters.lodOrthoSize = 6.0f; // F = 12: past every threshold, no distance limit to test
    EXPECT_EQ(manager.ComputeLODMasks(parameters)[group], 0);
}

TEST(LODManager, CrossFadeDrawsTwoLevelsAndReportsFades)
{
    LODManager manager;
    const int group = manager.AddLODGroup(nullptr, Vector3f(0, 0, 0), 1.0f, {0.6f, 0.3f, 0.1f}, 0.05f);
    const float fadeWidth = manager.GetRecord(group).fadeWidth;
    // The width 0.05 is given in height and converted to distance: 1 / 0.55 - 1 / 0.6 is about
    // 0.15.
    EXPECT_NEAR(fadeWidth, 1.0f / 0.55f - 1.0f / 0.6f, 1e-5f);
    // L just inside the first threshold.
    const float factor = 2.0f * std::tan(30.0f / 180.0f * 3.1415927f);
    // A quarter of the fade band is left before the threshold, so the fade is 0.25 and levels 0
    // and 1 are both drawn, which makes mask 3.
    const float length = 1.0f / 0.6f - fadeWidth * 0.25f;
    manager.ComputeLODMasks(At(length / factor));
    EXPECT_EQ(manager.GetMask(group), 3);
    EXPECT_NEAR(manager.GetFade(group), 0.25f, 1e-3f);
    EXPECT_NEAR(manager.GetLODFade(group, 1), 0.25f, 1e-3f); // the finer level
    EXPECT_NEAR(manager.GetLODFade(group, 2), 0.75f, 1e-3f);
    // The second argument is a level mask. Neither 3 nor 0 names a single fading level, so both
    // get the unfaded value 0.999.
    EXPECT_FLOAT_EQ(manager.GetLODFade(group, 3), 0.999f);
    EXPECT_FLOAT_EQ(manager.GetLODFade(group, 0), 0.999f);

    // Distance 1 scales to 1.15, short of the band that starts near 1.52, so level 0 stands alone.
    manager.ComputeLODMasks(At(1.0f));
    EXPECT_EQ(manager.GetMask(group), 1);
    EXPECT_FLOAT_EQ(manager.GetLODFade(group, 1), 0.999f);
}

TEST(LODManager, ForcingRemovalAndMoreThanEightLevels)
{
    LODManager manager;
    // These are made-up addresses: the manager may store, compare and return them, but following
    // one would crash.
    LODGroup* first = reinterpret_cast<LODGroup*>(0x10);
    LODGroup* second = reinterpret_cast<LODGroup*>(0x20);
    const int a = manager.AddLODGroup(first, Vector3f(0, 0, 0), 1.0f, {0.6f, 0.3f, 0.1f}, 0.0f);
    std::vector<float> heights;
    for (int i = 0; i < 10; ++i)
        heights.push_back(0.9f - 0.08f * float(i));
    const int b = manager.AddLODGroup(second, Vector3f(0, 0, 0), 1.0f, heights, 0.0f);
    EXPECT_EQ(manager.GetRecord(b).levelCount, 8);
    // The limit comes from the eighth height, 0.34, the last one kept, and not from the tenth.
    EXPECT_NEAR(manager.GetRecord(b).maximumDistanceSqr, std::pow(1.0f / heights[7], 2.0f), 1e-3f);

    manager.SetForcedMask(a, 1 << 1);
    // Distance 100 is far past the limit, so the forced mask overrides the culling too; a mask of
    // 0 ends the forcing.
    EXPECT_EQ(manager.ComputeLODMasks(At(100.0f))[a], 2);
    manager.SetForcedMask(a, 0);
    EXPECT_EQ(manager.ComputeLODMasks(At(100.0f))[a], 0);

    // Removal moves the last group into the gap and returns it so its index can be updated. When
    // the removed group was itself the last, nothing moves and the result is null.
    EXPECT_EQ(manager.RemoveLODGroup(a), second);
    EXPECT_EQ(manager.GetGroupCount(), 2);
    EXPECT_EQ(manager.GetRecord(a).group, second);
    EXPECT_EQ(manager.RemoveLODGroup(a), nullptr);
    EXPECT_EQ(manager.GetGroupCount(), 1);
}
} // namespace
