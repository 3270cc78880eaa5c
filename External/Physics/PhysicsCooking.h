#pragma once

// Our kit's cooking: triangle meshes and convex hulls written into a memory stream in our cooked
// format, and the kit's meshes made from such a stream. The format, little-endian 32-bit words:
// a tag ("VZTM" triangle mesh, "VZCM" convex mesh), the format version 1, for triangle meshes a
// flag word (1: the winding was flipped), the vertex count, the triangle count, the vertices (three
// floats each), then three indices per triangle. Reading checks every count against the bytes left
// and every index against the vertex count, and names the field it refuses. Cooking and reading
// touch no shared state: both may run on any thread.

#include "External/Physics/PhysicsKit.h"

class PhysicsCooking : public PhysicsKit
{
public:
    bool CookTriangleMesh(const PhysicsTriangleMeshDescription& description, PhysicsMemoryStream& out) override;
    bool CookConvexMesh(const PhysicsConvexMeshDescription& description, PhysicsMemoryStream& out) override;
    PhysicsTriangleMesh* CreateTriangleMesh(PhysicsMemoryStream& cooked) override;
    PhysicsConvexMesh* CreateConvexMesh(PhysicsMemoryStream& cooked) override;
    void ReleaseTriangleMesh(PhysicsTriangleMesh* mesh) override;
    void ReleaseConvexMesh(PhysicsConvexMesh* mesh) override;
};

constexpr uint32_t kCookedTriangleMeshTag = 0x4D545A56; // "VZTM"
constexpr uint32_t kCookedConvexMeshTag = 0x4D435A56;   // "VZCM"
constexpr uint32_t kCookedFormatVersion = 1;
