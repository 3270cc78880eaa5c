/*
 * Computes the byte size, mip layout and device dimensions of texture images from a format number
 * and side lengths. ComputeTextureSize holds the size rule of each format; the mip offset and
 * chain functions add up its results level by level. The two helpers at the top do the
 * power-of-two arithmetic for device sizes and mip choice. Nothing is stored here; only the NPOT
 * queries read outside state, the graphics capabilities.
 */
#include "Runtime/Graphics/TextureFormat.h"

#include <algorithm>

namespace
{
// Values of 1 and below give 1, and a power of two gives itself: 5 gives 8, 8 gives 8.
int64_t NextPowerOfTwo(int64_t v)
{
    int64_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Counts the shifts until the value is used up, starting at -1, so 8 gives 3 and 0 gives -1.
int Log2Floor(int64_t v)
{
    int n = -1;
    while (v > 0)
    {
        v >>= 1;
        ++n;
    }
    return n;
}
} // namespace

int GetBytesPerPixel(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGB565:
    case 9:
    case kTexFormatRGBA4444: return 2;
    case kTexFormatRGB24:
    case 8: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32: return 4;
    case kTexFormatARGBFloat: return 16;
    default: return 0;
    }
}

int ComputeRowBytes(int width, int format) { return width > 0 ? width * GetBytesPerPixel(format) : 0; }

int64_t ComputeTextureSize(int width, int height, int format)
{
    if (width < 1 || height < 1)
        return 0;
    // Widened before multiplying, since the byte count of a large image can exceed 32 bits.
    const int64_t w = width, h = height;
    // Partial blocks count as whole ones: a 5 x 5 DXT1 image has 2 x 2 blocks, 32 bytes.
    const int64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4: return blocks * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return blocks * 16;
    case kTexFormatPVRTC_RGB2:
    // PVRTC has a smallest stored size, so small mips stop shrinking: a 4 x 4 image at 2 bits
    // counts as 16 x 8 pixels, 32 bytes.
    case kTexFormatPVRTC_RGBA2: return (std::max<int64_t>(w, 16) * 2 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return (std::max<int64_t>(w, 8) * 4 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatETC_RGB4:
    case 41:
    case 42:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1: return (std::max<int64_t>(w, 4) * 4 * std::max<int64_t>(h, 4) + 7) / 8;
    case 43:
    case 44:
    case kTexFormatETC2_RGBA8: return std::max<int64_t>(w, 4) * std::max<int64_t>(h, 4);
    case 38:
    case 39:
    case 40: return 0;
    default: return w * h * GetBytesPerPixel(format);
    }
}

int CountMipLevels(int width, int height, int depth)
{
    const int side = std::max(width, std::max(height, depth));
    return side > 0 ? Log2Floor(side) + 1 : 0;
}

int64_t GetMipLevelOffset(int width, int height, int format, int level)
{
    if (width == 0 || height == 0 || level <= 0)
        return 0;
    int64_t offset = 0;
    // Shifting a 32-bit int by 32 or more is undefined, so from level 31 on the side is taken as 0
    // and raised to 1. For 8 x 8 DXT1, level 2 starts at 32 + 8 = 40.
    for (int i = 0; i < level; ++i)
        offset += ComputeTextureSize(std::max(i < 31 ? width >> i : 0, 1), std::max(i < 31 ? height >> i : 0, 1), format);
    return offset;
}

int64_t ComputeMipChainSize(int width, int height, int format)
{
    // The offset just past the last level is the size of the whole chain: 4 x 4 RGBA32 gives 64 +
    // 16 + 4 = 84.
    return GetMipLevelOffset(width, height, format, CountMipLevels(width, height, 1));
}

int GetTextureSizeAlignment(int format)
{
    if ((format >= kTexFormatDXT1 && format <= kTexFormatDXT5) || (format >= kTexFormatETC_RGB4 && format <= kTexFormatATC_RGBA8) ||
        (format >= 41 && format <= 47))
        return 4;
    return 1;
}

int GetTextureBlockAlignment(int format)
{
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return GetTextureSizeAlignment(format);
}

bool IsNPOTTextureSupported(bool mipmapped)
{
    const int level = GetGraphicsCaps().npotSupport;
    return mipmapped ? level == kNPOTFull : level >= kNPOTRestricted;
}

int ComputeDeviceTextureSize(int size, bool mipmapped, int format)
{
    const int64_t alignment = GetTextureSizeAlignment(format);
    // Alignment comes before the power-of-two step: a DXT1 side of 9 becomes 12, and 16 where the
    // device needs powers of two.
    const int64_t aligned = (int64_t(std::max(size, 0)) + alignment - 1) / alignment * alignment;
    if (IsNPOTTextureSupported(mipmapped))
        return int(aligned);
    return int(NextPowerOfTwo(aligned));
}

int ComputeMipLevelForSize(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    const int sw = Log2Floor(NextPowerOfTwo(std::max(srcWidth, 1))), sh = Log2Floor(NextPowerOfTwo(std::max(srcHeight, 1)));
    const int dw = Log2Floor(NextPowerOfTwo(std::max(dstWidth, 1))), dh = Log2Floor(NextPowerOfTwo(std::max(dstHeight, 1)));
    // The larger difference wins so that both axes fit. From 1000 x 500 to 256 x 256 the logs are
    // 10 and 9 against 8 and 8, giving mip 2. A larger destination gives 0.
    return std::max(0, std::max(sw - dw, sh - dh));
}
