/*
 * Decides which subshader a shader uses on each rendering path and takes its queue and projector
 * flag from the active one. ResolveFallback appends copies to the subshader list, PostLoad removes
 * the entries that fail validation, and SelectSubShaders stores indices into what remains. Those
 * indices go stale when the list changes, so selection has to run after the last append or
 * removal. The tag and queue getters read its results.
 */
#include "External/ShaderScript/IntShader.h"

#include "External/ShaderScript/SubShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ShaderScript
{
bool ParseQueueTag(const std::string& text, int& queue)
{
    static const struct
    {
        const char* name;
        int queue;
    } kQueues[] = {{"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (const auto& entry : kQueues)
    {
        const size_t length = std::strlen(entry.name);
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = entry.queue;
            return true;
        }
        // The rest must start with a number: "Geometry+10" gives 2000 + 10 = 2010, while
        // "GeometryX" matches the prefix but yields no digits, so the search goes on and ends in
        // false with queue untouched.
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        errno = 0;
        const long offset = std::strtol(rest, &end, 10);
        if (end == rest)
            continue;
        // Held to the int range: a huge offset neither wraps nor overflows.
        const long long sum = (long long)entry.queue + (long long)offset;
        queue = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int(sum);
        return true;
    }
    return false;
}

IntShader::~IntShader()
{
    ReleasePropertySheet(m_DefaultProperties);
    for (SubShader* subShader : m_SubShaders)
        delete subShader;
}

void IntShader::AddSubShader(SubShader* subShader)
{
    // A null is dropped here because the loops over the list dereference its entries unchecked.
    if (subShader != nullptr)
        m_SubShaders.push_back(subShader);
}

void IntShader::SelectSubShaders()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->AnalyzePasses();
    // The global limit is read only during a selection, so a later change to it has no effect here
    // until the next one.
    const int limit = m_MaximumLOD != -1 ? m_MaximumLOD : GetGlobalMaximumShaderLOD();
    m_ActiveSubShader = -1;
    // Paths run from simplest to most complex, because the check at the end of each round reads
    // the results of the lower ones.
    for (int path = 0; path < kRenderingPathCount; ++path)
    {
        m_PathSubShader[path] = -1;
        for (size_t j = 0; j < m_SubShaders.size(); ++j)
        {
            const SubShader& subShader = *m_SubShaders[j];
            if (subShader.GetLOD() > limit)
                continue;
            // The active subshader is the first one within the limit, whatever paths it serves.
            // With LODs 300, 200, 100 and a limit of 200 it is index 1.
            if (m_ActiveSubShader == -1)
                m_ActiveSubShader = int(j);
            if ((subShader.GetRenderingPathMask() & (1u << path)) != 0)
            {
                m_PathSubShader[path] = int(j);
                break;
            }
        }
        // An earlier subshader serving a simpler path leaves this one to the renderer's fallback.
        if (path >= kPathForward && m_PathSubShader[path] != -1)
            for (int k = 0; k < path; ++k)
                if (m_PathSubShader[k] != -1 && m_PathSubShader[k] < m_PathSubShader[path])
                {
                    m_PathSubShader[path] = -1;
                    break;
                }
    }
    // When every LOD is above the limit, the first subshader still supplies tags and queue, though
    // all paths stay -1. An empty list also gets 0, hence the emptiness test before indexing.
    if (m_ActiveSubShader == -1)
        m_ActiveSubShader = 0;

    static const int queueTag = ShaderTagID("QUEUE");
    static const int ignoreProjectorTag = ShaderTagID("IGNOREPROJECTOR");
    // Both results are reset first, so a missing or unreadable tag leaves the default and not the
    // previous selection's value.
    m_Queue = kDefaultQueue;
    m_IgnoreProjector = false;
    if (m_SubShaders.empty())
        return;
    const ShaderTagMap& tags = m_SubShaders[size_t(m_ActiveSubShader)]->GetTags();
    const int queue = FindShaderTag(tags, queueTag);
    if (queue != -1)
    {
        const std::string text = GetShaderTagName(queue);
        int value = 0;
        if (ParseQueueTag(text, value))
            m_Queue = value;
        else
            ErrorString(("Undefined Queue: '" + text + "'").c_str());
    }
    const int ignore = FindShaderTag(tags, ignoreProjectorTag);
    m_IgnoreProjector = ignore != -1 && CompareIgnoringCase(GetShaderTagName(ignore).c_str(), "true") == 0;
}

void IntShader::SetMaximumLOD(int lod)
{
    if (lod == m_MaximumLOD)
        return;
    m_MaximumLOD = lod;
    SelectSubShaders();
}

int IntShader::GetTag(int name, bool activeOnly) const
{
    if (activeOnly)
    {
        // The index is -1 before the first selection and can lie past the end of an empty or
        // shortened list.
        if (m_ActiveSubShader < 0 || size_t(m_ActiveSubShader) >= m_SubShaders.size())
            return -1;
        return FindShaderTag(m_SubShaders[size_t(m_ActiveSubShader)]->GetTags(), name);
    }
    for (const SubShader* subShader : m_SubShaders)
    {
        const int value = FindShaderTag(subShader->GetTags(), name);
        if (value != -1)
            return value;
    }
    return -1;
}

int IntShader::GetQueueForSubShader(int index) const
{
    if (index < 0 || size_t(index) >= m_SubShaders.size())
        return m_Queue;
    // A subshader without its own queue (-1) takes the one SelectSubShaders derived from the
    // active subshader.
    const int own = m_SubShaders[size_t(index)]->GetQueue();
    return own != -1 ? own : m_Queue;
}

void IntShader::SetDefaultProperties(PropertySheet* sheet)
{
    // Setting the same sheet again must not release the reference that is being kept. Otherwise
    // the caller's reference is taken over without adding one.
    if (sheet == m_DefaultProperties)
        return;
    ReleasePropertySheet(m_DefaultProperties);
    m_DefaultProperties = sheet;
}

PropertySheet* IntShader::MakeProperties() const
{
    return m_DefaultProperties != nullptr ? new PropertySheet(*m_DefaultProperties) : new PropertySheet();
}

const std::string* IntShader::FindDependencyShaderName(const std::string& name) const
{
    for (const auto& [dependency, shader] : m_Dependencies)
        if (dependency == name)
            return &shader;
    return nullptr;
}

void IntShader::ResolveFallback(ShaderLookup* lookup)
{
    if (m_FallbackName.empty())
        return;
    IntShader* fallback = lookup != nullptr ? lookup->FindShader(m_FallbackName) : nullptr;
    // A shader naming itself is refused too, since the loop below would append to the very vector
    // it walks.
    if (fallback == nullptr || fallback == this)
    {
        ConsolePrintf("Shader '%s': fallback shader '%s' not found\n", m_Name.c_str(), m_FallbackName.c_str());
        return;
    }
    // Copies are needed because each shader deletes its own subshaders. Appended last, they lose
    // to the shader's own in selection, which takes the first match.
    for (const SubShader* subShader : fallback->m_SubShaders)
        m_SubShaders.push_back(SubShader::CreateCopy(*subShader));
}

void IntShader::PostLoad(ShaderLookup* lookup)
{
    for (const auto& [dependency, shader] : m_Dependencies)
        if (lookup == nullptr || lookup->FindShader(shader) == nullptr)
            ConsolePrintf("Shader '%s': dependency '%s' shader '%s' not found\n", m_Name.c_str(), dependency.c_str(),
                           shader.c_str());
    // Going backwards keeps the indices of the entries still to be checked valid after an erase.
    for (size_t i = m_SubShaders.size(); i-- > 0;)
        if (!m_SubShaders[i]->ValidatePasses(m_DefaultProperties))
        {
            delete m_SubShaders[i];
            m_SubShaders.erase(m_SubShaders.begin() + std::ptrdiff_t(i));
        }
    for (SubShader* subShader : m_SubShaders)
        subShader->UpdateChannelMask(m_DefaultProperties);
}

void IntShader::ReleaseGpuResources()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->ReleaseGpuResources();
}
} // namespace ShaderScript
