/*
 * Carries script calls on cameras over to the native Camera, CameraManager and ScreenManager.
 * Functions that act on one camera turn the wrapper into a native pointer through Self, and
 * without one they change nothing and answer zero, false or null. Two macros produce the plain
 * properties; the rest is written out because it passes structs, converts objects or checks
 * arguments. Refused arguments are logged, except for the layer distances, which raise a managed
 * exception. The table at the end binds the functions to their managed names.
 */
#include "Runtime/ExportGenerated/CameraBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// For the receiver only, since it uses the throwing conversion. Arguments that may be null go
// through ManagedWrapperToTyped instead.
Camera* Self(MonoObject* self) { return RequireNativeObject<Camera>(self); }

// Returns true when the pair is refused, after logging which half came from where. A null texture
// stands for the screen here, so two nulls pass, two textures pass, and one of each is refused.
bool RefuseMixedBuffers(const RenderTexture* color, const RenderTexture* depth)
{
    if (color != nullptr && depth == nullptr)
    {
        ErrorString("You're trying to set color buffer from the RenderTexture and depth buffer from the screen.");
        return true;
    }
    if (color == nullptr && depth != nullptr)
    {
        ErrorString("You're trying to set color buffer from the screen and depth buffer from the RenderTexture.");
        return true;
    }
    return false;
}
} // namespace

// The expression is pasted into the body and must use the local name camera. Its result is cast to
// the managed type, and without a camera the answer is that type's zero value, so 0, 0.0f or
// false.
#define VEZER_CAMERA_GETTER(type, name, expression) \
    type Camera_get_##name(MonoObject* self)        \
    {                                               \
        Camera* camera = Self(self);                \
        return camera != nullptr ? type(expression) : type(); \
    }
// The statement may use camera and value. It runs only when the conversion gave a camera, so it
// needs no test of its own.
#define VEZER_CAMERA_SETTER(type, name, statement) \
    void Camera_set_##name(MonoObject* self, type value) \
    {                                              \
        if (Camera* camera = Self(self))           \
            statement;                             \
    }

// Not each property comes as a pair. The actual rendering path and the pixel sizes can only be
// read, and hdr has just its setter here because its getter needs more than one expression.
// renderingPath reads the setting, actualRenderingPath the path that GetRenderingPath returns, so
// the two can differ. Masks are ints on the managed side and are converted to unsigned before they
// are set: -1 becomes 0xFFFFFFFF, every bit on. Booleans are compared with 0 so that any nonzero
// value counts as true.
VEZER_CAMERA_GETTER(float, fieldOfView, camera->GetFov())
VEZER_CAMERA_SETTER(float, fieldOfView, camera->SetFov(value))
VEZER_CAMERA_GETTER(float, nearClipPlane, camera->GetNear())
VEZER_CAMERA_SETTER(float, nearClipPlane, camera->SetNear(value))
VEZER_CAMERA_GETTER(float, farClipPlane, camera->GetFar())
VEZER_CAMERA_SETTER(float, farClipPlane, camera->SetFar(value))
VEZER_CAMERA_GETTER(int, renderingPath, camera->GetRenderingPathSetting())
VEZER_CAMERA_SETTER(int, renderingPath, camera->SetRenderingPath(value))
VEZER_CAMERA_GETTER(int, actualRenderingPath, camera->GetRenderingPath())
VEZER_CAMERA_SETTER(ManagedBoolean, hdr, camera->SetHDR(value != 0))
VEZER_CAMERA_GETTER(float, orthographicSize, camera->GetOrthographicSize())
VEZER_CAMERA_SETTER(float, orthographicSize, camera->SetOrthographicSize(value))
VEZER_CAMERA_GETTER(ManagedBoolean, orthographic, camera->GetOrthographic())
VEZER_CAMERA_SETTER(ManagedBoolean, orthographic, camera->SetOrthographic(value != 0))
VEZER_CAMERA_GETTER(int, transparencySortMode, camera->GetTransparencySortMode())
VEZER_CAMERA_SETTER(int, transparencySortMode, camera->SetTransparencySortMode(value))
VEZER_CAMERA_GETTER(float, depth, camera->GetDepth())
VEZER_CAMERA_SETTER(float, depth, camera->SetDepth(value))
VEZER_CAMERA_GETTER(float, aspect, camera->GetAspect())
VEZER_CAMERA_SETTER(float, aspect, camera->SetAspect(value))
VEZER_CAMERA_GETTER(int, cullingMask, camera->GetCullingMask())
VEZER_CAMERA_SETTER(int, cullingMask, camera->SetCullingMask(uint32_t(value)))
VEZER_CAMERA_GETTER(int, eventMask, camera->GetEventMask())
VEZER_CAMERA_SETTER(int, eventMask, camera->SetEventMask(uint32_t(value)))
VEZER_CAMERA_GETTER(float, pixelWidth, camera->GetPixelRect(true).width)
VEZER_CAMERA_GETTER(float, pixelHeight, camera->GetPixelRect(true).height)
VEZER_CAMERA_GETTER(int, clearFlags, camera->GetClearFlags())
VEZER_CAMERA_SETTER(int, clearFlags, camera->SetClearFlags(value))
VEZER_CAMERA_GETTER(ManagedBoolean, useOcclusionCulling, camera->GetUseOcclusionCulling())
VEZER_CAMERA_SETTER(ManagedBoolean, useOcclusionCulling, camera->SetUseOcclusionCulling(value != 0))
VEZER_CAMERA_GETTER(ManagedBoolean, layerCullSpherical, camera->GetLayerCullSpherical())
VEZER_CAMERA_SETTER(ManagedBoolean, layerCullSpherical, camera->SetLayerCullSpherical(value != 0))
VEZER_CAMERA_GETTER(int, depthTextureMode, camera->GetDepthTextureMode())
VEZER_CAMERA_SETTER(int, depthTextureMode, camera->SetDepthTextureMode(value))
VEZER_CAMERA_GETTER(ManagedBoolean, clearStencilAfterLightingPass, camera->GetClearStencilAfterLightingPass())
VEZER_CAMERA_SETTER(ManagedBoolean, clearStencilAfterLightingPass, camera->SetClearStencilAfterLightingPass(value != 0))

#undef VEZER_CAMERA_GETTER
#undef VEZER_CAMERA_SETTER

ManagedBoolean Camera_get_hdr(MonoObject* self)
{
    // Tells whether HDR can take effect now, not just whether it was asked for: a script may set
    // hdr to true and read back false.
    Camera* camera = Self(self);
    // The capability test comes after the camera's own flag and applies to the half-float format,
    // without which the answer is false on this device.
    if (camera == nullptr || !camera->GetHDR() || !GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
        return false;
    // Missing quality settings count as no antialiasing and so do not turn HDR off.
    QualitySettings* quality = GetQualitySettingsPtr();
    const bool antiAliased = quality != nullptr && quality->GetCurrent().antiAliasing > 0;
    // Antialiasing rules HDR out except on the prepass path. With antiAliasing at 4 a camera on
    // another path answers false, with 0 it answers true. The resolved path is used here, not the
    // setting.
    return !antiAliased || camera->GetRenderingPath() == Camera::kRenderPathPrePass;
}

void Camera_INTERNAL_get_backgroundColor(MonoObject* self, ColorRGBAf* value)
{
    // Struct getters write through a pointer. When the conversion gives no camera the target keeps
    // its old content, so no zero value is delivered as in the macro getters.
    if (Camera* camera = Self(self))
        *value = camera->GetBackgroundColor();
}

void Camera_INTERNAL_set_backgroundColor(MonoObject* self, const ColorRGBAf* value)
{
    if (Camera* camera = Self(self))
        camera->SetBackgroundColor(*value);
}

void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    // This pair works with the normalized viewport rectangle, the pixelRect pair below with the
    // one in pixels.
    if (Camera* camera = Self(self))
        *value = camera->GetNormalizedViewportRect();
}

void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    if (Camera* camera = Self(self))
        camera->SetNormalizedViewportRect(*value);
}

void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    // Asks with the same argument as pixelWidth and pixelHeight, so the three agree with each
    // other.
    if (Camera* camera = Self(self))
        *value = camera->GetPixelRect(true);
}

void Camera_INTERNAL_set_pixelRect(MonoObject* self, const Rectf* value)
{
    if (Camera* camera = Self(self))
        camera->SetPixelRect(*value);
}

MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ObjectToManagedWrapper(camera->GetTargetTexture()) : nullptr;
}

void Camera_set_targetTexture(MonoObject* self, MonoObject* texture)
{
    // A null texture is a legal value and is handed on as null, which is why the throwing
    // conversion is used for the camera alone.
    if (Camera* camera = Self(self))
        camera->SetTargetTexture(ManagedWrapperToTyped<RenderTexture>(texture));
}

void Camera_SetTargetBuffersImpl(MonoObject* self, const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth)
{
    // Handles from scripts are only used when they are surfaces of the texture the buffer names;
    // screen buffers stand for the back buffer whatever handle they carry.
    bool colorValid = false;
    bool depthValid = false;
    // A null texture has two meanings: the screen, or a buffer that could not be matched. The
    // separate flag tells them apart, so it must be looked at before the pointer is.
    RenderTexture* colorTexture = ResolveRenderBuffer(*color, colorValid);
    RenderTexture* depthTexture = ResolveRenderBuffer(*depth, depthValid);
    // Has to stand before the handles are used below, because a handle whose texture has given up
    // its surfaces must not reach the device.
    if (!colorValid || !depthValid)
    {
        ErrorString("Camera.SetTargetBuffers: a RenderBuffer does not belong to its RenderTexture (was it released?)");
        return;
    }
    // For a screen buffer the script's handle is dropped and null goes on in its place.
    const RenderSurfaceHandle colorSurface = colorTexture != nullptr ? static_cast<RenderSurfaceHandle>(color->bufferHandle) : nullptr;
    const RenderSurfaceHandle depthSurface = depthTexture != nullptr ? static_cast<RenderSurfaceHandle>(depth->bufferHandle) : nullptr;
    int colorWidth = 0, colorHeight = 0, depthWidth = 0, depthHeight = 0;
    // Without a device the four sizes stay 0, compare equal, and the size check lets the call
    // through.
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        device->GetRenderSurfaceSize(colorSurface, colorWidth, colorHeight);
        device->GetRenderSurfaceSize(depthSurface, depthWidth, depthHeight);
    }
    // Width and height must both match: a 512x512 colour buffer with a 512x256 depth buffer is
    // refused because 512 differs from 256.
    if (colorWidth != depthWidth || colorHeight != depthHeight)
    {
        ErrorString("Camera.SetTargetBuffers can only accept RenderBuffers with same ext.");
        return;
    }
    // Runs after the size check, so a mix of screen and texture with unequal sizes is reported as
    // a size error, and only a mix of equal sizes gets the message about mixing.
    if (RefuseMixedBuffers(colorTexture, depthTexture))
        return;
    // The camera is converted last, so faulty buffers are reported before a bad receiver is. By
    // now the two textures are both null or both set, which is why handing over the colour texture
    // is enough to tell the cases apart.
    if (Camera* camera = Self(self))
        camera->SetTargetBuffers(nullptr, colorSurface, depthSurface, colorTexture);
}

void Camera_INTERNAL_get_cameraToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    // This matrix can only be read from scripts; the opposite direction below has a setter and a
    // reset as well.
    if (Camera* camera = Self(self))
        *value = camera->GetCameraToWorldMatrix();
}

void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Camera* camera = Self(self))
        *value = camera->GetWorldToCameraMatrix();
}

void Camera_INTERNAL_set_worldToCameraMatrix(MonoObject* self, const Matrix4x4f* value)
{
    // Takes the matrix as given, with no check that it can be inverted.
    if (Camera* camera = Self(self))
        camera->SetWorldToCameraMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->ResetWorldToCameraMatrix();
}

void Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Camera* camera = Self(self))
        *value = camera->GetProjectionMatrix();
}

void Camera_INTERNAL_set_projectionMatrix(MonoObject* self, const Matrix4x4f* value)
{
    if (Camera* camera = Self(self))
        camera->SetProjectionMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->ResetProjectionMatrix();
}

void Camera_INTERNAL_CALL_ResetAspect(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->ResetAspect();
}

void Camera_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    if (Camera* camera = Self(self))
        *value = camera->GetVelocity();
}

Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    // The six point conversions share this form: the position comes in by pointer, the result goes
    // out by value, and a missing camera gives the zero vector. A script cannot tell that from a
    // real result of (0, 0, 0) except by the exception raised in the conversion.
    return camera != nullptr ? camera->WorldToScreenPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->WorldToViewportPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->ViewportToWorldPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->ScreenToWorldPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->ScreenToViewportPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ViewportToScreenPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->ViewportToScreenPoint(*position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Ray Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    // Both ray functions return a default-constructed Ray when there is no camera.
    return camera != nullptr ? camera->ViewportPointToRay(*position) : Ray();
}

Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->ScreenPointToRay(*position) : Ray();
}

MonoObject* Camera_get_main()
{
    // The main camera is searched for on each call and not remembered, so a changed tag or enabled
    // state shows at once, at the cost of a tag search each time.
    std::vector<GameObject*> tagged;
    GameObjectFindGameObjectsWithTag(kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        // The cast is unchecked and relies on the lookup by the exact class ID, which can only
        // hand back a Camera or null.
        auto* camera = static_cast<Camera*>(GetComponentExact(*gameObject, Camera::kClassID));
        // Tagged objects without a camera, or with a disabled one, are passed over. If the first
        // of three tagged objects has none and the second is disabled, the third is returned; with
        // several enabled ones the first in search order wins.
        if (camera != nullptr && camera->GetEnabled())
            return ObjectToManagedWrapper(camera);
    }
    return nullptr;
}

MonoObject* Camera_get_current()
{
    CameraManager* manager = GetCameraManagerPtr();
    // Without a manager the answer is null, so scripts may ask before cameras exist.
    return manager != nullptr ? ObjectToManagedWrapper(manager->GetCurrentCamera()) : nullptr;
}

MonoArray* Camera_get_allCameras()
{
    std::vector<Camera*> cameras;
    if (CameraManager* manager = GetCameraManagerPtr())
    {
        // On-screen cameras come first and off-screen ones follow, so two of the former and one of
        // the latter give the off-screen camera index 2.
        cameras = manager->GetOnscreenCameras();
        // Held in a local so that begin and end below belong to the same vector.
        const std::vector<Camera*> offscreen = manager->GetOffscreenCameras();
        cameras.insert(cameras.end(), offscreen.begin(), offscreen.end());
    }
    ScriptingManager* scripting = GetScriptingManager();
    // The array is typed with the managed camera class, which needs the scripting manager; if no
    // array can be made the script gets null. A missing camera manager alone leads to an array of
    // length 0.
    MonoArray* array = NewManagedArray(scripting != nullptr ? scripting->GetWellKnownClasses().camera : nullptr, int(cameras.size()));
    if (array == nullptr)
        return nullptr;
    // Stored with the write barrier, since the array holds references on the managed heap.
    for (size_t i = 0; i < cameras.size(); ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(cameras[i]));
    return array;
}

float Camera_GetScreenWidth()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // A static call with no camera involved: the size is that of the screen, not of a viewport,
    // and 0 without a screen manager.
    return screen != nullptr ? float(screen->GetWidth()) : 0.0f;
}

float Camera_GetScreenHeight()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? float(screen->GetHeight()) : 0.0f;
}

void Camera_DoClear(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->Clear();
}

void Camera_Render(MonoObject* self)
{
    // The null shader and empty tag mean a render with the objects' own shaders; the other two
    // render calls differ from this one just in the flags or in these arguments.
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
}

void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    // A null shader is not refused but passed on, which makes the shader argument the same as in
    // Camera_Render. The replacement holds for this one render and is not stored through
    // SetReplacementShader.
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, ManagedWrapperToTyped<Shader>(shader),
                               ManagedStringToEngineString(replacementTag));
}

void Camera_RenderDontRestore(MonoObject* self)
{
    // Adds a flag to the one used by Camera_Render, so the render state set up for this camera is
    // left in place afterwards for the caller.
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreRenderState, nullptr, std::string());
}

void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return;
    // A null shader is accepted and clears the replacement, as
    // Camera_INTERNAL_CALL_ResetReplacementShader does.
    Shader* replacement = ManagedWrapperToTyped<Shader>(shader);
    // The camera is given the shader's instance ID and not its pointer, so it holds no pointer
    // that could outlive the shader. An ID of 0 stands for no shader.
    camera->SetReplacementShader(replacement != nullptr ? replacement->GetInstanceID() : 0,
                                 ManagedStringToEngineString(replacementTag));
}

void Camera_INTERNAL_CALL_ResetReplacementShader(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->SetReplacementShader(0, std::string());
}

void Camera_SetupCurrent(MonoObject* camera)
{
    CameraManager* manager = GetCameraManagerPtr();
    // Null is meaningful here, so the argument does not go through Self and nothing is raised for
    // it.
    Camera* current = ManagedWrapperToTyped<Camera>(camera);
    // Done for null too, which clears the current camera. It precedes SetupRender, so the manager
    // already names this camera while its state is being set up.
    if (manager != nullptr)
        manager->SetCurrentCamera(current);
    // With a camera its render target and state are set up, but nothing is drawn. Without one the
    // active render texture is cleared, which sends later drawing to the screen.
    if (current != nullptr)
        current->SetupRender(Camera::kRenderFlagSetRenderTarget);
    else
        RenderTexture::SetActive(nullptr);
}

ManagedBoolean Camera_Internal_RenderToCubemapRT(MonoObject* self, MonoObject* cubemap, int faceMask)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return false;
    RenderTexture* texture = ManagedWrapperToTyped<RenderTexture>(cubemap);
    // The missing target is logged and answered with false, not raised, so a script has to look at
    // the result. The face mask is handed on as it is.
    if (texture == nullptr)
    {
        ErrorString("Cubemap must not be null");
        return false;
    }
    return camera->RenderToCubemap(texture, faceMask);
}

ManagedBoolean Camera_Internal_RenderToCubemapTexture(MonoObject* self, MonoObject* cubemap, int faceMask)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return false;
    // Differs from the render texture version only in the type converted to, which selects the
    // other RenderToCubemap overload.
    Cubemap* texture = ManagedWrapperToTyped<Cubemap>(cubemap);
    if (texture == nullptr)
    {
        ErrorString("Cubemap must not be null");
        return false;
    }
    return camera->RenderToCubemap(texture, faceMask);
}

MonoArray* Camera_get_layerCullDistances(MonoObject* self)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return nullptr;
    // A new array on each call: a script that changes an element must assign the array back for
    // the camera to see it.
    MonoArray* array = NewManagedArray(mono_get_single_class(), 32);
    if (array != nullptr)
        std::memcpy(ManagedArrayElement<float>(array, 0), camera->GetLayerCullDistances(), 32 * sizeof(float));
    return array;
}

void Camera_set_layerCullDistances(MonoObject* self, MonoArray* distances)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return;
    // The checks run in this order because the length can only be read from an array that exists.
    // Both failures raise and return, leaving the camera's distances as they were.
    if (distances == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return;
    }
    // Only a plain pointer to the first element is passed on below, without a length, so the count
    // must be settled here. An array of 31 is refused, and so is one of 33.
    if (ManagedArrayLength(distances) != 32)
    {
        RaiseVezerException(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    camera->SetLayerCullDistances(ManagedArrayElement<float>(distances, 0));
}

void Camera_CopyFrom(MonoObject* self, MonoObject* other)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return;
    Camera* source = ManagedWrapperToTyped<Camera>(other);
    // A missing source is logged and the receiver stays unchanged, while a missing receiver has
    // already been dealt with by Self.
    if (source == nullptr)
    {
        ErrorString("Camera to copy from must not be null");
        return;
    }
    camera->CopyFrom(*source);
}

ManagedBoolean Camera_IsFiltered(MonoObject*, MonoObject*) { return true; }

namespace
{
// The getters and setters made by the macros appear here under their generated names, so a new
// property needs both a macro line above and an entry in this table. Names must match the managed
// declarations exactly, including the INTERNAL_ and INTERNAL_CALL_ prefixes used for calls that
// pass structs by pointer.
const InternalCallEntry kCameraCallEntries[] = {
    // VezerEngine.Camera
    {"VezerEngine.Camera::get_fieldOfView", VEZER_ICALL(Camera_get_fieldOfView)},
    {"VezerEngine.Camera::set_fieldOfView", VEZER_ICALL(Camera_set_fieldOfView)},
    {"VezerEngine.Camera::get_nearClipPlane", VEZER_ICALL(Camera_get_nearClipPlane)},
    {"VezerEngine.Camera::set_nearClipPlane", VEZER_ICALL(Camera_set_nearClipPlane)},
    {"VezerEngine.Camera::get_farClipPlane", VEZER_ICALL(Camera_get_farClipPlane)},
    {"VezerEngine.Camera::set_farClipPlane", VEZER_ICALL(Camera_set_farClipPlane)},
    {"VezerEngine.Camera::get_renderingPath", VEZER_ICALL(Camera_get_renderingPath)},
    {"VezerEngine.Camera::set_renderingPath", VEZER_ICALL(Camera_set_renderingPath)},
    {"VezerEngine.Camera::get_actualRenderingPath", VEZER_ICALL(Camera_get_actualRenderingPath)},
    {"VezerEngine.Camera::get_hdr", VEZER_ICALL(Camera_get_hdr)},
    {"VezerEngine.Camera::set_hdr", VEZER_ICALL(Camera_set_hdr)},
    {"VezerEngine.Camera::get_orthographicSize", VEZER_ICALL(Camera_get_orthographicSize)},
    {"VezerEngine.Camera::set_orthographicSize", VEZER_ICALL(Camera_set_orthographicSize)},
    {"VezerEngine.Camera::get_orthographic", VEZER_ICALL(Camera_get_orthographic)},
    {"VezerEngine.Camera::set_orthographic", VEZER_ICALL(Camera_set_orthographic)},
    {"VezerEngine.Camera::get_transparencySortMode", VEZER_ICALL(Camera_get_transparencySortMode)},
    {"VezerEngine.Camera::set_transparencySortMode", VEZER_ICALL(Camera_set_transparencySortMode)},
    {"VezerEngine.Camera::get_depth", VEZER_ICALL(Camera_get_depth)},
    {"VezerEngine.Camera::set_depth", VEZER_ICALL(Camera_set_depth)},
    {"VezerEngine.Camera::get_aspect", VEZER_ICALL(Camera_get_aspect)},
    {"VezerEngine.Camera::set_aspect", VEZER_ICALL(Camera_set_aspect)},
    {"VezerEngine.Camera::get_cullingMask", VEZER_ICALL(Camera_get_cullingMask)},
    {"VezerEngine.Camera::set_cullingMask", VEZER_ICALL(Camera_set_cullingMask)},
    {"VezerEngine.Camera::get_eventMask", VEZER_ICALL(Camera_get_eventMask)},
    {"VezerEngine.Camera::set_eventMask", VEZER_ICALL(Camera_set_eventMask)},
    {"VezerEngine.Camera::INTERNAL_get_backgroundColor", VEZER_ICALL(Camera_INTERNAL_get_backgroundColor)},
    {"VezerEngine.Camera::INTERNAL_set_backgroundColor", VEZER_ICALL(Camera_INTERNAL_set_backgroundColor)},
    {"VezerEngine.Camera::INTERNAL_get_rect", VEZER_ICALL(Camera_INTERNAL_get_rect)},
    {"VezerEngine.Camera::INTERNAL_set_rect", VEZER_ICALL(Camera_INTERNAL_set_rect)},
    {"VezerEngine.Camera::INTERNAL_get_pixelRect", VEZER_ICALL(Camera_INTERNAL_get_pixelRect)},
    {"VezerEngine.Camera::INTERNAL_set_pixelRect", VEZER_ICALL(Camera_INTERNAL_set_pixelRect)},
    {"VezerEngine.Camera::get_targetTexture", VEZER_ICALL(Camera_get_targetTexture)},
    {"VezerEngine.Camera::set_targetTexture", VEZER_ICALL(Camera_set_targetTexture)},
    {"VezerEngine.Camera::SetTargetBuffersImpl", VEZER_ICALL(Camera_SetTargetBuffersImpl)},
    {"VezerEngine.Camera::get_pixelWidth", VEZER_ICALL(Camera_get_pixelWidth)},
    {"VezerEngine.Camera::get_pixelHeight", VEZER_ICALL(Camera_get_pixelHeight)},
    {"VezerEngine.Camera::INTERNAL_get_cameraToWorldMatrix", VEZER_ICALL(Camera_INTERNAL_get_cameraToWorldMatrix)},
    {"VezerEngine.Camera::INTERNAL_get_worldToCameraMatrix", VEZER_ICALL(Camera_INTERNAL_get_worldToCameraMatrix)},
    {"VezerEngine.Camera::INTERNAL_set_worldToCameraMatrix", VEZER_ICALL(Camera_INTERNAL_set_worldToCameraMatrix)},
    {"VezerEngine.Camera::INTERNAL_CALL_ResetWorldToCameraMatrix", VEZER_ICALL(Camera_INTERNAL_CALL_ResetWorldToCameraMatrix)},
    {"VezerEngine.Camera::INTERNAL_get_projectionMatrix", VEZER_ICALL(Camera_INTERNAL_get_projectionMatrix)},
    {"VezerEngine.Camera::INTERNAL_set_projectionMatrix", VEZER_ICALL(Camera_INTERNAL_set_projectionMatrix)},
    {"VezerEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix", VEZER_ICALL(Camera_INTERNAL_CALL_ResetProjectionMatrix)},
    {"VezerEngine.Camera::INTERNAL_CALL_ResetAspect", VEZER_ICALL(Camera_INTERNAL_CALL_ResetAspect)},
    {"VezerEngine.Camera::INTERNAL_get_velocity", VEZER_ICALL(Camera_INTERNAL_get_velocity)},
    {"VezerEngine.Camera::get_clearFlags", VEZER_ICALL(Camera_get_clearFlags)},
    {"VezerEngine.Camera::set_clearFlags", VEZER_ICALL(Camera_set_clearFlags)},
    {"VezerEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", VEZER_ICALL(Camera_INTERNAL_CALL_WorldToScreenPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", VEZER_ICALL(Camera_INTERNAL_CALL_WorldToViewportPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", VEZER_ICALL(Camera_INTERNAL_CALL_ViewportToWorldPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", VEZER_ICALL(Camera_INTERNAL_CALL_ScreenToWorldPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", VEZER_ICALL(Camera_INTERNAL_CALL_ScreenToViewportPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_ViewportToScreenPoint", VEZER_ICALL(Camera_INTERNAL_CALL_ViewportToScreenPoint)},
    {"VezerEngine.Camera::INTERNAL_CALL_ViewportPointToRay", VEZER_ICALL(Camera_INTERNAL_CALL_ViewportPointToRay)},
    {"VezerEngine.Camera::INTERNAL_CALL_ScreenPointToRay", VEZER_ICALL(Camera_INTERNAL_CALL_ScreenPointToRay)},
    {"VezerEngine.Camera::get_main", VEZER_ICALL(Camera_get_main)},
    {"VezerEngine.Camera::get_current", VEZER_ICALL(Camera_get_current)},
    {"VezerEngine.Camera::get_allCameras", VEZER_ICALL(Camera_get_allCameras)},
    {"VezerEngine.Camera::GetScreenWidth", VEZER_ICALL(Camera_GetScreenWidth)},
    {"VezerEngine.Camera::GetScreenHeight", VEZER_ICALL(Camera_GetScreenHeight)},
    {"VezerEngine.Camera::DoClear", VEZER_ICALL(Camera_DoClear)},
    {"VezerEngine.Camera::Render", VEZER_ICALL(Camera_Render)},
    {"VezerEngine.Camera::RenderWithShader", VEZER_ICALL(Camera_RenderWithShader)},
    {"VezerEngine.Camera::RenderDontRestore", VEZER_ICALL(Camera_RenderDontRestore)},
    {"VezerEngine.Camera::SetReplacementShader", VEZER_ICALL(Camera_SetReplacementShader)},
    {"VezerEngine.Camera::INTERNAL_CALL_ResetReplacementShader", VEZER_ICALL(Camera_INTERNAL_CALL_ResetReplacementShader)},
    {"VezerEngine.Camera::get_useOcclusionCulling", VEZER_ICALL(Camera_get_useOcclusionCulling)},
    {"VezerEngine.Camera::set_useOcclusionCulling", VEZER_ICALL(Camera_set_useOcclusionCulling)},
    {"VezerEngine.Camera::SetupCurrent", VEZER_ICALL(Camera_SetupCurrent)},
    {"VezerEngine.Camera::Internal_RenderToCubemapRT", VEZER_ICALL(Camera_Internal_RenderToCubemapRT)},
    {"VezerEngine.Camera::Internal_RenderToCubemapTexture", VEZER_ICALL(Camera_Internal_RenderToCubemapTexture)},
    {"VezerEngine.Camera::get_layerCullDistances", VEZER_ICALL(Camera_get_layerCullDistances)},
    {"VezerEngine.Camera::set_layerCullDistances", VEZER_ICALL(Camera_set_layerCullDistances)},
    {"VezerEngine.Camera::get_layerCullSpherical", VEZER_ICALL(Camera_get_layerCullSpherical)},
    {"VezerEngine.Camera::set_layerCullSpherical", VEZER_ICALL(Camera_set_layerCullSpherical)},
    {"VezerEngine.Camera::CopyFrom", VEZER_ICALL(Camera_CopyFrom)},
    {"VezerEngine.Camera::get_depthTextureMode", VEZER_ICALL(Camera_get_depthTextureMode)},
    {"VezerEngine.Camera::set_depthTextureMode", VEZER_ICALL(Camera_set_depthTextureMode)},
    {"VezerEngine.Camera::get_clearStencilAfterLightingPass", VEZER_ICALL(Camera_get_clearStencilAfterLightingPass)},
    {"VezerEngine.Camera::set_clearStencilAfterLightingPass", VEZER_ICALL(Camera_set_clearStencilAfterLightingPass)},
    {"VezerEngine.Camera::IsFiltered", VEZER_ICALL(Camera_IsFiltered)},
};
} // namespace

// Built from the array above, whose length it takes from the array's type, so entries can be added
// without updating a count.
const InternalCallTable kCameraInternalCalls = kCameraCallEntries;
