/*
 * Renders a light's shadow map and, for a directional light on a device with a collector pass,
 * resolves it into a screen-sized texture by drawing the receivers once more.
 * RenderMainLightShadows picks between the two results; CollectScreenShadows takes its draw order
 * from BuildShadowReceiverKeys and its shader values from SetupShadowMapParams. The loop's
 * context, objects, per-object data and receiver list must be filled beforehand. Textures come
 * from the temporary pool: the collecting path gives the map back itself, so one texture at most
 * reaches the caller.
 */
#include "Runtime/Camera/ForwardShadows.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/ScreenSpaceShadows.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstring>

namespace
{
Shader* CollectorShaderOf(const RenderObjectData& object) { return object.shader; }
} // namespace

// The matrix and fade values are set even for a null texture; the map binding and the sampling
// offsets are not, so those globals keep their earlier values.
void SetupShadowMapParams(const Camera& camera, const Light& light, RenderTexture* texture, const Matrix4x4f& worldToShadow,
                          bool noDistanceFade)
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinMatrix(device, "_World2Shadow", worldToShadow);
    static const FastPropertyName kShadowMapTexture("_ShadowMapTexture");
    PropertySheet& globals = GetGlobalProperties();
    if (texture != nullptr)
        globals.SetTexture(kShadowMapTexture, texture);
    if (light.GetType() == kLightPoint)
    {
        const Vector3f p = light.GetWorldPosition();
        // The reciprocal of the range is stored, so a range of 10 arrives as 0.1.
        const float range[4] = {p.x, p.y, p.z, 1.0f / light.GetRange()};
        SetBuiltinVector(device, "_LightPositionRange", range);
    }
    float fade[4], centerAndType[4];
    CalculateLightShadowFade(camera, light.GetShadowStrength(), fade, centerAndType);
    SetBuiltinVector(device, "vezer_LightmapFade", fade);
    // A copy is changed because vezer_LightmapFade, set just above, keeps the distance fade in
    // either case.
    float shadowData[4] = {fade[0], fade[1], fade[2], fade[3]};
    if (noDistanceFade)
        shadowData[2] = shadowData[3] = 0.0f;
    SetBuiltinVector(device, "_LightShadowData", shadowData);
    SetBuiltinVector(device, "vezer_ShadowFadeCenterAndType", centerAndType);
    if (texture == nullptr)
        return;
    // The offsets are the four corners of a texel around the sample point, half a texel each way:
    // for a 1024 wide map x is plus or minus 0.00049. They depend on this map's size and must be
    // set again for another.
    const float w = float(texture->GetWidth()), h = float(texture->GetHeight());
    static const FastPropertyName kOffsets[4] = {FastPropertyName("_ShadowOffsets0"), FastPropertyName("_ShadowOffsets1"),
                                                 FastPropertyName("_ShadowOffsets2"), FastPropertyName("_ShadowOffsets3")};
    globals.SetVectorComponents(kOffsets[0], -0.5f / w, -0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[1], 0.5f / w, -0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[2], -0.5f / w, 0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[3], 0.5f / w, 0.5f / h, 0.0f, 0.0f);
}

RenderTexture* RenderMainLightShadows(ForwardLoop& loop, const ShadowCullData& cullData, const Light& light,
                                      Matrix4x4f& worldToShadow, const MinMaxAABB& receiverBounds, bool soft, bool dualInForward)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& context = *loop.context;
    SetShadowKeywords(light.GetType(), light.GetShadows(), false, soft);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    // The map rendering and the collection work on this same copy, from which the collection reads
    // its split distances and spheres.
    ShadowCullData data = cullData;
    Matrix4x4f outputs[4];
    RenderTexture* map = RenderShadowMaps(data, receiverBounds, dualInForward, light, outputs);
    // The caller gets the first of the four matrices; the whole array goes only to the collection,
    // which needs one per cascade.
    worldToShadow = outputs[0];
    if (GetGraphicsCaps().hasShadowCollectorPass && map != nullptr && light.GetType() == kLightDirectional)
    {
        SetShadowKeywords(kLightDirectional, light.GetShadows(), false, soft);
        return CollectScreenShadows(loop, map, light, outputs, data, soft, dualInForward);
    }
    // Reached by other light types, by devices without the collector pass and by a null map, which
    // is returned as it is.
    ResetShadowKeywords();
    return map;
}

// Builds one key per drawable receiver, so the list may be shorter than the receivers, or empty.
// It also refreshes stale transform info and unbuilt material properties, which the collecting
// loop then relies on.
void BuildShadowReceiverKeys(ForwardLoop& loop, std::vector<ShadowReceiverSortKey>& keys)
{
    keys.clear();
    keys.reserve(loop.receivers.size());
    const float* m = loop.context->shadowCullData.cameraWorldToClip.GetPtr();
    for (uint32_t index : loop.receivers)
    {
        RenderObjectData& object = (*loop.objects)[index];
        Shader* shader = CollectorShaderOf(object);
        ShaderScript::IntShader* runtime = shader != nullptr ? shader->GetShader() : nullptr;
        const int subShader = loop.objectData[index].subShaderIndex;
        // The range test comes before GetSubShader, so an object with index -1, which draws
        // nothing, never indexes the subshaders.
        if (runtime == nullptr || subShader < 0 || subShader >= runtime->GetSubShaderCount() ||
            runtime->GetSubShader(subShader).GetShadowCollectorPass() == nullptr)
            continue;
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // Must precede the reads of the bounds and the transform type below.
        if (!renderer.IsTransformInfoValid())
            node.transformInfo = renderer.GetTransformInfo();
        const Vector3f p = node.transformInfo.worldAABB.GetCenter();
        // Clip-space z and w of the bounds' centre, from the third and fourth rows of a
        // column-major matrix. A w of zero gives depth 0 instead of a division.
        const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Mesh value 0x12345 keeps its low 16 bits, so with transform type 1 and depth key 5 the
        // result is 0x23454005.
        const uint32_t packed = ((renderer.GetMeshValue() & 0xFFFFu) << 16) | ((uint32_t(node.transformInfo.transformType) & 3u) << 14) |
                                ShadowDepthKey(w != 0.0f ? z / w : 0.0f);
        if (object.material->GetPropertiesIfBuilt() == nullptr)
            object.material->BuildProperties();
        keys.push_back({packed, object.material->GetShadowCollectorHash(), index});
    }
    // The state hash leads so that receivers sharing a pass application become neighbours; within
    // one hash, mesh and transform type group them before depth orders them.
    std::sort(keys.begin(), keys.end(), [](const ShadowReceiverSortKey& a, const ShadowReceiverSortKey& b) {
        return a.stateHash != b.stateHash ? a.stateHash < b.stateHash : a.packed < b.packed;
    });
}

// Takes over shadowMap and returns it to the pool on every path. Null means no screen texture
// could be had.
RenderTexture* CollectScreenShadows(ForwardLoop& loop, RenderTexture* shadowMap, const Light& light, const Matrix4x4f worldToShadow[4],
                                    const ShadowCullData& cullData, bool soft, bool dualInForward)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& context = *loop.context;
    Camera& camera = *context.camera;
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    std::vector<ShadowReceiverSortKey> keys;
    BuildShadowReceiverKeys(loop, keys);

    RenderTexture* target = camera.GetCurrentRenderTarget();
    const bool reuseDepth = target != nullptr && target->GetDepthFormat() != kDepthFormatNone;
    RenderTexture* screen = nullptr;
    if (reuseDepth)
    {
        if (!target->IsCreated())
            target->Create();
        // No depth of its own is requested, since the camera target's depth surface is bound
        // beside this colour surface.
        screen = pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, TempRenderTexturePool::kRWLinear, 1);
        if (screen != nullptr)
        {
            if (!screen->IsCreated())
                screen->Create();
            RenderSurfaceHandle color = screen->GetColorSurfaceHandle();
            SetRenderTargets(1, &color, target->GetDepthSurfaceHandle(), screen, screen->GetWidth(), screen->GetHeight(), -1, 0);
        }
    }
    else
    {
        screen = pool.GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatARGB32, 0, TempRenderTexturePool::kRWLinear, 1);
        if (screen != nullptr)
            RenderTexture::SetActive(screen);
    }
    if (screen == nullptr)
    {
        pool.ReleaseTempBuffer(shadowMap);
        return nullptr;
    }
    // Pixels that no receiver covers keep this white.
    const float clear[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearAll, clear, 1.0f, 0);
    camera.SetupRender(0);
    SetupShadowMapParams(camera, light, shadowMap, worldToShadow[0], dualInForward);
    SetShadowCascadeParameters(worldToShadow, cullData.splitDistances, cullData.splitSpheres);
    SetLightColorAndTexture(light, 1.0f);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    device.SetInverseScale(1.0f);
    loop.batcher.Flush();

    const ChannelBindings* channels = nullptr;
    for (size_t k = 0; k < keys.size(); ++k)
    {
        const ShadowReceiverSortKey& key = keys[k];
        RenderObjectData& object = (*loop.objects)[key.objectIndex];
        const int subShader = loop.objectData[key.objectIndex].subShaderIndex;
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        bool own = false;
        BaseRenderer::SavedMaterialValues saved;
        // The renderer's own values are written into the shared material's sheet, with the old
        // ones kept in saved.
        if (renderer.GetCustomProperties() != nullptr)
            if (PropertySheet* sheet = object.material->GetProperties())
                own = renderer.ApplyCustomProperties(*sheet, UsedPropertyNames(object.shader->GetShader()->GetSubShader(subShader)), &saved);
        // Such a receiver is drawn alone. The flush comes first, because draws still held in the
        // batcher belong to the pass applied before this one.
        if (own || reuseDepth)
        {
            loop.batcher.Flush();
            channels = object.material->ApplyShadowCollectorPass(object.shader, subShader);
            if (channels != nullptr)
            {
                SetupObjectMatrix(node.transformInfo.worldMatrix, node.transformInfo.transformType);
                renderer.Render(object.subsetIndex, *channels);
            }
            // Puts the material's values back before another receiver with the same material is
            // drawn.
            saved.Restore();
            // The next batched receiver applies its pass again.
            channels = nullptr;
            continue;
        }
        // Shifting by 14 drops the depth, so 0x23454005 and 0x23454009 both give 0x8D15 and share
        // a pass if their hashes match. A null channels, left by a lone draw or a failed
        // application, forces a new one.
        const bool changed = k == 0 || channels == nullptr || (keys[k - 1].packed >> 14) != (key.packed >> 14) ||
                             keys[k - 1].stateHash != key.stateHash;
        if (changed)
        {
            loop.batcher.Flush();
            channels = object.material->ApplyShadowCollectorPass(object.shader, subShader);
        }
        if (channels != nullptr)
            loop.batcher.Add(renderer, object.subsetIndex, channels, node.transformInfo, node.transformInfo.transformType);
    }
    // The last batch samples the map, so it must be drawn before the map is released.
    loop.batcher.Flush();

    pool.ReleaseTempBuffer(shadowMap);
    // The blur gets the screen texture and its result is returned in that texture's place.
    if (light.GetShadows() == 2 && soft)
    {
        const ShadowSettings& settings = light.GetShadowSettings();
        return BlurScreenShadows(screen, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
    }
    return screen;
}
