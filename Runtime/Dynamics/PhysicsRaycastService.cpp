/*
 * Traces a batch of segments against the main scene: one overlap query gathers the shapes near the
 * whole batch, a grid narrows them per segment, and the pairs that remain get an exact ray test.
 * The boxes and the grid are only filters; the ray test decides a hit. Hits are packed at the
 * front of the caller's array with the index of their segment, so misses leave no gap. The any-hit
 * ray goes straight to the shared query function.
 */
#include "Runtime/Dynamics/PhysicsRaycastService.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Geometry/BoxGrid.h"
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
    // The padding gives the box some thickness when the segments lie in one plane: a batch wholly
    // at y = 0 queries from -1e-5 to 1e-5.
    bounds.min = all.m_Min - Vector3f(1e-5f, 1e-5f, 1e-5f);
    bounds.max = all.m_Max + Vector3f(1e-5f, 1e-5f, 1e-5f);
    PhysicsShape* candidates[kMaxCandidates];
    AABB candidateBounds[kMaxCandidates];
    // Passing kMaxCandidates as the limit keeps the fixed arrays here in range.
    const int found = scene->OverlapAABBShapes(bounds, staticOnly, layerMask, kMaxCandidates, candidates);
    if (found == 0)
        return 0;
    for (int i = 0; i < found; ++i)
    {
        const PhysicsBounds world = candidates[i]->GetWorldBounds();
        const Vector3f slack(1e-5f, 1e-5f, 1e-5f);
        candidateBounds[i] = AABB((world.min + world.max) * 0.5f, (world.max - world.min) * 0.5f + slack);
    }
    // The candidates near each segment come from a grid over the batch, in candidate order, so
    // that a segment meets the few boxes around it rather than all of them.
    thread_local BoxGrid grid;
    // One grid per thread, rebuilt for each batch, so batches on different threads do not share
    // it.
    grid.Build(all, candidateBounds, size_t(found));
    int near[kMaxCandidates];
    int written = 0;
    for (int s = 0; s < count; ++s)
    {
        const RaycastSegment& segment = segments[s];
        if (!grid.MayMeet(Min(segment.start, segment.end), Max(segment.start, segment.end)))
            continue;
        const Vector3f delta = segment.end - segment.start;
        const AABB segmentBox((segment.start + segment.end) * 0.5f, Abs(delta) * 0.5f);
        const AABB filterBox = SegmentFilterBounds(segment);
        // The query covers both boxes: they differ by the rounding of their centres.
        const AABB query(segmentBox.m_Center, Max(segmentBox.m_Extent, filterBox.m_Extent) + Abs(filterBox.m_Center - segmentBox.m_Center));
        const size_t nearCount = grid.Query(query, near);
        if (!SegmentBoundsOverlapAny(segment, candidateBounds, near, nearCount))
            continue;
        const float length = Magnitude(delta);
        // Too short to give a direction: the division below needs a length above zero.
        if (length <= 1e-6f)
            continue;
        const Vector3f direction = delta / length;
        bool any = false;
        PhysicsRaycastHit best;
        float bestSquared = 0.0f;
        for (size_t k = 0; k < nearCount; ++k)
        {
            const int c = near[k];
            if (!BoundsOverlap(segmentBox, candidateBounds[c]))
                continue;
            PhysicsRaycastHit hit;
            bool didHit;
            {
                // Held for a single shape test, so batches on other threads can take turns between
                // tests.
                LightMutex::AutoLock lock(m_Mutex);
                didHit = candidates[c]->Raycast(segment.start, direction, length, hit);
            }
            if (!didHit)
                continue;
            const auto* collider = static_cast<Collider*>(candidates[c]->GetUserData());
            const float squared = SqrMagnitude(hit.worldImpact - segment.start);
            // Triggers and shapes without a collider are passed over even when nearer; at equal
            // distance the earlier candidate stays.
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
        // Each segment writes at most one entry, so hits needs room for count of them.
        RaycastSegmentHit& out = hits[written++];
        out.segmentIndex = s;
        out.point = best.worldImpact;
        out.normal = best.worldNormal;
        out.colliderInstanceID = collider->GetInstanceID();
        // A collider without a body reports its own ID here.
        out.bodyInstanceID = body != nullptr ? body->GetInstanceID() : collider->GetInstanceID();
    }
    return written;
}

bool PhysicsRaycastService::RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask)
{
    return ::RaycastAny(Ray(origin, direction), length, layerMask);
}
