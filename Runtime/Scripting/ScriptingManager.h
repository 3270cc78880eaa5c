#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

class IScriptingMethodFactory;
class IScriptingTypeProvider;
class ScriptingMethodRegistry;
class ScriptingTypeRegistry;

// The global manager (slot 5) through which the scripting host reaches the managed side: the class
// and method registries, the script assets known to the player, the well-known classes and the
// mapping between engine class IDs and the managed classes of the namespace "VezerEngine". The
// concrete manager of the player derives from it, supplies the type provider and the method
// factory, loads the script assemblies and then calls RebuildClassIDTable and
// LookUpWellKnownScriptClasses. Main thread only.
class ScriptingManager : public GlobalGameManager
{
public:
    // Takes ownership of the method factory; the type provider is the derived manager itself.
    // Stores the manager in slot 5.
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode, IScriptingTypeProvider* typeProvider, IScriptingMethodFactory* methodFactory);
    ~ScriptingManager() override;

    // Rebuilds the class table (class ID -> the managed class of the class or of its nearest
    // ancestor with one) and the reverse map (managed class -> class ID, exact name matches only).
    virtual void RebuildClassIDTable();

    // Null for a class ID without a managed class, or outside the table.
    MonoClass* ClassIDToScriptClass(int classID) const;
    // The class ID whose engine class name the managed class has exactly; -1 when none.
    int ScriptClassToClassID(MonoClass* klass) const;
    // A new object of the class, no constructor run; null for null.
    MonoObject* NewObjectOfClass(MonoClass* klass) const;
    // The image's index among the loaded script assemblies; -1 when it is none of them. The
    // concrete manager knows its images; this base has none.
    virtual int GetImageIndex(MonoImage* image) const { return -1; }

    ScriptingMethodRegistry& GetMethodRegistry() { return *m_MethodRegistry; }
    ScriptingTypeRegistry& GetTypeRegistry() { return *m_TypeRegistry; }
    WellKnownScriptClasses& GetWellKnownClasses() { return m_WellKnownClasses; }
    const WellKnownScriptClasses& GetWellKnownClasses() const { return m_WellKnownClasses; }
    // The script assets, by instance ID ("m_Scripts"). Every change goes through the three
    // writers, which move ScriptSetChangeCount.
    const std::set<int>& GetScripts() const { return m_Scripts; }
    void SetScripts(std::set<int> scripts);
    void AddScript(int instanceID);
    // The entry after the erased one.
    std::set<int>::const_iterator EraseScript(std::set<int>::const_iterator at);
    const std::vector<MonoClass*>& GetClassTable() const { return m_ClassTable; }

private:
    std::set<int> m_Scripts;
    WellKnownScriptClasses m_WellKnownClasses;
    std::vector<MonoClass*> m_ClassTable;
    // Sorted by class handle (address order), one pair per handle.
    std::vector<std::pair<MonoClass*, int>> m_ReverseClassMap;
    ScriptingMethodRegistry* m_MethodRegistry;
    ScriptingTypeRegistry* m_TypeRegistry;
    IScriptingMethodFactory* m_MethodFactory;  // owned
};

// The manager in slot 5; null before the global managers are loaded.
ScriptingManager* GetScriptingManager();
// Puts the manager into slot 5 and makes it the one GetScriptingManager answers (the last one
// constructed otherwise); for a process that switches between managers, as tests do.
void SetCurrentScriptingManager(ScriptingManager* manager);
// Moves whenever a manager's script set may have changed: a write through the manager's writers,
// a manager made or destroyed. Answers kept from a walk of the set hold while it stays. Any thread.
uint64_t ScriptSetChangeCount();
// ClassIDToScriptClass through GetScriptingManager; null without a manager.
MonoClass* ClassIDToScriptClassExport(int classID);

// The class ID a managed class stands for: the first class up its base chain in the namespace
// "VezerEngine" whose name ("ScriptableObject" read as "MonoBehaviour") is an engine class name;
// -1 when none. A script class derived from MonoBehaviour or ScriptableObject gives 114.
int ScriptClassToClassID(MonoClass* klass);
// The managed class of "VezerEngine" named like the engine class of the ID, when it derives from
// the base class; else null.
MonoClass* ExactScriptClassForClassID(int classID, MonoClass* baseClass);

// Fills every field of the record; missing entries stay null, reported ones are logged, and the
// fill never stops early. Needs a scripting manager.
void LookUpWellKnownScriptClasses(WellKnownScriptClasses& record);
// ("VezerEngine", name) through the type registry; logs "Unable to find type VezerEngine.<name>".
MonoClass* FindWellKnownClass(const char* name);
// Through the method registry without filter flags; logs "Unable to find method <method> in <class>".
ScriptingMethod* FindWellKnownMethod(const char* nameSpace, const char* className, const char* methodName);
