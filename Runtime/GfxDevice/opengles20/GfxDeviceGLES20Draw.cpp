// The OpenGL ES 2.0 device's texture units, texture stages and program selection, and the draw
// preparation that turns the emulated fixed-function state into a generated program and uniforms.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/AllocationRegistry.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kMaxUnits = 8;

// Slots in BuiltinShaderParamIndices::matrices, which is indexed with these values directly, so
// their numbers must match the order of that array. The eight texture matrices take slots 6 to 13
// (kMatrixTexture0 + unit), which is why the normal matrix sits at 14.
enum PerObjectMatrix
{
    kMatrixMVP = 0,
    kMatrixMV = 1,
    kMatrixObject2World = 2,
    kMatrixWorld2Object = 3,
    kMatrixTransposeMV = 4,
    kMatrixInvTransMV = 5,
    kMatrixTexture0 = 6,
    kMatrixNormal = 14,
};

Matrix4x4f ToMatrix(const float* values)
{
    Matrix4x4f matrix;
    std::memcpy(matrix.m_Data, values, sizeof(matrix.m_Data));
    return matrix;
}

// The upper 3x3 part multiplied by scale.
Matrix4x4f ScaledUpper(Matrix4x4f matrix, float scale)
{
    // Only elements 0-2, 4-6 and 8-10 change. The translation in 12-14 stays, and the matrix came
    // in by value, so the caller's copy is untouched.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            matrix.Get(row, column) *= scale;
    return matrix;
}

// Length of the matrix's x axis, taken as the scale of the whole matrix. That holds when the scale
// is uniform: a rotation scaled by 2 gives 2.
float FirstColumnLength(const Matrix4x4f& matrix)
{
    return std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
}

void UploadMatrix(GLES20EntryPoints& gl, int location, const Matrix4x4f& matrix)
{
    // A location of -1 means the program has no such uniform. OpenGL ES 2.0 accepts only GL_FALSE
    // for the transpose argument, so callers that need a transposed matrix transpose it before the
    // call.
    if (location != -1)
        gl.UniformMatrix4fv(location, 1, GL_FALSE, matrix.m_Data);
}

GLenum TextureTarget(int dimension) { return dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

// The values a program reads: the built-in ones from this device (which need not be the current
// device), everything else from the pass's sheet.
class DeviceValueSource : public ShaderPropertySource
{
public:
    // Both arguments are held by reference, so the object must not outlive them. BeforeDrawCall
    // builds one on the stack for each draw.
    DeviceValueSource(const BuiltinShaderParamValues& builtins, ShaderPropertySource& next) : m_Builtins(builtins), m_Next(next) {}
    bool GetVector(const std::string& name, float value[4]) override
    {
        // The lookup by name goes through the index form, so both routes decide in one place what
        // is built in.
        return GetVectorByID(FastPropertyName(name).index, name, value);
    }
    bool GetMatrix(const std::string& name, float value[16]) override
    {
        return GetMatrixByID(FastPropertyName(name).index, name, value);
    }
    bool GetVectorByID(int index, const std::string& name, float value[4]) override
    {
        FastPropertyName id;
        id.index = index;
        if (!id.IsBuiltin())
            return m_Next.GetVectorByID(index, name, value);
        // A built-in index is answered here and never passed on to the sheet. One that names no
        // vector of the table, such as a built-in matrix, yields zeros and still counts as found.
        std::memset(value, 0, sizeof(float) * 4);
        if (id.IsBuiltinVector() && id.BuiltinIndex() < kBuiltinVectorCount)
            std::memcpy(value, m_Builtins.vectors[id.BuiltinIndex()], sizeof(float) * 4);
        return true;
    }
    bool GetMatrixByID(int index, const std::string& name, float value[16]) override
    {
        FastPropertyName id;
        id.index = index;
        if (!id.IsBuiltin())
            return m_Next.GetMatrixByID(index, name, value);
        // The same rule as for vectors, with the identity as the value for a built-in index
        // outside the matrix table.
        std::memcpy(value, kIdentity, sizeof(kIdentity));
        if (id.IsBuiltinMatrix() && id.BuiltinIndex() < kBuiltinMatrixCount)
            std::memcpy(value, m_Builtins.matrices[id.BuiltinIndex()], sizeof(float) * 16);
        return true;
    }

private:
    const BuiltinShaderParamValues& m_Builtins;
    ShaderPropertySource& m_Next;
};
} // namespace

// Texture units ----------------------------------------------------------------------------------

void GfxDeviceGLES20::ResetTextureUnits()
{
    // Forgets what is bound without calling GL. An active unit of -1 matches no real unit, so the
    // next SetTexture that has to bind selects its unit explicitly.
    for (TextureUnitStateGLES20& unit : m_TextureUnits)
        unit = TextureUnitStateGLES20{};
    m_UsedTextureUnits = 0;
    m_ActiveTextureUnit = -1;
    m_TexGenNeedsPosition = m_TexGenNeedsNormal = 0;
}

void GfxDeviceGLES20::UpdateTexGenMasks(int unit)
{
    // Copies the unit's two flags into the device-wide masks, so that one comparison with zero
    // answers for all units. The unit must already be checked to lie in 0 to 7, and this has to
    // run after every change of the flags.
    const uint32_t bit = 1u << unit;
    const TextureUnitStateGLES20& state = m_TextureUnits[unit];
    m_TexGenNeedsPosition = state.needsPosition ? m_TexGenNeedsPosition | bit : m_TexGenNeedsPosition & ~bit;
    m_TexGenNeedsNormal = state.needsNormal ? m_TexGenNeedsNormal | bit : m_TexGenNeedsNormal & ~bit;
}

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    m_Lighting = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, int dimension, float)
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    // A texture that has no GL name yet is ignored, and the unit keeps what it had.
    int name = GetNativeTextureNameMap().Get(int32_t(texture));
    if (name == 0)
        return;
    // A texture the draw renders into is not read: GL leaves that read undefined (it races the
    // writes of the same draw), so the unit holds no texture and the draw reads black.
    if (IsColorTargetTexture(name))
        name = 0;
    TextureUnitStateGLES20& state = m_TextureUnits[unit];
    // The test against the used count matters: SetTextureCombiners can lower the count while a
    // unit still remembers its texture. Setting that same texture again must then go on, so that
    // the count rises to include the unit.
    if (unit < m_UsedTextureUnits && state.texture == name)
        return;
    if (unit != m_ActiveTextureUnit)
    {
        m_GL.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_ActiveTextureUnit = unit;
    }
    if (dimension == kTexDimCUBE || dimension == kTexDim2D)
        m_GL.BindTexture(TextureTarget(dimension), GLuint(name));
    m_UsedTextureUnits = std::max(m_UsedTextureUnits, unit + 1);
    state.texture = name;
    state.dimension = dimension;
    // A unit that was never given a transform has texGen -1, which UploadTextureMatrices would
    // report as an unknown mode.
    if (state.texGen == -1)
        state.texGen = kTexGenDisabled;
    // SetTextureCombiners clears the mask bits of units it leaves out but not their flags, so a
    // unit coming back into use gets its bits restored here.
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, TextureFilterMode filter, TextureWrapMode wrap,
                                       int anisoLevel, bool hasMipMaps)
{
    NativeTextureNameMap& names = GetNativeTextureNameMap();
    // The name has to exist before SetTexture, which ignores textures without one. GL may hand out
    // a number that belonged to a deleted texture, so parameters remembered under it are dropped;
    // otherwise the new texture would seem to be set up already.
    if (names.Get(int32_t(texture)) == 0)
    {
        GLuint name = 0;
        m_GL.GenTextures(1, &name);
        names.Set(int32_t(texture), int32_t(name));
        m_TextureParams.erase(name);
    }
    // TexParameteri acts on the bound texture, so the texture is bound to unit 0 first. This
    // replaces whatever unit 0 held, in GL and in the shadow state.
    SetTexture(kShaderFragment, 0, 0, texture, dimension, 0.0f);
    // A texture drawn into is not bound (SetTexture): its parameters are not known to be set.
    const uint32_t name = uint32_t(names.Get(int32_t(texture)));
    // A throwaway record whose fields are all unknown. Writing to it keeps m_TextureParams
    // unchanged, so the settings are sent in full once the texture is no longer a colour target.
    TextureParamsGLES20 ignored;
    TextureParamsGLES20& known = IsColorTargetTexture(int(name)) ? ignored : m_TextureParams[name];
    auto set = [&](GLenum target, GLenum parameter, int& held, GLint value) {
        if (held == value)
            return;
        m_GL.TexParameteri(target, parameter, value);
        held = value;
    };
    // The parameters go to the texture bound on unit 0, whichever unit was active.
    if (m_ActiveTextureUnit != 0)
    {
        // SetTexture returns early when unit 0 already holds the texture, and then another unit
        // can still be the active one.
        m_GL.ActiveTexture(GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
    const GLenum target = TextureTarget(dimension);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        // GL takes levels from 1 (off); a stored level of 0 or below means off too.
        set(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, known.anisotropy, std::max(1, std::min(caps.maxAnisoLevel, anisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    if (known.wrap != wrapMode)
    {
        m_GL.TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
        m_GL.TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
        known.wrap = wrapMode;
    }
    if (filter == kTexFilterTrilinear && !hasMipMaps)
        filter = kTexFilterBilinear;
    const GLint magnification = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minification filter must not be a mipmap one: GL treats a texture with
    // missing levels as incomplete and samples it as black.
    GLint minification = magnification;
    if (hasMipMaps)
        minification = filter == kTexFilterNearest    ? GL_NEAREST_MIPMAP_NEAREST
                       : filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                      : GL_LINEAR_MIPMAP_LINEAR;
    set(target, GL_TEXTURE_MAG_FILTER, known.magnification, magnification);
    set(target, GL_TEXTURE_MIN_FILTER, known.minification, minification);
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    TextureUnitStateGLES20& state = m_TextureUnits[unit];
    state.texGen = texGen;
    state.needsPosition = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.needsNormal = texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
    // A null matrix counts as the identity, whatever the identity flag says.
    std::memcpy(state.matrix, identity || matrix == nullptr ? kIdentity : matrix, sizeof(state.matrix));
    state.identity = identity || matrix == nullptr;
    // Elements 3, 7, 11 and 15 are the bottom row of the column-major matrix. While they are 0, 0,
    // 0, 1 the matrix leaves q at 1 and no divide is needed; a value of 0.5 in m[3] makes q vary
    // with s, so a 2D lookup has to be projective.
    const float* m = state.matrix;
    state.projective =
        dimension == kTexDim2D && !state.identity && (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f);
    UpdateTexGenMasks(unit);
}

bool GfxDeviceGLES20::TexGenNeedsPosition(int unit) const
{
    // A GLSL program computes its own coordinates, so while one is set no unit asks the buffers
    // for positions on behalf of texgen.
    return unit >= 0 && unit < m_UsedTextureUnits && m_GlslProgram == nullptr && m_TextureUnits[unit].needsPosition;
}

bool GfxDeviceGLES20::TexGenNeedsNormal(int unit) const
{
    return unit >= 0 && unit < m_UsedTextureUnits && m_GlslProgram == nullptr && m_TextureUnits[unit].needsNormal;
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    NativeTextureNameMap& names = GetNativeTextureNameMap();
    const GLuint name = GLuint(names.Get(int32_t(texture)));
    if (name == 0)
        return;
    AllocationRegistry::Get().Untrack(GfxAllocationKey(kGfxAllocationTexture, uint32_t(texture)));
    m_GL.DeleteTextures(1, &name);
    // GL can reuse the name for another texture, so its remembered parameters go with it.
    m_TextureParams.erase(name);
    for (int unit = 0; unit < kMaxUnits; ++unit)
        if (m_TextureUnits[unit].texture == int(name))
        {
            // Deleting a bound texture makes GL bind 0 in its place. The units are reset to match;
            // otherwise a new texture that got the same name would be taken for already bound.
            m_TextureUnits[unit] = TextureUnitStateGLES20{};
            UpdateTexGenMasks(unit);
        }
    names.Erase(int32_t(texture));
}

// Texture stages and programs ---------------------------------------------------------------------

TextureCombiners* GfxDeviceGLES20::CreateTextureCombiners(int count, const TextureStage* stages, bool litOrColored,
                                                          bool separateSpecular)
{
    // Three attributes are kept besides one per stage, and the limit itself is refused too. With 8
    // attributes, 4 stages pass (7 < 8) and 5 are refused (8 >= 8).
    if (count < 0 || count + 3 >= GetGraphicsCaps().maxVertexAttribs)
        return nullptr;
    return new TextureCombiners{count, stages};
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombiners* combiners, const ShaderPropertySource* values)
{
    // Null combiners mean no stages, hence no units. Otherwise the count is cut to the texture
    // coordinates of the capabilities and to the eight unit records: 10 stages with a limit of 4
    // use 4 units.
    const int count = combiners != nullptr ? combiners->count : 0;
    const int n = std::clamp(std::min(count, GetGraphicsCaps().maxTexCoords), 0, kMaxUnits);
    // Set before the loop, so that SetTexture can skip units below n that already hold the right
    // texture.
    m_UsedTextureUnits = n;
    for (int i = 0; i < n; ++i)
    {
        const TextureStage& stage = combiners->stages[i];
        TextureUnitStateGLES20& unit = m_TextureUnits[i];
        TexEnvData data;
        if (values != nullptr && values->GetStageTexture(stage.textureID, stage.matrixID, false, data))
            ApplyTexEnvData(*this, i, i, data);
        else
            SetTextureTransform(i, kTexDim2D, kTexGenDisabled, true, nullptr);
        // A stage without a constant gets zeros, so that no colour from earlier combiners remains
        // in the unit.
        if (stage.hasConstantColor)
            std::copy(stage.constantColor, stage.constantColor + 4, unit.color);
        else
            std::fill(unit.color, unit.color + 4, 0.0f);
        unit.combiners[0] = int(stage.colorCombiner);
        unit.combiners[1] = int(stage.alphaCombiner);
    }
    for (int i = n; i < kMaxUnits; ++i)
    {
        // Units past the last stage keep their records but must not make the buffers supply
        // positions or normals.
        m_TexGenNeedsPosition &= ~(1u << i);
        m_TexGenNeedsNormal &= ~(1u << i);
    }
    // Choosing combiners switches back to fixed function; the next BeforeDrawCall takes the
    // generated program.
    m_GlslProgram = nullptr;
    if (m_ActiveTextureUnit != 0)
    {
        m_GL.ActiveTexture(GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
}

void GfxDeviceGLES20::SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource* values)
{
    // Only the vertex slot is read. A null array, an empty slot or a program of another kind all
    // end as null, which selects fixed function.
    GpuProgram* program = programs != nullptr ? programs[kShaderVertex] : nullptr;
    GlslGpuProgramGLES20* glsl = program != nullptr && program->GetKind() == 6 ? dynamic_cast<GlslGpuProgramGLES20*>(program) : nullptr;
    SetGlslProgram(glsl, values);
}

void GfxDeviceGLES20::SetGlslProgram(GlslGpuProgramGLES20* program, ShaderPropertySource* values)
{
    // Only records the choice; GL hears of it in BeforeDrawCall. Both pointers are kept without
    // ownership, so they must still be valid at the draw.
    m_GlslProgram = program;
    m_CurrentValues = values;
}

void GfxDeviceGLES20::ApplyProgramTextures(const GpuProgramParameters& params)
{
    if (m_CurrentValues == nullptr)
        return;
    const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
    // A texture's position in the program's list is also its unit, so the samplers must be
    // assigned in that order. Entries past the eighth are left out, and a texture the sheet lacks
    // leaves its unit as it was.
    for (size_t unit = 0; unit < textures.size() && unit < size_t(kMaxUnits); ++unit)
    {
        TexEnvData data;
        if (m_CurrentValues->GetTexture(textures[unit].id, data))
            ApplyTexEnvData(*this, int(unit), int(unit), data);
    }
}

void GfxDeviceGLES20::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    // The block is copied, and a second call before the draw replaces the first one entirely. The
    // storage is kept between draws and only emptied.
    if (m_PendingProperties == nullptr)
        m_PendingProperties = std::make_unique<MaterialPropertyBlock>();
    *m_PendingProperties = block;
}

size_t GfxDeviceGLES20::GetFixedFunctionProgramCount() const
{
    return m_FixedFunctionPrograms != nullptr ? m_FixedFunctionPrograms->ProgramCount() : 0;
}

size_t GfxDeviceGLES20::GetFixedFunctionVertexShaderCount() const
{
    return m_FixedFunctionPrograms != nullptr ? m_FixedFunctionPrograms->VertexShaderCount() : 0;
}

size_t GfxDeviceGLES20::GetFixedFunctionFragmentShaderCount() const
{
    return m_FixedFunctionPrograms != nullptr ? m_FixedFunctionPrograms->FragmentShaderCount() : 0;
}

void GfxDeviceGLES20::ClearFixedFunctionCaches()
{
    if (m_FixedFunctionPrograms == nullptr)
        return;
    m_FixedFunctionPrograms->Clear([this](GLuint shader) { m_GL.DeleteShader(shader); });
    // The pointer can lead into the parameters of a program that was just deleted. The next
    // successful BeforeDrawCall sets it again.
    m_AppliedBuiltins = nullptr;
}

void GfxDeviceGLES20::ReloadResources()
{
    UnloadAllVBOs();
    ReleaseGfxResourcesByFlags(kReleaseAll);
    ClearFixedFunctionCaches();
    ClearFramebufferCache();
    // Comes last, so that no state recorded while the steps above release their objects is still
    // believed afterwards.
    InvalidateState();
}

// Draw preparation --------------------------------------------------------------------------------

int GfxDeviceGLES20::GetProgramAlphaTest() const
{
    // The result becomes part of the fixed-function state, so another compare function selects
    // another generated program. The reference value travels as a built-in vector and needs no new
    // program.
    return !GetGraphicsCaps().hasQcomAlphaTest && IsAlphaTestInProgram(m_AlphaFunc) ? m_AlphaFunc : 0;
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    // The order below matters: built-in values are filled in first because Apply reads them, Apply
    // makes the program current, and only then can matrices and the pending block be sent, since
    // glUniform calls reach the current program.
    float (*vectors)[4] = m_BuiltinParamValues.vectors;
    // Called for its effect: it brings m_WorldView up to date, which the matrix uploads below read
    // directly.
    GetWorldViewMatrix();

    if (m_Lighting)
    {
        // The built-in vectors run emission, ambient, diffuse, specular, while m_Material stores
        // ambient, diffuse, specular, emission; hence the indices 3, 0, 1, 2.
        std::memcpy(vectors[kBuiltinVecFrontMaterialEmission], m_Material[3], sizeof(float) * 4);
        std::memcpy(vectors[kBuiltinVecFrontMaterialEmission + 1], m_Material[0], sizeof(float) * 4);
        std::memcpy(vectors[kBuiltinVecFrontMaterialEmission + 2], m_Material[1], sizeof(float) * 4);
        std::memcpy(vectors[kBuiltinVecFrontMaterialEmission + 3], m_Material[2], sizeof(float) * 4);
        // All four components get the value, so a program can read any of them. The alpha
        // reference below is spread the same way.
        for (float& c : vectors[kBuiltinVecFrontMaterialShininess])
            c = m_Shininess;
    }
    if (m_FogParams.mode >= kFogLinear)
    {
        std::memcpy(vectors[kBuiltinVecFogColor], m_FogParams.color, sizeof(float) * 4);
        CalculateFogParamsVector(m_FogParams, vectors[kBuiltinVecFogParams]);
    }
    for (float& c : vectors[kBuiltinVecAlphaTestReference])
        c = m_AlphaRef;

    // Stands in when the pass has no sheet, because DeviceValueSource needs something to refer to.
    // It must live as long as values does.
    ShaderPropertySource none;
    DeviceValueSource values(m_BuiltinParamValues, m_CurrentValues != nullptr ? *m_CurrentValues : none);
    int variant = 0;
    m_DrawRefused = false;
    if (m_GlslProgram != nullptr)
    {
        variant = m_GlslProgram->Apply(values);
        if (variant < 0)
        {
            // A negative variant means no program could be made current. The pending block is
            // dropped here too; otherwise it would be applied to the next draw, which it was not
            // meant for.
            m_DrawRefused = true;
            if (m_PendingProperties != nullptr)
                m_PendingProperties->Clear();
            return;
        }
        const GpuProgramParameters& params = m_GlslProgram->GetParams(variant);
        ApplyProgramTextures(params);
        m_AppliedBuiltins = &params.GetBuiltinParams();
    }
    else
    {
        std::memcpy(vectors[kBuiltinVecFFColor], m_ConstantColor, sizeof(float) * 4);
        for (int i = 0; i < m_UsedTextureUnits; ++i)
            std::memcpy(vectors[kBuiltinVecTextureEnvColor0 + i], m_TextureUnits[i].color, sizeof(float) * 4);

        FixedFunctionStateGLES20 state;
        // Stages not in use get one fixed word, so states that differ only in old leftovers there
        // look the same. A combiner still at -1 converts to this same word.
        for (int i = 0; i < FixedFunctionStateGLES20::kMaxStages; ++i)
            state.texUnitColorCombiner[i] = state.texUnitAlphaCombiner[i] = 0xFFFFFFFFu;
        // Stays true for unlit draws, so that the separate-specular setting does not split them
        // into two programs.
        state.specularEnabled = true;
        if (m_Lighting)
        {
            const int lights = std::clamp(m_EnabledLights, 0, 8);
            bool directional = true;
            for (int k = 0; k < lights; ++k)
            {
                state.SetLightType(k, uint32_t(m_LightTypes[k]));
                // One light of another type is enough to clear the flag: types 1, 1, 2 give false.
                // With no lights it stays true.
                directional = directional && m_LightTypes[k] == 1;
            }
            state.onlyDirectionalLights = directional;
            state.lightingEnabled = true;
            state.lightCount = int8_t(lights);
            state.specularEnabled = m_SeparateSpecular;
            if (m_ColorMaterial == kColorMatEmission)
                state.useVertexColorAsEmission = true;
            else if (m_ColorMaterial == kColorMatAmbientAndDiffuse)
                state.useVertexColorAsAmbientAndDiffuse = true;
            else if (m_ColorMaterial != kColorMatDisabled)
                ErrorString("Unsupported color material mode");
        }
        state.useUniformInsteadOfVertexColor = !m_VertexColorBound;
        state.texUnitCount = m_UsedTextureUnits;
        for (int i = 0; i < m_UsedTextureUnits; ++i)
        {
            const TextureUnitStateGLES20& unit = m_TextureUnits[i];
            state.texUnitCube[i] = unit.dimension == kTexDimCUBE;
            state.texUnitColorCombiner[i] = uint32_t(unit.combiners[0]);
            state.texUnitAlphaCombiner[i] = uint32_t(unit.combiners[1]);
            state.texUnitGen[i] = unit.texGen;
            // Each unit owns two bits: the lower one asks for a texture matrix, the upper one for
            // the projective divide. Unit 2 with a projective matrix sets 1 << 4 and 2 << 4,
            // together 48. Texgen asks for the matrix even when the stage's own is the identity,
            // since UploadTextureMatrices may build one from the transforms.
            if (!unit.identity || unit.texGen > kTexGenDisabled)
                state.texUnitMatrix |= 1u << (i * 2);
            if (unit.projective)
                state.texUnitMatrix |= 2u << (i * 2);
        }
        // Every mode up to kFogDisabled becomes 0, so that an unset mode and disabled fog share
        // one program.
        state.fogMode = int8_t(m_FogParams.mode <= kFogDisabled ? 0 : m_FogParams.mode);
        state.alphaTest = int8_t(GetProgramAlphaTest());

        if (m_FixedFunctionPrograms == nullptr)
            m_FixedFunctionPrograms =
                std::make_unique<FixedFunctionProgramCacheGLES20<std::unique_ptr<FixedFunctionProgramGLES20>>>();
        auto compile = [this](GLenum type, const std::string& text) -> GLuint {
            return CompileGlslShader(m_GL, type, text,
                                     type == GL_VERTEX_SHADER ? "GLES20: failed to compile vertex shader:\n"
                                                              : "GLES20: failed to compile fragment shader:\n");
        };
        auto link = [this](GLuint vertex, GLuint fragment) {
            return std::make_unique<FixedFunctionProgramGLES20>(*this, vertex, fragment);
        };
        // The cache owns the program; the reference and m_AppliedBuiltins below stay usable until
        // ClearFixedFunctionCaches.
        FixedFunctionProgramGLES20& program = *m_FixedFunctionPrograms->Get(state, compile, link);
        if (!program.Apply(values))
        {
            m_DrawRefused = true;
            if (m_PendingProperties != nullptr)
                m_PendingProperties->Clear();
            return;
        }
        m_AppliedBuiltins = &program.GetParams().GetBuiltinParams();
    }

    if (m_AppliedBuiltins != nullptr)
    {
        UploadPerObjectMatrices(*m_AppliedBuiltins);
        UploadTextureMatrices(*m_AppliedBuiltins);
    }
    // After Apply, so that the block's values override those of the sheet. The variant is still 0
    // for fixed function, where it is not read.
    ApplyPendingProperties(variant);
    UnbindWrittenDepthTexture();
}

void GfxDeviceGLES20::UploadPerObjectMatrices(const BuiltinShaderParamIndices& builtins)
{
    const Matrix4x4f world = ToMatrix(m_World);
    const Matrix4x4f worldView = ToMatrix(m_WorldView);
    // The factor that undoes the object's scale, used only in scale normalization. With a scale of
    // 2 and a factor of 0.5, the scaled 3x3 part is a pure rotation, so normals keep their length.
    const float inverseScale = m_BuiltinParamValues.instanceVector[3];
    const bool scaled = m_NormalizationMode == kNormalizationScale;
    auto location = [&](int index) { return builtins.matrices[index].location; };

    // Checked here as well as in UploadMatrix, to save the multiplication when the program does
    // not read the result. The tests below do the same for the transposes and inverses.
    if (location(kMatrixMVP) != -1)
        UploadMatrix(m_GL, location(kMatrixMVP), ToMatrix(m_Projection) * worldView);
    UploadMatrix(m_GL, location(kMatrixMV), worldView);
    if (location(kMatrixTransposeMV) != -1)
    {
        Matrix4x4f transposed = worldView;
        UploadMatrix(m_GL, location(kMatrixTransposeMV), transposed.Transpose());
    }
    if (location(kMatrixInvTransMV) != -1)
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(scaled ? ScaledUpper(worldView, inverseScale) : worldView, inverse);
        UploadMatrix(m_GL, location(kMatrixInvTransMV), inverse.Transpose());
    }
    UploadMatrix(m_GL, location(kMatrixObject2World), world);
    if (location(kMatrixWorld2Object) != -1)
    {
        Matrix4x4f inverse;
        // In scale normalization the inverse undoes rotation and translation but not scale. With a
        // scale of 2, a point 4 units from the object's origin comes out at distance 4, where the
        // full inverse gives 2.
        Matrix4x4f::InvertAffine(scaled ? ScaledUpper(world, inverseScale) : world, inverse);
        UploadMatrix(m_GL, location(kMatrixWorld2Object), inverse);
    }
    if (location(kMatrixNormal) != -1)
    {
        const Matrix4x4f normal = scaled ? ScaledUpper(worldView, inverseScale) : worldView;
        // The first three elements of the first three columns; 3, 7 and 11 belong to the fourth
        // row and are skipped.
        const float upper[9] = {normal[0], normal[1], normal[2], normal[4], normal[5], normal[6], normal[8], normal[9], normal[10]};
        m_GL.UniformMatrix3fv(location(kMatrixNormal), 1, GL_FALSE, upper);
    }
    const BuiltinShaderParamIndices::VectorParam& scale = builtins.instanceVector;
    if (scale.location != -1)
    {
        const float* v = m_BuiltinParamValues.instanceVector;
        // GL rejects a vector call whose size differs from the declared uniform, so the dimension
        // picks the call. The source holds four floats, enough for each case.
        switch (scale.dimension)
        {
        case 1: m_GL.Uniform1fv(scale.location, 1, v); break;
        case 2: m_GL.Uniform2fv(scale.location, 1, v); break;
        case 3: m_GL.Uniform3fv(scale.location, 1, v); break;
        default: m_GL.Uniform4fv(scale.location, 1, v); break;
        }
    }
}

void GfxDeviceGLES20::UploadTextureMatrices(const BuiltinShaderParamIndices& builtins)
{
    const Matrix4x4f worldView = ToMatrix(m_WorldView);
    const Matrix4x4f world = ToMatrix(m_World);
    // Goes by what the program reads, not by the units in use: a matrix uniform for an unused unit
    // gets the identity instead of keeping an older value.
    for (int unit = 0; unit < kMaxUnits; ++unit)
    {
        const int location = builtins.matrices[kMatrixTexture0 + unit].location;
        if (location == -1)
            continue;
        Matrix4x4f result = Matrix4x4f::identity();
        if (unit < m_UsedTextureUnits)
        {
            const TextureUnitStateGLES20& state = m_TextureUnits[unit];
            const Matrix4x4f texture = ToMatrix(state.matrix);
            switch (state.texGen)
            {
            // Object texgen differs only in the input, which is the vertex position, so both modes
            // need just the stage's matrix.
            case kTexGenDisabled:
            case kTexGenObject:
                if (!state.identity)
                    result = texture;
                break;
            case kTexGenSphereMap:
            {
                const float length = FirstColumnLength(worldView);
                // Maps a view-space normal from -1..1 to 0..1 and takes out the scale. With a
                // world-view scale of 2, k is 0.25, and a unit normal along view x gives 2 * 0.25
                // + 0.5 = 1. A zero length gives k = 0 instead of a division by zero.
                const float k = length > 0.0f ? 0.5f / length : 0.0f;
                Matrix4x4f a = Matrix4x4f::identity();
                a[0] = k;
                a[5] = k;
                a[10] = 0.0f;
                a[12] = 0.5f;
                a[13] = 0.5f;
                Matrix4x4f b = worldView;
                // Normals are directions, so the translation must not shift them.
                b[12] = b[13] = b[14] = 0.0f;
                result = texture * (a * b);
                break;
            }
            // The position goes to view space first, then through the stage's matrix.
            case kTexGenEyeLinear: result = texture * worldView; break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                const float length = FirstColumnLength(world);
                // Turns directions into view space with the object's scale removed: a world scale
                // of 2 halves the 3x3 part. The stage's own matrix takes no part in the cube
                // modes.
                result = ScaledUpper(worldView, length > 0.0f ? 1.0f / length : 0.0f);
                result[12] = result[13] = result[14] = 0.0f;
                break;
            }
            // The error is reported and the unit still gets the identity set above.
            default: ErrorString(Format("Unknown TexGen mode %d", state.texGen).c_str()); break;
            }
        }
        UploadMatrix(m_GL, location, result);
    }
}

void GfxDeviceGLES20::ApplyPendingProperties(int variant)
{
    if (m_PendingProperties == nullptr || m_PendingProperties->IsEmpty())
        return;
    // Only a GLSL program takes the block's values; a fixed-function draw just empties the block.
    if (m_GlslProgram != nullptr)
    {
        const GpuProgramParameters& params = m_GlslProgram->GetParams(variant);
        const dynamic_array<float>& buffer = m_PendingProperties->GetBuffer();
        for (const MaterialPropertyBlock::Property& property : m_PendingProperties->GetProperties())
        {
            const GpuProgramParameters::ValueParameter* param = params.FindParam(property.name.index);
            const int count = property.FloatCount();
            // Skips names the program does not read and entries whose floats would run past the
            // buffer. With 16 floats stored, a 4x4 matrix at offset 4 would end at 20 and is left
            // out.
            if (param == nullptr || count <= 0 || size_t(property.offset) + size_t(count) > buffer.size())
                continue;
            const float* value = &buffer[size_t(property.offset)];
            if (property.rows == 4 && property.columns == 4 && param->rows == 4 && param->columns == 4)
                m_GL.UniformMatrix4fv(param->location, 1, GL_FALSE, value);
            else if (property.rows == 1 && property.columns <= 4 && param->rows == 1)
            {
                // A float or narrower vector fills the rest with zeros. Through the program's
                // cache, so that the sheet's value is sent again at the next draw.
                float vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                // A single float 0.5 set on a three-component uniform arrives as 0.5, 0, 0. The
                // uniform's own width decides how many components are sent.
                std::memcpy(vector, value, sizeof(float) * property.columns);
                m_GlslProgram->SetVectorUniform(variant, param->location, param->columns, vector);
            }
        }
    }
    // The block counts for one draw only, whether or not any value was used.
    m_PendingProperties->Clear();
}
