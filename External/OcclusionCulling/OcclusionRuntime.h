#pragma once

// The occlusion-culling runtime the renderer scene culls through when a level carries baked
// occlusion data: the data (opaque bytes the runtime keeps a copy of), its objects and gates and
// their user indices, the gate-state bit set, the query with its working memory, the runtime
// camera, the portal visibility query and the box test against the last query.
//
// Ours keeps the bytes as they are (so they load and save unchanged), reports no objects and no
// gates, so the scene culls by planes, and answers the box test with the last query camera's
// frustum (never a false negative). Tests install a runtime of their own with SetOcclusionRuntime.

#include <cstddef>
#include <cstdint>

struct OcclusionData;
struct OcclusionQuery;

// The camera a query is made for: the world-to-clip matrix's frustum and the planes beyond it.
struct OcclusionCamera
{
    static constexpr int kMaxPlanes = 32;
    float worldToClip[16]; // column-major, as the scene stores it
    float position[3];
    float planes[kMaxPlanes][4]; // normal, distance; a point p is inside when n.p + d >= 0
    int planeCount;
};

class OcclusionRuntime
{
public:
    virtual ~OcclusionRuntime() = default;

    // A handle of a copy of the bytes, or null when they are refused.
    virtual OcclusionData* LoadData(const uint8_t* bytes, size_t size);
    virtual void FreeData(OcclusionData* data);
    // The bytes to store back, and their copy into a buffer of that size.
    virtual size_t GetDataSize(const OcclusionData* data);
    virtual void CopyData(const OcclusionData* data, uint8_t* destination);
    virtual int GetObjectCount(const OcclusionData* data);
    virtual int GetGateCount(const OcclusionData* data);
    virtual int GetObjectUserIndex(const OcclusionData* data, int object);
    virtual int GetGateUserIndex(const OcclusionData* data, int gate);

    // The query lives in memory of GetQuerySize bytes (aligned 16) that the caller provides.
    virtual size_t GetQuerySize();
    virtual OcclusionQuery* CreateQuery(void* memory, const OcclusionData* data);
    virtual void DestroyQuery(OcclusionQuery* query);
    // The gate-state bits the query reads (GetGateStateSize bytes, see SetGateBit).
    virtual void SetGateStates(OcclusionQuery* query, const uint32_t* gateStates);
    // Working memory of GetScratchSize bytes (aligned 16): prepared, lent to the query for one
    // visibility query, taken back, then read by the box test.
    virtual size_t GetScratchSize();
    virtual void PrepareScratch(void* scratch);
    virtual void LendWorkingMemory(OcclusionQuery* query, void* scratch);
    virtual void* TakeWorkingMemory(OcclusionQuery* query);

    // A runtime camera from the world-to-clip matrix, the position and the planes beyond the six
    // of the frustum.
    virtual void MakeCamera(OcclusionCamera& camera, const float worldToClip[16], const float position[3],
                            const float (*extraPlanes)[4], int extraPlaneCount);
    // Writes up to capacity visible object indices; returns their count.
    virtual int QueryPortalVisibility(OcclusionQuery* query, int mode, int* result, int capacity,
                                      const OcclusionCamera& camera);
    // True when the returned objects are exactly the visible ones (no plane test needed).
    virtual bool IsQueryExact(const OcclusionQuery* query);
    // True when the box may be visible to the last query made with this working memory.
    virtual bool IsBoxVisible(const void* scratch, const float minimum[3], const float maximum[3]);
};

// Bytes of the gate bit set: ((gate count + 31) / 8) rounded down to a multiple of 4.
size_t GetGateStateSize(int gateCount);
// Bit gate (word gate / 32, bit gate % 32) set for open, cleared for closed.
void SetGateBit(uint32_t* gateStates, int gate, bool open);
bool GetGateBit(const uint32_t* gateStates, int gate);

OcclusionRuntime& GetOcclusionRuntime();
// Null puts ours back. The runtime is not owned.
void SetOcclusionRuntime(OcclusionRuntime* runtime);
