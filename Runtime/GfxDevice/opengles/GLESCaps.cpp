/*
 * Fills the capability record for a fixed-function context by combining constants, queried limits
 * and extension names. The steps depend on each other: the strings come first, the extension entry
 * points are loaded from them, and only then can framebuffer support be decided and render-texture
 * formats probed. Other code in this device reads the results to choose between client arrays, GL
 * buffers and vertex-array objects.
 */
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

void DetectGLESCaps(GraphicsCaps& caps, GLCapsSource& source, GLESEntryPoints& gl)
{
    // The fields this detection leaves alone keep the start-up defaults.
    const GLCapsExtensions extensions = DetectGLCapsStrings(caps, source);
    auto has = [&extensions](const char* name) { return extensions.Has(name); };
    // Must run before the framebuffer and vertex-array checks below, which look at the loaded
    // pointers as well as the names.
    LoadGLESExtensionEntryPoints(gl, extensions.Get());

    caps.shaderCaps = 6;
    caps.maxLights = 8;
    caps.hasVertexPrograms = false;
    caps.hasFragmentPrograms = false;
    caps.hasGLSLPrograms = false;

    DetectGLTextureCaps(caps, source, extensions.Get());

    // The value set before each query is what remains if GetInteger leaves its argument unwritten.
    int units = 2;
    source.GetInteger(GL_MAX_TEXTURE_UNITS, units);
    caps.maxTexUnits = 0;
    caps.maxTexImageUnits = 2;
    // Limited to 8 because the client array code has targets for units 0 to 7 only; a driver that
    // reports 10 units is recorded as 8.
    caps.maxTexCoords = std::clamp(units, 1, 8);
    caps.maxTextureSize = 1024;
    source.GetInteger(GL_MAX_TEXTURE_SIZE, caps.maxTextureSize);
    caps.maxCubeMapSize = 0;
    caps.maxRenderTextureSize = 1024;
    source.GetInteger(GL_MAX_RENDERBUFFER_SIZE_OES, caps.maxRenderTextureSize);

    // The full extensions are tested first, so a driver that also lists a limited one still gets
    // full support.
    if (has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two"))
        caps.npotSupport = kNPOTFull;
    else if (has("GL_APPLE_texture_2D_limited_npot") || has("GL_IMG_texture_npot"))
        caps.npotSupport = kNPOTRestricted;
    else
        caps.npotSupport = kNPOTNone;
    caps.npotRenderTextureSupport = caps.npotSupport;
    // An advertised name alone isn't enough: the lookup can still give null, and the probe below
    // needs callable functions.
    caps.hasRenderToTexture = has("GL_OES_framebuffer_object") && gl.GenFramebuffers != nullptr &&
                              gl.CheckFramebufferStatus != nullptr;
    // Set after DetectGLTextureCaps, so it overrides whatever that call stored for this format.
    caps.supportsTextureFormat[kTexFormatBGRA32] = true;

    caps.supportsRenderTextureFormat[kRTFormatARGB32] = caps.hasRenderToTexture;
    for (int f : {kRTFormatDepth, kRTFormatARGBHalf, kRTFormatShadowMap, kRTFormatARGB2101010, kRTFormatARGB64})
        caps.supportsRenderTextureFormat[f] = false;
    if (caps.hasRenderToTexture)
    {
        // The probe goes through the framebuffer entry points, so it is created only once they are
        // known to exist.
        RenderabilityProbe probe(gl);
        DetectPackedRenderTextureFormats(caps, probe);
    }

    caps.hasVertexArrayObjects = DetectVertexArrayObjects(gl, extensions, true);
    caps.hasOES24BitDepth = has("GL_OES_depth24");

    // The renderer flags: PowerVR changes the alpha test, Adreno lets dynamic streams use GL
    // buffers.
    const GLRendererFamily family = GetGLRendererFamily(caps.rendererString);
    caps.skipNearZeroAlphaTest = family.powerVR;
    caps.isMaliGPU = family.mali;
    // GLESVBO::MayUseGLBuffer reads this flag to decide whether a mesh with a dynamic stream gets
    // a GL buffer.
    caps.isAdrenoGPU = family.adreno;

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
