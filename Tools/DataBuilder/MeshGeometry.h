#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

// A mesh's geometry as the data builder gathers it from a description, an OBJ file or a shape,
// before it goes into a Mesh through the mesh's edit operations. Every channel is empty or holds
// one value per vertex; indices are below the vertex count.
struct MeshGeometry
{
    struct SubMesh
    {
        int topology = 0; // the mesh's topology numbers (0 triangles ... 5 points)
        std::vector<int32_t> indices;
    };

    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv;
    std::vector<Vector2f> uv2;
    std::vector<ColorRGBA32> colors;
    std::vector<SubMesh> subMeshes;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> bindPoses;
};

// Turns every triangle of the geometry's triangle submeshes to face the way its vertices' normals
// point: the engine's front faces wind so that cross(b - a, c - a) points out of the surface.
// Triangles of zero area are dropped (the poles of a sphere's grid).
void OrientTrianglesToNormals(MeshGeometry& geometry);
