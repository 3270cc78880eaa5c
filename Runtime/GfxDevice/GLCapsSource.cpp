/*
 * Fills the identity strings and the memory estimate of a GraphicsCaps record from a GLCapsSource,
 * which answers GL strings and platform facts. DetectGLCapsStrings drives the rest: it reads the
 * strings, derives the driver library text from the version, logs them and hands the extension
 * string back to the caller. It sets just these fields and leaves the others of the record as they
 * were.
 */
#include "Runtime/GfxDevice/GLCapsSource.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS: the same values in both APIs.
constexpr unsigned int kVendor = 0x1F00;
constexpr unsigned int kRenderer = 0x1F01;
constexpr unsigned int kVersion = 0x1F02;
constexpr unsigned int kExtensions = 0x1F03;

std::string StringOrUnknown(const char* text) { return text != nullptr && text[0] != '\0' ? text : "<unknown>"; }

// Consumes one token ended by a blank; false when there is none.
bool ConsumeToken(const char*& at, const char* expected, bool digit)
{
    // A token must have a blank after it, so a text that stops right after the version number does
    // not match.
    const char* blank = std::strchr(at, ' ');
    if (blank == nullptr || blank == at)
        return false;
    if (digit ? !(at[0] >= '0' && at[0] <= '9')
              : (size_t(blank - at) != std::strlen(expected) || std::strncmp(at, expected, blank - at) != 0))
        return false;
    at = blank + 1;
    return true;
}
} // namespace

// The leading :: picks the platform function; without it the method would call itself.
int GLCapsSource::GetPhysicalMemoryMB() { return ::GetPhysicalMemoryMB(); }

std::string GLCapsSource::GetDeviceModel()
{
    const char* model = SystemInfoGetDeviceModel();
    return model != nullptr ? model : "";
}

std::string GLCapsSource::GetSystemVersion()
{
    const char* version = iPhoneSettingsGetSystemVersion();
    return version != nullptr ? version : "";
}

std::string GetDriverLibraryString(const char* version)
{
    if (version == nullptr)
        return "n/a";
    const char* at = version;
    // "OpenGL ES 2.0 build 7" leaves "build 7"; in "OpenGL ES-CM 1.1 x" the second token is not
    // "ES", so the answer is "n/a".
    if (!ConsumeToken(at, "OpenGL", false) || !ConsumeToken(at, "ES", false) || !ConsumeToken(at, nullptr, true))
        return "n/a";
    return at;
}

float VideoMemoryFromPhysicalMB(int physicalMB)
{
    uint32_t power = 1;
    // 1000 MB stops at 1024 and gives 256; 512 is already a power of two and gives 128. Zero or
    // negative input leaves power at 1, and the shift makes it 0.
    while (power < uint32_t(std::max(physicalMB, 0)))
        power <<= 1;
    return float(power >> 2);
}

std::string DetectGLCapsStrings(GraphicsCaps& caps, GLCapsSource& source, bool& hasExtensions)
{
    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.rendererString = StringOrUnknown(source.GetString(kRenderer));
    caps.vendorString = StringOrUnknown(source.GetString(kVendor));
    caps.driverVersionString = StringOrUnknown(source.GetString(kVersion));
    caps.fixedVersionString = caps.driverVersionString;
    caps.driverLibraryString = GetDriverLibraryString(caps.driverVersionString.c_str());
    ConsolePrintf("Renderer: %s\n", caps.rendererString.c_str());
    ConsolePrintf("Vendor:   %s\n", caps.vendorString.c_str());
    ConsolePrintf("Version:  %s\n", caps.driverVersionString.c_str());
    const char* extensions = source.GetString(kExtensions);
    // Tells a failed query from an empty extension string, as both return empty text.
    hasExtensions = extensions != nullptr;
    std::string copy = extensions != nullptr ? extensions : "";
    if (hasExtensions)
        PrintLongText(copy.c_str());
    else
        ConsolePrintf("glGetString(GL_EXTENSIONS) - failure\n");
    caps.videoMemoryMB = VideoMemoryFromPhysicalMB(source.GetPhysicalMemoryMB());
    return copy;
}
