#pragma once

#include <type_traits>

#include "Runtime/Math/Vector3.h"

// The points p with Dot (normal, p) + distance = 0; four floats (normal, then distance): the layout
// scripts share for Plane.
struct Plane
{
    Vector3f m_Normal;
    float m_Distance;

    Plane() = default;
    constexpr Plane(const Vector3f& normal, float distance) : m_Normal(normal), m_Distance(distance) {}

    const Vector3f& GetNormal() const { return m_Normal; }
    float GetDistance() const { return m_Distance; }
    // Normal as given (not normalised here); distance = -Dot (normal, point).
    void SetNormalAndPosition(const Vector3f& normal, const Vector3f& point)
    {
        m_Normal = normal;
        m_Distance = -Dot(normal, point);
    }
    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(m_Normal, p) + m_Distance; }
};

static_assert(sizeof(Plane) == 16 && std::is_standard_layout_v<Plane> && std::is_trivially_copyable_v<Plane>);
