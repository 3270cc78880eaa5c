/*
 * Checks the decisions of the vertex-lit loop on plain values, without a device or a scene: which
 * passes may draw, what the state hash tells apart, when two draws may share a batch, and how
 * draws are sorted. Most tests are tables that pair inputs with the expected answer. The tests
 * share no state, so they can run in any order.
 */
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "External/ShaderScript/Pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ShaderScript;

// Always is usable with or without a lightmap, Vertex only without one, VertexLM only with a plain
// one and VertexLMRGBM only with an RGBM one. The options are bit masks, and every required bit
// must be present: quality 2 against required 3 shares one bit but lacks the other, so the pass is
// refused. A light mode beyond the enum's range is refused too.
TEST(VertexLitRenderLoop, PassUsabilityByLightModeLightmapAndOptions)
{
    struct Case
    {
        uint32_t quality, required;
        int lightMode;
        bool lightmapped, rgbm, usable;
    } cases[] = {
        {0, 0, kLightModeAlways, false, false, true},
        {0, 0, kLightModeAlways, true, true, true},
        {0, 0, kLightModeVertex, false, false, true},
        {0, 0, kLightModeVertex, true, false, false},
        {0, 0, kLightModeVertexLM, true, false, true},
        {0, 0, kLightModeVertexLM, true, true, false},
        {0, 0, kLightModeVertexLM, false, false, false},
        {0, 0, kLightModeVertexLMRGBM, true, true, true},
        {0, 0, kLightModeVertexLMRGBM, true, false, false},
        {0, 0, kLightModeForwardBase, false, false, false},
        {0, 0, kLightModePrePassBase, false, false, false},
        {0, 0, kLightModeCount + 3, false, false, false},
        // A required option the quality level lacks.
        {0, 1, kLightModeAlways, false, false, false},
        {1, 1, kLightModeVertex, false, false, true},
        {2, 3, kLightModeVertex, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.usable, IsVertexLitPassUsable(c.quality, c.required, c.lightMode, c.lightmapped, c.rgbm))
            << c.lightMode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm << " options " << c.quality << "/" << c.required;
}

TEST(VertexLitRenderLoop, StateHashIgnoresTheMaterialSlotInsideAStaticBatch)
{
    EXPECT_NE(VertexLitStateHash(0, 255, 0, 0), VertexLitStateHash(0, 255, 0, 1));
    // With batch 7 the differing last argument must not change the hash, while with batch 0, in
    // the line above, it must.
    EXPECT_EQ(VertexLitStateHash(0, 255, 7, 0), VertexLitStateHash(0, 255, 7, 1));
    EXPECT_NE(VertexLitStateHash(0, 255, 0, 0), VertexLitStateHash(0, 3, 0, 0));
    EXPECT_NE(VertexLitStateHash(0, 255, 0, 0), VertexLitStateHash(1, 255, 0, 0));
    // Two materials on renderers of one type, lightmap and batch share the hash.
    EXPECT_EQ(VertexLitStateHash(1, 255, 0, 0), VertexLitStateHash(1, 255, 0, 0));
}

TEST(VertexLitRenderLoop, BatchKeysCompareFieldByField)
{
    // Plain ints whose addresses stand in for a material and a shader. That works only while keys
    // compare these pointers and never follow them.
    const int material = 0, shader = 0;
    // Mirrors the memory layout in which the comparison reads a light list: a count, then the
    // pointers. With 8-byte pointers, four bytes of padding follow the count.
    struct Lights
    {
        int32_t count;
        const void* lights[2];
    };
    static_assert(offsetof(Lights, lights) == sizeof(void*), "the list's pointers follow the count at pointer alignment");
    const int lightA = 0, lightB = 0;
    const Lights two = {2, {&lightA, &lightB}}, twoAgain = {2, {&lightA, &lightB}}, swapped = {2, {&lightB, &lightA}},
                 one = {1, {&lightA, nullptr}};
    VertexLitBatchKey base = {0, 0, 1.0f, 0.999f, reinterpret_cast<const Material*>(&material),
                              reinterpret_cast<const Shader*>(&shader), 0, 0, &two, 255, {1, 1, 0, 0}};
    EXPECT_TRUE(CanBatchVertexLit(base, base));
    // Starting from the impossible key, a loop finds no match for this draw and so opens a new
    // batch.
    EXPECT_FALSE(CanBatchVertexLit(ImpossibleVertexLitBatchKey(), base));

    struct Case
    {
        const char* change;
        void (*apply)(VertexLitBatchKey&);
        bool batches;
    } cases[] = {
        {"inverse scale by 1e-7", [](VertexLitBatchKey& k) { k.inverseScale += 1e-7f; }, true},
        {"inverse scale by 1e-5", [](VertexLitBatchKey& k) { k.inverseScale += 1e-5f; }, false},
        {"LOD fade by 0.05", [](VertexLitBatchKey& k) { k.lodFade -= 0.05f; }, true},
        {"LOD fade by 0.07", [](VertexLitBatchKey& k) { k.lodFade -= 0.07f; }, false},
        {"renderer type", [](VertexLitBatchKey& k) { k.rendererType = 1; }, false},
        {"transform type", [](VertexLitBatchKey& k) { k.transformType = 2; }, false},
        {"material", [](VertexLitBatchKey& k) { k.material = nullptr; }, false},
        {"shader", [](VertexLitBatchKey& k) { k.shader = nullptr; }, false},
        {"subshader", [](VertexLitBatchKey& k) { k.subShaderIndex = 1; }, false},
        {"pass", [](VertexLitBatchKey& k) { k.passIndex = 1; }, false},
        {"lightmap index", [](VertexLitBatchKey& k) { k.lightmapIndex = 0; }, false},
        {"lightmap offset", [](VertexLitBatchKey& k) { k.lightmapST[3] = 0.5f; }, false},
        {"no light list", [](VertexLitBatchKey& k) { k.lightList = nullptr; }, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each row, so that one change is tested at a time. The fade limit lies
        // between the two rows: 0.999 - 0.05 = 0.949 still batches, 0.999 - 0.07 = 0.929 does not.
        // Adding 1e-7f to 1.0f does change the float, by one step, so that row tests a real
        // difference.
        VertexLitBatchKey key = base;
        c.apply(key);
        EXPECT_EQ(c.batches, CanBatchVertexLit(base, key)) << c.change;
    }
    // Other lists with the same lights in the same order batch; another order or count does not.
    VertexLitBatchKey other = base;
    // Two permitted differences at once, a tiny scale change and another list address, must still
    // batch. The refusals below therefore come from the lists' contents alone.
    other.inverseScale += 1e-7f;
    other.lightList = &twoAgain;
    EXPECT_TRUE(CanBatchVertexLit(base, other));
    other.lightList = &swapped;
    EXPECT_FALSE(CanBatchVertexLit(base, other));
    other.lightList = &one;
    EXPECT_FALSE(CanBatchVertexLit(base, other));
}

TEST(VertexLitRenderLoop, OrderingsAreTotalAndFollowTheirCriteria)
{
    // queue, first, hash, material, pass, distance, object
    const std::vector<VertexLitSortFields> records = {
        {2000, false, 5, 1, 1, -4.0f, 0}, {2000, true, 9, 1, 0, -4.0f, 0}, {1000, true, 9, 2, 0, -1.0f, 1},
        {2000, true, 5, 2, 0, -9.0f, 2},  {2000, true, 5, 1, 0, -9.0f, 3}, {2000, true, 5, 1, 0, -1.0f, 4},
        {2000, true, 5, 1, 0, -1.0f, 5},
    };
    std::vector<VertexLitSortFields> opaque = records;
    // std::sort does not keep equal records in order, so objects 4 and 5, alike in all else, need
    // the object index to settle their order. Object 3 at -9 comes before object 2 because
    // material is compared before distance.
    std::sort(opaque.begin(), opaque.end(), VertexLitSortOpaque);
    // Queue first; first passes; hash; material; nearer (larger, -1) first; then object.
    const int opaqueOrder[][2] = {{1, 0}, {4, 0}, {5, 0}, {3, 0}, {2, 0}, {0, 0}, {0, 1}};
    // Object and pass together identify a record, as object 0 appears twice. Its pass 1 sorts last
    // despite the smaller hash, 5 against 9, because first passes come before the hash.
    for (size_t i = 0; i < opaque.size(); ++i)
    {
        EXPECT_EQ(opaqueOrder[i][0], opaque[i].objectIndex) << i;
        EXPECT_EQ(opaqueOrder[i][1], opaque[i].passIndex) << i;
    }
    std::vector<VertexLitSortFields> transparent = records;
    // Distance now outranks hash and material, so objects 3 and 2 at -9 lead within queue 2000.
    // Both records of object 0 lie at -4, where the first-pass flag keeps pass 0 ahead of pass 1.
    std::sort(transparent.begin(), transparent.end(), VertexLitSortTransparent);
    // Queue; farther (smaller) first; first passes; hash; material; pass; object.
    const int transparentOrder[][2] = {{1, 0}, {3, 0}, {2, 0}, {0, 0}, {0, 1}, {4, 0}, {5, 0}};
    for (size_t i = 0; i < transparent.size(); ++i)
    {
        EXPECT_EQ(transparentOrder[i][0], transparent[i].objectIndex) << i;
        EXPECT_EQ(transparentOrder[i][1], transparent[i].passIndex) << i;
    }
    // Strict: no record before itself.
    for (const VertexLitSortFields& r : records)
    {
        // std::sort requires a strict ordering; a comparison that held for equal records would
        // make its behaviour undefined.
        EXPECT_FALSE(VertexLitSortOpaque(r, r));
        EXPECT_FALSE(VertexLitSortTransparent(r, r));
    }
}
