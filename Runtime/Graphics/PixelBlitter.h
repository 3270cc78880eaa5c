#pragma once

// The pixel blitter: one prepared conversion between two pixel layouts, set up once per blit and
// then run once per destination row. Canonical layouts (L8, 332, 565, 888, 1555, 4444, 8888) take
// routines of their own where their result differs from the generic mask rule; every other pair
// takes the generic routine for its two pixel sizes. A blitter belongs to one blit on one thread.

#include "Runtime/Graphics/PixelFormat.h"

#include <cstdint>

// Blit kinds: bit 0 scale, bit 1 convert, bit 2 filter.
enum PixelBlitKind
{
    kBlitScaleNearest = 1,
    kBlitConvert = 2,
    kBlitConvertScaleNearest = 3,
    kBlitScaleBilinear = 5,
};

// One destination row. x start and x step are unsigned 16.16 fixed point; the y fraction is 16 bits.
struct BlitRow
{
    uint8_t* destination = nullptr;
    const uint8_t* source = nullptr;
    const uint8_t* sourceBelow = nullptr; // bilinear kinds
    int count = 0;
    int sourceWidth = 0; // the last source column is its own right neighbour (bilinear kinds)
    uint32_t xStart = 0;
    uint32_t xStep = 0x10000;
    uint32_t yFraction = 0;
};

struct PixelBlitter;
typedef void (*PixelBlitRowFunction)(const PixelBlitter& blitter, const BlitRow& row);

// A left shift, a right shift and a mask; shifts of 32 or more give 0.
struct ChannelShift
{
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t mask = 0;
};

struct PixelBlitter
{
    ChannelShift red, green, blue, alpha, luminance;
    uint32_t alphaFill = 0; // ORed into every destination pixel: the destination alpha when the source has none
    PixelFormat destinationFormat, sourceFormat;
    int kind = 0;
    PixelBlitRowFunction row = nullptr; // null when no routine applies
};

// Prepares the blitter; its row routine is null for layouts above 32 bits and for unknown kinds.
PixelBlitter& SetupPixelBlitter(PixelBlitter& blitter, const PixelFormat& destination, const PixelFormat& source, int kind);

// The canonical layout index of a format (0 L8 ... 6 8888), -1 when none is equal.
int GetCanonicalPixelFormatIndex(const PixelFormat& format);
const PixelFormat& GetCanonicalPixelFormat(int index);

// Luminance weights i x 0.299, i x 0.587, i x 0.114 truncated (white sums to 254), built with the
// canonical table under one thread-safe guard.
struct LuminanceTables
{
    uint8_t red[256], green[256], blue[256];
};
const LuminanceTables& GetLuminanceTables();

// Shifts by 32 or more give 0.
inline uint32_t ShiftLeft(uint32_t v, uint32_t n) { return n >= 32 ? 0 : v << n; }
inline uint32_t ShiftRight(uint32_t v, uint32_t n) { return n >= 32 ? 0 : v >> n; }
inline uint32_t ApplyShift(uint32_t p, const ChannelShift& c) { return c.mask & ShiftLeft(ShiftRight(p, c.right), c.left); }
// The shifts that move a source mask's top bit onto a destination mask's top bit (either empty: zeros).
ChannelShift MakeChannelShift(uint32_t sourceMask, uint32_t destinationMask);
