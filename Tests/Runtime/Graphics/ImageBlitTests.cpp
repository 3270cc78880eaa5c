// Image blits (copy, nearest and bilinear scaling), clearing channels and flipping rows.

#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct TestImage
{
    TestImage(int w, int h, int format, uint8_t fill = 0)
        : bytes(size_t(w) * size_t(h) * size_t(GetBytesPerPixel(format)), fill)
    {
        image.width = w;
        image.height = h;
        image.rowBytes = w * GetBytesPerPixel(format);
        image.format = GetPixelFormatForTextureFormat(format);
        image.pixels = bytes.data();
    }
    uint8_t* At(int x, int y) { return bytes.data() + size_t(y) * size_t(image.rowBytes) + size_t(x) * size_t(image.format.BytesPerPixel()); }
    std::vector<uint8_t> bytes;
    PixelImage image;
};
} // namespace

TEST(ImageBlit, CopyTakesTheSharedRectangle)
{
    TestImage small(2, 3, kTexFormatRGBA32), big(4, 4, kTexFormatRGBA32, 0xEE);
    for (size_t i = 0; i < small.bytes.size(); ++i)
        small.bytes[i] = uint8_t(i);
    ASSERT_TRUE(BlitImage(big.image, small.image, kBlitModeCopy));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(*big.At(x, y), x < 2 && y < 3 ? *small.At(x, y) : 0xEE) << x << "," << y;
    TestImage back(2, 3, kTexFormatRGBA32);
    ASSERT_TRUE(BlitImage(back.image, big.image, kBlitModeCopy));
    EXPECT_EQ(back.bytes, small.bytes);
}

TEST(ImageBlit, NearestColumns)
{
    struct Case
    {
        int from, to;
        std::vector<int> columns;
    };
    const Case cases[] = {{4, 8, {0, 0, 1, 1, 2, 2, 3, 3}}, {8, 4, {1, 3, 5, 7}}};
    for (const Case& c : cases)
        for (int destinationFormat : {kTexFormatAlpha8, kTexFormatRGBA32})
        {
            TestImage source(c.from, 1, kTexFormatAlpha8), destination(c.to, 1, destinationFormat);
            for (int x = 0; x < c.from; ++x)
                source.bytes[size_t(x)] = uint8_t(x * 10 + 1);
            ASSERT_TRUE(BlitImage(destination.image, source.image, kBlitModeNearest));
            for (int x = 0; x < c.to; ++x)
                EXPECT_EQ(destinationFormat == kTexFormatAlpha8 ? destination.At(x, 0)[0] : destination.At(x, 0)[3],
                          c.columns[size_t(x)] * 10 + 1)
                    << c.from << "->" << c.to << " " << x;
        }
}

TEST(ImageBlit, BilinearPositions)
{
    // Black then white, 2 -> 4: fractions 0, 0x5555, 0xAAAA, 0xFFFF.
    TestImage two(2, 1, kTexFormatRGBA32), four(4, 1, kTexFormatRGBA32);
    for (int i = 4; i < 8; ++i)
        two.bytes[size_t(i)] = 255;
    ASSERT_TRUE(BlitImage(four.image, two.image, kBlitModeBilinear));
    const int red[4] = {0, 84, 169, 254};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(four.At(x, 0)[0], red[x]) << x;
    // 4 -> 2: the even blend of columns 0 and 1, and 2 and 3.
    const uint8_t values[4] = {0, 100, 200, 50};
    for (int x = 0; x < 4; ++x)
        four.At(x, 0)[0] = values[x];
    ASSERT_TRUE(BlitImage(two.image, four.image, kBlitModeBilinear));
    EXPECT_EQ(two.At(0, 0)[0], 50);
    EXPECT_EQ(two.At(1, 0)[0], 125);
    // The layouts with their own bilinear arithmetic: BGRA32, RGB565 and ARGB4444 midpoints.
    struct Case
    {
        int format;
        uint32_t left, right, middle;
    };
    const Case cases[] = {{kTexFormatBGRA32, 0x00000000, 0xFFFFFFFF, 0x7F7F7F7F},
                          {kTexFormatRGB565, 0x0000, 0xFFFF, 0x7BEF},
                          {kTexFormatARGB4444, 0x0000, 0xFFFF, 0x7777},
                          {kTexFormatRGBA4444, 0x0000, 0xFFFF, 0x7777}};
    for (const Case& c : cases)
    {
        const int bpp = GetBytesPerPixel(c.format);
        TestImage from(2, 1, c.format), to(3, 1, c.format);
        for (int i = 0; i < bpp; ++i)
        {
            from.bytes[size_t(i)] = uint8_t(c.left >> (8 * i));
            from.bytes[size_t(bpp + i)] = uint8_t(c.right >> (8 * i));
        }
        ASSERT_TRUE(BlitImage(to.image, from.image, kBlitModeBilinear));
        uint32_t middle = 0;
        for (int i = 0; i < bpp; ++i)
            middle |= uint32_t(to.At(1, 0)[i]) << (8 * i);
        EXPECT_EQ(middle, c.middle) << c.format;
    }
}

TEST(ImageBlit, BilinearBetweenFormatsScalesWithNearestSamples)
{
    TestImage source(2, 1, kTexFormatRGBA32), destination(4, 1, kTexFormatRGB24);
    for (int i = 4; i < 8; ++i)
        source.bytes[size_t(i)] = 255;
    ASSERT_TRUE(BlitImage(destination.image, source.image, kBlitModeBilinear));
    const int red[4] = {0, 0, 255, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(destination.At(x, 0)[0], red[x]) << x;
}

TEST(ImageBlit, RefusalsWriteNothing)
{
    TestImage floats(2, 2, kTexFormatARGBFloat, 0x3F), rgba(2, 2, kTexFormatRGBA32, 0x11);
    {
        ConsoleOutput console;
        EXPECT_FALSE(BlitImage(rgba.image, floats.image, kBlitModeCopy));
        EXPECT_TRUE(console.Contains("Float blitting is not supported in the standalone player")) << console.Text();
    }
    for (uint8_t b : rgba.bytes)
        EXPECT_EQ(b, 0x11);
    TestImage sameFloats(2, 2, kTexFormatARGBFloat);
    EXPECT_TRUE(BlitImage(sameFloats.image, floats.image, kBlitModeCopy));
    EXPECT_EQ(sameFloats.bytes, floats.bytes);

    // Sides above 32767 would overflow the 16.16 steps.
    PixelImage wide = rgba.image;
    wide.width = 40000;
    {
        ConsoleOutput console;
        EXPECT_FALSE(BlitImage(wide, rgba.image, kBlitModeNearest));
        EXPECT_TRUE(console.Contains("sides above 32767")) << console.Text();
    }
    for (uint8_t b : rgba.bytes)
        EXPECT_EQ(b, 0x11);

    // Through the image-reference wrapper: no pixels, no copy.
    ImageReference none, some;
    uint8_t pixel[4] = {};
    InitImageReference(none, 1, 1, 4, kTexFormatDXT1, pixel);
    InitImageReference(some, 1, 1, 4, kTexFormatRGBA32, pixel);
    EXPECT_FALSE(CopyImageConverted(some, none, 0));
}

TEST(ImageBlit, ClearChannels)
{
    struct Case
    {
        int format, channels;
        uint32_t before, colour, after;
    };
    const Case cases[] = {
        {kTexFormatRGB565, 2, 0x1234, 0xFFFFFFFF, 0x1234},           // no alpha: nothing visible
        {kTexFormatRGBA32, 1, 0x80000000, 0x00112233, 0x80332211},   // keeps alpha
        {kTexFormatAlpha8, 3, 0x00, 0x78FFFFFF, 0x78},               // the alpha byte
        {kTexFormatARGB4444, 3, 0x0000, 0xFF00FF00, 0xF0F0},         // top-aligned nibbles
        {kTexFormatBGRA32, 2, 0x00ABCDEF, 0x7F000000, 0x7FABCDEF},
    };
    for (const Case& c : cases)
    {
        const int bpp = GetBytesPerPixel(c.format);
        TestImage image(3, 2, c.format);
        for (size_t p = 0; p < 6; ++p)
            for (int i = 0; i < bpp; ++i)
                image.bytes[p * size_t(bpp) + size_t(i)] = uint8_t(c.before >> (8 * i));
        ClearImage(image.image, c.colour, c.channels);
        for (size_t p = 0; p < 6; ++p)
        {
            uint32_t v = 0;
            for (int i = 0; i < bpp; ++i)
                v |= uint32_t(image.bytes[p * size_t(bpp) + size_t(i)]) << (8 * i);
            EXPECT_EQ(v, c.after) << c.format << " pixel " << p;
        }
    }
    TestImage floats(1, 1, kTexFormatARGBFloat);
    ConsoleOutput console;
    ClearImage(floats.image, 0, 3);
    EXPECT_TRUE(console.Contains("Clearing float images not supported in player"));
}

TEST(ImageBlit, FlipSwapsRows)
{
    for (int format : {kTexFormatRGB24, kTexFormatARGBFloat})
    {
        TestImage image(2, 3, format);
        const size_t row = size_t(image.image.rowBytes);
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = uint8_t(i / row);
        FlipImage(image.image);
        for (size_t i = 0; i < image.bytes.size(); ++i)
            EXPECT_EQ(image.bytes[i], 2 - i / row) << format << " " << i;
    }
}
