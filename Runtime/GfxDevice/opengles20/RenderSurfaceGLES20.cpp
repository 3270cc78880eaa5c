/*
 * Creates colour and depth surfaces as textures or renderbuffers and binds them through a cache of
 * framebuffers keyed by first colour and depth. For each framebuffer the cache also keeps the list
 * of attachments last sent, so code that attaches by other means must drop that list. A target
 * change runs in two steps: BindRenderTarget drops pending contents of the old target and binds
 * the new one, then OnRenderTargetChanged unbinds textures now drawn into and runs pending clears.
 * Surface work goes through texture unit 0, and the recorded unit state must follow each GL call.
 */
#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <iterator>

namespace
{
// The multisample framebuffer extension binds its resolve source and target at these points.
constexpr GLenum kReadFramebufferAPPLE = 0x8CA8;
constexpr GLenum kDrawFramebufferAPPLE = 0x8CA9;
constexpr GLenum kFramebufferBindingAPPLE = 0x8CA6; // GL_FRAMEBUFFER_BINDING

// An unchecked downcast: the handle must be a surface of this device or null, and null stays null.
RenderSurfaceGLES20* Surface(RenderSurfaceHandle handle) { return static_cast<RenderSurfaceGLES20*>(handle); }

// The cache key part of a surface: its texture identifier, else its renderbuffer.
uint32_t KeyOf(const RenderSurfaceGLES20* surface)
{
    if (surface == nullptr)
        return 0;
    return surface->textureID != 0 ? surface->textureID : surface->renderbuffer;
}

// A pure lookup for identifiers other than 0; creating the GL name is left to
// GetOrCreateTextureName, which has to run first.
GLuint TextureName(TextureID id) { return id != 0 ? GLuint(GetNativeTextureNameMap().Get(int32_t(id))) : 0; }
} // namespace

// The internal format repeats the format because OpenGL ES 2.0 wants the two equal in
// glTexImage2D; the type alone sets the precision, as with GL_RGBA for both the 8-bit and the
// half-float form. Only ARGB32 has an sRGB form, so the flag changes nothing for the others. An
// unlisted format answers three zeros.
GLColorFormsGLES20 GetColorSurfaceFormsGLES20(int format, bool sRGB)
{
    switch (format)
    {
    case kRTFormatARGB32:
        if (sRGB)
            return {GL_SRGB_ALPHA_EXT, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE};
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
    case kRTFormatARGBHalf: return {GL_RGBA, GL_RGBA, GL_HALF_FLOAT_OES};
    case kRTFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kRTFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kRTFormatARGB1555: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case kRTFormatARGBFloat: return {GL_RGBA, GL_RGBA, GL_FLOAT};
    case kRTFormatRGFloat: return {GL_RG_EXT, GL_RG_EXT, GL_FLOAT};
    case kRTFormatRGHalf: return {GL_RG_EXT, GL_RG_EXT, GL_HALF_FLOAT_OES};
    case kRTFormatRFloat: return {GL_RED_EXT, GL_RED_EXT, GL_FLOAT};
    case kRTFormatRHalf: return {GL_RED_EXT, GL_RED_EXT, GL_HALF_FLOAT_OES};
    case kRTFormatR8: return {GL_RED_EXT, GL_RED_EXT, GL_UNSIGNED_BYTE};
    default: return {0, 0, 0};
    }
}

// Renderbuffers take sized formats, unlike the textures above. For 0, CreateRenderColorSurface
// makes the renderbuffer but allocates no storage.
uint32_t GetColorRenderbufferFormatGLES20(int format)
{
    if (format == kRTFormatARGB32)
        return GL_RGBA8_OES;
    if (format == kRTFormatRGB565)
        return GL_RGB565;
    return 0;
}

bool GfxDeviceGLES20::IsColorTargetTexture(int name) const
{
    // Rejects 0 (no texture) and -1, the mark BindSurfaceTexture leaves on unit 0; the loop would
    // compare them as unsigned names, and 0 could match an entry that holds no texture.
    if (name <= 0)
        return false;
    for (uint32_t attached : m_ActiveColorTextures)
        if (attached == uint32_t(name))
            return true;
    return false;
}

// A unit still holding a texture that is now drawn into would be read by the next draw that
// samples it: it holds none instead.
void GfxDeviceGLES20::UnbindColorTargetTextures()
{
    // Goes through every unit, not just those the current draw uses, since a later draw may sample
    // from any of them.
    for (int unit = 0; unit < int(std::size(m_TextureUnits)); ++unit)
    {
        TextureUnitStateGLES20& state = m_TextureUnits[unit];
        if (!IsColorTargetTexture(state.texture))
            continue;
        // m_ActiveTextureUnit mirrors GL's active unit, so the two change together; a bind made
        // with a stale value would land on another unit.
        if (unit != m_ActiveTextureUnit)
        {
            m_GL.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
            m_ActiveTextureUnit = unit;
        }
        // A unit has separate bindings for 2D and cube textures, so the zero must go to the target
        // that holds the texture.
        m_GL.BindTexture(state.dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, 0);
        state.texture = 0;
    }
}

// Binding for surface work: unit 0, outside the draw-time texture cache, which forgets unit 0.
void GfxDeviceGLES20::BindSurfaceTexture(uint32_t target, uint32_t name)
{
    if (m_ActiveTextureUnit != 0)
    {
        m_GL.ActiveTexture(GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
    m_GL.BindTexture(target, name);
    // Unit 0 now holds this texture: the draw-time cache must bind its own again.
    m_TextureUnits[0].texture = -1;
}

// Storage comes in one of three ways: six faces for a cube texture, one level (with mip-maps on
// request) for a 2D texture, or a renderbuffer when there is no texture identifier. A format that
// is out of range or unsupported answers null before anything is made. No pixels are uploaded, so
// the contents are undefined until something is drawn or cleared.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int depth, int dimension, int format, uint32_t flags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || format < 0 || format >= kRTFormatCount || !caps.supportsRenderTextureFormat[format])
        return nullptr;
    (void)depth;
    RenderSurfaceGLES20* surface = new RenderSurfaceGLES20;
    InitSurfaceRecord(*surface, texture, width, height, true, format, dimension, flags);
    // With a device limit of 4, a request for 8 gives 4 and a request for 0 gives 1; a limit of 0
    // counts as 1.
    surface->samples = std::max(1, std::min(samples, std::max(1, caps.maxSamples)));
    // Called for its effect: the identifier needs a GL name before TextureName looks it up below.
    if (texture != 0)
        GetOrCreateTextureName(texture);
    // A depth format gets no colour storage. BindRenderTarget sees the same format and attaches
    // the surface's renderbuffer in place of a texture.
    if (IsDepthRTFormat(format))
        return surface;

    // sRGB needs both the request and the device's support; otherwise the surface quietly gets the
    // linear form.
    const GLColorFormsGLES20 forms = GetColorSurfaceFormsGLES20(format, (flags & kSurfaceCreateSRGB) != 0 && caps.hasSRGBReadWrite);
    if (texture != 0 && dimension == kTexDimCUBE)
    {
        BindSurfaceTexture(GL_TEXTURE_CUBE_MAP, TextureName(texture));
        // A cube texture is complete only when its six faces have the same size and format, so all
        // are allocated at once; the face constants are consecutive.
        for (int face = 0; face < 6; ++face)
            m_GL.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GLint(forms.internalFormat), width, height, 0,
                            forms.format, forms.type, nullptr);
    }
    else if (texture != 0)
    {
        BindSurfaceTexture(GL_TEXTURE_2D, TextureName(texture));
        // GL's default minification filter reads mip-maps, which would leave a texture with a
        // single level incomplete. Clamping is also what OpenGL ES 2.0 demands for sizes that are
        // not powers of two.
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The record for this name starts again from its defaults and then takes the values just
        // sent. A record left by an earlier texture of the same name would make later parameter
        // changes compare against the wrong state.
        TextureParamsGLES20& known = m_TextureParams[TextureName(texture)] = TextureParamsGLES20{};
        known.wrap = GL_CLAMP_TO_EDGE;
        known.magnification = known.minification = GL_NEAREST;
        m_GL.TexImage2D(GL_TEXTURE_2D, 0, GLint(forms.internalFormat), width, height, 0, forms.format, forms.type, nullptr);
        if (flags & kSurfaceCreateMipmap)
        {
            ConsolePrintf("WARNING: Render target created with mip-map chain - potential performance penalty!\n");
            // Has to follow TexImage2D, because the smaller levels are sized and filled from level
            // 0.
            m_GL.GenerateMipmap(GL_TEXTURE_2D);
        }
    }
    else
    {
        const GLenum storage = GetColorRenderbufferFormatGLES20(format);
        m_GL.GenRenderbuffers(1, &surface->renderbuffer);
        m_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        if (storage != 0)
        {
            // The entry point is tested along with the capability, so a driver that reports the
            // extension but lacks the function takes the single-sample path.
            if (surface->samples > 1 && caps.hasAppleMSAA && m_GL.RenderbufferStorageMultisampleAPPLE != nullptr)
                m_GL.RenderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, surface->samples, storage, width, height);
            else
                m_GL.RenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
        }
    }
    return surface;
}

// Works out the renderbuffer and texture forms together and then uses one of them: a texture when
// an identifier is given, else a renderbuffer. Without a texture, a format other than the 16 and
// 24-bit ones gives a surface record with no GL storage, which still serves as the depth half of a
// target.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t flags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    RenderSurfaceGLES20* surface = new RenderSurfaceGLES20;
    InitSurfaceRecord(*surface, texture, width, height, false, depthFormat, dimension, flags);
    surface->samples = std::max(1, std::min(samples, std::max(1, caps.maxSamples)));

    // The forms of the depth format: 24-bit packs stencil where it can, else falls back to 16-bit.
    GLenum renderbufferFormat = caps.hasNonlinearDepth ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT, textureType = GL_UNSIGNED_SHORT;
    if (depthFormat == kDepthFormat24)
    {
        if (caps.hasRenderTargetStencil)
        {
            // BindRenderTarget reads this flag to decide whether the depth object is attached as
            // stencil too.
            surface->hasStencil = true;
            renderbufferFormat = GL_DEPTH24_STENCIL8_OES;
            textureFormat = GL_DEPTH_STENCIL_OES;
            textureType = GL_UNSIGNED_INT_24_8_OES;
        }
        else if (caps.hasOES24BitDepth)
        {
            renderbufferFormat = GL_DEPTH_COMPONENT24_OES;
            textureType = GL_UNSIGNED_INT; // the driver takes no byte-typed 24-bit depth
        }
    }

    const GLuint name = texture != 0 ? GetOrCreateTextureName(texture) : 0;
    if (name != 0)
    {
        BindSurfaceTexture(GL_TEXTURE_2D, name);
        // A texture is allocated whatever the depth format is: one that is not 24-bit gets the
        // 16-bit form set above.
        m_GL.TexImage2D(GL_TEXTURE_2D, 0, GLint(textureFormat), width, height, 0, textureFormat, textureType, nullptr);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Keeps the recorded parameters equal to those just sent, as for colour textures.
        TextureParamsGLES20& known = m_TextureParams[name] = TextureParamsGLES20{};
        known.wrap = GL_CLAMP_TO_EDGE;
        known.magnification = known.minification = GL_LINEAR;
        if (flags & kSurfaceCreateShadowmap)
        {
            // Sampling then answers the result of a comparison instead of the stored depth: lit
            // (1) where the reference is less than or equal to the texel.
            m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
    }
    else if (depthFormat == kDepthFormat16 || depthFormat == kDepthFormat24)
    {
        m_GL.GenRenderbuffers(1, &surface->renderbuffer);
        m_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        if (surface->samples <= 1)
            m_GL.RenderbufferStorage(GL_RENDERBUFFER, renderbufferFormat, width, height);
        else if (caps.hasAppleMSAA && m_GL.RenderbufferStorageMultisampleAPPLE != nullptr)
            m_GL.RenderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, surface->samples, renderbufferFormat, width, height);
        else if (caps.hasImgMSAA && m_GL.RenderbufferStorageMultisampleIMG != nullptr)
            m_GL.RenderbufferStorageMultisampleIMG(GL_RENDERBUFFER, surface->samples, renderbufferFormat, width, height);
    }
    return surface;
}

// Deletes the cached framebuffers that use the surface as colour or as depth. They have to go
// because GL may reuse the names of deleted objects, and a kept framebuffer would then be found
// for a surface it was never attached to.
void GfxDeviceGLES20::OnRenderSurfaceDestroyed(RenderSurfaceGLES& surface)
{
    const uint32_t key = KeyOf(&surface);
    for (auto it = m_Targets.framebuffers.begin(); it != m_Targets.framebuffers.end();)
    {
        // A surface with neither texture nor renderbuffer has key 0, which would otherwise match
        // every pair with an empty half.
        if (key != 0 && (it->first.first == key || it->first.second == key))
        {
            m_GL.DeleteFramebuffers(1, &it->second);
            // Must come before the map entry is erased, as it reads the name from it. If GL hands
            // the same name out again, a leftover list could equal the wanted one and
            // BindRenderTarget would skip attaching.
            m_Targets.attached.erase(it->second);
            it = m_Targets.framebuffers.erase(it);
        }
        else
            ++it;
    }
}

// Carries out the requests marked on the first colour surface and the depth surface. With incoming
// false it tells the driver that the contents of the target being left are not needed; with
// incoming true it clears the target just set. Both cases act on the framebuffer bound at the
// time, so the call must stand on the right side of the bind.
void GfxDeviceGLES20::DiscardSurfaceContents(bool incoming)
{
    RenderSurfaceGLES20* color = m_ActiveColors[0];
    RenderSurfaceGLES20* depth = m_ActiveDepth;
    bool discardColor = false, discardDepth = false;
    if (color != nullptr)
    {
        // Picks the flag for the direction and resets it through the reference, so a request is
        // served once.
        bool& pending = incoming ? color->clearPending : color->discardPending;
        discardColor = pending;
        pending = false;
    }
    if (depth != nullptr)
    {
        bool& pending = incoming ? depth->clearPending : depth->discardPending;
        discardDepth = pending;
        pending = false;
    }
    if (!discardColor && !discardDepth)
        return;
    if (incoming)
    {
        const float black[4] = {0, 0, 0, 0};
        // Depth and stencil are cleared together, to 1 and 0; colour goes to transparent black.
        Clear((discardColor ? kGfxClearColor : 0) | (discardDepth ? kGfxClearDepth | kGfxClearStencil : 0), black, 1.0f, 0);
        return;
    }
    if (m_GL.DiscardFramebufferEXT == nullptr)
        return;
    const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // The three attachments are used as a window: colour alone is start 0, length 1; depth alone
    // is start 1, length 2 (depth and stencil); both are start 0, length 3.
    const int first = discardColor ? 0 : 1;
    const int count = (discardColor ? 1 : 0) + (discardDepth ? 2 : 0);
    m_GL.DiscardFramebufferEXT(GL_FRAMEBUFFER, count, attachments + first);
}

// A draw that writes depth into a texture does not read that texture (GL leaves the read
// undefined); one that only tests against it may read it.
void GfxDeviceGLES20::UnbindWrittenDepthTexture()
{
    // Without depth writing there is no feedback, so the texture may stay bound; a depth function
    // of 0 is treated the same way.
    if (m_ActiveDepth == nullptr || m_DepthWrite == 0 || m_DepthFunc == 0)
        return;
    const GLuint name = TextureName(m_ActiveDepth->textureID);
    if (name == 0)
        return;
    for (int unit = 0; unit < m_UsedTextureUnits; ++unit)
    {
        TextureUnitStateGLES20& state = m_TextureUnits[unit];
        if (state.texture != int(name))
            continue;
        if (unit != m_ActiveTextureUnit)
        {
            m_GL.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
            m_ActiveTextureUnit = unit;
        }
        // The 2D target is enough here, since CreateRenderDepthSurface makes its textures as
        // GL_TEXTURE_2D.
        m_GL.BindTexture(GL_TEXTURE_2D, 0);
        state.texture = 0;
    }
}

// Finds or makes the framebuffer for the first colour and depth, lists the attachments this call
// wants and sends them only if the list differs from the last one. Without both a first colour and
// a depth surface the screen's framebuffer is bound. The answer is true even for an incomplete
// framebuffer, which is reported by the log alone.
bool GfxDeviceGLES20::BindRenderTarget(int count, RenderSurfaceGLES* const colors[kMaxColorSurfaces],
                                       RenderSurfaceGLES* depth, int face, uint32_t colorTextureNames[kMaxColorSurfaces])
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Has to run before any bind below: the discard applies to the bound framebuffer, which is
    // still the one being left.
    DiscardSurfaceContents(false);
    ++m_Stats.leading[1];

    if (colors[0] != nullptr && depth != nullptr)
    {
        // Further colours are not part of the key. Two targets that differ only in their second
        // colour share a framebuffer, and the comparison of attachment lists notices the change.
        const std::pair<uint32_t, uint32_t> key(KeyOf(colors[0]), KeyOf(depth));
        auto found = m_Targets.framebuffers.find(key);
        GLuint framebuffer = 0;
        if (found == m_Targets.framebuffers.end())
        {
            m_GL.GenFramebuffers(1, &framebuffer);
            m_Targets.framebuffers.emplace(key, framebuffer);
        }
        else
            framebuffer = found->second;
        m_GL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);

        // The attachments this target wants, as (attachment, kind, object, level or samples);
        // kind 0 is a renderbuffer, 1 a texture face, 2 a multisampled texture.
        std::vector<uint32_t> wanted;
        const auto want = [&wanted](uint32_t attachment, uint32_t kind, uint32_t object, uint32_t extra) {
            wanted.insert(wanted.end(), {attachment, kind, object, extra});
        };
        GLenum drawBuffers[kMaxColorSurfaces] = {};
        for (int i = 0; i < count; ++i)
        {
            const RenderSurfaceGLES20* color = colors[i];
            const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
            // A slot without a colour stays GL_NONE rather than closing the gap, because draw
            // buffer i may only be GL_NONE or colour attachment i.
            drawBuffers[i] = GL_NONE;
            if (color == nullptr)
                continue;
            const GLuint name = TextureName(color->textureID);
            if (IsDepthRTFormat(color->format) || name == 0)
            {
                want(attachment, 0, color->renderbuffer, 0);
                // Object 0 is still listed, so whatever an earlier target attached at this point
                // is detached, and the slot stays out of the draw buffers.
                if (color->renderbuffer == 0)
                    continue;
            }
            else if (color->dimension == kTexDimCUBE)
                want(attachment, 1, name, GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::max(0, face));
            else if (color->samples > 1 && caps.hasImgMSAA && m_GL.FramebufferTexture2DMultisampleIMG != nullptr)
                want(attachment, 2, name, color->samples);
            else
                want(attachment, 1, name, GL_TEXTURE_2D);
            colorTextureNames[i] = name;
            drawBuffers[i] = attachment;
        }
        const GLuint depthName = TextureName(depth->textureID);
        const bool packed = caps.hasRenderTargetStencil && depth->hasStencil;
        if (depthName != 0)
        {
            want(GL_DEPTH_ATTACHMENT, 1, depthName, GL_TEXTURE_2D);
            // The stencil point is listed even when nothing belongs there: object 0 clears a
            // stencil left by an earlier use of this framebuffer.
            want(GL_STENCIL_ATTACHMENT, 1, packed && caps.hasStencilInDepthTexture ? depthName : 0, GL_TEXTURE_2D);
        }
        else
        {
            want(GL_DEPTH_ATTACHMENT, 0, depth->renderbuffer, 0);
            want(GL_STENCIL_ATTACHMENT, 0, packed ? depth->renderbuffer : 0, 0);
        }
        // The count closes the list so that a change of count alone also counts as a difference
        // and sends the draw buffers again.
        wanted.push_back(uint32_t(count));

        // A framebuffer keeps its attachments: it is attached to, and checked, only when they change.
        std::vector<uint32_t>& attached = m_Targets.attached[framebuffer];
        // A new framebuffer has an empty list here, which never equals the wanted one, so its
        // first bind always attaches. Returning early is enough because attachments and draw
        // buffers are state of the framebuffer object itself.
        if (attached == wanted)
            return true;
        // Stored before the completeness check, so an incomplete target is reported when its
        // attachments change and not at each bind.
        attached = wanted;
        // Reads groups of four and leaves out the closing count: two colours, depth and stencil
        // make 16 values plus 1, and the loop ends at 16 because 20 > 17.
        for (size_t i = 0; i + 4 <= wanted.size(); i += 4)
        {
            const GLenum attachment = wanted[i];
            const GLuint object = wanted[i + 2];
            if (wanted[i + 1] == 0)
                m_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, object);
            else if (wanted[i + 1] == 2)
                m_GL.FramebufferTexture2DMultisampleIMG(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, object, 0,
                                                        GLsizei(wanted[i + 3]));
            else
                m_GL.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, wanted[i + 3], object, 0);
        }
        if (caps.hasNVDrawBuffers && m_GL.DrawBuffersNV != nullptr)
            m_GL.DrawBuffersNV(count, drawBuffers);
        const GLenum status = m_GL.CheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            ErrorString(Format("OpenGLES: render target framebuffer is incomplete (status 0x%04X, %dx%d)", status,
                               colors[0]->width, colors[0]->height)
                            .c_str());
    }
    else
    {
        // The framebuffer left keeps its attachments for the next time its target is set. The shell
        // reports the screen's framebuffer whenever it binds a surface; it is read here every time,
        // since the shell rebuilds its surfaces.
        m_GL.BindFramebuffer(GL_FRAMEBUFFER, m_DefaultFramebuffer);
    }

    return true;
}

// Needs the new target bound and recorded, because each step reads the active surfaces. The
// pending clear comes last and so applies to the new target.
void GfxDeviceGLES20::OnRenderTargetChanged()
{
    UnbindColorTargetTextures();
    m_CurrentDepthFormat = m_ActiveDepth != nullptr ? m_ActiveDepth->format : 0;
    DiscardSurfaceContents(true);
}

// Resolves a multisampled colour renderbuffer into a 2D texture with the Apple extension: the
// texture is attached to one helper framebuffer as the draw side, the renderbuffer to the other as
// the read side. Wrong surfaces are logged; a device without the extension returns silently with
// the destination unchanged.
void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle sourceHandle, RenderSurfaceHandle destinationHandle)
{
    RenderSurfaceGLES20* source = Surface(sourceHandle);
    RenderSurfaceGLES20* destination = Surface(destinationHandle);
    if (source == nullptr || destination == nullptr || !source->isColor || !destination->isColor)
    {
        ErrorString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const GLuint target = TextureName(destination->textureID);
    if (source->renderbuffer == 0 || target == 0)
    {
        ErrorString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    if (!GetGraphicsCaps().hasAppleMSAA || m_GL.ResolveMultisampleFramebufferAPPLE == nullptr)
        return;
    // The two helpers are made on the first resolve and kept for later ones.
    for (GLuint& framebuffer : m_Targets.auxFramebuffers)
        if (framebuffer == 0)
            m_GL.GenFramebuffers(1, &framebuffer);
    GLint previous = 0;
    // The caller's framebuffer is read back from GL, so it is restored even when it was bound
    // outside the cache.
    m_GL.GetIntegerv(kFramebufferBindingAPPLE, &previous);
    m_GL.BindFramebuffer(kDrawFramebufferAPPLE, m_Targets.auxFramebuffers[0]);
    m_GL.FramebufferTexture2D(kDrawFramebufferAPPLE, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    m_GL.BindFramebuffer(kReadFramebufferAPPLE, m_Targets.auxFramebuffers[1]);
    m_GL.FramebufferRenderbuffer(kReadFramebufferAPPLE, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, source->renderbuffer);
    m_GL.ResolveMultisampleFramebufferAPPLE();
    // Detached so that the helper does not keep the source's storage alive after its renderbuffer
    // is deleted.
    m_GL.FramebufferRenderbuffer(kReadFramebufferAPPLE, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    // Binding to GL_FRAMEBUFFER sets the read and the draw point together, which ends the split
    // made above.
    m_GL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// Only marks the surface; the discard itself happens in BindRenderTarget when the target is left.
// A surface that is not the active first colour or depth is ignored, as the discard works on the
// bound framebuffer.
void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES20* surface = Surface(handle);
    if (surface == nullptr)
        return;
    if (m_GL.DiscardFramebufferEXT != nullptr && (surface == m_ActiveColors[0] || surface == m_ActiveDepth))
        surface->discardPending = true;
}

int GfxDeviceGLES20::GetActiveRenderTargetFormat() const
{
    return m_ActiveColors[0] != nullptr ? m_ActiveColors[0]->format : ReadBoundColorFormat();
}

int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const int format = GetActiveRenderTargetFormat();
    // The active format is kept where render textures support it, so copies match the target;
    // ARGB32 is the fallback.
    return GetGraphicsCaps().supportsRenderTextureFormat[format] ? format : kRTFormatARGB32;
}

// This is the same framebuffer that ResolveColorSurface uses as its draw side, so its colour
// attachment may change between calls and the caller should attach what it needs each time. The
// answer is 0 when it was not made and the device cannot render to textures.
uint32_t GfxDeviceGLES20::GetRenderTextureFramebuffer()
{
    if (m_Targets.auxFramebuffers[0] == 0 && GetGraphicsCaps().hasRenderToTexture)
        m_GL.GenFramebuffers(1, &m_Targets.auxFramebuffers[0]);
    return m_Targets.auxFramebuffers[0];
}

// Prefers half floats; without them the result is whatever GetDefaultRTFormat finds, which need
// not be an HDR format.
int GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] ? int(kRTFormatARGBHalf) : GetDefaultRTFormat();
}

// Forgets the names without deleting the GL objects. The maps are emptied together because the
// attachment lists are keyed by the framebuffer names; later binds make new framebuffers.
void GfxDeviceGLES20::ClearFramebufferCache()
{
    m_Targets.framebuffers.clear();
    m_Targets.attached.clear();
    m_Targets.auxFramebuffers[0] = m_Targets.auxFramebuffers[1] = 0;
}

// Answers the framebuffer for the pair without binding it; either surface may be null and then
// counts as 0 in the key.
uint32_t GfxDeviceGLES20::GetCachedFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    const std::pair<uint32_t, uint32_t> key(KeyOf(color), KeyOf(depth));
    auto found = m_Targets.framebuffers.find(key);
    // Its caller attaches to it.
    if (found != m_Targets.framebuffers.end())
    {
        // Without this, BindRenderTarget would trust a list that the caller's own attachments have
        // made untrue and would skip attaching.
        m_Targets.attached.erase(found->second);
        return found->second;
    }
    GLuint framebuffer = 0;
    m_GL.GenFramebuffers(1, &framebuffer);
    m_Targets.framebuffers.emplace(key, framebuffer);
    return framebuffer;
}

// Copies a screen rectangle into the colour surface in one of three ways: a direct copy when no
// resolve is needed, a resolve straight into the surface for the whole screen, or a resolve into
// temporaries and a copy for a part. The framebuffer bound on entry is bound again on the paths
// that change it.
void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int x, int y,
                                            int width, int height)
{
    RenderSurfaceGLES20* color = Surface(colorHandle);
    RenderSurfaceGLES20* depth = Surface(depthHandle);
    if (color == nullptr)
        return;
    const GLuint framebuffer = GetCachedFramebuffer(color, depth);
    const GLuint colorName = TextureName(color->textureID);
    GLint bound = 0;
    m_GL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);

    // A screen that is not multisampled is copied from straight away.
    if (m_Target == nullptr || !m_Target->IsScreenResolveNeeded(framebuffer))
    {
        if (colorName == 0)
            return;
        BindSurfaceTexture(GL_TEXTURE_2D, colorName);
        // Reads from the framebuffer bound on entry: the rectangle at (x, y) lands at (0, 0) of
        // the texture.
        m_GL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }

    // The whole screen: the shell resolves it into the target's own buffers.
    const ScreenManager* screen = GetScreenManagerPtr();
    const int screenWidth = screen != nullptr ? screen->GetWidth() : 0;
    const int screenHeight = screen != nullptr ? screen->GetHeight() : 0;
    // The match must be exact: on a 1280 x 720 screen, a grab of 1280 x 700 takes the path through
    // temporaries. Without a screen manager the size is 0 x 0, and a grab with a real size ends at
    // the check below.
    if (x == 0 && y == 0 && width == screenWidth && height == screenHeight)
    {
        m_Target->ResolveScreenInto(framebuffer, colorName, color->renderbuffer,
                                    depth != nullptr ? TextureName(depth->textureID) : 0,
                                    depth != nullptr ? depth->renderbuffer : 0);
        m_GL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        return;
    }

    // A part of it: resolved into screen-sized temporaries, from which the rectangle is copied.
    if (colorName == 0 || screenWidth <= 0 || screenHeight <= 0)
        return;
    // One sample, and the target's own colour format, so that the later copy is between like
    // formats.
    RenderSurfaceHandle tempColor = CreateRenderColorSurface(CreateTextureID(), screenWidth, screenHeight, 1, 1, kTexDim2D,
                                                             color->format, 0);
    RenderSurfaceHandle tempDepth = CreateRenderDepthSurface(CreateTextureID(), screenWidth, screenHeight, 1, kTexDim2D,
                                                             depth != nullptr ? depth->format : kDepthFormatNone, 0);
    if (tempColor != nullptr)
    {
        const GLuint tempFramebuffer = GetCachedFramebuffer(Surface(tempColor), Surface(tempDepth));
        m_Target->ResolveScreenInto(tempFramebuffer, TextureName(tempColor->textureID), 0,
                                    tempDepth != nullptr ? TextureName(tempDepth->textureID) : 0, 0);
        // The copy reads from the bound framebuffer, so the resolved temporary has to be bound
        // first.
        m_GL.BindFramebuffer(GL_FRAMEBUFFER, tempFramebuffer);
        BindSurfaceTexture(GL_TEXTURE_2D, colorName);
        m_GL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        m_GL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    }
    // Destroying deletes their textures and forgets their framebuffers.
    const TextureID tempIDs[2] = {tempColor != nullptr ? tempColor->textureID : 0,
                                  tempDepth != nullptr ? tempDepth->textureID : 0};
    DestroyRenderSurface(tempColor);
    DestroyRenderSurface(tempDepth);
    // The identifiers were made here by CreateTextureID, so they are given back here. They were
    // copied out beforehand because the surfaces that held them are destroyed by now.
    for (TextureID id : tempIDs)
        if (id != 0)
            FreeTextureID(id);
}

