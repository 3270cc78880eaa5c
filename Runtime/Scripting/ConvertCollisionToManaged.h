#pragma once

// The scripts' Collision of one contact pair as its receiver sees it: the other side's rigidbody
// and collider, the relative velocity and the contacts with normals towards the receiver; and the
// ControllerColliderHit of a character controller's touched collider. Fields are set by name at
// the runtime's offsets, references through its setters.

#include "Runtime/Scripting/ScriptingTypes.h"

class Component;
struct CollisionRecord;
struct Vector3f;

// Null without the managed Collision and ContactPoint classes.
MonoObject* ConvertCollisionToManaged(const CollisionRecord& record);
// Null without the managed ControllerColliderHit class; push is 0.
MonoObject* ConvertControllerColliderHitToManaged(Component& controller, Component* collider, const Vector3f& point, const Vector3f& normal,
                                                  const Vector3f& moveDirection, float moveLength);
