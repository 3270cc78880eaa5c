#pragma once

// The rendering surface of one screen: the system colour renderbuffer that the view's layer stores
// and presents, with its framebuffer; an optional target texture with its framebuffer when the
// engine renders at another size than the screen's; an optional multisampled colour renderbuffer
// with its framebuffer; one depth (or packed depth-and-stencil) renderbuffer attached to whichever
// framebuffer the engine draws into; and the graphics device's colour and depth surface records.
//
// Multisampling: the driver here has no multisample framebuffer extension of the handheld kind,
// but the OpenGL ES 2.0 path runs on an OpenGL ES 3 context, whose core multisampled renderbuffers
// and framebuffer blits do the same work (resolve = blit from the multisampled framebuffer). The
// OpenGL ES 1.1 path has no multisampling.
//
// Main thread only. Every function that creates or destroys GL objects makes the surface's context
// current for its duration and restores the previous one.

#include <cstdint>

class EglContext;
class PlatformGLLayer;

struct VezerRenderingSurface
{
    PlatformGLLayer* layer;  // the view's layer that stores and shows systemColorRB
    EglContext* context;     // the context owning the surface's GL objects (owned by the connection)
    void* vezerColorBuffer;  // the graphics device's colour surface record (null without a device)
    void* vezerDepthBuffer;  // the graphics device's depth surface record
    uint32_t systemFB;       // framebuffer of the layer's renderbuffer (0 = none)
    uint32_t systemColorRB;  // colour renderbuffer stored from the layer
    uint32_t targetFB;       // framebuffer of the target texture (0 when target size = system size)
    uint32_t targetColorRT;  // target colour texture
    uint32_t msaaFB;         // multisampled framebuffer (0 when not multisampling)
    uint32_t msaaColorRB;    // multisampled colour renderbuffer
    uint32_t depthRB;        // depth or depth-stencil renderbuffer, attached where the engine draws
    uint32_t systemW, systemH; // system surface size, pixels
    uint32_t targetW, targetH; // size the engine renders at, pixels
    uint32_t colorFormat;    // GL_RGBA8_OES (0x8058) or GL_RGB565_OES (0x8D62)
    uint32_t depthFormat;    // GL_DEPTH_COMPONENT16 (0x81A5), GL_DEPTH_COMPONENT24_OES (0x81A6) or GL_DEPTH24_STENCIL8_OES (0x88F0)
    int32_t msaaSamples;     // 0 or 1: none
    bool use32bitColor;      // RGBA8, else RGB 5-6-5
    bool use24bitDepth;      // 24-bit depth (with stencil where packed depth-stencil exists), else 16-bit
    bool allowScreenshot;    // a pending screenshot may read this surface before it is presented
};

enum
{
    kGLColorFormatRGBA8 = 0x8058,
    kGLColorFormatRGB565 = 0x8D62,
    kGLDepthFormat16 = 0x81A5,
    kGLDepthFormat24 = 0x81A6,
    kGLDepthFormat24Stencil8 = 0x88F0,
};

// Prints "OpenGLES error 0x%04X in %s:%i\n" when glGetError is not 0; returns the error.
unsigned GLESCheckError(const char* file, int line);

// Surface features of the main context, queried by StartRenderingSurface.
struct GlesSurfaceFeatures
{
    bool hasDiscardFramebuffer;  // GL_EXT_discard_framebuffer
    bool hasMultisample;         // multisampled renderbuffers with a resolve (2.0 path only)
    bool hasPackedDepthStencil;  // GL_OES_packed_depth_stencil
    int maxSamples;              // the most samples a multisampled renderbuffer may have
};
const GlesSurfaceFeatures& GetGlesSurfaceFeatures();
// For tests: features as given (StartRenderingSurface queries them again).
void SetGlesSurfaceFeatures(const GlesSurfaceFeatures& features);

// Set by StartRenderingSurface and never cleared; before it the main surface is not rebuilt.
bool IsSurfaceStarted();
// Set while the application controller runs its refill frame after a rebuild; the main display
// is not presented meanwhile.
bool IsRecreatingFrame();
void SetRecreatingFrame(bool recreating);
// Back to the state at load (for tests).
void ResetRenderingSurfaceState();

// Makes the context current for the scope when it is not, and restores the previous one after.
class ScopedCurrentContext
{
public:
    explicit ScopedCurrentContext(EglContext* context);
    ~ScopedCurrentContext();
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;

private:
    EglContext* m_Previous;
    bool m_Switched;
};

// Queries the features, builds the main surface at the engine's settings (the game view's
// rebuild), lets screenshots read it, binds it and sets the viewport to its target size. Returns 1.
int StartRenderingSurface();

void BuildScreenSurface(VezerRenderingSurface& surface);
void ReleaseScreenSurface(VezerRenderingSurface& surface);
void BuildTargetSurface(VezerRenderingSurface& surface);
void ReleaseTargetSurface(VezerRenderingSurface& surface);
void BuildDepthBuffer(VezerRenderingSurface& surface);
void ReleaseDepthBuffer(VezerRenderingSurface& surface);
void BuildEngineSurfaceRecords(VezerRenderingSurface& surface);
void ReleaseEngineSurfaceRecords(VezerRenderingSurface& surface);

// Binds the framebuffer the engine draws into: msaaFB, else targetFB, else systemFB; the graphics
// device's default framebuffer becomes it too.
void BindSurfaceFramebuffer(VezerRenderingSurface& surface);
// Before the layer presents: resolve, screenshot, up-scale into the system framebuffer, discard
// what need not be kept.
void PrepareSurfaceForPresent(VezerRenderingSurface& surface, EglContext* mainContext);
// Shows the system colour renderbuffer through the layer, with the surface's context current;
// false when nothing was shown.
bool PresentSurfaceRenderbuffer(VezerRenderingSurface& surface);

// The up-scale blit: the texture drawn over the bound system framebuffer through the engine's copy
// blit (BlitNativeTextureOverScreen), else, without the copy material, the graphics device's
// (nothing without a device).
void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight);
// The shell's blit, which the devices' BlitLowerResTarget reaches: a textured quad (a #version 100 program on OpenGL ES 2.0, fixed
// function on 1.1) after a clear to (0, 0, 0, 0), with depth testing off; the GL state it touches
// is restored.
void DrawTextureOverBoundFramebuffer(uint32_t texture, int width, int height, int screenWidth, int screenHeight);

// True when the main surface is multisampled and fb is neither its msaaFB nor its systemFB.
bool IsRenderTextureMSAAResolveNeeded(uint32_t framebuffer);
// Resolves the main multisampled framebuffer's colour into the given framebuffer (with the given
// attachments put on it first); false, with no GL state changed, when no resolve is needed.
bool ResolveRenderTextureMSAA(uint32_t framebuffer, uint32_t colorTexture, uint32_t colorRenderbuffer,
                              uint32_t depthTexture, uint32_t depthRenderbuffer);
// True when the main display's context is OpenGL ES 2.0.
bool IsMainContextGLES2();

// Helpers for the display and screenshot code, so that GL stays in this file.
// glFinish on the current context.
void FinishCurrentGLContext();
// The extension text of the current context lists the name (whole words only).
bool CurrentGLContextHasExtension(const char* name);
// Reads a rectangle of the bound framebuffer as 8-bit RGBA rows, bottom row first; false when GL
// reports an error.
bool ReadbackBoundFramebuffer(int x, int y, int width, int height, uint8_t* rgba);
