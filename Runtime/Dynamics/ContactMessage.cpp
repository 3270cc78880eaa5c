/*
 * Copies a kit contact pair into a new CollisionRecord at the end of m_List, turning actors and
 * shapes into rigidbodies and colliders through their user data. Without a list the report is
 * dropped.
 */
#include "Runtime/Dynamics/ContactMessage.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsShape.h"

void ContactMessage::OnContactNotify(const PhysicsContactPair& pair, uint32_t events)
{
    if (m_List == nullptr)
        return;
    CollisionRecord& record = m_List->emplace_back();
    record.events = events;
    Vector3f velocities[2];
    for (int side = 0; side < 2; ++side)
    {
        const PhysicsActor& actor = *pair.actors[side];
        record.rigidbodies[side] = static_cast<Rigidbody*>(actor.GetUserData());
        // Only the actor's first shape is taken, so for a body with several colliders the contact
        // points below tell which one touched.
        record.colliders[side] = actor.GetNbShapes() > 0 ? static_cast<Collider*>(actor.GetShapes()[0]->GetUserData()) : nullptr;
        velocities[side] = actor.IsDynamic() ? actor.GetLinearVelocity() : Vector3f(0.0f, 0.0f, 0.0f);
    }
    record.sumNormalForce = pair.sumNormalForce;
    record.sumFrictionForce = pair.sumFrictionForce;
    // A non-dynamic actor counts as still: (3, 0, 0) against a static side 1 gives (3, 0, 0).
    record.relativeVelocity = velocities[0] - velocities[1];
    record.contacts.reserve(pair.points.size());
    for (const PhysicsContactPoint& point : pair.points)
    {
        ContactPointRecord contact;
        contact.thisCollider = point.shapes[0] != nullptr ? static_cast<Collider*>(point.shapes[0]->GetUserData()) : nullptr;
        contact.otherCollider = point.shapes[1] != nullptr ? static_cast<Collider*>(point.shapes[1]->GetUserData()) : nullptr;
        contact.point = point.point;
        contact.normal = point.normal;
        record.contacts.push_back(contact);
    }
}
