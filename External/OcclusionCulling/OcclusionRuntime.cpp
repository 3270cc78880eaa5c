/*
 * Keeps occlusion data as an opaque byte block and answers visibility from nothing more than the
 * planes of the last camera queried. A query is built in the caller's memory and borrows a scratch
 * block, into which QueryPortalVisibility copies the camera's planes; IsBoxVisible later reads
 * them from that same block. The order is therefore PrepareScratch, LendWorkingMemory,
 * QueryPortalVisibility, TakeWorkingMemory, then the box tests. A global pointer selects the
 * runtime in use and falls back to the built-in one.
 */
#include "External/OcclusionCulling/OcclusionRuntime.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

struct OcclusionData
{
    std::vector<uint8_t> bytes;
};

struct OcclusionQuery
{
    // Borrowed, as are the two pointers below: destroying the query frees none of them.
    const OcclusionData* data;
    const uint32_t* gateStates;
    void* workingMemory;
};

namespace
{
// The working memory of our runtime: the last query camera's planes.
struct Scratch
{
    float planes[OcclusionCamera::kMaxPlanes][4];
    int planeCount;
    bool valid;
};

OcclusionRuntime gOwnRuntime;
OcclusionRuntime* gRuntime = &gOwnRuntime;

void SetNormalizedPlane(float plane[4], float a, float b, float c, float d)
{
    const float length = std::sqrt(a * a + b * b + c * c);
    // Written as a negated comparison so that a NaN length takes this branch too, instead of
    // spreading NaN through the plane.
    if (!(length > 0.0f))
    {
        // A degenerate plane excludes nothing.
        plane[0] = plane[1] = plane[2] = 0.0f;
        plane[3] = 1.0f;
        return;
    }
    plane[0] = a / length;
    plane[1] = b / length;
    plane[2] = c / length;
    plane[3] = d / length;
}
} // namespace

// The handle holds its own copy, so the caller may drop its bytes afterwards; it is given back
// through FreeData. Null or empty input gives a null handle.
OcclusionData* OcclusionRuntime::LoadData(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return nullptr;
    OcclusionData* data = new (std::nothrow) OcclusionData;
    if (data == nullptr)
        return nullptr;
    data->bytes.assign(bytes, bytes + size);
    return data;
}

void OcclusionRuntime::FreeData(OcclusionData* data) { delete data; }

size_t OcclusionRuntime::GetDataSize(const OcclusionData* data) { return data != nullptr ? data->bytes.size() : 0; }

void OcclusionRuntime::CopyData(const OcclusionData* data, uint8_t* destination)
{
    if (data != nullptr && !data->bytes.empty())
        std::memcpy(destination, data->bytes.data(), data->bytes.size());
}

int OcclusionRuntime::GetObjectCount(const OcclusionData*) { return 0; }
int OcclusionRuntime::GetGateCount(const OcclusionData*) { return 0; }
int OcclusionRuntime::GetObjectUserIndex(const OcclusionData*, int) { return -1; }
int OcclusionRuntime::GetGateUserIndex(const OcclusionData*, int) { return -1; }

size_t OcclusionRuntime::GetQuerySize() { return sizeof(OcclusionQuery); }

OcclusionQuery* OcclusionRuntime::CreateQuery(void* memory, const OcclusionData* data)
{
    return new (memory) OcclusionQuery{data, nullptr, nullptr};
}

void OcclusionRuntime::DestroyQuery(OcclusionQuery* query)
{
    // Only the destructor runs: the memory belongs to the caller of CreateQuery.
    if (query != nullptr)
        query->~OcclusionQuery();
}

void OcclusionRuntime::SetGateStates(OcclusionQuery* query, const uint32_t* gateStates) { query->gateStates = gateStates; }

size_t OcclusionRuntime::GetScratchSize() { return sizeof(Scratch); }

void OcclusionRuntime::PrepareScratch(void* scratch)
{
    Scratch* s = new (scratch) Scratch;
    s->planeCount = 0;
    s->valid = false;
}

void OcclusionRuntime::LendWorkingMemory(OcclusionQuery* query, void* scratch) { query->workingMemory = scratch; }

void* OcclusionRuntime::TakeWorkingMemory(OcclusionQuery* query)
{
    void* memory = query->workingMemory;
    // Forgetting the block keeps a later query from writing into memory the caller has taken back;
    // a second take returns null.
    query->workingMemory = nullptr;
    return memory;
}

void OcclusionRuntime::MakeCamera(OcclusionCamera& camera, const float worldToClip[16], const float position[3],
                                  const float (*extraPlanes)[4], int extraPlaneCount)
{
    std::memcpy(camera.worldToClip, worldToClip, sizeof(camera.worldToClip));
    std::memcpy(camera.position, position, sizeof(camera.position));
    const float* m = worldToClip;
    // Rows of the column-major matrix: left r3 + r0, right r3 - r0, bottom r3 + r1, top r3 - r1,
    // near r3 + r2, far r3 - r2.
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2) == 0 ? 1.0f : -1.0f;
        // Reads the clip rows from column-major storage, where row r is m[r], m[r + 4], m[r + 8],
        // m[r + 12]. For i = 3, row is 1 and sign is -1, which gives r3 - r1, the top plane.
        SetNormalizedPlane(camera.planes[i], m[3] + sign * m[row], m[7] + sign * m[row + 4], m[11] + sign * m[row + 8],
                           m[15] + sign * m[row + 12]);
    }
    camera.planeCount = 6;
    // Planes past the capacity are left out: fewer planes only keep more boxes.
    for (int i = 0; i < extraPlaneCount && camera.planeCount < OcclusionCamera::kMaxPlanes; ++i)
        std::memcpy(camera.planes[camera.planeCount++], extraPlanes[i], sizeof(float) * 4);
}

int OcclusionRuntime::QueryPortalVisibility(OcclusionQuery* query, int, int*, int, const OcclusionCamera& camera)
{
    if (query->workingMemory != nullptr)
    {
        Scratch* s = static_cast<Scratch*>(query->workingMemory);
        // Copies just the planes in use, so planeCount must not exceed kMaxPlanes; MakeCamera
        // keeps to that.
        std::memcpy(s->planes, camera.planes, sizeof(float) * 4 * size_t(camera.planeCount));
        s->planeCount = camera.planeCount;
        s->valid = true;
    }
    // No objects are reported, and result is left unwritten; the query's effect is the planes
    // stored above.
    return 0;
}

bool OcclusionRuntime::IsQueryExact(const OcclusionQuery*) { return false; }

bool OcclusionRuntime::IsBoxVisible(const void* scratch, const float minimum[3], const float maximum[3])
{
    const Scratch* s = static_cast<const Scratch*>(scratch);
    // Without a finished query there is nothing to test against, so the box counts as visible.
    if (s == nullptr || !s->valid)
        return true;
    for (int i = 0; i < s->planeCount; ++i)
    {
        // If even this corner is outside one plane, the whole box is. With plane (1, 0, 0, -5), a
        // box spanning x 2 to 6 gives 6 - 5 = 1 and stays, while one spanning 2 to 4 gives -1 and
        // is culled.
        const float* p = s->planes[i];
        // The corner furthest along the normal.
        const float x = p[0] >= 0.0f ? maximum[0] : minimum[0];
        const float y = p[1] >= 0.0f ? maximum[1] : minimum[1];
        const float z = p[2] >= 0.0f ? maximum[2] : minimum[2];
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0.0f)
            return false;
    }
    return true;
}

size_t GetGateStateSize(int gateCount)
{
    if (gateCount <= 0)
        return 0;
    // Whole 32-bit words, in bytes: 32 gates give 63 / 8 = 7, masked to 4; 33 gates give 64 / 8 =
    // 8.
    return ((size_t(gateCount) + 31) / 8) & ~size_t(3);
}

void SetGateBit(uint32_t* gateStates, int gate, bool open)
{
    // Gate 37 is bit 5 of word 1. The gate index must be non-negative and inside the array, as
    // nothing here checks it.
    const uint32_t bit = 1u << (gate % 32);
    if (open)
        gateStates[gate / 32] |= bit;
    else
        gateStates[gate / 32] &= ~bit;
}

bool GetGateBit(const uint32_t* gateStates, int gate) { return (gateStates[gate / 32] >> (gate % 32)) & 1u; }

OcclusionRuntime& GetOcclusionRuntime() { return *gRuntime; }

void SetOcclusionRuntime(OcclusionRuntime* runtime) { gRuntime = runtime != nullptr ? runtime : &gOwnRuntime; }
