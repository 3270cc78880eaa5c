#pragma once

// One pass of a subshader: a normal pass (render state, fixed-function texture stages, GPU
// programs) or a grab pass (copies the screen into a texture). It knows its light mode and tags,
// the vertex channels it needs, whether the device can run it, applies itself before a draw and
// hashes its material-dependent state. Shared by reference between a subshader and the copies made
// of it for fallbacks. Main thread; the count is a plain counter.

#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/ShaderState.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PassTextureStage.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdint>
#include <string>
#include <vector>

class PropertySheet;
struct TextureCombiners;

namespace ShaderScript
{
// Light modes of passes, in the order of their names (GetLightModeName).
enum LightMode
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount
};
// "ALWAYS" ... "SHADOWCOLLECTOR"; empty outside the range.
const char* GetLightModeName(int mode);

class Pass
{
public:
    enum Type
    {
        kPassNormal = 0,
        kPassGrab = 2,
    };

    explicit Pass(int type);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    // The last reference destroys the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }
    // The device objects only: programs and combiners.
    void ReleaseGpuResources();

    // The number of the LIGHTMODE tag (without one: VERTEX with fixed-function lighting, else
    // ALWAYS; an unknown value is logged and counts as ALWAYS); also sets the light mode word.
    int GetLightMode();
    // Light mode << 16 | options (bit 0: the pass requires SOFTVEGETATION).
    uint32_t GetLightModeWord() const { return m_LightModeWord; }
    bool IsSupported(const PropertySheet* sheet);
    // Binds the channels the pass needs and answers the source channels, with its programs'.
    uint32_t CalculateChannels(const PropertySheet* sheet);
    // Sets the pass up for a draw; the channel bindings to draw with, or null (a grab pass).
    const ChannelBindings* ApplyPass(const PropertySheet* sheet);
    // A hash of the pass and of the values its programs would upload from the sheet.
    uint32_t ComputeStateHash(ShaderKeywordSet keywords, const PropertySheet* sheet);

    int GetType() const { return m_Type; }
    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    ChannelBindings& GetChannels() { return m_Channels; }
    uint32_t GetProgramChannelMask() const { return m_ProgramChannelMask; }
    void AddProgramChannels(uint32_t mask) { m_ProgramChannelMask |= mask; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    std::vector<PassTextureStage>& GetTextureStages() { return m_Stages; }
    // The texture a grab pass writes; -1 means "_GrabTexture".
    FastPropertyName GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(FastPropertyName name) { m_GrabTextureName = name; }
    // The properties the state and programs read, sorted, each once.
    void AddDependentProperty(FastPropertyName name);
    const std::vector<int>& GetDependentProperties() const { return m_DependentProperties; }

private:
    ~Pass();
    // Copies the current camera's pixels into the grab texture and binds it globally.
    void ApplyGrab();

    int m_Type;
    int m_RefCount = 1;
    ShaderState m_State;
    ChannelBindings m_Channels;
    uint32_t m_ProgramChannelMask = 0;
    std::string m_Name;
    std::vector<PassTextureStage> m_Stages;
    // The device's records of m_Stages, which m_Combiners points at; resolved again at each apply.
    std::vector<TextureStage> m_DeviceStages;
    TextureCombiners* m_Combiners = nullptr;
    uint32_t m_LightModeWord = 0;
    ShaderTagMap m_Tags;
    FastPropertyName m_GrabTextureName;
    std::vector<int> m_DependentProperties;
};

// After a camera renders: the grab textures go back to the temporary pool.
void ReleaseGrabTextures();
// At shut-down: the grab textures are forgotten without releasing them.
void ForgetGrabTextures();
} // namespace ShaderScript
