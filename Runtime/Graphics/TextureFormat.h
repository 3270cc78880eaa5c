#pragma once

// Texture format numbers, as stored in texture assets and as the index of the capability
// supportsTextureFormat; the block-compressed formats are 10 to 12, 30 to 36 and 38 to 47.

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstdint>

enum TextureFormat
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatRGBAHalf = 6,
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
};

inline bool IsCompressedTextureFormat(int format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) ||
           (format >= kTexFormatPVRTC_RGB2 && format < kTexFormatCount && format != kTexFormatBGRA32);
}
inline bool IsPVRTCFormat(int format) { return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4; }

// Bytes per pixel of an uncompressed format (0 for compressed and unknown formats).
int GetBytesPerPixel(int format);
// Bytes of one row of an uncompressed format (BGRA32 counts 4 bytes per pixel); 0 for others.
int ComputeRowBytes(int width, int format);
// Bytes of one image of the size in the format, compressed formats by their block rules; 0 for
// unknown formats or sizes below 1.
int64_t ComputeTextureSize(int width, int height, int format);
