#pragma once

#include <cstddef>
#include <cstdint>

template<class T> class dynamic_array;
struct Vector3f;

// The largest vertex count that 16-bit indices and remap entries can address.
constexpr size_t kMaxWeldVertexCount = 65536;

// Merges vertices that sit at exactly the same position (per component ==, so 0 and -0 are one
// position and NaN matches nothing), so that triangles sharing a corner position share the vertex.
// Runs on the scratch copies of a mesh's positions and triangle list before they become collision
// data. `positions` is welded in place, keeping the first occurrence of each position in its
// original order (vertex 0 stays vertex 0); `indices` (three per triangle) is rewritten to the kept
// vertices; `remap` gets, for each input vertex, the kept vertex that stands for it.
// True when at least one vertex was merged. False when all positions were distinct: positions and
// indices unchanged, the remap the identity. Also false, with a log line and positions and indices
// unchanged (the remap empty), for more than kMaxWeldVertexCount vertices or an index that names
// no vertex.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<std::uint16_t>& indices, dynamic_array<std::uint16_t>& remap);
