#pragma once

#include "Runtime/Seams/Seam.h"

#include <cstdint>

class ChannelBindings;
class Component;
class Object;
struct BatchInstanceData;

// One mesh's CPU skinning job. The device copies the record for the job and, when it skins into a
// vertex buffer, points outVertices at that buffer's mapped stream.
struct SkinMeshInfo
{
    void* outVertices; // vertexCount vertices of outStride bytes
    int outStride;
    int vertexCount;
    void* ownedBuffer; // the mesh code's working memory, freed by ReleaseSkinMeshInfo
    void* userData;    // the mesh code's own description of the job
};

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

    // The routines the graphics device calls. Absent: nothing is skinned or drawn.
    // Skins one record into its outVertices. Runs on a job-scheduler worker; must be thread-safe.
    virtual void SkinMeshJob(SkinMeshInfo& info) {}
    // Frees the record's working memory; main thread.
    virtual void ReleaseSkinMeshInfo(SkinMeshInfo& info) {}
    // The mesh renderer's batch routine: draws the collected entries with the device's static and
    // dynamic batching.
    virtual void MeshRendererDrawBatch(const BatchInstanceData* items, int count, const ChannelBindings& channels) {}
};
