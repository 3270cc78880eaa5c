#pragma once

// Names the mesh the renderers of its game object draw (class 33). It never draws and never keeps
// the mesh alive; it hands the pointer to the game object's mesh renderer (and a mesh particle
// emitter) when set, when loaded or awoken, and whenever a component is added. Main thread only.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"

class Mesh;

class MeshFilter : public Component
{
public:
    static constexpr int kClassID = kClassMeshFilter;

    MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // m_Mesh (stored files of the older form name it m_LodMesh).
    DECLARE_OBJECT_SERIALIZE()

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    void SetMesh(Mesh* mesh);
    // The filter's own copy of its mesh, made on first use; the renderers draw it from then on.
    Mesh* GetInstantiatedMesh();
    // Gives the renderer and the emitter the mesh when theirs differs.
    void UpdateRenderers();

private:
    PPtr<Mesh> m_Mesh;
};

// The component's mesh when it is a mesh filter (anything else is left alone).
void MeshFilterSetSharedMesh(Component& meshFilter, Object* mesh);

void RegisterMeshFilterClassID();
