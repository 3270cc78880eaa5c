/*
 * Holds a colour as four plain floats and gives it channel-wise arithmetic in which alpha is
 * treated like the other channels. The compound operators change the left side; the free ones
 * return a new colour.
 */
#pragma once

#include <type_traits>

#include "Runtime/Math/MathUtility.h"

// Four floats r, g, b, a: the layout scripts share for Color. Nominally 0..1 per channel, never
// clamped here.
struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    // Counts on the four floats lying side by side from r, so i must be 0 to 3: index 2 is b.
    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }
    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }

    ColorRGBAf& operator+=(const ColorRGBAf& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    ColorRGBAf& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
};

// Pins the size that indexing and the raw pointers depend on; a fifth member would stop the build
// here.
static_assert(sizeof(ColorRGBAf) == 16 && std::is_standard_layout_v<ColorRGBAf> && std::is_trivially_copyable_v<ColorRGBAf>);

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
// Channel-wise product, alpha included.
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
inline ColorRGBAf operator*(float s, const ColorRGBAf& c) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
// A zero s is not caught: channels become infinite or NaN.
inline ColorRGBAf operator/(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r / s, c.g / s, c.b / s, c.a / s); }
// Exact comparison: a NaN channel makes a colour unequal even to itself.
inline bool operator==(const ColorRGBAf& x, const ColorRGBAf& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
inline bool operator!=(const ColorRGBAf& x, const ColorRGBAf& y) { return !(x == y); }

// Per channel, alpha included; t not clamped.
inline ColorRGBAf Lerp(const ColorRGBAf& from, const ColorRGBAf& to, float t)
{
    // With t = 1.5, a channel going from 0 to 1 gives 1.5.
    return ColorRGBAf(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                      from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
}
