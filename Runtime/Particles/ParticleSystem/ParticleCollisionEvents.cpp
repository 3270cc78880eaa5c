/*
 * Holds a particle system's collision events in two buffers and delivers the finished one as
 * messages. Events go into the current buffer, Sort groups them by collider component, and Swap
 * turns that buffer into the finished one, which SendMessages and GetEvents read. Sort has to come
 * before Swap, because both readers rely on equal component IDs lying next to each other.
 */
#include "Runtime/Particles/ParticleSystem/ParticleCollisionEvents.h"

#include <algorithm>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"

ParticleCollisionEvents::ParticleCollisionEvents() : m_Buffers{dynamic_array<ParticleCollisionEvent>(kMemParticles), dynamic_array<ParticleCollisionEvent>(kMemParticles)}
{
}

// std::sort is not stable, so events of one collider may change their order among themselves.
void ParticleCollisionEvents::Sort()
{
    dynamic_array<ParticleCollisionEvent>& events = m_Buffers[m_Current];
    std::sort(events.begin(), events.end(),
              [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) { return a.componentInstanceID < b.componentInstanceID; });
}

void ParticleCollisionEvents::Swap()
{
    m_Current = 1 - m_Current;
    // Swapping with an empty temporary frees the old memory, where a plain clear could keep the
    // capacity. References into the previous finished buffer end here.
    dynamic_array<ParticleCollisionEvent>(kMemParticles).swap(m_Buffers[m_Current]);
}

void ParticleCollisionEvents::Clear()
{
    for (dynamic_array<ParticleCollisionEvent>& events : m_Buffers)
        dynamic_array<ParticleCollisionEvent>(kMemParticles).swap(events);
}

int GetColliderGameObjectID(int componentInstanceID)
{
    auto* component = DynamicObjectCast<Component>(FindObjectByInstanceIDNoLock(componentInstanceID));
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr ? gameObject->GetInstanceID() : 0;
}

void ParticleCollisionEvents::SendMessages(int systemInstanceID) const
{
    // A copy: a handler may destroy the system and its store with it.
    const dynamic_array<ParticleCollisionEvent> events = m_Buffers[1 - m_Current];
    int last = -1;
    for (const ParticleCollisionEvent& event : events)
    {
        // Sorted input puts repeats side by side, so component IDs 5, 5, 9 give two pairs of
        // messages.
        if (event.componentInstanceID == last)
            continue;
        last = event.componentInstanceID;
        auto* system = DynamicObjectCast<Component>(FindObjectByInstanceIDNoLock(systemInstanceID));
        // Ends the whole loop, since without the system no later pair could be sent.
        if (system == nullptr || system->GetGameObjectPtr() == nullptr)
            return;
        auto* colliderObject = DynamicObjectCast<GameObject>(FindObjectByInstanceIDNoLock(GetColliderGameObjectID(event.componentInstanceID)));
        if (colliderObject == nullptr)
            continue;
        GameObject& own = system->GetGameObject();
        MessageData toSystem = MessageData::FromObject(kClassGameObject, colliderObject);
        BroadcastEngineMessage(own, kOnParticleCollision, toSystem);
        // The first handler may have destroyed either game object.
        colliderObject = DynamicObjectCast<GameObject>(FindObjectByInstanceIDNoLock(GetColliderGameObjectID(event.componentInstanceID)));
        system = DynamicObjectCast<Component>(FindObjectByInstanceIDNoLock(systemInstanceID));
        if (colliderObject == nullptr || system == nullptr || system->GetGameObjectPtr() == nullptr)
            continue;
        MessageData toCollider = MessageData::FromObject(kClassGameObject, &system->GetGameObject());
        BroadcastEngineMessage(*colliderObject, kOnParticleCollision, toCollider);
    }
}

size_t ParticleCollisionEvents::GetEvents(int gameObjectInstanceID, ParticleCollisionEvent* out, size_t capacity) const
{
    const dynamic_array<ParticleCollisionEvent>& events = m_Buffers[1 - m_Current];
    size_t copied = 0;
    bool inRun = false;
    for (const ParticleCollisionEvent& event : events)
    {
        // 0 is also the result for a collider that no longer exists, so a request for 0 must match
        // nothing.
        const bool matches = GetColliderGameObjectID(event.componentInstanceID) == gameObjectInstanceID && gameObjectInstanceID != 0;
        if (!matches)
        {
            if (inRun)
                break;
            continue;
        }
        inRun = true;
        // Tested before the write, so a capacity of 0 leaves out untouched and returns 0.
        if (copied == capacity)
            break;
        out[copied++] = event;
    }
    return copied;
}
