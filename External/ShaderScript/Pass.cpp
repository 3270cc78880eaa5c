/*
 * Prepares one pass of a shader for drawing and runs its screen grabs. CalculateChannels settles
 * which vertex channels are bound, and IsSupported builds the texture combiners that ApplyPass
 * later hands to the device, so the support check has to come before the first fixed-function
 * draw. A grab pass skips all that: ApplyPass sends it to ApplyGrab, which copies pixels into a
 * pooled texture and publishes it in the global properties. The grabbed textures live in one list
 * shared by all passes until ReleaseGrabTextures or ForgetGrabTextures empties it.
 */
#include "External/ShaderScript/Pass.h"

#include "External/ShaderScript/Program.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/PreparedValuesRecord.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MurmurHash.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace ShaderScript
{
namespace
{
// The position in this table is the light mode's number, so the order must stay that of the
// LightMode enum. GetLightMode returns the index of the matching entry.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS", "VERTEX", "VERTEXLM", "VERTEXLMRGBM", "FORWARDBASE", "FORWARDADD",
    "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

// Channel numbers of the bindings: sources and input targets.
constexpr int kSourceVertex = 0;
constexpr int kSourceNormal = 1;
constexpr int kSourceColor = 2;
constexpr int kTargetVertex = 1;
constexpr int kTargetColor = 2;
constexpr int kTargetNormal = 3;
// The generic texture coordinate target, which stands for no particular unit. CalculateChannels
// replaces it by per-unit targets or drops it.
constexpr int kTargetTexCoord = 4;
// The target of unit 0; unit i uses 5 + i, so units 0 to 7 take targets 5 to 12.
constexpr int kTargetTexCoord0 = 5;
constexpr uint32_t kHashSeed = 0x9747b28c;
constexpr size_t kStackHashBuffer = 1999;
} // namespace

const char* GetLightModeName(int mode) { return mode >= 0 && mode < kLightModeCount ? kLightModeNames[mode] : ""; }

Pass::Pass(int type) : m_Type(type) {}

Pass::~Pass() { ReleaseGpuResources(); }

void Pass::Release()
{
    // The count starts at 1 for the creator, and the destructor is private, so a pass must live on
    // the heap and end here.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::ReleaseGpuResources()
{
    // Also run by the destructor. The combiner pointer is cleared even when the device is already
    // gone, so a second call finds nothing left to delete, and IsSupported can create new
    // combiners later.
    m_State.ReleasePrograms();
    if (m_Combiners != nullptr)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTextureCombiners(m_Combiners);
        m_Combiners = nullptr;
    }
}

int Pass::GetLightMode()
{
    static const int lightModeTag = ShaderTagID("LIGHTMODE");
    static const int requireOptionsTag = ShaderTagID("REQUIREOPTIONS");
    int mode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    const int value = FindShaderTag(m_Tags, lightModeTag);
    if (value != -1)
    {
        const std::string text = GetShaderTagName(value);
        // A tag that is present replaces the lighting default even when its value is unknown: a
        // lit pass with a misspelt tag ends as ALWAYS, not VERTEX.
        mode = kLightModeAlways;
        bool known = false;
        for (int i = 0; i < kLightModeCount && !known; ++i)
            if (CompareIgnoringCase(text.c_str(), kLightModeNames[i]) == 0)
            {
                mode = i;
                known = true;
            }
        if (!known)
            ErrorString(("Invalid lightMode: " + text).c_str());
    }
    uint32_t options = 0;
    const int required = FindShaderTag(m_Tags, requireOptionsTag);
    if (required != -1)
    {
        std::string text = GetShaderTagName(required);
        // Only ASCII letters are raised, independent of the locale. The search below is for a
        // substring, so the option is also found inside a longer list of options.
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        if (text.find("SOFTVEGETATION") != std::string::npos)
            options |= 1u;
    }
    // For example FORWARDADD (5) with the vegetation option gives 5 << 16 | 1 = 0x50001. The word
    // stays 0 until this method has run.
    m_LightModeWord = uint32_t(mode) << 16 | options;
    return mode;
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    // The grab texture takes the size of the render target or camera, which need not be a power of
    // two, hence the second condition.
    if (m_Type == kPassGrab)
        return RenderTexture::IsEnabled() && GetGraphicsCaps().npotRenderTextureSupport > 0;
    if (!m_State.IsSupportedByDevice())
        return false;
    // Combiners from an earlier call are kept, so the sheet passed then decided their creation;
    // ApplyPass resolves the stages again with the current sheet.
    if (m_Combiners != nullptr)
        return true;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return false;
    // Stages that modulate by the primary colour need to know whether it is lit or given per vertex.
    const bool litOrColored = m_State.lighting || m_State.GetProgram(ShaderState::kVertexProgram) != nullptr ||
                              (m_Channels.GetSourceMask() & (1u << kShaderChannelColor)) != 0 || m_State.colorMaterial != 0;
    // The combiners keep pointing at this array, so it must not be resized while they exist. The
    // early return above ensures that for repeated calls.
    m_DeviceStages.resize(m_Stages.size());
    ResolveTextureStages(m_Stages.data(), int(m_Stages.size()), sheet, m_DeviceStages.data());
    m_Combiners = device->CreateTextureCombiners(int(m_DeviceStages.size()), m_DeviceStages.data(), litOrColored,
                                                 m_State.separateSpecular);
    return m_Combiners != nullptr;
}

uint32_t Pass::CalculateChannels(const PropertySheet* sheet)
{
    Program* vertex = m_State.GetProgram(ShaderState::kVertexProgram);
    Program* fragment = m_State.GetProgram(ShaderState::kFragmentProgram);
    // Explicit bindings are adjusted, while a pass without any gets a set derived from its state.
    // The derived set makes the target mask non-zero, so a second call takes this first branch.
    if (m_Channels.GetTargetMask() != 0)
    {
        // With a vertex program the generic target is dropped without being spread over the units.
        if (vertex != nullptr)
            m_Channels.UnbindChannel(kTargetTexCoord);
        else
        {
            const int generic = m_Channels.GetSourceForTarget(kTargetTexCoord);
            if (generic != -1)
            {
                // Spreads the generic source over the units whose texture has no coordinate
                // generation. With source 3 and two such stages, 3 is bound to targets 5 and 6,
                // then target 4 is unbound. A stage whose texture is not in the sheet gets no
                // binding here.
                for (size_t i = 0; i < m_Stages.size() && i < 8; ++i)
                {
                    const TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(m_Stages[i].textureName) : nullptr;
                    if (env != nullptr && env->GetTexGen() == kTexGenDisabled)
                        m_Channels.BindChannel(generic, kTargetTexCoord0 + int(i));
                }
                m_Channels.UnbindChannel(kTargetTexCoord);
            }
            m_Channels.BindChannel(kSourceVertex, kTargetVertex);
        }
    }
    else
    {
        m_Channels.BindChannel(kSourceVertex, kTargetVertex);
        if (m_State.lighting)
            m_Channels.BindChannel(kSourceNormal, kTargetNormal);
        if (m_State.colorMaterial != 0)
            m_Channels.BindChannel(kSourceColor, kTargetColor);
        for (size_t i = 0; i < m_Stages.size(); ++i)
        {
            int dimension = -1, texGen = -1;
            GetTexEnvInfo(sheet, m_Stages[i].textureName, dimension, texGen);
            BindTexGenChannel(m_Channels, int(i), texGen);
        }
        // A vertex program makes its own coordinates, so the fragment program's textures matter
        // here only without one.
        if (fragment != nullptr && vertex == nullptr)
            fragment->BindTexGenChannels(m_Channels, sheet);
    }
    // Must follow the last binding change, since the flag describes the finished set.
    m_Channels.UpdateIsDefault();
    return m_Channels.GetSourceMask() | m_ProgramChannelMask;
}

const ChannelBindings* Pass::ApplyPass(const PropertySheet* sheet)
{
    if (m_Type == kPassGrab)
    {
        ApplyGrab();
        return nullptr;
    }
    const ChannelBindings* bindings = ApplyPassState(m_State, sheet);
    GfxDevice& device = GetGfxDevice();
    // Fixed-function stages count only when no fragment program took over in ApplyPassState. The
    // smaller count keeps the resolve inside both arrays; before IsSupported has sized the device
    // array it is 0.
    if (!device.IsShaderActive(kShaderFragment))
    {
        const int count = int(std::min(m_Stages.size(), m_DeviceStages.size()));
        ResolveTextureStages(m_Stages.data(), count, sheet, m_DeviceStages.data());
        device.SetTextureCombiners(m_Combiners, sheet != nullptr ? sheet : &GetGlobalProperties());
    }
    // Bindings returned with the state take precedence over the pass's own.
    return bindings != nullptr ? bindings : &m_Channels;
}

uint32_t Pass::ComputeStateHash(ShaderKeywordSet keywords, const PropertySheet* sheet)
{
    // Identity (the pass's address, 8 bytes) and the keyword set's two words, then the values.
    GpuProgramParameters* params[ShaderState::kProgramSlotCount] = {};
    size_t length = 16;
    // The variants are chosen by gShaderKeywords; the keywords argument enters the hash through
    // the header only. The sizes are summed first so that one buffer holds everything.
    for (int slot = 0; slot < ShaderState::kProgramSlotCount; ++slot)
        if (Program* program = m_State.GetProgram(slot))
            if (SubProgram* current = program->GetCurrentSubProgram())
            {
                params[slot] = &current->GetParams(0);
                length += size_t(params[slot]->GetValueSize());
            }
    alignas(16) uint8_t onStack[kStackHashBuffer + 1];
    std::unique_ptr<uint8_t[]> allocated;
    uint8_t* buffer = onStack;
    // A length of 1984 still fits the stack buffer, 1985 goes to the heap.
    if (length + 15 > kStackHashBuffer)
    {
        allocated.reset(new uint8_t[length + 16]);
        buffer = allocated.get();
    }
    // Cleared so that bytes no value writes, such as padding, cannot change the hash between equal
    // states.
    std::memset(buffer, 0, length);
    const uint64_t identity = uint64_t(reinterpret_cast<uintptr_t>(this));
    const uint32_t words[2] = {keywords.GetLow(), keywords.GetHigh()};
    std::memcpy(buffer, &identity, 8);
    std::memcpy(buffer + 8, words, 8);
    uint8_t* out = buffer + 16;
    for (GpuProgramParameters* p : params)
        if (p != nullptr)
        {
            PrepareValues(*p, sheet, out);
            out += p->GetValueSize();
        }
    return MurmurHash2(buffer, int(length), kHashSeed);
}

void Pass::AddDependentProperty(FastPropertyName name)
{
    // Keeps the list sorted and free of duplicates: adding 5 to {3, 9} inserts it before 9, adding
    // 9 again changes nothing.
    auto at = std::lower_bound(m_DependentProperties.begin(), m_DependentProperties.end(), name.index);
    if (at == m_DependentProperties.end() || *at != name.index)
        m_DependentProperties.insert(at, name.index);
}

namespace
{
// The grab textures taken since the last release: the default one and the named ones.
struct GrabTextures
{
    RenderTexture* defaultTexture = nullptr;
    std::vector<std::pair<int, RenderTexture*>> named;
};

GrabTextures& Grabs()
{
    static GrabTextures grabs;
    return grabs;
}
} // namespace

void Pass::ApplyGrab()
{
    // Grabbing needs the camera being rendered; without one the pass does nothing.
    Rectf rect;
    if (!CameraRects::GetCurrentCameraPixelRect(rect))
        return;
    RenderTexture* active = RenderTexture::GetActive();
    const int width = active != nullptr ? active->GetWidth() : int(rect.width + 0.5f);
    const int height = active != nullptr ? active->GetHeight() : int(rect.height + 0.5f);
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    GrabTextures& grabs = Grabs();
    static const FastPropertyName defaultName("_GrabTexture");
    const FastPropertyName name = m_GrabTextureName.IsValid() ? m_GrabTextureName : defaultName;
    RenderTexture* texture = nullptr;
    bool fresh = false;
    if (!m_GrabTextureName.IsValid())
    {
        // The unnamed texture is taken afresh at every grab, after the previous one went back to
        // the pool, so at most one is held.
        pool.ReleaseTempBuffer(grabs.defaultTexture);
        grabs.defaultTexture = texture = pool.GetTempBuffer(width, height, 2, 7, 0, 0, 1);
        fresh = true;
    }
    else
    {
        // A named texture is grabbed once and then reused by later passes with that name, until
        // ReleaseGrabTextures. Those passes see the screen as it was at the first grab.
        for (const auto& [id, grabbed] : grabs.named)
            if (id == name.index)
                texture = grabbed;
        if (texture == nullptr)
        {
            texture = pool.GetTempBuffer(width, height, 2, 7, 0, 0, 1);
            if (texture != nullptr)
                grabs.named.emplace_back(name.index, texture);
            fresh = true;
        }
    }
    if (texture == nullptr)
        return;
    if (fresh)
    {
        texture->GrabPixels(int(std::floor(rect.x + 0.5f)), int(std::floor(rect.y + 0.5f)), int(std::floor(rect.width + 0.5f)),
                            int(std::floor(rect.height + 0.5f)));
        texture->CorrectVerticalTexelSize(false);
    }
    texture->SetFilterMode(kTexFilterBilinear);
    TexEnv& env = GetGlobalProperties().SetTexture(name, texture);
    // Clip coordinates -1..1 to texture coordinates 0..1: (P + w) / 2 on x, y and z.
    const float* projection = GetGfxDevice().GetProjectionMatrix();
    float matrix[16];
    for (int column = 0; column < 4; ++column)
    {
        const float* p = projection + column * 4;
        for (int row = 0; row < 3; ++row)
            matrix[column * 4 + row] = 0.5f * p[row] + 0.5f * p[3];
        matrix[column * 4 + 3] = p[3];
    }
    env.SetMatrix(matrix);
    env.SetTexGenMode(kTexGenEyeLinear);
}

void ReleaseGrabTextures()
{
    GrabTextures& grabs = Grabs();
    // The pool may no longer exist; the pointers are then dropped without being returned. The
    // clearing below keeps a later grab from reusing textures the pool has taken back.
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
    {
        for (const auto& [id, texture] : grabs.named)
            pool->ReleaseTempBuffer(texture);
        pool->ReleaseTempBuffer(grabs.defaultTexture);
    }
    grabs.named.clear();
    grabs.defaultTexture = nullptr;
}

void ForgetGrabTextures()
{
    Grabs().named.clear();
    Grabs().defaultTexture = nullptr;
}
} // namespace ShaderScript
