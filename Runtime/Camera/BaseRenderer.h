#pragma once

// What the render loops and the draw batcher see of a drawable object: its kind, the draw of one
// mesh subset with the channel bindings a material pass returned, and, for particle-system
// renderers, the render mode that keeps them out of batches. The renderer components derive from
// it when they are built.

#include <cstdint>

class ChannelBindings;

enum RendererType : uint8_t
{
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererParticleSystem = 8,
};

class BaseRenderer
{
public:
    // Particle-system renderers in this render mode are never batched.
    static constexpr int kParticleRenderModeUnbatched = 4;

    explicit BaseRenderer(RendererType kind) : m_RendererType(kind) {}
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one subset of the renderer's mesh with the pass's channel bindings.
    virtual void Render(int subsetIndex, const ChannelBindings& channels) = 0;
    // The render mode of a particle-system renderer; -1 for every other kind.
    virtual int GetParticleRenderMode() const { return -1; }

    RendererType GetRendererType() const { return m_RendererType; }

private:
    RendererType m_RendererType;
};
