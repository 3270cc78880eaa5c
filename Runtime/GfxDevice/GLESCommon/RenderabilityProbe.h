#pragma once

// The capability detections' renderability probe: the framebuffer, 16-bit depth renderbuffer and
// texture that all format checks of one detection share (through either API's table: the
// framebuffer entries must be there); the GL bindings it changes are restored when it ends, and
// the errors a rejected format leaves behind are drained. Main thread, context current.

#include <cstdint>

struct GLESCommonEntryPoints;
struct GraphicsCaps;

class RenderabilityProbe
{
public:
    explicit RenderabilityProbe(GLESCommonEntryPoints& gl);
    ~RenderabilityProbe();
    RenderabilityProbe(const RenderabilityProbe&) = delete;
    RenderabilityProbe& operator=(const RenderabilityProbe&) = delete;

    GLESCommonEntryPoints& GetGL() const { return m_GL; }

private:
    friend bool CanRenderToTextureFormat(RenderabilityProbe&, uint32_t, uint32_t, uint32_t);
    GLESCommonEntryPoints& m_GL;
    int32_t m_OldFramebuffer = 0;
    int32_t m_OldRenderbuffer = 0;
    uint32_t m_Framebuffer = 0;
    uint32_t m_Depth = 0;
    uint32_t m_Texture = 0;
};

// An 8 x 8 texture of the GL format as colour attachment 0 with the probe's depth renderbuffer
// makes a complete framebuffer.
bool CanRenderToTextureFormat(RenderabilityProbe& probe, uint32_t internalFormat, uint32_t format, uint32_t type);

// The three 16-bit colour formats (RGB565, ARGB4444, ARGB1555) as render-texture formats: each
// counts when an 8 x 8 texture of it makes a complete framebuffer.
void DetectPackedRenderTextureFormats(GraphicsCaps& caps, RenderabilityProbe& probe);
