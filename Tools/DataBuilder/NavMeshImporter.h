#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The writer of navigation mesh data (a NavMesh's m_MeshData) from a description:
//   { "origin": [x, y, z], "cellSize": s, "tileCells": n, "rows": ["..#.", ...], "height": h,
//     "climb": c (optional, 0.5), "radius": r (optional, 0),
//     "offMeshLinks": [ { "start": [x, y, z], "end": [x, y, z], "radius": r, "biDirectional": b, "area": a } ] }
// Row r, column c is the square cell from origin + (c, 0, r) * cellSize; '.' is walkable (area 0),
// a digit walkable of that area, '#' blocked. Each walkable cell is one quad polygon, in tiles of
// n x n cells, the tiles that hold any polygon written in row order. Each tile holds its
// neighbour codes, its quantised bounding-volume tree, detail triangles on the polygon's own
// vertices, the off-mesh links that start in it (with their polygons after the ground ones) and
// room for every link the mesh builds when it loads.
//
// Errors are "<path>.<key>: <reason>"; nothing is written on an error.
bool WriteNavMeshData(const nlohmann::json& description, const std::string& path, std::vector<uint8_t>& data, std::vector<std::string>& errors);
