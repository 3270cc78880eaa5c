// Questions of place on the mesh: the nearest polygon, the two ray walks, sliding along the
// surface, the polygons around a point, wall segments and the nearest wall.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
// The first-in first-out queues of the surface walks.
const int kWalkQueueSize = 48;
// Link targets considered across one tile-border edge by the slide.
const int kMaxBorderNeighbours = 8;
// Wall intervals of one tile-border edge.
const int kMaxWallIntervals = 16;
// A ray walk never visits more polygons than this (a guard against cycles in bad data).
const int kMaxRayPolygons = 1 << 16;

// The state of one nearest-polygon search.
struct NearestPolygonSearch
{
    Vector3f center;
    Vector3f nearest;
    Vector3f boxMin, boxMax;
    // Squared distance from center to nearest, so comparing candidates needs no square root. It
    // starts at kNavFloatMax, and a bestRef of 0 means nothing has been found yet.
    float bestDistance;
    PolygonRef bestRef;
    const PathFilter* filter;
    const NavQuery* query;
    const TiledNavMesh* mesh;

    // Called for each polygon the mesh reports inside the box. A polygon that fails the filter, or
    // whose closest point can't be computed, is skipped without ending the search.
    void TestPolygon(PolygonRef ref)
    {
        if (!query->PolygonPassesFilter(ref, *filter))
            return;
        Vector3f point;
        if (NavStatusFailed(query->ClosestPointOnPolygon(ref, center, point)))
            return;
        const float d = DistanceSquared(point, center);
        // The strict comparison keeps the first polygon found when two are equally near, so the
        // order in which tiles are visited decides ties.
        if (d < bestDistance)
        {
            bestDistance = d;
            bestRef = ref;
            nearest = point;
        }
    }

    // Cuts the box down to the cube around center that could still hold something nearer. The box
    // only ever gets smaller, because each side is combined with its old value. With center x 10,
    // a box of 5 to 15 and a best squared distance of 4, r is 2 and the x range becomes 8 to 12.
    void ShrinkBox()
    {
        // Without a result bestDistance is still kNavFloatMax, so there is no useful radius to
        // shrink to.
        if (bestRef == 0)
            return;
        const float r = std::sqrt(bestDistance);
        for (int a = 0; a < 3; ++a)
        {
            boxMin[a] = std::fmax(boxMin[a], center[a] - r);
            boxMax[a] = std::fmin(boxMax[a], center[a] + r);
        }
    }

    void SearchTile(const NavTile* tile)
    {
        // The box is shrunk after the whole tile has been visited, so the gain applies to the next
        // tile rather than to the rest of this one.
        mesh->VisitPolygonsInTileBox(tile, boxMin, boxMax, [this](PolygonRef ref) { TestPolygon(ref); });
        ShrinkBox();
    }

    // One cell can hold several tiles. They are searched one after another, each with the box left
    // by the one before.
    void SearchTileColumn(int x, int y)
    {
        const NavTile* tiles[kNavMaxTilesInCell];
        const int count = mesh->CollectTilesAt(x, y, tiles, kNavMaxTilesInCell);
        for (int i = 0; i < count; ++i)
            SearchTile(tiles[i]);
    }

    // The cell that holds center goes first, since a hit there usually shrinks the box and leaves
    // fewer cells to visit. The cell range must therefore be computed after that first search, not
    // before it.
    void Run()
    {
        int cx, cy;
        mesh->TileCoordsOf(center, cx, cy);
        SearchTileColumn(cx, cy);
        int x0, y0, x1, y1;
        mesh->TileCoordsOf(boxMin, x0, y0);
        mesh->TileCoordsOf(boxMax, x1, y1);
        // A range of one cell has already been searched above. An inverted range, as negative
        // extents can give, holds nothing more to visit.
        if ((x0 == x1 && y0 == y1) || y1 < y0 || x1 < x0)
            return;
        // A box over more cells than the mesh has tiles: visit the tiles inside it, in slot order,
        // instead of every cell.
        // Each side is at most 2^32 cells, so the product is taken only once both are known small.
        const int64_t width = int64_t(x1) - x0 + 1, height = int64_t(y1) - y0 + 1, slots = mesh->GetSlotCount();
        // With 100 slots, a range of 6 by 20 cells gives 120 and takes the slot scan, while 6 by
        // 10 gives 60 and walks the cells. The two single-side tests come first so that the
        // product can't overflow.
        if (width > slots || height > slots || width * height > slots)
        {
            for (int s = 0; s < mesh->GetSlotCount(); ++s)
            {
                const NavTile* tile = mesh->GetTile(s);
                // A slot with a null header holds no tile. The center cell is left out because its
                // tiles were searched at the start.
                if (tile->header != nullptr && tile->header->y >= y0 && tile->header->y <= y1 && tile->header->x >= x0 && tile->header->x <= x1 &&
                    !(tile->header->x == cx && tile->header->y == cy))
                    SearchTile(tile);
            }
            return;
        }
        // The counters are 64-bit so that the loops still end when x1 or y1 is the largest int; a
        // 32-bit counter would overflow on its last increment.
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                if (!(x == cx && y == cy))
                    SearchTileColumn(int(x), int(y));
    }
};

// A queue of nodes, first in first out, of the surface walks.
struct WalkQueue
{
    // The array is not circular: slots before head are not reused. The limit of 48 therefore
    // counts all pushes during one walk, not the nodes waiting at one time.
    SearchNode* nodes[kWalkQueueSize];
    int head = 0, tail = 0;
    bool Empty() const { return head == tail; }
    bool Full() const { return tail >= kWalkQueueSize; }
    // Neither Push nor Pop checks bounds. The caller must test Full before pushing and Empty
    // before popping, except for the first push into a new queue.
    void Push(SearchNode* node) { nodes[tail++] = node; }
    SearchNode* Pop() { return nodes[head++]; }
};

// Unit normal of edge a-b in the x/z plane, ignoring height. For a = (0, 0, 0) and b = (2, 0, 0)
// it is (0, 0, -1), and swapping the ends reverses it. An edge with no length in x/z gives the
// zero vector instead of a division by zero.
Vector3f WallNormal(const Vector3f& a, const Vector3f& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    return length > 0.0f ? Vector3f(dz / length, 0.0f, -dx / length) : Vector3f(0.0f, 0.0f, 0.0f);
}

// The point of segment a-b nearest to p by the x/z parameter, interpolated in 3-D.
Vector3f NearestPointOnEdge(const Vector3f& p, const Vector3f& a, const Vector3f& b)
{
    float t;
    DistancePointSegmentSquared2D(p, a, b, t);
    return Lerp(a, b, t);
}
} // namespace

// The extents are half sizes, added on both sides of center. The status is success even when no
// polygon lies in the box, so callers must check for a ref of 0. Either output pointer may be
// null.
NavStatus NavQuery::FindNearestPolygon(const Vector3f& center, const Vector3f& extents, const PathFilter& filter, PolygonRef* nearestRef,
                                       Vector3f* nearestPoint) const
{
    NearestPolygonSearch search;
    search.center = center;
    search.nearest = center;
    search.boxMin = center - extents;
    search.boxMax = center + extents;
    search.bestDistance = kNavFloatMax;
    search.bestRef = 0;
    search.filter = &filter;
    search.query = this;
    search.mesh = m_Mesh;
    search.Run();
    if (nearestRef != nullptr)
        *nearestRef = search.bestRef;
    // When nothing was found, the caller's point is left as it was.
    if (nearestPoint != nullptr && search.bestRef != 0)
        *nearestPoint = search.nearest;
    return StatusSuccess;
}

// Returns the index, in the tile's link array, of the first link on this edge that the segment
// start-end can pass through at fraction t, or kNavNoLink. A null filter accepts links whatever
// their target. With a filter, off-mesh links and polygons without a walkable flag are passed
// over.
uint32_t NavQuery::LinkAcrossEdge(const NavTile* tile, const NavPolygon* polygon, int edge, const Vector3f& start, const Vector3f& end, float t,
                                  const PathFilter* filter) const
{
    const Vector3f& a = tile->Vertex(*polygon, edge);
    const Vector3f& b = tile->Vertex(*polygon, (edge + 1) % polygon->vertexCount);
    for (uint32_t i = polygon->firstLink; i != uint32_t(kNavNoLink); i = tile->links[i].next)
    {
        const NavLink& link = tile->links[i];
        if (link.edge != edge)
            continue;
        if (filter != nullptr)
        {
            const NavTile* targetTile;
            const NavPolygon* target;
            m_Mesh->ResolvePolygonRefUnchecked(link.target, &targetTile, &target);
            if (target->GetType() == kNavPolygonOffMeshLink || (target->flags & filter->walkableMask) == 0)
                continue;
        }
        // A link inside the tile, or one whose portal spans the full 0 to 255, covers the whole
        // edge, so the crossing point need not be compared.
        if (link.side == kNavSideInsideTile || (link.portalMin == 0 && link.portalMax == 255))
            return i;
        // A partial portal is compared along the axis its tile border runs on: z for sides 0 and
        // 4, x for sides 2 and 6. Links on other sides are not matched here.
        int axis;
        if (link.side == 0 || link.side == 4)
            axis = 2;
        else if (link.side == 2 || link.side == 6)
            axis = 0;
        else
            continue;
        const float crossing = start[axis] + (end[axis] - start[axis]) * t;
        // The portal limits are bytes that divide the edge into 255 parts. On an edge running from
        // z 0 to z 10, a portal of 51 to 102 covers z 2 to 4, so a crossing at z 3 takes this
        // link.
        const float lo = a[axis] + (b[axis] - a[axis]) * (link.portalMin / 255.0f);
        const float hi = a[axis] + (b[axis] - a[axis]) * (link.portalMax / 255.0f);
        // The edge may run in either direction along the axis, so lo can be the larger of the two;
        // fmin and fmax put them in order.
        if (crossing >= std::fmin(lo, hi) && crossing <= std::fmax(lo, hi))
            return i;
    }
    return uint32_t(kNavNoLink);
}

// Walks from polygon to polygon along the ray in x/z, ignoring height. A blocked ray still returns
// success: fraction is 1 when the end was reached and otherwise tells where the ray stopped. Each
// output pointer may be null, and none is written when the start ref is invalid.
NavStatus NavQuery::Raycast(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter, float* fraction,
                            Vector3f* normal, uint32_t* blockingFlags, float* cost) const
{
    if (startRef == 0 || !m_Mesh->IsPolygonRefValid(startRef))
        return StatusFailure | InvalidParam;
    float t = 0.0f, total = 0.0f;
    uint32_t blocking = 0;
    Vector3f n(0.0f, 0.0f, 0.0f);
    const float dx = endPosition.x - startPosition.x, dz = endPosition.z - startPosition.z;
    const float lengthSquared = dx * dx + dz * dz;
    const float length = std::sqrt(lengthSquared);
    // The sign of side tells on which side of the ray's line a point lies. The value of along,
    // divided by lengthSquared, is the point's fraction along the ray.
    auto side = [&](const Vector3f& v) { return -dz * (v.x - startPosition.x) + dx * (v.z - startPosition.z); };
    auto along = [&](const Vector3f& v) { return dx * (v.x - startPosition.x) + dz * (v.z - startPosition.z); };

    PolygonRef current = startRef;
    bool reachedEnd = false;
    // A current of 0 means the last edge led nowhere. The loop then ends with blocking still 0,
    // which separates a solid border from a polygon refused by the filter.
    for (int step = 0; current != 0 && step < kMaxRayPolygons; ++step)
    {
        const NavTile* tile;
        const NavPolygon* polygon;
        m_Mesh->ResolvePolygonRefUnchecked(current, &tile, &polygon);
        // The filter is tested on entering a polygon, the start included. At that moment t and n
        // still describe the edge just crossed, which is where the ray is blocked.
        if (!PassesFilter(tile, polygon, filter))
        {
            blocking = polygon->flags;
            break;
        }
        // An exit of 1 means the ray ends in this polygon, unless an edge below is crossed
        // earlier. A ray of zero length crosses no edge and so counts as arriving.
        float exit = 1.0f;
        PolygonRef next = 0;
        const int count = polygon->vertexCount;
        for (int i = 0, j = count - 1; i < count; j = i++)
        {
            const Vector3f& vj = tile->Vertex(*polygon, j);
            const Vector3f& vi = tile->Vertex(*polygon, i);
            const float sj = side(vj), si = side(vi);
            // Only edges passing from the positive to the negative side are exits; those crossed
            // the other way are where the ray comes in. One end must be more than 0.0001 off the
            // line, which skips edges lying along the ray and keeps sj - si above zero for the
            // division.
            if (!((sj > 0.0001f && si <= 0.0f) || (sj >= 0.0f && si < -0.0001f)))
                continue;
            // Interpolates along to the point where side is zero. For a ray from the origin to x
            // 10 and an edge from (4, 1) to (6, -1) in x/z, side gives 10 and -10 and along gives
            // 40 and 60. The crossing is at 1000 / 20 = 50, and 50 / 100 gives f = 0.5.
            const float f = lengthSquared > 0.0f ? ((along(vi) * sj - si * along(vj)) / (sj - si)) / lengthSquared : 0.0f;
            // An exit at the same fraction replaces one that leads nowhere (as at the start).
            if (!(f < exit || (f == exit && next == 0)))
                continue;
            exit = f;
            // No filter is passed, so a refused polygon is still entered and its flags can be
            // reported on the next step.
            const uint32_t link = LinkAcrossEdge(tile, polygon, j, startPosition, endPosition, f, nullptr);
            next = link != uint32_t(kNavNoLink) ? tile->links[link].target : 0;
            // The same direction as WallNormal gives, but left unscaled; it is normalized once,
            // after the walk.
            n = Vector3f(vi.z - vj.z, 0.0f, vj.x - vi.x);
        }
        // The stretch inside this polygon, weighted by its area cost: a ray of length 10 from
        // fraction 0.25 to 0.5 at cost 2 adds 5. This must come before t is moved to the exit. The
        // mask keeps the index below kNavLayerCount.
        total += length * (exit - t) * filter.costs[polygon->GetArea() & (kNavLayerCount - 1)];
        if (exit > 0.9999f)
        {
            t = 1.0f;
            n = Vector3f(0.0f, 0.0f, 0.0f);
            reachedEnd = true;
            break;
        }
        // A start slightly outside its polygon can give a negative exit, so the fraction is held
        // at zero or above.
        t = std::fmax(0.0f, exit);
        current = next;
    }
    if (!reachedEnd)
        n = NormalizeSafe(n);
    if (fraction != nullptr)
        *fraction = t;
    if (normal != nullptr)
        *normal = n;
    if (blockingFlags != nullptr)
        *blockingFlags = blocking;
    if (cost != nullptr)
        *cost = total;
    return StatusSuccess;
}

// Like Raycast, but it records the polygons passed and reports arrival as a fraction of
// kNavFloatMax, not 1. The start polygon itself is not filtered; later ones are, through
// LinkAcrossEdge. The fraction, normal and hitPosition pointers must not be null, while count may
// be.
NavStatus NavQuery::RaycastCollectingPath(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter,
                                          float* fraction, Vector3f* hitPosition, Vector3f* normal, PolygonRef* path, int* count, int capacity) const
{
    *fraction = 0.0f;
    if (count != nullptr)
        *count = 0;
    if (startRef == 0 || !m_Mesh->IsPolygonRefValid(startRef))
        return StatusFailure | InvalidParam;
    *normal = Vector3f(0.0f, 0.0f, 0.0f);
    *hitPosition = startPosition;
    NavStatus status = StatusSuccess;
    int n = 0;
    PolygonRef current = startRef;
    for (int step = 0; current != 0 && step < kMaxRayPolygons; ++step)
    {
        const NavTile* tile;
        const NavPolygon* polygon;
        m_Mesh->ResolvePolygonRefUnchecked(current, &tile, &polygon);
        Vector3f vertices[kNavMaxPolygonVertices];
        const int vertexCount = polygon->vertexCount;
        for (int i = 0; i < vertexCount; ++i)
            vertices[i] = tile->Vertex(*polygon, i);
        float tmin, tmax;
        int entering, leaving;
        // A clipping failure, with or without a leaving edge, ends the walk as blocked.
        if (!IntersectSegmentWithPolygon2D(startPosition, endPosition, vertices, vertexCount, tmin, tmax, entering, leaving))
            break;
        *fraction = std::fmax(*fraction, tmax);
        // A full path does not stop the walk. The remaining polygons go unrecorded, but the
        // fraction and the hit are still worked out.
        if (n < capacity)
            path[n++] = current;
        else
            status |= BufferTooSmall;
        // No leaving edge means the segment ends inside this polygon. hitPosition keeps the start
        // position and normal stays zero, as nothing was hit.
        if (leaving == -1)
        {
            *fraction = kNavFloatMax;
            break;
        }
        const uint32_t link = LinkAcrossEdge(tile, polygon, leaving, startPosition, endPosition, tmax, &filter);
        if (link != uint32_t(kNavNoLink))
        {
            current = tile->links[link].target;
            continue;
        }
        const Vector3f& a = vertices[leaving];
        const Vector3f& b = vertices[(leaving + 1) % vertexCount];
        *normal = WallNormal(a, b);
        const float x = startPosition.x + (endPosition.x - startPosition.x) * *fraction;
        const float z = startPosition.z + (endPosition.z - startPosition.z) * *fraction;
        const float ex = b.x - a.x, ez = b.z - a.z;
        const float e = ex * ex + ez * ez;
        // The height comes from the wall edge, not from the ray, by projecting the hit onto the
        // edge in x/z. On an edge from (0, 1, 0) to (4, 3, 0), a hit at x 1 is a quarter of the
        // way along and gets y 1.5. An edge with no x/z length gives a.y.
        const float y = e > 0.0f ? a.y + ((x - a.x) * ex + (z - a.z) * ez) / e * (b.y - a.y) : a.y;
        *hitPosition = Vector3f(x, y, z);
        break;
    }
    if (count != nullptr)
        *count = n;
    return status;
}

// Searches breadth first from the start polygon for one that contains the end position. If none is
// reached, the result is the closest point, in x/z, on the edges of the polygons visited. The
// small node pool is cleared and reused, so anything an earlier query left there is lost.
NavStatus NavQuery::SlideAlongSurface(PolygonRef startRef, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter,
                                      Vector3f* result, PolygonRef* visited, int* visitedCount, int capacity)
{
    *visitedCount = 0;
    if (startRef == 0 || !m_Mesh->IsPolygonRefValid(startRef))
        return StatusFailure | InvalidParam;
    if (!PolygonPassesFilter(startRef, filter))
        return StatusFailure;

    m_SmallNodePool.Clear();
    SearchNode* start = m_SmallNodePool.Acquire(startRef);
    // Closed here means already queued, which stops a polygon from being queued twice. The start
    // has no parent index, and that marks the root of the chain.
    start->parentAndFlags = SearchNode::kClosed;
    WalkQueue queue;
    queue.Push(start);
    // The walk crosses only edges that touch a circle around the middle of the move. For a move
    // from x 0 to x 4 the center is x 2 and the radius 2.001. The small margin keeps edges through
    // the end points inside, even for a move of zero length.
    const Vector3f circleCenter = (startPosition + endPosition) * 0.5f;
    const float radius = Magnitude(endPosition - startPosition) * 0.5f + 0.001f;
    const float radiusSquared = radius * radius;
    Vector3f best = startPosition;
    float bestDistance = kNavFloatMax;
    SearchNode* bestNode = nullptr;

    while (!queue.Empty())
    {
        SearchNode* node = queue.Pop();
        const NavTile* tile;
        const NavPolygon* polygon;
        m_Mesh->ResolvePolygonRefUnchecked(node->ref, &tile, &polygon);
        Vector3f vertices[kNavMaxPolygonVertices];
        const int n = polygon->vertexCount;
        for (int i = 0; i < n; ++i)
            vertices[i] = tile->Vertex(*polygon, i);
        // The end position is taken whole, with its own height; it is not dropped onto the
        // polygon.
        if (PointInConvexPolygon2D(endPosition, vertices, n))
        {
            bestNode = node;
            best = endPosition;
            break;
        }
        for (int i = 0, j = n - 1; i < n; j = i++)
        {
            float t;
            const float d = DistancePointSegmentSquared2D(endPosition, vertices[j], vertices[i], t);
            if (d < bestDistance)
            {
                bestDistance = d;
                best = Lerp(vertices[j], vertices[i], t);
                bestNode = node;
            }
            PolygonRef neighbours[kMaxBorderNeighbours];
            int neighbourCount = 0;
            // 0 is a solid edge. With the kNavExternalLink bit set, the neighbours are found
            // through the links, and several may share the edge. Otherwise the code is a polygon
            // index in this tile plus one, so 5 means polygon 4.
            const uint16_t code = polygon->neighbours[j];
            if (code & kNavExternalLink)
            {
                for (uint32_t k = polygon->firstLink; k != uint32_t(kNavNoLink) && neighbourCount < kMaxBorderNeighbours; k = tile->links[k].next)
                    if (tile->links[k].edge == j && tile->links[k].target != 0 && PolygonPassesFilter(tile->links[k].target, filter))
                        neighbours[neighbourCount++] = tile->links[k].target;
            }
            else if (code != 0)
            {
                const PolygonRef ref = m_Mesh->PolygonRefBase(tile) | PolygonRef(code - 1);
                if (PolygonPassesFilter(ref, filter))
                    neighbours[neighbourCount++] = ref;
            }
            for (int k = 0; k < neighbourCount; ++k)
            {
                SearchNode* next = m_SmallNodePool.Acquire(neighbours[k]);
                // A null node means the pool is used up; the walk then goes on with the nodes it
                // already has.
                if (next == nullptr || next->IsClosed())
                    continue;
                float s;
                if (DistancePointSegmentSquared2D(circleCenter, vertices[j], vertices[i], s) > radiusSquared)
                    continue;
                // The distance and queue tests come before the node is marked closed, so a polygon
                // refused at one edge may still be entered through another.
                if (queue.Full())
                    continue;
                // The parent's index is stored plus one, leaving 0 to mean no parent.
                next->parentAndFlags = SearchNode::kClosed | (m_SmallNodePool.IndexOf(node) + 1);
                queue.Push(next);
            }
        }
    }

    NavStatus status = StatusSuccess;
    if (bestNode != nullptr)
        status |= WriteChain(m_SmallNodePool, bestNode, visited, visitedCount, capacity);
    *result = best;
    return status;
}

// Collects polygons breadth first through portals that come within radius of center in x/z. The
// start polygon is stored first, without a filter test, and has parent 0. The parents array may be
// null.
NavStatus NavQuery::CollectNearbyPolygons(PolygonRef startRef, const Vector3f& center, float radius, const PathFilter& filter, PolygonRef* refs,
                                          PolygonRef* parents, int* count, int capacity)
{
    *count = 0;
    if (startRef == 0 || !m_Mesh->IsPolygonRefValid(startRef))
        return StatusFailure | InvalidParam;
    m_SmallNodePool.Clear();
    SearchNode* start = m_SmallNodePool.Acquire(startRef);
    start->parentAndFlags = SearchNode::kClosed;
    WalkQueue queue;
    queue.Push(start);
    NavStatus status = StatusSuccess;
    int n = 0;
    if (capacity >= 1)
    {
        refs[n] = startRef;
        if (parents != nullptr)
            parents[n] = 0;
        ++n;
    }
    else
        status |= BufferTooSmall;
    const float radiusSquared = radius * radius;

    while (!queue.Empty())
    {
        SearchNode* node = queue.Pop();
        const NavTile* tile;
        const NavPolygon* polygon;
        m_Mesh->ResolvePolygonRefUnchecked(node->ref, &tile, &polygon);
        for (uint32_t i = polygon->firstLink; i != uint32_t(kNavNoLink); i = tile->links[i].next)
        {
            const PolygonRef targetRef = tile->links[i].target;
            if (targetRef == 0)
                continue;
            SearchNode* next = m_SmallNodePool.Acquire(targetRef);
            if (next == nullptr || next->IsClosed())
                continue;
            const NavTile* targetTile;
            const NavPolygon* target;
            m_Mesh->ResolvePolygonRefUnchecked(targetRef, &targetTile, &target);
            if (target->GetType() == kNavPolygonOffMeshLink || (target->flags & filter.walkableMask) == 0)
                continue;
            Vector3f left, right;
            if (NavStatusFailed(PortalPoints(node->ref, polygon, tile, targetRef, target, targetTile, left, right)))
                continue;
            float t;
            if (DistancePointSegmentSquared2D(center, left, right, t) > radiusSquared)
                continue;
            // Marked before the overlap test, so a polygon dropped for overlapping is not tried
            // again from another neighbour.
            next->parentAndFlags = SearchNode::kClosed | (m_SmallNodePool.IndexOf(node) + 1);

            // Drop a polygon that overlaps a result not linked from the current polygon (another layer).
            Vector3f targetVertices[kNavMaxPolygonVertices];
            for (int k = 0; k < target->vertexCount; ++k)
                targetVertices[k] = targetTile->Vertex(*target, k);
            bool overlaps = false;
            // Each candidate is compared with the results stored so far, so the work grows with
            // the square of their number. Results linked from the current polygon are exempt.
            for (int r = 0; r < n && !overlaps; ++r)
            {
                bool linked = false;
                for (uint32_t k = polygon->firstLink; k != uint32_t(kNavNoLink); k = tile->links[k].next)
                    if (tile->links[k].target == refs[r])
                    {
                        linked = true;
                        break;
                    }
                if (linked)
                    continue;
                const NavTile* resultTile;
                const NavPolygon* result;
                m_Mesh->ResolvePolygonRefUnchecked(refs[r], &resultTile, &result);
                Vector3f resultVertices[kNavMaxPolygonVertices];
                for (int k = 0; k < result->vertexCount; ++k)
                    resultVertices[k] = resultTile->Vertex(*result, k);
                overlaps = PolygonsOverlap2D(targetVertices, target->vertexCount, resultVertices, result->vertexCount);
            }
            if (overlaps)
                continue;
            if (n < capacity)
            {
                refs[n] = targetRef;
                if (parents != nullptr)
                    parents[n] = node->ref;
                ++n;
            }
            else
                status |= BufferTooSmall;
            // With the queue full, the polygon stays in the results but its own neighbours are not
            // explored from it.
            if (!queue.Full())
                queue.Push(next);
        }
    }
    *count = n;
    return status;
}

namespace
{
struct WallInterval
{
    PolygonRef ref;
    // Positions on the edge in 255ths. They are signed 16-bit because the end markers use -1 and
    // 256, outside the byte range of a portal.
    int16_t lo, hi;
};

// Keeps the intervals in ascending order by shifting later ones up. Given 0-100 and 200-255, a new
// 100-200 passes the first, as 0 is below 200, and stops at the second, so it lands between them.
// Once 16 are held, further ones are ignored, which leaves room for the two end markers.
void InsertWallInterval(WallInterval* intervals, int& count, int lo, int hi, PolygonRef ref)
{
    if (count >= kMaxWallIntervals)
        return;
    int at = 0;
    while (at < count && intervals[at].lo < hi)
        ++at;
    for (int k = count; k > at; --k)
        intervals[k] = intervals[k - 1];
    intervals[at] = {ref, int16_t(lo), int16_t(hi)};
    ++count;
}
} // namespace

// Writes each segment as six floats, first end then second. With segmentRefs null only walls are
// stored; otherwise passages are stored too, with the ref of the polygon behind them, and walls
// get 0. The count is what was stored, not what would have been needed.
NavStatus NavQuery::PolygonWallSegments(PolygonRef ref, const PathFilter& filter, float* segments, PolygonRef* segmentRefs, int* count,
                                        int capacity) const
{
    *count = 0;
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)))
        return StatusFailure | InvalidParam;
    NavStatus status = StatusSuccess;
    int n = 0;
    const bool portals = segmentRefs != nullptr;
    auto store = [&](const Vector3f& a, const Vector3f& b, PolygonRef segmentRef) {
        if (n >= capacity)
        {
            status |= BufferTooSmall;
            return;
        }
        std::memcpy(&segments[n * 6], &a, sizeof(a));
        std::memcpy(&segments[n * 6 + 3], &b, sizeof(b));
        if (portals)
            segmentRefs[n] = segmentRef;
        ++n;
    };
    const int vertexCount = polygon->vertexCount;
    for (int i = 0, j = vertexCount - 1; i < vertexCount; j = i++)
    {
        const Vector3f& vj = tile->Vertex(*polygon, j);
        const Vector3f& vi = tile->Vertex(*polygon, i);
        const uint16_t code = polygon->neighbours[j];
        if (code & kNavExternalLink)
        {
            WallInterval intervals[kMaxWallIntervals + 2];
            int intervalCount = 0;
            for (uint32_t k = polygon->firstLink; k != uint32_t(kNavNoLink); k = tile->links[k].next)
            {
                const NavLink& link = tile->links[k];
                // A link the filter refuses adds no interval, so its stretch of the edge shows up
                // as a gap and becomes wall.
                if (link.edge != j || link.target == 0 || !PolygonPassesFilter(link.target, filter))
                    continue;
                InsertWallInterval(intervals, intervalCount, link.portalMin, link.portalMax, link.target);
            }
            // The sentinels go in beyond the 16 intervals.
            for (int k = intervalCount; k > 0; --k)
                intervals[k] = intervals[k - 1];
            // The markers end at 0 and begin at 255, so the gap test also covers both ends of the
            // edge. One interval of 51 to 102 leaves walls at 0 to 0.2 and 0.4 to 1 of the edge;
            // with no interval at all the whole edge is wall.
            intervals[0] = {0, -1, 0};
            ++intervalCount;
            intervals[intervalCount++] = {0, 255, 256};
            for (int k = 1; k < intervalCount; ++k)
            {
                if (portals && intervals[k].ref != 0)
                    store(Lerp(vj, vi, intervals[k].lo / 255.0f), Lerp(vj, vi, intervals[k].hi / 255.0f), intervals[k].ref);
                if (intervals[k - 1].hi != intervals[k].lo)
                    store(Lerp(vj, vi, intervals[k - 1].hi / 255.0f), Lerp(vj, vi, intervals[k].lo / 255.0f), 0);
            }
        }
        else if (code != 0)
        {
            const PolygonRef neighbour = m_Mesh->PolygonRefBase(tile) | PolygonRef(code - 1);
            // Without segmentRefs, an edge inside the tile is a wall only when the filter refuses
            // the polygon behind it.
            if (portals)
                store(vj, vi, neighbour);
            else if (!PolygonPassesFilter(neighbour, filter))
                store(vj, vi, 0);
        }
        else
            store(vj, vi, 0);
    }
    *count = n;
    return status;
}

bool NavQuery::PolygonEdge(PolygonRef ref, int edge, Vector3f& first, Vector3f& second) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    // The ref must be resolved before the edge is checked, because polygon is not set until then.
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(ref, &tile, &polygon)) || edge < 0 || edge >= polygon->vertexCount)
        return false;
    first = tile->Vertex(*polygon, edge);
    second = tile->Vertex(*polygon, (edge + 1) % polygon->vertexCount);
    return true;
}

// The wall search keeps, in a node's position x, the index of the parent polygon's edge that
// leads to the node.
void NavQuery::RelaxWallSearchNode(PolygonRef ref, SearchNode* parent, int edge, float key)
{
    // A ref of 0 is valid here: it stands for whatever lies behind a solid edge.
    SearchNode* node = m_NodePool.Acquire(ref);
    if (node == nullptr)
        return;
    const uint32_t parentIndex = m_NodePool.IndexOf(parent) + 1;
    // A node with neither flag is new. An open one is changed only by a smaller key, and its edge
    // and parent must change with it, or the wall would be rebuilt from the wrong edge. Closed
    // nodes are left alone.
    if (!node->IsOpen() && !node->IsClosed())
    {
        node->total = node->cost = key;
        node->position = Vector3f(float(edge), 0.0f, 0.0f);
        node->parentAndFlags = parentIndex | SearchNode::kOpen;
        m_OpenList.Push(node);
    }
    else if (node->IsOpen() && node->total > key)
    {
        node->total = node->cost = key;
        node->position = Vector3f(float(edge), 0.0f, 0.0f);
        node->parentAndFlags = parentIndex | SearchNode::kOpen;
        m_OpenList.Update(node);
    }
}

// Spreads out from the start polygon, giving each node the distance from center to the edge
// leading to it, not a summed path length. The first node taken that is solid or refused by the
// filter ends the search. It uses the main node pool and open list, clearing both.
NavStatus NavQuery::NearestWall(PolygonRef startRef, const Vector3f& center, const PathFilter& filter, uint32_t* flags, Vector3f* normal,
                                Vector3f* hitPosition)
{
    if (startRef == 0 || !m_Mesh->IsPolygonRefValid(startRef))
        return StatusFailure;
    m_NodePool.Clear();
    m_OpenList.Clear();
    SearchNode* start = m_NodePool.Acquire(startRef);
    start->cost = start->total = 0.0f;
    // No edge leads to the start, hence -1.
    start->position = Vector3f(-1.0f, 0.0f, 0.0f);
    start->parentAndFlags = SearchNode::kOpen;
    m_OpenList.Push(start);

    while (!m_OpenList.Empty())
    {
        SearchNode* node = m_OpenList.Pop();
        // Only the two state flags change; the parent index in the same field is needed later to
        // find the wall's edge.
        node->parentAndFlags = (node->parentAndFlags & ~SearchNode::kOpen) | SearchNode::kClosed;
        bool stop = false;
        uint32_t stopFlags = 0;
        const NavTile* tile = nullptr;
        const NavPolygon* polygon = nullptr;
        if (node->ref == 0)
            stop = true;
        else
        {
            m_Mesh->ResolvePolygonRefUnchecked(node->ref, &tile, &polygon);
            // A polygon refused by the filter counts as a wall and its flags are reported, while a
            // solid edge reports 0. A refused start has no edge to report, so the query fails.
            if (!PassesFilter(tile, polygon, filter))
            {
                if (node == start)
                    return StatusFailure;
                stop = true;
                stopFlags = polygon->flags;
            }
        }
        if (stop)
        {
            // The wall is an edge of the polygon the search came from, and position.x holds that
            // edge's index.
            SearchNode* parent = m_NodePool.ParentOf(node);
            Vector3f a, b;
            if (parent == nullptr || !PolygonEdge(parent->ref, int(node->position.x), a, b))
                return StatusFailure;
            if (flags != nullptr)
                *flags = stopFlags;
            if (normal != nullptr)
                *normal = WallNormal(a, b);
            if (hitPosition != nullptr)
                *hitPosition = NearestPointOnEdge(center, a, b);
            return StatusSuccess;
        }
        const int n = polygon->vertexCount;
        for (int step = 0; step < n; ++step)
        {
            // Visits the last edge first: with four vertices the order is 3, 0, 1, 2.
            const int k = step == 0 ? n - 1 : step - 1;
            PolygonRef neighbour = 0;
            // If several links share the edge, the last in the chain is used. With no link,
            // neighbour stays 0 and the edge is treated as solid.
            for (uint32_t i = polygon->firstLink; i != uint32_t(kNavNoLink); i = tile->links[i].next)
                if (tile->links[i].edge == k)
                    neighbour = tile->links[i].target;
            const SearchNode* existing = m_NodePool.Find(neighbour);
            if (existing != nullptr && existing->IsClosed())
                continue;
            const Vector3f& a = tile->Vertex(*polygon, k);
            const Vector3f& b = tile->Vertex(*polygon, (k + 1) % n);
            // The point on the edge is chosen in x/z, but its distance to center includes the
            // height difference.
            RelaxWallSearchNode(neighbour, node, k, Magnitude(NearestPointOnEdge(center, a, b) - center));
        }
    }
    // The pool ran out before any wall was reached.
    if (flags != nullptr)
        *flags = 0;
    if (normal != nullptr)
        *normal = Vector3f(0.0f, 0.0f, 0.0f);
    if (hitPosition != nullptr)
        *hitPosition = center;
    return StatusFailure | OutOfNodes;
}
