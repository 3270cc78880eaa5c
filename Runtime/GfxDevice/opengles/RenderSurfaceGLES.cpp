// The OpenGL ES 1.1 device's render surfaces and render-target switching, through
// GL_OES_framebuffer_object.

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/glext.h>

#include <iterator>

namespace
{
// Used by ColorSurfaceForms as the type of every half-float format, next to formats that OpenGL ES
// 1.1 headers may not name.
constexpr GLenum kHalfFloatOES = 0x8D61;
constexpr GLenum kRG = 0x8227;
constexpr GLenum kRed = 0x1903;

// Format and type of a colour surface's level-0 image; false for formats without storage here.
bool ColorSurfaceForms(int format, GLenum& glFormat, GLenum& type)
{
    // In OpenGL ES 1.1 a texture's internal format must equal its format, so one value serves both
    // arguments of TexImage2D. On false the outputs keep what the caller had in them.
    switch (format)
    {
    case kRTFormatARGB32: glFormat = GL_RGBA; type = GL_UNSIGNED_BYTE; return true;
    case kRTFormatARGBHalf: glFormat = GL_RGBA; type = kHalfFloatOES; return true;
    case kRTFormatRGB565: glFormat = GL_RGB; type = GL_UNSIGNED_SHORT_5_6_5; return true;
    case kRTFormatARGB4444: glFormat = GL_RGBA; type = GL_UNSIGNED_SHORT_4_4_4_4; return true;
    case kRTFormatARGB1555: glFormat = GL_RGBA; type = GL_UNSIGNED_SHORT_5_5_5_1; return true;
    case kRTFormatARGBFloat: glFormat = GL_RGBA; type = GL_FLOAT; return true;
    case kRTFormatRGFloat: glFormat = kRG; type = GL_FLOAT; return true;
    case kRTFormatRGHalf: glFormat = kRG; type = kHalfFloatOES; return true;
    case kRTFormatRFloat: glFormat = kRed; type = GL_FLOAT; return true;
    case kRTFormatRHalf: glFormat = kRed; type = kHalfFloatOES; return true;
    case kRTFormatR8: glFormat = kRed; type = GL_UNSIGNED_BYTE; return true;
    default: return false;
    }
}
} // namespace

uint32_t GfxDeviceGLES::QueryDefaultFramebuffer()
{
    // The shell reports the framebuffer that stands for the screen whenever it binds one; the
    // binding is asked for (once) only while it has reported none.
    if (m_DefaultFramebuffer != 0)
        return m_DefaultFramebuffer;
    // A negative value means not yet asked. Zero is a valid answer, so the test is >= 0; with !=
    // 0, a screen framebuffer of 0 would be asked for again on later calls.
    if (m_QueriedDefaultFramebuffer >= 0)
        return uint32_t(m_QueriedDefaultFramebuffer);
    // Stored before the query, so that a missing capability or a GL error leaves 0 as the lasting
    // answer instead of a retry.
    m_QueriedDefaultFramebuffer = 0;
    if (GetGraphicsCaps().hasRenderToTexture)
    {
        // GL keeps errors until they are read. Left-over ones are cleared first, so that the
        // GetError below speaks only for this GetIntegerv.
        DrainGLErrors(m_GL);
        GLint binding = 0;
        m_GL.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &binding);
        if (m_GL.GetError() == GL_NO_ERROR)
            m_QueriedDefaultFramebuffer = binding;
    }
    return uint32_t(m_QueriedDefaultFramebuffer);
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                            int depth, int dimension, int format, uint32_t flags)
{
    (void)samples;
    (void)depth;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range test comes before the array lookup because format is the index. Callers get null
    // for a format that can't be rendered to.
    if (!caps.hasRenderToTexture || format < 0 || format >= kRTFormatCount || !caps.supportsRenderTextureFormat[format])
        return nullptr;
    RenderSurfaceGLES* surface = new RenderSurfaceGLES;
    InitSurfaceRecord(*surface, texture, width, height, true, format, dimension, flags);
    if (texture == 0 || IsDepthRTFormat(format))
        return surface;
    BindTextureForWork(GetOrCreateTextureName(texture));
    GLenum glFormat = 0, type = 0;
    if (dimension != kTexDim2D || !ColorSurfaceForms(format, glFormat, type))
        return surface;
    // GL's default minification filter reads mipmaps, and a texture with only level 0 would be
    // incomplete under it.
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer allocates the image and leaves its contents undefined.
    // GrabIntoRenderTexture needs this storage, since its copy can't allocate.
    m_GL.TexImage2D(GL_TEXTURE_2D, 0, GLint(glFormat), width, height, 0, glFormat, type, nullptr);
    // Comes after TexImage2D because the smaller levels are sized and filled from level 0.
    if ((flags & kSurfaceCreateMipmap) && m_GL.GenerateMipmap != nullptr)
        m_GL.GenerateMipmap(GL_TEXTURE_2D);
    return surface;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                            int dimension, int depthFormat, uint32_t flags)
{
    (void)samples;
    (void)dimension;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    RenderSurfaceGLES* surface = new RenderSurfaceGLES;
    InitSurfaceRecord(*surface, texture, width, height, false, depthFormat, kTexDim2D, flags);
    if (texture != 0)
    {
        // OpenGL ES 1.1 has no depth textures here: the image is made as asked and stays unused.
        BindTextureForWork(GetOrCreateTextureName(texture));
        m_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_OES, width, height, 0, GL_DEPTH_COMPONENT16_OES,
                        GL_UNSIGNED_SHORT, nullptr);
        return surface;
    }
    if (depthFormat == kDepthFormatNone)
        return surface;
    // A request for more than 16 bits gets 24 only where the device has the extension; elsewhere
    // it becomes 16 without an error.
    const GLenum storage = depthFormat == kDepthFormat16 || !caps.hasOES24BitDepth ? GL_DEPTH_COMPONENT16_OES
                                                                                    : GL_DEPTH_COMPONENT24_OES;
    m_GL.GenRenderbuffers(1, &surface->renderbuffer);
    m_GL.BindRenderbuffer(GL_RENDERBUFFER_OES, surface->renderbuffer);
    m_GL.RenderbufferStorage(GL_RENDERBUFFER_OES, storage, width, height);
    return surface;
}

void GfxDeviceGLES::OnRenderSurfaceDestroyed(RenderSurfaceGLES& surface)
{
    (void)surface;
    // GL may hand a deleted name out again, and recorded state that still held it could then pass
    // for the new object.
    InvalidateState();
}

// Switches drawing to one colour and one depth surface through a single framebuffer object whose
// attachments are replaced each time, or to the screen when either is null. Only colors[0] is
// used, and false is returned only without render-to-texture support. colorTextures[0] is written
// only when a colour texture is attached, so the caller must clear it beforehand to tell the other
// cases apart.
bool GfxDeviceGLES::BindRenderTarget(int count, RenderSurfaceGLES* const colors[kMaxColorSurfaces],
                                     RenderSurfaceGLES* depthSurface, int face, uint32_t colorTextures[kMaxColorSurfaces])
{
    (void)count;
    (void)face;
    if (!GetGraphicsCaps().hasRenderToTexture)
        return false;
    RenderSurfaceGLES* color = colors[0];
    // The first call may read the current binding to learn the screen's framebuffer, so it has to
    // run before m_Framebuffer is bound below; after that it would take m_Framebuffer for the
    // screen.
    const uint32_t screen = QueryDefaultFramebuffer();
    m_Stats.leading[0] += 1;
    if (color != nullptr && depthSurface != nullptr)
    {
        if (m_Framebuffer == 0)
            m_GL.GenFramebuffers(1, &m_Framebuffer);
        m_GL.BindFramebuffer(GL_FRAMEBUFFER_OES, m_Framebuffer);
        const GLuint colorTexture = GLuint(GetNativeTextureNameMap().Get(int32_t(color->textureID)));
        if (color->textureID != 0 && colorTexture != 0)
        {
            m_GL.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, colorTexture, 0);
            colorTextures[0] = colorTexture;
        }
        else
            m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                            color->renderbuffer);
        const GLuint depthTexture = GLuint(GetNativeTextureNameMap().Get(int32_t(depthSurface->textureID)));
        if (depthSurface->textureID != 0 && depthTexture != 0)
            m_GL.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, depthTexture, 0);
        else
            m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                            depthSurface->renderbuffer);
    }
    else
    {
        GLint current = 0;
        m_GL.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &current);
        // Attachments are removed only from an offscreen framebuffer. The screen's own may be a
        // nonzero object whose images must stay attached.
        if (uint32_t(current) != screen)
        {
            GLint type = 0;
            m_GL.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
            if (type == GL_RENDERBUFFER_OES)
                m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0);
            else
                m_GL.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
        }
        m_GL.BindFramebuffer(GL_FRAMEBUFFER_OES, screen);
    }
    return true;
}

void GfxDeviceGLES::UnbindActiveColorTexture()
{
    // Sampling a texture that is also the colour target is undefined in GL, so each unit whose
    // record names it is set to texture 0.
    const uint32_t drawnInto = m_ActiveColorTextures[0];
    if (drawnInto == 0)
        return;
    for (int unit = 0; unit < int(std::size(m_TextureUnits)); ++unit)
    {
        TextureUnitStateGLES& record = m_TextureUnits[unit];
        if (!record.bound || record.texture != int(drawnInto))
            continue;
        ActivateTextureUnit(unit);
        m_GL.BindTexture(GL_TEXTURE_2D, 0);
        // The record must follow GL; with the old name left in it, a later bind of the same
        // texture could be taken for redundant.
        record.texture = 0;
    }
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int x, int y,
                                          int width, int height)
{
    RenderSurfaceGLES* color = static_cast<RenderSurfaceGLES*>(colorHandle);
    RenderSurfaceGLES* depth = static_cast<RenderSurfaceGLES*>(depthHandle);
    if (color == nullptr)
        return;
    // A depth format yields 0, so the copy at the end is skipped for it and only ResolveScreenInto
    // can serve it.
    const GLuint colorTexture = IsDepthRTFormat(color->format)
                                    ? 0
                                    : GLuint(GetNativeTextureNameMap().Get(int32_t(color->textureID)));
    if (m_Target != nullptr &&
        m_Target->ResolveScreenInto(m_Framebuffer, colorTexture, color->renderbuffer,
                                    depth != nullptr ? GLuint(GetNativeTextureNameMap().Get(int32_t(depth->textureID))) : 0,
                                    depth != nullptr ? depth->renderbuffer : 0))
        return;
    if (colorTexture == 0)
        return;
    BindTextureForWork(colorTexture);
    m_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Copies the rectangle at (x, y) of the bound framebuffer to the texture's corner (0, 0). The
    // image must already be at least width by height, or GL raises an error and copies nothing.
    m_GL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

int GfxDeviceGLES::GetDefaultRTFormat() const
{
    // With no active colour surface, the format comes from ReadBoundColorFormat. One that is out
    // of range or unsupported gives 0.
    const int format = m_ActiveColors[0] != nullptr ? m_ActiveColors[0]->format : ReadBoundColorFormat();
    const GraphicsCaps& caps = GetGraphicsCaps();
    return format >= 0 && format < kRTFormatCount && caps.supportsRenderTextureFormat[format] ? format : 0;
}
