#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.WebCamTexture: camera textures (class 158, made by the shell)
// created from scripts, their requested device, size and frame rate, capture control, the device
// list and pixels read out of the latest frame. Main thread.
void WebCamTexture_Internal_CreateWebCamTexture(MonoObject* self, MonoString* device, int requestedWidth, int requestedHeight,
                                                int maxFramerate);
void WebCamTexture_INTERNAL_CALL_Play(MonoObject* self);
void WebCamTexture_INTERNAL_CALL_Pause(MonoObject* self);
void WebCamTexture_INTERNAL_CALL_Stop(MonoObject* self);
ManagedBoolean WebCamTexture_get_isPlaying(MonoObject* self);
MonoString* WebCamTexture_get_deviceName(MonoObject* self);
void WebCamTexture_set_deviceName(MonoObject* self, MonoString* name);
float WebCamTexture_get_requestedFPS(MonoObject* self);
void WebCamTexture_set_requestedFPS(MonoObject* self, float fps);
int WebCamTexture_get_requestedWidth(MonoObject* self);
void WebCamTexture_set_requestedWidth(MonoObject* self, int width);
int WebCamTexture_get_requestedHeight(MonoObject* self);
void WebCamTexture_set_requestedHeight(MonoObject* self, int height);
ManagedBoolean WebCamTexture_get_isReadable(MonoObject* self);
void WebCamTexture_MarkNonReadable(MonoObject* self);
MonoArray* WebCamTexture_get_devices();
ColorRGBAf WebCamTexture_GetPixel(MonoObject* self, int x, int y);
MonoArray* WebCamTexture_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight);
MonoArray* WebCamTexture_GetPixels32(MonoObject* self, MonoArray* colors);
int WebCamTexture_get_videoRotationAngle(MonoObject* self);
ManagedBoolean WebCamTexture_get_videoVerticallyMirrored(MonoObject* self);
ManagedBoolean WebCamTexture_get_didUpdateThisFrame(MonoObject* self);
