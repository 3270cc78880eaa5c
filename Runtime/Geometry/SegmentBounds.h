#pragma once

// Box pre-filters of the physics raycast service for batches of particle segments.

#include <cstddef>

#include "Runtime/Geometry/MinMaxAABB.h"

struct AABB;
struct RaycastSegment;

// The box around every start and end point; the empty box for no segments.
MinMaxAABB CalculateSegmentsBounds(const RaycastSegment* segments, size_t count);
// Whether the segment's box (centre start + (end - start) / 2, extent |end - start| / 2) overlaps
// any of the boxes (faces touching count); false for none.
bool SegmentBoundsOverlapAny(const RaycastSegment& segment, const AABB* boxes, size_t count);
