/*
 * Answers script queries about the device and its graphics abilities. Values come from three
 * places: platform calls for system facts, the shared GraphicsCaps record for graphics facts, and
 * fixed answers for a few properties. Nothing is cached here, so an answer read before the record
 * is filled can differ from a later one. Answers that depend on render textures also ask
 * RenderTexture::IsEnabled, whatever the record says. Native strings are turned into new managed
 * strings on the way out.
 */
#include "Runtime/ExportGenerated/SystemInfoBindings.h"

#include <string>

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformSensors.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Reported for the pixel fillrate on all devices, as no measurement is made; a script has to treat
// the negative number as no answer.
constexpr int kUnknownFillrate = -1;
// The number must agree with the managed device type enumeration, since the script receives it as
// a plain int.
constexpr int kHandheldDeviceType = 1;

// Fetches the record on each use and returns a reference, so callers see its current content and
// make no copy of it.
const GraphicsCaps& Caps() { return GetGraphicsCaps(); }
} // namespace

MonoString* SystemInfo_get_operatingSystem()
{
    std::string text;
    // The platform call fills a string owned by this function; the managed string is made from it
    // before it goes out of scope.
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
// The record's memory figure is cast to the int that the managed property declares; it is in
// megabytes, like the system memory above.
int SystemInfo_get_graphicsMemorySize() { return int(Caps().videoMemoryMB); }
MonoString* SystemInfo_get_graphicsDeviceName() { return NewManagedStringFromStdString(Caps().rendererString); }
MonoString* SystemInfo_get_graphicsDeviceVendor() { return NewManagedStringFromStdString(Caps().vendorString); }
MonoString* SystemInfo_get_graphicsDeviceVersion() { return NewManagedStringFromStdString(Caps().fixedVersionString); }
int SystemInfo_get_graphicsDeviceID() { return Caps().rendererID; }
int SystemInfo_get_graphicsDeviceVendorID() { return Caps().vendorID; }
int SystemInfo_get_graphicsShaderLevel() { return Caps().shaderCaps; }
int SystemInfo_get_graphicsPixelFillrate() { return kUnknownFillrate; }

// Four sources must agree: render textures in use, the build made with shadows, shadow comparison
// in hardware, and a depth format to render into. One missing condition is enough for false, for
// example a capable device running a build whose hasShadows is off.
ManagedBoolean SystemInfo_get_supportsShadows()
{
    // The build settings can be absent; the null test stands before hasShadows is read, and
    // absence counts as no shadows.
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return RenderTexture::IsEnabled() && buildSettings != nullptr && buildSettings->hasShadows && Caps().hasShadowCompare &&
           Caps().supportsRenderTextureFormat[kRTFormatDepth];
}

ManagedBoolean SystemInfo_get_supportsRenderTextures() { return RenderTexture::IsEnabled(); }
// kNPOTNone is the lowest level, so any support for render textures of other than power-of-two
// size is enough, given that render textures are enabled.
ManagedBoolean SystemInfo_get_supportsImageEffects() { return RenderTexture::IsEnabled() && Caps().npotRenderTextureSupport > kNPOTNone; }
ManagedBoolean SystemInfo_get_supports3DTextures() { return Caps().has3DTextures; }
ManagedBoolean SystemInfo_get_supportsComputeShaders() { return Caps().hasComputeShaders; }
ManagedBoolean SystemInfo_get_supportsInstancing() { return Caps().hasInstancing; }
// A device that offers 4 targets still reports 0 while render textures are disabled, so the number
// can be used without asking supportsRenderTextures first.
int SystemInfo_get_supportedRenderTargetCount() { return RenderTexture::IsEnabled() ? Caps().maxMRTs : 0; }
ManagedBoolean SystemInfo_get_supportsStencil() { return Caps().hasStencil; }
ManagedBoolean SystemInfo_get_supportsVertexPrograms() { return Caps().hasVertexPrograms; }

ManagedBoolean SystemInfo_SupportsRenderTextureFormat(int format)
{
    // The range tests must come before the table is indexed. With && evaluated left to right, -1
    // stops at the first test and kRTFormatCount at the second, so neither reaches the array.
    return RenderTexture::IsEnabled() && format >= 0 && format < kRTFormatCount && Caps().supportsRenderTextureFormat[format];
}

// The level for ordinary textures, a different field from npotRenderTextureSupport used by
// supportsImageEffects; the two can differ on one device.
int SystemInfo_get_npotSupport() { return Caps().npotSupport; }
int SystemInfo_get_maxTextureSize() { return Caps().maxTextureSize; }
MonoString* SystemInfo_get_deviceUniqueIdentifier() { return NewManagedString(SystemInfoGetDeviceUniqueIdentifier()); }
MonoString* SystemInfo_get_deviceName() { return NewManagedString(SystemInfoGetDeviceName()); }
MonoString* SystemInfo_get_deviceModel() { return NewManagedString(SystemInfoGetDeviceModel()); }
// A fixed answer, as for the location service below. The gyroscope and vibration are asked of the
// platform instead, because not all devices have them.
ManagedBoolean SystemInfo_get_supportsAccelerometer() { return true; }
ManagedBoolean SystemInfo_get_supportsGyroscope() { return PlatformMotionManager().IsGyroAvailable(); }
ManagedBoolean SystemInfo_get_supportsLocationService() { return true; }
ManagedBoolean SystemInfo_get_supportsVibration() { return SystemInfoGetSupportsVibration(); }
int SystemInfo_get_deviceType() { return kHandheldDeviceType; }

namespace
{
// Names on the left must match the managed declarations exactly, and the function on the right
// must have the same arguments and result. Properties are listed under their get_ accessor names,
// whereas SupportsRenderTextureFormat is an ordinary method and has no prefix.
const InternalCallEntry kSystemInfoCallEntries[] = {
    // VezerEngine.SystemInfo
    {"VezerEngine.SystemInfo::get_operatingSystem", VEZER_ICALL(SystemInfo_get_operatingSystem)},
    {"VezerEngine.SystemInfo::get_processorType", VEZER_ICALL(SystemInfo_get_processorType)},
    {"VezerEngine.SystemInfo::get_processorCount", VEZER_ICALL(SystemInfo_get_processorCount)},
    {"VezerEngine.SystemInfo::get_systemMemorySize", VEZER_ICALL(SystemInfo_get_systemMemorySize)},
    {"VezerEngine.SystemInfo::get_graphicsMemorySize", VEZER_ICALL(SystemInfo_get_graphicsMemorySize)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceName", VEZER_ICALL(SystemInfo_get_graphicsDeviceName)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVendor", VEZER_ICALL(SystemInfo_get_graphicsDeviceVendor)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVersion", VEZER_ICALL(SystemInfo_get_graphicsDeviceVersion)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceID", VEZER_ICALL(SystemInfo_get_graphicsDeviceID)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVendorID", VEZER_ICALL(SystemInfo_get_graphicsDeviceVendorID)},
    {"VezerEngine.SystemInfo::get_graphicsShaderLevel", VEZER_ICALL(SystemInfo_get_graphicsShaderLevel)},
    {"VezerEngine.SystemInfo::get_graphicsPixelFillrate", VEZER_ICALL(SystemInfo_get_graphicsPixelFillrate)},
    {"VezerEngine.SystemInfo::get_supportsShadows", VEZER_ICALL(SystemInfo_get_supportsShadows)},
    {"VezerEngine.SystemInfo::get_supportsRenderTextures", VEZER_ICALL(SystemInfo_get_supportsRenderTextures)},
    {"VezerEngine.SystemInfo::get_supportsImageEffects", VEZER_ICALL(SystemInfo_get_supportsImageEffects)},
    {"VezerEngine.SystemInfo::get_supports3DTextures", VEZER_ICALL(SystemInfo_get_supports3DTextures)},
    {"VezerEngine.SystemInfo::get_supportsComputeShaders", VEZER_ICALL(SystemInfo_get_supportsComputeShaders)},
    {"VezerEngine.SystemInfo::get_supportsInstancing", VEZER_ICALL(SystemInfo_get_supportsInstancing)},
    {"VezerEngine.SystemInfo::get_supportedRenderTargetCount", VEZER_ICALL(SystemInfo_get_supportedRenderTargetCount)},
    {"VezerEngine.SystemInfo::get_supportsStencil", VEZER_ICALL(SystemInfo_get_supportsStencil)},
    {"VezerEngine.SystemInfo::get_supportsVertexPrograms", VEZER_ICALL(SystemInfo_get_supportsVertexPrograms)},
    {"VezerEngine.SystemInfo::SupportsRenderTextureFormat", VEZER_ICALL(SystemInfo_SupportsRenderTextureFormat)},
    {"VezerEngine.SystemInfo::get_npotSupport", VEZER_ICALL(SystemInfo_get_npotSupport)},
    {"VezerEngine.SystemInfo::get_maxTextureSize", VEZER_ICALL(SystemInfo_get_maxTextureSize)},
    {"VezerEngine.SystemInfo::get_deviceUniqueIdentifier", VEZER_ICALL(SystemInfo_get_deviceUniqueIdentifier)},
    {"VezerEngine.SystemInfo::get_deviceName", VEZER_ICALL(SystemInfo_get_deviceName)},
    {"VezerEngine.SystemInfo::get_deviceModel", VEZER_ICALL(SystemInfo_get_deviceModel)},
    {"VezerEngine.SystemInfo::get_supportsAccelerometer", VEZER_ICALL(SystemInfo_get_supportsAccelerometer)},
    {"VezerEngine.SystemInfo::get_supportsGyroscope", VEZER_ICALL(SystemInfo_get_supportsGyroscope)},
    {"VezerEngine.SystemInfo::get_supportsLocationService", VEZER_ICALL(SystemInfo_get_supportsLocationService)},
    {"VezerEngine.SystemInfo::get_supportsVibration", VEZER_ICALL(SystemInfo_get_supportsVibration)},
    {"VezerEngine.SystemInfo::get_deviceType", VEZER_ICALL(SystemInfo_get_deviceType)},
};
} // namespace

// Wraps the private array above so that code outside can register these calls; the array has
// static storage and exists for the whole run.
const InternalCallTable kSystemInfoInternalCalls = kSystemInfoCallEntries;
