/*
 * Keeps process-wide shader state behind plain functions. Tag text passes through one table that
 * numbers each new word, ignoring case, and the resulting integers serve as both keys and values
 * of a tag map. Start-up runs once, until clean-up lowers its flag and allows another run; tag IDs
 * outlive both.
 */
#include "External/ShaderScript/ShaderScriptGlobals.h"

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/Word.h"

#include <climits>
#include <vector>

namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return CompareIgnoringCase(a, b) < 0; }
};

// The two members grow together: an ID is the index of its text in names, so entries must not be
// removed or reordered.
struct TagTable
{
    std::map<std::string, int, CaseInsensitiveLess> ids;
    std::vector<std::string> names;
};

TagTable& Tags()
{
    static TagTable table;
    return table;
}

bool gShaderScriptInitialized = false;
int gGlobalMaximumLOD = INT_MAX;
} // namespace

void InitShaderScript()
{
    if (gShaderScriptInitialized)
        return;
    gShaderScriptInitialized = true;
    gGlobalMaximumLOD = INT_MAX;
    GetGlobalProperties();
    GetDefaultTexEnv(0);
}

void CleanupShaderScript()
{
    GetGlobalProperties().Clear();
    CleanupShaderKeywords();
    gShaderScriptInitialized = false;
}

int ShaderTagID(const std::string& text)
{
    TagTable& table = Tags();
    auto found = table.ids.find(text);
    if (found != table.ids.end())
        return found->second;
    // Taken before the push, so it is the new entry's index: from an empty table "Queue" gets 0,
    // "Transparent" 1, and "QUEUE" finds 0 again.
    const int id = int(table.names.size());
    table.ids.emplace(text, id);
    table.names.push_back(text);
    return id;
}

std::string GetShaderTagName(int id)
{
    const TagTable& table = Tags();
    return id >= 0 && size_t(id) < table.names.size() ? table.names[size_t(id)] : std::string("<unknown tag>");
}

int FindShaderTag(const ShaderTagMap& tags, int name)
{
    auto found = tags.find(name);
    return found != tags.end() ? found->second : -1;
}

int GetGlobalMaximumShaderLOD() { return gGlobalMaximumLOD; }

void SetGlobalMaximumShaderLODValue(int lod) { gGlobalMaximumLOD = lod; }
