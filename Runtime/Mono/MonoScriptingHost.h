#pragma once

#include "Runtime/BaseClasses/ScriptingHost.h"

// The scripting host as the engine below it sees it: managed wrappers and their collection
// handles, script behaviours and script assets, the script classes of the scripting manager's
// script set, clones, the loading thread's attach and detach and the managed heap. One per
// process; main thread unless a member says otherwise.
class MonoScriptingHost : public ScriptingHost
{
public:
    // The wrapper members reach the runtime only between its start-up and the start of its
    // shut-down; outside they take no handle and touch no wrapper, so engine objects destroyed
    // after shut-down stay harmless. Set by the runtime's start-up and shut-down.
    void SetRuntimeRunning(bool running) { m_RuntimeRunning = running; }
    bool IsRuntimeRunning() const { return m_RuntimeRunning; }

    uint32_t NewPinnedGCHandle(ScriptingObjectPtr wrapper) override;
    void FreeGCHandle(uint32_t handle) override;
    void SetManagedWrapperCachedPointer(ScriptingObjectPtr wrapper, Object* object) override;
    int GetScriptExecutionOrder(Object* behaviour) override;

    // A ScriptableObject script answers kScriptTypeNotDerived: it cannot be a component.
    int GetScriptCompileState(Object& script) override;
    bool IsEditorScript(Object& script) override;
    ScriptingClassPtr GetScriptClass(Object& script) override;
    Object* GetBehaviourScript(Component& behaviour) override;
    ScriptingClassPtr GetBehaviourClass(Component& behaviour) override;
    int GetBehaviourScriptInstanceID(Object& behaviour) override;
    void AssignScript(Component& behaviour, Object* script) override;
    bool IsBehaviourBeingDestroyed(Component& behaviour) override;
    void GetRequiredTypes(ScriptingClassPtr scriptClass, std::vector<ScriptingClassPtr>& out) override;
    ScriptingClassPtr ClassIDToScriptClass(int classID) override;
    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override;
    const char* GetClassNamespace(ScriptingClassPtr klass) override;
    const char* GetClassName(ScriptingClassPtr klass) override;
    // The text stays valid until the next call on the same thread.
    const char* GetClassFullName(ScriptingClassPtr klass) override;
    Object* FindScriptForClass(ScriptingClassPtr klass) override;
    Object* FindScriptByClassName(const char* className) override;
    bool FindScriptLayoutHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName, uint32_t& hash,
                              std::string& fullClassName) override;

    void InvokeFontTextureRebuildCallback(Object& font) override;
    void CullAllTerrains(int cullingMask) override;
    void CullAllTerrainsShadowCaster(const Object& light) override;
    ScriptingObjectPtr MakeControllerColliderHit(Component& controller, Component* collider, const Vector3f& point, const Vector3f& normal,
                                                 const Vector3f& moveDirection, float moveLength) override;
    void PrepareClone(Object& original, Object& clone) override;

    void* GetCurrentScriptingDomain() override;
    void AttachCurrentThread(void* domain) override;
    void DetachCurrentThread() override;
    void CollectManagedGarbage() override;

    ScriptingObjectPtr GCHandleTarget(uint32_t handle) override;
    void* GCHandleGUIStyleRecord(uint32_t handle) override;
    void MakeMasterEventCurrent() override;
    void DropGUILayoutCachesOfDestroyedBehaviours() override;
    void CallWindowDelegate(uint32_t windowFunction, int id, uint32_t skin, int forceRect, float width, float height,
                            uint32_t style) override;

private:
    bool m_RuntimeRunning = false;
};

// The process's host. A program that runs scripts installs it (SetScriptingHost) with its classes
// registered, before the engine starts: the player's wiring does.
MonoScriptingHost& GetMonoScriptingHost();

// The script host's engine classes: MonoBehaviour (114), MonoScript (115) and MonoManager (116).
// Their registration calls come with the script host rather than with RegisterEngineClasses, so a
// program without the host keeps class 114 free; every program that runs scripts makes them before
// its class registration runs. Idempotent.
void RegisterScriptingClasses();
