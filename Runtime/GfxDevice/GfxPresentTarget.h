#pragma once

// What an OpenGL ES device needs of the surface it draws the screen into; the shell fills it for
// the device it makes. Main thread, with the device's context current.

#include <cstdint>

class GfxPresentTarget
{
public:
    virtual ~GfxPresentTarget() = default;
    // Binds the screen's surface for drawing (the shell reports its framebuffer through
    // SetDefaultFramebuffer) and gives its size in pixels; false when there is none.
    virtual bool BindScreenSurface(int& width, int& height) = 0;
    // Shows the frame drawn into the screen's surface.
    virtual void PresentScreenSurface() = 0;
    // Draws the texture stretched over the bound framebuffer (the device's BlitLowerResTarget),
    // restoring the GL state it changes except, on OpenGL ES 2.0, the current program.
    virtual void DrawTextureOverScreen(uint32_t texture, int width, int height, int screenWidth, int screenHeight) = 0;
    // Whether the screen is multisampled, so that a copy into the framebuffer needs a resolve.
    virtual bool IsScreenResolveNeeded(uint32_t framebuffer) { return false; }
    // When the screen is multisampled: resolves it into the framebuffer with the given attachments
    // put on it (GL names, 0 for none) and answers true; false, with nothing done, otherwise.
    virtual bool ResolveScreenInto(uint32_t framebuffer, uint32_t colorTexture, uint32_t colorRenderbuffer,
                                   uint32_t depthTexture, uint32_t depthRenderbuffer) { return false; }
};

