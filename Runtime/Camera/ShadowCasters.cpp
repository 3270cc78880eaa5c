/*
 * Finds which renderers can throw a shadow into the view for one light, and draws them into the
 * shadow map. The plane functions build a volume for the scene's cull, whose callbacks filter each
 * node and append it with a range of shadow-caster passes. DrawShadowCasters then turns those
 * lists into sorted keys and draws them, batching neighbours that share material, mesh and
 * transform type. Casters point to the scene's nodes and bounds instead of copying them, so those
 * must stay in place from culling to the last draw.
 */
#include "Runtime/Camera/ShadowCasters.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Clip-space point carried to world space with the divide; a w of 1e-7 or less gives the origin.
Vector3f ClipToWorld(const Matrix4x4f& m, const Vector3f& p)
{
    // The matrix is column-major: elements 12 to 15 hold the translation column.
    const float* e = m.GetPtr();
    const float x = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
    const float y = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
    const float z = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(x / w, y / w, z / w);
}

// These point outward, in the order left, right, bottom, top, near, far. Adding three of them from
// different axes gives a corner of the clip cube.
const Vector3f kClipNormals[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                  Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes in cyclic order, so that neighbours share an edge.
const int kSideOrder[4] = {kPlaneFrustumLeft, kPlaneFrustumBottom, kPlaneFrustumRight, kPlaneFrustumTop};
} // namespace

int AddSilhouettePlane(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, int a, float nearScale,
                       float farScale, int b, int c, int lightType, const Vector3f& lightVector, Plane& out)
{
    // The edge shared by a and b, cut at both ends by c and its opposite. For left, bottom and far
    // the ends are (-1, -1, -1) and (-1, -1, 1).
    const Vector3f clip0 = kClipNormals[a] + kClipNormals[b] - kClipNormals[c];
    const Vector3f clip1 = kClipNormals[a] + kClipNormals[b] + kClipNormals[c];
    Vector3f p0 = ClipToWorld(clipToWorld, clip0);
    Vector3f p1 = ClipToWorld(clipToWorld, clip1);
    // Slides each corner along its ray from the eye to fit a shortened or lengthened view. A
    // farScale of 0.5 puts the far corners halfway between the eye and the far plane; 1 leaves
    // them alone.
    p0 = eye + (p0 - eye) * (clip0.z < 0.0f ? nearScale : farScale);
    p1 = eye + (p1 - eye) * (clip1.z < 0.0f ? nearScale : farScale);
    // The frustum normals point inward, so their sum points into the view from this edge and
    // settles the sign of the result below.
    const Vector3f inward = frustum[a].GetNormal() + frustum[b].GetNormal();
    Vector3f normal;
    if (lightType == kLightDirectional)
    {
        normal = Cross(p1 - p0, lightVector);
        const float length = Magnitude(normal);
        // The cross product shrinks to nothing as the edge lines up with the light, and no plane
        // is defined then; out stays unwritten and the caller's count does not move.
        if (length < 0.001f)
            return 0;
        normal = normal / length;
    }
    else
        normal = NormalizeSafe(Cross(p1 - p0, lightVector - p0));
    if (Dot(normal, inward) < 0.0f)
        normal = -normal;
    // Chosen so that p0 lies on the plane: n . p0 + d = 0.
    out = Plane(normal, -Dot(normal, p0));
    return 1;
}

// Works in three steps: the facing planes themselves, the four edges between neighbouring sides,
// then the edges around the near and far ends. An edge adds a plane only where exactly one of its
// two planes faces the light, since that is where the swept volume turns. Every write is guarded
// by the limit of out.
int CalculateShadowCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearScale,
                                       float farScale, int lightType, const Vector3f& lightVector, Plane out[kMaxShadowCasterPlanes],
                                       const uint8_t planeMask[6])
{
    int count = 0;
    bool facing[6], usable[6];
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
    {
        planes[i] = frustum[i];
        usable[i] = true;
        // A plane is kept when the light leaves the view through it, because a caster beyond it
        // throws its shadow further away. With light straight down, the bottom plane (normal 0, 1,
        // 0) gives -1 and is kept, while the top gives 1 and is dropped, so casters above the view
        // survive.
        if (lightType == kLightDirectional)
            facing[i] = Dot(planes[i].GetNormal(), lightVector) < 0.0f;
        else
        {
            // With a positional light, a plane is kept when the light is on its inner side:
            // anything beyond the plane then casts outward.
            const float s = planes[i].GetDistanceToPoint(lightVector);
            facing[i] = false;
            if (s > -0.01f)
            {
                facing[i] = true;
                // Within 0.01 of the plane the light almost lies on it, so the side it faces is
                // uncertain and no silhouette plane is built from it.
                if (s < 0.01f)
                    usable[i] = false;
                // Moves the plane outward until it touches the light: s = -0.005 adds 0.005 to the
                // distance, and the light then measures 0.
                if (s < 0.0f)
                    planes[i].m_Distance -= s;
            }
        }
        // A masked plane is not emitted, but its facing result still decides the silhouettes of
        // its neighbours.
        if (facing[i] && planeMask[i] == 0 && count < kMaxShadowCasterPlanes)
            out[count++] = planes[i];
    }
    // Passing the far plane as the third one makes each edge run from the near end to the far end.
    for (int k = 0; k < 4 && count < kMaxShadowCasterPlanes; ++k)
    {
        const int a = kSideOrder[k], b = kSideOrder[(k + 1) % 4];
        if (planeMask[a] != 0)
            continue;
        if (facing[a] != facing[b] && usable[a] && usable[b])
            count += AddSilhouettePlane(planes, clipToWorld, eye, a, nearScale, farScale, b, kPlaneFrustumFar, lightType, lightVector,
                                        out[count]);
    }
    for (int e : {int(kPlaneFrustumNear), int(kPlaneFrustumFar)})
    {
        if (planeMask[e] != 0)
            continue;
        for (int k = 0; k < 4 && count < kMaxShadowCasterPlanes; ++k)
        {
            // The side c follows a in the cycle and is perpendicular to it in clip space, so it
            // and its opposite mark the two corners of the edge between e and a.
            const int a = kSideOrder[k], c = kSideOrder[(k + 1) % 4];
            if (facing[a] != facing[e] && usable[a] && usable[e])
                count += AddSilhouettePlane(planes, clipToWorld, eye, e, nearScale, farScale, a, c, lightType, lightVector, out[count]);
        }
    }
    return count;
}

int CalculateLightCasterCullingPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearScale,
                                      float farScale, int lightType, const Matrix4x4f& lightMatrix, Plane out[kMaxShadowCasterPlanes])
{
    const Vector3f vector = lightType == kLightDirectional ? NormalizeSafe(lightMatrix.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f)))
                                                            : lightMatrix.GetPosition();
    const uint8_t none[6] = {0, 0, 0, 0, 0, 0};
    return CalculateShadowCasterCullingPlanes(frustum, clipToWorld, eye, nearScale, farScale, lightType, vector, out, none);
}

bool IsShadowCasterCandidate(const ShadowCasterCullContext& c, const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer& renderer = *node.renderer;
    if (!renderer.GetCastShadows())
        return false;
    if (c.excludeLightmapped && renderer.GetLightmapIndexInt() != kNoLightmapIndex)
        return false;
    // Keeps both the shift and the index into layerCullDistances within 0 to 31.
    const int layer = node.layer & 31;
    if ((c.layerMask & (1u << layer)) == 0)
        return false;
    const ShadowCullData& d = *c.cullData;
    const float l = d.layerCullDistances[layer];
    // A distance of zero means the layer has no limit of its own.
    if (l == 0.0f)
        return true;
    // Measures to the centre of the bounds and ignores their size; squaring the limit saves a
    // root, so 50 is compared as 2500.
    if (d.layerCullSpherical)
        return SqrMagnitude(bounds.GetCenter() - d.eyePos) <= l * l;
    Plane farPlane = d.shadowCullPlanes[kPlaneFrustumFar];
    // Only the copied plane changes. Its normal points back into the view, so a distance larger by
    // l moves the plane l units outward.
    farPlane.m_Distance = l + d.baseFarDistance;
    return BoundsInsidePlanes(bounds, &farPlane, 1);
}

// Passes are appended in one run, so a caster needs only the range from firstPass up to, but not
// including, endPass. That holds only while nothing else adds to the pass list during the call.
void AddShadowCaster(ShadowCasterCullContext& c, const SceneNode& node, const AABB& bounds, bool growBounds)
{
    BaseRenderer& renderer = *node.renderer;
    const ShadowCullData& d = *c.cullData;
    const int firstPass = int(c.passes->size());
    Shader* replacement = const_cast<Shader*>(d.replacementShader);
    const int tagID = replacement != nullptr && !d.replacementTag.empty() ? ShaderTagID(d.replacementTag) : -1;
    for (int j = 0; j < renderer.GetMaterialCount(); ++j)
    {
        Material* material = PPtr<Material>(renderer.GetMaterial(j));
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShader();
        if (shader == nullptr)
            continue;
        int subShader;
        if (replacement == nullptr)
            subShader = shader->GetActiveSubShaderIndex();
        else
        {
            // A negative index means the replacement shader has nothing matching this material,
            // which is then left out.
            subShader = GetReplacementSubShader(*shader, *replacement, tagID);
            if (subShader < 0)
                continue;
            shader = replacement;
        }
        if (shader->CanCastShadows(subShader))
            c.passes->push_back({renderer.GetSubsetIndex(j), subShader, shader, material});
    }
    // Without a pass there is no caster record, and the bounds do not grow either.
    if (int(c.passes->size()) == firstPass)
        return;
    // The mask starts with bit 0 alone, so a caster belongs to the first cascade, or the current
    // cube face, until the mask is changed.
    c.casters->push_back({&node, &bounds, firstPass, int(c.passes->size()), 1u});
    if (growBounds)
    {
        c.casterBounds->Encapsulate(bounds.GetMin());
        c.casterBounds->Encapsulate(bounds.GetMax());
    }
}

bool CullPointLightCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& c = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(c, node, bounds))
        return false;
    float sqrDistance = 0.0f;
    ClosestPointOnAABB(c.lightPosition, bounds, sqrDistance);
    // Compares squared distances to the nearest point of the box. Touching the sphere is not
    // enough: a point 6 and 8 units away on two axes gives 100, which range 10 rejects.
    if (sqrDistance >= c.lightRange * c.lightRange)
        return false;
    AddShadowCaster(c, node, bounds, true);
    return true;
}

bool CullSpotLightCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& c = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(c, node, bounds) || !BoundsInsidePlanes(bounds, c.spotPlanes, 6))
        return false;
    BaseRenderer& renderer = *node.renderer;
    const TransformInfo& info = renderer.GetTransformInfo();
    Plane local[6];
    // Including the world matrix yields the planes in the renderer's own space. The local box can
    // be tested there, which fits a rotated object more closely than its world box.
    ExtractProjectionPlanes(c.projection * c.worldToLight * info.worldMatrix, local);
    if (!BoundsInsidePlanes(info.localAABB, local, 6))
        return false;
    // A node in the dirty list may have outdated bounds, so it is drawn but does not grow the
    // caster bounds.
    AddShadowCaster(c, node, bounds, (node.dirtyBounds & 1) == 0);
    return true;
}

bool CullDirectionalLightCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& c = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(c, node, bounds))
        return false;
    // Every candidate is drawn, but only those inside the camera's planes grow the bounds, so
    // distant casters do not stretch them.
    AddShadowCaster(c, node, bounds, BoundsInsidePlanes(bounds, c.cullData->cameraCullPlanes, 6));
    return true;
}

uint32_t ShadowDepthKey(float zOverW)
{
    const float d = std::max(0.0f, zOverW);
    if (d > 1.0f)
        return 0x3FFFu;
    // Truncates to 14 bits: 0.5 gives 8191, and 1 gives 16383, the same key as anything beyond.
    return uint32_t(int(d * 16383.0f)) & 0x3FFFu;
}

void BuildShadowCasterKeys(int cascade, const ShadowCasterList& casters, const ShadowCasterPassList& passes,
                           const ShadowCullData& cullData, std::vector<ShadowCasterSortKey>& keys)
{
    keys.clear();
    keys.reserve(passes.size());
    const float* m = cullData.sortWorldToClip.GetPtr();
    for (size_t i = 0; i < casters.size(); ++i)
    {
        const ShadowCaster& caster = casters[i];
        if ((caster.mask & (1u << cascade)) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        // Refreshes the transform now, because the key below reads it through the unchecked
        // accessor.
        if (!renderer.IsTransformInfoValid())
            renderer.GetTransformInfo();
        const Vector3f p = caster.bounds->GetCenter();
        // Depth needs only the z and w rows of the product; a w of zero falls back to depth 0.
        const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        const uint32_t depth = ShadowDepthKey(w != 0.0f ? z / w : 0.0f);
        // Mesh value 5, transform type 1 and depth 8191 pack to 0x00055FFF. Depth sits lowest, so
        // it orders only casters equal in mesh and type.
        const uint32_t packed = ((renderer.GetMeshValue() & 0xFFFFu) << 16) |
                                ((uint32_t(renderer.GetTransformInfoUnchecked().transformType) & 3u) << 14) | depth;
        for (int j = caster.firstPass; j < caster.endPass; ++j)
        {
            Material* material = passes[size_t(j)].material;
            // The property sheet must exist before the caster hash is asked for.
            if (material->GetPropertiesIfBuilt() == nullptr)
                material->BuildProperties();
            keys.push_back({packed, material->GetShadowCasterHash(), int(i), j});
        }
    }
    // Material leads because a new material means a new pass. Equal keys may end up in either
    // order.
    std::sort(keys.begin(), keys.end(), [](const ShadowCasterSortKey& a, const ShadowCasterSortKey& b) {
        return a.materialKey != b.materialKey ? a.materialKey < b.materialKey : a.packed < b.packed;
    });
}

void DrawShadowCasters(int cascade, const ShadowCasterList& casters, const ShadowCasterPassList& passes, const ShadowCullData& cullData)
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view, world;
    // Copies the values, since the device's own matrices change while casters are drawn.
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    std::memcpy(world.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    device.SetInverseScale(1.0f);

    std::vector<ShadowCasterSortKey> keys;
    BuildShadowCasterKeys(cascade, casters, passes, cullData, keys);
    if (keys.empty())
        return;

    DrawBatcher batcher;
    batcher.Init();
    // The first key has no predecessor to compare with, so its pass is applied before the loop.
    const ShadowCasterPass& first = passes[size_t(keys[0].pass)];
    const ChannelBindings* channels = first.material->ApplyShadowCasterPass(first.shader, first.subShader);
    for (size_t k = 0; k < keys.size(); ++k)
    {
        const ShadowCasterSortKey& key = keys[k];
        const ShadowCasterPass& entry = passes[size_t(key.pass)];
        BaseRenderer& renderer = *casters[size_t(key.caster)].node->renderer;
        const TransformInfo& info = renderer.GetTransformInfo();
        bool ownProperties = false;
        BaseRenderer::SavedMaterialValues saved;
        if (renderer.GetCustomProperties() != nullptr)
        {
            ShaderScript::IntShader* runtime = entry.shader->GetShader();
            PropertySheet* sheet = entry.material->GetProperties();
            if (runtime != nullptr && sheet != nullptr && entry.subShader >= 0 && entry.subShader < runtime->GetSubShaderCount())
                ownProperties = renderer.ApplyCustomProperties(*sheet, UsedPropertyNames(runtime->GetSubShader(entry.subShader)), &saved);
        }
        if (ownProperties)
        {
            // Waiting draws belong to the pass applied earlier and must go out before the
            // material's values change under them.
            batcher.Flush();
            // Applied again because the renderer's values now stand in the material's sheet; this
            // caster is drawn alone and not batched.
            channels = entry.material->ApplyShadowCasterPass(entry.shader, entry.subShader);
            if (channels != nullptr)
            {
                SetupObjectMatrix(info.worldMatrix, info.transformType);
                renderer.Render(entry.subset, *channels);
            }
            // The material is shared, so its own values must be back before another caster uses
            // it.
            saved.Restore();
            // The next caster applies its pass again, with the material's own values.
            channels = nullptr;
            continue;
        }
        if (k > 0)
        {
            const ShadowCasterSortKey& previous = keys[k - 1];
            // Shifting by 14 drops the depth, so a difference in depth alone keeps the batch:
            // 0x00055FFF and 0x00055000 both become 0x15. Null channels, after a caster with its
            // own values or a pass that failed, force a new apply.
            if (channels == nullptr || (previous.packed >> 14) != (key.packed >> 14) || previous.materialKey != key.materialKey)
            {
                batcher.Flush();
                channels = entry.material->ApplyShadowCasterPass(entry.shader, entry.subShader);
            }
        }
        if (channels != nullptr)
            batcher.Add(renderer, entry.subset, channels, info, info.transformType);
    }
    // The last batch is still waiting and has to be drawn before the matrices are put back.
    batcher.Flush();
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
}
