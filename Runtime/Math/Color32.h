#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Math/Color.h"

// Four bytes r, g, b, a (red first in memory): the layout scripts share for Color32, serialized as
// one 32-bit value with r in its low byte.
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}

    // r in bits 0..7, g 8..15, b 16..23, a 24..31 (the in-memory order on a little-endian host).
    uint32_t GetUInt32() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
    static ColorRGBA32 FromUInt32(uint32_t v) { return ColorRGBA32(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)); }
};

static_assert(sizeof(ColorRGBA32) == 4 && std::is_standard_layout_v<ColorRGBA32> && std::is_trivially_copyable_v<ColorRGBA32>);

inline bool operator==(const ColorRGBA32& x, const ColorRGBA32& y) { return x.GetUInt32() == y.GetUInt32(); }
inline bool operator!=(const ColorRGBA32& x, const ColorRGBA32& y) { return !(x == y); }

// One channel to a byte with rounding: below 0 (and NaN) gives 0, above 1 gives 255, otherwise
// c * 255 + 0.5 truncated.
inline uint8_t ColorChannelToByte(float c)
{
    if (!(c > 0.0f))
        return 0;
    if (c > 1.0f)
        return 255;
    return uint8_t(c * 255.0f + 0.5f);
}

// Each channel of c as a rounded byte (ColorChannelToByte).
inline ColorRGBA32 ColorRGBAfToColorRGBA32(const ColorRGBAf& c)
{
    return ColorRGBA32(ColorChannelToByte(c.r), ColorChannelToByte(c.g), ColorChannelToByte(c.b), ColorChannelToByte(c.a));
}

// count colours, each channel by ColorChannelToByte (the same byte for every float, NaN and -0
// included), four channels at a time: colour i is written to out + i * outStride bytes, so out
// may be a vertex buffer's colour channel. in and the written bytes must not overlap.
void ColorRGBAfArrayToColorRGBA32(const ColorRGBAf* in, size_t count, uint8_t* out, size_t outStride);

inline void ColorRGBAfArrayToColorRGBA32(const ColorRGBAf* in, size_t count, ColorRGBA32* out)
{
    ColorRGBAfArrayToColorRGBA32(in, count, reinterpret_cast<uint8_t*>(out), sizeof(ColorRGBA32));
}

// Each byte / 255 (255 gives exactly 1).
inline ColorRGBAf ColorRGBA32ToColorRGBAf(const ColorRGBA32& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
