// Software block decoding against hand-computed blocks.

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
struct Decoded
{
    std::vector<uint32_t> pixels;
    int width = 0;
    std::array<uint8_t, 4> At(int x, int y) const
    {
        std::array<uint8_t, 4> p;
        std::memcpy(p.data(), &pixels[size_t(y) * size_t(width) + size_t(x)], 4);
        return p;
    }
};

Decoded Decode(int format, int width, int height, const std::vector<uint8_t>& blocks, int outWidth = 0, int outHeight = 0)
{
    Decoded d;
    d.width = outWidth > 0 ? outWidth : width;
    const int h = outHeight > 0 ? outHeight : height;
    d.pixels.assign(size_t(std::max(d.width, width)) * size_t(std::max(h, height)), 0xDEADBEEF);
    EXPECT_TRUE(DecompressTextureBlocks(format, width, height, blocks.data(), blocks.size(), d.width, h, d.pixels.data()));
    return d;
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void PutBig64(std::vector<uint8_t>& bytes, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (56 - 8 * i));
}

using RGBA = std::array<uint8_t, 4>;

// PVRTC block words: modulation then colour, little-endian.
std::vector<uint8_t> PVRTCBlocks(int count, uint32_t modulation, uint32_t colour)
{
    std::vector<uint8_t> bytes(size_t(count) * 8);
    for (int i = 0; i < count; ++i)
    {
        Put32(bytes, size_t(i) * 8, modulation);
        Put32(bytes, size_t(i) * 8 + 4, colour);
    }
    return bytes;
}

// Colour A opaque black (bit 15), colour B opaque white (bit 31 and 15 bits of 1).
constexpr uint32_t kBlackWhite = 0xFFFF8000u;
} // namespace

TEST(TextureDecompression, FormatsWithoutDecoderFailAndLeaveTheOutput)
{
    const int formats[] = {kTexFormatATC_RGB4, kTexFormatATC_RGBA8, 38, 41, 44, kTexFormatRGBA32};
    for (int format : formats)
    {
        std::vector<uint8_t> blocks(64, 0x55);
        std::vector<uint32_t> out(16, 0x12345678);
        ConsoleOutput console;
        EXPECT_FALSE(TextureDecompress(format, 4, 4, blocks.data(), 4, 4, out.data())) << format;
        for (uint32_t p : out)
            EXPECT_EQ(p, 0x12345678u);
    }
}

TEST(TextureDecompression, DXTBlocks)
{
    // Red and blue endpoints; indices 0, 1, 2, 3 along the first row.
    std::vector<uint8_t> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    const Decoded d1 = Decode(kTexFormatDXT1, 4, 4, dxt1);
    EXPECT_EQ(d1.At(0, 0), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(d1.At(1, 0), (RGBA{0, 0, 255, 255}));
    EXPECT_EQ(d1.At(2, 0), (RGBA{170, 0, 85, 255}));
    EXPECT_EQ(d1.At(3, 0), (RGBA{85, 0, 170, 255}));
    // Three-colour mode (first endpoint not above the second): the midpoint and black.
    std::vector<uint8_t> three = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    const Decoded d3 = Decode(kTexFormatDXT1, 4, 4, three);
    EXPECT_EQ(d3.At(2, 0), (RGBA{127, 0, 127, 255}));
    EXPECT_EQ(d3.At(3, 0), (RGBA{0, 0, 0, 255}));

    // DXT3: explicit 4-bit alpha; DXT5: interpolated alpha (0xFF, 0x00: code 2 is 6/7 of 255, 218).
    std::vector<uint8_t> dxt3(16, 0);
    dxt3[0] = 0x5F;
    std::memcpy(&dxt3[8], three.data(), 8);
    const Decoded a3 = Decode(kTexFormatDXT3, 4, 4, dxt3);
    EXPECT_EQ(a3.At(0, 0)[3], 255);
    EXPECT_EQ(a3.At(1, 0)[3], 85);
    EXPECT_EQ(a3.At(3, 0), (RGBA{170, 0, 85, 0})); // four-colour mode whatever the endpoints
    std::vector<uint8_t> dxt5(16, 0);
    dxt5[0] = 0xFF;
    dxt5[1] = 0x00;
    dxt5[2] = 0x02 | (0x01 << 3); // pixel 0 code 2, pixel 1 code 1
    std::memcpy(&dxt5[8], dxt1.data(), 8);
    const Decoded a5 = Decode(kTexFormatDXT5, 4, 4, dxt5);
    EXPECT_EQ(a5.At(0, 0), (RGBA{255, 0, 0, 218}));
    EXPECT_EQ(a5.At(1, 0)[3], 0);
    EXPECT_EQ(a5.At(2, 0)[3], 255);
}

TEST(TextureDecompression, ETCBlocks)
{
    // Differential mode, base red 16 (132), green and blue 0, table 0; all indices 0 (+2).
    const uint64_t differential = uint64_t(16) << 59 | uint64_t(1) << 33;
    std::vector<uint8_t> block(8);
    PutBig64(block, 0, differential);
    for (int format : {kTexFormatETC_RGB4, kTexFormatETC2_RGB})
        EXPECT_EQ(Decode(format, 4, 4, block).At(3, 3), (RGBA{134, 2, 2, 255})) << format;
    // Index 3 (-8) on pixel (1, 0), which is pixel number 4 down the columns.
    PutBig64(block, 0, differential | uint64_t(1) << (16 + 4) | uint64_t(1) << 4);
    EXPECT_EQ(Decode(kTexFormatETC2_RGB, 4, 4, block).At(1, 0), (RGBA{124, 0, 0, 255}));

    // Punch-through, opaque bit clear: index 2 is transparent black, index 0 the base colour.
    PutBig64(block, 0, uint64_t(16) << 59 | uint64_t(1) << (16 + 5));
    const Decoded punch = Decode(kTexFormatETC2_RGBA1, 4, 4, block);
    EXPECT_EQ(punch.At(1, 1), (RGBA{0, 0, 0, 0}));
    EXPECT_EQ(punch.At(0, 0), (RGBA{132, 0, 0, 255}));

    // Planar (blue 31 plus 1 overflows): origin red 63, horizontal and vertical red 0.
    const uint64_t planar = uint64_t(63) << 57 | uint64_t(0x1F) << 43 | uint64_t(1) << 40 | uint64_t(1) << 33;
    PutBig64(block, 0, planar);
    const Decoded p = Decode(kTexFormatETC2_RGB, 4, 4, block);
    EXPECT_EQ(p.At(0, 0)[0], 255);
    EXPECT_EQ(p.At(3, 0)[0], (3 * (0 - 255) + 4 * 255 + 2) >> 2);

    // EAC alpha in front of the colour: base 128, multiplier 1, table 13, every index 7 (+9).
    std::vector<uint8_t> rgba8(16);
    uint64_t alpha = uint64_t(128) << 56 | uint64_t(1) << 52 | uint64_t(13) << 48;
    for (int i = 0; i < 16; ++i)
        alpha |= uint64_t(7) << (45 - 3 * i);
    PutBig64(rgba8, 0, alpha);
    PutBig64(rgba8, 8, differential);
    EXPECT_EQ(Decode(kTexFormatETC2_RGBA8, 4, 4, rgba8).At(2, 1), (RGBA{134, 2, 2, 137}));
}

TEST(TextureDecompression, ETCImagesCoverTheOutput)
{
    // 6 x 6 reads 2 x 2 blocks and writes 36 opaque pixels; the rest of the buffer stays.
    std::vector<uint8_t> blocks(32);
    for (int i = 0; i < 4; ++i)
        PutBig64(blocks, size_t(i) * 8, uint64_t(i * 8) << 59 | uint64_t(1) << 33);
    std::vector<uint32_t> out(64, 0xDEADBEEF);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB, 6, 6, blocks.data(), blocks.size(), 6, 6, out.data()));
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(out[size_t(i)] >> 24, 0xFFu) << i;
    EXPECT_EQ(out[36], 0xDEADBEEFu);
    EXPECT_EQ(out[5 * 6 + 5] & 0xFF, uint32_t((24 << 3 | 24 >> 2) + 2)); // block (1, 1)
    // A source shorter than its blocks reads zeros past its end.
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatETC2_RGB, 6, 6, blocks.data(), 8, 6, 6, out.data()));
    EXPECT_EQ(out[5 * 6 + 5] & 0xFF, 2u);
}

TEST(TextureDecompression, PVRTCSolidAndModulatedBlocks)
{
    // Solid red: colours A and B both opaque red, whatever the modulation.
    const uint32_t red = 0x80000000u | 31u << 26 | 0x8000u | 31u << 10;
    for (int format : {kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA2})
    {
        const int w = 16, h = 8;
        const Decoded d = Decode(format, w, h, PVRTCBlocks(8, 0x9C6D3A5E, red));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(d.At(x, y), (RGBA{255, 0, 0, 255})) << format << " " << x << "," << y;
    }
    // Black to white: modulation 0, 1, 2, 3 along the first row weigh 0, 3, 5 and 8 eighths.
    const Decoded m = Decode(kTexFormatPVRTC_RGB4, 8, 8, PVRTCBlocks(4, 0xE4, kBlackWhite));
    const uint8_t expected[4] = {0, 95, 159, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(m.At(x, 0), (RGBA{expected[x], expected[x], expected[x], 255})) << x;
    // Punch-through (colour bit 0): weights 0, 4, 4, 8 and value 2 clears alpha.
    const Decoded p = Decode(kTexFormatPVRTC_RGBA4, 8, 8, PVRTCBlocks(4, 0xE4, kBlackWhite | 1));
    EXPECT_EQ(p.At(1, 0), (RGBA{127, 127, 127, 255}));
    EXPECT_EQ(p.At(2, 0), (RGBA{127, 127, 127, 0}));
    EXPECT_EQ(p.At(3, 0), (RGBA{255, 255, 255, 255}));
    // Translucent colour B (3-bit alpha 4, 4-bit white): alpha 8 of 15 at full weight.
    const Decoded t = Decode(kTexFormatPVRTC_RGBA4, 8, 8, PVRTCBlocks(4, 0xFFFFFFFF, 0x8000u | 4u << 28 | 0xFFFu << 16));
    EXPECT_EQ(t.At(0, 0), (RGBA{255, 255, 255, 8 * 17}));
}

TEST(TextureDecompression, PVRTCBlocksInMortonOrderWithUnequalCounts)
{
    // 16 x 8 at 4 bits: 4 x 2 blocks. Block (x, y) is stored at (y & 1) | (x & 1) << 1 | (x >> 1) << 2;
    // each stored block k has colour A red 3k; a block's centre pixel shows its own colour only.
    std::vector<uint8_t> blocks(64);
    for (int k = 0; k < 8; ++k)
    {
        Put32(blocks, size_t(k) * 8, 0);
        Put32(blocks, size_t(k) * 8 + 4, 0x8000u | uint32_t(3 * k) << 10);
    }
    const Decoded d = Decode(kTexFormatPVRTC_RGB4, 16, 8, blocks);
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 4; ++bx)
        {
            const int k = (by & 1) | (bx & 1) << 1 | (bx >> 1) << 2, r5 = 3 * k;
            EXPECT_EQ(d.At(bx * 4 + 2, by * 4 + 2)[0], r5 << 3 | r5 >> 2) << bx << "," << by;
        }
    // A 1 x 1 image reads its 2 x 2 blocks and writes one pixel.
    std::vector<uint32_t> out(16, 0xDEADBEEF);
    const std::vector<uint8_t> four = PVRTCBlocks(4, 0, 0x8000u | 31u << 10);
    ASSERT_TRUE(TextureDecompress(kTexFormatPVRTC_RGBA4, 1, 1, four.data(), 4, 4, out.data()));
    EXPECT_EQ(out[0], 0xFF0000FFu);
    EXPECT_EQ(out[1], 0xDEADBEEFu);
}

TEST(TextureDecompression, PVRTCTwoBitModes)
{
    // Direct mode: one bit per pixel, 0xAAAAAAAA sets every odd column to colour B.
    const Decoded direct = Decode(kTexFormatPVRTC_RGB2, 16, 8, PVRTCBlocks(4, 0xAAAAAAAA, kBlackWhite));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(direct.At(x, 1)[0], x & 1 ? 255 : 0) << x;
    // Interpolated modes: stored (checkerboard) values are white in rows 0 and 2 and black in rows
    // 1 and 3; the others come from their neighbours: vertical gives stripes down the columns,
    // horizontal stripes along the rows, the average of four neighbours a half grey.
    struct Case
    {
        uint32_t modulation;
        uint8_t rows[4][2]; // pixels (0, y) and (1, y)
    };
    const Case cases[] = {
        {0x00FF00FF, {{255, 0}, {255, 0}, {255, 0}, {255, 0}}},     // vertical
        {0x00EF00FF, {{255, 255}, {0, 0}, {255, 255}, {0, 0}}},     // horizontal
        {0x00FF00FE, {{255, 127}, {127, 0}, {255, 127}, {127, 0}}}, // four neighbours
    };
    for (const Case& c : cases)
    {
        const Decoded d = Decode(kTexFormatPVRTC_RGBA2, 16, 8, PVRTCBlocks(4, c.modulation, kBlackWhite | 1));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(d.At(x, y)[0], c.rows[y][x]) << std::hex << c.modulation << " " << x << "," << y;
    }
}
