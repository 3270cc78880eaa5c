#pragma once

// The OpenGL ES 2.0 detection's source of strings and limits: the current context, asked through
// the device's entry-point table, and the device facts of the platform.

#include "Runtime/GfxDevice/GLCapsSource.h"

#include <GLES2/gl2.h>

struct GLES20EntryPoints;

class GLES20ContextCapsSource : public GLCapsSource
{
public:
    explicit GLES20ContextCapsSource(GLES20EntryPoints& gl) : m_GL(gl) {}
    const char* GetString(GLenum name) override;
    bool GetInteger(GLenum name, int& value) override;

private:
    GLES20EntryPoints& m_GL;
};
