#include "Runtime/Camera/ForwardRenderLoop.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/ForwardShadows.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderQueueListeners.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderUtility.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/MurmurHash.h"
#include "Runtime/Utilities/Prefetch.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kStateHashSeed = 0x9747B28C;
constexpr size_t kLightBufferCapacity = 8192;

bool IsLightmapped(const RenderObjectData& object) { return (object.lightmapIndex & 0xFF) < 0xFE; }

int LightModeOf(uint32_t flags) { return int((flags >> 8) & 0xFF); }
int PassOf(uint32_t flags) { return int(flags & 0xFF); }

uint32_t SortKey(const RenderObjectData& object, uint32_t flags)
{
    return (uint32_t(0xFFFF - int(object.queue)) << 16) | ((flags & kForwardPassFirst) != 0 ? 0x100u : 0u) |
           (0xFFu - uint32_t(object.lightmapIndex & 0xFF));
}

void ResetReceiverBounds(MinMaxAABB& bounds)
{
    bounds.m_Min = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    bounds.m_Max = Vector3f(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetCenter() - box.GetExtent());
    bounds.Encapsulate(box.GetCenter() + box.GetExtent());
}

void EnlargeBounds(MinMaxAABB& bounds, float amount)
{
    bounds.m_Min -= Vector3f(amount, amount, amount);
    bounds.m_Max += Vector3f(amount, amount, amount);
}

ForwardBatchKey ImpossibleKey()
{
    ForwardBatchKey key;
    std::memset(&key, 0, sizeof(key));
    key.rendererType = -1;
    key.transformType = -1;
    key.lightMode = 10;
    key.pass = -1;
    key.subShader = -1;
    key.lightmapIndex = -1;
    return key;
}

bool SameKey(const ForwardBatchKey& a, const ForwardBatchKey& b)
{
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.invScale == b.invScale &&
           a.lodFade == b.lodFade && a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.lightMode == b.lightMode && a.pass == b.pass && a.lights == b.lights && a.receiveShadows == b.receiveShadows &&
           a.lightmapIndex == b.lightmapIndex && std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0;
}

void SetZeroSphericalHarmonics(GfxDevice& device)
{
    static int first = -1;
    if (first < 0 && !FindBuiltinVectorProperty("vezer_SHAr", first))
        return;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 7; ++i)
        std::memset(values.vectors[first + i], 0, sizeof(float) * 4);
}

// The light's screen rectangle in the camera's pixels, for the device.
RectInt LightScissorRect(GfxDevice& device, const Rectf& normalized, const Rectf& viewport)
{
    const Rectf pixels(viewport.x + normalized.x * viewport.width, viewport.y + normalized.y * viewport.height,
                       normalized.width * viewport.width, normalized.height * viewport.height);
    RectInt rect = RectfToRectInt(pixels);
    FlipRectForDevice(device, rect);
    return rect;
}

// Without a light manager (no render settings loaded): no lights, the ambient in the constant band.
void AppendUnlitBlock(std::vector<uint8_t>& blocks, bool vertexLit, const ColorRGBAf& ambient)
{
    const size_t offset = blocks.size();
    blocks.resize(offset + sizeof(ForwardLightsBlock));
    ForwardLightsBlock block;
    std::memset(&block, 0, sizeof(block));
    if (!vertexLit)
    {
        const float k = 3.5449077f; // 2 sqrt(pi): the constant band of a uniform colour
        block.sh[0][0] = ambient.r * k;
        block.sh[0][1] = ambient.g * k;
        block.sh[0][2] = ambient.b * k;
    }
    block.lastAddLightBlend = 1.0f;
    block.lastVertexLightBlend = 1.0f;
    std::memcpy(blocks.data() + offset, &block, sizeof(block));
}

struct PassContext
{
    ForwardLoop& loop;
    RenderLoop& context;
    GfxDevice& device;
    bool opaque;
    bool shadowsEnabled;
    bool softVegetation;
    bool rgbmCapable;
    bool dualLightmaps;
    int pixelLightCount;
    float shadowDistance;
};

// The passes run in sort order, which scatters them over the per-object arrays: what a pass a few
// steps ahead reads is fetched early, in two steps, the second reading only what the first fetched
// (the records, then the node and the light block they name). The renderers themselves are left to
// the batch, which fetches them ahead of drawing.
constexpr size_t kPrefetchRecords = 12;
constexpr size_t kPrefetchNode = 6;

void PrefetchPassesAhead(const ForwardLoop& loop, const RenderObjectList& objects, size_t at)
{
    const size_t count = loop.passes.size();
    if (at + kPrefetchRecords < count)
    {
        const size_t index = size_t(loop.passes[at + kPrefetchRecords].objectIndex);
        PrefetchLines(&objects[index], sizeof(RenderObjectData));
        PrefetchLine(&loop.objectData[index]);
    }
    if (at + kPrefetchNode < count)
    {
        const size_t index = size_t(loop.passes[at + kPrefetchNode].objectIndex);
        PrefetchLines(objects[index].visibleNode, sizeof(VisibleNode));
        PrefetchLines(loop.lightBlocks.data() + loop.objectData[index].lightsOffset, sizeof(ForwardLightsBlock));
    }
}

void PrepareObject(PassContext& c, int index, const ColorRGBAf& ambient, const Light*& mainShadowLight)
{
    ForwardLoop& loop = c.loop;
    RenderObjectData& object = (*loop.objects)[size_t(index)];
    VisibleNode& node = *object.visibleNode;
    const bool lightmapped = IsLightmapped(object);
    loop.objectData.push_back({node.transformInfo.invScale, node.lodFade, 0, -1});
    ForwardObjectData& data = loop.objectData.back();

    ShaderScript::IntShader* runtime = object.shader != nullptr ? object.shader->GetShader() : nullptr;
    if (runtime == nullptr)
        return;
    int subShaderIndex = object.subShaderIndex;
    bool vertexLit = false;
    if (subShaderIndex < 0)
    {
        subShaderIndex = runtime->GetPathSubShader(ShaderScript::kPathForward);
        if (subShaderIndex < 0)
        {
            subShaderIndex =
                runtime->GetPathSubShader(lightmapped ? ShaderScript::kPathVertexLitLightmaps : ShaderScript::kPathVertexLit);
            vertexLit = true;
        }
    }
    if (subShaderIndex < 0 || subShaderIndex >= runtime->GetSubShaderCount())
        return;
    ShaderScript::SubShader& subShader = runtime->GetSubShader(subShaderIndex);
    const bool noAdditivePass = !vertexLit && !subShader.HasForwardAddPass();

    data.subShaderIndex = subShaderIndex;
    data.lightsOffset = uint32_t(loop.lightBlocks.size());
    if (const LightManager* manager = GetLightManagerPtr())
    {
        LightsBuffer blocks(loop.lightBlocks), scratch(loop.lightScratch);
        SelectForwardLights(*manager, node, lightmapped, c.dualLightmaps, vertexLit, c.pixelLightCount, noAdditivePass, ambient, blocks,
                            scratch);
    }
    else
        AppendUnlitBlock(loop.lightBlocks, vertexLit, ambient);
    ForwardLightsBlock block;
    std::memcpy(&block, loop.lightBlocks.data() + data.lightsOffset, sizeof(block));

    const AABB& bounds = node.transformInfo.worldAABB;
    if (c.shadowsEnabled && c.context.lights.shadowCullData != nullptr && IsInShadowRange(*c.context.lights.shadowCullData, bounds))
    {
        loop.receivers.push_back(uint32_t(index));
        if (object.receiveShadows)
        {
            if (block.mainLight != nullptr && block.mainLight->GetShadows() != 0)
            {
                if (mainShadowLight == nullptr)
                    mainShadowLight = block.mainLight;
                if (block.mainLight == mainShadowLight)
                    GrowBounds(loop.receiverBounds, bounds);
            }
            if (subShader.ForwardAddHasShadows() && block.addLightCount > 0)
            {
                const Light* const* lights =
                    reinterpret_cast<const Light* const*>(loop.lightBlocks.data() + data.lightsOffset + sizeof(ForwardLightsBlock));
                for (int j = 0; j < block.addLightCount; ++j)
                {
                    const Light* light = lights[j];
                    if (light->GetShadows() == 0)
                        continue;
                    auto found = std::find_if(loop.shadowLights.begin(), loop.shadowLights.end(),
                                              [light](const ShadowLightRecord& r) { return r.light == light; });
                    if (found != loop.shadowLights.end())
                    {
                        GrowBounds(found->receiverBounds, bounds);
                        continue;
                    }
                    if (light->GetType() != 1)
                    {
                        const float* v = c.context.viewMatrix.GetPtr();
                        const Vector3f& position = light->GetWorldPosition();
                        const float depth = -(v[2] * position.x + v[6] * position.y + v[10] * position.z + v[14]);
                        if (depth - light->GetRange() > c.shadowDistance)
                            continue;
                    }
                    ShadowLightRecord record;
                    record.worldToShadow.SetIdentity();
                    ResetReceiverBounds(record.receiverBounds);
                    GrowBounds(record.receiverBounds, bounds);
                    record.light = light;
                    record.texture = nullptr;
                    loop.shadowLights.push_back(record);
                }
            }
        }
    }

    // Usable passes: at most two are counted.
    const uint32_t qualityOptions = c.softVegetation ? kPassOptionSoftVegetation : 0;
    const bool hasAdditive = block.addLightCount > 0;
    const int passCount = subShader.GetValidPassCount();
    int usable = 0;
    for (int p = 0; p < passCount && usable < 2; ++p)
    {
        const uint32_t word = subShader.GetPass(p)->GetLightModeWord();
        usable += IsForwardPassUsable(qualityOptions, word & 0xFFFF, int((word >> 16) & 0xFF), lightmapped, c.rgbmCapable,
                                      vertexLit, hasAdditive);
    }
    const bool multiPass = usable >= 2;
    bool first = true;
    const Material& material = *object.material;
    for (int p = 0; p < passCount; ++p)
    {
        const uint32_t word = subShader.GetPass(p)->GetLightModeWord();
        const int lightMode = int((word >> 16) & 0xFF);
        if (!IsForwardPassUsable(qualityOptions, word & 0xFFFF, lightMode, lightmapped, c.rgbmCapable, vertexLit, hasAdditive))
            continue;
        RenderPassData pass;
        pass.objectIndex = index;
        pass.flags = uint32_t(p) | (uint32_t(lightMode) << 8) | (first ? kForwardPassFirst : 0) | (multiPass ? kForwardPassMulti : 0);
        uint32_t words[6];
        int count = 0;
        if (c.opaque)
            words[count++] = std::bit_cast<uint32_t>(data.invScale);
        words[count++] = uint32_t(material.GetInstanceID());
        words[count++] = uint32_t(subShaderIndex);
        words[count++] = uint32_t(lightMode);
        words[count++] = uint32_t(p);
        words[count++] = uint32_t(object.staticBatchIndex);
        pass.hash = MurmurHash2(words, int(count * sizeof(uint32_t)), kStateHashSeed);
        first = false;
        loop.passes.push_back(pass);
    }
}
} // namespace

const ForwardLightsBlock& ForwardLoop::GetLights(int objectIndex) const
{
    return *reinterpret_cast<const ForwardLightsBlock*>(lightBlocks.data() + objectData[size_t(objectIndex)].lightsOffset);
}

ForwardLoop* CreateForwardLoop()
{
    auto* loop = new ForwardLoop();
    loop->lightBlocks.reserve(kLightBufferCapacity);
    loop->lightScratch.reserve(kLightBufferCapacity);
    loop->batcher.Init();
    ResetReceiverBounds(loop->receiverBounds);
    return loop;
}

void DestroyForwardLoop(ForwardLoop* loop) { delete loop; }

bool IsForwardPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                         bool rgbmCapable, bool vertexLit, bool hasAdditiveLights)
{
    if ((requiredOptions & ~qualityOptions) != 0)
        return false;
    if (vertexLit)
    {
        switch (lightMode)
        {
            case ShaderScript::kLightModeAlways: return true;
            case ShaderScript::kLightModeVertex: return !lightmapped;
            case ShaderScript::kLightModeVertexLM: return lightmapped && !rgbmCapable;
            case ShaderScript::kLightModeVertexLMRGBM: return lightmapped && rgbmCapable;
            default: return false;
        }
    }
    switch (lightMode)
    {
        case ShaderScript::kLightModeAlways:
        case ShaderScript::kLightModeForwardBase: return true;
        case ShaderScript::kLightModeForwardAdd: return hasAdditiveLights;
        default: return false;
    }
}

namespace
{
void FillSortFields(ForwardLoop& loop)
{
    const RenderObjectList& objects = *loop.objects;
    for (RenderPassData& pass : loop.passes)
    {
        const RenderObjectData& object = objects[size_t(pass.objectIndex)];
        pass.sortKey = SortKey(object, pass.flags);
        pass.distance = object.distance;
        pass.queue = object.queue;
    }
}
} // namespace

void ForwardSortOpaque(ForwardLoop& loop)
{
    FillSortFields(loop);
    std::sort(loop.passes.begin(), loop.passes.end(), [](const RenderPassData& a, const RenderPassData& b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey > b.sortKey;
        if (a.hash != b.hash)
            return a.hash > b.hash;
        return a.distance > b.distance;
    });
}

void ForwardSortTransparent(ForwardLoop& loop)
{
    FillSortFields(loop);
    std::sort(loop.passes.begin(), loop.passes.end(), [](const RenderPassData& a, const RenderPassData& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.sortKey != b.sortKey)
            return a.sortKey > b.sortKey;
        return a.hash > b.hash;
    });
}

bool CanBatchForward(const ForwardBatchKey& previous, const ForwardBatchKey& current)
{
    if (SameKey(previous, current))
        return true;
    if (previous.rendererType != current.rendererType || previous.transformType != current.transformType ||
        previous.material != current.material || previous.shader != current.shader ||
        previous.subShader != current.subShader || previous.lightMode != current.lightMode || previous.pass != current.pass)
        return false;
    const ForwardLightsBlock* a = previous.lights;
    const ForwardLightsBlock* b = current.lights;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->addLightCount != b->addLightCount || a->vertexLightCount != b->vertexLightCount)
        return false;
    if (!std::equal(a->GetLights(), a->GetLights() + a->GetLightCount(), b->GetLights()))
        return false;
    if (std::memcmp(a->sh, b->sh, sizeof(a->sh)) != 0)
        return false;
    if (std::fabs(a->lastAddLightBlend - b->lastAddLightBlend) >= 1e-6f ||
        std::fabs(a->lastVertexLightBlend - b->lastVertexLightBlend) >= 1e-6f)
        return false;
    if (std::fabs(previous.invScale - current.invScale) >= 1e-6f || std::fabs(previous.lodFade - current.lodFade) >= 0.0625f)
        return false;
    return previous.receiveShadows == current.receiveShadows && previous.lightmapIndex == current.lightmapIndex &&
           std::memcmp(previous.lightmapST, current.lightmapST, sizeof(previous.lightmapST)) == 0;
}

namespace
{
void RenderForwardPasses(PassContext& c, const Light* mainShadowLight, RenderTexture* suppliedShadowTexture,
                         bool leftovers, bool srgbWrite, bool clearCamera)
{
    ForwardLoop& loop = c.loop;
    RenderLoop& context = c.context;
    GfxDevice& device = c.device;
    Camera& camera = *context.camera;
    const RenderObjectList& objects = *loop.objects;

    RenderQueueListeners listeners(context);

    ResetShadowKeywords();
    int savedScissor[4] = {0, 0, 0, 0};
    device.GetScissorRect(savedScissor);
    const bool scissorWasEnabled = device.IsScissorEnabled();
    const bool softShadows = AreSoftShadowsEnabled();
    SceneLightmaps sceneLightmaps;
    const bool hasLightmaps = GetSceneLightmaps(sceneLightmaps);
    const bool dualInForward = hasLightmaps && sceneLightmaps.mode == 1 && sceneLightmaps.dualInForward;
    const ShadowCullData* cullData = context.lights.shadowCullData;

    // Shadow maps.
    const bool shadowsInUse = mainShadowLight != nullptr || !loop.shadowLights.empty();
    RenderTexture* mainShadowMap = nullptr;
    bool ownMainShadowMap = false;
    Matrix4x4f mainWorldToShadow = Matrix4x4f::identity();
    if (mainShadowLight != nullptr)
    {
        if (suppliedShadowTexture == nullptr)
        {
            EnlargeBounds(loop.receiverBounds, 0.01f);
            mainShadowMap = RenderMainLightShadows(loop, *cullData, *mainShadowLight, mainWorldToShadow, loop.receiverBounds,
                                                   softShadows, dualInForward);
            ownMainShadowMap = mainShadowMap != nullptr;
            if (mainShadowMap == nullptr)
                mainShadowLight = nullptr;
        }
        else
            mainShadowMap = suppliedShadowTexture;
    }
    for (ShadowLightRecord& record : loop.shadowLights)
    {
        EnlargeBounds(record.receiverBounds, 0.01f);
        record.texture = RenderMainLightShadows(loop, *cullData, *record.light, record.worldToShadow, record.receiverBounds, softShadows,
                                                false);
    }
    if (shadowsInUse)
    {
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        ResetShadowKeywords();
    }

    int currentQueue = context.queueStart;
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    ForwardBatchKey previous = ImpossibleKey();
    device.SetSRGBWrite(srgbWrite);
    if (clearCamera)
        camera.ClearNoSkybox(false);

    const Rectf viewport = context.targetRect;
    int runLength = 0;
    const ChannelBindings* runChannels = nullptr;
    for (const RenderPassData& pass : loop.passes)
    {
        PrefetchPassesAhead(loop, objects, size_t(&pass - loop.passes.data()));
        const RenderObjectData& object = objects[size_t(pass.objectIndex)];
        const ForwardObjectData& data = loop.objectData[size_t(pass.objectIndex)];
        const ForwardLightsBlock& block = loop.GetLights(pass.objectIndex);
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int lightMode = LightModeOf(pass.flags);
        const int passIndex = PassOf(pass.flags);

        if (object.queue > currentQueue)
        {
            loop.batcher.Flush();
            listeners.CallUpTo(object.queue);
            currentQueue = object.queue;
            runLength = 0;
            // What the renderables drew changed the device state: the next pass is applied again.
            previous = ImpossibleKey();
        }

        ForwardBatchKey key;
        std::memset(&key, 0, sizeof(key));
        key.rendererType = object.rendererKind;
        key.transformType = node.transformInfo.transformType;
        key.invScale = data.invScale;
        key.lodFade = data.lodFade;
        key.material = object.material;
        key.shader = object.shader;
        key.subShader = data.subShaderIndex;
        key.lightMode = lightMode;
        key.pass = passIndex;
        key.lights = &block;
        key.receiveShadows = shadowsInUse && object.receiveShadows && cullData != nullptr && IsInShadowRange(*cullData, node.transformInfo.worldAABB);
        key.lightmapIndex = object.lightmapIndex;
        const bool staticBatched = object.staticBatchIndex != 0;
        if (staticBatched)
        {
            key.lightmapST[0] = key.lightmapST[1] = 1.0f;
            key.lightmapST[2] = key.lightmapST[3] = 0.0f;
        }
        else
            std::memcpy(key.lightmapST, object.lightmapST, sizeof(key.lightmapST));

        const bool breaks = (!staticBatched && ((pass.flags & kForwardPassMulti) != 0 || leftovers)) ||
                            lightMode == ShaderScript::kLightModeForwardAdd ||
                            (!staticBatched && mainShadowLight != nullptr && object.castShadows) ||
                            !CanBatchForward(previous, key);
        if (breaks)
        {
            loop.batcher.Flush();
            runLength = 0;
            previous = key;
        }
        else
            ++runLength;

        if (const RenderSettings* settings = GetRenderSettingsPtr())
            settings->SetupAmbient();
        SetupLODFade(device, data.lodFade, data.invScale);
        ShaderScript::IntShader* runtime = object.shader->GetShader();
        ShaderScript::SubShader& subShader = runtime->GetSubShader(data.subShaderIndex);
        // A property block's values are this object's only: its draws break the runs on both sides.
        BaseRenderer::SavedMaterialValues saved;
        if (object.customProperties != nullptr)
        {
            loop.batcher.Flush();
            runLength = 0;
            previous.material = nullptr;
            if (PropertySheet* sheet = object.material->GetProperties())
                renderer.ApplyCustomProperties(*sheet, UsedPropertyNames(subShader), &saved);
        }
        const auto restoreMaterial = [&] {
            if (object.customProperties == nullptr)
                return;
            loop.batcher.Flush();
            saved.Restore();
            runLength = 0;
            previous = ImpossibleKey();
        };

        if (lightMode == ShaderScript::kLightModeForwardAdd)
        {
            const Light* const* blockLights = block.GetLights();
            for (int j = 0; j < block.addLightCount; ++j)
            {
                const Light& light = *blockLights[j];
                const int lightType = light.GetType();
                const int shadowType = light.GetShadows();
                SetupForwardAddLight(light, j == block.addLightCount - 1 ? block.lastAddLightBlend : 1.0f);
                if (lightType != 1)
                {
                    const RectInt rect = LightScissorRect(device, light.GetScreenRect(), viewport);
                    device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
                }
                bool shadowKeywords = false;
                if (key.receiveShadows && shadowType != 0)
                {
                    auto found = std::find_if(loop.shadowLights.begin(), loop.shadowLights.end(),
                                              [&light](const ShadowLightRecord& r) { return r.light == &light; });
                    if (found != loop.shadowLights.end() && found->texture != nullptr)
                    {
                        SetupShadowMapParams(camera, light, found->texture, found->worldToShadow, false);
                        SetShadowKeywords(lightType, shadowType, lightType == 1, softShadows);
                        shadowKeywords = true;
                    }
                }
                if (const ChannelBindings* channels = object.material->SetPassWithShader(passIndex, object.shader, data.subShaderIndex))
                {
                    SetupObjectMatrix(node.transformInfo.worldMatrix, node.transformInfo.transformType);
                    renderer.Render(object.subsetIndex, *channels);
                }
                if (shadowKeywords)
                    ResetShadowKeywords();
                if (lightType != 1)
                {
                    if (scissorWasEnabled)
                        device.SetScissorRect(savedScissor[0], savedScissor[1], savedScissor[2], savedScissor[3]);
                    else
                        device.DisableScissor();
                }
            }
            restoreMaterial();
            continue;
        }

        if (runLength == 0)
        {
            const SceneLightmaps* sceneMaps = hasLightmaps ? &sceneLightmaps : nullptr;
            const float* st = key.lightmapST;
            switch (lightMode)
            {
                case ShaderScript::kLightModeForwardBase:
                    device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
                    SetupForwardBaseLights(block);
                    SetupObjectLightmaps(sceneMaps, object.lightmapIndex & 0xFF, st, false);
                    if (key.receiveShadows && block.mainLight != nullptr && block.mainLight == mainShadowLight)
                    {
                        SetupShadowMapParams(camera, *mainShadowLight, mainShadowMap, mainWorldToShadow, dualInForward);
                        SetShadowKeywords(1, mainShadowLight->GetShadows(), true, softShadows);
                    }
                    break;
                case ShaderScript::kLightModeVertex:
                case ShaderScript::kLightModeVertexLM:
                case ShaderScript::kLightModeVertexLMRGBM:
                    device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
                    SetupObjectLightmaps(sceneMaps, object.lightmapIndex & 0xFF, st, true);
                {
                    const int count = std::min(block.vertexLightCount, GetGraphicsCaps().maxLights);
                    SetupVertexLights(count, block.GetLights() + block.addLightCount);
                    device.DisableLights(count);
                }
                    break;
                default:
                    device.DisableLights(0);
                    SetZeroSphericalHarmonics(device);
                    SetupObjectLightmaps(sceneMaps, object.lightmapIndex & 0xFF, st, false);
                    break;
            }
            runChannels = object.material->SetPassWithShader(passIndex, object.shader, data.subShaderIndex);
        }
        if (runChannels != nullptr)
            loop.batcher.Add(renderer, object.rendererKind, object.subsetIndex, runChannels, node.transformInfo,
                             node.transformInfo.transformType);
        restoreMaterial();
        if (lightMode == ShaderScript::kLightModeForwardBase)
            ResetShadowKeywords();
    }

    loop.batcher.Flush();
    ResetShadowKeywords();
    if (scissorWasEnabled)
        device.SetScissorRect(savedScissor[0], savedScissor[1], savedScissor[2], savedScissor[3]);
    else
        device.DisableScissor();
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
    {
        if (ownMainShadowMap)
            pool->ReleaseTempBuffer(mainShadowMap);
        for (ShadowLightRecord& record : loop.shadowLights)
            if (record.texture != nullptr)
                pool->ReleaseTempBuffer(record.texture);
    }
    for (ShadowLightRecord& record : loop.shadowLights)
        record.texture = nullptr;

    listeners.CallRest();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
}
} // namespace

void RenderForwardLoop(ForwardLoop& loop, RenderLoop& context, RenderObjectList& objects, bool opaque, bool leftovers,
                       RenderTexture* mainShadowTexture, bool linear, bool clearCamera)
{
    GfxDevice& device = GetGfxDevice();
    QualitySettings* quality = GetQualitySettingsPtr();
    const QualitySetting* level = quality != nullptr ? &quality->GetCurrent() : nullptr;
    const float shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    const bool shadowsEnabled = opaque && CanRenderShadows() && level != nullptr && level->shadows != 0 && shadowDistance > 0.0f;
    const GraphicsCaps& caps = GetGraphicsCaps();

    loop.context = &context;
    loop.objects = &objects;
    loop.objectData.clear();
    loop.lightBlocks.clear();
    loop.lightScratch.clear();
    loop.passes.clear();
    loop.shadowLights.clear();
    loop.receivers.clear();
    ResetReceiverBounds(loop.receiverBounds);
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    SceneLightmaps sceneLightmaps;
    const bool dualLightmaps = GetSceneLightmaps(sceneLightmaps) && sceneLightmaps.mode == 1;

    PassContext c{loop,
                  context,
                  device,
                  opaque,
                  shadowsEnabled,
                  level != nullptr && level->softVegetation,
                  caps.maxTexUnits >= 3 && caps.hasRGBMLightmaps,
                  dualLightmaps,
                  level != nullptr ? level->pixelLightCount : 0,
                  shadowDistance};
    if (LightManager* manager = GetLightManagerPtr())
        manager->WaitForLightCulling();
    const Light* mainShadowLight = nullptr;
    for (int i = 0; i < int(objects.size()); ++i)
    {
        if (size_t(i) + kPrefetchRendererAhead < objects.size())
            objects[size_t(i) + kPrefetchRendererAhead].visibleNode->renderer->Prefetch();
        PrepareObject(c, i, ambient, mainShadowLight);
    }

    if (opaque)
        ForwardSortOpaque(loop);
    else
        ForwardSortTransparent(loop);

    RenderTexture* target = context.camera->GetCurrentRenderTarget();
    const bool srgbWrite = linear && (target == nullptr || target->GetSRGB());
    RenderForwardPasses(c, mainShadowLight, mainShadowTexture, leftovers, srgbWrite, clearCamera);
}
