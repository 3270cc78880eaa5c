/*
 * Converts, copies and scales rows of pixels between mask-described layouts. SetupPixelBlitter
 * picks one routine instantiated for the pixel sizes, stores it in the blitter's row pointer and
 * precomputes the shifts it needs, so the per-pixel loops make no decision about formats. The
 * caller then runs that routine for each destination row with a BlitRow, after checking it for
 * null. The canonical layouts and luminance tables are shared globals, filled once behind
 * EnsureTables and only read afterwards.
 */
#include "Runtime/Graphics/PixelBlitter.h"

#include <mutex>

namespace
{
// The position of each entry is its canonical index, so the order must match CanonicalIndex below.
PixelFormat gCanonical[7];
LuminanceTables gLuminance;
std::once_flag gCanonicalOnce;

void BuildTables()
{
    SetPixelFormatAlphaOnly(gCanonical[0], 8, 0xFF, 0, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[1], 8, 0xE0, 0x1C, 0x03, 0, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[2], 16, 0xF800, 0x07E0, 0x001F, 0, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[3], 24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[4], 16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[5], 16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFlagInteger);
    SetPixelFormatMasks(gCanonical[6], 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, kPixelFlagInteger);
    // Truncation keeps the three weights of one grey from exceeding 8 bits: for 255 they are 76,
    // 149 and 29, which sum to 254. ConvertLuminance relies on this, as it adds them without a
    // clamp.
    for (int i = 0; i < 256; ++i)
    {
        gLuminance.red[i] = uint8_t(float(i) * 0.299f);
        gLuminance.green[i] = uint8_t(float(i) * 0.587f);
        gLuminance.blue[i] = uint8_t(float(i) * 0.114f);
    }
}

// Threads that arrive during the first call wait until the tables are complete, and later calls
// return without rebuilding. Code that reads the globals must have passed through here first.
void EnsureTables() { std::call_once(gCanonicalOnce, BuildTables); }

enum CanonicalIndex
{
    kL8 = 0,
    k332 = 1,
    k565 = 2,
    k888 = 3,
    k1555 = 4,
    k4444 = 5,
    k8888 = 6,
};

// Assembles the word byte by byte, lowest byte first, so the pointer needs no alignment and the
// masks mean the same on any host. A 24-bit pixel reads exactly three bytes and so does not run
// past the end of a row.
template <int Bytes> inline uint32_t ReadPixel(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Stores exactly Bytes bytes and drops the higher bits of v, so a 24-bit write leaves the first
// byte of the next pixel alone.
template <int Bytes> inline void WritePixel(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    if constexpr (Bytes >= 2)
        p[1] = uint8_t(v >> 8);
    if constexpr (Bytes >= 3)
        p[2] = uint8_t(v >> 16);
    if constexpr (Bytes >= 4)
        p[3] = uint8_t(v >> 24);
}

// Drops the 16 fraction bits: with start 0 and step 0x8000 (doubling the width) the columns are 0,
// 0, 1, 1. Nothing is clamped to the source width, so start and step must keep the last column
// inside the row. The sum is 32 bits wide, which limits columns to below 65536.
inline uint32_t SourceIndex(const BlitRow& row, int i) { return (row.xStart + uint32_t(i) * row.xStep) >> 16; }

// Kind 1: whole pixels, nearest samples.
template <int Bytes> void CopyNearest(const PixelBlitter&, const BlitRow& row)
{
    for (int i = 0; i < row.count; ++i)
        WritePixel<Bytes>(row.destination + i * Bytes, ReadPixel<Bytes>(row.source + SourceIndex(row, i) * Bytes));
}

// Moves each channel separately and ORs the results, which works because the destination masks do
// not overlap. Widened channels get zero low bits: a 565 red of 31 becomes 0xF8 in 8888, not 0xFF.
inline uint32_t ConvertColour(const PixelBlitter& b, uint32_t p)
{
    return ApplyShift(p, b.red) | ApplyShift(p, b.green) | ApplyShift(p, b.blue) | ApplyShift(p, b.alpha) | b.alphaFill;
}

// For luminance destinations the red, green and blue shifts yield 8-bit values instead of
// destination positions, so they can index the 256-entry tables. A channel the source lacks gives
// index 0 and adds nothing.
inline uint32_t ConvertLuminance(const PixelBlitter& b, uint32_t p)
{
    const LuminanceTables& t = gLuminance;
    const uint32_t lum = uint32_t(t.red[ApplyShift(p, b.red)]) + t.green[ApplyShift(p, b.green)] + t.blue[ApplyShift(p, b.blue)];
    return ApplyShift(lum, b.luminance) | ApplyShift(p, b.alpha) | b.alphaFill;
}

// Alpha of the canonical pairs whose routines differ from the generic rule.
enum AlphaException
{
    kAlphaGeneric,
    kAlpha4444To8888, // the nibble times 17
    kAlpha1555To4444, // 15 or 0
    kAlpha1555To8888, // 255 or 0
};

// Replaces only the alpha bits and keeps the converted colour. A plain shift would leave full
// alpha short of opaque: a 4444 alpha of 15 would become 0xF0, while 15 x 17 gives 255, and a set
// 1555 bit would become just 0x80.
template <AlphaException E> inline uint32_t FixAlpha(uint32_t source, uint32_t result)
{
    if constexpr (E == kAlpha4444To8888)
        return (result & 0x00FFFFFFu) | (((source >> 12) & 0xF) * 17u) << 24;
    else if constexpr (E == kAlpha1555To4444)
        return (result & 0x0FFFu) | ((source & 0x8000) ? 0xF000u : 0u);
    else if constexpr (E == kAlpha1555To8888)
        return (result & 0x00FFFFFFu) | ((source & 0x8000) ? 0xFF000000u : 0u);
    else
        return result;
}

// Kinds 2 (no scaling) and 3 (nearest scaling).
template <int S, int D, bool Luminance, bool Scaled, AlphaException E = kAlphaGeneric>
void ConvertRow(const PixelBlitter& b, const BlitRow& row)
{
    for (int i = 0; i < row.count; ++i)
    {
        const uint32_t p = ReadPixel<S>(row.source + (Scaled ? SourceIndex(row, i) : uint32_t(i)) * S);
        // FixAlpha applies only on the colour path; the exceptional pairs are never instantiated
        // with Luminance set.
        const uint32_t v = Luminance ? ConvertLuminance(b, p) : FixAlpha<E>(p, ConvertColour(b, p));
        WritePixel<D>(row.destination + i * D, v);
    }
}

// Turns run-time byte counts into a template instantiation. Sizes outside 1 to 4, such as the 0 of
// an empty format, give null. Each inner switch returns on every path, so the outer cases do not
// fall through.
template <bool Luminance, bool Scaled> PixelBlitRowFunction GenericConvert(int s, int d)
{
#define VEZER_ROW(S)                                                                                                   \
    switch (d)                                                                                                         \
    {                                                                                                                  \
    case 1: return ConvertRow<S, 1, Luminance, Scaled>;                                                                \
    case 2: return ConvertRow<S, 2, Luminance, Scaled>;                                                                \
    case 3: return ConvertRow<S, 3, Luminance, Scaled>;                                                                \
    case 4: return ConvertRow<S, 4, Luminance, Scaled>;                                                                \
    default: return nullptr;                                                                                           \
    }
    switch (s)
    {
    case 1: VEZER_ROW(1)
    case 2: VEZER_ROW(2)
    case 3: VEZER_ROW(3)
    case 4: VEZER_ROW(4)
    default: return nullptr;
    }
#undef VEZER_ROW
}

// Null tells SetupPixelBlitter to use the generic routine. The byte counts in the template
// arguments are those of the 16-bit and 32-bit layouts named in the test.
template <bool Scaled> PixelBlitRowFunction ExceptionRoutine(int src, int dst)
{
    if (src == k4444 && dst == k8888)
        return ConvertRow<2, 4, false, Scaled, kAlpha4444To8888>;
    if (src == k1555 && dst == k4444)
        return ConvertRow<2, 2, false, Scaled, kAlpha1555To4444>;
    if (src == k1555 && dst == k8888)
        return ConvertRow<2, 4, false, Scaled, kAlpha1555To8888>;
    return nullptr;
}

// Bilinear helpers: rows of the source, columns c and c + 1 (clamped).
struct BilinearTap
{
    // p00 and p01 are the left and right pixels of the source row, p10 and p11 those of the row
    // below, and fx is the 16-bit weight of the right column.
    uint32_t p00, p01, p10, p11, fx;
};

template <int Bytes> inline BilinearTap Tap(const BlitRow& row, int i)
{
    // An x of 0x2C000 means column 2 with fx 0xC000, three quarters of the way to column 3. Only
    // the right neighbour is clamped, so column c itself must lie inside the row. The row below is
    // read even when the y fraction is 0, so sourceBelow must point to a readable row.
    const uint32_t x = row.xStart + uint32_t(i) * row.xStep;
    const int c = int(x >> 16);
    const int c1 = c + 1 < row.sourceWidth ? c + 1 : c;
    return {ReadPixel<Bytes>(row.source + c * Bytes), ReadPixel<Bytes>(row.source + c1 * Bytes),
            ReadPixel<Bytes>(row.sourceBelow + c * Bytes), ReadPixel<Bytes>(row.sourceBelow + c1 * Bytes), x & 0xFFFF};
}

// Brings the channel to the top of an 8-bit value, blends horizontally in both rows, then
// vertically, and shifts the result back. The weights add up to 65536, so the largest sum is 255 x
// 65536 and fits 32 bits. Each step truncates: 0 and 255 blended at half give 127.
inline uint32_t BilinearGenericChannel(const ChannelShift& c, const BilinearTap& t, uint32_t fy)
{
    auto v = [&](uint32_t p) { return ShiftLeft(ShiftRight(p, c.right), c.left) & 0xFF; };
    const uint32_t top = (v(t.p00) * (65536 - t.fx) + v(t.p01) * t.fx) >> 16;
    const uint32_t bottom = (v(t.p10) * (65536 - t.fx) + v(t.p11) * t.fx) >> 16;
    const uint32_t value = (top * (65536 - fy) + bottom * fy) >> 16;
    // The shifts are undone in reverse order, and the mask removes bits below a narrow channel
    // that came along in the 8-bit window.
    return c.mask & ShiftLeft(ShiftRight(value, c.left), c.right);
}

// Filtering does not convert, so the destination is written with the source's pixel size and
// channel positions.
template <int Bytes, bool AlphaLuminance> void BilinearGeneric(const PixelBlitter& b, const BlitRow& row)
{
    for (int i = 0; i < row.count; ++i)
    {
        const BilinearTap t = Tap<Bytes>(row, i);
        uint32_t v = BilinearGenericChannel(b.alpha, t, row.yFraction);
        if (AlphaLuminance)
            v |= BilinearGenericChannel(b.luminance, t, row.yFraction);
        else
            v |= BilinearGenericChannel(b.red, t, row.yFraction) | BilinearGenericChannel(b.green, t, row.yFraction) |
                 BilinearGenericChannel(b.blue, t, row.yFraction);
        WritePixel<Bytes>(row.destination + i * Bytes, v);
    }
}

// One channel of width Bits at Shift, blended with weights of WeightBits bits.
template <int Shift, int Bits, int WeightBits> inline uint32_t BlendField(const BilinearTap& t, uint32_t ay)
{
    // Keeps the top WeightBits bits of the fraction, so 0x8000 becomes 16 of 32 with 5-bit
    // weights. The right weight stays below one, and equal neighbours come out unchanged because
    // both weights add up to one.
    const uint32_t ax = t.fx >> (16 - WeightBits);
    const uint32_t one = 1u << WeightBits, m = (1u << Bits) - 1;
    auto f = [](uint32_t p) { return (p >> Shift) & ((1u << Bits) - 1); };
    const uint32_t top = (f(t.p00) * (one - ax) + f(t.p01) * ax) >> WeightBits;
    const uint32_t bottom = (f(t.p10) * (one - ax) + f(t.p11) * ax) >> WeightBits;
    return (((top * (one - ay) + bottom * ay) >> WeightBits) & m) << Shift;
}

// Channel positions are template constants here, so the blitter's shifts are not read. Weights are
// coarser than in BilinearGeneric, and results can differ from it in the low bits.
template <int Layout> void BilinearFast(const PixelBlitter&, const BlitRow& row)
{
    constexpr int Bytes = Layout == k8888 ? 4 : Layout == k888 ? 3 : 2;
    for (int i = 0; i < row.count; ++i)
    {
        const BilinearTap t = Tap<Bytes>(row, i);
        uint32_t v = 0;
        if constexpr (Layout == k8888 || Layout == k888)
        {
            // The y fraction must be cut to the same number of bits as BlendField's last argument,
            // here 16 - 8. With more bits, one - ay would wrap around below zero. The shifts by 11
            // and 12 below follow the same rule for 5-bit and 4-bit weights.
            const uint32_t ay = row.yFraction >> 8;
            v = BlendField<0, 8, 8>(t, ay) | BlendField<8, 8, 8>(t, ay) | BlendField<16, 8, 8>(t, ay);
            if constexpr (Layout == k8888)
                v |= BlendField<24, 8, 8>(t, ay);
        }
        else if constexpr (Layout == k565)
        {
            const uint32_t ay = row.yFraction >> 11;
            v = BlendField<11, 5, 5>(t, ay) | BlendField<5, 6, 5>(t, ay) | BlendField<0, 5, 5>(t, ay);
        }
        else if constexpr (Layout == k1555)
        {
            const uint32_t ay = row.yFraction >> 11;
            // The single alpha bit is taken from the upper left pixel instead of blended, since
            // truncation would clear it unless every pixel with weight had it set.
            v = BlendField<10, 5, 5>(t, ay) | BlendField<5, 5, 5>(t, ay) | BlendField<0, 5, 5>(t, ay) | (t.p00 & 0x8000);
        }
        else
        {
            const uint32_t ay = row.yFraction >> 12;
            v = BlendField<0, 4, 4>(t, ay) | BlendField<4, 4, 4>(t, ay) | BlendField<8, 4, 4>(t, ay) | BlendField<12, 4, 4>(t, ay);
        }
        WritePixel<Bytes>(row.destination + i * Bytes, v);
    }
}

// Kind 5 parameters: the 8 bits ending at the channel's top bit.
ChannelShift MakeBilinearShift(uint32_t m)
{
    ChannelShift c;
    if (m == 0)
    {
        // A right shift of 32 makes ShiftRight return 0, so an absent channel blends as 0.
        c.right = 32;
        return c;
    }
    // For 0x001F the top bit is 4, so the value moves left by 3; for 0x07E0 it is 10, so it moves
    // right by 3.
    const int k = 7 - TopBit(m);
    c.left = k > 0 ? uint32_t(k) : 0;
    c.right = k > 0 ? 0 : uint32_t(-k);
    c.mask = m & ShiftLeft(ShiftRight(0xFF, c.left), c.right);
    return c;
}

// A source channel brought to 8 bits (luminance destinations).
ChannelShift MakeEightBitShift(uint32_t s)
{
    ChannelShift c;
    if (s == 0)
        return c;
    // For 0xF800 the top bit is 15, giving a right shift of 8 and a mask of 0xF8, so full red
    // looks up entry 248. The mask applies after the shift and keeps the index at 255 or less.
    const int k = 7 - TopBit(s);
    c.left = k > 0 ? uint32_t(k) : 0;
    c.right = k > 0 ? 0 : uint32_t(-k);
    c.mask = ShiftLeft(ShiftRight(s, c.right), c.left) & 0xFF;
    return c;
}

// An 8-bit luminance placed into the destination's luminance mask.
ChannelShift MakeLuminancePlacement(uint32_t l)
{
    ChannelShift c;
    if (l == 0)
        return c;
    // Lines up bit 7 of the luminance with the mask's top bit: 0xFF needs no shift, 0xFF00 a left
    // shift of 8, and a 4-bit 0x0F a right shift of 4 that keeps the upper nibble.
    const int k = TopBit(l) + 1 - 8;
    c.left = k > 0 ? uint32_t(k) : 0;
    c.right = k > 0 ? 0 : uint32_t(-k);
    c.mask = l & ShiftLeft(ShiftRight(0xFF, c.right), c.left);
    return c;
}

template <int Bytes> PixelBlitRowFunction NearestCopier() { return CopyNearest<Bytes>; }
} // namespace

ChannelShift MakeChannelShift(uint32_t s, uint32_t d)
{
    ChannelShift c;
    if (s == 0 || d == 0)
        return c;
    // From 0x001F to 0xFF the tops are 4 and 7, so the shift is 3 to the left and the mask 0xF8.
    // From 0xFF0000 to 0xF800 it is 8 to the right, and the low three bits are cut off by the
    // mask.
    const int k = TopBit(d) - TopBit(s);
    c.left = k > 0 ? uint32_t(k) : 0;
    c.right = k > 0 ? 0 : uint32_t(-k);
    c.mask = d & ShiftLeft(ShiftRight(s, c.right), c.left);
    return c;
}

const LuminanceTables& GetLuminanceTables()
{
    EnsureTables();
    return gLuminance;
}

// Equality includes the flags and the channel order, so BGRA32 matches 8888 while RGBA32, with red
// in the low byte, gives -1 and takes the generic routines.
int GetCanonicalPixelFormatIndex(const PixelFormat& format)
{
    EnsureTables();
    for (int i = 0; i < 7; ++i)
        if (gCanonical[i] == format)
            return i;
    return -1;
}

const PixelFormat& GetCanonicalPixelFormat(int index)
{
    EnsureTables();
    // An index out of range, including the -1 of a failed lookup, gives the L8 layout.
    return gCanonical[index >= 0 && index < 7 ? index : 0];
}

PixelBlitter& SetupPixelBlitter(PixelBlitter& b, const PixelFormat& dst, const PixelFormat& src, int kind)
{
    b = PixelBlitter();
    EnsureTables();
    // The mask takes the bit count rounded down to whole bytes. This return comes before kind and
    // formats are stored, so a rejected blitter keeps its defaults.
    if ((dst.flags & 0xFFF8) > 32 || (src.flags & 0xFFF8) > 32)
        return b;
    b.kind = kind;
    b.destinationFormat = dst;
    b.sourceFormat = src;
    const int dstIndex = GetCanonicalPixelFormatIndex(dst), srcIndex = GetCanonicalPixelFormatIndex(src);
    const int s = src.BytesPerPixel(), d = dst.BytesPerPixel();
    // Whole pixels are moved, so the source size alone selects the routine, and the destination is
    // stepped by that same size.
    if (kind == kBlitScaleNearest)
    {
        switch (s)
        {
        case 1: b.row = NearestCopier<1>(); break;
        case 2: b.row = NearestCopier<2>(); break;
        case 3: b.row = NearestCopier<3>(); break;
        case 4: b.row = NearestCopier<4>(); break;
        default: break;
        }
        return b;
    }
    if (kind == kBlitConvert || kind == kBlitConvertScaleNearest)
    {
        const bool scaled = kind == kBlitConvertScaleNearest;
        // The canonical pairs' routines give the generic result except for these alphas.
        if (srcIndex > kL8 && dstIndex > kL8 && srcIndex != dstIndex)
        {
            // Generic shifts are still needed for the colour channels of the exceptions.
            b.row = scaled ? ExceptionRoutine<true>(srcIndex, dstIndex) : ExceptionRoutine<false>(srcIndex, dstIndex);
        }
        // A luminance source feeds all three colour channels from its one mask, so a grey of 255
        // becomes white in a colour destination. Into a luminance destination it still passes
        // through the weights and comes out as 254.
        const uint32_t sourceColour[3] = {src.IsAlphaLuminance() ? src.LuminanceMask() : src.redMask,
                                          src.IsAlphaLuminance() ? src.LuminanceMask() : src.greenMask,
                                          src.IsAlphaLuminance() ? src.LuminanceMask() : src.blueMask};
        if (dst.IsAlphaLuminance())
        {
            b.red = MakeEightBitShift(sourceColour[0]);
            b.green = MakeEightBitShift(sourceColour[1]);
            b.blue = MakeEightBitShift(sourceColour[2]);
            b.luminance = MakeLuminancePlacement(dst.LuminanceMask());
        }
        else
        {
            b.red = MakeChannelShift(sourceColour[0], dst.redMask);
            b.green = MakeChannelShift(sourceColour[1], dst.greenMask);
            b.blue = MakeChannelShift(sourceColour[2], dst.blueMask);
        }
        // Alpha goes straight to its destination position in both branches, as it takes no part in
        // the luminance sum.
        b.alpha = MakeChannelShift(src.alphaMask, dst.alphaMask);
        b.alphaFill = src.alphaMask == 0 ? dst.alphaMask : 0;
        // A routine chosen above for an exceptional pair stays; the shifts just computed serve it
        // as well.
        if (b.row == nullptr)
        {
            if (dst.IsAlphaLuminance())
                b.row = scaled ? GenericConvert<true, true>(s, d) : GenericConvert<true, false>(s, d);
            else
                b.row = scaled ? GenericConvert<false, true>(s, d) : GenericConvert<false, false>(s, d);
        }
        return b;
    }
    if (kind == kBlitScaleBilinear)
    {
        // These layouts return early because their routines need no shifts. L8, 332 and formats
        // without a canonical index continue to the generic setup below.
        switch (srcIndex)
        {
        case k565: b.row = BilinearFast<k565>; return b;
        case k888: b.row = BilinearFast<k888>; return b;
        case k1555: b.row = BilinearFast<k1555>; return b;
        case k4444: b.row = BilinearFast<k4444>; return b;
        case k8888: b.row = BilinearFast<k8888>; return b;
        default: break;
        }
        b.alpha = MakeBilinearShift(src.alphaMask);
        const bool al = src.IsAlphaLuminance();
        if (al)
            b.luminance = MakeBilinearShift(src.LuminanceMask());
        else
        {
            b.red = MakeBilinearShift(src.redMask);
            b.green = MakeBilinearShift(src.greenMask);
            b.blue = MakeBilinearShift(src.blueMask);
        }
        switch (s)
        {
        case 1: b.row = al ? BilinearGeneric<1, true> : BilinearGeneric<1, false>; break;
        case 2: b.row = al ? BilinearGeneric<2, true> : BilinearGeneric<2, false>; break;
        case 3: b.row = al ? BilinearGeneric<3, true> : BilinearGeneric<3, false>; break;
        case 4: b.row = al ? BilinearGeneric<4, true> : BilinearGeneric<4, false>; break;
        default: break;
        }
    }
    return b;
}
