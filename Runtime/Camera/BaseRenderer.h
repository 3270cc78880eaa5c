#pragma once

// What the render loops and the draw batcher see of a drawable object: its kind, its transform,
// the draw of one mesh subset with the channel bindings a material pass returned, and, for
// particle-system renderers, the render mode that keeps them out of batches. The renderer
// components derive from it when they are built.

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

class ChannelBindings;

enum RendererKind : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// The particle-system render mode that is never batched.
constexpr int kParticleRenderModeMesh = 4;

struct TransformInfo
{
    Matrix4x4f worldMatrix; // column-major
    AABB worldAABB;
    AABB localAABB;
    float invScale;
    int transformType;
};

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererKind kind) : m_RendererKind(kind) {}
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one mesh subset with the channel bindings a material pass gave.
    virtual void Render(int subsetIndex, const ChannelBindings& channels) = 0;
    // The render mode of a particle-system renderer (0 for every other kind).
    virtual int GetParticleRenderMode() const { return 0; }

    RendererKind GetRendererKind() const { return RendererKind(m_RendererKind); }

protected:
    uint8_t m_RendererKind;
};
