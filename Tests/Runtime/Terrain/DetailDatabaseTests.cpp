// The detail map's layers: the patch grid a resolution makes, and counts written and read through
// rectangles that span patches, clamped, with empty layers removed and the users told; the atlas
// packed on the loading thread.
#include "TerrainTestSupport.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Terrain/DetailDatabase.h"

TEST_F(TerrainTest, DetailResolutionMakesAnEmptyPatchGrid)
{
    DetailDatabase& details = MakeTerrainData(33).GetDetailDatabase();
    const struct
    {
        int resolution, perPatch, patches, samples;
    } cases[] = {{1024, 4, 256, 8}, {100, 16, 6, 16}, {64, 0, 8, 8}, {64, 2000, 0, 1000}, {-5, 8, 0, 8}};
    for (const auto& c : cases)
    {
        details.SetDetailResolution(c.resolution, c.perPatch);
        EXPECT_EQ(details.GetPatchCount(), c.patches) << c.resolution << ", " << c.perPatch;
        EXPECT_EQ(details.GetPatchSamples(), c.samples) << c.resolution << ", " << c.perPatch;
    }
    details.SetDetailResolution(32, 8);
    EXPECT_TRUE(details.IsPatchEmpty(3, 3));
    EXPECT_FALSE(details.IsPatchDirty(3, 3));
}

TEST_F(TerrainTest, DetailLayersAreWrittenClampedReadBackAndRemovedWhenEmpty)
{
    TerrainData& data = MakeTerrainData(33);
    DetailDatabase& details = data.GetDetailDatabase();
    MakeUser(data, "A");
    details.SetDetailPrototypes(std::vector<DetailPrototype>(3));
    details.SetDetailResolution(32, 8); // 4 x 4 patches of 8 x 8 samples

    // A 4 x 3 rectangle over the corner of four patches, at samples (6..9, 7..9).
    const int values[12] = {1, 2, 300, 4, 5, -6, 7, 8, 9, 10, 11, 12};
    Changes().clear();
    details.SetLayer(6, 7, 4, 3, 2, values);
    EXPECT_EQ(Changes(), std::vector<std::string>{"A 16"});
    for (int pz = 0; pz < 2; ++pz)
        for (int px = 0; px < 2; ++px)
        {
            EXPECT_FALSE(details.IsPatchEmpty(px, pz)) << px << ", " << pz;
            EXPECT_FALSE(details.IsPatchDirty(px, pz)) << "the dirty marks last only for the notice";
        }
    EXPECT_TRUE(details.IsPatchEmpty(2, 0));

    std::vector<int> back(12, -1);
    details.GetLayer(6, 7, 4, 3, 2, back.data());
    EXPECT_EQ(back, (std::vector<int>{1, 2, 255, 4, 5, 0, 7, 8, 9, 10, 11, 12}));
    std::vector<int> other(12, -1);
    details.GetLayer(6, 7, 4, 3, 1, other.data());
    EXPECT_EQ(other, std::vector<int>(12, -1)) << "a prototype without a layer leaves the array as it was";

    int layers[3] = {};
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 32, 32, layers), 1);
    EXPECT_EQ(layers[0], 2);
    EXPECT_EQ(details.GetSupportedLayers(20, 20, 4, 4, nullptr), 0);

    // Zeros over the whole layer remove it from each patch.
    const std::vector<int> zeros(32 * 32, 0);
    details.SetLayer(0, 0, 32, 32, 2, zeros.data());
    EXPECT_TRUE(details.IsPatchEmpty(0, 0));
    EXPECT_TRUE(details.IsPatchEmpty(1, 1));
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 32, 32, nullptr), 0);

    // A prototype index past the list is refused with an error and no notice.
    ConsoleOutput quiet;
    Changes().clear();
    details.SetLayer(0, 0, 1, 1, 3, values);
    EXPECT_TRUE(Changes().empty());
    EXPECT_NE(quiet.Text().find("Detail index out of bounds in DetailDatabase.SetLayers"), std::string::npos);

    // A rectangle starting past the map's last sample covers nothing: no element before the
    // caller's array is read.
    const int outside[4] = {9, 9, 9, 9};
    details.SetLayer(33, 30, 2, 2, 1, outside);
    EXPECT_EQ(details.GetSupportedLayers(0, 0, 32, 32, nullptr), 0);
}

// A file listing the atlas textures: the loading thread packs the atlas without registering it,
// the main thread's refresh registers it and maps the prototypes into it as a main-thread pack does.
TEST_F(TerrainTest, TheAtlasPackedOnTheLoadingThreadIsRegisteredByTheRefresh)
{
    using namespace RecordTransferTest;
    Texture2D& red = MakeTexture(16, 16, [](int, int) { return ColorRGBA32(200, 30, 30, 255); });
    Texture2D& green = MakeTexture(8, 32, [](int, int) { return ColorRGBA32(30, 200, 30, 255); });
    TerrainData& data = MakeTerrainData(33, "Meadow");
    std::vector<DetailPrototype> prototypes(2);
    prototypes[0].prototypeTexture = PPtr<Texture2D>(&red);
    prototypes[1].prototypeTexture = PPtr<Texture2D>(&green);
    data.GetDetailDatabase().SetDetailPrototypes(prototypes);
    ASSERT_NE(nullptr, data.GetDetailDatabase().GetAtlas());

    // The stored list of atlas textures is the empty array before the height map's 33 x 33 count.
    Bytes bytes = Write(data);
    const uint8_t tail[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0x04, 0, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), tail, tail + 12);
    ASSERT_NE(bytes.end(), at);
    Layout listed;
    listed.I32(2).I32(red.GetInstanceID()).I32(0).I32(green.GetInstanceID()).I32(0);
    const size_t offset = size_t(at - bytes.begin()) + 4;
    bytes.erase(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + 4));
    bytes.insert(bytes.begin() + std::ptrdiff_t(offset), listed.bytes.begin(), listed.bytes.end());

    TerrainData& read = MakeTerrainData(0, "Copy");
    ASSERT_EQ(bytes.size(), Read(bytes, read));
    std::thread loading([&] { read.AwakeOnLoadingThread(); });
    loading.join();
    Texture2D* atlas = read.GetDetailDatabase().GetAtlas();
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(0, atlas->GetInstanceID()) << "not registered off the main thread";

    read.AwakeAfterLoad(kDidLoadFromDisk);
    read.GetDetailDatabase().RefreshPrototypesIfDirty();
    ASSERT_EQ(atlas, read.GetDetailDatabase().GetAtlas()) << "the packed atlas is kept";
    EXPECT_NE(0, atlas->GetInstanceID());
    EXPECT_EQ(kTerrainObjectHideFlags, atlas->GetHideFlags());
    const Texture2D& built = *data.GetDetailDatabase().GetAtlas();
    EXPECT_EQ(built.GetDataWidth(), atlas->GetDataWidth());
    EXPECT_EQ(built.GetDataHeight(), atlas->GetDataHeight());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(data.GetDetailDatabase().GetDetailPrototypes()[i].mesh.uvs, read.GetDetailDatabase().GetDetailPrototypes()[i].mesh.uvs) << i;
}
