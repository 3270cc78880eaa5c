/*
 * Turns engine state changes and immediate-mode batches into OpenGL ES 1.1 fixed-function calls,
 * with cached members deciding which calls can be skipped. The cache is right only while GL
 * changes go through the device; InvalidateState brings the two back in step by forgetting values
 * and resetting part of GL. Texture matrices take two steps: SetTextureTransform only fills the
 * unit's record, and BeforeDrawCall combines it with the current view and world matrices just
 * before a draw. GL_MODELVIEW is the matrix mode between calls, so methods that switch it put it
 * back. CreateGLESGfxDevice detects the capabilities first, because they bound the loops over
 * units and lights.
 */
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESCaps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Engine enumerations to GL. Comparison 0 turns the depth test off (and passes as a stencil or
// alpha comparison); no wrapping stencil operations: increment-wrap and decrement-wrap saturate.
constexpr GLESStateTables kStateTables = {
    {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS},
    {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR, GL_DECR},
    1u << kFuncDisabled,
    false,
};
// 0: the factor is not supported on that side.
constexpr GLenum kSourceFactors[] = {GL_ZERO, GL_ONE, GL_DST_COLOR, 0, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                                     0, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// Indexed by the same blend enumeration as the source table, so the two must keep the same order:
// index 2 is GL_DST_COLOR for a source and unsupported here, index 3 is GL_SRC_COLOR here and
// unsupported for a source.
constexpr GLenum kDestinationFactors[] = {GL_ZERO, GL_ONE, 0, GL_SRC_COLOR, 0, GL_SRC_ALPHA,
                                          GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, 0,
                                          GL_ONE_MINUS_SRC_ALPHA};
// Indexed by the engine's fog mode. Entry 0 is a placeholder for disabled fog: EnableFog reads the
// table only for modes above kFogDisabled and up to kFogExp2.
constexpr GLenum kFogModes[] = {0, GL_LINEAR, GL_EXP, GL_EXP2};
// A quad or triangle batch is drawn before it passes the quad table's 256 quads.
constexpr size_t kImmediateSplitAbove = 251;
// Compares bits, not values: 0.0 and -0.0 count as different, which costs one redundant GL call,
// and a NaN equals an identical NaN, so it is not sent again and again.
bool SameColor(const float* a, const float* b) { return std::memcmp(a, b, sizeof(float) * 4) == 0; }

// Called with -1 to mark a cached colour as unknown. Ordinary colour components are not negative,
// so the next SameColor test fails and the real colour is sent.
void SetColorCache(float* cache, float value)
{
    for (int i = 0; i < 4; ++i)
        cache[i] = value;
}
} // namespace

GfxDeviceGLES::GfxDeviceGLES(GLESEntryPoints& gl, GfxPresentTarget* target)
    : GfxDeviceGLESImmediate(gl, kStateTables, target, kImmediateSplitAbove), m_GL(gl)
{
    // 256 quads take 1536 indices, exactly the size of the array, so the count and the declaration
    // must change together. Their 1024 vertices fit 16-bit indices.
    FillQuadIndices(m_ImmediateQuadIndices, 256);
    ConsolePrintf("Creating OpenGLES1.x graphics device\n");
    // Makes GL calls, so the context must already be current here. It also gives the material,
    // colour and light caches their first values, as those arrays have no initialisers.
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES;
    m_UsesHalfTexelOffset = false;
    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
    ResetBaseState();
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The dynamic buffer was built with a reference to this device, so it goes first, while the
    // device's other members still exist.
    m_DynamicVBO.reset();
    if (m_Framebuffer != 0 && m_GL.DeleteFramebuffers != nullptr)
        m_GL.DeleteFramebuffers(1, &m_Framebuffer);
}

std::unique_ptr<GfxDeviceGLES> CreateGLESGfxDevice(GfxPresentTarget* target)
{
    GLESEntryPoints& gl = GetGLESEntryPoints();
    GLContextCapsSource source(gl);
    // Must come before the device is made: the constructor runs InvalidateState, which reads
    // maxTexCoords and maxLights to know how many units and lights to reset.
    DetectGLESCaps(GetGraphicsCaps(), source, gl);
    return std::make_unique<GfxDeviceGLES>(gl, target);
}

// The state cache ---------------------------------------------------------------------------------

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (!ChangesBlendState(state, alphaRef))
        return;
    const GfxBlendState& desc = state->sourceState;

    // Without an active colour target the mask is 0 and no channel is written; otherwise the low
    // four bits of the state's mask are used, one per channel.
    ApplyColorMask(IsActiveTargetColor() ? int(desc.renderTargetWriteMask & 15) : 0);

    const GLenum source = ConvertToGL(kSourceFactors, desc.srcBlend);
    const GLenum destination = ConvertToGL(kDestinationFactors, desc.dstBlend);
    bool blend = true;
    if (source == 0 || destination == 0)
    {
        ErrorString(destination == 0 ? "Blend mode not supported by OpenGLES! Check destination factor"
                                     : "Blend mode not supported by OpenGLES! Check source factor");
        blend = false;
    }
    else if (IsOpaqueBlend(desc))
        blend = false;
    if (blend)
    {
        // glBlendFunc takes one pair of factors for colour and alpha together, so only the first
        // two entries decide whether a call is sent. A change in the alpha factors alone just
        // updates the record.
        const int factors[4] = {int(source), int(destination), int(desc.srcBlendAlpha), int(desc.dstBlendAlpha)};
        if (factors[0] != m_BlendFactors[0] || factors[1] != m_BlendFactors[1])
            m_GL.BlendFunc(source, destination);
        std::memcpy(m_BlendFactors, factors, sizeof(factors));
    }
    ApplyBlendEnabled(blend);

    const int alphaFunc = GetEffectiveAlphaFunc(desc, alphaRef);
    // Function and reference travel in one GL call, so a change of either sends both. With the
    // test disabled, a new reference is recorded and repeats the harmless glDisable.
    if (alphaFunc != m_AlphaFunc || alphaRef != m_AlphaRef)
    {
        if (alphaFunc == kFuncDisabled)
            m_GL.Disable(GL_ALPHA_TEST);
        else
        {
            m_GL.AlphaFunc(ConvertToGL(kStateTables.compareFunctions, uint32_t(alphaFunc)), alphaRef);
            m_GL.Enable(GL_ALPHA_TEST);
        }
        m_AlphaFunc = alphaFunc;
        m_AlphaRef = alphaRef;
    }
}

void GfxDeviceGLES::OnFrontFaceChanged()
{
    // Only front or back culling depends on the winding; in other modes there is nothing to redo.
    // The cached mode is set to -1 so that applying the same raster state again is not taken for
    // no change.
    if (m_CullMode == kCullFront || m_CullMode == kCullBack)
    {
        const DeviceRasterState* raster = m_CurrentRaster;
        m_CullMode = -1;
        SetRasterState(raster);
    }
}

void GfxDeviceGLES::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    // At most one of GL_NORMALIZE and GL_RESCALE_NORMAL is left on. Rescaling applies one factor
    // derived from the model-view matrix, so it suits unit normals under uniform scale; full
    // normalisation handles the other cases at a higher cost.
    if (int(mode) != m_NormalizationMode)
    {
        if (mode == kNormalizationDisabled)
        {
            m_GL.Disable(GL_NORMALIZE);
            m_GL.Disable(GL_RESCALE_NORMAL);
        }
        else if (mode == kNormalizationScale)
        {
            m_GL.Disable(GL_NORMALIZE);
            m_GL.Enable(GL_RESCALE_NORMAL);
        }
        else
        {
            m_GL.Disable(GL_RESCALE_NORMAL);
            m_GL.Enable(GL_NORMALIZE);
        }
        m_NormalizationMode = int(mode);
    }
    // Runs even when the mode is unchanged, because backface can change on its own.
    SetNormalizationFlip(backface);
}

void GfxDeviceGLES::InvalidateState()
{
    ResetStateCache();
    m_Lighting = -1;
    m_ColorMaterial = -1;
    for (auto& color : m_Material)
        SetColorCache(color, -1.0f);
    m_Shininess = -1.0f;
    SetColorCache(m_AmbientColor, -1.0f);
    SetColorCache(m_CurrentColor, -1.0f);
    for (int i = 0; i < 8; ++i)
    {
        m_LightEnabled[i] = -1;
        m_LightQuadAtten[i] = -1.0f;
        // The unknown value cannot be -1 here as it is for other fields: a spotAngle of -1 means
        // the light is not a spot, and the first such light would then look already sent and never
        // get its 180 degree cutoff.
        m_LightSpotAngle[i] = -1000.0f;
    }

    // GL is touched only for units it has, while all eight records are reset. With maxTexCoords 2,
    // units 0 and 1 are disabled in GL and units 2 to 7 only have their records cleared.
    const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
    for (int unit = 0; unit < units; ++unit)
    {
        m_GL.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_GL.Disable(GL_TEXTURE_2D);
        ResetTextureUnit(unit);
    }
    for (int unit = units; unit < 8; ++unit)
        ResetTextureUnit(unit);
    // The loop calls glActiveTexture directly because the cached active unit may be wrong at this
    // point. Unit 0 is then selected and recorded, so the cache is true again.
    m_GL.ActiveTexture(GL_TEXTURE0);
    m_ActiveTextureUnit = 0;
    m_TexGenNeedsPosition = 0;
    m_TexGenNeedsNormal = 0;
    const int lights = std::clamp(GetGraphicsCaps().maxLights, 0, 8);
    for (int light = 0; light < lights; ++light)
        m_GL.Disable(GLenum(GL_LIGHT0 + light));
    m_GL.Disable(GL_LIGHTING);
    // GL_LIGHTING has just been turned off, so its state is known. The single lights stay at -1
    // although they were disabled too, which costs at most one extra glDisable for each in
    // DisableLights.
    m_Lighting = 0;
    m_GL.Hint(GL_FOG_HINT, GL_NICEST);
    m_GL.LightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    m_DynamicVBO.reset();
    m_CachedCombiners = nullptr;
    m_CachedValues = nullptr;
    std::memset(m_Viewport, 0, sizeof(m_Viewport));
    std::memset(m_Scissor, 0, sizeof(m_Scissor));
    m_Immediate.Clear();
    DisableAllClientArrays(*this);

    // The fog fields end up in two states: mode and density match what is sent to GL below, while
    // start, end and colour remain unknown, so the next EnableFog sends them.
    m_FogParams.mode = kFogUnknown;
    SetColorCache(m_FogParams.color, -1.0f);
    m_FogParams.start = m_FogParams.end = -1.0f;
    m_GL.Fogf(GL_FOG_DENSITY, 0.0f);
    m_GL.Disable(GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

void GfxDeviceGLES::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    QueryDefaultFramebuffer();
    GfxDeviceGLESBase::Clear(flags, color, depth, stencil);
}

// Transforms --------------------------------------------------------------------------------------

void GfxDeviceGLES::LoadModelView()
{
    // The view matrix is on the left, so a vertex goes through the world matrix first: with a
    // world shift of 2 and a view shift of -5 along x, x = 1 becomes 3 and then -2. The load goes
    // to the current matrix mode, which must be GL_MODELVIEW.
    MultiplyMatrices(m_View, m_World, m_WorldView);
    m_GL.LoadMatrixf(m_WorldView);
}

void GfxDeviceGLES::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World, matrix, sizeof(m_World));
    LoadModelView();
}

void GfxDeviceGLES::SetViewMatrix(const float matrix[16])
{
    std::memcpy(m_View, matrix, sizeof(m_View));
    // Setting the view drops the world matrix, so callers must set the view first and the world
    // after it.
    std::memcpy(m_World, kIdentityMatrix, sizeof(m_World));
    m_GL.MatrixMode(GL_MODELVIEW);
    LoadModelView();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    std::memcpy(m_Projection, matrix.GetPtr(), sizeof(m_Projection));
    m_GL.MatrixMode(GL_PROJECTION);
    m_GL.LoadMatrixf(m_Projection);
    // SetWorldMatrix loads without choosing a mode; if GL_PROJECTION stayed current, the next
    // world matrix would overwrite the projection.
    m_GL.MatrixMode(GL_MODELVIEW);
}

const float* GfxDeviceGLES::GetWorldViewMatrix()
{
    // The result lands in the device's own m_WorldView, which the next world or view change
    // overwrites, so a caller that needs it longer must copy it.
    m_GL.GetFloatv(GL_MODELVIEW_MATRIX, m_WorldView);
    return m_WorldView;
}

// Lighting, material, fog -------------------------------------------------------------------------

void GfxDeviceGLES::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    (void)separateSpecular;
    const int lighting = on ? 1 : 0;
    if (lighting != m_Lighting)
    {
        if (on)
            m_GL.Enable(GL_LIGHTING);
        else
            m_GL.Disable(GL_LIGHTING);
        m_Lighting = lighting;
    }
    if (int(colorMaterial) == m_ColorMaterial)
        return;
    if (colorMaterial == kColorMatDisabled)
    {
        m_GL.Disable(GL_COLOR_MATERIAL);
        // While colour material was on, GL wrote the current colour into the ambient and diffuse
        // material. The cached values no longer match GL and are forgotten, so SetMaterial sends
        // them again.
        SetColorCache(m_Material[0], -1.0f);
        SetColorCache(m_Material[1], -1.0f);
    }
    else
    {
        // ES 1.1 has no call to choose which material colours follow the vertex colour: it is
        // ambient and diffuse or nothing. Another mode is logged and still enabled in that form;
        // since the mode is cached below, the message appears only when the mode changes.
        if (colorMaterial != kColorMatAmbientAndDiffuse)
            ErrorString("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!");
        m_GL.Enable(GL_COLOR_MATERIAL);
    }
    m_ColorMaterial = int(colorMaterial);
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emission[4], float shininess)
{
    const GLenum names[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
    const float* sources[4] = {ambient, diffuse, specular, emission};
    for (int which = 0; which < 4; ++which)
    {
        float color[4];
        std::memcpy(color, sources[which], sizeof(color));
        if (which != 1)
            color[3] = 1.0f; // only the diffuse colour keeps its alpha
        if (!SameColor(color, m_Material[which]))
        {
            m_GL.Materialfv(GL_FRONT_AND_BACK, names[which], color);
            std::memcpy(m_Material[which], color, sizeof(color));
        }
    }
    // Maps the engine's 0..1 range to GL's 0..128, so 0.5 is sent as 64. Input outside the range
    // is clamped, as GL refuses an exponent beyond it.
    const float value = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
    if (value != m_Shininess)
    {
        m_GL.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, value);
        m_Shininess = value;
    }
    // Colour material overwrites these in GL: they are sent again next time.
    if (m_ColorMaterial == kColorMatDisabled || m_ColorMaterial == kColorMatAmbientAndDiffuse)
    {
        SetColorCache(m_Material[0], -1.0f);
        SetColorCache(m_Material[1], -1.0f);
    }
    else if (m_ColorMaterial == kColorMatEmission)
        SetColorCache(m_Material[3], -1.0f);
}

void GfxDeviceGLES::SetColor(const float color[4])
{
    if (SameColor(color, m_CurrentColor))
        return;
    m_GL.Color4f(color[0], color[1], color[2], color[3]);
    std::memcpy(m_CurrentColor, color, sizeof(m_CurrentColor));
    // ImmediateEnd draws with a colour array, so those vertices take their colour from the batch
    // and not from glColor4f; both have to be told.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetAmbient(const float color[4])
{
    if (SameColor(color, m_AmbientColor))
        return;
    m_GL.LightModelfv(GL_LIGHT_MODEL_AMBIENT, color);
    std::memcpy(m_AmbientColor, color, sizeof(m_AmbientColor));
}

void GfxDeviceGLES::SetLight(int index, const GfxVertexLight& light)
{
    if (index < 0 || index >= 8)
        return;
    const GLenum name = GLenum(GL_LIGHT0 + index);
    if (m_LightEnabled[index] != 1)
    {
        m_GL.Enable(name);
        m_LightEnabled[index] = 1;
    }
    float position[4];
    std::memcpy(position, light.position, sizeof(position));
    // For example, light travelling straight down, (0, -1, 0, 0), is sent as (0, 1, 0, 0). With w
    // other than 0 the position goes out unchanged.
    if (light.position[3] == 0.0f)
    {
        // A directional light's record holds the direction the light travels: GL wants the
        // direction towards it.
        position[0] = -position[0];
        position[1] = -position[1];
        position[2] = -position[2];
    }
    // Position and spot direction are sent on every call with no cache check: GL transforms them
    // by the model-view matrix loaded at that moment, so equal input can mean a different light.
    // The right matrix must be loaded before SetLight.
    m_GL.Lightfv(name, GL_POSITION, position);
    const bool spot = light.spotAngle != -1.0f;
    if (spot)
        m_GL.Lightfv(name, GL_SPOT_DIRECTION, light.spotDirection);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    m_GL.Lightfv(name, GL_DIFFUSE, light.color);
    m_GL.Lightfv(name, GL_SPECULAR, light.color);
    // The light adds no ambient of its own; ambient light comes from the scene-wide colour set by
    // SetAmbient.
    m_GL.Lightfv(name, GL_AMBIENT, black);
    // The linear term is not set here and keeps GL's default of 0, so intensity falls as 1 / (1 +
    // q * d * d): with q = 0.25 at distance 2 it is one half.
    if (light.quadAtten != m_LightQuadAtten[index])
    {
        m_GL.Lightf(name, GL_CONSTANT_ATTENUATION, 1.0f);
        m_GL.Lightf(name, GL_QUADRATIC_ATTENUATION, light.quadAtten);
        m_LightQuadAtten[index] = light.quadAtten;
    }
    if (light.spotAngle != m_LightSpotAngle[index])
    {
        // spotAngle is the full cone and GL wants the half angle: 60 gives cutoff 30 and exponent
        // 12, 120 gives cutoff 60 and exponent 6, so wider cones fall off more softly. GL accepts
        // cutoffs of 0 to 90, or 180 for no cone, so the full angle must lie within 0 to 180.
        if (spot)
        {
            m_GL.Lightf(name, GL_SPOT_CUTOFF, light.spotAngle * 0.5f);
            m_GL.Lightf(name, GL_SPOT_EXPONENT, 18.0f - light.spotAngle * 0.1f);
        }
        else
            m_GL.Lightf(name, GL_SPOT_CUTOFF, 180.0f);
        m_LightSpotAngle[index] = light.spotAngle;
    }
}

void GfxDeviceGLES::DisableLights(int first)
{
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const int last = std::min(GetGraphicsCaps().maxLights, 8);
    // Lights below first are kept, so after setting lights 0 and 1 a caller passes 2. A negative
    // first counts as 0, and lights in the unknown state (-1) are disabled as well.
    for (int index = std::max(first, 0); index < last; ++index)
    {
        if (m_LightEnabled[index] == 0)
            continue;
        const GLenum name = GLenum(GL_LIGHT0 + index);
        m_GL.Lightfv(name, GL_DIFFUSE, black);
        m_GL.Disable(name);
        m_LightEnabled[index] = 0;
    }
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog)
{
    // The range check guards the kFogModes lookup. A mode outside it leaves GL's fog mode and
    // enable alone, but the parameters below are still compared and sent.
    if (fog.mode != m_FogParams.mode && fog.mode > kFogDisabled && fog.mode <= kFogExp2)
    {
        m_GL.Enable(GL_FOG);
        m_GL.Fogf(GL_FOG_MODE, GLfloat(kFogModes[fog.mode]));
        m_FogParams.mode = fog.mode;
    }
    if (fog.start != m_FogParams.start)
    {
        m_GL.Fogf(GL_FOG_START, fog.start);
        m_FogParams.start = fog.start;
    }
    if (fog.end != m_FogParams.end)
    {
        m_GL.Fogf(GL_FOG_END, fog.end);
        m_FogParams.end = fog.end;
    }
    if (fog.density != m_FogParams.density)
    {
        m_GL.Fogf(GL_FOG_DENSITY, fog.density);
        m_FogParams.density = fog.density;
    }
    if (!SameColor(fog.color, m_FogParams.color))
    {
        m_GL.Fogfv(GL_FOG_COLOR, fog.color);
        std::memcpy(m_FogParams.color, fog.color, sizeof(fog.color));
    }
}

void GfxDeviceGLES::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    // GL and the cache both go to density 0, so the next EnableFog sends any other density again.
    // Start, end and colour stay cached because GL keeps them while fog is off.
    m_GL.Fogf(GL_FOG_DENSITY, 0.0f);
    m_GL.Disable(GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

// Textures ----------------------------------------------------------------------------------------

void GfxDeviceGLES::ResetTextureUnit(int unit)
{
    // Only the record changes; no GL call is made. The blank record has bound false and texture
    // -1, so the next SetTexture enables and binds again, and its all-ones combiner words force
    // those to be sent too.
    TextureUnitStateGLES& record = m_TextureUnits[unit];
    record = TextureUnitStateGLES{};
}

void GfxDeviceGLES::UpdateTexGenMasks(int unit)
{
    // Must run after a change to bound or texGen, since the bits depend on both. For unit 2 the
    // bit is 4: object or eye-linear generation sets it in the position mask, sphere map in the
    // normal mask, and an unbound unit has it in neither.
    const uint32_t bit = 1u << unit;
    const TextureUnitStateGLES& record = m_TextureUnits[unit];
    const bool position = record.bound && (record.texGen == kTexGenObject || record.texGen == kTexGenEyeLinear);
    const bool normal = record.bound && record.texGen == kTexGenSphereMap;
    m_TexGenNeedsPosition = position ? (m_TexGenNeedsPosition | bit) : (m_TexGenNeedsPosition & ~bit);
    m_TexGenNeedsNormal = normal ? (m_TexGenNeedsNormal | bit) : (m_TexGenNeedsNormal & ~bit);
}

void GfxDeviceGLES::SetTexture(ShaderType stage, int unit, int sampler, TextureID texture, int dimension, float bias)
{
    (void)stage;
    (void)sampler;
    (void)dimension;
    if (unit < 0 || unit >= 8)
        return;
    int name = int(GetNativeTextureNameMap().Get(int32_t(texture)));
    // A texture with no GL name leaves the unit exactly as it was, with its previous texture still
    // bound.
    if (name == 0)
        return;
    // The texture drawn into is not read (GL leaves that read undefined): the unit holds none, and
    // its incomplete default texture leaves the unit out of the draw.
    if (m_ActiveColorTextures[0] != 0 && uint32_t(name) == m_ActiveColorTextures[0])
        name = 0;
    ActivateTextureUnit(unit);
    TextureUnitStateGLES& record = m_TextureUnits[unit];
    // Both tests are needed: BindTextureForWork records a name on unit 0 without enabling
    // texturing, so a matching name alone does not mean the unit is ready to draw.
    if (!(record.bound && record.texture == name))
    {
        if (!record.bound)
            m_GL.Enable(GL_TEXTURE_2D);
        m_GL.BindTexture(GL_TEXTURE_2D, GLuint(name));
        record.texture = name;
        record.bound = true;
        UpdateTexGenMasks(unit);
    }
    // The bias belongs to the texture unit and not to the texture, so it is cached in the unit's
    // record, and the call relies on the unit having been activated above. An infinite bias is
    // ignored.
    if (GetGraphicsCaps().hasMipLevelBias && bias != record.mipBias && !std::isinf(bias))
    {
        m_GL.TexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
        record.mipBias = bias;
    }
}

void GfxDeviceGLES::BindTextureForWork(uint32_t name)
{
    ActivateTextureUnit(0);
    m_GL.BindTexture(GL_TEXTURE_2D, name);
    // Without this, a later SetTexture of the texture unit 0 held before would look redundant and
    // be skipped, and the draw would use the work texture. The bound flag stays as it is because
    // GL_TEXTURE_2D is not switched here.
    m_TextureUnits[0].texture = int(name);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, TextureFilterMode filter, TextureWrapMode wrap,
                                     int anisoLevel, bool hasMipMaps)
{
    (void)dimension;
    BindTextureForWork(GetOrCreateTextureName(texture));
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        m_GL.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, GLfloat(std::min(anisoLevel, caps.maxAnisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    if (!hasMipMaps && filter == kTexFilterTrilinear)
        filter = kTexFilterBilinear;
    const GLint mag = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minification filter must not be a mipmap one: GL would treat the texture
    // as incomplete and leave the unit out of the draw. With mipmaps, bilinear picks the nearest
    // level and trilinear blends two levels.
    GLint min = mag;
    if (hasMipMaps)
        min = filter == kTexFilterNearest ? GL_NEAREST_MIPMAP_NEAREST
                                          : (filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    m_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void GfxDeviceGLES::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    (void)dimension;
    if (unit < 0 || unit >= 8)
        return;
    TextureUnitStateGLES& record = m_TextureUnits[unit];
    record.texGen = texGen;
    // A null matrix counts as identity. Nothing is loaded yet, so identityLoaded is left alone: it
    // describes what GL holds, not what was asked for.
    record.identity = identity || matrix == nullptr;
    std::memcpy(record.matrix, record.identity ? kIdentityMatrix : matrix, sizeof(record.matrix));
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture)));
    if (name == 0)
        return;
    m_GL.DeleteTextures(1, &name);
    // GL may hand a deleted name out again. A record that still held it would make SetTexture skip
    // the bind for the new texture, so each unit with that name is reset and its generation bits
    // are cleared.
    for (int unit = 0; unit < 8; ++unit)
        if (m_TextureUnits[unit].texture == int(name))
        {
            ResetTextureUnit(unit);
            UpdateTexGenMasks(unit);
        }
    GetNativeTextureNameMap().Erase(int32_t(texture));
}

void GfxDeviceGLES::BeforeDrawCall(bool immediateMode)
{
    (void)immediateMode;
    const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
    bool changedMatrixMode = false;
    for (int unit = 0; unit < units; ++unit)
    {
        TextureUnitStateGLES& record = m_TextureUnits[unit];
        if (!record.bound)
            continue;
        const int mode = record.texGen;
        // Only these two modes can be skipped, because their matrix does not depend on the camera
        // or the object. Eye-linear and sphere-map matrices include view and world and are rebuilt
        // for every draw.
        if ((mode == kTexGenDisabled || mode == kTexGenObject) && record.identity && record.identityLoaded)
            continue;
        ActivateTextureUnit(unit);
        // The matrix mode is switched at the first unit that needs a load and restored once after
        // the loop, so a draw with nothing to load makes no matrix calls.
        if (!changedMatrixMode)
        {
            m_GL.MatrixMode(GL_TEXTURE);
            changedMatrixMode = true;
        }
        switch (mode)
        {
        case kTexGenDisabled:
        case kTexGenObject:
            if (record.identity)
                m_GL.LoadIdentity();
            else
                m_GL.LoadMatrixf(record.matrix);
            record.identityLoaded = record.identity;
            continue;
        case kTexGenEyeLinear:
        {
            // Vertex positions arrive as texture coordinates.
            float viewWorld[16], matrix[16];
            MultiplyMatrices(m_View, m_World, viewWorld);
            MultiplyMatrices(record.matrix, viewWorld, matrix);
            m_GL.LoadMatrixf(matrix);
            break;
        }
        case kTexGenSphereMap:
        {
            // Vertex normals arrive as texture coordinates: eye-space normal scaled into 0..1.
            float viewWorld[16], sphere[16], matrix[16];
            MultiplyMatrices(m_View, m_World, viewWorld);
            // The length of the first column is taken as the scale of the whole matrix. If view x
            // world only scales by 2, s is 0.25: a normal x of 1 becomes 2 * 0.25 + 0.5 = 1, and
            // -1 becomes 0. A zero length falls back to 0.5 to avoid dividing by zero.
            const float length = std::sqrt(viewWorld[0] * viewWorld[0] + viewWorld[1] * viewWorld[1] +
                                           viewWorld[2] * viewWorld[2]);
            const float s = length > 0.0f ? 0.5f / length : 0.5f;
            const float scale[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0, 1};
            MultiplyMatrices(scale, viewWorld, sphere);
            MultiplyMatrices(record.matrix, sphere, matrix);
            m_GL.LoadMatrixf(matrix);
            break;
        }
        default:
            m_GL.LoadIdentity();
            ErrorString("TexGen cube modes are not supported by OpenGLES!");
            break;
        }
        // Reached by the generated modes only, as the plain ones continue above. The unit's GL
        // matrix now belongs to this draw, so a return to plain identity coordinates has to load
        // it again.
        record.identityLoaded = false;
    }
    if (changedMatrixMode)
        m_GL.MatrixMode(GL_MODELVIEW);
}

void GfxDeviceGLES::SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource*)
{
    // A null array, or one without vertex and fragment programs, is accepted silently; a real
    // program is only logged and has no other effect.
    if (programs != nullptr && (programs[kShaderVertex] != nullptr || programs[kShaderFragment] != nullptr))
        ErrorString("Shaders are not supported by OpenGLES!");
}

void GfxDeviceGLES::ReloadResources()
{
    UnloadAllVBOs();
    ReleaseGfxResourcesByFlags(kReleaseAll);
    // Comes last, so that the records also forget the GL objects released just above.
    InvalidateState();
}

// Frames ------------------------------------------------------------------------------------------

void GfxDeviceGLES::BeginFrame() { BindScreenForFrame(); }

void* GfxDeviceGLES::CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                        bool use24bitDepth)
{
    auto* surface = static_cast<RenderSurfaceGLES*>(
        GfxDeviceGLESBase::CreateDepthSurface(old, texture, renderbuffer, width, height, use24bitDepth));
    // Either name alone is enough to keep the format the base call left in the surface.
    if (renderbuffer == 0 && texture == 0)
        surface->format = kDepthFormatNone;
    return surface;
}

// Immediate mode ----------------------------------------------------------------------------------

void GfxDeviceGLES::ImmediateEnd()
{
    const int n = m_Immediate.GetCount();
    if (n == 0)
        return;
    // With a buffer bound, GL would read the pointers below as offsets into it; the batch lives in
    // client memory, so buffer 0 is required.
    m_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
    // The 92 bytes are 12 for position, 12 for normal, 4 for colour and 64 for two floats on each
    // of eight units. The record always has room for eight units, but only those the hardware
    // offers are pointed at.
    const GLsizei stride = sizeof(ImmediateVertexGLES);
    const ImmediateVertexGLES* v = m_Immediate.GetVertices();
    m_GL.EnableClientState(GL_VERTEX_ARRAY);
    m_GL.VertexPointer(3, GL_FLOAT, stride, v->position);
    m_GL.EnableClientState(GL_NORMAL_ARRAY);
    m_GL.NormalPointer(GL_FLOAT, stride, v->normal);
    m_GL.EnableClientState(GL_COLOR_ARRAY);
    m_GL.ColorPointer(4, GL_UNSIGNED_BYTE, stride, v->color);
    const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
    for (int unit = 0; unit < units; ++unit)
    {
        m_GL.ClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_GL.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        m_GL.TexCoordPointer(2, GL_FLOAT, stride, v->texCoords[unit]);
    }
    m_ClientArrays = 0xFFFFFFFFu; // everything may be on: DisableAllClientArrays below
    BeforeDrawCall(true);
    // A quad batch is split before it passes the quad table's 256 quads.
    DrawImmediatePrimitives(m_Immediate.GetPrimitive(), n, m_ImmediateQuadIndices);
    // The array pointers refer to the batch's own vertices, so the arrays are turned off before
    // the batch is cleared and no later draw can read from them.
    DisableAllClientArrays(*this);
    m_Immediate.Clear();
}

// Vertex buffers ----------------------------------------------------------------------------------

VBO* GfxDeviceGLES::CreateVBO()
{
    VBO* vbo = new GLESVBO(*this);
    RegisterVBO(vbo);
    return vbo;
}

DynamicVBO* GfxDeviceGLES::GetDynamicVBO()
{
    // Made on first use and owned by the device. InvalidateState destroys it, so callers should
    // ask for it each time and not keep the pointer.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<DynamicGLESVBO>(*this);
    return m_DynamicVBO.get();
}
