/*
 * Detects the capabilities that both GLES devices read in the same way. DetectGLCapsStrings comes
 * first, because it resets the whole record; the extension string it returns then feeds the
 * vertex-array and texture tests. Strings and limits come through GLCapsSource, whereas the
 * vertex-array trial calls the entry-point table directly and so needs those pointers loaded
 * already.
 */
#include "Runtime/GfxDevice/GLESCommon/GLCapsSource.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/GfxDevice/GLExtensions.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureFormat.h"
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
// GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT.
constexpr unsigned int kMaxTextureMaxAnisotropy = 0x84FF;

// Null and empty both become a visible placeholder, so the console lines and later string uses
// have text.
std::string StringOrUnknown(const char* text) { return text != nullptr && text[0] != '\0' ? text : "<unknown>"; }

// Consumes one token ended by a blank; false when there is none.
bool ConsumeToken(const char*& at, const char* expected, bool digit)
{
    // Without a blank after it a token is refused, even at the end of the text; a leading blank is
    // refused too.
    const char* blank = std::strchr(at, ' ');
    if (blank == nullptr || blank == at)
        return false;
    // In digit mode only the first character is tested, so "2.0" and "3.x" both pass. Otherwise
    // the length must match as well, which keeps "ES-CM" from passing as "ES".
    if (digit ? !(at[0] >= '0' && at[0] <= '9')
              : (size_t(blank - at) != std::strlen(expected) || std::strncmp(at, expected, blank - at) != 0))
        return false;
    at = blank + 1;
    return true;
}
} // namespace

// The :: is needed: the unqualified name would find this method and recurse without end.
int GLCapsSource::GetPhysicalMemoryMB() { return ::GetPhysicalMemoryMB(); }

std::string GLCapsSource::GetDeviceModel()
{
    const char* model = SystemInfoGetDeviceModel();
    // A std::string must not be built from a null pointer, hence the empty text.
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
    if (!ConsumeToken(at, "OpenGL", false) || !ConsumeToken(at, "ES", false) || !ConsumeToken(at, nullptr, true))
        return "n/a";
    // What remains may itself contain blanks: "OpenGL ES 2.0 build 7" answers "build 7".
    return at;
}

float VideoMemoryFromPhysicalMB(int physicalMB)
{
    uint32_t power = 1;
    // 700 MB climbs to 1024 and gives 256. The largest int stops at 2^31, which still fits the
    // unsigned type, so the loop ends. For 0 the power stays 1 and the result is 0.
    while (power < uint32_t(std::max(physicalMB, 0)))
        power <<= 1;
    return float(power >> 2);
}

bool GLCapsExtensions::Has(const char* name) const { return HasGLExtension(Get(), name); }

GLCapsExtensions DetectGLCapsStrings(GraphicsCaps& caps, GLCapsSource& source)
{
    // Must precede the assignments below, as a later reset would wipe them.
    caps.Reset();
    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.rendererString = StringOrUnknown(source.GetString(kRenderer));
    caps.vendorString = StringOrUnknown(source.GetString(kVendor));
    caps.driverVersionString = StringOrUnknown(source.GetString(kVersion));
    caps.fixedVersionString = caps.driverVersionString;
    // The placeholder "<unknown>" has no blank, so a missing version gives "n/a" here.
    caps.driverLibraryString = GetDriverLibraryString(caps.driverVersionString.c_str());
    ConsolePrintf("Renderer: %s\n", caps.rendererString.c_str());
    ConsolePrintf("Vendor:   %s\n", caps.vendorString.c_str());
    ConsolePrintf("Version:  %s\n", caps.driverVersionString.c_str());
    const char* extensions = source.GetString(kExtensions);
    GLCapsExtensions read;
    read.present = extensions != nullptr;
    // Copied into the result, so later tests do not depend on the driver's pointer.
    read.text = extensions != nullptr ? extensions : "";
    if (read.present)
        PrintLongText(read.text.c_str());
    else
        ConsolePrintf("glGetString(GL_EXTENSIONS) - failure\n");
    caps.videoMemoryMB = VideoMemoryFromPhysicalMB(source.GetPhysicalMemoryMB());
    return read;
}

GLRendererFamily GetGLRendererFamily(const std::string& renderer)
{
    // A case-sensitive substring test, so "Mali-400 MP" sets mali; a name that matches none leaves
    // the three flags false.
    auto named = [&renderer](const char* name) { return renderer.find(name) != std::string::npos; };
    return {named("PowerVR"), named("Mali"), named("Adreno")};
}

bool DetectVertexArrayObjects(GLESCommonEntryPoints& gl, const GLCapsExtensions& extensions, bool tryOne)
{
    if (!extensions.Has("GL_OES_vertex_array_object") || gl.GenVertexArraysOES == nullptr ||
        gl.BindVertexArrayOES == nullptr || gl.DeleteVertexArraysOES == nullptr)
        return false;
    if (!tryOne)
        return true;
    // Errors left by earlier calls would otherwise be taken for a failure of the trial.
    DrainGLErrors(gl);
    GLuint array = 0;
    gl.GenVertexArraysOES(1, &array);
    // Both checks count: a driver may raise an error, or raise none and leave the name at 0.
    bool works = gl.GetError() == GL_NO_ERROR && array != 0;
    if (works)
    {
        gl.BindVertexArrayOES(array);
        // Unbinds the trial object, so the default vertex array is current again before the
        // deletion.
        gl.BindVertexArrayOES(0);
        works = gl.GetError() == GL_NO_ERROR;
        gl.DeleteVertexArraysOES(1, &array);
    }
    DrainGLErrors(gl);
    return works;
}

void DetectGLTextureCaps(GraphicsCaps& caps, GLCapsSource& source, const char* extensions)
{
    auto has = [extensions](const char* name) { return HasGLExtension(extensions, name); };
    caps.hasAnisoFilter = has("GL_EXT_texture_filter_anisotropic");
    // Set before the query because GetInteger leaves the value alone on an error, so the level
    // then stays 1.
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        source.GetInteger(kMaxTextureMaxAnisotropy, caps.maxAnisoLevel);
    caps.hasMipLevelBias = has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = has("GL_APPLE_texture_max_level");

    caps.supportsTextureFormat[kTexFormatARGB32] = false;
    caps.supportsTextureFormat[8] = false;
    caps.supportsTextureFormat[9] = false;
    const bool s3tc = has("GL_EXT_texture_compression_s3tc");
    // The DXT1 extension by itself enables only this format; the S3TC one enables DXT3 and DXT5 as
    // well.
    caps.supportsTextureFormat[kTexFormatDXT1] = s3tc || has("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[kTexFormatDXT3] = s3tc;
    caps.supportsTextureFormat[kTexFormatDXT5] = s3tc;
    const bool pvrtc = has("GL_IMG_texture_compression_pvrtc");
    // Relies on the PVRTC formats having consecutive values from RGB2 to RGBA4.
    for (int f = kTexFormatPVRTC_RGB2; f <= kTexFormatPVRTC_RGBA4; ++f)
        caps.supportsTextureFormat[f] = pvrtc;
    caps.supportsTextureFormat[kTexFormatETC_RGB4] = has("GL_OES_compressed_ETC1_RGB8_texture");
    // Either of the two extension names is enough for both ATC formats.
    const bool atc = has("GL_AMD_compressed_ATC_texture") || has("GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[kTexFormatATC_RGB4] = atc;
    caps.supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
}
