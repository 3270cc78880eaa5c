/*
 * Draws a list of objects through the vertex-lit path in two stages. RenderVertexLitLoop picks
 * each object's subshader, gathers its lights into one byte buffer and emits a record per usable
 * pass, then sorts the records and hands over to RenderVertexLitPasses. That walks them in order,
 * sets pass state where a run begins, and feeds the draw batcher, which must be flushed before
 * state it depends on changes. Both stages share the VertexLitLoop, whose objectData is indexed
 * like the object list and whose light offsets point into lightBuffer. A loop comes from
 * CreateVertexLitLoop and is reused from call to call.
 */
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderQueueListeners.h"
#include "Runtime/Camera/RenderUtility.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kStateHashSeed = 0x9747B28Cu;

// The light count, then that many pointers.
bool SameLights(const void* a, const void* b)
{
    // Two null lists do not count as equal here. They can match only through the exact comparison
    // at the start of CanBatchVertexLit.
    if (a == nullptr || b == nullptr)
        return false;
    const auto countA = *static_cast<const int32_t*>(a);
    const auto countB = *static_cast<const int32_t*>(b);
    if (countA != countB)
        return false;
    // The count is 32 bits wide, but the pointers begin one pointer size into the block. Lights
    // are compared by address and in order, so the same lights in another order break a run.
    const auto* lightsA = reinterpret_cast<const void* const*>(static_cast<const char*>(a) + sizeof(void*));
    const auto* lightsB = reinterpret_cast<const void* const*>(static_cast<const char*>(b) + sizeof(void*));
    for (int32_t i = 0; i < countA; ++i)
        if (lightsA[i] != lightsB[i])
            return false;
    return true;
}
} // namespace

bool IsVertexLitPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                           bool rgbmCapable)
{
    // All required bits must be present: with required 3 and quality 1 the masked value is 1, not
    // 3, and the pass is refused whatever its light mode.
    if ((requiredOptions & qualityOptions) != requiredOptions)
        return false;
    switch (lightMode)
    {
    case ShaderScript::kLightModeAlways: return true;
    case ShaderScript::kLightModeVertex: return !lightmapped;
    case ShaderScript::kLightModeVertexLM: return lightmapped && !rgbmCapable;
    case ShaderScript::kLightModeVertexLMRGBM: return lightmapped && rgbmCapable;
    default: return false;
    }
}

uint32_t VertexLitStateHash(int rendererType, int lightmapIndex, int staticBatchIndex, int materialIndex)
{
    // Inside a static batch the material slot is hashed as 0, so slots 0 and 2 of batch 7 get the
    // same hash and the sort's later fields separate them. The hash only orders records. Batching
    // is decided by CanBatchVertexLit, so a collision cannot merge unlike draws.
    const int32_t words[4] = {rendererType, lightmapIndex, staticBatchIndex, staticBatchIndex == 0 ? materialIndex : 0};
    return MurmurHash2(words, int(sizeof(words)), kStateHashSeed);
}

VertexLitBatchKey ImpossibleVertexLitBatchKey()
{
    // Real records have a pass index of 0 to 255 and a subshader index of at least 0, so the -1
    // values here are enough to make every comparison with a record fail.
    return VertexLitBatchKey{-1, -1, 0.0f, 0.0f, nullptr, nullptr, -1, -1, nullptr, -1, {0.0f, 0.0f, 0.0f, 0.0f}};
}

bool CanBatchVertexLit(const VertexLitBatchKey& previous, const VertexLitBatchKey& key)
{
    // Quick exact test. Light lists are compared by address only, which settles the common case of
    // several passes of one object without reading the lists.
    const bool sameKey = previous.rendererType == key.rendererType && previous.transformType == key.transformType &&
                         previous.inverseScale == key.inverseScale && previous.lodFade == key.lodFade &&
                         previous.material == key.material && previous.shader == key.shader &&
                         previous.subShaderIndex == key.subShaderIndex && previous.passIndex == key.passIndex &&
                         previous.lightList == key.lightList && previous.lightmapIndex == key.lightmapIndex &&
                         previous.lightmapST[0] == key.lightmapST[0] && previous.lightmapST[1] == key.lightmapST[1] &&
                         previous.lightmapST[2] == key.lightmapST[2] && previous.lightmapST[3] == key.lightmapST[3];
    if (sameKey)
        return true;
    if (previous.rendererType != key.rendererType || previous.transformType != key.transformType ||
        previous.material != key.material || previous.shader != key.shader ||
        previous.subShaderIndex != key.subShaderIndex || previous.passIndex != key.passIndex)
        return false;
    if (!SameLights(previous.lightList, key.lightList))
        return false;
    // The negated form also rejects NaN. Fades 0.50 and 0.55 may share a run, while 0.50 and
    // 0.5625 may not, as the difference must stay below 0.0625. The caller keeps the key of the
    // run's first pass as previous, so small differences cannot add up along a run.
    if (!(std::fabs(previous.inverseScale - key.inverseScale) < 1e-6f) || !(std::fabs(previous.lodFade - key.lodFade) < 0.0625f))
        return false;
    return previous.lightmapIndex == key.lightmapIndex && previous.lightmapST[0] == key.lightmapST[0] &&
           previous.lightmapST[1] == key.lightmapST[1] && previous.lightmapST[2] == key.lightmapST[2] &&
           previous.lightmapST[3] == key.lightmapST[3];
}

// First passes of a whole queue come before its later passes, and state comes before distance, so
// equal state ends up adjacent. Distance only decides between records that agree in everything
// above it.
bool VertexLitSortOpaque(const VertexLitSortFields& a, const VertexLitSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.firstPass != b.firstPass)
        return a.firstPass;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    if (a.materialID != b.materialID)
        return a.materialID < b.materialID;
    if (a.passIndex != b.passIndex)
        return a.passIndex < b.passIndex;
    if (a.distance != b.distance)
        return a.distance > b.distance;
    // std::sort is not stable. Ending on the object index, after the pass index, gives records a
    // fixed order even when all else ties.
    return a.objectIndex < b.objectIndex;
}

// Distance ranks directly after the queue and runs the opposite way from the opaque order. State
// is compared only at equal distance, so blending order wins over fewer state changes.
bool VertexLitSortTransparent(const VertexLitSortFields& a, const VertexLitSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.firstPass != b.firstPass)
        return a.firstPass;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    if (a.materialID != b.materialID)
        return a.materialID < b.materialID;
    if (a.passIndex != b.passIndex)
        return a.passIndex < b.passIndex;
    return a.objectIndex < b.objectIndex;
}


// Working state of one loop. The context and objects pointers are borrowed from the current
// RenderVertexLitLoop call and are replaced by the next one, while the vectors are cleared and
// refilled.
struct VertexLitLoop
{
    RenderLoop* context = nullptr;
    const RenderObjectList* objects = nullptr;
    std::vector<ForwardObjectData> objectData;
    std::vector<uint8_t> lightBuffer;
    std::vector<uint8_t> scratch;
    std::vector<RenderPassData> passes;
    DrawBatcher batcher;
    SceneLightmaps lightmaps;
    bool haveLightmaps = false;
    VertexLitLoopCounts counts;
};

namespace
{
constexpr int kQualityOptionSoftVegetation = 1;
constexpr int kLightmapsModeDual = 1;
// Scale 1 and offset 0, used for static batches in place of the renderer's own tiling, so that
// members with different tilings can still share a run.
const float kNoLightmapST[4] = {1.0f, 1.0f, 0.0f, 0.0f};

// Rebuilt from the object on each comparison instead of being stored in the record. The object's
// material is dereferenced, so a record must belong to an object that has one.
VertexLitSortFields SortFields(const VertexLitLoop& loop, const RenderPassData& pass)
{
    const RenderObjectData& object = (*loop.objects)[size_t(pass.objectIndex)];
    return VertexLitSortFields{object.queue,
                               (pass.flags & kVertexLitFirstPass) != 0,
                               pass.hash,
                               object.material->GetInstanceID(),
                               int(pass.flags & kVertexLitPassIndexMask),
                               object.distance,
                               pass.objectIndex};
}

// An index alone is not enough: with two lightmaps, index 2 or -1 counts as not lightmapped, and
// so does a slot whose first texture is 0. The object then uses the plain vertex-lit path and
// passes.
bool IsLightmapped(const SceneLightmaps& lightmaps, bool haveLightmaps, int lightmapIndex)
{
    return haveLightmaps && lightmapIndex >= 0 && lightmapIndex < lightmaps.count && lightmaps.textures != nullptr &&
           lightmaps.textures[lightmapIndex][0] != 0;
}
} // namespace

// The caller owns the result and releases it with DestroyVertexLitLoop. The reserved sizes are
// only starting capacities, and the vectors grow beyond them when needed.
VertexLitLoop* CreateVertexLitLoop()
{
    auto* loop = new VertexLitLoop();
    loop->objectData.reserve(256);
    loop->lightBuffer.reserve(8192);
    loop->scratch.reserve(8192);
    loop->batcher.Init();
    return loop;
}

void DestroyVertexLitLoop(VertexLitLoop* loop) { delete loop; }

const VertexLitLoopCounts& GetVertexLitLoopCounts(const VertexLitLoop& loop) { return loop.counts; }

namespace
{
// Expects loop.passes sorted by queue and objectData and lightBuffer complete. Neither buffer may
// grow while this runs, because the batch keys hold raw pointers into lightBuffer.
void RenderVertexLitPasses(VertexLitLoop& loop, bool srgbWrite, bool clearCamera)
{
    RenderLoop& context = *loop.context;
    GfxDevice& device = GetGfxDevice();
    const RenderObjectList& objects = *loop.objects;
    RenderQueueListeners listeners(context);
    int currentQueue = context.queueStart;
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    VertexLitBatchKey previous = ImpossibleVertexLitBatchKey();
    device.SetSRGBWrite(srgbWrite);
    // Clearing comes after the sRGB write state is set, so the clear is done under the same state
    // as the draws.
    if (clearCamera)
        context.camera->Clear();
    device.SetReuseTextureCombiners(true);

    // Zero means the next draw must apply its pass. For three matching records the value goes 0,
    // 1, 2, and only the first one sets lights, lightmaps and the pass.
    int runLength = 0;
    const ChannelBindings* channels = nullptr;
    for (const RenderPassData& pass : loop.passes)
    {
        const RenderObjectData& object = objects[size_t(pass.objectIndex)];
        const ForwardObjectData& data = loop.objectData[size_t(pass.objectIndex)];
        BaseRenderer& renderer = *object.visibleNode->renderer;
        // The sort makes queues ascend, so this fires once for each higher queue reached. Pending
        // draws are flushed first so that they land before whatever the listeners draw.
        if (object.queue > currentQueue)
        {
            loop.batcher.Flush();
            device.SetReuseTextureCombiners(false);
            listeners.CallUpTo(object.queue);
            // The listeners drew with their own state: the next pass starts a run.
            runLength = 0;
            previous = ImpossibleVertexLitBatchKey();
            device.SetReuseTextureCombiners(true);
            currentQueue = object.queue;
        }

        const int passIndex = int(pass.flags & kVertexLitPassIndexMask);
        const bool staticBatch = object.staticBatchIndex != 0;
        VertexLitBatchKey key;
        key.rendererType = renderer.GetRendererKind();
        key.transformType = object.visibleNode->transformInfo.transformType;
        key.inverseScale = data.invScale;
        key.lodFade = data.lodFade;
        key.material = object.material;
        key.shader = object.shader;
        key.subShaderIndex = data.subShaderIndex;
        key.passIndex = passIndex;
        key.lightList = loop.lightBuffer.data() + data.lightsOffset;
        key.lightmapIndex = object.lightmapIndex;
        std::memcpy(key.lightmapST, staticBatch ? kNoLightmapST : renderer.GetLightmapTilingOffset(), sizeof(key.lightmapST));
        // Combiners cached for another lightmap must not be reused. A differing index also fails
        // CanBatchVertexLit, so this reset always falls on the start of a new run.
        if (key.lightmapIndex != previous.lightmapIndex)
            device.ResetTextureCombinerCache();

        const bool multiPass = (pass.flags & kVertexLitMultiPass) != 0;
        // Outside static batches, each pass of a multi-pass object starts its own run even if its
        // key equals the previous one.
        if ((!staticBatch && multiPass) || !CanBatchVertexLit(previous, key))
        {
            loop.batcher.Flush();
            runLength = 0;
            previous = key;
        }
        else
            ++runLength;

        // The batcher receives each object's transform with the draw, so the pass state is set up
        // under an identity world matrix.
        device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            settings->SetupAmbient();
        SetupLODFade(device, data.lodFade, data.invScale);
        bool applyPass = runLength == 0;
        // A property block's values are this object's only: its draws break the runs on both sides.
        BaseRenderer::SavedMaterialValues saved;
        // The material may just have joined a run set up with other values. Setting the run length
        // back to zero and forcing applyPass makes the pass be applied again with this object's
        // values.
        if (ApplyRendererProperties(renderer, *object.material, *object.shader, data.subShaderIndex, &saved))
        {
            loop.batcher.Flush();
            runLength = 0;
            previous.material = nullptr;
            applyPass = true;
        }
        if (applyPass)
        {
            if (runLength == 0)
                ++loop.counts.runs;
            SetupObjectLightmaps(loop.haveLightmaps ? &loop.lightmaps : nullptr, object.lightmapIndex, key.lightmapST, true);
            const auto* lights = reinterpret_cast<const uint8_t*>(key.lightList);
            // Copied out with memcpy because the buffer is plain bytes. The light pointers start
            // behind the block header.
            int32_t lightCount;
            std::memcpy(&lightCount, lights, sizeof(lightCount));
            SetupVertexLights(lightCount, reinterpret_cast<const Light* const*>(lights + sizeof(VertexLitBlock)));
            channels = object.material->SetPassWithShader(passIndex, object.shader, data.subShaderIndex);
            ++loop.counts.passSetups;
        }
        // The channels come from the pass set at the start of the run and serve all of its draws.
        // If SetPassWithShader returned null, the whole run is skipped.
        if (channels != nullptr)
            loop.batcher.Add(renderer, object.subsetIndex, channels, object.visibleNode->transformInfo,
                             object.visibleNode->transformInfo.transformType);
        // The flush has to precede Restore, so that the queued draw goes out while the material
        // still holds this object's values.
        if (renderer.GetCustomProperties() != nullptr)
        {
            loop.batcher.Flush();
            saved.Restore();
            runLength = 0;
            previous = ImpossibleVertexLitBatchKey();
        }
    }

    // The last run is still pending here. It is flushed before the device state is put back, and
    // the remaining listeners run last with the camera's view matrix set again.
    loop.batcher.Flush();
    device.SetReuseTextureCombiners(false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    listeners.CallRest();
}
} // namespace

void RenderVertexLitLoop(VertexLitLoop& loop, RenderLoop& context, const RenderObjectList& objects, bool opaque, bool linear,
                         bool clearCamera)
{
    GfxDevice& device = GetGfxDevice();
    device.ResetTextureCombinerCache();
    loop.context = &context;
    loop.objects = &objects;
    loop.objectData.clear();
    loop.lightBuffer.clear();
    loop.passes.clear();
    loop.counts = VertexLitLoopCounts();

    const QualitySettings* quality = GetQualitySettingsPtr();
    const uint32_t qualityOptions = quality != nullptr && quality->GetCurrent().softVegetation ? kQualityOptionSoftVegetation : 0;
    // Light culling must be finished before SelectVertexLitLights reads the manager in the loop
    // below.
    if (LightManager* manager = GetLightManagerPtr())
        manager->WaitForLightCulling();
    loop.haveLightmaps = GetSceneLightmaps(loop.lightmaps);
    const SceneLightmaps& lightmaps = loop.lightmaps;
    const bool haveLightmaps = loop.haveLightmaps;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool rgbmCapable = caps.maxTexUnits >= 3 && caps.hasRGBMLightmaps;
    const bool dualLightmaps = haveLightmaps && lightmaps.mode == kLightmapsModeDual;

    for (size_t i = 0; i < objects.size(); ++i)
    {
        const RenderObjectData& object = objects[i];
        // Added for every object, even one skipped below, so that objectData[i] always belongs to
        // objects[i]. The reference taken next is good only until the following push_back, which
        // may reallocate.
        loop.objectData.push_back(ForwardObjectData{1.0f, 0.0f, 0, -1});
        ForwardObjectData& data = loop.objectData.back();
        const bool lightmapped = IsLightmapped(lightmaps, haveLightmaps, object.lightmapIndex);
        ShaderScript::IntShader* shader = object.shader != nullptr ? object.shader->GetShader() : nullptr;
        int subShader = object.subShaderIndex;
        // A negative index means no subshader was chosen beforehand, so the shader is asked for
        // the one matching the object's lightmap state.
        if (subShader < 0 && shader != nullptr)
            subShader = shader->GetPathSubShader(lightmapped ? ShaderScript::kPathVertexLitLightmaps : ShaderScript::kPathVertexLit);
        // Objects without a shader or a valid subshader get no pass record and are therefore not
        // drawn.
        if (subShader < 0 || shader == nullptr || subShader >= shader->GetSubShaderCount())
            continue;
        data.subShaderIndex = subShader;
        // An offset is kept rather than a pointer, since the buffer may move as later objects
        // append their lights.
        data.lightsOffset = uint32_t(loop.lightBuffer.size());
        // Without a light manager a zeroed block is appended. Its count reads as 0, so the draw
        // stage needs no special case.
        if (const LightManager* manager = GetLightManagerPtr())
        {
            LightsBuffer output(loop.lightBuffer), scratch(loop.scratch);
            SelectVertexLitLights(*manager, *object.visibleNode, lightmapped, output, scratch, dualLightmaps);
        }
        else
            loop.lightBuffer.resize(loop.lightBuffer.size() + sizeof(VertexLitBlock), 0);
        data.invScale = object.visibleNode->transformInfo.invScale;
        data.lodFade = object.visibleNode->lodFade;

        ShaderScript::SubShader& sub = shader->GetSubShader(subShader);
        auto usablePass = [&](int p) {
            ShaderScript::Pass& candidate = *sub.GetPass(p);
            const int lightMode = candidate.GetLightMode();
            return IsVertexLitPassUsable(qualityOptions, candidate.GetLightModeWord() & 0xFFFF, lightMode, lightmapped, rgbmCapable);
        };
        int firstUsable = -1;
        int usableCount = 0;
        // Counting stops at two, because only the first usable pass and whether there is another
        // one matter.
        for (int p = 0; p < sub.GetPassCount() && usableCount < 2; ++p)
            if (usablePass(p))
            {
                if (usableCount++ == 0)
                    firstUsable = p;
            }
        const uint32_t hash = VertexLitStateHash(object.visibleNode->renderer->GetRendererKind(), object.lightmapIndex,
                                                 object.staticBatchIndex, object.materialIndex);
        // With passes 1 and 3 usable, two records result: flags 0x30001 for pass 1 (first and
        // multi-pass) and 0x20003 for pass 3. With none usable, firstUsable stays -1 and the loop
        // does not run.
        for (int p = firstUsable; p >= 0 && p < sub.GetPassCount(); ++p)
        {
            if (!usablePass(p))
                continue;
            uint32_t flags = uint32_t(p) & kVertexLitPassIndexMask;
            if (p == firstUsable)
                flags |= kVertexLitFirstPass;
            if (usableCount > 1)
                flags |= kVertexLitMultiPass;
            loop.passes.push_back(RenderPassData{int(i), flags, hash});
        }
    }
    loop.counts.passRecords = int(loop.passes.size());

    std::sort(loop.passes.begin(), loop.passes.end(), [&](const RenderPassData& a, const RenderPassData& b) {
        return opaque ? VertexLitSortOpaque(SortFields(loop, a), SortFields(loop, b))
                      : VertexLitSortTransparent(SortFields(loop, a), SortFields(loop, b));
    });

    RenderTexture* target = context.camera->GetCurrentRenderTarget();
    // Writes are converted only in linear rendering, and then only when there is no render target
    // or the target is itself sRGB.
    const bool srgbWrite = linear && (target == nullptr || target->GetSRGB());
    RenderVertexLitPasses(loop, srgbWrite, clearCamera);
}
