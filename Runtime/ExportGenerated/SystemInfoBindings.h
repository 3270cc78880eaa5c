#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.SystemInfo: the device facts (Platform/DeviceInfo.h) and the one
// graphics capability record (Runtime/GfxDevice/GraphicsCaps.h), which holds its defaults until a
// device's detection fills it. Render textures are usable when RenderTexture::IsEnabled says so.
MonoString* SystemInfo_get_operatingSystem();
MonoString* SystemInfo_get_processorType();
int SystemInfo_get_processorCount();
int SystemInfo_get_systemMemorySize();
int SystemInfo_get_graphicsMemorySize();
MonoString* SystemInfo_get_graphicsDeviceName();
MonoString* SystemInfo_get_graphicsDeviceVendor();
MonoString* SystemInfo_get_graphicsDeviceVersion();
int SystemInfo_get_graphicsDeviceID();
int SystemInfo_get_graphicsDeviceVendorID();
int SystemInfo_get_graphicsShaderLevel();
int SystemInfo_get_graphicsPixelFillrate();
// Render textures usable, the build settings' hasShadows, the record's native shadow-map flag and
// the depth render-texture format.
ManagedBoolean SystemInfo_get_supportsShadows();
ManagedBoolean SystemInfo_get_supportsRenderTextures();
// Render textures usable and render textures of any size (the record's non-power-of-two level for
// render textures above 0).
ManagedBoolean SystemInfo_get_supportsImageEffects();
ManagedBoolean SystemInfo_get_supports3DTextures();
ManagedBoolean SystemInfo_get_supportsComputeShaders();
ManagedBoolean SystemInfo_get_supportsInstancing();
int SystemInfo_get_supportedRenderTargetCount();
ManagedBoolean SystemInfo_get_supportsStencil();
ManagedBoolean SystemInfo_get_supportsVertexPrograms();
// False for a number outside the record's table.
ManagedBoolean SystemInfo_SupportsRenderTextureFormat(int format);
int SystemInfo_get_npotSupport();
int SystemInfo_get_maxTextureSize();
MonoString* SystemInfo_get_deviceUniqueIdentifier();
MonoString* SystemInfo_get_deviceName();
MonoString* SystemInfo_get_deviceModel();
ManagedBoolean SystemInfo_get_supportsAccelerometer();
ManagedBoolean SystemInfo_get_supportsGyroscope();
ManagedBoolean SystemInfo_get_supportsLocationService();
ManagedBoolean SystemInfo_get_supportsVibration();
int SystemInfo_get_deviceType();
