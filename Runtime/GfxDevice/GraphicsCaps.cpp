/*
 * Holds the single capability record, gives it its defaults before detection and derives the
 * deferred lighting flag after it. The constructor runs Reset, so the record can be read before a
 * device exists. A detection calls Reset, fills the fields and then calls FinishDetection, which
 * depends on several of them.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

// The fields have no initialisers of their own, so a field added to the struct needs its line
// here; without one it would start undefined and later keep the value of the device detected
// before.
void GraphicsCaps::Reset()
{
    rendererString.clear();
    vendorString.clear();
    driverVersionString.clear();
    fixedVersionString.clear();
    driverLibraryString.clear();
    vendorID = 0;
    rendererID = 0;
    shaderCaps = 5;
    videoMemoryMB = 16.0f;
    maxLights = 8;
    maxAnisoLevel = 1;
    maxTexUnits = 1;
    maxTexImageUnits = 1;
    maxTexCoords = 1;
    maxTextureSize = 256;
    maxCubeMapSize = 64;
    maxRenderTextureSize = 128;
    maxMRTs = 1;
    hasAnisoFilter = false;
    hasMipLevelBias = false;
    hasMipMaxLevel = false;
    // Starts true, as hasShadowCollectorPass does, so a device without it has to clear it.
    hasSubshaderFeature = true;
    hasVertexPrograms = false;
    hasFragmentPrograms = false;
    hasMultiSample = false;
    hasMultiSampleAutoResolve = false;
    hasBlendSquare = false;
    hasSeparateAlphaBlend = false;
    hasBlendSub = false;
    hasBlendMinMax = false;
    for (bool& flag : furtherFlags)
        flag = false;
    hasRenderTextureMipGeneration = false;
    // Formats 0 to 13 start as supported, 14 to 47 as unsupported.
    for (int i = 0; i < kTexFormatCount; ++i)
        supportsTextureFormat[i] = i <= 13;
    for (int i = 0; i < kRTFormatCount; ++i)
        supportsRenderTextureFormat[i] = i == 7 || i == 9;
    hasCubeTextures = false;
    has3DTextures = false;
    npotSupport = kNPOTNone;
    npotRenderTextureSupport = kNPOTNone;
    hasSRGBReadWrite = false;
    hasComputeShaders = false;
    hasInstancing = false;
    hasRenderToTexture = false;
    hasRenderToCubemap = false;
    hasStencil = false;
    hasRenderTargetStencil = false;
    hasNativeDepthTexture = false;
    hasStencilInDepthTexture = false;
    hasShadowCompare = false;
    hasShadowCollectorPass = true;
    clearBuffersAtFrameStart = false;
    hasTwoSidedStencil = false;
    hasVertexHalfFloat = false;
    hasDynamicStreamUpdates = false;
    supportsDeferredLighting = false;
    maxVertexAttribs = 0;
    maxVaryingVectors = 0;
    maxSamples = 0;
    hasGLSLPrograms = false;
    skipNearZeroAlphaTest = false;
    useBufferRingsForDynamicGeometry = false;
    useClientMemoryForCustomIndices = false;
    useShaderFileCache = false;
    hasOES24BitDepth = false;
    hasVertexArrayObjects = false;
    hasMapBuffer = false;
    hasDebugMarkers = false;
    hasDiscardFramebuffer = false;
    hasHalfFloatLinearFilter = false;
    hasAppleMSAA = false;
    hasImgMSAA = false;
    forceFullColorMaskWhenBlending = false;
    isMaliGPU = false;
    isAdrenoGPU = false;
    hasNonlinearDepth = false;
    hasNVDrawBuffers = false;
    hasQcomAlphaTest = false;
    for (bool& flag : trailingFlags)
        flag = false;
    hasRGBMLightmaps = false;
    hasCubemapRenderingQuirk = false;
}

void GraphicsCaps::FinishDetection(int physicalMemoryMB)
{
    // A memory size of 0 passes as unknown: 0 and 450 allow deferred lighting, 449 does not. The
    // default shaderCaps of 5 is below the limit too.
    supportsDeferredLighting = shaderCaps >= 30 && hasRenderToTexture && hasNativeDepthTexture &&
                               hasRenderTargetStencil && hasTwoSidedStencil &&
                               (physicalMemoryMB == 0 || physicalMemoryMB >= 450);
}

GraphicsCaps& GetGraphicsCaps()
{
    static GraphicsCaps caps;
    return caps;
}
