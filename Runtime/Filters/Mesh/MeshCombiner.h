#pragma once

// Builds one mesh from several: every input's vertices (optionally moved by its matrix) appended
// into one buffer, each input's chosen submesh kept as its own submesh or merged into one. Scripts
// combine through CombineMeshes; static batching uses the vertex and index halves separately.
// Main thread only.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;

struct CombineInstance
{
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform;
    Vector4f lightmapTilingOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    int vertexOffset = 0;
};

typedef std::vector<CombineInstance> CombineInstances;

// Checks the inputs (their messages logged; an error leaves the target as it was), then replaces
// the target's vertices and submeshes and recomputes its bounds. Refused: an unreadable target or
// input, the target among the inputs, 65536 vertices or more in all, and a chosen submesh of lines
// or points. True when combined.
bool CombineMeshes(const CombineInstances& records, Mesh& target, bool mergeSubMeshes, bool useMatrices);
// The valid records' vertices (and skin) into the target, which gets the name.
void CombineMeshVertices(const CombineInstances& records, const std::string& name, Mesh& target, bool useMatrices);
// The valid records' submeshes into the target. A mirroring matrix reverses its triangles only
// when applyMatrices says the vertices were moved by it.
void CombineMeshIndices(const CombineInstances& records, Mesh& target, bool mergeSubMeshes, bool useVertexOffsets,
                        bool applyMatrices);
