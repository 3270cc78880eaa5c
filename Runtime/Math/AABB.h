#pragma once

#include <type_traits>

#include "Runtime/Math/Vector3.h"

// Axis-aligned box as centre and extent (half the size), six floats: the layout scripts share for
// Bounds ("AABB" in serialized files). A negative extent is kept as it is.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    Vector3f GetSize() const { return m_Extent * 2.0f; }
    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent) { m_Center = center; m_Extent = extent; }
    // extent = (max - min) / 2, centre = min + extent.
    void SetMinMax(const Vector3f& min, const Vector3f& max)
    {
        m_Extent = (max - min) * 0.5f;
        m_Center = min + m_Extent;
    }

    // Centre and extent zero.
    static const AABB zero;
};

inline constexpr AABB AABB::zero = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

static_assert(sizeof(AABB) == 24 && std::is_standard_layout_v<AABB> && std::is_trivially_copyable_v<AABB>);

inline bool operator==(const AABB& a, const AABB& b) { return a.m_Center == b.m_Center && a.m_Extent == b.m_Extent; }
inline bool operator!=(const AABB& a, const AABB& b) { return !(a == b); }

struct Ray;

// True unless a coordinate of p lies below centre - extent or above centre + extent (tested x, y,
// z): points on the faces are inside, and a NaN coordinate never excludes a point.
bool BoundsContains(const AABB& bounds, const Vector3f& p);
// Squared distance from p to the nearest point of the box; 0 inside or on it.
float SqrDistancePointAABB(const Vector3f& p, const AABB& bounds);
// Slab test of the ray against the box. True when it meets the box; entry (negative when the origin
// is inside) and exit are then the distances along the ray. A zero direction component makes that
// axis's slab either exclude the ray or, with NaN distances, leave the interval as it was.
bool BoundsIntersectRay(const Ray& ray, const AABB& bounds, float& entry, float& exit);
