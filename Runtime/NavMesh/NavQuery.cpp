#include "Runtime/NavMesh/NavQuery.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/NavHeightQuery.h"
#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
// The small pool of the short surface walks, apart from a sliced search's nodes.
const int kSmallPoolNodes = 64;
const int kSmallPoolBuckets = 32;

// A bucket for every node of the main pool (the power of two at or above the count): a search
// looks a node up for every neighbour it reaches, and with one bucket for four nodes the walks along
// the chains cost more than the rest of the lookup. Two bytes a node, cleared at each search.
int BucketCountFor(int nodes)
{
    int buckets = 1;
    while (buckets < nodes)
        buckets <<= 1;
    return buckets;
}
} // namespace

NavQuery::NavQuery() : m_Mesh(nullptr), m_HeightQuery(nullptr)
{
    std::memset(&m_Search, 0, sizeof(m_Search));
}

NavQuery::~NavQuery() = default;

bool NavQuery::Init(const TiledNavMesh* mesh, int maxNodes)
{
    m_Mesh = mesh;
    return m_SmallNodePool.Init(kSmallPoolNodes, kSmallPoolBuckets) && m_NodePool.Init(maxNodes, BucketCountFor(maxNodes)) && m_OpenList.Init(maxNodes, m_NodePool.NodeAt(0));
}

NavQuery* CreateNavQuery(const TiledNavMesh* mesh, int maxNodes)
{
    void* memory = NavAlloc(sizeof(NavQuery));
    if (memory == nullptr)
        return nullptr;
    NavQuery* query = new (memory) NavQuery();
    if (!query->Init(mesh, maxNodes))
    {
        DeleteNavQuery(query);
        return nullptr;
    }
    return query;
}

void DeleteNavQuery(NavQuery* query)
{
    if (query == nullptr)
        return;
    query->~NavQuery();
    NavFree(query);
}

namespace
{
// The point of the polygon's nearest edge (the first of the smallest distance), or false when the
// position lies inside on x/z. Inline in its callers: the searches ask it for every polygon they
// reach.
[[gnu::always_inline]] inline bool NearestEdgePoint(const NavTile* tile, const NavPolygon* polygon, const Vector3f& position, Vector3f& point)
{
    Vector3f vertices[kNavMaxPolygonVertices];
    float distances[kNavMaxPolygonVertices], parameters[kNavMaxPolygonVertices];
    const int n = polygon->vertexCount;
    for (int i = 0; i < n; ++i)
        vertices[i] = tile->Vertex(*polygon, i);
    if (DistancePointToPolygonEdges(position, vertices, n, distances, parameters))
        return false;
    int nearest = 0;
    for (int i = 1; i < n; ++i)
        if (distances[i] < distances[nearest])
            nearest = i;
    point = Lerp(vertices[nearest], vertices[NextVertexIndex(nearest, n)], parameters[nearest]);
    return true;
}
} // namespace

NavStatus NavQuery::ClosestPointOnPolygon(PolygonRef ref, const Vector3f& position, Vector3f& closest) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return StatusFailure | InvalidParam;
    ClosestPointOnResolvedPolygon(ref, tile, polygon, position, closest);
    return StatusSuccess;
}

void NavQuery::ClosestPointOnResolvedPolygon(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const Vector3f& position,
                                             Vector3f& closest) const
{
    if (polygon->GetType() == kNavPolygonOffMeshLink)
    {
        const Vector3f& v0 = tile->Vertex(*polygon, 0);
        const Vector3f& v1 = tile->Vertex(*polygon, 1);
        closest = DistanceSquared(position, v0) < DistanceSquared(position, v1) ? v0 : v1;
        return;
    }
    Vector3f point = position;
    NearestEdgePoint(tile, polygon, position, point);
    // PolygonHeightAt of a polygon that is no link: the height query's, or the detail mesh's.
    float height;
    const NavStatus status = m_HeightQuery != nullptr ? m_HeightQuery->GetHeight(ref, point, &height)
                                                      : DetailHeightOnResolvedPolygon(ref, tile, polygon, point, &height);
    float y = point.y;
    if (!NavStatusFailed(status))
        y = height;
    else if ((tile->header->flags & kNavTileHighestDetailHeight) != 0 && !NavStatusFailed(PolygonFanHeightAt(tile, polygon, point, &height)))
        y = height;
    // Component by component: a copy of the point with its height stored over y would read x and y
    // back in one wider load, which waits for both stores to retire instead of taking them forwarded.
    closest.x = point.x;
    closest.y = y;
    closest.z = point.z;
}

NavStatus NavQuery::ClosestPointOnPolygonBoundary(PolygonRef ref, const Vector3f& position, Vector3f& closest) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return StatusFailure | InvalidParam;
    Vector3f point = position;
    NearestEdgePoint(tile, polygon, position, point);
    closest = point;
    return StatusSuccess;
}

NavStatus NavQuery::PolygonHeightAt(PolygonRef ref, const Vector3f& position, float* height) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return StatusFailure | InvalidParam;
    if (polygon->GetType() == kNavPolygonOffMeshLink)
    {
        if (height != nullptr)
        {
            const Vector3f& v0 = tile->Vertex(*polygon, 0);
            const Vector3f& v1 = tile->Vertex(*polygon, 1);
            const float a = Magnitude(position - v0), b = Magnitude(position - v1);
            *height = a + b > 0.0f ? v0.y + (v1.y - v0.y) * a / (a + b) : v0.y;
        }
        return StatusSuccess;
    }
    if (m_HeightQuery != nullptr)
        return m_HeightQuery->GetHeight(ref, position, height);
    return DetailHeightAt(ref, position, height);
}

NavStatus NavQuery::DetailHeightAt(PolygonRef ref, const Vector3f& position, float* height) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return StatusFailure | InvalidParam;
    return DetailHeightOnResolvedPolygon(ref, tile, polygon, position, height);
}

NavStatus NavQuery::DetailHeightOnResolvedPolygon(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const Vector3f& position,
                                                  float* height) const
{
    const int index = int(m_Mesh->PolygonIndexOf(ref));
    const NavDetailMesh& detail = tile->detailMeshes[index];
    const bool highest = (tile->header->flags & kNavTileHighestDetailHeight) != 0;
    bool found = false;
    float best = -kNavFloatMax;
    for (int t = 0; t < detail.triangleCount; ++t)
    {
        const NavDetailTriangle& triangle = tile->detailTriangles[detail.triangleBase + t];
        Vector3f v[3];
        for (int k = 0; k < 3; ++k)
        {
            const int i = triangle.vertices[k];
            v[k] = i < polygon->vertexCount ? tile->Vertex(*polygon, i) : tile->detailVertices[detail.vertexBase + (i - polygon->vertexCount)];
        }
        float h;
        if (!HeightOnTriangle(position, v[0], v[1], v[2], h))
            continue;
        if (!highest)
        {
            if (height != nullptr)
                *height = h;
            return StatusSuccess;
        }
        if (!found || h > best)
            best = h;
        found = true;
    }
    if (!found)
        return StatusFailure | InvalidParam;
    if (height != nullptr)
        *height = best;
    return StatusSuccess;
}

NavStatus PolygonFanHeightAt(const NavTile* tile, const NavPolygon* polygon, const Vector3f& position, float* height)
{
    if (height == nullptr)
        return StatusFailure | InvalidParam;
    for (int i = 2; i < polygon->vertexCount; ++i)
        if (HeightOnTriangle(position, tile->Vertex(*polygon, 0), tile->Vertex(*polygon, i - 1), tile->Vertex(*polygon, i), *height))
            return StatusSuccess;
    return StatusFailure;
}

uint32_t NavQuery::PolygonFlags(PolygonRef ref) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return 0;
    return polygon->flags;
}

bool NavQuery::PolygonPassesFilter(PolygonRef ref, const PathFilter& filter) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return false;
    return PassesFilter(tile, polygon, filter);
}
