#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshFormat.h"
#include "Runtime/NavMesh/NavStatus.h"
#include "Runtime/NavMesh/PathFilter.h"
#include "Runtime/NavMesh/SearchNodeHeap.h"
#include "Runtime/NavMesh/SearchNodePool.h"

class NavHeightQuery;
class TiledNavMesh;
struct NavTile;

// Flags of the points of a straightened path.
enum NavStraightPathFlags : unsigned char
{
    kStraightPathStart = 1,
    kStraightPathEnd = 2,
    kStraightPathOffMeshLink = 4,
};

// The state of a sliced path search, from BeginPathSearch to a finish.
struct PathSearchState
{
    NavStatus status;
    SearchNode* lastBestNode;
    float lastBestNodeHeuristic;
    PolygonRef startRef;
    PolygonRef endRef;
    Vector3f startPosition;
    Vector3f endPosition;
    const PathFilter* filter; // must outlive the search
};

// Every search over a mesh runs through a query object: its pools keep a sliced search's nodes
// between calls. One operation at a time, main thread only; it must be deleted before its mesh.
class NavQuery
{
public:
    NavQuery();
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    bool Init(const TiledNavMesh* mesh, int maxNodes);
    const TiledNavMesh* GetMesh() const { return m_Mesh; }
    void SetHeightQuery(const NavHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }

    // Points on polygons.
    NavStatus ClosestPointOnPolygon(PolygonRef ref, const Vector3f& position, Vector3f& closest) const;
    NavStatus ClosestPointOnPolygonBoundary(PolygonRef ref, const Vector3f& position, Vector3f& closest) const;
    NavStatus PolygonHeightAt(PolygonRef ref, const Vector3f& position, float* height) const;
    NavStatus DetailHeightAt(PolygonRef ref, const Vector3f& position, float* height) const;
    // The polygon's flags; 0 for a reference that does not resolve.
    uint32_t PolygonFlags(PolygonRef ref) const;
    bool PolygonPassesFilter(PolygonRef ref, const PathFilter& filter) const;

    // The sliced path search.
    NavStatus BeginPathSearch(PolygonRef startRef, PolygonRef endRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter);
    NavStatus ContinuePathSearch(int maxIterations, int* iterationsDone);
    NavStatus FinishPathSearch(PolygonRef* path, int* count, int capacity);
    NavStatus FinishPartialPathSearch(const PolygonRef* existing, int existingCount, PolygonRef* path, int* count, int capacity);
    const PathSearchState& GetPathSearchState() const { return m_Search; }

    NavStatus PortalBetween(PolygonRef from, PolygonRef to, Vector3f& left, Vector3f& right, unsigned char& fromType, unsigned char& toType) const;
    NavStatus StraightenPath(const Vector3f& startPosition, const Vector3f& endPosition, const PolygonRef* path, int pathCount, Vector3f* points,
                             unsigned char* flags, PolygonRef* refs, int* count, int capacity) const;

    // Spatial queries.
    NavStatus FindNearestPolygon(const Vector3f& center, const Vector3f& extents, const PathFilter& filter, PolygonRef* nearestRef,
                                 Vector3f* nearestPoint) const;
    NavStatus Raycast(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter, float* fraction,
                      Vector3f* normal, uint32_t* blockingFlags, float* cost) const;
    NavStatus RaycastCollectingPath(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter,
                                    float* fraction, Vector3f* hitPosition, Vector3f* normal, PolygonRef* path, int* count, int capacity) const;
    NavStatus SlideAlongSurface(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter,
                                Vector3f* result, PolygonRef* visited, int* visitedCount, int capacity);
    NavStatus CollectNearbyPolygons(PolygonRef startRef, const Vector3f& center, float radius, const PathFilter& filter, PolygonRef* refs,
                                    PolygonRef* parents, int* count, int capacity);
    // Segments of 6 floats (two points) each.
    NavStatus PolygonWallSegments(PolygonRef ref, const PathFilter& filter, float* segments, PolygonRef* segmentRefs, int* count, int capacity) const;
    bool PolygonEdge(PolygonRef ref, int edge, Vector3f& first, Vector3f& second) const;
    NavStatus NearestWall(PolygonRef startRef, const Vector3f& center, const PathFilter& filter, uint32_t* flags, Vector3f* normal,
                          Vector3f* hitPosition);

    const SearchNodePool& GetNodePool() const { return m_NodePool; }

private:
    NavStatus PortalPoints(PolygonRef from, const NavPolygon* fromPolygon, const NavTile* fromTile, PolygonRef to, const NavPolygon* toPolygon,
                           const NavTile* toTile, Vector3f& left, Vector3f& right) const;
    // The portal of `link`, the first link of the from-polygon to the to-polygon.
    NavStatus PortalPointsOfLink(PolygonRef from, const NavPolygon* fromPolygon, const NavTile* fromTile, const NavLink& link, const NavPolygon* toPolygon,
                                 const NavTile* toTile, Vector3f& left, Vector3f& right) const;
    // ClosestPointOnPolygon and DetailHeightAt of a reference already resolved to its tile and polygon.
    void ClosestPointOnResolvedPolygon(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const Vector3f& position, Vector3f& closest) const;
    NavStatus DetailHeightOnResolvedPolygon(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const Vector3f& position, float* height) const;
    bool PassesFilter(const NavTile* tile, const NavPolygon* polygon, const PathFilter& filter) const;
    float TravelCost(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const PathFilter& filter) const;
    // The finish of a search: towards the last best node, or, with an existing corridor, towards
    // its last polygon that the search reached.
    NavStatus FinishSearch(const PolygonRef* existing, int existingCount, PolygonRef* path, int* count, int capacity);
    // Reverses the parent chain ending at `node` in `pool` and writes it from the start.
    static NavStatus WriteChain(SearchNodePool& pool, SearchNode* node, PolygonRef* path, int* count, int capacity);
    // The link of the polygon's edge whose portal holds the crossing at segment parameter t.
    uint32_t LinkAcrossEdge(const NavTile* tile, const NavPolygon* polygon, int edge, const Vector3f& start, const Vector3f& end, float t,
                            const PathFilter* filter) const;
    void RelaxWallSearchNode(PolygonRef ref, SearchNode* parent, int edge, float key);

    const TiledNavMesh* m_Mesh;
    const NavHeightQuery* m_HeightQuery;
    PathSearchState m_Search;
    SearchNodePool m_SmallNodePool;
    SearchNodePool m_NodePool;
    SearchNodeHeap m_OpenList;
};

NavQuery* CreateNavQuery(const TiledNavMesh* mesh, int maxNodes);
void DeleteNavQuery(NavQuery* query);

// The height of the polygon's own triangle fan under the position.
NavStatus PolygonFanHeightAt(const NavTile* tile, const NavPolygon* polygon, const Vector3f& position, float* height);

// Inline: the searches filter every polygon they reach.
inline bool NavQuery::PassesFilter(const NavTile* tile, const NavPolygon* polygon, const PathFilter& filter) const
{
    if ((polygon->flags & filter.walkableMask) == 0)
        return false;
    return polygon->GetType() != kNavPolygonOffMeshLink || (polygon->LinkState() & kNavLinkActivated) != 0;
}
