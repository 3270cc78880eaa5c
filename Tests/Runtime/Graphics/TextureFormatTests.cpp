// Format validity, image and mip-chain sizes, device sizes and image records.

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <gtest/gtest.h>

// Checks the size arithmetic for textures with worked values: bytes per image, mip chains and
// offsets, block alignment and the size the device gets. The last tests check how image records
// and buffers treat their pixels, with null pixels for a format or size that cannot be addressed
// pixel by pixel. The tests are independent, except that the device size test changes the shared
// graphics capabilities and has to put them back.
TEST(TextureFormat, ValidityAndImageSizes)
{
    // The refused values sit right beside accepted ones: 14 follows 13, 29 precedes 30 and 48
    // follows 47.
    for (int f : {0, 14, 29, 48})
        EXPECT_FALSE(IsValidTextureFormat(f)) << f;
    for (int f : {1, 13, 30, 47})
        EXPECT_TRUE(IsValidTextureFormat(f)) << f;
    struct Case
    {
        int width, height, format;
        int64_t bytes;
    };
    // PVRTC counts at least 2 x 2 blocks, so 1 x 1 takes 4 * 8 = 32 bytes. ETC goes by pixels, not
    // whole blocks: 5 x 5 at 4 bits is 100 bits, rounded up to 13 bytes. ATC rounds up to blocks:
    // 7 x 1 is two of 16 bytes. Format 39 measures 0.
    const Case cases[] = {
        {1, 1, kTexFormatDXT1, 8},          {1, 1, kTexFormatPVRTC_RGB4, 32},    {1, 1, kTexFormatPVRTC_RGB2, 32},
        {4, 4, kTexFormatPVRTC_RGBA2, 32},  {5, 3, kTexFormatRGB24, 45},         {5, 3, kTexFormatBGRA32, 60},
        {5, 5, kTexFormatETC_RGB4, 13},     {6, 6, kTexFormatETC2_RGBA8, 36},    {8, 8, kTexFormatDXT5, 64},
        {16, 16, 39, 0},                    {2, 2, 42, 8},                       {2, 2, kTexFormatARGBFloat, 64},
        {7, 1, kTexFormatATC_RGBA8, 32},    {0, 4, kTexFormatRGBA32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTextureSize(c.width, c.height, c.format), c.bytes) << c.width << "x" << c.height << " " << c.format;
    EXPECT_EQ(ComputeRowBytes(5, kTexFormatRGB24), 15);
}

TEST(TextureFormat, MipChains)
{
    EXPECT_EQ(CountMipLevels(1, 1, 1), 1);
    EXPECT_EQ(CountMipLevels(256, 64, 1), 9);
    EXPECT_EQ(CountMipLevels(0, 0, 0), 0);
    EXPECT_EQ(ComputeMipChainSize(4, 4, kTexFormatRGBA32), 64 + 16 + 4);
    // Levels 8x2, 4x1, 2x1 and 1x1 need 2, 1, 1 and 1 blocks of 8 bytes, since a level smaller
    // than a block still takes a whole one.
    EXPECT_EQ(ComputeMipChainSize(8, 2, kTexFormatDXT1), 16 + 8 + 8 + 8);
    EXPECT_EQ(GetMipLevelOffset(4, 4, kTexFormatRGBA32, 2), 80);
    EXPECT_EQ(GetMipLevelOffset(4, 4, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(GetMipLevelOffset(0, 4, kTexFormatRGBA32, 2), 0);
    EXPECT_EQ(ComputeMipLevelForSize(100, 100, 64, 64), 1);
    EXPECT_EQ(ComputeMipLevelForSize(32, 32, 64, 64), 0);
    // PVRTC aligns to two blocks: 2 * 8 pixels at 2 bits, 2 * 4 at 4 bits.
    EXPECT_EQ(GetTextureBlockAlignment(kTexFormatPVRTC_RGBA2), 16);
    EXPECT_EQ(GetTextureBlockAlignment(kTexFormatPVRTC_RGB4), 8);
    EXPECT_EQ(GetTextureBlockAlignment(kTexFormatETC2_RGBA8), 4);
    EXPECT_EQ(GetTextureBlockAlignment(kTexFormatRGBA32), 1);
}

TEST(TextureFormat, DeviceSizeFollowsTheNonPowerOfTwoLevel)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int saved = caps.npotSupport;
    struct Case
    {
        int support, size;
        bool mipmapped;
        int format, expected;
    };
    const Case cases[] = {
        {kNPOTNone, 100, false, kTexFormatRGBA32, 128},      {kNPOTRestricted, 100, false, kTexFormatRGBA32, 100},
        {kNPOTFull, 100, false, kTexFormatRGBA32, 100},      {kNPOTRestricted, 100, true, kTexFormatRGBA32, 128},
        {kNPOTFull, 100, true, kTexFormatRGBA32, 100},       {kNPOTNone, 6, false, kTexFormatDXT5, 8},
        {kNPOTFull, 6, false, kTexFormatDXT5, 8},            {kNPOTNone, 64, true, kTexFormatRGBA32, 64},
    };
    // The checks in this loop are EXPECTs, so a failing case still reaches the line that restores
    // the level.
    for (const Case& c : cases)
    {
        caps.npotSupport = c.support;
        EXPECT_EQ(ComputeDeviceTextureSize(c.size, c.mipmapped, c.format), c.expected)
            << c.support << " " << c.size << " " << c.mipmapped;
    }
    caps.npotSupport = saved;
}

TEST(TextureFormat, ImageReferenceKeepsPixelsOnlyForAddressableImages)
{
    uint8_t pixels[64] = {};
    ImageReference image;
    InitImageReference(image, 2, 2, 8, kTexFormatRGBA32, pixels);
    EXPECT_EQ(image.pixels, pixels);
    InitImageReference(image, 4, 4, 16, kTexFormatDXT5, pixels);
    EXPECT_EQ(image.pixels, nullptr);
    InitImageReference(image, 0, 4, 0, kTexFormatRGBA32, pixels);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.format, kTexFormatRGBA32);
}

TEST(TextureFormat, ImageBufferReformats)
{
    ImageBuffer buffer(4, 4, kTexFormatRGBA32);
    ASSERT_NE(buffer.Pixels(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Pixels()) % 16, 0u);
    EXPECT_EQ(buffer.RowBytes(), 16);
    uint8_t* block = buffer.Pixels();
    // 2 x 2 RGB24 needs 12 bytes and the block already holds 64.
    EXPECT_TRUE(buffer.Reformat(2, 2, kTexFormatRGB24, false));
    EXPECT_EQ(buffer.Pixels(), block); // smaller: the block stays
    EXPECT_EQ(buffer.RowBytes(), 6);
    EXPECT_FALSE(ImageBuffer(4, 4, kTexFormatDXT1).Pixels() != nullptr);

    // Scaled reformat converts the pixels.
    ImageBuffer red(1, 1, kTexFormatRGBA32);
    const uint8_t pixel[4] = {255, 0, 0, 255};
    std::copy(pixel, pixel + 4, red.Pixels());
    ASSERT_TRUE(red.ReformatScaled(2, 2, kTexFormatRGB24, 1));
    // The three bytes join with red lowest, so 0xFF means full red with no green or blue. Stepping
    // by 3 across both rows relies on rows of 6 bytes without padding.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(red.Pixels()[i * 3] | red.Pixels()[i * 3 + 1] << 8 | red.Pixels()[i * 3 + 2] << 16, 0xFF) << i;
}
