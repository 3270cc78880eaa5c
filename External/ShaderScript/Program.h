#pragma once

// The compiled variants of one GPU program of a pass, each built for one set of shader keywords.
// At draw time the variant that best matches gShaderKeywords is chosen: one point for each of its
// keywords that is enabled, minus sixteen for each that is not; the earlier variant wins a tie.
// The choice is cached for the keyword set it was made for. Filled once by the builder, then read
// on the main thread; the reference count is atomic.

#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstdint>
#include <vector>

class ChannelBindings;
class PropertySheet;

namespace ShaderScript
{
class SubProgram;

class Program : public ThreadSharedObject
{
public:
    explicit Program(int capacity);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Keeps the variant when the device accepts its GPU program (any variant on the null device,
    // renderer 4), else destroys it and marks the program refused. Answers the count. Beyond the
    // capacity a variant is refused.
    int AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords);
    // Some variant was offered and none was refused.
    bool IsUsable() const { return m_WasOffered && !m_WasRefused; }
    // The variant for gShaderKeywords, or null without variants.
    SubProgram* GetCurrentSubProgram();
    int GetSubProgramCount() const { return int(m_SubPrograms.size()); }
    SubProgram* GetSubProgram(int index) const { return m_SubPrograms[size_t(index)]; }
    ShaderKeywordSet GetKeywords(int index) const { return m_Keywords[size_t(index)]; }
    // Updates HasShadowVariants and answers the union of the variants' source channels.
    uint32_t GetSourceChannelMask();
    bool HasShadowVariants() const { return m_HasShadowVariants; }
    // The channels the variants' texture parameters need, by the generation mode of each texture in
    // the sheet: sphere and cube modes bind the normal, object linear nothing, else the texture
    // coordinate of that unit.
    void BindTexGenChannels(ChannelBindings& channels, const PropertySheet* sheet) const;

private:
    int m_Capacity;
    std::vector<SubProgram*> m_SubPrograms;
    std::vector<ShaderKeywordSet> m_Keywords;
    ShaderKeywordSet m_CachedKeywords;
    int m_CachedIndex = -1;
    bool m_WasOffered = false;
    bool m_WasRefused = false;
    bool m_HasShadowVariants = false;
};

// The channels one texture unit's generation mode needs (shared with the pass's fixed-function
// stages): modes 1, 4, 5 the normal, 2 nothing, any other the unit's texture coordinate.
void BindTexGenChannel(ChannelBindings& channels, int unit, int texGen);
} // namespace ShaderScript
