#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <memory>

#include "Runtime/Audio/AudioScriptFilter.h"
#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

struct MessageData;
class MonoScript;
class RenderTexture;
class Transform;
struct MonoScriptCache;
struct ScriptingMethod;

// The component that carries one instance of a script class. It binds to its script asset
// (m_Script), makes the managed instance (the object's managed wrapper), joins the behaviour
// managers' update lists for the methods its class has, and calls the script's messages: "Awake",
// "OnEnable", the first start ("Main" and "Start" in the first delayed-call pass), "Update",
// "LateUpdate", "FixedUpdate", "OnGUI", "OnRenderObject", "OnRenderImage", "OnDisable",
// "OnDestroy" and the engine messages of the message registry. It hosts the coroutines its
// scripts start, and serves ScriptableObject scripts, which live without a game object. A missing
// or unusable script leaves a component without instance that every operation skips.
//
// A script call may destroy the behaviour itself; every sequence of calls checks, through the
// managed instance it holds on the stack, whether the native object still exists before it goes
// on. Main thread only, except that a loading thread binds the script of a behaviour it reads.
class AudioCustomFilter;

class MonoBehaviour : public Behaviour, public AudioScriptFilterOwner
{
public:
    static constexpr int kClassID = kClassMonoBehaviour;

    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The game object's name; without one the behaviour's own (m_Name).
    const char* GetName() const override;
    void SetName(const char* name) override;
    // Every instance has a field layout of its own (its script class's).
    bool HasInstanceTypeTree() const override { return true; }

    // The Behaviour part, m_Script and m_Name; reading and a remap that writes back then assign
    // the script. The script instance's fields follow (managed field serialization).
    DECLARE_OBJECT_SERIALIZE()

    // Bits of the optional messages the script has methods for (ComponentMessageFlags).
    uint32_t GetWantedMessageFlags() override;
    // Before destruction: "OnDisable" for a ScriptableObject script, then "OnDestroy".
    void OnBeforeDestroy() override;
    // Stops every coroutine, then the Behaviour step.
    void Deactivate(DeactivateOperation operation) override;
    void Update() override { CallUpdateMethod(kUpdateMessage); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdateMessage); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdateMessage); }
    // The pass's call (CallUpdateMethod), or a run of this behaviour and the ones after it that the
    // pass would call now with the same method, in one call into the runtime (BehaviourRunner).
    void CallInPass(BehaviourPass pass, ListWalk<Behaviour>& walk) override;
    // Schedules the first start, joins the update lists, then "Awake" (once) and "OnEnable".
    void AddToManager() override;
    // Leaves the lists, then "OnDisable", and cancels a first start not yet run.
    void RemoveFromManager() override;

    // --- Audio filter ("OnAudioFilterRead"): the sound layer's unit of this script, made when the
    // class has the method and the game object is active.
    SoundKit::DSP* GetOrCreateAudioFilterDSP() override;
    SoundKit::DSP* GetAudioFilterDSP() override;
    void DestroyAudioFilter() override;

    // --- Script and instance
    // Sets m_Script and rebuilds the instance (adopting the given managed object, or making one);
    // the same script again only warns when it is none.
    void AssignScript(int scriptInstanceID, MonoObject* instance = nullptr);
    void RebuildInstance(MonoObject* instance);
    void ReleaseMonoInstance();
    int GetScriptInstanceID() const { return m_Script; }
    // The script asset (loaded on demand on any thread); null when missing.
    MonoScript* GetScript() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    MonoClass* GetClass() const;
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    // The script's kind (ScriptType); -1 without a cache.
    int GetScriptType() const;
    MonoObject* GetInstance() const { return ManagedObjectOf(GetCachedScriptingObject()); }
    // An instance whose wrapper still points at this behaviour.
    bool IsInstanceAlive() const;
    bool IsAwoken() const { return (m_Awoken & 1) != 0; }
    bool DidStart() const { return (m_DidStart & 1) != 0; }
    bool IsDestroying() const { return m_Destroying != 0; }
    // The method at an index of the table (fixed messages 0..19, engine message m at 20 + m); null
    // without an instance.
    ScriptingMethod* GetMethod(int index) const
    {
        if (m_Methods == nullptr || index < 0 || size_t(index) >= m_Methods->size())
            return nullptr;
        return (*m_Methods)[size_t(index)];
    }

    // --- Per-frame calls
    // 0 Update, 1 LateUpdate, 2 FixedUpdate; runs the first start before the first of them.
    void CallUpdateMethod(int index);
    // The script's word that its Update or LateUpdate (the index of CallUpdateMethod) has nothing
    // to do until it takes the word back (Wake) and, resting until changed, until its transform's
    // pose, any game object's layer or any wrapper's link (an object linked, destroyed or released)
    // changes: until then that pass passes over the behaviour without a call, keeping its place in
    // the pass. Each pass's rest is its own. A behaviour not in that pass's list, or not started
    // yet, takes no rest (the skipped call would have run the first start); leaving the update
    // lists takes every rest back.
    enum class RestUntil : uint8_t
    {
        kWoken,
        kChanged,
    };
    void Rest(int index, RestUntil until);
    void Wake(int index)
    {
        if (index >= 0 && index < kRestingPasses)
        {
            // A pass may be passing over a behaviour at rest without reading it (at rest until
            // changed, while nothing that ends the rest changed).
            if (m_Rests[index].resting != 0)
                CountBehaviourPassChange();
            m_Rests[index].resting = 0;
        }
        if (index == 0)
            SetPassPrefetch(nullptr);
    }
    bool IsResting(int index) const { return index >= 0 && index < kRestingPasses && m_Rests[index].resting != 0; }
    bool IsRestingUntilWoken(BehaviourPass pass) const override
    {
        const int index = int(pass);
        return IsResting(index) && m_Rests[index].untilChanged == 0;
    }
    bool IsRestingUntilChangedStanding(BehaviourPass pass) const override;
    // The method CallUpdateMethod would call now with nothing else around the call: the first start
    // done, not resting in that pass, an instance whose native side lives, an active game object, and an instance method
    // returning nothing whose thunk serves this instance (ScriptingMethodThunkServesVoidCall). Null
    // otherwise. May compute and cache the game object's active state, as the call would.
    ScriptingMethod* GetMethodCallableInRun(int index) const;
    // GetMethodCallableInRun's checks of the behaviour itself, without those of its method: the
    // first start done, not resting in that pass, an instance whose native side lives and an active
    // game object. Inline: a run asks it of every behaviour after its first.
    bool IsCallableInPassNow(int index) const
    {
        MonoObject* instance = GetInstance();
        if (instance == nullptr || !DidStart() || IsResting(index) || ManagedWrapperCachedPointer(instance) == nullptr)
            return false;
        GameObject* gameObject = GetGameObjectPtr();
        if (gameObject == nullptr)
            return false;
        const uint8_t active = gameObject->GetCachedActiveState();
        return active == 255 ? ::IsActive(*gameObject) : active != 0;
    }
    // The render loop's call for behaviours in the render-object list: the pending start, then
    // "OnRenderObject" while the behaviour has an instance and its game object is active.
    void CallOnRenderObject() override;
    // The camera's image-filter callback; source and destination are render textures.
    void RenderImageFilter(Object* source, Object* destination);
    // The camera's filter function for a behaviour of this class.
    static void RenderImageFilterOf(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination);
    // Brackets "OnGUI" with the clip stack and the IMGUI state of the current event, between the
    // scripting API's BeginGUI and EndGUI; true when the event ended used.
    bool CallOnGUI(int layoutFlag, int skinMode) override;
    bool GetUseGUILayout() const override { return (m_UseGUILayout & 1) != 0; }
    // Made on first request, owned by the behaviour.
    ObjectGUIState* GetObjectGUIState() override;
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }
    // The component types the script requires (AttributeHelperEngine.GetRequiredComponents).
    MonoArray* GetRequiredComponents() const;
    // Before the unused-asset collection destroys a ScriptableObject behaviour; whether its instance lives on.
    bool WillUnloadScriptableObject();

    // --- Calls of script methods (one argument at most)
    // The method's managed result; null after an error (exception in the slot).
    MonoObject* CallMethodWithArgument(ScriptingMethod* method, MonoObject* argument, MonoObject** exception);
    // Calls the method; a returned enumerator starts a coroutine, whose record is the answer.
    Coroutine* InvokeMethodOrCoroutine(ScriptingMethod* method, MonoObject* argument);
    // The method of that name from the class cache's map; null without an instance.
    ScriptingMethod* FindMethodByName(const char* name) const;
    ScriptingMethod* FindMethodByName(const ScriptMethodKey& name) const;
    // A method of that name without parameters in the class or its bases, called without
    // arguments; false when there is none.
    bool CallMethodByName(const char* name);
    // The catch-all engine-message handler pair of the class.
    static void HandleScriptMessage(Object* receiver, int messageID, MessageData& data);
    static bool CanHandleScriptMessage(Object* receiver, int messageID, MessageData& data);

    // --- Coroutines (Coroutine.cpp)
    Coroutine* CreateCoroutine(MonoObject* enumerator, ScriptingMethod* method);
    Coroutine* StartCoroutineByName(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineManaged(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineFromEnumerator(MonoObject* enumerator);
    // A coroutine for the returned object when the method's declared return class is exactly
    // System.Collections.IEnumerator; else null.
    Coroutine* StartCoroutineIfEnumerator(ScriptingMethod* method, MonoObject* returned);
    // Stops the coroutines started by that method name that wait in a delayed call.
    void StopCoroutine(const char* name);
    void StopAllCoroutines();
    CoroutineList& GetCoroutineList() { return m_Coroutines; }

    // The first start as a delayed call.
    static void DelayedStartCall(Object* object, void* userData);

private:
    void CallAwake();
    // "Main" then "Start" (their coroutine forms) once.
    void CallFirstStart();
    void AddToUpdateLists(int executionOrder);
    int GetExecutionOrder() const;
    // Calls the method without arguments on the instance, logging an exception; false after one.
    bool CallMethodInactive(ScriptingMethod* method);

    // What every per-frame call reads comes first, next to the base classes' fields, so that a
    // pass over thousands of behaviours touches as few cache lines of each as it can.
    uint8_t m_Awoken = 0;
    uint8_t m_DidStart = 0;
    uint8_t m_UseGUILayout = 1;
    uint8_t m_Destroying = 0;
    int32_t m_Script = 0;  // instance ID of the MonoScript
    // The cache's table while there is an instance.
    const dynamic_array<ScriptingMethod*>* m_Methods = nullptr;
    // The passes that may rest: Update and LateUpdate, indices 0 and 1.
    static constexpr int kRestingPasses = 2;
    // One pass's rest; for a rest until changed, the counts it was given at.
    struct PassRest
    {
        uint8_t resting = 0;
        uint8_t untilChanged = 0;
        uint32_t poseWrites = 0;
        uint32_t layerChanges = 0;
        uint32_t linkChanges = 0;
    };
    PassRest m_Rests[kRestingPasses];
    // The behaviour's own transform, taken by the last rest until changed; it lives while the
    // behaviour is in the update lists, which every rest needs.
    const Transform* m_RestTransform = nullptr;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_LateUpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_GUINode;
    BehaviourListNode m_RenderObjectNode;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;  // counted reference
    CoroutineList m_Coroutines;
    std::unique_ptr<AudioCustomFilter> m_AudioFilter;
    std::unique_ptr<ObjectGUIState> m_GUIState;
};

// AttributeHelperEngine.GetRequiredComponents of the class's type: the System.Type array of the
// components it requires, or null (none, no class, or an unattached thread). `answered`, when
// given, tells whether the query ran and returned without an exception.
MonoArray* GetRequiredComponentsOfClass(MonoClass* klass, bool* answered = nullptr);

void RegisterMonoBehaviourClassID();
