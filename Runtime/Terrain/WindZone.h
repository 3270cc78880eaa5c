#pragma once

// A wind zone blows everywhere along its transform's forward axis (directional, mode 0) or outward
// from its position within a radius (spherical, any other mode). Every zone enabled on an active
// game object is on WindZoneList(), in the order the zones were enabled; the wind acting on an
// object is the sum over that list for the object's bounding box at the time since the level
// loaded. Trees and the particle systems read the list and the fields. Main thread.

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Utilities/LinkedList.h"

class WindZone;
typedef List<WindZone> WindZoneListType;

class WindZone : public Behaviour
{
public:
    static constexpr int kClassID = kClassWindZone;

    WindZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this) {}
    ~WindZone() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The behaviour's part, then m_Mode (int) and the five floats m_Radius, m_WindMain,
    // m_WindTurbulence, m_WindPulseMagnitude, m_WindPulseFrequency; the remapping walk visits the
    // behaviour's reference only.
    DECLARE_OBJECT_SERIALIZE()
    // A stored field that is not a finite number is logged, naming it, and takes its default.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void AddToManager() override;
    void RemoveFromManager() override;

    // This zone's wind for the box at time t (seconds): xyz the direction scaled by the strength,
    // w the turbulence.
    Vector4f ComputeWind(const AABB& bounds, float time) const;

    bool IsInWindZoneList() const { return m_Node.IsInList(); }

    int m_Mode = 0;
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;

private:
    ListNode<WindZone> m_Node;
};

// The zones enabled on active game objects, for the whole program; never owns them.
WindZoneListType& WindZoneList();

// The sum of the zones' wind over the list, in list order, at the time since the level loaded;
// zero for an empty list (time 0 without a time manager).
Vector4f ComputeWindAtBounds(const WindZoneListType& list, const AABB& bounds);
// The same at a given time.
Vector4f ComputeWindAtBounds(const WindZoneListType& list, const AABB& bounds, float time);

void RegisterWindZoneClassID();
