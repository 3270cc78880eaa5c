/*
 * Builds a player data folder from a JSON description by making real engine objects and
 * serialising them. Objects are first created, labelled and placed in a FileBuild, while their
 * field values wait as JSON in m_Pending, because a field may name an object that is made later.
 * ApplyFields then resolves the labels and sets the values, checks run over the finished objects,
 * and WriteFiles writes them out. Errors gather in the shared result and are tested between these
 * phases, so one run can report many mistakes and nothing is written once one is known. The
 * objects live until the DataBuilder is destroyed.
 */
#include "Tools/DataBuilder/DataBuilder.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectModelStart.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/BundleBuilder.h"
#include "Tools/DataBuilder/DataFolderWriter.h"
#include "Tools/DataBuilder/DefaultResourcesBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/DescriptionKind.h"
#include "Tools/DataBuilder/GameObjectBuilder.h"
#include "Tools/DataBuilder/LevelBuilder.h"
#include "Tools/DataBuilder/PendingFields.h"
#include "Tools/DataBuilder/RefusalChecks.h"
#include "Tools/DataBuilder/ResourcesBuilder.h"
#include "Tools/DataBuilder/RuntimeAddedScripts.h"
#include "Tools/DataBuilder/ScriptAssemblyLoader.h"
#include "Tools/DataBuilder/ShaderCheck.h"
#include "Tools/DataBuilder/SpriteAtlasBuilder.h"
#include "Tools/DataBuilder/WidgetContentCheck.h"

using json = nlohmann::json;

namespace
{
// Local identifiers: the global managers of "mainData" take slot + 1.
constexpr int32_t kFirstLevelPathIdInMainData = kFirstLevelManagerSlot + 1;
// Deeper JSON is refused: copying, printing and comparing a value recurse. The bound leaves room for
// the levels around the game objects and their fields.
constexpr int kMaxJsonDepth = 2 * kMaxHierarchyDepth + 64;

// True for a non-empty run of decimal digits in [begin, end). The empty range is refused, so that
// "level" without a number is not taken for a level file.
bool IsDigits(const std::string& text, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}
} // namespace

// Decides which names belong to the player's data. WriteFiles uses it to recognise the builder's
// files in the output folder, and BundleBuilder to keep bundles from taking such a name.
bool DataBuilder::IsDataFileName(const std::string& name)
{
    // A data file's streamed resources (the streamed audio clips it holds).
    static const std::string kStreamed = ".resS";
    // The suffix is cut and the rest judged again: "level3.resS" counts because "level3" does. The
    // strict size comparison keeps a bare ".resS" out.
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
    // "sharedassets0.assets" has 20 characters, so the digits are looked for in [12, 13). The size
    // test demands at least one character between prefix and suffix and keeps the subtraction in
    // range.
    if (name.size() > kShared.size() + kAssets.size() && name.compare(0, kShared.size(), kShared) == 0 &&
        name.compare(name.size() - kAssets.size(), kAssets.size(), kAssets) == 0)
        return IsDigits(name, kShared.size(), name.size() - kAssets.size());
    return false;
}

// A label that exists for each placed object, such as "#-42" for instance ID -42. SetLabel refuses
// user labels starting with '#', so the two kinds cannot clash.
std::string DataBuilder::InstanceLabel(const Object& object)
{
    return "#" + std::to_string(object.GetInstanceID());
}

DataBuilder::DataBuilder(DataBuildResult& result, std::string sourceFolder)
    : m_Result(result), m_Errors(result.errors), m_SourceFolder(std::move(sourceFolder)), m_Shaders(std::make_unique<ShaderCheck>(*this)),
      m_Atlases(std::make_unique<SpriteAtlasBuilder>(*this))
{
}

// Runs on every way out of a build, an exception included, so early returns in Build need no
// cleanup of their own.
DataBuilder::~DataBuilder()
{
    DestroyCreated();
}

bool DataBuilder::CheckKeys(const json& value, std::initializer_list<const char*> allowed, const std::string& path)
{
    return CheckKeys(value, std::span<const char* const>(allowed.begin(), allowed.size()), path);
}

// Reports each unknown key and goes on. The value has to be a JSON object: asking an array's
// iterator for its key throws. Callers may ignore the result, since the recorded error already
// stops the build.
bool DataBuilder::CheckKeys(const json& value, std::span<const char* const> allowed, const std::string& path)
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

// The reference stays valid while further files are added, because m_Files holds pointers;
// m_MainData and the builders of levels and bundles rely on that.
FileBuild& DataBuilder::NewFile(const std::string& name, int32_t firstPathId)
{
    m_Files.push_back(std::make_unique<FileBuild>(FileBuild{name, firstPathId, {}}));
    return *m_Files.back();
}

void DataBuilder::Place(FileBuild& file, Object& object, int32_t pathId)
{
    // Zero asks for the next free identifier. A given identifier does not advance the counter, so
    // a file's firstPathId must lie beyond all identifiers given by hand: mainData starts after
    // the manager slots, a bundle starts at 2 after its AssetBundle at 1.
    if (pathId == 0)
        pathId = file.nextPathId++;
    file.objects.push_back({pathId, &object});
    // Locate answers from this record, under the file's name and not its folderName.
    m_Locations[object.GetInstanceID()] = {file.name, pathId};
    // Every object can be referred to by the builder itself; the user's labels come on top.
    m_Labels[InstanceLabel(object)] = &object;
}

Object* DataBuilder::Create(int classID)
{
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    // Recorded in creation order, which DestroyCreated walks backwards.
    if (object != nullptr)
        m_Created.push_back(object);
    return object;
}

// The usual way to get an object into a file: Create, default values, then Place. Code that needs
// another preparation calls Create and Place itself, as AddRuntimeAddedScripts does. Null means
// that nothing was placed.
Object* DataBuilder::Make(int classID, FileBuild& file, int32_t pathId)
{
    Object* object = Create(classID);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->PostReset();
    Place(file, *object, pathId);
    return object;
}

// Having no "id" is fine and returns true. On a refusal the object stays in its file and can still
// be reached by its '#' label.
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
    // Labels are shared by the whole description, not kept per level or bundle; the message names
    // the place that took the label first.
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
    // Queued and not applied, since the values may hold labels that do not exist yet.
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
    // Read back to learn whether the class keeps a name at all; where it does not, the given name
    // would be lost without notice.
    if (text != object.GetName())
        Error(path + ".name", "'" + ObjectClassName(&object) + "' objects have no name of their own");
}

// The class ID of the description's "class", or -1 once the reason has been reported, so callers
// just return.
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
    // Has to be tested by itself: Component gets past the factory test above although it serves
    // only as a base class.
    if (classID == kClassComponent)
    {
        Error(path + ".class", "objects of class 'Component' cannot be made: it is only the base of the component classes (name one derived from it)");
        return -1;
    }
    return classID;
}

// The silent counterpart of ClassOf, for classes that the builder itself wants and that a program
// may lack.
int DataBuilder::MakeableClass(const char* name)
{
    const int classID = ClassIDOfNameCString(name);
    const ClassRecord* record = classID >= 0 ? GetClassRecord(classID) : nullptr;
    return record != nullptr && record->factory != nullptr ? classID : -1;
}

Object* DataBuilder::Labelled(const std::string& label) const
{
    auto found = m_Labels.find(label);
    return found != m_Labels.end() ? found->second : nullptr;
}

// Several objects may share a built-in name. m_BuiltinLabels keeps them all, and Resolve picks by
// the class of the pointer.
void DataBuilder::AddBuiltinLabel(const std::string& name, Object& object)
{
    AddBuilderLabel(kBuiltinLabelPrefix + name, object);
    m_BuiltinLabels.emplace(kBuiltinLabelPrefix + name, &object);
}

Object* DataBuilder::Manager(int classID) const
{
    auto found = m_Managers.find(classID);
    return found != m_Managers.end() ? found->second : nullptr;
}

// Null when no fields are queued for the object. The const_cast only makes the key's type fit; the
// object is not changed.
const PendingFields* DataBuilder::PendingOf(const Object& object) const
{
    auto found = m_PendingIndex.find(const_cast<Object*>(&object));
    return found != m_PendingIndex.end() ? &m_Pending[found->second] : nullptr;
}

PendingFields* DataBuilder::PendingOf(const Object& object)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<PendingFields*>(std::as_const(*this).PendingOf(object));
}

// Runs before anything else is built, so that later steps find their managers in m_Managers. With
// null, all managers are still made and keep their defaults.
void DataBuilder::BuildManagers(const json* managers)
{
    if (managers != nullptr && !managers->is_object())
    {
        Error("managers", "expected an object of managers by class name");
        // Goes on as if none were described: the managers are made all the same, and later errors
        // can still be found.
        managers = nullptr;
    }
    // Every global manager this program has, in slot order, at local identifier slot + 1.
    for (int slot = 0; slot < kFirstLevelManagerSlot; ++slot)
        if (const int classID = MakeableClass(ManagerSlotClassName(slot)); classID >= 0)
            if (Object* manager = Make(classID, *m_MainData, slot + 1))
                m_Managers[classID] = manager;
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
        // A class may be known and still be no manager here, so the lookup goes by what was made
        // above.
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
        // A manager's description is its field values directly, with no "fields" object around
        // them.
        AddPending(manager->second, *it, path);
    }
}

// Makes one object from its description, for resources and bundles alike. What can be refused by
// looking at the JSON is refused before Make, so a null result from those checks leaves no
// half-built object in the file. Errors in the label, the name or the fields are recorded, but the
// object is still returned.
Object* DataBuilder::BuildEntry(const json& description, FileBuild& file, const std::string& path)
{
    if (!description.is_object())
    {
        Error(path, "expected an object describing an object");
        return nullptr;
    }
    // The json default keeps a "class" of another type from throwing here; it compares unequal and
    // is reported by ClassOf below.
    if (description.value("class", json()) == "GameObject")
        return GameObjectBuilder(*this).Build(description, file, path);
    static const std::vector<const char*> kKeys = DescriptionKeys(DescriptionKind::kObjects, {"class", "id", "name", "fields"});
    CheckKeys(description, kKeys, path);
    const int classID = ClassOf(description, path);
    if (classID < 0)
        return nullptr;
    // A kind's key on an object of its class alone, beside fields only where the kind leaves them.
    const std::span<const DescriptionKind* const> kinds = GetDescriptionKinds(DescriptionKind::kObjects);
    // Only checks; the kinds do their work in the second loop, when the object exists.
    for (const DescriptionKind* kind : kinds)
    {
        if (kind->key == nullptr || !description.contains(kind->key))
            continue;
        if (kind->classID != DescriptionKind::kAnyClass && classID != kind->classID)
        {
            Error(path + "." + kind->key, kind->otherClassError);
            return nullptr;
        }
        if (kind->fieldsError != nullptr && description.contains("fields"))
        {
            Error(path + ".fields", kind->fieldsError);
            return nullptr;
        }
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
    Object* object = Make(classID, file);
    if (object == nullptr)
    {
        Error(path + ".class", "the object could not be made");
        return nullptr;
    }
    SetLabel(*object, description, path);
    SetName(*object, description, path);
    for (const DescriptionKind* kind : kinds)
    {
        // A kind without a key belongs to its class and runs on each object of it with the whole
        // description. The others run when their key is present and get that key's value.
        if (kind->key == nullptr)
        {
            if (classID == kind->classID)
                kind->build(*this, *object, description, description, file, path);
        }
        else if (auto value = description.find(kind->key); value != description.end())
            kind->build(*this, *object, *value, description, file, path);
    }
    // Comes after the kinds, so a field given by hand is queued behind what a kind has already
    // queued for the object.
    TakeFields(*object, description, path);
    return object;
}

void DataBuilder::AddPending(Object* object, json fields, std::string path)
{
    // emplace leaves an existing entry alone: if an object is queued twice, both sets are applied
    // in order, while the index keeps pointing at the first.
    m_PendingIndex.emplace(object, m_Pending.size());
    m_Pending.push_back({object, std::move(fields), std::move(path)});
}

// Supplies a value that the builder works out itself. A value given in the description wins: when
// "m_Scripts" is already queued, the derived one is dropped. An object without queued fields gets
// an entry of its own, with a made-up path for messages.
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

// Turns a label into the instance ID a pointer field needs. A negative pointeeClassID accepts an
// object of any class, and a non-empty scriptClass asks for a script instead. On success only
// instanceID is set, on failure only error.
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
        // The name exists but for other classes only. The search ends here and does not go on to
        // m_Labels, where the same name could yield an object of the wrong class.
        error = DefaultResourcesBuilder::UnwrittenBuiltinResource(label.substr(std::strlen(kBuiltinLabelPrefix)), pointeeClassID);
        return false;
    }
    auto found = m_Labels.find(label);
    if (found == m_Labels.end())
    {
        error = label.compare(0, std::strlen(kBuiltinLabelPrefix), kBuiltinLabelPrefix) == 0
                    ? DefaultResourcesBuilder::UnwrittenBuiltinResource(label.substr(std::strlen(kBuiltinLabelPrefix)), pointeeClassID)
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
    // A pointer to a component may name the game object: if "Player" labels a game object with a
    // Camera, a Camera field given "Player" gets that camera's instance ID.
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
    // Walks up from the behaviour's own class. A behaviour without a class ends the loop at once
    // and matches nothing.
    for (MonoClass* klass = behaviour.GetClass(); klass != nullptr; klass = ScriptClassParent(klass))
        if (className == ScriptClassName(klass))
            return true;
    return false;
}
} // namespace

// As Resolve, for fields typed by a script class. The engine class says only MonoBehaviour, so the
// script's class chain decides; hence behaviours must have their scripts assigned before this is
// called.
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

// False for an object that was created but never placed in a file; such an object has no address
// that another could store.
bool DataBuilder::Locate(int32_t instanceID, std::string& pathName, int32_t& pathId)
{
    auto found = m_Locations.find(instanceID);
    if (found == m_Locations.end())
        return false;
    pathName = found->second.first;
    pathId = found->second.second;
    return true;
}

// Compares with the queued JSON, because the MonoScript objects get these values only in
// ApplyFields. A missing key reads as empty, so a script described without "m_Namespace" matches
// an entry with no namespace.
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

// Adds a MonoScript to sharedassets0.assets for each class that is marked as added at run time and
// not described, and lists it with the MonoManager. It follows the levels, since their scripts
// must already be queued for DescribesScript to find them.
void DataBuilder::AddRuntimeAddedScripts()
{
    // m_ScriptsLoaded can be true only if a MonoManager was made, which is what lets the at()
    // below succeed.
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
        // Also drops repeats within the marked list: AddPending below makes the first one count as
        // described when the second comes.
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
        // The same text as InstanceLabel, under which Place has just registered the script, so
        // Resolve will find it.
        labels.push_back("#" + std::to_string(script->GetInstanceID()));
    }
    if (labels.empty())
        return;
    // A list in the description has to be extended here, because AddDerivedField would keep it as
    // it is and lose the new scripts. Two listed scripts and one added make three.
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

// Sets the queued values, in an order that matters: deferred steps, fields of plain objects, the
// scripts' class lookup, the behaviours' scripts, the behaviours' fields, and last the steps that
// need all of this done. Build calls it once, when the objects and labels are complete.
void DataBuilder::ApplyFields()
{
    // These run before m_Pending is read, so fields they queue are still applied. Nothing may be
    // queued during the loops below, which hold on to entries of m_Pending.
    for (const std::function<void()>& step : m_Deferred)
        step();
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
    // Works on copies, as m_Script has to be taken out while m_Pending stays intact for PendingOf.
    // behaviourFields[i] belongs to behaviours[i], so each entry gets a copy, an empty one too.
    for (const PendingFields* pending : behaviours)
    {
        json& fields = behaviourFields.emplace_back(pending->fields);
        if (auto script = fields.find("m_Script"); script != fields.end())
        {
            // Assigned directly: read back through the patcher, the new instance would look for
            // script fields that the behaviour's data did not have yet.
            int32_t scriptID = 0;
            // Three cases: a label is resolved to a MonoScript, null assigns no script (ID 0), and
            // any other kind of value is an error.
            std::string error;
            if (script->is_string() && !Resolve(script->get<std::string>(), kClassMonoScript, std::string(), scriptID, error))
                Error(pending->path + ".m_Script", error);
            else if (!script->is_string() && !script->is_null())
                Error(pending->path + ".m_Script", "expected the label of a MonoScript, or null");
            else
                static_cast<MonoBehaviour*>(pending->object)->AssignScript(scriptID);
            // Removed in all cases, failures too, so that the patcher does not set the script a
            // second time.
            fields.erase("m_Script");
        }
    }
    for (size_t i = 0; i < behaviours.size(); ++i)
        if (!behaviourFields[i].empty())
            patcher.Apply(*behaviours[i]->object, behaviourFields[i], behaviours[i]->path, m_Errors);
    for (const std::function<void()>& step : m_AfterFields)
        step();
}

// Serialises each FileBuild and hands it to the folder writer. A failure returns before Commit,
// with the reason in m_Errors, and leaves the result's file list unset.
void DataBuilder::WriteFiles(const std::string& outputFolder, BundleBuilder& bundles)
{
    DataFolderWriter folder;
    // The names that count as the builder's: the player's data files and the bundles of this
    // build.
    if (!folder.Begin(outputFolder, [&](const std::string& name) { return IsDataFileName(name) || bundles.Writes(name); }, m_Errors))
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
        // This has to come before WriteToBuffer, so that a clip is serialised with its place in
        // the resource file already set.
        if (file->bundle == nullptr)
            for (const auto& [pathId, object] : file->objects)
                if (object->GetClassID() == kClassAudioClip)
                {
                    auto* clip = static_cast<AudioClip*>(object);
                    // Clips with another load type, or without data, stay as they are and add
                    // nothing to the resource file.
                    if (clip->GetLoadType() != AudioClip::kStreamFromDisc || clip->GetAudioData().empty())
                        continue;
                    // The offset is what has been gathered so far, so it is taken before the
                    // append: clips of 1000 and 500 bytes get offsets 0 and 1000, and the file
                    // ends with 1500 bytes.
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
            uint32_t crc = 0;
            if (!bundles.Write(*file->bundle, std::span<const uint8_t>(bytes.data(), bytes.size()), folder, crc))
                return;
            // Keyed by the bundle's file name in the folder, not by the CAB name of the file
            // inside it.
            m_Result.bundleCrcs[file->bundle->fileName] = crc;
            written.push_back(file->bundle->fileName);
            continue;
        }
        // folderName, when set, only decides where the file lies; references from other files go
        // by name, as Place recorded it.
        const std::string& fileName = file->folderName.empty() ? file->name : file->folderName;
        if (!folder.WriteFile(fileName, bytes.data(), bytes.size(), m_Errors))
            return;
        written.push_back(fileName);
    }
    // The files are reported only after the commit succeeds, so a failed build lists none.
    if (folder.Commit(m_Errors, m_Result.warnings))
        m_Result.files = written;
}

// Takes down what this builder brought into the engine, so that another build in the same process
// does not meet its objects.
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
    // Shaders seen at the start of Build belong to someone else and are kept; those that appeared
    // since are destroyed.
    for (int instanceID : shaders)
        if (m_ShadersBefore.count(instanceID) == 0)
            DestroyObjectNow(DereferencePPtr(instanceID));
}

// Runs the phases in their fixed order and returns true only if no error was recorded. Up to the
// first test of m_Errors nothing stops at a mistake, so errors from managers, levels, resources
// and bundles come out together.
bool DataBuilder::Build(const json& description, const std::string& outputFolder)
{
    if (!description.is_object())
    {
        Error("description", "expected a JSON object with managers, levels and resources");
        return false;
    }
    CheckKeys(description, {"managers", "levels", "resources", "bundles"}, "description");
    std::vector<int> shaders;
    // Taken before the first object is made; a later snapshot would include shaders made by the
    // build, and DestroyCreated would leave them behind.
    FindAllObjectsOfClass(kClassShader, &shaders, false);
    m_ShadersBefore.insert(shaders.begin(), shaders.end());

    // The first file made, with automatic identifiers starting after the slots reserved for the
    // global managers.
    m_MainData = &NewFile(kMainDataFileName, kFirstLevelPathIdInMainData);
    auto managers = description.find("managers");
    BuildManagers(managers != description.end() ? &*managers : nullptr);
    // Needs the MonoManager from BuildManagers and comes before the levels. Without that manager
    // m_ScriptsLoaded is not set here, and the script steps further on are skipped.
    if (Object* manager = Manager(kClassMonoManager))
        m_ScriptsLoaded = LoadScriptAssemblies(*this, *static_cast<MonoManager*>(manager), outputFolder, m_EngineAssemblyForBuiltinsOnly);

    LevelBuilder levels(*this);
    auto levelList = description.find("levels");
    levels.Build(levelList != description.end() ? &*levelList : nullptr);
    AddRuntimeAddedScripts();
    ResourcesBuilder resources(*this);
    if (auto found = description.find("resources"); found != description.end())
        resources.Build(*found);
    BundleBuilder bundles(*this);
    if (auto found = description.find("bundles"); found != description.end())
        bundles.Build(*found);
    // From here to the resource paths, the steps complete data that depends on the whole
    // description, so they wait until levels, resources and bundles have made their objects, and
    // still come before ApplyFields.
    m_Atlases->FillBitmapFonts();
    m_Atlases->FillSharedAtlases();
    DefaultResourcesBuilder(*this).Build();
    m_Shaders->Check();
    levels.ListLevelNames();
    levels.ListNetworkPrefabs();
    resources.ListResourcePaths();

    // Applying fields to an incomplete set of objects would only add errors that follow from the
    // first ones, such as labels missing because their object was refused.
    if (!m_Errors.empty())
        return false;
    ApplyFields();
    RefuseFollowUpCycles(*this);
    RefuseMissingScripts(*this);
    CheckWidgetContent(*this, *m_Atlases, resources);
    if (!m_Errors.empty())
        return false;
    // Runs only on content that passed the checks above, and has its own test, so that what it
    // refuses is never written.
    RefuseWhatThePlayerWouldChange(*this);
    if (!m_Errors.empty())
        return false;
    // Done last, once the fields are set and the checks are over, so that only the written manager
    // has the empty list of assemblies.
    if (m_EngineAssemblyForBuiltinsOnly)
        static_cast<MonoManager*>(m_Managers.at(kClassMonoManager))->SetAssemblyNames({});
    WriteFiles(outputFolder, bundles);
    return m_Errors.empty();
}

// Registers the engine's classes once per process; further calls return at once. BuildDataFolder
// does not call it, so a program does so before its first build, as objects are made by looking up
// registered classes.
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

// Builds from the description's text. sourceFolder is passed on to the builder as the base for
// files the description names. Failures come back as false with messages in result.errors, JSON
// type errors included.
bool BuildDataFolder(const std::string& descriptionText, const std::string& outputFolder, DataBuildResult& result,
                     const std::string& sourceFolder)
{
    std::string tooDeep;
    // Checked on the raw text, before a nested value exists whose handling could exhaust the
    // stack.
    if (!CheckJsonNesting(descriptionText, kMaxJsonDepth, tooDeep))
    {
        result.errors.push_back("description: " + tooDeep + Format("; game objects may be nested %d deep", kMaxHierarchyDepth));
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
        // Declared inside the try block, so its destructor has removed the engine objects by the
        // time the catch block runs.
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

// Reads the description from a file and uses that file's folder as the source folder, so relative
// file names work from any current directory.
bool BuildDataFolderFromFile(const std::string& descriptionPath, const std::string& outputFolder, DataBuildResult& result)
{
    std::string text;
    if (!ReadTextFile(text, descriptionPath))
    {
        result.errors.push_back(descriptionPath + ": the description could not be read");
        return false;
    }
    // The result is kept while the messages get their prefix: "description: ..." becomes
    // "game.json: description: ..." for a file of that name. The read error above returns earlier,
    // so it carries the prefix already.
    const bool built = BuildDataFolder(text, outputFolder, result, ParentPath(descriptionPath));
    // What a reader of the file needs to find the place: the file first.
    for (std::string& error : result.errors)
        error = descriptionPath + ": " + error;
    return built;
}
