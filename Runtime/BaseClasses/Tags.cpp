/*
 * Holds the process-wide tag and layer names in one heap-allocated TagTables and carries them to
 * and from the TagManager's serialized form. A stream read collects names into locals and ends in
 * ApplyReadData, which restores the built-ins and then adds the user entries through AddTagName
 * and SetLayerName; a write starts with CollectWriteData, which reads the same tables back. The
 * functions that register names go through Tables(), which creates the struct on demand, while the
 * lookups test gTables themselves and answer "unknown" when it is null.
 */
#include "Runtime/BaseClasses/Tags.h"

#include <map>

#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StaticInitList.h"

namespace
{
// Each direction has its own container and keeps its own first entry, so the two can differ after
// a duplicate. Registering "Enemy" as 20000 and again as 20001 leaves tagByName at 20000, while
// nameByTag answers "Enemy" for both numbers.
struct TagTables
{
    std::map<std::string, unsigned> tagByName;
    std::map<unsigned, std::string> nameByTag;
    std::map<std::string, int> layerByName;
    std::string layerNames[kLayerCount];
};

TagTables* gTables = nullptr;

TagTables& Tables()
{
    if (gTables == nullptr)
        gTables = VEZER_NEW(TagTables, kMemResource)();
    return *gTables;
}

// Duplicates are plain log lines carrying the TagManager's instance ID.
void LogDuplicate(const std::string& message)
{
    Object* manager = GetManagerInSlot(kTagManagerSlot);
    LogString(message.c_str(), 0, "", __LINE__, kLogLog, manager != nullptr ? manager->GetInstanceID() : 0);
}
}

void ResetTagsAndLayers()
{
    TagTables& tables = Tables();
    tables.tagByName.clear();
    tables.nameByTag.clear();
    tables.layerByName.clear();
    for (std::string& name : tables.layerNames)
        name.clear();

    AddTagName(kUntaggedTag, "Untagged");
    AddTagName(kRespawnTag, "Respawn");
    AddTagName(kFinishTag, "Finish");
    AddTagName(kEditorOnlyTag, "EditorOnly");
    AddTagName(kMainCameraTag, "MainCamera");
    AddTagName(kGameControllerTag, "GameController");
    AddTagName(kPlayerTag, "Player");

    SetLayerName(0, "Default");
    SetLayerName(1, "TransparentFX");
    SetLayerName(2, "Ignore Raycast");
    SetLayerName(4, "Water");
}

void AddTagName(unsigned tag, const std::string& name)
{
    TagTables& tables = Tables();
    // Unnamed slots share the empty name, so a repeated empty name fails to insert without a log
    // line.
    if (!tables.tagByName.emplace(name, tag).second && !name.empty())
        LogDuplicate("Default GameObject Tag: " + name + " already registered");
    if (!tables.nameByTag.emplace(tag, name).second)
        LogDuplicate("Default GameObject Tag for name: " + name + " already registered");
}

void SetLayerName(int layer, const std::string& name)
{
    if (layer < 0 || layer >= kLayerCount)
        return;
    TagTables& tables = Tables();
    if (!tables.layerByName.emplace(name, layer).second && !name.empty())
        LogDuplicate("Default GameObject BitMask: " + name + " already registered");
    // The first name of a layer stays. After a reset, SetLayerName(4, "Lava") makes "Lava" find
    // layer 4, but layerNames[4] remains "Water" and the clash is logged.
    if (tables.layerNames[layer].empty())
        tables.layerNames[layer] = name;
    else
        LogDuplicate("Default GameObject BitMask for name: " + name + " already registered");
}

int TagFromName(const std::string& name)
{
    if (gTables == nullptr)
        return -1;
    auto it = gTables->tagByName.find(name);
    // 0 is a real tag (Untagged), so callers must compare with -1 and not test for zero.
    return it != gTables->tagByName.end() ? int(it->second) : -1;
}

std::string NameOfTag(unsigned tag)
{
    if (gTables == nullptr)
        return std::string();
    auto it = gTables->nameByTag.find(tag);
    return it != gTables->nameByTag.end() ? it->second : std::string();
}

int LayerFromName(const std::string& name)
{
    if (gTables == nullptr)
        return -1;
    auto it = gTables->layerByName.find(name);
    return it != gTables->layerByName.end() ? it->second : -1;
}

std::string NameOfLayer(int layer)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        LogString("Layer index out of bounds", 0, "", __LINE__, kLogError, 0);
        return std::string();
    }
    return gTables != nullptr ? gTables->layerNames[layer] : std::string();
}

void CleanupTagsAndLayers()
{
    VEZER_DELETE(gTables, kMemResource);
    // With the pointer null, later lookups answer "unknown" and a later Tables() call builds new
    // tables.
    gTables = nullptr;
}

// The tables are created empty with the engine statics; the TagManager's read fills them.
static StaticInitAndCleanupRegistration s_TagTablesRegistration([] { Tables(); }, &CleanupTagsAndLayers);

void TagManager::ApplyReadData(const std::vector<std::string>& tags, const std::string (&layerNames)[kLayerCount])
{
    // Without the reset a second read would collide with the names of the first, and the old ones
    // would win.
    ResetTagsAndLayers();
    // The position gives the number: tags[2] becomes 20002. Empty names are registered too, so the
    // tags after them keep their numbers.
    for (size_t i = 0; i < tags.size(); ++i)
        AddTagName(kFirstUserTag + unsigned(i), tags[i]);
    for (int layer = kFirstUserLayer; layer < kLayerCount; ++layer)
        SetLayerName(layer, layerNames[layer]);
}

void TagManager::CollectWriteData(std::vector<std::string>& tags, std::string (&layerNames)[kLayerCount])
{
    tags.clear();
    if (gTables != nullptr)
    {
        // The map is ordered by number, so the walk starts past the built-ins and yields the tags
        // in order. Names alone are written; a tag's number survives as its position in the list.
        for (auto it = gTables->nameByTag.lower_bound(kFirstUserTag); it != gTables->nameByTag.end() && it->first <= kLastUserTag; ++it)
            tags.push_back(it->second);
    }
    // {"Enemy"} is written as {"Enemy", ""}. Reading that back registers 20001 with an empty name,
    // and the next write finds the empty ending in place, so the list does not grow with each
    // round trip.
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
    for (int layer = 0; layer < kLayerCount; ++layer)
        layerNames[layer] = NameOfLayer(layer);
}

void RegisterTagManagerClassID()
{
    RegisterClassCallbacks(kClassTagManager, [] { RegisterEngineClass<TagManager>(); }, nullptr, nullptr, nullptr);
}

IMPLEMENT_OBJECT_SERIALIZE(TagManager)

template<class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    static const std::vector<std::string> kLayerFieldNames = [] {
        std::vector<std::string> names;
        for (int layer = 0; layer < kLayerCount; ++layer)
            names.push_back((layer < kFirstUserLayer ? "Builtin Layer " : "User Layer ") + std::to_string(layer));
        return names;
    }();
    std::vector<std::string> tags;
    std::string layerNames[kLayerCount];
    // The tables are gathered before the fields are walked and replaced after the last one is
    // read, so the walk itself works on the two locals alone.
    if (transfer.IsWriting())
        CollectWriteData(tags, layerNames);
    transfer.Transfer(tags, "tags", 0x800);
    for (int layer = 0; layer < kLayerCount; ++layer)
        transfer.Transfer(layerNames[layer], kLayerFieldNames[layer].c_str(), layer < kFirstUserLayer ? 0x10 : 0);
    if (transfer.IsReading())
        ApplyReadData(tags, layerNames);
}
