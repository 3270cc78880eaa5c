#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Merges vertices that sit at exactly the same position (per component ==, so 0 and -0 are one
// position and NaN matches nothing), so that triangles sharing a corner position share the vertex.
// Used on the scratch copies of a mesh's positions and triangle list before they become collision
// data. Indices and the remap are 16-bit: at most 65,536 vertices.

// The core over packed positions: `positions` holds `vertexCount` records of three floats (any
// trivially copyable 12-byte type, read and written bytewise). Fills `remap[j]` with the kept
// vertex that stands for vertex j and compacts the kept positions to the front, in the order of
// their first occurrence. Answers the number of kept vertices.
size_t WeldVertexPositions(void* positions, size_t vertexCount, std::uint16_t* remap);

// True when every index names one of `vertexCount` vertices.
bool AreVertexIndicesInRange(const std::uint16_t* indices, size_t indexCount, size_t vertexCount);

// The largest vertex count the 16-bit indices and remap can address.
constexpr size_t kMaxWeldVertexCount = 65536;

// Welds `positions` (an array of 12-byte three-float vectors) in place and rewrites `indices`
// (three per triangle) to the kept vertices; `remap` gets one entry per input vertex. True when at
// least one vertex was merged; false when all positions were distinct (positions and indices
// unchanged, the remap the identity). Also false, with a log line and nothing changed (remap
// empty), for more than kMaxWeldVertexCount vertices or an index past the vertex count.
// The arrays need size(), data() and resize_uninitialized(n) or resize(n).
template<class PositionArray, class IndexArray, class RemapArray>
bool WeldVertices(PositionArray& positions, IndexArray& indices, RemapArray& remap);

namespace VertexWeldingDetail
{
template<class Array>
void Resize(Array& array, size_t size)
{
    if constexpr (requires { array.resize_uninitialized(size); })
        array.resize_uninitialized(size);
    else
        array.resize(size);
}

// Logs the refusal of a mesh too large for 16-bit indices or with an index past its vertices.
void ReportRefusedMesh(size_t vertexCount, bool tooManyVertices);
} // namespace VertexWeldingDetail

template<class PositionArray, class IndexArray, class RemapArray>
bool WeldVertices(PositionArray& positions, IndexArray& indices, RemapArray& remap)
{
    using Position = std::remove_cvref_t<decltype(*positions.data())>;
    static_assert(sizeof(Position) == 3 * sizeof(float) && std::is_trivially_copyable_v<Position>, "positions are three packed floats");
    static_assert(sizeof(*indices.data()) == 2 && sizeof(*remap.data()) == 2, "indices and remap are 16-bit");

    const size_t vertexCount = positions.size();
    const bool tooMany = vertexCount > kMaxWeldVertexCount;
    if (tooMany || !AreVertexIndicesInRange(reinterpret_cast<const std::uint16_t*>(indices.data()), indices.size(), vertexCount))
    {
        VertexWeldingDetail::Resize(remap, 0);
        VertexWeldingDetail::ReportRefusedMesh(vertexCount, tooMany);
        return false;
    }

    VertexWeldingDetail::Resize(remap, vertexCount);
    std::uint16_t* map = reinterpret_cast<std::uint16_t*>(remap.data());
    const size_t kept = WeldVertexPositions(positions.data(), vertexCount, map);
    if (kept == vertexCount)
        return false;

    VertexWeldingDetail::Resize(positions, kept);
    std::uint16_t* index = reinterpret_cast<std::uint16_t*>(indices.data());
    for (size_t i = 0, n = indices.size(); i < n; ++i)
        index[i] = map[index[i]];
    return true;
}
