#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

// A source of exact ground heights under polygons (the height mesh), asked before the detail
// triangles when a query has one.
class NavHeightQuery
{
public:
    virtual ~NavHeightQuery() {}
    virtual NavStatus GetHeight(PolygonRef ref, const Vector3f& position, float* height) const = 0;
};
