#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/NavMesh/NavStatus.h"

class NavMesh;

// The level's navigation mesh (manager slot 21). Loading it builds the crowd for that mesh; the
// script queries and the off-mesh link components reach the mesh through it. Its class
// initialisation makes the navigation manager and its clean-up destroys it. Main thread.
class NavMeshSettings : public LevelGameManager
{
public:
    static constexpr int kClassID = kClassNavMeshSettings;

    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // m_NavMesh.
    DECLARE_OBJECT_SERIALIZE()
    // Hands the mesh (or none) to the manager, except for a default awake in play mode.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    NavMesh* GetNavMesh() const;
    void SetNavMesh(NavMesh* mesh);

    // The scene mesh's off-mesh links; nothing without a built mesh.
    void SetOffMeshLinkActivated(PolygonRef ref, bool activated);
    void SetOffMeshLinkOwner(PolygonRef ref, int32_t instanceID);
    void SetOffMeshLinkOccupied(PolygonRef ref, bool occupied);
    void SetOffMeshLinkCostOverride(PolygonRef ref, float cost);

private:
    PPtr<NavMesh> m_NavMesh;
};

NavMeshSettings* GetNavMeshSettings();

void RegisterNavMeshSettingsClassID();
