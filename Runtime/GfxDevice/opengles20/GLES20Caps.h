#pragma once

// The OpenGL ES 2.0 capability detection: fills the global capability record from the context's
// strings, extensions, limits and renderability probes, with the renderer- and device-specific
// rules. Runs once per device, on the main thread with the context current.

#include "Runtime/GfxDevice/GLCapsSource.h"

#include <GLES2/gl2.h>

#include <string>

struct GraphicsCaps;
struct GLES20EntryPoints;

// Resets the record, then detects. Loads the extension entry points of the table from the
// source's extension string. Prints the renderer, vendor, version and extension lines.
void DetectGLES20Caps(GraphicsCaps& caps, GLCapsSource& source, GLES20EntryPoints& gl);

// The renderability probe: the framebuffer, renderbuffer and texture that all format checks share;
// the GL bindings it changes are restored when it ends.
class RenderabilityProbe
{
public:
    explicit RenderabilityProbe(GLES20EntryPoints& gl);
    ~RenderabilityProbe();
    RenderabilityProbe(const RenderabilityProbe&) = delete;
    RenderabilityProbe& operator=(const RenderabilityProbe&) = delete;

    GLES20EntryPoints& GetGL() const { return m_GL; }

private:
    friend bool CanRenderToTextureFormat(RenderabilityProbe&, GLenum, GLenum, GLenum);
    GLES20EntryPoints& m_GL;
    GLint m_OldFramebuffer = 0;
    GLint m_OldRenderbuffer = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Depth = 0;
    GLuint m_Texture = 0;
};

// An 8 x 8 texture of the format as colour attachment 0 with a 16-bit depth renderbuffer makes a
// complete framebuffer.
bool CanRenderToTextureFormat(RenderabilityProbe& probe, GLenum internalFormat, GLenum format, GLenum type);
