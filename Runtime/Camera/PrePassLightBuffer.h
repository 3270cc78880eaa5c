#pragma once

// The lighting stage of the light pre-pass: every visible light added into a screen-sized light
// buffer through the stencil classification the base stage wrote, with the built-in shader
// "Hidden/Internal-PrePassLighting". Without lights the buffer is a 16 x 16 neutral texture (white;
// black for an HDR camera), so the final stage always has one. Rendering thread only.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Light;
class LightManager;
class Material;
class RenderTexture;
class Shader;
struct LightLayerStencilBits;
struct MinMaxAABB;
struct RenderLoop;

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

// The light's record as the pre-pass draws it, from its settings, transform and the culled record's
// flags and depth.
PrePassLightRecord MakePrePassLightRecord(const Light& light, bool shadowsMatter, float distance);
// The lights the pre-pass draws, from the manager's culled lights: those on screen in culling
// order, the main light last.
void CollectPrePassLights(const LightManager& manager, std::vector<PrePassLightRecord>& lights);
// The culling masks of all the manager's lights, for the layers' stencil bits.
void CollectLightCullingMasks(const LightManager& manager, std::vector<uint32_t>& masks);

// Draws every light; lightBuffer receives the light buffer (never null when textures can be had),
// mainShadow the main light's screen-space shadow texture or null.
void RenderLightBuffer(RenderLoop& context, RenderTexture* cameraTarget, RenderTexture* normalsBuffer,
                       RenderTexture*& lightBuffer, const float shadowData[4], const LightLayerStencilBits& layerBits,
                       MinMaxAABB& receiverBounds, RenderTexture*& mainShadow);

// The lighting material (made on first use, kept, null without the shader).
Material* GetPrePassLightingMaterial();

// An engine material kept by instance ID for the given shader: made on first use or when the kept
// one is gone, given the shader again when the shader was replaced; null without a shader.
Material* FindOrMakeEngineMaterial(int& instanceID, Shader* shader);
