#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Tools/DataBuilder/MeshGeometry.h"

// Geometry of the simple shapes a mesh description may ask for instead of listing its vertices:
//
//   "shape": { "kind": "box",      "size": [x, y, z] (1, 1, 1) }
//            { "kind": "sphere",   "radius": 0.5, "segments": 24 (around y), "rings": 16 (pole to pole) }
//            { "kind": "capsule",  "radius": 0.5, "height": 2 (end to end), "segments": 24, "rings": 8 (per cap) }
//            { "kind": "cylinder", "radius": 0.5, "height": 2, "segments": 24 }
//            { "kind": "plane",    "size": [x, z] (10, 10), "subdivisions": [x, z] (10, 10) }
//            { "kind": "quad",     "size": [x, y] (1, 1) }
//
// and any shape may add "center": [x, y, z] (0, 0, 0), the point it is centred on (a tree whose
// origin is its foot, say). Every shape has y up, normals, one UV set and one triangle submesh
// whose faces point outwards. The plane lies in x-z facing +y; the quad lies in x-y facing
// -z (towards a camera that looks along +z). A cap or end of a round shape has its own vertices so
// that its normals are flat. Errors are "<path>.<key>: <reason>".
bool BuildMeshShape(const nlohmann::json& shape, MeshGeometry& geometry, const std::string& path, std::vector<std::string>& errors);
