#pragma once

// The slot through which the physics module offers its raycast service to code that must not
// depend on physics (particle collision), and the segment and hit records that service takes.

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

// The closest solid hit of one segment.
struct RaycastSegmentHit
{
    int32_t segmentIndex; // in the batch
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID; // the collider's rigidbody, or the collider itself without one
};
static_assert(sizeof(RaycastSegmentHit) == 36 && std::is_standard_layout_v<RaycastSegmentHit>);

class PhysicsRaycast
{
public:
    virtual ~PhysicsRaycast() = default;
    // Casts every segment against the shapes of the layers in the mask (static ones only when
    // asked), skipping triggers; appends at most one hit per segment to hits (room for count) and
    // answers their number. Any thread, but never while the physics step or a shape change runs.
    virtual int Raycast(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask, bool staticOnly) = 0;
};

// Null before the physics module started and after it shut down. Main thread.
PhysicsRaycast* GetRaycastInterface();
void SetRaycastInterface(PhysicsRaycast* service);
