#pragma once

#include <bit>
#include <cstdint>

// IEEE 754 binary16 to single precision, exactly: signed zeros, subnormals, infinities and NaNs
// (payload kept in the top mantissa bits) carry over.
inline float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h & 0x8000u) << 16;
    uint32_t exponent = (h >> 10) & 0x1Fu;
    uint32_t mantissa = h & 0x3FFu;
    uint32_t bits;
    if (exponent == 0x1F)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits = sign | ((exponent + 112u) << 23) | (mantissa << 13);
    else if (mantissa == 0)
        bits = sign;
    else
    {
        // Subnormal: shift the mantissa up until its leading one reaches the implicit bit.
        exponent = 113;
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13);
    }
    return std::bit_cast<float>(bits);
}

// Single precision to binary16, rounded to nearest even: values beyond the half range become
// infinities, tiny values subnormals or signed zeros, NaNs stay NaNs.
inline uint16_t FloatToHalf(float f)
{
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponent == 0xFF)
        return uint16_t(sign | 0x7C00u | (mantissa != 0 ? 0x200u | (mantissa >> 13) : 0u));
    const int halfExponent = int(exponent) - 112;
    if (halfExponent >= 31)
        return uint16_t(sign | 0x7C00u);
    if (halfExponent <= 0)
    {
        if (halfExponent < -10)
            return sign;
        // Subnormal: the implicit bit joins the mantissa, shifted into place with rounding.
        mantissa |= 0x800000u;
        const uint32_t shift = uint32_t(14 - halfExponent);
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1u);
        const uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1u) != 0))
            ++half;
        return uint16_t(sign | half);
    }
    uint32_t half = (uint32_t(halfExponent) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFFu;
    // A carry out of the mantissa steps the exponent, up to infinity.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u) != 0))
        ++half;
    return uint16_t(sign | half);
}
