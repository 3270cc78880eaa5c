#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Seams/Seam.h"

#include <cstdint>
#include <vector>

class Camera;
class Light;
class RenderTexture;
struct MinMaxAABB;
struct ShadowCullData;
struct VisibleNode;

// What the render loops still take from outside: shadow maps. (The skybox, light culling and the
// main light, the pre-pass's lights, light selection and the passes' light values, the ambient
// colour, shadow culling data and the scene's lightmaps are direct calls: Skybox, LightManager,
// PrePassLightBuffer, LightSelection, LightSetup, RenderSettings, Shadows.h, LightmapSettings.)
// Until these are built nothing casts shadows.
class LightingSeam
{
public:
    virtual ~LightingSeam() = default;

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
