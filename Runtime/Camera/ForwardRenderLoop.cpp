/*
 * Draws one camera's list of render objects with forward lighting. Preparation gives each object a
 * record and, where a subshader fits, a block of lights and one entry per usable pass; it also
 * gathers the bounds that shadow maps are fitted to. The passes are then sorted, the shadow maps
 * rendered, and the passes walked in order, neighbours with matching state sharing one pass
 * application through the batcher while additive passes are drawn at once, light by light. The
 * stages share the arrays of ForwardLoop, tied together by object index and byte offset, so
 * preparation must be complete before drawing takes references into them.
 */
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
// The hashes are only compared with one another here, so what matters is that every pass uses the
// same seed.
constexpr uint32_t kStateHashSeed = 0x9747B28C;
// Bytes reserved up front, not a limit: the buffers may still grow and move during preparation,
// which is why objects keep offsets into them and not pointers.
constexpr size_t kLightBufferCapacity = 8192;

// Only the low byte counts: 0 to 0xFD name a lightmap, 0xFE and 0xFF mean none, so an index of -1
// is not lightmapped.
bool IsLightmapped(const RenderObjectData& object) { return (object.lightmapIndex & 0xFF) < 0xFE; }

// PrepareObject packs the pass number into bits 0 to 7 and the light mode into bits 8 to 15: 0x302
// is light mode 3, pass 2. A pass number above 255 would spill into the light mode.
int LightModeOf(uint32_t flags) { return int((flags >> 8) & 0xFF); }
int PassOf(uint32_t flags) { return int(flags & 0xFF); }

// Greater keys come first. The queue is inverted into the high 16 bits so that lower queues win,
// then an object's first pass goes ahead of later passes, then lower lightmap indices. Queue 2000,
// first pass, lightmap 0 gives 0xF82F01FF; queue 2001 starts with 0xF82E and follows. This holds
// for queues from 0 to 0xFFFF.
uint32_t SortKey(const RenderObjectData& object, uint32_t flags)
{
    return (uint32_t(0xFFFF - int(object.queue)) << 16) | ((flags & kForwardPassFirst) != 0 ? 0x100u : 0u) |
           (0xFFu - uint32_t(object.lightmapIndex & 0xFF));
}

// The box starts inside out, so the first point it takes in becomes both corners. While nothing
// has been added, its minimum stays above its maximum.
void ResetReceiverBounds(MinMaxAABB& bounds)
{
    bounds.m_Min = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    bounds.m_Max = Vector3f(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

// Two opposite corners are enough, since both boxes are aligned to the same axes.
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

// A key no pass can match: PassOf yields 0 to 255, never -1. Compared with it, CanBatchForward
// always fails, which forces the next pass to start a run.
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

// The strict comparison: floats must be equal and the lights must be the same block in memory. As
// each prepared object has its own block, this mostly matches passes of one object;
// CanBatchForward compares the contents for the rest.
bool SameKey(const ForwardBatchKey& a, const ForwardBatchKey& b)
{
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.invScale == b.invScale &&
           a.lodFade == b.lodFade && a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.lightMode == b.lightMode && a.pass == b.pass && a.lights == b.lights && a.receiveShadows == b.receiveShadows &&
           a.lightmapIndex == b.lightmapIndex && std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0;
}

// Clears the spherical harmonics an earlier pass may have left in the device. The index is looked
// up until it is found and then kept for the process; until then nothing is written. The seven
// vectors are taken to lie one after another from that index.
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
    // With a viewport at (100, 0) of 800 x 600, a normalized rectangle (0.25, 0.5, 0.5, 0.25)
    // becomes x 300, y 300, width 400, height 150. It is rounded to integers before being flipped
    // for the device.
    const Rectf pixels(viewport.x + normalized.x * viewport.width, viewport.y + normalized.y * viewport.height,
                       normalized.width * viewport.width, normalized.height * viewport.height);
    RectInt rect = RectfToRectInt(pixels);
    FlipRectForDevice(device, rect);
    return rect;
}

// Without a light manager (no render settings loaded): no lights, the ambient in the constant band.
void AppendUnlitBlock(std::vector<uint8_t>& blocks, bool vertexLit, const ColorRGBAf& ambient)
{
    // The resize may move the buffer, so the block's place is kept as an offset and the block is
    // built on the stack, then copied in.
    const size_t offset = blocks.size();
    blocks.resize(offset + sizeof(ForwardLightsBlock));
    ForwardLightsBlock block;
    std::memset(&block, 0, sizeof(block));
    // A vertex-lit object's block keeps its harmonics at zero and so carries no ambient.
    if (!vertexLit)
    {
        const float k = 3.5449077f; // 2 sqrt(pi): the constant band of a uniform colour
        block.sh[0][0] = ambient.r * k;
        block.sh[0][1] = ambient.g * k;
        block.sh[0][2] = ambient.b * k;
    }
    // With no lights there is nothing to fade. Fixed values also let two unlit objects with the
    // same ambient have equal blocks and share a run.
    block.lastAddLightBlend = 1.0f;
    block.lastVertexLightBlend = 1.0f;
    std::memcpy(blocks.data() + offset, &block, sizeof(block));
}

// The record of the light's shadow map among the loop's, or null.
ShadowLightRecord* FindShadowLight(std::vector<ShadowLightRecord>& records, const Light* light)
{
    // The result points into the vector, so it must not be kept across a push_back to it.
    for (ShadowLightRecord& record : records)
        if (record.light == light)
            return &record;
    return nullptr;
}

// What preparation reads for every object, fixed before the first one. The drawing stage takes
// only the loop, the context and the device from it.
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
// This must stay below kPrefetchRecords. At step 10 the records of pass 22 are requested, while
// those of pass 16, requested at step 4, are read to find its node and light block.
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

// Must be called once per object in list order, as the record it appends is later found by the
// object's index. An object without a usable shader or subshader gets its record but no passes, so
// drawing never reaches it. The main shadow light is carried from call to call: the first suitable
// one is kept for the whole list.
void PrepareObject(PassContext& c, int index, const ColorRGBAf& ambient, const Light*& mainShadowLight)
{
    ForwardLoop& loop = c.loop;
    RenderObjectData& object = (*loop.objects)[size_t(index)];
    VisibleNode& node = *object.visibleNode;
    const bool lightmapped = IsLightmapped(object);
    // Appended before any early return, to keep the records in step with the objects. The last two
    // values stand until a subshader is chosen: light offset 0 and subshader -1.
    loop.objectData.push_back({node.transformInfo.invScale, node.lodFade, 0, -1});
    ForwardObjectData& data = loop.objectData.back();

    ShaderScript::IntShader* runtime = object.shader != nullptr ? object.shader->GetShader() : nullptr;
    if (runtime == nullptr)
        return;
    int subShaderIndex = object.subShaderIndex;
    bool vertexLit = false;
    // Without a preset subshader the forward path is tried first, then the vertex-lit path that
    // suits the object's lightmapping. Only this fallback makes the object vertex lit; a preset
    // index leaves it on the forward rules.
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
    // Tells the light selection that an additive light would find no pass to be drawn in.
    // Vertex-lit objects are left out, as they are told apart by their own flag.
    const bool noAdditivePass = !vertexLit && !subShader.HasForwardAddPass();

    data.subShaderIndex = subShaderIndex;
    // Taken before the selection below appends to the buffer, so it is the byte at which this
    // object's block begins.
    data.lightsOffset = uint32_t(loop.lightBlocks.size());
    if (const LightManager* manager = GetLightManagerPtr())
    {
        LightsBuffer blocks(loop.lightBlocks), scratch(loop.lightScratch);
        SelectForwardLights(*manager, node, lightmapped, c.dualLightmaps, vertexLit, c.pixelLightCount, noAdditivePass, ambient, blocks,
                            scratch);
    }
    else
        AppendUnlitBlock(loop.lightBlocks, vertexLit, ambient);
    // Only the header is copied. The light pointers lie right behind the header in the buffer, so
    // the code below reaches them through the buffer and not through this copy.
    ForwardLightsBlock block;
    std::memcpy(&block, loop.lightBlocks.data() + data.lightsOffset, sizeof(block));

    const AABB& bounds = node.transformInfo.worldAABB;
    if (c.shadowsEnabled && c.context.lights.shadowCullData != nullptr && IsInShadowRange(*c.context.lights.shadowCullData, bounds))
    {
        // Recorded before the receiveShadows test, so the list also holds objects in shadow range
        // that take no shadows themselves.
        loop.receivers.push_back(uint32_t(index));
        if (object.receiveShadows)
        {
            if (block.mainLight != nullptr && block.mainLight->GetShadows() != 0)
            {
                // One main light per list gets a shadow map: the first found that casts shadows.
                // Objects lit by another main light do not widen its bounds, and ApplyRunPass
                // gives them no main-light shadows.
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
                    // A light that reaches several objects has one record and so one shadow map,
                    // fitted to all of those receivers.
                    if (ShadowLightRecord* found = FindShadowLight(loop.shadowLights, light))
                    {
                        GrowBounds(found->receiverBounds, bounds);
                        continue;
                    }
                    // For other types than 1, a light whose nearest reach lies beyond the shadow
                    // distance gets no record and is later drawn without shadows. The depth is the
                    // negated third row of the column-major view matrix applied to the position.
                    // At depth 60 with shadow distance 40, a range of 10 is skipped (50 > 40) and
                    // a range of 25 is kept (35).
                    if (light->GetType() != 1)
                    {
                        const float* v = c.context.viewMatrix.GetPtr();
                        const Vector3f& position = light->GetWorldPosition();
                        const float depth = -(v[2] * position.x + v[6] * position.y + v[10] * position.z + v[14]);
                        if (depth - light->GetRange() > c.shadowDistance)
                            continue;
                    }
                    // The texture stays null until RenderPassShadowMaps fills it in; this object's
                    // box is the first receiver.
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
    // Each entry says whether its object has several passes, so this must be known before the
    // first is appended. Two are enough to decide it, hence the early stop.
    for (int p = 0; p < passCount && usable < 2; ++p)
    {
        // The word holds the options the pass requires in its low 16 bits and the light mode in
        // bits 16 to 23.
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
        // The first flag goes to the first usable pass, which need not be pass 0: if pass 0 is
        // refused, pass 1 carries it.
        pass.flags = uint32_t(p) | (uint32_t(lightMode) << 8) | (first ? kForwardPassFirst : 0) | (multiPass ? kForwardPassMulti : 0);
        uint32_t words[6];
        int count = 0;
        // Opaque passes are also grouped by scale, since CanBatchForward refuses scales that
        // differ. An opaque pass thus hashes six words (24 bytes) and a transparent one five (20
        // bytes). Two states that happen to share a hash only sort together; the batch key still
        // tells them apart.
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

// Valid only for an object that got a light block: one that was turned away keeps offset 0, which
// is where the first block starts. The reference is lost once the buffer grows.
const ForwardLightsBlock& ForwardLoop::GetLights(int objectIndex) const
{
    return *reinterpret_cast<const ForwardLightsBlock*>(lightBlocks.data() + objectData[size_t(objectIndex)].lightsOffset);
}

// The caller owns the loop and gives it back through DestroyForwardLoop. It can be used for many
// lists, as RenderForwardLoop clears its contents each time.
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

// PrepareObject asks this twice per pass, once to count and once to append, so both calls must be
// given the same arguments.
bool IsForwardPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                         bool rgbmCapable, bool vertexLit, bool hasAdditiveLights)
{
    // Every required option must be offered: required 0x3 against offered 0x1 leaves 0x2, and the
    // pass is refused.
    if ((requiredOptions & ~qualityOptions) != 0)
        return false;
    if (vertexLit)
    {
        // The three vertex modes exclude one another, so an object matches just one: plain vertex
        // without a lightmap, otherwise the RGBM or the other lightmap mode by what the device can
        // do.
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
        // Without additive lights the pass would be drawn zero times, so it is not listed and does
        // not count toward making the object multi-pass.
        case ShaderScript::kLightModeForwardAdd: return hasAdditiveLights;
        default: return false;
    }
}

namespace
{
// Copies the sort values into the passes, so that comparing two passes does not go back to their
// objects. PrepareObject leaves these fields unset, so this has to run before either sort.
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

// State comes before distance: passes with the same material, subshader and pass number end up
// side by side and can share a run. Distance only breaks ties, larger values first, the opposite
// of the transparent order.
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

// Here distance goes ahead of state, so the queue has to be compared on its own instead of through
// the key. Passes of one object tie on queue and distance, and the key then puts its first pass
// ahead.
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

// Tells whether a pass can use the state applied for the first pass of a run. Identical keys pass
// at once; otherwise material, shader and pass must be equal, the light blocks equal in content,
// and scale and fade close. SubmitPass keeps the key of the run's first pass, so the small
// differences cannot add up along a run.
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
    // The key that forces a new run has no lights.
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->addLightCount != b->addLightCount || a->vertexLightCount != b->vertexLightCount)
        return false;
    // The counts were found equal above, so the second block has as many lights as are read here.
    // Order counts too: the same lights in another order do not match.
    if (!std::equal(a->GetLights(), a->GetLights() + a->GetLightCount(), b->GetLights()))
        return false;
    if (std::memcmp(a->sh, b->sh, sizeof(a->sh)) != 0)
        return false;
    if (std::fabs(a->lastAddLightBlend - b->lastAddLightBlend) >= 1e-6f ||
        std::fabs(a->lastVertexLightBlend - b->lastVertexLightBlend) >= 1e-6f)
        return false;
    // A fade of 0.50 joins 0.55 (0.05 apart) but not 0.5625, as the limit itself is already too
    // far.
    if (std::fabs(previous.invScale - current.invScale) >= 1e-6f || std::fabs(previous.lodFade - current.lodFade) >= 0.0625f)
        return false;
    return previous.receiveShadows == current.receiveShadows && previous.lightmapIndex == current.lightmapIndex &&
           std::memcmp(previous.lightmapST, current.lightmapST, sizeof(previous.lightmapST)) == 0;
}

namespace
{
// The device's scissor as the loop found it; the additive passes' light rectangles go back to it.
struct SavedScissor
{
    int rect[4] = {0, 0, 0, 0};
    bool enabled = false;
};

SavedScissor SaveScissor(GfxDevice& device)
{
    SavedScissor saved;
    device.GetScissorRect(saved.rect);
    saved.enabled = device.IsScissorEnabled();
    return saved;
}

void RestoreScissor(GfxDevice& device, const SavedScissor& saved)
{
    if (saved.enabled)
        device.SetScissorRect(saved.rect[0], saved.rect[1], saved.rect[2], saved.rect[3]);
    else
        device.DisableScissor();
}

// World units the receivers' bounds grow by before a light's shadow map is fitted to them.
constexpr float kReceiverBoundsMargin = 0.01f;

// What every pass of one list's drawing reads, fixed before the first pass.
struct PassFrame
{
    Camera& camera;
    const ShadowCullData* cullData;
    Rectf viewport;
    SavedScissor scissor;
    bool leftovers;
    bool softShadows = false;
    SceneLightmaps sceneLightmaps;
    bool hasLightmaps = false;
    bool dualInForward = false;
    // Some light had receivers to shadow, whether or not its map could be rendered.
    bool shadowsInUse = false;
    // The main light while it has a shadow texture (null otherwise), that texture and its matrix;
    // the additive lights' are in the loop's shadowLights.
    const Light* mainShadowLight = nullptr;
    RenderTexture* mainShadowMap = nullptr;
    bool ownMainShadowMap = false; // rendered here, not the pre-pass's: given back to the pool
    Matrix4x4f mainWorldToShadow = Matrix4x4f::identity();
};

PassFrame BeginPassFrame(RenderLoop& context, GfxDevice& device, const Light* mainShadowLight, bool leftovers)
{
    // The braces fill the first five members in declaration order, so reordering PassFrame means
    // changing this line. The scissor is read here, before any additive light sets its own.
    PassFrame frame{*context.camera, context.lights.shadowCullData, context.targetRect, SaveScissor(device), leftovers};
    frame.softShadows = AreSoftShadowsEnabled();
    frame.hasLightmaps = GetSceneLightmaps(frame.sceneLightmaps);
    frame.dualInForward = frame.hasLightmaps && frame.sceneLightmaps.mode == 1 && frame.sceneLightmaps.dualInForward;
    frame.mainShadowLight = mainShadowLight;
    return frame;
}

// The main light's shadow map (unless the pre-pass supplied its screen-space shadows) and each
// additive light's, fitted to the receivers the objects' preparation gathered; then the camera's
// target is set again. A main light whose map could not be rendered casts no shadows this frame.
void RenderPassShadowMaps(ForwardLoop& loop, PassFrame& frame, RenderTexture* suppliedShadowTexture)
{
    // Taken before a failed map can clear mainShadowLight below: an attempt alone is reason enough
    // to set the camera's target and the keywords again.
    frame.shadowsInUse = frame.mainShadowLight != nullptr || !loop.shadowLights.empty();
    if (frame.mainShadowLight != nullptr)
    {
        if (suppliedShadowTexture == nullptr)
        {
            // Widens the loop's box in place, so this may run only once per list.
            EnlargeBounds(loop.receiverBounds, kReceiverBoundsMargin);
            frame.mainShadowMap = RenderMainLightShadows(loop, *frame.cullData, *frame.mainShadowLight, frame.mainWorldToShadow,
                                                         loop.receiverBounds, frame.softShadows, frame.dualInForward);
            // Only a map rendered here goes back to the pool; a supplied one stays with its
            // provider, and its matrix stays the identity.
            frame.ownMainShadowMap = frame.mainShadowMap != nullptr;
            if (frame.mainShadowMap == nullptr)
                frame.mainShadowLight = nullptr;
        }
        else
            frame.mainShadowMap = suppliedShadowTexture;
    }
    // Additive lights get their maps here even when the main light's texture was supplied. A map
    // that fails leaves its record's texture null, and that light is drawn without shadows.
    for (ShadowLightRecord& record : loop.shadowLights)
    {
        EnlargeBounds(record.receiverBounds, kReceiverBoundsMargin);
        record.texture = RenderMainLightShadows(loop, *frame.cullData, *record.light, record.worldToShadow, record.receiverBounds,
                                                frame.softShadows, false);
    }
    if (frame.shadowsInUse)
    {
        frame.camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        ResetShadowKeywords();
    }
}

void ReleasePassShadowMaps(ForwardLoop& loop, const PassFrame& frame)
{
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
    {
        if (frame.ownMainShadowMap)
            pool->ReleaseTempBuffer(frame.mainShadowMap);
        for (ShadowLightRecord& record : loop.shadowLights)
            if (record.texture != nullptr)
                pool->ReleaseTempBuffer(record.texture);
    }
    // Cleared even when there is no pool, so that no record keeps pointing at a texture that has
    // been given back.
    for (ShadowLightRecord& record : loop.shadowLights)
        record.texture = nullptr;
}

// One pass of the sorted list with the records of its object.
struct PassObject
{
    // The members refer into the loop's and the list's arrays, none of which may grow while this
    // is in use.
    const RenderObjectData& object;
    const VisibleNode& node;
    const ForwardObjectData& data;
    const ForwardLightsBlock& lights;
    int lightMode;
    int pass;
};

// The passes that share one pass application: the key of the run's first pass, how many passes
// joined it since, and the channels its application bound.
struct PassRun
{
    // A length of 0 means that the pass still has to be applied. Null channels mean that nothing
    // of the run is drawn.
    ForwardBatchKey previous = ImpossibleKey();
    int length = 0;
    const ChannelBindings* channels = nullptr;

    // The device state changed behind the run: the next pass is applied again.
    void Restart()
    {
        length = 0;
        previous = ImpossibleKey();
    }
};

ForwardBatchKey MakeBatchKey(const PassFrame& frame, const PassObject& p)
{
    const RenderObjectData& object = p.object;
    ForwardBatchKey key;
    std::memset(&key, 0, sizeof(key));
    key.rendererType = object.rendererKind;
    key.transformType = p.node.transformInfo.transformType;
    key.invScale = p.data.invScale;
    key.lodFade = p.data.lodFade;
    key.material = object.material;
    key.shader = object.shader;
    key.subShader = p.data.subShaderIndex;
    key.lightMode = p.lightMode;
    key.pass = p.pass;
    key.lights = &p.lights;
    // False for every object when no light has shadows, so that differing receive flags do not
    // split runs for nothing.
    key.receiveShadows = frame.shadowsInUse && object.receiveShadows && frame.cullData != nullptr &&
                         IsInShadowRange(*frame.cullData, p.node.transformInfo.worldAABB);
    key.lightmapIndex = object.lightmapIndex;
    // A static batch's vertices carry their lightmap coordinates already transformed.
    if (object.staticBatchIndex != 0)
    {
        // Scale 1 and offset 0 leave the coordinates as they are, and objects of one static batch
        // do not split over their own lightmap placement.
        key.lightmapST[0] = key.lightmapST[1] = 1.0f;
        key.lightmapST[2] = key.lightmapST[3] = 0.0f;
    }
    else
        std::memcpy(key.lightmapST, object.lightmapST, sizeof(key.lightmapST));
    return key;
}

// Outside static batches, the passes of multi-pass objects and of the leftovers, and shadow
// casters while the main light has shadows, each start a run; so do additive passes and any pass
// whose key cannot join the run's.
bool StartsRun(const PassFrame& frame, const PassObject& p, uint32_t flags, const ForwardBatchKey& previous,
               const ForwardBatchKey& key)
{
    // The cheap tests come first, as CanBatchForward may compare whole light blocks. An object
    // outside static batches can therefore start a run even though its key matches the previous
    // one exactly.
    const bool staticBatched = p.object.staticBatchIndex != 0;
    return (!staticBatched && ((flags & kForwardPassMulti) != 0 || frame.leftovers)) ||
           p.lightMode == ShaderScript::kLightModeForwardAdd ||
           (!staticBatched && frame.mainShadowLight != nullptr && p.object.castShadows) || !CanBatchForward(previous, key);
}

// A property block's values are this object's only: its draws break the runs on both sides.
void ApplyPropertyBlock(DrawBatcher& batcher, PassRun& run, const PassObject& p, BaseRenderer::SavedMaterialValues& saved)
{
    if (p.object.customProperties == nullptr)
        return;
    // Waiting draws use the material as it stands, so they must go out before its values change.
    // The zero length makes SubmitPass apply the pass again with the new values, even if this pass
    // had just joined a run.
    batcher.Flush();
    run.length = 0;
    run.previous.material = nullptr;
    if (PropertySheet* sheet = p.object.material->GetProperties())
    {
        const ShaderScript::SubShader& subShader = p.object.shader->GetShader()->GetSubShader(p.data.subShaderIndex);
        p.node.renderer->ApplyCustomProperties(*sheet, UsedPropertyNames(subShader), &saved);
    }
}

void RestorePropertyBlock(DrawBatcher& batcher, PassRun& run, const PassObject& p, BaseRenderer::SavedMaterialValues& saved)
{
    if (p.object.customProperties == nullptr)
        return;
    // The object's own draw may still be waiting in the batcher and must go out before the
    // material gets its old values back.
    batcher.Flush();
    saved.Restore();
    run.Restart();
}

// An additive pass, drawn at once for each of the object's additive lights: within the light's
// screen rectangle (a directional light has the whole target) and with its shadow map if it has one.
void DrawAdditiveLights(ForwardLoop& loop, const PassFrame& frame, GfxDevice& device, const PassObject& p, bool receiveShadows)
{
    const ForwardLightsBlock& block = p.lights;
    const Light* const* blockLights = block.GetLights();
    for (int j = 0; j < block.addLightCount; ++j)
    {
        const Light& light = *blockLights[j];
        const int lightType = light.GetType();
        const int shadowType = light.GetShadows();
        // Only the last additive light is faded. Three lights with a last blend of 0.4 are drawn
        // at 1, 1 and 0.4.
        SetupForwardAddLight(light, j == block.addLightCount - 1 ? block.lastAddLightBlend : 1.0f);
        if (lightType != kLightDirectional)
        {
            const RectInt rect = LightScissorRect(device, light.GetScreenRect(), frame.viewport);
            device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
        }
        bool shadowKeywords = false;
        if (receiveShadows && shadowType != 0)
        {
            // There may be no record, for example for a light beyond the shadow distance, or one
            // without a texture when its map failed. Either way the light is drawn without
            // shadows.
            const ShadowLightRecord* record = FindShadowLight(loop.shadowLights, &light);
            if (record != nullptr && record->texture != nullptr)
            {
                SetupShadowMapParams(frame.camera, light, record->texture, record->worldToShadow, false);
                SetShadowKeywords(lightType, shadowType, lightType == kLightDirectional, frame.softShadows);
                shadowKeywords = true;
            }
        }
        // Applied anew for each light, after its parameters, scissor and keywords are in place. If
        // it fails, this light draws nothing, but the scissor and keywords are still put back
        // below.
        if (const ChannelBindings* channels = p.object.material->SetPassWithShader(p.pass, p.object.shader, p.data.subShaderIndex))
        {
            // This draw goes around the batcher, so the object's matrix has to be set here.
            SetupObjectMatrix(p.node.transformInfo.worldMatrix, p.node.transformInfo.transformType);
            p.node.renderer->Render(p.object.subsetIndex, *channels);
        }
        if (shadowKeywords)
            ResetShadowKeywords();
        if (lightType != kLightDirectional)
            RestoreScissor(device, frame.scissor);
    }
}

// The first pass of a run sets what the run's passes share: the lights of its mode, the object's
// lightmap and the main light's shadows; then its pass is applied. The channels bound, or null.
const ChannelBindings* ApplyRunPass(const PassFrame& frame, GfxDevice& device, const PassObject& p, const ForwardBatchKey& key)
{
    // The order matters: lights, lightmap and shadow keywords first, the pass last, so that it is
    // applied with all of them in place.
    const ForwardLightsBlock& block = p.lights;
    const SceneLightmaps* sceneMaps = frame.hasLightmaps ? &frame.sceneLightmaps : nullptr;
    const int lightmapIndex = p.object.lightmapIndex & 0xFF;
    switch (p.lightMode)
    {
        case ShaderScript::kLightModeForwardBase:
            device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
            SetupForwardBaseLights(block);
            SetupObjectLightmaps(sceneMaps, lightmapIndex, key.lightmapST, false);
            // The map was rendered for one light only, so an object with a different main light
            // must not read it.
            if (key.receiveShadows && block.mainLight != nullptr && block.mainLight == frame.mainShadowLight)
            {
                SetupShadowMapParams(frame.camera, *frame.mainShadowLight, frame.mainShadowMap, frame.mainWorldToShadow,
                                     frame.dualInForward);
                SetShadowKeywords(kLightDirectional, frame.mainShadowLight->GetShadows(), true, frame.softShadows);
            }
            break;
        case ShaderScript::kLightModeVertex:
        case ShaderScript::kLightModeVertexLM:
        case ShaderScript::kLightModeVertexLMRGBM:
        {
            device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
            SetupObjectLightmaps(sceneMaps, lightmapIndex, key.lightmapST, true);
            // The vertex lights follow the additive ones in the block and are cut to what the
            // device can take. With 2 additive and 10 vertex lights and a limit of 8, entries 2 to
            // 9 are set and the last two are dropped; device lights from 8 on are turned off.
            const int count = std::min(block.vertexLightCount, GetGraphicsCaps().maxLights);
            SetupVertexLights(count, block.GetLights() + block.addLightCount);
            device.DisableLights(count);
            break;
        }
        default:
            // A pass that takes no lighting must not see the lights or harmonics of the pass
            // applied before it.
            device.DisableLights(0);
            SetZeroSphericalHarmonics(device);
            SetupObjectLightmaps(sceneMaps, lightmapIndex, key.lightmapST, false);
            break;
    }
    return p.object.material->SetPassWithShader(p.pass, p.object.shader, p.data.subShaderIndex);
}

// One pass of the sorted list: it joins the current run through the batcher or starts a run of
// its own; an additive pass is drawn at once, light by light.
void SubmitPass(ForwardLoop& loop, const PassFrame& frame, PassRun& run, GfxDevice& device, const RenderPassData& pass,
                const RenderObjectData& object)
{
    const PassObject p{object,
                       *object.visibleNode,
                       loop.objectData[size_t(pass.objectIndex)],
                       loop.GetLights(pass.objectIndex),
                       LightModeOf(pass.flags),
                       PassOf(pass.flags)};
    const ForwardBatchKey key = MakeBatchKey(frame, p);
    // Draws of the ending run go out before anything is set for the new one. A pass that joins
    // leaves the stored key alone, so later passes are still compared with the first.
    if (StartsRun(frame, p, pass.flags, run.previous, key))
    {
        loop.batcher.Flush();
        run.length = 0;
        run.previous = key;
    }
    else
        ++run.length;

    if (const RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();
    // Set for joining passes too, as their fade and scale may differ from the first pass's within
    // the limits of CanBatchForward.
    SetupLODFade(device, p.data.lodFade, p.data.invScale);
    BaseRenderer::SavedMaterialValues saved;
    ApplyPropertyBlock(loop.batcher, run, p, saved);
    // An additive pass always starts a run, so the flush above has already sent earlier draws out,
    // and drawing at once keeps the sorted order.
    if (p.lightMode == ShaderScript::kLightModeForwardAdd)
        DrawAdditiveLights(loop, frame, device, p, key.receiveShadows);
    else
    {
        // True for the first pass of a run and for an object with a property block.
        if (run.length == 0)
            run.channels = ApplyRunPass(frame, device, p, key);
        if (run.channels != nullptr)
            loop.batcher.Add(*p.node.renderer, object.rendererKind, object.subsetIndex, run.channels, p.node.transformInfo,
                             p.node.transformInfo.transformType);
    }
    RestorePropertyBlock(loop.batcher, run, p, saved);
    // Draws of this run may still be waiting in the batcher. They, and passes that join later,
    // rely on the pass as it was applied and not on the keywords at the moment of drawing.
    if (p.lightMode == ShaderScript::kLightModeForwardBase)
        ResetShadowKeywords();
}

// The sorted passes: shadow maps first, then each queue's renderables as the passes reach that
// queue; the device's scissor, sRGB writes and view matrix are left as they were found.
void RenderForwardPasses(PassContext& c, const Light* mainShadowLight, RenderTexture* suppliedShadowTexture,
                         bool leftovers, bool srgbWrite, bool clearCamera)
{
    ForwardLoop& loop = c.loop;
    RenderLoop& context = c.context;
    GfxDevice& device = c.device;
    const RenderObjectList& objects = *loop.objects;

    RenderQueueListeners listeners(context);
    ResetShadowKeywords();
    PassFrame frame = BeginPassFrame(context, device, mainShadowLight, leftovers);
    RenderPassShadowMaps(loop, frame, suppliedShadowTexture);

    // View, sRGB state and clear come after the shadow maps, when the camera's target has been set
    // again, so that the clear falls on that target.
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    device.SetSRGBWrite(srgbWrite);
    if (clearCamera)
        frame.camera.ClearNoSkybox(false);

    PassRun run;
    // Both sorts put lower queues first, so this only rises. From a start of 0, passes in queues
    // 2000, 2000 and 2450 call the listeners before the first pass and again before the third.
    int currentQueue = context.queueStart;
    for (const RenderPassData& pass : loop.passes)
    {
        PrefetchPassesAhead(loop, objects, size_t(&pass - loop.passes.data()));
        const RenderObjectData& object = objects[size_t(pass.objectIndex)];
        if (object.queue > currentQueue)
        {
            // The draws of the lower queue must reach the device before what the listeners draw.
            loop.batcher.Flush();
            listeners.CallUpTo(object.queue);
            currentQueue = object.queue;
            // What the renderables drew changed the device state.
            run.Restart();
        }
        SubmitPass(loop, frame, run, device, pass, object);
    }

    // The last run is still waiting. It has to go out while its scissor is set and before the
    // shadow maps it reads are given back.
    loop.batcher.Flush();
    ResetShadowKeywords();
    RestoreScissor(device, frame.scissor);
    ReleasePassShadowMaps(loop, frame);
    // Covers the renderables in queues that no pass reached, all of them when the list is empty.
    // They run while sRGB writes are still as the list set them.
    listeners.CallRest();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
}
} // namespace

// Draws one sorted list from start to end. With no quality settings it uses no shadows and a pixel
// light count of 0; with no render settings the ambient is black.
void RenderForwardLoop(ForwardLoop& loop, RenderLoop& context, RenderObjectList& objects, bool opaque, bool leftovers,
                       RenderTexture* mainShadowTexture, bool linear, bool clearCamera)
{
    GfxDevice& device = GetGfxDevice();
    QualitySettings* quality = GetQualitySettingsPtr();
    const QualitySetting* level = quality != nullptr ? &quality->GetCurrent() : nullptr;
    const float shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    // Only opaque lists gather receivers and render shadow maps; a transparent list gets neither,
    // whatever the quality level says.
    const bool shadowsEnabled = opaque && CanRenderShadows() && level != nullptr && level->shadows != 0 && shadowDistance > 0.0f;
    const GraphicsCaps& caps = GetGraphicsCaps();

    loop.context = &context;
    loop.objects = &objects;
    // Clearing keeps the memory of these vectors, so later lists of similar size need few or no
    // allocations.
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
    // Light selection asks only for mode 1, while BeginPassFrame also wants dualInForward, so the
    // two flags can differ.
    const bool dualLightmaps = GetSceneLightmaps(sceneLightmaps) && sceneLightmaps.mode == 1;

    // The values follow the member order of PassContext. Several neighbours are bools, so swapping
    // two of them would still compile.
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
    // The light selection in PrepareObject reads the lights, so culling must have finished before
    // the first object.
    if (LightManager* manager = GetLightManagerPtr())
        manager->WaitForLightCulling();
    const Light* mainShadowLight = nullptr;
    for (int i = 0; i < int(objects.size()); ++i)
    {
        // The check keeps the look-ahead within the list; the last kPrefetchRendererAhead steps
        // fetch nothing.
        if (size_t(i) + kPrefetchRendererAhead < objects.size())
            objects[size_t(i) + kPrefetchRendererAhead].visibleNode->renderer->Prefetch();
        PrepareObject(c, i, ambient, mainShadowLight);
    }

    if (opaque)
        ForwardSortOpaque(loop);
    else
        ForwardSortTransparent(loop);

    RenderTexture* target = context.camera->GetCurrentRenderTarget();
    // Having no render texture counts as able to take sRGB writes. With linear set, only a render
    // texture that is not sRGB turns them off.
    const bool srgbWrite = linear && (target == nullptr || target->GetSRGB());
    RenderForwardPasses(c, mainShadowLight, mainShadowTexture, leftovers, srgbWrite, clearCamera);
}
