#include "Runtime/ExportGenerated/CameraBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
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
Camera* Self(MonoObject* self) { return RequireNativeObject<Camera>(self); }

RectInt PixelViewport(const Camera& camera) { return RectfToRectInt(camera.GetPixelRect(true)); }

Vector3f WorldToScreen(const Camera& camera, const Vector3f& position)
{
    Vector3f screen(0.0f, 0.0f, 0.0f);
    CameraProject(position, camera.GetCameraToWorldMatrix(), camera.GetWorldToClipMatrix(), PixelViewport(camera), screen);
    return screen;
}

Matrix4x4f ClipToWorld(const Camera& camera)
{
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert(camera.GetWorldToClipMatrix(), inverse))
        inverse.SetIdentity();
    return inverse;
}

Vector3f ScreenToWorld(const Camera& camera, const Vector3f& position)
{
    Vector3f world(0.0f, 0.0f, 0.0f);
    CameraUnProject(position, camera.GetCameraToWorldMatrix(), ClipToWorld(camera), PixelViewport(camera), world);
    return world;
}

Vector3f ViewportToScreen(const Camera& camera, const Vector3f& position)
{
    const Rectf rect = camera.GetPixelRect(true);
    return Vector3f(rect.x + position.x * rect.width, rect.y + position.y * rect.height, position.z);
}

Vector3f ScreenToViewport(const Camera& camera, const Vector3f& position)
{
    const Rectf rect = camera.GetPixelRect(true);
    return Vector3f((position.x - rect.x) / rect.width, (position.y - rect.y) / rect.height, position.z);
}

Ray ScreenRay(const Camera& camera, const Vector3f& position)
{
    const Vector3f point(position.x, position.y, 0.0f);
    return CameraScreenPointToRay(point, camera.GetNear(), camera.GetCameraToWorldMatrix(), ClipToWorld(camera),
                                  PixelViewport(camera));
}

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

#define VEZER_CAMERA_GETTER(type, name, expression) \
    type Camera_get_##name(MonoObject* self)        \
    {                                               \
        Camera* camera = Self(self);                \
        return camera != nullptr ? type(expression) : type(); \
    }
#define VEZER_CAMERA_SETTER(type, name, statement) \
    void Camera_set_##name(MonoObject* self, type value) \
    {                                              \
        if (Camera* camera = Self(self))           \
            statement;                             \
    }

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
    Camera* camera = Self(self);
    if (camera == nullptr || !camera->GetHDR() || !GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
        return false;
    QualitySettings* quality = GetQualitySettingsPtr();
    const bool antiAliased = quality != nullptr && quality->GetCurrent().antiAliasing > 0;
    return !antiAliased || camera->GetRenderingPath() == Camera::kRenderPathPrePass;
}

void Camera_INTERNAL_get_backgroundColor(MonoObject* self, ColorRGBAf* value)
{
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
    if (Camera* camera = Self(self))
        camera->SetTargetTexture(ManagedWrapperToTyped<RenderTexture>(texture));
}

void Camera_SetTargetBuffersImpl(MonoObject* self, const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth)
{
    // Handles from scripts are only used when they are surfaces of the texture the buffer names;
    // screen buffers stand for the back buffer whatever handle they carry.
    bool colorValid = false;
    bool depthValid = false;
    RenderTexture* colorTexture = ResolveRenderBuffer(*color, colorValid);
    RenderTexture* depthTexture = ResolveRenderBuffer(*depth, depthValid);
    if (!colorValid || !depthValid)
    {
        ErrorString("Camera.SetTargetBuffers: a RenderBuffer does not belong to its RenderTexture (was it released?)");
        return;
    }
    const RenderSurfaceHandle colorSurface = colorTexture != nullptr ? static_cast<RenderSurfaceHandle>(color->bufferHandle) : nullptr;
    const RenderSurfaceHandle depthSurface = depthTexture != nullptr ? static_cast<RenderSurfaceHandle>(depth->bufferHandle) : nullptr;
    int colorWidth = 0, colorHeight = 0, depthWidth = 0, depthHeight = 0;
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        device->GetRenderSurfaceSize(colorSurface, colorWidth, colorHeight);
        device->GetRenderSurfaceSize(depthSurface, depthWidth, depthHeight);
    }
    if (colorWidth != depthWidth || colorHeight != depthHeight)
    {
        ErrorString("Camera.SetTargetBuffers can only accept RenderBuffers with same ext.");
        return;
    }
    if (RefuseMixedBuffers(colorTexture, depthTexture))
        return;
    if (Camera* camera = Self(self))
        camera->SetTargetBuffers(nullptr, colorSurface, depthSurface, colorTexture);
}

void Camera_INTERNAL_get_cameraToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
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
    return camera != nullptr ? WorldToScreen(*camera, *position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenToViewport(*camera, WorldToScreen(*camera, *position)) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenToWorld(*camera, ViewportToScreen(*camera, *position)) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenToWorld(*camera, *position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenToViewport(*camera, *position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Camera_INTERNAL_CALL_ViewportToScreenPoint(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ViewportToScreen(*camera, *position) : Vector3f(0.0f, 0.0f, 0.0f);
}

Ray Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenRay(*camera, ViewportToScreen(*camera, *position)) : Ray();
}

Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    Camera* camera = Self(self);
    return camera != nullptr ? ScreenRay(*camera, *position) : Ray();
}

MonoObject* Camera_get_main()
{
    std::vector<GameObject*> tagged;
    GameObjectFindGameObjectsWithTag(kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        auto* camera = static_cast<Camera*>(GetComponentExact(*gameObject, Camera::kClassID));
        if (camera != nullptr && camera->GetEnabled())
            return ObjectToManagedWrapper(camera);
    }
    return nullptr;
}

MonoObject* Camera_get_current()
{
    CameraManager* manager = GetCameraManagerPtr();
    return manager != nullptr ? ObjectToManagedWrapper(manager->GetCurrentCamera()) : nullptr;
}

MonoArray* Camera_get_allCameras()
{
    std::vector<Camera*> cameras;
    if (CameraManager* manager = GetCameraManagerPtr())
    {
        cameras = manager->GetOnscreenCameras();
        const std::vector<Camera*> offscreen = manager->GetOffscreenCameras();
        cameras.insert(cameras.end(), offscreen.begin(), offscreen.end());
    }
    ScriptingManager* scripting = GetScriptingManager();
    MonoArray* array = NewManagedArray(scripting != nullptr ? scripting->GetWellKnownClasses().camera : nullptr, int(cameras.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < cameras.size(); ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(cameras[i]));
    return array;
}

float Camera_GetScreenWidth()
{
    ScreenManager* screen = GetScreenManagerPtr();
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
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
}

void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, ManagedWrapperToTyped<Shader>(shader),
                               ManagedStringToEngineString(replacementTag));
}

void Camera_RenderDontRestore(MonoObject* self)
{
    if (Camera* camera = Self(self))
        camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreRenderState, nullptr, std::string());
}

void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return;
    Shader* replacement = ManagedWrapperToTyped<Shader>(shader);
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
    Camera* current = ManagedWrapperToTyped<Camera>(camera);
    if (manager != nullptr)
        manager->SetCurrentCamera(current);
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
    if (distances == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return;
    }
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
    if (source == nullptr)
    {
        ErrorString("Camera to copy from must not be null");
        return;
    }
    camera->CopyFrom(*source);
}

ManagedBoolean Camera_IsFiltered(MonoObject*, MonoObject*) { return true; }
