#pragma once

// The one table through which the OpenGL ES 2.0 device calls GL: the entries both devices share
// (GLESCommonEntryPoints, framebuffers and two-sided stencil from the core) and the 2.0 ones. The
// core entry points come from the linked library; an extension's entry points are filled only
// when the extension's name is in the context's extension string, so no absent extension is ever
// called. Tests wrap the table to count calls while forwarding them, or give entries that do not
// forward. Main thread, with the device's context current.

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"

struct GLES20EntryPoints : GLESCommonEntryPoints
{
    // Blending, programs, shaders, uniforms and vertex attributes.
    void (*BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum);
    void (*BlendEquationSeparate)(GLenum, GLenum);
    void (*UseProgram)(GLuint);
    GLuint (*CreateProgram)();
    void (*DeleteProgram)(GLuint);
    GLuint (*CreateShader)(GLenum);
    void (*DeleteShader)(GLuint);
    void (*ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void (*CompileShader)(GLuint);
    void (*GetShaderiv)(GLuint, GLenum, GLint*);
    void (*GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*GetShaderSource)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*AttachShader)(GLuint, GLuint);
    void (*LinkProgram)(GLuint);
    void (*GetProgramiv)(GLuint, GLenum, GLint*);
    void (*GetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void (*GetActiveAttrib)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);
    GLint (*GetAttribLocation)(GLuint, const GLchar*);
    void (*GetActiveUniform)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);
    GLint (*GetUniformLocation)(GLuint, const GLchar*);
    void (*Uniform1i)(GLint, GLint);
    void (*Uniform1fv)(GLint, GLsizei, const GLfloat*);
    void (*Uniform2fv)(GLint, GLsizei, const GLfloat*);
    void (*Uniform3fv)(GLint, GLsizei, const GLfloat*);
    void (*Uniform4fv)(GLint, GLsizei, const GLfloat*);
    void (*UniformMatrix3fv)(GLint, GLsizei, GLboolean, const GLfloat*);
    void (*UniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*);
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void (*EnableVertexAttribArray)(GLuint);
    void (*DisableVertexAttribArray)(GLuint);

    // Extensions: null unless the extension is in the string.
    // GL_OES_mapbuffer
    void* (*MapBufferOES)(GLenum, GLenum);
    GLboolean (*UnmapBufferOES)(GLenum);
    // GL_EXT_debug_marker
    void (*PushGroupMarkerEXT)(GLsizei, const GLchar*);
    void (*PopGroupMarkerEXT)();
    // GL_EXT_discard_framebuffer
    void (*DiscardFramebufferEXT)(GLenum, GLsizei, const GLenum*);
    // GL_APPLE_framebuffer_multisample
    void (*RenderbufferStorageMultisampleAPPLE)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    void (*ResolveMultisampleFramebufferAPPLE)();
    // GL_IMG_multisampled_render_to_texture
    void (*RenderbufferStorageMultisampleIMG)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    void (*FramebufferTexture2DMultisampleIMG)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
    // GL_NV_draw_buffers
    void (*DrawBuffersNV)(GLsizei, const GLenum*);
    // GL_QCOM_alpha_test
    void (*AlphaFuncQCOM)(GLenum, GLclampf);
};

// The core entry points of the linked library, every extension entry null.
GLES20EntryPoints MakeCoreGLES20EntryPoints();
// Fills the extension entries of the extensions whose names are in the string (null: none) and
// nulls the others.
void LoadGLES20ExtensionEntryPoints(GLES20EntryPoints& gl, const char* extensions);

// The device's table (the core entries until the detection loads the extensions).
GLES20EntryPoints& GetGLES20EntryPoints();
