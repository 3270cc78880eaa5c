#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Gives a NavMesh of the data builder its tile data from a mesh description (the navigation
// importer's, NavMeshImporter.h):
//
//   "navMesh": { "origin": [x, y, z], "cellSize": s, "tileCells": n, "rows": [...], "height": h, ... }
//
// The importer's errors come at "<path>.navMesh.<key>"; "m_MeshData" among the fields is refused
// (the description gives the data). m_Heightmaps may be given as fields.
//
// An OffMeshLink component takes the reference of one of a mesh's links:
//
//   "navMeshLink": { "navMesh": "<label of a NavMesh>", "link": <index in OffMeshLinkPolygonRefs's order> }
//
// with errors at "<path>.navMeshLink..." for a label that names no NavMesh or an index past the
// mesh's links, and "m_NavPolyRef" among the fields refused.

// The polygon references of the mesh's off-mesh links as the mesh names them once loaded (an
// OffMeshLink component's m_NavPolyRef): tiles in the order written (row order), within a tile the
// description's order; empty when the data does not load.
std::vector<uint32_t> OffMeshLinkPolygonRefs(const std::vector<uint8_t>& meshData);
