/*
 * Holds the scene's reference to its mesh and hands that mesh to the navigation manager when the
 * settings awake. The off-mesh link setters go straight to the referenced mesh and do not pass
 * through the manager. Registering the class also ties the manager's life to it.
 */
#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)

template<class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NavMesh, "m_NavMesh", 1);
}

void NavMeshSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeAfterLoad(mode);
    // A default-mode awake in play mode ends here and leaves the manager's present mesh in place.
    if (mode == kDefaultAwakeFromLoad && IsPlayMode())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    // LoadMesh accepts a null tiled mesh and an empty heightmap list. Without a mesh asset the
    // null call still matters, as it takes the agents out of the crowd and purges it.
    if (NavMesh* mesh = GetNavMesh())
        manager->LoadMesh(mesh->GetTiledNavMesh(), &mesh->GetHeightmaps());
    else
        manager->LoadMesh(nullptr, nullptr);
}

NavMesh* NavMeshSettings::GetNavMesh() const
{
    return m_NavMesh;
}

void NavMeshSettings::SetNavMesh(NavMesh* mesh)
{
    // Only the reference changes; the crowd keeps its mesh until AwakeAfterLoad calls LoadMesh.
    m_NavMesh = mesh;
}

namespace
{
TiledNavMesh* SceneMesh(const NavMeshSettings& settings)
{
    // This is the mesh the settings refer to, which after SetNavMesh can differ from the crowd's.
    // When it is null, the setters below drop their call silently.
    NavMesh* mesh = settings.GetNavMesh();
    return mesh != nullptr ? mesh->GetTiledNavMesh() : nullptr;
}
} // namespace

void NavMeshSettings::SetOffMeshLinkActivated(PolygonRef ref, bool activated)
{
    if (TiledNavMesh* mesh = SceneMesh(*this))
        mesh->SetOffMeshLinkActivated(ref, activated);
}

void NavMeshSettings::SetOffMeshLinkOwner(PolygonRef ref, int32_t instanceID)
{
    if (TiledNavMesh* mesh = SceneMesh(*this))
        mesh->SetOffMeshLinkOwner(ref, instanceID);
}

void NavMeshSettings::SetOffMeshLinkOccupied(PolygonRef ref, bool occupied)
{
    if (TiledNavMesh* mesh = SceneMesh(*this))
        mesh->SetOffMeshLinkOccupied(ref, occupied);
}

void NavMeshSettings::SetOffMeshLinkCostOverride(PolygonRef ref, float cost)
{
    if (TiledNavMesh* mesh = SceneMesh(*this))
        mesh->SetOffMeshLinkCostOverride(ref, cost);
}

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerInSlot(kNavMeshSettingsSlot));
}

void RegisterNavMeshSettingsClassID()
{
    // The manager is made at class initialisation and destroyed at clean-up, so GetNavMeshManager
    // returns null outside that span and callers must check.
    RegisterClassCallbacks(NavMeshSettings::kClassID, [] { RegisterEngineClass<NavMeshSettings>(); }, InitializeNavMeshManager, nullptr,
                           CleanupNavMeshManager);
}
