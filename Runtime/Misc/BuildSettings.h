#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

// What the built player holds: its levels in build order, feature flags, the engine version the
// data was built with and the serialization hashes of the engine classes. Global manager in slot
// 11, read from "mainData". Level i's data file is "mainData" for i 0 and "level<i-1>" after it.

// The data file of the global managers and of level 0, in the player's data folder.
constexpr const char* kMainDataFileName = "mainData";

class BuildSettings : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassBuildSettings;

    BuildSettings(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    // Builds the level data file names and the packed version.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    DECLARE_OBJECT_SERIALIZE()

    // The data file of a level; empty out of range.
    std::string GetLevelPath(int index) const;
    // The level's path without folder and extension; empty out of range.
    std::string GetLevelName(int index) const;
    // The first level whose name (see GetLevelName) equals name ignoring ASCII case; -1 when none.
    int FindLevelIndex(const std::string& name) const;
    int GetLevelCount() const { return int(m_LevelFileNames.size()); }
    // 0 for a class without a hash.
    uint32_t GetClassHash(int classID) const;

    // Recorded by the build: level paths (folder, name, extension), the class hashes by class ID.
    std::vector<std::string> levels;
    std::map<int, uint32_t> runtimeClassHashes;
    bool enableDynamicBatching = true;
    bool isEmbedded = false;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    std::string m_Version = "1.6.0";

    // m_Version packed for ordered comparison (ParseVersionString).
    int32_t GetPackedVersion() const { return m_PackedVersion; }

private:
    // Built in AwakeAfterLoad, not serialized.
    std::vector<std::string> m_LevelFileNames;
    int32_t m_PackedVersion;
    // Fields of the record that this player reads and writes back but does not use.
    uint8_t m_ReservedFlags[7] = {0, 0, 0, 0, 0, 0, 0};
    std::string m_ReservedText;
};

// The manager in slot 11; the Ptr form answers none while it is not loaded.
BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

void RegisterBuildSettingsClassID();
