#pragma once

// A "!!GLES" program on the OpenGL ES 2.0 device: the text (after the prefix) holds the common
// GLSL and the "#ifdef VERTEX" and "#ifdef FRAGMENT" sections; it is cut, compiled and linked with
// the engine's attribute locations, and its uniforms become the parameter table. Any text is
// accepted: compile and link failures are logged (bounded) and leave the program unsupported.

#include "Runtime/GfxDevice/GpuProgram.h"

#include <string>
#include <vector>

class GfxDeviceGLES20;

class GlslGpuProgramGLES20 : public GpuProgram
{
public:
    GlslGpuProgramGLES20(GfxDeviceGLES20& device, const std::string& source);
    ~GlslGpuProgramGLES20() override;
    GlslGpuProgramGLES20(const GlslGpuProgramGLES20&) = delete;
    GlslGpuProgramGLES20& operator=(const GlslGpuProgramGLES20&) = delete;

    // Makes the program current and sends its values (vectors only when they changed since they
    // were last sent).
    void Apply(ShaderPropertySource& values);

    uint32_t GetGLProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return m_Params; }
    const std::string& GetVertexText() const { return m_VertexText; }
    const std::string& GetFragmentText() const { return m_FragmentText; }

private:
    bool CompileAndLink(const std::string& vertex, const std::string& fragment);
    void GatherUniforms();
    void SetVectorCached(int location, int width, const float value[4]);

    GfxDeviceGLES20& m_Device;
    uint32_t m_Program = 0;
    uint32_t m_VertexShader = 0;
    uint32_t m_FragmentShader = 0;
    std::string m_VertexText;
    std::string m_FragmentText;
    GpuProgramParameters m_Params;
    // The last value sent to each vector uniform, by location.
    std::vector<float> m_UniformCache;
};

// The engine property a GLSL uniform of the fixed-function names is fed from
// ("gl_ModelViewProjectionMatrix" -> glstate_matrix_mvp); null for any other name.
const char* GetBuiltinUniformPropertyName(const char* uniform);

// The attribute locations: each attribute name in the vertex text is bound to its location; false
// (with the error logged) when a location is at or above the device's attribute limit.
bool BindGlslAttributes(GfxDeviceGLES20& device, uint32_t program, const std::string& vertexText);
