/*
 * Describes uncompressed pixels as channel masks in a little-endian word, the form the blitter
 * compares and computes shifts from. The two setters write flags and masks and then derive widths
 * and tops, so those stay consistent as long as masks are changed through them.
 * GetPixelFormatForTextureFormat chooses the setter and masks for a texture format.
 */
#include "Runtime/Graphics/PixelFormat.h"

#include "Runtime/Graphics/TextureFormat.h"

namespace
{
void DeriveWidthsAndTops(PixelFormat& format)
{
    const uint32_t masks[4] = {format.blueMask, format.greenMask, format.redMask, format.alphaMask};
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t m = masks[i];
        format.tops[i] = uint8_t(TopBit(m));
        // For 0x07E0 the top bit is 10 and the lowest is 5, so the width is 6. Empty masks are
        // handled apart because __builtin_ctz is undefined for 0.
        format.widths[i] = m == 0 ? 0 : uint8_t(TopBit(m) - __builtin_ctz(m) + 1);
    }
}
} // namespace

bool operator==(const PixelFormat& a, const PixelFormat& b)
{
    return a.flags == b.flags && a.redMask == b.redMask && a.greenMask == b.greenMask && a.blueMask == b.blueMask &&
           a.alphaMask == b.alphaMask;
}

// The zero test is needed because __builtin_clz is undefined for 0. The 255 still fits the 8-bit
// tops.
int TopBit(uint32_t mask) { return mask == 0 ? 255 : 31 - __builtin_clz(mask); }

void SetPixelFormatMasks(PixelFormat& format, int bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                         uint32_t typeFlags)
{
    format.flags = (uint32_t(bits) & kPixelBitsMask) | typeFlags | kPixelFlagMasks;
    format.redMask = red;
    format.greenMask = green;
    format.blueMask = blue;
    format.alphaMask = alpha;
    DeriveWidthsAndTops(format);
}

void SetPixelFormatAlphaOnly(PixelFormat& format, int bits, uint32_t luminanceMask, uint32_t alphaMask, uint32_t typeFlags)
{
    format.flags = (uint32_t(bits) & kPixelBitsMask) | typeFlags | kPixelFlagAlphaLuminance;
    format.redMask = 0;
    format.greenMask = 0;
    format.blueMask = luminanceMask;
    format.alphaMask = alphaMask;
    DeriveWidthsAndTops(format);
}

// The lowest mask byte is the first byte in memory, so RGBA32 has red at 0xFF and ARGB32 has alpha
// there. Other formats keep zero flags, hence a pixel size of 0.
PixelFormat GetPixelFormatForTextureFormat(int textureFormat)
{
    PixelFormat f;
    switch (textureFormat)
    {
    case kTexFormatAlpha8: SetPixelFormatAlphaOnly(f, 8, 0, 0xFF, kPixelFlagInteger); break;
    case kTexFormatARGB4444: SetPixelFormatMasks(f, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFlagInteger); break;
    case kTexFormatRGB24:
    case 8: SetPixelFormatMasks(f, 24, 0xFF, 0xFF00, 0xFF0000, 0, kPixelFlagInteger); break;
    case kTexFormatRGBA32: SetPixelFormatMasks(f, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u, kPixelFlagInteger); break;
    case kTexFormatARGB32: SetPixelFormatMasks(f, 32, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF, kPixelFlagInteger); break;
    case kTexFormatARGBFloat: SetPixelFormatMasks(f, 128, 2, 4, 8, 1, kPixelFlagFloat); break;
    case kTexFormatRGB565: SetPixelFormatMasks(f, 16, 0xF800, 0x07E0, 0x001F, 0, kPixelFlagInteger); break;
    case kTexFormatRGBA4444: SetPixelFormatMasks(f, 16, 0xF000, 0x0F00, 0x00F0, 0x000F, kPixelFlagInteger); break;
    case kTexFormatBGRA32: SetPixelFormatMasks(f, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, kPixelFlagInteger); break;
    default: break;
    }
    return f;
}
