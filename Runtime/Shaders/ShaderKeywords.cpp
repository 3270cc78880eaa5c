/*
 * Hands out keyword numbers by name and switches the matching bits of the global keyword set. The
 * table is made on first use with the built-in names first, and every lookup goes through
 * Register, so merely asking for an unknown name takes up a number.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <map>
#include <memory>
#include <vector>

ShaderKeywordSet gShaderKeywords;

namespace
{
// The position in this list is the keyword's number, so "SPOT" is 0 and "POINT" is 3; inserting or
// reordering names renumbers the ones after.
const char* const kBuiltinKeywords[] = {
    "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF", "SHADOWS_DEPTH",
    "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF",
    "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

struct KeywordTable
{
    std::map<std::string, int> numbers;
    std::vector<std::string> names; // by number
};

std::unique_ptr<KeywordTable>& Table()
{
    static std::unique_ptr<KeywordTable> table;
    return table;
}

int Register(KeywordTable& table, const char* name)
{
    auto found = table.numbers.find(name);
    if (found != table.numbers.end())
        return found->second;
    // Tested after the search, so names already registered are still found in a full table. The
    // new name is not stored, and Enable and Disable ignore the 64 returned.
    if (table.names.size() >= size_t(kMaxShaderKeywords))
        return kMaxShaderKeywords;
    const int number = int(table.names.size());
    table.numbers.emplace(name, number);
    table.names.emplace_back(name);
    return number;
}
} // namespace

void InitShaderKeywords()
{
    std::unique_ptr<KeywordTable>& table = Table();
    if (table != nullptr)
        return;
    table = std::make_unique<KeywordTable>();
    for (const char* name : kBuiltinKeywords)
        Register(*table, name);
}

void CleanupShaderKeywords() { Table().reset(); }

int GetShaderKeyword(const char* name)
{
    InitShaderKeywords();
    return Register(*Table(), name != nullptr ? name : "");
}

std::string GetShaderKeywordName(int keyword)
{
    InitShaderKeywords();
    const KeywordTable& table = *Table();
    return keyword >= 0 && size_t(keyword) < table.names.size() ? table.names[size_t(keyword)] : std::string();
}

void EnableShaderKeyword(const std::string& name) { gShaderKeywords.Enable(GetShaderKeyword(name)); }

void DisableShaderKeyword(const std::string& name) { gShaderKeywords.Disable(GetShaderKeyword(name)); }
