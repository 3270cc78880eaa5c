/*
 * Links engine class IDs with managed classes and owns the registries through which managed types
 * and methods are found by name. The free look-up functions start at GetScriptingManager, which
 * answers only while the manager slot and gScriptingManager agree, and then ask that manager's
 * registries. RebuildClassIDTable takes the same path to fill a table indexed by class ID and a
 * vector sorted by handle, which later queries read without a name search. Script set writes and
 * the making or destruction of a manager move one counter shared by all managers.
 */
#include "Runtime/Scripting/ScriptingManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
ScriptingManager* gScriptingManager = nullptr;
// Relaxed order is enough for noticing a change, but the counter publishes nothing: a thread that
// sees a new value may not read the script set on the strength of it.
std::atomic<uint64_t> gScriptSetChanges{0};

void NoteScriptSetChange() { gScriptSetChanges.fetch_add(1, std::memory_order_relaxed); }

constexpr const char* kEngineNamespace = "VezerEngine";

// std::less gives unrelated pointers a total order, which a plain < does not promise. Insertion
// and search must both use this order, or the binary search misses entries.
bool PairLess(const std::pair<MonoClass*, int>& pair, MonoClass* klass) { return std::less<MonoClass*>()(pair.first, klass); }
}

ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode, IScriptingTypeProvider* typeProvider,
                                   IScriptingMethodFactory* methodFactory)
    : GlobalGameManager(label, mode), m_MethodFactory(methodFactory)
{
    m_TypeRegistry = VEZER_NEW(ScriptingTypeRegistry, kMemManager)(typeProvider);
    // Built second because it keeps the type registry, which it needs to turn class names into
    // classes.
    m_MethodRegistry = VEZER_NEW(ScriptingMethodRegistry, kMemManager)(m_MethodFactory, m_TypeRegistry);
    SetManagerInSlot(kMonoManagerSlot, this);
    gScriptingManager = this;
    // A new manager may take the address of one destroyed, with another set.
    NoteScriptSetChange();
}

ScriptingManager::~ScriptingManager()
{
    // Another manager may have become current since, by construction or
    // SetCurrentScriptingManager, and must stay so. Once the global is null, GetScriptingManager
    // answers null even if the slot still holds this address, because it compares the two.
    if (gScriptingManager == this)
        gScriptingManager = nullptr;
    m_TypeRegistry->Clear();
    VEZER_DELETE(m_TypeRegistry, kMemManager);
    // Clear hands the method records back to the factory, so the factory is deleted only after
    // this registry.
    m_MethodRegistry->Clear();
    VEZER_DELETE(m_MethodRegistry, kMemManager);
    delete m_MethodFactory;
    m_ReverseClassMap.clear();
    m_ReverseClassMap.shrink_to_fit();
    m_ClassTable.clear();
    m_ClassTable.shrink_to_fit();
    m_Scripts.clear();
    NoteScriptSetChange();
}

void ScriptingManager::SetScripts(std::set<int> scripts)
{
    m_Scripts = std::move(scripts);
    NoteScriptSetChange();
}

void ScriptingManager::AddScript(int instanceID)
{
    // An ID already in the set changes nothing, so the counter stays and answers kept by callers
    // remain valid.
    if (m_Scripts.insert(instanceID).second)
        NoteScriptSetChange();
}

// The iterator must point at an element of this manager's set; the end iterator is not allowed. A
// loop that erases while walking goes on from the returned iterator, since the one passed in is
// invalid afterwards.
std::set<int>::const_iterator ScriptingManager::EraseScript(std::set<int>::const_iterator at)
{
    NoteScriptSetChange();
    return m_Scripts.erase(at);
}

void ScriptingManager::RebuildClassIDTable()
{
    std::vector<int> classIDs;
    ListDerivedClasses(kClassObject, classIDs, false);
    // The size comes from the last ID, so the list has to end with its largest: a last ID of 114
    // gives 115 slots, 0 to 114. An empty list still gives one null slot.
    const int count = classIDs.empty() ? 1 : classIDs.back() + 1;
    m_ClassTable.assign(size_t(count), nullptr);
    m_ReverseClassMap.clear();

    MonoClass* objectClass = m_TypeRegistry->FindScriptClassByNames(kEngineNamespace, "Object");
    if (objectClass != nullptr)
        SetManagedWrapperLayout(objectClass);

    for (int classID : classIDs)
    {
        // Climbs from the class towards the root until some ancestor has a managed class. The root
        // test comes after the look-up, so the root itself is tried too; if that fails as well,
        // the slot keeps the null from assign.
        for (int k = classID;; k = BaseClassIDOf(k))
        {
            // This look-up goes through GetScriptingManager, not through this object, so the
            // manager being rebuilt has to be the current one.
            if (MonoClass* klass = ExactScriptClassForClassID(k, objectClass))
            {
                m_ClassTable[size_t(classID)] = klass;
                break;
            }
            if (k == kClassObject)
                break;
        }

        // Only a class ID with a managed class of its own enters the reverse map. If an ID
        // borrowed its ancestor's class above, adding it here would make that class answer with
        // the descendant's ID instead of its own.
        if (MonoClass* exact = ExactScriptClassForClassID(classID, objectClass))
        {
            // Inserting at the lower bound keeps the vector sorted at every step. A handle met
            // again keeps its single pair and takes the later ID.
            auto it = std::lower_bound(m_ReverseClassMap.begin(), m_ReverseClassMap.end(), exact, PairLess);
            if (it != m_ReverseClassMap.end() && it->first == exact)
                it->second = classID;
            else
                m_ReverseClassMap.insert(it, std::make_pair(exact, classID));
        }
    }
}

MonoClass* ScriptingManager::ClassIDToScriptClass(int classID) const
{
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    return classID >= 0 && size_t(classID) < m_ClassTable.size() ? m_ClassTable[size_t(classID)] : nullptr;
}

int ScriptingManager::ScriptClassToClassID(MonoClass* klass) const
{
    // lower_bound gives the first handle not below the one asked for, which may be a different
    // class, hence the equality test. Base classes are not tried: a script class derived from
    // MonoBehaviour gives -1 here, while the free function of the same name climbs to
    // MonoBehaviour.
    auto it = std::lower_bound(m_ReverseClassMap.begin(), m_ReverseClassMap.end(), klass, PairLess);
    return it != m_ReverseClassMap.end() && it->first == klass ? it->second : -1;
}

MonoObject* ScriptingManager::NewObjectOfClass(MonoClass* klass) const { return NewManagedObject(klass); }

ScriptingManager* GetScriptingManager()
{
    Object* manager = GetManagerInSlot(kMonoManagerSlot);
    return manager != nullptr && manager == static_cast<Object*>(gScriptingManager) ? gScriptingManager : nullptr;
}

void SetCurrentScriptingManager(ScriptingManager* manager)
{
    // Both places are written together because GetScriptingManager answers null when they differ.
    // Passing null leaves no current manager.
    gScriptingManager = manager;
    SetManagerInSlot(kMonoManagerSlot, manager);
}

uint64_t ScriptSetChangeCount() { return gScriptSetChanges.load(std::memory_order_relaxed); }

MonoClass* ClassIDToScriptClassExport(int classID)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->ClassIDToScriptClass(classID) : nullptr;
}

int ScriptClassToClassID(MonoClass* klass)
{
    for (MonoClass* current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        // A class outside the engine namespace is passed over without ending the walk, so a game's
        // own class reaches its engine ancestor. Its name is not compared, even if it equals an
        // engine class name.
        if (std::strcmp(mono_class_get_namespace(current), kEngineNamespace) != 0)
            continue;
        const char* name = mono_class_get_name(current);
        if (std::strcmp(name, "ScriptableObject") == 0)
            name = "MonoBehaviour";
        const int classID = ClassIDOfNameCString(name);
        if (classID != -1)
            return classID;
    }
    return -1;
}

MonoClass* ExactScriptClassForClassID(int classID, MonoClass* baseClass)
{
    ScriptingManager* manager = GetScriptingManager();
    const std::string& name = ClassNameOfID(classID);
    if (manager == nullptr || name.empty())
        return nullptr;
    MonoClass* klass = manager->GetTypeRegistry().FindScriptClassByNames(kEngineNamespace, name.c_str());
    // A managed class that merely shares the engine class's name is rejected unless it derives
    // from the base class.
    return klass != nullptr && ScriptClassIsSubclassOf(klass, baseClass) ? klass : nullptr;
}

MonoClass* FindWellKnownClass(const char* name)
{
    ScriptingManager* manager = GetScriptingManager();
    // Having no manager counts as not finding the class: the message is logged and null returned
    // either way.
    MonoClass* klass = manager != nullptr ? manager->GetTypeRegistry().FindScriptClassByNames(kEngineNamespace, name) : nullptr;
    if (klass == nullptr)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Unable to find type %s.%s", kEngineNamespace, name);
        ErrorString(message);
    }
    return klass;
}

ScriptingMethod* FindWellKnownMethod(const char* nameSpace, const char* className, const char* methodName)
{
    ScriptingManager* manager = GetScriptingManager();
    // Flags of 0 accept static and instance methods with any parameters, and let the registry go
    // on into base classes.
    ScriptingMethod* method = manager != nullptr ? manager->GetMethodRegistry().FindScriptMethodByNames(nameSpace, className, methodName, 0) : nullptr;
    if (method == nullptr)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Unable to find method %s in %s", methodName, className);
        ErrorString(message);
    }
    return method;
}

namespace
{
// The engine-class look-up of the concrete manager: the class of the engine namespace, or the
// warning that scripts relying on it will misbehave.
MonoClass* FindEngineClass(ScriptingManager& manager, const char* name)
{
    MonoClass* klass = manager.GetTypeRegistry().FindScriptClassByNames(kEngineNamespace, name);
    if (klass == nullptr)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Mono Class %s couldn't be found! This might lead to random crashes later on!", name);
        ErrorString(message);
    }
    return klass;
}
}

void LookUpWellKnownScriptClasses(WellKnownScriptClasses& record)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return;
    ScriptingTypeRegistry& types = manager->GetTypeRegistry();
    ScriptingMethodRegistry& methods = manager->GetMethodRegistry();

// One macro for each kind of entry, all with the same parameters so that one list can drive them;
// a kind ignores what it does not need. This one drops the namespace, as FindWellKnownClass always
// searches the engine namespace.
#define VEZER_LOOK_UP_ReportedClass(field, nameSpace, className, methodName) record.field = FindWellKnownClass(className);
#define VEZER_LOOK_UP_QuietClass(field, nameSpace, className, methodName) record.field = types.FindScriptClassByNames(nameSpace, className);
#define VEZER_LOOK_UP_EngineClass(field, nameSpace, className, methodName) record.field = FindEngineClass(*manager, className);
#define VEZER_LOOK_UP_RuntimeEnumClass(field, nameSpace, className, methodName) record.field = mono_get_enum_class();
// Reads a field filled by another entry, so the list must name systemSingle before the array
// class; otherwise this sees whatever the record held before.
#define VEZER_LOOK_UP_SingleArrayClass(field, nameSpace, className, methodName) \
    record.field = record.systemSingle != nullptr ? mono_array_class_get(record.systemSingle, 1) : nullptr;
#define VEZER_LOOK_UP_ReportedMethod(field, nameSpace, className, methodName) record.field = FindWellKnownMethod(nameSpace, className, methodName);
#define VEZER_LOOK_UP_QuietMethod(field, nameSpace, className, methodName) \
    record.field = methods.FindScriptMethodByNames(nameSpace, className, methodName, 0);
// Pastes the entry's kind onto the prefix, so an entry of kind QuietClass expands
// VEZER_LOOK_UP_QuietClass. A new kind in the list needs a macro of that name here.
#define VEZER_LOOK_UP(kind, field, nameSpace, className, methodName) VEZER_LOOK_UP_##kind(field, nameSpace, className, methodName)
    VEZER_WELL_KNOWN_SCRIPT_CLASSES(VEZER_LOOK_UP)
#undef VEZER_LOOK_UP
#undef VEZER_LOOK_UP_ReportedClass
#undef VEZER_LOOK_UP_QuietClass
#undef VEZER_LOOK_UP_EngineClass
#undef VEZER_LOOK_UP_RuntimeEnumClass
#undef VEZER_LOOK_UP_SingleArrayClass
#undef VEZER_LOOK_UP_ReportedMethod
#undef VEZER_LOOK_UP_QuietMethod
}
