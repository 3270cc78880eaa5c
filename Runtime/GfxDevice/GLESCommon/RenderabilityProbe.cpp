/*
 * Finds out which texture formats can be rendered to by building a small framebuffer with each and
 * asking GL whether it is complete. The probe's constructor leaves its own framebuffer bound, and
 * each check attaches to whatever is bound, so nothing may bind another framebuffer while the
 * probe lives. One texture is redefined for each format, while the depth buffer is allocated once.
 */
#include "Runtime/GfxDevice/GLESCommon/RenderabilityProbe.h"

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"

RenderabilityProbe::RenderabilityProbe(GLESCommonEntryPoints& gl) : m_GL(gl)
{
    // The earlier bindings must be read before the probe binds its own objects, because the
    // destructor puts these values back.
    m_GL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_OldFramebuffer);
    m_GL.GetIntegerv(GL_RENDERBUFFER_BINDING, &m_OldRenderbuffer);
    m_GL.GenFramebuffers(1, &m_Framebuffer);
    m_GL.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    m_GL.GenRenderbuffers(1, &m_Depth);
    m_GL.BindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    // The size matches the 8 x 8 colour texture, since OpenGL ES 2.0 calls a framebuffer with
    // attachments of different sizes incomplete.
    m_GL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    m_GL.GenTextures(1, &m_Texture);
}

RenderabilityProbe::~RenderabilityProbe()
{
    // Detaching acts on the bound framebuffer, so it has to come before the old one is bound
    // again.
    m_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    m_GL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(m_OldFramebuffer));
    m_GL.DeleteFramebuffers(1, &m_Framebuffer);
    m_GL.BindRenderbuffer(GL_RENDERBUFFER, GLuint(m_OldRenderbuffer));
    m_GL.DeleteRenderbuffers(1, &m_Depth);
    m_GL.DeleteTextures(1, &m_Texture);
    // A format the driver rejects leaves its error behind; it is the probe's answer, not a fault.
    DrainGLErrors(m_GL);
}

bool CanRenderToTextureFormat(RenderabilityProbe& probe, uint32_t internalFormat, uint32_t format, uint32_t type)
{
    GLESCommonEntryPoints& gl = probe.m_GL;
    gl.BindTexture(GL_TEXTURE_2D, probe.m_Texture);
    // Only level 0 gets defined, and with the default mipmapping filter such a texture would
    // itself be incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 8, 8, 0, format, type, nullptr);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe.m_Texture, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, probe.m_Depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The active unit's 2D binding is 0 after each check.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

void DetectPackedRenderTextureFormats(GraphicsCaps& caps, RenderabilityProbe& probe)
{
    // Internal format and format are the same unsized enum, as OpenGL ES 2.0 demands; the packed
    // type alone selects the 16-bit layout.
    caps.supportsRenderTextureFormat[kRTFormatRGB565] =
        CanRenderToTextureFormat(probe, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    caps.supportsRenderTextureFormat[kRTFormatARGB4444] =
        CanRenderToTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    caps.supportsRenderTextureFormat[kRTFormatARGB1555] =
        CanRenderToTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
}
