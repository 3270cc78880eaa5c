#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Runtime/Math/PerlinNoise.h"

namespace
{
float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
}

// Values of the noise formula evaluated apart in single precision, mapped as scripts see them.
TEST(PerlinNoise, MatchesTheReferenceFormula)
{
    const struct
    {
        float x, y;
        uint32_t bits;
    } cases[] = {
        {2.0f, 7.0f, 0x3EEE3846},  // integer coordinates: 0.69 / 1.483
        {0.0f, 0.0f, 0x3EEE3846},
        {0.5f, 0.5f, 0x3E97E886},
        {3.7f, 1.2f, 0x3F399BD6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PerlinNoiseToUnit(PerlinNoise(c.x, c.y)), FromBits(c.bits)) << c.x << ", " << c.y;
    EXPECT_EQ(PerlinNoise(2.0f, 7.0f), 0.0f) << "the core is unscaled: 0 at integer coordinates";
    EXPECT_EQ(PerlinNoise(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(PerlinNoise(0.69f / 1.483f, 0.0f), PerlinNoise(-(0.69f / 1.483f), -0.0f)) << "mirrored about both axes";
    EXPECT_EQ(PerlinNoise(-3.7f, -1.2f), PerlinNoise(3.7f, 1.2f));
}

// Coordinates beyond the int range and NaN have a defined cell (the sanitizer build proves no
// undefined conversion happens); the result is a number near the usual range.
TEST(PerlinNoise, HugeAndNaNCoordinatesGiveANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[][2] = {{nan, 0.5f}, {0.5f, nan}, {nan, nan}, {1e30f, 0.25f}, {-1e20f, 3e9f}, {inf, -inf}, {2147483648.0f, 1.5f}};
    for (const auto& c : cases)
    {
        float value = PerlinNoiseToUnit(PerlinNoise(c[0], c[1]));
        EXPECT_TRUE(std::isfinite(value)) << c[0] << ", " << c[1];
        EXPECT_GE(value, -0.1f);
        EXPECT_LE(value, 1.2f);
    }
}
