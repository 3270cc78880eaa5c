#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
struct FileBuild;

// The description's "levels": each level's game objects and objects in its level file (level 0's
// in "mainData" after the global managers, level i >= 1's in "level<i-1>"), then every level
// manager this program has with the level's "managers" field values; its assets in
// "sharedassets<i>.assets" after the PreloadData (local identifier 1) that lists them; and the
// names in BuildSettings's "levels" and the network manager's prefab table (each unless the description sets that field itself).
class LevelBuilder
{
public:
    explicit LevelBuilder(DataBuilder& builder) : m_Builder(builder) {}

    // The levels (null: none). Without levels the first level's shared-assets file is still
    // written, which the player looks for at start-up.
    void Build(const nlohmann::json* levels);
    // BuildSettings's "levels".
    void ListLevelNames();
    // The NetworkManager's "m_AssetToPrefab": every labelled game object among the levels' assets,
    // under an identity made from its label.
    void ListNetworkPrefabs();

private:
    void BuildLevel(size_t index, const nlohmann::json& level, const std::string& path);
    void BuildLevelManagers(const nlohmann::json* managers, FileBuild& file, const std::string& path);

    DataBuilder& m_Builder;
    std::vector<std::string> m_LevelNames;
    struct Prefab
    {
        std::string label;     // the description's
        std::string reference; // the object's label for a field
        std::string path;
    };
    std::vector<Prefab> m_Prefabs;
};
