/*
 * Connects the engine's script questions to the Mono side through a table of plain functions, a
 * clone hook, an execution-order hook and one host object. The engine passes its own base types;
 * each function casts to MonoBehaviour or MonoScript and gives a neutral answer (null, 0, false or
 * -1) when the object is something else. Classes cross the border as ScriptingClassPtr and are
 * converted on the way in and out. InstallScriptingHooks registers the class IDs first, then sets
 * the hooks.
 */
#include "Runtime/Mono/MonoScriptingHooks.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ScriptingHost.h"

#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
// A null result means the object is not a script behaviour, and the functions below test for it
// before using the pointer.
MonoBehaviour* AsBehaviour(Object& object) { return DynamicObjectCast<MonoBehaviour>(&object); }
MonoScript* AsScript(Object& object) { return DynamicObjectCast<MonoScript>(&object); }

// ---------------------------------------------------------------------------------------------
// The component utilities

// The compile state the component utilities read: 0 usable (a MonoBehaviour script), -2 for a
// ScriptableObject script (it cannot be a component); the other codes as the cache gives them.
int ScriptCompileState(Object& object)
{
    // An object that is no script asset gives -1. A ScriptableObject script has type 1 in its
    // cache and becomes -2 here, the code for a class that cannot be a component, while an
    // abstract class's -4 passes through unchanged.
    MonoScript* script = AsScript(object);
    if (script == nullptr)
        return kScriptTypeNotInitialized;
    const int type = script->GetScriptType();
    if (type == kScriptTypeMonoBehaviourDerived)
        return 0;
    if (type == kScriptTypeScriptableObjectDerived)
        return kScriptTypeNotDerived;
    return type;
}

bool IsEditorScript(Object& object)
{
    MonoScript* script = AsScript(object);
    return script != nullptr && script->IsEditorScript();
}

ScriptingClassPtr ScriptClass(Object& object)
{
    MonoScript* script = AsScript(object);
    return script != nullptr ? ScriptingClassOf(script->GetClass()) : nullptr;
}

Object* BehaviourScript(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr ? behaviour->GetScript() : nullptr;
}

ScriptingClassPtr BehaviourClass(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr ? ScriptingClassOf(behaviour->GetClass()) : nullptr;
}

void AssignScript(Component& component, Object* script)
{
    // A null script is assigned as instance ID 0, which takes the behaviour's script away rather
    // than leaving the old one. Components that are not behaviours are left alone.
    if (MonoBehaviour* behaviour = AsBehaviour(component))
        behaviour->AssignScript(script != nullptr ? script->GetInstanceID() : 0, nullptr);
}

bool IsBehaviourBeingDestroyed(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr && behaviour->IsDestroying();
}

void RequiredTypes(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& out)
{
    // Cleared before anything can return, so the caller never sees entries from an earlier call,
    // even when there is no manager or no answer.
    out.clear();
    ScriptingManager* manager = GetScriptingManager();
    MonoArray* types = GetRequiredComponentsOfClass(ManagedClassOf(klass));
    if (manager == nullptr || types == nullptr)
        return;
    const int count = ManagedArrayLength(types);
    for (int i = 0; i < count; ++i)
    {
        auto* type = *ManagedArrayElement<MonoReflectionType*>(types, i);
        // A type that resolves to no script class is skipped, so the list may be shorter than the
        // managed array.
        if (MonoClass* required = manager->GetTypeRegistry().SystemTypeToScriptClass(type))
            out.push_back(ScriptingClassOf(required));
    }
}

ScriptingClassPtr ClassIDToClass(int classID) { return ScriptingClassOf(ClassIDToScriptClassExport(classID)); }

bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) { return ScriptClassIsSubclassOf(ManagedClassOf(klass), ManagedClassOf(base)); }

const char* ClassNamespace(ScriptingClassPtr klass) { return ScriptClassNamespace(ManagedClassOf(klass)); }

const char* ClassName(ScriptingClassPtr klass) { return ScriptClassName(ManagedClassOf(klass)); }

// The text stays valid until the next call on the same thread.
const char* ClassFullName(ScriptingClassPtr klass)
{
    // One string per thread keeps the returned pointer alive after the function ends, and keeps
    // threads from overwriting each other's text.
    thread_local std::string fullName;
    const char* nameSpace = ScriptClassNamespace(ManagedClassOf(klass));
    // A namespace "Game" and class "Enemy" give "Game.Enemy"; with an empty namespace the result
    // is "Enemy", without a leading dot.
    fullName = nameSpace[0] != '\0' ? std::string(nameSpace) + "." + ScriptClassName(ManagedClassOf(klass)) : ScriptClassName(ManagedClassOf(klass));
    return fullName.c_str();
}

Object* ScriptForClass(ScriptingClassPtr klass) { return FindMonoScriptForClass(ManagedClassOf(klass)); }

Object* ScriptByClassName(const char* className) { return className != nullptr ? FindMonoScriptByClassName(className) : nullptr; }

// Designated initialisers must follow the order in which the struct declares its members, and a
// member left out would be null.
const ScriptComponentHooks kScriptComponentHooks = {
    .getScriptCompileState = &ScriptCompileState,
    .isEditorScript = &IsEditorScript,
    .getScriptClass = &ScriptClass,
    .getBehaviourScript = &BehaviourScript,
    .getBehaviourClass = &BehaviourClass,
    .assignScript = &AssignScript,
    .isBehaviourBeingDestroyed = &IsBehaviourBeingDestroyed,
    .getRequiredTypes = &RequiredTypes,
    .classIDToScriptClass = &ClassIDToClass,
    .isSubclassOf = &IsSubclassOf,
    .getClassNamespace = &ClassNamespace,
    .getClassName = &ClassName,
    .getClassFullName = &ClassFullName,
    .findScriptForClass = &ScriptForClass,
    .findScriptByClassName = &ScriptByClassName,
};

// ---------------------------------------------------------------------------------------------
// Clones, the awake queue and the loading thread

// A cloned behaviour needs its script's instance before its fields are read into it.
void PrepareClone(Object& original, Object& clone)
{
    MonoBehaviour* source = AsBehaviour(original);
    MonoBehaviour* copy = AsBehaviour(clone);
    // Script ID 0 means the original has no script, so the clone is left as it is. The ID is
    // copied instead of the script pointer, so the script need not be loaded to be passed on.
    if (source != nullptr && copy != nullptr && source->GetScriptInstanceID() != 0)
        copy->AssignScript(source->GetScriptInstanceID(), nullptr);
}

int ScriptExecutionOrder(Object* object)
{
    // Anything without a script, null included, sorts at order 0.
    MonoBehaviour* behaviour = object != nullptr ? AsBehaviour(*object) : nullptr;
    MonoScript* script = behaviour != nullptr ? behaviour->GetScript() : nullptr;
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

// The current domain is asked for only once a root domain exists. The null given otherwise is what
// AttachCurrentThread takes as a sign to do nothing, so the two can be used as a pair without
// testing for the runtime.
void* CurrentScriptingDomain() { return GetScriptingRootDomain() != nullptr ? mono_domain_get() : nullptr; }

void AttachCurrentThread(void* domain)
{
    if (domain != nullptr)
        AttachScriptingThread(static_cast<MonoDomain*>(domain));
}

void DetachCurrentThread()
{
    if (GetScriptingRootDomain() != nullptr)
        DetachScriptingThread();
}

void CollectManagedGarbage()
{
    // Asking for the highest generation makes this a full collection.
    if (GetScriptingRootDomain() != nullptr)
        mono_gc_collect(mono_gc_max_generation());
}

int BehaviourScriptInstanceID(Object& object)
{
    MonoBehaviour* behaviour = AsBehaviour(object);
    return behaviour != nullptr ? behaviour->GetScriptInstanceID() : 0;
}

// What the loading code asks of the script host.
class LoadingScriptingHost : public ScriptingHost
{
public:
    void* GetCurrentScriptingDomain() override { return CurrentScriptingDomain(); }
    // The leading :: picks the free function above; without it the method would call itself
    // without end.
    void AttachCurrentThread(void* domain) override { ::AttachCurrentThread(domain); }
    void DetachCurrentThread() override { ::DetachCurrentThread(); }
    void CollectManagedGarbage() override { ::CollectManagedGarbage(); }
    int GetBehaviourScriptInstanceID(Object& behaviour) override { return BehaviourScriptInstanceID(behaviour); }
};

LoadingScriptingHost gLoadingScriptingHost;
}

void RegisterScriptingClasses()
{
    static bool registered = false;
    // Registration must happen once, yet both InstallScriptingHooks and programs without the hooks
    // may call this. The flag is a plain bool, so calls must not overlap on two threads.
    if (registered)
        return;
    registered = true;
    RegisterMonoBehaviourClassID();
    RegisterMonoScriptClassID();
    RegisterMonoManagerClassID();
}

void InstallScriptingHooks()
{
    // Class IDs come first, so the script classes are registered by the time a hook can be asked
    // about them.
    RegisterScriptingClasses();
    SetScriptComponentHooks(&kScriptComponentHooks);
    SetPrepareCloneHook(&PrepareClone);

    // Zeroed first, so hooks not set here are null rather than stray values.
    ScriptingObjectHooks objectHooks = {};
    objectHooks.getScriptExecutionOrder = &ScriptExecutionOrder;
    SetScriptingObjectHooks(&objectHooks);

    SetScriptingHost(&gLoadingScriptingHost);
}

void RemoveScriptingHooks()
{
    SetScriptComponentHooks(nullptr);
    SetPrepareCloneHook(nullptr);
}
