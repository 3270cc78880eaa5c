/*
 * Builds two tables of framebuffer-object entry points, one per OpenGL ES API, and reports GL
 * errors with their source position. The 2.0 table takes addresses the program links against; the
 * 1.1 table and the discard extension go through a lookup by name. Callers get a reference to one
 * of two constant tables that live until the process ends, so they may keep it.
 */
#include "Platform/GlesFunctions.h"

#include "Runtime/Utilities/LogAssert.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace
{
template<class F>
F Lookup(const char* name)
{
    return reinterpret_cast<F>(EglGetProcAddress(name));
}

GlesFramebufferFunctions MakeGles20()
{
    // Value-initialised, so a field without an assignment below is null rather than garbage.
    GlesFramebufferFunctions f = {};
    f.GenFramebuffers = &glGenFramebuffers;
    f.DeleteFramebuffers = &glDeleteFramebuffers;
    f.BindFramebuffer = &glBindFramebuffer;
    f.FramebufferRenderbuffer = &glFramebufferRenderbuffer;
    f.FramebufferTexture2D = &glFramebufferTexture2D;
    f.CheckFramebufferStatus = &glCheckFramebufferStatus;
    f.GenRenderbuffers = &glGenRenderbuffers;
    f.DeleteRenderbuffers = &glDeleteRenderbuffers;
    f.BindRenderbuffer = &glBindRenderbuffer;
    f.RenderbufferStorage = &glRenderbufferStorage;
    f.RenderbufferStorageMultisample = &glRenderbufferStorageMultisample;
    f.BlitFramebuffer = &glBlitFramebuffer;
    f.DiscardFramebuffer = Lookup<void (*)(GLenum, GLsizei, const GLenum*)>("glDiscardFramebufferEXT");
    return f;
}

GlesFramebufferFunctions MakeGles11()
{
    // The zeroing matters here: the multisample storage and blit fields get no assignment and stay
    // null, so callers must test them.
    GlesFramebufferFunctions f = {};
    // decltype takes the cast from the field itself, so the two cannot drift apart.
    f.GenFramebuffers = Lookup<decltype(f.GenFramebuffers)>("glGenFramebuffersOES");
    f.DeleteFramebuffers = Lookup<decltype(f.DeleteFramebuffers)>("glDeleteFramebuffersOES");
    f.BindFramebuffer = Lookup<decltype(f.BindFramebuffer)>("glBindFramebufferOES");
    f.FramebufferRenderbuffer = Lookup<decltype(f.FramebufferRenderbuffer)>("glFramebufferRenderbufferOES");
    f.FramebufferTexture2D = Lookup<decltype(f.FramebufferTexture2D)>("glFramebufferTexture2DOES");
    f.CheckFramebufferStatus = Lookup<decltype(f.CheckFramebufferStatus)>("glCheckFramebufferStatusOES");
    f.GenRenderbuffers = Lookup<decltype(f.GenRenderbuffers)>("glGenRenderbuffersOES");
    f.DeleteRenderbuffers = Lookup<decltype(f.DeleteRenderbuffers)>("glDeleteRenderbuffersOES");
    f.BindRenderbuffer = Lookup<decltype(f.BindRenderbuffer)>("glBindRenderbufferOES");
    f.RenderbufferStorage = Lookup<decltype(f.RenderbufferStorage)>("glRenderbufferStorageOES");
    f.DiscardFramebuffer = Lookup<void (*)(GLenum, GLsizei, const GLenum*)>("glDiscardFramebufferEXT");
    return f;
}
} // namespace

const GlesFramebufferFunctions& GetGlesFramebufferFunctions(GlesApiVersion api)
{
    // Both tables are filled on the first call, whichever API it asks for; later calls just choose
    // one.
    static const GlesFramebufferFunctions gles20 = MakeGles20();
    static const GlesFramebufferFunctions gles11 = MakeGles11();
    return api == kGlesApi11 ? gles11 : gles20;
}

GLenum GlesCheckError(const char* file, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        // Cuts the path after its last slash: "Platform/A.cpp" prints as "A.cpp". A path without a
        // slash prints whole, a null one as an empty string.
        const char* name = file != nullptr ? std::strrchr(file, '/') : nullptr;
        ConsolePrintf("OpenGLES error 0x%04X in %s:%i\n", unsigned(error), name != nullptr ? name + 1 : (file ? file : ""),
                      line);
    }
    return error;
}
