/*
 * Links an already compiled vertex and fragment shader into one GL program, then makes that
 * program current and sends its values for a draw. The constructor stores the program name only
 * after a successful link, so a zero name marks each failed path, and both the destructor and the
 * apply step test for it. Uniforms are gathered after the link, because their locations exist only
 * in a linked program.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

namespace
{
constexpr GLsizei kInfoLogLimit = 4096;
} // namespace

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(GfxDeviceGLES20& device, uint32_t vertexShader,
                                                       uint32_t fragmentShader)
    : m_Device(device)
{
    if (!GetGraphicsCaps().hasGLSLPrograms || vertexShader == 0 || fragmentShader == 0)
        return;
    GLES20EntryPoints& gl = device.GetGL();
    if (!IsGlslShaderCompiled(gl, vertexShader) || !IsGlslShaderCompiled(gl, fragmentShader))
        return;
    const GLuint program = gl.CreateProgram();
    const int limit = GetGraphicsCaps().maxVertexAttribs;
    // Bindings take effect at the next link, so they must come before LinkProgram. The walk ends
    // at the attribute limit or at the first location without a name.
    for (int location = 0; location < limit && GetGlslAttributeName(location) != nullptr; ++location)
        gl.BindAttribLocation(program, GLuint(location), GetGlslAttributeName(location));
    gl.AttachShader(program, vertexShader);
    gl.AttachShader(program, fragmentShader);
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[kInfoLogLimit] = {};
        GLsizei length = 0;
        gl.GetProgramInfoLog(program, kInfoLogLimit, &length, log);
        // The length becomes the precision of %.*s below, so it is held to 0 to 4095, inside the
        // buffer.
        length = std::clamp<GLsizei>(length, 0, kInfoLogLimit - 1);
        ConsolePrintf("-------- GLSL error: %.*s\n\n", int(length), log);
        gl.DeleteProgram(program);
        return;
    }
    m_Program = program;
    m_Cache.Reset(GatherGlslUniforms(device, program, m_Params));
    // The generated samplers name their unit.
    for (int unit = 0; unit < 8; ++unit)
    {
        const std::string name = "u_sampler" + std::to_string(unit);
        // A sampler the linked program does not use has location -1 and is skipped.
        const GLint location = gl.GetUniformLocation(program, name.c_str());
        if (location >= 0)
            gl.Uniform1i(location, unit);
    }
}

FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
    if (m_Program == 0)
        return;
    // GL may give a deleted name to a later program, so the device is told first.
    m_Device.ForgetGLProgram(m_Program);
    m_Device.GetGL().DeleteProgram(m_Program);
}

bool FixedFunctionProgramGLES20::Apply(ShaderPropertySource& values)
{
    if (m_Program == 0)
    {
        if (!m_RefusalLogged)
            ErrorString("GLES20: draws of a fixed-function state whose program did not link draw nothing");
        m_RefusalLogged = true;
        return false;
    }
    m_Device.UseGLProgram(m_Program);
    ApplyGlslValues(m_Device.GetGL(), m_Params, m_Cache, values);
    return true;
}
