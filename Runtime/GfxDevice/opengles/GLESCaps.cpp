#include "Runtime/GfxDevice/opengles/GLESCaps.h"

#include "Runtime/GfxDevice/GLESCommon/GLCapsSource.h"
#include "Runtime/GfxDevice/GLESCommon/RenderabilityProbe.h"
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

    DetectGLTextureCaps(caps, source, extensions);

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

    if (has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two"))
        caps.npotSupport = kNPOTFull;
    else if (has("GL_APPLE_texture_2D_limited_npot") || has("GL_IMG_texture_npot"))
        caps.npotSupport = kNPOTRestricted;
    else
        caps.npotSupport = kNPOTNone;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.hasRenderToTexture = has("GL_OES_framebuffer_object") && gl.GenFramebuffers != nullptr &&
                              gl.CheckFramebufferStatus != nullptr;
    caps.supportsTextureFormat[kTexFormatBGRA32] = true;

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = caps.hasRenderToTexture;
    for (int f : {kRTFormatDepth, kRTFormatARGBHalf, kRTFormatShadowMap, kRTFormatARGB2101010, kRTFormatARGB64})
        caps.supportsRenderTextureFormat[f] = false;
    if (caps.hasRenderToTexture)
    {
        // The three 16-bit formats count when an 8 x 8 texture of each makes a complete
        // framebuffer.
        RenderabilityProbe probe(gl);
        caps.supportsRenderTextureFormat[kRTFormatRGB565] =
            CanRenderToTextureFormat(probe, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        caps.supportsRenderTextureFormat[kRTFormatARGB4444] =
            CanRenderToTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        caps.supportsRenderTextureFormat[kRTFormatARGB1555] =
            CanRenderToTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    }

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
