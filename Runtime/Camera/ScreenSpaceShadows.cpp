/*
 * Publishes cascade values as built-in shader parameters and softens a collected shadow texture
 * with one full-screen quad. The blur picks a material, turns softness into eight texture-space
 * offsets, draws into a pooled texture and gives the source back to the pool. Both textures are
 * temporary, so the caller must go on with the returned pointer, which is the source itself when
 * the blur could not start.
 */
#include "Runtime/Camera/ScreenSpaceShadows.h"

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstring>

// Offsets in units of the blur radius; the longest, the second, reaches about 1.24 radii.
const float kShadowBlurKernel[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},  {0.940856f, 0.726248f}, {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.9541f, -0.130284f},  {-0.455428f, 0.317178f},
};

namespace
{
// The caller's static instanceID carries the material's identity from one call to the next.
Material* BlurMaterial(int& instanceID, const char* shaderName)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return FindOrMakeEngineMaterial(instanceID, mapper != nullptr ? mapper->FindShader(shaderName) : nullptr);
}
} // namespace

void SetShadowCascadeParameters(const Matrix4x4f worldToShadow[4], const float d[5], const float spheres[4][4])
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinMatrix(device, "_World2Shadow1", worldToShadow[1]);
    SetBuiltinMatrix(device, "_World2Shadow2", worldToShadow[2]);
    SetBuiltinMatrix(device, "_World2Shadow3", worldToShadow[3]);
    // Near and far are the same five distances shifted by one: cascade i runs from d[i] to d[i +
    // 1].
    SetBuiltinVector(device, "_LightSplitsNear", d[0], d[1], d[2], d[3]);
    SetBuiltinVector(device, "_LightSplitsFar", d[1], d[2], d[3], d[4]);
    static const char* const kSpheres[4] = {"vezer_ShadowSplitSpheres0", "vezer_ShadowSplitSpheres1", "vezer_ShadowSplitSpheres2",
                                            "vezer_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        SetBuiltinVector(device, kSpheres[i], spheres[i][0], spheres[i][1], spheres[i][2], spheres[i][3]);
    // The squared radii, already the fourth component of each sphere, are repeated in one vector
    // with one component per cascade.
    SetBuiltinVector(device, "vezer_ShadowSplitSqRadii", spheres[0][3], spheres[1][3], spheres[2][3], spheres[3][3]);
}

float ShadowBlurScreenFactor(float viewportWidth, float viewportHeight)
{
    // The constants are 1/640 and 1/480, so t is the viewport's area relative to 640 x 480: 800 x
    // 600 gives 1.5625, while 1280 x 720 gives 3 and is capped at 2.
    const float t = viewportWidth * (viewportHeight * 0.0015625f) * 0.0020833334f;
    return t < 1.0f ? 1.0f : std::min(t, 2.0f);
}

void CalculateShadowBlurOffsets(float radius, float screenFactor, float texelWidth, float texelHeight, float offsets[8][4])
{
    // The radius counts source texels and the texel size turns it into texture coordinates. Radius
    // 2 with factor 1.5625 gives b = 3.125; at a texel width of 1/800 the first tap's x is about
    // -0.00374.
    const float b = radius * screenFactor;
    for (int k = 0; k < 8; ++k)
    {
        offsets[k][0] = kShadowBlurKernel[k][0] * b * texelWidth;
        offsets[k][1] = kShadowBlurKernel[k][1] * b * texelHeight;
        offsets[k][2] = 0.0f;
        offsets[k][3] = 0.0f;
    }
}

RenderTexture* BlurScreenShadows(RenderTexture* source, float farPlane, float softness, float softnessFade)
{
    if (source == nullptr)
        return nullptr;
    static int plainMaterial = 0, rotatedMaterial = 0;
    Material* rotated = BlurMaterial(rotatedMaterial, "Hidden/Shadow-ScreenBlurRotated");
    Material* plain = BlurMaterial(plainMaterial, "Hidden/Shadow-ScreenBlur");
    Material* material = nullptr;
    float radius = softness;
    // The rotated blur is preferred and uses a smaller radius (softness 4 gives 3.2); the plain
    // one steps in when that shader is missing or unsupported.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        radius = softness * 0.8f;
    }
    else
        material = plain;
    if (material == nullptr)
        return source;

    GfxDevice& device = GetGfxDevice();
    static const FastPropertyName kBlurParams("vezer_ShadowBlurParams");
    // Both values scale with the inverse of farPlane, which must not be zero: far 100 and fade 1
    // give 0.002 and 0.04.
    GetGlobalProperties().SetVectorComponents(kBlurParams, 0.2f / farPlane, softnessFade * 4.0f / farPlane, 0.0f, 0.0f);
    // With nearest filtering each tap reads one stored texel, not a mix of neighbours.
    source->SetFilterMode(kTexFilterNearest);

    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    RenderTexture* destination = pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, TempRenderTexturePool::kRWLinear, 1);
    if (destination == nullptr)
        return source;
    RenderTexture::SetActive(destination, -1, 12);
    const bool wireframe = device.GetWireframe();
    // In wireframe mode the quad would be drawn as lines; the saved state returns at the end.
    device.SetWireframe(false);

    float width = float(source->GetWidth()), height = float(source->GetHeight());
    if (CameraManager* manager = GetCameraManagerPtr())
    {
        const int* viewport = manager->GetCurrentViewport();
        width = float(viewport[2]);
        height = float(viewport[3]);
    }
    float offsets[8][4];
    // The widening follows the camera's viewport, but the offsets are measured in the source's own
    // texels.
    CalculateShadowBlurOffsets(radius, ShadowBlurScreenFactor(width, height), source->GetTexelSizeX(), source->GetTexelSizeY(), offsets);

    // The orthographic set-up below replaces the camera's matrices, which later drawing still
    // needs.
    DeviceMatrices saved;
    SaveDeviceMatrices(device, saved);
    const float clear[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearColor, clear, 1.0f, 0);
    LoadOrthoMatrix(-1.0f, 100.0f, false);
    static const FastPropertyName kOffsets[8] = {
        FastPropertyName("_BlurOffsets0"), FastPropertyName("_BlurOffsets1"), FastPropertyName("_BlurOffsets2"),
        FastPropertyName("_BlurOffsets3"), FastPropertyName("_BlurOffsets4"), FastPropertyName("_BlurOffsets5"),
        FastPropertyName("_BlurOffsets6"), FastPropertyName("_BlurOffsets7")};
    for (int k = 0; k < 8; ++k)
        material->SetColor(kOffsets[k], ColorRGBAf(offsets[k][0], offsets[k][1], offsets[k][2], offsets[k][3]));
    static const FastPropertyName kMainTex("_MainTex");
    material->SetTexture(kMainTex, source);
    // If the pass cannot be set, the quad is skipped and the caller gets the cleared texture.
    if (material->SetPass(0, 0) != nullptr)
    {
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
        {
            device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.0f);
        }
        device.ImmediateEnd();
    }
    // The source can go back only after the quad that samples it has been issued.
    pool.ReleaseTempBuffer(source);
    RestoreDeviceMatrices(device, saved);
    device.SetWireframe(wireframe);
    return destination;
}
