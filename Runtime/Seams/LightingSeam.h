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

// One light the camera sees, as the light pre-pass draws it (type 0 spot, 1 directional, 2 point,
// 3 area; shadow type 0 none, 1 hard, 2 soft).
struct PrePassLightRecord
{
    const Light* light = nullptr;
    int type = 2;
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float intensity = 1.0f;
    float range = 10.0f;
    // Cotangent of half the spot angle.
    float spotCotangent = 1.0f;
    // The cookie's device texture (0: none) and its dimension; a directional cookie's size.
    uint32_t cookie = 0;
    int cookieDimension = 2;
    float cookieSize = 10.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int lightmapping = 0;
    bool actuallyLightmapped = false;
    Matrix4x4f worldToLight = Matrix4x4f::identity();
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f forward = Vector3f(0.0f, 0.0f, 1.0f);
    // Normalised screen rectangle (empty: off screen) and distance in front of the camera (minus
    // infinity for a directional light).
    Rectf screenRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    float distance = 0.0f;
    bool shadowsMatter = false;
    int shadowType = 0;
    float shadowStrength = 1.0f;
};

// What the render loops still take from outside: shadow maps and the light pre-pass's lights.
// (The skybox, light culling and the main light, light selection and the passes' light
// values, the ambient colour, shadow culling data and the scene's lightmaps are direct calls:
// Skybox, LightManager, LightSelection, LightSetup, RenderSettings, Shadows.h, LightmapSettings.)
// Until these are built nothing casts shadows.
class LightingSeam
{
public:
    virtual ~LightingSeam() = default;

    // The light pre-pass's lights: the culling masks of the lights the camera sees, and the lights
    // it draws into its light buffer in order (the main directional light last). Absent: none.
    virtual void GetLightCullingMasks(std::vector<uint32_t>& masks) {}
    virtual void GetPrePassLights(std::vector<PrePassLightRecord>& lights) {}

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
