#pragma once

// Conversions between the engine's maths types and the rigid-body library's, for the kit's own
// sources (which include the library's headers; this header does not).

#include "External/Physics/PhysicsTypes.h"

class btVector3;
class btQuaternion;
class btTransform;

btVector3 ToBullet(const Vector3f& v);
btQuaternion ToBullet(const Quaternionf& q);
btTransform ToBullet(const PhysicsPose& pose);
Vector3f FromBullet(const btVector3& v);
Quaternionf FromBullet(const btQuaternion& q);
PhysicsPose FromBullet(const btTransform& transform);
