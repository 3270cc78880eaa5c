#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Mesh;

// Gives a Mesh of the data builder its geometry and stored form. A Mesh object takes
//
//   "mesh": "<file>.obj" | "<file>.json" | { <mesh description> }
//
// (files relative to the description's folder), where a mesh description holds exactly one source
// of geometry:
//
//   "file": "<file>.obj"                     a Wavefront OBJ file (ObjImporter.h)
//   "shape": { "kind": ..., ... }            a simple shape (MeshShapes.h)
//   "vertices": [[x, y, z], ...] with        listed channels: each holds one value per vertex
//     "normals": [[x, y, z], ...], "tangents": [[x, y, z, w], ...],
//     "uv": [[u, v], ...], "uv2": [[u, v], ...], "colors": [[r, g, b, a], ...] (0 to 1),
//     "triangles": [i, ...]                  one triangle submesh, or
//     "submeshes": [ { "topology": "triangles" | "triangleStrip" | "quads" | "lines" |
//                      "lineStrip" | "points", "indices": [i, ...] }, ... ],
//     "skin": [ { "weights": [w, ...], "bones": [b, ...] }, ... ]  up to 4 each, per vertex,
//     "bindPoses": [[e00, e01, e02, e03, e10, ... e33], ...]       one matrix per bone, by rows
//
// and optionally
//
//   "name": text                             the mesh's name unless the object names it
//   "recalculateNormals": true               normals from the triangles, for a listed mesh
//                                            without normals or in place of an OBJ file's (an
//                                            OBJ file whose faces lack normals always gets them)
//   "compression": "off" | "low" | "medium" | "high"   stored raw (the default) or packed
//   "readable": true, "keepVertices": false, "keepIndices": false,
//   "usage": ["convexMesh", "triangleMesh"]  the physics meshes to build while loading
//
// The geometry goes into the mesh through its edit operations (vertices, channels, submesh count,
// indices, normals, bounds) in that order; the mesh's own transfer writes it, packed when a
// compression level is set. Values are checked before any goes in, so every refusal is an error
// naming the description path or the file and the value ("<path>.<key>: <reason>"); nothing is
// filled in for a bad value.
bool ImportMesh(Mesh& mesh, const nlohmann::json& description, const std::string& sourceFolder, const std::string& path,
                std::vector<std::string>& errors);

// Reads a mesh description file and imports it (errors name the file).
bool ImportMeshFile(Mesh& mesh, const std::string& filePath, std::vector<std::string>& errors);
