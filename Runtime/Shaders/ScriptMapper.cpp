/*
 * Resolves shader names to shader objects, both for general lookups and for the shader parser. The
 * serialised map from shader to name is the source of truth, and the name index is derived from
 * it, so it is rebuilt after a read and after each added shader. A lookup tries the name as given
 * and then, through a fixed table, the current name of a renamed built-in shader. The parser's
 * lookup uses that mapper or, for baked shaders, searches only the dependency list it is handed.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include "External/ShaderScript/ShaderParser.h"

#include <algorithm>

namespace
{
// Old names of the built-in shaders (several begin with a space) and their current names.
const struct
{
    const char* oldName;
    const char* currentName;
} kOldShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

// Every bit of the mask must be set; a shader with only some of them does not count.
bool IsEngineMade(const Shader& shader) { return (shader.GetHideFlags() & kHideAndDontSave) == kHideAndDontSave; }

// The shader parsed if it was waiting for a parse; the parser's current name is kept across.
void MakeSureParsed(Shader& shader) { shader.EnsureParsed(); }
} // namespace

// Exact, case-sensitive match including leading spaces: " Glossy" gives "Specular", while "Glossy"
// gives null. The result points to a string literal, so it never needs freeing.
const char* FindCurrentShaderName(const std::string& oldName)
{
    for (const auto& entry : kOldShaderNames)
        if (oldName == entry.oldName)
            return entry.currentName;
    return nullptr;
}

template<class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
}

IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)

template<class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    // The global-manager base has no fields.
    transfer.Transfer(m_Shaders, "m_Shaders");
    if (transfer.IsReading())
        RebuildNameIndex();
}

// The template bodies live in this source file, so each transfer type used elsewhere needs its
// instantiation here to link.
template void ScriptMapper::Transfer(BinaryWriteTransfer& transfer);
template void ScriptMapper::Transfer(BinaryReadTransfer& transfer);
template void ScriptMapper::Transfer(PPtrRemapTransfer& transfer);
template void ScriptMapper::Transfer(TypeTreeTransfer& transfer);

void ScriptMapper::RebuildNameIndex()
{
    m_NameIndex.clear();
    for (const auto& [shader, name] : m_Shaders.m_ObjectToName)
        m_NameIndex.emplace(name, shader);
}

void ScriptMapper::AddShader(Shader& shader, const std::string& name)
{
    m_Shaders.m_ObjectToName[PPtr<Shader>(&shader)] = name;
    // A full rebuild also drops the entry under a re-registered shader's previous name, which a
    // plain insert would leave behind.
    RebuildNameIndex();
}

// Among shaders sharing a name, the last one that is not engine-made wins; failing that, the first
// engine-made one. With candidates E1, U1, E2, U2 (E engine-made) the result moves from E1 to U1,
// skips E2 and ends at U2.
Shader* ScriptMapper::ChooseAmong(const std::string& name) const
{
    Shader* result = nullptr;
    auto [first, last] = m_NameIndex.equal_range(name);
    for (auto it = first; it != last; ++it)
    {
        // An entry whose object does not resolve is skipped, so it cannot hide a live shader of
        // the same name.
        Shader* shader = it->second.Get();
        if (shader == nullptr)
            continue;
        if (result == nullptr || !IsEngineMade(*shader))
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name)
{
    if (Shader* shader = ChooseAmong(name))
        return shader;
    // Reached only when no live shader has the requested name, so a shader really called
    // "Alpha/Glossy" takes precedence over "Transparent/Specular".
    if (const char* current = FindCurrentShaderName(name))
        return ChooseAmong(current);
    return nullptr;
}

ScriptMapper* GetScriptMapperPtr() { return static_cast<ScriptMapper*>(GetManagerInSlot(kScriptMapperSlot)); }

Shader* FindShaderForParser(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    // Taken as a copy because parsing another shader below may replace the parser's current name.
    const std::string savedName = GetCurrentShaderName();
    Shader* found = nullptr;
    if (baked)
    {
        const char* current = FindCurrentShaderName(name);
        for (const PPtr<Shader>& dependency : dependencies)
        {
            Shader* shader = dependency.Get();
            if (shader == nullptr)
                continue;
            // The comparison uses the name after parsing, so every resolvable dependency up to the
            // match gets parsed.
            MakeSureParsed(*shader);
            const std::string parsedName = shader->GetName();
            // Either name matches in list order, so an earlier dependency with the current name
            // beats a later one with the exact name, unlike in FindShader.
            if (parsedName == name || (current != nullptr && parsedName == current))
            {
                found = shader;
                break;
            }
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapperPtr())
        found = mapper->FindShader(name);
    SetCurrentShaderName(savedName);
    if (found == nullptr)
        return nullptr;
    MakeSureParsed(*found);
    // The parse just above may change the name again, so the earlier restore is not enough.
    SetCurrentShaderName(savedName);
    // Comparing instance IDs lists a shader once however often it is referenced. A baked list is
    // left unchanged.
    if (!baked && std::none_of(dependencies.begin(), dependencies.end(),
                               [&](const PPtr<Shader>& d) { return d.GetInstanceID() == found->GetInstanceID(); }))
        dependencies.push_back(PPtr<Shader>(found));
    return found;
}

void RegisterScriptMapperClassID()
{
    RegisterClassCallbacks(kClassScriptMapper, [] { RegisterEngineClass<ScriptMapper>(); }, nullptr, nullptr, nullptr);
}
