/*
 * Turns the described resources into objects of one data file and records the path under which
 * each can be found. Build makes the objects and collects their paths and language tables;
 * ListResourcePaths then hands the sorted paths to the ResourceManager, so it has to run after
 * Build.
 */
#include "Tools/DataBuilder/ResourcesBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"

using json = nlohmann::json;

namespace
{
// Where the game's language tables live among the resources.
constexpr const char* kLanguageTablesFolder = "Languages/";
} // namespace

void ResourcesBuilder::Build(const json& resources)
{
    if (!resources.is_array())
    {
        m_Builder.Error("resources", "expected an array of resources");
        return;
    }
    // The file is made before any entry is looked at, so an empty array still gives a resources
    // file.
    FileBuild& file = m_Builder.NewFile(kResourcesFileName, 1);
    for (size_t i = 0; i < resources.size(); ++i)
    {
        const std::string path = ElementPath("resources", i);
        const json& entry = resources[i];
        if (!entry.is_object())
        {
            m_Builder.Error(path, "expected an object describing a resource");
            continue;
        }
        auto resourcePath = entry.find("path");
        if (resourcePath == entry.end() || !resourcePath->is_string() || resourcePath->get_ref<const std::string&>().empty())
        {
            m_Builder.Error(path + ".path", "a resource needs its path, a non-empty string");
            continue;
        }
        // The path belongs to the resource table and not to the object, so BuildEntry gets a copy
        // of the entry without it.
        json description = entry;
        description.erase("path");
        if (Object* object = m_Builder.BuildEntry(description, file, path))
        {
            // Only entries that gave an object are recorded, by label rather than by pointer,
            // since the table is written as JSON.
            m_ResourcePaths.push_back({ToLowerCopy(resourcePath->get<std::string>()), DataBuilder::InstanceLabel(*object)});
            // The folder is matched at the start of the path as described, before lowering:
            // "Languages/en" counts, "UI/Languages/en" does not. The script file, when named, is
            // added to the path kept for later messages.
            if (object->IsDerivedFrom(kClassTextAsset) && resourcePath->get_ref<const std::string&>().rfind(kLanguageTablesFolder, 0) == 0)
                m_LanguageTables.push_back({object, path + (entry.contains("scriptFile") && entry["scriptFile"].is_string()
                                                                ? " ('" + entry["scriptFile"].get<std::string>() + "')"
                                                                : "")});
        }
    }
}

void ResourcesBuilder::ListResourcePaths()
{
    if (m_ResourcePaths.empty())
        return;
    Object* resourceManager = m_Builder.Manager(ClassIDOfNameCString("ResourceManager"));
    if (resourceManager == nullptr)
    {
        m_Builder.Warnings().push_back("resources: this program has no ResourceManager; the resources are written without the table of their paths");
        return;
    }
    // The sort is stable, so resources whose lower-case paths are equal stay in description order
    // and the table comes out the same each time.
    std::stable_sort(m_ResourcePaths.begin(), m_ResourcePaths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    json container = json::array();
    for (const auto& [resourcePath, label] : m_ResourcePaths)
        container.push_back(json::array({resourcePath, label}));
    m_Builder.AddDerivedField(resourceManager, "m_Container", container);
}
