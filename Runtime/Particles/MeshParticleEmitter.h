#pragma once

// The legacy emitter that starts particles at the vertices or on the triangles of a mesh (scaled by
// the emitter's transform) and can push them along the mesh normals. The mesh filter of the same
// game object hands it its mesh.

#include "Runtime/Filters/Mesh/MeshFilterTarget.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter, public MeshFilterTarget
{
public:
    static constexpr int kClassID = kClassMeshParticleEmitter;

    MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}
    ~MeshParticleEmitter() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The emitter's fields, m_InterpolateTriangles, m_Systematic, align, the normal velocities, m_Mesh.
    DECLARE_OBJECT_SERIALIZE()

    void SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation, size_t firstIndex) override;

    PPtr<Mesh> GetSharedMesh() const override { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh) override { m_Mesh = mesh; }
    int GetVertexCounter() const { return m_VertexCounter; }

    bool m_InterpolateTriangles = false;
    // Vertices in order; wins over m_InterpolateTriangles.
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;

private:
    struct Source;
    void InitAt(const Source& source, const Vector3f& point, const Vector3f* normal, LegacyParticle& particle) const;
    void InitAtVertex(const Source& source, uint32_t vertex, LegacyParticle& particle) const;
    void InitOnTriangle(const Source& source, uint32_t i0, uint32_t i1, uint32_t i2, LegacyParticle& particle) const;
    void InitOnTriangles(const Source& source, LegacyParticle& particle) const;
    void InitOnStrip(const Source& source, LegacyParticle& particle) const;

    int m_VertexCounter = 0;  // not stored; Reset leaves it
    PPtr<Mesh> m_Mesh;
};

void RegisterMeshParticleEmitterClassID();
