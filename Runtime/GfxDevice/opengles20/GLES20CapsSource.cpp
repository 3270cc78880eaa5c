/*
 * Answers string and limit queries from the current context while keeping GL's error state from
 * leaking between queries.
 */
#include "Runtime/GfxDevice/opengles20/GLES20CapsSource.h"

#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

const char* GLES20ContextCapsSource::GetString(GLenum name)
{
    const char* text = reinterpret_cast<const char*>(m_GL.GetString(name));
    // Takes the error an unknown name would raise, so that it does not surface in a later check.
    m_GL.GetError();
    return text;
}

bool GLES20ContextCapsSource::GetInteger(GLenum name, int& value)
{
    // Clears older errors first, so the check below judges this query alone. On failure the
    // caller's value stays untouched, which lets callers preset a default.
    DrainGLErrors(m_GL);
    GLint result = 0;
    m_GL.GetIntegerv(name, &result);
    if (m_GL.GetError() != GL_NO_ERROR)
        return false;
    value = result;
    return true;
}
