/*
 * Implements the engine's script host on top of the Mono runtime: wrappers and GC handles,
 * questions about behaviours and script assets, cloning, thread attachment and calls into managed
 * methods. Most methods that touch managed objects test m_RuntimeRunning and otherwise do nothing
 * or give a null or zero answer; the domain and collection methods test the root domain instead.
 * Engine objects are cast to the Mono types first, with a failed cast giving a neutral answer.
 * Managed calls take their method from the manager's well-known classes and skip the call when it
 * is missing. The one instance comes from GetMonoScriptingHost.
 */
#include "Runtime/Mono/MonoScriptingHost.h"

#include <new>
#include <string>
#include <vector>

#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ConvertCollisionToManaged.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
// Null for an object of another type, which the methods below turn into their neutral answers.
MonoBehaviour* AsBehaviour(Object& object) { return DynamicObjectCast<MonoBehaviour>(&object); }
MonoScript* AsScript(Object& object) { return DynamicObjectCast<MonoScript>(&object); }
}

// ---------------------------------------------------------------------------------------------
// Managed wrappers

uint32_t MonoScriptingHost::NewPinnedGCHandle(ScriptingObjectPtr wrapper)
{
    // Handle 0 stands for no handle, and GCHandleTarget answers null for it. The :: reaches the
    // free function of the same name; an unqualified call would find this method first.
    return m_RuntimeRunning ? ::NewPinnedGCHandle(ManagedObjectOf(wrapper)) : 0;
}

void MonoScriptingHost::FreeGCHandle(uint32_t handle)
{
    // Once the runtime is down its handles can no longer be passed to it, so a late release does
    // nothing.
    if (m_RuntimeRunning)
        ::FreeGCHandle(handle);
}

void MonoScriptingHost::SetManagedWrapperCachedPointer(ScriptingObjectPtr wrapper, Object* object)
{
    // Engine objects can outlive the runtime and still unlink their wrappers; without the test,
    // that would write to a managed object that is gone.
    if (m_RuntimeRunning)
        ::SetManagedWrapperCachedPointer(ManagedObjectOf(wrapper), object);
}

int MonoScriptingHost::GetScriptExecutionOrder(Object* object)
{
    // Three steps may each come up empty: no object, not a behaviour, no script. All of them give
    // order 0.
    MonoBehaviour* behaviour = object != nullptr ? AsBehaviour(*object) : nullptr;
    MonoScript* script = behaviour != nullptr ? behaviour->GetScript() : nullptr;
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

// ---------------------------------------------------------------------------------------------
// Script behaviours and script assets

int MonoScriptingHost::GetScriptCompileState(Object& object)
{
    MonoScript* script = AsScript(object);
    if (script == nullptr)
        return kScriptTypeNotInitialized;
    // Usable scripts give 0. A ScriptableObject script (type 1) is reported as -2 because it
    // cannot be attached as a component; codes such as -3 for a class not found go out as they
    // are.
    const int type = script->GetScriptType();
    if (type == kScriptTypeMonoBehaviourDerived)
        return 0;
    if (type == kScriptTypeScriptableObjectDerived)
        return kScriptTypeNotDerived;
    return type;
}

bool MonoScriptingHost::IsEditorScript(Object& object)
{
    MonoScript* script = AsScript(object);
    return script != nullptr && script->IsEditorScript();
}

ScriptingClassPtr MonoScriptingHost::GetScriptClass(Object& object)
{
    MonoScript* script = AsScript(object);
    return script != nullptr ? ScriptingClassOf(script->GetClass()) : nullptr;
}

Object* MonoScriptingHost::GetBehaviourScript(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr ? behaviour->GetScript() : nullptr;
}

ScriptingClassPtr MonoScriptingHost::GetBehaviourClass(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr ? ScriptingClassOf(behaviour->GetClass()) : nullptr;
}

int MonoScriptingHost::GetBehaviourScriptInstanceID(Object& object)
{
    MonoBehaviour* behaviour = AsBehaviour(object);
    return behaviour != nullptr ? behaviour->GetScriptInstanceID() : 0;
}

void MonoScriptingHost::AssignScript(Component& component, Object* script)
{
    // No script is passed on as instance ID 0. Other components are ignored.
    if (MonoBehaviour* behaviour = AsBehaviour(component))
        behaviour->AssignScript(script != nullptr ? script->GetInstanceID() : 0, nullptr);
}

bool MonoScriptingHost::IsBehaviourBeingDestroyed(Component& component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour != nullptr && behaviour->IsDestroying();
}

// Asked on every add of a script component and on every component destroy beside one, so the
// answer is worked out once per class through the managed query and kept by the type registry,
// which drops it with the classes at an assembly reload. A query that did not run or raised keeps
// nothing: it is asked again next time. An unattached thread gets none, as the query gives it.
void MonoScriptingHost::GetRequiredTypes(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& out)
{
    // Emptied before the early returns, so the caller reads an empty list and not its previous
    // contents when no answer can be had.
    out.clear();
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr || !MonoIsCurrentThreadAttached())
        return;
    ScriptingTypeRegistry& registry = manager->GetTypeRegistry();
    MonoClass* managed = ManagedClassOf(klass);
    // Null means the class was never worked out, whereas an empty list is a kept answer: the class
    // requires nothing. Treating the two alike would repeat the managed query for every class
    // without requirements.
    const std::vector<MonoClass*>* kept = registry.FindRequiredClasses(managed);
    if (kept == nullptr)
    {
        bool answered = false;
        // The answered flag separates a query that ran and found nothing, where the array may be
        // null, from one that did not complete.
        MonoArray* types = GetRequiredComponentsOfClass(managed, &answered);
        if (!answered)
            return;
        std::vector<MonoClass*> required;
        // A completed query with no array counts as zero types, so an empty list is kept for the
        // class.
        const int count = types != nullptr ? ManagedArrayLength(types) : 0;
        for (int i = 0; i < count; ++i)
        {
            auto* type = *ManagedArrayElement<MonoReflectionType*>(types, i);
            // Types that resolve to no script class are left out of the kept list.
            if (MonoClass* requiredClass = registry.SystemTypeToScriptClass(type))
                required.push_back(requiredClass);
        }
        registry.KeepRequiredClasses(managed, std::move(required));
        // The local list has been moved into the registry, so the answer is read back from there.
        // The first call and later ones thus copy from the same list.
        kept = registry.FindRequiredClasses(managed);
    }
    for (MonoClass* requiredClass : *kept)
        out.push_back(ScriptingClassOf(requiredClass));
}

ScriptingClassPtr MonoScriptingHost::ClassIDToScriptClass(int classID) { return ScriptingClassOf(ClassIDToScriptClassExport(classID)); }

bool MonoScriptingHost::IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return ScriptClassIsSubclassOf(ManagedClassOf(klass), ManagedClassOf(base));
}

const char* MonoScriptingHost::GetClassNamespace(ScriptingClassPtr klass) { return ScriptClassNamespace(ManagedClassOf(klass)); }

const char* MonoScriptingHost::GetClassName(ScriptingClassPtr klass) { return ScriptClassName(ManagedClassOf(klass)); }

const char* MonoScriptingHost::GetClassFullName(ScriptingClassPtr klass)
{
    thread_local std::string fullName;
    const char* nameSpace = ScriptClassNamespace(ManagedClassOf(klass));
    // "Game" and "Enemy" give "Game.Enemy", while a class outside any namespace gives just its
    // name. The pointer refers to this thread's own buffer, which the next call on the thread
    // overwrites, so a caller comparing two names must copy the first.
    fullName = nameSpace[0] != '\0' ? std::string(nameSpace) + "." + ScriptClassName(ManagedClassOf(klass)) : ScriptClassName(ManagedClassOf(klass));
    return fullName.c_str();
}

Object* MonoScriptingHost::FindScriptForClass(ScriptingClassPtr klass) { return FindMonoScriptForClass(ManagedClassOf(klass)); }

bool MonoScriptingHost::FindScriptLayoutHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName, uint32_t& hash,
                                             std::string& fullClassName)
{
    MonoScript* script = FindMonoScriptByFullName(className, nameSpace, assemblyName);
    // With no such script the two outputs are left untouched, so they hold an answer only when the
    // result is true.
    if (script == nullptr)
        return false;
    hash = script->GetPropertiesHash();
    fullClassName = script->GetScriptFullClassName();
    return true;
}

Object* MonoScriptingHost::FindScriptByClassName(const char* className)
{
    // Null is stopped here and never reaches the search.
    return className != nullptr ? FindMonoScriptByClassName(className) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Clones, the loading thread and the managed heap

void MonoScriptingHost::PrepareClone(Object& original, Object& clone)
{
    MonoBehaviour* source = AsBehaviour(original);
    MonoBehaviour* copy = AsBehaviour(clone);
    // Must run before the clone's data is read, since the fields belong to an instance of the
    // script's class. The script goes over by instance ID, and an original with ID 0 has none to
    // give.
    if (source != nullptr && copy != nullptr && source->GetScriptInstanceID() != 0)
        copy->AssignScript(source->GetScriptInstanceID(), nullptr);
}

// Gives null before the runtime exists, which AttachCurrentThread accepts and ignores. A loader
// can therefore take the domain on one thread and hand it to another without asking whether
// scripting runs.
void* MonoScriptingHost::GetCurrentScriptingDomain() { return GetScriptingRootDomain() != nullptr ? mono_domain_get() : nullptr; }

void MonoScriptingHost::AttachCurrentThread(void* domain)
{
    if (domain != nullptr)
        AttachScriptingThread(static_cast<MonoDomain*>(domain));
}

void MonoScriptingHost::DetachCurrentThread()
{
    // The same root domain test as in GetCurrentScriptingDomain, so a thread started without a
    // runtime can still call this at its end.
    if (GetScriptingRootDomain() != nullptr)
        DetachScriptingThread();
}

void MonoScriptingHost::InvokeFontTextureRebuildCallback(Object& font)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().fontInvokeFontTextureRebuildCallback : nullptr;
    // Uses the wrapper the font already has. A font without one gets no call, as there is no
    // managed object to call the method on.
    MonoObject* wrapper = m_RuntimeRunning ? ManagedObjectOf(font.GetCachedScriptingObject()) : nullptr;
    if (method == nullptr || wrapper == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    // The callback is an instance method: the wrapper is its target, not an argument.
    invocation.SetObject(wrapper);
    invocation.SetLogContext(&font);
    // An exception thrown by script code stops at this call and does not reach the engine caller.
    invocation.InvokeDiscardingException();
}

void MonoScriptingHost::CullAllTerrains(int cullingMask)
{
    ScriptingManager* manager = GetScriptingManager();
    // A stopped runtime yields a null method, so the one test below covers runtime, manager and
    // method.
    ScriptingMethod* method = m_RuntimeRunning && manager != nullptr ? manager->GetWellKnownClasses().cullAllTerrains : nullptr;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddInt(cullingMask);
    invocation.InvokeDiscardingException();
}

void MonoScriptingHost::CullAllTerrainsShadowCaster(const Object& light)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = m_RuntimeRunning && manager != nullptr ? manager->GetWellKnownClasses().cullAllTerrainsShadowCaster : nullptr;
    // Making the wrapper only caches it on the light; the light's state is untouched.
    Object& object = const_cast<Object&>(light);
    // The wrapper is made only when there is a method to receive it, so no managed object is
    // created for nothing. A null wrapper then stands for every reason not to call.
    MonoObject* wrapper = method != nullptr ? ObjectToManagedWrapper(&object) : nullptr;
    if (wrapper == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddObject(wrapper);
    // Ties log output of the call to the light.
    invocation.SetLogContext(&object);
    invocation.InvokeDiscardingException();
}

ScriptingObjectPtr MonoScriptingHost::MakeControllerColliderHit(Component& controller, Component* collider, const Vector3f& point,
                                                                const Vector3f& normal, const Vector3f& moveDirection, float moveLength)
{
    // Building the hit record needs managed objects, so without the runtime there is none and
    // callers must expect null.
    if (!m_RuntimeRunning)
        return nullptr;
    return ScriptingObjectOf(ConvertControllerColliderHitToManaged(controller, collider, point, normal, moveDirection, moveLength));
}

void MonoScriptingHost::CollectManagedGarbage()
{
    if (GetScriptingRootDomain() != nullptr)
        mono_gc_collect(mono_gc_max_generation());
}

ScriptingObjectPtr MonoScriptingHost::GCHandleTarget(uint32_t handle)
{
    // Zero is tested before the runtime is asked, as it is the value NewPinnedGCHandle gives when
    // no handle was made.
    return m_RuntimeRunning && handle != 0 ? ScriptingObjectOf(::GCHandleTarget(handle)) : nullptr;
}

void* MonoScriptingHost::GCHandleGUIStyleRecord(uint32_t handle)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* styleClass = manager != nullptr ? manager->GetWellKnownClasses().guiStyle : nullptr;
    MonoObject* style = m_RuntimeRunning && handle != 0 ? ::GCHandleTarget(handle) : nullptr;
    // The class must be exactly the GUI style class; an instance of a derived class is refused
    // too. The test has to come before the record pointer is taken, because the caller receives it
    // untyped and cannot check it.
    if (style == nullptr || styleClass == nullptr || mono_object_get_class(style) != styleClass)
        return nullptr;
    return ManagedRecordPointer(style);
}

void MonoScriptingHost::MakeMasterEventCurrent()
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().makeMasterEventCurrent : nullptr;
    // Does nothing while the runtime is down or the managed side has no such method, so callers
    // need not test first.
    if (!m_RuntimeRunning || method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.InvokeDiscardingException();
}

void MonoScriptingHost::DropGUILayoutCachesOfDestroyedBehaviours()
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().dropGUILayoutCaches : nullptr;
    // The guard matches the one in MakeMasterEventCurrent; a skipped call leaves the managed
    // caches as they are.
    if (!m_RuntimeRunning || method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.InvokeDiscardingException();
}

void MonoScriptingHost::CallWindowDelegate(uint32_t windowFunction, int id, uint32_t skin, int forceRect, float width, float height,
                                           uint32_t style)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().callGUIWindowDelegate : nullptr;
    if (!m_RuntimeRunning || method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    // Arguments are added in the order of the managed method's parameters: delegate, id, skin,
    // rectangle flag, width, height, style. Changing the order here without changing the managed
    // side would pass values to the wrong parameters.
    invocation.AddObject(::GCHandleTarget(windowFunction));
    invocation.AddInt(id);
    // Skin and style are optional: handle 0 becomes a null argument, and the call still goes
    // ahead.
    invocation.AddObject(skin != 0 ? ::GCHandleTarget(skin) : nullptr);
    invocation.AddInt(forceRect);
    invocation.AddFloat(width);
    invocation.AddFloat(height);
    invocation.AddObject(style != 0 ? ::GCHandleTarget(style) : nullptr);
    invocation.InvokeDiscardingException();
}

MonoScriptingHost& GetMonoScriptingHost()
{
    // Never destroyed: engine objects may still unlink their wrappers during the static clean-up.
    alignas(MonoScriptingHost) static unsigned char storage[sizeof(MonoScriptingHost)];
    // The static is only a pointer, so no destructor is run for the host at exit; placement new
    // builds it in the aligned buffer without a heap allocation. The language guarantees that the
    // first call constructs it once, even with several threads calling.
    static MonoScriptingHost* host = new (storage) MonoScriptingHost();
    return *host;
}

void RegisterScriptingClasses()
{
    // Repeated calls return at once, so each class ID is registered a single time. The flag is set
    // before the registrations and is not atomic: call this from one thread at start-up.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterMonoBehaviourClassID();
    RegisterMonoScriptClassID();
    RegisterMonoManagerClassID();
}
