#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/SharedString.h"
#include "Runtime/Utilities/dynamic_array.h"

// Game objects and their components. A game object owns an ordered list of (class ID, component)
// entries, carries name, layer, tag and active flag, knows which engine messages its components
// want, sits in one of two lists of active game objects, and runs the activation of itself and of
// its Transform children. Main thread only.

class Component;
class GameObject;

// How a component is being deactivated (Component::Deactivate).
enum DeactivateOperation
{
    kNormalDeactivate = 0,                    // the game object was set inactive
    kWillDestroySingleComponentDeactivate = 2,
    kWillDestroyGameObjectDeactivate = 3,
};

// Bits of Component::GetWantedMessageFlags: which engine messages a component wants sent to it.
enum ComponentMessageFlags
{
    kWantsCollisionStay = 1,
    kWantsCollisionEnterExit = 2,
    kWantsTransformChanged = 8,     // the Transform keeps this bit as its send-change flag
    kWantsWillRenderObject = 16,    // renderers keep this bit
    kWantsVelocityChange = 0x20,
    kWantsAnimatorMove = 64,
    kWantsAnimatorIK = 128,
    kWantsCollision2D = 0x100,
};

// The active game-object lists link each game object's node; iteration yields the game objects.
using GameObjectListNode = ListNode<GameObject>;
using GameObjectList = List<GameObject>;

// Active game objects with a tag other than 0, and those with tag 0.
struct ActiveGameObjectLists
{
    GameObjectList tagged;
    GameObjectList untagged;
};
// Created on first use (and by GameObject's class initialise function), under label BaseObject.
ActiveGameObjectLists& GetActiveObjectLists();

class GameObject : public EditorExtension
{
public:
    static constexpr int kClassID = kClassGameObject;

    struct ComponentPair
    {
        int32_t classID;
        ImmediatePtr<Component> component;
    };
    // Storage under label BaseObject; the capacity doubles from 1.
    using Container = dynamic_array<ComponentPair>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    // Runs UpdateMessageFlags, then UpdateActiveListMembership.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // After loading: drops entries that cannot be loaded or belong elsewhere, repairs broken back
    // references, and adds a Transform when there is none.
    void CheckConsistency() override;
    // Layer 0, tag 0.
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    // An empty text is ignored.
    void SetName(const char* name) override;
    // Also gives every component the flags.
    void SetHideFlags(int flags) override;
    int GetClassID() const override { return kClassID; }

    // The field walk, run by the four transfer operations (GameObject.cpp): m_Component (left out in object copies), m_Layer,
    // m_Name, m_Tag, m_IsActive; type-tree version 4. Reading leaves component entries as instance IDs
    // to be resolved on first use and the cached active state unknown..
    DECLARE_OBJECT_SERIALIZE()

    uint32_t GetLayer() const { return m_Layer; }
    // 32 or more is refused with a message; otherwise stores it and sends "OnLayersChanged".
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    // Stores the tag, moves the object between the active lists, sends "OnLayersChanged".
    void SetTag(uint16_t tag);

    // The object's own active flag (m_IsActive); see IsActive for the state in the hierarchy.
    bool IsSelfActive() const { return m_IsActive; }
    bool IsDestroying() const { return m_IsDestroying; }
    bool IsActivating() const { return m_IsActivating; }
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    // 0 inactive in the hierarchy, 1 active, 255 not yet known.
    uint8_t GetCachedActiveState() const { return m_ActiveCached; }
    // Where that state is stored, for read-ahead hints.
    const void* GetCachedActiveStateAddress() const { return &m_ActiveCached; }

    int GetComponentCount() const { return int(m_Components.size()); }
    int GetComponentClassIDAtIndex(int index) const { return m_Components[index].classID; }
    // Resolves the entry in place.
    Component* GetComponentAtIndex(int index) const { return m_Components[index].component.Get(); }
    // The entry's component when it is of the class the entry claims, else none: the class of an
    // entry comes from the file and may name any class until CheckConsistency repairs it, so what is
    // read through the entry's class is read through this. Resolves the entry in place.
    Component* GetComponentOfClaimedClassAtIndex(int index) const;
    // The entries as stored, for loading (unresolved IDs with bit 0 set) and for the component utilities.
    // Taking the entries to change them drops the lookup index below.
    Container& GetComponentContainer()
    {
        DropComponentIndex();
        return m_Components;
    }
    const Container& GetComponentContainer() const { return m_Components; }

    // The first entry of exactly the class / naming the component, or -1; neither resolves an entry.
    // A long list (past 64 entries) is searched through an index (class ID and entry -> first
    // entry) built on first use, so that the components of one game object check themselves in
    // linear time at load. Every change of the list made here drops the index, and a change of the
    // list's storage or length through the container is noticed. Main thread, as the lookups.
    int FindFirstEntryOfClass(int classID) const;
    int FindFirstEntryOf(const Component& component) const;

    GameObjectListNode& GetActiveListNode() { return m_ActiveListNode; }

private:
    // Layer, name, tag and active flag: what the data holds after the component entries.
    template<class TransferFunction>
    void TransferFieldsAfterComponents(TransferFunction& transfer);

    friend bool IsActive(GameObject& gameObject);
    friend void ActivateGameObject(GameObject& gameObject);
    friend void DeactivateGameObject(GameObject& gameObject, DeactivateOperation operation);
    friend void SetActiveRecursively(GameObject& gameObject, bool active);
    friend void RefreshActivation(GameObject& gameObject);
    friend void UpdateMessageFlags(GameObject& gameObject);
    friend void MarkGameObjectDestroying(GameObject& gameObject);
    friend struct GameObjectActivation;

    struct ComponentIndex;
    void DropComponentIndex() const;

    Container m_Components;
    mutable std::unique_ptr<ComponentIndex> m_ComponentIndex;
    uint32_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    uint8_t m_ActiveCached;
    bool m_IsDestroying;
    bool m_IsActivating;
    uint32_t m_SupportedMessages;
    SharedString m_Name;  // under the object's memory label
    GameObjectListNode m_ActiveListNode{this};
};

class Component : public EditorExtension
{
public:
    static constexpr int kClassID = kClassComponent;

    Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Resolves m_GameObject.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Attaches the component to its game object when the game object does not list it.
    void CheckConsistency() override;
    // The game object's name; the class name when there is none.
    const char* GetName() const override;
    // Names the game object.
    void SetName(const char* name) override;
    int GetClassID() const override { return kClassID; }

    // The field walk, run by the four transfer operations (GameObject.cpp): m_GameObject, left out in object copies;
    // reading leaves an instance ID to be resolved on first use..
    DECLARE_OBJECT_SERIALIZE()

    virtual uint32_t GetWantedMessageFlags() { return 0; }
    virtual void SetGameObjectMessageFlags(uint32_t flags) {}
    virtual void OnBeforeDestroy() {}
    virtual void Deactivate(DeactivateOperation operation) {}

    // Resolves m_GameObject in place; none when the component is not attached.
    GameObject* GetGameObjectPtr() const { return m_GameObject.Get(); }
    GameObject& GetGameObject() const { return *m_GameObject.Get(); }
    // Whether the game object is active in the hierarchy (false without one).
    bool IsActive() const;
    // m_GameObject as stored, for loading and attaching.
    ImmediatePtr<GameObject>& GetGameObjectReference() { return m_GameObject; }
    const ImmediatePtr<GameObject>& GetGameObjectReference() const { return m_GameObject; }

private:
    ImmediatePtr<GameObject> m_GameObject;
};

// Components.
// Appends (the component's header class ID, component), gives it the game object's hide flags,
// sets its game object, awakes it (kActivateAwakeFromLoad when the game object is active, else
// kDefaultAwakeFromLoad), sends "OnDidAddComponent" to all components and updates the message flags.
void AttachComponent(GameObject& gameObject, Component& component);
// Appends and sets the game object only (building objects).
void AddComponentToList(GameObject& gameObject, Component& component);
// Removes the entry (later ones move down), clears the component's game object, updates the message flags.
void DetachComponentAt(GameObject& gameObject, int index);
Component* GetComponentExact(GameObject& gameObject, int classID);
Component* GetComponentDerived(GameObject& gameObject, int classID);
int CountComponentsDerivedFrom(GameObject& gameObject, int classID);
int IndexOfComponent(GameObject& gameObject, const Component* component);
// Sets the being-destroyed flag and calls Component::OnBeforeDestroy on every component in order.
void MarkGameObjectDestroying(GameObject& gameObject);
GameObject* GetGameObject(Component& component);

template<class T>
T* GetComponent(GameObject& gameObject)
{
    return static_cast<T*>(GetComponentDerived(gameObject, T::kClassID));
}

// Activation.
// Active in the hierarchy: the own flag, not persistent, not a prefab asset, and the Transform's
// parent's game object active. Cached until the next activation pass.
bool IsActive(GameObject& gameObject);
void ActivateGameObject(GameObject& gameObject);
void DeactivateGameObject(GameObject& gameObject, DeactivateOperation operation);
// Sets the own flag of the game object and of every game object below it, then activates the tree.
void SetActiveRecursively(GameObject& gameObject, bool active);
// Runs the activation again when the cached state is known (the Transform's parent changed).
void RefreshActivation(GameObject& gameObject);
// Walks the tree (children before their parent's components), then awakes every newly active
// component with kActivateAwakeFromLoad.
void ActivateGameObjectTree(GameObject& gameObject, DeactivateOperation operation);
void UpdateMessageFlags(GameObject& gameObject);
void UpdateActiveListMembership(GameObject& gameObject);

// The static-object switches mean nothing in this system.
inline bool GameObjectIsStatic(const GameObject&) { return false; }
inline void GameObjectSetStatic(GameObject&, bool) {}
inline bool GameObjectIsStaticBatchable(const GameObject&) { return false; }

void RegisterGameObjectClassID();
void RegisterComponentClassID();
