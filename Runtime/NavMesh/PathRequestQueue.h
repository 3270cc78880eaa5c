#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"
#include "Runtime/NavMesh/PathFilter.h"

class NavQuery;
class TiledNavMesh;

// Up to 8 path searches of its own query at once, sliced so that all of them together run at most
// a budget of search iterations per update; each finished path is kept until its requester fetches
// it or three updates have passed it.
class PathRequestQueue
{
public:
    enum { kMaxRequests = 8, kKeepAliveUpdates = 2 };
    typedef uint32_t Handle;

    PathRequestQueue();
    ~PathRequestQueue();
    PathRequestQueue(const PathRequestQueue&) = delete;
    PathRequestQueue& operator=(const PathRequestQueue&) = delete;

    bool Init(int maxPath, int maxSearchNodes, const TiledNavMesh* mesh);
    // 0 when all slots are taken.
    Handle Request(PolygonRef start, PolygonRef end, const Vector3f& startPosition, const Vector3f& endPosition, const PathFilter& filter);
    void Update(int budget);
    NavStatus GetStatus(Handle handle) const;
    // Frees the slot; `stamp` is the mesh's change counter when the search began, 0 when marked stale.
    NavStatus GetResult(Handle handle, PolygonRef* path, int* count, uint32_t* stamp, int maxPath);
    void MarkStale(Handle handle);

private:
    struct Slot
    {
        Handle handle; // 0: a free slot
        Vector3f startPosition;
        Vector3f endPosition;
        PolygonRef startRef;
        PolygonRef endRef;
        PolygonRef* path;
        int pathCount;
        NavStatus status; // 0: not started
        int keepAlive;
        uint32_t stamp;
        PathFilter filter;
    };

    void Purge();
    Slot* Find(Handle handle);

    Slot m_Requests[kMaxRequests];
    Handle m_NextHandle;
    int m_MaxPath;
    int m_Head;
    NavQuery* m_Query;
    const TiledNavMesh* m_Mesh;
};
