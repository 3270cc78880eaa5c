#pragma once

// The GL program of one fixed-function state: the generated vertex and fragment shaders linked
// with the engine's attribute locations, the samplers "u_sampler0" to "u_sampler7" on units 0-7,
// and every other uniform a value parameter under its built-in property name or its own name.
// A program that does not link is kept (and applies nothing), so that a bad state is compiled once.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

class GfxDeviceGLES20;

class FixedFunctionProgramGLES20
{
public:
    // Shaders of name 0 (not compiled) give a program that does not link.
    FixedFunctionProgramGLES20(GfxDeviceGLES20& device, uint32_t vertexShader, uint32_t fragmentShader);
    ~FixedFunctionProgramGLES20();
    FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
    FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

    // Makes the program current and sends its values; false (logged once) when it did not link,
    // which makes nothing current.
    bool Apply(ShaderPropertySource& values);

    bool IsLinked() const { return m_Program != 0; }
    uint32_t GetGLProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return m_Params; }

private:
    GfxDeviceGLES20& m_Device;
    uint32_t m_Program = 0;
    bool m_RefusalLogged = false;
    GpuProgramParameters m_Params;
    GlslUniformCache m_Cache;
};
