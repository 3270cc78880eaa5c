#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Serialize/SerializeMacros.h"

struct ObjectGUIState;

// A component that can be switched on and off. While it is on and its game object is active it is
// added to its managers (Runtime/Misc/BehaviourManager.h) and takes part in their passes. Each
// subclass embeds one BehaviourListNode per manager it uses and adds and removes them in
// AddToManager and RemoveFromManager. Main thread only.
class Behaviour : public Component
{
public:
    static constexpr int kClassID = kClassBehaviour;

    Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // Counts a behaviour pass change: the behaviour's nodes have just left their lists.
    ~Behaviour() override;
    int GetClassID() const override { return kClassID; }

    // The Component step, then UpdateEnabledState with the game object's active state.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // UpdateEnabledState(false).
    void Deactivate(DeactivateOperation operation) override;

    // The field walk of the four transfer operations: the Component part, then "m_Enabled" (UInt8,
    // meta flags 257) and an alignment point; the reference-remapping walk visits only the
    // Component part. Instantiated for the four transfer kinds, so subclasses call it first.
    DECLARE_OBJECT_SERIALIZE()

    // The operations the manager passes call; each does nothing here.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // A manager pass's call on this behaviour, the walk's visited node: the pass's operation. A
    // subclass may call the behaviours that follow it in the walk in the same go, each exactly when
    // and as the pass would have; it then leaves the walk at the last one it called
    // (ListWalk::VisitedSlot), and the pass goes on after it.
    virtual void CallInPass(BehaviourPass pass, ListWalk<Behaviour>& walk);
    // Whether the pass's call would do nothing until the behaviour is woken; a pass may then pass
    // over it without reading it (BehaviourPassOrder). Putting it to rest so and waking it each count
    // a behaviour pass change.
    virtual bool IsRestingUntilWoken(BehaviourPass pass) const { return false; }
    // Whether the pass's call would do nothing now for a rest until changed that still stands, and
    // keeps doing nothing while neither a watched transform's pose (Transform::WatchPoseWrites), nor
    // a layer, nor a wrapper's link changes; the pass may then pass over it without reading it
    // while those counts and the count of pass changes stay (BehaviourPassOrder).
    virtual bool IsRestingUntilChangedStanding(BehaviourPass pass) const { return false; }
    // The camera manager's render-object list calls it after each camera has drawn its scene.
    virtual void CallOnRenderObject() {}
    // The GUI event dispatcher's calls for behaviours in its ring: runs "OnGUI" for the current
    // event (layoutFlag 1 with automatic layout; skinMode 0 the game skin) and answers whether the
    // event ended used; whether the behaviour lays out automatically; its control-ID state.
    virtual bool CallOnGUI(int layoutFlag, int skinMode) { return false; }
    virtual bool GetUseGUILayout() const { return true; }
    virtual ObjectGUIState* GetObjectGUIState() { return nullptr; }
    // Nothing when the value is the current one (even if the game object's activity changed since);
    // otherwise stores it and applies UpdateEnabledState with the game object's active state
    // (false without a game object).
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    // Asks the cache for the lines a pass's call on this behaviour reads first: the line a subclass
    // named (SetPassPrefetch) while it has one, else its game object's activity and its managed
    // instance; reads only this object's own fields and resolves nothing.
    void PrefetchForPass() const
    {
        if (m_PassPrefetch != nullptr)
        {
            __builtin_prefetch(m_PassPrefetch);
            return;
        }
        __builtin_prefetch(GetCachedScriptingObject());
        if (const GameObject* gameObject = GetGameObjectReference().GetResolvedOrNull())
            __builtin_prefetch(gameObject->GetCachedActiveStateAddress());
    }

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded; }

    // Not active: removed when added. Active: added when enabled and not yet added, removed when
    // disabled and added.
    void UpdateEnabledState(bool active);

protected:
    // The one line a pass's call reads while the subclass's state says so (a behaviour whose call
    // only compares a count kept elsewhere); null for the usual lines. A hint only: the address is
    // never read, so a stale one costs a wasted fetch and nothing else.
    void SetPassPrefetch(const void* line) { m_PassPrefetch = line; }

private:
    uint8_t m_Enabled = 1;  // serialized "m_Enabled"
    bool m_IsAdded = false;
    const void* m_PassPrefetch = nullptr;
};

void RegisterBehaviourClassID();
