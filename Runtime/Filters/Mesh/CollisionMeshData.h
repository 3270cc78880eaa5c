#pragma once

// A mesh's physics versions: the kit's triangle mesh and convex mesh made from it on first
// request (or cooked on the loading thread for meshes flagged for physics) and shared by the
// colliders that use the mesh unscaled; and the extraction of a mesh's collision geometry (welded
// positions, a 16-bit triangle list and the welding's remap) for private scaled versions and cloth.
// A version is never remade: a change of the mesh marks it dirty, which steers colliders to cook
// their own. Without a physics kit nothing is cooked and every version stays null.

#include <cstdint>
#include <memory>

#include "Runtime/BaseClasses/BaseObject.h"

class Mesh;
class PhysicsConvexMesh;
class PhysicsMemoryStream;
class PhysicsTriangleMesh;
struct Matrix4x4f;
struct Vector3f;
template<class T> class dynamic_array;

class CollisionMeshData
{
public:
    CollisionMeshData();
    ~CollisionMeshData();
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // The stored version, or one cooked without a transform, stored and returned (null when
    // cooking failed or there is no kit).
    PhysicsTriangleMesh* GetSharedTriangleMesh(Mesh& mesh);
    PhysicsConvexMesh* GetSharedConvexMesh(Mesh& mesh);
    // Sets dirty when a version exists.
    void MarkDirty();
    bool IsDirty() const { return m_Dirty; }
    // Loading thread: the versions the mesh's usage flags ask for, cooked into streams.
    void PrepareOnLoadingThread(Mesh& mesh);
    // Main thread after load: prepared streams become the kit's meshes (awake mode bit 1); a mode
    // without bit 0 marks existing versions dirty.
    void AwakeAfterLoad(AwakeFromLoadMode mode);
    // Both versions back to the kit.
    void Release();

    PhysicsTriangleMesh* GetTriangleMesh() const { return m_TriangleMesh; }
    PhysicsConvexMesh* GetConvexMesh() const { return m_ConvexMesh; }
    bool HasPreparedStreams() const { return m_TriangleStream != nullptr || m_ConvexStream != nullptr; }

private:
    PhysicsConvexMesh* m_ConvexMesh = nullptr;
    PhysicsTriangleMesh* m_TriangleMesh = nullptr;
    std::unique_ptr<PhysicsMemoryStream> m_ConvexStream;
    std::unique_ptr<PhysicsMemoryStream> m_TriangleStream;
    bool m_Dirty = false;
};

// Welded positions, 16-bit triangles (strips as their non-degenerate triangles) and the remap of
// every source vertex. False for a mesh without vertices (silently), one whose vertices are not
// kept in memory, or one with a submesh that is neither triangles nor a strip (logged).
bool ExtractCollisionData(Mesh& mesh, dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& triangles,
                          dynamic_array<uint16_t>& remap);
// Extracts, applies the matrix's 3 x 3 part when transformType is not 0, and cooks into the stream.
bool CookMeshIntoStream(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformType, PhysicsMemoryStream& stream);
// Cooks and has the kit make the mesh: a PhysicsConvexMesh or a PhysicsTriangleMesh, or null.
void* CookCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformType);

// The convex edge threshold of triangle-mesh cooking.
constexpr float kCollisionConvexEdgeThreshold = 0.001f;
