#pragma once

#include "Runtime/Seams/Seam.h"

class ChannelBindings;
class Component;
class Object;
struct BatchInstanceData;

// What the device's draw batcher and the primitive maker reach of the mesh renderers. Filled when
// the mesh renderer class is registered; until then primitives get no mesh and batches draw nothing.
class MeshSeam
{
public:
    virtual ~MeshSeam() = default;

    // The mesh filter's shared mesh (null clears it).
    virtual void MeshFilterSetSharedMesh(Component& meshFilter, Object* mesh) {}
    // The mesh renderer's batch routine: draws the collected entries with the device's static and
    // dynamic batching.
    virtual void MeshRendererDrawBatch(const BatchInstanceData* items, int count, const ChannelBindings& channels) {}
};
