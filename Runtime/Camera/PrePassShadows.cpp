/*
 * Makes the shadow texture that one light's lighting pass reads, and leaves the keywords, built-in
 * values and material set for that pass. The device's view and projection are saved before the map
 * is drawn and restored on each way out. For a directional light the map is only a step: it is
 * collected into a screen-sized texture and goes back to the pool, and the collected texture may
 * then be blurred. The shadow keywords are set anew between these steps, so the order of the calls
 * has to stay.
 */
#include "Runtime/Camera/PrePassShadows.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/ScreenSpaceShadows.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"

#include <cstring>

namespace
{
Material* GetCollectionMaterial()
{
    // Keeps its value between calls; without a script mapper a null shader is passed on, and
    // CollectShadows gives up when the result is null.
    static int material = 0;
    ScriptMapper* mapper = GetScriptMapperPtr();
    return FindOrMakeEngineMaterial(material, mapper != nullptr ? mapper->FindShader("Hidden/Internal-PrePassCollectShadows") : nullptr);
}

// The map collected over the whole view; null without the material or a texture.
RenderTexture* CollectShadows(RenderLoop& context, RenderTexture& map)
{
    Material* material = GetCollectionMaterial();
    if (material == nullptr)
        return nullptr;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    RenderTexture* screen =
        GetTempRenderTexturePool().GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, TempRenderTexturePool::kRWLinear, 1);
    if (screen == nullptr)
        return nullptr;
    RenderTexture::SetActive(screen);
    // Where the pass cannot be set, the quad is left out and the texture is still returned,
    // holding just this colour.
    const float clear[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearAll, clear, 1.0f, 0);
    DeviceMatrices saved;
    SaveDeviceMatrices(device, saved);
    LoadOrthoMatrix(-1.0f, 100.0f, false);
    static const FastPropertyName kShadowMapTexture("_ShadowMapTexture");
    material->SetTexture(kShadowMapTexture, &map);
    if (material->SetPass(0, 0) != nullptr)
    {
        // The corners' rays to the far plane, in the camera's own frame (looking along +z).
        Matrix4x4f inverseProjection;
        Matrix4x4f::Invert(camera.GetProjectionMatrix(), inverseProjection);
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
        {
            const float* m = inverseProjection.GetPtr();
            const float x = corner[0] * 2.0f - 1.0f, y = corner[1] * 2.0f - 1.0f;
            // The fourth row of the column-major matrix times (x, y, 1, 1), since MultiplyPoint3
            // leaves out the division by w. Corner (0, 1) gives x = -1, y = 1, the upper left of
            // clip space.
            const float w = m[3] * x + m[7] * y + m[11] + m[15];
            const Vector3f view = inverseProjection.MultiplyPoint3(Vector3f(x, y, 1.0f)) / w;
            device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
            // View space looks along -z, so z is negated. Interpolated across the quad, the normal
            // gives each pixel its own ray.
            device.ImmediateNormal(view.x, view.y, -view.z);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    RestoreDeviceMatrices(device, saved);
    return screen;
}
} // namespace

RenderTexture* RenderPrePassLightShadows(RenderLoop& context, const Light& light, int shadowType, const MinMaxAABB& receiverBounds,
                                         Material& lightingMaterial)
{
    GfxDevice& device = GetGfxDevice();
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    SetShadowKeywords(light.GetType(), shadowType, false, true);
    device.SetViewMatrix(context.viewMatrix.GetPtr());
    device.HintRenderTargetSwitch();
    // A copy for this light; the split distances and spheres are read from it again below for the
    // cascades.
    ShadowCullData cullData = context.shadowCullData;
    Matrix4x4f outputs[4];
    DeviceViewProjection saved;
    SaveViewProjection(device, saved);
    RenderTexture* map = RenderShadowMaps(cullData, receiverBounds, true, light, outputs);
    if (map == nullptr)
    {
        RestoreViewProjection(device, saved);
        ResetShadowKeywords();
        return nullptr;
    }
    // The strength is stored inverted: 0.75 puts 0.25 in x, and 0 puts 1.
    SetBuiltinVector(device, "_LightShadowData", 1.0f - light.GetShadowStrength(), 0.0f, 0.0f, 0.0f);
    RenderTexture* shadow = map;
    if (light.GetType() == kLightSpot)
        SetBuiltinMatrix(device, "_World2Shadow", outputs[0]);
    else if (light.GetType() == kLightDirectional)
    {
        SetBuiltinMatrix(device, "_World2Shadow", outputs[0]);
        SetShadowCascadeParameters(outputs, cullData.splitDistances, cullData.splitSpheres);
        SetShadowKeywords(kLightDirectional, shadowType, false, false);
        shadow = CollectShadows(context, *map);
        // Released before the test, so the map goes back whether or not the collection worked, and
        // the caller has a single texture to return.
        pool.ReleaseTempBuffer(map);
        if (shadow == nullptr)
        {
            RestoreViewProjection(device, saved);
            ResetShadowKeywords();
            return nullptr;
        }
        SetShadowKeywords(kLightDirectional, shadowType, true, true);
        if (shadowType == 2 && AreSoftShadowsEnabled())
        {
            const ShadowSettings& settings = light.GetShadowSettings();
            shadow = BlurScreenShadows(shadow, context.camera->GetFar(), settings.m_Softness, settings.m_SoftnessFade);
        }
    }
    RestoreViewProjection(device, saved);
    const float w = float(shadow->GetWidth()), h = float(shadow->GetHeight());
    PropertySheet& globals = GetGlobalProperties();
    static const FastPropertyName kOffsets[4] = {FastPropertyName("_ShadowOffsets0"), FastPropertyName("_ShadowOffsets1"),
                                                 FastPropertyName("_ShadowOffsets2"), FastPropertyName("_ShadowOffsets3")};
    // Four points half a texel from the centre, one per corner. For a directional light the size
    // is that of the screen texture, not the map: a width of 1024 gives about -0.00049 and 0.00049
    // in x.
    globals.SetVectorComponents(kOffsets[0], -0.5f / w, -0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[1], 0.5f / w, -0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[2], -0.5f / w, 0.5f / h, 0.0f, 0.0f);
    globals.SetVectorComponents(kOffsets[3], 0.5f / w, 0.5f / h, 0.0f, 0.0f);
    static const FastPropertyName kShadowMapTexture("_ShadowMapTexture");
    lightingMaterial.SetTexture(kShadowMapTexture, shadow);
    return shadow;
}
