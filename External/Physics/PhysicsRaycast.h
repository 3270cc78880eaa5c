#pragma once

// The slot through which the physics module offers its raycast service to code that must not
// depend on physics (particle collision), and the segment record that service takes.

#include <cstdint>
#include <type_traits>

#include "Runtime/Math/Vector3.h"

// One particle's path of a frame.
struct RaycastSegment
{
    uint32_t tag; // the caller's, not read here
    Vector3f start;
    Vector3f end;
};
static_assert(sizeof(RaycastSegment) == 28 && std::is_standard_layout_v<RaycastSegment>);

// The physics module's raycast service; what it offers is the physics module's to declare.
class PhysicsRaycast
{
public:
    virtual ~PhysicsRaycast() = default;
};

// Null before the physics module started and after it shut down. Main thread.
PhysicsRaycast* GetRaycastInterface();
void SetRaycastInterface(PhysicsRaycast* service);
