#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Plane.h"

// False when the box lies wholly on the negative side of one of the planes (normals pointing
// inside); boxes touching a plane count as inside.
bool BoundsInsidePlanes(const AABB& bounds, const Plane* planes, int planeCount);

#include "Runtime/Math/Matrix4x4.h"

// The world box of a local box under an affine matrix: the centre transformed, the extent by the
// absolute upper 3x3.
AABB TransformBoundsAffine(const AABB& bounds, const Matrix4x4f& matrix);
