/*
 * Fills the capability record in numbered steps whose order matters. The strings come first,
 * because the extension tests and the renderer family are read from them; the extension entry
 * points are loaded next, because several capabilities require a non-null pointer as well as the
 * extension name. Later steps refine earlier answers, so a limit may be set to a default and then
 * overwritten by a query. Render-texture formats are settled partly by extension names and partly
 * by probing the context.
 */
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/GLExtensions.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/GLESCommon/GLCapsSource.h"
#include "Runtime/GfxDevice/GLESCommon/RenderabilityProbe.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace
{
int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }
} // namespace

void DetectGLES20Caps(GraphicsCaps& caps, GLCapsSource& source, GLES20EntryPoints& gl)
{
    // 1. The record reset and the strings, shared with the 1.1 detection; every extension test
    // below reads this copy.
    const GLCapsExtensions extensions = DetectGLCapsStrings(caps, source);
    // The lambda holds a reference to the local extensions object, so it must not outlive this
    // function.
    auto has = [&extensions](const char* name) { return extensions.Has(name); };

    // 2.
    LoadGLES20ExtensionEntryPoints(gl, extensions.Get());

    // 3.
    caps.shaderCaps = 30;
    // Programs are part of the OpenGL ES 2.0 core, so no extension is asked for.
    caps.hasVertexPrograms = true;
    caps.hasFragmentPrograms = true;
    caps.maxLights = 4;

    // 4. Anisotropy, mip-level bias and maximum level, the formats read alike in both APIs.
    DetectGLTextureCaps(caps, source, extensions.Get());

    // 5.
    int units = 8;
    // The variable starts at 8, which stays in place if the query leaves it alone. The clamp then
    // bounds the answer, so a context reporting 32 units yields 8, and the three unit limits share
    // that one number.
    source.GetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, units);
    units = Clamp(units, 1, 8);
    caps.maxTexUnits = caps.maxTexImageUnits = caps.maxTexCoords = units;
    source.GetInteger(GL_MAX_TEXTURE_SIZE, caps.maxTextureSize);
    source.GetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, caps.maxCubeMapSize);
    source.GetInteger(GL_MAX_RENDERBUFFER_SIZE, caps.maxRenderTextureSize);

    // 6.
    caps.hasAppleMSAA = has("GL_APPLE_framebuffer_multisample");
    // The IMG path needs both entry points: one allocates the multisampled renderbuffer, the other
    // attaches the texture. With this extension the driver resolves the samples itself, while the
    // Apple one needs an explicit resolve call, so only the IMG answer feeds
    // hasMultiSampleAutoResolve.
    caps.hasImgMSAA = has("GL_IMG_multisampled_render_to_texture") && gl.RenderbufferStorageMultisampleIMG != nullptr &&
                      gl.FramebufferTexture2DMultisampleIMG != nullptr;
    caps.hasMultiSampleAutoResolve = caps.hasImgMSAA;
    caps.hasMultiSample = caps.hasAppleMSAA || caps.hasImgMSAA;

    // 7.
    caps.hasBlendSquare = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    // Minimum and maximum blend equations are not in the 2.0 core, unlike the subtract equations
    // and separate alpha factors above.
    caps.hasBlendMinMax = has("GL_EXT_blend_minmax");
    caps.furtherFlags[0] = true;
    caps.furtherFlags[1] = false;
    caps.furtherFlags[2] = true;
    caps.hasRenderTextureMipGeneration = false;

    // 8.
    caps.npotSupport = has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two") ? kNPOTFull : kNPOTRestricted;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.hasCubeTextures = true;
    caps.has3DTextures = false;

    // 9.
    // Both names take BGRA bytes as the pixel format of an upload.
    caps.supportsTextureFormat[kTexFormatBGRA32] = has("GL_APPLE_texture_format_BGRA8888") || has("GL_EXT_texture_format_BGRA8888");
    // The |= keeps a true answer already in the record and can only add support, whereas the BGRA
    // line above overwrites its entry.
    caps.supportsTextureFormat[kTexFormatDXT3] |= has("GL_CHROMIUM_texture_compression_dxt3");
    caps.supportsTextureFormat[kTexFormatDXT5] |= has("GL_CHROMIUM_texture_compression_dxt5");

    // 10.
    caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    // Half-float targets need both the texture type and the right to render to it. The one- and
    // two-channel variants also need GL_EXT_texture_rg, which supplies the red and red-green
    // formats.
    const bool halfFloat = has("GL_EXT_color_buffer_half_float") && has("GL_OES_texture_half_float");
    const bool rg = has("GL_EXT_texture_rg");
    caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = halfFloat;
    caps.supportsRenderTextureFormat[kRTFormatRGHalf] = halfFloat && rg;
    caps.supportsRenderTextureFormat[kRTFormatRHalf] = halfFloat && rg;
    caps.supportsRenderTextureFormat[kRTFormatR8] = rg;
    {
        // The block ends the probe's lifetime before the remaining steps run.
        RenderabilityProbe probe(gl);
        DetectPackedRenderTextureFormats(caps, probe);
        // Float formats fill only their own entries: the half-float entry keeps its answer.
        if (has("GL_OES_texture_float"))
        {
            // GL_OES_texture_float promises only sampling, not rendering, so each float format is
            // tried on the context instead of being inferred from the name.
            caps.supportsRenderTextureFormat[kRTFormatARGBFloat] = CanRenderToTextureFormat(probe, GL_RGBA, GL_RGBA, GL_FLOAT);
            if (rg)
            {
                caps.supportsRenderTextureFormat[kRTFormatRFloat] =
                    CanRenderToTextureFormat(probe, GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
                caps.supportsRenderTextureFormat[kRTFormatRGFloat] =
                    CanRenderToTextureFormat(probe, GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
            }
        }
    }

    // 11.
    const GLRendererFamily family = GetGLRendererFamily(caps.rendererString);
    const bool isPowerVR = family.powerVR;
    const bool isMali = family.mali;
    const bool isAdreno = family.adreno;

    // 12.
    const bool packedDepthStencil = has("GL_OES_packed_depth_stencil");
    caps.hasStencil = packedDepthStencil;
    caps.hasRenderTargetStencil = packedDepthStencil;
    caps.hasTwoSidedStencil = packedDepthStencil;
    // This correction has to come before hasStencilInDepthTexture is derived below. An Adreno with
    // packed depth-stencil and depth textures but without the cube map extension keeps hasStencil,
    // yet ends with both hasRenderTargetStencil and hasStencilInDepthTexture false.
    if (isAdreno && !has("GL_OES_depth_texture_cube_map"))
        caps.hasRenderTargetStencil = false;
    caps.hasNativeDepthTexture = has("GL_OES_depth_texture") || has("GL_GOOGLE_depth_texture");
    caps.hasStencilInDepthTexture = caps.hasNativeDepthTexture && caps.hasRenderTargetStencil;
    caps.hasOES24BitDepth = has("GL_OES_depth24");
    caps.hasShadowCompare = has("GL_EXT_shadow_samplers");
    // Directional shadows are read straight from the map: no screen-space collection.
    caps.hasShadowCollectorPass = false;
    // The depth and shadow-map entries follow the flags just set, so they have to be assigned
    // after them.
    caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.hasNativeDepthTexture;
    caps.supportsRenderTextureFormat[kRTFormatShadowMap] = caps.hasShadowCompare;
    caps.supportsRenderTextureFormat[kRTFormatARGB2101010] = false;
    caps.supportsRenderTextureFormat[kRTFormatARGB64] = false;

    // 13.
    caps.hasVertexHalfFloat = has("GL_OES_vertex_half_float");
    caps.hasDynamicStreamUpdates = false;
    // Both extensions are required; either one alone leaves the flag false.
    caps.hasSRGBReadWrite = has("GL_EXT_sRGB") && has("GL_NV_sRGB_formats");
    caps.trailingFlags[0] = false;
    caps.trailingFlags[1] = false;
    caps.trailingFlags[2] = true;
    caps.trailingFlags[3] = false;
    // A starting value only: step 18 asks the context and replaces it when the query succeeds.
    caps.maxVertexAttribs = 16;
    caps.hasGLSLPrograms = true;

    // 14.
    caps.hasVertexArrayObjects = DetectVertexArrayObjects(gl, extensions, false);
    caps.hasNonlinearDepth = has("GL_NV_depth_nonlinear");
    caps.hasQcomAlphaTest = has("GL_QCOM_alpha_test") && gl.AlphaFuncQCOM != nullptr;
    // Mapping is reported only when the buffer can also be unmapped.
    caps.hasMapBuffer = has("GL_OES_mapbuffer") && gl.MapBufferOES != nullptr && gl.UnmapBufferOES != nullptr;
    caps.useShaderFileCache = false;

    // 15.
    if (has("GL_NV_draw_buffers") && has("GL_NV_fbo_color_attachments"))
    {
        // Both names may be present while the entry point is still null; then the flag is false
        // and maxMRTs keeps its earlier value. Otherwise the limit is held to 1 to 4, so a context
        // reporting 8 draw buffers gives 4.
        caps.hasNVDrawBuffers = gl.DrawBuffersNV != nullptr;
        if (caps.hasNVDrawBuffers)
        {
            int buffers = caps.maxMRTs;
            source.GetInteger(GL_MAX_DRAW_BUFFERS_NV, buffers);
            caps.maxMRTs = Clamp(buffers, 1, 4);
        }
    }
    else
        caps.hasNVDrawBuffers = false;

    // 16. The iPad 2 family (generations below 5) on systems 4.3 up to 5.0.
    const std::string model = source.GetDeviceModel();
    const std::string version = source.GetSystemVersion();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix is six characters long, so atoi starts at the digit after the comma: "iPad2,4"
    // gives 4 and qualifies, "iPad2,5" gives 5 and does not. The lower version bound is inclusive,
    // the upper one exclusive.
    if (model.rfind("iPad2,", 0) == 0)
    {
        const int generation = std::atoi(model.c_str() + 6);
        caps.forceFullColorMaskWhenBlending = generation < 5 && CompareVersionTexts(version.c_str(), "4.3") >= 0 &&
                                              CompareVersionTexts(version.c_str(), "5.0") < 0;
    }

    // 17.
    caps.isMaliGPU = isMali;
    // Mali is left out of this rule, although it shares the two below with PowerVR and Adreno.
    caps.skipNearZeroAlphaTest = isPowerVR || isAdreno;
    caps.clearBuffersAtFrameStart = isPowerVR || isAdreno || isMali;
    caps.useBufferRingsForDynamicGeometry = isPowerVR || isAdreno || isMali;
    caps.isAdrenoGPU = isAdreno;
    caps.useClientMemoryForCustomIndices = true;
    caps.hasDebugMarkers = has("GL_EXT_debug_marker") && gl.PushGroupMarkerEXT != nullptr && gl.PopGroupMarkerEXT != nullptr;
    caps.hasDiscardFramebuffer = has("GL_EXT_discard_framebuffer") && gl.DiscardFramebufferEXT != nullptr;
    caps.hasHalfFloatLinearFilter = has("GL_OES_texture_half_float_linear");

    // 18.
    source.GetInteger(GL_MAX_VERTEX_ATTRIBS, caps.maxVertexAttribs);
    source.GetInteger(GL_MAX_VARYING_VECTORS, caps.maxVaryingVectors);
    if (caps.hasAppleMSAA)
        source.GetInteger(GL_MAX_SAMPLES_APPLE, caps.maxSamples);
    if (caps.hasImgMSAA)
        source.GetInteger(GL_MAX_SAMPLES_IMG, caps.maxSamples);
}
