#pragma once

#include "Runtime/ExportGenerated/RenderTextureBindings.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Camera.
float Camera_get_fieldOfView(MonoObject* self);
void Camera_set_fieldOfView(MonoObject* self, float value);
float Camera_get_nearClipPlane(MonoObject* self);
void Camera_set_nearClipPlane(MonoObject* self, float value);
float Camera_get_farClipPlane(MonoObject* self);
void Camera_set_farClipPlane(MonoObject* self, float value);
int Camera_get_renderingPath(MonoObject* self);
void Camera_set_renderingPath(MonoObject* self, int value);
int Camera_get_actualRenderingPath(MonoObject* self);
ManagedBoolean Camera_get_hdr(MonoObject* self);
void Camera_set_hdr(MonoObject* self, ManagedBoolean value);
float Camera_get_orthographicSize(MonoObject* self);
void Camera_set_orthographicSize(MonoObject* self, float value);
ManagedBoolean Camera_get_orthographic(MonoObject* self);
void Camera_set_orthographic(MonoObject* self, ManagedBoolean value);
int Camera_get_transparencySortMode(MonoObject* self);
void Camera_set_transparencySortMode(MonoObject* self, int value);
float Camera_get_depth(MonoObject* self);
void Camera_set_depth(MonoObject* self, float value);
float Camera_get_aspect(MonoObject* self);
void Camera_set_aspect(MonoObject* self, float value);
int Camera_get_cullingMask(MonoObject* self);
void Camera_set_cullingMask(MonoObject* self, int value);
int Camera_get_eventMask(MonoObject* self);
void Camera_set_eventMask(MonoObject* self, int value);
void Camera_INTERNAL_get_backgroundColor(MonoObject* self, ColorRGBAf* value);
void Camera_INTERNAL_set_backgroundColor(MonoObject* self, const ColorRGBAf* value);
void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value);
void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value);
void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value);
void Camera_INTERNAL_set_pixelRect(MonoObject* self, const Rectf* value);
MonoObject* Camera_get_targetTexture(MonoObject* self);
void Camera_set_targetTexture(MonoObject* self, MonoObject* texture);
void Camera_SetTargetBuffersImpl(MonoObject* self, const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth);
float Camera_get_pixelWidth(MonoObject* self);
float Camera_get_pixelHeight(MonoObject* self);
void Camera_INTERNAL_get_cameraToWorldMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_set_worldToCameraMatrix(MonoObject* self, const Matrix4x4f* value);
void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self);
void Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_set_projectionMatrix(MonoObject* self, const Matrix4x4f* value);
void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self);
void Camera_INTERNAL_CALL_ResetAspect(MonoObject* self);
void Camera_INTERNAL_get_velocity(MonoObject* self, Vector3f* value);
int Camera_get_clearFlags(MonoObject* self);
void Camera_set_clearFlags(MonoObject* self, int value);
Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ViewportToScreenPoint(MonoObject* self, const Vector3f* position);
Ray Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* position);
Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position);
MonoObject* Camera_get_main();
MonoObject* Camera_get_current();
MonoArray* Camera_get_allCameras();
float Camera_GetScreenWidth();
float Camera_GetScreenHeight();
void Camera_DoClear(MonoObject* self);
void Camera_Render(MonoObject* self);
void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag);
void Camera_RenderDontRestore(MonoObject* self);
void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag);
void Camera_INTERNAL_CALL_ResetReplacementShader(MonoObject* self);
ManagedBoolean Camera_get_useOcclusionCulling(MonoObject* self);
void Camera_set_useOcclusionCulling(MonoObject* self, ManagedBoolean value);
void Camera_SetupCurrent(MonoObject* camera);
ManagedBoolean Camera_Internal_RenderToCubemapRT(MonoObject* self, MonoObject* cubemap, int faceMask);
ManagedBoolean Camera_Internal_RenderToCubemapTexture(MonoObject* self, MonoObject* cubemap, int faceMask);
MonoArray* Camera_get_layerCullDistances(MonoObject* self);
void Camera_set_layerCullDistances(MonoObject* self, MonoArray* distances);
ManagedBoolean Camera_get_layerCullSpherical(MonoObject* self);
void Camera_set_layerCullSpherical(MonoObject* self, ManagedBoolean value);
void Camera_CopyFrom(MonoObject* self, MonoObject* other);
int Camera_get_depthTextureMode(MonoObject* self);
void Camera_set_depthTextureMode(MonoObject* self, int value);
ManagedBoolean Camera_get_clearStencilAfterLightingPass(MonoObject* self);
void Camera_set_clearStencilAfterLightingPass(MonoObject* self, ManagedBoolean value);
ManagedBoolean Camera_IsFiltered(MonoObject* self, MonoObject* gameObject);
