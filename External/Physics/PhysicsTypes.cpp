/*
 * Composes and inverts rigid poses, and checks cloth meshes and shape descriptions against the
 * limits the kit accepts. The checks change nothing and stop at the first broken rule.
 */
#include "External/Physics/PhysicsTypes.h"

#include <cmath>

PhysicsPose operator*(const PhysicsPose& a, const PhysicsPose& b)
{
    PhysicsPose result;
    result.rotation = a.rotation * b.rotation;
    // With a turned 180 degrees about Y at (1, 0, 0) and b at (2, 0, 0), the result is (-2, 0, 0)
    // + (1, 0, 0) = (-1, 0, 0).
    result.position = TransformByPose(a, b.position);
    return result;
}

PhysicsPose InversePose(const PhysicsPose& pose)
{
    PhysicsPose result;
    // The conjugate is the inverse only for a unit quaternion. It must be set first, because the
    // position below is turned by it.
    result.rotation = Conjugate(pose.rotation);
    result.position = RotateVectorByQuat(result.rotation, -pose.position);
    return result;
}

bool IsValidClothMesh(const std::vector<Vector3f>& points, const std::vector<uint16_t>& triangles)
{
    // At most 65,535 points keeps the highest usable index at 65,534, so 0xFFFF never names a
    // point.
    if (points.empty() || points.size() > 0xFFFF || triangles.size() < 3 || triangles.size() % 3 != 0)
        return false;
    for (uint16_t index : triangles)
        if (index >= points.size())
            return false;
    for (const Vector3f& p : points)
        if (!IsFinite(p))
            return false;
    return true;
}

bool PhysicsShapeDescription::IsValid() const
{
    if (!IsFinite(localPose.position) || !std::isfinite(localPose.rotation.x) || !std::isfinite(localPose.rotation.y) ||
        !std::isfinite(localPose.rotation.z) || !std::isfinite(localPose.rotation.w))
        return false;
    // Writing the skin test as a negated >= also rejects NaN; exactly -1 passes.
    if (group >= 32 || materialIndex == 0xFFFF || (skinWidth != -1.0f && !(skinWidth >= 0.0f)))
        return false;
    switch (type)
    {
    case kPhysicsShapeBox:
        return IsFinite(dimensions) && dimensions.x >= 0.0f && dimensions.y >= 0.0f && dimensions.z >= 0.0f;
    case kPhysicsShapeSphere:
        return std::isfinite(radius) && radius > 0.0f;
    case kPhysicsShapeCapsule:
        return std::isfinite(radius) && radius > 0.0f && std::isfinite(height) && height >= 0.0f;
    case kPhysicsShapeWheel:
        return std::isfinite(wheel.radius) && wheel.radius > 0.0f && std::isfinite(wheel.suspensionTravel) && wheel.suspensionTravel >= 0.0f &&
               std::isfinite(wheel.inverseWheelMass) && wheel.inverseWheelMass > 0.0f;
    case kPhysicsShapeConvex:
        return convexMesh != nullptr;
    case kPhysicsShapeMesh:
        return triangleMesh != nullptr;
    case kPhysicsShapeHeightField:
        // The height scale need only be finite, so zero or negative passes, while row and column
        // scales must be positive.
        return heightField != nullptr && std::isfinite(heightScale) && std::isfinite(rowScale) && rowScale > 0.0f && std::isfinite(columnScale) &&
               columnScale > 0.0f;
    }
    // Reached only by a type value outside the enum.
    return false;
}
