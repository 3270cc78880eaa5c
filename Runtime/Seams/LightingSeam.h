#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Seams/Seam.h"

#include <cstdint>
#include <cstring>
#include <vector>

class Camera;
class Light;
class RenderTexture;
struct MinMaxAABB;
struct ShadowCullData;
struct VisibleNode;

// The lights one object is drawn with, as the forward light assignment appends it to a byte
// buffer: second-order spherical harmonics (nine RGB triples), the main directional light, the
// counts, the fades of the last additive and last vertex light, then the light pointers (additive
// lights first, then vertex lights) right behind the record.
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
};
static_assert(sizeof(ForwardLightsBlock) % alignof(const Light*) == 0, "light pointers follow the block");

// What the render loops still take from outside: the assignment of lights to objects and the
// light values of the passes, shadow maps and the skybox. (Light culling, the main light, the
// ambient colour, shadow culling data and the scene's lightmaps are direct calls: LightManager,
// RenderSettings, Shadows.h, LightmapSettings.) Until these are built an object gets no lights
// (zero spherical harmonics but the ambient), nothing casts shadows and there is no skybox.
class LightingSeam
{
public:
    virtual ~LightingSeam() = default;

    // The instance ID of the skybox material the camera draws (its own Skybox component's, else
    // the scene's); 0 for none, and a skybox camera then clears with its colour.
    virtual int GetSkyboxMaterial(const Camera& camera) { return 0; }
    // Draws the skybox material around the camera.
    virtual void RenderSkybox(int skyboxMaterial, Camera& camera) {}

    // Appends the object's ForwardLightsBlock (with its light pointers) to blocks; scratch is the
    // assignment's working memory. Absent: no lights, the ambient in the constant band.
    virtual void SelectForwardLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLit,
                                     int pixelLightCount, bool noAdditivePass, const ColorRGBAf& ambient,
                                     std::vector<uint8_t>& blocks, std::vector<uint8_t>& scratch)
    {
        const size_t offset = blocks.size();
        blocks.resize(offset + sizeof(ForwardLightsBlock));
        ForwardLightsBlock block;
        std::memset(&block, 0, sizeof(block));
        if (!vertexLit)
        {
            // The constant band of an ambient colour.
            const float k = 3.5449077f;
            block.sh[0][0] = ambient.r * k;
            block.sh[0][1] = ambient.g * k;
            block.sh[0][2] = ambient.b * k;
        }
        block.lastAddLightBlend = 1.0f;
        block.lastVertexLightBlend = 1.0f;
        std::memcpy(blocks.data() + offset, &block, sizeof(block));
    }
    // Appends a count followed by that many light pointers, most important first. Absent: 0.
    virtual void SelectVertexLitLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps,
                                       std::vector<uint8_t>& blocks, std::vector<uint8_t>& scratch)
    {
        const size_t offset = blocks.size();
        blocks.resize(offset + sizeof(const Light*));
        std::memset(blocks.data() + offset, 0, sizeof(const Light*));
    }
    // The base pass's built-in light values (harmonics, main light, four vertex lights). Absent:
    // the harmonics only.
    virtual void SetupForwardBaseLights(const ForwardLightsBlock& block) {}
    // The additive pass's light values for one light, scaled by fade.
    virtual void SetupForwardAddLight(const Light& light, float fade) {}
    // Up to the device's light limit as fixed-function lights; the rest disabled.
    virtual void SetupVertexLights(int count, const Light* const* lights) {}

    // The device and quality allow shadow maps.
    virtual bool CanRenderShadows() { return false; }
    virtual bool AreSoftShadowsEnabled() { return false; }
    // Exactly the shadow keywords of the light on ("SHADOWS_OFF" off); and all off again.
    virtual void SetShadowKeywords(int lightType, int shadowType, bool screen, bool soft) {}
    virtual void DisableShadowKeywords() {}
    // The light's shadow map, rendered for receivers inside the bounds into a temporary render
    // texture, with its world-to-shadow matrix; null when it cannot be produced.
    virtual RenderTexture* RenderMainLightShadows(const ShadowCullData* cullData, const Light& light,
                                                  const MinMaxAABB& receiverBounds, bool dualInForward,
                                                  Matrix4x4f& worldToShadow)
    {
        return nullptr;
    }
    // The shadow texture and matrix as the passes' shadow values (distance fade kept).
    virtual void SetupShadowMapParams(const Light& light, RenderTexture* shadowMap, const Matrix4x4f& worldToShadow) {}
};
