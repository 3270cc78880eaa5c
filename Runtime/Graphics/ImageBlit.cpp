/*
 * Copies, converts, scales, clears and flips images through raw row pointers. BlitImage reduces a
 * request to a kind number, handles plain copies itself and otherwise lets SetupPixelBlitter
 * choose a row routine, which it calls once per destination row. Scaling walks the source in 16.16
 * fixed point: the high half is a texel index, the low half a fraction. ClearImage builds a bit
 * mask and a value once per image and merges them into each pixel, while FlipImage swaps rows
 * without interpreting them.
 */
#include "Runtime/Graphics/ImageBlit.h"

#include "Runtime/Graphics/PixelBlitter.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsEmpty(const PixelImage& image) { return image.width <= 0 || image.height <= 0 || image.pixels == nullptr; }

// A 16.16 start position and the advance per destination pixel, used for both axes.
struct Step
{
    uint32_t start, step;
};

// Starting half a step in samples at destination pixel centres. From 4 to 2 the step is 2.0 and
// the start 1.0, giving texels 1 and 3; from 2 to 4 the positions 0.25, 0.75, 1.25 and 1.75 give
// 0, 0, 1, 1. The last position stays below s. d must not be zero.
Step NearestStep(uint32_t s, uint32_t d)
{
    const uint32_t step = (s << 16) / d;
    return {step >> 1, step};
}

Step BilinearStep(uint32_t s, uint32_t d)
{
    // Shrinking keeps centres aligned, with half a texel taken off because the fraction blends
    // towards the next texel. From 4 to 2 the positions are 0.5 and 2.5, which mix texels 0 with 1
    // and 2 with 3. The step is at least 1.0 here, so the subtraction cannot wrap.
    if (d < s)
    {
        const uint32_t step = (s << 16) / d;
        return {(step >> 1) - 0x8000, step};
    }
    // Enlarging maps the first and last pixels onto the first and last texels: 2 to 4 steps by
    // 0x5555 and ends at 0xFFFF, just under texel 1. A side of 1 has no interval to divide by,
    // hence the divisor 1.
    return {0, ((s << 16) - 0x10000) / (d > 1 ? d - 1 : 1)};
}

// Bits outside selected keep their old value. Pixels are assembled lowest byte first, one byte at
// a time, so three-byte pixels and unaligned rows need no special case.
template <int Bytes> void ClearPixels(PixelImage& image, uint32_t selected, uint32_t value)
{
    for (int y = 0; y < image.height; ++y)
    {
        uint8_t* p = image.pixels + size_t(y) * size_t(image.rowBytes);
        for (int x = 0; x < image.width; ++x, p += Bytes)
        {
            uint32_t v = 0;
            for (int i = 0; i < Bytes; ++i)
                v |= uint32_t(p[i]) << (8 * i);
            v = (selected & value) | (~selected & v);
            for (int i = 0; i < Bytes; ++i)
                p[i] = uint8_t(v >> (8 * i));
        }
    }
}
} // namespace

bool BlitImage(PixelImage& dst, const PixelImage& src, int mode)
{
    GetLuminanceTables();
    if (IsEmpty(dst) || IsEmpty(src))
        return true;
    // Larger sides would not fit the 16.16 arithmetic: 32767 << 16 still stays below 2^31.
    if (dst.width > kMaxBlitImageSide || dst.height > kMaxBlitImageSide || src.width > kMaxBlitImageSide ||
        src.height > kMaxBlitImageSide)
    {
        ErrorString(Format("Image blit refused: sides above %d (%dx%d into %dx%d)", kMaxBlitImageSide, src.width,
                           src.height, dst.width, dst.height)
                        .c_str());
        return false;
    }
    const bool sameFormat = dst.format == src.format;
    int kind = sameFormat ? 0 : kBlitConvert;
    const bool sizesDiffer = dst.width != src.width || dst.height != src.height;
    // Bilinear adds 5 and nearest 1; they differ by the value 4, the filter bit tested further
    // down. Equal sizes add nothing, so a scaling mode then falls back to a plain copy.
    if (sizesDiffer && mode == kBlitModeBilinear)
        kind += 5;
    else if (sizesDiffer && mode == kBlitModeNearest)
        kind += 1;
    // Same format without scaling is a byte copy, so float layouts pass here although they are
    // refused below.
    if (kind == 0)
    {
        const size_t bytes = size_t(std::min(dst.width, src.width)) * size_t(src.format.Bits() / 8);
        for (int y = 0, n = std::min(dst.height, src.height); y < n; ++y)
            std::memmove(dst.pixels + size_t(y) * size_t(dst.rowBytes), src.pixels + size_t(y) * size_t(src.rowBytes), bytes);
        return true;
    }
    if (!dst.format.IsInteger() || !src.format.IsInteger())
    {
        ErrorString("Float blitting is not supported in the standalone player");
        return false;
    }
    // Filtering works within one format; a converting bilinear request drops to nearest by losing
    // its filter bit.
    if (!sameFormat)
        kind &= ~4;
    PixelBlitter blitter;
    SetupPixelBlitter(blitter, dst.format, src.format, kind);
    if (blitter.row == nullptr)
    {
        ErrorString(Format("No pixel routine from a %d-bit to a %d-bit layout", src.format.Bits(), dst.format.Bits()).c_str());
        return false;
    }
    BlitRow row;
    row.sourceWidth = src.width;
    // Conversion without scaling covers the shared rectangle and needs neither steps nor a second
    // source row.
    if (kind == kBlitConvert)
    {
        row.count = std::min(dst.width, src.width);
        for (int y = 0, n = std::min(dst.height, src.height); y < n; ++y)
        {
            row.destination = dst.pixels + size_t(y) * size_t(dst.rowBytes);
            row.source = src.pixels + size_t(y) * size_t(src.rowBytes);
            blitter.row(blitter, row);
        }
        return true;
    }
    const bool bilinear = (kind & 4) != 0;
    const Step sx = bilinear ? BilinearStep(uint32_t(src.width), uint32_t(dst.width)) : NearestStep(uint32_t(src.width), uint32_t(dst.width));
    const Step sy = bilinear ? BilinearStep(uint32_t(src.height), uint32_t(dst.height)) : NearestStep(uint32_t(src.height), uint32_t(dst.height));
    row.count = dst.width;
    row.xStart = sx.start;
    row.xStep = sx.step;
    for (int i = 0; i < dst.height; ++i)
    {
        const uint32_t y = sy.start + uint32_t(i) * sy.step;
        const int sourceRow = int(y >> 16);
        // The last row stands in for its own neighbour, so a bilinear routine never reads past the
        // image.
        const int below = sourceRow + 1 < src.height ? sourceRow + 1 : sourceRow;
        row.source = src.pixels + size_t(sourceRow) * size_t(src.rowBytes);
        row.sourceBelow = src.pixels + size_t(below) * size_t(src.rowBytes);
        row.yFraction = y & 0xFFFF;
        row.destination = dst.pixels + size_t(i) * size_t(dst.rowBytes);
        blitter.row(blitter, row);
    }
    return true;
}

void ClearImage(PixelImage& image, uint32_t colour, int channels)
{
    if (!image.format.IsInteger())
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    if (IsEmpty(image))
        return;
    const PixelFormat& f = image.format;
    uint32_t selected = 0, value = 0;
    if (f.IsAlphaLuminance())
    {
        if (channels & 1)
            selected |= f.LuminanceMask();
        if (channels & 2)
            selected |= f.alphaMask;
        const LuminanceTables& t = GetLuminanceTables();
        const uint32_t lum = uint32_t(t.red[(colour >> 16) & 0xFF]) + t.green[(colour >> 8) & 0xFF] + t.blue[colour & 0xFF];
        ChannelShift place;
        if (f.LuminanceMask() != 0)
        {
            // Aligns the top of an 8-bit luminance with the top of the mask. A mask of 0xFFFF
            // gives k = 8, a left shift by 8; a mask of 0xF gives k = -4, so the four high bits of
            // the luminance are kept.
            const int k = TopBit(f.LuminanceMask()) + 1 - 8;
            place.left = k > 0 ? uint32_t(k) : 0;
            place.right = k > 0 ? 0 : uint32_t(-k);
            place.mask = f.LuminanceMask() & ShiftLeft(ShiftRight(0xFF, place.right), place.left);
        }
        value = ApplyShift(lum, place) | ApplyShift(colour, MakeChannelShift(0xFF000000u, f.alphaMask));
    }
    else
    {
        if (channels & 1)
            selected |= f.redMask | f.greenMask | f.blueMask;
        if (channels & 2)
            selected |= f.alphaMask;
        value = ApplyShift(colour, MakeChannelShift(0xFF0000, f.redMask)) | ApplyShift(colour, MakeChannelShift(0xFF00, f.greenMask)) |
                ApplyShift(colour, MakeChannelShift(0xFF, f.blueMask)) |
                ApplyShift(colour, MakeChannelShift(0xFF000000u, f.alphaMask));
    }
    // Pixels of any other width are left as they were.
    switch (f.Bits())
    {
    case 8: ClearPixels<1>(image, selected, value); break;
    case 16: ClearPixels<2>(image, selected, value); break;
    case 24: ClearPixels<3>(image, selected, value); break;
    case 32: ClearPixels<4>(image, selected, value); break;
    default: break;
    }
}

void FlipImage(PixelImage& image)
{
    if (IsEmpty(image) || image.height == 1)
        return;
    size_t rowBytes = 0;
    const uint32_t flags = image.format.flags;
    const int bytes = image.format.Bits() / 8;
    // Counts pixel bytes, not the stride, so padding between rows stays in place. Layouts that are
    // neither integer nor float keep 0 and are not flipped.
    if (flags & kPixelFlagInteger)
        rowBytes = (bytes >= 1 && bytes <= 4) ? size_t(image.width) * size_t(bytes) : 0;
    else if (flags & (kPixelFlagFloat | kPixelFlagHalfFloat))
        rowBytes = size_t(image.width) * size_t(bytes);
    if (rowBytes == 0)
        return;
    uint8_t temp[256];
    // An odd middle row needs no move. Rows are swapped in pieces of at most 256 bytes: 600 bytes
    // go as 256, 256 and 88.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* a = image.pixels + size_t(top) * size_t(image.rowBytes);
        uint8_t* b = image.pixels + size_t(bottom) * size_t(image.rowBytes);
        for (size_t done = 0; done < rowBytes;)
        {
            const size_t n = std::min(sizeof(temp), rowBytes - done);
            std::memcpy(temp, a + done, n);
            std::memcpy(a + done, b + done, n);
            std::memcpy(b + done, temp, n);
            done += n;
        }
    }
}
