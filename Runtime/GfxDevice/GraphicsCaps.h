#pragma once

// The one global record of what the graphics device can do. Every part of the engine that chooses
// between code paths reads it; the device's capability detection fills it at start-up (after
// Reset, so that one process may detect several devices) and it is only read afterwards. Main
// thread only.

#include <string>

// Texture format numbers index supportsTextureFormat; render-texture format numbers index
// supportsRenderTextureFormat.
constexpr int kTexFormatCount = 48;
constexpr int kRTFormatCount = 20;

// npotSupport and npotRenderTextureSupport.
enum NPOTSupport
{
    kNPOTNone = 0,
    kNPOTRestricted = 1,
    kNPOTFull = 2,
};

struct GraphicsCaps
{
    GraphicsCaps() { Reset(); }
    // Back to the defaults a device's detection starts from.
    void Reset();
    // After the device exists: supportsDeferredLighting from the detected fields and the physical
    // memory in MB (0: unknown).
    void FinishDetection(int physicalMemoryMB);

    std::string rendererString;
    std::string vendorString;
    std::string driverVersionString;
    std::string fixedVersionString;
    std::string driverLibraryString;
    int vendorID;
    int rendererID;
    int shaderCaps;
    float videoMemoryMB;
    int maxLights;
    int maxAnisoLevel;
    int maxTexUnits;
    int maxTexImageUnits;
    int maxTexCoords;
    int maxTextureSize;
    int maxCubeMapSize;
    int maxRenderTextureSize;
    int maxMRTs;
    bool hasAnisoFilter;
    bool hasMipLevelBias;
    bool hasMipMaxLevel;
    bool hasSubshaderFeature; // when false, shader parsing rejects subshaders that need the feature
    bool hasVertexPrograms;
    bool hasFragmentPrograms;
    bool hasMultiSample;
    bool hasMultiSampleAutoResolve;
    bool hasBlendSquare; // source colour as source factor, destination colour as destination factor
    bool hasSeparateAlphaBlend;
    bool hasBlendSub; // Subtract and ReverseSubtract
    bool hasBlendMinMax;
    // Device-set flags no behaviour of the devices reads; [1] is read by image loading.
    bool furtherFlags[3];
    bool hasRenderTextureMipGeneration;
    bool supportsTextureFormat[kTexFormatCount];
    bool supportsRenderTextureFormat[kRTFormatCount];
    bool hasCubeTextures;
    bool has3DTextures;
    int npotSupport; // NPOTSupport
    int npotRenderTextureSupport;
    bool hasSRGBReadWrite;
    bool hasComputeShaders;
    bool hasInstancing;
    bool hasRenderToTexture;
    bool hasRenderToCubemap;
    bool hasStencil;
    bool hasRenderTargetStencil;
    bool hasNativeDepthTexture;
    bool hasStencilInDepthTexture;
    bool hasShadowCompare;
    bool hasShadowCollectorPass;
    bool clearBuffersAtFrameStart;
    bool hasTwoSidedStencil;
    bool hasVertexHalfFloat;
    bool hasDynamicStreamUpdates;
    bool supportsDeferredLighting;
    int maxVertexAttribs;
    int maxVaryingVectors;
    int maxSamples;
    bool hasGLSLPrograms;
    bool skipNearZeroAlphaTest;
    bool useBufferRingsForDynamicGeometry;
    bool useClientMemoryForCustomIndices;
    bool useShaderFileCache;
    bool hasOES24BitDepth;
    bool hasVertexArrayObjects;
    bool hasMapBuffer;
    bool hasDebugMarkers;
    bool hasDiscardFramebuffer;
    bool hasHalfFloatLinearFilter;
    bool hasAppleMSAA;
    bool hasImgMSAA;
    bool forceFullColorMaskWhenBlending;
    bool isMaliGPU;
    bool isAdrenoGPU; // the GLSL compiler then declares high precision
    bool hasNonlinearDepth;
    bool hasNVDrawBuffers;
    bool hasQcomAlphaTest;
    // Read by the screen manager, shadows and the camera; kCapsFlagNoFullScreen names the first.
    bool trailingFlags[4];
    // Lightmaps decoded from RGBM ("VERTEXLMRGBM" passes instead of "VERTEXLM"); false on both
    // devices here.
    bool hasRGBMLightmaps;
    // A driver that cannot render into cubemap faces (cameras then refuse to); false here.
    bool hasCubemapRenderingQuirk;
};

// The trailing flag that makes the screen manager turn full-screen requests into windowed ones.
constexpr int kCapsFlagNoFullScreen = 0;
// The trailing flag that turns soft shadows into hard ones (set by the OpenGL ES 2.0 device).
constexpr int kCapsFlagNoSoftShadows = 2;

GraphicsCaps& GetGraphicsCaps();
