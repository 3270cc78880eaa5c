// Tree imposters: the areas of the prototypes in the shared texture, when a turning camera draws
// the images again, and the billboard shader's squash values.
#include "Runtime/Terrain/TreeImposter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(TreeImposter, AreasShareTheNearestPowerOfTwoWidth)
{
    std::vector<Rectf> areas;
    // Aspect 0.5: sum 129, nearer 128 than 256.
    EXPECT_EQ(TreeImposter::LayOutAreas({0.5f}, areas), 128);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_FLOAT_EQ(areas[0].x, 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(areas[0].width, 128.0f / 129.0f - 2.0f / 128.0f);
    EXPECT_EQ(areas[0].y, 0.0f);
    EXPECT_EQ(areas[0].height, 1.0f);
    // Aspects 1 and 2 (counted 1): sum 514, width 512, each 256/514 less two texels.
    EXPECT_EQ(TreeImposter::LayOutAreas({1.0f, 2.0f}, areas), 512);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_FLOAT_EQ(areas[0].width, 256.0f / 514.0f - 2.0f / 512.0f);
    EXPECT_FLOAT_EQ(areas[1].x, 256.0f / 514.0f + 1.0f / 512.0f);
    // A sum of 768 lies between 512 and 1024: the larger; far past 2048: 2048.
    EXPECT_EQ(TreeImposter::LayOutAreas({1.0f, 1.0f, 253.0f / 256.0f}, areas), 1024);
    EXPECT_EQ(TreeImposter::LayOutAreas(std::vector<float>(20, 1.0f), areas), 2048);
}

TEST(TreeImposter, OnlyATurnOfATenthOfADegreeDrawsAgain)
{
    const float degree = 3.14159265f / 180.0f;
    const float inf = INFINITY;
    const struct
    {
        float lastPitch, lastYaw, pitch, yaw;
        bool redraw;
    } cases[] = {
        {inf, inf, 0.0f, 0.0f, true},
        {0.0f, 0.0f, 0.05f * degree, 0.0f, false},
        {0.0f, 0.0f, 0.0f, 0.15f * degree, true},
        {0.0f, 179.98f * degree, 0.0f, -179.98f * degree, false}, // 0.04 degrees across +-180
        {0.0f, 179.9f * degree, 0.0f, -179.9f * degree, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeImposter::NeedsRedraw(c.lastPitch, c.lastYaw, c.pitch, c.yaw), c.redraw) << c.lastYaw << " -> " << c.yaw;

    TreeImposter imposter;
    EXPECT_FALSE(std::isfinite(imposter.GetLastPitch()));
    imposter.Invalidate();
    EXPECT_FALSE(std::isfinite(imposter.GetLastYaw()));
}

TEST(TreeImposter, TheSquashFactorRisesFromFortyToNinetyDegrees)
{
    const float degree = 3.14159265f / 180.0f;
    const struct
    {
        float pitch, squash;
    } cases[] = {
        {30.0f, 0.1f}, {65.0f, 0.5f}, {90.0f, 1.0f}, {-65.0f, 0.5f},
        {300.0f, 0.352f}, // -60 degrees: t = 0.4
    };
    for (const auto& c : cases)
    {
        float term = 0.0f, squash = 0.0f;
        TreeImposter::GetSquashParameters(c.pitch * degree, term, squash);
        EXPECT_NEAR(squash, c.squash, 1e-5f) << c.pitch;
        EXPECT_NEAR(term, 1.0f - std::cos(c.pitch * degree), 1e-5f) << c.pitch;
    }
}
