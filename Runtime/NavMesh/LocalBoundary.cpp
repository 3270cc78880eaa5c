/*
 * Gathers the walls around an agent into a short list sorted by x/z distance. Update empties the
 * list, collects the polygons around the position, asks the query for their edges and hands those
 * that block and lie within range to AddSegment, which keeps the nearest kMaxSegments.
 */
#include "Runtime/NavMesh/LocalBoundary.h"

#include <cstring>

#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
const int kMaxNearbyPolygons = 16;
const int kMaxPolygonSegments = 18;
} // namespace

void LocalBoundary::Reset()
{
    m_Center = Vector3f(kNavFloatMax, kNavFloatMax, kNavFloatMax);
    m_Count = 0;
}

void LocalBoundary::AddSegment(float distanceSquared, const float* segment)
{
    int at;
    // An entry at least as far as the last one belongs at the end, or nowhere when the list is
    // full.
    if (m_Count == 0 || distanceSquared >= m_Segments[m_Count - 1].distanceSquared)
    {
        if (m_Count >= kMaxSegments)
            return;
        at = m_Count;
    }
    else
    {
        at = 0;
        while (at < m_Count && m_Segments[at].distanceSquared < distanceSquared)
            ++at;
        // A full list gives up its farthest entry: with 8 held and at = 2, five entries move up
        // and the old eighth is overwritten. With 5 held, three move and nothing is lost.
        const int moved = (m_Count < kMaxSegments ? m_Count : kMaxSegments - 1) - at;
        std::memmove(&m_Segments[at + 1], &m_Segments[at], sizeof(Segment) * size_t(moved));
    }
    std::memcpy(m_Segments[at].points, segment, sizeof(m_Segments[at].points));
    m_Segments[at].distanceSquared = distanceSquared;
    if (m_Count < kMaxSegments)
        ++m_Count;
}

void LocalBoundary::Update(PolygonRef ref, const Vector3f& position, float range, NavQuery& query, const PathFilter& filter)
{
    // Without a polygon there is nowhere to search from, so the old walls are dropped rather than
    // kept for a wrong place.
    if (ref == 0)
    {
        Reset();
        return;
    }
    m_Center = position;
    m_Count = 0;
    PolygonRef polygons[kMaxNearbyPolygons];
    int polygonCount = 0;
    query.CollectNearbyPolygons(ref, position, range, filter, polygons, nullptr, &polygonCount, kMaxNearbyPolygons);
    const TiledNavMesh& mesh = *query.GetMesh();
    for (int p = 0; p < polygonCount; ++p)
    {
        float segments[kMaxPolygonSegments * 6];
        PolygonRef neighbours[kMaxPolygonSegments];
        int segmentCount = 0;
        query.PolygonWallSegments(polygons[p], filter, segments, neighbours, &segmentCount, kMaxPolygonSegments);
        for (int s = 0; s < segmentCount; ++s)
        {
            // An edge without a neighbour is a wall. An edge with one is a wall only when the
            // neighbour may not be entered: it shares no flag with the walkable mask, or it is a
            // link that is not activated.
            if (neighbours[s] != 0)
            {
                const NavTile* tile;
                const NavPolygon* neighbour;
                mesh.ResolvePolygonRefUnchecked(neighbours[s], &tile, &neighbour);
                const bool passes = (neighbour->flags & filter.walkableMask) != 0 &&
                                    (neighbour->GetType() != kNavPolygonOffMeshLink || (neighbour->LinkState() & kNavLinkActivated) != 0);
                if (passes)
                    continue;
            }
            const float* segment = &segments[s * 6];
            float t;
            const float d = DistancePointSegmentSquared2D(position, Vector3f(segment[0], segment[1], segment[2]), Vector3f(segment[3], segment[4], segment[5]), t);
            // Both sides are squared, which saves a square root for each edge.
            if (d <= range * range)
                AddSegment(d, segment);
        }
    }
}
