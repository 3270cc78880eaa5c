#pragma once

// A system's collision events, double-buffered: its update job adds the frame's events to the
// current buffer (sorted by collider afterwards); after the jobs the buffers swap, the finished
// one is delivered as "OnParticleCollision" messages and scripts read it until the next swap.

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;

// 11 words; scripts see the first 10.
struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    // The ID handed to scripts: the collider's rigidbody, else the collider.
    int32_t colliderInstanceID;
    // The collider component's ID: the sort and grouping key.
    int32_t componentInstanceID;
};
static_assert(sizeof(ParticleCollisionEvent) == 44);
constexpr int kScriptCollisionEventSize = 40;

class ParticleCollisionEvents
{
public:
    ParticleCollisionEvents();

    void Add(const ParticleCollisionEvent& event) { m_Buffers[m_Current].push_back(event); }
    // The current buffer by component ID.
    void Sort();
    // The current buffer becomes the finished one; the other is emptied and released.
    void Swap();
    // Main thread: one pair of messages per collider of the finished buffer whose component and
    // game object still exist: to the system's game object with the collider's, then the other way.
    // The system is resolved again before every pair (a handler may destroy it).
    void SendMessages(int systemInstanceID) const;
    size_t GetFinishedCount() const { return m_Buffers[1 - m_Current].size(); }
    // The finished buffer's first run of events of colliders on the game object, at most capacity.
    size_t GetEvents(int gameObjectInstanceID, ParticleCollisionEvent* out, size_t capacity) const;
    size_t GetCurrentCount() const { return m_Buffers[m_Current].size(); }
    const ParticleCollisionEvent& GetCurrent(size_t i) const { return m_Buffers[m_Current][i]; }
    void Clear();

private:
    dynamic_array<ParticleCollisionEvent> m_Buffers[2];
    int m_Current = 0;
};

// The instance ID of the game object of the component with this ID, without loading; 0 for none.
int GetColliderGameObjectID(int componentInstanceID);
