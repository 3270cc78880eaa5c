/*
 * Spreads each level of the description over two files, one for its scene objects and level
 * managers and one for its assets with a PreloadData listing them. Build has to run first, because
 * BuildLevel collects the level names and labelled prefabs that ListLevelNames and
 * ListNetworkPrefabs then hand to the global managers as derived fields. Within a level the order
 * counts too: the assets come before the PreloadData, which lists what the shared file holds by
 * then.
 */
#include "Tools/DataBuilder/LevelBuilder.h"

#include <array>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/MurmurHash.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/GameObjectBuilder.h"

using json = nlohmann::json;

namespace
{
// The local identifier of each shared-assets file's PreloadData.
constexpr int32_t kPreloadDataPathId = 1;
} // namespace

void LevelBuilder::Build(const json* levels)
{
    if (levels != nullptr)
    {
        if (!levels->is_array())
            m_Builder.Error("levels", "expected an array of levels");
        else
            for (size_t i = 0; i < levels->size(); ++i)
                BuildLevel(i, (*levels)[i], ElementPath("levels", i));
    }
    // Also true when "levels" is no array, is empty or holds no object, since BuildLevel records a
    // name only for an object.
    if (m_LevelNames.empty())
        m_Builder.NewFile("sharedassets0.assets", kPreloadDataPathId + 1);
}

void LevelBuilder::ListLevelNames()
{
    if (Object* buildSettings = m_Builder.Manager(ClassIDOfNameCString("BuildSettings")))
        m_Builder.AddDerivedField(buildSettings, "levels", m_LevelNames);
}

void LevelBuilder::ListNetworkPrefabs()
{
    Object* networkManager = m_Builder.Manager(ClassIDOfNameCString("NetworkManager"));
    if (networkManager == nullptr || m_Prefabs.empty())
        return;
    // A prefab's asset identity is its label's hash, the same in every build of the description, so
    // that two players built from it name their prefabs alike.
    std::map<std::array<uint32_t, 4>, std::string> seen;
    json table = json::array();
    for (const Prefab& prefab : m_Prefabs)
    {
        // Two 64-bit hashes make the 128 bits, the first serving as the seed of the second. Each
        // is split low half first: a low of 0x1122334455667788 gives 0x55667788, then 0x11223344.
        const uint64_t low = MurmurHash64A(prefab.label.data(), int(prefab.label.size()), 0);
        const uint64_t high = MurmurHash64A(prefab.label.data(), int(prefab.label.size()), low);
        const std::array<uint32_t, 4> words = {uint32_t(low), uint32_t(low >> 32), uint32_t(high), uint32_t(high >> 32)};
        // emplace refuses words already there, whether from the same label given twice or from two
        // labels that collide; the first keeps its row and the later one is left out.
        if (auto [at, added] = seen.emplace(words, prefab.label); !added)
        {
            m_Builder.Error(prefab.path + ".id", "the label '" + prefab.label + "' hashes to the asset identity of '" + at->second + "'");
            continue;
        }
        // One map element as FieldPatcher takes it: a pair of the identity, its four words given
        // in order, and the prefab's label for the pointer.
        table.push_back(json::array({json::array({words[0], words[1], words[2], words[3]}), prefab.reference}));
    }
    m_Builder.AddDerivedField(networkManager, "m_AssetToPrefab", std::move(table));
}

void LevelBuilder::BuildLevelManagers(const json* managers, FileBuild& file, const std::string& path)
{
    if (managers != nullptr && !managers->is_object())
    {
        m_Builder.Error(path, "expected an object of managers by class name");
        // Cleared instead of returning, so the level still gets its managers, with no values from
        // the description.
        managers = nullptr;
    }
    // Every level manager this program has, in slot order, after the level's own objects.
    std::map<int, Object*> made;
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
        if (const int classID = DataBuilder::MakeableClass(ManagerSlotClassName(slot)); classID >= 0)
            if (Object* manager = m_Builder.Make(classID, file))
                made[classID] = manager;
    if (managers == nullptr)
        return;
    for (auto it = managers->begin(); it != managers->end(); ++it)
    {
        const std::string entryPath = path + "." + it.key();
        const int classID = ClassIDOfName(it.key());
        // A class the program knows but that is no level manager is missing from made, so it gets
        // the same error as an unknown name.
        auto manager = classID >= 0 ? made.find(classID) : made.end();
        if (manager == made.end())
        {
            m_Builder.Error(entryPath, "'" + it.key() + "' is not a level manager of this program");
            continue;
        }
        if (!it->is_object())
        {
            m_Builder.Error(entryPath, "expected an object of field values");
            continue;
        }
        m_Builder.AddPending(manager->second, *it, entryPath);
    }
}

void LevelBuilder::BuildLevel(size_t index, const json& level, const std::string& path)
{
    if (!level.is_object())
    {
        m_Builder.Error(path, "expected an object describing a level");
        return;
    }
    m_Builder.CheckKeys(level, {"name", "managers", "gameObjects", "objects", "assets"}, path);
    std::string name = "Level" + std::to_string(index);
    if (auto given = level.find("name"); given != level.end())
    {
        if (given->is_string())
            name = given->get<std::string>();
        else
            m_Builder.Error(path + ".name", "expected a string");
    }
    m_LevelNames.push_back(name);

    // Level 3 goes to "level2" and "sharedassets3.assets". levelFile stays in use after the second
    // NewFile call, which relies on the builder not moving its files.
    FileBuild& levelFile = index == 0 ? m_Builder.MainData() : m_Builder.NewFile(Format("level%d", int(index) - 1), 1);
    FileBuild& sharedFile = m_Builder.NewFile(Format("sharedassets%d.assets", int(index)), kPreloadDataPathId + 1);

    auto list = [&](const char* key, auto build) {
        auto found = level.find(key);
        if (found == level.end())
            return;
        if (!found->is_array())
        {
            m_Builder.Error(path + "." + key, "expected an array");
            return;
        }
        for (size_t i = 0; i < found->size(); ++i)
            build((*found)[i], ElementPath(path + "." + key, i));
    };
    list("gameObjects", [&](const json& entry, const std::string& entryPath) { GameObjectBuilder(m_Builder).Build(entry, levelFile, entryPath); });
    list("objects", [&](const json& entry, const std::string& entryPath) { m_Builder.BuildEntry(entry, levelFile, entryPath); });
    // Only a game object with a text label is noted as a prefab, since the label is what its
    // identity is hashed from.
    list("assets", [&](const json& entry, const std::string& entryPath) {
        Object* object = m_Builder.BuildEntry(entry, sharedFile, entryPath);
        if (object != nullptr && object->IsDerivedFrom(kClassGameObject) && entry.contains("id") && entry["id"].is_string())
            m_Prefabs.push_back({entry["id"].get<std::string>(), DataBuilder::InstanceLabel(*object), entryPath});
    });
    BuildLevelManagers(level.find("managers") != level.end() ? &level["managers"] : nullptr, levelFile, path + ".managers");

    // The shared-assets file's list of what the level needs.
    if (const int preloadClass = DataBuilder::MakeableClass("PreloadData"); preloadClass >= 0)
    {
        // Placed last but under identifier 1, which the 2 passed to NewFile keeps free.
        Object* preload = m_Builder.Create(preloadClass);
        preload->Reset();
        m_Builder.Place(sharedFile, *preload, kPreloadDataPathId);
        json assets = json::array();
        // The PreloadData is itself in the file by now and is skipped. Everything else there is
        // listed, including objects made along with an entry, such as a font's texture.
        for (const auto& [pathId, object] : sharedFile.objects)
            if (object != preload)
                assets.push_back(DataBuilder::InstanceLabel(*object));
        m_Builder.AddDerivedField(preload, "m_Assets", assets);
    }
}
