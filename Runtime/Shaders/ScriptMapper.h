#pragma once

// Shaders found by the name their source gives. The ScriptMapper (global manager, slot 4, read from
// "mainData") maps the shaders the game ships with to their names; a name index rebuilt after each
// read answers lookups, with the old names of the built-in shaders mapped to their current ones.
// Shaders that name other shaders (fallbacks, dependencies, used passes) find them through
// FindShaderForParser, from their own dependency list when baked. Main thread.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Shader.h"

#include <map>
#include <string>
#include <vector>

// Shader -> name, ordered by the shader's instance ID; a read keeps the first pair of a shader.
struct NameToObjectMap
{
    DECLARE_SERIALIZE(NameToObjectMap)
    std::map<PPtr<Shader>, std::string> m_ObjectToName;
};

class ScriptMapper : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassScriptMapper;

    ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }

    DECLARE_OBJECT_SERIALIZE()

    // The shader of the name (byte-wise, case-sensitive), else of the current name of an old
    // built-in name; among equal names the last ordinary shader, an engine-made hidden one (hide
    // flags 13) only when it comes first. Null when none resolves.
    Shader* FindShader(const std::string& name);
    // Adds (or renames) a shader's entry.
    void AddShader(Shader& shader, const std::string& name);
    const std::map<PPtr<Shader>, std::string>& GetShaders() const { return m_Shaders.m_ObjectToName; }

private:
    void RebuildNameIndex();
    Shader* ChooseAmong(const std::string& name) const;

    NameToObjectMap m_Shaders;
    std::multimap<std::string, PPtr<Shader>> m_NameIndex;
};

// The manager in slot 4; null while it is not loaded.
ScriptMapper* GetScriptMapperPtr();

// The current name of an old built-in shader name; null for any other name.
const char* FindCurrentShaderName(const std::string& oldName);

// The shader a shader being parsed names. Baked: the first of the dependency list whose parsed name
// is the name (or the current name of an old one); otherwise the ScriptMapper's, then appended to
// the dependency list when not in it. The found shader is parsed first if it needs it; the parser's
// current shader name is kept across. Null when none is found.
Shader* FindShaderForParser(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);

void RegisterScriptMapperClassID();
