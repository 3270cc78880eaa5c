/*
 * Moves a group of agents over a navigation mesh, one step per Update. Calls between steps edit
 * slots and record requests; Update then runs path searches, plans steering and avoidance,
 * integrates, pushes overlapping agents apart and puts them back on the mesh. Agents and obstacles
 * keep their slot numbers, while neighbour lists and grid ids use places in the active list that
 * each Update rebuilds, with obstacles numbered after the agents. Init must succeed first. Growing
 * moves the agents in memory, so a pointer to one may not survive AddAgent.
 */
#include "Runtime/NavMesh/Crowd.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/AvoidanceSampler.h"
#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/PathRequestQueue.h"
#include "Runtime/NavMesh/ProximityGrid.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
const int kQueueSearchNodes = 4096;
const int kCrowdQueryNodes = 512;
const int kSamplerDiscs = 8;
const int kSamplerSegments = 8;
// Grid hits looked at per agent; InsertNeighbour then keeps those with the earliest contact.
const int kMaxNeighbourIds = 64;
const int kCollisionIterations = 4;
const float kTopologyInterval = 0.5f;
// The proximity grid's ids are 16-bit.
const int kMaxGridId = 0xFFFF;
// Crowd neighbours at or beyond this time to contact are ignored, seconds.
const float kNeighbourHorizon = 2.0f;

Vector3f Flat(const Vector3f& v)
{
    return Vector3f(v.x, 0.0f, v.z);
}

void InsertNeighbour(CrowdAgent& agent, int index, float value)
{
    int at;
    if (agent.neighbourCount == 0 || value >= agent.neighbours[agent.neighbourCount - 1].value)
    {
        if (agent.neighbourCount >= CrowdAgent::kMaxNeighbours)
            return;
        at = agent.neighbourCount;
    }
    else
    {
        at = 0;
        while (at < agent.neighbourCount && agent.neighbours[at].value < value)
            ++at;
        // In a full list the shift starts at the last place and overwrites that entry, which keeps
        // it inside the array.
        const int last = agent.neighbourCount < CrowdAgent::kMaxNeighbours ? agent.neighbourCount : CrowdAgent::kMaxNeighbours - 1;
        for (int k = last; k > at; --k)
            agent.neighbours[k] = agent.neighbours[k - 1];
    }
    agent.neighbours[at].index = index;
    agent.neighbours[at].value = value;
    if (agent.neighbourCount < CrowdAgent::kMaxNeighbours)
        ++agent.neighbourCount;
}

// Returns raw memory without running constructors, and asks for at least one item even for a count
// of 0. A type that needs construction gets it from the caller, as Grow does for CrowdAgent.
template <class T>
T* AllocateArray(int count)
{
    return static_cast<T*>(NavAlloc(sizeof(T) * size_t(count > 0 ? count : 1)));
}
} // namespace

Crowd::Crowd()
    : m_AgentCapacity(0), m_SearchBudget(100), m_Agents(nullptr), m_ActiveAgents(nullptr), m_Traversals(nullptr), m_Filters(nullptr),
      m_PathQueue(nullptr), m_Sampler(nullptr), m_Grid(nullptr), m_PathResult(nullptr), m_ObstacleCapacity(0), m_ObstacleCount(0),
      m_ObstacleInUse(nullptr), m_Obstacles(nullptr), m_QueryExtents(0, 0, 0), m_SampleCount(0), m_MoveRequests(nullptr), m_MoveRequestCount(0),
      m_Query(nullptr), m_Mesh(nullptr)
{
}

Crowd::~Crowd()
{
    Purge();
}

// Takes the crowd back to its unbuilt state, for the destructor and for a repeated Init. Pointers
// and counts are cleared along the way, so a second call finds nothing to destroy twice. The mesh
// belongs to the caller and is left alone.
void Crowd::Purge()
{
    // The agents were constructed in raw memory, so their destructors have to run by hand before
    // it is freed.
    for (int i = 0; i < m_AgentCapacity; ++i)
        m_Agents[i].~CrowdAgent();
    NavFree(m_Agents);
    NavFree(m_ActiveAgents);
    NavFree(m_Traversals);
    NavFree(m_Filters);
    NavFree(m_MoveRequests);
    m_Agents = nullptr;
    m_ActiveAgents = nullptr;
    m_Traversals = nullptr;
    m_Filters = nullptr;
    m_MoveRequests = nullptr;
    m_AgentCapacity = 0;
    m_MoveRequestCount = 0;
    if (m_PathQueue != nullptr)
    {
        m_PathQueue->~PathRequestQueue();
        NavFree(m_PathQueue);
        m_PathQueue = nullptr;
    }
    AvoidanceSampler::Delete(m_Sampler);
    m_Sampler = nullptr;
    ProximityGrid::Delete(m_Grid);
    m_Grid = nullptr;
    NavFree(m_PathResult);
    m_PathResult = nullptr;
    NavFree(m_ObstacleInUse);
    NavFree(m_Obstacles);
    m_ObstacleInUse = nullptr;
    m_Obstacles = nullptr;
    m_ObstacleCapacity = m_ObstacleCount = 0;
    DeleteNavQuery(m_Query);
    m_Query = nullptr;
}

// A false return can leave some members built; the crowd is unusable then, and another Init or the
// destructor clears them away. The initial capacity must be above 0, because Grow refuses one that
// does not exceed the current capacity, which Purge has set to 0.
bool Crowd::Init(int initialCapacity, float maxAgentRadius, const TiledNavMesh* mesh, int searchBudget)
{
    Purge();
    m_Mesh = mesh;
    m_SearchBudget = searchBudget;
    // How far AddAgent looks for a polygon around the given position: a largest radius of 0.5
    // gives (1, 0.75, 1).
    m_QueryExtents = Vector3f(maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f);
    m_Sampler = AvoidanceSampler::Create();
    if (m_Sampler == nullptr || !m_Sampler->Init(kSamplerDiscs, kSamplerSegments))
        return false;
    // Sets 1 to 4 are the agents' avoidance qualities; the others keep the defaults.
    static const uint8_t kShapes[kAvoidanceParamSets][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}, {7, 3, 3}, {7, 3, 3}, {7, 3, 3}};
    for (int i = 0; i < kAvoidanceParamSets; ++i)
    {
        m_AvoidanceParams[i] = AvoidanceParams();
        m_AvoidanceParams[i].divisions = kShapes[i][0];
        m_AvoidanceParams[i].rings = kShapes[i][1];
        m_AvoidanceParams[i].depth = kShapes[i][2];
    }
    void* queue = NavAlloc(sizeof(PathRequestQueue));
    if (queue == nullptr)
        return false;
    m_PathQueue = new (queue) PathRequestQueue();
    if (!m_PathQueue->Init(kMaxPath, kQueueSearchNodes, mesh))
        return false;
    m_PathResult = AllocateArray<PolygonRef>(kMaxPath);
    m_ObstacleCapacity = 4;
    m_ObstacleInUse = AllocateArray<uint8_t>(m_ObstacleCapacity);
    m_Obstacles = AllocateArray<Obstacle>(m_ObstacleCapacity);
    if (m_PathResult == nullptr || m_ObstacleInUse == nullptr || m_Obstacles == nullptr)
        return false;
    std::memset(m_ObstacleInUse, 0, size_t(m_ObstacleCapacity));
    m_Query = CreateNavQuery(mesh, kCrowdQueryNodes);
    if (m_Query == nullptr)
        return false;
    return Grow(initialCapacity);
}

// Needed after either capacity grows, since the grid is sized from both. The new grid is complete
// before the old one goes, so a failure leaves the old, smaller one in use. Four items are
// reserved per slot: 100 agents and 4 obstacles ask for 416, and 65535 is the ceiling.
bool Crowd::RebuildProximityGrid()
{
    ProximityGrid* grid = ProximityGrid::Create();
    const int items = (m_AgentCapacity + m_ObstacleCapacity) * 4;
    if (grid == nullptr || !grid->Init(items < kMaxGridId ? items : kMaxGridId))
    {
        ProximityGrid::Delete(grid);
        return false;
    }
    ProximityGrid::Delete(m_Grid);
    m_Grid = grid;
    return true;
}

// Replaces all the per-slot arrays together, so that one slot number keeps fitting agents, filters
// and traversals. Everything is allocated before anything is moved, which leaves the old arrays
// untouched when memory runs out. Slot numbers survive, addresses do not.
bool Crowd::Grow(int capacity)
{
    if (capacity <= m_AgentCapacity)
        return false;
    CrowdAgent* agents = AllocateArray<CrowdAgent>(capacity);
    MoveTargetRequest* requests = AllocateArray<MoveTargetRequest>(capacity);
    PathFilter* filters = AllocateArray<PathFilter>(capacity);
    OffMeshTraversal* traversals = AllocateArray<OffMeshTraversal>(capacity);
    CrowdAgent** active = AllocateArray<CrowdAgent*>(capacity);
    if (agents == nullptr || requests == nullptr || filters == nullptr || traversals == nullptr || active == nullptr)
    {
        NavFree(agents);
        NavFree(requests);
        NavFree(filters);
        NavFree(traversals);
        NavFree(active);
        return false;
    }
    for (int i = 0; i < capacity; ++i)
    {
        // Every new slot is constructed, even those about to receive an old agent, because the
        // transfer below is an assignment and needs a live object to assign to.
        new (&agents[i]) CrowdAgent();
        filters[i] = PathFilter();
        std::memset(&traversals[i], 0, sizeof(OffMeshTraversal));
    }
    for (int i = 0; i < m_AgentCapacity; ++i)
    {
        agents[i] = static_cast<CrowdAgent&&>(m_Agents[i]);
        // A moved-from agent is still an object and needs its destructor, as the old block is
        // freed as raw memory.
        m_Agents[i].~CrowdAgent();
        filters[i] = m_Filters[i];
        traversals[i] = m_Traversals[i];
    }
    // Requests beyond the count hold nothing. The active list is not copied at all, since Update
    // refills it from the start.
    if (m_MoveRequestCount > 0)
        std::memcpy(requests, m_MoveRequests, sizeof(MoveTargetRequest) * size_t(m_MoveRequestCount));
    NavFree(m_Agents);
    NavFree(m_MoveRequests);
    NavFree(m_Filters);
    NavFree(m_Traversals);
    NavFree(m_ActiveAgents);
    m_Agents = agents;
    m_MoveRequests = requests;
    m_Filters = filters;
    m_Traversals = traversals;
    m_ActiveAgents = active;
    m_AgentCapacity = capacity;
    RebuildProximityGrid();
    return m_Grid != nullptr;
}

void Crowd::SetAvoidanceParams(int index, const AvoidanceParams& params)
{
    if (index >= 0 && index < kAvoidanceParamSets)
        m_AvoidanceParams[index] = params;
}

const AvoidanceParams* Crowd::GetAvoidanceParams(int index) const
{
    return index >= 0 && index < kAvoidanceParamSets ? &m_AvoidanceParams[index] : nullptr;
}

// Takes the first free slot, or grows the arrays and takes the first new one. Returns -1 when
// memory runs out, the crowd has no query or mesh, or no polygon lies near the position. The slot
// counts as taken only when active is set near the end, so the earlier returns leave it free.
int Crowd::AddAgent(const Vector3f& position, const CrowdAgentSettings& settings)
{
    int slot = -1;
    for (int i = 0; i < m_AgentCapacity && slot < 0; ++i)
        if (!m_Agents[i].active)
            slot = i;
    if (slot < 0)
    {
        const int old = m_AgentCapacity;
        // Doubles the capacity but goes to at least 4: 0 becomes 4 and 10 becomes 20. The first
        // new slot is then the old capacity.
        if (!Grow(m_AgentCapacity * 2 > 4 ? m_AgentCapacity * 2 : 4))
            return -1;
        slot = old;
    }
    if (m_Query == nullptr || m_Mesh == nullptr)
        return -1;
    PolygonRef ref = 0;
    Vector3f nearest = position;
    // The filter is made from the settings because the one stored for this slot is brought up to
    // date only further down.
    m_Query->FindNearestPolygon(position, m_QueryExtents, PathFilter(settings.walkableMask), &ref, &nearest);
    if (ref == 0)
        return -1;
    CrowdAgent& agent = m_Agents[slot];
    if (!agent.corridor.Init(m_Mesh, kMaxPath))
        return -1;
    agent.corridor.Reset(ref, nearest);
    agent.boundary.Reset();
    UpdateAgentSettings(slot, settings);
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    agent.displacement = agent.desiredVelocity = agent.velocity = agent.avoidanceVelocity = Vector3f(0, 0, 0);
    // The agent starts at the point found on the mesh, which can differ from the position asked
    // for.
    agent.position = agent.previousPosition = nearest;
    agent.topologyTimer = 0.0f;
    agent.desiredSpeed = 0.0f;
    agent.state = AgentIdle;
    agent.active = 1;
    agent.stopped = agent.braking = agent.movePending = 0;
    m_Traversals[slot].link = 0;
    return slot;
}

// The traversal ends first, as otherwise the link would stay occupied with nobody on it. A move
// request of the agent stays in the list until UpdateMoveRequests meets the inactive slot and
// drops it.
void Crowd::RemoveAgent(int slot)
{
    if (!ValidSlot(slot))
        return;
    FinishOffMeshTraversal(slot);
    m_Agents[slot].active = 0;
    m_Agents[slot].corridor.Release();
}

void Crowd::UpdateAgentSettings(int slot, const CrowdAgentSettings& settings)
{
    if (!ValidSlot(slot))
        return;
    CrowdAgent& agent = m_Agents[slot];
    agent.settings = settings;
    // An avoidance type beyond the parameter sets would select none.
    if (agent.settings.obstacleAvoidanceType >= kAvoidanceParamSets)
        agent.settings.obstacleAvoidanceType = kAvoidanceParamSets - 1;
    // The comparison spares the path: settings passed again with the same mask do not make it
    // stale.
    if (m_Filters[slot].walkableMask != settings.walkableMask)
    {
        m_Filters[slot].walkableMask = settings.walkableMask;
        InvalidateAgentPath(slot);
    }
}

void Crowd::SetAgentLayerCost(int slot, int layer, float cost)
{
    if (!ValidSlot(slot) || layer < 0 || layer >= kNavLayerCount)
        return;
    if (m_Filters[slot].costs[layer] != cost)
    {
        m_Filters[slot].costs[layer] = cost;
        InvalidateAgentPath(slot);
    }
}

// Takes at most kNavLayerCount costs. Unlike SetAgentLayerCost it does not mark the current path
// stale.
void Crowd::SetAgentLayerCosts(int slot, const float* costs, int count)
{
    if (!ValidSlot(slot))
        return;
    for (int i = 0; i < count && i < kNavLayerCount; ++i)
        m_Filters[slot].costs[i] = costs[i];
}

// A slot has at most one request, because NewRequest hands out the existing one. The pointer is
// good for a moment only: UpdateMoveRequests closes gaps in the array and Grow replaces it.
Crowd::MoveTargetRequest* Crowd::RequestOf(int slot)
{
    for (int i = 0; i < m_MoveRequestCount; ++i)
        if (m_MoveRequests[i].slot == slot)
            return &m_MoveRequests[i];
    return nullptr;
}

// Marks the path stale without dropping it, so the agent can walk on. An agent with a single
// polygon, no corners and no partial path has nothing to invalidate and stays unmarked. A search
// under way was asked for with the former filter, so its request in the queue is marked as well.
void Crowd::InvalidateAgentPath(int slot)
{
    CrowdAgent& agent = m_Agents[slot];
    if (agent.cornerCount > 0 || agent.corridor.GetPathCount() > 1 || agent.corridor.IsPartial())
        agent.corridor.SetStale(true);
    if (agent.movePending)
        if (MoveTargetRequest* request = RequestOf(slot))
            m_PathQueue->MarkStale(request->handle);
}

// Writes the position alone; the corridor follows when the next Update moves it there. MoveAgent
// instead moves the corridor at once.
void Crowd::SetAgentPosition(int slot, const Vector3f& position)
{
    if (ValidSlot(slot))
        m_Agents[slot].position = position;
}

void Crowd::SetAgentVelocity(int slot, const Vector3f& velocity)
{
    if (ValidSlot(slot))
        m_Agents[slot].velocity = velocity;
}

void Crowd::MoveAgent(int slot, const Vector3f& position)
{
    if (!ValidSlot(slot) || !m_Agents[slot].active)
        return;
    CrowdAgent& agent = m_Agents[slot];
    agent.corridor.MovePosition(position, *m_Query, m_Filters[slot]);
    // The corridor decides where the move ends, so the agent takes its position from there and not
    // from the argument.
    agent.position = agent.corridor.GetPosition();
}

// Steering then asks for speed 0, and a running link traversal pauses. Path and target are kept,
// so ResumeAgent needs nothing more than to clear the flag.
void Crowd::StopAgent(int slot)
{
    if (ValidSlot(slot))
        m_Agents[slot].stopped = 1;
}

void Crowd::ResumeAgent(int slot)
{
    if (ValidSlot(slot))
        m_Agents[slot].stopped = 0;
}

// Hands back the slot's present request unchanged, so that a new target replaces the old one, or
// else a zeroed entry. The caller has to set its slot at once, as a zeroed entry reads as one for
// slot 0. One request per slot keeps the count within m_AgentCapacity, the length of the array.
Crowd::MoveTargetRequest* Crowd::NewRequest(int slot)
{
    if (MoveTargetRequest* request = RequestOf(slot))
        return request;
    if (m_MoveRequestCount >= m_AgentCapacity)
        return nullptr;
    MoveTargetRequest* request = &m_MoveRequests[m_MoveRequestCount++];
    std::memset(request, 0, sizeof(*request));
    return request;
}

// Records the target; the search begins in the next Update that has work to do. If an earlier
// search is still queued for the agent, handle 0 and the pending state let go of it, and its
// result is not fetched. The target's own path starts as one polygon and can grow when
// AdjustMoveTarget shifts the target.
bool Crowd::RequestMoveTarget(int slot, PolygonRef ref, const Vector3f& position)
{
    if (!ValidSlot(slot) || ref == 0)
        return false;
    MoveTargetRequest* request = NewRequest(slot);
    if (request == nullptr)
        return false;
    request->slot = slot;
    request->targetRef = ref;
    request->targetPosition = position;
    request->handle = 0;
    request->state = RequestPending;
    request->targetPath[0] = ref;
    request->targetPathCount = 1;
    CrowdAgent& agent = m_Agents[slot];
    // An agent on a link crosses it to the end; another state here would let the other phases move
    // it while the traversal still holds the link.
    if (agent.state != AgentOnOffMeshLink)
        agent.state = AgentWalking;
    agent.movePending = 1;
    return true;
}

// Shifts the target without asking for a new search. If a request is present, the shift is worked
// into its target and joined to the search result later. If there is none, an adjust-only request
// moves the end of the present corridor in the next Update.
bool Crowd::AdjustMoveTarget(int slot, PolygonRef ref, const Vector3f& position)
{
    if (!ValidSlot(slot) || ref == 0)
        return false;
    const bool existing = RequestOf(slot) != nullptr;
    MoveTargetRequest* request = NewRequest(slot);
    if (request == nullptr)
        return false;
    if (!existing)
    {
        request->slot = slot;
        request->state = RequestAdjustOnly;
    }
    request->adjustRef = ref;
    request->adjustPosition = position;
    CrowdAgent& agent = m_Agents[slot];
    if (agent.state != AgentOnOffMeshLink)
        agent.state = AgentWalking;
    agent.movePending = 1;
    return true;
}

void Crowd::ResetMoveTarget(int slot)
{
    if (!ValidSlot(slot))
        return;
    FinishOffMeshTraversal(slot);
    CrowdAgent& agent = m_Agents[slot];
    agent.cornerCount = 0;
    // This cancels a request still in the list, because UpdateMoveRequests fails those of agents
    // without the flag.
    agent.movePending = 0;
    agent.corridor.Reset(agent.corridor.GetFirstPolygon(), agent.position);
    // Set after FinishOffMeshTraversal, which leaves the agent walking if it was on a link.
    agent.state = AgentIdle;
    agent.desiredVelocity = Vector3f(0, 0, 0);
}

bool Crowd::PolygonPassesAgentFilter(PolygonRef ref, const PathFilter& filter) const
{
    return m_Query->PolygonPassesFilter(ref, filter);
}

// Installs a path found by the caller. When the path contains the agent's polygon, the part before
// it is cut off. Otherwise the corridor is laid from the path's own start and then moved to where
// the agent stands. A rejected path leaves the agent idle in its present polygon with the corridor
// marked invalid.
void Crowd::SetAgentPath(int slot, const Vector3f& start, const Vector3f& end, const PolygonRef* path, int count, bool partial)
{
    if (!ValidSlot(slot) || !m_Agents[slot].active)
        return;
    FinishOffMeshTraversal(slot);
    CrowdAgent& agent = m_Agents[slot];
    const PathFilter& filter = m_Filters[slot];
    agent.cornerCount = 0;
    const PolygonRef current = agent.corridor.GetFirstPolygon();
    // Stays at count when the path misses the agent's polygon. For a path 7, 9, 12 and an agent in
    // 9 it becomes 1, and 9, 12 is used.
    int at = count;
    for (int i = 0; i < count; ++i)
        if (path[i] == current)
        {
            at = i;
            break;
        }
    bool usable = count > 0;
    for (int i = at; i < count && usable; ++i)
        usable = PolygonPassesAgentFilter(path[i], filter);
    auto reject = [&]() {
        agent.corridor.Reset(current, agent.position);
        agent.corridor.SetValid(false);
        agent.state = AgentIdle;
    };
    if (!usable)
    {
        reject();
        return;
    }
    if (at < count)
        agent.corridor.SetCorridor(end, path + at, count - at, partial);
    else
    {
        agent.corridor.SetCorridor(end, path, count, partial);
        agent.corridor.Reset(path[0], start);
        agent.corridor.SetCorridor(end, path, count, partial);
        // The move from the path's start has to end in the polygon the agent stands in; anywhere
        // else means the path does not connect to the agent.
        agent.corridor.MovePosition(agent.position, *m_Query, filter);
        if (agent.corridor.GetFirstPolygon() != current)
        {
            reject();
            return;
        }
    }
    FindCorners(agent);
    agent.state = AgentWalking;
}

// Releases the link when a crossing ends or is broken off by removal, a reset or a new path. Link
// 0 means no crossing, so the call does nothing for other agents. Only the link is cleared: start,
// end and length stay readable, which the last step of a crossing in Update relies on.
void Crowd::FinishOffMeshTraversal(int slot)
{
    if (!ValidSlot(slot))
        return;
    OffMeshTraversal& traversal = m_Traversals[slot];
    if (traversal.link == 0)
        return;
    // Occupancy is kept in the mesh, where all agents see it, although the crowd holds the mesh as
    // const.
    const_cast<TiledNavMesh*>(m_Mesh)->SetOffMeshLinkOccupied(traversal.link, false);
    traversal.link = 0;
    m_Agents[slot].state = AgentWalking;
}

Vector3f Crowd::GetSteeringTarget(const CrowdAgent& agent) const
{
    return agent.cornerCount > 0 ? agent.corners[0] : agent.corridor.GetTarget();
}

// Adds up the way along freshly found corners. Infinity stands for a length that is not known: on
// a link, without corners in a path of several polygons, or when the last corner found is not the
// path's end. A first corner 2 away, the next 3 further and the end 1 further give 6.
float Crowd::RemainingDistance(int slot) const
{
    if (!ValidSlot(slot))
        return INFINITY;
    const CrowdAgent& agent = m_Agents[slot];
    if (agent.state == AgentOnOffMeshLink)
        return INFINITY;
    Vector3f corners[CrowdAgent::kMaxCorners];
    unsigned char flags[CrowdAgent::kMaxCorners];
    PolygonRef refs[CrowdAgent::kMaxCorners];
    const int n = agent.corridor.GetPathCount() > 0 ? agent.corridor.FindCorners(corners, flags, refs, CrowdAgent::kMaxCorners, *m_Query) : 0;
    if (n == 0)
        return agent.corridor.GetPathCount() == 1 ? Magnitude(agent.corridor.GetTarget() - agent.position) : INFINITY;
    if ((flags[n - 1] & kStraightPathEnd) == 0)
        return INFINITY;
    float length = Magnitude(corners[0] - agent.position);
    for (int i = 1; i < n; ++i)
        length += Magnitude(corners[i] - corners[i - 1]);
    return length;
}

// Like agents, obstacles keep their slot until removed. A new one is all zero, so it has no size
// and sits at the origin until the setters run.
int Crowd::AddObstacle()
{
    int slot = -1;
    if (m_ObstacleCount < m_ObstacleCapacity)
    {
        for (int i = 0; i < m_ObstacleCapacity && slot < 0; ++i)
            if (!m_ObstacleInUse[i])
                slot = i;
    }
    else
    {
        const int capacity = m_ObstacleCapacity * 2 > 4 ? m_ObstacleCapacity * 2 : 4;
        uint8_t* inUse = AllocateArray<uint8_t>(capacity);
        Obstacle* obstacles = AllocateArray<Obstacle>(capacity);
        if (inUse == nullptr || obstacles == nullptr)
        {
            NavFree(inUse);
            NavFree(obstacles);
            return -1;
        }
        // The flags are cleared before the old ones are copied in, so the added slots read as
        // free. The added obstacles stay raw, because each is cleared when its slot is taken.
        std::memset(inUse, 0, size_t(capacity));
        if (m_ObstacleCapacity > 0)
        {
            std::memcpy(inUse, m_ObstacleInUse, size_t(m_ObstacleCapacity));
            std::memcpy(obstacles, m_Obstacles, sizeof(Obstacle) * size_t(m_ObstacleCapacity));
        }
        NavFree(m_ObstacleInUse);
        NavFree(m_Obstacles);
        m_ObstacleInUse = inUse;
        m_Obstacles = obstacles;
        slot = m_ObstacleCapacity;
        m_ObstacleCapacity = capacity;
        // Obstacles share the grid with the agents, so its size has to follow this capacity too.
        RebuildProximityGrid();
    }
    if (slot < 0)
        return -1;
    std::memset(&m_Obstacles[slot], 0, sizeof(Obstacle));
    m_ObstacleInUse[slot] = 1;
    ++m_ObstacleCount;
    return slot;
}

void Crowd::RemoveObstacle(int slot)
{
    if (!ValidObstacle(slot))
        return;
    m_ObstacleInUse[slot] = 0;
    --m_ObstacleCount;
}

void Crowd::SetObstaclePosition(int slot, const Vector3f& position)
{
    if (ValidObstacle(slot))
        m_Obstacles[slot].position = position;
}

void Crowd::SetObstacleVelocity(int slot, const Vector3f& velocity)
{
    if (ValidObstacle(slot))
        m_Obstacles[slot].velocity = velocity;
}

void Crowd::SetObstacleShape(int slot, float radius, float height)
{
    if (!ValidObstacle(slot))
        return;
    m_Obstacles[slot].radius = radius;
    m_Obstacles[slot].height = height;
}

// Refreshes the corner list that steering, link entry and the path check read. An agent with an
// empty corridor gets none.
void Crowd::FindCorners(CrowdAgent& agent)
{
    agent.cornerCount = agent.corridor.GetPathCount() > 0
                            ? agent.corridor.FindCorners(agent.corners, agent.cornerFlags, agent.cornerRefs, CrowdAgent::kMaxCorners, *m_Query)
                            : 0;
}

// Takes requests from pending through queued to done or failed. The first loop applies target
// shifts and hands new requests to the queue, the queue then searches within the budget, the
// second loop fetches finished paths, and the last one drops ended requests. A search the budget
// does not cover stays queued for later Updates.
void Crowd::UpdateMoveRequests()
{
    for (int r = 0; r < m_MoveRequestCount; ++r)
    {
        MoveTargetRequest& request = m_MoveRequests[r];
        CrowdAgent& agent = m_Agents[request.slot];
        const PathFilter& filter = m_Filters[request.slot];
        // The agent was removed or its target reset after the request was made.
        if (!agent.active || !agent.movePending)
        {
            request.state = RequestFailed;
            continue;
        }
        if (request.adjustRef != 0)
        {
            if (request.state == RequestAdjustOnly)
            {
                agent.corridor.MoveTargetPosition(request.adjustPosition, *m_Query, filter);
                request.state = RequestDone;
            }
            else
            {
                Vector3f result;
                PolygonRef visited[PathCorridor::kMaxMoveVisited];
                int visitedCount = 0;
                // The target slides over the mesh from the last polygon of its own path, and the
                // polygons crossed are merged into targetPath. The search still aims at targetRef;
                // the extra polygons are joined to its result later. If the slide fails, the
                // target stays where it was.
                if (!NavStatusFailed(m_Query->SlideAlongSurface(request.targetPath[request.targetPathCount - 1], request.targetPosition,
                                                                request.adjustPosition, filter, &result, visited, &visitedCount, PathCorridor::kMaxMoveVisited)))
                {
                    request.targetPathCount =
                        MergeCorridorEndMoved(request.targetPath, request.targetPathCount, kTargetPathSize, visited, visitedCount);
                    request.targetPosition = result;
                }
                // Cleared so that the next Update does not apply the same shift again.
                request.adjustRef = 0;
                request.adjustPosition = Vector3f(0, 0, 0);
            }
        }
        if (request.state == RequestPending)
        {
            // Handle 0 means the queue did not take the search; the request then stays pending and
            // is tried again in the next Update.
            request.handle = m_PathQueue->Request(agent.corridor.GetFirstPolygon(), request.targetRef, agent.corridor.GetPosition(),
                                                  request.targetPosition, filter);
            if (request.handle != 0)
            {
                // The agent waits in place while its search runs.
                const PolygonRef first = agent.corridor.GetFirstPolygon();
                // Cutting the corridor down to the polygon the search starts from is what lets the
                // result be attached to its last polygon below.
                agent.corridor.SetCorridor(agent.corridor.GetPosition(), &first, 1, false);
                request.state = RequestQueued;
            }
        }
    }

    // One budget covers the searches of all agents. It is spent before results are read, so a
    // search that completes here is used in this same Update.
    m_PathQueue->Update(m_SearchBudget);

    for (int r = 0; r < m_MoveRequestCount; ++r)
    {
        MoveTargetRequest& request = m_MoveRequests[r];
        if (request.state != RequestQueued)
            continue;
        CrowdAgent& agent = m_Agents[request.slot];
        const NavStatus status = m_PathQueue->GetStatus(request.handle);
        if (NavStatusFailed(status))
        {
            request.handle = 0;
            request.state = RequestFailed;
            agent.corridor.SetValid(false);
            continue;
        }
        if (!NavStatusSucceeded(status))
            continue;
        int count = 0;
        uint32_t stamp = 0;
        const NavStatus fetched = m_PathQueue->GetResult(request.handle, m_PathResult, &count, &stamp, kMaxPath);
        request.handle = 0;
        // More than one polygon means the target was shifted while the search ran, so the end of
        // the result is led on to where the target is now.
        if (request.targetPathCount > 1)
            count = MergeCorridorEndMoved(m_PathResult, count, kMaxPath, request.targetPath, request.targetPathCount);
        // The result has to begin in the corridor's last polygon or the two cannot be joined. That
        // fails, for instance, when the corridor was replaced through SetAgentPath in the
        // meantime.
        if (NavStatusFailed(fetched) || count == 0 || m_PathResult[0] != agent.corridor.GetLastPolygon())
        {
            request.state = RequestFailed;
            continue;
        }
        // The corridor's polygons before its last go in front of the result.
        const int keep = agent.corridor.GetPathCount() - 1;
        // The agent may have been moved into other polygons while it waited: a corridor B, A and a
        // result A, C, D become B, A, C, D.
        PolygonRef merged[kMaxPath];
        int n = 0;
        for (int i = 0; i < keep && n < kMaxPath; ++i)
            merged[n++] = agent.corridor.GetPath()[i];
        for (int i = 0; i < count && n < kMaxPath; ++i)
            merged[n++] = m_PathResult[i];
        Vector3f target = request.targetPosition;
        // A path that ends in another polygon than targetRef gets the point of that polygon
        // closest to the target, so that the corridor's end lies inside its last polygon.
        if (merged[n - 1] != request.targetRef && NavStatusFailed(m_Query->ClosestPointOnPolygon(merged[n - 1], request.targetPosition, target)))
        {
            request.state = RequestFailed;
            continue;
        }
        agent.corridor.SetCorridor(target, merged, n, NavStatusHasDetail(status, PartialResult));
        if (stamp == 0)
            agent.corridor.SetStale(true);
        else
            agent.corridor.SetStale(false);
        request.state = RequestDone;
    }

    // Closes the gaps in place and in order; kept never passes r, so no entry is overwritten
    // before it is read. Done and failed requests alike clear movePending.
    int kept = 0;
    for (int r = 0; r < m_MoveRequestCount; ++r)
    {
        MoveTargetRequest& request = m_MoveRequests[r];
        if (request.state == RequestPending || request.state == RequestQueued)
        {
            if (kept != r)
                m_MoveRequests[kept] = request;
            ++kept;
        }
        else if (m_Agents[request.slot].active)
            m_Agents[request.slot].movePending = 0;
    }
    m_MoveRequestCount = kept;
}

// Spreads costly work over time: at most one agent per Update has its corridor improved, the one
// that has waited longest, and not before 0.5 s. The timers of the others run on, so between
// agents at 0.6 and 0.9 the second goes first. Corridors of fewer than three polygons are passed
// over.
void Crowd::UpdateTopologyOptimisation(float dt)
{
    CrowdAgent* best = nullptr;
    for (int i = 0; i < m_AgentCapacity; ++i)
    {
        CrowdAgent& agent = m_Agents[i];
        if (!agent.active || agent.state != AgentWalking || (agent.settings.updateFlags & CrowdAgentSettings::FlagOptimiseTopology) == 0 ||
            agent.corridor.GetPathCount() < 3)
            continue;
        agent.topologyTimer += dt;
        if (agent.topologyTimer >= kTopologyInterval && (best == nullptr || agent.topologyTimer > best->topologyTimer))
            best = &agent;
    }
    if (best != nullptr)
    {
        best->corridor.OptimiseTopology(*m_Query, m_Filters[SlotOf(best)]);
        best->topologyTimer = 0.0f;
    }
}

// Collects the agents and obstacles that could touch this agent within the next two seconds. The
// box searched covers its place now and in two seconds, widened by its radius, in the same form as
// the boxes in the grid. Ids below activeCount are places in the active list, the others obstacle
// slots shifted by activeCount, and they are stored in that form for the later phases.
void Crowd::FindNeighbours(CrowdAgent& agent, int activeCount)
{
    agent.neighbourCount = 0;
    const Vector3f& p = agent.position;
    const Vector3f& v = agent.velocity;
    const float r = agent.settings.radius;
    uint16_t ids[kMaxNeighbourIds];
    const int count = m_Grid->QueryItems(std::fmin(p.x, p.x + 2.0f * v.x) - r, std::fmin(p.z, p.z + 2.0f * v.z) - r,
                                         std::fmax(p.x, p.x + 2.0f * v.x) + r, std::fmax(p.z, p.z + 2.0f * v.z) + r, ids, kMaxNeighbourIds);
    for (int i = 0; i < count; ++i)
    {
        Vector3f otherPosition, otherVelocity;
        float otherRadius, otherHeight;
        if (ids[i] < activeCount)
        {
            const CrowdAgent* other = m_ActiveAgents[ids[i]];
            // Agents with a lower priority number are ignored, because they do the evading. With
            // numbers 10 and 50, the first sees the second and yields fully, while the second does
            // not see the first.
            if (other == &agent || other->settings.priority < agent.settings.priority)
                continue;
            otherPosition = other->position;
            otherVelocity = other->velocity;
            otherRadius = other->settings.radius;
            otherHeight = other->settings.height;
        }
        else
        {
            const int slot = ids[i] - activeCount;
            if (!ValidObstacle(slot))
                continue;
            otherPosition = m_Obstacles[slot].position;
            otherVelocity = m_Obstacles[slot].velocity;
            otherRadius = m_Obstacles[slot].radius;
            otherHeight = m_Obstacles[slot].height;
        }
        // Someone entirely above or below, as on another floor, is no neighbour although the boxes
        // on the x/z plane meet.
        if (otherPosition.y > p.y + agent.settings.height || p.y > otherPosition.y + otherHeight)
            continue;
        const Vector3f diff = Flat(otherPosition - p);
        const float distance = Length2D(diff);
        const float gap = distance - r - otherRadius;
        // Contact at this moment counts whatever the directions of movement; the collision passes
        // depend on these entries.
        if (gap < 1e-5f)
        {
            InsertNeighbour(agent, ids[i], 0.0f);
            continue;
        }
        const Vector3f relative = Flat(v - otherVelocity);
        const float closing = relative.x * diff.x + relative.z * diff.z;
        // closing / distance is the speed of approach, so this is gap over speed: gap 2, distance
        // 3 and approach at 4 give closing 12 and t = 6 / 12 = 0.5. Moving apart gives a negative
        // time and closing 0 an infinite one, and both fail the test below.
        const float t = gap * distance / closing;
        if (t >= 0.0f && t <= kNeighbourHorizon)
            InsertNeighbour(agent, ids[i], t);
    }
}

// Looks at the near part of the path: up to the polygon of the first corner or, without one, up to
// the second polygon. A change further along is noticed as the agent comes closer. If the limit is
// not in the corridor, the whole of it is checked. The result also lifts an earlier invalid mark.
void Crowd::CheckPathValidity(CrowdAgent& agent)
{
    const PathCorridor& corridor = agent.corridor;
    if (corridor.GetPathCount() == 0)
        return;
    PolygonRef limit = 0;
    if (agent.cornerCount > 0 && agent.cornerRefs[0] != 0)
        limit = agent.cornerRefs[0];
    else
        limit = corridor.GetPath()[corridor.GetPathCount() > 1 ? 1 : 0];
    if (limit == 0)
        return;
    const PathFilter& filter = m_Filters[SlotOf(&agent)];
    for (int i = 0; i < corridor.GetPathCount(); ++i)
    {
        const PolygonRef ref = corridor.GetPath()[i];
        if (!m_Mesh->IsPolygonRefValid(ref) || !m_Query->PolygonPassesFilter(ref, filter))
        {
            agent.corridor.SetValid(false);
            return;
        }
        if (ref == limit)
            break;
    }
    agent.corridor.SetValid(true);
}

// The answer is capped at range, and range itself means that the goal is not near. That is also
// the answer when the last corner is not the path's end, so the callers' tests for less than range
// fail. Measured in a straight line on the x/z plane.
float Crowd::DistanceToGoal(const CrowdAgent& agent, float range) const
{
    if (agent.cornerCount <= 1)
        return std::fmin(range, std::sqrt(DistanceSquared2D(agent.position, agent.corridor.GetTarget())));
    if ((agent.cornerFlags[agent.cornerCount - 1] & kStraightPathEnd) == 0)
        return range;
    return std::fmin(range, std::sqrt(DistanceSquared2D(agent.position, agent.corners[agent.cornerCount - 1])));
}

// Works in phases over the whole crowd instead of finishing one agent at a time, so that
// avoidance, for example, sees this step's desired velocity of every neighbour. Without an active
// agent it returns before the move requests are looked at. debugLog receives the candidates of the
// agent in debugSlot alone.
void Crowd::Update(float dt, int debugSlot, AvoidanceSampleLog* debugLog)
{
    m_SampleCount = 0;
    int n = 0;
    // The place in this list is the agent's id in the grid and in neighbour lists until the end of
    // this Update.
    for (int i = 0; i < m_AgentCapacity; ++i)
        if (m_Agents[i].active)
            m_ActiveAgents[n++] = &m_Agents[i];
    if (n == 0)
        return;
    CrowdAgent** agents = m_ActiveAgents;
    auto flagged = [](const CrowdAgent& a, uint8_t flag) { return (a.settings.updateFlags & flag) != 0; };

    UpdateMoveRequests();
    UpdateTopologyOptimisation(dt);

    // The proximity grid of agents and obstacles.
    float cellX = 0.0f, cellZ = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        const CrowdAgent& a = *agents[k];
        // Equals the width of the agent's box over two seconds: radius 0.5 and speed 3 along x
        // give 7 by 1. With cells as large as the largest box, no box covers more than two cells
        // along an axis, four in all, which is what RebuildProximityGrid reserves for each slot.
        cellX = std::fmax(cellX, 2.0f * (a.settings.radius + std::fabs(a.velocity.x)));
        cellZ = std::fmax(cellZ, 2.0f * (a.settings.radius + std::fabs(a.velocity.z)));
    }
    for (int j = 0; j < m_ObstacleCapacity; ++j)
        if (m_ObstacleInUse[j] && n + j < kMaxGridId)
        {
            const Obstacle& o = m_Obstacles[j];
            cellX = std::fmax(cellX, 2.0f * (o.radius + std::fabs(o.velocity.x)));
            cellZ = std::fmax(cellZ, 2.0f * (o.radius + std::fabs(o.velocity.z)));
        }
    // A crowd of zero-sized still agents still needs cells of some size.
    m_Grid->Clear(cellX > 0.0f ? cellX : 1.0f, cellZ > 0.0f ? cellZ : 1.0f);
    auto addBox = [&](int id, const Vector3f& p, const Vector3f& v, float r) {
        m_Grid->AddItem(uint16_t(id), std::fmin(p.x, p.x + 2.0f * v.x) - r, std::fmin(p.z, p.z + 2.0f * v.z) - r, std::fmax(p.x, p.x + 2.0f * v.x) + r,
                        std::fmax(p.z, p.z + 2.0f * v.z) + r);
    };
    for (int k = 0; k < n && k < kMaxGridId; ++k)
        addBox(k, agents[k]->position, agents[k]->velocity, agents[k]->settings.radius);
    for (int j = 0; j < m_ObstacleCapacity; ++j)
        if (m_ObstacleInUse[j] && n + j < kMaxGridId)
            addBox(n + j, m_Obstacles[j].position, m_Obstacles[j].velocity, m_Obstacles[j].radius);

    // Neighbours and walls.
    for (int k = 0; k < n; ++k)
        if (agents[k]->state != AgentOnOffMeshLink && flagged(*agents[k], CrowdAgentSettings::FlagObstacleAvoidance))
            FindNeighbours(*agents[k], n);
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state == AgentOnOffMeshLink || !flagged(a, CrowdAgentSettings::FlagObstacleAvoidance))
            continue;
        const PathCorridor& c = a.corridor;
        // In the target's polygon, or when the next corner is the path's end or a link, the walls
        // are dropped, so they cannot hold the agent off the place it has to reach.
        if (c.GetPathCount() == 0 || c.GetFirstPolygon() == c.GetLastPolygon() ||
            (a.cornerCount > 0 && (a.cornerFlags[0] & (kStraightPathEnd | kStraightPathOffMeshLink)) != 0))
        {
            a.boundary.Reset();
            continue;
        }
        const float range = a.settings.radius + 2.0f * Magnitude(a.velocity);
        // The walls are gathered again only after moving a quarter of the range: radius 0.5 and
        // speed 2 give range 4.5 and a refresh after 1.125.
        if (std::sqrt(DistanceSquared2D(a.boundary.GetCenter(), a.position)) >= 0.25f * range)
            a.boundary.Update(c.GetFirstPolygon(), a.position, range, *m_Query, m_Filters[SlotOf(&a)]);
    }

    // Corners and the visibility shortcut.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state != AgentWalking)
            continue;
        FindCorners(a);
        if (a.cornerCount == 0 || !flagged(a, CrowdAgentSettings::FlagOptimiseVisibility))
            continue;
        const PathFilter& filter = m_Filters[SlotOf(&a)];
        const Vector3f& position = a.corridor.GetPosition();
        Vector3f target;
        if (a.cornerCount == 1)
            target = a.corners[0];
        else
        {
            float t = 0.0f, direct = 0.0f, first = 0.0f, second = 0.0f;
            Vector3f normal;
            uint32_t blocking;
            // With two corners or more, the first can be left out if the straight line to the
            // second is clear and the value its raycast returns is lower than the sum for the two
            // legs through the first.
            m_Query->Raycast(a.corridor.GetFirstPolygon(), position, a.corners[1], filter, &t, &normal, &blocking, &direct);
            if (t != 1.0f)
                continue;
            float t1, t2;
            m_Query->Raycast(a.corridor.GetFirstPolygon(), position, a.corners[0], filter, &t1, &normal, &blocking, &first);
            m_Query->Raycast(a.cornerRefs[0], a.corners[0], a.corners[1], filter, &t2, &normal, &blocking, &second);
            if (!(direct < first + second))
                continue;
            target = a.corners[1];
        }
        a.corridor.OptimiseVisibility(target, std::sqrt(DistanceSquared2D(position, target)), *m_Query, filter);
    }

    // Follows the corner search, because the first corner's polygon bounds the check.
    for (int k = 0; k < n; ++k)
        CheckPathValidity(*agents[k]);

    // Entering off-mesh links.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state == AgentOnOffMeshLink)
            continue;
        // Near enough is within 2.25 radii of a link that is the last corner found: 0.9 for radius
        // 0.4.
        const bool atLink = a.cornerCount > 0 && (a.cornerFlags[a.cornerCount - 1] & kStraightPathOffMeshLink) != 0 &&
                            std::sqrt(DistanceSquared2D(a.position, a.corners[a.cornerCount - 1])) < 2.25f * a.settings.radius;
        if (!atLink)
        {
            // The link is no longer within reach, perhaps through a push or a new path, so the
            // agent walks again.
            if (a.state == AgentWaitingAtOffMeshLink)
                a.state = AgentWalking;
            continue;
        }
        // Waiting is the state left behind if the link cannot be entered; steering then asks for
        // speed 0 and the test is repeated in the next Update. Occupancy is tested first, so the
        // corridor is not moved over a link that another agent holds.
        a.state = AgentWaitingAtOffMeshLink;
        const PolygonRef link = a.cornerRefs[a.cornerCount - 1];
        const int slot = SlotOf(&a);
        OffMeshTraversal& traversal = m_Traversals[slot];
        if (m_Mesh->IsOffMeshLinkFree(link) && a.corridor.MoveOverOffMeshLink(link, traversal.start, traversal.end, *m_Query))
        {
            // Marked inside the loop, so that agents further down the list find the link taken in
            // this same Update.
            const_cast<TiledNavMesh*>(m_Mesh)->SetOffMeshLinkOccupied(link, true);
            traversal.entry = a.position;
            traversal.link = link;
            traversal.progress = 0.0f;
            traversal.length = std::sqrt(DistanceSquared2D(traversal.start, traversal.end));
            a.state = AgentOnOffMeshLink;
            // Corners and neighbours belong to the place being left, and the phases that refresh
            // them skip agents on a link.
            a.cornerCount = 0;
            a.neighbourCount = 0;
        }
    }

    // Steering.
    for (int k = 0; k < n; ++k)
        agents[k]->braking = 0;
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state != AgentWalking && a.state != AgentWaitingAtOffMeshLink)
            continue;
        Vector3f d(0, 0, 0);
        if (flagged(a, CrowdAgentSettings::FlagTurnAnticipation))
        {
            if (a.cornerCount > 0)
            {
                const Vector3f d0 = Flat(a.corners[0] - a.position);
                Vector3f d1 = Flat(a.corners[a.cornerCount > 1 ? 1 : 0] - a.position);
                const float l1 = Magnitude(d1);
                if (l1 > 0.001f)
                    d1 = d1 / l1;
                // Steers wide before a turn by leaning away from the second corner. With the first
                // corner at (4, 0) and the second at (3, 4) from the agent, d1 is (0.6, 0.8) and
                // the sum (4, 0) - (1.2, 1.6) = (2.8, -1.6). With a single corner both point the
                // same way, and the direction is unchanged.
                d = NormalizeSafe(d0 - d1 * (Magnitude(d0) * 0.5f));
            }
        }
        else if (a.state == AgentWalking)
        {
            if (a.cornerCount > 0)
                d = NormalizeSafe(Flat(a.corners[0] - a.position));
            else if (a.corridor.GetPathCount() > 0)
                d = NormalizeSafe(Flat(a.corridor.GetTarget() - a.position));
        }
        a.desiredSpeed = (a.stopped || a.state == AgentWaitingAtOffMeshLink) ? 0.0f : a.settings.maxSpeed;
        if (flagged(a, CrowdAgentSettings::FlagAutoBraking))
        {
            const float radius2 = 2.0f * a.settings.radius;
            const float speed = Magnitude(a.velocity);
            const float distance = DistanceToGoal(a, radius2);
            const float step = speed * dt;
            // The goal lies within this step, so the agent is put on it instead of running past.
            // The second half is for steps longer than two radii, where the capped distance cannot
            // tell: radius 0.2, speed 10 and dt 0.1 give a step of 1 against a cap of 0.4, so it
            // measures again up to 1.
            if ((distance < step + 0.0001f && distance < radius2) || (radius2 < step && DistanceToGoal(a, step) < step))
            {
                a.desiredSpeed = 0.0f;
                a.corridor.TrimToTarget();
                a.position = a.corridor.GetPosition();
                a.velocity = Vector3f(0, 0, 0);
                a.boundary.Reset();
                a.braking = 1;
            }
            else if (distance < radius2 && distance * a.settings.maxSpeed < radius2 * speed)
            {
                // Slows evenly so that the speed would reach 0 at the goal: the deceleration is
                // speed squared over twice the distance. Speed 2, distance 0.5 and dt 0.1 give 2 -
                // 0.4 / 1 = 1.6. The case above has taken the smallest distances, so the divisor
                // is not zero.
                a.desiredSpeed = speed - speed * speed * dt / (2.0f * distance);
                a.boundary.Reset();
                a.braking = 1;
            }
        }
        a.desiredVelocity = d * a.desiredSpeed;

        if (flagged(a, CrowdAgentSettings::FlagSeparation) && a.neighbourCount > 0)
        {
            const float range = 2.5f * a.settings.radius;
            Vector3f displacement(0, 0, 0);
            float count = 0.0f;
            for (int i = 0; i < a.neighbourCount; ++i)
            {
                // Obstacles take no part in separation; avoidance and the collision passes deal
                // with them.
                if (a.neighbours[i].index >= n)
                    continue;
                const CrowdAgent& other = *agents[a.neighbours[i].index];
                const Vector3f diff = Flat(a.position - other.position);
                const float distanceSquared = SqrMagnitude(diff);
                if (distanceSquared < 1e-5f || distanceSquared > range * range)
                    continue;
                const float distance = std::sqrt(distanceSquared);
                const float f = other.settings.priority > a.settings.priority ? 2.0f : 1.0f;
                // The push fades from 0.7 close by to 0 at the range, and doubles for a neighbour
                // of higher priority number. Radius 0.4 gives range 1, so at distance 0.5 it is
                // 0.7 * 0.75 = 0.525.
                const float weight = 0.7f * (1.0f - distanceSquared / (range * range)) * f;
                displacement += diff * (weight / distance);
                count += 1.0f;
            }
            if (count > 0.0001f)
            {
                // The mean is added and not the sum, so a dense group does not push harder than a
                // single neighbour can.
                a.desiredVelocity += displacement / count;
                const float speedSquared = SqrMagnitude(a.desiredVelocity);
                if (speedSquared > a.desiredSpeed * a.desiredSpeed)
                    a.desiredVelocity *= a.desiredSpeed * a.desiredSpeed / speedSquared;
            }
        }
    }

    // Avoidance.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state == AgentOnOffMeshLink)
            continue;
        if (!flagged(a, CrowdAgentSettings::FlagObstacleAvoidance))
        {
            a.avoidanceVelocity = a.desiredVelocity;
            continue;
        }
        m_Sampler->Reset();
        for (int i = 0; i < a.neighbourCount; ++i)
        {
            const int index = a.neighbours[i].index;
            if (index < n)
            {
                const CrowdAgent& other = *agents[index];
                // The same rule as in FindNeighbours: against a higher number this agent evades
                // alone, between equals each does half.
                const float weight = other.settings.priority > a.settings.priority ? 1.0f : 0.5f;
                m_Sampler->AddDisc(other.position, other.settings.radius, weight, other.velocity, other.desiredVelocity);
            }
            else if (ValidObstacle(index - n))
            {
                const Obstacle& o = m_Obstacles[index - n];
                // An obstacle does not evade, so it keeps its whole velocity and that is also the
                // one it desires.
                m_Sampler->AddDisc(o.position, o.radius, 1.0f, o.velocity, o.velocity);
            }
        }
        for (int i = 0; i < a.boundary.GetSegmentCount(); ++i)
        {
            const float* s = a.boundary.GetSegment(i).points;
            const Vector3f p(s[0], s[1], s[2]), q(s[3], s[4], s[5]);
            // Keeps the walls that have the agent on their inner side. For p (0, 0) and q (1, 0)
            // in x and z, an agent at (0.5, -1) gives 1 and keeps the wall, one at (0.5, 1) gives
            // -1 and skips it.
            if ((q.x - a.position.x) * (p.z - a.position.z) - (p.x - a.position.x) * (q.z - a.position.z) >= 0.0f)
                m_Sampler->AddSegment(p, q);
        }
        const Vector3f target = GetSteeringTarget(a);
        const AvoidanceParams& params = m_AvoidanceParams[a.settings.obstacleAvoidanceType < kAvoidanceParamSets ? a.settings.obstacleAvoidanceType : 0];
        AvoidanceSampleLog* log = SlotOf(&a) == debugSlot ? debugLog : nullptr;
        // The desired speed is passed as the speed limit, so an agent that should stand gets zero
        // and does not step aside for others.
        m_SampleCount += params.gridSize == 0
                             ? m_Sampler->SampleAdaptive(a.position, a.settings.radius, a.desiredSpeed, a.velocity, a.desiredVelocity, target,
                                                         a.avoidanceVelocity, params, log)
                             : m_Sampler->SampleGrid(a.position, a.settings.radius, a.desiredSpeed, a.velocity, a.desiredVelocity, target,
                                                     a.avoidanceVelocity, params, log);
    }

    // Integration. Agents on a link keep their place here; their measured velocity starts from it too.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        a.previousPosition = a.position;
        if (a.state == AgentOnOffMeshLink)
            continue;
        // The step uses the velocity from before this Update's change; what avoidance chose takes
        // effect in the next one.
        a.position += a.velocity * dt;
        if (a.braking)
        {
            // Braking speeds were worked out for this very step, and the acceleration limit below
            // could let the agent run past its goal.
            a.velocity = a.avoidanceVelocity = a.desiredVelocity;
            continue;
        }
        Vector3f change = a.avoidanceVelocity - a.velocity;
        const float limit = a.settings.maxAcceleration * dt;
        const float length = Magnitude(change);
        // With acceleration 8 and dt 0.05 the velocity may change by 0.4, so a wanted change of 2
        // is scaled by 0.2.
        if (length > limit && length > 0.0f)
            change *= limit / length;
        a.velocity += change;
    }

    // Collisions.
    for (int iteration = 0; iteration < kCollisionIterations; ++iteration)
    {
        for (int k = 0; k < n; ++k)
        {
            CrowdAgent& a = *agents[k];
            if (a.state == AgentOnOffMeshLink)
                continue;
            // Displacements are worked out for the whole crowd before the loop below applies them,
            // so the order of agents has no effect within a pass. Neighbours are not searched
            // again between passes, but distances are measured afresh.
            a.displacement = Vector3f(0, 0, 0);
            float weight = 0.0f;
            const int own = SlotOf(&a);
            for (int i = 0; i < a.neighbourCount; ++i)
            {
                const int index = a.neighbours[i].index;
                Vector3f otherPosition;
                float otherRadius;
                int otherIndex, otherPriority;
                if (index < n)
                {
                    const CrowdAgent& other = *agents[index];
                    otherPosition = other.position;
                    otherRadius = other.settings.radius;
                    otherIndex = SlotOf(&other);
                    otherPriority = other.settings.priority;
                }
                else
                {
                    if (!ValidObstacle(index - n))
                        continue;
                    otherPosition = m_Obstacles[index - n].position;
                    otherRadius = m_Obstacles[index - n].radius;
                    otherIndex = n;
                    // An obstacle does not give way, so an agent with a priority below 255 takes
                    // the whole correction.
                    otherPriority = 255;
                }
                Vector3f diff = Flat(a.position - otherPosition);
                const float distance = Magnitude(diff);
                const float sum = a.settings.radius + otherRadius;
                if (distance > sum)
                    continue;
                float penetration;
                if (distance < 0.0001f)
                {
                    const Vector3f& dv = a.desiredVelocity;
                    // Two at the same spot have no direction to part in. Each takes a
                    // perpendicular of its desired velocity, and the slot order makes the sides
                    // opposite, so two agents heading the same way separate instead of shifting
                    // together.
                    diff = own > otherIndex ? Vector3f(-dv.z, 0, dv.x) : Vector3f(dv.z, 0, -dv.x);
                    penetration = 0.01f;
                }
                else
                {
                    const float f = otherPriority > a.settings.priority ? 1.0f : 0.5f;
                    // Equal agents share the correction: radii summing to 1 at distance 0.8 give
                    // 0.7 * 0.5 * 0.2 / 0.8 = 0.0875, times the 0.8 of diff a shift of 0.07 each.
                    // Against a higher priority number one agent shifts by 0.14.
                    penetration = 0.7f * f * (sum - distance) / distance;
                }
                a.displacement += diff * penetration;
                weight += 1.0f;
            }
            // Averaged over the overlaps, so several neighbours on one side do not throw the agent
            // far across.
            if (weight > 0.0001f)
                a.displacement /= weight;
        }
        for (int k = 0; k < n; ++k)
            if (agents[k]->state != AgentOnOffMeshLink)
                agents[k]->position += agents[k]->displacement;
    }

    // Off-mesh traversal.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        const int slot = SlotOf(&a);
        OffMeshTraversal& traversal = m_Traversals[slot];
        // A stopped agent pauses on its link and keeps it occupied. Without the flag the agent
        // stays there until another call ends the crossing.
        if (a.stopped || traversal.link == 0 || !flagged(a, CrowdAgentSettings::FlagAutoTraverseOffMeshLinks))
            continue;
        traversal.progress += 2.0f * a.settings.maxSpeed * dt;
        // Progress ends at the link's length; a link of length 0 is a jump to its end.
        if (traversal.progress > traversal.length)
        {
            traversal.progress = traversal.length;
            // Frees the link and sets the agent walking, but the crossing's points remain, so the
            // code below still puts it at the end of the link. The next loop then includes it
            // again.
            FinishOffMeshTraversal(slot);
        }
        // The first part of the progress, ta, leads from where the agent entered to the link's
        // start, the rest over the link. Length 4 and radius 0.5 give ta = 0.6: progress 0.3 is
        // halfway to the start, and 2.3 is 1.7 of 3.4, halfway across.
        const float ta = std::fmin(0.15f * traversal.length, 2.25f * a.settings.radius);
        if (traversal.length <= 0.0f)
            a.position = traversal.end;
        else if (traversal.progress < ta)
            a.position = traversal.entry + (traversal.start - traversal.entry) * (traversal.progress / ta);
        else
            a.position = traversal.start + (traversal.end - traversal.start) * ((traversal.progress - ta) / (traversal.length - ta));
    }

    // Onto the mesh, with fresh corners.
    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        if (a.state == AgentOnOffMeshLink)
            continue;
        if (a.corridor.GetPathCount() > 0)
        {
            // Integration and the collision passes moved the agent freely. The corridor now
            // follows to that place over the mesh, and its position replaces the agent's.
            a.corridor.MovePosition(a.position, *m_Query, m_Filters[SlotOf(&a)]);
            a.position = a.corridor.GetPosition();
        }
        // Found from the final position, so that link entry in the next Update and calls in
        // between do not work with corners already passed.
        FindCorners(a);
    }

    for (int k = 0; k < n; ++k)
    {
        CrowdAgent& a = *agents[k];
        // From here on previousPosition holds no place but the velocity actually achieved, with
        // pushes and the mesh taken into account: 0.1 moved in a dt of 0.02 gives 5. The next
        // integration writes a place into it again. A dt of 0 gives zero instead of a division by
        // zero.
        a.previousPosition = dt > 0.0f ? (a.position - a.previousPosition) / dt : Vector3f(0, 0, 0);
    }
}
