#pragma once

// What a mesh filter hands its mesh to: the game object's mesh renderer, which lives in the render
// loops above the meshes, implements it, so the filter reaches the renderer without knowing it.
// Main thread only.

#include "Runtime/Serialize/PPtr.h"

class Mesh;

class MeshFilterTarget
{
public:
    virtual PPtr<Mesh> GetSharedMesh() const = 0;
    virtual void SetSharedMesh(PPtr<Mesh> mesh) = 0;

protected:
    ~MeshFilterTarget() = default;
};
