/*
 * Turns each reported shape pair into a record of the two colliders, dropping it when no list is
 * set or either shape lacks a collider.
 */
#include "Runtime/Dynamics/TriggerMessage.h"

#include "External/Physics/PhysicsShape.h"

void TriggerMessage::OnTrigger(PhysicsShape& triggerShape, PhysicsShape& otherShape, uint32_t status)
{
    auto* trigger = static_cast<Collider*>(triggerShape.GetUserData());
    auto* other = static_cast<Collider*>(otherShape.GetUserData());
    if (m_List != nullptr && trigger != nullptr && other != nullptr)
        m_List->push_back({status, trigger, other});
}
