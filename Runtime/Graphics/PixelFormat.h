#pragma once

// The layout of one uncompressed pixel: up to four channel masks in an 8-, 16-, 24- or 32-bit
// little-endian word (or the 128-bit float layout of ARGBFloat), the input of the pixel blitter.

#include <cstdint>

enum PixelFormatFlags : uint32_t
{
    kPixelBitsMask = 0xFFFF,
    kPixelFlagInteger = 0x80000000u,
    kPixelFlagHalfFloat = 0x40000000u,
    kPixelFlagFloat = 0x20000000u,
    kPixelFlagMasks = 0x10000000u,
    kPixelFlagAlphaLuminance = 0x08000000u,
};

struct PixelFormat
{
    uint32_t flags = 0; // bits per pixel in the low 16 bits, ORed with PixelFormatFlags
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0; // the luminance mask in an alpha-luminance layout
    uint32_t alphaMask = 0;
    uint8_t widths[4] = {}; // bit widths of the blue (or luminance), green, red and alpha masks
    uint8_t tops[4] = {};   // highest set bit of the same masks; 255 for an empty mask

    int Bits() const { return int(flags & kPixelBitsMask); }
    int BytesPerPixel() const { return Bits() / 8; }
    bool IsInteger() const { return (flags & kPixelFlagInteger) != 0; }
    bool IsAlphaLuminance() const { return (flags & kPixelFlagAlphaLuminance) != 0; }
    uint32_t LuminanceMask() const { return blueMask; }
};

// Equal when the bits, flags and masks are equal (widths and tops follow from the masks).
bool operator==(const PixelFormat& a, const PixelFormat& b);

// Highest set bit of a mask, 255 for 0.
int TopBit(uint32_t mask);
void SetPixelFormatMasks(PixelFormat& format, int bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                         uint32_t typeFlags);
void SetPixelFormatAlphaOnly(PixelFormat& format, int bits, uint32_t luminanceMask, uint32_t alphaMask, uint32_t typeFlags);
// The layout of an uncompressed texture format; all zero for any other format.
PixelFormat GetPixelFormatForTextureFormat(int textureFormat);
