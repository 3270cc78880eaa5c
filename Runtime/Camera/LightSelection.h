#pragma once

// Which lights light one visible renderer, and how: the directional light of the base pass, the
// lights with a pass of their own, the per-vertex lights and the spherical-harmonics environment
// (ambient, the lights folded into it and the light probes). Candidates are ranked by importance,
// split by the pixel light count and each light's render mode, and the borders between the groups
// get fade factors so that a light moving from one group to the next does not pop. Selection runs
// per renderer and camera and allocates nothing per light: candidates go to a shared scratch
// buffer rewound after each renderer, results to one growing buffer per camera render.

#include "Runtime/Math/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseRenderer;
class Light;
class LightManager;
class LightProbes;
struct VisibleNode;

// A view of a byte buffer (the render loop's light blocks or scratch memory) that grows it; offsets
// stay valid across growth, pointers do not. Blocks are kept at pointer alignment.
class LightsBuffer
{
public:
    explicit LightsBuffer(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    // Room for bytes more; returns the offset of the new bytes.
    size_t Grow(size_t bytes);
    void Resize(size_t size) { m_Bytes.resize(size); }
    size_t Size() const { return m_Bytes.size(); }
    uint8_t* Data() { return m_Bytes.data(); }
    template<class T>
    T* At(size_t offset) { return reinterpret_cast<T*>(m_Bytes.data() + offset); }
    template<class T>
    const T* At(size_t offset) const { return reinterpret_cast<const T*>(m_Bytes.data() + offset); }

private:
    std::vector<uint8_t>& m_Bytes;
};

struct LightImportance
{
    Light* light;
    float importance;
    bool pixelCapable;
};

// The lights one object is drawn with: second-order spherical harmonics (nine RGB triples), the
// main directional light, the counts, the fades of the last additive and last vertex light, then
// the light pointers (additive lights first, then vertex lights) right behind the record.
struct ForwardLightsBlock
{
    float sh[9][3];
    const Light* mainLight;
    int addLightCount;
    int vertexLightCount;
    float lastAddLightBlend;
    float lastVertexLightBlend;

    const Light* const* GetLights() const { return reinterpret_cast<const Light* const*>(this + 1); }
    int GetLightCount() const { return addLightCount + vertexLightCount; }
    size_t GetByteSize() const { return sizeof(ForwardLightsBlock) + sizeof(Light*) * size_t(addLightCount + vertexLightCount); }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(const Light*) == 0, "light pointers follow the block");

// Appends the candidate lights of the renderer, sorted by importance (highest first; ties in no
// defined order), and returns their count.
int CollectLightsForRenderer(const LightManager& manager, const VisibleNode& node, uint32_t layerMask, bool lightmappedOrProbeLit,
                             bool dualLightmaps, LightsBuffer& scratch);

// Appends one ForwardLightsBlock with its light pointers; the scratch buffer is rewound. Returns the
// block's offset in output.
size_t SelectForwardLights(const LightManager& manager, const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLitOnly,
                           int pixelLightCount, bool noAddPass, const ColorRGBAf& ambient, LightsBuffer& output, LightsBuffer& scratch);

// Appends an int count and that many light pointers (padded to pointer alignment before the
// pointers); returns the block's offset.
size_t SelectVertexLitLights(const LightManager& manager, const VisibleNode& node, bool lightmapped, LightsBuffer& output,
                             LightsBuffer& scratch, bool dualLightmaps);
struct VertexLitBlock
{
    int count;
    int padding;
    const Light* const* GetLights() const { return reinterpret_cast<const Light* const*>(this + 1); }
};

// The level's light probes when they light the renderer (a scene renderer that uses probes, in a
// level that has some); null otherwise. The forward and the pre-pass loops ask it alike.
LightProbes* GetLightProbesLighting(const BaseRenderer& renderer);
// Adds the probes' blended coefficients at the renderer's probe position (its anchor's, else its
// bounds' centre) to the SH.
void AddLightProbeLighting(const LightProbes& probes, const VisibleNode& node, float sh[27]);

// Adds one light's contribution, with the weight, to the SH.
void AddLightToSH(float weight, const VisibleNode& node, const Light& light, float sh[27]);
