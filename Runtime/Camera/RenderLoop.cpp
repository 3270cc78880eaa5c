/*
 * Draws what one camera sees: RunRenderLoop turns the culled nodes into one record per material
 * slot, sorts the records into an opaque and a transparent list, and runs a rendering path over
 * each, with the skybox and the opaque image effects in between. The records point into the
 * caller's node vector, so it must stay as it is until the drawing is done. The shader replacement
 * functions are a second, simpler route that draws nodes or records with another shader, used here
 * for the camera's depth and depth-normals textures. PrepareFrame resets the RenderLoop at the
 * start of a run, so one object serves many.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Looked up at the start of each render loop (the keyword table can be rebuilt between runs).
int gLODFadeKeyword = -1;

Material* ResolveMaterial(const BaseRenderer& renderer, int index)
{
    Material* material = PPtr<Material>(renderer.GetMaterial(index));
    return material != nullptr ? material : GetDefaultMaterial();
}

// 1.0f is 0x3F800000 and passes; infinity is 0x7F800000 and fails. Working on the bits keeps the
// test valid even where floating-point comparisons assume finite numbers.
bool IsInverseScaleFinite(float value)
{
    // Infinite or NaN: every exponent bit set.
    return (std::bit_cast<uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
}

// The third row of the column-major view matrix. The camera looks along -z, so a point 10 units
// ahead gives -10.
float CameraSpaceZ(const Matrix4x4f& view, const Vector3f& b)
{
    const float* v = view.GetPtr();
    return v[2] * b.x + v[6] * b.y + v[10] * b.z + v[14];
}

// One record per material slot of the node. What the slots share is read once before the loop.
// Each record keeps a pointer to the node, so the node must not move while the lists are in use.
void AddRenderObjects(RenderLoop& loop, VisibleNode& node, Shader* replacement, int tagID)
{
    BaseRenderer& renderer = *node.renderer;
    const Vector3f centre = node.transformInfo.worldAABB.GetCenter();
    const float z = CameraSpaceZ(loop.viewMatrix, centre);
    float distance;
    // Either way a larger value is nearer: 5 units ahead gives -5 by depth, and an offset of (3,
    // 0, 4) gives -25 by distance. The square root is left out because it would not change the
    // order.
    if (loop.sortByDepth)
        distance = z;
    else
    {
        const Vector3f d = centre - loop.cameraPosition;
        distance = -((d.x * d.x + d.y * d.y) + d.z * d.z);
    }
    // A positive offset sorts the object as if it were further away; without depth sorting it
    // counts in squared units.
    distance -= renderer.GetSortOffset();
    const MaterialPropertyBlock* customProperties = renderer.GetCustomProperties();
    const float* lightmapST = renderer.GetLightmapTilingOffset();
    const uint8_t kind = uint8_t(renderer.GetRendererKind());
    const bool castShadows = renderer.GetCastShadows();
    const bool receiveShadows = renderer.GetReceiveShadows();

    const int count = renderer.GetMaterialCount();
    for (int i = 0; i < count; ++i)
    {
        Material* material = ResolveMaterial(renderer, i);
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShader();
        int subShader = -1;
        // Also picks the list at the end: 2500 is still opaque, 2501 is transparent.
        int queue;
        if (replacement != nullptr)
        {
            // Without a shader there is no tag value to match, so the material is kept only when
            // no tag was asked for.
            subShader = shader != nullptr ? GetReplacementSubShader(*shader, *replacement, tagID) : (tagID < 0 ? 0 : -1);
            if (subShader < 0)
                continue;
            // A queue set on the material itself wins; otherwise the replacement's subshader
            // decides, not the material's own shader.
            if (material->HasCustomRenderQueue())
                queue = material->GetRenderQueue();
            else
            {
                ShaderScript::IntShader* runtime = replacement->GetShader();
                queue = runtime != nullptr ? runtime->GetQueueForSubShader(subShader) : replacement->GetRenderQueue();
            }
        }
        else
            queue = material->GetRenderQueue();

        RenderObjectData data;
        data.material = material;
        // This and the 16-bit indices below are narrowed and have to fit, while the choice of list
        // uses the full value.
        data.queue = int16_t(queue);
        data.subsetIndex = int16_t(renderer.GetSubsetIndex(i));
        data.subShaderIndex = int16_t(subShader);
        data.materialIndex = int16_t(i);
        data.lightmapIndex = int16_t(renderer.GetLightmapIndexInt());
        data.staticBatchIndex = renderer.GetStaticBatchIndex();
        data.distance = distance;
        data.distanceAlongView = -z;
        data.visibleNode = &node;
        data.shader = replacement != nullptr ? replacement : shader;
        data.customProperties = customProperties;
        std::memcpy(data.lightmapST, lightmapST, sizeof(data.lightmapST));
        data.rendererKind = kind;
        data.castShadows = castShadows;
        data.receiveShadows = receiveShadows;
        (queue > 2500 ? loop.transparentObjects : loop.opaqueObjects).push_back(data);
    }
}

} // namespace

std::vector<FastPropertyName> UsedPropertyNames(const ShaderScript::SubShader& subShader)
{
    std::vector<FastPropertyName> names;
    names.reserve(subShader.GetUsedProperties().size());
    for (int index : subShader.GetUsedProperties())
    {
        FastPropertyName name;
        name.index = index;
        names.push_back(name);
    }
    return names;
}

namespace
{
// One draw of a replacement shader: a material slot of a node and the subshader picked for it. The
// pointers are borrowed for the length of one call.
struct ShaderReplaceData
{
    float sortKey;
    int subShaderIndex;
    Material* material;
    const VisibleNode* node;
    Shader* shader;
    int materialIndex;
};

void AddShaderReplaceData(std::vector<ShaderReplaceData>& list, Material& material, Shader& replacement, int tagID,
                          const VisibleNode& node, int materialIndex, float key)
{
    // Without a tag every material takes subshader 0, even one with no shader; with a tag, one
    // that finds no match is left out.
    int subShader = 0;
    if (tagID >= 0)
    {
        Shader* own = material.GetShader();
        subShader = own != nullptr ? GetReplacementSubShader(*own, replacement, tagID) : -1;
        if (subShader < 0)
            return;
    }
    list.push_back({key, subShader, &material, &node, &replacement, materialIndex});
}

void DrawShaderReplaceData(std::vector<ShaderReplaceData>& list)
{
    // Grouping by subshader keeps like states together; within a group larger keys, the nearer
    // objects, come first, so what lies behind can fail the depth test.
    std::sort(list.begin(), list.end(), [](const ShaderReplaceData& a, const ShaderReplaceData& b) {
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        return a.sortKey > b.sortKey;
    });
    CameraManager* manager = GetCameraManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    GfxDevice& device = GetGfxDevice();
    if (camera != nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    for (const ShaderReplaceData& entry : list)
    {
        device.SetInverseScale(1.0f);
        ShaderScript::IntShader* runtime = entry.shader->GetShader();
        // Subshader 0 is chosen without a look at the replacement shader, so its existence is
        // checked here.
        if (runtime == nullptr || entry.subShaderIndex >= runtime->GetSubShaderCount())
            continue;
        ShaderScript::SubShader& subShader = runtime->GetSubShader(entry.subShaderIndex);
        BaseRenderer& renderer = *entry.node->renderer;
        BaseRenderer::SavedMaterialValues saved;
        // The renderer's own values go into the material's sheet, which other renderers may share,
        // so Restore has to run before the next entry.
        if (renderer.GetCustomProperties() != nullptr)
            if (PropertySheet* sheet = entry.material->GetProperties())
                renderer.ApplyCustomProperties(*sheet, UsedPropertyNames(subShader), &saved);
        for (int pass = 0; pass < subShader.GetValidPassCount(); ++pass)
        {
            const ChannelBindings* channels = entry.material->SetPassWithShader(pass, entry.shader, entry.subShaderIndex);
            if (channels == nullptr)
                continue;
            SetupObjectMatrix(entry.node->transformInfo.worldMatrix, entry.node->transformInfo.transformType);
            renderer.Render(renderer.GetSubsetIndex(entry.materialIndex), *channels);
        }
        saved.Restore();
    }
}
} // namespace

// Matches by tag value, not by tag name alone: a material whose shader has RenderType set to
// Opaque gets the replacement's subshader with the same value. -1 means the object is not drawn.
int GetReplacementSubShader(Shader& materialShader, Shader& replacementShader, int tagID)
{
    if (tagID < 0)
        return 0;
    ShaderScript::IntShader* own = materialShader.GetShader();
    const int value = own != nullptr ? own->GetTag(tagID, true) : -1;
    if (value < 0)
        return -1;
    return replacementShader.FindSubShaderWithTag(tagID, value);
}

RenderLoop* CreateRenderLoop(Camera& camera)
{
    auto* loop = new RenderLoop();
    loop->camera = &camera;
    // This and activeLights point into the object itself, so a RenderLoop must not be copied or
    // moved.
    loop->self = loop;
    loop->activeLights = &loop->lights;
    loop->prePassLoop = CreatePrePassLoop();
    loop->forwardLoop = CreateForwardLoop();
    loop->vertexLitLoop = CreateVertexLitLoop();
    return loop;
}

void DeleteRenderLoop(RenderLoop* loop)
{
    if (loop == nullptr)
        return;
    loop->ReleaseTempBuffers();
    DestroyPrePassLoop(loop->prePassLoop);
    DestroyForwardLoop(loop->forwardLoop);
    DestroyVertexLitLoop(loop->vertexLitLoop);
    delete loop;
}

void RenderLoop::PrepareFrame(bool dontRender, bool replacement)
{
    viewMatrix = camera->GetWorldToCameraMatrix();
    cameraPosition = camera->GetPosition();
    targetRect = camera->GetCurrentTargetRect();
    const int sortMode = camera->GetTransparencySortMode();
    // Mode 2 sorts by depth and mode 1 by distance whatever the camera; any other mode uses depth
    // for an orthographic camera and distance for a perspective one.
    sortByDepth = sortMode == 2 || (sortMode != 1 && camera->GetOrthographic());
    dontRenderRenderables = dontRender;
    hasReplacementShader = replacement;
    // Emptied first so that nothing of the previous run stays; RunRenderLoop adds its replacement
    // shader only after this.
    shadowCullData = ShadowCullData();
    SetupShadowCullData(*camera, cameraPosition, shadowCullData);
    lights.shadowCullData = &shadowCullData;
    opaqueObjects.clear();
    transparentObjects.clear();
    // Only forgets the pointers, so ReleaseTempBuffers must have run since the last frame.
    tempBuffers.clear();
}

void RenderLoop::AddTempBuffer(RenderTexture* texture)
{
    if (texture != nullptr)
        tempBuffers.push_back(texture);
}

void RenderLoop::ReleaseTempBuffers()
{
    // The pool can be gone at shutdown; the list is emptied all the same, so a second call
    // releases no texture twice.
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
        for (RenderTexture* texture : tempBuffers)
            pool->ReleaseTempBuffer(texture);
    tempBuffers.clear();
    ShaderScript::ReleaseGrabTextures();
}

void SetupLODFade(GfxDevice& device, float lodFade, float inverseScale)
{
    device.SetInverseScale(inverseScale);
    float* scale = device.GetBuiltinParamValues().instanceVector;
    scale[0] = 0.0f;
    scale[1] = 0.0f;
    scale[2] = lodFade;
    scale[3] = inverseScale;
    // Compared exactly: only 0.999f switches the fading off, and 1.0 switches it on.
    if (lodFade != 0.999f)
        gShaderKeywords.Enable(gLODFadeKeyword);
    else
        gShaderKeywords.Disable(gLODFadeKeyword);
}

void RunRenderLoop(RenderLoop& loop, int renderingPath, std::vector<VisibleNode>& nodes, bool dontRenderRenderables,
                   Shader* replacementShader, const std::string& replacementTag)
{
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    gLODFadeKeyword = GetShaderKeyword("ENABLE_LOD_FADE");

    // Has to come before the lines below, since it resets the shadow culling data they write to.
    loop.PrepareFrame(dontRenderRenderables, replacementShader != nullptr);
    loop.lights.replacementShader = replacementShader;
    loop.lights.replacementTag = replacementShader != nullptr ? replacementTag : std::string();
    loop.shadowCullData.replacementShader = replacementShader;
    loop.shadowCullData.replacementTag = loop.lights.replacementTag;
    // For the pre-pass the lights are culled on a job while the objects are gathered; its light
    // buffer waits for them. The other paths cull them in place.
    LightManager* lightManager = GetLightManagerPtr();
    // Comes after the replacement settings, which the culling receives in shadowCullData, and is
    // closed by EndLightCulling at the end.
    if (lightManager != nullptr)
        lightManager->StartLightCulling(loop.shadowCullData, renderingPath == Camera::kRenderPathPrePass);
    const int tagID = replacementShader != nullptr && !replacementTag.empty() ? ShaderTagID(replacementTag) : -1;

    // The renderers a few nodes ahead are fetched early (the nodes are in cull order, the renderers
    // wherever they were allocated), then what they point at.
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        if (i + kPrefetchRendererAhead < nodes.size())
            nodes[i + kPrefetchRendererAhead].renderer->Prefetch();
        if (i + kPrefetchDrawStateAhead < nodes.size())
            nodes[i + kPrefetchDrawStateAhead].renderer->PrefetchDrawState();
        VisibleNode& node = nodes[i];
        // An infinite value, such as one over a zero scale, keeps the node out of both lists.
        if (!IsInverseScaleFinite(node.transformInfo.invScale))
            continue;
        AddRenderObjects(loop, node, replacementShader, tagID);
    }

    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    Camera& camera = *loop.camera;

    // Opaque pass: the path's loop clears the camera first.
    loop.queueStart = 0;
    // The transparent pass starts at this same value, so no queue is left between the two.
    loop.queueEnd = RenderLoop::kOpaqueQueueEnd;
    RenderTexture* prePassNormals = nullptr;
    RenderTexture* prePassDepthNormals = nullptr;
    // The pre-pass draws into a render texture; a camera drawing to the screen takes the forward
    // path until the screen gets a first target of its own.
    int path = renderingPath;
    if (path == Camera::kRenderPathPrePass && camera.GetCurrentRenderTarget() == nullptr)
        path = Camera::kRenderPathForward;
    switch (path)
    {
        case Camera::kRenderPathPrePass:
        {
            // What the pre-pass cannot draw goes through the forward loop, with the main light's
            // screen-space shadows, and into the depth-normals texture.
            RenderObjectList leftovers;
            RenderTexture* mainShadow = nullptr;
            bool bindDirectly = false;
            RenderPrePass(*loop.prePassLoop, loop, loop.opaqueObjects, leftovers, prePassNormals, prePassDepthNormals,
                          mainShadow, bindDirectly, linear);
            if (!leftovers.empty())
            {
                // The last argument is true where a loop starts the frame and false here, because
                // the pre-pass has already drawn into the target.
                RenderForwardLoop(*loop.forwardLoop, loop, leftovers, true, true, mainShadow, linear, false);
                RenderDepthTexturesForList(loop, prePassNormals, prePassDepthNormals, leftovers, bindDirectly ? 1 : 0, true, true);
            }
            break;
        }
        case Camera::kRenderPathForward:
            RenderForwardLoop(*loop.forwardLoop, loop, loop.opaqueObjects, true, false, nullptr, linear, true);
            break;
        default:
            RenderVertexLitLoop(*loop.vertexLitLoop, loop, loop.opaqueObjects, true, linear, true);
            break;
    }

    // Set for the skybox draw and off again before the image effects, which would otherwise
    // inherit it.
    device.SetSRGBWrite(linear);
    camera.RenderSkybox();
    device.SetSRGBWrite(false);

    // Placed before the transparent pass, so these effects see the opaque scene and the skybox.
    RenderImageEffects(loop, camera.GetTargetTexture(), true);

    // Transparent pass.
    loop.queueStart = RenderLoop::kOpaqueQueueEnd;
    loop.queueEnd = RenderLoop::kQueueEnd;
    // The pre-pass does not draw transparent objects, so on that path they go through the forward
    // loop too.
    if (path == Camera::kRenderPathVertex)
        RenderVertexLitLoop(*loop.vertexLitLoop, loop, loop.transparentObjects, false, linear, false);
    else
        RenderForwardLoop(*loop.forwardLoop, loop, loop.transparentObjects, false, false, nullptr, linear, false);

    // On the other paths both textures are still null and the call returns at once.
    RenderDepthTexturesForList(loop, prePassNormals, prePassDepthNormals, loop.transparentObjects, 0, false, false);

    if (lightManager != nullptr)
        lightManager->EndLightCulling();
    device.SetWireframe(wireframe);
}

void RenderDepthTexturesForList(RenderLoop& loop, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                const RenderObjectList& objects, int bindDirectly, bool opaque, bool plainSetup)
{
    // Without the first texture the second is not drawn either.
    if (depthTexture == nullptr || objects.empty())
        return;
    Camera& camera = *loop.camera;
    RenderTexture* current = camera.GetCurrentRenderTarget();
    if (current == nullptr)
        return;
    const int setupFlags = plainSetup ? Camera::kRenderFlagSetRenderTarget : Camera::kRenderFlagSetRenderTarget | 0x10;
    const int mode = camera.GetDepthTextureMode();
    // The scene's own depth surface is attached below, so the objects can be tested against what
    // is already drawn.
    RenderSurfaceHandle depthSurface = current->GetDepthSurfaceHandle();
    const int width = current->GetWidth(), height = current->GetHeight();
    // Opaque lists never take this step; the depth-normals step takes both kinds.
    if (!opaque && GetGraphicsCaps().hasNativeDepthTexture && (mode & Camera::kDepthTexDepthBit) != 0)
        if (Shader* shader = GetCameraDepthTextureShader())
        {
            // 1 binds the texture with its own surfaces; any other value pairs its colour with the
            // current target's depth.
            if (bindDirectly == 1)
                RenderTexture::SetActive(depthTexture);
            else
            {
                RenderSurfaceHandle color = depthTexture->GetColorSurfaceHandle();
                SetRenderTargets(1, &color, depthSurface, depthTexture, width, height, -1, 0);
            }
            RenderSceneShaderReplacement(objects, shader, "RenderType");
            camera.SetupRender(setupFlags);
        }
    if (depthNormalsTexture != nullptr && (mode & Camera::kDepthTexDepthNormalsBit) != 0)
        if (Shader* shader = GetCameraDepthNormalsTextureShader())
        {
            RenderSurfaceHandle color = depthNormalsTexture->GetColorSurfaceHandle();
            SetRenderTargets(1, &color, depthSurface, depthNormalsTexture, width, height, -1, 0);
            RenderSceneShaderReplacement(objects, shader, "RenderType");
            camera.SetupRender(setupFlags);
        }
}

// Keys are the view depth of the bounds' centre, without the renderer's sort offset. A null shader
// draws nothing.
void RenderSceneShaderReplacement(const std::vector<VisibleNode>& nodes, Shader* shader, const std::string& tag)
{
    if (shader == nullptr)
        return;
    CameraManager* manager = GetCameraManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    const Matrix4x4f view = camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity();
    const int tagID = tag.empty() ? -1 : ShaderTagID(tag);
    std::vector<ShaderReplaceData> list;
    list.reserve(nodes.size() / 4);
    for (const VisibleNode& node : nodes)
    {
        const float key = CameraSpaceZ(view, node.transformInfo.worldAABB.GetCenter());
        for (int i = 0; i < node.renderer->GetMaterialCount(); ++i)
            if (Material* material = ResolveMaterial(*node.renderer, i))
                AddShaderReplaceData(list, *material, *shader, tagID, node, i, key);
    }
    DrawShaderReplaceData(list);
}

// The objects are already split by slot, so there is no inner loop, and the key is the record's
// distance, sort offset included.
void RenderSceneShaderReplacement(const RenderObjectList& objects, Shader* shader, const std::string& tag)
{
    if (shader == nullptr)
        return;
    const int tagID = tag.empty() ? -1 : ShaderTagID(tag);
    std::vector<ShaderReplaceData> list;
    list.reserve(objects.size() / 4);
    for (const RenderObjectData& object : objects)
        if (Material* material = ResolveMaterial(*object.visibleNode->renderer, object.materialIndex))
            AddShaderReplaceData(list, *material, *shader, tagID, *object.visibleNode, object.materialIndex, object.distance);
    DrawShaderReplaceData(list);
}

// Null without a script mapper, and RenderDepthTexturesForList then skips the depth step.
Shader* GetCameraDepthTextureShader()
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthTexture") : nullptr;
}

Shader* GetCameraDepthNormalsTextureShader()
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthNormalTexture") : nullptr;
}
