/*
 * Holds one reference on each pass of a subshader, drops or discounts the passes the device cannot
 * run, and derives from the rest what a renderer asks for. Passes come in through AddPass or
 * CreateCopy, ValidatePasses lowers the count of valid ones, and AnalyzePasses then reads light
 * modes and tags into the path mask, shadow passes and queue. Analysis belongs after validation,
 * because its shadow pass search is bounded by that count. The two shadow apply methods use the
 * pointers it found and answer null until then.
 */
#include "External/ShaderScript/SubShader.h"

#include <algorithm>

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace ShaderScript
{
namespace
{
std::string TagText(const ShaderTagMap& tags, const char* name)
{
    // A missing tag (-1) becomes empty text, so callers can compare the result without a separate
    // check.
    const int value = FindShaderTag(tags, ShaderTagID(name));
    return value != -1 ? GetShaderTagName(value) : std::string();
}
} // namespace

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

SubShader* SubShader::CreateCopy(const SubShader& source)
{
    SubShader* copy = new SubShader();
    copy->m_Passes = source.m_Passes;
    // Both subshaders release their passes in their destructors, so the copy needs its own
    // reference on each.
    for (Pass* pass : copy->m_Passes)
        pass->Retain();
    // Counts all passes again rather than taking the source's count. With 4 passes of which
    // validation discounted 1, copying 3 and validating again would give 2; starting at 4 gives 3.
    copy->m_ValidPassCount = int(source.m_Passes.size());
    copy->m_Tags = source.m_Tags;
    copy->m_ChannelMask = source.m_ChannelMask;
    copy->m_LOD = source.m_LOD;
    copy->m_CastsShadows = source.m_CastsShadows;
    copy->m_UsedProperties = source.m_UsedProperties;
    return copy;
}

void SubShader::CollectUsedProperties()
{
    m_UsedProperties.clear();
    for (const Pass* pass : m_Passes)
        m_UsedProperties.insert(m_UsedProperties.end(), pass->GetDependentProperties().begin(), pass->GetDependentProperties().end());
    // std::unique only removes neighbouring duplicates, so the sort must come first: 7, 3, 7
    // becomes 3, 7, 7 and then 3, 7.
    std::sort(m_UsedProperties.begin(), m_UsedProperties.end());
    m_UsedProperties.erase(std::unique(m_UsedProperties.begin(), m_UsedProperties.end()), m_UsedProperties.end());
}

void SubShader::AddPass(Pass* pass)
{
    if (pass == nullptr)
        return;
    m_Passes.push_back(pass);
    ++m_ValidPassCount;
}

void SubShader::ReleaseGpuResources()
{
    for (Pass* pass : m_Passes)
        pass->ReleaseGpuResources();
}

void SubShader::AppendPassesNamed(const std::string& name, SubShader& target) const
{
    for (Pass* pass : m_Passes)
        if (pass->GetName() == name)
        {
            // AddPass takes over a reference, so one is added first; this subshader keeps its own.
            pass->Retain();
            target.AddPass(pass);
        }
}

bool SubShader::IsShadowPass(const Pass& pass) const
{
    const std::string mode = TagText(pass.GetTags(), "LIGHTMODE");
    return CompareIgnoringCase(mode.c_str(), "SHADOWCASTER") == 0 || CompareIgnoringCase(mode.c_str(), "SHADOWCOLLECTOR") == 0;
}

bool SubShader::ValidatePasses(const PropertySheet* sheet)
{
    size_t i = 0;
    // The index moves on only when the pass stays; after an erase the next pass already sits at i.
    while (i < m_Passes.size())
    {
        Pass* pass = m_Passes[i];
        if (pass->IsSupported(sheet))
        {
            ++i;
            continue;
        }
        if (IsShadowPass(*pass))
        {
            --m_ValidPassCount;
            ++i;
            continue;
        }
        if (CompareIgnoringCase(TagText(pass->GetTags(), "LIGHTMODE").c_str(), "VertexLMRGBM") == 0)
        {
            pass->Release();
            m_Passes.erase(m_Passes.begin() + std::ptrdiff_t(i));
            --m_ValidPassCount;
            continue;
        }
        return false;
    }
    return true;
}

void SubShader::UpdateChannelMask(const PropertySheet* sheet)
{
    m_ChannelMask = 0;
    for (Pass* pass : m_Passes)
        m_ChannelMask |= pass->CalculateChannels(sheet);
}

void SubShader::AnalyzePasses()
{
    m_PathMask = 0;
    m_ForwardAddHasShadows = false;
    bool always = false;
    for (Pass* pass : m_Passes)
    {
        switch (pass->GetLightMode())
        {
        case kLightModeVertex: m_PathMask |= 1u; break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM: m_PathMask |= 2u; break;
        case kLightModeForwardBase: m_PathMask |= 4u; break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal: m_PathMask |= 8u; break;
        case kLightModeForwardAdd:
            m_HasForwardAdd = true;
            m_ForwardAddHasShadows |= pass->GetState().AnyProgramHasShadowVariants();
            break;
        case kLightModeAlways: always = true; break;
        default: break;
        }
    }
    // Always passes count only when no other pass set a path: alone they give 5 (bits 0 and 2,
    // vertex-lit and forward), while ForwardBase with Always stays 4.
    if (m_PathMask == 0 && always)
        m_PathMask = 5u;
    m_ShadowCaster = FindPassWithLightMode(kLightModeShadowCaster);
    m_ShadowCollector = FindPassWithLightMode(kLightModeShadowCollector);
    // The tag can only switch casting off; nothing here switches it back on.
    if (CompareIgnoringCase(TagText(m_Tags, "ForceNoShadowCasting").c_str(), "true") == 0)
        m_CastsShadows = false;
    m_Queue = -1;
    static const int queueTag = ShaderTagID("QUEUE");
    const int queue = FindShaderTag(m_Tags, queueTag);
    if (queue != -1)
    {
        const std::string text = GetShaderTagName(queue);
        int value = 0;
        if (ParseQueueTag(text, value))
            m_Queue = value;
        else
            ErrorString(("Undefined Queue: '" + text + "'").c_str());
    }
}

Pass* SubShader::FindPassWithLightMode(int mode) const
{
    const char* name = GetLightModeName(mode);
    for (int i = 0; i < m_ValidPassCount && i < int(m_Passes.size()); ++i)
    {
        const int value = FindShaderTag(m_Passes[size_t(i)]->GetTags(), ShaderTagID("LIGHTMODE"));
        if (value != -1 && CompareIgnoringCase(GetShaderTagName(value).c_str(), name) == 0)
            return m_Passes[size_t(i)];
    }
    return nullptr;
}

const ChannelBindings* SubShader::ApplyShadowCasterPass(const PropertySheet* sheet)
{
    return m_ShadowCaster != nullptr ? m_ShadowCaster->ApplyPass(sheet) : nullptr;
}

const ChannelBindings* SubShader::ApplyShadowCollectorPass(const PropertySheet* sheet)
{
    return m_ShadowCollector != nullptr ? m_ShadowCollector->ApplyPass(sheet) : nullptr;
}
} // namespace ShaderScript
