#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Tools/DataBuilder/FieldPatcher.h"

// Builds a player data folder ("mainData", "level%d", "sharedassets%d.assets", "resources.assets")
// from a JSON description. Every object is made through the engine's class registry and factories,
// reset to its class's defaults, given the fields the description names (FieldPatcher, through the
// class's own field walk) and written with the engine's stream write and SerializedFileWriter.
//
// The description:
//
//   {
//     "managers": { "<global manager class>": { <fields> }, ... },
//     "levels": [
//       {
//         "name": "Scenes/First.scene",              // the level's path in BuildSettings (default "Level<i>")
//         "gameObjects": [ <game object>, ... ],       // the scene's hierarchies
//         "objects": [ <object>, ... ],                // level managers and other objects of the level file
//         "assets": [ <object>, ... ]                  // "sharedassets<i>.assets" (prefabs included)
//       }, ...
//     ],
//     "resources": [ <object> with "path": "<resource path>", ... ]   // "resources.assets"
//   }
//
//   <game object>: { "id": label, "name": text, "fields": { <fields> },
//                    "components": [ { "class": name, "id": label, "fields": { <fields> } }, ... ],
//                    "children": [ <game object>, ... ] }
//                  A Transform is added first when the components list none. The game
//                  object is active unless its fields set "m_IsActive" to false. A script
//                  component may add "atlas" or "bitmapFont" (SpriteAtlasBuilder.h).
//   <object>:      { "class": name, "id": label, "name": text, "fields": { <fields> } }; with
//                  "class": "GameObject" it is a <game object>. A Texture2D may add "image":
//                  { "file", "format", "mipmaps" }, its pixels from a PNG or JPEG file
//                  (TextureImporter.h). A Mesh takes its geometry and stored form from "mesh":
//                  a description, an OBJ file or a shape (MeshImporter.h), instead of "fields".
//                  An AnimationClip takes its curves, events and settings from "animation"
//                  (AnimationClipImporter.h), instead of "fields". A Font takes its glyphs from
//                  "font" (FontImporter.h), an AudioClip its sound from "audio" (AudioImporter.h),
//                  a text asset or a shader its text from "scriptFile" (TextAssetImporter.h). These
//                  keys are the description kinds (DescriptionKind.h).
//
// Scripts: the MonoManager's "m_AssemblyNames" makes the builder load the script assemblies, and
// script objects and components are described by their script classes (ScriptAssemblyLoader.h).
//
// Every data folder also gets the project's standard shaders ("Resources/vezer_builtin_extra") and
// the engine's own resource file "vezer default resources" (DefaultResourcesBuilder.h), whose
// objects a description refers to by "#builtin:<name>" (the primitive meshes "#builtin:Cube.fbx", ...).
//
// Field values are described with FieldPatcher; a reference names another object by its "id" label
// (labels beginning with '#' are the builder's own). Level 0's objects live in "mainData" after the
// global managers (local identifier slot + 1, every global manager this program has, with default
// values unless described); level i >= 1 in "level<i-1>". When this program has the classes:
// BuildSettings lists the levels' names, each shared-assets file's PreloadData (local identifier 1)
// lists its assets, and the ResourceManager maps the lower-case resource paths to their objects,
// each unless the description sets that field itself.
//
// Bundles: "bundles": [ { "name": "<file name>", "assets": [ <object>, ... ], ... } ] writes each
// bundle as one web stream file of that name in the data folder (BundleBuilder.h).
//
// Refused, with the description's path: a value the player's consistency check would change when it
// loads the object (a fixed time step outside 1e-4 ... 10, say; game objects and transforms are not
// checked, their checks repair links this builder makes itself); a time scale outside 0 ... 100 (its
// setter's range, which the load does not check); a bare "Component"; a script
// assembly name that is not a plain file name; a script class that the code of the data's game
// assemblies adds to game objects and that gets no script (RuntimeAddedScripts.h); game objects
// nested more than 1000 deep, and JSON nested more than 2064 deep.
//
// The data folder is written as a whole (DataFolderWriter): a failed build leaves it as it was. A
// rebuild replaces every data file of the folder (stale level files go) and keeps its other entries.
struct DataBuildResult
{
    // "<path in the description>: <reason>"; nothing is written when there is one.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // The file names written, in writing order.
    std::vector<std::string> files;
    // Per bundle written, the CRC-32 of its contained files' bytes (what a download may expect).
    std::map<std::string, uint32_t> bundleCrcs;
};

// What the builder needs in a process of its own: the object model's start up to the classes'
// initialise functions (ObjectModelStart.h), with the script host's classes. Idempotent.
void InitializeEngineForDataBuilder();

// Main thread. The objects made are destroyed again before it returns. Relative image files are
// found in sourceFolder (the description's own folder for a description file; empty: the working
// directory).
bool BuildDataFolder(const std::string& descriptionText, const std::string& outputFolder, DataBuildResult& result,
                     const std::string& sourceFolder = std::string());
bool BuildDataFolderFromFile(const std::string& descriptionPath, const std::string& outputFolder, DataBuildResult& result);

// The builder's own pieces, for the files of Tools/DataBuilder.

class Object;
struct BundleBuild;
class BundleBuilder;
struct PendingFields;
struct ScriptClassNames;
typedef ScriptClassNames RuntimeAddedScript;
class ShaderCheck;
class SpriteAtlasBuilder;

// One serialized file to write: its objects by local identifier.
struct FileBuild
{
    std::string name;
    int32_t nextPathId;
    std::vector<std::pair<int32_t, Object*>> objects;
    // Set for a bundle's serialized file, which goes into its web stream instead of the folder.
    const BundleBuild* bundle = nullptr;
    // The name in the data folder when it is not the name objects refer to.
    std::string folderName;
};

// One build: the walk of the description, the table of the objects it makes (their files, labels
// and described fields) and the resolution of the labels that the fields and the written files
// refer to. What the description's sections and kinds hold is read by the builders of each
// (LevelBuilder, ResourcesBuilder, BundleBuilder, DefaultResourcesBuilder, the description kinds
// of DescriptionKind.h), which make their objects through this table.
class DataBuilder : public FieldPatcher::ReferenceResolver, public SerializedFileWriter::ObjectLocator
{
public:
    // The builder's label of a built-in resource by its name in the engine's table.
    static constexpr const char* kBuiltinLabelPrefix = "#builtin:";

    DataBuilder(DataBuildResult& result, std::string sourceFolder);
    ~DataBuilder() override;

    bool Build(const nlohmann::json& description, const std::string& outputFolder);

    bool Resolve(const std::string& label, int pointeeClassID, const std::string& scriptClass, int32_t& instanceID,
                 std::string& error) override;
    // A pointer to a script of the class: a script object (component or asset) of it, or the first
    // script component of it on a labelled game object.
    bool ResolveScript(const std::string& label, const std::string& scriptClass, int32_t& instanceID, std::string& error);
    bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) override;

    // The files this builder writes: "mainData", "level<n>", "sharedassets<n>.assets",
    // "resources.assets", "vezer default resources", "Resources/vezer_builtin_extra" (in the data
    // folder "Resources/"), and the streamed resources of each.
    static bool IsDataFileName(const std::string& name);
    // The label by which the builder itself names an object ("#<instance ID>").
    static std::string InstanceLabel(const Object& object);

    void Error(const std::string& path, const std::string& reason) { m_Errors.push_back(path + ": " + reason); }
    std::vector<std::string>& Errors() { return m_Errors; }
    std::vector<std::string>& Warnings() { return m_Result.warnings; }
    // Where relative files of the description are found.
    const std::string& SourceFolder() const { return m_SourceFolder; }
    // False (with an error for each) when the object holds keys other than the allowed ones.
    bool CheckKeys(const nlohmann::json& value, std::initializer_list<const char*> allowed, const std::string& path);
    bool CheckKeys(const nlohmann::json& value, std::span<const char* const> allowed, const std::string& path);

    FileBuild& NewFile(const std::string& name, int32_t firstPathId);
    FileBuild& MainData() { return *m_MainData; }
    // Puts the object into the file at pathId (0: the file's next one).
    void Place(FileBuild& file, Object& object, int32_t pathId = 0);
    // The class of the name when this program can make its objects; -1 otherwise.
    static int MakeableClass(const char* name);
    // An object of the class, destroyed again with the builder; null when it cannot be made.
    Object* Create(int classID);
    // An object something else made while building (an engine operation's product), destroyed again
    // with the builder like the builder's own.
    void Adopt(Object& object) { m_Created.push_back(&object); }
    // Create, Reset, PostReset, Place.
    Object* Make(int classID, FileBuild& file, int32_t pathId = 0);
    bool SetLabel(Object& object, const nlohmann::json& description, const std::string& path);
    void TakeFields(Object& object, const nlohmann::json& description, const std::string& path);
    void SetName(Object& object, const nlohmann::json& description, const std::string& path);
    // The class named by description["class"] (at path + ".class"), or -1 with an error.
    int ClassOf(const nlohmann::json& description, const std::string& path);
    // The object an <object> description makes in the file (a game object's hierarchy for
    // "class": "GameObject"); null when it makes none.
    Object* BuildEntry(const nlohmann::json& description, FileBuild& file, const std::string& path);

    // The object of a label (the user's, the builder's "#..." ones); null when none has it.
    Object* Labelled(const std::string& label) const;
    // One of the builder's own labels ("#shader:<name>"): the first object given it keeps it.
    void AddBuilderLabel(const std::string& label, Object& object) { m_Labels.try_emplace(label, &object); }
    // "#builtin:<name>" for a built-in resource.
    void AddBuiltinLabel(const std::string& name, Object& object);
    // The global manager of the class; null when this program has none.
    Object* Manager(int classID) const;

    // Field values applied once every object is made, in the order given.
    void AddPending(Object* object, nlohmann::json fields, std::string path);
    // A field the builder fills for a class, unless the description sets it.
    void AddDerivedField(Object* object, const char* field, nlohmann::json value);
    const std::vector<PendingFields>& Pending() const { return m_Pending; }
    // The object's first field values; null when it has none.
    const PendingFields* PendingOf(const Object& object) const;
    PendingFields* PendingOf(const Object& object);
    // A step run once every object is made, before the field values are applied (an import whose
    // values name objects by label).
    void Defer(std::function<void()> step) { m_Deferred.push_back(std::move(step)); }
    // A step run once every field value is applied (a build that reads the objects' values).
    void AfterFields(std::function<void()> step) { m_AfterFields.push_back(std::move(step)); }

    // The script assemblies were loaded: script objects get their classes and instances.
    bool ScriptsLoaded() const { return m_ScriptsLoaded; }
    // The engine's assembly was loaded for the built-in script assets alone.
    bool EngineAssemblyForBuiltinsOnly() const { return m_EngineAssemblyForBuiltinsOnly; }
    ShaderCheck& Shaders() { return *m_Shaders; }
    SpriteAtlasBuilder& Atlases() { return *m_Atlases; }

private:
    void BuildManagers(const nlohmann::json* managers);
    // The scripts of RuntimeAddedScripts, in the first level's shared-assets file, listed in the
    // MonoManager's "m_Scripts" after the description's own.
    void AddRuntimeAddedScripts();
    bool DescribesScript(const RuntimeAddedScript& entry) const;
    void ApplyFields();
    void WriteFiles(const std::string& outputFolder, BundleBuilder& bundles);
    void DestroyCreated();

    DataBuildResult& m_Result;
    std::vector<std::string>& m_Errors;
    std::string m_SourceFolder;
    std::vector<Object*> m_Created;
    // The shaders there were before the build.
    std::set<int> m_ShadersBefore;
    std::vector<std::unique_ptr<FileBuild>> m_Files;
    FileBuild* m_MainData = nullptr;
    std::map<std::string, Object*> m_Labels;
    // "#builtin:" labels with every object of the name (one name, several classes).
    std::multimap<std::string, Object*> m_BuiltinLabels;
    std::map<std::string, std::string> m_LabelPaths;
    std::map<int32_t, std::pair<std::string, int32_t>> m_Locations;
    std::map<int, Object*> m_Managers; // by class ID
    std::vector<PendingFields> m_Pending;
    std::unordered_map<Object*, size_t> m_PendingIndex; // each object's entry in m_Pending
    std::vector<std::function<void()>> m_Deferred;
    std::vector<std::function<void()>> m_AfterFields;
    bool m_ScriptsLoaded = false;
    // The engine's assembly was loaded for the built-in script assets alone: the MonoManager is
    // written without it.
    bool m_EngineAssemblyForBuiltinsOnly = false;
    std::unique_ptr<ShaderCheck> m_Shaders;
    std::unique_ptr<SpriteAtlasBuilder> m_Atlases;
};
