/*
 * Holds the keyword variants of a program and picks the one to draw with. AddSubProgram fills two
 * parallel arrays, variants and keyword sets, which GetCurrentSubProgram scores against the global
 * keywords, caching the winner's index. The other methods walk all variants to find the vertex
 * channels they need. The program owns its variants and deletes them with itself.
 */
#include "External/ShaderScript/Program.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"

#include <bit>
#include <climits>

namespace ShaderScript
{
namespace
{
// Source channels and input targets of the channel bindings.
constexpr int kSourceNormal = 1;
constexpr int kSourceTexCoord = 3;
constexpr int kTargetNormal = 3;
constexpr int kTargetTexCoord0 = 5;
constexpr int kNullRenderer = 4;

void DestroySubProgram(SubProgram*& subProgram)
{
    delete subProgram;
    subProgram = nullptr;
}
} // namespace

// Object linear coordinates derive from the position, which CalculateChannels binds itself. Units
// outside 0 to 7 have no target and bind nothing: unit 2 gets target 7, unit 8 none.
void BindTexGenChannel(ChannelBindings& channels, int unit, int texGen)
{
    switch (texGen)
    {
    case kTexGenSphereMap:
    case kTexGenCubeReflect:
    case kTexGenCubeNormal: channels.BindChannel(kSourceNormal, kTargetNormal); break;
    case kTexGenObject: break;
    default:
        if (unit >= 0 && unit < 8)
            channels.BindChannel(kSourceTexCoord, kTargetTexCoord0 + unit);
        break;
    }
}

Program::Program(int capacity) : m_Capacity(capacity)
{
    m_SubPrograms.reserve(size_t(capacity > 0 ? capacity : 0));
    m_Keywords.reserve(size_t(capacity > 0 ? capacity : 0));
}

Program::~Program()
{
    for (SubProgram*& subProgram : m_SubPrograms)
        DestroySubProgram(subProgram);
}

// Takes ownership in every case, so the caller must not touch the pointer afterwards: a refused
// variant is deleted before the return. A null variant changes neither flag.
int Program::AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords)
{
    if (subProgram == nullptr)
        return int(m_SubPrograms.size());
    m_WasOffered = true;
    const GfxDevice* device = GetGfxDevicePtr();
    const bool nullDevice = device != nullptr && device->GetRenderer() == kNullRenderer;
    const GpuProgram* gpu = subProgram->GetGpuProgram();
    if (int(m_SubPrograms.size()) < m_Capacity && (nullDevice || (gpu != nullptr && gpu->IsSupported())))
    {
        m_SubPrograms.push_back(subProgram);
        m_Keywords.push_back(keywords);
        // The new variant may score better for the cached keywords, so the choice is made again.
        m_CachedIndex = -1;
    }
    else
    {
        m_WasRefused = true;
        DestroySubProgram(subProgram);
    }
    return int(m_SubPrograms.size());
}

SubProgram* Program::GetCurrentSubProgram()
{
    const ShaderKeywordSet enabled = gShaderKeywords;
    // An index of -1 means no choice is cached; an empty program therefore comes through here each
    // time.
    if (m_CachedIndex >= 0 && m_CachedKeywords == enabled)
        return m_SubPrograms[size_t(m_CachedIndex)];
    if (m_SubPrograms.empty())
    {
        m_CachedKeywords = enabled;
        m_CachedIndex = -1;
        return nullptr;
    }
    int best = 0;
    // The lowest possible start lets the first variant win even with a negative score, so a
    // program with variants never answers null.
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_Keywords.size(); ++i)
    {
        const uint64_t mask = m_Keywords[i].mask;
        // With A and B enabled, the variant {A, B} scores 2, {A} scores 1, {} scores 0 and {A, C}
        // scores 1 - 16 = -15. A variant without keywords thus beats one that needs a disabled
        // keyword, unless that one has sixteen or more enabled ones.
        const int score = std::popcount(mask & enabled.mask) - 16 * std::popcount(mask & ~enabled.mask);
        if (score > bestScore)
        {
            bestScore = score;
            best = int(i);
        }
    }
    m_CachedKeywords = enabled;
    m_CachedIndex = best;
    return m_SubPrograms[size_t(best)];
}

uint32_t Program::GetSourceChannelMask()
{
    static const int shadowKeywords[] = {GetShaderKeyword("SHADOWS_DEPTH"), GetShaderKeyword("SHADOWS_CUBE"),
                                         GetShaderKeyword("SHADOWS_SCREEN")};
    ShaderKeywordSet shadows;
    for (int keyword : shadowKeywords)
        shadows.Enable(keyword);
    // Recomputed from scratch, so HasShadowVariants is meaningful only after this method has run
    // on the filled program.
    m_HasShadowVariants = false;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        m_HasShadowVariants |= (m_Keywords[i].mask & shadows.mask) != 0;
        mask |= m_SubPrograms[i]->GetChannels().GetSourceMask();
    }
    return mask;
}

void Program::BindTexGenChannels(ChannelBindings& channels, const PropertySheet* sheet) const
{
    for (SubProgram* subProgram : m_SubPrograms)
    {
        // Parameter set 0 is enough here, as BuildSubProgram adds the same listed textures to
        // every fog variant's set.
        const auto& textures = subProgram->GetParams(0).GetTextureParams();
        for (size_t unit = 0; unit < textures.size(); ++unit)
        {
            FastPropertyName name;
            name.index = textures[unit].id;
            int dimension = -1, texGen = -1;
            GetTexEnvInfo(sheet, name, dimension, texGen);
            BindTexGenChannel(channels, int(unit), texGen);
        }
    }
}
} // namespace ShaderScript
