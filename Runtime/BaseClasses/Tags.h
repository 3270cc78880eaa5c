#pragma once

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeMacros.h"

// The process-wide tag and layer name tables. Every game object carries a 16-bit tag number and a
// layer index 0..31; their names come from the TagManager (manager slot 2), which fills these tables
// from the main data: the built-in tags and layers, then the project's tags (numbered from 20000)
// and layer names (indices 8..31). Empty until the TagManager is read. Main thread only.

constexpr int kLayerCount = 32;
constexpr unsigned kFirstUserTag = 20000;
constexpr unsigned kLastUserTag = 30000;
constexpr int kFirstUserLayer = 8;

enum BuiltinTag
{
    kUntaggedTag = 0,
    kRespawnTag = 1,
    kFinishTag = 2,
    kEditorOnlyTag = 3,
    kMainCameraTag = 5,
    kPlayerTag = 6,
    kGameControllerTag = 7,
};

// Empties the tables, then registers the built-in tags (0, 1, 2, 3, 5, 7, 6) and layers (0, 1, 2, 4).
void ResetTagsAndLayers();
// Inserts name -> number and number -> name; an entry already there is kept and logged.
void AddTagName(unsigned tag, const std::string& name);
// Inserts name -> index and names the layer when it has no name yet; duplicates are logged.
void SetLayerName(int layer, const std::string& name);
// -1 when unknown.
int TagFromName(const std::string& name);
// The empty string when unknown.
std::string NameOfTag(unsigned tag);
// -1 when unknown.
int LayerFromName(const std::string& name);
// Logs "Layer index out of bounds" and answers the empty string outside 0..31.
std::string NameOfLayer(int layer);
// Frees the tables (static clean-up).
void CleanupTagsAndLayers();

// The global manager whose serialized form is the tag and layer tables ("tags", then the 32 layer
// names); it holds no data itself.
class TagManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassTagManager;

    TagManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }

    // The field walk, run by the four transfer operations (Tags.cpp): "tags", "Builtin Layer 0..7", "User Layer 8..31",
    // read into and written from the process-wide tables..
    DECLARE_OBJECT_SERIALIZE()

    // What a stream read leaves: the tables start again from the built-ins, the read tags become
    // 20000, 20001 ... in order, and the names of layers 8..31 are set; the names read for layers
    // 0..7 are ignored.
    static void ApplyReadData(const std::vector<std::string>& tags, const std::string (&layerNames)[kLayerCount]);
    // What a stream write takes: the names of tags 20000..30000 in number order, ending with one
    // empty name (appended unless the last one is already empty), and the 32 layer names.
    static void CollectWriteData(std::vector<std::string>& tags, std::string (&layerNames)[kLayerCount]);
};

void RegisterTagManagerClassID();
