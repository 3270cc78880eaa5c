#include "Runtime/Geometry/VertexWelding.h"

#include <cstring>
#include <string>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
const size_t kPositionSize = 3 * sizeof(float);

struct PackedPosition
{
    float x, y, z;
};

PackedPosition LoadPosition(const unsigned char* base, size_t index)
{
    PackedPosition p;
    std::memcpy(&p, base + index * kPositionSize, kPositionSize);
    return p;
}

// Spreads the float bit patterns over the table. The top bit is cleared before the shifts, so a
// component's sign alone (0 against -0) never changes the bucket: 11 and -17 are odd, so the sign
// bits of all three components only ever reach bit 31.
std::uint32_t HashPosition(const PackedPosition& p)
{
    std::uint32_t x, y, z;
    std::memcpy(&x, &p.x, 4);
    std::memcpy(&y, &p.y, 4);
    std::memcpy(&z, &p.z, 4);
    std::uint32_t h = (x + 11u * y - 17u * z) & 0x7FFFFFFFu;
    return h ^ (h >> 22) ^ (h >> 12);
}

size_t TableSizeFor(size_t vertexCount)
{
    size_t size = 1;
    while (size < vertexCount)
        size <<= 1;
    return size;
}
} // namespace

size_t WeldVertexPositions(void* positions, size_t vertexCount, std::uint16_t* remap)
{
    unsigned char* base = static_cast<unsigned char*>(positions);
    const size_t tableSize = TableSizeFor(vertexCount);
    const std::uint32_t mask = static_cast<std::uint32_t>(tableSize - 1);

    // One block: the bucket heads, then one chain link per kept vertex; -1 ends a chain.
    std::int32_t* heads = static_cast<std::int32_t*>(VEZER_MALLOC(kMemGeometryTemp, (tableSize + vertexCount) * sizeof(std::int32_t)));
    std::int32_t* links = heads + tableSize;
    for (size_t i = 0; i < tableSize; ++i)
        heads[i] = -1;

    size_t kept = 0;
    for (size_t j = 0; j < vertexCount; ++j)
    {
        const PackedPosition p = LoadPosition(base, j);
        const std::uint32_t bucket = HashPosition(p) & mask;
        std::int32_t match = -1;
        for (std::int32_t k = heads[bucket]; k != -1; k = links[k])
        {
            const PackedPosition q = LoadPosition(base, static_cast<size_t>(k));
            if (q.x == p.x && q.y == p.y && q.z == p.z)
            {
                match = k;
                break;
            }
        }
        if (match != -1)
        {
            remap[j] = static_cast<std::uint16_t>(match);
            continue;
        }
        remap[j] = static_cast<std::uint16_t>(kept);
        if (kept != j)
            std::memcpy(base + kept * kPositionSize, &p, kPositionSize);
        links[kept] = heads[bucket];
        heads[bucket] = static_cast<std::int32_t>(kept);
        ++kept;
    }

    VEZER_FREE(kMemGeometryTemp, heads);
    return kept;
}

bool AreVertexIndicesInRange(const std::uint16_t* indices, size_t indexCount, size_t vertexCount)
{
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount)
            return false;
    return true;
}

void VertexWeldingDetail::ReportRefusedMesh(size_t vertexCount, bool tooManyVertices)
{
    std::string message = tooManyVertices
        ? "Cannot weld a mesh of " + std::to_string(vertexCount) + " vertices: 16-bit indices address at most 65536."
        : "Cannot weld a mesh whose triangles name a vertex past its " + std::to_string(vertexCount) + " vertices.";
    ErrorString(message.c_str());
}
