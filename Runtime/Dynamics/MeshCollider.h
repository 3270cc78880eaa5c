#pragma once

// A mesh collider: a shape made from a mesh, its triangles as a triangle mesh or, when convex, the
// hull of its vertices. An unscaled collider shares the mesh's cooked version; a scaled one (or one
// whose mesh changed since it was cooked) cooks a private copy with the transform's scale, which it
// releases with its shape. It registers with the mesh it is built from, which tells it when the mesh
// goes. Only an enabled collider on an active object builds. Main thread.

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;

class MeshCollider : public Collider
{
public:
    static constexpr int kClassID = kClassMeshCollider;

    MeshCollider(MemoryLabel label, ObjectCreationMode mode);
    ~MeshCollider() override;
    int GetClassID() const override { return kClassID; }
    // Takes the mesh filter's mesh when none is set, and clears both flags.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The collider's part, m_SmoothSphereCollisions, m_Convex, padding to 4, m_Mesh; version 2.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    // A new scale needs a new cooked copy.
    void ScaleChanged() override { CreateShape(nullptr); }
    void ReleaseShape() override;
    // Attaches the shape anew (to another body) on the kit mesh it has, without cooking.
    void RecreateShape() override;
    void TransformChanged(uint32_t flags) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Nothing for the mesh the shape is built from; else stores it and rebuilds.
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    // Whether the shape's kit mesh is the mesh's shared cooked version (false: a private copy).
    bool UsesSharedCookedMesh() const { return m_Shape != nullptr && m_SharedMesh; }

private:
    void BuildShapeOnMesh(void* kitMesh, Rigidbody* ignoreRigidbody);
    void RebuildIfBuildable();
    // The kit mesh of the shape (convex or triangle), or null.
    void* ShapeKitMesh() const;
    // The base release, then the private kit mesh back to the kit.
    void ReleaseShapeAndPrivateMesh();

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_SharedMesh = false;
    PPtr<Mesh> m_Mesh;
    int m_BuiltMesh = 0;
    ListNode<Component> m_MeshUserNode;
};

void RegisterMeshColliderClassID();
