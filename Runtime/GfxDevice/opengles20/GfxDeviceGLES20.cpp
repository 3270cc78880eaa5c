/*
 * Caches the OpenGL ES 2.0 device's state to avoid repeated GL calls, keeps material, light and
 * matrix values for shaders, and draws immediate-mode batches. Setters mostly store values in
 * members and in m_BuiltinParamValues, and InvalidateState resets the records when GL's real state
 * is no longer known. Matrices have an order: projection, then view, then world and lights.
 * SetViewMatrix multiplies by the current projection and resets the world matrix, and SetLight
 * transforms by the current view.
 */
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/VertexAttribsGLES20.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
// Engine enumerations to GL. Comparison 0 becomes GL_NEVER; a depth state of GL_NEVER (0, Never
// and values out of range) turns the depth test off.
constexpr GLESStateTables kStateTables = {
    {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS},
    {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP},
    (1u << kFuncDisabled) | (1u << kFuncNever),
    true,
};
// The position in the table is the engine's blend factor, so the order must follow that
// enumeration: 5 gives GL_SRC_ALPHA and 10 gives GL_ONE_MINUS_SRC_ALPHA.
constexpr GLenum kBlendModes[] = {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                  GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// The last two come from an extension; SetBlendState checks for it before it uses them.
constexpr GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};
// Batches are split at 2044 vertices (2046 for triangles).
constexpr size_t kImmediateSplitAbove = 2043;
// Positions of vezer_MatrixV, glstate_matrix_projection and vezer_MatrixVP in the built-in matrices.
constexpr int kBuiltinMatViewIndex = 0;
constexpr int kBuiltinMatProjectionIndex = 1;
constexpr int kBuiltinMatViewProjectionIndex = 2;

} // namespace

GfxDeviceGLES20::GfxDeviceGLES20(GLES20EntryPoints& gl, GfxPresentTarget* target)
    : GfxDeviceGLESImmediate(gl, kStateTables, target, kImmediateSplitAbove), m_GL(gl)
{
    m_Renderer = kGfxRendererOpenGLES20;
    ConsolePrintf("Creating OpenGLES2.0 graphics device\n");
    // The caches are marked unknown before the base state is set, so that a member's initial value
    // is not mistaken for what GL holds.
    InvalidateState();
    ResetBaseState();
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    // The dynamic buffer was built with a reference to this device, so it goes first, while the
    // device's members still exist.
    m_DynamicVBO.reset();
    for (const auto& entry : m_Targets.framebuffers)
        m_GL.DeleteFramebuffers(1, &entry.second);
    for (GLuint framebuffer : m_Targets.auxFramebuffers)
        if (framebuffer != 0)
            m_GL.DeleteFramebuffers(1, &framebuffer);
    // The generated programs and shaders belong to this device's context.
    ClearFixedFunctionCaches();
}

// The state cache ---------------------------------------------------------------------------------

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (!ChangesBlendState(state, alphaRef))
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxBlendState& desc = state->sourceState;
    const bool blendOff = IsOpaqueBlend(desc);

    // A target without colour (a depth render texture) gets no colour writes. Where the driver
    // needs it, a partial mask with blending on becomes the full one while the screen is
    // multisampled and render textures are resolved from it.
    int mask = IsActiveTargetColor() ? int(desc.renderTargetWriteMask & 15) : 0;
    // The mask has one bit for each colour channel. With blending on, 7 may become 15 here, while
    // 0 stays 0, so a target without colour is still not written.
    if (mask != 0 && mask != 15 && !blendOff && caps.forceFullColorMaskWhenBlending && m_Target != nullptr &&
        m_Target->IsScreenResolveNeeded(GetRenderTextureFramebuffer()))
        mask = 15;
    ApplyColorMask(mask);

    // GL ignores factors and equations while blending is off, so they are left as they are. The
    // cache goes on describing what GL holds, and turning blending on again with the same factors
    // costs no call for them.
    if (!blendOff)
    {
        const int factors[4] = {int(ConvertToGL(kBlendModes, desc.srcBlend)), int(ConvertToGL(kBlendModes, desc.dstBlend)),
                                int(ConvertToGL(kBlendModes, desc.srcBlendAlpha)), int(ConvertToGL(kBlendModes, desc.dstBlendAlpha))};
        if (std::memcmp(factors, m_BlendFactors, sizeof(factors)) != 0)
        {
            m_GL.BlendFuncSeparate(GLenum(factors[0]), GLenum(factors[1]), GLenum(factors[2]), GLenum(factors[3]));
            std::memcpy(m_BlendFactors, factors, sizeof(factors));
        }
        const int ops[2] = {int(ConvertToGL(kBlendOps, desc.blendOp)), int(ConvertToGL(kBlendOps, desc.blendOpAlpha))};
        if (ops[0] != m_BlendOps[0] || ops[1] != m_BlendOps[1])
        {
            // Min and max need driver support. If either operation lacks it, neither equation is
            // sent and m_BlendOps keeps its values: the previous equation stays in force and the
            // cache still matches GL.
            auto backed = [&](uint32_t op) { return (op != kBlendOpMin && op != kBlendOpMax) || caps.hasBlendMinMax; };
            if (backed(desc.blendOp) && backed(desc.blendOpAlpha))
            {
                m_GL.BlendEquationSeparate(GLenum(ops[0]), GLenum(ops[1]));
                m_BlendOps[0] = ops[0];
                m_BlendOps[1] = ops[1];
            }
        }
    }
    ApplyBlendEnabled(!blendOff);

    const int alphaFunc = GetEffectiveAlphaFunc(desc, alphaRef);
    if (caps.hasQcomAlphaTest && m_GL.AlphaFuncQCOM != nullptr && (alphaFunc != m_AlphaFunc || alphaRef != m_AlphaRef))
    {
        if (alphaFunc != kFuncDisabled)
        {
            m_GL.AlphaFuncQCOM(ConvertToGL(kStateTables.compareFunctions, uint32_t(alphaFunc)), alphaRef);
            m_GL.Enable(GL_ALPHA_TEST_QCOM);
        }
        else
            m_GL.Disable(GL_ALPHA_TEST_QCOM);
    }
    // Recorded with or without the alpha test extension, so these members hold the requested test
    // and not necessarily one that GL carries out.
    m_AlphaFunc = alphaFunc;
    m_AlphaRef = alphaRef;
}

void GfxDeviceGLES20::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    m_NormalizationMode = mode;
    SetNormalizationFlip(backface);
}

// Skips the GL call if the program is already current. Code that changes the program by another
// route must set m_CurrentProgram to -1, or the next call here could be skipped wrongly.
void GfxDeviceGLES20::UseGLProgram(uint32_t program)
{
    if (int(program) == m_CurrentProgram)
        return;
    m_GL.UseProgram(program);
    m_CurrentProgram = int(program);
}

// To be called for a program that is deleted. GL may give the same number to a new program: if 7
// were still recorded as current, UseGLProgram(7) would return without binding the new one.
void GfxDeviceGLES20::ForgetGLProgram(uint32_t program)
{
    if (int(program) == m_CurrentProgram)
        m_CurrentProgram = -1;
}

// Fills the caches with values that ordinary settings do not match, mostly -1, so that the next
// setting counts as a change. Shader parameters get plain defaults instead, since they are values
// to be read and not records of GL state.
void GfxDeviceGLES20::InvalidateState()
{
    m_FogParams.mode = kFogUnknown;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    ResetStateCache();
    std::memcpy(m_ViewProjection, kIdentityMatrix, sizeof(m_ViewProjection));
    // One bit for each matrix: 1 is world, 2 is view and 4 is projection, so 7 marks them all as
    // changed.
    m_TransformDirty = 7;
    m_BlendOps[0] = m_BlendOps[1] = -1;
    // No program has this number, just as no vertex-array object in use has the ~0u set below, so
    // the next bind of either is not taken for a repeat.
    m_CurrentProgram = -1;
    m_Immediate.Reset();
    // Arrays enabled or a vertex-array object bound behind the device's back are forgotten, and
    // so are texture parameters.
    m_BoundVertexArray = ~0u;
    m_TextureParams.clear();
    ResetVertexAttribState(*this);

    for (auto& color : m_Material)
        for (float& c : color)
            c = -1.0f;
    m_Shininess = -1.0f;
    for (int i = 0; i < 4; ++i)
        m_ConstantColor[i] = m_AmbientColor[i] = -1.0f;
    m_EnabledLights = 0;
    // Type 1 is the one that SetLight stores as a direction.
    for (int& type : m_LightTypes)
        type = 1;
    ResetTextureUnits();
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
    for (int i = 0; i < 4; ++i)
    {
        // Runs over neighbouring slots, so the front material entries must stay together in the
        // enumeration, with emission first and shininess last.
        for (int v = kBuiltinVecFrontMaterialEmission; v <= kBuiltinVecFrontMaterialShininess; ++v)
            vectors[v][i] = 1.0f;
        vectors[kBuiltinVecAlphaTestReference][i] = 0.0f;
        vectors[kBuiltinVecFogColor][i] = 0.0f;
        vectors[kBuiltinVecFogParams][i] = 0.0f;
        vectors[kBuiltinVecFFColor][i] = 1.0f;
        for (int unit = 0; unit < 8; ++unit)
            vectors[kBuiltinVecTextureEnvColor0 + unit][i] = 0.0f;
    }
}

// Fixed-function state ----------------------------------------------------------------------------

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emission[4], float shininess)
{
    // The order fixes the rows of m_Material: 0 ambient, 1 diffuse, 2 specular, 3 emission. The
    // alpha test in the loop relies on diffuse being row 1.
    const float* sources[4] = {ambient, diffuse, specular, emission};
    for (int which = 0; which < 4; ++which)
    {
        std::memcpy(m_Material[which], sources[which], sizeof(m_Material[which]));
        if (which != 1)
            m_Material[which][3] = 1.0f; // only the diffuse colour keeps its alpha
    }
    // Maps 0 to 1 onto the fixed-function exponent range of 0 to 128 and clamps what lies outside:
    // 0.5 gives 64, 3 gives 128 and -1 gives 0.
    const float clamped = std::min(shininess, 1.0f);
    m_Shininess = clamped < 0.0f ? 0.0f : clamped * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    std::memcpy(m_ConstantColor, color, sizeof(m_ConstantColor));
    // The immediate-mode colour follows the constant colour, so vertices added after this call
    // pick up the new one.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::SetAmbient(const float color[4])
{
    std::memcpy(m_AmbientColor, color, sizeof(m_AmbientColor));
    std::memcpy(m_BuiltinParamValues.vectors[kBuiltinVecLightModelAmbient], color, sizeof(float) * 4);
}

// Stores the light in eye space with the view matrix of this moment. A later SetViewMatrix does
// not convert it again, so lights have to be set again after the view changes. An index outside 0
// to 3 is ignored.
void GfxDeviceGLES20::SetLight(int index, const GfxVertexLight& light)
{
    if (index < 0 || index > 3)
        return;
    m_LightTypes[index] = light.type;
    // R x v with R the rotation part of the view matrix (column-major).
    auto rotate = [&](const float* v, float* out) {
        // Row 0 is made of elements 0, 4 and 8. The translation in elements 12 to 14 is left out
        // here and added further down for lights that have a position.
        for (int row = 0; row < 3; ++row)
            out[row] = m_View[row] * v[0] + m_View[row + 4] * v[1] + m_View[row + 8] * v[2];
    };
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
    float* spot = vectors[kBuiltinVecSpotDirection0 + index];
    if (light.spotAngle > 0.0f)
    {
        rotate(light.spotDirection, spot);
        spot[0] = -spot[0];
        spot[1] = -spot[1];
        spot[2] = -spot[2];
        spot[3] = 0.0f;
    }
    else
    {
        // Without a cone the direction has no effect on the light, but it is still a unit vector
        // and can be normalized without a division by zero.
        spot[0] = spot[1] = spot[3] = 0.0f;
        spot[2] = 1.0f;
    }
    float* position = vectors[kBuiltinVecLightPosition0 + index];
    rotate(light.position, position);
    // For type 1 the position is a direction: it is negated, and w = 0 marks it as a vector
    // without a place. The other types become a point in eye space with w = 1.
    if (light.type == 1)
    {
        for (int i = 0; i < 3; ++i)
            position[i] = -position[i];
        position[3] = 0.0f;
    }
    else
    {
        for (int i = 0; i < 3; ++i)
            position[i] += m_View[12 + i];
        position[3] = 1.0f;
    }
    std::memcpy(vectors[kBuiltinVecLightColor0 + index], light.color, sizeof(float) * 4);
    float* atten = vectors[kBuiltinVecLightAtten0 + index];
    if (light.spotAngle > 0.0f)
    {
        // The angle is the full cone in degrees. For 90 the outer limit is cos 45° = 0.707 and the
        // inner one cos 22.5° = 0.924, so atten[1] is 1 / 0.217, about 4.6. Scaling (cosine -
        // outer) by it gives 0 at the edge and 1 from half the angle inwards.
        const float angle = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
        const float outer = std::cos(angle / 2.0f);
        const float difference = std::cos(angle / 4.0f) - outer;
        atten[0] = outer;
        // A very small angle can make both cosines equal in float precision; the factor 1 avoids
        // the division by zero.
        atten[1] = difference != 0.0f ? 1.0f / difference : 1.0f;
    }
    else
    {
        // -1 is the lowest cosine there is, so as a cone limit it leaves no direction out.
        atten[0] = -1.0f;
        atten[1] = 1.0f;
    }
    atten[2] = light.quadAtten;
    // Kept squared, so a range of 10 is stored as 100 and can be compared with a squared distance
    // without a root.
    atten[3] = light.range * light.range;
}

// Keeps the lights below first and blanks the rest. With first = 2 and at least two lights
// supported, slots 2 and 3 turn black, so a shader that still reads them adds nothing.
void GfxDeviceGLES20::DisableLights(int first)
{
    m_EnabledLights = std::min(GetGraphicsCaps().maxLights, first);
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
    // A negative first would index before the light slots, so the loop starts at 0 at the lowest.
    // The position written below is a unit direction, not a zero vector.
    for (int slot = std::max(m_EnabledLights, 0); slot < 4; ++slot)
    {
        float* color = vectors[kBuiltinVecLightColor0 + slot];
        color[0] = color[1] = color[2] = color[3] = 0.0f;
        float* position = vectors[kBuiltinVecLightPosition0 + slot];
        position[0] = position[1] = position[3] = 0.0f;
        position[2] = 1.0f;
    }
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

// Transforms --------------------------------------------------------------------------------------

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    // Only the mark is set; the multiplication waits for GetWorldViewMatrix, so a world matrix
    // that is replaced before it is read costs no product.
    m_TransformDirty |= 1;
}

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    m_TransformDirty |= 3;
    std::memcpy(m_View, matrix, sizeof(m_View));
    MultiplyMatrices(m_Projection, m_View, m_ViewProjection);
    // Until the next SetWorldMatrix, world-view equals the view matrix. A world matrix set before
    // this call is lost.
    std::memcpy(m_World, kIdentityMatrix, sizeof(m_World));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatViewIndex], m_View, sizeof(m_View));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatViewProjectionIndex], m_ViewProjection, sizeof(m_ViewProjection));
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    std::memcpy(m_Projection, matrix.GetPtr(), sizeof(m_Projection));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatProjectionIndex], m_Projection, sizeof(m_Projection));
    m_TransformDirty |= 4;
}

// Multiplies only if world or view has changed since the last request. Bit 4 stays set for the
// projection: 7 becomes 4. The pointer leads to a member, so its contents change with a later
// recalculation.
const float* GfxDeviceGLES20::GetWorldViewMatrix()
{
    if (m_TransformDirty & 3)
    {
        MultiplyMatrices(m_View, m_World, m_WorldView);
        m_TransformDirty &= ~3;
    }
    return m_WorldView;
}

// Frames ------------------------------------------------------------------------------------------

void GfxDeviceGLES20::BeginFrame()
{
    if (!BindScreenForFrame())
        return;
    // On tile-based GPUs a full clear at the start of a frame means that the old contents need not
    // be loaded into tile memory.
    if (GetGraphicsCaps().clearBuffersAtFrameStart)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        Clear(kGfxClearAll, black, 1.0f, 0);
    }
}

// Render surfaces ---------------------------------------------------------------------------------

void GfxDeviceGLES20::BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    if (m_Target == nullptr)
        return;
    GfxDeviceGLESBase::BlitLowerResTarget(texture, width, height, screenWidth, screenHeight);
    // The record is dropped, so the next UseGLProgram binds its program whichever one the blit
    // left current.
    m_CurrentProgram = -1;
}

// Immediate mode ----------------------------------------------------------------------------------

int GfxDeviceGLES20::GetImmediateTexCoordUnits() const { return std::clamp(GetGraphicsCaps().maxTexImageUnits, 0, 8); }

// Draws the collected vertices as one batch and empties it, also when memory runs out or the draw
// is refused, so that old vertices do not turn up in the next batch.
void GfxDeviceGLES20::ImmediateEnd()
{
    const int n = m_Immediate.GetCount();
    if (n == 0)
        return;
    // The arrays below are set and disabled directly, outside any vertex-array object.
    ResetVertexAttribState(*this);
    // The vertices go through the dynamic buffer's scratch memory (client memory, or the next
    // buffer of a ring), quads through its shared quad index buffer.
    DynamicGLES2VBO& dynamic = GetDynamicGLES2VBO();
    const uint32_t bytes = uint32_t(size_t(n) * sizeof(ImmediateVertexGLES20));
    void* scratch = dynamic.GetScratchBuffer(GL_ARRAY_BUFFER, bytes, false);
    if (scratch == nullptr)
    {
        ErrorString(Format("Immediate mode: no memory for %d vertices", n).c_str());
        m_Immediate.Clear();
        return;
    }
    std::memcpy(scratch, m_Immediate.GetVertices(), bytes);
    const GLuint quadIndices = m_Immediate.GetPrimitive() == kImmediateQuads ? dynamic.GetQuadIndexBuffer() : 0;
    // The vertices must be written before this call. If it returns a GL buffer, the scratch
    // pointer is no longer used and base becomes 0; for client memory the same pointer becomes the
    // base address.
    const GLuint vertexBuffer = dynamic.SubmitScratchBuffer(bytes, false);
    m_GL.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    m_GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    // Offsets into the GL buffer, or addresses in the client memory.
    const uintptr_t base = vertexBuffer != 0 ? 0 : reinterpret_cast<uintptr_t>(scratch);

    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLsizei stride = sizeof(ImmediateVertexGLES20);
    auto offset = [base](size_t bytes) { return reinterpret_cast<const void*>(base + bytes); };
    int attributes = 3;
    // The slots are fixed: 0 position, 1 colour, 2 normal, and texture coordinates from 3 on. A
    // program that draws these vertices must have its attributes at the same places.
    m_GL.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ImmediateVertexGLES20, position)));
    m_GL.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ImmediateVertexGLES20, normal)));
    // Four bytes a colour, scaled by GL_TRUE so that 255 reaches the shader as 1.0.
    m_GL.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(ImmediateVertexGLES20, color)));
    // Stops at the driver's attribute limit. With 8 texture coordinates and 8 attributes, units 0
    // to 4 take slots 3 to 7, attributes ends at 8, and units 5 to 7 are left out.
    for (int unit = 0; unit < std::min(caps.maxTexCoords, 8) && 3 + unit < caps.maxVertexAttribs; ++unit)
    {
        m_GL.VertexAttribPointer(GLuint(3 + unit), 3, GL_FLOAT, GL_FALSE, stride,
                                 offset(offsetof(ImmediateVertexGLES20, texCoords) + size_t(unit) * 12));
        attributes = 4 + unit;
    }
    for (int attribute = 0; attribute < attributes; ++attribute)
        m_GL.EnableVertexAttribArray(GLuint(attribute));
    SetVertexColorBound(true);
    BeforeDrawCall(true);
    // Quads through the bound quad index buffer.
    if (!m_DrawRefused)
        DrawImmediatePrimitives(m_Immediate.GetPrimitive(), n, nullptr);

    // Runs after a refused draw too: an array left enabled would let a later draw read through
    // pointers into this batch's memory.
    for (int attribute = 0; attribute < attributes; ++attribute)
        m_GL.DisableVertexAttribArray(GLuint(attribute));
    m_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_Immediate.Clear();
}

// Vertex buffers ----------------------------------------------------------------------------------

VBO* GfxDeviceGLES20::CreateVBO()
{
    // The buffer keeps a reference to the device and deletes its GL objects through it, so it must
    // be destroyed before the device.
    VBO* vbo = new GLES2VBO(*this);
    RegisterVBO(vbo);
    return vbo;
}

DynamicVBO* GfxDeviceGLES20::GetDynamicVBO() { return &GetDynamicGLES2VBO(); }

DynamicGLES2VBO& GfxDeviceGLES20::GetDynamicGLES2VBO()
{
    // Made at first use, so a device that draws no dynamic geometry has none. Whether it uses
    // client memory or buffer rings is settled at that moment; a later change of the capability
    // does not reach an existing buffer.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this, !GetGraphicsCaps().useBufferRingsForDynamicGeometry);
    return *m_DynamicVBO;
}
