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
};

static_assert(sizeof(AABB) == 24 && std::is_standard_layout_v<AABB> && std::is_trivially_copyable_v<AABB>);

inline bool operator==(const AABB& a, const AABB& b) { return a.m_Center == b.m_Center && a.m_Extent == b.m_Extent; }
inline bool operator!=(const AABB& a, const AABB& b) { return !(a == b); }
