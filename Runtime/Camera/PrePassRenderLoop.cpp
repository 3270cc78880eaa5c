/*
 * Renders a camera's objects with light pre-pass lighting: a base stage writes normals and stencil
 * classification, the light buffer is filled from them, and a final stage draws the objects again
 * with that lighting. RenderPrePass drives it all and sorts the objects once, so both stages walk
 * the same order in PrePassLoop::sorted. The stencil ties the stages together: the base stage
 * writes bits for object kind, shadow range and excluded layers, and CalculateLightStencilPasses
 * gives the references and masks that select them for a light. Both sides must use the same
 * LightLayerStencilBits. Objects without a pre-pass sub shader are not drawn by these two stages
 * but handed back as leftovers. Static batches with equal state share one pass set-up through
 * DrawBatcher, which must be flushed before that state changes.
 */
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/Shadows.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderState.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderUtility.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr uint32_t kStateHashSeed = 0x9747B28Cu;
constexpr int kLightTypeArea = 3;
constexpr int kDualLightmaps = 1;

// The bits are copied with memcpy because reading a float through an integer pointer is undefined.
// Values that compare equal can still differ here: 0.0 and -0.0 give different words.
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

// A layer needs a stencil bit only if at least one light leaves it out. Bits are handed out from 4
// down to 1 in layer order, so at most four layers get one: if lights exclude layers 8 and 9,
// layer 8 gets bit 4 and layer 9 gets bit 3. Further excluded layers keep -1 but still count in
// excludedCount, so a count above 4 shows that the bits ran out. Bit 0 is never given, which fits
// the base stage's write mask of 0xFE.
void CalculateLightLayerStencilBits(const uint32_t* cullingMasks, int lightCount, LightLayerStencilBits& bits)
{
    bits.excludedLayers = 0;
    for (int i = 0; i < lightCount; ++i)
        bits.excludedLayers |= cullingMasks[i] == 0 ? 0xFFFFFFFFu : ~cullingMasks[i];
    bits.excludedCount = 0;
    int next = 4;
    for (int layer = 0; layer < 32; ++layer)
    {
        bits.layerBit[layer] = -1;
        if ((bits.excludedLayers & (1u << layer)) == 0)
            continue;
        ++bits.excludedCount;
        if (next >= 1)
            bits.layerBit[layer] = next--;
    }
}

bool CanSampleTargetDepthDuringPrePass(const GraphicsCaps& caps)
{
    return caps.hasNativeDepthTexture && !caps.hasStencilInDepthTexture;
}

// Builds the stencil value for one object in the base stage. The dynamic bit marks objects with
// neither lightmap nor light probes. A layerStencilBit of -1 means the layer has no bit and must
// not reach the shift, since shifting by a negative count is undefined.
int PrePassBaseStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int layerStencilBit)
{
    int reference = lightmappedOrProbeLit ? kPrePassStencilObject : kPrePassStencilObject | kPrePassStencilDynamic;
    if (!withinShadowDistance)
        reference |= kPrePassStencilBeyondShadows;
    if (layerStencilBit >= 0)
        reference |= 1 << layerStencilBit;
    return reference;
}

// Tells whether any part of the bounds may lie within the shadow distance, not just the point at
// viewDepth. The half extents are projected on the view direction and taken off the depth: with
// depth 45, shadow distance 40, direction (0, 0, 1) and extents (1, 1, 6), the near side is at 39,
// so the object counts as within. The absolute values make the sign of viewDirection irrelevant.
bool IsWithinShadowDistance(float viewDepth, float shadowDistance, const Vector3f& viewDirection,
                            const Vector3f& boundsExtents)
{
    if (viewDepth <= shadowDistance)
        return true;
    const float extent = std::fabs(viewDirection.x) * boundsExtents.x + std::fabs(viewDirection.y) * boundsExtents.y +
                         std::fabs(viewDirection.z) * boundsExtents.z;
    return viewDepth - extent <= shadowDistance;
}

// Objects with equal state get equal hashes and so end up side by side after sorting. A collision
// can only mix the order, because the stages compare the real fields before they continue a run.
// The floats enter bit for bit, so two scales that differ by less than the run tolerance can still
// be sorted apart.
uint32_t PrePassStateHash(int transformType, float inverseScale, float lodFade, int materialID, int shaderID,
                          int subShaderIndex, int staticBatchIndex)
{
    const uint32_t words[7] = {uint32_t(transformType), FloatBits(inverseScale), FloatBits(lodFade), uint32_t(materialID),
                               uint32_t(shaderID),      uint32_t(subShaderIndex), uint32_t(staticBatchIndex)};
    return MurmurHash2(words, int(sizeof(words)), kStateHashSeed);
}

// Orders by queue first, then groups equal state, and within a group puts the larger distance
// value first. The comparisons must stay strict: std::stable_sort needs equal elements to compare
// false both ways.
bool PrePassSort(const PrePassSortFields& a, const PrePassSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    return a.distance > b.distance;
}

// An area light is class 2 whatever its flags say. For other types the lightmapping setting counts
// only once the light really is in the lightmaps; until then it is class 0, like a realtime light.
int LightmapClassOf(int lightType, bool actuallyLightmapped, int lightmapping)
{
    if (lightType == kLightTypeArea)
        return 2;
    return actuallyLightmapped ? lightmapping : 0;
}

// Gives the stencil tests that select the surfaces a light reaches, as masked values to compare
// for equality. Reference and mask 0x80 accept every value with bit 7 set, 0xC0 asks for bits 7
// and 6, and 0x80 under mask 0xE0 asks for bit 7 with bits 6 and 5 clear. The two passes of the
// last case differ in bit 6, so no pixel can match both and be lit twice.
PrePassLightStencilPasses CalculateLightStencilPasses(int lightmapClass, int lightmapsMode, uint32_t cullingMask,
                                                      const LightLayerStencilBits& bits)
{
    PrePassLightStencilPasses passes;
    if (lightmapClass == 0)
    {
        passes.count = 1;
        passes.reference[0] = 0x80;
        passes.readMask[0] = 0x80;
    }
    else if (lightmapClass == 1 && lightmapsMode != kDualLightmaps)
    {
        passes.count = 1;
        passes.reference[0] = 0xC0;
        passes.readMask[0] = 0xC0;
    }
    else
    {
        passes.count = 2;
        passes.reference[0] = 0xC0;
        passes.readMask[0] = 0xC0;
        passes.reference[1] = 0x80;
        passes.readMask[1] = 0xE0;
    }
    // Bits of excluded layers join the read mask but not the reference, so a surface carrying one
    // fails the equality test. For a stencil value of 0x90 with bit 4 as the layer's bit, a light
    // that excludes the layer compares 0x90 with 0x80 and skips it, while another light reads only
    // 0x80 and matches. A layer whose bit is -1 adds nothing to the mask.
    int excluded = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && bits.layerBit[layer] >= 0)
            excluded |= 1 << bits.layerBit[layer];
    for (int i = 0; i < passes.count; ++i)
        passes.readMask[i] |= excluded;
    return passes;
}

// Sorting moves these small records instead of the objects. The index points into the list given
// to RenderPrePass, so that list must not change order or size until the final stage is done.
struct PrePassObjectRecord
{
    int objectIndex;
    uint32_t stateHash;
};

// State kept from one RenderPrePass call to the next. The context and object pointers are borrowed
// and set anew by each call, so they mean nothing between calls. The vector is cleared rather than
// rebuilt, which keeps its memory for the next camera.
struct PrePassLoop
{
    RenderLoop* context = nullptr;
    RenderObjectList* objects = nullptr;
    DrawBatcher batcher;
    std::vector<PrePassObjectRecord> sorted;
    PrePassLoopCounts counts;
};

namespace
{
// Render-target flags: keep the depth surface's contents (4), and discard the colour's (8).
constexpr uint32_t kTargetKeepDepth = 4;
constexpr uint32_t kTargetKeepDepthDiscardColor = 12;
constexpr int kRendererTypeParticles = 9;
// Lightmap indices from this value up mean that the renderer has no lightmap.
constexpr int kLightmapIndexLimit = 0xFE;
// Scale 1 and offset 0, used for all statically batched objects so that their tiling compares
// equal.
const float kNoLightmapST[4] = {1.0f, 1.0f, 0.0f, 0.0f};

// The shadow data vector (1 - strength, far / shadow distance, fade scale, fade offset: the fade
// spans the last fifth of the shadow distance limited to the far plane) and the fade centre and
// type (the camera position, 0).
void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Front and back faces get the same settings. Stencil and depth failures keep the old value, so
// passOp acts only on pixels that pass both tests. Zeroing the whole struct first gives the fields
// not set here a fixed value.
GfxStencilState StencilState(bool enable, int readMask, int writeMask, int compare, int passOp)
{
    GfxStencilState state;
    std::memset(&state, 0, sizeof(state));
    state.stencilEnable = enable ? 1 : 0;
    state.readMask = uint8_t(readMask);
    state.writeMask = uint8_t(writeMask);
    state.stencilFuncFront = state.stencilFuncBack = uint32_t(compare);
    state.stencilPassOpFront = state.stencilPassOpBack = uint32_t(passOp);
    state.stencilFailOpFront = state.stencilFailOpBack = kStencilOpKeep;
    state.stencilZFailOpFront = state.stencilZFailOpBack = kStencilOpKeep;
    return state;
}

// After the draws of a renderer with a property block: they go out on their own, the material gets
// its values back and the next object starts a run of its own.
void EndPropertyBlockRun(DrawBatcher& batcher, BaseRenderer::SavedMaterialValues& saved, int& runLength,
                         const BaseRenderer*& previousRenderer, int& previousPass)
{
    // Queued draws must go out before Restore, while the material still holds this object's
    // values. A null previousRenderer then makes the next object fail the run test, and -1, which
    // no pass index equals, forces a new pass set-up.
    batcher.Flush();
    saved.Restore();
    runLength = 0;
    previousRenderer = nullptr;
    previousPass = -1;
}

// An index already chosen for the object wins; otherwise the shader is asked for its pre-pass sub
// shader, and -1 means there is none. The sort hash and both stages call this, so they agree on
// which objects are left over.
int PrePassSubShader(const RenderObjectData& object)
{
    if (object.subShaderIndex >= 0)
        return object.subShaderIndex;
    ShaderScript::IntShader* shader = object.shader != nullptr ? object.shader->GetShader() : nullptr;
    return shader != nullptr ? shader->GetPathSubShader(ShaderScript::kPathPrePass) : -1;
}

// The texture has no depth surface of its own; the base stage pairs it with the camera target's.
RenderTexture* TakeScreenTexture(int colorFormat)
{
    return GetTempRenderTexturePool().GetTempBuffer(-1, -1, kDepthFormatNone, colorFormat, 0, TempRenderTexturePool::kRWLinear, 1);
}

// Base stage: normals into a screen-sized texture over the camera target's depth, classification
// bits into the stencil. Fills the receiver bounds and the leftovers.
RenderTexture* RenderPrePassBase(PrePassLoop& loop, RenderTexture* cameraTarget, const LightLayerStencilBits& layerBits,
                                 RenderObjectList& leftovers, MinMaxAABB& receiverBounds)
{
    RenderLoop& context = *loop.context;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    const QualitySettings* quality = GetQualitySettingsPtr();
    const float shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    // The test always passes and replaces, so a pixel ends up with the reference of the last
    // object that passed the depth test there. Write mask 0xFE leaves bit 0 as it was.
    const GfxStencilState baseState = StencilState(true, 0xFF, 0xFE, kFuncAlways, kStencilOpReplace);
    const DeviceStencilState* stencil = device.CreateStencilState(baseState);

    RenderTexture* normals = TakeScreenTexture(kRTFormatARGB32);
    if (normals == nullptr)
        return nullptr;
    normals->SetFilterMode(kTexFilterNearest);
    if (!normals->IsCreated())
        normals->Create();
    // With kDontClear the camera target's depth and stencil are kept and only the new normals
    // texture is cleared. Otherwise colour, depth and stencil are all cleared, and the old colour
    // can be discarded.
    const bool dontClear = camera.GetClearFlags() == Camera::kDontClear;
    RenderSurfaceHandle color = normals->GetColorSurfaceHandle();
    SetRenderTargets(1, &color, cameraTarget->GetDepthSurfaceHandle(), normals, cameraTarget->GetWidth(),
                     cameraTarget->GetHeight(), -1, dontClear ? kTargetKeepDepth : kTargetKeepDepthDiscardColor);
    context.AddTempBuffer(normals);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.Clear(dontClear ? kGfxClearColor : kGfxClearAll, clear, 1.0f, 0);
    device.SetViewMatrix(context.viewMatrix.GetPtr());

    const Matrix4x4f& view = context.viewMatrix;
    // The third row of the view matrix is the world-space axis along which view depth is measured.
    // Its sign does not matter, as IsWithinShadowDistance takes absolute values.
    const Vector3f viewDirection(view.Get(2, 0), view.Get(2, 1), view.Get(2, 2));
    const RenderObjectList& objects = *loop.objects;
    leftovers.reserve(leftovers.size() + objects.size() / 16);

    const BaseRenderer* previousRenderer = nullptr;
    int previousTransformType = -1, previousSubShader = -1, previousPass = -1, previousReference = -1;
    float previousInverseScale = 0.0f, previousFade = 0.0f;
    const Material* previousMaterial = nullptr;
    const Shader* previousShader = nullptr;
    int runLength = 0;
    // Kept outside the loop because the later objects of a run skip SetPassWithShader and draw
    // with the bindings from the run's first object.
    const ChannelBindings* channels = nullptr;
    for (const PrePassObjectRecord& record : loop.sorted)
    {
        const RenderObjectData& object = objects[size_t(record.objectIndex)];
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int subShader = PrePassSubShader(object);
        const AABB& bounds = node.transformInfo.worldAABB;
        const bool withinShadows = IsWithinShadowDistance(object.distanceAlongView, shadowDistance, viewDirection, bounds.GetExtent());
        if (subShader < 0)
        {
            // Leftovers are drawn elsewhere, but those that receive shadows within range must
            // still widen the bounds passed on to the light stage.
            if (withinShadows && renderer.GetReceiveShadows())
                GrowBounds(receiverBounds, bounds);
            leftovers.push_back(object);
            continue;
        }
        const int transformType = node.transformInfo.transformType;
        // Only statically batched objects can continue a run; all others set up their pass again.
        // The previous values change only when a run starts, so each object is compared with the
        // first of the run and small differences cannot add up: fades of 0.50, 0.55 and 0.58 break
        // at the third, 0.08 from the first.
        if (object.staticBatchIndex != 0 && previousRenderer != nullptr && transformType == previousTransformType &&
            object.material == previousMaterial && object.shader == previousShader && subShader == previousSubShader &&
            std::fabs(node.transformInfo.invScale - previousInverseScale) < 1e-6f && std::fabs(node.lodFade - previousFade) < 0.0625f)
            ++runLength;
        else
        {
            loop.batcher.Flush();
            runLength = 0;
            previousTransformType = transformType;
            previousMaterial = object.material;
            previousShader = object.shader;
            previousSubShader = subShader;
            previousInverseScale = node.transformInfo.invScale;
            previousFade = node.lodFade;
        }
        previousRenderer = &renderer;
        SetupLODFade(device, node.lodFade, node.transformInfo.invScale);
        // A property block's values are this object's only: its draws break the runs on both sides.
        BaseRenderer::SavedMaterialValues saved;
        if (ApplyRendererProperties(renderer, *object.material, *object.shader, subShader, &saved))
        {
            loop.batcher.Flush();
            // A zero run length makes the pass be set up again below, now with this object's
            // values.
            runLength = 0;
        }

        const bool probeLit = GetLightProbesLighting(renderer) != nullptr;
        const bool lightmapped = renderer.GetLightmapIndexInt() < kLightmapIndexLimit;
        // Masking with 31 keeps the index inside the 32 entries.
        const int layerBit = layerBits.layerBit[renderer.GetLayer() & 31];
        const int reference = PrePassBaseStencilReference(lightmapped || probeLit, withinShadows, layerBit);
        ShaderScript::SubShader& sub = object.shader->GetShader()->GetSubShader(subShader);
        for (int p = 0; p < sub.GetPassCount(); ++p)
        {
            if (sub.GetPass(p)->GetLightMode() != ShaderScript::kLightModePrePassBase)
                continue;
            // Set-up is skipped only for the same pass and reference inside a run. The flush below
            // is needed only when one of them changed; if just the run length is zero, the batcher
            // was already flushed when the run ended. A sub shader with several base passes
            // changes pass within each object, so it is set up every time.
            if (!(p == previousPass && reference == previousReference && runLength >= 1))
            {
                if (p != previousPass || reference != previousReference)
                {
                    loop.batcher.Flush();
                    runLength = 0;
                }
                device.SetStencilState(stencil, reference);
                channels = object.material->SetPassWithShader(p, object.shader, subShader);
                ++loop.counts.basePassSetups;
                loop.counts.lastBaseReference = reference;
                previousPass = p;
                previousReference = reference;
            }
            GrowBounds(receiverBounds, bounds);
            // Null bindings mean there is nothing to draw with, so the object is passed over for
            // this pass.
            if (channels != nullptr)
                loop.batcher.Add(renderer, object.subsetIndex, channels, node.transformInfo, transformType);
        }
        if (renderer.GetCustomProperties() != nullptr)
            EndPropertyBlockRun(loop.batcher, saved, runLength, previousRenderer, previousPass);
    }
    // The last run is still queued at this point and would otherwise go out under later state.
    loop.batcher.Flush();
    return normals;
}

// Draws the sorted objects a second time, now into the camera target with the light buffer bound.
// Its run test is stricter than the base stage's: lightmap index and tiling must match too, and
// the fade tolerance is 1e-6 instead of 1/16.
void RenderPrePassFinal(PrePassLoop& loop, RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear)
{
    RenderLoop& context = *loop.context;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    RenderTexture::SetActive(cameraTarget);
    // Conversion on write is wanted only in linear colour without HDR, and a null target counts as
    // an sRGB one. This is device state, so it is switched off again after the last flush.
    const bool srgbWrite = !hdr && linear && (cameraTarget == nullptr || cameraTarget->GetSRGB());
    device.SetSRGBWrite(srgbWrite);
    camera.ClearNoSkybox(true);

    static const FastPropertyName kLightBuffer("_LightBuffer");
    if (lightBuffer != nullptr)
        GetGlobalProperties().SetTexture(kLightBuffer, lightBuffer);
    else
        GetGlobalProperties().SetTexture(kLightBuffer, hdr ? GetBuiltinBlackTextureID() : GetBuiltinTextureID(kBuiltinWhite), kTexDim2D);
    // The keyword is global, so both cases set it explicitly; otherwise an HDR camera's choice
    // would carry over to the next camera.
    if (hdr)
        EnableShaderKeyword("HDR_LIGHT_PREPASS_ON");
    else
        DisableShaderKeyword("HDR_LIGHT_PREPASS_ON");
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    // This is 2 times the square root of pi, the inverse of the constant spherical harmonics basis
    // function 0.2820948. An ambient of 0.2 is stored as 0.709 and evaluates to 0.2 again.
    const float ambientScale = 3.5449078f;

    const RenderObjectList& objects = *loop.objects;
    const BaseRenderer* previousRenderer = nullptr;
    int previousTransformType = -1, previousSubShader = -1, previousLightmap = -1, previousPass = -1;
    float previousST[4] = {0, 0, 0, 0};
    float previousInverseScale = 0.0f, previousFade = 0.0f;
    const Material* previousMaterial = nullptr;
    const Shader* previousShader = nullptr;
    int runLength = 0;
    const ChannelBindings* channels = nullptr;
    SceneLightmaps lightmaps;
    const bool haveLightmaps = GetSceneLightmaps(lightmaps);
    for (const PrePassObjectRecord& record : loop.sorted)
    {
        const RenderObjectData& object = objects[size_t(record.objectIndex)];
        const int subShader = PrePassSubShader(object);
        if (subShader < 0)
            continue;
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int transformType = node.transformInfo.transformType;
        float st[4];
        // Members of a static batch would otherwise be split into separate runs by their own
        // tiling and offset. Objects outside a batch keep theirs.
        std::memcpy(st, object.staticBatchIndex != 0 ? kNoLightmapST : renderer.GetLightmapTilingOffset(), sizeof(st));
        if (object.staticBatchIndex != 0 && previousRenderer != nullptr && transformType == previousTransformType &&
            object.material == previousMaterial && object.shader == previousShader && subShader == previousSubShader &&
            object.lightmapIndex == previousLightmap && std::memcmp(st, previousST, sizeof(st)) == 0 &&
            std::fabs(node.transformInfo.invScale - previousInverseScale) < 1e-6f && std::fabs(node.lodFade - previousFade) < 1e-6f)
            ++runLength;
        else
        {
            loop.batcher.Flush();
            runLength = 0;
            previousTransformType = transformType;
            previousMaterial = object.material;
            previousShader = object.shader;
            previousSubShader = subShader;
            previousLightmap = object.lightmapIndex;
            std::memcpy(previousST, st, sizeof(st));
            previousInverseScale = node.transformInfo.invScale;
            previousFade = node.lodFade;
        }
        previousRenderer = &renderer;
        SetupLODFade(device, node.lodFade, node.transformInfo.invScale);
        // A property block's values are this object's only: its draws break the runs on both sides.
        BaseRenderer::SavedMaterialValues saved;
        if (ApplyRendererProperties(renderer, *object.material, *object.shader, subShader, &saved))
        {
            loop.batcher.Flush();
            runLength = 0;
        }
        ShaderScript::SubShader& sub = object.shader->GetShader()->GetSubShader(subShader);
        for (int p = 0; p < sub.GetPassCount(); ++p)
        {
            if (sub.GetPass(p)->GetLightMode() != ShaderScript::kLightModePrePassFinal)
                continue;
            // Lightmaps, ambient and probe light are set only together with the pass, so all
            // objects of a run share those of its first. Any further per-object input set here
            // must also be part of the run test above.
            if (!(p == previousPass && runLength >= 1))
            {
                if (p != previousPass)
                {
                    loop.batcher.Flush();
                    runLength = 0;
                }
                SetupObjectLightmaps(haveLightmaps ? &lightmaps : nullptr, object.lightmapIndex, st, false);
                // The ambient in the constant band, and the light probes where they light it.
                float sh[27] = {};
                // The array holds nine coefficients of three channels each, with red, green and
                // blue side by side. The first three are the constant band, and the rest stay zero
                // unless light probes add to them.
                sh[0] = ambient.r * ambientScale;
                sh[1] = ambient.g * ambientScale;
                sh[2] = ambient.b * ambientScale;
                if (const LightProbes* probes = GetLightProbesLighting(renderer))
                    AddLightProbeLighting(*probes, node, sh);
                SetSHConstants(sh);
                channels = object.material->SetPassWithShader(p, object.shader, subShader);
                ++loop.counts.finalPassSetups;
                previousPass = p;
            }
            if (channels != nullptr)
                loop.batcher.Add(renderer, object.subsetIndex, channels, node.transformInfo, transformType);
        }
        if (renderer.GetCustomProperties() != nullptr)
            EndPropertyBlockRun(loop.batcher, saved, runLength, previousRenderer, previousPass);
    }
    loop.batcher.Flush();
    device.SetSRGBWrite(false);
}
} // namespace

// The caller owns the result and must give it to DestroyPrePassLoop. The batcher is initialised
// here, before a stage can add draws to it.
PrePassLoop* CreatePrePassLoop()
{
    auto* loop = new PrePassLoop();
    loop->batcher.Init();
    return loop;
}

void DestroyPrePassLoop(PrePassLoop* loop) { delete loop; }

// The counts are those of the latest RenderPrePass, which resets them at its start; the reference
// is valid as long as the loop.
const PrePassLoopCounts& GetPrePassLoopCounts(const PrePassLoop& loop) { return loop.counts; }

// Runs the stages in their fixed order: sort, base, depth of the leftovers, lights, then final.
// The outputs are cleared first, so an early return leaves them null. Leftovers are appended to
// the list, which is not emptied here.
void RenderPrePass(PrePassLoop& loop, RenderLoop& context, RenderObjectList& objects, RenderObjectList& leftovers,
                   RenderTexture*& normalsOut, RenderTexture*& depthNormalsOut, RenderTexture*& mainShadowOut, bool& flagOut,
                   bool linear)
{
    normalsOut = depthNormalsOut = mainShadowOut = nullptr;
    flagOut = false;
    loop.context = &context;
    loop.objects = &objects;
    loop.sorted.clear();
    loop.counts = PrePassLoopCounts();
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();

    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectData& object = objects[i];
        VisibleNode& node = *object.visibleNode;
        // Stale transforms are refreshed in the node before anything reads them, since the hash,
        // the shadow range test and both stages take their values from there.
        if (!node.renderer->IsTransformInfoValid())
            node.transformInfo = node.renderer->GetTransformInfo();
        const int subShader = PrePassSubShader(object);
        // The material is needed for every object, leftovers included, while a missing shader
        // simply hashes as 0.
        const uint32_t hash = PrePassStateHash(node.transformInfo.transformType, node.transformInfo.invScale, node.lodFade,
                                               object.material->GetInstanceID(), object.shader != nullptr ? object.shader->GetInstanceID() : 0,
                                               subShader, object.staticBatchIndex);
        loop.sorted.push_back(PrePassObjectRecord{int(i), hash});
    }
    // The stable sort keeps objects with equal keys in list order, so their drawing order does not
    // change from frame to frame without cause.
    std::stable_sort(loop.sorted.begin(), loop.sorted.end(), [&](const PrePassObjectRecord& a, const PrePassObjectRecord& b) {
        const RenderObjectData& oa = objects[size_t(a.objectIndex)];
        const RenderObjectData& ob = objects[size_t(b.objectIndex)];
        return PrePassSort(PrePassSortFields{oa.queue, a.stateHash, oa.distance}, PrePassSortFields{ob.queue, b.stateHash, ob.distance});
    });

    // The same shadow fade vector goes to the shaders here and to the light stage below, so both
    // fade over the same distance.
    float shadowData[4], fadeCenter[4];
    CalculateLightShadowFade(camera, 1.0f, shadowData, fadeCenter);
    SetBuiltinVector(GetGfxDevice(), "vezer_LightmapFade", shadowData[0], shadowData[1], shadowData[2], shadowData[3]);
    SetBuiltinVector(GetGfxDevice(), "vezer_ShadowFadeCenterAndType", fadeCenter[0], fadeCenter[1], fadeCenter[2], fadeCenter[3]);
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    SetBuiltinVector(GetGfxDevice(), "vezer_Ambient", ambient.r, ambient.g, ambient.b, ambient.a);

    RenderTexture* cameraTarget = camera.GetCurrentRenderTarget();
    // Without a target no stage runs, and the leftovers list receives nothing. This comes before
    // the pass stencil switch is turned off, so the switch is not left off.
    if (cameraTarget == nullptr)
        return;
    if (!cameraTarget->IsCreated())
        cameraTarget->Create();

    std::vector<uint32_t> cullingMasks;
    // Without a manager the list stays empty, so no layer counts as excluded and no stencil bit is
    // used.
    if (const LightManager* manager = GetLightManagerPtr())
        CollectLightCullingMasks(*manager, cullingMasks);
    LightLayerStencilBits layerBits;
    CalculateLightLayerStencilBits(cullingMasks.data(), int(cullingMasks.size()), layerBits);

    // Off while the base and light stages run, so that the stencil states of shader passes do not
    // replace the classification set up here. Every path from here must reach the line that turns
    // it on again.
    gPassStencilEnabled = false;
    MinMaxAABB receiverBounds;
    normalsOut = RenderPrePassBase(loop, cameraTarget, layerBits, leftovers, receiverBounds);

    const GraphicsCaps& caps = GetGraphicsCaps();
    // The base stage wrote no depth for the leftovers, yet main light shadows and the camera's
    // depth texture need it. They are therefore drawn with the depth shader into the normals
    // texture and the camera target's depth.
    if (caps.hasNativeDepthTexture && normalsOut != nullptr)
    {
        const LightManager* manager = GetLightManagerPtr();
        const Light* mainLight = manager != nullptr ? manager->GetMainLight() : nullptr;
        const bool mainShadows = mainLight != nullptr && mainLight->GetType() == 1 && mainLight->GetShadows() != 0;
        const bool wantsDepth = (camera.GetDepthTextureMode() & Camera::kDepthTexDepthBit) != 0;
        Shader* depthShader = GetCameraDepthTextureShader();
        if ((mainShadows || wantsDepth) && !leftovers.empty() && depthShader != nullptr)
        {
            RenderObjectList casters;
            for (const RenderObjectData& object : leftovers)
            {
                ShaderScript::IntShader* shader = object.shader != nullptr ? object.shader->GetShader() : nullptr;
                // If the camera wants a depth texture, every leftover is taken. If only shadows
                // need it, just those that receive shadows and have a forward sub shader are.
                if (wantsDepth || (object.visibleNode->renderer->GetReceiveShadows() && shader != nullptr &&
                                   shader->GetPathSubShader(ShaderScript::kPathForward) >= 0))
                    casters.push_back(object);
            }
            if (!casters.empty())
            {
                RenderSurfaceHandle color = normalsOut->GetColorSurfaceHandle();
                SetRenderTargets(1, &color, cameraTarget->GetDepthSurfaceHandle(), normalsOut, cameraTarget->GetWidth(),
                                 cameraTarget->GetHeight(), -1, 0);
                RenderSceneShaderReplacement(casters, depthShader, "RenderType");
            }
        }
    }

    RenderTexture* lightBuffer = nullptr;
    // This relies on the normals, stencil and receiver bounds from the base stage, so it must
    // follow that stage and come before the stencil is cleared.
    RenderLightBuffer(context, cameraTarget, normalsOut, lightBuffer, shadowData, layerBits, receiverBounds, mainShadowOut);
    gPassStencilEnabled = true;
    // The classification is no longer needed once the lights are drawn. Only the stencil is
    // cleared, so depth stays for the final stage.
    if (camera.GetClearStencilAfterLightingPass())
    {
        const float black[4] = {0, 0, 0, 0};
        device.Clear(kGfxClearStencil, black, 1.0f, 0);
    }
    RenderPrePassFinal(loop, cameraTarget, lightBuffer, camera.IsUsingHDR(), linear);
    // The buffer is handed to the context only now, after the final stage has sampled it.
    if (lightBuffer != nullptr)
    {
        device.SetSurfaceFlags(lightBuffer->GetColorSurfaceHandle(), 0, 0xFFFFFFFCu);
        device.SetSurfaceFlags(lightBuffer->GetDepthSurfaceHandle(), 0, 0xFFFFFFFCu);
        context.AddTempBuffer(lightBuffer);
    }

    if ((camera.GetDepthTextureMode() & Camera::kDepthTexDepthNormalsBit) != 0)
    {
        static int combineMaterial = 0;
        Material* combine =
            FindOrMakeEngineMaterial(combineMaterial, ResourceManager::GetBuiltinResource<Shader>("Internal-CombineDepthNormals.shader"));
        // If the material or the texture is missing, this step is skipped and depthNormalsOut
        // stays null.
        if (combine != nullptr)
            if (RenderTexture* depthNormals = TakeScreenTexture(kRTFormatARGB32))
            {
                RenderTexture::SetActive(depthNormals);
                const float clear[4] = {0.5f, 0.5f, 1.0f, 1.0f};
                device.Clear(kGfxClearAll, clear, 1.0f, 0);
                BlitWithMaterial(nullptr, depthNormals, combine, 0, false);
                context.AddTempBuffer(depthNormals);
                static const FastPropertyName kDepthNormals("_CameraDepthNormalsTexture");
                GetGlobalProperties().SetTexture(kDepthNormals, depthNormals);
                depthNormalsOut = depthNormals;
                // The combine step left its own texture active, so the camera target is bound
                // again for whatever draws next.
                RenderTexture::SetActive(cameraTarget);
            }
    }
    // Later drawing expects the camera's view matrix and normalisation setting, which the stages
    // and blits above may have changed.
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    device.SetNormalizationBackface(kNormalizationDisabled, false);
}
