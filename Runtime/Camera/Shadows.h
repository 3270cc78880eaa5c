#pragma once

// The per-camera shadow set-up that every light's culling and shadow map share: the shadow
// distance, the camera's frustum limited to it, the stable-fit sphere, the receiver range test,
// the fade values the receivers read, the cascade splits, the support checks, the shadow keywords
// and a light's screen rectangle.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/AABB.h"

#include <string>

class Camera;
class Light;
class Shader;

struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f sortWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f eyePos = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f viewDir = Vector3f(0.0f, 0.0f, 0.0f);
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float baseFarDistance = 0.0f;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f shadowCullCenter = Vector3f(0.0f, 0.0f, 0.0f);
    float shadowCullRadius = 1e15f;
    float shadowCullSquareRadius = 1e30f;
    bool useSphereCulling = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float farPlaneScale = 0.0f;
    const Shader* replacementShader = nullptr;
    std::string replacementTag;
    // Written by the shadow map of the light being drawn.
    int cascadeCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    // Per cascade: centre and squared radius of its culling sphere (stable fit).
    float splitSpheres[4][4] = {};
    int resolutionShift = 0;
};

constexpr int kMaxShadowCascades = 4;

// The smaller of the camera's far clip distance and the quality level's shadow distance.
float CalculateShadowDistance(const Camera& camera);
// The forward offset fraction of the stable-fit sphere: 0.4 x clamp(1 - fov / 180, 0, 1).
float CalculateShadowSphereOffset(const Camera& camera);
// The stable-fit sphere (only in stable-fit projection; false and nothing changed otherwise).
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius);
void SetupShadowCullData(Camera& camera, const Vector3f& eyePosition, ShadowCullData& data);
// Whether a receiver's world bounds lie within shadow range.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);
// The values of _LightShadowData (1 - strength, far / distance, 1 / fade length, -fade start /
// fade length) and vezer_ShadowFadeCenterAndType (centre, 1 for the stable-fit sphere); answers
// the sphere flag.
bool CalculateLightShadowFade(const Camera& camera, float shadowStrength, float fade[4], float centerAndType[4]);
// count + 1 distances and fractions of the cascade boundaries between near and far; fractions
// exist for 1, 2 and 4 cascades (any other count is treated as one).
void CalculateCascadeSplits(float nearDistance, float farDistance, int count, float distances[], float fractions[]);

// The device can draw shadow maps at all; soft shadows are allowed by device and quality.
bool CanRenderShadows();
bool AreSoftShadowsEnabled();
// "SHADOWS_OFF" on, the other shadow keywords off; exactly the keywords of one shadowed light.
void ResetShadowKeywords();
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed);

// The four corners of a spot light's far cap (matrix: the light's local-to-world without scale).
void CalculateSpotLightFarCorners(const Matrix4x4f& lightMatrix, float range, float spotCotangent, Vector3f corners[4]);
// x, y, width, height as fractions of the viewport; a light wholly behind the near plane gets a
// negative width and height.
void CalculateLightScreenRect(const ShadowCullData& data, const Light& light, const Matrix4x4f& lightMatrix, Rectf& rect);
