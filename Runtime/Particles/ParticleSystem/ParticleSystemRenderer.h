#pragma once

// The renderer of particle systems. One renderer draws, in one pass, the particles of the system on
// its game object and of every descendant system without a renderer of its own (the render group).
// Billboard geometry is built on the CPU at every draw, in view space, into the device's dynamic
// buffer; consecutive particle renderers that the draw batcher groups share one chunk and one draw
// call. Main thread; every draw first waits for the particle jobs.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Particles/ParticleSystem/ParticleQuadGeometry.h"

class Mesh;
struct ParticleMeshSet;
class ParticleSystem;

class ParticleSystemRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassParticleSystemRenderer;
    static constexpr int kMaxMeshes = 4;

    enum SortMode
    {
        kSortNone = 0,
        kSortByDistance = 1,
        kSortYoungestFirst = 2,
        kSortOldestFirst = 3,
    };

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    int GetClassID() const override { return kClassID; }

    // The Renderer fields, then m_RenderMode, m_MaxParticleSize, m_CameraVelocityScale,
    // m_VelocityScale, m_LengthScale, m_SortingFudge, m_NormalDirection, m_SortMode, m_Mesh..m_Mesh3.
    DECLARE_OBJECT_SERIALIZE()

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The Renderer's check, a maximum size above 0, the normal direction within [0, 1], and render
    // and sort modes out of range drawn as 0.
    void CheckConsistency() override;
    void Reset() override;

    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // The draw batcher's routine for a run of particle renderers: groups of at most 5,333 particles
    // share one chunk.
    void RenderMultiple(const BatchInstanceData* items, int count, const ChannelBindings& channels) override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void RefreshSceneEntry() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    float GetSortOffset() const override { return m_SortingFudge; }
    int GetParticleRenderMode() const override { return m_RenderMode; }

    // The group's bounds in this renderer's local space (centre and extent), for culling.
    void SetLocalAABB(const AABB& box);
    const AABB& GetStoredAABB() const { return m_StoredAABB; }
    // Rebuilds the mesh cache from the four slots.
    void SetMesh();

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float direction) { m_NormalDirection = direction; }
    PPtr<Mesh> GetMeshSlot(int index) const { return m_Meshes[index]; }
    void SetMeshSlot(int index, PPtr<Mesh> mesh) { m_Meshes[index] = mesh; }
    Mesh* GetCachedMesh(int index) const { return m_CachedMeshes[index]; }
    // The usable cached meshes of mesh mode, up to the first gap.
    ParticleMeshSet GetMeshSet() const;
    // The settings the quad builders read (a mode or sort out of range as 0).
    ParticleQuadSettings GetQuadSettings() const;
    // The render mode and sort mode as drawn: values out of range are 0.
    int GetDrawnRenderMode() const;
    int GetDrawnSortMode() const;

private:
    // The field clamps of the consistency check; also run after every stream read.
    void ClampSettings();

    int m_RenderMode = kParticleRenderBillboard;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    int m_SortMode = kSortNone;
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    Mesh* m_CachedMeshes[kMaxMeshes] = {};
    dynamic_array<uint16_t> m_MeshIndices[kMaxMeshes];
    AABB m_StoredAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
};

// The render group of a system: the system itself, then each child game object's system (depth
// first, in child order) down to a system that has a renderer of its own or a child without one.
// Every traversal below walks it.
size_t CountGroupParticles(ParticleSystem& root);
// The group's bounds in the local space of the root's renderer, in min/max form.
void CombineGroupBounds(ParticleSystem& root, MinMaxAABB& box);
// Every member of the group keeps per-particle rotation axes (mesh particles).
void EnsureGroupRotationAxes(ParticleSystem& root);
// Sorts the particles (and the draw values with them when given) by the sort mode: 1 by view depth
// through the third row of view's upper 3x3, farthest first; 2 youngest first; 3 oldest first.
void SortParticles(const Matrix4x4f& view, ParticleSystemParticles& particles, int sortMode, ParticleDrawValues* values);

void RegisterParticleSystemRendererClassID();
