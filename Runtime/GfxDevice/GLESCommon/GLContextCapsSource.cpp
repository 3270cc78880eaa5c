/*
 * Answers capability queries from the current context and keeps GL's error state from leaking
 * between them.
 */
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"

const char* GLContextCapsSource::GetString(unsigned int name)
{
    const char* text = reinterpret_cast<const char*>(m_GL.GetString(name));
    // Takes off an error the query may have raised, before a later check sees it.
    m_GL.GetError();
    return text;
}

bool GLContextCapsSource::GetInteger(unsigned int name, int& value)
{
    // Ensures that the error tested below belongs to this query.
    DrainGLErrors(m_GL);
    GLint result = 0;
    m_GL.GetIntegerv(name, &result);
    if (m_GL.GetError() != GL_NO_ERROR)
        return false;
    value = result;
    return true;
}
