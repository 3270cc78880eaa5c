#pragma once

#include <limits>
#include <type_traits>

#include "Runtime/Math/AABB.h"

// Axis-aligned box as its minimum and maximum corners. The empty box has minimum +infinity and
// maximum -infinity on every axis, so that growing it by a point gives that point.
struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() : m_Min(kInfinity, kInfinity, kInfinity), m_Max(-kInfinity, -kInfinity, -kInfinity) {}
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    // Empty when the minimum is the +infinity vector or the maximum the -infinity vector.
    bool IsEmpty() const
    {
        return m_Min == Vector3f(kInfinity, kInfinity, kInfinity) || m_Max == Vector3f(-kInfinity, -kInfinity, -kInfinity);
    }
    void Init() { *this = MinMaxAABB(); }
    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
};

static_assert(sizeof(MinMaxAABB) == 24 && std::is_standard_layout_v<MinMaxAABB>);

// Centre (min + max) x 0.5, extent (max - min) x 0.5.
AABB MinMaxToAABB(const MinMaxAABB& box);
// Starts as a (the empty box when a is empty); when b is not empty each axis's minimum becomes the
// least of the result's, b's minimum and b's maximum, each maximum the greatest of the three.
MinMaxAABB MinMaxAABBUnion(const MinMaxAABB& a, const MinMaxAABB& b);
// (min x, min y, min z), (max, min, min), (max, max, min), (min, max, min), then the same four
// with max z.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);
