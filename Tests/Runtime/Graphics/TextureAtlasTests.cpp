// Atlas packing: shared and null entries, placement rectangles, the start size, growth and
// shrinking to the maximum, the compressed atlas filled by block copies (DXT1 into DXT5), pixels
// copied into an ARGB32 atlas, and an atlas made non-readable staying unloadable only when forced.
#include "Runtime/Graphics/TextureAtlas.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class AtlasDevice : public FakeGfxDevice
{
public:
    void UploadTexture2D(TextureID, int, const uint8_t*, int64_t, int, int, int, int, uint32_t, int, int, int) override { ++uploads; }
    int uploads = 0;
};

class TextureAtlasTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        GetGraphicsCaps().maxTextureSize = 4096;
        GetGraphicsCaps().npotSupport = kNPOTFull;
    }
    void TearDown() override
    {
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        GetGraphicsCaps().Reset();
        SetGfxDevice(nullptr);
    }
    Texture2D* Make(int width, int height, int format, bool mips = false, uint8_t fill = 0)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        m_Made.push_back(texture->GetInstanceID());
        EXPECT_TRUE(texture->InitTexture(width, height, format, mips ? kTextureInitMipMaps : 0));
        std::memset(texture->GetRawImageData(), fill, size_t(texture->GetCompleteImageSize()));
        return texture;
    }

    AtlasDevice m_Device;
    std::vector<int> m_Made;
};

void ExpectRect(const Rectf& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
} // namespace

TEST_F(TextureAtlasTest, FourSquaresPackIntoTwiceTheirSideWithSharedAndNullEntries)
{
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* a = Make(64, 64, kTexFormatARGB32, false, 10);
    Texture2D* b = Make(64, 64, kTexFormatARGB32, false, 20);
    Texture2D* c = Make(64, 64, kTexFormatARGB32, false, 30);
    Texture2D* d = Make(64, 64, kTexFormatARGB32, false, 40);
    Texture2D* sources[] = {a, b, nullptr, c, a, d};
    Rectf rects[6];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 6, sources, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 128);
    EXPECT_EQ(atlas->GetDataHeight(), 128);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    ExpectRect(rects[2], 0, 0, 0, 0);
    EXPECT_EQ(rects[4].x, rects[0].x);
    EXPECT_EQ(rects[4].y, rects[0].y);
    for (int i : {0, 1, 3, 5})
    {
        EXPECT_FLOAT_EQ(rects[i].width, 0.5f);
        EXPECT_TRUE(rects[i].x == 0.0f || rects[i].x == 0.5f);
        EXPECT_TRUE(rects[i].y == 0.0f || rects[i].y == 0.5f);
        // The texels under each rectangle are its source's.
        const int x = int(rects[i].x * 128) + 10, y = int(rects[i].y * 128) + 10;
        EXPECT_EQ(atlas->GetRawImageData()[(y * 128 + x) * 4], sources[i]->GetRawImageData()[0]) << i;
    }
    // upload 0: nothing reached the device and the atlas keeps its copy.
    EXPECT_EQ(m_Device.uploads, 0);
    EXPECT_TRUE(atlas->HasCPUCopy());
}

TEST_F(TextureAtlasTest, StartSizeGrowthAndShrinking)
{
    EXPECT_EQ(NextPowerOfTwo(264), 512);
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* big = Make(300, 200, kTexFormatRGB24);
    Texture2D* small = Make(100, 100, kTexFormatRGB24);
    Texture2D* pair[] = {small, big};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 2, pair, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 512); // floor(sqrt(70000)) = 264
    EXPECT_EQ(atlas->GetDataHeight(), 256);
    ExpectRect(rects[1], 0, 0, 300.0f / 512, 200.0f / 256);

    // A source above the maximum is halved to it, and a DXT1 source then packs as ARGB32.
    Texture2D* huge = Make(4096, 4096, kTexFormatDXT1);
    Texture2D* one[] = {huge};
    ASSERT_TRUE(PackTextureAtlas(*atlas, 1024, 1, one, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 1024);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    ExpectRect(rects[0], 0, 0, 1, 1);

    // Five 64 x 64 sources with a maximum of 100 (not a power of two): the sides stop at 100 and
    // the sources shrink until they fit.
    std::vector<Texture2D*> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Make(64, 64, kTexFormatARGB32));
    Rectf fiveRects[5];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 100, 5, five.data(), fiveRects, 0, false, false));
    EXPECT_LE(atlas->GetDataWidth(), 100);
    EXPECT_LE(atlas->GetDataHeight(), 100);
    for (const Rectf& r : fiveRects)
    {
        EXPECT_LE(r.x + r.width, 1.0f + 1e-6f);
        EXPECT_LE(r.y + r.height, 1.0f + 1e-6f);
    }
    // Mixed mips rule out compression; the atlas gets mips.
    Texture2D* mipped = Make(8, 8, kTexFormatDXT1, true);
    Texture2D* flat = Make(8, 8, kTexFormatDXT1, false);
    Texture2D* mixed[] = {mipped, flat};
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 2, mixed, rects, 0, false, false));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(atlas->HasMipMap());
}

TEST_F(TextureAtlasTest, CompressedSourcesCopyBlocks)
{
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* dxt1 = Make(8, 8, kTexFormatDXT1, false, 0x11);
    Texture2D* dxt5 = Make(8, 8, kTexFormatDXT5, false, 0x55);
    Texture2D* sources[] = {dxt1, dxt5};
    Rectf rects[2];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 2, sources, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    const int blocksPerRow = atlas->GetDataWidth() / 4;
    const int bx = int(rects[0].x * atlas->GetDataWidth()) / 4, by = int(rects[0].y * atlas->GetDataHeight()) / 4;
    const uint8_t* block = atlas->GetRawImageData() + (by * blocksPerRow + bx) * 16;
    EXPECT_EQ(std::vector<uint8_t>(block, block + 16), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x11,
                                                                              0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
    const int cx = int(rects[1].x * atlas->GetDataWidth()) / 4, cy = int(rects[1].y * atlas->GetDataHeight()) / 4;
    EXPECT_EQ(atlas->GetRawImageData()[(cy * blocksPerRow + cx) * 16], 0x55);

    // A source without its copy is skipped with a message; its rectangle is still given.
    dxt1->SetIsReadable(false);
    dxt1->UploadTexture(false);
    ConsoleOutput output;
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 2, sources, rects, 0, false, false));
    EXPECT_TRUE(output.Contains("Could not read texture data for texture"));
}

TEST_F(TextureAtlasTest, AnAtlasMadeNonReadableIsModifiedAtRunTime)
{
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* source = Make(16, 16, kTexFormatARGB32, true, 0x80);
    Texture2D* sources[] = {source};
    Rectf rects[1];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 1, sources, rects, 0, true, true));
    EXPECT_EQ(m_Device.uploads, 1);
    EXPECT_FALSE(atlas->IsReadable());
    EXPECT_FALSE(atlas->HasCPUCopy());
    // Its content exists only on the device: a reload pass that is not forced leaves it there.
    EXPECT_TRUE(atlas->IsRunTimeModified());
    atlas->UnloadFromGfxDevice(false);
    EXPECT_TRUE(atlas->IsUploaded());
}
