/*
 * Runs queued path searches one after another on a single query, within an iteration budget per
 * Update. Init creates the query and a path buffer per slot; Request fills a free slot, Update
 * carries it from status 0 to success or failure, and GetResult copies the path out and frees the
 * slot. m_Head is the slot being served and stays put when the budget runs out, so the next Update
 * resumes the same search.
 */
#include "Runtime/NavMesh/PathRequestQueue.h"

#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

PathRequestQueue::PathRequestQueue() : m_NextHandle(1), m_MaxPath(0), m_Head(0), m_Query(nullptr), m_Mesh(nullptr)
{
    for (Slot& r : m_Requests)
    {
        r.handle = 0;
        r.path = nullptr;
        r.pathCount = 0;
        r.status = 0;
        r.keepAlive = 0;
        r.stamp = 0;
    }
}

PathRequestQueue::~PathRequestQueue()
{
    Purge();
}

void PathRequestQueue::Purge()
{
    DeleteNavQuery(m_Query);
    m_Query = nullptr;
    for (Slot& r : m_Requests)
    {
        NavFree(r.path);
        r.path = nullptr;
        r.handle = 0;
        r.status = 0;
    }
}

bool PathRequestQueue::Init(int maxPath, int maxSearchNodes, const TiledNavMesh* mesh)
{
    Purge();
    m_Mesh = mesh;
    m_Query = CreateNavQuery(mesh, maxSearchNodes);
    if (m_Query == nullptr || maxPath <= 0)
        return false;
    m_MaxPath = maxPath;
    for (Slot& r : m_Requests)
    {
        r.path = static_cast<PolygonRef*>(NavAlloc(sizeof(PolygonRef) * size_t(maxPath)));
        if (r.path == nullptr)
            return false;
        r.handle = 0;
        r.status = 0;
    }
    m_Head = 0;
    return true;
}

PathRequestQueue::Slot* PathRequestQueue::Find(Handle handle)
{
    if (handle == 0)
        return nullptr;
    for (Slot& r : m_Requests)
        if (r.handle == handle)
            return &r;
    return nullptr;
}

PathRequestQueue::Handle PathRequestQueue::Request(PolygonRef start, PolygonRef end, const Vector3f& startPosition, const Vector3f& endPosition,
                                                   const PathFilter& filter)
{
    for (Slot& r : m_Requests)
    {
        // A slot without a buffer takes no request.
        if (r.handle != 0 || r.path == nullptr)
            continue;
        r.handle = m_NextHandle;
        // 0 marks a free slot, so the counter skips it when it wraps.
        if (++m_NextHandle == 0)
            m_NextHandle = 1;
        r.startPosition = startPosition;
        r.endPosition = endPosition;
        r.startRef = start;
        r.endRef = end;
        r.filter = filter;
        r.status = 0;
        r.pathCount = 0;
        r.keepAlive = 0;
        r.stamp = 0;
        return r.handle;
    }
    return 0;
}

// With a budget of 100, a first search that takes 60 iterations leaves 40 for the next one.
void PathRequestQueue::Update(int budget)
{
    if (m_Query == nullptr)
        return;
    for (int step = 0; step < kMaxRequests; ++step)
    {
        Slot& r = m_Requests[m_Head % kMaxRequests];
        if (r.handle != 0)
        {
            if (NavStatusSucceeded(r.status) || NavStatusFailed(r.status))
            {
                // Visits after the search ended count 1, 2, 3, and the third frees the slot; its
                // handle then reads as failed.
                if (++r.keepAlive > kKeepAliveUpdates)
                {
                    r.handle = 0;
                    r.status = 0;
                }
            }
            else
            {
                if (r.status == 0)
                {
                    r.status = m_Query->BeginPathSearch(r.startRef, r.endRef, r.startPosition, r.endPosition, r.filter);
                    // Taken as the search begins, so a mesh change during the search shows as a
                    // different counter.
                    r.stamp = m_Mesh->GetChangeCounter();
                }
                if (NavStatusInProgress(r.status))
                {
                    int done = 0;
                    r.status = m_Query->ContinuePathSearch(budget, &done);
                    budget -= done;
                }
                // Success can come from either step above; the finish then sets the final status.
                if (NavStatusSucceeded(r.status))
                    r.status = m_Query->FinishPathSearch(r.path, &r.pathCount, m_MaxPath);
                if (budget <= 0)
                    return;
            }
        }
        m_Head = (m_Head + 1) % kMaxRequests;
    }
}

NavStatus PathRequestQueue::GetStatus(Handle handle) const
{
    const Slot* r = const_cast<PathRequestQueue*>(this)->Find(handle);
    return r != nullptr ? r->status : StatusFailure;
}

// Succeeds for a live handle whatever its search came to, and frees the slot at once, so the
// outcome has to be read with GetStatus first. A path longer than maxPath is cut: 30 polygons into
// room for 20 gives the first 20.
NavStatus PathRequestQueue::GetResult(Handle handle, PolygonRef* path, int* count, uint32_t* stamp, int maxPath)
{
    Slot* r = Find(handle);
    if (r == nullptr)
        return StatusFailure;
    r->handle = 0;
    r->status = 0;
    const int n = r->pathCount < maxPath ? r->pathCount : maxPath;
    for (int i = 0; i < n; ++i)
        path[i] = r->path[i];
    *count = n;
    *stamp = r->stamp;
    return StatusSuccess;
}

// A request not yet begun needs no mark, as Update stamps it when its search starts.
void PathRequestQueue::MarkStale(Handle handle)
{
    Slot* r = Find(handle);
    if (r != nullptr && NavStatusInProgress(r->status))
        r->stamp = 0;
}
