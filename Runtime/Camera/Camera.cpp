/*
 * Holds a camera's settings and turns them into matrices, screen conversions, a list of visible
 * renderers and a drawn frame. The matrices are computed on demand behind dirty flags, while
 * separate implicit flags tell whether the transform and lens settings or a matrix set by hand is
 * the source. A frame runs CustomCull, which fills m_VisibleNodes, and then Render, which sets up
 * target and shader constants, runs the render loop between script messages, applies image effects
 * and releases the frame's temporaries. RenderFromScript does both and can put the device state
 * back. Culling has to come first, because rendering draws the list the last cull left.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/GUILayerRenderer.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Serialize/RectAndColorTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Platform/AbsoluteTime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

const char kCameraRenderingNowMessage[] =
    "Attempting to render from a camera that is currently rendering. Create a copy of the camera (Camear.CopyFrom) if you wish to do this.";
const char kRecursiveCullingMessage[] = "Recursive culling with the same camera is not possible";

namespace
{
// Nesting depth of culls and renders, shared by all cameras. Each enter through AdjustRenderDepth
// needs its matching leave, or the depth never comes back to zero.
int gRenderDepth = 0;

// The cast holds because RegisterCameraClassID registers this handler under the camera's class ID.
void OnTransformChangedMessage(Object* receiver, int, MessageData&) { static_cast<Camera*>(receiver)->OnTransformChanged(); }

// Tells whether the upper-left 3x3 has a nonzero entry off its diagonal. The test is exact,
// without tolerance; GetProjectionNear and GetProjectionFar use it to decide whether the clip
// distances can be read out of a matrix set by hand.
bool MatrixHasOffDiagonal3x3(const Matrix4x4f& m)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != column && m.Get(row, column) != 0.0f)
                return true;
    return false;
}

// Builds a projection that looks down negative z and maps depth to -1..1. It divides by the aspect
// and by the difference of far and near, so neither may be zero; perspective also needs a nonzero
// field of view and orthographic a nonzero size.
void BuildProjection(bool orthographic, float fov, float aspect, float orthoSize, float zNear, float zFar, Matrix4x4f& out)
{
    out.SetZero();
    if (!orthographic)
    {
        // Half the vertical angle in radians, hence 360 and not 180. A field of view of 60 gives
        // 30 degrees, whose cotangent c is about 1.732; with an aspect of 2 the x scale is about
        // 0.866.
        const float a = fov * float(kPI) / 360.0f;
        const float c = std::cos(a) / std::sin(a);
        out.Get(0, 0) = c / aspect;
        out.Get(1, 1) = c;
        // Puts the near plane at -1 and the far plane at 1 after the divide by w. With near 1 and
        // far 3 the two terms are -2 and -3: z = -1 gives -1 over 1, and z = -3 gives 3 over 3.
        out.Get(2, 2) = (zFar + zNear) / (zNear - zFar);
        out.Get(2, 3) = 2.0f * zNear * zFar / (zNear - zFar);
        // Makes w the distance in front of the camera, so the later divide shrinks what is far
        // away.
        out.Get(3, 2) = -1.0f;
        return;
    }
    // The size is half the height: size 100 with aspect 1.5 gives a box 300 wide and 200 tall, so
    // the scales are 2/300 and 2/200. The box is symmetric, which makes the x and y offsets below
    // zero.
    const float left = -orthoSize * aspect, right = orthoSize * aspect, bottom = -orthoSize, top = orthoSize;
    out.Get(0, 0) = 2.0f / (right - left);
    out.Get(1, 1) = 2.0f / (top - bottom);
    out.Get(2, 2) = -2.0f / (zFar - zNear);
    out.Get(0, 3) = -(right + left) / (right - left);
    out.Get(1, 3) = -(top + bottom) / (top - bottom);
    out.Get(2, 3) = -(zFar + zNear) / (zFar - zNear);
    out.Get(3, 3) = 1.0f;
}

// Takes a node from the scene's cull and appends it to the output list of the running cull. The
// transform info is left as an empty box here; Cull fills it in after the will-render scripts have
// run, since those may still move the renderer.
bool CameraCullCallback(void* userData, const SceneNode& node, const AABB&)
{
    Camera::CullCache& cache = *static_cast<Camera::CullCache*>(userData);
    // The renderer is only queued for its message here. Sending it now would run scripts in the
    // middle of the scene's traversal.
    if (node.rendererFlags[0] == 0 && node.rendererFlags[1] != 0)
        cache.willRenderObject.push_back(node.renderer);
    VisibleNode visible;
    visible.transformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    visible.renderer = node.renderer;
    // A handle of -1 makes Cull take the transform info from the renderer instead of the scene.
    visible.sceneHandle = cache.scene != nullptr ? cache.scene->GetHandleOf(node) : -1;
    visible.lodFade = HasLODManager() ? GetLODManager().GetLODFade(node.lodGroup, node.lodMask) : 0.999f;
    cache.output->push_back(visible);
    return true;
}
} // namespace

void AdjustRenderDepth(bool enter) { gRenderDepth += enter ? 1 : -1; }
int GetRenderDepth() { return gRenderDepth; }

Camera::Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    // Room for 200 nodes up front spares small culls the repeated growth of the list.
    m_VisibleNodes.reserve(200);
    m_RenderLoop = CreateRenderLoop(*this);
}

Camera::~Camera()
{
    // The intermediate renderers and depth textures go back to their pools, while the render loop
    // and the cull cache are owned outright and destroyed. The loop was created with a reference
    // to this camera, so it goes while the members still exist.
    ClearIntermediateRenderers();
    CleanupDepthTextures();
    DeleteRenderLoop(m_RenderLoop);
    delete m_CullCache;
}

void Camera::Reset()
{
    Behaviour::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_Depth = 0.0f;
    m_OrthographicSize = 100.0f;
    m_FieldOfView = 60.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_TransparencySortMode = 0;
    m_Orthographic = false;
    m_HDR = false;
    // Every input of the matrices may have changed, so all three are rebuilt at the next use. The
    // implicit flags are left alone: a matrix set by hand survives a reset.
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

// Brings the rendering path and the clip distances back into a range the projection can work with.
void Camera::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, int(kRenderPathUsePlayerSettings), int(kRenderPathPrePass));
    // A perspective projection needs a near plane in front of the eye; an orthographic one may
    // keep a zero or negative near distance.
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    // Comes after the near clamp because it builds on the corrected value: a perspective camera
    // with near 0 and far 0 ends up with 0.01 and 0.02.
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

IMPLEMENT_OBJECT_SERIALIZE(Camera)

template<class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.SetVersion(2);
    // The remap pass deals with object references alone, so the target texture is the one field of
    // this class it visits and the plain values are skipped.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_TargetTexture, "m_TargetTexture");
        return;
    }
    else
    {
        // The order of these calls is the layout of the binary data, and writing and reading share
        // it through this one template. Moving, adding or removing a call changes both sides at
        // once, and data stored before no longer lines up.
        transfer.Transfer(m_ClearFlags, "m_ClearFlags", 2048);
        TransferNode(transfer, &m_BackGroundColor, "m_BackGroundColor", "ColorRGBA", 2048, 1, [&] {
            transfer.Transfer(m_BackGroundColor.r, "r");
            transfer.Transfer(m_BackGroundColor.g, "g");
            transfer.Transfer(m_BackGroundColor.b, "b");
            transfer.Transfer(m_BackGroundColor.a, "a");
        });
        TransferRectf(transfer, m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
        transfer.Transfer(m_NearClip, "near clip plane");
        transfer.Transfer(m_FarClip, "far clip plane");
        transfer.Transfer(m_FieldOfView, "field of view", 2048);
        transfer.Transfer(m_Orthographic, "orthographic");
        // Pads the stream after the bool, so the float that follows starts aligned.
        transfer.Align();
        transfer.Transfer(m_OrthographicSize, "orthographic size");
        transfer.Transfer(m_Depth, "m_Depth");
        TransferNode(transfer, &m_CullingMask, "m_CullingMask", "BitField", 0, 1,
                     [&] { transfer.Transfer(m_CullingMask, "m_Bits", 0x400001); });
        transfer.Transfer(m_RenderingPath, "m_RenderingPath");
        transfer.Transfer(m_TargetTexture, "m_TargetTexture");
        transfer.Transfer(m_HDR, "m_HDR");
    }
}

// The template body lives in this source file, so a transfer type used from elsewhere needs its
// instantiation here; without one the program does not link.
template void Camera::Transfer(BinaryWriteTransfer& transfer);
template void Camera::Transfer(BinaryReadTransfer& transfer);
template void Camera::Transfer(PPtrRemapTransfer& transfer);
template void Camera::Transfer(TypeTreeTransfer& transfer);

void Camera::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // With the low bit of the mode clear, a camera that is already registered is taken out and
    // added again, as after a change of depth or target.
    if ((int(mode) & 1) == 0 && IsAddedToManager())
        ReregisterWithManager();
    // Loading writes the fields directly, past the setters that would have marked the matrices
    // dirty.
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    UpdateImplicitAspect();
    if (m_HDR)
        WarnHDRUnsupported();
}

// Takes the camera out of the manager and adds it again, so that the manager files it by its
// present values. Does nothing without a manager.
void Camera::ReregisterWithManager()
{
    if (CameraManager* manager = GetCameraManagerPtr())
    {
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
}

// Reports two independent obstacles to HDR, so one camera can get both messages. It changes no
// state; CalculateUsingHDR makes the decision at each render.
void Camera::WarnHDRUnsupported() const
{
    // This is the path that was asked for, not the one GetRenderingPath falls back to on weaker
    // hardware.
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
        path = GetPlayerSettingsIfExists() != nullptr ? GetPlayerSettingsIfExists()->m_RenderingPath : kRenderPathForward;
    QualitySettings* quality = GetQualitySettingsPtr();
    if (quality != nullptr && quality->GetCurrent().antiAliasing > 0 && path == kRenderPathForward)
        WarningStringObject("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will render "
                            "without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                            GetInstanceID());
    GfxDevice* device = GetGfxDevicePtr();
    // A missing device counts as no support. The check stands first because the format index comes
    // from the device.
    if (device == nullptr || !GetGraphicsCaps().supportsRenderTextureFormat[device->GetDefaultHDRRTFormat()])
        WarningStringObject("HDR RenderTexture format is not supported on this platform. This camera will render without HDR buffers.",
                            GetInstanceID());
}

void Camera::AddToManager()
{
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->AddCamera(this);
    UpdateImplicitAspect();
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    // Render computes the velocity from the distance to this point, so starting at the present
    // position keeps the first frame from reporting a jump.
    m_LastPosition = GetPosition();
}

void Camera::RemoveFromManager()
{
    // The nodes hold plain renderer pointers, so the list is not kept past the camera's time in
    // the manager.
    m_VisibleNodes.clear();
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->RemoveCamera(this);
}

Transform* Camera::GetTransformPtr() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}

Vector3f Camera::GetPosition() const
{
    Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// The projection does not depend on the transform and stays valid. While a view matrix set by hand
// is in force the first flag just waits: GetWorldToCameraMatrix acts on it again after
// ResetWorldToCameraMatrix.
void Camera::OnTransformChanged() { m_DirtyWorldToCameraMatrix = m_DirtyWorldToClipMatrix = true; }

// Like the other lens setters, stores the value unchecked and leaves the work to the next
// GetProjectionMatrix. Values that cannot give a picture, such as a field of view of zero, are
// turned away later by IsValidToRender.
void Camera::SetFov(float fov)
{
    m_FieldOfView = fov;
    MarkProjectionDirty();
}
void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionDirty();
}
void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionDirty();
}
void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}
void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    MarkProjectionDirty();
    // A ratio set by hand sticks: UpdateImplicitAspect leaves it alone until ResetAspect turns the
    // flag on again.
    m_ImplicitAspect = false;
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    // An empty viewport gives 1 instead of a division by zero; 1920 by 1080 gives about 1.778.
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    MarkProjectionDirty();
    m_ImplicitAspect = true;
}

// To be called when the viewport or the size of its target may have changed. The manager's
// rectangle for the current camera is refreshed even if the aspect is fixed by hand, because the
// viewport moves either way.
void Camera::UpdateImplicitAspect()
{
    if (m_ImplicitAspect)
        ResetAspect();
    CameraManager* manager = GetCameraManagerPtr();
    if (manager != nullptr && manager->GetCurrentCamera() == this)
        manager->RefreshCurrentCameraRect();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    UpdateImplicitAspect();
}

void Camera::SetPixelRect(const Rectf& rect)
{
    const Rectf screen = GetScreenRect(true);
    if (screen.width > 0.0f && screen.height > 0.0f)
        m_NormalizedViewPortRect =
            Rectf(rect.x / screen.width, rect.y / screen.height, rect.width / screen.width, rect.height / screen.height);
    else
        m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    UpdateImplicitAspect();
}

// From here on the lens settings have no say: their setters still mark the projection dirty, but
// GetProjectionMatrix ignores the mark until ResetProjectionMatrix. The clip matrix is a product
// of this one, so it has to be marked as well.
void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjectionMatrix = true;
    MarkProjectionDirty();
}

// Detaches the view from the transform until ResetWorldToCameraMatrix. GetPosition still reads the
// transform, so the culling position and the camera position sent to shaders do not follow this
// matrix.
void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    // An active and enabled camera is registered again so that the manager sees the new depth. The
    // game object is checked first, before the active state is asked for.
    if (GetGameObjectPtr() != nullptr && IsActive() && GetEnabled())
        ReregisterWithManager();
}

void Camera::SetReplacementShader(int shaderInstanceID, const std::string& tag)
{
    m_ReplacementShader = PPtr<Shader>(shaderInstanceID);
    m_ReplacementTag = tag;
}

// The caller must supply 32 values, one for each layer. In planar culling a zero stands for the
// far clip distance.
void Camera::SetLayerCullDistances(const float distances[32]) { std::copy(distances, distances + 32, m_LayerCullDistances); }

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCameraMatrix)
    {
        Matrix4x4f flip;
        // The transform faces along its positive z while view space looks down negative z, so z is
        // negated last: a point 5 units ahead of the camera lands at z = -5.
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        Transform* transform = GetTransformPtr();
        // The scale is left out, so a scaled game object does not stretch the picture. A camera
        // without a transform sits at the origin.
        const Matrix4x4f worldToLocal = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity();
        m_WorldToCameraMatrix = flip * worldToLocal;
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_DirtyProjectionMatrix && m_ImplicitProjectionMatrix)
    {
        BuildProjection(m_Orthographic, m_FieldOfView, m_Aspect, m_OrthographicSize, m_NearClip, m_FarClip, m_ProjectionMatrix);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

// The product looks at its own flag alone, so whatever changes the view or the projection must
// mark this flag too, or drawing and culling go on with the old matrix.
const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyWorldToClipMatrix)
    {
        // The right factor applies first: world to camera, then camera to clip.
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

namespace
{
// The inverse is a function of the matrix's bits alone, and the screen-point queries of scripts (a
// pointer ray every poll) invert the same camera matrices again and again: each kind keeps its
// last input and answer, per thread.
struct InverseMemo
{
    Matrix4x4f input;
    Matrix4x4f inverse;
    bool invertible = false;
    bool valid = false;
};

// Compares the bits and not the values, so 0 and -0 count as different, which costs just a
// recomputation. A failed inversion is remembered too, and the destination then receives whatever
// the attempt left, so a caller that cares must check the result.
bool InvertRemembered(InverseMemo& memo, const Matrix4x4f& source, Matrix4x4f& destination)
{
    if (!memo.valid || std::memcmp(&memo.input, &source, sizeof(Matrix4x4f)) != 0)
    {
        memo.input = source;
        memo.invertible = Matrix4x4f::Invert(source, memo.inverse);
        memo.valid = true;
    }
    destination = memo.inverse;
    return memo.invertible;
}

// Two slots, because one unprojection needs both inverses and a single slot would be overwritten
// each time. All cameras used on a thread share them, so switching between cameras recomputes.
thread_local InverseMemo tCameraToWorld;
thread_local InverseMemo tClipToWorld;
} // namespace

// Inverts the view matrix in force, including one set by hand. Because of the flipped z, the third
// axis of the result points backwards, out of the camera.
Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    InvertRemembered(tCameraToWorld, GetWorldToCameraMatrix(), inverse);
    return inverse;
}

// Builds a projection from the lens settings with another near distance. The cached matrix stays
// untouched and a projection set by hand is ignored.
void Camera::GetImplicitProjectionMatrix(float zNear, Matrix4x4f& out) const
{
    BuildProjection(m_Orthographic, m_FieldOfView, m_Aspect, m_OrthographicSize, zNear, m_FarClip, out);
}

void Camera::GetImplicitProjectionMatrix(float zNear, float zFar, Matrix4x4f& out) const
{
    BuildProjection(m_Orthographic, m_FieldOfView, m_Aspect, m_OrthographicSize, zNear, zFar, out);
}

// Gives the near distance that is really in force: the setting, or the one read back out of a
// projection set by hand. Matrices with off-diagonal terms fall back to the setting.
float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjectionMatrix || MatrixHasOffDiagonal3x3(m_ProjectionMatrix))
        return m_NearClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    // The sum of the third and fourth rows is the near clip plane, with elements stored by column.
    // For near 1 and far 3 the rows end in -2, -3 and -1, 0, so the normal has length 3, the
    // offset is -3 and the result is 1.
    const Vector3f normal(m[2] + m[3], m[6] + m[7], m[10] + m[11]);
    return -(m[14] + m[15]) / Magnitude(normal);
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjectionMatrix || MatrixHasOffDiagonal3x3(m_ProjectionMatrix))
        return m_FarClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    // The far plane is the fourth row minus the third. With near 1 and far 3 the normal is (0, 0,
    // 1) and the offset 0 - (-3), which gives 3.
    const Vector3f normal(m[3] - m[2], m[7] - m[6], m[11] - m[10]);
    return (m[15] - m[14]) / Magnitude(normal);
}

// The target texture goes first, then an explicit color buffer, then the window; without a manager
// a window of 128 by 128 is assumed. The flag matters for the window alone, since the other two
// start at zero anyway.
Rectf Camera::GetScreenRect(bool zeroOrigin) const
{
    if (RenderTexture* texture = m_TargetTexture)
        return Rectf(0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight()));
    if (m_TargetColorBuffer != nullptr)
        return Rectf(0.0f, 0.0f, float(m_TargetColorBuffer->width), float(m_TargetColorBuffer->height));
    Rectf window = GetCameraManagerPtr() != nullptr ? GetCameraManager().GetWindowRect() : Rectf(0.0f, 0.0f, 128.0f, 128.0f);
    if (zeroOrigin)
        window.x = window.y = 0.0f;
    return window;
}

// Works from the settings and ignores a projection set by hand. Near 0.3 with a field of view of
// 90 gives a height of 0.6, and an aspect of 2 makes the width 1.2.
float Camera::GetNearPlaneWidth() const
{
    const float height = m_Orthographic ? 2.0f * m_OrthographicSize : 2.0f * m_NearClip * std::tan(Deg2Rad(m_FieldOfView) * 0.5f);
    return height * m_Aspect;
}

// Scales the normalized viewport to the target and cuts off what lies outside. On a target 800
// wide, x -0.25 with width 0.5 spans -200 to 200 and is cut to 0 to 200.
Rectf Camera::GetPixelRect(bool zeroOrigin) const
{
    const Rectf screen = GetScreenRect(zeroOrigin);
    const Rectf& v = m_NormalizedViewPortRect;
    const float xMin = std::max(screen.x + v.x * screen.width, screen.x);
    const float yMin = std::max(screen.y + v.y * screen.height, screen.y);
    const float xMax = std::min(screen.x + v.x * screen.width + v.width * screen.width, screen.x + screen.width);
    const float yMax = std::min(screen.y + v.y * screen.height + v.height * screen.height, screen.y + screen.height);
    // A viewport wholly outside gives a negative difference, which becomes a size of zero.
    return Rectf(xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin));
}

namespace
{
RectInt ZeroOriginPixelViewport(const Camera& camera) { return RectfToRectInt(camera.GetPixelRect(true)); }

// Maps the rectangle to 0..1 in x and y and passes z through as it is. Points outside give values
// beyond that range, which ScreenPointToRayInsideViewport relies on. The rectangle must have a
// nonzero width and height.
Vector3f ScreenToViewportIn(const Rectf& rect, const Vector3f& position)
{
    return Vector3f((position.x - rect.x) / rect.width, (position.y - rect.y) / rect.height, position.z);
}

// If the clip matrix has no inverse the identity takes its place, so callers work with defined
// numbers even though the points mean nothing then.
Matrix4x4f ClipToWorldOf(const Camera& camera)
{
    Matrix4x4f inverse;
    if (!InvertRemembered(tClipToWorld, camera.GetWorldToClipMatrix(), inverse))
        inverse.SetIdentity();
    return inverse;
}
} // namespace

// This and the other point conversions use the viewport with the window's own offset removed. They
// have to agree on that, or going to the screen and back would shift the point.
Vector3f Camera::WorldToScreenPoint(const Vector3f& position) const
{
    Vector3f screen(0.0f, 0.0f, 0.0f);
    CameraProject(position, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), ZeroOriginPixelViewport(*this), screen);
    return screen;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& position) const
{
    Vector3f world(0.0f, 0.0f, 0.0f);
    CameraUnProject(position, GetCameraToWorldMatrix(), ClipToWorldOf(*this), ZeroOriginPixelViewport(*this), world);
    return world;
}

// Goes by way of pixels, so 0 and 1 are the edges of the viewport after it was cut to the target,
// not those of the rectangle as it was set.
Vector3f Camera::WorldToViewportPoint(const Vector3f& position) const { return ScreenToViewportPoint(WorldToScreenPoint(position)); }

Vector3f Camera::ViewportToWorldPoint(const Vector3f& position) const { return ScreenToWorldPoint(ViewportToScreenPoint(position)); }

Vector3f Camera::ScreenToViewportPoint(const Vector3f& position) const { return ScreenToViewportIn(GetPixelRect(true), position); }

Vector3f Camera::ViewportToScreenPoint(const Vector3f& position) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f(rect.x + position.x * rect.width, rect.y + position.y * rect.height, position.z);
}

namespace
{
// The z of a screen point has no part in a ray, so it is zeroed before the call.
Ray ScreenPointToRayIn(const Camera& camera, const RectInt& viewport, const Vector3f& position)
{
    const Vector3f point(position.x, position.y, 0.0f);
    return CameraScreenPointToRay(point, camera.GetNear(), camera.GetCameraToWorldMatrix(), ClipToWorldOf(camera), viewport);
}
} // namespace

Ray Camera::ScreenPointToRay(const Vector3f& position) const { return ScreenPointToRayIn(*this, ZeroOriginPixelViewport(*this), position); }

// Points on the border count as inside. On false the ray is left as the caller passed it.
bool Camera::ScreenPointToRayInsideViewport(const Vector3f& position, Ray& ray) const
{
    const Rectf rect = GetPixelRect(true);
    const Vector3f viewport = ScreenToViewportIn(rect, position);
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
        return false;
    // Uses the rectangle of the test again, so the test and the ray cannot disagree about the
    // viewport.
    ray = ScreenPointToRayIn(*this, RectfToRectInt(rect), position);
    return true;
}

Ray Camera::ViewportPointToRay(const Vector3f& position) const { return ScreenPointToRay(ViewportToScreenPoint(position)); }

// While a texture other than the camera's own is being drawn to, such as one of the image
// filters', all of it is used; otherwise the camera's viewport within its target applies.
Rectf Camera::GetCurrentTargetRect() const
{
    RenderTexture* own = m_TargetTexture;
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != own)
        return Rectf(0.0f, 0.0f, float(m_CurrentTargetTexture->GetWidth()), float(m_CurrentTargetTexture->GetHeight()));
    return GetPixelRect(false);
}

void Camera::SetTargetTexture(RenderTexture* texture) { SetTargetBuffers(texture, nullptr, nullptr, nullptr); }

// Switches the camera to a texture, to bare buffers or back to the screen when all are null, then
// has the manager file it again. A camera that is not registered just stores the values.
void Camera::SetTargetBuffers(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth, RenderTexture* owner)
{
    RenderTexture* current = m_TargetTexture;
    // Setting the same texture again does nothing, whatever buffers come with it. If there is no
    // texture before or after, the buffers decide; a different owner alone is not taken as a
    // change.
    if (texture != nullptr && texture == current)
        return;
    if (texture == nullptr && current == nullptr && color == m_TargetColorBuffer && depth == m_TargetDepthBuffer)
        return;
    // Has to be read before the fields below are overwritten.
    const bool wasDrawingElsewhere = current != nullptr || m_TargetColorBuffer != nullptr || m_TargetDepthBuffer != nullptr;
    m_TargetTexture = PPtr<RenderTexture>(texture);
    m_TargetColorBuffer = color;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersOriginatingRT = owner;
    CameraManager* manager = GetCameraManagerPtr();
    if (manager == nullptr || !IsAddedToManager())
        return;
    // Asked before the removal, which may change the manager's current camera.
    const bool wasCurrent = manager->GetCurrentCamera() == this;
    manager->RemoveCamera(this);
    manager->AddCamera(this);
    if (wasCurrent && wasDrawingElsewhere)
        manager->SetCurrentCamera(this);
}

namespace
{
// Clears part of the bound target: the scissor confines the clear to the rectangle and is turned
// off afterwards, or later draws would be cut as well. Depth goes to 1, the far end, and stencil
// to 0.
void ClearInRect(uint32_t flags, const Rectf& rect, const ColorRGBAf& color)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    RectInt pixels = RectfToRectInt(rect);
    // The scissor counts rows the way the device does, so the flip comes before it is set.
    FlipRectForDevice(*device, pixels);
    device->SetScissorRect(pixels.x, pixels.y, int(pixels.width), int(pixels.height));
    const uint64_t start = GetAbsoluteTimeTicks();
    const float values[4] = {color.r, color.g, color.b, color.a};
    device->Clear(flags, values, 1.0f, 0);
    device->GetFrameStats().clearTime += GetAbsoluteTimeTicks() - start;
    device->DisableScissor();
}
} // namespace

void Camera::Clear()
{
    uint32_t flags = 0;
    switch (m_ClearFlags)
    {
        // The sky will paint over the color, so clearing depth and stencil is enough; without a
        // sky material the background color has to fill the target.
        case kSkybox: flags = GetSkyboxMaterial() != nullptr ? kGfxClearDepth | kGfxClearStencil : kGfxClearAll; break;
        case kSolidColor: flags = kGfxClearAll; break;
        case kDepthOnly: flags = kGfxClearDepth | kGfxClearStencil; break;
        default: break;
    }
    if (flags != 0)
        ClearInRect(flags, GetCurrentTargetRect(), m_BackGroundColor);
    // Follows the clear, which must not wipe out the sky. RenderSkybox returns at once in the
    // other clear modes.
    RenderSkybox();
}

// Clears without drawing a sky, which is why skybox mode clears color here as well.
void Camera::ClearNoSkybox(bool colorOnly)
{
    uint32_t flags = m_ClearFlags == kDepthOnly ? kGfxClearDepth | kGfxClearStencil : m_ClearFlags == kDontClear ? 0 : kGfxClearAll;
    // Keeps the color bit alone. In depth-only mode nothing is left and the method returns without
    // touching the target.
    if (colorOnly)
        flags &= kGfxClearColor;
    if (flags == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // The conversion treats the stored color as a gamma-space value and applies when rendering is
    // linear. Alpha is coverage, not color, and stays.
    if (GetActiveColorSpace() == kLinearColorSpace)
        color = ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
    ClearInRect(flags, GetCurrentTargetRect(), color);
}

// An enabled Skybox component beside the camera wins if it has a material; otherwise the scene's
// render settings decide. The result is null when neither gives one.
Material* Camera::GetSkyboxMaterial() const
{
    if (GameObject* gameObject = GetGameObjectPtr())
        if (const Skybox* own = GetComponent<Skybox>(*gameObject); own != nullptr && own->GetEnabled())
            if (Material* material = own->GetSkyboxMaterial())
                return material;
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags == kSkybox)
        ::RenderSkybox(GetSkyboxMaterial(), *this);
}

// Copies transform, layer and settings. The visible list, cull cache, intermediate renderers and
// render loop stay this camera's own: the destructor deletes the cache and the loop, so sharing
// those pointers would free them twice.
void Camera::CopyFrom(const Camera& other)
{
    Transform* mine = GetTransformPtr();
    Transform* theirs = other.GetTransformPtr();
    if (mine != nullptr && theirs != nullptr)
    {
        mine->SetLocalScale(theirs->GetLocalScale());
        mine->SetPosition(theirs->GetPosition());
        // Rounding can leave a rotation slightly off unit length, so it is normalized on the way.
        mine->SetRotation(NormalizeSafe(theirs->GetRotation()));
    }
    if (GetGameObjectPtr() != nullptr && other.GetGameObjectPtr() != nullptr)
        GetGameObjectPtr()->SetLayer(other.GetGameObjectPtr()->GetLayer());
    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_EventMask = other.m_EventMask;
    m_Depth = other.m_Depth;
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    m_OrthographicSize = other.m_OrthographicSize;
    m_FieldOfView = other.m_FieldOfView;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_Aspect = other.m_Aspect;
    // The matrices travel together with their dirty and implicit flags. Taking one without the
    // other could mark an outdated matrix as valid. This follows the transform changes above, so
    // the copied flags are the ones that last.
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    m_DirtyWorldToCameraMatrix = other.m_DirtyWorldToCameraMatrix;
    m_DirtyProjectionMatrix = other.m_DirtyProjectionMatrix;
    m_DirtyWorldToClipMatrix = other.m_DirtyWorldToClipMatrix;
    m_ImplicitWorldToCameraMatrix = other.m_ImplicitWorldToCameraMatrix;
    m_ImplicitProjectionMatrix = other.m_ImplicitProjectionMatrix;
    m_ImplicitAspect = other.m_ImplicitAspect;
    m_Orthographic = other.m_Orthographic;
    m_OcclusionCulling = other.m_OcclusionCulling;
    m_LayerCullSpherical = other.m_LayerCullSpherical;
    m_TargetTexture = other.m_TargetTexture;
    m_CurrentTargetTexture = other.m_CurrentTargetTexture;
    m_TargetColorBuffer = other.m_TargetColorBuffer;
    m_TargetDepthBuffer = other.m_TargetDepthBuffer;
    m_TargetBuffersOriginatingRT = other.m_TargetBuffersOriginatingRT;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_DepthTextureMode = other.m_DepthTextureMode;
    m_ClearStencilAfterLightingPass = other.m_ClearStencilAfterLightingPass;
    m_RenderingPath = other.m_RenderingPath;
    std::copy(other.m_LayerCullDistances, other.m_LayerCullDistances + 32, m_LayerCullDistances);
    m_TransparencySortMode = other.m_TransparencySortMode;
}

// ---------------------------------------------------------------------------------------------
// Culling

Camera::CullCache& Camera::GetCullCache()
{
    // Made at the first cull and kept until the camera is destroyed, so its list keeps its storage
    // from frame to frame.
    if (m_CullCache == nullptr)
        m_CullCache = new CullCache();
    return *m_CullCache;
}

// The renderers live in pool blocks: they go back to the pool, never to the heap.
void Camera::ClearIntermediateRenderers(size_t from) { ClearIntermediateRendererList(m_IntermediateRenderers, from); }

// With a force of 0, a disabled camera or one on an inactive object ends up with an empty list.
void Camera::StandaloneCull() { CustomCull(*this, 0, m_OcclusionCulling); }

// Fills this camera's visible list with what the culling camera sees. List, messages and
// intermediate renderers belong to this camera; the planes and distances come from the other one,
// which may be the same object.
void Camera::CustomCull(Camera& cullingCamera, int force, bool useOcclusionCulling)
{
    CullCache& cache = GetCullCache();
    // A cull of this camera already running keeps its list: the inner one is refused in Cull.
    if (!cache.inProgress)
        m_VisibleNodes.clear();
    // The list was emptied first, so a camera that cannot render shows nothing instead of the
    // nodes of an earlier frame.
    if (!IsValidToRender())
        return;
    AdjustRenderDepth(true);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
    {
        MessageData none;
        // Sent before the parameters are computed, so a script that moves the camera in its
        // handler affects this very cull.
        SendMessageFromComponent(*this, kOnPreCull, none);
    }
    CullingParameters parameters;
    cullingCamera.CalculateCullingParameters(parameters, useOcclusionCulling);
    // The managed terrains submit their patches to this camera's intermediate renderers.
    if (GetCullingMask() != 0)
        GetScriptingHost().CullAllTerrains(int(GetCullingMask()));
    bool cull;
    // On an active object an enabled camera or any nonzero force is enough. With an inactive or
    // missing object the force must be exactly 1, the value RenderFromScript passes.
    if (gameObject != nullptr && ::IsActive(*gameObject))
        cull = GetEnabled() || force != 0;
    else
        cull = force == 1;
    if (cull)
        Cull(cache, parameters, &m_IntermediateRenderers, m_VisibleNodes);
    AdjustRenderDepth(false);
}

// Collects planes, distances and level-of-detail inputs for one scene cull.
void Camera::CalculateCullingParameters(CullingParameters& parameters, bool useOcclusionCulling) const
{
    parameters.worldToClip = GetWorldToClipMatrix();
    parameters.position = GetPosition();
    Plane planes[6];
    float baseDistance = 0.0f;
    CalculateFrustumPlanes(planes, parameters.worldToClip, m_FarClip, baseDistance, false);
    // Sets the layer cull mode to none, so it has to run before the mode is chosen below.
    CalculateLODParameters(parameters, useOcclusionCulling, planes, 6);
    if (m_LayerCullSpherical)
    {
        // Spherical distances are handed over as they are, zeros included, since they are measured
        // from the camera position.
        std::copy(m_LayerCullDistances, m_LayerCullDistances + 32, parameters.layerCullDistances);
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        // Planar distances are offsets for a plane parallel to the far plane. For a camera at z =
        // -10 facing positive z the base is -10, so a layer distance of 50 gives 40: the layer
        // ends at z = 40, which is 50 units ahead.
        for (int layer = 0; layer < 32; ++layer)
            parameters.layerCullDistances[layer] =
                baseDistance + (m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip);
        parameters.layerCullMode = kLayerCullPlanar;
    }
}

// Fills in what does not depend on the camera's matrices and copies the caller's planes. Masks and
// scratch memory start out null.
void Camera::CalculateLODParameters(CullingParameters& parameters, bool useOcclusionCulling, const Plane* planes, int planeCount) const
{
    parameters.lodPosition = GetPosition();
    parameters.lodFieldOfView = m_FieldOfView;
    parameters.lodOrthoSize = m_OrthographicSize;
    parameters.lodOrthographic = m_Orthographic;
    // Planes beyond the room in the parameters are dropped, never written past the array.
    planeCount = std::min(planeCount, int(CullingParameters::kMaxPlanes));
    std::copy(planes, planes + planeCount, parameters.planes);
    parameters.planeCount = planeCount;
    parameters.layerCullMode = kLayerCullNone;
    parameters.layerMask = m_CullingMask;
    parameters.useOcclusion = useOcclusionCulling;
    parameters.lodMasks = nullptr;
    parameters.lodMaskCount = 0;
    parameters.occlusionScratch = nullptr;
}

// Takes six planes from the clip matrix, then usually replaces near and far with ones built from
// the camera's own settings. The base distance is chosen so that adding a distance to it gives the
// offset of the plane that far ahead.
void Camera::CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farDistance, float& baseDistance,
                                    bool keepMatrixPlanes) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    // With a view matrix set by hand the extracted planes stay. If the far plane's offset is 90
    // and the far distance 100, the base is -10 and adding 100 leads back to 90.
    if (!m_ImplicitWorldToCameraMatrix && !keepMatrixPlanes)
    {
        baseDistance = planes[kPlaneFrustumFar].m_Distance - farDistance;
        return;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    Vector3f axis = cameraToWorld.GetAxisZ();
    const float length = Magnitude(axis);
    // A collapsed axis becomes zero instead of being divided by almost nothing.
    axis = length > 1e-5f ? axis / length : Vector3f(0.0f, 0.0f, 0.0f);
    const float along = Dot(axis, position);
    // The axis points backwards. For a camera at z = -10 facing positive z it is (0, 0, -1) and
    // the position along it is 10; near 0.3 gives the plane z + 9.7, so what lies beyond z = -9.7
    // is kept.
    planes[kPlaneFrustumNear] = Plane(-axis, along - m_NearClip);
    planes[kPlaneFrustumFar] = Plane(axis, farDistance - along);
    baseDistance = -along;
}

// Runs one cull in a fixed order: collect the nodes, let scripts react, refresh what they moved,
// and then copy the transform info the render loop will read.
void Camera::Cull(CullCache& cache, CullingParameters& parameters, const IntermediateRendererList* intermediate,
                  std::vector<VisibleNode>& output)
{
    // The cache points at the output list of the running cull. A second cull started from a script
    // would redirect it halfway, so the inner call is refused.
    if (cache.inProgress)
    {
        ErrorString(kRecursiveCullingMessage);
        return;
    }
    AdjustRenderDepth(true);
    cache.inProgress = true;
    cache.output = &output;
    cache.willRenderObject.clear();
    RendererScene* scene = GetRendererScenePtr();
    cache.scene = scene;
    if (parameters.layerMask != 0 && scene != nullptr)
        scene->CullRenderers(parameters, &CameraCullCallback, &cache, intermediate);

    // Tells the scene that the output list still holds node handles while handlers run, since
    // those may add, move or remove renderers.
    if (scene != nullptr)
        scene->SetCullingInProgress(true);
    for (BaseRenderer* renderer : cache.willRenderObject)
    {
        // A renderer that is not a component, such as the draw-mesh one, has no game object to
        // send to.
        if (Component* component = dynamic_cast<Component*>(renderer))
        {
            // To every component of the renderer's game object: the scripts beside it handle it.
            MessageData none;
            SendMessageFromComponent(*component, kOnWillRenderObject, none);
        }
    }
    if (scene != nullptr)
        scene->SetCullingInProgress(false);

    // The scene's nodes copy their transform info from its arrays: a renderer moved by the scripts
    // above marked its node dirty, so the nodes are refreshed first. A node whose removal is
    // pending is no longer refreshed: its renderer gives the info, as do the intermediate ones.
    if (scene != nullptr)
        scene->UpdateDirtyNodes();
    for (VisibleNode& node : output)
    {
        const int handle = node.sceneHandle;
        // The handle was taken before the scripts ran and the scene may have moved nodes since. It
        // is used only if it is in range, not about to be removed and still names the same
        // renderer; otherwise the handle becomes -1 and the renderer supplies the info.
        if (handle >= 0 && scene != nullptr && handle < scene->GetNodeCount() && !scene->GetNode(handle).pendingRemoval &&
            scene->GetNode(handle).renderer == node.renderer)
            node.transformInfo = scene->GetTransformInfo(handle);
        else
        {
            node.sceneHandle = -1;
            node.transformInfo = node.renderer->GetTransformInfo();
        }
    }
    cache.scene = nullptr;
    cache.inProgress = false;
    AdjustRenderDepth(false);
}

// ---------------------------------------------------------------------------------------------
// Rendering

namespace
{
// Keeps a frame time within 0.005..0.2 seconds, so the reciprocals sent to shaders lie between 5
// and 200. A paused frame with delta 0 gives 0.005 and 200.
float ClampDelta(float d) { return d < 0.005f ? 0.005f : std::min(d, 0.2f); }

void SendCameraMessage(Camera& camera, const EngineMessage& message)
{
    if (camera.GetGameObjectPtr() == nullptr)
        return;
    MessageData none;
    SendMessageFromComponent(camera, message, none);
}
} // namespace

// Turns away settings that would give an empty picture or a division by zero: a viewport without
// area or wholly off the target, near not below far, or a lens value of almost zero. Culling and
// rendering both ask it first.
bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 1e-5f || v.height <= 1e-5f)
        return false;
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_NearClip >= m_FarClip)
        return false;
    // A negative size passes and mirrors the picture. The near distance is not checked further,
    // because an orthographic box may begin behind the camera.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    if (m_NearClip <= 0.0f)
        return false;
    return std::fabs(m_FieldOfView) >= 1e-6f;
}

bool Camera::CalculateUsingHDR() const
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!m_HDR || device == nullptr)
        return false;
    const int format = device->GetDefaultHDRRTFormat();
    if (format < 0 || format >= kRTFormatCount || !GetGraphicsCaps().supportsRenderTextureFormat[format])
        return false;
    QualitySettings* quality = GetQualitySettingsPtr();
    const int antiAliasing = quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
    // Asks for the resolved path, so a camera set to deferred lighting that falls back to forward
    // counts as forward, where anti-aliasing rules HDR out.
    return antiAliasing == 0 || GetRenderingPath() == kRenderPathPrePass;
}

// Resolves the wanted path to one the hardware and the camera can run, stepping down from deferred
// lighting to forward to vertex lighting. An orthographic camera set to deferred ends up with
// forward if the shader level is at least 20 and fragment programs exist.
int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
        path = GetPlayerSettingsIfExists() != nullptr ? GetPlayerSettingsIfExists()->m_RenderingPath : kRenderPathForward;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (path == kRenderPathPrePass)
    {
        if (caps.supportsDeferredLighting && !m_Orthographic && RenderTexture::IsEnabled())
            return kRenderPathPrePass;
        path = kRenderPathForward;
    }
    if (path == kRenderPathForward)
        return caps.shaderCaps >= 20 && caps.hasFragmentPrograms ? kRenderPathForward : kRenderPathVertex;
    return path;
}

void Camera::AddImageFilter(const ImageFilter& filter) { m_RenderLoop->imageFilters.AddImageFilter(filter); }

void Camera::RemoveImageFilter(const Behaviour* component, ImageFilter::RenderFunction render)
{
    m_RenderLoop->imageFilters.RemoveImageFilter(component, render);
}

ImageFilters& Camera::GetImageFilters() { return m_RenderLoop->imageFilters; }

namespace
{
// An anti-aliasing setting of 1 means one sample and counts as off.
bool MultiSamplingOn()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    return GetGraphicsCaps().hasMultiSample && quality != nullptr && quality->GetCurrent().antiAliasing > 1;
}
} // namespace

// Decides whether the scene is drawn into an intermediate texture for the image filters instead of
// straight to the target.
bool Camera::CalculateNeedsImageFilterTexture() const
{
    const ImageFilters& filters = m_RenderLoop->imageFilters;
    if (GetRenderingPath() == kRenderPathPrePass)
        return filters.HasFilters() || GetBlitCopyMaterial() != nullptr;
    // With multisampling the answer is no; NeedsScreenGrab then sends a camera without a target of
    // its own to the screen.
    if (MultiSamplingOn())
        return false;
    return !filters.GetOpaqueFilters().empty();
}

// True for a camera that must draw to the screen itself, either for multisampling or because its
// clear mode keeps the color already there. A target is recognized by its instance ID, so one that
// is not loaded counts as well.
bool Camera::NeedsScreenGrab(bool needsImageFilterTexture) const
{
    if (needsImageFilterTexture || m_TargetTexture.GetInstanceID() != 0 || m_TargetColorBuffer != nullptr ||
        m_TargetDepthBuffer != nullptr)
        return false;
    return MultiSamplingOn() || (m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor);
}

int Camera::CalculateAntiAliasingForTarget() const
{
    RenderTexture* target = m_TargetTexture;
    if (target != nullptr && GetGraphicsCaps().hasMultiSample && GetRenderingPath() != kRenderPathPrePass)
        return target->GetAntiAliasing();
    return 1;
}

// Chooses the target, publishes the viewport and sends matrices and constants to the device. The
// flags decide whether filters are prepared and the target is bound; the rest happens on each call
// with a device, which lets RenderFromScript use it to bring back an earlier camera's state.
void Camera::SetupRender(int renderFlags)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // Settled before the filters are prepared, because they are told whether to use HDR.
    m_UsingHDR = CalculateUsingHDR();
    ImageFilters& filters = m_RenderLoop->imageFilters;
    const bool needsFilterTexture = CalculateNeedsImageFilterTexture();
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsFilterTexture, m_UsingHDR, CalculateAntiAliasingForTarget());
    RenderTexture* target = m_TargetTexture;
    if (NeedsScreenGrab(needsFilterTexture))
        m_CurrentTargetTexture = nullptr;
    else
    {
        // Drawing starts in the filters' first target; the final flag asks for the last one
        // instead. Without a filter target the camera's own is used, which is null for the screen.
        RenderTexture* filterTarget =
            (renderFlags & kRenderFlagSetRenderTargetFinal) != 0 ? filters.GetLastTarget() : filters.GetFirstTarget();
        m_CurrentTargetTexture = filterTarget != nullptr ? filterTarget : target;
    }

    const RectInt pixelRect = RectfToRectInt(GetPixelRect(false));
    CameraManager* manager = GetCameraManagerPtr();
    if (manager != nullptr)
    {
        // These four numbers keep the window's offset and are not flipped for the device, unlike
        // the viewport set further down.
        int* current = manager->GetCurrentViewport();
        current[0] = pixelRect.x;
        current[1] = pixelRect.y;
        current[2] = pixelRect.width;
        current[3] = pixelRect.height;
    }

    if ((renderFlags & kRenderFlagSetRenderTarget) != 0)
    {
        // The cube face belongs to the camera's own texture; a filter's texture is bound with -1.
        if (m_CurrentTargetTexture != nullptr)
            RenderTexture::SetActive(m_CurrentTargetTexture, m_CurrentTargetTexture == target ? m_TargetCubeFace : -1);
        else if (m_TargetColorBuffer != nullptr || m_TargetDepthBuffer != nullptr)
        {
            // Treats the buffers' owner as the current target, so the viewport below covers that
            // whole texture.
            m_CurrentTargetTexture = m_TargetBuffersOriginatingRT;
            RenderSurfaceHandle color = m_TargetColorBuffer;
            int width = 0, height = 0;
            device->GetRenderSurfaceSize(color, width, height);
            SetRenderTargets(1, &color, m_TargetDepthBuffer, m_TargetBuffersOriginatingRT, width, height, -1, 0);
        }
        else
            RenderTexture::SetActive(nullptr);
        RectInt viewport = m_CurrentTargetTexture == nullptr ? pixelRect : RectfToRectInt(GetCurrentTargetRect());
        FlipRectForDevice(*device, viewport);
        device->SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }
    device->SetProjectionMatrix(GetProjectionMatrix());
    device->SetViewMatrix(GetWorldToCameraMatrix().GetPtr());
    // Comes after the target is bound, because the constants include the device's projection flip.
    SetCameraShaderProps();
}

// Sends the values that shaders read by name: camera position and matrices, time, clip distances
// and screen size. They describe this camera until another one sends its own.
void Camera::SetCameraShaderProps()
{
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = GetPosition();
    SetBuiltinVector(device, "_WorldSpaceCameraPos", position.x, position.y, position.z, 0.0f);
    Transform* transform = GetTransformPtr();
    // Taken from the transform and not from the view matrix: z is not flipped here, and a view
    // matrix set by hand has no influence.
    const Matrix4x4f worldToLocal = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity();
    Matrix4x4f localToWorld;
    Matrix4x4f::Invert(worldToLocal, localToWorld);
    SetBuiltinMatrix(device, "_WorldToCamera", worldToLocal);
    SetBuiltinMatrix(device, "_CameraToWorld", localToWorld);
    Matrix4x4f flipY;
    flipY.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
    GetGlobalProperties().SetMatrix(FastPropertyName("_Reflection"), (localToWorld * flipY).GetPtr());
    SetCameraWorldClipPlanes(device);

    TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    // At 10 seconds the four values are 0.5, 10, 20 and 30.
    SetBuiltinVector(device, "_Time", t / 20.0f, t, 2.0f * t, 3.0f * t);
    SetBuiltinVector(device, "_SinTime", std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    SetBuiltinVector(device, "_CosTime", std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    const float pi = float(kPI);
    SetBuiltinVector(device, "_PiTime", std::fmod(t, pi), std::fmod(2.0f * t, pi), std::fmod(3.0f * t, pi), std::fmod(4.0f * t, pi));
    const float d = ClampDelta(time != nullptr ? time->GetDeltaTime() : 0.0f);
    const float smooth = ClampDelta(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f);
    SetBuiltinVector(device, "vezer_DeltaTime", d, 1.0f / d, smooth, 1.0f / smooth);

    // Read from the projection in force, so a matrix set by hand also gives shaders its own clip
    // distances.
    const float zNear = GetProjectionNear(), zFar = GetProjectionFar();
    SetBuiltinVector(device, "_ProjectionParams", device.GetProjectionFlip() ? -1.0f : 1.0f, zNear, zFar, 1.0f / zFar);
    const Rectf screen = GetPixelRect(true);
    // The last two are one plus the size of a pixel: a width of 800 gives 1.00125.
    SetBuiltinVector(device, "_ScreenParams", screen.width, screen.height, 1.0f + 1.0f / screen.width, 1.0f + 1.0f / screen.height);
    const float farOverNear = zFar / zNear;
    // With these a shader turns a depth value d into a distance. For near 1 and far 100 the first
    // two are -99 and 100, and 1 / (-99d + 100) runs from 0.01 at d = 0 to 1 at d = 1, a fraction
    // of far; the last two give the distance itself, 1 to 100.
    SetBuiltinVector(device, "_ZBufferParams", 1.0f - farOverNear, farOverNear, (1.0f - farOverNear) / zFar, farOverNear / zFar);
    // Middle grey is 0.5 in gamma space; the sRGB curve makes that about 0.214 in linear space.
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? std::pow((0.5f + 0.055f) / 1.055f, 2.4f) : 0.5f;
    SetBuiltinVector(device, "vezer_ColorSpaceGrey", grey, grey, grey, 0.5f);
}

// The textures belong to the pool, so they are released to it and not deleted. The pointers are
// cleared even without a pool, which makes a second call harmless.
void Camera::CleanupDepthTextures()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr();
    for (RenderTexture** texture : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(*texture);
        *texture = nullptr;
    }
}

void Camera::RenderFlareLayer()
{
    GameObject* gameObject = GetGameObjectPtr();
    // The lookup by exact class ID is what allows the cast. Flares need an enabled flare layer,
    // while the render-object callbacks further down run without one.
    if (Behaviour* layer = gameObject != nullptr ? static_cast<Behaviour*>(GetComponentExact(*gameObject, kClassFlareLayer)) : nullptr)
        if (layer->GetEnabled())
            GetFlareManager().RenderFlares();
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->InvokeOnRenderObject();
}

void Camera::RenderGUILayer()
{
    GameObject* gameObject = GetGameObjectPtr();
    GUILayerRenderer* renderer = GetGUILayerRenderer();
    if (gameObject == nullptr || renderer == nullptr)
        return;
    if (Behaviour* layer = static_cast<Behaviour*>(GetComponentExact(*gameObject, kClassGUILayer)))
        if (layer->GetEnabled())
            renderer->RenderGUILayer(*layer);
}

// Draws one frame from the list the last cull left; it does not cull. A call from inside this
// camera's own rendering is refused with a warning, because both would share the render loop and
// the current target.
void Camera::Render(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    // Without a device nothing is drawn; the frame's draw-mesh renderers still go.
    if (GetGfxDevicePtr() == nullptr)
    {
        ClearIntermediateRenderers();
        return;
    }
    if (m_IsRendering)
    {
        WarningStringObject(kCameraRenderingNowMessage, GetInstanceID());
        return;
    }
    m_IsRendering = true;
    // A shader passed in differs from one stored on the camera: it silences the pre- and
    // post-render messages and leaves out the GUI layer.
    const bool explicitReplacement = replacementShader != nullptr;
    Shader* shader = replacementShader;
    std::string tag = replacementTag;
    if (!explicitReplacement)
    {
        shader = m_ReplacementShader;
        tag = m_ReplacementTag;
    }
    AdjustRenderDepth(true);
    const Vector3f position = GetPosition();
    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Moving 0.5 units in 0.02 seconds gives a velocity of 25 units per second. With almost no
    // time passed the factor is 1, which avoids a division by zero.
    const float inverseDelta = deltaTime > 1e-5f ? 1.0f / deltaTime : 1.0f;
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->SetCurrentCamera(this);
    // Comes before SetupRender, so that the camera's own target and matrices are the last ones set
    // when drawing starts.
    UpdateDepthTextures();
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(nullptr, explicitReplacement, shader, tag);
    // A disabled camera drawn without the standalone flag skips flares, image effects and the GUI
    // layer.
    const bool standalone = (renderFlags & kRenderFlagStandalone) != 0 || GetEnabled();
    if (standalone)
    {
        // Any replacement shader, passed in or stored, leaves out the flares.
        if (shader == nullptr)
            RenderFlareLayer();
        RenderImageEffects(*m_RenderLoop, m_TargetTexture, false);
    }
    // The filters are finished, so their textures must no longer count as the current target.
    m_CurrentTargetTexture = m_TargetTexture;
    m_IsRendering = false;
    if (standalone && (!explicitReplacement || shader == nullptr))
        RenderGUILayer();
    AdjustRenderDepth(false);
    // Waits until drawing is over, because the visible nodes may point at these renderers. They
    // last for one frame.
    ClearIntermediateRenderers();
    m_RenderLoop->ReleaseTempBuffers();
    CleanupDepthTextures();
}

// Sends the script messages around the drawing itself, which a callback can take over from the
// built-in render loop. Validity and device are checked again here, so it does not depend on
// Render having done so.
void Camera::DoRender(RenderCallback callback, bool explicitReplacement, Shader* replacementShader, const std::string& tag)
{
    if (!IsValidToRender() || GetGfxDevicePtr() == nullptr)
        return;
    if (!explicitReplacement)
        SendCameraMessage(*this, kOnPreRender);
    if (callback != nullptr)
        callback(*this, *m_RenderLoop, m_VisibleNodes, replacementShader, tag);
    else
        RunRenderLoop(*m_RenderLoop, GetRenderingPath(), m_VisibleNodes, false, replacementShader,
                      replacementShader != nullptr ? tag : std::string());
    if (!explicitReplacement)
        SendCameraMessage(*this, kOnPostRender);
    // Leaves normalization off for whatever draws next. The device is fetched again because
    // scripts may have run in between.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetNormalizationBackface(kNormalizationDisabled, false);
}

// Culls and draws this camera at once, also in the middle of another camera's frame. Unless a flag
// says otherwise, the current camera, target, viewport and matrices are put back afterwards.
void Camera::RenderFromScript(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    UpdatePendingRenderers();
    GfxDevice* device = GetGfxDevicePtr();
    CameraManager* manager = GetCameraManagerPtr();
    const bool restore = (renderFlags & kRenderFlagDontRestoreRenderState) == 0;
    int savedViewport[4] = {0, 0, 0, 0};
    int savedCamera = 0, savedTexture = 0;
    DeviceMatrices savedMatrices;
    if (restore && device != nullptr)
    {
        device->GetViewport(savedViewport);
        Camera* current = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
        // Camera and texture are remembered by instance ID and not by pointer: scripts run during
        // the cull and the render may destroy them, and the lookup afterwards then finds nothing.
        savedCamera = current != nullptr ? current->GetInstanceID() : 0;
        RenderTexture* active = RenderTexture::GetActive();
        savedTexture = active != nullptr ? active->GetInstanceID() : 0;
        SaveDeviceMatrices(*device, savedMatrices);
    }
    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    UpdateImplicitAspect();
    // The force of 1 culls even if the camera is disabled or its object inactive.
    CustomCull(*this, 1, m_OcclusionCulling);
    if (device == nullptr)
        return;
    GfxDeviceFrameScope frame(*device);
    if (!frame.IsUsable())
        return;
    // The standalone flag gives a disabled camera its flares, image effects and GUI layer too.
    Render(renderFlags | kRenderFlagStandalone, replacementShader, replacementTag);
    if (!restore)
        return;
    Camera* previous = savedCamera != 0 ? FindObjectByInstanceIDAs<Camera>(savedCamera) : nullptr;
    if (manager != nullptr)
        manager->SetCurrentCamera(previous);
    // With flags of 0 this sends the earlier camera's matrices and constants again but binds no
    // target. It has to come before the saved target, viewport and matrices are restored, since it
    // sets matrices of its own.
    if (previous != nullptr)
        previous->SetupRender(0);
    RenderTexture::SetActive(savedTexture != 0 ? FindObjectByInstanceIDAs<RenderTexture>(savedTexture) : nullptr);
    device->SetViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
    RestoreDeviceMatrices(*device, savedMatrices);
}

// Makes this the current camera and binds its target for drawing by hand. No filters are prepared
// and nothing is culled or cleared.
void Camera::SetupCurrent()
{
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->SetCurrentCamera(this);
    SetupRender(kRenderFlagStandalone | kRenderFlagSetRenderTarget);
}

// Draws the camera's sky whatever its clear mode says. It sets the matrices and clip planes
// itself, so no SetupRender is needed before it.
void RenderSkyboxForCamera(int clearDepth, Camera* camera)
{
    if (camera == nullptr)
        return;
    Material* material = camera->GetSkyboxMaterial();
    GfxDevice* device = GetGfxDevicePtr();
    if (material == nullptr || device == nullptr)
        return;
    device->SetProjectionMatrix(camera->GetProjectionMatrix());
    device->SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    SetCameraWorldClipPlanes(*device);
    // The color bit is left out, so the black passed along has no effect and the target's color
    // stays.
    if (clearDepth == 1)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device->Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    }
    RenderSkybox(material, *camera);
}

void RegisterCameraClassID()
{
    RegisterClassCallbacks(
        Camera::kClassID, [] { RegisterEngineClass<Camera>(); },
        [] {
            // This handler is what marks the view matrix dirty when the object moves; without it
            // the camera would go on using the matrix it first computed.
            RegisterMessageHandler(Camera::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
            RegisterBuiltinFieldRenames("Camera");
        },
        nullptr, nullptr);
}
