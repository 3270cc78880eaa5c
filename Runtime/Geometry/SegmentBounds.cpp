/*
 * Reduces raycast segments to axis-aligned boxes, one around a whole batch or one per segment, and
 * tests a segment's box against a list of boxes, stopping at the first overlap.
 */
#include "Runtime/Geometry/SegmentBounds.h"

#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/Geometry/Intersection.h"

MinMaxAABB CalculateSegmentsBounds(const RaycastSegment* segments, size_t count)
{
    MinMaxAABB box;
    for (size_t i = 0; i < count; ++i)
    {
        box.Encapsulate(segments[i].start);
        box.Encapsulate(segments[i].end);
    }
    return box;
}

AABB SegmentFilterBounds(const RaycastSegment& segment)
{
    const Vector3f half = (segment.end - segment.start) * 0.5f;
    // Abs keeps the extent non-negative when a segment runs backwards: x from 4 to 0 gives half
    // -2, centre 2, extent 2.
    return AABB(segment.start + half, Abs(half));
}

bool SegmentBoundsOverlapAny(const RaycastSegment& segment, const AABB* boxes, size_t count)
{
    const AABB box = SegmentFilterBounds(segment);
    for (size_t i = 0; i < count; ++i)
        if (BoundsOverlap(box, boxes[i]))
            return true;
    return false;
}

bool SegmentBoundsOverlapAny(const RaycastSegment& segment, const AABB* boxes, const int* indices, size_t count)
{
    const AABB box = SegmentFilterBounds(segment);
    for (size_t i = 0; i < count; ++i)
        if (BoundsOverlap(box, boxes[indices[i]]))
            return true;
    return false;
}
