#pragma once

// The render state of one shader pass: the device's blend, depth, raster and stencil state objects,
// the fixed-function lighting, material, colour and fog values (constants or property references),
// and up to six GPU programs by program type (1 vertex, 2 fragment, 3 geometry, 4 hull, 5 domain;
// slot 0 is never filled). ApplyPassState sends it to the device in one fixed order. Main thread;
// program references are atomic.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FloatValue.h"
#include "Runtime/Shaders/VectorValue.h"

#include <cstdint>

class ChannelBindings;
class GfxDevice;
class PropertySheet;

namespace ShaderScript
{
class Program;
class SubProgram;
}

// False while the light pre-pass uses the stencil buffer itself: passes then send no stencil state.
extern bool gPassStencilEnabled;
// The fog mode (FogMode) of passes without their own: the scene's while its fog is on, else 0 (no
// fog before the scene's render settings are applied). The render settings set it.
void SetSceneFogMode(int mode);
int GetSceneFogMode();

// The resolving of a pass's values for the device: each value resolved against the sheet (null:
// the global sheet), then handed to the device as plain values (SetBlendState, SetMaterial,
// SetColor, EnableFog).
void SetBlendStateWithRef(GfxDevice& device, const DeviceBlendState* state, const ShaderScript::FloatValue& alphaRef,
                          const PropertySheet* sheet);
void SetMaterialFromValues(GfxDevice& device, const ShaderScript::VectorValue& ambient,
                           const ShaderScript::VectorValue& diffuse, const ShaderScript::VectorValue& specular,
                           const ShaderScript::VectorValue& emission, const ShaderScript::FloatValue& shininess,
                           const PropertySheet* sheet);
void SetColorFromValue(GfxDevice& device, const ShaderScript::VectorValue& color, const PropertySheet* sheet);
void SetFogFromValues(GfxDevice& device, FogMode mode, const ShaderScript::FloatValue& start,
                      const ShaderScript::FloatValue& end, const ShaderScript::FloatValue& density,
                      const ShaderScript::VectorValue& color, const PropertySheet* sheet);
// The GPU programs of the sub-programs (one slot per ShaderType, null: none) to the device, with
// the sheet (null: the global sheet) as the source of their values and textures.
void SetShaders(GfxDevice& device, ShaderScript::SubProgram* const programs[kShaderTypeCount], const PropertySheet* sheet);

class ShaderState
{
public:
    static constexpr int kProgramSlotCount = 6;
    static constexpr int kVertexProgram = 1;
    static constexpr int kFragmentProgram = 2;
    // The device's ShaderType of a program type 1-5.
    static constexpr int DeviceShaderType(int slot) { return slot - 1; }

    ShaderState();
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    // Stores a usable program in the slot with one more reference and answers the source channels
    // its variants read; null answers 0, an unusable program marks the state and is not stored.
    uint32_t SetProgram(int slot, ShaderScript::Program* program);
    // Drops the programs.
    void ReleasePrograms();
    ShaderScript::Program* GetProgram(int slot) const
    {
        return slot >= 0 && slot < kProgramSlotCount ? m_Programs[slot] : nullptr;
    }
    bool HasUnusableProgram() const { return m_HasUnusableProgram; }
    // Whether the device can blend as described and run the programs.
    bool IsSupportedByDevice() const;
    // A program has variants for "SHADOWS_DEPTH", "SHADOWS_CUBE" or "SHADOWS_SCREEN".
    bool AnyProgramHasShadowVariants() const;

    // Device state objects (owned by the device's state caches) and the descriptions they were made
    // from; null means the device's default state.
    const DeviceBlendState* blendState = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceRasterState* rasterState = nullptr;
    const DeviceStencilState* stencilState = nullptr;
    GfxBlendState blendDescription{kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 15, kFuncDisabled, 0};

    ShaderScript::FloatValue alphaReference;
    ShaderScript::FloatValue shininess;
    bool lighting = false;
    bool alphaToMask = false; // kept for the blend description; not sent on its own
    ShaderScript::VectorValue color;
    ShaderScript::VectorValue diffuse;
    ShaderScript::VectorValue ambient;
    ShaderScript::VectorValue specular;
    ShaderScript::VectorValue emission;
    bool separateSpecular = false;
    ShaderScript::FloatValue stencilReference;
    ShaderScript::FloatValue fogStart;
    ShaderScript::FloatValue fogEnd;
    ShaderScript::FloatValue fogDensity;
    ShaderScript::VectorValue fogColor;
    // -1 the scene's fog, else a FogMode.
    int fogMode = 0;
    // 0 none, 1 emission, 2 ambient and diffuse.
    int colorMaterial = 0;

private:
    ShaderScript::Program* m_Programs[kProgramSlotCount] = {};
    bool m_HasUnusableProgram = false;
};

// Sends the state to the current device, values resolved against sheet (null: the global sheet):
// fog, programs, fixed-function lighting, material, colour, blend with alpha reference, depth,
// raster, then stencil (while gPassStencilEnabled). Answers the channel bindings of the vertex
// program's variant, or null.
const ChannelBindings* ApplyPassState(const ShaderState& state, const PropertySheet* sheet);


// One face's stencil test as shader text states it: compare function and the operations on pass,
// fail and depth fail. The default is Always, Keep, Keep, Keep.
struct StencilFaceOps
{
    int compare = kFuncAlways;
    int pass = kStencilOpKeep;
    int fail = kStencilOpKeep;
    int zFail = kStencilOpKeep;

    bool IsDefault() const
    {
        return compare == kFuncAlways && pass == kStencilOpKeep && fail == kStencilOpKeep && zFail == kStencilOpKeep;
    }
};

// The stencil description of a pass. Generic values that are not the default apply to the front
// faces and the Back values to the back faces, the other way round when the pass culls front
// faces; with default generic values the Front and Back values apply. Stencil is enabled when
// either face is not the default.
GfxStencilState MakeStencilDescription(int readMask, int writeMask, const StencilFaceOps& generic,
                                       const StencilFaceOps& front, const StencilFaceOps& back, int cullMode);
