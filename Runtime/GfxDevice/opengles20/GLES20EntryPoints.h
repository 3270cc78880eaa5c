#pragma once

// The one table through which the OpenGL ES 2.0 device calls GL. The core entry points come from
// the linked library; an extension's entry points are filled only when the extension's name is in
// the context's extension string (the driver answers a lookup of any name, present or not), so no
// absent extension is ever called. Tests wrap the table to count calls while forwarding them, or
// give entries that do not forward. Main thread, with the device's context current.

#include <GLES2/gl2.h>

struct GLES20EntryPoints
{
    // Core.
    const GLubyte* (*GetString)(GLenum);
    void (*GetIntegerv)(GLenum, GLint*);
    GLenum (*GetError)();
    void (*GenTextures)(GLsizei, GLuint*);
    void (*DeleteTextures)(GLsizei, const GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*GenFramebuffers)(GLsizei, GLuint*);
    void (*DeleteFramebuffers)(GLsizei, const GLuint*);
    void (*BindFramebuffer)(GLenum, GLuint);
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    GLenum (*CheckFramebufferStatus)(GLenum);
    void (*GenRenderbuffers)(GLsizei, GLuint*);
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*);
    void (*BindRenderbuffer)(GLenum, GLuint);
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    // Texture uploads, readback into textures and mipmaps.
    void (*PixelStorei)(GLenum, GLint);
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void (*CompressedTexImage2D)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*);
    void (*CopyTexSubImage2D)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei);
    void (*GenerateMipmap)(GLenum);
    // State, drawing, programs and buffers.
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum);
    void (*BlendEquationSeparate)(GLenum, GLenum);
    void (*ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void (*DepthFunc)(GLenum);
    void (*DepthMask)(GLboolean);
    void (*StencilFunc)(GLenum, GLint, GLuint);
    void (*StencilOp)(GLenum, GLenum, GLenum);
    void (*StencilFuncSeparate)(GLenum, GLenum, GLint, GLuint);
    void (*StencilOpSeparate)(GLenum, GLenum, GLenum, GLenum);
    void (*StencilMask)(GLuint);
    void (*CullFace)(GLenum);
    void (*FrontFace)(GLenum);
    void (*PolygonOffset)(GLfloat, GLfloat);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*ClearDepthf)(GLfloat);
    void (*ClearStencil)(GLint);
    void (*Clear)(GLbitfield);
    void (*Finish)();
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*ActiveTexture)(GLenum);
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
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*DeleteBuffers)(GLsizei, const GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*BufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*);
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void (*EnableVertexAttribArray)(GLuint);
    void (*DisableVertexAttribArray)(GLuint);
    void (*DrawArrays)(GLenum, GLint, GLsizei);
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);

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
    // GL_OES_vertex_array_object
    void (*BindVertexArrayOES)(GLuint);
    void (*DeleteVertexArraysOES)(GLsizei, const GLuint*);
    void (*GenVertexArraysOES)(GLsizei, GLuint*);
};

// The core entry points of the linked library, every extension entry null.
GLES20EntryPoints MakeCoreGLES20EntryPoints();
// Fills the extension entries of the extensions whose names are in the string (null: none) and
// nulls the others.
void LoadGLES20ExtensionEntryPoints(GLES20EntryPoints& gl, const char* extensions);

// Reads glGetError until it reports none (at most a few times: a lost context may keep
// reporting).
void DrainGLErrors(GLES20EntryPoints& gl);

// The device's table (the core entries until the detection loads the extensions).
GLES20EntryPoints& GetGLES20EntryPoints();
