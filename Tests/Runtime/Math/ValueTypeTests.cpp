/*
 * Pins the memory layout of the small math types and a few colour conversions. The compile-time
 * checks fix field offsets, and the first test copies raw floats over the types to show that their
 * methods read those fields in the expected roles. Reordering or adding fields would break callers
 * that pass the values by address, even if the C++ code still compiled.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"

// Scripts hand these values to the engine by address, so field order and size are the contract.
static_assert(offsetof(Vector3f, z) == 8);
static_assert(offsetof(Vector4f, w) == 12);
static_assert(offsetof(Rectf, width) == 8 && offsetof(Rectf, height) == 12);
static_assert(offsetof(ColorRGBAf, a) == 12);
static_assert(offsetof(ColorRGBA32, r) == 0 && offsetof(ColorRGBA32, a) == 3);
static_assert(offsetof(AABB, m_Extent) == 12);
static_assert(offsetof(Ray, m_Direction) == 12);
static_assert(offsetof(Plane, m_Distance) == 12);

TEST(ValueTypes, ScriptLayoutsReadFromRawFloats)
{
    const float raw[6] = {1, 2, 3, 4, 5, 6};
    // The first three floats are the centre and the next three the extent, a half size: 1 - 4 = -3
    // and 1 + 4 = 5 on x.
    AABB box;
    std::memcpy(&box, raw, sizeof(box));
    EXPECT_EQ(box.GetMin(), Vector3f(-3, -3, -3));
    EXPECT_EQ(box.GetMax(), Vector3f(5, 7, 9));
    Ray ray;
    std::memcpy(&ray, raw, sizeof(ray));
    // Origin plus distance times direction: 1 + 2 x 4 = 9 on x.
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3f(9, 12, 15));
    Plane plane;
    std::memcpy(&plane, raw, sizeof(plane));
    // Normal (1, 2, 3) dotted with the point gives 1, and adding the distance 4 gives 5.
    EXPECT_EQ(plane.GetDistanceToPoint(Vector3f(1, 0, 0)), 5.0f);
    Rectf rect;
    std::memcpy(&rect, raw, sizeof(rect));
    // The third and fourth floats are sizes, not corners, so the maxima are 1 + 3 and 2 + 4.
    EXPECT_EQ(rect.GetXMax(), 4.0f);
    EXPECT_EQ(rect.GetYMax(), 6.0f);
}

TEST(ValueTypes, Color32IsOneWordWithRedInTheLowByte)
{
    ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(c.GetUInt32(), 0x44332211u);
    uint32_t word;
    std::memcpy(&word, &c, sizeof(word));
    EXPECT_EQ(word, 0x44332211u);  // little-endian host
    EXPECT_EQ(ColorRGBA32::FromUInt32(0x44332211u), c);
}

TEST(ValueTypes, ColorToBytesRoundsAndClamps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ColorRGBA32 c = ColorRGBAfToColorRGBA32(ColorRGBAf(0.5f, 1.0f, 1.5f, -0.2f));
    // 0.5 x 255 = 127.5 rounds up to 128, while values outside 0 to 1 are limited to 255 and 0.
    EXPECT_EQ(c, ColorRGBA32(128, 255, 255, 0));
    c = ColorRGBAfToColorRGBA32(ColorRGBAf(nan, 0.0f, 1.0f / 255.0f, 0.498f));
    // NaN must become 0. The last channel is 0.498 x 255 = 126.99, which rounds to 127 where
    // truncation would give 126.
    EXPECT_EQ(c, ColorRGBA32(0, 0, 1, 127));

    ColorRGBAf back = ColorRGBA32ToColorRGBAf(ColorRGBA32(255, 127, 0, 255));
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.498039216f);
    EXPECT_EQ(back.b, 0.0f);
}

TEST(ValueTypes, ColorArithmeticIncludesAlpha)
{
    ColorRGBAf white(1, 1, 1, 1);
    EXPECT_EQ(white * 0.5f, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Lerp(ColorRGBAf(0, 0, 0, 0), white, 0.25f), ColorRGBAf(0.25f, 0.25f, 0.25f, 0.25f));
    // Leaving out the fourth argument makes the colour opaque.
    EXPECT_EQ(ColorRGBAf(0.5f, 0.5f, 0.5f).a, 1.0f);
}
