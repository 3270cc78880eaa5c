// The pixel blitter's value table: generic conversions, the canonical pairs whose alpha differs
// from the generic rule, luminance and the refusals.

#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/PixelBlitter.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Runs small blits through BlitImage and compares the results as packed integers. WriteValue and
// ReadValue put the lowest byte first, so a hex value in the tables lists a pixel's bytes from
// last to first in memory. Convert joins them around a one-pixel blit, and both the value table
// and the threaded test go through it. The row test places pixels itself to vary alignment, and
// the refusal test looks only at the routine that setup selects.
uint32_t ReadValue(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void WriteValue(uint8_t* p, int bytes, uint32_t v)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Converts one pixel with a kind-2 blit.
uint32_t Convert(const PixelFormat& from, const PixelFormat& to, uint32_t value)
{
    // Both buffers hold four bytes, so Convert only suits formats of up to four bytes per pixel.
    uint8_t source[4] = {}, destination[4] = {};
    WriteValue(source, from.BytesPerPixel(), value);
    PixelImage s{1, 1, 4, from, source}, d{1, 1, 4, to, destination};
    EXPECT_TRUE(BlitImage(d, s, kBlitModeCopy));
    return ReadValue(destination, to.BytesPerPixel());
}

PixelFormat Tex(int format) { return GetPixelFormatForTextureFormat(format); }
} // namespace

TEST(PixelBlitter, ValueTable)
{
    const PixelFormat l8 = GetCanonicalPixelFormat(0), p1555 = GetCanonicalPixelFormat(4), p4444 = GetCanonicalPixelFormat(5);
    struct Case
    {
        const char* what;
        PixelFormat from, to;
        uint32_t value, expected;
    };
    // Generic widening shifts the bits up and leaves the low ones zero: 565 white gives 31 << 3 =
    // 0xF8 and 63 << 2 = 0xFC. Canonical pairs scale alpha to full range instead, so nibble 15
    // becomes 15 * 17 = 255 rather than 0xF0. Narrowing keeps the top bits: RGBA32 0x80C0E0F0 is R
    // F0, G E0, B C0, A 80, which packs into 4444 as 0xFEC8.
    const Case cases[] = {
        {"565 white to BGRA32: top bits, opaque", Tex(kTexFormatRGB565), Tex(kTexFormatBGRA32), 0xFFFF, 0xFFF8FCF8},
        {"ARGB4444 alpha to BGRA32: nibble x 17", Tex(kTexFormatARGB4444), Tex(kTexFormatBGRA32), 0xF000, 0xFF000000},
        {"ARGB4444 alpha to RGBA32: generic", Tex(kTexFormatARGB4444), Tex(kTexFormatRGBA32), 0xF000, 0xF0000000},
        {"ARGB4444 colour to BGRA32: generic", Tex(kTexFormatARGB4444), Tex(kTexFormatBGRA32), 0x0F00, 0x00F00000},
        {"RGB24 white to Alpha8: the fill", Tex(kTexFormatRGB24), Tex(kTexFormatAlpha8), 0xFFFFFF, 0xFF},
        {"RGB24 white to L8: 254", Tex(kTexFormatRGB24), l8, 0xFFFFFF, 254},
        {"Alpha8 to RGBA32", Tex(kTexFormatAlpha8), Tex(kTexFormatRGBA32), 0x5A, 0x5A000000},
        {"Alpha8 to L8", Tex(kTexFormatAlpha8), l8, 0x5A, 0},
        {"RGBA32 to RGB24 drops alpha", Tex(kTexFormatRGBA32), Tex(kTexFormatRGB24), 0x80332211, 0x332211},
        {"RGB24 to RGBA32 is opaque", Tex(kTexFormatRGB24), Tex(kTexFormatRGBA32), 0x332211, 0xFF332211},
        {"ARGB32 to RGBA32", Tex(kTexFormatARGB32), Tex(kTexFormatRGBA32), 0x33221180, 0x80332211},
        {"RGBA32 to RGBA4444", Tex(kTexFormatRGBA32), Tex(kTexFormatRGBA4444), 0x80C0E0F0, 0xFEC8},
        {"1555 alpha to 4444: 15", p1555, p4444, 0x8000, 0xF000},
        {"1555 alpha to BGRA32: 255", p1555, Tex(kTexFormatBGRA32), 0xFFFF, 0xFFF8F8F8},
        {"1555 without alpha to BGRA32", p1555, Tex(kTexFormatBGRA32), 0x7C00, 0x00F80000},
        {"L8 to RGBA32 spreads luminance", l8, Tex(kTexFormatRGBA32), 0x80, 0xFF808080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.from, c.to, c.value), c.expected) << c.what;
}

TEST(PixelBlitter, RoutinesAreRefusedForWideLayoutsAndUnknownKinds)
{
    PixelBlitter blitter;
    // A null row is how setup reports a refusal. The same blitter is reused for all three calls,
    // so the last one also shows that a valid pair works after refusals.
    SetupPixelBlitter(blitter, Tex(kTexFormatRGBA32), Tex(kTexFormatARGBFloat), kBlitConvert);
    EXPECT_EQ(blitter.row, nullptr);
    SetupPixelBlitter(blitter, Tex(kTexFormatRGBA32), Tex(kTexFormatRGB24), 4);
    EXPECT_EQ(blitter.row, nullptr);
    SetupPixelBlitter(blitter, Tex(kTexFormatRGBA32), Tex(kTexFormatRGB24), kBlitConvert);
    EXPECT_NE(blitter.row, nullptr);
}

TEST(PixelBlitter, SixteenBitRowsInEveryAlignment)
{
    // A 1555 row with every alpha bit set, starting at each byte offset of a word, into 4444.
    const PixelFormat p1555 = GetCanonicalPixelFormat(4), p4444 = GetCanonicalPixelFormat(5);
    // Pixels are two bytes wide, so a row starts either on a word or halfway through one. Source
    // and destination vary independently, which gives four pairings, and the odd counts leave a
    // single pixel over after any pairs.
    for (int sourceOffset = 0; sourceOffset < 4; sourceOffset += 2)
        for (int destinationOffset = 0; destinationOffset < 4; destinationOffset += 2)
            for (int count : {1, 2, 3, 7})
            {
                alignas(4) uint8_t source[32] = {}, destination[32] = {};
                for (int i = 0; i < count; ++i)
                    WriteValue(source + sourceOffset + 2 * i, 2, 0x8000 | uint32_t(i) << 10);
                PixelImage s{count, 1, 32, p1555, source + sourceOffset}, d{count, 1, 32, p4444, destination + destinationOffset};
                ASSERT_TRUE(BlitImage(d, s, kBlitModeCopy));
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(ReadValue(destination + destinationOffset + 2 * i, 2), 0xF000u | uint32_t(i >> 1) << 8)
                        << sourceOffset << " " << destinationOffset << " " << count << " " << i;
                // The pixel just after the row must still be zero, so a routine that works on
                // pairs may not write past an odd count.
                EXPECT_EQ(ReadValue(destination + destinationOffset + 2 * count, 2), 0u);
            }
}

TEST(PixelBlitter, TablesAreBuiltOnceAcrossThreads)
{
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element without a lock or a
    // reallocation; the joins come before any read.
    std::vector<uint32_t> results(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { results[size_t(t)] = Convert(Tex(kTexFormatRGB24), GetCanonicalPixelFormat(0), 0xFFFFFF); });
    for (std::thread& t : threads)
        t.join();
    for (uint32_t r : results)
        EXPECT_EQ(r, 254u);
    const LuminanceTables& tables = GetLuminanceTables();
    // The entries for 255 add up to 76 + 149 + 29 = 254, which is why white converts to 254 and
    // not 255.
    EXPECT_EQ(tables.red[255], 76);
    EXPECT_EQ(tables.green[255], 149);
    EXPECT_EQ(tables.blue[255], 29);
}
