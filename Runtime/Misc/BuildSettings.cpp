/*
 * Turns the serialized build record into what the player asks for at run time: level data files,
 * level names, class hashes and a comparable version. Transfer fills the recorded fields, then
 * AwakeAfterLoad derives the file names and packed version from them, so file lookups and the
 * level count are only meaningful after it. Name lookups read the recorded paths directly.
 */
#include "Runtime/Misc/BuildSettings.h"

#include <cstdio>

#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

// m_Version is declared before m_PackedVersion, so its default text is already set when it is
// parsed here.
BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
    , m_PackedVersion(int32_t(ParseVersionString(m_Version.c_str())))
{
}

void BuildSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    m_LevelFileNames = levels;
    if (m_LevelFileNames.empty())
    {
        // An empty record still gets one level; both lists grow together so that an index means
        // the same level in each.
        m_LevelFileNames.push_back(kMainDataFileName);
        levels.push_back(std::string());
    }
    else
    {
        // Three recorded levels give "mainData", "level0" and "level1": the copied paths only
        // supply the count and are all overwritten.
        m_LevelFileNames[0] = kMainDataFileName;
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i)
            m_LevelFileNames[i] = Format("level%d", int(i - 1));
    }
    // Loading may have replaced m_Version since the constructor packed the default.
    m_PackedVersion = int32_t(ParseVersionString(m_Version.c_str()));
}

std::string BuildSettings::GetLevelPath(int index) const
{
    return index >= 0 && size_t(index) < m_LevelFileNames.size() ? m_LevelFileNames[index] : std::string();
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || size_t(index) >= levels.size())
        return std::string();
    return StripExtension(LastPathComponent(levels[index]));
}

int BuildSettings::FindLevelIndex(const std::string& name) const
{
    for (size_t i = 0; i < levels.size(); ++i)
    {
        if (CompareIgnoringCase(StripExtension(LastPathComponent(levels[i])), name) == 0)
            return int(i);
    }
    return -1;
}

uint32_t BuildSettings::GetClassHash(int classID) const
{
    auto found = runtimeClassHashes.find(classID);
    return found != runtimeClassHashes.end() ? found->second : 0;
}

// The global-manager base has no fields. levels, seven single bytes around the flags, the version text, a text kept as read, the class
// hashes. Only the last flag is followed by an alignment point; the texts align themselves.
template<class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(levels, "levels");
    // The order of these calls is the data layout, for reading and writing alike. Reserved flags 5
    // and 6 therefore stay between their neighbours below instead of joining this loop.
    for (int i = 0; i < 5; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "reservedFlag%d", i);
        transfer.TransferWithTypeString(m_ReservedFlags[i], name, "bool");
    }
    transfer.Transfer(isEmbedded, "isEmbedded");
    transfer.TransferWithTypeString(m_ReservedFlags[5], "reservedFlag5", "bool");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.TransferWithTypeString(m_ReservedFlags[6], "reservedFlag6", "bool");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_ReservedText, "reservedText");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}

IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)

BuildSettings& GetBuildSettings()
{
    // Dereferences without a check, so the manager must be loaded; use the Ptr form when it may
    // not be.
    return *static_cast<BuildSettings*>(GetManagerInSlot(kBuildSettingsSlot));
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerInSlot(kBuildSettingsSlot));
}

void RegisterBuildSettingsClassID()
{
    RegisterClassCallbacks(kClassBuildSettings, [] { RegisterEngineClass<BuildSettings>(); }, nullptr, nullptr, nullptr);
}
