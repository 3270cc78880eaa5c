#pragma once

// Box pre-filters of the physics raycast service for batches of particle segments.

#include <cstddef>

#include "Runtime/Geometry/MinMaxAABB.h"

struct RaycastSegment;

// The box around every start and end point; the empty box for no segments.
MinMaxAABB CalculateSegmentsBounds(const RaycastSegment* segments, size_t count);
// The segment's box of the overlap filter: centre start + (end - start) / 2, extent |end - start| / 2.
AABB SegmentFilterBounds(const RaycastSegment& segment);
// Whether the segment's filter box overlaps any of the boxes (faces touching count), or any of
// those at the indices; false for none.
bool SegmentBoundsOverlapAny(const RaycastSegment& segment, const AABB* boxes, size_t count);
bool SegmentBoundsOverlapAny(const RaycastSegment& segment, const AABB* boxes, const int* indices, size_t count);
