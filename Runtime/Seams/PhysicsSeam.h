#pragma once

#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include "Runtime/Seams/Seam.h"

class Component;
class Object;
struct _MonoObject;

// Physics components beyond the physics manager's own game-manager calls (slot 10). Filled by the
// physics subsystem when it is built.
class PhysicsSeam
{
public:
    virtual ~PhysicsSeam() = default;

    // The cloth code's random generator (re-seeded at each level load).
    virtual void SetClothRandomState(const XorshiftState& state) {}
    // Releases and recreates the physics scene of the physics manager.
    virtual void ResetPhysicsScene(Object& physicsManager) {}
    // Primitives: a capsule collider's height.
    virtual void SetCapsuleHeight(Component& capsuleCollider, float height) {}
    // Script collision messages: the managed Collision of a native collision record (absent: null).
    virtual _MonoObject* CollisionToManaged(void* collision) { return nullptr; }
    // Lens flares: does a ray from origin along the unit direction hit any collider of the layers
    // within length? (Absent: nothing is ever hit.)
    virtual bool RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask) { return false; }
};
