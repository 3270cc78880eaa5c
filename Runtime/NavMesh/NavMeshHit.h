#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"

// The answer of a mesh-wide query as scripts see it (36 bytes, no pointers): the point found, the
// wall normal there, the distance to it, the flags of the polygon concerned and whether anything
// was hit.
struct NavMeshHit
{
    Vector3f position;
    Vector3f normal;
    float distance;
    int32_t mask;
    int32_t hit; // a bool
};
static_assert(sizeof(NavMeshHit) == 36);
