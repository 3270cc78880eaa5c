#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/Camera/PrePassShadows.h"
#include "Runtime/Camera/Shadows.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int kNeutralLightBufferSize = 16;
constexpr int kLightmapsModeDual = 1;
constexpr int kLightSpot = 0, kLightDirectional = 1, kLightPoint = 2;
constexpr int kShapeCube = 0;

// Exactly the light's own light-type keyword on.
void SetLightTypeKeyword(const PrePassLightRecord& light)
{
    static const char* const kNames[5] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"};
    const char* own = light.type == kLightSpot          ? "SPOT"
                      : light.type == kLightDirectional ? (light.cookie != 0 ? "DIRECTIONAL_COOKIE" : "DIRECTIONAL")
                                                        : (light.cookie != 0 ? "POINT_COOKIE" : "POINT");
    for (const char* name : kNames)
        if (std::strcmp(name, own) == 0)
            gShaderKeywords.Enable(GetShaderKeyword(name));
        else
            gShaderKeywords.Disable(GetShaderKeyword(name));
}

// The world position of a viewport point at a view distance in front of the camera. Camera space
// looks down -z: the point in front of the camera lies at z = -distance (at +distance it would lie
// behind the camera, and every light that reads the pixel's position would light a mirrored scene).
Vector3f ViewportToWorld(const Camera& camera, float x, float y, float distance)
{
    Vector3f view = ViewportToCameraPoint(Vector3f(x, y, distance), camera.GetProjectionMatrix(),
                                          camera.GetProjectionNear(), camera.GetProjectionFar());
    view.z = -view.z;
    return camera.GetCameraToWorldMatrix().MultiplyPoint3(view);
}

// The light's shadow type in the pre-pass: none unless its shadows matter and something receives
// them, soft only where soft shadows are in effect.
int PrePassShadowType(const PrePassLightRecord& light, const MinMaxAABB& receiverBounds)
{
    if (light.light == nullptr || !light.shadowsMatter || receiverBounds.IsEmpty() || light.light->GetShadows() == 0)
        return 0;
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr || quality->GetCurrent().shadows == 0 || !CanRenderShadows())
        return 0;
    const int type = light.light->GetShadows();
    return type == 2 && !AreSoftShadowsEnabled() ? 1 : type;
}

// One light into the light buffer (made on the first light that reaches the screen); the light's
// shadow texture when it is the main light and one was made.
RenderTexture* RenderPrePassLighting(RenderLoop& context, const PrePassLightRecord& light, int lightmapsMode,
                                     RenderTexture*& lightBuffer, RenderTexture* cameraTarget, RenderTexture* normalsBuffer,
                                     const LightLayerStencilBits& layerBits, const float shadowData[4],
                                     const MinMaxAABB& receiverBounds, bool isMainLight)
{
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    Material* material = GetPrePassLightingMaterial();
    const Rectf& rect = light.screenRect;
    if (material == nullptr || rect.width <= 1e-5f || rect.height <= 1e-5f)
        return nullptr;
    const bool hdr = camera.IsUsingHDR();
    // Shadows first: their maps and collection take the target, which the light buffer gets back.
    const int shadowType = PrePassShadowType(light, receiverBounds);
    RenderTexture* shadow = nullptr;
    if (shadowType != 0)
    {
        GfxStencilState off;
        std::memset(&off, 0, sizeof(off));
        off.readMask = off.writeMask = 0xFF;
        off.stencilFuncFront = off.stencilFuncBack = kFuncAlways;
        device.SetStencilState(device.CreateStencilState(off), 0);
        shadow = RenderPrePassLightShadows(context, *light.light, shadowType, receiverBounds, *material);
        if (shadow != nullptr && lightBuffer != nullptr)
        {
            RenderSurfaceHandle color = lightBuffer->GetColorSurfaceHandle();
            const int width = normalsBuffer != nullptr ? normalsBuffer->GetWidth() : lightBuffer->GetWidth();
            const int height = normalsBuffer != nullptr ? normalsBuffer->GetHeight() : lightBuffer->GetHeight();
            SetRenderTargets(1, &color, cameraTarget->GetDepthSurfaceHandle(), lightBuffer, width, height, -1, 4);
        }
    }
    if (lightBuffer == nullptr)
    {
        lightBuffer = GetTempRenderTexturePool().GetTempBuffer(-1, -1, kDepthFormatNone, hdr ? kRTFormatDefaultHDR : kRTFormatARGB32, 0,
                                                               TempRenderTexturePool::kRWLinear, 1);
        if (lightBuffer == nullptr)
        {
            GetTempRenderTexturePool().ReleaseTempBuffer(shadow);
            return nullptr;
        }
        if (!lightBuffer->IsCreated())
            lightBuffer->Create();
        lightBuffer->SetFilterMode(kTexFilterNearest);
        RenderSurfaceHandle color = lightBuffer->GetColorSurfaceHandle();
        const int width = normalsBuffer != nullptr ? normalsBuffer->GetWidth() : lightBuffer->GetWidth();
        const int height = normalsBuffer != nullptr ? normalsBuffer->GetHeight() : lightBuffer->GetHeight();
        SetRenderTargets(1, &color, cameraTarget->GetDepthSurfaceHandle(), lightBuffer, width, height, -1, 4);
        // The colour only: the depth and the stencil classification are what the lights test.
        const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 0};
        device.Clear(kGfxClearColor, hdr ? black : white, 1.0f, 0);
    }

    SetLightTypeKeyword(light);
    ColorRGBAf color = light.color;
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        color.r = GammaToLinearSpace(color.r);
        color.g = GammaToLinearSpace(color.g);
        color.b = GammaToLinearSpace(color.b);
    }
    const float scale = light.intensity * 2.0f;
    color = ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);

    Matrix4x4f lightMatrix = light.worldToLight;
    if (light.type == kLightSpot)
    {
        Matrix4x4f offset, projection, flip;
        offset.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        projection.SetPerspectiveCotan(light.spotCotangent, 0.0f, light.range);
        flip.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
        lightMatrix = offset * projection * flip * light.worldToLight;
    }
    else if (light.type == kLightDirectional && light.cookie != 0)
    {
        Matrix4x4f offset, size;
        offset.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        size.SetScale(Vector3f(1.0f / light.cookieSize, 1.0f / light.cookieSize, 0.0f));
        lightMatrix = offset * size * light.worldToLight;
    }
    SetBuiltinMatrix(GetGfxDevice(), "_LightMatrix0", lightMatrix);

    PropertySheet* sheet = material->GetProperties();
    static const FastPropertyName kLightTexture0("_LightTexture0"), kLightTextureB0("_LightTextureB0");
    if (light.cookie != 0)
        sheet->SetTexture(kLightTexture0, light.cookie, light.cookieDimension);
    else if (light.type == kLightSpot)
    {
        RenderSettings* settings = GetRenderSettingsPtr();
        const Texture* cookie = settings != nullptr ? settings->GetDefaultSpotCookie() : nullptr;
        sheet->SetTexture(kLightTexture0, cookie != nullptr ? cookie->GetTextureID() : GetBuiltinTextureID(kBuiltinWhite), kTexDim2D);
    }
    sheet->SetTexture(kLightTextureB0, GetBuiltinTextureID(kBuiltinLightLookup), kTexDim2D);

    static const FastPropertyName kLightPos("_LightPos"), kLightDir("_LightDir"), kLightColor("_LightColor"),
        kLightAsQuad("_LightAsQuad");
    PropertySheet& globals = GetGlobalProperties();
    globals.SetVectorComponents(kLightPos, light.position.x, light.position.y, light.position.z,
                                1.0f / (light.range * light.range));
    globals.SetVectorComponents(kLightDir, light.forward.x, light.forward.y, light.forward.z, 0.0f);
    globals.SetVectorComponents(kLightColor, color.r, color.g, color.b, color.a);
    if (shadow == nullptr)
        ResetShadowKeywords();

    const int lightmapClass = LightmapClassOf(light.type, light.actuallyLightmapped, light.lightmapping);
    const PrePassLightStencilPasses passes = CalculateLightStencilPasses(lightmapClass, lightmapsMode, light.cullingMask, layerBits);
    const float nearPlane = camera.GetNear(), farPlane = camera.GetFar();
    const bool asQuad = light.type == kLightDirectional || light.distance <= light.range * 1.7321f + nearPlane * 1.001f;
    for (int i = 0; i < passes.count; ++i)
    {
        const bool secondOfTwo = passes.count == 2 && i == 1;
        const float strength = 1.0f - light.shadowStrength;
        if (!secondOfTwo)
        {
            SetBuiltinVector(GetGfxDevice(), "vezer_LightmapFade", shadowData[0], shadowData[1], 0.0f, 0.0f);
            SetBuiltinVector(GetGfxDevice(), "_LightShadowData", strength, shadowData[1], shadowData[2], shadowData[3]);
        }
        else
        {
            SetBuiltinVector(GetGfxDevice(), "vezer_LightmapFade", shadowData[0], shadowData[1], shadowData[2], shadowData[3]);
            SetBuiltinVector(GetGfxDevice(), "_LightShadowData", strength, shadowData[1], 0.0f, 0.0f);
        }
        if (TexEnv* cookie = sheet->GetTexEnv(kLightTexture0))
            cookie->SetMipBias(-8.0f);
        ShaderScript::IntShader* runtime = material->GetShader() != nullptr ? material->GetShader()->GetShader() : nullptr;
        const int passCount = runtime != nullptr && runtime->GetSubShaderCount() > 0 ? runtime->GetSubShader(0).GetPassCount() : 0;
        globals.SetFloat(kLightAsQuad, asQuad ? 1.0f : 0.0f);
        const ChannelBindings* channels = material->SetPass(passCount >= 2 && hdr ? 1 : 0);
        GfxStencilState state;
        std::memset(&state, 0, sizeof(state));
        state.stencilEnable = 1;
        state.readMask = uint8_t(passes.readMask[i]);
        state.writeMask = 0xFF;
        state.stencilFuncFront = state.stencilFuncBack = kFuncEqual;
        device.SetStencilState(device.CreateStencilState(state), passes.reference[i]);
        if (channels == nullptr)
            continue;
        if (asQuad)
        {
            DeviceMatrices saved;
            SaveDeviceMatrices(device, saved);
            Matrix4x4f screen;
            screen.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, farPlane);
            device.SetProjectionMatrix(screen);
            device.SetViewMatrix(Matrix4x4f::identity().GetPtr());
            device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());
            const float corners[4][2] = {{rect.x, rect.y}, {rect.x, rect.y + rect.height}, {rect.x + rect.width, rect.y + rect.height},
                                         {rect.x + rect.width, rect.y}};
            device.ImmediateBegin(kImmediateQuads);
            for (const auto& corner : corners)
            {
                const Vector3f world = ViewportToWorld(camera, corner[0], corner[1], nearPlane * 1.001f);
                device.ImmediateNormal(world.x, world.y, world.z);
                device.ImmediateVertex(corner[0], corner[1], 0.0f);
            }
            device.ImmediateEnd();
            RestoreDeviceMatrices(device, saved);
        }
        else
            device.DrawImmediateShape(light.position.x, light.position.y, light.position.z, light.range, kShapeCube);
    }
    ResetShadowKeywords();
    if (shadow != nullptr && !isMainLight)
    {
        GetTempRenderTexturePool().ReleaseTempBuffer(shadow);
        shadow = nullptr;
    }
    return shadow;
}
} // namespace

PrePassLightRecord MakePrePassLightRecord(const Light& light, bool shadowsMatter, float distance)
{
    PrePassLightRecord record;
    record.light = &light;
    record.type = light.GetType();
    record.color = light.GetColor();
    record.intensity = light.GetIntensity();
    record.range = light.GetRange();
    record.spotCotangent = light.GetCotanHalfSpotAngle();
    if (const Texture* cookie = light.GetCookie())
    {
        record.cookie = cookie->GetTextureID();
        record.cookieDimension = cookie->GetDimension();
    }
    record.cookieSize = light.GetCookieSize();
    record.cullingMask = light.GetCullingMask();
    record.lightmapping = light.GetLightmapping();
    record.actuallyLightmapped = light.GetActuallyLightmapped();
    record.worldToLight = light.GetWorldToLocalMatrix();
    const Matrix4x4f localToWorld = light.GetLocalToWorldMatrix();
    record.position = localToWorld.GetPosition();
    record.forward = localToWorld.GetAxisZ();
    record.screenRect = light.GetScreenRect();
    record.distance = distance;
    record.shadowsMatter = shadowsMatter;
    record.shadowType = light.GetShadows();
    record.shadowStrength = light.GetShadowStrength();
    return record;
}

void CollectPrePassLights(const LightManager& manager, std::vector<PrePassLightRecord>& lights)
{
    const Light* mainLight = manager.GetMainLight();
    const ActiveLight* main = nullptr;
    for (const ActiveLight& active : manager.GetActiveLights())
    {
        if (!active.isVisibleInPrepass || active.light == nullptr)
            continue;
        if (active.light == mainLight)
            main = &active;
        else
            lights.push_back(MakePrePassLightRecord(*active.light, active.insideShadowRange, active.visibleDepth));
    }
    if (main != nullptr)
        lights.push_back(MakePrePassLightRecord(*main->light, main->insideShadowRange, main->visibleDepth));
}

void CollectLightCullingMasks(const LightManager& manager, std::vector<uint32_t>& masks)
{
    for (const Light* light : manager.GetAllLights())
        masks.push_back(light->GetCullingMask());
}

Material* FindOrMakeEngineMaterial(int& instanceID, Shader* shader)
{
    if (shader == nullptr)
        return nullptr;
    Material* material = instanceID != 0 ? FindObjectByInstanceIDAs<Material>(instanceID) : nullptr;
    if (material == nullptr)
    {
        material = Material::CreateMaterial(*shader, kHideAndDontSave);
        instanceID = material != nullptr ? material->GetInstanceID() : 0;
    }
    else if (material->GetShader() != shader)
        material->SetShader(shader);
    return material;
}

Material* GetPrePassLightingMaterial()
{
    static int material = 0;
    ScriptMapper* mapper = GetScriptMapperPtr();
    return FindOrMakeEngineMaterial(material, mapper != nullptr ? mapper->FindShader("Hidden/Internal-PrePassLighting") : nullptr);
}

void RenderLightBuffer(RenderLoop& context, RenderTexture* cameraTarget, RenderTexture* normalsBuffer,
                       RenderTexture*& lightBuffer, const float shadowData[4], const LightLayerStencilBits& layerBits,
                       MinMaxAABB& receiverBounds, RenderTexture*& mainShadow)
{
    mainShadow = nullptr;
    lightBuffer = nullptr;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    SceneLightmaps lightmaps;
    const int lightmapsMode = GetSceneLightmaps(lightmaps) ? lightmaps.mode : 0;
    if (!receiverBounds.IsEmpty())
    {
        receiverBounds.m_Min -= Vector3f(0.01f, 0.01f, 0.01f);
        receiverBounds.m_Max += Vector3f(0.01f, 0.01f, 0.01f);
    }

    GetPrePassLightingMaterial();
    static const FastPropertyName kDepthTexture("_CameraDepthTexture");
    static const FastPropertyName kNormalsTexture("_CameraNormalsTexture");
    if (CanSampleTargetDepthDuringPrePass(GetGraphicsCaps()) && cameraTarget != nullptr && cameraTarget->GetSecondaryTextureID() != 0)
    {
        const float w = float(cameraTarget->GetWidth()), h = float(cameraTarget->GetHeight());
        GetGlobalProperties().SetTextureByID(kDepthTexture, cameraTarget->GetSecondaryTextureID(), int(w), int(h), 1.0f / w,
                                             1.0f / h, 1.0f, 1.0f);
    }
    if (normalsBuffer != nullptr)
        GetGlobalProperties().SetTexture(kNormalsTexture, normalsBuffer);

    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    GfxStencilState off;
    std::memset(&off, 0, sizeof(off));
    off.readMask = off.writeMask = 0xFF;
    off.stencilFuncFront = off.stencilFuncBack = kFuncAlways;
    const DeviceStencilState* disabled = device.CreateStencilState(off);
    Matrix4x4f world, view, projection;
    std::memcpy(world.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    std::memcpy(projection.GetPtr(), device.GetProjectionMatrix(), sizeof(float) * 16);
    device.SetWorldMatrix(Matrix4x4f::identity().GetPtr());

    std::vector<PrePassLightRecord> visible;
    const Light* mainLight = nullptr;
    if (LightManager* manager = GetLightManagerPtr())
    {
        manager->WaitForLightCulling();
        CollectPrePassLights(*manager, visible);
        mainLight = manager->GetMainLight();
    }
    for (const PrePassLightRecord& light : visible)
    {
        const bool isMain = light.light != nullptr && light.light == mainLight;
        RenderTexture* shadow = RenderPrePassLighting(context, light, lightmapsMode, lightBuffer, cameraTarget, normalsBuffer, layerBits,
                                                      shadowData, receiverBounds, isMain);
        if (shadow != nullptr)
        {
            context.AddTempBuffer(shadow);
            mainShadow = shadow;
        }
    }

    ResetShadowKeywords();
    int fadeIndex = -1;
    if (FindBuiltinVectorProperty("vezer_LightmapFade", fadeIndex))
    {
        float* fade = device.GetBuiltinParamValues().vectors[fadeIndex];
        fade[0] = shadowData[0];
        fade[1] = shadowData[1];
        fade[2] = lightmapsMode == kLightmapsModeDual ? shadowData[2] : 1.0f;
        fade[3] = lightmapsMode == kLightmapsModeDual ? shadowData[3] : 1.0f;
    }
    device.SetStencilState(disabled, 0);

    if (lightBuffer == nullptr)
    {
        lightBuffer = GetTempRenderTexturePool().GetTempBuffer(kNeutralLightBufferSize, kNeutralLightBufferSize, kDepthFormatNone,
                                                               kRTFormatARGB32, 0, TempRenderTexturePool::kRWLinear, 1);
        if (lightBuffer != nullptr)
        {
            RenderTexture::SetActive(lightBuffer);
            const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 0};
            device.Clear(kGfxClearColor, camera.IsUsingHDR() ? black : white, 1.0f, 0);
        }
    }

    device.SetWorldMatrix(world.GetPtr());
    device.SetViewMatrix(view.GetPtr());
    device.SetProjectionMatrix(projection);
    device.SetWireframe(wireframe);
}
