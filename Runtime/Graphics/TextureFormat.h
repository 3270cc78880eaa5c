#pragma once

// Texture format numbers, as stored in texture assets and as the index of the capability
// supportsTextureFormat, and the size rules of images in them. Valid numbers are 1 to 13 and 30 to
// 47; the block-compressed formats are 10 to 12, 30 to 36 and 38 to 47.

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstdint>

enum TextureFormat
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6, // four 32-bit floats A, R, G, B; no pixel routine converts it
    kTexFormatRGB565 = 7,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatBGRA32 = 37,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
};

inline bool IsValidTextureFormat(int format) { return (format >= 1 && format <= 13) || (format >= 30 && format <= 47); }
inline bool IsCompressedTextureFormat(int format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format < kTexFormatCount && format != kTexFormatBGRA32);
}
inline bool IsPVRTCFormat(int format) { return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4; }
// Formats whose images are rows of whole pixels (an image reference keeps their pixel pointer).
inline bool IsPixelAddressableFormat(int format)
{
    return (format >= 1 && format <= 8) || format == kTexFormatRGBA4444 || format == kTexFormatBGRA32;
}

// Bytes per pixel of an uncompressed format (0 for compressed and unknown formats).
int GetBytesPerPixel(int format);
// Bytes of one row of an uncompressed format; 0 for others.
int ComputeRowBytes(int width, int format);
// Bytes of one image of the size in the format, compressed formats by their block rules; 0 for
// unknown formats or sizes below 1.
int64_t ComputeTextureSize(int width, int height, int format);

// floor(log2(max side)) + 1; 0 when every side is 0.
int CountMipLevels(int width, int height, int depth);
// Bytes of levels 0 to level - 1 of a chain (level i measures max(side >> i, 1)).
int64_t GetMipLevelOffset(int width, int height, int format, int level);
// Bytes of the full chain down to 1 x 1.
int64_t ComputeMipChainSize(int width, int height, int format);
// 4 for the 4 x 4 block formats sized by whole blocks on the device, else 1.
int GetTextureSizeAlignment(int format);
// Padding of a decoded compressed image: 16 (PVRTC 2 bits), 8 (PVRTC 4 bits), 4 (4 x 4 blocks), 1.
int GetTextureBlockAlignment(int format);
// Whether the device takes a texture of non-power-of-two size (mipmapped needs full support).
bool IsNPOTTextureSupported(bool mipmapped);
// One axis of the device texture: aligned to the format's blocks, then a power of two unless the
// device takes any size for this case.
int ComputeDeviceTextureSize(int size, bool mipmapped, int format);
// The first mip of a source that is not larger than the destination (sizes rounded up to powers of two).
int ComputeMipLevelForSize(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
// Render-texture formats (not texture formats).
inline bool IsDepthRenderTextureFormat(int renderFormat) { return renderFormat == 1 || renderFormat == 3; }
inline bool IsUnfilterableRenderTextureFormat(int renderFormat)
{
    return renderFormat == 1 || renderFormat == 2 || renderFormat == 3 || renderFormat == 13 || renderFormat == 15;
}
