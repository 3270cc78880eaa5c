#include "Runtime/Dynamics/PhysicsRaycastService.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/SegmentBounds.h"
#include "Runtime/Math/AABB.h"

#include <cmath>

int PhysicsRaycastService::Raycast(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask, bool staticOnly)
{
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr || count <= 0)
        return 0;
    const MinMaxAABB all = CalculateSegmentsBounds(segments, size_t(count));
    PhysicsBounds bounds;
    bounds.min = all.m_Min - Vector3f(1e-5f, 1e-5f, 1e-5f);
    bounds.max = all.m_Max + Vector3f(1e-5f, 1e-5f, 1e-5f);
    PhysicsShape* candidates[kMaxCandidates];
    AABB candidateBounds[kMaxCandidates];
    const int found = scene->OverlapAABBShapes(bounds, staticOnly, layerMask, kMaxCandidates, candidates);
    if (found == 0)
        return 0;
    for (int i = 0; i < found; ++i)
    {
        const PhysicsBounds world = candidates[i]->GetWorldBounds();
        const Vector3f slack(1e-5f, 1e-5f, 1e-5f);
        candidateBounds[i] = AABB((world.min + world.max) * 0.5f, (world.max - world.min) * 0.5f + slack);
    }
    int written = 0;
    for (int s = 0; s < count; ++s)
    {
        const RaycastSegment& segment = segments[s];
        if (!SegmentBoundsOverlapAny(segment, candidateBounds, size_t(found)))
            continue;
        const Vector3f delta = segment.end - segment.start;
        const float length = Magnitude(delta);
        if (length <= 1e-6f)
            continue;
        const Vector3f direction = delta / length;
        const AABB segmentBox((segment.start + segment.end) * 0.5f, Abs(delta) * 0.5f);
        bool any = false;
        PhysicsRaycastHit best;
        float bestSquared = 0.0f;
        for (int c = 0; c < found; ++c)
        {
            if (!BoundsOverlap(segmentBox, candidateBounds[c]))
                continue;
            PhysicsRaycastHit hit;
            bool didHit;
            {
                LightMutex::AutoLock lock(m_Mutex);
                didHit = candidates[c]->Raycast(segment.start, direction, length, hit);
            }
            if (!didHit)
                continue;
            const auto* collider = static_cast<Collider*>(candidates[c]->GetUserData());
            const float squared = SqrMagnitude(hit.worldImpact - segment.start);
            if (collider != nullptr && !collider->GetIsTrigger() && (!any || squared < bestSquared))
            {
                any = true;
                best = hit;
                bestSquared = squared;
            }
        }
        if (!any)
            continue;
        auto* collider = static_cast<Collider*>(best.shape->GetUserData());
        Rigidbody* body = collider->GetAttachedRigidbody();
        RaycastSegmentHit& out = hits[written++];
        out.segmentIndex = s;
        out.point = best.worldImpact;
        out.normal = best.worldNormal;
        out.colliderInstanceID = collider->GetInstanceID();
        out.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider->GetInstanceID();
    }
    return written;
}

bool PhysicsRaycastService::RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask)
{
    return ::RaycastAny(Ray(origin, direction), length, layerMask);
}
