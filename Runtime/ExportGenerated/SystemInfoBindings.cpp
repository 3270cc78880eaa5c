#include "Runtime/ExportGenerated/SystemInfoBindings.h"

#include <string>

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformSensors.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
constexpr int kUnknownFillrate = -1;
constexpr int kHandheldDeviceType = 1;

const GraphicsCaps& Caps() { return GetGraphicsCaps(); }
} // namespace

MonoString* SystemInfo_get_operatingSystem()
{
    std::string text;
    SystemInfoGetOperatingSystem(text);
    return NewManagedStringFromStdString(text);
}

MonoString* SystemInfo_get_processorType()
{
    std::string text;
    SystemInfoGetProcessorType(text);
    return NewManagedStringFromStdString(text);
}

int SystemInfo_get_processorCount() { return GetProcessorCount(); }
int SystemInfo_get_systemMemorySize() { return GetPhysicalMemoryMB(); }
int SystemInfo_get_graphicsMemorySize() { return int(Caps().videoMemoryMB); }
MonoString* SystemInfo_get_graphicsDeviceName() { return NewManagedStringFromStdString(Caps().rendererString); }
MonoString* SystemInfo_get_graphicsDeviceVendor() { return NewManagedStringFromStdString(Caps().vendorString); }
MonoString* SystemInfo_get_graphicsDeviceVersion() { return NewManagedStringFromStdString(Caps().fixedVersionString); }
int SystemInfo_get_graphicsDeviceID() { return Caps().rendererID; }
int SystemInfo_get_graphicsDeviceVendorID() { return Caps().vendorID; }
int SystemInfo_get_graphicsShaderLevel() { return Caps().shaderCaps; }
int SystemInfo_get_graphicsPixelFillrate() { return kUnknownFillrate; }

ManagedBoolean SystemInfo_get_supportsShadows()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return RenderTexture::IsEnabled() && buildSettings != nullptr && buildSettings->hasShadows && Caps().hasShadowCompare &&
           Caps().supportsRenderTextureFormat[kRTFormatDepth];
}

ManagedBoolean SystemInfo_get_supportsRenderTextures() { return RenderTexture::IsEnabled(); }
ManagedBoolean SystemInfo_get_supportsImageEffects() { return RenderTexture::IsEnabled() && Caps().npotRenderTextureSupport > kNPOTNone; }
ManagedBoolean SystemInfo_get_supports3DTextures() { return Caps().has3DTextures; }
ManagedBoolean SystemInfo_get_supportsComputeShaders() { return Caps().hasComputeShaders; }
ManagedBoolean SystemInfo_get_supportsInstancing() { return Caps().hasInstancing; }
int SystemInfo_get_supportedRenderTargetCount() { return RenderTexture::IsEnabled() ? Caps().maxMRTs : 0; }
ManagedBoolean SystemInfo_get_supportsStencil() { return Caps().hasStencil; }
ManagedBoolean SystemInfo_get_supportsVertexPrograms() { return Caps().hasVertexPrograms; }

ManagedBoolean SystemInfo_SupportsRenderTextureFormat(int format)
{
    return RenderTexture::IsEnabled() && format >= 0 && format < kRTFormatCount && Caps().supportsRenderTextureFormat[format];
}

int SystemInfo_get_npotSupport() { return Caps().npotSupport; }
int SystemInfo_get_maxTextureSize() { return Caps().maxTextureSize; }
MonoString* SystemInfo_get_deviceUniqueIdentifier() { return NewManagedString(SystemInfoGetDeviceUniqueIdentifier()); }
MonoString* SystemInfo_get_deviceName() { return NewManagedString(SystemInfoGetDeviceName()); }
MonoString* SystemInfo_get_deviceModel() { return NewManagedString(SystemInfoGetDeviceModel()); }
ManagedBoolean SystemInfo_get_supportsAccelerometer() { return true; }
ManagedBoolean SystemInfo_get_supportsGyroscope() { return PlatformMotionManager().IsGyroAvailable(); }
ManagedBoolean SystemInfo_get_supportsLocationService() { return true; }
ManagedBoolean SystemInfo_get_supportsVibration() { return SystemInfoGetSupportsVibration(); }
int SystemInfo_get_deviceType() { return kHandheldDeviceType; }
