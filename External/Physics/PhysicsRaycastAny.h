#pragma once

// The slot through which the physics module answers whether anything solid or trigger lies on a
// ray, for code below physics (lens flares finding their occluders).

#include <cstdint>

#include "Runtime/Math/Vector3.h"

class PhysicsRaycastAny
{
public:
    virtual ~PhysicsRaycastAny() = default;
    // Does the ray from origin along the unit direction hit a shape of the mask's layers within length?
    virtual bool RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask) = 0;
};

// Null before the physics module started and after it shut down (nothing is then ever hit). Main thread.
PhysicsRaycastAny* GetRaycastAnyInterface();
void SetRaycastAnyInterface(PhysicsRaycastAny* service);
