/*
 * Holds an agent's path as a polygon list and repairs it locally instead of searching anew. Init
 * allocates the buffer and Reset enters a first polygon; the two moves and OptimiseVisibility read
 * an end entry directly, so they need a non-empty corridor. Moves slide a point over the surface,
 * optimisers use a ray or a short search, and the merge functions splice the visited polygons into
 * the list. A failed slide clears the valid flag and leaves path and points alone.
 */
#include "Runtime/NavMesh/PathCorridor.h"

#include <cmath>
#include <cstring>

#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

namespace
{
// A first corner closer than this (x/z) to the position is already reached.
const float kReachedCornerDistanceSquared = 0.0001f;
const int kMaxVisibilityPolygons = 32;
const int kTopologyIterations = 8;
const int kMaxTopologyPolygons = 8;

// The first (smallest j) visited index matching path[i], scanning i as the merge asks; -1 when none.
bool FindMatch(const PolygonRef* path, int count, const PolygonRef* visited, int visitedCount, bool fromLast, int& fp, int& fv)
{
    // Scanning from the last entry cuts off as much of the old start as possible; scanning from
    // the first, as much of the old end.
    for (int k = 0; k < count; ++k)
    {
        const int i = fromLast ? count - 1 - k : k;
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                fp = i;
                fv = j;
                return true;
            }
    }
    return false;
}
} // namespace

// The visited polygons lead from the old start to the new one, so they go in reversed, back to the
// match. Path A B C D with visited A B E matches B (fp 1, fv 1): req is 2, the tail C D stays, and
// the result is E B C D. Without a match the path is unchanged.
int MergeCorridorStartMoved(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount)
{
    int fp, fv;
    if (!FindMatch(path, count, visited, visitedCount, true, fp, fv))
        return count;
    const int req = visitedCount - fv < capacity ? visitedCount - fv : capacity;
    const int orig = fp + 1 < count ? fp + 1 : count;
    int size = count - orig > 0 ? count - orig : 0;
    // At full capacity the tail gives way, so the polygons nearest the target are lost.
    if (req + size > capacity)
        size = capacity - req;
    // The tail moves before the front is written, which would otherwise overwrite it.
    if (size > 0)
        std::memmove(path + req, path + orig, sizeof(PolygonRef) * size_t(size));
    for (int k = 0; k < req; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return req + (size > 0 ? size : 0);
}

// The visited polygons lead away from the old end, so they follow the match in their own order.
// Path A B C with visited C B D matches B (fp 1, fv 1) and becomes A B D.
int MergeCorridorEndMoved(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount)
{
    int fp, fv;
    if (!FindMatch(path, count, visited, visitedCount, false, fp, fv))
        return count;
    int n = visitedCount - (fv + 1);
    if (capacity - (fp + 1) < n)
        n = capacity - (fp + 1);
    if (n > 0)
        std::memcpy(path + fp + 1, visited + fv + 1, sizeof(PolygonRef) * size_t(n));
    return fp + 1 + (n > 0 ? n : 0);
}

// Here visited runs from the path's start to a polygon further on and replaces the entries before
// the match, unreversed. Path A B C D with visited A E D has fp 3 and fv 2 and becomes A E D. A
// match at fv 0 has nothing to put in front and changes nothing.
int MergeCorridorStartShortcut(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount)
{
    int fp, fv;
    if (!FindMatch(path, count, visited, visitedCount, true, fp, fv) || fv <= 0)
        return count;
    const int req = fv < capacity ? fv : capacity;
    int size = count - fp > 0 ? count - fp : 0;
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + fp, sizeof(PolygonRef) * size_t(size));
    for (int k = 0; k < req; ++k)
        path[k] = visited[k];
    return req + (size > 0 ? size : 0);
}

PathCorridor::PathCorridor()
    : m_Position(0, 0, 0), m_Target(0, 0, 0), m_Mesh(nullptr), m_Polygons(nullptr), m_Count(0), m_Capacity(0), m_Flags(0), m_Stamp(0)
{
}

PathCorridor::~PathCorridor()
{
    Release();
}

void PathCorridor::Release()
{
    NavFree(m_Polygons);
    m_Polygons = nullptr;
    m_Count = m_Capacity = 0;
}

PathCorridor& PathCorridor::operator=(PathCorridor&& other)
{
    if (this == &other)
        return *this;
    Release();
    m_Position = other.m_Position;
    m_Target = other.m_Target;
    m_Mesh = other.m_Mesh;
    m_Polygons = other.m_Polygons;
    m_Count = other.m_Count;
    m_Capacity = other.m_Capacity;
    m_Flags = other.m_Flags;
    m_Stamp = other.m_Stamp;
    // The source gives up the buffer, so its destructor does not free it a second time.
    other.m_Polygons = nullptr;
    other.m_Count = other.m_Capacity = 0;
    return *this;
}

bool PathCorridor::Init(const TiledNavMesh* mesh, int capacity)
{
    m_Mesh = mesh;
    NavFree(m_Polygons);
    m_Polygons = static_cast<PolygonRef*>(NavAlloc(sizeof(PolygonRef) * size_t(capacity)));
    if (m_Polygons == nullptr)
    {
        m_Capacity = 0;
        return false;
    }
    m_Capacity = capacity;
    m_Count = 0;
    m_Flags = kValid;
    m_Stamp = mesh->GetChangeCounter();
    return true;
}

void PathCorridor::Reset(PolygonRef ref, const Vector3f& position)
{
    m_Position = m_Target = position;
    m_Polygons[0] = ref;
    m_Count = 1;
    m_Flags = kValid;
    m_Stamp = m_Mesh->GetChangeCounter();
}

void PathCorridor::TrimToTarget()
{
    m_Position = m_Target;
    m_Polygons[0] = m_Polygons[m_Count - 1];
    m_Count = 1;
}

// Replaces target and polygons but neither position nor stamp. A list longer than the capacity
// keeps its first entries, and an empty one is not valid.
void PathCorridor::SetCorridor(const Vector3f& target, const PolygonRef* polygons, int count, bool partial)
{
    m_Target = target;
    if (count > m_Capacity)
        count = m_Capacity;
    std::memcpy(m_Polygons, polygons, sizeof(PolygonRef) * size_t(count));
    m_Count = count;
    m_Flags = uint8_t((count > 0 ? kValid : 0) | (partial ? kPartial : 0));
}

void PathCorridor::SetValid(bool valid)
{
    m_Flags = valid ? uint8_t(m_Flags | kValid) : uint8_t(m_Flags & ~kValid);
}

void PathCorridor::SetStale(bool stale)
{
    m_Stamp = stale ? 0 : m_Mesh->GetChangeCounter();
}

int PathCorridor::FindCorners(Vector3f* corners, unsigned char* flags, PolygonRef* refs, int maxCorners, const NavQuery& query) const
{
    int n = 0;
    query.StraightenPath(m_Position, m_Target, m_Polygons, m_Count, corners, flags, refs, &n, maxCorners);
    // Drop the corners already reached, but never an off-mesh link's entry.
    while (n > 0 && (flags[0] & kStraightPathOffMeshLink) == 0 && DistanceSquared2D(corners[0], m_Position) <= kReachedCornerDistanceSquared)
    {
        --n;
        std::memmove(corners, corners + 1, sizeof(Vector3f) * size_t(n));
        std::memmove(flags, flags + 1, size_t(n));
        std::memmove(refs, refs + 1, sizeof(PolygonRef) * size_t(n));
    }
    // The corners beyond an off-mesh link come after it is crossed.
    for (int i = 0; i < n; ++i)
        if (flags[i] & kStraightPathOffMeshLink)
        {
            n = i + 1;
            break;
        }
    return n;
}

void PathCorridor::OptimiseVisibility(const Vector3f& next, float range, const NavQuery& query, const PathFilter& filter)
{
    float d = std::sqrt(DistanceSquared2D(m_Position, next));
    if (d < 0.01f)
        return;
    d = std::fmin(d + 0.01f, range);
    // Stretches the ray past a near corner: 2 away with range 10 gives a factor of 10 / 2.01, so
    // about 9.95 in x/z. Once the distance reaches the range the factor is 1 and the ray ends at
    // the corner.
    const Vector3f goal = m_Position + (next - m_Position) * (range / d);
    float t;
    Vector3f hit, normal;
    PolygonRef polygons[kMaxVisibilityPolygons];
    int count = 0;
    query.RaycastCollectingPath(m_Polygons[0], m_Position, goal, filter, &t, &hit, &normal, polygons, &count, kMaxVisibilityPolygons);
    // A shortcut needs a ray that got practically to its goal and left the first polygon.
    if (count > 1 && t > 0.99f)
        m_Count = MergeCorridorStartShortcut(m_Polygons, m_Count, m_Capacity, polygons, count);
}

bool PathCorridor::OptimiseTopology(NavQuery& query, const PathFilter& filter)
{
    if (m_Count < 3)
        return false;
    if (NavStatusFailed(query.BeginPathSearch(m_Polygons[0], m_Polygons[m_Count - 1], m_Position, m_Target, filter)))
        return false;
    const NavStatus status = query.ContinuePathSearch(kTopologyIterations, nullptr);
    // A search still in progress after its 8 iterations counts as no result, and the corridor
    // stays as it was.
    if (!NavStatusSucceeded(status))
        return false;
    PolygonRef result[kMaxTopologyPolygons];
    int count = 0;
    if (NavStatusFailed(query.FinishPartialPathSearch(m_Polygons, m_Count, result, &count, kMaxTopologyPolygons)) || count < 1)
        return false;
    m_Count = MergeCorridorStartShortcut(m_Polygons, m_Count, m_Capacity, result, count);
    return true;
}

bool PathCorridor::MoveOverOffMeshLink(PolygonRef link, Vector3f& start, Vector3f& end, const NavQuery& query)
{
    if (m_Count == 0)
        return false;
    // The polygon before the link, 0 when the link is already first. For A B L C and link L, at is
    // 2, previous is B, and C remains.
    PolygonRef previous = 0;
    int at = 0;
    if (m_Polygons[0] != link)
    {
        at = -1;
        for (int i = 1; i < m_Count - 1; ++i)
            if (m_Polygons[i] == link)
            {
                at = i;
                break;
            }
        if (at < 0)
            return false;
        previous = m_Polygons[at - 1];
    }
    // The polygons up to and including the link are left behind.
    m_Count -= at + 1;
    std::memmove(m_Polygons, m_Polygons + at + 1, sizeof(PolygonRef) * size_t(m_Count));
    if (NavStatusFailed(query.GetMesh()->OffMeshLinkEndPoints(previous, link, start, end)))
        return false;
    m_Position = end;
    return true;
}

void PathCorridor::MovePosition(const Vector3f& position, NavQuery& query, const PathFilter& filter)
{
    // Only x/z count here, so a change of height alone moves nothing.
    if (DistanceSquared2D(position, m_Position) == 0.0f)
        return;
    Vector3f result;
    PolygonRef visited[kMaxMoveVisited];
    int visitedCount = 0;
    if (NavStatusFailed(query.SlideAlongSurface(m_Polygons[0], m_Position, position, filter, &result, visited, &visitedCount, kMaxMoveVisited)))
    {
        SetValid(false);
        return;
    }
    m_Count = MergeCorridorStartMoved(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    // The height is asked of the polygon that is now first, so the merge has to come before. The
    // old height is the starting value.
    float height = m_Position.y;
    query.PolygonHeightAt(m_Polygons[0], result, &height);
    result.y = height;
    m_Position = result;
}

// The counterpart of MovePosition at the other end: the slide starts in the last polygon, and the
// target keeps the height the slide returned.
void PathCorridor::MoveTargetPosition(const Vector3f& position, NavQuery& query, const PathFilter& filter)
{
    Vector3f result;
    PolygonRef visited[kMaxMoveVisited];
    int visitedCount = 0;
    if (NavStatusFailed(query.SlideAlongSurface(m_Polygons[m_Count - 1], m_Target, position, filter, &result, visited, &visitedCount, kMaxMoveVisited)))
    {
        SetValid(false);
        return;
    }
    m_Count = MergeCorridorEndMoved(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    m_Target = result;
}
