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
constexpr GLenum kCompareFunctions[] = {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kBlendModes[] = {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                  GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Positions of vezer_MatrixV, glstate_matrix_projection and vezer_MatrixVP in the built-in matrices.
constexpr int kBuiltinMatViewIndex = 0;
constexpr int kBuiltinMatProjectionIndex = 1;
constexpr int kBuiltinMatViewProjectionIndex = 2;

// Out-of-range enumeration values (from damaged data) take the table's first entry.
template<size_t N>
GLenum Convert(const GLenum (&table)[N], uint32_t value)
{
    return value < N ? table[value] : table[0];
}

void MultiplyMatrices(const float* a, const float* b, float* out)
{
    Matrix4x4f ma, mb, result;
    std::memcpy(ma.m_Data, a, sizeof(ma.m_Data));
    std::memcpy(mb.m_Data, b, sizeof(mb.m_Data));
    Matrix4x4fMultiply(ma, mb, result);
    std::memcpy(out, result.m_Data, sizeof(result.m_Data));
}

} // namespace

GfxDeviceGLES20::GfxDeviceGLES20(GLES20EntryPoints& gl, GfxPresentTarget* target) : m_GL(gl), m_Target(target)
{
    m_Renderer = kGfxRendererOpenGLES20;
    m_UsesOpenGLConventions = true;
    ConsolePrintf("Creating OpenGLES2.0 graphics device\n");
    InvalidateState();
    ResetBaseState();
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    m_DynamicVBO.reset();
    for (const auto& entry : m_Targets.framebuffers)
        m_GL.DeleteFramebuffers(1, &entry.second);
    for (GLuint framebuffer : m_Targets.auxFramebuffers)
        if (framebuffer != 0)
            m_GL.DeleteFramebuffers(1, &framebuffer);
    // The generated programs and shaders belong to this device's context.
    ClearFixedFunctionCaches();
    // The names belong to this device's context.
    GetNativeTextureNameMap().Clear();
}

// State objects -----------------------------------------------------------------------------------

DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const GfxBlendState& state)
{
    bool inserted = false;
    DeviceBlendState* object = FindOrInsertStateObject<DeviceBlendState>(m_BlendStates, state, inserted);
    if (inserted)
        object->sourceState = state;
    return object;
}

DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const GfxDepthState& state)
{
    bool inserted = false;
    DeviceDepthState* object = FindOrInsertStateObject<DeviceDepthState>(m_DepthStates, state, inserted);
    if (inserted)
    {
        object->sourceState = state;
        object->glFunc = Convert(kCompareFunctions, state.depthFunc);
    }
    return object;
}

DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const GfxStencilState& state)
{
    bool inserted = false;
    DeviceStencilState* object = FindOrInsertStateObject<DeviceStencilState>(m_StencilStates, state, inserted);
    if (inserted)
    {
        object->sourceState = state;
        object->glFuncFront = Convert(kCompareFunctions, state.stencilFuncFront);
        object->glFailFront = Convert(kStencilOps, state.stencilFailOpFront);
        object->glZFailFront = Convert(kStencilOps, state.stencilZFailOpFront);
        object->glPassFront = Convert(kStencilOps, state.stencilPassOpFront);
        object->glFuncBack = Convert(kCompareFunctions, state.stencilFuncBack);
        object->glFailBack = Convert(kStencilOps, state.stencilFailOpBack);
        object->glZFailBack = Convert(kStencilOps, state.stencilZFailOpBack);
        object->glPassBack = Convert(kStencilOps, state.stencilPassOpBack);
    }
    return object;
}

DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const GfxRasterState& state)
{
    bool inserted = false;
    DeviceRasterState* object = FindOrInsertStateObject<DeviceRasterState>(m_RasterStates, state, inserted);
    if (inserted)
        object->sourceState = state;
    return object;
}

// The state cache ---------------------------------------------------------------------------------

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_CurrentBlend && alphaRef == m_AlphaRef)
        return;
    m_CurrentBlend = state;
    if (state == nullptr)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxBlendState& desc = state->sourceState;
    const bool blendOff = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero && desc.srcBlendAlpha == kBlendOne &&
                          desc.dstBlendAlpha == kBlendZero;

    // A target without colour (a depth render texture) gets no colour writes. Where the driver
    // needs it, a partial mask with blending on becomes the full one while the screen is
    // multisampled and render textures are resolved from it.
    int mask = IsActiveTargetColor() ? int(desc.renderTargetWriteMask & 15) : 0;
    if (mask != 0 && mask != 15 && !blendOff && caps.forceFullColorMaskWhenBlending && m_Target != nullptr &&
        m_Target->IsScreenResolveNeeded(GetRenderTextureFramebuffer()))
        mask = 15;
    if (mask != m_ColorMask)
    {
        m_GL.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_ColorMask = mask;
    }

    if (blendOff)
    {
        if (m_BlendEnabled != 0)
        {
            m_GL.Disable(GL_BLEND);
            m_BlendEnabled = 0;
        }
    }
    else
    {
        const int factors[4] = {int(Convert(kBlendModes, desc.srcBlend)), int(Convert(kBlendModes, desc.dstBlend)),
                                int(Convert(kBlendModes, desc.srcBlendAlpha)), int(Convert(kBlendModes, desc.dstBlendAlpha))};
        if (std::memcmp(factors, m_BlendFactors, sizeof(factors)) != 0)
        {
            m_GL.BlendFuncSeparate(GLenum(factors[0]), GLenum(factors[1]), GLenum(factors[2]), GLenum(factors[3]));
            std::memcpy(m_BlendFactors, factors, sizeof(factors));
        }
        const int ops[2] = {int(Convert(kBlendOps, desc.blendOp)), int(Convert(kBlendOps, desc.blendOpAlpha))};
        if (ops[0] != m_BlendOps[0] || ops[1] != m_BlendOps[1])
        {
            auto backed = [&](uint32_t op) { return (op != kBlendOpMin && op != kBlendOpMax) || caps.hasBlendMinMax; };
            if (backed(desc.blendOp) && backed(desc.blendOpAlpha))
            {
                m_GL.BlendEquationSeparate(GLenum(ops[0]), GLenum(ops[1]));
                m_BlendOps[0] = ops[0];
                m_BlendOps[1] = ops[1];
            }
        }
        if (m_BlendEnabled != 1)
        {
            m_GL.Enable(GL_BLEND);
            m_BlendEnabled = 1;
        }
    }

    int alphaFunc = int(desc.alphaTest);
    if (caps.skipNearZeroAlphaTest && alphaFunc == kFuncGreater && double(alphaRef) <= 0.01)
        alphaFunc = kFuncDisabled;
    if (caps.hasQcomAlphaTest && m_GL.AlphaFuncQCOM != nullptr && (alphaFunc != m_AlphaFunc || alphaRef != m_AlphaRef))
    {
        if (alphaFunc != kFuncDisabled)
        {
            m_GL.AlphaFuncQCOM(Convert(kCompareFunctions, uint32_t(alphaFunc)), alphaRef);
            m_GL.Enable(GL_ALPHA_TEST_QCOM);
        }
        else
            m_GL.Disable(GL_ALPHA_TEST_QCOM);
    }
    m_AlphaFunc = alphaFunc;
    m_AlphaRef = alphaRef;
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_CurrentDepth)
        return;
    m_CurrentDepth = state;
    if (state == nullptr)
        return;
    if (int(state->glFunc) != m_DepthFunc)
    {
        if (state->glFunc == GL_NEVER)
            m_GL.Disable(GL_DEPTH_TEST);
        else
        {
            m_GL.DepthFunc(state->glFunc);
            m_GL.Enable(GL_DEPTH_TEST);
        }
        m_DepthFunc = int(state->glFunc);
    }
    const int write = (state->sourceState.depthWrite & 0xFF) != 0 ? 1 : 0;
    if (write != m_DepthWrite)
    {
        m_GL.DepthMask(GLboolean(write));
        m_DepthWrite = write;
    }
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_CurrentStencil && stencilRef == m_StencilRef)
        return;
    m_CurrentStencil = state;
    if (state == nullptr)
        return;
    const GfxStencilState& desc = state->sourceState;
    if (desc.stencilEnable)
        m_GL.Enable(GL_STENCIL_TEST);
    else
        m_GL.Disable(GL_STENCIL_TEST);
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        m_GL.StencilFuncSeparate(GL_FRONT, state->glFuncFront, stencilRef, desc.readMask);
        m_GL.StencilOpSeparate(GL_FRONT, state->glFailFront, state->glZFailFront, state->glPassFront);
        m_GL.StencilFuncSeparate(GL_BACK, state->glFuncBack, stencilRef, desc.readMask);
        m_GL.StencilOpSeparate(GL_BACK, state->glFailBack, state->glZFailBack, state->glPassBack);
    }
    else
    {
        m_GL.StencilFunc(state->glFuncFront, stencilRef, desc.readMask);
        m_GL.StencilOp(state->glFailFront, state->glZFailFront, state->glPassFront);
    }
    m_GL.StencilMask(desc.writeMask);
    m_StencilRef = stencilRef;
}

void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    m_CurrentRaster = state;
    if (state == nullptr)
        return;
    const GfxRasterState& desc = state->sourceState;
    const int cull = int(desc.cullMode);
    if (cull != m_CullMode)
    {
        if (cull == kCullBack || cull == kCullFront)
        {
            m_GL.CullFace(cull == kCullBack ? GL_BACK : GL_FRONT);
            m_GL.Enable(GL_CULL_FACE);
        }
        else
            m_GL.Disable(GL_CULL_FACE);
        m_CullMode = cull;
    }
    if (desc.slopeScaledDepthBias != m_OffsetFactor || desc.depthBias != m_OffsetUnits)
    {
        m_GL.PolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
        if (desc.slopeScaledDepthBias == 0.0f && desc.depthBias == 0.0f)
            m_GL.Disable(GL_POLYGON_OFFSET_FILL);
        else
            m_GL.Enable(GL_POLYGON_OFFSET_FILL);
        m_OffsetFactor = desc.slopeScaledDepthBias;
        m_OffsetUnits = desc.depthBias;
    }
}

void GfxDeviceGLES20::ApplyFrontFace() { m_GL.FrontFace(m_NormalizationFlip == m_UserFlip ? GL_CW : GL_CCW); }

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserFlip)
        return;
    m_UserFlip = enable;
    ApplyFrontFace();
}

void GfxDeviceGLES20::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    m_NormalizationMode = mode;
    if (backface == m_NormalizationFlip)
        return;
    m_NormalizationFlip = backface;
    ApplyFrontFace();
}

void GfxDeviceGLES20::DisableDepthTestForShell()
{
    m_GL.Disable(GL_DEPTH_TEST);
    m_DepthFunc = GL_NEVER;
    // The next SetDepthState, even with the object that was current, applies its state again.
    m_CurrentDepth = nullptr;
}

void GfxDeviceGLES20::UseGLProgram(uint32_t program)
{
    if (int(program) == m_CurrentProgram)
        return;
    m_GL.UseProgram(program);
    m_CurrentProgram = int(program);
}

void GfxDeviceGLES20::ForgetGLProgram(uint32_t program)
{
    if (int(program) == m_CurrentProgram)
        m_CurrentProgram = -1;
}

void GfxDeviceGLES20::InvalidateState()
{
    m_FogParams.mode = kFogUnknown;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    std::memcpy(m_World, kIdentity, sizeof(m_World));
    std::memcpy(m_View, kIdentity, sizeof(m_View));
    std::memcpy(m_Projection, kIdentity, sizeof(m_Projection));
    std::memcpy(m_ViewProjection, kIdentity, sizeof(m_ViewProjection));
    std::memcpy(m_WorldView, kIdentity, sizeof(m_WorldView));
    m_TransformDirty = 7;

    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
    m_StencilRef = -1;
    m_DepthFunc = -1;
    m_DepthWrite = -1;
    m_BlendEnabled = -1;
    for (int& f : m_BlendFactors)
        f = -1;
    m_BlendOps[0] = m_BlendOps[1] = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_CullMode = -1;
    m_OffsetFactor = m_OffsetUnits = -1000.0f;
    m_ColorMask = -1;
    m_ScissorEnabled = -1;
    m_NormalizationMode = -1;
    m_NormalizationFlip = false;
    m_UserFlip = false;
    m_CurrentProgram = -1;
    ApplyFrontFace();
    m_ImmediateVertices.clear();
    m_ImmediateVertex = ImmediateVertexGLES20{};
    // Arrays enabled or a vertex-array object bound behind the device's back are forgotten.
    m_BoundVertexArray = ~0u;
    ResetVertexAttribState(*this);

    for (auto& color : m_Material)
        for (float& c : color)
            c = -1.0f;
    m_Shininess = -1.0f;
    for (int i = 0; i < 4; ++i)
        m_ConstantColor[i] = m_AmbientColor[i] = -1.0f;
    m_EnabledLights = 0;
    for (int& type : m_LightTypes)
        type = 1;
    ResetTextureUnits();
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
    for (int i = 0; i < 4; ++i)
    {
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
    const float* sources[4] = {ambient, diffuse, specular, emission};
    for (int which = 0; which < 4; ++which)
    {
        std::memcpy(m_Material[which], sources[which], sizeof(m_Material[which]));
        if (which != 1)
            m_Material[which][3] = 1.0f; // only the diffuse colour keeps its alpha
    }
    const float clamped = std::min(shininess, 1.0f);
    m_Shininess = clamped < 0.0f ? 0.0f : clamped * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    std::memcpy(m_ConstantColor, color, sizeof(m_ConstantColor));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::SetAmbient(const float color[4])
{
    std::memcpy(m_AmbientColor, color, sizeof(m_AmbientColor));
    std::memcpy(m_BuiltinParamValues.vectors[kBuiltinVecLightModelAmbient], color, sizeof(float) * 4);
}

void GfxDeviceGLES20::SetLight(int index, const GfxVertexLight& light)
{
    if (index < 0 || index > 3)
        return;
    m_LightTypes[index] = light.type;
    // R x v with R the rotation part of the view matrix (column-major).
    auto rotate = [&](const float* v, float* out) {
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
        spot[0] = spot[1] = spot[3] = 0.0f;
        spot[2] = 1.0f;
    }
    float* position = vectors[kBuiltinVecLightPosition0 + index];
    rotate(light.position, position);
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
        const float angle = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
        const float outer = std::cos(angle / 2.0f);
        const float difference = std::cos(angle / 4.0f) - outer;
        atten[0] = outer;
        atten[1] = difference != 0.0f ? 1.0f / difference : 1.0f;
    }
    else
    {
        atten[0] = -1.0f;
        atten[1] = 1.0f;
    }
    atten[2] = light.quadAtten;
    atten[3] = light.range * light.range;
}

void GfxDeviceGLES20::DisableLights(int first)
{
    m_EnabledLights = std::min(GetGraphicsCaps().maxLights, first);
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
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

void GfxDeviceGLES20::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    GLbitfield mask = 0;
    // A depth render texture's target has no colour to clear.
    if ((flags & kGfxClearColor) && IsActiveTargetColor())
    {
        if (m_ColorMask != 15)
        {
            m_GL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_ColorMask = 15;
            m_CurrentBlend = nullptr;
        }
        m_GL.ClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        m_GL.DepthMask(GL_TRUE);
        m_DepthWrite = 1;
        m_CurrentDepth = nullptr;
        m_GL.ClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGfxClearStencil)
    {
        m_GL.ClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask != 0)
        m_GL.Clear(mask);
}

// Viewport and scissor ----------------------------------------------------------------------------

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    m_GL.Viewport(x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int* values) const { std::memcpy(values, m_Viewport, sizeof(m_Viewport)); }

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    if (m_ScissorEnabled != 1)
    {
        m_GL.Enable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_GL.Scissor(x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    if (m_ScissorEnabled != 0)
    {
        m_GL.Disable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

void GfxDeviceGLES20::GetScissorRect(int* values) const { std::memcpy(values, m_Scissor, sizeof(m_Scissor)); }

// Transforms --------------------------------------------------------------------------------------

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    m_TransformDirty |= 1;
}

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    m_TransformDirty |= 3;
    std::memcpy(m_View, matrix, sizeof(m_View));
    MultiplyMatrices(m_Projection, m_View, m_ViewProjection);
    std::memcpy(m_World, kIdentity, sizeof(m_World));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatViewIndex], m_View, sizeof(m_View));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatViewProjectionIndex], m_ViewProjection, sizeof(m_ViewProjection));
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    std::memcpy(m_Projection, matrix.GetPtr(), sizeof(m_Projection));
    std::memcpy(m_BuiltinParamValues.matrices[kBuiltinMatProjectionIndex], m_Projection, sizeof(m_Projection));
    m_TransformDirty |= 4;
}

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
    m_InsideFrame = true;
    int width = 0, height = 0;
    if (m_Target == nullptr || !m_Target->BindScreenSurface(width, height))
        return;
    // The depth format of what is now rendered to: the screen's depth buffer.
    GLint depthBits = 0;
    if (m_GL.GetIntegerv != nullptr)
        m_GL.GetIntegerv(GL_DEPTH_BITS, &depthBits);
    SetCurrentDepthFormat(DepthBitsToDepthFormat(depthBits));
    SetViewport(0, 0, width, height);
    DisableScissor();
    if (GetGraphicsCaps().clearBuffersAtFrameStart)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        Clear(kGfxClearAll, black, 1.0f, 0);
    }
}

void GfxDeviceGLES20::PresentFrame()
{
    if (m_Target != nullptr)
        m_Target->PresentScreenSurface();
}

void GfxDeviceGLES20::FinishRendering() { m_GL.Finish(); }

bool GfxDeviceGLES20::ReadPixelsRGBA(int x, int y, int width, int height, uint8_t* destination)
{
    m_GL.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    return true;
}

// Render surfaces ---------------------------------------------------------------------------------

bool GfxDeviceGLES20::SupportsNPOTRenderTextures() { return GetGraphicsCaps().npotRenderTextureSupport != kNPOTNone; }

void GfxDeviceGLES20::BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    if (m_Target == nullptr)
        return;
    m_Target->DrawTextureOverScreen(texture, width, height, screenWidth, screenHeight);
    // The shell restores what it changes, except the program it draws with.
    m_CurrentProgram = -1;
}

// Immediate mode ----------------------------------------------------------------------------------

namespace
{
// Quads drawn from the element buffer: for quad i the indices 4i+1, 4i+2, 4i, 4i+2, 4i+3, 4i.
constexpr size_t kImmediateSplitAbove = 2043;

uint8_t ColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return uint8_t(value * 255.0f);
}
} // namespace

void GfxDeviceGLES20::ImmediateBegin(ImmediatePrimitive primitive)
{
    m_ImmediatePrimitive = primitive;
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    const size_t n = m_ImmediateVertices.size();
    if (n > kImmediateSplitAbove)
    {
        if (m_ImmediatePrimitive == kImmediateTriangles ? n % 3 == 0 : n % 4 == 0)
        {
            const ImmediatePrimitive primitive = m_ImmediatePrimitive;
            ImmediateEnd();
            ImmediateBegin(primitive);
        }
    }
    m_ImmediateVertex.position[0] = x;
    m_ImmediateVertex.position[1] = y;
    m_ImmediateVertex.position[2] = z;
    m_ImmediateVertices.push_back(m_ImmediateVertex);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateVertex.normal[0] = x;
    m_ImmediateVertex.normal[1] = y;
    m_ImmediateVertex.normal[2] = z;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    m_ImmediateVertex.color[0] = ColorByte(r);
    m_ImmediateVertex.color[1] = ColorByte(g);
    m_ImmediateVertex.color[2] = ColorByte(b);
    m_ImmediateVertex.color[3] = ColorByte(a);
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    const int units = std::clamp(GetGraphicsCaps().maxTexImageUnits, 0, 8);
    for (int unit = 0; unit < units; ++unit)
        ImmediateTexCoord(unit, x, y, z);
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateVertex.texCoords[unit][0] = x;
    m_ImmediateVertex.texCoords[unit][1] = y;
    m_ImmediateVertex.texCoords[unit][2] = z;
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const int n = int(m_ImmediateVertices.size());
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
        m_ImmediateVertices.clear();
        return;
    }
    std::memcpy(scratch, m_ImmediateVertices.data(), bytes);
    const GLuint quadIndices = m_ImmediatePrimitive == kImmediateQuads ? dynamic.GetQuadIndexBuffer() : 0;
    const GLuint vertexBuffer = dynamic.SubmitScratchBuffer(bytes, false);
    m_GL.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    m_GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    // Offsets into the GL buffer, or addresses in the client memory.
    const uintptr_t base = vertexBuffer != 0 ? 0 : reinterpret_cast<uintptr_t>(scratch);

    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLsizei stride = sizeof(ImmediateVertexGLES20);
    auto offset = [base](size_t bytes) { return reinterpret_cast<const void*>(base + bytes); };
    int attributes = 3;
    m_GL.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ImmediateVertexGLES20, position)));
    m_GL.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ImmediateVertexGLES20, normal)));
    m_GL.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(ImmediateVertexGLES20, color)));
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

    int primitives = 0;
    bool drawn = true;
    switch (m_ImmediatePrimitive)
    {
    case kImmediateTriangles:
        m_GL.DrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kImmediateTriangleStrip:
        m_GL.DrawArrays(GL_TRIANGLE_STRIP, 0, n);
        primitives = std::max(n - 2, 0);
        break;
    case kImmediateQuads:
        // Whole quads only: the indices of a partial quad would name vertices past the batch.
        m_GL.DrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, nullptr);
        primitives = 2 * (n / 4);
        break;
    case kImmediateLines:
        m_GL.DrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default: drawn = false; break;
    }
    if (drawn)
    {
        m_Stats.drawCalls += 1;
        m_Stats.triangles += primitives;
        m_Stats.primitives += primitives;
        m_Stats.vertices += n;
    }

    for (int attribute = 0; attribute < attributes; ++attribute)
        m_GL.DisableVertexAttribArray(GLuint(attribute));
    m_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_ImmediateVertices.clear();
}

// Vertex buffers ----------------------------------------------------------------------------------

VBO* GfxDeviceGLES20::CreateVBO()
{
    VBO* vbo = new GLES2VBO(*this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    UnregisterVBO(vbo);
    delete vbo;
}

DynamicVBO* GfxDeviceGLES20::GetDynamicVBO() { return &GetDynamicGLES2VBO(); }

DynamicGLES2VBO& GfxDeviceGLES20::GetDynamicGLES2VBO()
{
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this, !GetGraphicsCaps().useBufferRingsForDynamicGeometry);
    return *m_DynamicVBO;
}
