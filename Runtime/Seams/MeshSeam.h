#pragma once

#include "Runtime/Seams/Seam.h"

class Component;
class Object;

// Meshes and renderers (mesh filters, skinned meshes). Filled by the mesh subsystem when it is
// built; until then primitives get no mesh and nothing is skinned.
class MeshSeam
{
public:
    virtual ~MeshSeam() = default;

    // Per frame, while the device is valid.
    virtual void UpdateVisibleSkinnedMeshes() {}
    // The mesh filter's shared mesh (null clears it).
    virtual void MeshFilterSetSharedMesh(Component& meshFilter, Object* mesh) {}
};
