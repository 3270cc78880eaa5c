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

// What the render loops still take from outside: the light pre-pass's lights. (The skybox,
// light culling and the main light, light selection and the passes' light values, the ambient
// colour, shadows and the scene's lightmaps are direct calls: Skybox, LightManager,
// LightSelection, LightSetup, RenderSettings, Shadows.h, ShadowMaps.h, ForwardShadows.h,
// LightmapSettings.)
class LightingSeam
{
public:
    virtual ~LightingSeam() = default;

    // The light pre-pass's lights: the culling masks of the lights the camera sees, and the lights
    // it draws into its light buffer in order (the main directional light last). Absent: none.
    virtual void GetLightCullingMasks(std::vector<uint32_t>& masks) {}
    virtual void GetPrePassLights(std::vector<PrePassLightRecord>& lights) {}
};
