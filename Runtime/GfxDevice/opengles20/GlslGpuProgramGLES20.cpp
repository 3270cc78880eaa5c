/*
 * Compiles a combined GLSL ES text into a vertex and fragment program, finds its uniforms and
 * uploads their values before a draw. The constructor builds variant 0, the text as written, and
 * keeps the two stage texts; variants patched for fog or alpha test are built from those texts
 * when a draw first asks for them. Apply drives this at draw time: it picks a variant, makes its
 * program current, then sends parameter values and finally the fog vectors. Variants share the
 * attribute layout of variant 0 but have their own uniform locations, so parameters and cached
 * values are kept per variant. A patched variant that cannot be built is marked as failed, and
 * draws fall back to a simpler one.
 */
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForFog.h"
#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
struct AttributeBinding
{
    // Searched for as a plain substring of the vertex text, then given to GL as the attribute
    // name.
    const char* name;
    const char* channel; // the source channel it reads (ParseShaderChannelName), null: none
    int location;
    int slot; // the vertex input target the channel is bound to
};
// The engine's attribute locations and vertex input targets ("_gles_unused__" keeps target 4 and
// is never bound).
constexpr AttributeBinding kAttributes[] = {
    {"_glesVertex", "Vertex", 0, 1},
    {"_glesColor", "Color", 1, 2},
    {"_glesNormal", "Normal", 2, 3},
    {"_glesMultiTexCoord0", "TexCoord", 3, 5},
    {"_glesMultiTexCoord1", "TexCoord1", 4, 6},
    {"_glesMultiTexCoord2", "TexCoord2", 5, 7},
    {"_glesMultiTexCoord3", "TexCoord3", 6, 8},
    {"_glesMultiTexCoord4", "TexCoord4", 7, 9},
    {"_glesMultiTexCoord5", "TexCoord5", 8, 10},
    {"_glesMultiTexCoord6", "TexCoord6", 9, 11},
    {"_glesMultiTexCoord7", "TexCoord7", 10, 12},
};
// Range of input targets that tangents may borrow. These are the targets of texture coordinates 2
// to 6, so a tangent fits only where the shader leaves one of them unused.
constexpr int kFirstTangentSlot = 7;
constexpr int kLastTangentSlot = 11;

struct UniformProperty
{
    const char* uniform;
    const char* property;
};
// Names are compared whole, so gl_ModelViewMatrix and gl_ModelViewMatrixTranspose do not shadow
// one another and the order of entries does not matter.
constexpr UniformProperty kBuiltinUniforms[] = {
    {"gl_ProjectionMatrix", "glstate_matrix_projection"},
    {"gl_NormalMatrix", "_glesNormalMatrix"},
    {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
    {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
    {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
    {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
    {"gl_TextureMatrix0", "glstate_matrix_texture0"},
    {"gl_TextureMatrix1", "glstate_matrix_texture1"},
    {"gl_TextureMatrix2", "glstate_matrix_texture2"},
    {"gl_TextureMatrix3", "glstate_matrix_texture3"},
    {"gl_TextureMatrix4", "glstate_matrix_texture4"},
    {"gl_TextureMatrix5", "glstate_matrix_texture5"},
    {"gl_TextureMatrix6", "glstate_matrix_texture6"},
    {"gl_TextureMatrix7", "glstate_matrix_texture7"},
    {"_glesLightSource[0].diffuse", "vezer_LightColor0"},
    {"_glesLightSource[1].diffuse", "vezer_LightColor1"},
    {"_glesLightSource[2].diffuse", "vezer_LightColor2"},
    {"_glesLightSource[3].diffuse", "vezer_LightColor3"},
    {"_glesLightSource[0].position", "vezer_LightPosition0"},
    {"_glesLightSource[1].position", "vezer_LightPosition1"},
    {"_glesLightSource[2].position", "vezer_LightPosition2"},
    {"_glesLightSource[3].position", "vezer_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "glstate_light0_spotDirection"},
    {"_glesLightSource[1].spotDirection", "glstate_light1_spotDirection"},
    {"_glesLightSource[2].spotDirection", "glstate_light2_spotDirection"},
    {"_glesLightSource[3].spotDirection", "glstate_light3_spotDirection"},
    {"_glesLightSource[0].atten", "vezer_LightAtten0"},
    {"_glesLightSource[1].atten", "vezer_LightAtten1"},
    {"_glesLightSource[2].atten", "vezer_LightAtten2"},
    {"_glesLightSource[3].atten", "vezer_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

constexpr GLsizei kInfoLogLimit = 4096;
constexpr size_t kPrintedSourceLimit = 16384;
// Upper bound on the elements registered for one uniform array; each element becomes a parameter
// of its own.
constexpr int kMaxArraySize = 99;

// A program text in the log, cut at a bound: texts come from assets and may be of any size.
void PrintSource(const char* heading, const std::string& text)
{
    // The cut keeps the first 16384 bytes: a text of 20000 bytes prints those and then reports
    // 3616 more.
    if (text.size() <= kPrintedSourceLimit)
        ConsolePrintf("%s%s\n", heading, text.c_str());
    else
        ConsolePrintf("%s%.*s\n... (%zu more bytes)\n", heading, int(kPrintedSourceLimit), text.c_str(),
                      text.size() - kPrintedSourceLimit);
}

// The info log of a shader or program, at most kInfoLogLimit bytes; empty when there is none.
std::string InfoLog(GLES20EntryPoints& gl, GLuint object, bool isShader)
{
    char log[kInfoLogLimit] = {};
    GLsizei length = 0;
    if (isShader)
        gl.GetShaderInfoLog(object, kInfoLogLimit, &length, log);
    else
        gl.GetProgramInfoLog(object, kInfoLogLimit, &length, log);
    // The reported length excludes the terminator. Clamping it to the buffer keeps the string
    // construction in bounds whatever the driver returns, and a length of 0 gives the empty string
    // that PrintErrorLog skips.
    length = std::clamp<GLsizei>(length, 0, kInfoLogLimit - 1);
    return std::string(log, size_t(length));
}

// Prints nothing at all for an empty log, not even the source. A null source leaves the text out,
// which the link step uses because it prints both stages itself.
void PrintErrorLog(const std::string& log, const std::string* source)
{
    if (log.empty())
        return;
    if (source != nullptr)
        PrintSource("-------- GLSL source: \n", *source);
    ConsolePrintf("-------- GLSL error: %s\n\n", log.c_str());
}

} // namespace

// Returns the shader object even when compilation fails, so the result is not a success flag:
// callers ask IsGlslShaderCompiled and must delete the object in either case.
uint32_t CompileGlslShader(GLES20EntryPoints& gl, uint32_t kind, const std::string& text, const char* failure)
{
    const GLuint shader = gl.CreateShader(kind);
    const char* source = text.c_str();
    // The length is passed explicitly, so GL does not depend on a terminator; the cap keeps the
    // conversion to a signed 32-bit GLint from overflowing.
    const GLint length = GLint(std::min<size_t>(text.size(), 0x7FFFFFFF));
    gl.ShaderSource(shader, 1, &source, &length);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    PrintSource(failure, text);
    PrintErrorLog(InfoLog(gl, shader, true), &text);
    return shader;
}

bool IsGlslShaderCompiled(GLES20EntryPoints& gl, uint32_t shader)
{
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled != 0;
}

namespace
{

// The text with the default precision inserted before its first line that is neither blank nor a
// preprocessor line.
std::string WithFragmentPrecision(const std::string& text)
{
    // GLSL ES gives fragment shaders no default float precision, so a float declared without one
    // would not compile. A precision statement further down in the text still overrides this one.
    const char* precision = GetGraphicsCaps().isAdrenoGPU ? "precision highp float;\n" : "precision mediump float;\n";
    size_t line = 0;
    while (line < text.size())
    {
        size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        // The search may run past the end of this line into later ones; a hit at or after end
        // therefore means that the line itself is blank.
        const size_t first = text.find_first_not_of(" \t\r", line);
        const bool blank = first == std::string::npos || first >= end;
        // Directives such as #version and #extension have to stay ahead of ordinary code, so the
        // insertion point moves past them. For "#version 100", a blank line and "varying vec2
        // uv;", the precision goes directly above the varying.
        if (!blank && text[first] != '#')
            break;
        line = end + 1;
    }
    // When the text ends without a newline, the loop leaves line one past the size, and insert
    // would throw for that position.
    line = std::min(line, text.size());
    std::string result = text;
    result.insert(line, precision);
    return result;
}

int CountOccurrences(const std::string& text, const char* word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace

// Knows only the fixed table. Where a tangent has borrowed a location, this still returns the
// texture coordinate name: location 6 gives "_glesMultiTexCoord3". Locations outside the table
// give null.
const char* GetGlslAttributeName(int location)
{
    for (const AttributeBinding& attribute : kAttributes)
        if (attribute.location == location)
            return attribute.name;
    return nullptr;
}

const char* GetBuiltinUniformPropertyName(const char* uniform)
{
    for (const UniformProperty& entry : kBuiltinUniforms)
        if (std::strcmp(entry.uniform, uniform) == 0)
            return entry.property;
    return nullptr;
}

// Must run before the program is linked, because GL applies bound attribute locations only at link
// time. It also records in channels, when given, which source feeds which input target. False
// means that an attribute lies beyond the platform's limit; bindings made up to then stay in
// place.
bool BindGlslAttributes(GfxDeviceGLES20& device, uint32_t program, const std::string& vertexText,
                        ChannelBindings* channels)
{
    GLES20EntryPoints& gl = device.GetGL();
    const int limit = GetGraphicsCaps().maxVertexAttribs;
    bool slotUsed[kVertexInputTargetCount] = {};
    for (const AttributeBinding& attribute : kAttributes)
    {
        if (vertexText.find(attribute.name) == std::string::npos)
            continue;
        if (attribute.location >= limit)
        {
            ConsolePrintf("Shader uses too many vertex attributes for this platform\n");
            return false;
        }
        gl.BindAttribLocation(program, GLuint(attribute.location), attribute.name);
        slotUsed[attribute.slot] = true;
        // A negative result means that the channel name has no source; the attribute location is
        // bound all the same, and only the channel entry is left out.
        const int source = ParseShaderChannelName(attribute.channel);
        if (channels != nullptr && source >= 0)
            channels->BindChannel(source, attribute.slot);
    }
    // Tangents take the first free input target from 7 on (attribute location target - 2).
    if (CountOccurrences(vertexText, "TANGENT") >= 2)
        for (int slot = kFirstTangentSlot; slot <= kLastTangentSlot; ++slot)
        {
            // A target is taken if this text uses it or if channels already feeds it from some
            // source. With texture coordinates 0 to 2 in use, targets 5, 6 and 7 are taken, so
            // tangents get target 8 and location 6. If no target is free, the tangent stays
            // unbound and the function still succeeds.
            const bool bound = slotUsed[slot] || (channels != nullptr && channels->GetSourceForTarget(slot) >= 0);
            if (bound || slot - 2 >= limit)
                continue;
            if (channels != nullptr)
                channels->BindChannel(kShaderChannelTangent, slot);
            gl.BindAttribLocation(program, GLuint(slot - 2), "_glesTANGENT");
            break;
        }
    // Done once after the last BindChannel, so that the state it updates reflects the tangent as
    // well.
    if (channels != nullptr)
        channels->UpdateIsDefault();
    return true;
}

// Uploads a vector only if it differs from the last one sent through this cache. Uniform values
// belong to a GL program, so the cache serves one program, which must be current here. A write
// that bypassed the cache would make a later comparison skip an upload that is needed.
void GlslUniformCache::SetVector(GLES20EntryPoints& gl, int location, int width, const float value[4])
{
    // Each location owns four floats: location 3 uses floats 12 to 15 and needs at least 16 in the
    // store. Locations of -1, which GL returns for absent uniforms, and those beyond the size set
    // by Reset are dropped without an upload.
    if (location < 0 || size_t(location) * 4 + 4 > m_Slots.size())
        return;
    width = std::clamp(width, 1, 4);
    float* slot = &m_Slots[size_t(location) * 4];
    // Only the floats in use are compared, and bytewise: an unchanged NaN counts as equal, while
    // 0.0 and -0.0 differ and cause an upload.
    if (std::memcmp(slot, value, sizeof(float) * size_t(width)) == 0)
        return;
    std::memcpy(slot, value, sizeof(float) * size_t(width));
    switch (width)
    {
    case 1: gl.Uniform1fv(location, 1, value); break;
    case 2: gl.Uniform2fv(location, 1, value); break;
    case 3: gl.Uniform3fv(location, 1, value); break;
    default: gl.Uniform4fv(location, 1, value); break;
    }
}

// Fills params from the active uniforms of a linked program and returns the highest location that
// goes through the vector cache, or -1 if there is none; the caller sizes the cache from it. The
// program is left current.
int GatherGlslUniforms(GfxDeviceGLES20& device, uint32_t program, GpuProgramParameters& params)
{
    GLES20EntryPoints& gl = device.GetGL();
    // Needed before the loop, since the sampler units are set with Uniform1i, which writes to the
    // current program.
    device.UseGLProgram(program);
    GLint count = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int maxVectorLocation = -1;
    for (GLint i = 0; i < count; ++i)
    {
        char buffer[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(program, GLuint(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string name(buffer, size_t(std::clamp<GLsizei>(length, 0, sizeof(buffer) - 1)));
        // The fog vectors are not material parameters: BuildVariant looks up their locations and
        // Apply sets them from the device's fog state.
        if (name == "_vezer_FogParams" || name == "_vezer_FogColor")
            continue;
        const char* builtin = GetBuiltinUniformPropertyName(name.c_str());
        // Names starting with gl_ that the table does not map have no property to read a value
        // from.
        if (builtin == nullptr && name.rfind("gl_", 0) == 0)
            continue;
        const GLint location = gl.GetUniformLocation(program, name.c_str());

        // GL reports an array under the name of its first element, such as "_Weights[0]". The
        // suffix is stripped so that element names can be built from the base.
        const bool bracketed = name.size() >= 3 && name.compare(name.size() - 3, 3, "[0]") == 0;
        std::string base = bracketed ? name.substr(0, name.size() - 3) : name;
        if (size > kMaxArraySize)
        {
            ConsolePrintf("GLSL: array sizes larger than 99 not supported\n");
            size = kMaxArraySize;
        }
        const bool isArray = bracketed || size > 1;
        std::string property = builtin != nullptr ? builtin : (bracketed ? base + "0" : name);

        int width = 0, matrix = 0;
        switch (type)
        {
        case GL_FLOAT: width = 1; break;
        case GL_FLOAT_VEC2: width = 2; break;
        case GL_FLOAT_VEC3: width = 3; break;
        case GL_FLOAT_VEC4: width = 4; break;
        case GL_FLOAT_MAT3: matrix = 3; break;
        case GL_FLOAT_MAT4: matrix = 4; break;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW_EXT:
        case GL_SAMPLER_CUBE:
            // The sampler's unit is the number of textures registered so far: the first gets 0,
            // the second 1. The unit is stored in the program, so Apply need not set it again.
            gl.Uniform1i(location, GLint(params.GetTextureParams().size()));
            params.AddTextureParam(property, location, type == GL_SAMPLER_CUBE ? 4 : 2);
            continue;
        default: continue;
        }
        // Only vectors raise the cache's highest location, because matrices are uploaded without
        // passing through the cache.
        auto add = [&](const std::string& parameter, GLint at) {
            if (width != 0)
            {
                params.AddVectorParam(parameter, at, width);
                maxVectorLocation = std::max(maxVectorLocation, int(at));
            }
            else
                params.AddMatrixParam(parameter, at, matrix, matrix);
        };
        // An array "_Weights[0]" of size 3 becomes the parameters _Weights0, _Weights1 and
        // _Weights2. Each location is queried, since GL does not promise consecutive ones. An
        // array of size 1 takes the other branch and is registered as _Weights0 at the location
        // already found.
        if (isArray && size >= 2)
            for (int element = 0; element < size; ++element)
            {
                const std::string located = base + "[" + std::to_string(element) + "]";
                add(base + std::to_string(element), gl.GetUniformLocation(program, located.c_str()));
            }
        else
            add(property, location);
    }
    // The instance vector is included so that the cache has room for its location too.
    return std::max(maxVectorLocation, int(params.GetBuiltinParams().instanceVector.location));
}

// The program that params was gathered from must be current, and cache must be that program's own.
// Vectors go through the cache; matrices are uploaded on every call.
void ApplyGlslValues(GLES20EntryPoints& gl, const GpuProgramParameters& params, GlslUniformCache& cache,
                     ShaderPropertySource& values)
{
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
    {
        if (param.rows == 1)
        {
            float value[4] = {};
            values.GetVectorByID(param.id, param.name, value);
            cache.SetVector(gl, param.location, param.columns, value);
            continue;
        }
        float value[16] = {};
        values.GetMatrixByID(param.id, param.name, value);
        if (param.columns == 3)
        {
            // Property matrices have 16 floats in columns of four. A 3x3 uniform takes the first
            // three floats of the first three columns, skipping indices 3, 7 and 11 and the whole
            // last column.
            const float upperLeft[9] = {value[0], value[1], value[2], value[4], value[5], value[6], value[8], value[9], value[10]};
            gl.UniformMatrix3fv(param.location, 1, GL_FALSE, upperLeft);
        }
        else
            gl.UniformMatrix4fv(param.location, 1, GL_FALSE, value);
    }
}

// Packs the fog settings into one vector: two scaled densities, then the linear terms, which stay
// 0 in other modes. For start 10 and end 60 the range is 50, so out[2] is -0.02 and out[3] is 1.2;
// z * out[2] + out[3] is then 1 at the start and 0 at the end.
void CalculateFogParamsVector(const GfxFogParams& fog, float out[4])
{
    out[0] = fog.density * 1.2011224f;
    out[1] = fog.density * 1.442695f;
    out[2] = out[3] = 0.0f;
    if (fog.mode == kFogLinear)
    {
        const float range = fog.end - fog.start;
        // Start and end that nearly coincide would divide by about zero; both linear terms become
        // 0 instead.
        const float inverse = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
        out[2] = -inverse;
        out[3] = fog.end * inverse;
    }
}

// A passed array of parameter sets is used in place, not copied, so it must outlive the program
// and hold an entry for each index below kFogVariantCount. Failure does not throw: m_NotSupported
// is set, and Apply then refuses to draw.
GlslGpuProgramGLES20::GlslGpuProgramGLES20(GfxDeviceGLES20& device, const std::string& source,
                                           GpuProgramParameters* parameterSets, ChannelBindings* channels)
    : m_Device(device), m_Params(parameterSets != nullptr ? parameterSets : m_OwnParams), m_Channels(channels)
{
    m_Kind = 6;
    // Filled with -1 because 0 is a valid uniform location; SetVector ignores negative ones.
    std::fill(std::begin(m_FogColorLocation), std::end(m_FogColorLocation), -1);
    std::fill(std::begin(m_FogParamsLocation), std::end(m_FogParamsLocation), -1);
    if (source.empty())
        return; // an empty program: usable, sets nothing
    std::string vertex, fragment;
    SplitGlslSource(source, vertex, fragment);
    if (!CompileAndLink(0, vertex, fragment))
    {
        m_NotSupported = true;
        return;
    }
    // Stored only after a successful link, and without fog or alpha-test patches, because
    // BuildVariant patches fresh copies. An empty m_FragmentText therefore tells SelectVariant
    // that there is nothing to build variants from.
    m_VertexText = vertex;
    m_FragmentText = fragment;
    m_Source = fragment;
    m_Caches[0].Reset(GatherGlslUniforms(m_Device, m_Programs[0], m_Params[0]));
    // Units are handed out one per sampler, so more textures than units would leave some without a
    // valid unit. The linked program is kept until destruction, but Apply refuses it.
    if (int(m_Params[0].GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
        m_NotSupported = true;
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
    for (int variant = 0; variant < kVariantCount; ++variant)
        DeleteVariant(variant);
}

// Copes with a partly built variant, since a failed CompileAndLink leaves whatever it had created
// in the arrays. Zeroing them allows a second call and marks the variant as not built.
void GlslGpuProgramGLES20::DeleteVariant(int variant)
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    if (m_VertexShaders[variant] != 0)
        gl.DeleteShader(m_VertexShaders[variant]);
    if (m_FragmentShaders[variant] != 0)
        gl.DeleteShader(m_FragmentShaders[variant]);
    if (m_Programs[variant] != 0)
    {
        // The device is told before the deletion, as GL may give a freed program name to a later
        // program.
        m_Device.ForgetGLProgram(m_Programs[variant]);
        gl.DeleteProgram(m_Programs[variant]);
    }
    m_VertexShaders[variant] = m_FragmentShaders[variant] = m_Programs[variant] = 0;
}

// Stores each object in its array as soon as it is created and does not clean up on failure:
// BuildVariant calls DeleteVariant, while for variant 0 the destructor does it. Variant 0 must be
// linked before any other, because the others copy its attribute locations.
bool GlslGpuProgramGLES20::CompileAndLink(int variant, const std::string& vertex, const std::string& fragment)
{
    if (!GetGraphicsCaps().hasGLSLPrograms)
        return false;
    GLES20EntryPoints& gl = m_Device.GetGL();
    const GLuint program = gl.CreateProgram();
    m_Programs[variant] = program;
    if (variant == 0)
    {
        if (!BindGlslAttributes(m_Device, program, vertex, m_Channels))
            return false;
    }
    else
    {
        // The variant reads its attributes where the program as written does.
        GLint count = 0;
        // The channel bindings were set up for variant 0 and are not touched again. Left to
        // itself, the linker could number a variant's attributes differently and they would read
        // the wrong streams; a tangent at location 6 must stay at 6.
        gl.GetProgramiv(m_Programs[0], GL_ACTIVE_ATTRIBUTES, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.GetActiveAttrib(m_Programs[0], GLuint(i), sizeof(name), &length, &size, &type, name);
            const GLint location = gl.GetAttribLocation(m_Programs[0], name);
            // Built-in attributes are reported as active but have location -1 and cannot be bound.
            if (location >= 0)
                gl.BindAttribLocation(program, GLuint(location), name);
        }
    }
    m_VertexShaders[variant] = CompileGlslShader(gl, GL_VERTEX_SHADER, vertex, "GLES20: failed to compile vertex shader:\n");
    const std::string fragmentText = WithFragmentPrecision(fragment);
    m_FragmentShaders[variant] =
        CompileGlslShader(gl, GL_FRAGMENT_SHADER, fragmentText, "GLES20: failed to compile fragment shader:\n");
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // run.
    if (!IsGlslShaderCompiled(gl, m_VertexShaders[variant]) || !IsGlslShaderCompiled(gl, m_FragmentShaders[variant]))
        return false;
    gl.AttachShader(program, m_VertexShaders[variant]);
    gl.AttachShader(program, m_FragmentShaders[variant]);
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        PrintErrorLog(InfoLog(gl, program, false), nullptr);
        PrintSource("Vertex Shader:\n", vertex);
        PrintSource("Fragment Shader:\n", fragmentText);
        return false;
    }
    return true;
}

// Builds one patched program with its parameters, fog locations and cache. On failure it removes
// the partial objects and sets m_VariantFailed, which stops SelectVariant from compiling the same
// text again at every draw.
bool GlslGpuProgramGLES20::BuildVariant(int fogMode, int alphaTest)
{
    const int variant = VariantIndex(fogMode, alphaTest);
    std::string vertex = m_VertexText, fragment = m_FragmentText;
    bool patched = true;
    if (fogMode > 0)
        patched = PatchGlslForFog(vertex, fragment, fogMode, HasRoomForTwoFogVaryings(vertex, GetGraphicsCaps().maxVaryingVectors));
    // After the fog patch: the test reads the output as finally written (fog leaves alpha alone).
    if (patched && alphaTest > 0)
        patched = PatchGlslForAlphaTest(fragment, alphaTest);
    if (!patched || !CompileAndLink(variant, vertex, fragment))
    {
        DeleteVariant(variant);
        m_VariantFailed[variant] = true;
        return false;
    }
    GpuProgramParameters* params = &m_Params[variant];
    // Alpha-test variants keep their parameters in sets owned here, because m_Params is only
    // indexed by fog mode.
    if (variant >= kFogVariantCount)
    {
        m_AlphaTestParams[variant] = std::make_unique<GpuProgramParameters>();
        params = m_AlphaTestParams[variant].get();
    }
    GLES20EntryPoints& gl = m_Device.GetGL();
    int maxLocation = GatherGlslUniforms(m_Device, m_Programs[variant], *params);
    m_FogParamsLocation[variant] = gl.GetUniformLocation(m_Programs[variant], "_vezer_FogParams");
    m_FogColorLocation[variant] = gl.GetUniformLocation(m_Programs[variant], "_vezer_FogColor");
    // GatherGlslUniforms skips the fog uniforms, so their locations are added here. With a highest
    // parameter location of 5 and the fog color at 7, a cache sized for 5 would drop the color.
    maxLocation = std::max({maxLocation, m_FogParamsLocation[variant], m_FogColorLocation[variant]});
    m_Caches[variant].Reset(maxLocation);
    return true;
}

// Returns the closest variant that works, building it on first use. If fog mode 2 fails, fog is
// dropped and the alpha test is tried without it; if that fails too, the result is 0. Returning
// fogMode as an index relies on VariantIndex(fogMode, 0) being equal to fogMode.
int GlslGpuProgramGLES20::SelectVariant(int fogMode, int alphaTest)
{
    if (m_FragmentText.empty())
        return 0;
    if (fogMode <= 0 || fogMode >= kFogVariantCount || m_VariantFailed[fogMode] ||
        (m_Programs[fogMode] == 0 && !BuildVariant(fogMode, 0)))
        fogMode = 0;
    if (alphaTest <= 0 || alphaTest >= kAlphaTestVariantCount)
        return fogMode;
    const int variant = VariantIndex(fogMode, alphaTest);
    if (m_VariantFailed[variant] || (m_Programs[variant] == 0 && !BuildVariant(fogMode, alphaTest)))
        return fogMode;
    return variant;
}

// An alpha-test variant without a set of its own falls back to the set of its fog mode, found by
// the remainder. Out-of-range indices are clamped, so -1 gives the set of variant 0.
const GpuProgramParameters& GlslGpuProgramGLES20::GetParams(int variant) const
{
    variant = std::clamp(variant, 0, kVariantCount - 1);
    if (m_AlphaTestParams[variant] != nullptr)
        return *m_AlphaTestParams[variant];
    return m_Params[variant % kFogVariantCount];
}

// Makes the chosen program current and uploads its values. Returns the variant index, which
// SetVectorUniform takes for later writes, or -1 if the program cannot draw; that error is logged
// once per object, not at every draw.
int GlslGpuProgramGLES20::Apply(ShaderPropertySource& values)
{
    if (m_Programs[0] == 0 || m_NotSupported)
    {
        if (!m_RefusalLogged)
            ErrorString("GLES20: draws with an unsupported GLSL program draw nothing");
        m_RefusalLogged = true;
        return -1;
    }
    const GfxFogParams& fog = m_Device.GetFogParams();
    const int variant = SelectVariant(fog.mode, m_Device.GetProgramAlphaTest());
    m_Device.UseGLProgram(m_Programs[variant]);
    GLES20EntryPoints& gl = m_Device.GetGL();
    ApplyGlslValues(gl, GetParams(variant), m_Caches[variant], values);
    // A remainder above 0 means the chosen variant has fog. The variant is tested rather than
    // fog.mode, because SelectVariant may have dropped the fog.
    if (variant % kFogVariantCount > 0)
    {
        float params[4];
        CalculateFogParamsVector(fog, params);
        m_Caches[variant].SetVector(gl, m_FogColorLocation[variant], 4, fog.color);
        m_Caches[variant].SetVector(gl, m_FogParamsLocation[variant], 4, params);
    }
    return variant;
}

// Goes through the variant's cache so that it keeps matching what GL holds. The variant's program
// must be current, as after Apply; an index out of range, such as Apply's -1, does nothing.
void GlslGpuProgramGLES20::SetVectorUniform(int variant, int location, int width, const float value[4])
{
    if (variant >= 0 && variant < kVariantCount)
        m_Caches[variant].SetVector(m_Device.GetGL(), location, width, value);
}
