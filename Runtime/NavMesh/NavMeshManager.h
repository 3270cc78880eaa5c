#pragma once

#include <vector>

#include "Runtime/NavMesh/INavMeshManager.h"

class Crowd;
class HeightMeshQuery;
class NavMeshAgent;
class NavQuery;
class TiledNavMesh;
struct HeightmapData;

// The engine's one navigation service: the scene's crowd, the height query it installs into the
// crowd's query, and the enabled agents, each of which stores its place in the list. The crowd
// lives across level loads and is set up again for each mesh. Main thread.
class NavMeshManager : public INavMeshManager
{
public:
    NavMeshManager() = default;
    ~NavMeshManager() override;
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // One crowd step of the time manager's delta (nothing when it is 0 or there is no crowd), then
    // each agent in the crowd writes its state back.
    void Update() override;

    // index: the agent's place in the list; -1 after unregistering (the last agent takes the place).
    void RegisterAgent(NavMeshAgent& agent, int& index);
    void UnregisterAgent(int& index);
    const std::vector<NavMeshAgent*>& GetAgents() const { return m_Agents; }

    Crowd* GetCrowd() { return m_Crowd; }
    const NavQuery* GetNavQuery() const;
    TiledNavMesh* GetTiledNavMesh() const;
    const HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightQuery; }

    // Builds the crowd for the mesh (null: none); heightmaps may be null. A mesh whose first tile
    // has no header changes nothing.
    void LoadMesh(TiledNavMesh* mesh, const std::vector<HeightmapData>* heightmaps);
    // Every agent leaves the crowd and the crowd is purged, when mesh is null or the crowd's own.
    void UnloadMesh(const TiledNavMesh* mesh);

    void SetLayerCostForAllAgents(int layer, float cost);
    void ReaddAllAgents();

private:
    std::vector<NavMeshAgent*> m_Agents;
    Crowd* m_Crowd = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};

// The published manager (null outside the navigation settings class's life).
NavMeshManager* GetNavMeshManager();
// The class initialisation and clean-up of the navigation settings class: make and publish the
// manager, withdraw and destroy it.
void InitializeNavMeshManager();
void CleanupNavMeshManager();
