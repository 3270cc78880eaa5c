#pragma once

// The scripts' Collision of one contact pair as its receiver sees it: the other side's rigidbody
// and collider, the relative velocity and the contacts with normals towards the receiver.

#include "Runtime/Scripting/ScriptingTypes.h"

struct CollisionRecord;

// Null without the managed Collision and ContactPoint classes.
MonoObject* ConvertCollisionToManaged(const CollisionRecord& record);
