// The sliced A* search over a query's main node pool, the portals between linked polygons and the
// string pulling of a corridor into corners.
#include <cmath>
#include <cstring>

#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
// The heuristic is scaled below 1 so that it never overestimates.
const float kHeuristicScale = 0.999f;
// Nodes sit on their portal no closer than this share of its length to either end.
const float kPortalMargin = 0.05f;
// Two points of a straightened path are the same below (1/16384)^2 squared distance.
const float kSamePointDistanceSquared = 3.7252903e-9f;
} // namespace

// Gives a factor per unit of length, which ContinuePathSearch multiplies by the distance covered
// in the polygon. An off-mesh link with a stored cost uses its own override in place of the
// filter's area cost. If the link record cannot be found, the area cost applies after all.
float NavQuery::TravelCost(PolygonRef ref, const NavTile* tile, const NavPolygon* polygon, const PathFilter& filter) const
{
    if (polygon->GetType() == kNavPolygonOffMeshLink && (polygon->LinkState() & kNavLinkCostStored) != 0)
        if (const NavOffMeshLink* link = m_Mesh->OffMeshLinkByRef(ref))
            return link->costOverride;
    // The mask keeps the index below kNavLayerCount whatever area the polygon holds, which relies
    // on that count being a power of two.
    return filter.costs[polygon->GetArea() & (kNavLayerCount - 1)];
}

// Prepares the state and puts the start node on the open list; the search itself runs in
// ContinuePathSearch. Only the address of the filter is kept. The end polygon is not tested
// against the filter here: if it fails there, the search does not reach it and ends at the node
// judged nearest to it.
NavStatus NavQuery::BeginPathSearch(PolygonRef startRef, PolygonRef endRef, const Vector3f& startPosition, const Vector3f& endPosition,
                                    const PathFilter& filter)
{
    std::memset(&m_Search, 0, sizeof(m_Search));
    // Failure is stored before the checks, so that after an early return ContinuePathSearch and
    // the finish calls report a failure too.
    m_Search.status = StatusFailure;
    m_Search.startRef = startRef;
    m_Search.endRef = endRef;
    m_Search.startPosition = startPosition;
    m_Search.endPosition = endPosition;
    m_Search.filter = &filter;

    if (startRef == 0 || endRef == 0 || !m_Mesh->IsPolygonRefValid(startRef) || !m_Mesh->IsPolygonRefValid(endRef))
        return StatusFailure | InvalidParam;
    if (!PolygonPassesFilter(startRef, filter))
        return StatusFailure;
    // Needs no nodes, so the pools stay untouched and lastBestNode stays null. FinishSearch must
    // therefore handle equal references before it looks at that node.
    if (startRef == endRef)
    {
        m_Search.status = StatusSuccess;
        return StatusSuccess;
    }

    m_NodePool.Clear();
    m_OpenList.Clear();
    Vector3f nearest;
    // The heuristic measures from the polygon's point closest to the end, not from the start
    // position. With that point 10 units from the end, the start's total is 10 * 0.999 = 9.99.
    ClosestPointOnPolygon(startRef, endPosition, nearest);
    SearchNode* start = m_NodePool.Acquire(startRef);
    start->position = startPosition;
    start->cost = 0.0f;
    start->total = Magnitude(nearest - endPosition) * kHeuristicScale;
    start->heuristic = start->total;
    // Assigning the bare flag leaves the parent bits at 0, which means no parent and ends the
    // chain in WriteChain.
    start->parentAndFlags = SearchNode::kOpen;
    start->ref = startRef;
    m_OpenList.Push(start);
    m_Search.lastBestNode = start;
    m_Search.lastBestNodeHeuristic = start->total;
    m_Search.status = StatusInProgress;
    return m_Search.status;
}

// Runs up to maxIterations node expansions and can be called again while the status is in
// progress. Nodes, open list and best node carry over between calls, so the query's main pool must
// not be reused in between. The returns before the loop leave iterationsDone unwritten.
NavStatus NavQuery::ContinuePathSearch(int maxIterations, int* iterationsDone)
{
    if (!NavStatusInProgress(m_Search.status))
        return m_Search.status;
    if (!m_Mesh->IsPolygonRefValid(m_Search.startRef) || !m_Mesh->IsPolygonRefValid(m_Search.endRef))
    {
        m_Search.status = StatusFailure;
        return m_Search.status;
    }
    const PathFilter& filter = *m_Search.filter;
    int iterations = 0;
    while (iterations < maxIterations && !m_OpenList.Empty())
    {
        SearchNode* best = m_OpenList.Pop();
        // Moves the node from open to closed and leaves its parent bits alone, since the chain is
        // still needed for the finish.
        best->parentAndFlags = (best->parentAndFlags & ~SearchNode::kOpen) | SearchNode::kClosed;
        ++iterations;

        const PolygonRef bestRef = best->ref;
        // The end counts as found when it is popped, not when it is first reached: until then a
        // cheaper way into it may still be waiting on the open list.
        if (bestRef == m_Search.endRef)
        {
            m_Search.lastBestNode = best;
            // The detail bits survive the change to success, so an OutOfNodes from an earlier
            // slice still reaches the caller of the finish.
            m_Search.status = StatusSuccess | (m_Search.status & StatusDetailMask);
            if (iterationsDone != nullptr)
                *iterationsDone = iterations;
            return m_Search.status;
        }

        // The parent needs no check of its own: it resolved as a best node before (or is the
        // start), and a reference stays valid for the life of the mesh.
        const NavTile* bestTile;
        const NavPolygon* bestPolygon;
        SearchNode* parent = m_NodePool.ParentOf(best);
        const PolygonRef parentRef = parent != nullptr ? parent->ref : 0;
        if (NavStatusFailed(m_Mesh->ResolvePolygonRef(bestRef, &bestTile, &bestPolygon)))
        {
            m_Search.status = StatusFailure;
            if (iterationsDone != nullptr)
                *iterationsDone = iterations;
            return m_Search.status;
        }
        // The stretch from this node's position to a neighbour's portal crosses the current
        // polygon, so it is charged at this polygon's cost and not at the neighbour's.
        const float bestCost = TravelCost(bestRef, bestTile, bestPolygon, filter);

        for (uint32_t i = bestPolygon->firstLink; i != uint32_t(kNavNoLink); i = bestTile->links[i].next)
        {
            const PolygonRef neighbourRef = bestTile->links[i].target;
            // Skips links without a target and the step straight back to the polygon the search
            // came from.
            if (neighbourRef == 0 || neighbourRef == parentRef)
                continue;
            const NavTile* neighbourTile;
            const NavPolygon* neighbourPolygon;
            m_Mesh->ResolvePolygonRefUnchecked(neighbourRef, &neighbourTile, &neighbourPolygon);
            if (!PassesFilter(neighbourTile, neighbourPolygon, filter))
                continue;
            SearchNode* neighbour = m_NodePool.Acquire(neighbourRef);
            if (neighbour == nullptr)
            {
                // A full pool does not stop the search. It goes on with the nodes it already has,
                // and the flag tells the caller that the result may miss a better route.
                m_Search.status |= OutOfNodes;
                continue;
            }
            // A node that is neither open nor closed has just been acquired and has no position,
            // heuristic or total yet. Those fields may be read only when this is true.
            const bool visited = neighbour->IsOpen() || neighbour->IsClosed();
            // The position is set on the first visit and then kept, even if a cheaper way later
            // comes in through another portal. Costs of later visits are measured to this same
            // point.
            if (!visited)
            {
                // Link i is the first of the best polygon's links to the neighbour: a later one finds
                // the neighbour visited.
                Vector3f left, right;
                if (NavStatusFailed(PortalPointsOfLink(bestRef, bestPolygon, bestTile, bestTile->links[i], neighbourPolygon, neighbourTile, left, right)))
                    return StatusFailure;
                const Vector3f portal = right - left;
                // This is the squared length, so the limit of 0.0001 stands for a portal 0.01
                // long. Off-mesh links have left equal to right and take this branch, which also
                // keeps the division below away from zero.
                const float length = SqrMagnitude(portal);
                if (length <= 0.0001f)
                    neighbour->position = left;
                else
                {
                    // A projection outside the portal takes its margin without the division.
                    const float along = Dot(portal, best->position - left);
                    // For a portal from x = 0 to x = 4 and a best position at x = 1, length is 16
                    // and along is 4, so t is 0.25 and the node sits at x = 1. At x = 0.1, along
                    // is 0.4 and t is 0.025, which the next line raises to 0.05, or x = 0.2.
                    float t = along <= 0.0f ? kPortalMargin : (along >= length ? 1.0f - kPortalMargin : along / length);
                    t = t < kPortalMargin ? kPortalMargin : (t > 1.0f - kPortalMargin ? 1.0f - kPortalMargin : t);
                    neighbour->position = left + portal * t;
                }
            }

            // With a cost of 3 so far, a distance of 2 and a factor of 1.5, the neighbour is
            // reached at 3 + 2 * 1.5 = 6.
            float cost = best->cost + Magnitude(neighbour->position - best->position) * bestCost;
            float heuristic;
            if (neighbourRef == m_Search.endRef)
            {
                // The last leg inside the end polygon is added at once. The end's total is then
                // the full path cost with nothing left to estimate, and can be compared fairly
                // with the other open nodes.
                cost += Magnitude(m_Search.endPosition - neighbour->position) * TravelCost(neighbourRef, neighbourTile, neighbourPolygon, filter);
                heuristic = 0.0f;
            }
            else if (visited)
                // A visited node keeps its heuristic (and the best node has seen it already).
                heuristic = neighbour->heuristic;
            else
            {
                Vector3f nearest;
                ClosestPointOnResolvedPolygon(neighbourRef, neighbourTile, neighbourPolygon, m_Search.endPosition, nearest);
                heuristic = Magnitude(m_Search.endPosition - nearest) * kHeuristicScale;
                neighbour->heuristic = heuristic;
            }
            // Remembers the node estimated to be nearest to the end, which is where a partial path
            // leads. The test is strict, so the first of several equal nodes stays.
            if (heuristic < m_Search.lastBestNodeHeuristic)
            {
                m_Search.lastBestNodeHeuristic = heuristic;
                m_Search.lastBestNode = neighbour;
            }
            const float total = cost + heuristic;
            // A visited node is taken up again only for a strictly lower total. This applies to
            // closed nodes as well, which then go back on the open list.
            if (visited && total >= neighbour->total)
                continue;

            const bool wasOpen = neighbour->IsOpen();
            // The parent is stored as index + 1 so that 0 can mean none. The plain assignment also
            // drops the closed flag of a node that is being reopened.
            neighbour->parentAndFlags = (m_NodePool.IndexOf(best) + 1) | SearchNode::kOpen;
            neighbour->ref = neighbourRef;
            neighbour->cost = cost;
            neighbour->total = total;
            // The new total must be in place before either call, because the heap orders by it. A
            // node already in the heap is moved, as a second push would enter it twice.
            if (wasOpen)
                m_OpenList.Update(neighbour);
            else
                m_OpenList.Push(neighbour);
        }
    }
    // An empty list without the end having been popped still counts as success: FinishSearch then
    // compares the best node with the end and reports a partial result.
    if (m_OpenList.Empty())
        m_Search.status = StatusSuccess | (m_Search.status & StatusDetailMask);
    if (iterationsDone != nullptr)
        *iterationsDone = iterations;
    return m_Search.status;
}

// Needs a capacity of at least 1, since an entry is written before the room is checked. The chain
// stays reversed in the pool afterwards, so the search cannot be continued from these nodes.
NavStatus NavQuery::WriteChain(SearchNodePool& pool, SearchNode* node, PolygonRef* path, int* count, int capacity)
{
    NavStatus detail = 0;
    // Reverse the parent chain in place so that it can be walked from the start.
    SearchNode* previous = nullptr;
    while (node != nullptr)
    {
        SearchNode* next = pool.ParentOf(node);
        // For A to B to C with C as the end node, C gets no parent, B gets C and A gets B. The
        // walk below then starts at A, and the flag bits are preserved.
        node->parentAndFlags = (node->parentAndFlags & ~SearchNode::kParentMask) | (previous != nullptr ? pool.IndexOf(previous) + 1 : 0);
        previous = node;
        node = next;
    }
    int written = 0;
    for (node = previous; node != nullptr; node = pool.ParentOf(node))
    {
        path[written++] = node->ref;
        // Reports BufferTooSmall as soon as the buffer is full, so a chain that fits exactly is
        // reported too. What is cut off is the far end: three polygons with a capacity of 2 give
        // the first two.
        if (written >= capacity)
        {
            detail |= BufferTooSmall;
            break;
        }
    }
    *count = written;
    return detail;
}

// Also accepts a search still in progress and then gives the best path so far. On success it
// clears the state, so each search can be finished once. The callers have already set count to 0,
// which stands when there is no capacity.
NavStatus NavQuery::FinishSearch(const PolygonRef* existing, int existingCount, PolygonRef* path, int* count, int capacity)
{
    if (NavStatusFailed(m_Search.status))
    {
        std::memset(&m_Search, 0, sizeof(m_Search));
        return StatusFailure;
    }
    NavStatus detail = m_Search.status & StatusDetailMask;
    if (capacity <= 0)
        detail |= BufferTooSmall;
    else if (m_Search.startRef == m_Search.endRef)
    {
        path[0] = m_Search.startRef;
        *count = 1;
    }
    else
    {
        SearchNode* node = m_Search.lastBestNode;
        if (existing != nullptr)
        {
            // The last polygon of the existing corridor that the search reached.
            node = nullptr;
            // Goes backwards so that the farthest polygon of the corridor wins. For a corridor A,
            // B, C where the search reached A and B, the path leads to B.
            for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
                node = m_NodePool.Find(existing[i]);
            if (node == nullptr)
                return StatusFailure;
        }
        else if (node->ref != m_Search.endRef)
            detail |= PartialResult;
        detail |= WriteChain(m_NodePool, node, path, count, capacity);
    }
    std::memset(&m_Search, 0, sizeof(m_Search));
    return StatusSuccess | detail;
}

NavStatus NavQuery::FinishPathSearch(PolygonRef* path, int* count, int capacity)
{
    *count = 0;
    return FinishSearch(nullptr, 0, path, count, capacity);
}

NavStatus NavQuery::FinishPartialPathSearch(const PolygonRef* existing, int existingCount, PolygonRef* path, int* count, int capacity)
{
    *count = 0;
    // Returns before the search state is touched, so the search can still be finished by
    // FinishPathSearch.
    if (existingCount == 0)
        return StatusFailure;
    return FinishSearch(existing, existingCount, path, count, capacity);
}

NavStatus NavQuery::PortalBetween(PolygonRef from, PolygonRef to, Vector3f& left, Vector3f& right, unsigned char& fromType, unsigned char& toType) const
{
    const NavTile *fromTile, *toTile;
    const NavPolygon *fromPolygon, *toPolygon;
    if (NavStatusFailed(m_Mesh->ResolvePolygonRef(from, &fromTile, &fromPolygon)) || NavStatusFailed(m_Mesh->ResolvePolygonRef(to, &toTile, &toPolygon)))
        return StatusFailure | InvalidParam;
    fromType = (unsigned char)fromPolygon->GetType();
    toType = (unsigned char)toPolygon->GetType();
    return PortalPoints(from, fromPolygon, fromTile, to, toPolygon, toTile, left, right);
}

// Takes the first link to the target. A polygon may have several links to the same neighbour, and
// ContinuePathSearch also uses the first, so both get the same portal.
NavStatus NavQuery::PortalPoints(PolygonRef from, const NavPolygon* fromPolygon, const NavTile* fromTile, PolygonRef to, const NavPolygon* toPolygon,
                                 const NavTile* toTile, Vector3f& left, Vector3f& right) const
{
    const NavLink* link = nullptr;
    for (uint32_t i = fromPolygon->firstLink; i != uint32_t(kNavNoLink); i = fromTile->links[i].next)
        if (fromTile->links[i].target == to)
        {
            link = &fromTile->links[i];
            break;
        }
    if (link == nullptr)
        return StatusFailure | InvalidParam;
    return PortalPointsOfLink(from, fromPolygon, fromTile, *link, toPolygon, toTile, left, right);
}

// Inline in the path search, which asks it for every neighbour it reaches first; only this file
// calls it.
[[gnu::always_inline]] inline NavStatus NavQuery::PortalPointsOfLink(PolygonRef from, const NavPolygon* fromPolygon, const NavTile* fromTile,
                                                                     const NavLink& linkToPolygon, const NavPolygon* toPolygon, const NavTile* toTile,
                                                                     Vector3f& left, Vector3f& right) const
{
    const NavLink* link = &linkToPolygon;
    if (fromPolygon->GetType() == kNavPolygonOffMeshLink)
    {
        // An off-mesh link has no width: both ends of the portal are the link's end vertex, 0 or
        // 1, chosen by the low bit of the edge.
        left = right = fromTile->Vertex(*fromPolygon, link->edge & 1);
        return StatusSuccess;
    }
    if (toPolygon->GetType() == kNavPolygonOffMeshLink)
    {
        // The given link's edge belongs to the ground polygon, so the end vertex has to come from
        // the link polygon's own link back. Without one there is no portal and the call fails.
        for (uint32_t i = toPolygon->firstLink; i != uint32_t(kNavNoLink); i = toTile->links[i].next)
            if (toTile->links[i].target == from)
            {
                left = right = toTile->Vertex(*toPolygon, toTile->links[i].edge & 1);
                return StatusSuccess;
            }
        return StatusFailure | InvalidParam;
    }
    const int e = link->edge;
    if (e >= fromPolygon->vertexCount)
        return StatusFailure | InvalidParam;
    const Vector3f& va = fromTile->Vertex(*fromPolygon, e);
    const Vector3f& vb = fromTile->Vertex(*fromPolygon, NextVertexIndex(e, fromPolygon->vertexCount));
    left = va;
    right = vb;
    // A link that leaves the tile may cover only part of the edge, held as bytes from 0 to 255.
    // With 51 and 204 on an edge of length 10, the portal runs from 2 to 8.
    if (link->side != kNavSideInsideTile && (link->portalMin != 0 || link->portalMax != 255))
    {
        const float lo = std::fmax(0.0f, link->portalMin / 255.0f);
        const float hi = std::fmin(1.0f, link->portalMax / 255.0f);
        left = va + (vb - va) * lo;
        right = va + (vb - va) * hi;
    }
    return StatusSuccess;
}

// Pulls a string through the corridor's portals: a funnel from the last corner narrows portal by
// portal, and a corner is stored where its sides would cross. flags and refs may be null; points
// needs room for at least the start.
NavStatus NavQuery::StraightenPath(const Vector3f& startPosition, const Vector3f& endPosition, const PolygonRef* path, int pathCount, Vector3f* points,
                                   unsigned char* flags, PolygonRef* refs, int* count, int capacity) const
{
    *count = 0;
    if (pathCount <= 0 || path[0] == 0)
        return StatusFailure | InvalidParam;
    if (capacity < 1)
        return StatusFailure | InvalidParam;

    int n = 0;
    // Does not check for room, so callers must make sure that n is below capacity.
    auto store = [&](const Vector3f& point, unsigned char flag, PolygonRef ref) {
        points[n] = point;
        if (flags != nullptr)
            flags[n] = flag;
        if (refs != nullptr)
            refs[n] = ref;
        ++n;
    };
    // A full buffer is reported even if the end was the last point that fitted.
    auto finish = [&](NavStatus status) {
        *count = n;
        return status | (n >= capacity ? NavStatus(BufferTooSmall) : NavStatus(0));
    };
    store(startPosition, kStraightPathStart, path[0]);

    if (pathCount > 1)
    {
        struct FunnelSide
        {
            Vector3f point;
            PolygonRef ref;
            unsigned char type;
            // The portal at which this side got its point, and so where the walk resumes if the
            // point becomes a corner.
            int index;
        };
        Vector3f apex = startPosition;
        FunnelSide sides[2] = {{startPosition, path[0], 0, 0}, {startPosition, path[0], 0, 0}}; // right, left

        // A corner at `point`: either it replaces the last point (same place) or it is appended.
        // True when the path is finished (the end reached or no room left).
        auto corner = [&](const Vector3f& point, PolygonRef ref, unsigned char type) {
            // Reference 0 marks the end position, as no polygon is entered there.
            const unsigned char flag = ref == 0 ? kStraightPathEnd : (type == kNavPolygonOffMeshLink ? kStraightPathOffMeshLink : 0);
            if (DistanceSquared(point, points[n - 1]) < kSamePointDistanceSquared)
            {
                if (flags != nullptr)
                    flags[n - 1] = flag;
                if (refs != nullptr)
                    refs[n - 1] = ref;
                // Replacing a point adds nothing to n, so the walk goes on even for the end; the
                // code after the loop then stores the end in its place.
                return false;
            }
            store(point, flag, ref);
            return flag == kStraightPathEnd || n >= capacity;
        };

        for (int i = 0; i < pathCount; ++i)
        {
            Vector3f portalLeft, portalRight;
            unsigned char fromType = 0, toType = 0;
            if (i + 1 < pathCount)
            {
                // A break in the corridor ends the path at the boundary point nearest to the end
                // position. That point has flag 0 rather than kStraightPathEnd, although the call
                // succeeds.
                if (NavStatusFailed(PortalBetween(path[i], path[i + 1], portalLeft, portalRight, fromType, toType)))
                {
                    Vector3f closest;
                    if (NavStatusFailed(ClosestPointOnPolygonBoundary(path[i], endPosition, closest)))
                        return StatusFailure | InvalidParam;
                    if (n < capacity)
                        store(closest, 0, path[i]);
                    *count = n;
                    return StatusSuccess;
                }
                if (i == 0)
                {
                    float t;
                    // A start within 0.001 of the first portal is already on it. The funnel would
                    // open from a point on its own portal, so that portal is skipped.
                    if (DistancePointSegmentSquared2D(apex, portalLeft, portalRight, t) < 1e-6f)
                        continue;
                }
            }
            else
            {
                // The end acts as a last portal of no width, which makes the funnel close on it
                // and brings out the corners still needed before it.
                portalLeft = portalRight = endPosition;
                toType = 0;
            }

            // The funnel's right side, then its left: a side narrows to the portal's end, or, when
            // that would cross the other side, the other side's point becomes a corner and the
            // funnel starts again from it.
            const Vector3f portal[2] = {portalRight, portalLeft};
            bool restarted = false;
            for (int s = 0; s < 2 && !restarted; ++s)
            {
                // Mirrors the area tests for the left side, so that one piece of code serves both.
                const float sign = s == 0 ? 1.0f : -1.0f;
                FunnelSide& side = sides[s];
                const FunnelSide& other = sides[1 - s];
                // A portal end that would widen the funnel leaves this side as it is.
                if (sign * TriangleArea2D(apex, side.point, portal[s]) > 0.0f)
                    continue;
                // A side still at the apex has no direction yet and takes the new point without a
                // crossing test.
                if (DistanceSquared(apex, side.point) < kSamePointDistanceSquared || sign * TriangleArea2D(apex, other.point, portal[s]) > 0.0f)
                {
                    side.point = portal[s];
                    side.ref = i + 1 < pathCount ? path[i + 1] : 0;
                    side.type = toType;
                    side.index = i;
                    continue;
                }
                apex = other.point;
                if (corner(apex, other.ref, other.type))
                    return finish(StatusSuccess);
                const int apexIndex = other.index;
                sides[0].point = sides[1].point = apex;
                sides[0].index = sides[1].index = apexIndex;
                // The loop's increment moves on to the portal after the corner's. Portals beyond
                // it are walked again, now seen from the new apex, and both sides start collapsed
                // on it.
                i = apexIndex;
                restarted = true;
            }
        }
    }

    // If the last point already lies at the end, it is dropped so that the end replaces it with
    // its own flag and reference. At least the start is stored by now, so n does not fall below 0.
    if (DistanceSquared(endPosition, points[n - 1]) < kSamePointDistanceSquared)
        --n;
    if (n < capacity)
        store(endPosition, kStraightPathEnd, 0);
    return finish(StatusSuccess);
}
