#pragma once

// The OpenGL ES 1.1 detection's source of strings and limits: the current context, asked through
// the 1.1 device's entry-point table, and the device facts of the platform.

#include "Runtime/GfxDevice/GLCapsSource.h"

struct GLESEntryPoints;

class GLESContextCapsSource : public GLCapsSource
{
public:
    explicit GLESContextCapsSource(GLESEntryPoints& gl) : m_GL(gl) {}
    const char* GetString(unsigned int name) override;
    bool GetInteger(unsigned int name, int& value) override;

private:
    GLESEntryPoints& m_GL;
};
