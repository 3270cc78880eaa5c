#pragma once

// The shadow casters of one light: the planes that bound every renderer that can throw a shadow
// into the shadowed part of the view, the per-renderer tests the renderer scene's cull calls, the
// lists of accepted casters with their shadow-caster passes, and their drawing into the current
// shadow-map target in an order that keeps pass changes rare. Main thread, inside a camera render.

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Material;
class Shader;
struct AABB;
struct SceneNode;
struct ShadowCullData;

constexpr int kMaxShadowCasterPlanes = 10;

struct ShadowCaster
{
    const SceneNode* node;
    const AABB* bounds;
    int firstPass;
    int endPass;
    uint32_t mask; // bit i: drawn into cascade i (or the current cube face)
};

struct ShadowCasterPass
{
    int subset;
    int subShader;
    Shader* shader;
    Material* material;
};

using ShadowCasterList = std::vector<ShadowCaster>;
using ShadowCasterPassList = std::vector<ShadowCasterPass>;

struct ShadowCasterCullContext
{
    const ShadowCullData* cullData = nullptr;
    ShadowCasterList* casters = nullptr;
    ShadowCasterPassList* passes = nullptr;
    MinMaxAABB* casterBounds = nullptr;
    bool excludeLightmapped = false;
    uint32_t layerMask = 0xFFFFFFFFu;
    // Point lights: the light's sphere.
    Vector3f lightPosition = Vector3f(0.0f, 0.0f, 0.0f);
    float lightRange = 0.0f;
    // Spot lights: world-to-light without scale, projection x z flip, the planes of their product.
    Matrix4x4f worldToLight;
    Matrix4x4f projection;
    Plane spotPlanes[6];
};

// The culling planes (point inside when n . p + d >= 0) for casters of a light: the frustum's
// planes that face the light, then the silhouette planes along edges between facing and
// non-facing planes. lightVector is the forward direction of a directional light (type 1), the
// position otherwise. A set mask byte (left, right, bottom, top, near, far) means the plane was
// tested already and is not added. Answers the count (at most 10).
int CalculateShadowCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearScale,
                                       float farScale, int lightType, const Vector3f& lightVector, Plane out[kMaxShadowCasterPlanes],
                                       const uint8_t planeMask[6]);
// The same for a light's transform (local-to-world without scale) and no mask.
int CalculateLightCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearScale,
                                      float farScale, int lightType, const Matrix4x4f& lightMatrix, Plane out[kMaxShadowCasterPlanes]);
// The plane through the edge of frustum planes a and b (ended by plane c) and the light; 1 when
// written, 0 when the edge is parallel to a directional light.
int AddSilhouettePlane(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, int a, float nearScale,
                       float farScale, int b, int c, int lightType, const Vector3f& lightVector, Plane& out);

// The renderer casts, its lightmap allows it, its layer is in the mask and within its layer's
// cull distance.
bool IsShadowCasterCandidate(const ShadowCasterCullContext& context, const SceneNode& node, const AABB& bounds);
// Records the renderer with the shadow-caster passes of its materials (nothing without one);
// grows the caster bounds when asked.
void AddShadowCaster(ShadowCasterCullContext& context, const SceneNode& node, const AABB& bounds, bool growBounds);
// The scene cull's callbacks (user data: the context).
bool CullPointLightCaster(void* context, const SceneNode& node, const AABB& bounds);
bool CullSpotLightCaster(void* context, const SceneNode& node, const AABB& bounds);
bool CullDirectionalLightCaster(void* context, const SceneNode& node, const AABB& bounds);

// One drawn caster pass: mesh key (bits 16-31), transform type (14-15), depth (0-13); the
// material's caster-pass hash; the caster and pass indices.
struct ShadowCasterSortKey
{
    uint32_t packed;
    uint32_t materialKey;
    int caster;
    int pass;
};
static_assert(sizeof(ShadowCasterSortKey) == 16);

// The 14-bit depth key of a clip-space z / w: 0 behind the near plane, 0x3FFF beyond the far one.
uint32_t ShadowDepthKey(float zOverW);
// The keys of the casters whose mask has bit cascade, sorted by material key, then packed word.
void BuildShadowCasterKeys(int cascade, const ShadowCasterList& casters, const ShadowCasterPassList& passes,
                           const ShadowCullData& cullData, std::vector<ShadowCasterSortKey>& keys);
// Draws every pass of every caster whose mask has bit cascade into the current target, with the
// view and projection already on the device; the device's view and world matrices are kept.
void DrawShadowCasters(int cascade, const ShadowCasterList& casters, const ShadowCasterPassList& passes, const ShadowCullData& cullData);
