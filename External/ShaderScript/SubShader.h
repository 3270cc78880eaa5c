#pragma once

// One alternative implementation inside a runtime shader: its passes (one reference held on each),
// tags and level of detail, and what analysis derives from them (rendering paths, forward-add and
// shadow passes, queue). Validation against the device drops passes that cannot run; a subshader
// that cannot run at all is dropped by its shader. Main thread.

#include "External/ShaderScript/ShaderScriptGlobals.h"

#include <cstdint>
#include <string>
#include <vector>

class ChannelBindings;
class PropertySheet;

namespace ShaderScript
{
class Pass;

class SubShader
{
public:
    SubShader() = default;
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // A copy for a fallback: the same passes (shared), tags, channel mask, LOD, shadow casting and
    // used properties; everything analysis derives is reset until the copy is validated and
    // analysed again.
    static SubShader* CreateCopy(const SubShader& source);

    // Appends a pass, taking over the caller's reference; it counts as valid.
    void AddPass(Pass* pass);
    void ReleaseGpuResources();
    // Appends to target every pass named exactly name, one more reference on each.
    void AppendPassesNamed(const std::string& name, SubShader& target) const;
    // False when a pass that is neither a shadow pass nor a VertexLMRGBM pass cannot run; an
    // unsupported shadow pass stays but is not counted, an unsupported VertexLMRGBM pass goes.
    bool ValidatePasses(const PropertySheet* sheet);
    void UpdateChannelMask(const PropertySheet* sheet);
    bool IsShadowPass(const Pass& pass) const;
    void AnalyzePasses();
    // The first counted pass whose LIGHTMODE tag names the mode, or null.
    Pass* FindPassWithLightMode(int mode) const;
    const ChannelBindings* ApplyShadowCasterPass(const PropertySheet* sheet);
    const ChannelBindings* ApplyShadowCollectorPass(const PropertySheet* sheet);

    int GetPassCount() const { return int(m_Passes.size()); }
    Pass* GetPass(int index) const { return m_Passes[size_t(index)]; }
    int GetValidPassCount() const { return m_ValidPassCount; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    // Bit 0 vertex-lit, 1 vertex-lit with lightmaps, 2 forward, 3 light pre-pass.
    uint32_t GetRenderingPathMask() const { return m_PathMask; }
    bool HasForwardAddPass() const { return m_HasForwardAdd; }
    bool ForwardAddHasShadows() const { return m_ForwardAddHasShadows; }
    bool CastsShadows() const { return m_CastsShadows; }
    Pass* GetShadowCasterPass() const { return m_ShadowCaster; }
    Pass* GetShadowCollectorPass() const { return m_ShadowCollector; }
    // From the QUEUE tag; -1 when absent or undefined.
    int GetQueue() const { return m_Queue; }
    // Every property ID its passes use, ascending: what a renderer's property block may override.
    const std::vector<int>& GetUsedProperties() const { return m_UsedProperties; }
    void CollectUsedProperties();

private:
    std::vector<Pass*> m_Passes;
    int m_ValidPassCount = 0;
    ShaderTagMap m_Tags;
    uint32_t m_ChannelMask = 0;
    std::vector<int> m_UsedProperties;
    int m_LOD = 0;
    uint32_t m_PathMask = 0;
    bool m_HasForwardAdd = false;
    bool m_ForwardAddHasShadows = false;
    bool m_CastsShadows = true;
    Pass* m_ShadowCaster = nullptr;
    Pass* m_ShadowCollector = nullptr;
    int m_Queue = -1;
};
} // namespace ShaderScript
