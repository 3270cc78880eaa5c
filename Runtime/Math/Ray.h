#pragma once

#include <type_traits>

#include "Runtime/Math/Vector3.h"

// Half-line from an origin along a direction, six floats: the layout scripts share for Ray. The
// direction is expected to be unit length (or zero); nothing here normalises it.
struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;

    Ray() = default;
    constexpr Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin), m_Direction(direction) {}

    const Vector3f& GetOrigin() const { return m_Origin; }
    const Vector3f& GetDirection() const { return m_Direction; }
    Vector3f GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
};

static_assert(sizeof(Ray) == 24 && std::is_standard_layout_v<Ray> && std::is_trivially_copyable_v<Ray>);
