/*
 * Checks the pure calculations behind the pre-pass loop, which need no device or scene: stencil
 * bits for excluded layers, stencil references for objects, stencil tests for lights, the shadow
 * distance test and the sort order. The stencil parts build on each other.
 * CalculateLightLayerStencilBits hands out bits from the lights' culling masks,
 * PrePassBaseStencilReference writes an object's bit, and CalculateLightStencilPasses adds the
 * excluded layers' bits to a light's read mask so that such objects fail its test.
 */
#include "Runtime/Camera/PrePassRenderLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(PrePassRenderLoop, LayerStencilBitsGoToTheFirstFourExcludedLayers)
{
    // One result object serves all three calls, so each call has to start afresh rather than add
    // to the last.
    LightLayerStencilBits bits;
    CalculateLightLayerStencilBits(nullptr, 0, bits);
    EXPECT_EQ(0u, bits.excludedLayers);
    EXPECT_EQ(0, bits.excludedCount);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(-1, bits.layerBit[layer]);

    // One light leaves out layers 3 and 9, another 9, 12, 20 and 30; a third lights everything.
    const uint32_t masks[] = {~((1u << 3) | (1u << 9)), ~((1u << 9) | (1u << 12) | (1u << 20) | (1u << 30)), 0xFFFFFFFFu};
    CalculateLightLayerStencilBits(masks, 3, bits);
    // Layer 9 is left out by two lights but counts once: 3, 9, 12, 20 and 30 make five. Bits are
    // given from 4 down to 1 in rising layer order.
    EXPECT_EQ(5, bits.excludedCount);
    EXPECT_EQ(4, bits.layerBit[3]);
    EXPECT_EQ(3, bits.layerBit[9]);
    EXPECT_EQ(2, bits.layerBit[12]);
    EXPECT_EQ(1, bits.layerBit[20]);
    // The fifth gets no bit.
    EXPECT_EQ(-1, bits.layerBit[30]);
    EXPECT_EQ(-1, bits.layerBit[0]);

    // A mask of 0 leaves out every layer.
    const uint32_t none[] = {0};
    CalculateLightLayerStencilBits(none, 1, bits);
    // The count covers all excluded layers, not just those with a bit: 32 here, while layers 0 to
    // 3 take bits 4 to 1.
    EXPECT_EQ(32, bits.excludedCount);
    EXPECT_EQ(4, bits.layerBit[0]);
    EXPECT_EQ(1, bits.layerBit[3]);
    EXPECT_EQ(-1, bits.layerBit[4]);
}

TEST(PrePassRenderLoop, BaseStencilReferences)
{
    // The values add up from 0xC0: a lightmapped object loses 0x40, one outside the shadow range
    // gains 0x20, and layer bit n adds 1 << n. For example 0xC0 - 0x40 + 0x20 + (1 << 1) = 0xA2; a
    // layer bit of -1 adds nothing.
    struct Case
    {
        bool lightmapped, withinShadows;
        int layerBit, reference;
    } cases[] = {
        {false, true, -1, 0xC0}, {true, true, -1, 0x80}, {false, false, -1, 0xE0},
        {true, false, -1, 0xA0}, {false, true, 4, 0xD0}, {true, false, 1, 0xA2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reference, PrePassBaseStencilReference(c.lightmapped, c.withinShadows, c.layerBit))
            << c.lightmapped << c.withinShadows << c.layerBit;
}

TEST(PrePassRenderLoop, LightStencilPassesByLightmapClassAndCullingMask)
{
    LightLayerStencilBits bits;
    const uint32_t masks[] = {~((1u << 5) | (1u << 6))};
    CalculateLightLayerStencilBits(masks, 1, bits); // layer 5: bit 4, layer 6: bit 3
    // With two passes, the first (0xC0 under mask 0xC0) takes objects without lightmaps. The
    // second (0x80 under 0xE0) takes lightmapped ones within the shadow range: 0x80 matches, while
    // 0xA0, outside it, does not. Leaving out layers 5 and 6 adds 0x10 | 0x08 to both masks,
    // giving 0xD8 and 0xF8.
    struct Case
    {
        int lightmapClass, lightmapsMode;
        uint32_t cullingMask;
        int count, ref0, mask0, ref1, mask1;
    } cases[] = {
        {0, 0, 0xFFFFFFFFu, 1, 0x80, 0x80, 0, 0},
        {0, 1, 0xFFFFFFFFu, 1, 0x80, 0x80, 0, 0},
        {1, 0, 0xFFFFFFFFu, 1, 0xC0, 0xC0, 0, 0},
        {1, 1, 0xFFFFFFFFu, 2, 0xC0, 0xC0, 0x80, 0xE0},
        {2, 0, 0xFFFFFFFFu, 2, 0xC0, 0xC0, 0x80, 0xE0},
        // Leaving out layer 5 adds its bit to the read masks only.
        {0, 0, ~(1u << 5), 1, 0x80, 0x90, 0, 0},
        {2, 0, ~((1u << 5) | (1u << 6)), 2, 0xC0, 0xD8, 0x80, 0xF8},
        // A left-out layer without a bit changes nothing.
        {0, 0, ~(1u << 7), 1, 0x80, 0x80, 0, 0},
    };
    for (const Case& c : cases)
    {
        const PrePassLightStencilPasses passes = CalculateLightStencilPasses(c.lightmapClass, c.lightmapsMode, c.cullingMask, bits);
        EXPECT_EQ(c.count, passes.count) << c.lightmapClass << " mode " << c.lightmapsMode;
        EXPECT_EQ(c.ref0, passes.reference[0]) << c.lightmapClass;
        EXPECT_EQ(c.mask0, passes.readMask[0]) << c.lightmapClass;
        // The second slot is compared just for the cases that use it.
        if (c.count == 2)
        {
            EXPECT_EQ(c.ref1, passes.reference[1]) << c.lightmapClass;
            EXPECT_EQ(c.mask1, passes.readMask[1]) << c.lightmapClass;
        }
    }
    // An object on left-out layer 5 (stencil 0xC0 | 1 << 4) fails the test; one on layer 7 passes.
    const PrePassLightStencilPasses passes = CalculateLightStencilPasses(0, 0, ~((1u << 5) | (1u << 7)), bits);
    // With read mask 0x90 the light expects 0x80. Layer 5 gives 0xD0 & 0x90 = 0x90 and fails;
    // layer 7 has no bit, so 0xC0 & 0x90 = 0x80 passes.
    const int onLayer5 = PrePassBaseStencilReference(false, true, bits.layerBit[5]);
    const int onLayer7 = PrePassBaseStencilReference(false, true, bits.layerBit[7]);
    EXPECT_NE(passes.reference[0] & passes.readMask[0], onLayer5 & passes.readMask[0]);
    EXPECT_EQ(passes.reference[0] & passes.readMask[0], onLayer7 & passes.readMask[0]);

    EXPECT_EQ(2, LightmapClassOf(3, false, 0));
    EXPECT_EQ(0, LightmapClassOf(2, false, 1));
    EXPECT_EQ(1, LightmapClassOf(2, true, 1));
    EXPECT_EQ(2, LightmapClassOf(0, true, 2));
}

TEST(PrePassRenderLoop, ShadowDistanceCountsTheBoundsAlongTheView)
{
    // The bounds reach 3 along this view and 1 along x, whatever the sign of the direction. So
    // 12.9 - 3 = 9.9 is within 10 and 13.1 - 3 = 10.1 is not; along x, 10.9 and 11.1 fall on
    // either side in the same way.
    const Vector3f forward(0, 0, -1), extents(1, 2, 3);
    EXPECT_TRUE(IsWithinShadowDistance(10.0f, 10.0f, forward, extents));
    EXPECT_TRUE(IsWithinShadowDistance(12.9f, 10.0f, forward, extents));
    EXPECT_FALSE(IsWithinShadowDistance(13.1f, 10.0f, forward, extents));
    EXPECT_TRUE(IsWithinShadowDistance(10.9f, 10.0f, Vector3f(1, 0, 0), extents));
    EXPECT_FALSE(IsWithinShadowDistance(11.1f, 10.0f, Vector3f(1, 0, 0), extents));
}

TEST(PrePassRenderLoop, SortByQueueHashThenNearestFirst)
{
    // Distances are negative, so the nearer object has the larger value: -2 comes before -9 within
    // queue 2000 and hash 3, and hash 7 follows both.
    std::vector<PrePassSortFields> records = {{2000, 7, -5.0f}, {2000, 3, -9.0f}, {1000, 9, -1.0f}, {2000, 3, -2.0f}};
    std::sort(records.begin(), records.end(), PrePassSort);
    EXPECT_EQ(1000, records[0].queue);
    EXPECT_EQ(-2.0f, records[1].distance);
    EXPECT_EQ(-9.0f, records[2].distance);
    EXPECT_EQ(7u, records[3].stateHash);
    // Equal objects hash equally; any field changes it.
    const uint32_t hash = PrePassStateHash(0, 1.0f, 0.999f, 10, 20, 1, 0);
    EXPECT_EQ(hash, PrePassStateHash(0, 1.0f, 0.999f, 10, 20, 1, 0));
    EXPECT_NE(hash, PrePassStateHash(0, 1.0f, 0.999f, 12, 20, 1, 0));
    EXPECT_NE(hash, PrePassStateHash(0, 0.5f, 0.999f, 10, 20, 1, 0));
    EXPECT_NE(hash, PrePassStateHash(0, 1.0f, 0.999f, 10, 20, 1, 3));
}
