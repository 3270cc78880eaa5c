// The OpenGL ES 1.1 device's texture stages: each stage's two combiner words become the GL_COMBINE
// environment of one texture unit.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>

namespace
{
constexpr GLenum kSources[4] = {GL_PREVIOUS, GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR};
constexpr GLenum kOperands[4] = {GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kOperations[8] = {GL_REPLACE, GL_MODULATE, GL_ADD, GL_ADD_SIGNED, GL_SUBTRACT, GL_INTERPOLATE,
                                   GL_DOT3_RGB, GL_DOT3_RGBA};
// Word layout as SendWord reads it: bits 0-1 source B, 2-3 operand B, 16-17 source A, 18-19
// operand A, 24-31 scale. With bit 15 clear, bits 8-10 pick the operation; with it set, bits 8-9
// are source C and bit 11 inverts its alpha.
constexpr uint32_t kThreeOperand = 1u << 15;

struct CombinerNames
{
    GLenum combine, scale;
    GLenum source[3];
    GLenum operand[3];
};
constexpr CombinerNames kColorNames = {GL_COMBINE_RGB, GL_RGB_SCALE, {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB},
                                       {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB}};
constexpr CombinerNames kAlphaNames = {GL_COMBINE_ALPHA, GL_ALPHA_SCALE, {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA},
                                       {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA}};

// One word's environment; alpha forces every operand to its alpha form.
void SendWord(GLESEntryPoints& gl, const CombinerNames& names, uint32_t word, bool alpha)
{
    // For example, the colour word 0x02010100 has source A 1 (GL_TEXTURE), operation 1
    // (GL_MODULATE), source B 0 (GL_PREVIOUS) and scale 2: texture times previous, doubled.
    const uint32_t sourceB = word & 3u;
    uint32_t operandB = (word >> 2) & 3u;
    const uint32_t sourceA = (word >> 16) & 3u;
    uint32_t operandA = (word >> 18) & 3u;
    if (alpha)
    {
        // Odd indices of kOperands are the alpha forms, so setting bit 0 turns 0 into 1 and 2 into
        // 3 and keeps the inversion. GL takes no colour operands in the alpha combiner.
        operandA |= 1u;
        operandB |= 1u;
    }
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    if (word & kThreeOperand)
    {
        // Interpolation computes A * C + B * (1 - C), where C is an alpha value, plain or
        // inverted.
        gl.TexEnvi(GL_TEXTURE_ENV, names.combine, GL_INTERPOLATE);
        gl.TexEnvi(GL_TEXTURE_ENV, names.source[0], GLint(kSources[sourceA]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.operand[0], GLint(kOperands[operandA]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.source[1], GLint(kSources[sourceB]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.operand[1], GLint(kOperands[operandB]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.source[2], GLint(kSources[(word >> 8) & 3u]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.operand[2], (word & (1u << 11)) ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA);
    }
    else
    {
        gl.TexEnvi(GL_TEXTURE_ENV, names.combine, GLint(kOperations[(word >> 8) & 7u]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.source[0], GLint(kSources[sourceA]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.operand[0], GLint(kOperands[operandA]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.source[1], GLint(kSources[sourceB]));
        gl.TexEnvi(GL_TEXTURE_ENV, names.operand[1], GLint(kOperands[operandB]));
    }
    // GL accepts only 1, 2 and 4 as a scale.
    gl.TexEnvf(GL_TEXTURE_ENV, names.scale, float(word >> 24));
}
} // namespace

TextureCombiners* GfxDeviceGLES::CreateTextureCombiners(int count, const TextureStage* stages, bool litOrColored,
                                                        bool separateSpecular)
{
    (void)litOrColored;
    (void)separateSpecular;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (count < 0 || count > caps.maxTexCoords || (count > 0 && stages == nullptr))
        return nullptr;
    for (int i = 0; i < count; ++i)
    {
        const uint32_t color = stages[i].colorCombiner;
        // SendWord reads neither bit 13 nor bit 14, so a three-operand colour word that sets one
        // is refused here rather than sent without it.
        if ((color & kThreeOperand) && (color & (3u << 13)))
            return nullptr;
        const int dimension = stages[i].dimension;
        if ((dimension == kTexDimCUBE && !caps.hasCubeTextures) || (dimension == kTexDim3D && !caps.has3DTextures))
            return nullptr;
    }
    return new TextureCombiners{count, stages};
}

void GfxDeviceGLES::ApplyCombinerWords(TextureUnitStateGLES& unit, uint32_t colorWord, uint32_t alphaWord)
{
    // The unit's record holds the words last asked for, so equal words cost no GL calls. The
    // environment belongs to GL's active unit, so the caller must have activated the unit that
    // this record describes.
    if (colorWord != unit.colorCombiner)
    {
        SendWord(m_GL, kColorNames, colorWord, false);
        unit.colorCombiner = colorWord;
    }
    if (alphaWord != unit.alphaCombiner)
    {
        // GL has no dot3 RGB for alpha: it is sent as replace.
        uint32_t word = alphaWord;
        // Clearing bits 8 to 15 leaves operation 0, GL_REPLACE: 0x01010600 becomes 0x01010000.
        if (!(word & kThreeOperand) && ((word >> 8) & 7u) == 6u)
            word &= ~(0xFFu << 8);
        SendWord(m_GL, kAlphaNames, word, true);
        // Keeps the word as asked for, not as changed above, so that the same request matches next
        // time.
        unit.alphaCombiner = alphaWord;
    }
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombiners* combiners, const ShaderPropertySource* values)
{
    // Only pointers are compared: a set or source changed in place looks the same, and needs
    // ResetTextureCombinerCache first.
    const bool reuse = m_ReuseCombiners && combiners == m_CachedCombiners && values == m_CachedValues;
    if (!reuse)
    {
        m_CachedCombiners = combiners;
        m_CachedValues = values;
        const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
        const int count = combiners != nullptr ? combiners->count : 0;
        const int n = std::min(count, units);
        for (int i = 0; i < n; ++i)
        {
            const TextureStage& stage = combiners->stages[i];
            TexEnvData data;
            if (values != nullptr && values->GetStageTexture(stage.textureID, -1, true, data))
                ApplyTexEnvData(*this, i, i, data);
            // The environment calls go to unit i, also when its texture has no GL name.
            ActivateTextureUnit(i);
            if (stage.hasConstantColor)
                m_GL.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, stage.constantColor);
            ApplyCombinerWords(m_TextureUnits[i], stage.colorCombiner, stage.alphaCombiner);
        }
        // Units past the last stage may still be enabled from an earlier set, and would go on
        // changing the colour if left on.
        for (int i = n; i < units; ++i)
        {
            TextureUnitStateGLES& unit = m_TextureUnits[i];
            if (!unit.bound)
                continue;
            ActivateTextureUnit(i);
            m_GL.Disable(GL_TEXTURE_2D);
            unit.bound = false;
            m_TexGenNeedsPosition &= ~(1u << i);
            m_TexGenNeedsNormal &= ~(1u << i);
        }
    }
    // Runs on the reuse path too, so unit 0 is active whenever this returns.
    ActivateTextureUnit(0);
}

void GfxDeviceGLES::ResetTextureCombinerCache()
{
    // The words recorded in m_TextureUnits stay, so the next full pass still skips combiner words
    // that have not changed.
    m_CachedCombiners = nullptr;
    m_CachedValues = nullptr;
}
