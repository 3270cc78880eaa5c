#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the object model, the component utilities, cloning and the loading code ask of the
// scripting host (Runtime/Mono), which lives above them. The host implements this interface and
// installs it when the scripting runtime starts; without it (tools and engine tests that run no
// scripts) the members below answer as an engine without scripts: no handles, no wrappers, script
// behaviours have no script and no class, scripts compile and are found nowhere. Main thread
// unless a member says otherwise.

class Component;
class Object;
struct Vector3f;

// A managed object (an engine object's wrapper) and a managed class, opaque below the host.
struct ScriptingObject;
using ScriptingObjectPtr = ScriptingObject*;
struct ScriptingClass;
using ScriptingClassPtr = ScriptingClass*;

class ScriptingHost
{
public:
    virtual ~ScriptingHost() = default;

    // Managed wrappers of engine objects --------------------------------------------------------
    virtual uint32_t NewPinnedGCHandle(ScriptingObjectPtr wrapper) { return 0; }
    virtual void FreeGCHandle(uint32_t handle) {}
    // Writes the native pointer cached in a wrapper; null makes scripts see the object as destroyed.
    virtual void SetManagedWrapperCachedPointer(ScriptingObjectPtr wrapper, Object* object) {}
    // The script execution order of a script behaviour (awake order of activated components); 0
    // for others.
    virtual int GetScriptExecutionOrder(Object* behaviour) { return 0; }

    // Script behaviours (MonoBehaviour) and script assets (MonoScript) ---------------------------
    // 0 usable; -1 not compiled yet; -3 file and class names differ; -4 abstract; -5 interface;
    // -6 generic; any other non-zero value: not derived from MonoBehaviour.
    virtual int GetScriptCompileState(Object& script) { return 0; }
    virtual bool IsEditorScript(Object& script) { return false; }
    virtual ScriptingClassPtr GetScriptClass(Object& script) { return nullptr; }
    // The script and the script class of a script behaviour; null without.
    virtual Object* GetBehaviourScript(Component& behaviour) { return nullptr; }
    virtual ScriptingClassPtr GetBehaviourClass(Component& behaviour) { return nullptr; }
    // The instance ID of a script behaviour's script asset (0 for none or another object).
    virtual int GetBehaviourScriptInstanceID(Object& behaviour) { return 0; }
    // Sets the behaviour's script and builds its managed instance; the behaviour may destroy itself.
    virtual void AssignScript(Component& behaviour, Object* script) {}
    // The behaviour's destroying flag.
    virtual bool IsBehaviourBeingDestroyed(Component& behaviour) { return false; }
    // The managed types a script class requires (its RequireComponent attributes), in order.
    virtual void GetRequiredTypes(ScriptingClassPtr scriptClass, std::vector<ScriptingClassPtr>& out) {}
    // The managed class registered for an engine class ID; null when there is none.
    virtual ScriptingClassPtr ClassIDToScriptClass(int classID) { return nullptr; }
    // True when klass is base or derives from it (without scripts: only a class that is base).
    virtual bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) { return klass != nullptr && klass == base; }
    virtual const char* GetClassNamespace(ScriptingClassPtr klass) { return ""; }
    virtual const char* GetClassName(ScriptingClassPtr klass) { return ""; }
    // Namespace-qualified name ("Namespace.Name", or the name alone).
    virtual const char* GetClassFullName(ScriptingClassPtr klass) { return ""; }
    // The script asset of a script class, from the scripting manager's script set; null when absent.
    virtual Object* FindScriptForClass(ScriptingClassPtr klass) { return nullptr; }
    virtual Object* FindScriptByClassName(const char* className) { return nullptr; }
    // The serialized-layout hash and full class name of the loaded script of (class name,
    // namespace, assembly name); false when no such script is loaded.
    virtual bool FindScriptLayoutHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName, uint32_t& hash,
                                      std::string& fullClassName)
    {
        return false;
    }

    // Invokes the font wrapper's texture-rebuild method, when the font has a wrapper; a managed
    // exception is logged and discarded.
    virtual void InvokeFontTextureRebuildCallback(Object& font) {}

    // The managed terrain's per-camera work before the camera culls (its culling mask), and its
    // shadow casters of a light; nothing without scripts or without the managed terrain class. A
    // managed exception is logged and discarded.
    virtual void CullAllTerrains(int cullingMask) {}
    virtual void CullAllTerrainsShadowCaster(const Object& light) {}

    // A new managed ControllerColliderHit with its fields filled in order: the controller's and the
    // collider's wrappers, point, normal, move direction, move length, push 0. Null without scripts.
    virtual ScriptingObjectPtr MakeControllerColliderHit(Component& controller, Component* collider, const Vector3f& point, const Vector3f& normal,
                                                         const Vector3f& moveDirection, float moveLength)
    {
        return nullptr;
    }

    // Cloning: a cloned behaviour gets its script's instance before its fields are read into it.
    virtual void PrepareClone(Object& original, Object& clone) {}

    // Threads and the managed heap ----------------------------------------------------------------
    // The domain current on the calling thread (null without a runtime); a thread that works with
    // managed objects attaches itself to it (on that thread) and detaches before it ends.
    virtual void* GetCurrentScriptingDomain() { return nullptr; }
    virtual void AttachCurrentThread(void* domain) {}
    virtual void DetachCurrentThread() {}
    // A full managed garbage collection.
    virtual void CollectManagedGarbage() {}

    // The immediate-mode GUI ---------------------------------------------------------------------
    // The managed object a handle holds; null for none or a collected one.
    virtual ScriptingObjectPtr GCHandleTarget(uint32_t handle) { return nullptr; }
    // The native style record of the managed GUIStyle a handle holds; null for none, for a
    // collected one and for another kind of object.
    virtual void* GCHandleGUIStyleRecord(uint32_t handle) { return nullptr; }
    // The scripting API's Event makes its master event current (before each new input event).
    virtual void MakeMasterEventCurrent() {}
    // The automatic layout forgets the caches of behaviours that no longer exist (at level load).
    virtual void DropGUILayoutCachesOfDestroyedBehaviours() {}
    // Runs a window's managed function (GUI.CallWindowDelegate) with the targets of the handles;
    // an exception is logged and swallowed.
    virtual void CallWindowDelegate(uint32_t windowFunction, int id, uint32_t skin, int forceRect, float width, float height,
                                    uint32_t style)
    {
    }
};

// The installed host, or the no-scripts answers above.
ScriptingHost& GetScriptingHost();
// Installs the host (null: none); it must outlive its installation.
void SetScriptingHost(ScriptingHost* host);
// The installed host; null when none is.
ScriptingHost* GetInstalledScriptingHost();
