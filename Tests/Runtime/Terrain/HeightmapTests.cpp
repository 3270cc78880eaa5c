// The height map: resolutions and patch counts, quantisation, clamped and interpolated reads on the
// split of each grid square, normals, sizes, patch errors and bounds, the delayed level-of-detail
// list, rectangles outside the grid, and damaged stored maps.
#include "TerrainTestSupport.h"

#include <cmath>
#include <limits>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"

namespace
{
std::vector<float> Filled(int count, float value) { return std::vector<float>(size_t(count), value); }
} // namespace

TEST_F(TerrainTest, ResolutionRequestsGiveSidesLevelsAndPatchCounts)
{
    const struct
    {
        int requested, side, levels, patches;
    } cases[] = {{-7, 33, 1, 5},   {0, 33, 1, 5},   {33, 33, 1, 5},       {50, 33, 1, 5},      {51, 65, 2, 21},
                 {84, 65, 2, 21},  {85, 129, 3, 85}, {152, 129, 3, 85},   {257, 257, 4, 341},  {513, 513, 5, 1365},
                 {1000, 1025, 6, 5461}};
    TerrainData& data = MakeTerrainData(0);
    Heightmap& map = data.GetHeightmap();
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.side, Heightmap::GetAdjustedSize(c.requested)) << c.requested;
        map.SetResolution(c.requested);
        EXPECT_EQ(c.side, map.GetWidth()) << c.requested;
        EXPECT_EQ(c.side, map.GetHeight()) << c.requested;
        EXPECT_EQ(c.levels, map.GetLevels()) << c.requested;
        EXPECT_EQ(c.patches, map.GetPatchCount()) << c.requested;
        EXPECT_EQ(size_t(c.patches), map.GetPrecomputedError().size());
        EXPECT_EQ(size_t(2 * c.patches), map.GetMinMaxPatchHeights().size());
        EXPECT_EQ(size_t(c.side) * size_t(c.side), map.GetHeights().size());
    }
    // The root is the last patch; level 0 is first.
    map.SetResolution(513);
    EXPECT_EQ(0, map.GetPatchIndex(0, 0, 0));
    EXPECT_EQ(1 + 32 * 1, map.GetPatchIndex(1, 1, 0));
    EXPECT_EQ(1024, map.GetPatchIndex(0, 0, 1));
    EXPECT_EQ(1364, map.GetPatchIndex(0, 0, 5));

    // A request beyond the largest side is capped, with a warning.
    ConsoleOutput console;
    map.SetResolution(100000);
    EXPECT_EQ(kMaxHeightmapResolution, map.GetWidth());
    EXPECT_EQ(8, map.GetLevels());
    EXPECT_NE(std::string::npos, console.Text().find("Heightmap resolution 100000 is more than the largest, 4097")) << console.Text();
    map.SetResolution(33);
}

TEST_F(TerrainTest, HeightsAreQuantisedAndReadsAreClampedToTheGrid)
{
    TerrainData& data = MakeTerrainData(33);
    Heightmap& map = data.GetHeightmap();
    const struct
    {
        float value;
        int16_t stored;
    } cases[] = {{-0.1f, 0}, {0.0f, 0}, {0.5f, 16383}, {1.0f, 32766}, {1.5f, 32766}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {-std::numeric_limits<float>::infinity(), 0}, {std::numeric_limits<float>::infinity(), 32766}};
    for (const auto& c : cases)
        EXPECT_EQ(c.stored, Heightmap::QuantizeHeight(c.value)) << c.value;

    map.SetSize(Vector3f(64, 10, 32));
    EXPECT_EQ(Vector3f(2, 10, 1), map.GetScale());
    EXPECT_EQ(Vector3f(64, 10, 32), map.GetSize());

    // values[j·width + i] lands at sample (xBase + i, yBase + j).
    const float values[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    ASSERT_TRUE(map.SetHeights(30, 31, 3, 2, values, false));
    EXPECT_EQ(Heightmap::QuantizeHeight(0.2f), map.GetRawHeight(31 * 33 + 31));
    EXPECT_EQ(Heightmap::QuantizeHeight(0.4f), map.GetRawHeight(30 * 33 + 32));
    EXPECT_EQ(Heightmap::QuantizeHeight(0.6f), map.GetRawHeight(32 * 33 + 32));
    // Clamped reads: (−5, 10 000) is sample (0, 32); (40, 40) the far corner.
    map.SetHeights(0, 32, 1, 1, values, false);
    EXPECT_FLOAT_EQ(float(Heightmap::QuantizeHeight(0.1f)) * 10.0f / 32766.0f, map.GetHeight(-5, 10000));
    EXPECT_FLOAT_EQ(map.GetHeight(32, 32), map.GetHeight(40, 40));
    EXPECT_FLOAT_EQ(map.GetHeight(32, 32), map.GetInterpolatedHeight(1.0f, 1.0f));

    float out[6] = {};
    ASSERT_TRUE(map.GetHeights(30, 31, 3, 2, out));
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(values[k], out[k], 1.0f / 32766.0f) << k;

    // Rectangles not inside the grid change and read nothing.
    const std::vector<int16_t> before = map.GetHeights();
    const std::vector<float> big = Filled(40 * 40, 1.0f);
    for (const int* r : {(const int[]){-1, 0, 2, 2}, (const int[]){0, -1, 2, 2}, (const int[]){32, 0, 2, 1}, (const int[]){0, 32, 1, 2},
                         (const int[]){0, 0, -1, 1}, (const int[]){0, 0, 34, 1}, (const int[]){2147483647, 0, 2147483647, 1}})
    {
        EXPECT_FALSE(map.SetHeights(r[0], r[1], r[2], r[3], big.data(), false)) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
        EXPECT_FALSE(map.GetHeights(r[0], r[1], r[2], r[3], out));
    }
    EXPECT_EQ(before, map.GetHeights());
    EXPECT_TRUE(map.SetHeights(33, 33, 0, 0, big.data(), false)) << "an empty rectangle at the far edge is inside";
}

TEST_F(TerrainTest, InterpolationFollowsTheSplitOfEachSquare)
{
    TerrainData& data = MakeTerrainData(33);
    Heightmap& map = data.GetHeightmap();
    map.SetSize(Vector3f(32, 32766, 32));
    // Corners of square (4, 7): (4,7) 100, (5,7) 400, (4,8) 900, (5,8) 1600 (stored values; scale.y 32766 gives
    // one world unit per step).
    const float corners[4] = {100.0f / 32766, 900.0f / 32766, 400.0f / 32766, 1600.0f / 32766};
    map.SetHeights(4, 7, 2, 2, (const float[]){corners[0], corners[2], corners[1], corners[3]}, false);
    ASSERT_FLOAT_EQ(100.0f, map.GetHeight(4, 7));
    ASSERT_FLOAT_EQ(400.0f, map.GetHeight(5, 7));
    ASSERT_FLOAT_EQ(900.0f, map.GetHeight(4, 8));
    auto at = [&](float tx, float ty) { return map.GetInterpolatedHeight((4.0f + tx) / 32.0f, (7.0f + ty) / 32.0f); };
    // Below the diagonal (tx > ty): the triangle (4,7), (5,7), (5,8).
    EXPECT_NEAR(100.0f + 300.0f * 0.75f + 1200.0f * 0.25f, at(0.75f, 0.25f), 0.05f);
    // Above it: (4,7), (4,8), (5,8).
    EXPECT_NEAR(100.0f + 800.0f * 0.75f + 700.0f * 0.25f, at(0.25f, 0.75f), 0.05f);
    // On the diagonal both agree.
    EXPECT_NEAR(100.0f + 1500.0f * 0.5f, at(0.5f, 0.5f), 0.05f);
}

TEST_F(TerrainTest, NormalsAndSteepness)
{
    TerrainData& data = MakeTerrainData(33);
    Heightmap& map = data.GetHeightmap();
    map.SetSize(Vector3f(32, 10, 32));
    EXPECT_EQ(Vector3f(0, 1, 0), map.GetNormal(5, 5));
    EXPECT_FLOAT_EQ(0.0f, map.GetSteepness(0.3f, 0.6f));

    // A ramp rising 1 per sample along x: dx = 8 / 1, the normal (−8, 5, 0)/√89 everywhere inside.
    std::vector<float> ramp(33 * 33);
    for (int j = 0; j < 33; ++j)
        for (int i = 0; i < 33; ++i)
            ramp[size_t(j * 33 + i)] = float(i) / 10.0f * 0.3f;
    map.SetSize(Vector3f(32, 10, 32));
    map.SetHeights(0, 0, 33, 33, ramp.data(), false);
    const Vector3f n = map.GetNormal(10, 10);
    const float dx = 8.0f * map.GetHeight(11, 10) - 8.0f * map.GetHeight(10, 10);
    EXPECT_NEAR(-dx / std::sqrt(dx * dx + 25.0f), n.x, 1e-5f);
    EXPECT_NEAR(5.0f / std::sqrt(dx * dx + 25.0f), n.y, 1e-5f);
    EXPECT_NEAR(0.0f, n.z, 1e-6f);
    EXPECT_NEAR(std::acos(n.y) * 180.0f / float(M_PI), map.GetSteepness(10.5f / 32, 10.5f / 32), 1e-3f);
    const Vector3f blended = map.GetInterpolatedNormal(10.5f / 32, 10.5f / 32);
    EXPECT_NEAR(1.0f, Magnitude(blended), 1e-6f);
}

TEST_F(TerrainTest, PatchErrorsBoundsAndTheDelayedList)
{
    TerrainData& data = MakeTerrainData(65);
    Heightmap& map = data.GetHeightmap();
    map.SetSize(Vector3f(64, 100, 64));
    for (float e : map.GetPrecomputedError())
        EXPECT_EQ(0.0f, e);

    // One raised sample between the coarse samples of the root: the root's error is its height,
    // level 0 errors stay 0; min/max count only the coarse samples.
    const float half = 0.5f;
    map.SetHeights(33, 33, 1, 1, &half, false);
    const float raised = map.GetHeight(33, 33);
    EXPECT_EQ(0.0f, map.GetPatchError(2, 2, 0));
    EXPECT_NEAR(raised, map.GetPatchError(0, 0, 2), 1e-4f);
    EXPECT_NEAR(raised, map.GetPatchError(1, 1, 1), 1e-4f);
    EXPECT_EQ(0.0f, map.GetPatchError(0, 0, 1));
    const AABB fine = map.GetPatchBounds(2, 2, 0);
    EXPECT_EQ(Vector3f(32, 0, 32), fine.GetMin());
    EXPECT_FLOAT_EQ(48.0f, fine.GetMax().x);
    EXPECT_NEAR(raised, fine.GetMax().y, 1e-4f);
    EXPECT_FLOAT_EQ(48.0f, fine.GetMax().z);
    EXPECT_EQ(0.0f, map.GetPatchBounds(0, 0, 2).GetMax().y) << "the root's coarse samples miss the raised one";

    // Delayed: every patch touching the rectangle (closed, one sample beyond) is marked, min/max current.
    Changes().clear();
    MakeUser(data, "User");
    Changes().clear();
    const float low = 0.25f;
    map.SetHeights(16, 40, 1, 1, &low, true);
    EXPECT_EQ((std::vector<std::string>{"User 4"}), Changes());
    std::vector<int> marked;
    for (int i = 0; i < map.GetPatchCount(); ++i)
        if (std::isinf(map.GetPatchErrorAt(i)))
            marked.push_back(i);
    // Level 0 patches with x0 ≤ 17, x0 + 17 ≥ 16 (px 0, 1) and y0 ≤ 41, y0 + 17 ≥ 40 (py 2): indices 8, 9; level 1:
    // px 0, py 1 (x0 0, y0 32): 16 + 2; px 1? x0 32 > 17 no. Root: 20.
    EXPECT_EQ((std::vector<int>{8, 9, 18, 20}), marked);
    EXPECT_EQ(float(Heightmap::QuantizeHeight(low)) / 32766.0f, map.GetMinMaxPatchHeights()[size_t(2 * 9 + 1)]);
    EXPECT_EQ(float(Heightmap::QuantizeHeight(low)) / 32766.0f, map.GetMinMaxPatchHeights()[size_t(2 * 8 + 1)]);
    EXPECT_EQ(marked, map.ComputeDelayedLod());
    EXPECT_TRUE(map.ComputeDelayedLod().empty());
    // (16, 40) is a coarse sample of its level-1 patch: the odd neighbours are half of it off.
    EXPECT_NEAR(0.5f * map.GetHeight(16, 40), map.GetPatchError(0, 1, 1), 1e-4f);
}

TEST_F(TerrainTest, DamagedStoredHeightMapsAreRefusedNamingTheField)
{
    using namespace RecordTransferTest;
    TerrainData& data = MakeTerrainData(33, "Hills");
    const Bytes good = Write(data);
    // The height map comes last: its ints m_Width, m_Height, m_Levels then the scale close the record.
    const size_t levelsAt = good.size() - 12 - 4;
    const size_t heightAt = levelsAt - 4;
    const size_t widthAt = heightAt - 4;
    const struct
    {
        int32_t width, height, levels;
        const char* field;
    } cases[] = {{34, 33, 1, "m_Width"}, {33, 65, 1, "m_Height"}, {33, 33, 2, "m_Levels"}, {65, 65, 2, "m_Heights"}, {8193, 8193, 9, "m_Width"}};
    for (const auto& d : cases)
    {
        Bytes bytes = good;
        std::memcpy(bytes.data() + widthAt, &d.width, 4);
        std::memcpy(bytes.data() + heightAt, &d.height, 4);
        std::memcpy(bytes.data() + levelsAt, &d.levels, 4);
        TerrainData& read = MakeTerrainData(0, "Hills");
        Read(bytes, read);
        ConsoleOutput console;
        read.AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_NE(std::string::npos, console.Text().find(std::string("Terrain data 'Hills' has a damaged height map: ") + d.field)) << console.Text();
        EXPECT_EQ(33, read.GetHeightmap().GetWidth());
        EXPECT_EQ(size_t(33 * 33), read.GetHeightmap().GetHeights().size());
        EXPECT_EQ(5, read.GetHeightmap().GetPatchCount());
    }
}
