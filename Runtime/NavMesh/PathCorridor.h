#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

class NavQuery;
class TiledNavMesh;
struct PathFilter;

// The polygons from the one under an agent (its position) to the one of its target, kept up to
// date from the small searches and moves of each frame; whole paths come from the path queue.
class PathCorridor
{
public:
    enum Flags : uint8_t
    {
        kValid = 1,
        kPartial = 2,
    };
    // Polygons a move slides over, at most.
    enum { kMaxMoveVisited = 16 };

    PathCorridor();
    ~PathCorridor();
    PathCorridor(const PathCorridor&) = delete;
    PathCorridor& operator=(const PathCorridor&) = delete;
    // Takes the other's buffer (the crowd's agent arrays grow by moving their agents).
    PathCorridor& operator=(PathCorridor&& other);
    // Frees the buffer: count and capacity 0.
    void Release();

    bool Init(const TiledNavMesh* mesh, int capacity);
    void Reset(PolygonRef ref, const Vector3f& position);
    void TrimToTarget();
    void SetCorridor(const Vector3f& target, const PolygonRef* polygons, int count, bool partial);
    void SetValid(bool valid);
    void SetStale(bool stale);

    int FindCorners(Vector3f* corners, unsigned char* flags, PolygonRef* refs, int maxCorners, const NavQuery& query) const;
    void OptimiseVisibility(const Vector3f& next, float range, const NavQuery& query, const PathFilter& filter);
    bool OptimiseTopology(NavQuery& query, const PathFilter& filter);
    bool MoveOverOffMeshLink(PolygonRef link, Vector3f& start, Vector3f& end, const NavQuery& query);
    void MovePosition(const Vector3f& position, NavQuery& query, const PathFilter& filter);
    void MoveTargetPosition(const Vector3f& position, NavQuery& query, const PathFilter& filter);

    const Vector3f& GetPosition() const { return m_Position; }
    const Vector3f& GetTarget() const { return m_Target; }
    const PolygonRef* GetPath() const { return m_Polygons; }
    int GetPathCount() const { return m_Count; }
    PolygonRef GetFirstPolygon() const { return m_Count > 0 ? m_Polygons[0] : 0; }
    PolygonRef GetLastPolygon() const { return m_Count > 0 ? m_Polygons[m_Count - 1] : 0; }
    bool IsValid() const { return (m_Flags & kValid) != 0; }
    bool IsPartial() const { return (m_Flags & kPartial) != 0; }
    // 0 when stale; else the mesh's change counter when the polygons were found.
    uint32_t GetStamp() const { return m_Stamp; }

private:
    Vector3f m_Position;
    Vector3f m_Target;
    const TiledNavMesh* m_Mesh;
    PolygonRef* m_Polygons;
    int m_Count;
    int m_Capacity;
    uint8_t m_Flags;
    uint32_t m_Stamp;
};

// The merges of a corridor's polygons with the polygons a move, a search or a ray visited; each
// returns the new count and never writes beyond the capacity.
int MergeCorridorStartMoved(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount);
int MergeCorridorEndMoved(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount);
int MergeCorridorStartShortcut(PolygonRef* path, int count, int capacity, const PolygonRef* visited, int visitedCount);
