#pragma once

// A "!!GLES" program on the OpenGL ES 2.0 device: the text (after the prefix) holds the common
// GLSL and the "#ifdef VERTEX" and "#ifdef FRAGMENT" sections; it is cut, compiled and linked with
// the engine's attribute locations, and its uniforms become the parameter table. Up to three more
// GL programs are made on first use, one per fog mode, with fog code patched into the texts. Any
// text is accepted: compile and link failures are logged (bounded) and leave the program
// unsupported (a failed fog variant falls back to the program as written, for good). Without the
// alpha-test extension, a pass's alpha test makes one more GL program per fog mode and function
// on first use, whose fragment text discards by the function and the reference (a failed one
// draws with the fog variant, untested, for good).

#include "Runtime/GfxDevice/GpuProgram.h"

#include <memory>
#include <string>
#include <vector>

class ChannelBindings;
class GfxDeviceGLES20;
struct GLES20EntryPoints;
struct GfxFogParams;

// The last value sent to each vector uniform of one GL program, by location.
class GlslUniformCache
{
public:
    // Slots for locations 0 to maxLocation, all zero.
    void Reset(int maxLocation) { m_Slots.assign(size_t(maxLocation + 1) * 4, 0.0f); }
    // Sends the first width floats with glUniform{width}fv unless they equal the slot; locations
    // outside the cache are not sent.
    void SetVector(GLES20EntryPoints& gl, int location, int width, const float value[4]);

private:
    std::vector<float> m_Slots;
};

// Reads the active uniforms of a linked program into params: built-in per-object values record
// their location only, the fog uniforms are skipped, samplers get the next texture unit. Answers
// the largest location of a vector uniform (-1 when none). The program is made current.
int GatherGlslUniforms(GfxDeviceGLES20& device, uint32_t program, GpuProgramParameters& params);
// Sends every value parameter from values: vectors through the cache, matrices uncached.
void ApplyGlslValues(GLES20EntryPoints& gl, const GpuProgramParameters& params, GlslUniformCache& cache,
                     ShaderPropertySource& values);
// The fog parameter vector of the device's fog: (density x 1.2011224, density x 1.442695, z, w),
// z = -1 / (end - start) and w = end / (end - start) for linear fog (both 0 when |end - start| is at
// most 0.0001), else z = w = 0.
void CalculateFogParamsVector(const GfxFogParams& fog, float out[4]);

class GlslGpuProgramGLES20 : public GpuProgramGL
{
public:
    // parameterSets: the four sets the shader's sub-program keeps; null: the program's own.
    // channels: the sub-program's bindings, filled from the attributes the vertex text reads.
    GlslGpuProgramGLES20(GfxDeviceGLES20& device, const std::string& source, GpuProgramParameters* parameterSets = nullptr,
                         ChannelBindings* channels = nullptr);
    ~GlslGpuProgramGLES20() override;
    GlslGpuProgramGLES20(const GlslGpuProgramGLES20&) = delete;
    GlslGpuProgramGLES20& operator=(const GlslGpuProgramGLES20&) = delete;

    // Makes the variant for the device's fog mode and program alpha test current (building it on
    // first use) and sends its values (vectors only when they changed since they were last sent),
    // the fog values and the alpha reference; answers the variant used (VariantIndex). An
    // unsupported program makes nothing current and answers -1, logging that once.
    int Apply(ShaderPropertySource& values);
    // Nothing: the device's before-draw step applies the program (Apply).
    void ApplyGpuProgram(ShaderPropertySource*) override {}

    // One vector uniform of a built variant, through its cache.
    void SetVectorUniform(int variant, int location, int width, const float value[4]);

    // The parameters of a variant; an alpha-test variant not built answers its fog variant's.
    const GpuProgramParameters& GetParams(int variant = 0) const;
    bool HasVariantFailed(int variant) const { return variant >= 0 && variant < kVariantCount && m_VariantFailed[variant]; }
    const std::string& GetVertexText() const { return m_VertexText; }
    const std::string& GetFragmentText() const { return m_FragmentText; }

private:
    int SelectVariant(int fogMode, int alphaTest);
    // Builds the variant of the fog mode and alpha test; false (the variant failed) when its texts
    // could not be made or linked.
    bool BuildVariant(int fogMode, int alphaTest);
    bool CompileAndLink(int variant, const std::string& vertex, const std::string& fragment);
    void DeleteVariant(int variant);

    GfxDeviceGLES20& m_Device;
    uint32_t m_VertexShaders[kVariantCount] = {};
    uint32_t m_FragmentShaders[kVariantCount] = {};
    int m_FogColorLocation[kVariantCount] = {};
    int m_FogParamsLocation[kVariantCount] = {};
    bool m_VariantFailed[kVariantCount] = {};
    bool m_RefusalLogged = false;
    std::string m_VertexText;
    std::string m_FragmentText;
    GpuProgramParameters m_OwnParams[kFogVariantCount];
    // The fog variants' sets (the sub-program's or m_OwnParams).
    GpuProgramParameters* m_Params;
    // The alpha-test variants' sets, made when the variant is built (null below kFogVariantCount).
    std::unique_ptr<GpuProgramParameters> m_AlphaTestParams[kVariantCount];
    ChannelBindings* m_Channels;
    GlslUniformCache m_Caches[kVariantCount];
};

// The attribute name of an engine attribute location (0 _glesVertex ... 10 _glesMultiTexCoord7);
// null for other locations.
const char* GetGlslAttributeName(int location);

// The engine property a GLSL uniform of the fixed-function names is fed from
// ("gl_ModelViewProjectionMatrix" -> glstate_matrix_mvp); null for any other name.
const char* GetBuiltinUniformPropertyName(const char* uniform);

// The attribute locations: each attribute name in the vertex text is bound to its location, and
// its source channel, when it has one, to the attribute's vertex input target in channels (null:
// none); a text naming "TANGENT" twice gets the tangent channel on the first free target from 7 on.
// False (with the error logged) when a location is at or above the device's attribute limit.
bool BindGlslAttributes(GfxDeviceGLES20& device, uint32_t program, const std::string& vertexText,
                        ChannelBindings* channels = nullptr);

// Compiles one shader through the table; on failure the text and the info log (bounded) are
// printed after the failure line. The shader name is returned either way (0 when none was made).
uint32_t CompileGlslShader(GLES20EntryPoints& gl, uint32_t kind, const std::string& text, const char* failure);
bool IsGlslShaderCompiled(GLES20EntryPoints& gl, uint32_t shader);
