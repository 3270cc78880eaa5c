#pragma once

// The renderer of the legacy particles: one quad per particle of the emitter on its game object, in
// six modes, with a texture-sheet frame chosen by each particle's remaining energy. Vertices are
// built on the CPU in view space at every draw into one chunk of the dynamic buffer (one draw call;
// never batched). Its bounds come from the emitter's. Main thread.

#include <cstdint>

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class ParticleEmitter;

// 36 bytes: position, normal, colour, UV0 (channel mask 15).
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LegacyParticleVertex) == 36);

enum LegacyParticleRenderMode
{
    kLegacyBillboard = 0,
    kLegacyStretchedForward = 1,
    kLegacySortedBillboard = 2,
    kLegacyStretched = 3,
    kLegacyHorizontalBillboard = 4,
    kLegacyVerticalBillboard = 5,
};

class ParticleRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassParticleRenderer;
    static constexpr uint32_t kVertexChannelMask = 15;

    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleRenderer() override;
    int GetClassID() const override { return kClassID; }
    // The Renderer fields, m_CameraVelocityScale, m_StretchParticles, m_LengthScale,
    // m_VelocityScale, m_MaxParticleSize, "UV Animation" ("x Tile", "y Tile", "cycles").
    DECLARE_OBJECT_SERIALIZE()
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;

    void Render(int subsetIndex, const ChannelBindings& channels) override;
    void UpdateTransformInfo() override;
    void RefreshSceneEntry() override;

    void LinkToUpdateList() { LinkUpdateList(true); }
    void RebuildUvTiles();
    // A count with any of its top four bits set (its byte size would overflow) leaves no tiles.
    void SetUvTiles(const Rectf* tiles, uint32_t count);
    const dynamic_array<Rectf>& GetUvTiles() const { return m_UvTiles; }
    void SetUvAnimationXTile(int tiles);
    void SetUvAnimationYTile(int tiles);
    void SetUvAnimationCycles(float cycles);
    int GetUvAnimationXTile() const { return m_XTile; }
    int GetUvAnimationYTile() const { return m_YTile; }
    float GetUvAnimationCycles() const { return m_Cycles; }
    // Out of 0 .. 5 draws as 0.
    int GetDrawnRenderMode() const;

    // Read and written directly by scripts.
    float m_CameraVelocityScale = 0.0f;
    int m_StretchParticles = kLegacyBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;

private:
    void ClampSettings();

    int m_XTile = 1;
    int m_YTile = 1;
    float m_Cycles = 1.0f;
    dynamic_array<Rectf> m_UvTiles{kMemParticles};
};

// Four vertices a particle of the emitter, as ParticleRenderer::Render writes them, with the given
// view (the device's) and camera values: the quad builder without a device. Sorted mode reorders the
// emitter's particles.
struct LegacyParticleCamera
{
    Matrix4x4f view;
    Vector3f forward = Vector3f(0.0f, 0.0f, 1.0f);  // world space
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    float nearPlaneWidth = 1.0f;
    float nearClip = 0.3f;
    bool orthographic = false;
};
void BuildLegacyParticleQuads(ParticleRenderer& renderer, ParticleEmitter& emitter, const LegacyParticleCamera& camera,
                              LegacyParticleVertex* out);

void RegisterParticleRendererClassID();
