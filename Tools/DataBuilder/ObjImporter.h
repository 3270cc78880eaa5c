#pragma once

#include <string>
#include <vector>

#include "Tools/DataBuilder/MeshGeometry.h"

// Geometry from the text of a Wavefront OBJ file (read with tinyobjloader): positions, normals and
// texture coordinates of every face, polygons made triangles, one vertex for each distinct
// position/UV/normal combination, all faces in one triangle submesh. Material libraries are not
// opened: a mesh takes its materials from its renderer. The file's right-handed coordinates are
// mirrored in x for this engine's left-handed ones (windings reversed to match); faces without
// normals get the mesh's recalculated normals (hasNormals false).
//
// False, with "<fileName>: <reason>", for text the reader refuses, a face index outside the file's
// lists, a value that is not finite, no faces, or more vertices than a mesh holds.
bool ReadObjGeometry(const std::string& text, const std::string& fileName, MeshGeometry& geometry, bool& hasNormals,
                     std::vector<std::string>& errors);
