#pragma once

// The physics module's raycast services behind the slots of code below it: batches of particle
// segments (closest solid hit per segment) and the any-hit ray of lens flares. Batches may come
// from worker threads; each shape test runs under the service's mutex, and callers keep batches
// away from the physics step and from shape changes.

#include "External/Physics/PhysicsRaycast.h"
#include "External/Physics/PhysicsRaycastAny.h"
#include "Runtime/Utilities/LightMutex.h"

class PhysicsRaycastService : public PhysicsRaycast, public PhysicsRaycastAny
{
public:
    int Raycast(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask, bool staticOnly) override;
    bool RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask) override;

    // Candidate shapes of one batch at most.
    static constexpr int kMaxCandidates = 256;

private:
    LightMutex m_Mutex;
};
