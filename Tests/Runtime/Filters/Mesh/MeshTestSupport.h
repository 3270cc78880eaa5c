#pragma once

#include "Common/EngineTestBoot.h"
#include "Runtime/Filters/Mesh/Mesh.h"

#include <gtest/gtest.h>

// Meshes made and destroyed through the object registry, as the engine makes them.
struct MeshDeleter
{
    void operator()(Mesh* mesh) const { DestroyObjectNow(mesh); }
};
typedef std::unique_ptr<Mesh, MeshDeleter> MeshPtr;

inline MeshPtr NewMesh()
{
    StartObjectModelForTests();
    return MeshPtr(static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault)));
}

// A mesh with the positions (x = index, y = 2 * index, z = -index) of count vertices.
inline MeshPtr NewMeshWithVertices(uint32_t count)
{
    MeshPtr mesh = NewMesh();
    std::vector<Vector3f> positions(count);
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = Vector3f(float(i), 2.0f * float(i), -float(i));
    MeshSetVertices(*mesh, positions.data(), count);
    return mesh;
}
