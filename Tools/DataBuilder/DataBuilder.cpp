#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/AnimationClipImporter.h"
#include "Tools/DataBuilder/DescriptionJson.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectModelStart.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderErrors.h"
#include "External/ShaderScript/ShaderParser.h"
#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/AudioImporter.h"
#include "Tools/DataBuilder/BitmapFontBuilder.h"
#include "Tools/DataBuilder/FontImporter.h"
#include "Tools/DataBuilder/DataFolderWriter.h"
#include "Tools/DataBuilder/DefaultResources.h"
#include "Tools/DataBuilder/FieldPatcher.h"
#include "Tools/DataBuilder/MeshImporter.h"
#include "Tools/DataBuilder/RuntimeAddedScripts.h"
#include "Tools/DataBuilder/SpriteAtlasPacker.h"
#include "Tools/DataBuilder/WidgetContentCheck.h"
#include "Tools/DataBuilder/TextureImporter.h"
#include "Tools/DataBuilder/WebStreamWriter.h"

using json = nlohmann::json;

namespace
{
// Local identifiers: the global managers of "mainData" take slot + 1, the shared-assets file's
// PreloadData takes 1.
constexpr int32_t kFirstLevelPathIdInMainData = kFirstLevelManagerSlot + 1;
constexpr int32_t kPreloadDataPathId = 1;
constexpr const char* kResourcesFileName = "resources.assets";
// The project's standard shaders: the file the player finds under this name in the data folder, and
// their sources.
constexpr const char* kBuiltinExtraFolder = "Resources/";
constexpr const char* kBuiltinExtraFileName = "Resources/vezer_builtin_extra";
constexpr const char* kStandardShaderFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/shaders";
// The engine's own resources: written into the data folder under this name (objects refer to the
// file by GetBuiltinResourcePath(), which the player maps to it), and the folder of their shaders.
constexpr const char* kDefaultResourcesFileName = "vezer default resources";
constexpr const char* kDefaultResourceFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources";
// The folder of the other built-in resources' sources (DefaultResources.h), and the builder's label
// of a built-in resource by its name in the engine's table.
constexpr const char* kBuiltinSourceFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin";
constexpr const char* kBuiltinLabelPrefix = "#builtin:";
// Where the game's language tables live among the resources.
constexpr const char* kLanguageTablesFolder = "Languages/";
// The widget fields that name a sprite of the atlas of the widget's own object, and the flipbook's
// frame name prefix.
constexpr const char* kSpriteNameFields[] = {"spriteName", "normalSpriteName", "hoverSpriteName", "pressedSpriteName", "disabledSpriteName"};
constexpr const char* kFramePrefixField = "namePrefix";
// Shader texts are checked for the null renderer, which keeps the programs of every platform.
constexpr int kShaderCheckRenderer = 4;
// The builder's label of a shader by the name its source gives.
constexpr const char* kShaderLabelPrefix = "#shader:";
// Deeper hierarchies are refused: the player walks a hierarchy on its stack (activation,
// destruction), and parts of the description are copied and printed by recursion, so the JSON's
// nesting is bounded too, with room for the levels around the game objects and their fields.
constexpr int kMaxHierarchyDepth = 1000;
// The game's skill field naming the skill prefab cast after the skill.
constexpr const char* kFollowUpSkillField = "followUpSkill";
constexpr int kMaxJsonDepth = 2 * kMaxHierarchyDepth + 64;
// The engine's script assembly, which holds the classes of the built-in script assets.
constexpr const char* kEngineAssemblyName = "VezerEngine.dll";
// This process's managed runtime was started by a build (then later builds may reload its domain).
bool gBuilderStartedRuntime = false;

bool IsDigits(const std::string& text, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The files this builder writes: "mainData", "level<n>", "sharedassets<n>.assets", "resources.assets",
// "vezer default resources", "Resources/vezer_builtin_extra" (in the data folder "Resources/").
bool IsDataFileName(const std::string& name)
{
    // A data file's streamed resources (the streamed audio clips it holds).
    static const std::string kStreamed = ".resS";
    if (name.size() > kStreamed.size() && name.compare(name.size() - kStreamed.size(), kStreamed.size(), kStreamed) == 0)
        return IsDataFileName(name.substr(0, name.size() - kStreamed.size()));
    static const std::string kLevel = "level";
    static const std::string kShared = "sharedassets";
    static const std::string kAssets = ".assets";
    if (name == kMainDataFileName || name == kResourcesFileName || name == kBuiltinExtraFolder || name == kBuiltinExtraFileName ||
        name == kDefaultResourcesFileName)
        return true;
    if (name.compare(0, kLevel.size(), kLevel) == 0)
        return IsDigits(name, kLevel.size(), name.size());
    if (name.size() > kShared.size() + kAssets.size() && name.compare(0, kShared.size(), kShared) == 0 &&
        name.compare(name.size() - kAssets.size(), kAssets.size(), kAssets) == 0)
        return IsDigits(name, kShared.size(), name.size() - kAssets.size());
    return false;
}

// The JSON parser keeps its own stack, but copying, printing and comparing a value recurse: text
// nested deeper than the limit is refused before it is parsed, with the place where it goes too deep.
bool CheckJsonNesting(const std::string& text, int limit, std::string& error)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
            {
                error = Format("the JSON nests arrays and objects more than %d deep (at line %zu, column %zu); game objects may be nested %d deep",
                               limit, line, i - lineStart + 1, kMaxHierarchyDepth);
                return false;
            }
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

// A script assembly name is a file of the data folder's "Managed" folder: a plain file name, or
// empty for an unused slot.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty())
        return true;
    if (name == "." || name == "..")
        return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Indexed(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

std::string Lowercase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A bundle to write: the web stream file and the options it is packed with.
struct BundleBuild
{
    std::string fileName;
    WebStreamOptions options;
    std::string containedName;
};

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

class DataBuilder : public FieldPatcher::ReferenceResolver, public SerializedFileWriter::ObjectLocator
{
public:
    DataBuilder(DataBuildResult& result, std::string sourceFolder)
        : m_Result(result), m_Errors(result.errors), m_SourceFolder(std::move(sourceFolder))
    {
    }
    ~DataBuilder() override { DestroyCreated(); }

    bool Build(const json& description, const std::string& outputFolder);

    bool Resolve(const std::string& label, int pointeeClassID, const std::string& scriptClass, int32_t& instanceID,
                 std::string& error) override;
    // A pointer to a script of the class: a script object (component or asset) of it, or the first
    // script component of it on a labelled game object.
    bool ResolveScript(const std::string& label, const std::string& scriptClass, int32_t& instanceID, std::string& error);
    bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) override;

private:
    struct PendingFields
    {
        Object* object;
        json fields;
        std::string path;
    };

    void Error(const std::string& path, const std::string& reason) { m_Errors.push_back(path + ": " + reason); }
    // False (with an error for each) when the object holds keys other than the allowed ones.
    bool CheckKeys(const json& value, std::initializer_list<const char*> allowed, const std::string& path);
    FileBuild& NewFile(const std::string& name, int32_t firstPathId);
    void Place(FileBuild& file, Object& object, int32_t pathId = 0);
    Object* Create(int classID);
    bool SetLabel(Object& object, const json& description, const std::string& path);
    void TakeFields(Object& object, const json& description, const std::string& path);
    void SetName(Object& object, const json& description, const std::string& path);
    // The class named by description["class"] (at path + ".class"), or -1 with an error.
    int ClassOf(const json& description, const std::string& path);

    void BuildManagers(const json* managers);
    // Starts the managed runtime from the output folder's "Managed" and loads the MonoManager's
    // script assemblies, so that script components get their instances and their script fields
    // can be described. Without assembly names the engine's assembly alone is loaded for the
    // built-in skin (the data still lists none), unless the process runs a managed runtime of
    // another program's (a host embedding the builder), whose scripts a reload would drop.
    void LoadScriptAssemblies(const std::string& outputFolder);
    // False (with an error) when a script assembly name is not a plain file name.
    bool CheckAssemblyNames(const MonoManager& manager, const std::string& path);
    // The scripts of RuntimeAddedScripts, in the first level's shared-assets file, listed in the
    // MonoManager's "m_Scripts" after the description's own.
    void AddRuntimeAddedScripts();
    bool DescribesScript(const RuntimeAddedScript& entry) const;
    void BuildLevel(size_t index, const json& level, const std::string& path);
    // The level managers of this program (render, lightmap and scene settings), with the level's
    // "managers" field values.
    void BuildLevelManagers(const json* managers, FileBuild& file, const std::string& path);
    // The game object with its components and, walked without recursion, its children.
    GameObject* BuildGameObject(const json& description, FileBuild& file, const std::string& path);
    // One game object under parent; its Transform in transform.
    GameObject* BuildOneGameObject(const json& description, Transform* parent, FileBuild& file, const std::string& path, Transform*& transform);
    Object* BuildEntry(const json& description, FileBuild& file, const std::string& path);
    void BuildResources(const json& resources);
    void BuildBundles(const json& bundles);
    // The standard shaders into their own file.
    void BuildStandardShaders();
    // The engine's own resource file, made on first use.
    FileBuild& DefaultResourcesFile();
    // The engine's shaders into it, each at the local identifier of its resource name.
    void BuildDefaultResourceShaders();
    // The other built-in resources (the primitive meshes, ...) from the sources DefaultResources.h lists.
    void BuildDefaultResources();
    // The built-in font with its glyph texture and its material, from one font description.
    void BuildDefaultFont(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    // A built-in script asset (the GUI skin) with its script, from a description of both.
    void BuildDefaultScriptAsset(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    void BuildDefaultScript(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    // The MonoScript of a built-in row, its fields (class, namespace, assembly) read later.
    void PlaceDefaultScript(const BuiltinResourceRow& row, int32_t localID, json fields, const std::string& path);
    void AddBuiltinLabel(const std::string& name, Object& object);
    // Every shader's text parsed; each message is an error naming the shader and its line.
    void CheckShaders();
    // Reads an object's "scriptFile" into its text.
    void TakeScriptFile(Object& object, const json& description, const std::string& path);
    // A sprite atlas component's "atlas" (SpriteAtlasPacker.h): its texture and material made in
    // the component's file, its material, sprite table and units among its fields.
    void BuildSpriteAtlasOf(Object& component, const json& atlas, FileBuild& file, const std::string& path);
    // A bitmap font component's "bitmapFont": { "atlas": <label of the atlas component>,
    // "sprite": <name of a font the atlas renders> } (BitmapFontBuilder.h); its font data and atlas
    // are filled once every atlas is built.
    void TakeBitmapFont(Object& component, const json& font, const std::string& path);
    void FillBitmapFonts();
    // The object an atlas label keys the atlases' tables by: the atlas's game object (or the
    // component when it has none); null when nothing has the label.
    const Object* AtlasKey(const std::string& label) const;
    // Bad widget content fails the build naming where it is: a sprite name (or a flipbook's name
    // prefix) that the widget's atlas lacks, a label's text or a language table's entry holding a
    // character that its bitmap font has no glyph for.
    void CheckWidgetContent();
    void BuildBundle(const json& bundle, const std::string& path);
    // A field the builder fills for a class, unless the description sets it.
    void AddDerivedField(Object* object, const char* field, json value);
    void AddPending(Object* object, json fields, std::string path);
    void ApplyFields();
    // A described value that the player's consistency check would change when it loads the object
    // (a clamp, a repair) is refused, naming the field, the value and what the player would use.
    void RefuseWhatThePlayerWouldChange();
    // Follow-up skills that lead back to a skill of their own chain would be cast forever in battle.
    // A cloth mesh beyond the 16-bit indices, a skinned cloth's coefficients not one per vertex.
    void RefuseClothMesh(const PendingFields& pending);
    void RefuseFollowUpCycles();
    // A script asset whose class its assembly lacks: the player would run without the behaviour.
    void RefuseMissingScripts();
    void WriteFiles(const std::string& outputFolder);
    void DestroyCreated();

    DataBuildResult& m_Result;
    std::vector<std::string>& m_Errors;
    std::vector<Object*> m_Created;
    // The shaders there were before the build.
    std::set<int> m_ShadersBefore;
    std::vector<std::unique_ptr<FileBuild>> m_Files;
    FileBuild* m_MainData = nullptr;
    FileBuild* m_DefaultResources = nullptr;
    std::map<std::string, Object*> m_Labels;
    // The glyph tables of the atlases' fonts, by the atlas's game object and the font's sprite
    // name, and the font components waiting for them.
    std::map<std::pair<const Object*, std::string>, json> m_BitmapFonts;
    struct BitmapFontRequest
    {
        Object* font;
        std::string atlas;
        std::string sprite;
        std::string path;
    };
    std::vector<BitmapFontRequest> m_BitmapFontRequests;
    // Every atlas's sprite names (its fonts' images too), by the key of m_BitmapFonts; each font
    // component's glyph table; and the language tables among the resources (text assets under
    // "Languages/"), with where they are described.
    std::map<const Object*, std::vector<std::string>> m_AtlasSprites;
    std::map<const Object*, const json*> m_FontGlyphs;
    struct LanguageTableResource
    {
        Object* asset;
        std::string path;
    };
    std::vector<LanguageTableResource> m_LanguageTables;
    // "#builtin:" labels with every object of the name (one name, several classes).
    std::multimap<std::string, Object*> m_BuiltinLabels;
    std::map<std::string, std::string> m_LabelPaths;
    std::map<int32_t, std::pair<std::string, int32_t>> m_Locations;
    std::map<int, Object*> m_Managers;  // by class ID
    std::vector<PendingFields> m_Pending;
    struct ClipImport
    {
        AnimationClip* clip;
        json description;
        std::string path;
    };
    std::vector<ClipImport> m_ClipImports;
    std::unordered_map<Object*, size_t> m_PendingIndex; // each object's entry in m_Pending
    std::vector<std::string> m_LevelNames;
    std::vector<std::pair<std::string, std::string>> m_ResourcePaths; // (lower-case path, label)
    bool m_ScriptsLoaded = false;
    // The engine's assembly was loaded for the built-in script assets alone: the MonoManager is
    // written without it.
    bool m_EngineAssemblyForBuiltinsOnly = false;
    std::vector<std::unique_ptr<BundleBuild>> m_Bundles;
    std::string m_SourceFolder; // where relative image files are found
    // Every shader made: the object, its description path and its text.
    struct ShaderBuild
    {
        Shader* shader;
        std::string path;
        std::string text;
    };
    std::vector<ShaderBuild> m_Shaders;
};

bool DataBuilder::CheckKeys(const json& value, std::initializer_list<const char*> allowed, const std::string& path)
{
    bool good = true;
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* key) { return it.key() == key; }) == allowed.end())
        {
            std::string expected;
            for (const char* key : allowed)
                expected += expected.empty() ? std::string(key) : std::string(", ") + key;
            Error(path + "." + it.key(), "unknown key (expected " + expected + ")");
            good = false;
        }
    }
    return good;
}

FileBuild& DataBuilder::NewFile(const std::string& name, int32_t firstPathId)
{
    m_Files.push_back(std::make_unique<FileBuild>(FileBuild{name, firstPathId, {}}));
    return *m_Files.back();
}

void DataBuilder::Place(FileBuild& file, Object& object, int32_t pathId)
{
    if (pathId == 0)
        pathId = file.nextPathId++;
    file.objects.push_back({pathId, &object});
    m_Locations[object.GetInstanceID()] = {file.name, pathId};
    // Every object can be referred to by the builder itself; the user's labels come on top.
    m_Labels["#" + std::to_string(object.GetInstanceID())] = &object;
}

Object* DataBuilder::Create(int classID)
{
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object != nullptr)
        m_Created.push_back(object);
    return object;
}

bool DataBuilder::SetLabel(Object& object, const json& description, const std::string& path)
{
    auto id = description.find("id");
    if (id == description.end())
        return true;
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
    {
        Error(path + ".id", "expected a non-empty string");
        return false;
    }
    const std::string& label = id->get_ref<const std::string&>();
    if (label[0] == '#')
    {
        Error(path + ".id", "labels beginning with '#' are the builder's own");
        return false;
    }
    if (m_Labels.count(label) != 0)
    {
        Error(path + ".id", "the label '" + label + "' is already used at " + m_LabelPaths[label]);
        return false;
    }
    m_Labels[label] = &object;
    m_LabelPaths[label] = path;
    return true;
}

void DataBuilder::TakeFields(Object& object, const json& description, const std::string& path)
{
    auto fields = description.find("fields");
    if (fields == description.end())
        return;
    if (!fields->is_object())
    {
        Error(path + ".fields", "expected an object of field values");
        return;
    }
    AddPending(&object, *fields, path + ".fields");
}

void DataBuilder::SetName(Object& object, const json& description, const std::string& path)
{
    auto name = description.find("name");
    if (name == description.end())
        return;
    if (!name->is_string())
    {
        Error(path + ".name", "expected a string");
        return;
    }
    const std::string& text = name->get_ref<const std::string&>();
    object.SetName(text.c_str());
    if (text != object.GetName())
        Error(path + ".name", "'" + ObjectClassName(&object) + "' objects have no name of their own");
}

int DataBuilder::ClassOf(const json& description, const std::string& path)
{
    auto name = description.find("class");
    if (name == description.end())
    {
        Error(path, "the object has no \"class\"");
        return -1;
    }
    if (!name->is_string())
    {
        Error(path + ".class", "expected the name of a class");
        return -1;
    }
    const std::string& className = name->get_ref<const std::string&>();
    const int classID = ClassIDOfName(className);
    if (classID < 0)
    {
        Error(path + ".class", "unknown class '" + className + "'");
        return -1;
    }
    const ClassRecord* record = GetClassRecord(classID);
    if (record == nullptr || record->factory == nullptr)
    {
        Error(path + ".class", "objects of class '" + className + "' cannot be made (the class is abstract or not built into this program)");
        return -1;
    }
    if (classID == kClassComponent)
    {
        Error(path + ".class", "objects of class 'Component' cannot be made: it is only the base of the component classes (name one derived from it)");
        return -1;
    }
    return classID;
}

void DataBuilder::BuildManagers(const json* managers)
{
    if (managers != nullptr && !managers->is_object())
    {
        Error("managers", "expected an object of managers by class name");
        managers = nullptr;
    }
    // Every global manager this program has, in slot order, at local identifier slot + 1.
    for (int slot = 0; slot < kFirstLevelManagerSlot; ++slot)
    {
        const int classID = ClassIDOfNameCString(ManagerSlotClassName(slot));
        const ClassRecord* record = classID >= 0 ? GetClassRecord(classID) : nullptr;
        if (record == nullptr || record->factory == nullptr)
            continue;
        Object* manager = Create(classID);
        if (manager == nullptr)
            continue;
        manager->Reset();
        manager->PostReset();
        Place(*m_MainData, *manager, slot + 1);
        m_Managers[classID] = manager;
    }
    if (managers == nullptr)
        return;
    for (auto it = managers->begin(); it != managers->end(); ++it)
    {
        const std::string path = "managers." + it.key();
        const int classID = ClassIDOfName(it.key());
        if (classID < 0)
        {
            Error(path, "unknown class '" + it.key() + "'");
            continue;
        }
        auto manager = m_Managers.find(classID);
        if (manager == m_Managers.end())
        {
            Error(path, "'" + it.key() + "' is not a global manager of this program");
            continue;
        }
        if (!it->is_object())
        {
            Error(path, "expected an object of field values");
            continue;
        }
        AddPending(manager->second, *it, path);
    }
}

GameObject* DataBuilder::BuildGameObject(const json& description, FileBuild& file, const std::string& path)
{
    // Depth first, in the order of the description: a game object, its components, then each
    // child's tree in turn.
    struct Entry
    {
        const json* description;
        Transform* parent;
        std::string path;
        int depth;
    };
    std::vector<Entry> stack;
    stack.push_back({&description, nullptr, path, 1});
    GameObject* root = nullptr;
    bool refusedDepth = false;
    while (!stack.empty())
    {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        Transform* transform = nullptr;
        GameObject* gameObject = BuildOneGameObject(*entry.description, entry.parent, file, entry.path, transform);
        if (entry.depth == 1)
            root = gameObject;
        if (gameObject == nullptr)
            continue;
        auto children = entry.description->find("children");
        if (children == entry.description->end())
            continue;
        if (!children->is_array())
        {
            Error(entry.path + ".children", "expected an array of game objects");
            continue;
        }
        if (children->empty())
            continue;
        if (entry.depth >= kMaxHierarchyDepth)
        {
            if (!refusedDepth)
                Error(path, Format("its children are nested more than %d game objects deep; deeper hierarchies are refused", kMaxHierarchyDepth));
            refusedDepth = true;
            continue;
        }
        for (size_t i = children->size(); i-- > 0;)
            stack.push_back({&(*children)[i], transform, Indexed(entry.path + ".children", i), entry.depth + 1});
    }
    return root;
}

GameObject* DataBuilder::BuildOneGameObject(const json& description, Transform* parent, FileBuild& file, const std::string& path, Transform*& transform)
{
    if (!description.is_object())
    {
        Error(path, "expected an object describing a game object");
        return nullptr;
    }
    CheckKeys(description, {"class", "id", "name", "fields", "components", "children"}, path);
    auto* gameObject = static_cast<GameObject*>(Create(kClassGameObject));
    gameObject->Reset();
    Place(file, *gameObject);
    SetLabel(*gameObject, description, path);
    SetName(*gameObject, description, path);
    TakeFields(*gameObject, description, path);
    // Active, as game objects made in the running game are, unless the description says otherwise.
    AddDerivedField(gameObject, "m_IsActive", true);

    // The components, with a Transform first when none is listed.
    const json* components = nullptr;
    if (auto found = description.find("components"); found != description.end())
    {
        if (found->is_array())
            components = &*found;
        else
            Error(path + ".components", "expected an array of components");
    }
    bool listsTransform = false;
    if (components != nullptr)
        for (const json& component : *components)
            if (component.is_object() && component.value("class", json()) == "Transform")
                listsTransform = true;

    transform = nullptr;
    auto attach = [&](int classID) -> Component* {
        auto* component = static_cast<Component*>(Create(classID));
        AddComponentToList(*gameObject, *component);
        component->Reset();
        component->PostReset();
        Place(file, *component);
        return component;
    };
    if (!listsTransform)
        transform = static_cast<Transform*>(attach(kClassTransform));
    if (components != nullptr)
    {
        for (size_t i = 0; i < components->size(); ++i)
        {
            const json& description = (*components)[i];
            const std::string componentPath = Indexed(path + ".components", i);
            if (!description.is_object())
            {
                Error(componentPath, "expected an object describing a component");
                continue;
            }
            CheckKeys(description, {"class", "id", "fields", "atlas", "bitmapFont"}, componentPath);
            const int classID = ClassOf(description, componentPath);
            if (classID < 0)
                continue;
            if (!IsDerivedFromClassID(classID, kClassComponent))
            {
                Error(componentPath + ".class", "'" + ClassNameOfID(classID) + "' is not a component");
                continue;
            }
            if (classID == kClassTransform && transform != nullptr)
            {
                Error(componentPath + ".class", "a game object has one Transform");
                continue;
            }
            Component* component = attach(classID);
            if (classID == kClassTransform)
                transform = static_cast<Transform*>(component);
            SetLabel(*component, description, componentPath);
            TakeFields(*component, description, componentPath);
            if (auto atlas = description.find("atlas"); atlas != description.end())
            {
                if (classID == kClassMonoBehaviour)
                    BuildSpriteAtlasOf(*component, *atlas, file, componentPath + ".atlas");
                else
                    Error(componentPath + ".atlas", "only a script behaviour (a sprite atlas) takes an atlas description");
            }
            if (auto font = description.find("bitmapFont"); font != description.end())
            {
                if (classID == kClassMonoBehaviour)
                    TakeBitmapFont(*component, *font, componentPath + ".bitmapFont");
                else
                    Error(componentPath + ".bitmapFont", "only a script behaviour (a bitmap font) takes a bitmap font description");
            }
        }
    }

    if (parent != nullptr && transform != nullptr && !transform->SetParent(parent, false))
        Error(path, "the game object could not be put under its parent");
    return gameObject;
}

Object* DataBuilder::BuildEntry(const json& description, FileBuild& file, const std::string& path)
{
    if (!description.is_object())
    {
        Error(path, "expected an object describing an object");
        return nullptr;
    }
    if (description.value("class", json()) == "GameObject")
        return BuildGameObject(description, file, path);
    CheckKeys(description, {"class", "id", "name", "fields", "image", "scriptFile", "mesh", "font", "audio", "animation"}, path);
    const int classID = ClassOf(description, path);
    if (classID < 0)
        return nullptr;
    auto audio = description.find("audio");
    if (audio != description.end() && classID != kClassAudioClip)
    {
        Error(path + ".audio", "only an AudioClip takes an audio description");
        return nullptr;
    }
    auto image = description.find("image");
    if (image != description.end() && classID != kClassTexture2D)
    {
        Error(path + ".image", "only a Texture2D takes an image");
        return nullptr;
    }
    auto font = description.find("font");
    if (font != description.end() && classID != kClassFont)
    {
        Error(path + ".font", "only a Font takes a font description");
        return nullptr;
    }
    auto mesh = description.find("mesh");
    if (mesh != description.end() && classID != kClassMesh)
    {
        Error(path + ".mesh", "only a Mesh takes a mesh description");
        return nullptr;
    }
    if (mesh != description.end() && description.contains("fields"))
    {
        Error(path + ".fields", "the mesh description gives the mesh's data and flags");
        return nullptr;
    }
    auto animation = description.find("animation");
    if (animation != description.end() && classID != kClassAnimationClip)
    {
        Error(path + ".animation", "only an AnimationClip takes an animation description");
        return nullptr;
    }
    if (animation != description.end() && description.contains("fields"))
    {
        Error(path + ".fields", "the animation description gives the clip's curves, events and settings");
        return nullptr;
    }
    // A script behaviour on its own is a script asset (of a ScriptableObject class).
    if (IsDerivedFromClassID(classID, kClassComponent) && classID != kClassMonoBehaviour)
    {
        Error(path + ".class", "'" + ClassNameOfID(classID) + "' is a component: list it in a game object's components");
        return nullptr;
    }
    if (IsDerivedFromClassID(classID, kClassGlobalGameManager))
    {
        Error(path + ".class", "'" + ClassNameOfID(classID) + "' is a global manager: describe it under managers");
        return nullptr;
    }
    Object* object = Create(classID);
    if (object == nullptr)
    {
        Error(path + ".class", "the object could not be made");
        return nullptr;
    }
    object->Reset();
    object->PostReset();
    Place(file, *object);
    SetLabel(*object, description, path);
    SetName(*object, description, path);
    if (image != description.end())
    {
        ImportTextureImage(*static_cast<Texture2D*>(object), *image, m_SourceFolder, path + ".image", m_Errors);
        if (auto fields = description.find("fields"); fields != description.end() && fields->is_object())
            for (auto it = fields->begin(); it != fields->end(); ++it)
                if (IsImageDecidedTextureField(it.key()))
                    Error(path + ".fields." + it.key(), "the image decides this field");
    }
    // After every object is made: events and script curves refer to objects by label.
    if (animation != description.end())
        m_ClipImports.push_back({static_cast<AnimationClip*>(object), *animation, path + ".animation"});
    if (mesh != description.end())
        ImportMesh(*static_cast<Mesh*>(object), *mesh, m_SourceFolder, path + ".mesh", m_Errors);
    if (audio != description.end())
    {
        ImportAudioClip(*static_cast<AudioClip*>(object), *audio, m_SourceFolder, path + ".audio", m_Errors);
        if (auto fields = description.find("fields"); fields != description.end() && fields->is_object())
            for (auto it = fields->begin(); it != fields->end(); ++it)
                if (IsAudioDecidedClipField(it.key()))
                    Error(path + ".fields." + it.key(), "the audio description decides this field");
    }
    if (font != description.end())
    {
        // The font's glyph texture is an object of the same file.
        auto* texture = static_cast<Texture2D*>(Create(kClassTexture2D));
        texture->Reset();
        texture->PostReset();
        Place(file, *texture);
        texture->SetName(object->GetName());
        ImportFont(*static_cast<Font*>(object), *texture, *font, m_SourceFolder, path + ".font", m_Errors);
    }
    TakeScriptFile(*object, description, path);
    if (classID == kClassShader)
    {
        // The text from the script file, or from the fields, which are applied later.
        std::string text = static_cast<Shader*>(object)->GetScriptText();
        if (auto fields = description.find("fields"); fields != description.end() && fields->is_object())
            if (auto script = fields->find("m_Script"); script != fields->end() && script->is_string())
                text = script->get<std::string>();
        m_Shaders.push_back({static_cast<Shader*>(object), path, text});
    }
    TakeFields(*object, description, path);
    return object;
}

void DataBuilder::TakeScriptFile(Object& object, const json& description, const std::string& path)
{
    auto file = description.find("scriptFile");
    if (file == description.end())
        return;
    if (!IsDerivedFromClassID(object.GetClassID(), kClassTextAsset))
    {
        Error(path + ".scriptFile", "only a text asset or a shader takes a script file");
        return;
    }
    if (!file->is_string() || file->get_ref<const std::string&>().empty())
    {
        Error(path + ".scriptFile", "expected a file name");
        return;
    }
    if (auto fields = description.find("fields"); fields != description.end() && fields->is_object() && fields->contains("m_Script"))
        Error(path + ".fields.m_Script", "the script file gives the text");
    const std::string& name = file->get_ref<const std::string&>();
    const std::string filePath = name[0] == '/' || m_SourceFolder.empty() ? name : JoinPath(m_SourceFolder, name);
    std::string text;
    if (!ReadTextFile(text, filePath))
    {
        Error(path + ".scriptFile", "'" + filePath + "' could not be read");
        return;
    }
    static_cast<TextAsset&>(object).AssignScriptText(text);
}

void DataBuilder::BuildSpriteAtlasOf(Object& component, const json& atlas, FileBuild& file, const std::string& path)
{
    static const char* const kDecided[] = {"spriteMaterial", "sprites", "units"};
    if (!atlas.is_object())
    {
        Error(path, "expected an object with \"shader\" and \"sprites\"");
        return;
    }
    if (!CheckKeys(atlas, {"shader", "sprites", "fonts"}, path))
        return;
    auto shader = atlas.find("shader");
    if (shader == atlas.end() || !shader->is_string())
    {
        Error(path + ".shader", "expected the label of the sprites' shader");
        return;
    }
    if (auto found = m_PendingIndex.find(&component); found != m_PendingIndex.end())
        for (const char* field : kDecided)
            if (m_Pending[found->second].fields.contains(field))
                Error(path.substr(0, path.size() - 6) + ".fields." + field, "the atlas description decides this field");
    std::vector<AtlasImage> images;
    json sprites;
    if (!ReadAtlasSprites(atlas.value("sprites", json()), m_SourceFolder, path + ".sprites", images, m_Errors))
        return;
    // The fonts' images join the sprites; their glyph tables wait for the fonts that name them.
    std::vector<std::pair<std::string, json>> fonts;
    if (auto list = atlas.find("fonts"); list != atlas.end())
    {
        if (!list->is_array())
        {
            Error(path + ".fonts", "expected a list of bitmap font descriptions");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i)
        {
            const std::string fontPath = Indexed(path + ".fonts", i);
            AtlasImage image;
            json data;
            if (!RenderBitmapFont((*list)[i], m_SourceFolder, fontPath, image, data, m_Errors))
                return;
            for (const AtlasImage& other : images)
                if (other.name == image.name)
                {
                    Error(fontPath + ".name", "the atlas already has a sprite named '" + image.name + "'");
                    return;
                }
            fonts.emplace_back(image.name, std::move(data));
            images.push_back(std::move(image));
        }
    }
    auto* texture = static_cast<Texture2D*>(Create(kClassTexture2D));
    texture->Reset();
    texture->PostReset();
    Place(file, *texture);
    if (!BuildSpriteAtlas(*texture, images, path, sprites, m_Errors))
        return;
    auto* material = static_cast<Material*>(Create(kClassMaterial));
    material->Reset();
    material->PostReset();
    Place(file, *material);
    const std::string textureLabel = "#" + std::to_string(texture->GetInstanceID());
    json materialFields = json::object();
    materialFields["m_Shader"] = *shader;
    materialFields["m_SavedProperties"] = {{"m_TexEnvs", json::array({json::array({json::array({"_MainTex"}),
                                                                                   {{"m_Texture", textureLabel}, {"m_Scale", {1, 1}}, {"m_Offset", {0, 0}}}})})}};
    AddPending(material, std::move(materialFields), path + " (the atlas's material)");
    if (const GameObject* owner = static_cast<Component&>(component).GetGameObjectPtr())
    {
        texture->SetName(owner->GetName());
        material->SetName(owner->GetName());
    }
    AddDerivedField(&component, "spriteMaterial", "#" + std::to_string(material->GetInstanceID()));
    AddDerivedField(&component, "sprites", std::move(sprites));
    AddDerivedField(&component, "units", 0);
    const Object* key = static_cast<Component&>(component).GetGameObjectPtr();
    std::vector<std::string>& names = m_AtlasSprites[key != nullptr ? key : &component];
    for (const AtlasImage& image : images)
        names.push_back(image.name);
    for (auto& [name, data] : fonts)
        m_BitmapFonts[{key != nullptr ? key : &component, name}] = std::move(data);
}

void DataBuilder::TakeBitmapFont(Object& component, const json& font, const std::string& path)
{
    if (!font.is_object())
    {
        Error(path, "expected an object with \"atlas\" and \"sprite\"");
        return;
    }
    if (!CheckKeys(font, {"atlas", "sprite"}, path))
        return;
    auto atlas = font.find("atlas");
    auto sprite = font.find("sprite");
    if (atlas == font.end() || !atlas->is_string())
        Error(path + ".atlas", "expected the label of the atlas that renders the font");
    else if (sprite == font.end() || !sprite->is_string())
        Error(path + ".sprite", "expected the name of a font the atlas renders");
    else
        m_BitmapFontRequests.push_back({&component, atlas->get<std::string>(), sprite->get<std::string>(), path});
}

void DataBuilder::FillBitmapFonts()
{
    for (const BitmapFontRequest& request : m_BitmapFontRequests)
    {
        auto atlas = m_Labels.find(request.atlas);
        if (atlas == m_Labels.end())
        {
            Error(request.path + ".atlas", "no object is labelled '" + request.atlas + "'");
            continue;
        }
        auto data = m_BitmapFonts.find({AtlasKey(request.atlas), request.sprite});
        if (data == m_BitmapFonts.end())
        {
            Error(request.path + ".sprite", "the atlas '" + request.atlas + "' renders no font '" + request.sprite + "'");
            continue;
        }
        if (auto found = m_PendingIndex.find(request.font); found != m_PendingIndex.end())
            for (const char* field : {"fontData", "atlas"})
                if (m_Pending[found->second].fields.contains(field))
                    Error(request.path.substr(0, request.path.size() - 11) + ".fields." + field, "the bitmap font description decides this field");
        m_FontGlyphs[request.font] = &data->second;
        AddDerivedField(request.font, "fontData", data->second);
        AddDerivedField(request.font, "atlas", request.atlas);
    }
}

const Object* DataBuilder::AtlasKey(const std::string& label) const
{
    auto found = m_Labels.find(label);
    if (found == m_Labels.end())
        return nullptr;
    // A label names the atlas component or its game object.
    const Object* key = found->second;
    if (const auto* component = dynamic_cast<const Component*>(key); component != nullptr && component->GetGameObjectPtr() != nullptr)
        key = component->GetGameObjectPtr();
    return key;
}

void DataBuilder::CheckWidgetContent()
{
    auto gameObjectOf = [](const Object* object) -> const GameObject* {
        const auto* component = dynamic_cast<const Component*>(object);
        return component != nullptr ? component->GetGameObjectPtr() : nullptr;
    };
    auto text = [](const json& fields, const char* field) -> const std::string* {
        auto value = fields.find(field);
        return value != fields.end() && value->is_string() && !value->get_ref<const std::string&>().empty() ? &value->get_ref<const std::string&>()
                                                                                                             : nullptr;
    };
    // The atlas each game object's widget draws from.
    std::map<const GameObject*, std::pair<const std::vector<std::string>*, std::string>> atlasOf;
    for (const PendingFields& pending : m_Pending)
        if (pending.fields.is_object())
            if (const std::string* label = text(pending.fields, "atlas"))
                if (auto sprites = m_AtlasSprites.find(AtlasKey(*label)); sprites != m_AtlasSprites.end())
                    atlasOf.emplace(gameObjectOf(pending.object), std::make_pair(&sprites->second, *label));
    // A font component by its label or its game object's.
    auto glyphsOf = [&](const std::string& label) -> const json* {
        auto found = m_Labels.find(label);
        if (found == m_Labels.end())
            return nullptr;
        for (const auto& [font, glyphs] : m_FontGlyphs)
            if (font == found->second || gameObjectOf(font) == found->second)
                return glyphs;
        return nullptr;
    };
    for (const PendingFields& pending : m_Pending)
    {
        if (!pending.fields.is_object() || !pending.object->IsDerivedFrom(kClassMonoBehaviour))
            continue;
        auto atlas = atlasOf.find(gameObjectOf(pending.object));
        if (atlas != atlasOf.end())
        {
            const std::vector<std::string>& names = *atlas->second.first;
            for (const char* field : kSpriteNameFields)
                if (const std::string* name = text(pending.fields, field); name != nullptr && std::find(names.begin(), names.end(), *name) == names.end())
                    Error(pending.path + "." + field, "the atlas '" + atlas->second.second + "' has no sprite '" + *name + "'");
            if (const std::string* prefix = text(pending.fields, kFramePrefixField);
                prefix != nullptr && std::none_of(names.begin(), names.end(), [&](const std::string& name) { return name.rfind(*prefix, 0) == 0; }))
                Error(pending.path + "." + kFramePrefixField, "the atlas '" + atlas->second.second + "' has no sprite whose name starts with '" + *prefix + "'");
        }
        const std::string* font = text(pending.fields, "font");
        const std::string* shown = text(pending.fields, "text");
        if (font == nullptr || shown == nullptr)
            continue;
        if (const json* glyphs = glyphsOf(*font))
            for (uint32_t code : MissingGlyphCodes(*shown, FontGlyphCodes(*glyphs)))
                Error(pending.path + ".text", "the font '" + *font + "' has no glyph for " + DescribeCharacter(code));
    }
    // Every font may show any text of the language tables.
    for (const LanguageTableResource& table : m_LanguageTables)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        if (!ReadLanguageTableEntries(static_cast<const TextAsset*>(table.asset)->GetScriptText(), entries))
            continue;
        for (const BitmapFontRequest& request : m_BitmapFontRequests)
        {
            auto glyphs = m_FontGlyphs.find(request.font);
            if (glyphs == m_FontGlyphs.end())
                continue;
            const std::set<uint32_t> codes = FontGlyphCodes(*glyphs->second);
            for (const auto& [key, value] : entries)
                for (uint32_t code : MissingGlyphCodes(value, codes))
                    Error(table.path + ": the entry \"" + key + "\"", "the font '" + request.sprite + "' of the atlas '" + request.atlas + "' has no glyph for " +
                                                                  DescribeCharacter(code));
        }
    }
}

void DataBuilder::BuildStandardShaders()
{
    std::set<std::string> entries;
    ListFolder(kStandardShaderFolder, entries);
    // Full paths, in name order.
    std::vector<std::string> files;
    for (const std::string& name : entries)
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".shader") == 0)
            files.push_back(name);
    std::sort(files.begin(), files.end());
    if (files.empty())
    {
        Error(kStandardShaderFolder, "no standard shaders were found");
        return;
    }
    FileBuild& file = NewFile(kBuiltinExtraFileName, 1);
    for (const std::string& path : files)
    {
        std::string text;
        if (!ReadTextFile(text, path))
        {
            Error(path, "could not be read");
            continue;
        }
        Object* object = Create(kClassShader);
        object->Reset();
        Place(file, *object);
        static_cast<Shader*>(object)->AssignScriptText(text);
        m_Shaders.push_back({static_cast<Shader*>(object), path, text});
    }
}

FileBuild& DataBuilder::DefaultResourcesFile()
{
    if (m_DefaultResources == nullptr)
    {
        m_DefaultResources = &NewFile(GetBuiltinResourcePath(), 1);
        m_DefaultResources->folderName = kDefaultResourcesFileName;
    }
    return *m_DefaultResources;
}

void DataBuilder::BuildDefaultResourceShaders()
{
    std::set<std::string> entries;
    ListFolder(kDefaultResourceFolder, entries);
    std::vector<std::string> files(entries.begin(), entries.end());
    std::sort(files.begin(), files.end());
    for (const std::string& path : files)
    {
        const std::string name = LastPathComponent(path);
        if (name.size() <= 7 || name.compare(name.size() - 7, 7, ".shader") != 0)
            continue;
        const int32_t localID = FindBuiltinResourceLocalID(name.c_str(), "Shader");
        if (localID == 0)
        {
            Error(path, "is no shader of the built-in resource table");
            continue;
        }
        std::string text;
        if (!ReadTextFile(text, path))
        {
            Error(path, "could not be read");
            continue;
        }
        Object* object = Create(kClassShader);
        object->Reset();
        Place(DefaultResourcesFile(), *object, localID);
        AddBuiltinLabel(name, *object);
        static_cast<Shader*>(object)->AssignScriptText(text);
        m_Shaders.push_back({static_cast<Shader*>(object), path, text});
    }
}

void DataBuilder::BuildDefaultResources()
{
    FileBuild& file = DefaultResourcesFile();
    for (const DefaultResourceSource& source : GetDefaultResourceSources())
    {
        const std::string path = JoinPath(kBuiltinSourceFolder, source.file);
        const BuiltinResourceRow* row = FindBuiltinResourceRow(source.localID);
        const int classID = row != nullptr ? ClassIDOfNameCString(row->className) : -1;
        if (row == nullptr || classID < 0)
        {
            Error(path, Format("local identifier %d is no built-in resource of a class this program has", source.localID));
            continue;
        }
        if (classID == kClassFont)
        {
            BuildDefaultFont(*row, source, path);
            continue;
        }
        if (classID == kClassMonoBehaviour)
        {
            BuildDefaultScriptAsset(*row, source, path);
            continue;
        }
        if (classID == kClassMonoScript)
        {
            BuildDefaultScript(*row, source, path);
            continue;
        }
        Object* object = Create(classID);
        if (object == nullptr)
        {
            Error(path, std::string("a ") + row->className + " could not be made");
            continue;
        }
        object->Reset();
        object->PostReset();
        Place(file, *object, source.localID);
        AddBuiltinLabel(row->name, *object);
        if (classID == kClassMesh)
            ImportMeshFile(*static_cast<Mesh*>(object), path, m_Errors);
        else if (classID == kClassTexture2D)
        {
            static_cast<Texture2D*>(object)->SetName(StripExtension(LastPathComponent(row->name)).c_str());
            ImportTextureImage(*static_cast<Texture2D*>(object), json{{"file", path}, {"format", kTexFormatRGBA32}, {"mipmaps", source.mipmaps}},
                               std::string(), path, m_Errors);
            if (source.clamped)
                static_cast<Texture2D*>(object)->GetSettings().m_WrapMode = kTexWrapClamp;
        }
        else
            Error(path, std::string("the builder makes no ") + row->className + " from a file");
    }
}

void DataBuilder::BuildDefaultScriptAsset(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    // Without the engine's assembly the asset could get no script instance: it is left out (the
    // reason is a warning of its own).
    if (!m_ScriptsLoaded)
        return;
    std::string text, notRead;
    json description;
    if (!ReadTextFile(text, path))
    {
        Error(path, "could not be read");
        return;
    }
    if (!ParseDescriptionJson(text, path, description, notRead))
    {
        m_Errors.push_back(notRead);
        return;
    }
    if (description.is_object() && !CheckKeys(description, {"name", "script", "fields"}, path))
        return;
    const auto name = description.find("name");
    const auto scriptFields = description.find("script");
    const auto fields = description.find("fields");
    const BuiltinResourceRow* scriptRow = FindBuiltinResourceRow(source.scriptLocalID);
    if (!description.is_object() || name == description.end() || !name->is_string() || scriptFields == description.end() ||
        !scriptFields->is_object() || fields == description.end() || !fields->is_object() || scriptRow == nullptr)
    {
        Error(path, "expected a name, the script's fields and the asset's fields");
        return;
    }
    FileBuild& file = DefaultResourcesFile();
    PlaceDefaultScript(*scriptRow, source.scriptLocalID, *scriptFields, path + ".script");

    Object* asset = Create(kClassMonoBehaviour);
    asset->Reset();
    Place(file, *asset, source.localID);
    asset->SetName(name->get<std::string>().c_str());
    AddBuiltinLabel(row.name, *asset);
    json assetFields = *fields;
    assetFields["m_Script"] = kBuiltinLabelPrefix + std::string(scriptRow->name);
    AddPending(asset, std::move(assetFields), path + ".fields");
}

void DataBuilder::PlaceDefaultScript(const BuiltinResourceRow& row, int32_t localID, json fields, const std::string& path)
{
    Object* script = Create(kClassMonoScript);
    script->Reset();
    script->SetName(row.name);
    Place(DefaultResourcesFile(), *script, localID);
    AddBuiltinLabel(row.name, *script);
    AddPending(script, std::move(fields), path);
}

// A script of the engine's assembly that the engine makes components of by class name: its
// fields ("m_ClassName", "m_Namespace", "m_AssemblyName") in a JSON object.
void DataBuilder::BuildDefaultScript(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    std::string text, notRead;
    json fields;
    if (!ReadTextFile(text, path))
    {
        Error(path, "could not be read");
        return;
    }
    if (!ParseDescriptionJson(text, path, fields, notRead))
    {
        m_Errors.push_back(notRead);
        return;
    }
    if (!fields.is_object() || !CheckKeys(fields, {"m_ClassName", "m_Namespace", "m_AssemblyName"}, path))
    {
        if (!fields.is_object())
            Error(path, "expected the script's fields (m_ClassName, m_Namespace, m_AssemblyName)");
        return;
    }
    PlaceDefaultScript(row, source.localID, std::move(fields), path);
}

void DataBuilder::AddBuiltinLabel(const std::string& name, Object& object)
{
    m_Labels.try_emplace(kBuiltinLabelPrefix + name, &object);
    m_BuiltinLabels.emplace(kBuiltinLabelPrefix + name, &object);
}

void DataBuilder::BuildDefaultFont(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    FileBuild& file = DefaultResourcesFile();
    std::string text;
    json description;
    if (!ReadTextFile(text, path) || !(description = json::parse(text, nullptr, false)).is_object())
    {
        Error(path, "expected a font description (JSON object)");
        return;
    }
    auto* font = static_cast<Font*>(Create(kClassFont));
    font->Reset();
    font->PostReset();
    Place(file, *font, source.localID);
    font->SetName(row.name);
    AddBuiltinLabel(row.name, *font);
    auto* texture = static_cast<Texture2D*>(Create(kClassTexture2D));
    texture->Reset();
    texture->PostReset();
    Place(file, *texture, source.textureLocalID);
    texture->SetName(row.name);
    AddBuiltinLabel(row.name, *texture);
    ImportFont(*font, *texture, description, JoinPath(kBuiltinSourceFolder, "fonts"), path, m_Errors);
    // The font's material: its shader over the glyph texture.
    Shader* shader = nullptr;
    if (const BuiltinResourceRow* shaderRow = FindBuiltinResourceRow(source.shaderLocalID))
        if (auto found = m_BuiltinLabels.equal_range(kBuiltinLabelPrefix + std::string(shaderRow->name)); found.first != found.second)
            shader = DynamicObjectCast<Shader>(found.first->second);
    if (shader == nullptr)
    {
        Error(path, "the font shader is not built");
        return;
    }
    auto* material = static_cast<Material*>(Create(kClassMaterial));
    material->Reset();
    material->PostReset();
    Place(file, *material, source.materialLocalID);
    material->SetName(row.name);
    material->SetShader(shader);
    material->GetSavedProperties().GetTexEnv(FastPropertyName("_MainTex")).m_Texture = PPtr<Texture>(texture->GetInstanceID());
    AddBuiltinLabel(row.name, *material);
    font->m_DefaultMaterial = PPtr<Material>(material->GetInstanceID());
}

void DataBuilder::CheckShaders()
{
    json shaders = json::array();
    for (const auto& [shader, path, text] : m_Shaders)
    {
        ShaderErrors errors;
        std::unique_ptr<ParserShader> tree = ParseShaderIntermediate(text.data(), text.size(), kShaderCheckRenderer, errors);
        for (const ShaderError& message : errors)
            if (!message.warning)
                Error(path, Format("line %d: %s", message.line, message.message.c_str()));
        if (tree == nullptr || ShaderErrorsHaveErrors(errors))
            continue;
        // A shader is known by the name its source gives; materials refer to it as "#shader:<name>"
        // (the first shader of a name keeps it).
        if (*shader->NamedObject::GetName() == '\0')
            shader->SetName(tree->name.c_str());
        m_Labels.try_emplace(kShaderLabelPrefix + tree->name, shader);
        shaders.push_back(json::array({"#" + std::to_string(shader->GetInstanceID()), tree->name}));
    }
    if (auto mapper = m_Managers.find(kClassScriptMapper); mapper != m_Managers.end())
        AddDerivedField(mapper->second, "m_Shaders", json{{"m_ObjectToName", shaders}});
}

void DataBuilder::BuildLevelManagers(const json* managers, FileBuild& file, const std::string& path)
{
    if (managers != nullptr && !managers->is_object())
    {
        Error(path, "expected an object of managers by class name");
        managers = nullptr;
    }
    // Every level manager this program has, in slot order, after the level's own objects.
    std::map<int, Object*> made;
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
    {
        const int classID = ClassIDOfNameCString(ManagerSlotClassName(slot));
        const ClassRecord* record = classID >= 0 ? GetClassRecord(classID) : nullptr;
        if (record == nullptr || record->factory == nullptr)
            continue;
        Object* manager = Create(classID);
        if (manager == nullptr)
            continue;
        manager->Reset();
        manager->PostReset();
        Place(file, *manager);
        made[classID] = manager;
    }
    if (managers == nullptr)
        return;
    for (auto it = managers->begin(); it != managers->end(); ++it)
    {
        const std::string entryPath = path + "." + it.key();
        const int classID = ClassIDOfName(it.key());
        auto manager = classID >= 0 ? made.find(classID) : made.end();
        if (manager == made.end())
        {
            Error(entryPath, "'" + it.key() + "' is not a level manager of this program");
            continue;
        }
        if (!it->is_object())
        {
            Error(entryPath, "expected an object of field values");
            continue;
        }
        AddPending(manager->second, *it, entryPath);
    }
}

void DataBuilder::BuildLevel(size_t index, const json& level, const std::string& path)
{
    if (!level.is_object())
    {
        Error(path, "expected an object describing a level");
        return;
    }
    CheckKeys(level, {"name", "managers", "gameObjects", "objects", "assets"}, path);
    std::string name = "Level" + std::to_string(index);
    if (auto given = level.find("name"); given != level.end())
    {
        if (given->is_string())
            name = given->get<std::string>();
        else
            Error(path + ".name", "expected a string");
    }
    m_LevelNames.push_back(name);

    FileBuild& levelFile = index == 0 ? *m_MainData : NewFile(Format("level%d", int(index) - 1), 1);
    FileBuild& sharedFile = NewFile(Format("sharedassets%d.assets", int(index)), kPreloadDataPathId + 1);

    auto list = [&](const char* key, auto build) {
        auto found = level.find(key);
        if (found == level.end())
            return;
        if (!found->is_array())
        {
            Error(path + "." + key, "expected an array");
            return;
        }
        for (size_t i = 0; i < found->size(); ++i)
            build((*found)[i], Indexed(path + "." + key, i));
    };
    list("gameObjects", [&](const json& entry, const std::string& entryPath) { BuildGameObject(entry, levelFile, entryPath); });
    list("objects", [&](const json& entry, const std::string& entryPath) { BuildEntry(entry, levelFile, entryPath); });
    list("assets", [&](const json& entry, const std::string& entryPath) { BuildEntry(entry, sharedFile, entryPath); });
    BuildLevelManagers(level.find("managers") != level.end() ? &level["managers"] : nullptr, levelFile, path + ".managers");

    // The shared-assets file's list of what the level needs.
    const int preloadClass = ClassIDOfNameCString("PreloadData");
    const ClassRecord* record = preloadClass >= 0 ? GetClassRecord(preloadClass) : nullptr;
    if (record != nullptr && record->factory != nullptr)
    {
        Object* preload = Create(preloadClass);
        preload->Reset();
        Place(sharedFile, *preload, kPreloadDataPathId);
        json assets = json::array();
        for (const auto& [pathId, object] : sharedFile.objects)
            if (object != preload)
                assets.push_back("#" + std::to_string(object->GetInstanceID()));
        AddDerivedField(preload, "m_Assets", assets);
    }
}

void DataBuilder::BuildResources(const json& resources)
{
    if (!resources.is_array())
    {
        Error("resources", "expected an array of resources");
        return;
    }
    FileBuild& file = NewFile(kResourcesFileName, 1);
    for (size_t i = 0; i < resources.size(); ++i)
    {
        const std::string path = Indexed("resources", i);
        const json& entry = resources[i];
        if (!entry.is_object())
        {
            Error(path, "expected an object describing a resource");
            continue;
        }
        auto resourcePath = entry.find("path");
        if (resourcePath == entry.end() || !resourcePath->is_string() || resourcePath->get_ref<const std::string&>().empty())
        {
            Error(path + ".path", "a resource needs its path, a non-empty string");
            continue;
        }
        json description = entry;
        description.erase("path");
        if (Object* object = BuildEntry(description, file, path))
        {
            m_ResourcePaths.push_back({Lowercase(resourcePath->get<std::string>()), "#" + std::to_string(object->GetInstanceID())});
            if (object->IsDerivedFrom(kClassTextAsset) && resourcePath->get_ref<const std::string&>().rfind(kLanguageTablesFolder, 0) == 0)
                m_LanguageTables.push_back({object, path + (entry.contains("scriptFile") && entry["scriptFile"].is_string()
                                                                ? " ('" + entry["scriptFile"].get<std::string>() + "')"
                                                                : "")});
        }
    }
}

void DataBuilder::BuildBundles(const json& bundles)
{
    if (!bundles.is_array())
    {
        Error("bundles", "expected an array of bundles");
        return;
    }
    for (size_t i = 0; i < bundles.size(); ++i)
        BuildBundle(bundles[i], Indexed("bundles", i));
}

void DataBuilder::BuildBundle(const json& bundle, const std::string& path)
{
    if (!bundle.is_object())
    {
        Error(path, "expected an object describing a bundle");
        return;
    }
    CheckKeys(bundle, {"name", "form", "assets", "main", "knobs"}, path);
    auto name = bundle.find("name");
    if (name == bundle.end() || !name->is_string() || !IsSinglePathComponent(name->get<std::string>()) || IsDataFileName(name->get<std::string>()))
    {
        Error(path + ".name", "a bundle needs a plain file name that no player data file has");
        return;
    }
    for (const auto& other : m_Bundles)
    {
        if (other->fileName == name->get<std::string>())
        {
            Error(path + ".name", "another bundle has this name");
            return;
        }
    }
    auto build = std::make_unique<BundleBuild>();
    build->fileName = name->get<std::string>();
    const std::string form = bundle.value("form", json("VezerWeb")).is_string() ? bundle.value("form", std::string("VezerWeb")) : std::string();
    if (form != "VezerWeb" && form != "VezerRaw")
    {
        Error(path + ".form", "expected \"VezerWeb\" or \"VezerRaw\"");
        return;
    }
    build->options.compressed = form == "VezerWeb";
    build->containedName = "CAB-" + Lowercase(StripExtension(build->fileName));
    if (auto knobs = bundle.find("knobs"); knobs != bundle.end())
    {
        const std::string knobsPath = path + ".knobs";
        if (!knobs->is_object())
            Error(knobsPath, "expected an object");
        else
        {
            CheckKeys(*knobs, {"fileName", "overlapEntries", "headerPadding", "levelsBeforeStreaming"}, knobsPath);
            if (auto value = knobs->find("fileName"); value != knobs->end() && value->is_string())
                build->containedName = value->get<std::string>();
            if (auto value = knobs->find("overlapEntries"); value != knobs->end() && value->is_boolean())
                build->options.overlapEntries = value->get<bool>();
            if (auto value = knobs->find("headerPadding"); value != knobs->end() && value->is_number_unsigned())
                build->options.headerPadding = uint32_t(std::min<uint64_t>(value->get<uint64_t>(), 1u << 24));
            if (auto value = knobs->find("levelsBeforeStreaming"); value != knobs->end() && value->is_number_integer())
                build->options.levelsBeforeStreaming = int(std::clamp<int64_t>(value->get<int64_t>(), 0, 1 << 20));
        }
    }

    FileBuild& file = NewFile(build->containedName, 2);
    file.bundle = build.get();
    const int bundleClass = ClassIDOfNameCString("AssetBundle");
    AssetBundle* assetBundle = bundleClass >= 0 ? DynamicObjectCast<AssetBundle>(Create(bundleClass)) : nullptr;
    if (assetBundle == nullptr)
    {
        Error(path, "this program has no AssetBundle class");
        return;
    }
    assetBundle->Reset();
    Place(file, *assetBundle, 1);
    assetBundle->SetName(build->fileName.c_str());

    auto assets = bundle.find("assets");
    if (assets == bundle.end() || !assets->is_array())
    {
        Error(path + ".assets", "expected an array of assets");
        return;
    }
    Object* firstAsset = nullptr;
    for (size_t i = 0; i < assets->size(); ++i)
    {
        const std::string assetPath = Indexed(path + ".assets", i);
        json description = (*assets)[i];
        std::string key;
        if (description.is_object())
        {
            if (auto given = description.find("path"); given != description.end())
            {
                if (!given->is_string() || given->get_ref<const std::string&>().empty())
                {
                    Error(assetPath + ".path", "expected a non-empty string");
                    continue;
                }
                key = given->get<std::string>();
                description.erase("path");
            }
            else if (description.contains("name") && description["name"].is_string())
                key = description["name"].get<std::string>();
        }
        const size_t placedBefore = file.objects.size();
        Object* asset = BuildEntry(description, file, assetPath);
        if (asset == nullptr)
            continue;
        if (key.empty())
        {
            Error(assetPath, "an asset of a bundle needs a path or a name");
            continue;
        }
        AssetInfo info;
        info.preloadIndex = int(assetBundle->m_PreloadTable.size());
        for (size_t placed = placedBefore; placed < file.objects.size(); ++placed)
        {
            PPtr<Object> pointer;
            pointer.SetInstanceID(file.objects[placed].second->GetInstanceID());
            assetBundle->m_PreloadTable.push_back(pointer);
        }
        info.preloadSize = int(assetBundle->m_PreloadTable.size()) - info.preloadIndex;
        info.asset.SetInstanceID(asset->GetInstanceID());
        assetBundle->m_Container.emplace(Lowercase(key), info);
        if (firstAsset == nullptr)
        {
            firstAsset = asset;
            assetBundle->m_MainAsset = info;
        }
    }
    if (auto main = bundle.find("main"); main != bundle.end())
    {
        auto found = main->is_string() ? m_Labels.find(main->get<std::string>()) : m_Labels.end();
        if (found == m_Labels.end())
            Error(path + ".main", "expected the label of one of the bundle's assets");
        else
        {
            for (const auto& [key, info] : assetBundle->m_Container)
                if (info.asset.GetInstanceID() == found->second->GetInstanceID())
                    assetBundle->m_MainAsset = info;
        }
    }
    m_Bundles.push_back(std::move(build));
}

void DataBuilder::AddPending(Object* object, json fields, std::string path)
{
    m_PendingIndex.emplace(object, m_Pending.size());
    m_Pending.push_back({object, std::move(fields), std::move(path)});
}

void DataBuilder::AddDerivedField(Object* object, const char* field, json value)
{
    if (auto found = m_PendingIndex.find(object); found != m_PendingIndex.end())
    {
        PendingFields& pending = m_Pending[found->second];
        if (!pending.fields.contains(field))
            pending.fields[field] = std::move(value);
        return;
    }
    json fields = json::object();
    fields[field] = std::move(value);
    AddPending(object, std::move(fields), "(" + ObjectClassName(object) + " made by the builder)");
}

namespace
{
// Why a built-in resource's label has no object: the engine's table does not list the name, lists
// it with other classes only, or the builder writes no source for it yet.
std::string UnwrittenBuiltinResource(const std::string& name, int pointeeClassID)
{
    const std::vector<const BuiltinResourceRow*> rows = FindBuiltinResourceRowsNamed(name.c_str());
    if (rows.empty())
        return "'" + name + "' is no built-in resource";
    std::string classes;
    for (const BuiltinResourceRow* row : rows)
    {
        const int classID = ClassIDOfNameCString(row->className);
        if (pointeeClassID < 0 || (classID >= 0 && IsDerivedFromClassID(classID, pointeeClassID)))
            return Format("the built-in resource '%s' (%s, local identifier %d) is not written into \"%s\"", name.c_str(), row->className,
                          int(row->localID), kDefaultResourcesFileName);
        classes += (classes.empty() ? "" : ", ") + std::string(row->className);
    }
    return "the built-in resource '" + name + "' is a " + classes + ", not a " + ClassNameOfID(pointeeClassID);
}
} // namespace

bool DataBuilder::Resolve(const std::string& label, int pointeeClassID, const std::string& scriptClass, int32_t& instanceID,
                          std::string& error)
{
    if (!scriptClass.empty())
        return ResolveScript(label, scriptClass, instanceID, error);
    // A built-in name may stand for objects of several classes: the one of the pointer's class.
    if (auto [at, end] = m_BuiltinLabels.equal_range(label); pointeeClassID >= 0 && at != end)
    {
        for (; at != end; ++at)
            if (IsDerivedFromClassID(at->second->GetClassID(), pointeeClassID))
            {
                instanceID = at->second->GetInstanceID();
                return true;
            }
        error = UnwrittenBuiltinResource(label.substr(std::strlen(kBuiltinLabelPrefix)), pointeeClassID);
        return false;
    }
    auto found = m_Labels.find(label);
    if (found == m_Labels.end())
    {
        error = label.compare(0, std::strlen(kBuiltinLabelPrefix), kBuiltinLabelPrefix) == 0
                    ? UnwrittenBuiltinResource(label.substr(std::strlen(kBuiltinLabelPrefix)), pointeeClassID)
                    : "no object has the label '" + label + "'";
        return false;
    }
    Object* target = found->second;
    if (pointeeClassID < 0 || IsDerivedFromClassID(target->GetClassID(), pointeeClassID))
    {
        instanceID = target->GetInstanceID();
        return true;
    }
    const std::string& wanted = ClassNameOfID(pointeeClassID);
    if (auto* gameObject = DynamicObjectCast<GameObject>(target); gameObject != nullptr && IsDerivedFromClassID(pointeeClassID, kClassComponent))
    {
        if (Component* component = GetComponentDerived(*gameObject, pointeeClassID))
        {
            instanceID = component->GetInstanceID();
            return true;
        }
        error = "the game object '" + label + "' has no " + wanted;
        return false;
    }
    error = "'" + label + "' is a " + ObjectClassName(target) + ", not a " + wanted;
    return false;
}

namespace
{
// The behaviour's script class is the class of that name or derives from it.
bool IsScriptOfClass(const MonoBehaviour& behaviour, const std::string& className)
{
    for (MonoClass* klass = behaviour.GetClass(); klass != nullptr; klass = ScriptClassParent(klass))
        if (className == ScriptClassName(klass))
            return true;
    return false;
}
} // namespace

bool DataBuilder::ResolveScript(const std::string& label, const std::string& scriptClass, int32_t& instanceID, std::string& error)
{
    auto found = m_Labels.find(label);
    if (found == m_Labels.end())
    {
        error = "no object has the label '" + label + "'";
        return false;
    }
    Object* target = found->second;
    if (auto* behaviour = DynamicObjectCast<MonoBehaviour>(target))
    {
        if (IsScriptOfClass(*behaviour, scriptClass))
        {
            instanceID = behaviour->GetInstanceID();
            return true;
        }
        error = "'" + label + "' is a script of class '" + behaviour->GetScriptClassName() + "', not a " + scriptClass;
        return false;
    }
    if (auto* gameObject = DynamicObjectCast<GameObject>(target))
    {
        // The first script component of the class, as a script's GetComponent finds it.
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (auto* component = DynamicObjectCast<MonoBehaviour>(gameObject->GetComponentAtIndex(i)); component != nullptr && IsScriptOfClass(*component, scriptClass))
            {
                instanceID = component->GetInstanceID();
                return true;
            }
        error = "the game object '" + label + "' has no " + scriptClass + " script";
        return false;
    }
    error = "'" + label + "' is a " + ObjectClassName(target) + ", not a " + scriptClass + " script";
    return false;
}

bool DataBuilder::Locate(int32_t instanceID, std::string& pathName, int32_t& pathId)
{
    auto found = m_Locations.find(instanceID);
    if (found == m_Locations.end())
        return false;
    pathName = found->second.first;
    pathId = found->second.second;
    return true;
}

void DataBuilder::LoadScriptAssemblies(const std::string& outputFolder)
{
    auto found = m_Managers.find(kClassMonoManager);
    if (found == m_Managers.end())
        return;
    auto* manager = static_cast<MonoManager*>(found->second);
    // The assembly names first: the other fields may name objects of the levels, not built yet.
    for (PendingFields& pending : m_Pending)
    {
        if (pending.object != manager || !pending.fields.contains("m_AssemblyNames"))
            continue;
        json names = json::object();
        names["m_AssemblyNames"] = pending.fields["m_AssemblyNames"];
        pending.fields.erase("m_AssemblyNames");
        FieldPatcher(*this).Apply(*manager, names, pending.path, m_Errors);
        if (!CheckAssemblyNames(*manager, pending.path))
            return;
    }
    if (!m_Errors.empty())
        return;
    if (manager->GetAssemblyNames().empty())
    {
        if (GetScriptingRootDomain() != nullptr && !gBuilderStartedRuntime)
        {
            m_Result.warnings.push_back("scripts: this process runs the managed runtime of another program; the built-in GUI skin is not written");
            return;
        }
        manager->SetAssemblyNames({kEngineAssemblyName});
        m_EngineAssemblyForBuiltinsOnly = true;
    }

    // The data folder's own managed assemblies, else those of this build.
    std::string managed = JoinPath(outputFolder, "Managed");
    if (!IsRegularFile(JoinPath(managed, "mscorlib.dll")))
        managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
    if (GetScriptingRootDomain() == nullptr)
    {
        if (!InitializeScriptingRuntime({managed}, managed, 0, nullptr))
        {
            Error("managers.MonoManager", "the managed runtime could not start from " + managed);
            return;
        }
        gBuilderStartedRuntime = true;
        // The builder's own program wiring: its scripts run on the process's host.
        SetScriptingHost(&GetMonoScriptingHost());
        RegisterStrippedInternalCalls();
    }
    // The assembly paths are relative to the folder holding "Managed", as in the player.
    const std::string previous = GetCurrentDirectory();
    SetCurrentDirectory(ParentPath(managed));
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetCurrentDirectory(previous);
    if (manager->GetScriptImage(0) == nullptr)
    {
        Error("managers.MonoManager.m_AssemblyNames", "the engine's script assembly could not be loaded from " + managed);
        return;
    }
    m_ScriptsLoaded = true;
}

bool DataBuilder::CheckAssemblyNames(const MonoManager& manager, const std::string& path)
{
    const std::vector<std::string>& names = manager.GetAssemblyNames();
    bool good = true;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!IsPlainFileName(names[i]))
        {
            Error(Indexed(path + ".m_AssemblyNames", i),
                  "'" + names[i] + "' is not a plain file name: a script assembly is a file of the data folder's \"Managed\" folder");
            good = false;
        }
    }
    return good;
}

bool DataBuilder::DescribesScript(const RuntimeAddedScript& entry) const
{
    auto text = [](const json& fields, const char* key) {
        auto found = fields.find(key);
        return found != fields.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    for (const PendingFields& pending : m_Pending)
        if (pending.object->IsDerivedFrom(kClassMonoScript) && text(pending.fields, "m_ClassName") == entry.className &&
            text(pending.fields, "m_Namespace") == entry.nameSpace && text(pending.fields, "m_AssemblyName") == entry.assemblyName)
            return true;
    return false;
}

void DataBuilder::AddRuntimeAddedScripts()
{
    if (!m_ScriptsLoaded || !m_Errors.empty())
        return;
    auto* manager = static_cast<MonoManager*>(m_Managers.at(kClassMonoManager));
    const std::vector<RuntimeAddedScript> marked = RuntimeAddedScripts(*manager);
    for (const std::string& refusal : UnscriptedRuntimeAdditions(*manager, marked, [this](const RuntimeAddedScript& script) { return DescribesScript(script); }))
        Error("scripts", refusal);
    FileBuild* shared = nullptr;
    for (const std::unique_ptr<FileBuild>& file : m_Files)
        if (file->name == "sharedassets0.assets")
            shared = file.get();
    if (shared == nullptr || !m_Errors.empty())
        return;
    json labels = json::array();
    for (const RuntimeAddedScript& entry : marked)
    {
        if (DescribesScript(entry))
            continue;
        Object* script = Create(kClassMonoScript);
        script->Reset();
        script->SetName(entry.className.c_str());
        Place(*shared, *script);
        json fields = json::object();
        fields["m_ClassName"] = entry.className;
        fields["m_Namespace"] = entry.nameSpace;
        fields["m_AssemblyName"] = entry.assemblyName;
        AddPending(script, std::move(fields), "(the script of " + entry.FullName() + ", added at run time)");
        labels.push_back("#" + std::to_string(script->GetInstanceID()));
    }
    if (labels.empty())
        return;
    if (auto found = m_PendingIndex.find(manager); found != m_PendingIndex.end())
    {
        json& fields = m_Pending[found->second].fields;
        if (auto scripts = fields.find("m_Scripts"); scripts != fields.end())
        {
            // A value that is no list is the description's fault, reported with the fields.
            if (scripts->is_array())
                scripts->insert(scripts->end(), labels.begin(), labels.end());
            return;
        }
    }
    AddDerivedField(manager, "m_Scripts", std::move(labels));
}

void DataBuilder::ApplyFields()
{
    for (const ClipImport& import : m_ClipImports)
        ImportAnimationClip(*import.clip, import.description, import.path, *this, m_Errors);
    FieldPatcher patcher(*this);
    std::vector<const PendingFields*> behaviours;
    for (const PendingFields& pending : m_Pending)
    {
        if (pending.object->IsDerivedFrom(kClassMonoBehaviour))
            behaviours.push_back(&pending);
        else if (!pending.fields.empty())
            patcher.Apply(*pending.object, pending.fields, pending.path, m_Errors);
    }
    // The scripts find their classes by the names just set; a script component then takes its
    // script first, which makes the instance whose fields the rest of its description sets.
    if (m_ScriptsLoaded)
        for (Object* object : m_Created)
            if (MonoScript* script = DynamicObjectCast<MonoScript>(object))
                script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Every behaviour takes its script before any behaviour's fields are set: a field that points
    // at a script of a class finds it by the class of the script.
    std::vector<json> behaviourFields;
    for (const PendingFields* pending : behaviours)
    {
        json& fields = behaviourFields.emplace_back(pending->fields);
        if (auto script = fields.find("m_Script"); script != fields.end())
        {
            // Assigned directly: read back through the patcher, the new instance would look for
            // script fields that the behaviour's data did not have yet.
            int32_t scriptID = 0;
            std::string error;
            if (script->is_string() && !Resolve(script->get<std::string>(), kClassMonoScript, std::string(), scriptID, error))
                Error(pending->path + ".m_Script", error);
            else if (!script->is_string() && !script->is_null())
                Error(pending->path + ".m_Script", "expected the label of a MonoScript, or null");
            else
                static_cast<MonoBehaviour*>(pending->object)->AssignScript(scriptID);
            fields.erase("m_Script");
        }
    }
    for (size_t i = 0; i < behaviours.size(); ++i)
        if (!behaviourFields[i].empty())
            patcher.Apply(*behaviours[i]->object, behaviourFields[i], behaviours[i]->path, m_Errors);
}

void DataBuilder::RefuseWhatThePlayerWouldChange()
{
    for (size_t i = 0; i < m_Pending.size(); ++i)
    {
        const PendingFields& pending = m_Pending[i];
        Object& object = *pending.object;
        // The hierarchy checks repair links this builder makes itself (and compare every pair of a
        // transform's children): they are not run here.
        if (m_PendingIndex[&object] != i || object.IsDerivedFrom(kClassGameObject) || object.IsDerivedFrom(kClassTransform))
            continue;
        dynamic_array<uint8_t> before(kMemSerialization);
        WriteObjectToBuffer(object, before, kTransferObjectCopy);
        object.CheckConsistency();
        dynamic_array<uint8_t> after(kMemSerialization);
        WriteObjectToBuffer(object, after, kTransferObjectCopy);
        FieldPatcher::Change change;
        if (!FieldPatcher::FindChange(object, before, after, change))
            continue;
        const std::string field = change.field.substr(0, change.field.find_first_of(".["));
        if (object.IsDerivedFrom(kClassJoint) && field == "m_ConnectedBody")
        {
            Error(pending.path + ".m_ConnectedBody", "names the joint's own rigidbody: the player would connect the joint to the world instead when it loads it");
            continue;
        }
        const bool described = pending.fields.is_object() && pending.fields.contains(field);
        Error(pending.path + "." + change.field, change.given + " is out of range: the player would change it to " + change.used + " when it loads it" +
                                                     (described ? "" : " (the value was not described: it is the class's default)"));
    }
    // Physics values the player would mend on load (solver count, matrix) or could not simulate (mass).
    for (const PendingFields& pending : m_Pending)
    {
        if (!pending.fields.is_object())
            continue;
        const int classID = pending.object->GetClassID();
        if (classID == kClassPhysicsManager)
        {
            const auto count = pending.fields.find("m_SolverIterationCount");
            if (count != pending.fields.end() && count->is_number() && !(count->get<double>() >= 1.0 && count->get<double>() <= 100.0))
                Error(pending.path + ".m_SolverIterationCount", Format("%g is out of range: the solver iteration count is from 1 to 100", count->get<double>()));
            const auto matrix = pending.fields.find("m_LayerCollisionMatrix");
            if (matrix != pending.fields.end() && matrix->is_array() && matrix->size() != 32)
                Error(pending.path + ".m_LayerCollisionMatrix",
                      Format("holds %d words: the layer collision matrix has one word for each of the 32 layers", int(matrix->size())));
        }
        else if (classID == kClassInteractiveCloth || classID == kClassSkinnedCloth)
            RefuseClothMesh(pending);
        else if (classID == kClassRigidbody)
        {
            const auto mass = pending.fields.find("m_Mass");
            if (mass != pending.fields.end() && mass->is_number() && !(mass->get<double>() > 0.0))
                Error(pending.path + ".m_Mass", Format("%g is not a mass: a rigidbody's mass is above 0", mass->get<double>()));
        }
    }
}

void DataBuilder::RefuseClothMesh(const PendingFields& pending)
{
    // The cloth's mesh: its own for an interactive cloth, its skinned renderer's for a skinned one.
    Mesh* mesh = nullptr;
    bool tearable = false;
    if (auto* interactive = DynamicObjectCast<InteractiveCloth>(pending.object))
    {
        mesh = interactive->GetMeshReference();
        tearable = interactive->GetTearFactor() > 0.0f;
    }
    else if (GameObject* gameObject = static_cast<Component*>(pending.object)->GetGameObjectPtr())
        if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(GetComponentExact(*gameObject, kClassSkinnedMeshRenderer)))
            mesh = renderer->GetSharedMesh();
    if (mesh == nullptr)
        return;
    dynamic_array<Vector3f> welded(kMemPhysics);
    dynamic_array<uint16_t> triangles(kMemPhysics);
    dynamic_array<uint16_t> remap(kMemPhysics);
    if (!ExtractCollisionData(*mesh, welded, triangles, remap))
        return;
    const size_t vertices = welded.size() * (tearable ? 2u : 1u);
    if (vertices > 0xFFFFu)
        Error(pending.path + ".m_Mesh", Format("'%s' gives %d vertices%s: a cloth takes at most 65535", mesh->GetName(), int(vertices),
                                               tearable ? " with room for tearing" : ""));
    auto* skinned = DynamicObjectCast<SkinnedCloth>(pending.object);
    if (skinned != nullptr && pending.fields.is_object() && pending.fields.contains("m_Coefficients") &&
        skinned->GetCoefficients().size() != welded.size())
        Error(pending.path + ".m_Coefficients", Format("holds %d coefficients: the cloth of '%s' has %d vertices, one coefficient each",
                                                       int(skinned->GetCoefficients().size()), mesh->GetName(), int(welded.size())));
}

void DataBuilder::RefuseMissingScripts()
{
    if (!m_ScriptsLoaded || m_EngineAssemblyForBuiltinsOnly)
        return;
    for (const PendingFields& pending : m_Pending)
        if (const MonoScript* script = DynamicObjectCast<MonoScript>(pending.object); script != nullptr && script->GetClass() == nullptr)
        {
            const std::string nameSpace = script->GetNameSpace();
            Error(pending.path + ".m_ClassName", "no script class '" + (nameSpace.empty() ? "" : nameSpace + ".") + script->GetScriptClassName() +
                                                     "' in '" + script->GetAssemblyName() + "'");
        }
}

void DataBuilder::RefuseFollowUpCycles()
{
    // Each prefab's follow-up prefab, with where the description names it; prefabs in description order.
    std::map<GameObject*, std::pair<GameObject*, std::string>> followUp;
    std::vector<GameObject*> order;
    for (const PendingFields& pending : m_Pending)
    {
        if (!pending.object->IsDerivedFrom(kClassMonoBehaviour) || !pending.fields.is_object())
            continue;
        const auto field = pending.fields.find(kFollowUpSkillField);
        if (field == pending.fields.end() || !field->is_string())
            continue;
        const auto label = m_Labels.find(field->get<std::string>());
        if (label == m_Labels.end())
            continue;  // reported where the field is set
        GameObject* to = DynamicObjectCast<GameObject>(label->second);  // another class is reported where the field is set
        GameObject* from = static_cast<Component*>(pending.object)->GetGameObjectPtr();
        if (from == nullptr || to == nullptr || followUp.count(from) != 0)
            continue;
        followUp.emplace(from, std::make_pair(to, pending.path + "." + kFollowUpSkillField));
        order.push_back(from);
    }
    std::set<GameObject*> walked;
    for (GameObject* start : order)
    {
        std::vector<GameObject*> chain;
        GameObject* at = start;
        while (at != nullptr && walked.count(at) == 0 && std::find(chain.begin(), chain.end(), at) == chain.end())
        {
            chain.push_back(at);
            const auto next = followUp.find(at);
            at = next != followUp.end() ? next->second.first : nullptr;
        }
        if (const auto first = std::find(chain.begin(), chain.end(), at); at != nullptr && first != chain.end())
        {
            std::string names;
            for (auto it = first; it != chain.end(); ++it)
                names += "'" + std::string((*it)->GetName()) + "' -> ";
            names += "'" + std::string(at->GetName()) + "'";
            Error(followUp[chain.back()].second, "the follow-up skills come back to a skill of their own chain (" + names +
                                                     "): the battle would cast them forever");
        }
        walked.insert(chain.begin(), chain.end());
    }
}

void DataBuilder::WriteFiles(const std::string& outputFolder)
{
    std::set<std::string> bundleNames;
    for (const auto& bundle : m_Bundles)
        bundleNames.insert(bundle->fileName);
    DataFolderWriter folder;
    if (!folder.Begin(outputFolder, [&](const std::string& name) { return IsDataFileName(name) || bundleNames.count(name) != 0; }, m_Errors))
        return;
    std::vector<std::string> written;
    for (const std::unique_ptr<FileBuild>& file : m_Files)
    {
        SerializedFileWriter writer(this);
        for (const auto& [pathId, object] : file->objects)
            writer.AddObject(pathId, *object);
        // Streamed clips keep their bytes in the file's streamed resource file (not in bundles,
        // whose files have none: their clips carry the bytes).
        const std::string& folderName = file->folderName.empty() ? file->name : file->folderName;
        std::vector<uint8_t> streamed;
        if (file->bundle == nullptr)
            for (const auto& [pathId, object] : file->objects)
                if (object->GetClassID() == kClassAudioClip)
                {
                    auto* clip = static_cast<AudioClip*>(object);
                    if (clip->GetLoadType() != AudioClip::kStreamFromDisc || clip->GetAudioData().empty())
                        continue;
                    clip->SetStreamedResource(folderName + ".resS", uint32_t(streamed.size()), uint32_t(clip->GetAudioData().size()));
                    streamed.insert(streamed.end(), clip->GetAudioData().begin(), clip->GetAudioData().end());
                }
        if (!streamed.empty())
        {
            if (!folder.WriteFile(folderName + ".resS", streamed.data(), streamed.size(), m_Errors))
                return;
            written.push_back(folderName + ".resS");
        }
        dynamic_array<uint8_t> bytes(kMemSerialization);
        if (!writer.WriteToBuffer(bytes))
        {
            Error(file->name, "the file could not be made: an object refers to one that no file holds");
            return;
        }
        if (file->bundle != nullptr)
        {
            // The bundle's web stream, with its one contained file.
            const BundleBuild& bundle = *file->bundle;
            std::vector<WebStreamFile> contained = {{bundle.containedName, std::vector<uint8_t>(bytes.begin(), bytes.end())}};
            std::vector<uint8_t> stream;
            std::string error;
            if (!WriteWebStream(contained, bundle.options, stream, error))
            {
                Error(bundle.fileName, error);
                return;
            }
            if (!folder.WriteFile(bundle.fileName, stream.data(), stream.size(), m_Errors))
                return;
            m_Result.bundleCrcs[bundle.fileName] = Crc32Finish(Crc32Update(Crc32Begin(), bytes.data(), bytes.size()));
            written.push_back(bundle.fileName);
            continue;
        }
        const std::string& fileName = file->folderName.empty() ? file->name : file->folderName;
        if (!folder.WriteFile(fileName, bytes.data(), bytes.size(), m_Errors))
            return;
        written.push_back(fileName);
    }
    if (folder.Commit(m_Errors, m_Result.warnings))
        m_Result.files = written;
}

void DataBuilder::DestroyCreated()
{
    // Made parents first, so destroyed children first: components and children before the game
    // objects that hold them.
    for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
        DestroyObjectNow(*it);
    m_Created.clear();
    // What the objects made on their own: the default shader that a material's reset asks for.
    std::vector<int> shaders;
    FindAllObjectsOfClass(kClassShader, &shaders, false);
    for (int instanceID : shaders)
        if (m_ShadersBefore.count(instanceID) == 0)
            DestroyObjectNow(DereferencePPtr(instanceID));
}

bool DataBuilder::Build(const json& description, const std::string& outputFolder)
{
    if (!description.is_object())
    {
        Error("description", "expected a JSON object with managers, levels and resources");
        return false;
    }
    CheckKeys(description, {"managers", "levels", "resources", "bundles"}, "description");
    std::vector<int> shaders;
    FindAllObjectsOfClass(kClassShader, &shaders, false);
    m_ShadersBefore.insert(shaders.begin(), shaders.end());

    m_MainData = &NewFile(kMainDataFileName, kFirstLevelPathIdInMainData);
    auto managers = description.find("managers");
    BuildManagers(managers != description.end() ? &*managers : nullptr);
    LoadScriptAssemblies(outputFolder);

    if (auto levels = description.find("levels"); levels != description.end())
    {
        if (!levels->is_array())
            Error("levels", "expected an array of levels");
        else
            for (size_t i = 0; i < levels->size(); ++i)
                BuildLevel(i, (*levels)[i], Indexed("levels", i));
    }
    if (m_LevelNames.empty())
        NewFile("sharedassets0.assets", kPreloadDataPathId + 1); // the first level's, looked for at start-up

    AddRuntimeAddedScripts();
    if (auto resources = description.find("resources"); resources != description.end())
        BuildResources(*resources);
    if (auto bundles = description.find("bundles"); bundles != description.end())
        BuildBundles(*bundles);
    FillBitmapFonts();
    BuildStandardShaders();
    BuildDefaultResourceShaders();
    BuildDefaultResources();
    CheckShaders();

    if (auto build = m_Managers.find(ClassIDOfNameCString("BuildSettings")); build != m_Managers.end())
        AddDerivedField(build->second, "levels", m_LevelNames);
    if (!m_ResourcePaths.empty())
    {
        auto resourceManager = m_Managers.find(ClassIDOfNameCString("ResourceManager"));
        if (resourceManager != m_Managers.end())
        {
            std::stable_sort(m_ResourcePaths.begin(), m_ResourcePaths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            json container = json::array();
            for (const auto& [resourcePath, label] : m_ResourcePaths)
                container.push_back(json::array({resourcePath, label}));
            AddDerivedField(resourceManager->second, "m_Container", container);
        }
        else
            m_Result.warnings.push_back("resources: this program has no ResourceManager; the resources are written without the table of their paths");
    }

    if (!m_Errors.empty())
        return false;
    ApplyFields();
    RefuseFollowUpCycles();
    RefuseMissingScripts();
    CheckWidgetContent();
    if (!m_Errors.empty())
        return false;
    RefuseWhatThePlayerWouldChange();
    if (!m_Errors.empty())
        return false;
    if (m_EngineAssemblyForBuiltinsOnly)
        static_cast<MonoManager*>(m_Managers.at(kClassMonoManager))->SetAssemblyNames({});
    WriteFiles(outputFolder);
    return m_Errors.empty();
}
} // namespace

void InitializeEngineForDataBuilder()
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    // The first three stages of the player's start: the builder starts no graphics.
    StartObjectModelStatics();
    RegisterObjectModelClasses(RegisterEngineClasses, RegisterScriptingClasses);
    InitializeObjectModelClasses();
}

bool BuildDataFolder(const std::string& descriptionText, const std::string& outputFolder, DataBuildResult& result,
                     const std::string& sourceFolder)
{
    std::string tooDeep;
    if (!CheckJsonNesting(descriptionText, kMaxJsonDepth, tooDeep))
    {
        result.errors.push_back("description: " + tooDeep);
        return false;
    }
    json description;
    std::string notRead;
    if (!ParseDescriptionJson(descriptionText, "description", description, notRead))
    {
        result.errors.push_back(notRead);
        return false;
    }
    try
    {
        DataBuilder builder(result, sourceFolder);
        return builder.Build(description, outputFolder);
    }
    catch (const json::exception& error)
    {
        // The builder checks every value's kind before it reads it; this is the last line of defence.
        result.errors.push_back(std::string("description: ") + error.what());
        return false;
    }
}

bool BuildDataFolderFromFile(const std::string& descriptionPath, const std::string& outputFolder, DataBuildResult& result)
{
    std::string text;
    if (!ReadTextFile(text, descriptionPath))
    {
        result.errors.push_back(descriptionPath + ": the description could not be read");
        return false;
    }
    const bool built = BuildDataFolder(text, outputFolder, result, ParentPath(descriptionPath));
    // What a reader of the file needs to find the place: the file first.
    for (std::string& error : result.errors)
        error = descriptionPath + ": " + error;
    return built;
}
