#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
class Object;

// The data folder's resources file.
constexpr const char* kResourcesFileName = "resources.assets";

// The description's "resources": [ <object> with "path": "<resource path>", ... ], the objects of
// "resources.assets", and the ResourceManager's table mapping their lower-case paths to them
// (unless the description sets it).
class ResourcesBuilder
{
public:
    // A text asset of the game's language tables (a resource under "Languages/"), with where it is
    // described.
    struct LanguageTable
    {
        Object* asset;
        std::string path;
    };

    explicit ResourcesBuilder(DataBuilder& builder) : m_Builder(builder) {}

    void Build(const nlohmann::json& resources);
    // The ResourceManager's "m_Container", once every object is made.
    void ListResourcePaths();
    const std::vector<LanguageTable>& LanguageTables() const { return m_LanguageTables; }

private:
    DataBuilder& m_Builder;
    std::vector<std::pair<std::string, std::string>> m_ResourcePaths; // (lower-case path, label)
    std::vector<LanguageTable> m_LanguageTables;
};
