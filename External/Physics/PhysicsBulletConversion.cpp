/*
 * Copies values field by field between the two sets of maths types.
 */
#include "External/Physics/PhysicsBulletConversion.h"

#include <LinearMath/btTransform.h>

btVector3 ToBullet(const Vector3f& v) { return btVector3(v.x, v.y, v.z); }

btQuaternion ToBullet(const Quaternionf& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

btTransform ToBullet(const PhysicsPose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

Vector3f FromBullet(const btVector3& v) { return Vector3f(v.x(), v.y(), v.z()); }

Quaternionf FromBullet(const btQuaternion& q) { return Quaternionf(q.x(), q.y(), q.z(), q.w()); }

// The transform holds its rotation as a matrix, so the quaternion is worked out anew and may come
// back with all signs flipped, which is the same rotation.
PhysicsPose FromBullet(const btTransform& transform)
{
    PhysicsPose pose;
    pose.position = FromBullet(transform.getOrigin());
    pose.rotation = FromBullet(transform.getRotation());
    return pose;
}
