// The camera's depth textures (a second render of the scene with a replacement shader) and its
// renders into the six faces of a cubemap.
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Rows of each cube face's view rotation, in face order (+x, -x, +y, -y, +z, -z).
const float kCubeFaceRows[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// Looked up once, on the first call, and kept for the life of the process.
int SoftParticlesKeyword()
{
    static const int keyword = GetShaderKeyword("SOFTPARTICLES_ON");
    return keyword;
}

// Builds a rigid world-to-camera matrix: the face's axes are the rows, and the last column is
// minus each axis dotted with the position, so the eye maps to the origin. For face 0 (+x) at (5,
// 0, 0), row 2 is (-1, 0, 0) and its translation 5; a world point at (8, 0, 0) gets z = -8 + 5 =
// -3, in front of a camera that looks down negative z.
Matrix4x4f CubeFaceWorldToCamera(int face, const Vector3f& position)
{
    Matrix4x4f view = Matrix4x4f::identity();
    for (int row = 0; row < 3; ++row)
    {
        const float* axis = kCubeFaceRows[face][row];
        for (int column = 0; column < 3; ++column)
            view.Get(row, column) = axis[column];
        view.Get(row, 3) = -(axis[0] * position.x + axis[1] * position.y + axis[2] * position.z);
    }
    return view;
}
} // namespace

// Pure decision, with no device or keyword state touched. On the pre-pass path the normals bit is
// dropped, and the depth bit depends only on whether the target's own depth can be sampled: if so
// mode 3 becomes 0, if not mode 2 becomes 3 and then 1. On other paths the requested bits stay as
// they are.
CameraDepthTexturePlan PlanCameraDepthTextures(int mode, bool prePass, bool softParticles, bool renderTexturesEnabled,
                                               const GraphicsCaps& caps)
{
    CameraDepthTexturePlan plan;
    plan.softParticles = softParticles && prePass;
    const bool targetDepth = CanSampleTargetDepthDuringPrePass(caps);
    if (!targetDepth && prePass)
        mode |= Camera::kDepthTexDepthBit;
    if (prePass)
    {
        if (targetDepth)
            mode &= ~Camera::kDepthTexDepthBit;
        mode &= ~Camera::kDepthTexDepthNormalsBit;
    }
    // This return leaves plan.mode at 0 but keeps the soft particle choice made above for the
    // pre-pass path. The depth format must be supported even when only the normals bit is set.
    if (mode == 0 || !renderTexturesEnabled || caps.shaderCaps < 20 || !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return plan;
    // Off the pre-pass path, soft particles need a depth texture to read, so they turn on only
    // when one is planned.
    if (softParticles && (mode & Camera::kDepthTexDepthBit) != 0)
        plan.softParticles = true;
    plan.mode = mode;
    return plan;
}

// Draws from m_VisibleNodes, so the camera must have been culled first.
void Camera::UpdateDepthTextures()
{
    const int keyword = SoftParticlesKeyword();
    const QualitySettings* quality = GetQualitySettingsPtr();
    const bool softParticles = quality != nullptr && quality->GetCurrent().softParticles;
    const CameraDepthTexturePlan plan = PlanCameraDepthTextures(m_DepthTextureMode, GetRenderingPath() == kRenderPathPrePass,
                                                                softParticles, RenderTexture::IsEnabled(), GetGraphicsCaps());
    // The keyword is global and is written both ways before the early return; otherwise a camera
    // without depth textures would inherit the previous camera's setting.
    if (plan.softParticles)
        gShaderKeywords.Enable(keyword);
    else
        gShaderKeywords.Disable(keyword);
    if (plan.mode == 0 || !IsValidToRender())
        return;
    if ((plan.mode & kDepthTexDepthBit) != 0)
        RenderDepthTexture(m_DepthTexture, kRTFormatDepth, GetCameraDepthTextureShader(), ColorRGBAf(1, 1, 1, 1),
                           "_CameraDepthTexture");
    if ((plan.mode & kDepthTexDepthNormalsBit) != 0)
        RenderDepthTexture(m_DepthNormalsTexture, kRTFormatARGB32, GetCameraDepthNormalsTextureShader(),
                           ColorRGBAf(0.5f, 0.5f, 1, 1), "_CameraDepthNormalsTexture");
    // RenderDepthTexture leaves its own texture active. The camera's current target is put back
    // here on the listed renderers only; elsewhere the next draw needs its target bound first.
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == 7 || renderer == kGfxRendererOpenGLES20 || renderer == 10 || renderer == 11)
        RenderTexture::SetActive(m_CurrentTargetTexture);
}

// The texture is passed by reference, so the member itself is replaced. It stays allocated on
// return because later shaders sample it through the global property. A null shader changes
// nothing; a failed allocation leaves the member null and the global property as it was.
void Camera::RenderDepthTexture(RenderTexture*& texture, int format, Shader* shader, const ColorRGBAf& clearColor,
                                const char* propertyName)
{
    if (shader == nullptr)
        return;
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    if (texture != nullptr)
    {
        pool.ReleaseTempBuffer(texture);
        texture = nullptr;
    }
    // Linear read/write, because the texels are data rather than colours and must not go through a
    // gamma conversion.
    texture = pool.GetTempBuffer(-1, -1, kDepthFormat24, format, 0, TempRenderTexturePool::kRWLinear, 1);
    if (texture == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(texture);
    const float color[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    device.Clear(kGfxClearAll, color, 1.0f, 0);
    // Flag 0 leaves out kRenderFlagSetRenderTarget, so the temporary texture stays bound while the
    // camera's viewport and matrices are applied.
    SetupRender(0);
    AdjustRenderDepth(true);
    RenderSceneShaderReplacement(m_VisibleNodes, shader, "RenderType");
    AdjustRenderDepth(false);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    GetGlobalProperties().SetTexture(FastPropertyName(propertyName), texture);
}

// Draws straight into the cube faces. A wrong target is logged, whereas a device that cannot do it
// returns false silently.
bool Camera::RenderToCubemap(RenderTexture* target, int faceMask)
{
    if (target == nullptr || target->GetDimension() != kTexDimCUBE)
    {
        ErrorString("Render texture must be a cubemap");
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasCubeTextures || !RenderTexture::IsEnabled() || !caps.hasRenderToCubemap || caps.hasCubemapRenderingQuirk)
        return false;
    return RenderCubeFaces(target, nullptr, faceMask);
}

// Each face goes through one 2D temporary, so unlike the render texture overload this does not
// need hasRenderToCubemap. The temporary is released whether or not the faces were rendered.
bool Camera::RenderToCubemap(Cubemap* cubemap, int faceMask)
{
    if (cubemap == nullptr)
    {
        ErrorString("Cubemap is null");
        return false;
    }
    if (cubemap->GetTextureFormat() != kTexFormatRGB24 && cubemap->GetTextureFormat() != kTexFormatARGB32)
    {
        ErrorString("Unsupported cubemap format - needs to be ARGB32 or RGB24");
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasCubeTextures || !RenderTexture::IsEnabled())
        return false;
    UpdatePendingRenderers();
    const int size = cubemap->GetDataWidth();
    RenderTexture* temporary = GetTempRenderTexturePool().GetTempBuffer(size, size, kDepthFormat24, kRTFormatARGB32, 0,
                                                                        TempRenderTexturePool::kRWDefault, 1);
    if (temporary == nullptr)
    {
        ErrorString("Error while rendering to cubemap - failed to get temporary render texture");
        return false;
    }
    const bool rendered = RenderCubeFaces(temporary, cubemap, faceMask);
    GetTempRenderTexturePool().ReleaseTempBuffer(temporary);
    // One upload covers all faces. A faceMask of 0 also gets here, since success only means that
    // the device frame was usable.
    if (rendered)
    {
        cubemap->SetStoredColorSpace(GetActiveColorSpace() == kLinearColorSpace ? 1 : 0);
        cubemap->UploadImageData();
    }
    return rendered;
}

// Saves device and manager state, overrides the camera's settings, renders the chosen faces, then
// restores. With readBack null, target is a cube texture bound face by face; otherwise it is a 2D
// texture reused for every face. The result tells whether the device frame was usable, not whether
// a face was drawn.
bool Camera::RenderCubeFaces(RenderTexture* target, Cubemap* readBack, int faceMask)
{
    GfxDevice& device = GetGfxDevice();
    CameraManager* manager = GetCameraManagerPtr();
    int savedViewport[4] = {0, 0, 0, 0};
    device.GetViewport(savedViewport);
    Camera* current = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    // Kept as an instance ID, like the active texture below, because rendering sends script
    // messages that may destroy the object; a fresh lookup avoids holding a stale pointer.
    const int savedCamera = current != nullptr ? current->GetInstanceID() : 0;
    RenderTexture* active = RenderTexture::GetActive();
    const int savedTexture = active != nullptr ? active->GetInstanceID() : 0;
    DeviceMatrices savedMatrices;
    SaveDeviceMatrices(device, savedMatrices);
    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    RenderTexture* oldTarget = m_TargetTexture;
    const int oldPath = m_RenderingPath;
    const float oldFov = m_FieldOfView, oldAspect = m_Aspect;
    const bool oldImplicitAspect = m_ImplicitAspect;
    // Six square views of 90 degrees meet exactly at their edges: at distance d the half width is
    // d * tan(45) = d. The aspect is made explicit so that an implicit recompute cannot replace
    // the 1.
    m_TargetTexture = target;
    m_FieldOfView = 90.0f;
    m_Aspect = 1.0f;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
    // Tests the resolved path rather than the setting, so a camera on kRenderPathUsePlayerSettings
    // that resolves to pre-pass is switched to forward too.
    if (GetRenderingPath() == kRenderPathPrePass)
        m_RenderingPath = kRenderPathForward;

    bool usable;
    {
        // The inner block ends the device frame before any state is restored below.
        GfxDeviceFrameScope frame(device);
        usable = frame.IsUsable();
        if (usable)
        {
            // Read once, so a script that moves the object during one face cannot shift the eye
            // for the next.
            const Vector3f position = GetPosition();
            if (readBack != nullptr)
            {
                RenderTexture::SetActive(target);
                device.SetUserBackfaceMode(true);
            }
            for (int face = 0; face < 6; ++face)
            {
                if ((faceMask & (1 << face)) == 0)
                    continue;
                if (readBack == nullptr)
                {
                    m_TargetCubeFace = face;
                    RenderTexture::SetActive(target, face);
                    device.SetUserBackfaceMode(true);
                }
                // Written straight into the cache and flagged as explicit, so that the transform
                // does not supply the view. The clip matrix is derived from it and must be marked
                // dirty before the cull.
                m_WorldToCameraMatrix = CubeFaceWorldToCamera(face, position);
                m_ImplicitWorldToCameraMatrix = false;
                m_DirtyWorldToClipMatrix = true;
                // Each face sees different nodes, so the cull is repeated after the view changes
                // and before the render.
                CustomCull(*this, 1, m_OcclusionCulling);
                // Without kRenderFlagSetRenderTarget, the render keeps the target or face bound
                // above.
                Render(kRenderFlagStandalone, nullptr, std::string());
                // Must happen before the next face, which draws over the same temporary.
                if (readBack != nullptr)
                    ReadPixelsFromFrameBuffer(*readBack, face, 0, 0, target->GetWidth(), target->GetHeight(), 0, 0,
                                              device.GetProjectionFlip(), false);
            }
        }
    }
    // The cache still holds the last face's view, so it is marked dirty and derived from the
    // transform again.
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = true;
    m_RenderingPath = oldPath;
    m_FieldOfView = oldFov;
    m_Aspect = oldAspect;
    m_ImplicitAspect = oldImplicitAspect;
    MarkProjectionDirty();
    m_TargetTexture = oldTarget;
    m_TargetCubeFace = -1;
    Camera* previous = savedCamera != 0 ? FindObjectByInstanceIDAs<Camera>(savedCamera) : nullptr;
    if (manager != nullptr)
        manager->SetCurrentCamera(previous);
    // Runs after this camera's fields are restored, since the previous camera may be this one. It
    // changes the viewport and matrices, so the saved target, viewport and matrices are put back
    // after it and have the last word.
    if (previous != nullptr)
        previous->SetupRender(0);
    RenderTexture::SetActive(savedTexture != 0 ? FindObjectByInstanceIDAs<RenderTexture>(savedTexture) : nullptr);
    device.SetViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    RestoreDeviceMatrices(device, savedMatrices);
    device.SetUserBackfaceMode(false);
    return usable;
}
