#include "Runtime/Geometry/VertexWelding.h"

#include <cstring>
#include <string>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Spreads the float bit patterns over the table. The top bit is cleared before the shifts, so a
// component's sign alone (0 against -0) never changes the bucket: 11 and -17 are odd, so the sign
// bits of all three components only ever reach bit 31.
std::uint32_t HashPosition(const Vector3f& p)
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

bool AreIndicesInRange(const dynamic_array<std::uint16_t>& indices, size_t vertexCount)
{
    for (std::uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    return true;
}

// Compacts the first occurrence of each position to the front and fills remap; answers the
// number of kept vertices.
size_t WeldPositions(Vector3f* positions, size_t vertexCount, std::uint16_t* remap)
{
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
        const Vector3f p = positions[j];
        const std::uint32_t bucket = HashPosition(p) & mask;
        std::int32_t match = -1;
        for (std::int32_t k = heads[bucket]; k != -1; k = links[k])
        {
            const Vector3f& q = positions[k];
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
        positions[kept] = p;
        links[kept] = heads[bucket];
        heads[bucket] = static_cast<std::int32_t>(kept);
        ++kept;
    }

    VEZER_FREE(kMemGeometryTemp, heads);
    return kept;
}
} // namespace

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<std::uint16_t>& indices, dynamic_array<std::uint16_t>& remap)
{
    const size_t vertexCount = positions.size();
    if (vertexCount > kMaxWeldVertexCount)
    {
        remap.resize_uninitialized(0);
        std::string message = "Cannot weld a mesh of " + std::to_string(vertexCount) + " vertices: 16-bit indices address at most 65536.";
        ErrorString(message.c_str());
        return false;
    }
    if (!AreIndicesInRange(indices, vertexCount))
    {
        remap.resize_uninitialized(0);
        std::string message = "Cannot weld a mesh whose triangles name a vertex past its " + std::to_string(vertexCount) + " vertices.";
        ErrorString(message.c_str());
        return false;
    }

    remap.resize_uninitialized(vertexCount);
    const size_t kept = WeldPositions(positions.data(), vertexCount, remap.data());
    if (kept == vertexCount)
        return false;

    positions.resize_uninitialized(kept);
    for (std::uint16_t& index : indices)
        index = remap[index];
    return true;
}
