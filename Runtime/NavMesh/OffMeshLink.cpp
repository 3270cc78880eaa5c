/*
 * Passes the state of a baked off-mesh link between its component and the navigation mesh. Once
 * Transfer has filled the fields, AwakeAfterLoad pushes them through NavMeshSettings under
 * m_NavPolyRef, and the setters push later changes the same way before storing them. Occupancy
 * flows the other way: it is not a field here but is read from the manager's mesh.
 */
#include "Runtime/NavMesh/OffMeshLink.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(OffMeshLink)

template<class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    // The remapping walk needs just the object references; the other walks take the fields in a
    // fixed order, which is the stored layout.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_End, "m_End");
    }
    else
    {
        transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_End, "m_End");
        transfer.Transfer(m_NavPolyRef, "m_NavPolyRef", 1);
        transfer.Transfer(m_CostOverride, "m_CostOverride");
        transfer.Align();
        transfer.Transfer(m_BiDirectional, "m_BiDirectional");
        transfer.Transfer(m_Activated, "m_Activated");
    }
}

void OffMeshLink::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (m_NavPolyRef == 0 || settings == nullptr)
        return;
    settings->SetOffMeshLinkOwner(m_NavPolyRef, GetInstanceID());
    // Loading clears the occupied bit, whatever the mesh held for this link before.
    settings->SetOffMeshLinkOccupied(m_NavPolyRef, false);
    settings->SetOffMeshLinkActivated(m_NavPolyRef, m_Activated);
    settings->SetOffMeshLinkCostOverride(m_NavPolyRef, m_CostOverride);
}

void OffMeshLink::SetActivated(bool activated)
{
    if (activated == m_Activated)
        return;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkActivated(m_NavPolyRef, activated);
    // Stored even without settings, so a later AwakeAfterLoad can still push it.
    m_Activated = activated;
}

void OffMeshLink::SetCostOverride(float cost)
{
    if (cost == m_CostOverride)
        return;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkCostOverride(m_NavPolyRef, cost);
    m_CostOverride = cost;
}

bool OffMeshLink::GetOccupied() const
{
    NavMeshManager* manager = GetNavMeshManager();
    const TiledNavMesh* mesh = manager != nullptr ? manager->GetTiledNavMesh() : nullptr;
    uint16_t state = 0;
    // No manager, no mesh or a failed lookup all read as not occupied.
    return mesh != nullptr && !NavStatusFailed(mesh->GetOffMeshLinkState(m_NavPolyRef, state)) && (state & kNavLinkOccupied) != 0;
}

void RegisterOffMeshLinkClassID()
{
    RegisterClassCallbacks(OffMeshLink::kClassID, [] { RegisterEngineClass<OffMeshLink>(); }, nullptr, nullptr, nullptr);
}
