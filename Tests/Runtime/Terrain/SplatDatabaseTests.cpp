// The splat database: alpha textures per four splats, weights read and written by rectangle,
// resolutions, and the base map against an independent fixed-point reference.
#include "TerrainTestSupport.h"

#include <cmath>

#include "Common/ConsoleOutput.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"

namespace
{
// Exercises the alpha textures, which hold four splat weights per texel, and the base map blended
// from them. One test walks the weights through writes, reads, splat count changes and resolution
// changes. The other sets prototypes and then weights, has the base map rebuilt, and compares it
// texel for texel with ReferenceBasemap, which works from the source pixels and the weight bytes.
// Weights must be written after the alpha resolution is set, because a new resolution resets them.
// Whenever a splat count brings new alpha textures, TrackAlphaTextures records them in m_Made.
class SplatDatabaseTest : public TerrainTest
{
protected:
    // Records instance IDs, not pointers, because a later SetSplatPrototypes can destroy a
    // recorded texture. A second call adds the surviving textures again, so m_Made can hold
    // duplicates and IDs whose object is gone.
    void TrackAlphaTextures(SplatDatabase& splats)
    {
        for (const PPtr<Texture2D>& texture : splats.GetAlphaTextures())
            m_Made.push_back(texture.GetInstanceID());
    }
};

// The base map as the fixed-point loop defines it, written from the description alone for
// power-of-two textures (where the wrap is an AND) and weights that sum to at most 255.
std::vector<ColorRGBA32> ReferenceBasemap(int b, int r, float sizeX, float sizeZ, const std::vector<SplatPrototype>& splats,
                                          const std::vector<std::vector<ColorRGBA32>>& pixels, const std::vector<int>& widths,
                                          const std::vector<int>& heights, const std::vector<uint8_t>& weights)
{
    // b is the side of the base map and r the side of the alpha maps. Weights are laid out as n
    // consecutive bytes per alpha texel.
    const size_t n = splats.size();
    struct S
    {
        int mw, mh, maskX, maskY, stepX, stepY, startX, curY, curX, rowStart;
    };
    std::vector<S> s(n);
    for (size_t j = 0; j < n; ++j)
    {
        const float tilesX = sizeX / splats[j].tileSize.x, tilesZ = sizeZ / splats[j].tileSize.y;
        s[j].mw = widths[j];
        s[j].mh = heights[j];
        // Positions are 16.16 fixed point, so the mask keeps the whole texel index below the width
        // along with all 16 fraction bits: a width of 8 gives 0x7FFFF. The AND also brings
        // negative positions into range.
        s[j].maskX = (s[j].mw << 16) - 1;
        s[j].maskY = (s[j].mh << 16) - 1;
        // Texels advanced per base map pixel. Terrain 96 wide with tiles of 24 and an 8 texel
        // texture on a 32 pixel base map gives 4 * 8 / 32 = 1 texel, or 65536. A step of 3.2
        // texels truncates to 209715.
        s[j].stepX = int(tilesX * float(s[j].mw) / float(b) * 65536.0f);
        s[j].stepY = int(tilesZ * float(s[j].mh) / float(b) * 65536.0f);
        s[j].startX = int(splats[j].tileOffset.x / sizeX * tilesX * float(s[j].mw) * 65536.0f);
        // The half step samples at the pixel's centre. For an offset of 5, tiles of 16, depth 64
        // and 8 rows, the start is 2.5 texels, plus 0.5 for half a step, so row 3 comes first.
        s[j].curY = (int(splats[j].tileOffset.y / sizeZ * tilesZ * float(s[j].mh) * 65536.0f) + s[j].stepY / 2) & s[j].maskY;
    }
    std::vector<ColorRGBA32> out(size_t(b) * size_t(b));
    // The alpha maps are read at the nearest lower texel without a half step. With r 16 and b 32
    // the step is 32768, so each weight covers two pixels a side.
    const int alphaStep = (r << 16) / b;
    int ay = 0;
    for (int y = 0; y < b; ++y)
    {
        for (S& t : s)
        {
            // The column restarts on each row, whereas curY carries on from row to row.
            t.curX = (t.startX + t.stepX / 2) & t.maskX;
            t.rowStart = (t.curY >> 16) * t.mw;
        }
        int ax = 0;
        for (int x = 0; x < b; ++x)
        {
            const int i = (ay >> 16) * r + (ax >> 16);
            uint32_t sum = 0;
            for (size_t j = 0; j < n; ++j)
            {
                const uint32_t wt = weights[size_t(i) * n + j];
                const ColorRGBA32 c = pixels[j][size_t(s[j].rowStart + (s[j].curX >> 16))];
                // Each product is shifted down before it is packed, so its low bits can't leak
                // into the channel below. With weights summing to at most 255 a channel reaches at
                // most 254, so plain addition can't carry. Nothing is added to the top byte, which
                // leaves alpha 0.
                sum += ((wt * c.r) >> 8) | (((wt * c.g) >> 8) << 8) | (((wt * c.b) >> 8) << 16);
                s[j].curX = (s[j].curX + s[j].stepX) & s[j].maskX;
            }
            out[size_t(y * b + x)] = ColorRGBA32::FromUInt32(sum);
            ax += alphaStep;
        }
        for (S& t : s)
            t.curY = (t.curY + t.stepY) & t.maskY;
        ay += alphaStep;
    }
    return out;
}
} // namespace

TEST_F(SplatDatabaseTest, AlphaTexturesFollowTheSplatCountAndHoldTheWeights)
{
    TerrainData& data = MakeTerrainData(33);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    ConsoleOutput quiet;
    // Five splats need two textures, the second using only its red channel.
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(5));
    TrackAlphaTextures(splats);
    ASSERT_EQ(2u, splats.GetAlphaTextures().size());
    EXPECT_STREQ("SplatAlpha 0", splats.GetAlphamapTexture(0)->GetName());
    EXPECT_STREQ("SplatAlpha 1", splats.GetAlphamapTexture(1)->GetName());
    EXPECT_EQ(nullptr, splats.GetAlphamapTexture(2));
    EXPECT_EQ(nullptr, splats.GetAlphamapTexture(-1));

    // The first texture starts fully splat 0, the second empty.
    std::vector<float> weights(2 * 3 * 5);
    // The splat index runs fastest in the buffer: 3 x 2 texels of 5 weights, so every fifth value
    // belongs to splat 0.
    ASSERT_TRUE(splats.GetAlphamaps(4, 6, 3, 2, weights.data()));
    for (size_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, weights[i]) << i;
    // Written and read back; the second texture keeps green, blue and alpha 0.
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = float((i * 37) % 256) / 255.0f;
    // These weights are whole multiples of 1/255 and don't sum to 1 per texel. Reading them back
    // within half a step therefore also shows that they are stored without being normalised.
    ASSERT_TRUE(splats.SetAlphamaps(4, 6, 3, 2, weights.data()));
    EXPECT_TRUE(splats.IsBasemapDirty());
    std::vector<float> read(weights.size());
    ASSERT_TRUE(splats.GetAlphamaps(4, 6, 3, 2, read.data()));
    for (size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(weights[i], read[i], 0.5f / 255.0f) << i;
    std::vector<ColorRGBAf> second(6);
    GetPixelsFloat(*splats.GetAlphamapTexture(1), 4, 6, 3, 2, 0, second.data());
    // Channels can't be negative, so a zero sum means that all three are zero. Red is left out
    // because it holds splat 4.
    for (const ColorRGBAf& c : second)
        EXPECT_EQ(0.0f, c.g + c.b + c.a);
    // Rectangles outside the alpha maps.
    for (const int* rect : {(const int[]){-1, 0, 1, 1}, (const int[]){0, 0, 17, 1}, (const int[]){15, 15, 2, 1}, (const int[]){0, 0, 1, -1}})
        EXPECT_FALSE(splats.GetAlphamaps(rect[0], rect[1], rect[2], rect[3], read.data()));

    // Nine splats on two textures append a zero one; three keep only the first.
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(9));
    TrackAlphaTextures(splats);
    ASSERT_EQ(3u, splats.GetAlphaTextures().size());
    // The ID is taken while the texture still exists; afterwards the lookup must find nothing,
    // which shows that the texture was destroyed and not just dropped from the list.
    const int dropped = splats.GetAlphaTextures()[2].GetInstanceID();
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(3));
    EXPECT_EQ(1u, splats.GetAlphaTextures().size());
    EXPECT_EQ(nullptr, FindObjectByInstanceID(dropped));

    // Resolutions clamp; a new alpha resolution resets every weight to splat 0.
    splats.SetAlphamapResolution(8);
    EXPECT_EQ(16, splats.GetAlphamapResolution());
    splats.SetAlphamapResolution(4096);
    EXPECT_EQ(2048, splats.GetAlphamapResolution());
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(1);
    EXPECT_EQ(16, splats.GetBaseMapResolution());
    std::vector<float> reset(3);
    // Texel (5, 7) lies inside the rectangle written earlier, so reading 1, 0, 0 here comes from
    // the reset and not from weights that were never touched.
    splats.GetAlphamaps(5, 7, 1, 1, reset.data());
    EXPECT_EQ((std::vector<float>{1, 0, 0}), reset);
}

TEST_F(SplatDatabaseTest, TheBaseMapMatchesTheFixedPointLoop)
{
    TerrainData& data = MakeTerrainData(33);
    data.GetHeightmap().SetSize(Vector3f(96, 20, 64));
    SplatDatabase& splats = data.GetSplatDatabase();
    // No splats: opaque white.
    splats.SetBaseMapResolution(16);
    ASSERT_NE(nullptr, splats.GetBasemap());
    std::vector<ColorRGBA32> base(16 * 16);
    ASSERT_TRUE(GetPixels32(*splats.GetBasemap(), 0, base.data()));
    for (const ColorRGBA32& c : base)
        EXPECT_EQ(0xFFFFFFFFu, c.GetUInt32());

    // Both textures vary along x and y and differ in shape, so a swapped axis or a shifted row
    // shows up in the comparison. Rock's alpha of 9 must not reach the base map.
    Texture2D& grass = MakeTexture(8, 8, [](int x, int y) { return ColorRGBA32(uint8_t(20 * x), uint8_t(200 - 10 * y), uint8_t(7 * (x + y)), 255); });
    Texture2D& rock = MakeTexture(16, 4, [](int x, int y) { return ColorRGBA32(uint8_t(150 + x), uint8_t(100 + 30 * y), uint8_t(60), 9); });
    std::vector<SplatPrototype> prototypes(2);
    prototypes[0].texture = &grass;
    prototypes[0].tileSize = Vector2f(24, 16);
    prototypes[0].tileOffset = Vector2f(3, 5);
    prototypes[1].texture = &rock;
    prototypes[1].tileSize = Vector2f(15, 15);
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(32);
    splats.SetSplatPrototypes(prototypes);
    TrackAlphaTextures(splats);
    // Weights that sum to 255: rock rising along x.
    std::vector<float> weights(16 * 16 * 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // 15 * 17 = 255, so column 0 is pure grass and column 15 pure rock. The two bytes sum
            // to exactly 255, which ReferenceBasemap depends on to add without carries.
            const uint8_t rockWeight = uint8_t(x * 17);
            weights[size_t((y * 16 + x) * 2)] = float(255 - rockWeight) / 255.0f;
            weights[size_t((y * 16 + x) * 2 + 1)] = float(rockWeight) / 255.0f;
        }
    splats.SetAlphamaps(0, 0, 16, 16, weights.data());
    ASSERT_TRUE(splats.RecalculateBasemapIfDirty());
    // The first call rebuilt the map and cleared the dirty state, so a second one has nothing to
    // do.
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());

    // The mip each splat is read at: q = (w·h) / (⌊b/tilesX⌋·⌊b/tilesZ⌋), m = ⌊log2(q) / 2⌋.
    // Grass: tiles 4 × 4, 8·8 / (8·8) = 1, mip 0. Rock: tiles 6.4 × 4.27, 64 / (5·7) = 1, mip 0.
    std::vector<std::vector<ColorRGBA32>> pixels(2);
    pixels[0].resize(64);
    pixels[1].resize(64);
    GetPixels32(grass, 0, pixels[0].data());
    GetPixels32(rock, 0, pixels[1].data());
    // Fetched after SetAlphamaps, so the reference blends the stored bytes and not the floats
    // passed in.
    const std::vector<uint8_t> bytes = splats.GetAlphamapBytes();
    const std::vector<ColorRGBA32> expected = ReferenceBasemap(32, 16, 96, 64, prototypes, pixels, {8, 16}, {8, 4}, bytes);
    std::vector<ColorRGBA32> actual(32 * 32);
    ASSERT_TRUE(GetPixels32(*splats.GetBasemap(), 0, actual.data()));
    int different = 0;
    // Mismatches are counted so that a wrong loop gives one failure with a total instead of up to
    // 1024 messages.
    for (size_t i = 0; i < actual.size(); ++i)
        different += actual[i].GetUInt32() == expected[i].GetUInt32() ? 0 : 1;
    EXPECT_EQ(0, different);
    EXPECT_EQ(0, actual[100].a) << "alpha 0 where splats exist";

    // A missing splat texture blends as white and logs its index; weights above 255 saturate.
    prototypes[1].texture = PPtr<Texture2D>(123456789);
    {
        ConsoleOutput console;
        // Two splats still fit the one alpha texture already tracked, so no further tracking is
        // needed.
        splats.SetSplatPrototypes(prototypes);
        EXPECT_NE(std::string::npos, console.Text().find("Terrain splat 1 is null.")) << console.Text();
    }
    // Full weight for both splats makes 510 per texel, beyond what ReferenceBasemap can add, so
    // the result is checked by bounds instead.
    std::vector<float> heavy(16 * 16 * 2, 1.0f);
    splats.SetAlphamaps(0, 0, 16, 16, heavy.data());
    splats.RecalculateBasemapIfDirty();
    ASSERT_TRUE(GetPixels32(*splats.GetBasemap(), 0, actual.data()));
    // White alone gives 254 (255·255 >> 8); grass green on top saturates at 255 instead of carrying
    // into blue.
    for (const ColorRGBA32& c : actual)
    {
        // Red and blue may stay at 254 where grass contributes 0, as at its texel (0, 0). Grass
        // green is at least 130, adding 129 or more to 254, so green always reaches 255.
        ASSERT_GE(c.r, 254);
        ASSERT_EQ(255, c.g);
        ASSERT_GE(c.b, 254);
        ASSERT_EQ(0, c.a);
    }
}
