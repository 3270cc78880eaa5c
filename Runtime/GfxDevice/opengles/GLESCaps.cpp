#include "Runtime/GfxDevice/opengles/GLESCaps.h"

#include "Runtime/GfxDevice/GLCapsSource.h"
#include "Runtime/GfxDevice/GLExtensions.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <GLES/glext.h>

#include <algorithm>
#include <string>

namespace
{
// An 8 x 8 texture of each format as colour with a 16-bit depth renderbuffer: the format counts
// when the framebuffer is complete. The bindings are restored and the objects deleted after.
void ProbeRenderFormats(GraphicsCaps& caps, GLESEntryPoints& gl)
{
    GLint oldFramebuffer = 0, oldRenderbuffer = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFramebuffer);
    gl.GetIntegerv(GL_RENDERBUFFER_BINDING_OES, &oldRenderbuffer);
    GLuint framebuffer = 0, depth = 0, texture = 0;
    gl.GenFramebuffersOES(1, &framebuffer);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
    gl.GenRenderbuffersOES(1, &depth);
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, depth);
    gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, 8, 8);
    gl.GenTextures(1, &texture);
    struct Probe
    {
        int format;
        GLenum glFormat;
        GLenum type;
    };
    const Probe probes[] = {{kRTFormatRGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
                            {kRTFormatARGB4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
                            {kRTFormatARGB1555, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}};
    for (const Probe& probe : probes)
    {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(probe.glFormat), 8, 8, 0, probe.glFormat, probe.type, nullptr);
        gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
        gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth);
        caps.supportsRenderTextureFormat[probe.format] =
            gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
    }
    gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(oldFramebuffer));
    gl.DeleteFramebuffersOES(1, &framebuffer);
    gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, GLuint(oldRenderbuffer));
    gl.DeleteRenderbuffersOES(1, &depth);
    gl.DeleteTextures(1, &texture);
    // A format the driver rejects leaves its error behind; it is the probe's answer, not a fault.
    DrainGLErrors(gl);
}

// Some drivers name the extension in a 1.1 context whose entry points only raise
// GL_INVALID_OPERATION: one object is made and bound to find out.
bool VertexArrayObjectsWork(GLESEntryPoints& gl)
{
    DrainGLErrors(gl);
    GLuint array = 0;
    gl.GenVertexArraysOES(1, &array);
    bool works = gl.GetError() == GL_NO_ERROR && array != 0;
    if (works)
    {
        gl.BindVertexArrayOES(array);
        gl.BindVertexArrayOES(0);
        works = gl.GetError() == GL_NO_ERROR;
        gl.DeleteVertexArraysOES(1, &array);
    }
    DrainGLErrors(gl);
    return works;
}
} // namespace

void DetectGLESCaps(GraphicsCaps& caps, GLCapsSource& source, GLESEntryPoints& gl)
{
    // The fields this detection leaves alone keep the start-up defaults.
    caps.Reset();
    bool hasExtensions = false;
    const std::string extensionCopy = DetectGLCapsStrings(caps, source, hasExtensions);
    const char* extensions = hasExtensions ? extensionCopy.c_str() : nullptr;
    auto has = [extensions](const char* name) { return HasGLExtension(extensions, name); };
    LoadGLESExtensionEntryPoints(gl, extensions);

    caps.shaderCaps = 6;
    caps.maxLights = 8;
    caps.hasVertexPrograms = false;
    caps.hasFragmentPrograms = false;
    caps.hasGLSLPrograms = false;

    caps.hasAnisoFilter = has("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        source.GetInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, caps.maxAnisoLevel);

    int units = 2;
    source.GetInteger(GL_MAX_TEXTURE_UNITS, units);
    caps.maxTexUnits = 0;
    caps.maxTexImageUnits = 2;
    caps.maxTexCoords = std::clamp(units, 1, 8);
    caps.maxTextureSize = 1024;
    source.GetInteger(GL_MAX_TEXTURE_SIZE, caps.maxTextureSize);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = 1024;
    source.GetInteger(GL_MAX_RENDERBUFFER_SIZE_OES, caps.maxRenderTextureSize);

    caps.hasMipLevelBias = has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = has("GL_APPLE_texture_max_level");
    if (has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two"))
        caps.npotSupport = kNPOTFull;
    else if (has("GL_APPLE_texture_2D_limited_npot") || has("GL_IMG_texture_npot"))
        caps.npotSupport = kNPOTRestricted;
    else
        caps.npotSupport = kNPOTNone;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.hasRenderToTexture = has("GL_OES_framebuffer_object") && gl.GenFramebuffersOES != nullptr &&
                              gl.CheckFramebufferStatusOES != nullptr;

    caps.supportsTextureFormat[kTexFormatARGB32] = false;
    caps.supportsTextureFormat[8] = false;
    caps.supportsTextureFormat[9] = false;
    const bool s3tc = has("GL_EXT_texture_compression_s3tc");
    caps.supportsTextureFormat[kTexFormatDXT1] = s3tc || has("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[kTexFormatDXT3] = s3tc;
    caps.supportsTextureFormat[kTexFormatDXT5] = s3tc;
    const bool pvrtc = has("GL_IMG_texture_compression_pvrtc");
    for (int f = kTexFormatPVRTC_RGB2; f <= kTexFormatPVRTC_RGBA4; ++f)
        caps.supportsTextureFormat[f] = pvrtc;
    caps.supportsTextureFormat[kTexFormatETC_RGB4] = has("GL_OES_compressed_ETC1_RGB8_texture");
    const bool atc = has("GL_AMD_compressed_ATC_texture") || has("GL_ATI_texture_compression_atitc");
    caps.supportsTextureFormat[kTexFormatATC_RGB4] = atc;
    caps.supportsTextureFormat[kTexFormatATC_RGBA8] = atc;
    caps.supportsTextureFormat[kTexFormatBGRA32] = true;

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = caps.hasRenderToTexture;
    for (int f : {kRTFormatDepth, kRTFormatARGBHalf, kRTFormatShadowMap, kRTFormatARGB2101010, kRTFormatARGB64})
        caps.supportsRenderTextureFormat[f] = false;
    if (caps.hasRenderToTexture)
        ProbeRenderFormats(caps, gl);

    caps.hasVertexArrayObjects = has("GL_OES_vertex_array_object") && gl.GenVertexArraysOES != nullptr &&
                                 gl.BindVertexArrayOES != nullptr && gl.DeleteVertexArraysOES != nullptr &&
                                 VertexArrayObjectsWork(gl);
    caps.hasOES24BitDepth = has("GL_OES_depth24");

    // The renderer flags: PowerVR changes the alpha test, Adreno lets dynamic streams use GL
    // buffers.
    caps.skipNearZeroAlphaTest = caps.rendererString.find("PowerVR") != std::string::npos;
    caps.isMaliGPU = caps.rendererString.find("Mali") != std::string::npos;
    caps.isAdrenoGPU = caps.rendererString.find("Adreno") != std::string::npos;

    caps.hasMultiSample = false;
    caps.hasSeparateAlphaBlend = false;
    caps.hasRenderToCubemap = false;
    caps.hasCubeTextures = false;
    caps.has3DTextures = false;
    caps.hasBlendSquare = true;
    caps.furtherFlags[0] = true;
    caps.furtherFlags[1] = false;
    caps.furtherFlags[2] = true;
    caps.hasComputeShaders = false;
}
