/*
 * Builds a tiled mesh and its search query from the serialized blob and answers ray, path, edge
 * and sampling requests on them. Loading leads to Create, which starts with Destroy, so a rebuild
 * first drops the old pair. The point queries share one pattern: snap the position to the nearest
 * polygon that passes the filter, then search from there. The mesh and the query are created and
 * deleted together, so a non-null query also means that there is a mesh.
 */
#include "Runtime/NavMesh/NavMesh.h"

#include <cmath>
#include <new>

#include "Runtime/NavMesh/NavMeshHit.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshPath.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/PathFilter.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The iterations a script's path calculation may take: all it needs within the query's nodes.
constexpr int kPathSearchIterations = 65535;

// Gives 0 both for a failed search and for one that finds nothing, so callers have a single value
// to test. The result point starts as the position itself and is thus set in either case.
PolygonRef NearestPolygon(const NavQuery& query, const Vector3f& position, const Vector3f& extents, const PathFilter& filter, Vector3f& nearest)
{
    PolygonRef ref = 0;
    nearest = position;
    if (NavStatusFailed(query.FindNearestPolygon(position, extents, filter, &ref, &nearest)))
        return 0;
    return ref;
}
} // namespace

template<class TransferFunction>
void HeightmapData::Transfer(TransferFunction& transfer)
{
    TransferVector3(transfer, position, "position");
    transfer.Transfer(terrainData, "terrainData");
}

IMPLEMENT_OBJECT_SERIALIZE(NavMesh)

template<class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    // The blob is plain bytes without object references, so the remapping walk skips it and goes
    // straight to the terrains.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_MeshData, "m_MeshData");
        transfer.Align();
    }
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

NavMesh::~NavMesh()
{
    Destroy();
}

void NavMesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    Create();
}

void NavMesh::Create()
{
    Destroy();
    if (m_MeshData.empty())
        return;
    // The nothrow form returns null when memory runs out, so that case takes the same error path
    // as bad mesh data.
    m_Mesh = new (std::nothrow) TiledNavMesh();
    bool built = m_Mesh != nullptr && !NavStatusFailed(m_Mesh->InitFromMeshData(m_MeshData.data(), m_MeshData.size()));
    if (built)
    {
        m_Query = new (std::nothrow) NavQuery();
        built = m_Query != nullptr && m_Query->Init(m_Mesh, kQueryNodes);
    }
    // A failure halfway, such as a mesh whose query could not be set up, is undone as a whole. The
    // other methods rely on this when they test the query alone.
    if (!built)
    {
        ErrorStringObject("Creating NavMesh failed", GetInstanceID());
        Destroy();
        return;
    }
    // The box for snapping positions follows the agent size in the first tile: radius 0.5 and
    // height 2 give half sizes of (0.5, 2, 0.5). Without such a tile it is 1 on each axis.
    const NavTile* first = m_Mesh->GetTileCount() > 0 ? m_Mesh->GetTile(0) : nullptr;
    if (first != nullptr && first->header != nullptr)
        m_QueryExtents = Vector3f(first->header->walkableRadius, first->header->walkableHeight, first->header->walkableRadius);
    else
        m_QueryExtents = Vector3f(1.0f, 1.0f, 1.0f);
}

void NavMesh::Destroy()
{
    // The manager must be told while the mesh still exists. It may itself be gone already, and
    // then there is nobody to tell.
    if (m_Mesh != nullptr)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnloadMesh(m_Mesh);
    // The query was initialised on the mesh, so it goes first.
    delete m_Query;
    delete m_Mesh;
    m_Query = nullptr;
    m_Mesh = nullptr;
}

void NavMesh::NoRaycastHit(const Vector3f& source, const Vector3f& target, NavMeshHit& hit)
{
    hit.position = target;
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = Magnitude(target - source);
    hit.mask = 0;
    hit.hit = 0;
}

// The mask is left as it was; SamplePosition clears it separately.
void NavMesh::NoPositionHit(NavMeshHit& hit)
{
    hit.position = Vector3f(INFINITY, INFINITY, INFINITY);
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = INFINITY;
    hit.hit = 0;
}

// False has two meanings: nothing blocks the way, with hit filled in for the target, or no ray
// could be cast, with hit untouched. A caller that reads hit after false has to fill it
// beforehand, for example with NoRaycastHit.
bool NavMesh::Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& hit, const PathFilter& filter) const
{
    if (m_Query == nullptr)
        return false;
    Vector3f nearest;
    const PolygonRef start = NearestPolygon(*m_Query, source, m_QueryExtents, filter, nearest);
    if (start == 0)
        return false;
    float t = 0.0f;
    Vector3f normal(0, 0, 0);
    uint32_t blocking = 0;
    if (NavStatusFailed(m_Query->Raycast(start, nearest, target, filter, &t, &normal, &blocking, nullptr)))
        return false;
    // t is the fraction of the way from the snapped start to the target, and 1 or more means the
    // ray arrived. From x 0 to x 10, t 0.25 puts the hit at 2.5.
    const bool blocked = t < 1.0f;
    hit.position = blocked ? nearest + (target - nearest) * t : target;
    hit.mask = blocked ? int32_t(blocking) : 0;
    hit.hit = blocked ? 1 : 0;
    hit.normal = normal;
    // Measured from the caller's source, so the step to the snapped start is included.
    hit.distance = Magnitude(hit.position - source);
    return blocked;
}

int NavMesh::CalculatePath(const Vector3f& source, const Vector3f& target, const PathFilter& filter, NavMeshPath& path) const
{
    if (m_Query == nullptr)
        return 0;
    // Just the mask of the caller's filter is taken over. The costs come from the layer table, or
    // stay at the new filter's defaults when there is no table.
    PathFilter costed(filter.walkableMask);
    if (const NavMeshLayers* layers = GetNavMeshLayers())
        for (int layer = 0; layer < kNavLayerCount; ++layer)
            costed.costs[layer] = layers->GetLayerCost(layer);
    Vector3f end, start;
    const PolygonRef endRef = NearestPolygon(*m_Query, target, m_QueryExtents, costed, end);
    // The start is looked up only when the end was found. If either is missing, path keeps its old
    // contents.
    const PolygonRef startRef = endRef != 0 ? NearestPolygon(*m_Query, source, m_QueryExtents, costed, start) : 0;
    if (endRef == 0 || startRef == 0)
        return 0;
    int count = 0;
    // Each step runs only if the ones before it succeeded, because a true failed short-circuits
    // the call.
    bool failed = NavStatusFailed(m_Query->BeginPathSearch(startRef, endRef, start, end, costed));
    failed = failed || NavStatusFailed(m_Query->ContinuePathSearch(kPathSearchIterations, nullptr));
    failed = failed || NavStatusFailed(m_Query->FinishPathSearch(path.polygons, &count, NavMeshPath::kMaxPolygons));
    failed = failed || count <= 0;
    if (failed)
        count = 0;
    // The stamp ties the polygon refs to this state of the mesh, so a later change can be noticed
    // by comparing counters.
    path.changeStamp = m_Mesh->GetChangeCounter();
    path.polygonCount = count;
    path.startPosition = start;
    path.endPosition = end;
    // A path that ends on another polygon than the requested one is partial. Testing failed first
    // matters: the count is 0 then, and polygons[count - 1] would read before the array.
    path.status = failed ? kPathInvalid : (path.polygons[count - 1] != endRef ? kPathPartial : kPathComplete);
    return count;
}

bool NavMesh::FindClosestEdge(const Vector3f& position, NavMeshHit& hit, const PathFilter& filter) const
{
    if (m_Query == nullptr)
        return false;
    Vector3f nearest;
    const PolygonRef start = NearestPolygon(*m_Query, position, m_QueryExtents, filter, nearest);
    if (start == 0)
        return false;
    uint32_t flags = 0;
    Vector3f normal(0, 0, 0), wall = nearest;
    // The wall point starts as the snapped position, and hit is filled in even when no wall is
    // found; hit.hit and the return value tell the cases apart.
    const bool found = !NavStatusFailed(m_Query->NearestWall(start, nearest, filter, &flags, &normal, &wall));
    hit.position = wall;
    hit.normal = normal;
    hit.mask = int32_t(flags);
    hit.distance = Magnitude(wall - position);
    hit.hit = found ? 1 : 0;
    return found;
}

bool NavMesh::SamplePosition(const Vector3f& position, NavMeshHit& hit, const PathFilter& filter, float maxDistance) const
{
    if (m_Query == nullptr)
        return false;
    Vector3f nearest;
    const PolygonRef ref = NearestPolygon(*m_Query, position, Vector3f(maxDistance, maxDistance, maxDistance), filter, nearest);
    const float distance = Magnitude(nearest - position);
    // The search box reaches farther at its corners than maxDistance, so the real distance is
    // tested as well: with 1, a point 0.9 away on each axis is inside the box but about 1.56 off.
    // Written as a negated comparison, the test also rejects a distance that is not a number.
    if (ref == 0 || !(distance <= maxDistance))
    {
        NoPositionHit(hit);
        hit.mask = 0;
        return false;
    }
    hit.position = nearest;
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = distance;
    hit.mask = int32_t(m_Query->PolygonFlags(ref));
    hit.hit = 1;
    return true;
}

void NavMesh::Triangulate(std::vector<Vector3f>& vertices, std::vector<int>& indices) const
{
    vertices.clear();
    indices.clear();
    if (m_Query == nullptr)
        return;
    for (int s = 0; s < m_Mesh->GetSlotCount(); ++s)
    {
        const NavTile* tile = m_Mesh->GetTile(s);
        if (tile->header == nullptr)
            continue;
        const PolygonRef base = m_Mesh->PolygonRefBase(tile);
        for (int i = 0; i < tile->header->polygonCount; ++i)
        {
            const NavPolygon& polygon = tile->polygons[i];
            // Polygons with two vertices, such as off-mesh links, have no area to triangulate.
            if (polygon.vertexCount <= 2)
                continue;
            const int first = int(vertices.size());
            for (int k = 0; k < polygon.vertexCount; ++k)
            {
                Vector3f v = tile->Vertex(polygon, k);
                float height = v.y;
                // The vertex keeps its own height when the query has none for it. The ref is the
                // tile's base combined with the polygon's index in the tile.
                if (!NavStatusFailed(m_Query->PolygonHeightAt(base | PolygonRef(i), v, &height)))
                    v.y = height;
                vertices.push_back(v);
            }
            // Five vertices starting at index 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
            // Vertices are not shared between polygons, so first is all the fan needs.
            for (int k = 2; k < polygon.vertexCount; ++k)
            {
                indices.push_back(first);
                indices.push_back(first + k - 1);
                indices.push_back(first + k);
            }
        }
    }
}

// Works from the polygons and end points stored in path, without a new search. The two null
// arguments leave out per-corner data that the caller has no room for.
int NavMeshPath::CalculateCorners(const NavMesh& mesh, const NavMeshPath& path, Vector3f* corners, int maxCorners)
{
    const NavQuery* query = mesh.GetNavQuery();
    if (query == nullptr || path.polygonCount <= 0)
        return 0;
    int count = 0;
    if (NavStatusFailed(query->StraightenPath(path.startPosition, path.endPosition, path.polygons, path.polygonCount, corners, nullptr, nullptr,
                                              &count, maxCorners)))
        return 0;
    return count;
}

void RegisterNavMeshClassID()
{
    RegisterClassCallbacks(NavMesh::kClassID, [] { RegisterEngineClass<NavMesh>(); }, nullptr, nullptr, nullptr);
}
