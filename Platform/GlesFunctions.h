#pragma once

// The framebuffer-object entry points of one OpenGL ES API, so that code drawing into framebuffer
// objects runs unchanged on both: OpenGL ES 2.0 has them in its core; OpenGL ES 1.1 reaches them
// through GL_OES_framebuffer_object, whose entry points are looked up by name. The enum values of
// both are the same. Include only from the platform layer and the rendering surface.

#include "Platform/EglContext.h"

#include <GLES2/gl2.h>

struct GlesFramebufferFunctions
{
    void (*GenFramebuffers)(GLsizei, GLuint*);
    void (*DeleteFramebuffers)(GLsizei, const GLuint*);
    void (*BindFramebuffer)(GLenum, GLuint);
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    GLenum (*CheckFramebufferStatus)(GLenum);
    void (*GenRenderbuffers)(GLsizei, GLuint*);
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*);
    void (*BindRenderbuffer)(GLenum, GLuint);
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    // OpenGL ES 3 core entry points of the 2.0 path (the driver's 2.0 request gives a 3.x context);
    // null on 1.1, which has neither multisampling nor framebuffer blits.
    void (*RenderbufferStorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    void (*BlitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
    // GL_EXT_discard_framebuffer; null when the driver has no entry point (check the extension too).
    void (*DiscardFramebuffer)(GLenum, GLsizei, const GLenum*);
};

// The error check after every GL call of the shell: reads glGetError and, when it is not 0,
// prints "OpenGLES error 0x%04X in %s:%i\n" with the error, the source file's name and the line.
// Returns the error.
GLenum GlesCheckError(const char* file, int line);
#define GLES_CHK(call)                          \
    do                                          \
    {                                           \
        call;                                   \
        GlesCheckError(__FILE__, __LINE__);     \
    } while (0)

// The same check after a call whose value is used: GLES_CHK_VALUE(glIsEnabled(GL_BLEND)).
template<class T>
inline T GlesCheckedValue(T value, const char* file, int line)
{
    GlesCheckError(file, line);
    return value;
}
#define GLES_CHK_VALUE(call) GlesCheckedValue((call), __FILE__, __LINE__)

// glGetIntegerv of one value, checked.
inline GLint GlesGetInteger(GLenum name)
{
    GLint value = 0;
    GLES_CHK(glGetIntegerv(name, &value));
    return value;
}

// Switches one capability off for a scope and back on after, when it was on.
class GlesScopedCapabilityOff
{
public:
    explicit GlesScopedCapabilityOff(GLenum capability)
        : m_Capability(capability), m_Was(GLES_CHK_VALUE(glIsEnabled(capability)))
    {
        if (m_Was)
            GLES_CHK(glDisable(capability));
    }
    ~GlesScopedCapabilityOff()
    {
        if (m_Was)
            GLES_CHK(glEnable(m_Capability));
    }
    GlesScopedCapabilityOff(const GlesScopedCapabilityOff&) = delete;
    GlesScopedCapabilityOff& operator=(const GlesScopedCapabilityOff&) = delete;

private:
    GLenum m_Capability;
    GLboolean m_Was;
};

// Resolved on first use per API.
const GlesFramebufferFunctions& GetGlesFramebufferFunctions(GlesApiVersion api);

// The framebuffer targets of the 2.0 path's blits (OpenGL ES 3 names of the same values the
// multisample extensions use).
enum
{
    kGlesReadFramebuffer = 0x8CA8,
    kGlesDrawFramebuffer = 0x8CA9,
    kGlesReadFramebufferBinding = 0x8CAA,
    kGlesMaxSamples = 0x8D57,
};
