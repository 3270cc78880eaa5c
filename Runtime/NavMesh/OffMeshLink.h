#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/NavMesh/NavStatus.h"
#include "Runtime/Serialize/PPtr.h"

class Transform;

// Stands for one off-mesh link baked into the scene's navigation mesh (m_NavPolyRef, 0 when not
// baked) and mirrors its run-time state (activated, cost override, owner) into the mesh. Main
// thread.
class OffMeshLink : public Component
{
public:
    static constexpr int kClassID = kClassOffMeshLink;

    OffMeshLink(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The component's part, m_NavMeshLayer, m_Start, m_End, m_NavPolyRef, m_CostOverride (aligned
    // after), m_BiDirectional, m_Activated; the remapping walk visits m_Start and m_End.
    DECLARE_OBJECT_SERIALIZE()
    // Claims the baked link and gives it this component's state.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    bool GetActivated() const { return m_Activated; }
    // Nothing when unchanged, so the mesh's change counter stays.
    void SetActivated(bool activated);
    float GetCostOverride() const { return m_CostOverride; }
    // A negative cost clears the override.
    void SetCostOverride(float cost);
    // The occupied bit of the link on the crowd's mesh.
    bool GetOccupied() const;

    PolygonRef GetNavPolyRef() const { return m_NavPolyRef; }
    void SetNavPolyRef(PolygonRef ref) { m_NavPolyRef = ref; }
    bool GetBiDirectional() const { return m_BiDirectional; }
    uint32_t GetNavMeshLayer() const { return m_NavMeshLayer; }

private:
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    uint32_t m_NavPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
};

void RegisterOffMeshLinkClassID();
