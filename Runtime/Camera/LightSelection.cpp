/*
 * Decides, for one renderer, which active lights are drawn per pixel, which per vertex and which
 * are folded into spherical harmonics. CollectLightsForRenderer filters the manager's active
 * lights and sorts them by importance into the scratch buffer; SelectForwardLights or
 * SelectVertexLitLights then deals them out, writes a block followed directly by light pointers
 * into the output buffer and returns the block's byte offset. Scratch is cut back to its former
 * size before returning. Light culling must have delivered its results beforehand, since the
 * active lights are read without waiting.
 */
#include "Runtime/Camera/LightSelection.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Returns the old size as the offset of the new bytes: with 24 bytes present, Grow(8) returns 24.
// The storage may move, so pointers obtained through At must be fetched again after a call,
// whereas offsets stay good.
size_t LightsBuffer::Grow(size_t bytes)
{
    const size_t offset = m_Bytes.size();
    m_Bytes.resize(offset + bytes);
    return offset;
}

namespace
{
float Luminance(const ColorRGBAf& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// True for a light that a lightmapped renderer has to receive live. SelectForwardLights does not
// let such a light end up as just the main light but sends it on through the per-pixel choice.
bool IsRealtimeForLightmapped(const Light& light, bool lightmapped)
{
    return lightmapped && light.GetType() != kLightArea &&
           (!light.GetActuallyLightmapped() || light.GetLightmapping() == kLightmappingRealtimeOnly);
}

// Tests the light's frustum against the bounds in the object's own space: the matrix maps from
// object space to the light's clip space, so the planes extracted from it are already in object
// space and fit localAABB.
bool SpotTouchesBounds(const Light& light, const VisibleNode& node)
{
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near distance grows with the range but keeps a positive floor: range 50 gives 0.0005,
    // range 5 gives 0.0001.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(0.0001f, range * 0.00001f), range);
    Matrix4x4f flip;
    // The light shines along its positive z axis while the projection looks down negative z, hence
    // the mirrored axis.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    const Matrix4x4f m = projection * flip * light.GetWorldToLocalMatrix() * node.transformInfo.worldMatrix;
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(m, planes);
    return BoundsInsidePlanes(node.transformInfo.localAABB, planes, kPlaneFrustumCount);
}

bool PointTouchesBounds(const Light& light, const VisibleNode& node)
{
    const Matrix4x4f& w = node.transformInfo.worldMatrix;
    // Takes the sphere into the object's space. The axes are normalised so that scale enters once,
    // through invScale: with 0.5, an offset of 6 along X becomes 3 and a range of 10 becomes 5.
    const float s = node.transformInfo.invScale;
    const Vector3f d = light.GetWorldPosition() - w.GetPosition();
    const Vector3f center(Dot(d, NormalizeSafe(w.GetAxisX())) * s, Dot(d, NormalizeSafe(w.GetAxisY())) * s, Dot(d, NormalizeSafe(w.GetAxisZ())) * s);
    return BoundsTouchSphere(node.transformInfo.localAABB, center, light.GetRange() * s);
}

void AppendLight(LightsBuffer& output, const Light* light)
{
    const size_t at = output.Grow(sizeof(Light*));
    *output.At<const Light*>(at) = light;
}

// The renderer's layer from its scene node when it has one (the layer message keeps the two equal),
// which leaves the renderer's game object untouched.
int NodeLayer(const VisibleNode& node)
{
    const RendererScene* scene = GetRendererScenePtr();
    const int handle = node.sceneHandle;
    // The scene node is trusted just when its handle is in range and it still names this renderer;
    // otherwise the renderer is asked.
    if (handle >= 0 && scene != nullptr && handle < scene->GetNodeCount() && scene->GetNode(handle).renderer == node.renderer)
        return scene->GetNode(handle).layer;
    return node.renderer->GetLayer();
}

Vector3f ProbePosition(const BaseRenderer& renderer, const VisibleNode& node)
{
    // Intermediate renderers are not Renderer objects, so the kind has to be tested before the
    // cast. Without an anchor the centre of the world bounds is used.
    if (renderer.GetRendererKind() != kRendererIntermediate)
    {
        const Renderer& component = static_cast<const Renderer&>(renderer);
        if (Transform* anchor = component.GetLightProbeAnchor())
            return anchor->GetPosition();
    }
    return node.transformInfo.worldAABB.GetCenter();
}
} // namespace

// Appends the records behind whatever scratch already holds and leaves them there, so the caller
// must remember the earlier size and restore it. Returns the number of records, strongest first.
int CollectLightsForRenderer(const LightManager& manager, const VisibleNode& node, uint32_t layerMask, bool lightmappedOrProbeLit,
                             bool dualLightmaps, LightsBuffer& scratch)
{
    const size_t first = scratch.Size();
    const Vector3f center = node.transformInfo.worldAABB.GetCenter();
    for (const ActiveLight& active : manager.GetActiveLights())
    {
        const Light& light = *active.light;
        const int type = light.GetType();
        // A baked light in automatic mode is left out where lightmaps or probes light the
        // renderer, which keeps it from counting both baked and live; dual lightmaps keep it in.
        if (type != kLightArea && light.GetActuallyLightmapped() && light.GetLightmapping() == kLightmappingAuto && lightmappedOrProbeLit &&
            !dualLightmaps)
            continue;
        if ((light.GetCullingMask() & layerMask) == 0)
            continue;
        // Lights with practically no range or cone are dropped before a projection is built from
        // those values.
        if ((type == kLightSpot && (light.GetRange() < 0.001f || light.GetSpotAngle() < 0.001f)) || (type == kLightPoint && light.GetRange() < 0.00000001f))
            continue;
        // The cheap box overlap goes first, so the matrix work in the precise test is done just
        // for lights that pass it.
        if (type == kLightSpot && (!BoundsOverlapStrict(node.transformInfo.worldAABB, active.boundingBox) || !SpotTouchesBounds(light, node)))
            continue;
        if (type == kLightPoint && (!BoundsOverlapStrict(node.transformInfo.worldAABB, active.boundingBox) || !PointTouchesBounds(light, node)))
            continue;
        // Example: a white directional light of intensity 0.5 scores 0.5, or 8 when it casts
        // shadows. Other lights are weakened by their distance to the centre of the bounds.
        float importance = Luminance(light.GetColor()) * light.GetIntensity();
        if (type == kLightDirectional)
        {
            if (light.GetShadows() != 0)
                importance *= 16.0f;
        }
        else
            importance *= light.AttenuateSquaredDistance(SqrMagnitude(light.GetWorldPosition() - center));
        // The offset of 1000 sorts the modes into tiers: a score of 1 becomes 1001 when important
        // and -999 when not important. The blending in SelectForwardLights relies on this gap.
        if (light.GetRenderMode() == kLightRenderModeImportant)
            importance += 1000.0f;
        else if (light.GetRenderMode() == kLightRenderModeNotImportant)
            importance -= 1000.0f;
        const size_t at = scratch.Grow(sizeof(LightImportance));
        *scratch.At<LightImportance>(at) = LightImportance{active.light, importance, active.isVisibleInPrepass};
    }
    const int count = int((scratch.Size() - first) / sizeof(LightImportance));
    // Fetched after the loop because growing scratch may have moved the records.
    LightImportance* records = scratch.At<LightImportance>(first);
    // Lights of equal importance come out in no guaranteed order.
    std::sort(records, records + count, [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
    return count;
}

// Adds to sh and does not clear it, so several lights can be accumulated in one array.
void AddLightToSH(float weight, const VisibleNode& node, const Light& light, float sh[27])
{
    const Vector3f center = node.transformInfo.worldAABB.GetCenter();
    Vector3f d;
    // The direction points from the object towards the light, hence the negated forward axis. A
    // light practically at the centre has no usable direction; the zero vector removes the linear
    // terms and avoids a division by nearly zero.
    if (light.GetType() == kLightDirectional)
        d = -light.GetLocalToWorldMatrix().GetAxisZ();
    else
    {
        d = light.GetWorldPosition() - center;
        const float length = Magnitude(d);
        d = length > 0.00001f ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
    }
    ColorRGBAf c = light.GetColor();
    if (GetActiveColorSpace() == kLinearColorSpace)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    float scale = light.GetIntensity();
    if (light.GetType() != kLightDirectional)
    {
        const float invScale = node.transformInfo.invScale;
        // Dividing by invScale brings the local extent back to world size, and r2 is then the
        // squared half diagonal of the bounds.
        const Vector3f extents = invScale != 0.0f ? node.transformInfo.localAABB.GetExtent() / invScale : node.transformInfo.localAABB.GetExtent();
        const float r2 = SqrMagnitude(extents);
        const float range2 = light.GetRange() * light.GetRange();
        // A light smaller than the object is dimmed by the ratio of squares: range 2 against a
        // half diagonal of 4 gives 4 / 16 = 0.25.
        if (range2 < r2)
            scale *= range2 / r2;
        // The distance is not taken below the half diagonal, so a light inside the bounds does not
        // reach its peak strength for the whole object.
        scale *= light.AttenuateSquaredDistance(std::max(r2, SqrMagnitude(center - light.GetWorldPosition())));
    }
    const float f = scale * 2.0f * weight * 2.9567930f;
    const float x = d.x, y = d.y, z = d.z;
    const float basis[9] = {0.2820948f,        -0.4886025f * y,    0.4886025f * z, -0.4886025f * x,
                            1.0925484f * x * y, -1.0925484f * y * z, 0.9461747f * (z * z - 1.0f / 3.0f),
                            -1.0925484f * x * z, 0.5462742f * (x * x - y * y)};
    const float rgb[3] = {c.r * f, c.g * f, c.b * f};
    // Red, green and blue lie next to each other for each basis function. Probe coefficients are
    // added to the same array index by index and must keep this order.
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 3; ++k)
            sh[i * 3 + k] += rgb[k] * basis[i];
}

// The result is a ForwardLightsBlock followed by its add lights and then its vertex lights.
// Nothing else may be appended to output in between, as readers find the pointers by the block's
// position and counts.
size_t SelectForwardLights(const LightManager& manager, const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLitOnly,
                           int pixelLightCount, bool noAddPass, const ColorRGBAf& ambient, LightsBuffer& output, LightsBuffer& scratch)
{
    const BaseRenderer& renderer = *node.renderer;
    const int layer = NodeLayer(node);
    // A layer outside 0 to 31 yields an empty mask, which matches no light, and avoids an
    // undefined shift.
    const uint32_t layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    LightProbes* probes = GetLightProbesLighting(renderer);
    const bool probeLit = probes != nullptr;
    const bool probeLitSingle = probeLit && !dualLightmaps;

    const size_t scratchStart = scratch.Size();
    const int n = CollectLightsForRenderer(manager, node, layerMask, lightmapped || probeLitSingle, dualLightmaps, scratch);

    const size_t blockOffset = output.Grow(sizeof(ForwardLightsBlock));
    {
        ForwardLightsBlock& block = *output.At<ForwardLightsBlock>(blockOffset);
        std::fill(&block.sh[0][0], &block.sh[0][0] + 27, 0.0f);
        block.mainLight = nullptr;
        block.addLightCount = 0;
        block.vertexLightCount = 0;
        block.lastAddLightBlend = 1.0f;
        block.lastVertexLightBlend = 1.0f;
    }
    // The block is looked up anew at each use because appending lights can move the output
    // storage.
    auto block = [&]() -> ForwardLightsBlock& { return *output.At<ForwardLightsBlock>(blockOffset); };
    auto record = [&](int i) -> const LightImportance& { return scratch.At<LightImportance>(scratchStart)[i]; };

    if (vertexLitOnly)
    {
        // Vertex-lit rendering takes the strongest lights up to 8 or the device's limit and stops
        // here: no main light, ambient or probe light is written.
        const int count = std::min({n, 8, GetGraphicsCaps().maxLights});
        for (int i = 0; i < count; ++i)
            AppendLight(output, record(i).light);
        block().vertexLightCount = std::max(count, 0);
        scratch.Resize(scratchStart);
        return blockOffset;
    }

    // The elected main light is accepted if it reaches the renderer's layer, has no cookie and is
    // not already covered by the probes.
    if (Light* main = manager.GetMainLight())
    {
        const bool excluded = probeLitSingle && main->GetType() != kLightArea && main->GetActuallyLightmapped() &&
                              main->GetLightmapping() == kLightmappingAuto;
        if ((main->GetCullingMask() & layerMask) != 0 && main->GetCookie() == nullptr && !excluded)
            block().mainLight = main;
    }
    // 3.5449077 is the reciprocal of the constant basis value 0.2820948 in AddLightToSH, so
    // ambient 0.2 is stored as about 0.709. These are assignments and must come before any light
    // is added to the array.
    block().sh[0][0] = ambient.r * 3.5449077f;
    block().sh[0][1] = ambient.g * 3.5449077f;
    block().sh[0][2] = ambient.b * 3.5449077f;

    // Add lights first, vertex lights after them: collected apart, written in that order.
    const Light* addLights[64];
    const Light* vertexLights[64];
    int addCount = 0, vertexCount = 0;
    int lastAutoPixel = -1;
    std::vector<const Light*> overflowAdd;
    for (int i = 0; i < n; ++i)
    {
        const LightImportance& r = record(i);
        const Light& light = *r.light;
        const int mode = light.GetRenderMode();
        const bool realtime = IsRealtimeForLightmapped(light, lightmapped);
        // The main light already has its place in the block, so its record is passed over unless
        // it must be added live on a lightmapped renderer.
        if (&light == block().mainLight && !realtime)
            continue;
        // Without an elected light, the first suitable directional light in importance order
        // becomes the main light.
        if (block().mainLight == nullptr && light.GetType() == kLightDirectional && mode != kLightRenderModeNotImportant &&
            light.GetCookie() == nullptr && !realtime)
        {
            block().mainLight = &light;
            continue;
        }
        // Important lights are taken regardless of the budget but use it up: with a budget of 2,
        // one important and three automatic lights, the important one and the first automatic one
        // become pixel lights.
        const bool pixel = !noAddPass && (mode == kLightRenderModeImportant || (mode == kLightRenderModeAuto && addCount < pixelLightCount));
        if (pixel)
        {
            // A light that cannot be drawn per pixel is dropped here without using budget or
            // falling back to vertex lighting.
            if (!r.pixelCapable)
                continue;
            if (addCount < 64)
                addLights[addCount] = &light;
            else
                overflowAdd.push_back(&light);
            ++addCount;
            // Remembers the automatic light that takes the last slot, since that one is faded
            // below.
            if (addCount == pixelLightCount && mode != kLightRenderModeImportant)
                lastAutoPixel = i;
            continue;
        }
        if (lightmapped)
            continue;
        // Directional lights, and others once four vertex slots are taken, go into the harmonics
        // at full weight.
        if (light.GetType() == kLightDirectional || vertexCount >= 4)
            AddLightToSH(1.0f, node, light, &block().sh[0][0]);
        else
            vertexLights[vertexCount++] = &light;
    }

    // Taken before the blending below can insert another vertex light.
    const int countAfterSelection = addCount + vertexCount;
    bool cut = false;
    if (lastAutoPixel > 0 && lastAutoPixel < n - 1)
    {
        const int k = lastAutoPixel;
        const float before = record(k - 1).importance, here = record(k).importance, after = record(k + 1).importance;
        // Neighbours in different tiers are at least about 1000 apart and are not blended, so the
        // factor stays 1.
        if (before - after < 1000.0f)
        {
            // Scores of 5, 3 and 1 give 2 / 4.001, about 0.5. The factor reaches 0 when the light
            // is level with its successor, so the two can swap places without a visible jump;
            // 0.001 keeps the divisor above zero when the scores are equal.
            const float fade = Clamp((here - after) / (before - after + 0.001f), 0.0f, 1.0f);
            block().lastAddLightBlend = fade;
            if (!lightmapped)
            {
                const Light& light = *record(k).light;
                // The share lost per pixel is made up elsewhere: a directional light adds 1 - fade
                // to the harmonics, while another light also enters the vertex list.
                if (light.GetType() == kLightDirectional)
                    AddLightToSH(1.0f - fade, node, light, &block().sh[0][0]);
                else
                {
                    // Goes to the front, as it outranks the vertex lights; the last one falls out
                    // if that makes five.
                    for (int v = std::min(vertexCount, 63); v > 0; --v)
                        vertexLights[v] = vertexLights[v - 1];
                    vertexLights[0] = &light;
                    ++vertexCount;
                    if (vertexCount > 4)
                    {
                        vertexCount = 4;
                        cut = true;
                    }
                }
            }
        }
    }
    if (vertexCount > 0)
    {
        const int j = countAfterSelection - (cut ? 2 : 1);
        if (j > 0 && j < n - 1)
        {
            const float before = record(j - 1).importance, here = record(j).importance, after = record(j + 1).importance;
            if (before - after < 1000.0f)
                block().lastVertexLightBlend = Clamp((here - after) / (before - after + 0.001f), 0.0f, 1.0f);
        }
    }

    // Reads back with the same split at 64 that the selection loop used for storing.
    for (int i = 0; i < addCount; ++i)
        AppendLight(output, i < 64 ? addLights[i] : overflowAdd[size_t(i - 64)]);
    for (int i = 0; i < vertexCount; ++i)
        AppendLight(output, vertexLights[i]);
    block().addLightCount = addCount;
    block().vertexLightCount = vertexCount;

    // Probe light is added on top of the ambient term and the folded lights.
    if (probeLit)
        AddLightProbeLighting(*probes, node, &block().sh[0][0]);
    scratch.Resize(scratchStart);
    return blockOffset;
}

LightProbes* GetLightProbesLighting(const BaseRenderer& renderer)
{
    // The kind test must come first, because the cast is valid just for renderers that are not
    // intermediate.
    if (renderer.GetRendererKind() == kRendererIntermediate || !static_cast<const Renderer&>(renderer).GetUseLightProbes())
        return nullptr;
    LightProbes* probes = GetLightmapSettingsLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0 ? probes : nullptr;
}

void AddLightProbeLighting(const LightProbes& probes, const VisibleNode& node, float sh[27])
{
    const BaseRenderer& renderer = *node.renderer;
    float coefficients[27], weights[4], parameter = 0.0f;
    int index = -1;
    // The renderer must not be an intermediate one, which GetLightProbesLighting ensures. Starting
    // from index -1 makes the lookup use the renderer's cached cell and write the new one back, so
    // constness is cast away.
    GetInterpolatedLightProbe(probes, ProbePosition(renderer, node), const_cast<Renderer*>(static_cast<const Renderer*>(&renderer)),
                              coefficients, index, weights, parameter);
    for (int i = 0; i < 27; ++i)
        sh[i] += coefficients[i];
}

// Writes a VertexLitBlock followed by its light pointers, strongest first. Lights beyond the limit
// are ignored, not folded into harmonics.
size_t SelectVertexLitLights(const LightManager& manager, const VisibleNode& node, bool lightmapped, LightsBuffer& output,
                             LightsBuffer& scratch, bool dualLightmaps)
{
    const int layer = NodeLayer(node);
    const uint32_t layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    const size_t scratchStart = scratch.Size();
    const int n = CollectLightsForRenderer(manager, node, layerMask, lightmapped, dualLightmaps, scratch);
    // The lower bound of 0 keeps the count valid should the device limit be negative.
    const int count = std::max(0, std::min({n, 8, GetGraphicsCaps().maxLights}));
    const size_t offset = output.Grow(sizeof(VertexLitBlock));
    output.At<VertexLitBlock>(offset)->count = count;
    output.At<VertexLitBlock>(offset)->padding = 0;
    for (int i = 0; i < count; ++i)
    {
        const size_t at = output.Grow(sizeof(Light*));
        *output.At<const Light*>(at) = scratch.At<LightImportance>(scratchStart)[i].light;
    }
    scratch.Resize(scratchStart);
    return offset;
}
