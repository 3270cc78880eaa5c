#pragma once

// A swept capsule: a capsule shape that collides as the segment between its cap centres, cast
// from the end at its local -Y towards the end at +Y. Against any other shape it makes at most one
// contact: where the segment first meets that shape (the shape's exact ray hit), with that
// surface's normal and the rest of the segment beyond the hit as its depth, so a body carried on
// it comes to rest with the segment's far end on the surface. A segment starting inside a shape
// makes no contact with it, and two swept capsules do not touch. Used
// by the raycast collider, whose capsule is almost without radius.

class btCollisionDispatcher;
class btCollisionShape;

class PhysicsSweptCapsule
{
public:
    static btCollisionShape* MakeShape(float radius, float height);
    // Every pair of a swept capsule and another shape type goes through the segment's contact.
    static void RegisterContacts(btCollisionDispatcher& dispatcher);
};
