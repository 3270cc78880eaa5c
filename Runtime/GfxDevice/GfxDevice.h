#pragma once

#include <cstdint>

// The abstract graphics device through which the engine draws. Exactly one device exists while the
// player runs; the shell makes it at start-up for the API its rendering surface was created with
// and installs it with SetGfxDevice; everything reaches it through GetGfxDevice. Main thread only.
class GfxDevice
{
public:
    virtual ~GfxDevice() = default;

    // Frames ------------------------------------------------------------------------------------
    // True when a frame is presented right after it is drawn (both GLES devices).
    virtual bool PresentsImmediately() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    bool IsInsideFrame() const { return m_InsideFrame; }
    // False while the device cannot draw (a lost context); HandleInvalidState then tries to recover
    // and answers whether drawing may go on.
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    // Waits until all submitted GPU work is done.
    virtual void FinishRendering() = 0;
    // Forgets every cached API state, so the next setter re-applies it.
    virtual void InvalidateState() = 0;

    // Frame statistics --------------------------------------------------------------------------
    virtual void ResetFrameStats() {}
    virtual void BeginFrameStats() {}
    virtual void EndFrameStats() {}

    // Rendering surfaces ------------------------------------------------------------------------
    // The device's records of a rendering surface's colour and depth buffers, which cameras render
    // into: made, or with a record given as old updated in place, for a texture or a renderbuffer
    // (0: none), the size in pixels and 32-bit colour or 24-bit depth. The shell keeps them with its
    // surface and gives them back to be destroyed.
    virtual void* CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                     bool use32bitColor) = 0;
    virtual void* CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                     bool use24bitDepth) = 0;
    virtual void DestroyColorSurface(void* record) = 0;
    virtual void DestroyDepthSurface(void* record) = 0;
    // The framebuffer that stands for the screen; the shell sets it whenever it binds a surface.
    virtual void SetDefaultFramebuffer(uint32_t framebuffer) = 0;
    // Whether render textures may have sizes other than powers of two.
    virtual bool SupportsNPOTRenderTextures() = 0;
    // Draws the texture (width x height) stretched over the bound framebuffer (screenWidth x
    // screenHeight), bilinearly, after clearing it to (0, 0, 0, 0), with depth testing off; the
    // API state it touches is restored.
    virtual void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight) = 0;

protected:
    bool m_InsideFrame = false;
};

// The device; null before one is made and after it is destroyed.
GfxDevice* GetGfxDevicePtr();
// The device (one must exist).
GfxDevice& GetGfxDevice();
bool IsGfxDevice();
// Installs the device (null: none). The caller keeps ownership.
void SetGfxDevice(GfxDevice* device);
