/*
 * Creates the OpenGL ES framebuffers behind a rendering surface and carries each finished frame
 * from them to the screen. The Build functions depend on each other in the order screen, target,
 * depth, engine records: the target takes its colour format from the screen step, depth attaches
 * to whichever framebuffer is drawn into, and the records copy the resulting names. A frame goes
 * from the framebuffer bound by BindSurfaceFramebuffer through PrepareSurfaceForPresent, which
 * resolves and up-scales it, to PresentSurfaceRenderbuffer. StartRenderingSurface fills the shared
 * feature flags, and the build and present steps read them to pick their paths.
 */
#include "Classes/Vezer/GlesHelper.h"

#include "Classes/Screenshot.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/VezerAppController.h"
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformGLLayer.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GfxDevice/GLExtensions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <map>

namespace
{
// All zero, so every optional path is off, until StartRenderingSurface probes the context or
// SetGlesSurfaceFeatures supplies values.
GlesSurfaceFeatures g_Features = {};
bool g_SurfaceStarted = false;
bool g_RecreatingFrame = false;

// The OES tokens of OpenGL ES 1.1 and the core tokens of 2.0 have equal values, so one set of
// constants serves both function tables.
constexpr GLenum kRenderbuffer = 0x8D41;         // GL_RENDERBUFFER(_OES)
constexpr GLenum kFramebuffer = 0x8D40;          // GL_FRAMEBUFFER(_OES)
constexpr GLenum kColorAttachment0 = 0x8CE0;
constexpr GLenum kDepthAttachment = 0x8D00;
constexpr GLenum kStencilAttachment = 0x8D20;
constexpr GLenum kFramebufferBinding = 0x8CA6;

// Picks the entry points that match the API of the surface's own context, not of the current one.
// A surface without a context gets the 2.0 table, so the reference is valid even then, but callers
// still have to check the context before making GL calls.
const GlesFramebufferFunctions& Fb(const VezerRenderingSurface& surface)
{
    return GetGlesFramebufferFunctions(surface.context != nullptr ? surface.context->GetApi() : kGlesApi20);
}

// The framebuffer the scene is drawn into, by priority: multisampled, then lower-resolution
// target, then system. With msaaFB 0, targetFB 5 and systemFB 2 the answer is 5; with all three 0
// it is 0. BuildEngineSurfaceRecords repeats this order and has to stay in step with it.
uint32_t DrawTarget(const VezerRenderingSurface& surface)
{
    return surface.msaaFB != 0 ? surface.msaaFB : (surface.targetFB != 0 ? surface.targetFB : surface.systemFB);
}


// The blit program of each OpenGL ES 2.0 context (programs are per share group; a context made at
// the address of a destroyed one is caught by the glIsProgram check).
std::map<const EglContext*, GLuint>& BlitPrograms()
{
    static std::map<const EglContext*, GLuint> programs;
    return programs;
}

// Returns 0 on failure, with the shader object already deleted, so the caller only has to test the
// name.
GLuint CompileShader(GLenum type, const char* source)
{
    GLuint shader = GLES_CHK_VALUE(glCreateShader(type));
    GLES_CHK(glShaderSource(shader, 1, &source, nullptr));
    GLES_CHK(glCompileShader(shader));
    GLint ok = 0;
    GLES_CHK(glGetShaderiv(shader, GL_COMPILE_STATUS, &ok));
    if (!ok)
    {
        ErrorString("Shell blit: shader did not compile");
        GLES_CHK(glDeleteShader(shader));
        return 0;
    }
    return shader;
}

// Returns the cached program of the current context, or builds and caches one on first use. A
// failed build is not cached, so the next call tries again; callers must handle 0.
GLuint GetBlitProgram()
{
    const EglContext* context = EglContext::GetCurrent();
    auto it = BlitPrograms().find(context);
    // The name is checked as well as the map entry, because the pointer key alone can't tell a new
    // context from a destroyed one at the same address. A stale entry falls through to a rebuild
    // and is overwritten at the end.
    if (it != BlitPrograms().end() && GLES_CHK_VALUE(glIsProgram(it->second)))
        return it->second;
    static const char* kVertex =
        "#version 100\n"
        "attribute vec2 a_Position;\n"
        "varying vec2 v_Uv;\n"
        "void main() { v_Uv = a_Position * 0.5 + 0.5; gl_Position = vec4(a_Position, 0.0, 1.0); }\n";
    static const char* kFragment =
        "#version 100\n"
        "precision mediump float;\n"
        "uniform sampler2D u_Texture;\n"
        "varying vec2 v_Uv;\n"
        "void main() { gl_FragColor = texture2D(u_Texture, v_Uv); }\n";
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertex);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragment);
    if (vs == 0 || fs == 0)
        return 0;
    GLuint program = GLES_CHK_VALUE(glCreateProgram());
    GLES_CHK(glAttachShader(program, vs));
    GLES_CHK(glAttachShader(program, fs));
    // Attribute locations take effect only at link time, so this must come before glLinkProgram.
    // DrawTexturedQuadGles20 relies on the position being at index 0.
    GLES_CHK(glBindAttribLocation(program, 0, "a_Position"));
    GLES_CHK(glLinkProgram(program));
    // Deleting an attached shader only marks it; GL frees it once the program no longer holds it,
    // so the program keeps working.
    GLES_CHK(glDeleteShader(vs));
    GLES_CHK(glDeleteShader(fs));
    GLint ok = 0;
    GLES_CHK(glGetProgramiv(program, GL_LINK_STATUS, &ok));
    if (!ok)
    {
        ErrorString("Shell blit: program did not link");
        GLES_CHK(glDeleteProgram(program));
        return 0;
    }
    BlitPrograms()[context] = program;
    return program;
}

// Corners in clip space, ordered for a four-vertex triangle strip that covers the whole viewport.
const GLfloat kQuad[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// The fixed-function pipeline can't compute coordinates from the position, so they are listed
// here. They match the shader's a_Position * 0.5 + 0.5: corner (-1, -1) gives (0, 0) and corner
// (1, -1) gives (1, 0).
const GLfloat kQuadUv[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};

// Expects texture unit 0 to be active and leaves the texture bound;
// DrawTextureOverBoundFramebuffer arranges the first and undoes the second. If the program can't
// be built, it draws nothing and changes no program, buffer or attribute state.
void DrawTexturedQuadGles20(GLuint texture)
{
    GLuint program = GetBlitProgram();
    if (program == 0)
        return;
    // The engine's device may remember the program and buffer it bound last, so both are read here
    // and put back after the draw.
    const GLint previousProgram = GlesGetInteger(GL_CURRENT_PROGRAM);
    const GLint previousBuffer = GlesGetInteger(GL_ARRAY_BUFFER_BINDING);
    GLint attribEnabled = 0;
    GLES_CHK(glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attribEnabled));
    GLES_CHK(glUseProgram(program));
    GLES_CHK(glUniform1i(glGetUniformLocation(program, "u_Texture"), 0));
    // With a buffer bound, glVertexAttribPointer would read kQuad as an offset into that buffer.
    // Binding 0 makes it a pointer to client memory.
    GLES_CHK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    GLES_CHK(glEnableVertexAttribArray(0));
    GLES_CHK(glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad));
    GLES_CHK(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    if (!attribEnabled)
        GLES_CHK(glDisableVertexAttribArray(0));
    GLES_CHK(glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer)));
    GLES_CHK(glUseProgram(GLuint(previousProgram)));
}

// The OpenGL ES 1.1 counterpart of DrawTexturedQuadGles20, with the same expectation that unit 0
// is active. There is no program to swap here, so the fixed-function switches that affect the quad
// are read first, set for the draw and then put back one by one.
void DrawTexturedQuadGles11(GLuint texture)
{
    GLint envMode = 0;
    GLES_CHK(glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode));
    const GLboolean textureOn = GLES_CHK_VALUE(glIsEnabled(GL_TEXTURE_2D));
    const GLboolean vertexArrayOn = GLES_CHK_VALUE(glIsEnabled(GL_VERTEX_ARRAY));
    const GLboolean uvArrayOn = GLES_CHK_VALUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    const GLboolean colorArrayOn = GLES_CHK_VALUE(glIsEnabled(GL_COLOR_ARRAY));
    const GLboolean normalArrayOn = GLES_CHK_VALUE(glIsEnabled(GL_NORMAL_ARRAY));
    const GLint previousBuffer = GlesGetInteger(GL_ARRAY_BUFFER_BINDING);
    const GLint clientTexture = GlesGetInteger(GL_CLIENT_ACTIVE_TEXTURE);
    GlesScopedCapabilityOff alpha(GL_ALPHA_TEST), lighting(GL_LIGHTING), fog(GL_FOG);

    // Identity projection and modelview matrices let kQuad be given directly in clip space, and an
    // identity texture matrix keeps kQuadUv unchanged. Each push has its matching pop at the end,
    // so a return added in between would leave the stacks unbalanced.
    GLES_CHK(glMatrixMode(GL_PROJECTION));
    GLES_CHK(glPushMatrix());
    GLES_CHK(glLoadIdentity());
    GLES_CHK(glMatrixMode(GL_MODELVIEW));
    GLES_CHK(glPushMatrix());
    GLES_CHK(glLoadIdentity());
    GLES_CHK(glMatrixMode(GL_TEXTURE));
    GLES_CHK(glPushMatrix());
    GLES_CHK(glLoadIdentity());

    GLES_CHK(glBindBuffer(GL_ARRAY_BUFFER, 0));
    GLES_CHK(glClientActiveTexture(GL_TEXTURE0));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    GLES_CHK(glEnable(GL_TEXTURE_2D));
    // GL_REPLACE takes the texel as it is, so the current vertex colour can't tint the image.
    GLES_CHK(glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE));
    GLES_CHK(glEnableClientState(GL_VERTEX_ARRAY));
    GLES_CHK(glEnableClientState(GL_TEXTURE_COORD_ARRAY));
    // An enabled colour or normal array would still be fetched for the four vertices, from
    // pointers set up for some other mesh.
    if (colorArrayOn)
        GLES_CHK(glDisableClientState(GL_COLOR_ARRAY));
    if (normalArrayOn)
        GLES_CHK(glDisableClientState(GL_NORMAL_ARRAY));
    GLES_CHK(glVertexPointer(2, GL_FLOAT, 0, kQuad));
    GLES_CHK(glTexCoordPointer(2, GL_FLOAT, 0, kQuadUv));
    GLES_CHK(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));

    // Only what differed is undone: arrays that were off are switched off again, and those
    // disabled for the draw come back on.
    if (!vertexArrayOn)
        GLES_CHK(glDisableClientState(GL_VERTEX_ARRAY));
    if (!uvArrayOn)
        GLES_CHK(glDisableClientState(GL_TEXTURE_COORD_ARRAY));
    if (colorArrayOn)
        GLES_CHK(glEnableClientState(GL_COLOR_ARRAY));
    if (normalArrayOn)
        GLES_CHK(glEnableClientState(GL_NORMAL_ARRAY));
    if (!textureOn)
        GLES_CHK(glDisable(GL_TEXTURE_2D));
    GLES_CHK(glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode));
    GLES_CHK(glClientActiveTexture(GLenum(clientTexture)));
    GLES_CHK(glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer)));
    // Pops run per matrix mode, since each mode has its own stack. Modelview goes last and so is
    // the mode left selected.
    GLES_CHK(glMatrixMode(GL_TEXTURE));
    GLES_CHK(glPopMatrix());
    GLES_CHK(glMatrixMode(GL_PROJECTION));
    GLES_CHK(glPopMatrix());
    GLES_CHK(glMatrixMode(GL_MODELVIEW));
    GLES_CHK(glPopMatrix());
}
} // namespace

unsigned GLESCheckError(const char* file, int line) { return GlesCheckError(file, line); }

const GlesSurfaceFeatures& GetGlesSurfaceFeatures() { return g_Features; }
void SetGlesSurfaceFeatures(const GlesSurfaceFeatures& features) { g_Features = features; }
bool IsSurfaceStarted() { return g_SurfaceStarted; }
bool IsRecreatingFrame() { return g_RecreatingFrame; }
void SetRecreatingFrame(bool recreating) { g_RecreatingFrame = recreating; }

// Clears only the flags kept here. GL objects belong to their surfaces and need the Release
// functions.
void ResetRenderingSurfaceState()
{
    g_Features = GlesSurfaceFeatures{};
    g_SurfaceStarted = false;
    g_RecreatingFrame = false;
}

// Makes the given context current for the lifetime of the object. A null context, or one that is
// already current, causes no switch, so nested scopes on the same surface cost nothing and the
// inner one doesn't undo the outer one.
ScopedCurrentContext::ScopedCurrentContext(EglContext* context) : m_Previous(EglContext::GetCurrent()), m_Switched(false)
{
    if (context != nullptr && context != m_Previous)
    {
        context->MakeCurrent();
        m_Switched = true;
    }
}

// Restores what was current before, including the case of no context at all, where the thread is
// left without one again.
ScopedCurrentContext::~ScopedCurrentContext()
{
    if (!m_Switched)
        return;
    if (m_Previous != nullptr)
        m_Previous->MakeCurrent();
    else
        EglContext::ReleaseCurrent();
}

// Probes the context, then has the game view surface recreated, then binds it for drawing. The
// probing comes first because the Build functions read g_Features to choose formats and sample
// storage. Returns 1 on every path, even without a main surface.
int StartRenderingSurface()
{
    VezerRenderingSurface* main = GetMainSurface();
    {
        ScopedCurrentContext scope(main != nullptr ? main->context : nullptr);
        g_Features.hasDiscardFramebuffer = CurrentGLContextHasExtension("GL_EXT_discard_framebuffer");
        g_Features.hasPackedDepthStencil = CurrentGLContextHasExtension("GL_OES_packed_depth_stencil");
        // The multisampled renderbuffers and blits of OpenGL ES 3 stand in for the multisample
        // extension on the 2.0 path.
        g_Features.maxSamples = 0;
        g_Features.hasMultisample = false;
        EglContext* current = EglContext::GetCurrent();
        if (current != nullptr && current->GetApi() == kGlesApi20)
        {
            // A limit of 4 turns multisampling on, while 1 or 0 leaves it off because a single
            // sample has nothing to resolve. An OpenGL ES 1.1 context skips this and keeps 0 and
            // false.
            g_Features.maxSamples = GlesGetInteger(kGlesMaxSamples);
            g_Features.hasMultisample = g_Features.maxSamples > 1;
        }
    }
    g_SurfaceStarted = true;
    RecreateGameViewSurface();
    // Looked up again instead of reusing the pointer from before the surface was recreated.
    main = GetMainSurface();
    if (main != nullptr)
    {
        main->allowScreenshot = true;
        ScopedCurrentContext scope(main->context);
        BindSurfaceFramebuffer(*main);
        // The viewport follows the target size, not the system size, because drawing goes to the
        // target first and is scaled up only at present.
        GLES_CHK(glViewport(0, 0, GLsizei(main->targetW), GLsizei(main->targetH)));
    }
    return 1;
}

// Makes the framebuffer whose colour storage comes from the platform layer. It releases the old
// one first, so it can be called again for a rebuild; without a layer or context the surface is
// left with no system framebuffer.
void BuildScreenSurface(VezerRenderingSurface& surface)
{
    ReleaseScreenSurface(surface);
    if (surface.layer == nullptr || surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    const GlesFramebufferFunctions& gl = Fb(surface);
    surface.layer->SetOpaque(true);
    // The colour depth is set on the layer before the renderbuffer storage is taken from it, and
    // colorFormat records the same choice for a later multisampled buffer.
    surface.layer->SetDrawableProperties(false, surface.use32bitColor ? kPlatformDrawableColorRGBA8 : kPlatformDrawableColorRGB565);
    surface.colorFormat = surface.use32bitColor ? kGLColorFormatRGBA8 : kGLColorFormatRGB565;

    GLES_CHK(gl.GenRenderbuffers(1, &surface.systemColorRB));
    GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, surface.systemColorRB));
    // The call is given no renderbuffer name, so it depends on systemColorRB being bound just
    // above.
    surface.layer->StoreRenderbuffer(*surface.context);
    GLES_CHK(gl.GenFramebuffers(1, &surface.systemFB));
    GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.systemFB));
    GLES_CHK(gl.FramebufferRenderbuffer(kFramebuffer, kColorAttachment0, kRenderbuffer, surface.systemColorRB));
}

// Safe to repeat, as each name is zeroed once deleted. Without a context nothing is touched, since
// GL names can only be deleted with their context current.
void ReleaseScreenSurface(VezerRenderingSurface& surface)
{
    if (surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    const GlesFramebufferFunctions& gl = Fb(surface);
    GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, 0));
    GLES_CHK(gl.BindFramebuffer(kFramebuffer, 0));
    if (surface.systemColorRB != 0)
    {
        // Bound again just for the detach, which gets the context but no name. The layer has to
        // let go before the renderbuffer is deleted.
        GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, surface.systemColorRB));
        if (surface.layer != nullptr)
            surface.layer->DetachRenderbuffer(*surface.context);
        GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, 0));
        GLES_CHK(gl.DeleteRenderbuffers(1, &surface.systemColorRB));
        surface.systemColorRB = 0;
    }
    // Without a target or multisampled framebuffer the depth buffer belonged to this one.
    if (surface.depthRB != 0 && surface.targetFB == 0 && surface.msaaFB == 0)
    {
        GLES_CHK(gl.DeleteRenderbuffers(1, &surface.depthRB));
        surface.depthRB = 0;
    }
    if (surface.systemFB != 0)
    {
        GLES_CHK(gl.DeleteFramebuffers(1, &surface.systemFB));
        surface.systemFB = 0;
    }
}

// Creates up to two extra framebuffers, both at target size: a texture-backed one when the target
// and system sizes differ, and a multisampled one when samples are requested and supported. If
// neither applies, nothing is made and drawing goes straight to the system framebuffer. Run it
// after BuildScreenSurface, which sets colorFormat.
void BuildTargetSurface(VezerRenderingSurface& surface)
{
    ReleaseTargetSurface(surface);
    if (surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    const GlesFramebufferFunctions& gl = Fb(surface);
    const bool multisampled =
        g_Features.hasMultisample && surface.msaaSamples > 1 && gl.RenderbufferStorageMultisample != nullptr;
    // A resolve blit needs equal formats on both sides, and the driver stores a 16-bit texture
    // differently from a 16-bit renderbuffer: a multisampled surface with a target keeps both at
    // 8-bit RGBA (what reaches the screen is still the 16-bit system renderbuffer).
    const bool wideTarget = surface.use32bitColor || multisampled;
    // For example, a 1280x720 target on a 1920x1080 screen gets a texture to scale up from; equal
    // sizes skip the extra copy.
    if (surface.systemW != surface.targetW || surface.systemH != surface.targetH)
    {
        GLES_CHK(glGenTextures(1, &surface.targetColorRT));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface.targetColorRT));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        // Core OpenGL ES 2.0 samples textures whose sides are not powers of two only with edge
        // clamping and no mipmap filter; a 1280x720 target would otherwise read as black.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        const GLenum format = wideTarget ? GL_RGBA : GL_RGB;
        const GLenum type = wideTarget ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
        GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(surface.targetW), GLsizei(surface.targetH), 0,
                              format, type, nullptr));
        GLES_CHK(gl.GenFramebuffers(1, &surface.targetFB));
        GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.targetFB));
        GLES_CHK(gl.FramebufferTexture2D(kFramebuffer, kColorAttachment0, GL_TEXTURE_2D, surface.targetColorRT, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    if (multisampled)
    {
        // The format must equal that of the resolve destination: the RGBA8 texture when there is a
        // target, otherwise the system renderbuffer with its colorFormat.
        const GLenum msaaFormat = surface.targetFB != 0 ? GLenum(kGLColorFormatRGBA8) : GLenum(surface.colorFormat);
        GLES_CHK(gl.GenRenderbuffers(1, &surface.msaaColorRB));
        GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, surface.msaaColorRB));
        GLES_CHK(gl.GenFramebuffers(1, &surface.msaaFB));
        GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.msaaFB));
        GLES_CHK(gl.RenderbufferStorageMultisample(kRenderbuffer, surface.msaaSamples, msaaFormat,
                                                   GLsizei(surface.targetW), GLsizei(surface.targetH)));
        GLES_CHK(gl.FramebufferRenderbuffer(kFramebuffer, kColorAttachment0, kRenderbuffer, surface.msaaColorRB));
    }
}

// Deletes the texture, the multisampled renderbuffer and their framebuffers, then zeroes the names
// so that DrawTarget falls back to the system framebuffer. With no context the names stay as they
// are.
void ReleaseTargetSurface(VezerRenderingSurface& surface)
{
    if (surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    const GlesFramebufferFunctions& gl = Fb(surface);
    if (surface.targetColorRT != 0)
        GLES_CHK(glDeleteTextures(1, &surface.targetColorRT));
    if (surface.targetFB != 0)
        GLES_CHK(gl.DeleteFramebuffers(1, &surface.targetFB));
    if (surface.msaaColorRB != 0)
        GLES_CHK(gl.DeleteRenderbuffers(1, &surface.msaaColorRB));
    if (surface.msaaFB != 0)
        GLES_CHK(gl.DeleteFramebuffers(1, &surface.msaaFB));
    surface.targetColorRT = 0;
    surface.targetFB = 0;
    surface.msaaColorRB = 0;
    surface.msaaFB = 0;
}

// Creates depth storage at target size and attaches it to the framebuffer DrawTarget picks. That
// framebuffer must exist already, so screen and target are built first, and rebuilding either one
// calls for a new attachment.
void BuildDepthBuffer(VezerRenderingSurface& surface)
{
    ReleaseDepthBuffer(surface);
    if (surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    const GlesFramebufferFunctions& gl = Fb(surface);
    const bool packed = g_Features.hasPackedDepthStencil && surface.use24bitDepth;
    // Stencil comes only with 24-bit depth: use24bitDepth with the packed extension gives 24 + 8
    // bits, without the extension plain 24, and 16-bit depth has no stencil in either case.
    surface.depthFormat = surface.use24bitDepth ? kGLDepthFormat24 : kGLDepthFormat16;
    if (packed)
        surface.depthFormat = kGLDepthFormat24Stencil8;

    GLES_CHK(gl.GenRenderbuffers(1, &surface.depthRB));
    GLES_CHK(gl.BindRenderbuffer(kRenderbuffer, surface.depthRB));
    if (surface.msaaSamples < 2 || gl.RenderbufferStorageMultisample == nullptr)
        GLES_CHK(gl.RenderbufferStorage(kRenderbuffer, surface.depthFormat, GLsizei(surface.targetW), GLsizei(surface.targetH)));
    else
        GLES_CHK(gl.RenderbufferStorageMultisample(kRenderbuffer, surface.msaaSamples, surface.depthFormat,
                                                   GLsizei(surface.targetW), GLsizei(surface.targetH)));
    BindSurfaceFramebuffer(surface);
    GLES_CHK(gl.FramebufferRenderbuffer(kFramebuffer, kDepthAttachment, kRenderbuffer, surface.depthRB));
    // Packed storage is one renderbuffer attached at two points, so it has a single name to
    // delete.
    if (packed)
        GLES_CHK(gl.FramebufferRenderbuffer(kFramebuffer, kStencilAttachment, kRenderbuffer, surface.depthRB));
}

void ReleaseDepthBuffer(VezerRenderingSurface& surface)
{
    if (surface.depthRB == 0 || surface.context == nullptr)
        return;
    ScopedCurrentContext scope(surface.context);
    GLES_CHK(Fb(surface).DeleteRenderbuffers(1, &surface.depthRB));
    surface.depthRB = 0;
}

// Describes the surface's GL objects to the engine's device, so it has to follow the other Build
// functions. Exactly one colour source is passed: a texture for a plain lower-resolution target, a
// renderbuffer for the multisampled or system case. Without a device the records stay unchanged.
void BuildEngineSurfaceRecords(VezerRenderingSurface& surface)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    uint32_t texture = 0, renderbuffer = 0;
    if (surface.msaaFB != 0)
        renderbuffer = surface.msaaColorRB;
    else if (surface.targetFB != 0)
        texture = surface.targetColorRT;
    else
        renderbuffer = surface.systemColorRB;
    surface.vezerColorBuffer = device->CreateColorSurface(surface.vezerColorBuffer, texture, renderbuffer, int(surface.targetW),
                                                          int(surface.targetH), surface.use32bitColor);
    surface.vezerDepthBuffer = device->CreateDepthSurface(surface.vezerDepthBuffer, 0, surface.depthRB, int(surface.targetW),
                                                          int(surface.targetH), surface.use24bitDepth);
}

// The pointers are cleared even when the device is already gone, so no record outlives it in the
// surface.
void ReleaseEngineSurfaceRecords(VezerRenderingSurface& surface)
{
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        if (surface.vezerColorBuffer != nullptr)
            device->DestroyColorSurface(surface.vezerColorBuffer);
        if (surface.vezerDepthBuffer != nullptr)
            device->DestroyDepthSurface(surface.vezerDepthBuffer);
    }
    surface.vezerColorBuffer = nullptr;
    surface.vezerDepthBuffer = nullptr;
}

// Tells the device which framebuffer counts as the default one, then binds it. It does not switch
// contexts itself: the surface's context must be current already, as it is in
// StartRenderingSurface and BuildDepthBuffer.
void BindSurfaceFramebuffer(VezerRenderingSurface& surface)
{
    const uint32_t fb = DrawTarget(surface);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetDefaultFramebuffer(fb);
    if (surface.context == nullptr)
        return;
    GLES_CHK(Fb(surface).BindFramebuffer(kFramebuffer, fb));
}

// Brings the finished frame into the system renderbuffer: resolve samples, take a pending
// screenshot, scale up, then discard what is no longer needed. For a multisampled 1280x720 target
// on a 1920x1080 screen the image goes from msaaFB to targetFB at 1280x720, then as a texture into
// systemFB at 1920x1080. Without either extra framebuffer it is in systemFB from the start.
void PrepareSurfaceForPresent(VezerRenderingSurface& surface, EglContext* mainContext)
{
    if (surface.context == nullptr)
        return;
    const GlesFramebufferFunctions& gl = Fb(surface);
    const uint32_t resolved = surface.targetFB != 0 ? surface.targetFB : surface.systemFB;
    {
        ScopedCurrentContext scope(surface.context);
        if (surface.msaaSamples > 1 && g_Features.hasMultisample && surface.msaaFB != 0 && gl.BlitFramebuffer != nullptr)
        {
            // The scissor test also clips framebuffer blits, so a leftover rectangle would resolve
            // only part of the image.
            GlesScopedCapabilityOff scissor(GL_SCISSOR_TEST);
            GLES_CHK(gl.BindFramebuffer(kGlesReadFramebuffer, surface.msaaFB));
            GLES_CHK(gl.BindFramebuffer(kGlesDrawFramebuffer, resolved));
            const GLint w = GLint(surface.targetW), h = GLint(surface.targetH);
            // A multisample resolve allows no scaling: source and destination rectangles must
            // match, which is why the up-scale is a separate step.
            GLES_CHK(gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST));
        }
        if (surface.allowScreenshot && IsScreenshotPending())
        {
            // Screenshots are taken after the resolve, since glReadPixels can't read a
            // multisampled framebuffer, and before the up-scale, so the bound image has the target
            // size.
            GLES_CHK(gl.BindFramebuffer(kFramebuffer, resolved));
            CaptureScreenshotNow();
        }
    }
    if (surface.targetColorRT != 0)
    {
        // Framebuffer objects are not shared between contexts here, so the up-scale runs in the
        // surface's own context (the main context for the main surface); the texture is shared.
        // The engine's copy blit keeps the state the device remembers, which is the main
        // context's: another context gets the device's own blit.
        ScopedCurrentContext scope(surface.context);
        // The device's default framebuffer is left at the system one; BindSurfaceFramebuffer sets
        // it back to the draw target for further drawing.
        if (GfxDevice* device = GetGfxDevicePtr())
            device->SetDefaultFramebuffer(surface.systemFB);
        GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.systemFB));
        if (surface.context == mainContext)
            BlitLowerResTarget(surface.targetColorRT, int(surface.targetW), int(surface.targetH), int(surface.systemW),
                               int(surface.systemH));
        else if (GfxDevice* device = GetGfxDevicePtr())
            device->BlitLowerResTarget(surface.targetColorRT, int(surface.targetW), int(surface.targetH),
                                       int(surface.systemW), int(surface.systemH));
    }
    if (g_Features.hasDiscardFramebuffer && gl.DiscardFramebuffer != nullptr)
    {
        ScopedCurrentContext scope(surface.context);
        // Discarding tells a tiled GPU not to write these contents back to memory. It must stay
        // after the resolve and up-scale, which still read the colour.
        const GLenum attachments[3] = {kColorAttachment0, kDepthAttachment, kStencilAttachment};
        if (surface.msaaFB != 0)
        {
            GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.msaaFB));
            GLES_CHK(gl.DiscardFramebuffer(kFramebuffer, 3, attachments));
        }
        if (surface.targetFB != 0)
        {
            GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.targetFB));
            GLES_CHK(gl.DiscardFramebuffer(kFramebuffer, 3, attachments));
        }
        GLES_CHK(gl.BindFramebuffer(kFramebuffer, surface.systemFB));
        // Starting at attachments + 1 skips colour, leaving depth and stencil. The system colour
        // is the image about to be presented and has to survive.
        GLES_CHK(gl.DiscardFramebuffer(kFramebuffer, 2, attachments + 1));
    }
}

// Hands the system renderbuffer to the layer, which gets no name and so depends on the binding
// made here. PrepareSurfaceForPresent has to run first if the frame was drawn into another
// framebuffer. Returns false without a context or layer.
bool PresentSurfaceRenderbuffer(VezerRenderingSurface& surface)
{
    if (surface.context == nullptr || surface.layer == nullptr)
        return false;
    ScopedCurrentContext scope(surface.context);
    GLES_CHK(Fb(surface).BindRenderbuffer(kRenderbuffer, surface.systemColorRB));
    return surface.layer->PresentRenderbuffer(*surface.context);
}

// The image filter code gets the first try; the device's own blit runs only when that reports
// false.
void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    if (BlitNativeTextureOverScreen(texture, width, height, screenWidth, screenHeight))
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BlitLowerResTarget(texture, width, height, screenWidth, screenHeight);
}

// Clears the bound framebuffer and stretches the whole texture over it, so the caller must bind
// the destination first. The texture's own width and height don't matter, because the coordinates
// run from 0 to 1. GL state is saved by hand and restored, so the engine's cached view of it stays
// true.
void DrawTextureOverBoundFramebuffer(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    EglContext* context = EglContext::GetCurrent();
    if (context == nullptr || texture == 0)
        return;
    GLint viewport[4] = {};
    GLES_CHK(glGetIntegerv(GL_VIEWPORT, viewport));
    GLfloat clearColor[4] = {};
    GLES_CHK(glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor));
    GLboolean colorMask[4] = {};
    GLES_CHK(glGetBooleanv(GL_COLOR_WRITEMASK, colorMask));
    const GLint activeTexture = GlesGetInteger(GL_ACTIVE_TEXTURE);
    GLES_CHK(glActiveTexture(GL_TEXTURE0));
    // This query answers for the active unit, so it has to come after the switch to unit 0.
    const GLint boundTexture = GlesGetInteger(GL_TEXTURE_BINDING_2D);
    {
        // Scissor would clip the clear as well as the quad; the other tests could reject or blend
        // its pixels.
        GlesScopedCapabilityOff depth(GL_DEPTH_TEST), blend(GL_BLEND), scissor(GL_SCISSOR_TEST), cull(GL_CULL_FACE),
            stencil(GL_STENCIL_TEST);
        // The colour mask applies to glClear too, so it is opened before the clear.
        GLES_CHK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
        GLES_CHK(glViewport(0, 0, screenWidth, screenHeight));
        GLES_CHK(glClearColor(0.0f, 0.0f, 0.0f, 0.0f));
        GLES_CHK(glClear(GL_COLOR_BUFFER_BIT));
        if (context->GetApi() == kGlesApi20)
            DrawTexturedQuadGles20(texture);
        else
            DrawTexturedQuadGles11(texture);
    }
    // Unit 0 gets its texture back while it is still active; only then is the earlier unit
    // selected. The other way round, the binding would land on the wrong unit.
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture)));
    GLES_CHK(glActiveTexture(GLenum(activeTexture)));
    GLES_CHK(glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]));
    GLES_CHK(glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]));
    GLES_CHK(glViewport(viewport[0], viewport[1], viewport[2], viewport[3]));
    (void)width;
    (void)height;
}

// True only when the main surface is multisampled and the framebuffer is neither of the main
// surface's own two listed here; those are resolved at present.
bool IsRenderTextureMSAAResolveNeeded(uint32_t framebuffer)
{
    const VezerRenderingSurface* main = GetMainSurface();
    return main != nullptr && main->msaaSamples > 1 && g_Features.hasMultisample && framebuffer != main->msaaFB &&
           framebuffer != main->systemFB;
}

// Copies the multisampled main image into a render texture's framebuffer. Returns false, with no
// GL state changed, when no resolve is needed or the blit entry point is absent.
bool ResolveRenderTextureMSAA(uint32_t framebuffer, uint32_t colorTexture, uint32_t colorRenderbuffer,
                              uint32_t depthTexture, uint32_t depthRenderbuffer)
{
    if (!IsRenderTextureMSAAResolveNeeded(framebuffer))
        return false;
    // The check above returned true, which it does only with a main surface, so the pointer is not
    // null here.
    VezerRenderingSurface& main = *GetMainSurface();
    const GlesFramebufferFunctions& gl = Fb(main);
    if (gl.BlitFramebuffer == nullptr)
        return false;
    const GLint previous = GlesGetInteger(kFramebufferBinding);
    GLES_CHK(gl.BindFramebuffer(kGlesDrawFramebuffer, framebuffer));
    // A texture wins over a renderbuffer when both are given; when both are 0 the framebuffer
    // keeps the attachment it had. Depth follows the same rule.
    if (colorTexture != 0)
        GLES_CHK(gl.FramebufferTexture2D(kGlesDrawFramebuffer, kColorAttachment0, GL_TEXTURE_2D, colorTexture, 0));
    else if (colorRenderbuffer != 0)
        GLES_CHK(gl.FramebufferRenderbuffer(kGlesDrawFramebuffer, kColorAttachment0, kRenderbuffer, colorRenderbuffer));
    if (depthTexture != 0)
        GLES_CHK(gl.FramebufferTexture2D(kGlesDrawFramebuffer, kDepthAttachment, GL_TEXTURE_2D, depthTexture, 0));
    else if (depthRenderbuffer != 0)
        GLES_CHK(gl.FramebufferRenderbuffer(kGlesDrawFramebuffer, kDepthAttachment, kRenderbuffer, depthRenderbuffer));
    // Attaching renderbuffer 0 detaches whatever stencil buffer the framebuffer had.
    if (g_Features.hasPackedDepthStencil)
        GLES_CHK(gl.FramebufferRenderbuffer(kGlesDrawFramebuffer, kStencilAttachment, kRenderbuffer, 0));
    GLES_CHK(gl.BindFramebuffer(kGlesReadFramebuffer, main.msaaFB));
    {
        GlesScopedCapabilityOff scissor(GL_SCISSOR_TEST);
        const GLint w = GLint(main.targetW), h = GLint(main.targetH);
        GLES_CHK(gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST));
    }
    // Binding to the general target sets the read and draw bindings together, so the separate ones
    // used for the blit don't linger.
    GLES_CHK(gl.BindFramebuffer(kFramebuffer, GLuint(previous)));
    return true;
}

// Also false when there is no main surface or it has no context yet, so false does not by itself
// mean OpenGL ES 1.1.
bool IsMainContextGLES2()
{
    const VezerRenderingSurface* main = GetMainSurface();
    return main != nullptr && main->context != nullptr && main->context->GetApi() == kGlesApi20;
}

// Blocks until the GPU has completed all commands issued so far; does nothing without a context,
// where a GL call has no meaning.
void FinishCurrentGLContext()
{
    if (EglContext::GetCurrent() != nullptr)
        GLES_CHK(glFinish());
}

// Answers for the current context only, so callers switch first, as StartRenderingSurface does. A
// null or empty name, or no current context, gives false.
bool CurrentGLContextHasExtension(const char* name)
{
    if (name == nullptr || name[0] == '\0' || EglContext::GetCurrent() == nullptr)
        return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GLESCheckError(__FILE__, __LINE__);
    return HasGLExtension(extensions, name);
}

// Reads RGBA bytes into a caller-owned buffer of at least width * height * 4 bytes. Rows arrive
// bottom first, as GL counts y upwards. Empty sizes and null buffers are refused before any GL
// call.
bool ReadbackBoundFramebuffer(int x, int y, int width, int height, uint8_t* rgba)
{
    if (EglContext::GetCurrent() == nullptr || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    // Four-byte pixels already end on a 4-byte boundary, so rows are tightly packed: 3 pixels take
    // 12 bytes with no padding. An alignment of 8 would add 4 bytes to that row and overrun the
    // buffer.
    GLES_CHK(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return GLESCheckError(__FILE__, __LINE__) == GL_NO_ERROR;
}
