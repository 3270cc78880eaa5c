#pragma once

// The one table through which the OpenGL ES 1.1 device calls GL: the entries both devices share
// (GLESCommonEntryPoints: the framebuffer ones from GL_OES_framebuffer_object, the two-sided
// stencil ones null) and the fixed-function ones of the linked 1.1 library. Only 1.1 entry points
// are in it: one process may also hold a 2.0 context, whose entry points the device never calls.
// Tests wrap the table to count or record calls while forwarding them. Main thread, with the
// device's context current.

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"

#include <GLES/gl.h>

struct GLESEntryPoints : GLESCommonEntryPoints
{
    // Fixed function: alpha test, matrices, lighting, material, fog, colour and texture
    // environments.
    void (*AlphaFunc)(GLenum, GLfloat);
    void (*MatrixMode)(GLenum);
    void (*LoadMatrixf)(const GLfloat*);
    void (*LoadIdentity)();
    void (*Lightfv)(GLenum, GLenum, const GLfloat*);
    void (*Lightf)(GLenum, GLenum, GLfloat);
    void (*LightModelfv)(GLenum, const GLfloat*);
    void (*LightModelf)(GLenum, GLfloat);
    void (*Materialfv)(GLenum, GLenum, const GLfloat*);
    void (*Materialf)(GLenum, GLenum, GLfloat);
    void (*Fogf)(GLenum, GLfloat);
    void (*Fogfv)(GLenum, const GLfloat*);
    void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*ClientActiveTexture)(GLenum);
    void (*TexEnvi)(GLenum, GLenum, GLint);
    void (*TexEnvf)(GLenum, GLenum, GLfloat);
    void (*TexEnvfv)(GLenum, GLenum, const GLfloat*);
    // Client arrays.
    void (*EnableClientState)(GLenum);
    void (*DisableClientState)(GLenum);
    void (*VertexPointer)(GLint, GLenum, GLsizei, const void*);
    void (*ColorPointer)(GLint, GLenum, GLsizei, const void*);
    void (*NormalPointer)(GLenum, GLsizei, const void*);
    void (*TexCoordPointer)(GLint, GLenum, GLsizei, const void*);
};

// The core entry points of the linked 1.1 library, every extension entry null.
GLESEntryPoints MakeCoreGLESEntryPoints();
// Fills the extension entries of the extensions whose names are in the string (null: none) and
// nulls the others.
void LoadGLESExtensionEntryPoints(GLESEntryPoints& gl, const char* extensions);

// The device's table (the core entries until the detection loads the extensions).
GLESEntryPoints& GetGLESEntryPoints();
