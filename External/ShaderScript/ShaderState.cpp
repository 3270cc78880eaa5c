/*
 * Holds the fixed-function and program state of a pass and sends it to the graphics device.
 * Programs are attached by slot with a counted reference, and the state can then be tested against
 * the device's capabilities. ApplyPassState does the sending: it resolves fog, picks the current
 * subprograms, and passes values through the small Set helpers, which look up property references
 * in the given sheet at that moment. One state can therefore be applied with different sheets. The
 * scene fog mode and the stencil switch are globals read during each apply.
 */
#include "External/ShaderScript/ShaderState.h"

#include "External/ShaderScript/Program.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"

#include <algorithm>

bool gPassStencilEnabled = true;

namespace
{
// Used for passes whose own fog mode is -1.
int gSceneFogMode = kFogDisabled;
}

void SetSceneFogMode(int mode) { gSceneFogMode = mode; }

int GetSceneFogMode() { return gSceneFogMode; }

ShaderState::ShaderState()
{
    const float opaqueBlack[4] = {0, 0, 0, 1};
    for (ShaderScript::VectorValue* v : {&color, &diffuse, &ambient, &specular, &emission})
        for (int i = 0; i < 4; ++i)
            v->value[i] = opaqueBlack[i];
    fogEnd.value = 1.0f;
    fogDensity.value = 1.0f;
}

ShaderState::~ShaderState() { ReleasePrograms(); }

// Returns the program's source channel mask, or 0 when nothing was attached. An unusable program
// leaves the slot as it was but marks the state, which makes IsSupportedByDevice fail.
uint32_t ShaderState::SetProgram(int slot, ShaderScript::Program* program)
{
    if (program == nullptr || slot < 0 || slot >= kProgramSlotCount)
        return 0;
    if (!program->IsUsable())
    {
        m_HasUnusableProgram = true;
        return 0;
    }
    // The new reference is taken before the old one is dropped, so attaching the program already
    // in the slot cannot release its last reference.
    program->AddRef();
    if (m_Programs[slot] != nullptr)
        m_Programs[slot]->Release();
    m_Programs[slot] = program;
    return program->GetSourceChannelMask();
}

void ShaderState::ReleasePrograms()
{
    for (ShaderScript::Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        // Cleared so that a second call, such as the one from the destructor, does not release the
        // same reference again.
        program = nullptr;
    }
}

bool ShaderState::IsSupportedByDevice() const
{
    if (m_HasUnusableProgram)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxBlendState& b = blendDescription;
    // True when a colour is multiplied by itself: a source factor of SrcColor gives source times
    // source, a destination factor of DstColor gives destination times destination. The OneMinus
    // forms contain the same product.
    auto colorFactor = [](uint32_t source, uint32_t destination) {
        return source == kBlendSrcColor || source == kBlendOneMinusSrcColor || destination == kBlendDstColor ||
               destination == kBlendOneMinusDstColor;
    };
    if ((colorFactor(b.srcBlend, b.dstBlend) || colorFactor(b.srcBlendAlpha, b.dstBlendAlpha)) && !caps.hasBlendSquare)
        return false;
    // Without separate alpha blending the alpha settings must equal the colour ones; Add for
    // colour with Max for alpha is rejected here.
    if (!caps.hasSeparateAlphaBlend &&
        (b.srcBlendAlpha != b.srcBlend || b.dstBlendAlpha != b.dstBlend || b.blendOpAlpha != b.blendOp))
        return false;
    for (uint32_t op : {b.blendOp, b.blendOpAlpha})
    {
        if ((op == kBlendOpSub || op == kBlendOpRevSub) && !caps.hasBlendSub)
            return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.hasBlendMinMax)
            return false;
    }
    return true;
}

bool ShaderState::AnyProgramHasShadowVariants() const
{
    for (ShaderScript::Program* program : m_Programs)
        if (program != nullptr && program->HasShadowVariants())
            return true;
    return false;
}

void SetBlendStateWithRef(GfxDevice& device, const DeviceBlendState* state, const ShaderScript::FloatValue& alphaRef,
                          const PropertySheet* sheet)
{
    device.SetBlendState(state, alphaRef.Resolve(sheet));
}

void SetMaterialFromValues(GfxDevice& device, const ShaderScript::VectorValue& ambient,
                           const ShaderScript::VectorValue& diffuse, const ShaderScript::VectorValue& specular,
                           const ShaderScript::VectorValue& emission, const ShaderScript::FloatValue& shininess,
                           const PropertySheet* sheet)
{
    // Scratch space for the four colours, one row each; it has to stay in scope until SetMaterial
    // has read the pointers returned by Get.
    float colors[4][4];
    device.SetMaterial(ambient.Get(colors[0], sheet), diffuse.Get(colors[1], sheet), specular.Get(colors[2], sheet),
                       emission.Get(colors[3], sheet), shininess.Resolve(sheet));
}

void SetColorFromValue(GfxDevice& device, const ShaderScript::VectorValue& color, const PropertySheet* sheet)
{
    float value[4];
    device.SetColor(color.Get(value, sheet));
}

void SetFogFromValues(GfxDevice& device, FogMode mode, const ShaderScript::FloatValue& start,
                      const ShaderScript::FloatValue& end, const ShaderScript::FloatValue& density,
                      const ShaderScript::VectorValue& color, const PropertySheet* sheet)
{
    GfxFogParams fog = {};
    fog.mode = mode;
    fog.start = start.Resolve(sheet);
    fog.end = end.Resolve(sheet);
    fog.density = density.Resolve(sheet);
    color.Resolve(fog.color, sheet);
    device.EnableFog(fog);
}

// A null array, like a null entry, yields null GPU programs, so the device still receives a full
// set and nothing remains from the previous pass. A null sheet falls back to the global one.
void SetShaders(GfxDevice& device, ShaderScript::SubProgram* const programs[kShaderTypeCount], const PropertySheet* sheet)
{
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    for (int i = 0; programs != nullptr && i < kShaderTypeCount; ++i)
        gpuPrograms[i] = programs[i] != nullptr ? programs[i]->GetGpuProgram() : nullptr;
    // Reading values does not change the sheet; the source interface takes a plain pointer.
    PropertySheet* values = const_cast<PropertySheet*>(sheet != nullptr ? sheet : &GetGlobalProperties());
    device.SetShaders(gpuPrograms, values);
}

const ChannelBindings* ApplyPassState(const ShaderState& state, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();

    // -1 defers to the scene: with a scene mode of 2 the pass gets 2, while a pass that says 0
    // turns fog off whatever the scene uses.
    const int fogMode = state.fogMode == -1 ? GetSceneFogMode() : state.fogMode;
    if (fogMode != 0)
        SetFogFromValues(device, FogMode(fogMode), state.fogStart, state.fogEnd, state.fogDensity, state.fogColor, sheet);
    else
        device.DisableFog();

    // The device's slots are ShaderType values: program type t (1 vertex, 2 fragment, ...) is t - 1.
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {};
    for (int slot = 1; slot < ShaderState::kProgramSlotCount; ++slot)
        if (ShaderScript::Program* program = state.GetProgram(slot))
            programs[ShaderState::DeviceShaderType(slot)] = program->GetCurrentSubProgram();
    SetShaders(device, programs, sheet);

    device.SetFFLighting(state.lighting, state.separateSpecular, ColorMaterialMode(state.colorMaterial));
    ShaderScript::SubProgram* vertex = programs[kShaderVertex];
    // The material is sent for lighting or for a vertex program; otherwise the device keeps the
    // one it had.
    if (state.lighting || vertex != nullptr)
        SetMaterialFromValues(device, state.ambient, state.diffuse, state.specular, state.emission, state.shininess, sheet);
    SetColorFromValue(device, state.color, sheet);
    SetBlendStateWithRef(device, state.blendState, state.alphaReference, sheet);
    device.SetDepthState(state.depthState);
    device.SetRasterState(state.rasterState);
    // With the switch off, the device's current stencil state is left untouched.
    if (gPassStencilEnabled)
        device.SetStencilState(state.stencilState, TruncateToIntSaturating(state.stencilReference.Resolve(sheet)));
    // The bindings belong to the vertex subprogram and are not copied, so the pointer is good only
    // while that subprogram lives. Null means the pass has no vertex subprogram.
    return vertex != nullptr ? &vertex->GetChannels() : nullptr;
}

// Non-default generic operations replace one face's set as a whole: the back face when front faces
// are culled, otherwise the front face. With culling off, the back face thus keeps its own
// operations. Default generic operations leave both faces as given.
GfxStencilState MakeStencilDescription(int readMask, int writeMask, const StencilFaceOps& generic,
                                       const StencilFaceOps& front, const StencilFaceOps& back, int cullMode)
{
    StencilFaceOps frontFace = front, backFace = back;
    if (!generic.IsDefault())
    {
        if (cullMode == kCullFront)
        {
            backFace = generic;
            frontFace = front;
        }
        else
        {
            frontFace = generic;
            backFace = back;
        }
    }
    GfxStencilState description{};
    // Judged after the merge, so generic operations alone are enough to enable the test; the masks
    // do not count.
    description.stencilEnable = uint8_t(!frontFace.IsDefault() || !backFace.IsDefault());
    // Masks of shader text are bytes; larger values keep their low byte's range by saturating.
    description.readMask = uint8_t(std::clamp(readMask, 0, 255));
    description.writeMask = uint8_t(std::clamp(writeMask, 0, 255));
    description.stencilFuncFront = uint32_t(frontFace.compare);
    description.stencilPassOpFront = uint32_t(frontFace.pass);
    description.stencilFailOpFront = uint32_t(frontFace.fail);
    description.stencilZFailOpFront = uint32_t(frontFace.zFail);
    description.stencilFuncBack = uint32_t(backFace.compare);
    description.stencilPassOpBack = uint32_t(backFace.pass);
    description.stencilFailOpBack = uint32_t(backFace.fail);
    description.stencilZFailOpBack = uint32_t(backFace.zFail);
    return description;
}
