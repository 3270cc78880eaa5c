#include "Runtime/NavMesh/NavMeshManager.h"

#include <new>

#include "Runtime/Misc/TimeManager.h"
#include "Runtime/NavMesh/Crowd.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
NavMeshManager* gManager = nullptr;

// The crowd a mesh gets: room for 4 agents to start with, agents up to 10 walkable radii wide, 100
// search iterations per frame.
constexpr int kInitialAgents = 4;
constexpr float kMaxAgentRadii = 10.0f;
constexpr int kSearchBudget = 100;
// The height probe starts this share of the walkable climb above the point.
constexpr float kProbeClimbShare = 1.05f;

const NavTileHeader* FirstHeader(const TiledNavMesh& mesh)
{
    return mesh.GetTileCount() > 0 ? mesh.GetTile(0)->header : nullptr;
}
} // namespace

NavMeshManager::~NavMeshManager()
{
    delete m_Crowd;
    delete m_HeightQuery;
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || m_Crowd->GetQuery() == nullptr)
        return;
    const float dt = GetTimeManager().GetDeltaTime();
    if (dt == 0.0f)
        return;
    m_Crowd->Update(dt);
    // An agent may leave the list while writing back (a script reacting to its move), so by index.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        if (m_Agents[i]->GetCrowdSlot() != -1)
            m_Agents[i]->UpdateState(dt);
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& index)
{
    index = int(m_Agents.size());
    m_Agents.push_back(&agent);
}

void NavMeshManager::UnregisterAgent(int& index)
{
    if (index < 0 || size_t(index) >= m_Agents.size())
        return;
    NavMeshAgent* last = m_Agents.back();
    m_Agents[size_t(index)] = last;
    last->SetManagerIndex(index);
    m_Agents.pop_back();
    index = -1;
}

const NavQuery* NavMeshManager::GetNavQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->GetQuery() : nullptr;
}

TiledNavMesh* NavMeshManager::GetTiledNavMesh() const
{
    const NavQuery* query = GetNavQuery();
    // The crowd only reads its mesh; the mesh itself belongs to the scene's asset, which changes it.
    return query != nullptr ? const_cast<TiledNavMesh*>(query->GetMesh()) : nullptr;
}

void NavMeshManager::UnloadMesh(const TiledNavMesh* mesh)
{
    if (m_Crowd == nullptr || (mesh != nullptr && mesh != GetTiledNavMesh()))
        return;
    for (NavMeshAgent* agent : m_Agents)
        agent->RemoveFromCrowd();
    if (NavQuery* query = m_Crowd->GetQuery())
        query->SetHeightQuery(nullptr);
    m_Crowd->Purge();
}

void NavMeshManager::LoadMesh(TiledNavMesh* mesh, const std::vector<HeightmapData>* heightmaps)
{
    UnloadMesh(mesh);
    if (mesh == nullptr)
    {
        if (m_Crowd != nullptr)
            m_Crowd->Purge();
        return;
    }
    const NavTileHeader* header = FirstHeader(*mesh);
    if (header == nullptr)
        return;
    if (m_Crowd == nullptr)
        m_Crowd = new (std::nothrow) Crowd();
    // The crowd's own set-up gives avoidance sets 1 to 4 their sampling shapes.
    if (m_Crowd == nullptr || !m_Crowd->Init(kInitialAgents, kMaxAgentRadii * header->walkableRadius, mesh, kSearchBudget))
        return;
    NavQuery* query = m_Crowd->GetQuery();
    if ((heightmaps != nullptr && !heightmaps->empty()) || (header->flags & 1) != 0)
    {
        if (m_HeightQuery == nullptr)
            m_HeightQuery = new (std::nothrow) HeightMeshQuery();
        if (m_HeightQuery != nullptr)
            m_HeightQuery->Init(query, heightmaps, kProbeClimbShare * header->walkableClimb);
        query->SetHeightQuery(m_HeightQuery);
    }
    else
        query->SetHeightQuery(nullptr);
    mesh->ResetOffMeshLinkStates();
    ReaddAllAgents();
}

void NavMeshManager::SetLayerCostForAllAgents(int layer, float cost)
{
    if (m_Crowd == nullptr)
        return;
    for (int slot = 0; slot < m_Crowd->GetAgentCapacity(); ++slot)
        m_Crowd->SetAgentLayerCost(slot, layer, cost);
}

void NavMeshManager::ReaddAllAgents()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->AddToCrowd();
}

NavMeshManager* GetNavMeshManager()
{
    return gManager;
}

void InitializeNavMeshManager()
{
    if (gManager != nullptr)
        return;
    gManager = new NavMeshManager();
    SetNavMeshManagerInterface(gManager);
}

void CleanupNavMeshManager()
{
    if (GetNavMeshManagerInterface() == gManager)
        SetNavMeshManagerInterface(nullptr);
    delete gManager;
    gManager = nullptr;
}
