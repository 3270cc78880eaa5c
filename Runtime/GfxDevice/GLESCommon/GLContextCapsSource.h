#pragma once

// The capability detections' source of strings and limits on a device: the current context, asked
// through the device's entry-point table (either API's), and the device facts of the platform.

#include "Runtime/GfxDevice/GLESCommon/GLCapsSource.h"

struct GLESCommonEntryPoints;

class GLContextCapsSource : public GLCapsSource
{
public:
    explicit GLContextCapsSource(GLESCommonEntryPoints& gl) : m_GL(gl) {}
    const char* GetString(unsigned int name) override;
    bool GetInteger(unsigned int name, int& value) override;

private:
    GLESCommonEntryPoints& m_GL;
};
