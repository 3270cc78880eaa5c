#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

// A renderer's placement as culling and the render loops read it. Copied by value into the
// renderer scene's per-node array and into every visible node, so they share its layout.
struct TransformInfo
{
    Matrix4x4f worldMatrix; // column-major
    AABB worldAABB;
    AABB localAABB;
    float invScale;
    int transformType; // TransformType bits
};
