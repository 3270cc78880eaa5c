/*
 * Holds a game object's component list and active state and keeps both in order through loading,
 * attaching, activation and destruction. The active state is cached per object and worked out from
 * the parents on demand; a change of it walks the Transform tree, deactivates components on the
 * spot and queues those to wake until the walk ends. Lookups by class or by component go through a
 * lazily built index once a list is long. Reading stores only instance IDs in the list;
 * CheckConsistency resolves them, repairs the entries and cuts surplus Transforms. The message
 * flags are the union of what the components want and are recomputed after the list changes.
 */
#include "Runtime/BaseClasses/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/LayerChanges.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Built on first use by GetActiveObjectLists and freed by CleanupGameObjectClass, which also nulls
// it so that no stale pointer is handed out.
ActiveGameObjectLists* gActiveLists = nullptr;

// CheckConsistency's repair of a missing Transform: produce (label BaseObject), reset, attach,
// reset, post-reset, awake with kInstantiateOrCreateFromCodeAwakeFromLoad.
Component* AddComponentWithoutChecks(GameObject& gameObject, int classID)
{
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    Component* component = DynamicObjectCast<Component>(object);
    if (component == nullptr)
    {
        DestroyObjectNow(object);
        return nullptr;
    }
    // AttachComponent wakes the component itself, so the first Reset has to come before it. The
    // component is therefore awakened twice here, the second time with the create-from-code mode.
    component->Reset();
    AttachComponent(gameObject, *component);
    component->Reset();
    component->PostReset();
    component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

void LogGameObjectError(const std::string& message, int instanceID)
{
    LogString(message.c_str(), 0, "", __LINE__, kLogError, instanceID);
}

// The parent's game object of a game object's Transform, or none.
GameObject* ParentGameObject(GameObject& gameObject)
{
    // The unchecked cast holds because GetComponentExact returns a component only when its own
    // header class ID is the one asked for.
    auto* transform = static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform));
    if (transform == nullptr)
        return nullptr;
    Transform* parent = transform->GetParent();
    return parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
}

// Visits direct children only; the callers recurse from within the visitor. A child that is null
// or has no game object is passed over. The count is read again on each step, so a visit that
// shortens the child list does not lead to an index past its end.
template<class Visit>
void ForEachChildGameObject(GameObject& gameObject, Visit visit)
{
    auto* transform = static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform));
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObjectPtr() != nullptr)
            visit(*child->GetGameObjectPtr());
    }
}

}

// The walk of one activation pass; a friend of GameObject.
struct GameObjectActivation
{
    // The components that become active are woken together once the whole tree has been walked.
    static void ActivateTree(GameObject& gameObject, DeactivateOperation operation, LoadedObjectQueue& queue)
    {
        // Refuses a second pass into an object whose first is unfinished, whether it comes from a
        // component's Deactivate that toggles its own object or from a loop in the hierarchy. The
        // outer pass then runs on to its end.
        if (gameObject.m_IsActivating)
        {
            LogGameObjectError("GameObject is already being activated or deactivated.", gameObject.GetInstanceID());
            return;
        }
        gameObject.m_IsActivating = true;
        CountBehaviourPassChange();
        const uint8_t oldState = gameObject.m_ActiveCached;
        // 255 means unknown, so the IsActive call below computes the state afresh from m_IsActive
        // and the parent. This happens before the children are visited, so each child finds its
        // parent's new state already cached.
        gameObject.m_ActiveCached = 255;
        const bool active = IsActive(gameObject);
        // An unknown old state counts as a change. With an old state of 1 and a new result of
        // false, (1 != 0) != false is true and the components are deactivated; with 1 and true
        // nothing changed and they are left alone.
        const bool changed = oldState == 255 || (oldState != 0) != active;

        // The children go first, so on deactivation the components deepest in the tree are
        // switched off before those of their ancestors.
        ForEachChildGameObject(gameObject, [&](GameObject& child) { ActivateTree(child, operation, queue); });

        if (changed)
        {
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                Component* component = gameObject.GetComponentAtIndex(i);
                if (component == nullptr)
                    continue;
                if (active)
                {
                    // Points the component back at this object before it is queued, so its owner
                    // is already in place when the queue wakes it.
                    component->GetGameObjectReference() = &gameObject;
                    queue.Add(*component);
                }
                else
                    component->Deactivate(operation);
            }
            // Joining needs the tag to choose between the two lists, while leaving only has to
            // unlink the node.
            if (active)
                UpdateActiveListMembership(gameObject);
            else
                gameObject.m_ActiveListNode.RemoveFromList();
        }
        gameObject.m_IsActivating = false;
    }

    // Writes the self flag through the whole subtree but leaves the cached states as they were.
    // ActivateTree must follow, as it compares those old states with the ones derived from the new
    // flags.
    static void SetActiveRecursivelyFlag(GameObject& gameObject, bool active)
    {
        gameObject.m_IsActive = active;
        ForEachChildGameObject(gameObject, [&](GameObject& child) { SetActiveRecursivelyFlag(child, active); });
    }
};

// ---------------------------------------------------------------------------------------------
// Active lists

ActiveGameObjectLists& GetActiveObjectLists()
{
    if (gActiveLists == nullptr)
        gActiveLists = VEZER_NEW(ActiveGameObjectLists, kMemBaseObject)();
    return *gActiveLists;
}

static void InitializeActiveObjectLists() { GetActiveObjectLists(); }

static void CleanupGameObjectClass()
{
    VEZER_DELETE(gActiveLists, kMemBaseObject);
    gActiveLists = nullptr;
    ReleaseMessageRegistry();
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
    , m_Components(kMemBaseObject)
    , m_Layer(0)
    , m_Tag(0)
    , m_IsActive(false)
    , m_ActiveCached(255)
    , m_IsDestroying(false)
    , m_IsActivating(false)
    , m_SupportedMessages(0)
{
}

GameObject::~GameObject()
{
    // The active lists link nodes that belong to the game objects, so the node has to be unlinked
    // before the object goes or the list would run through freed memory.
    m_ActiveListNode.RemoveFromList();
}

// ---------------------------------------------------------------------------------------------
// Component lookups

namespace
{
// Lists up to this long are searched entry by entry.
constexpr size_t kIndexedComponentCount = 64;
}

// What each entry word (a component's address, or its instance ID with bit 0 set) and class ID
// first appears as, for the list of the storage and length recorded.
struct GameObject::ComponentIndex
{
    // The storage address and length the maps were built from. CurrentIndex rebuilds when either
    // differs, but a class ID overwritten in place changes neither.
    const ComponentPair* data = nullptr;
    size_t size = 0;
    std::unordered_map<uintptr_t, int> firstOfWord;
    std::unordered_map<int32_t, int> firstOfClass;
};

// Needed after edits that the comparison of address and length cannot see. It is const because the
// index is only a cache that the const lookups build and discard.
void GameObject::DropComponentIndex() const
{
    m_ComponentIndex.reset();
}

namespace
{
template<class Index, class Container>
Index& CurrentIndex(std::unique_ptr<Index>& index, const Container& components)
{
    if (index != nullptr && index->data == components.data() && index->size == components.size())
        return *index;
    index = std::make_unique<Index>();
    index->data = components.data();
    index->size = components.size();
    index->firstOfWord.reserve(components.size());
    // emplace keeps a key that is already present, so the maps hold the lowest position: a class
    // at entries 3 and 70 is recorded as 3.
    for (size_t i = 0; i < components.size(); ++i)
    {
        index->firstOfWord.emplace(components[i].component.GetWord(), int(i));
        index->firstOfClass.emplace(components[i].classID, int(i));
    }
    return *index;
}

// Whether the entry names the component, resolved or not.
bool EntryNamesComponent(const GameObject::ComponentPair& entry, const Component& component)
{
    // Nothing is resolved here, so the comparison loads no object. An instance ID of 0 means no
    // identity and never matches, even when the entry's ID is 0 too.
    if (entry.component.IsUnresolved())
        return entry.component.GetUnresolvedInstanceID() == component.GetInstanceID() && component.GetInstanceID() != 0;
    return entry.component.GetResolvedOrNull() == &component;
}
} // namespace

// Goes by the class ID stored in the entry and does not look at the component, so the result is
// what the entry claims. GetComponentExact checks the claim afterwards. Returns -1 when no entry
// claims the class.
int GameObject::FindFirstEntryOfClass(int classID) const
{
    if (m_Components.size() > kIndexedComponentCount)
    {
        // A hit is checked against the list, since an entry may have been changed in place after
        // the index was built. A mismatch drops the index, and the second attempt then works on a
        // fresh one.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            ComponentIndex& index = CurrentIndex(m_ComponentIndex, m_Components);
            const auto found = index.firstOfClass.find(classID);
            if (found == index.firstOfClass.end())
                return -1;
            if (m_Components[found->second].classID == classID)
                return found->second;
            DropComponentIndex();  // changed in place
        }
    }
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].classID == classID)
            return int(i);
    return -1;
}

// Gives the position of the first entry that names the component by address or by instance ID, or
// -1. Entries still unresolved are matched without being loaded.
int GameObject::FindFirstEntryOf(const Component& component) const
{
    const int instanceID = component.GetInstanceID();
    if (m_Components.size() > kIndexedComponentCount)
    {
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            ComponentIndex& index = CurrentIndex(m_ComponentIndex, m_Components);
            // The component is listed by its address, or by its instance ID until that entry resolves.
            int first = -1;
            bool stale = false;
            // Builds both forms an entry word can take. Instance ID 6 becomes 7, and -6 is
            // sign-extended through intptr_t before bit 0 is set, giving the word for -5. An ID of
            // 0 yields the word 0, which the loop does not look up.
            const uintptr_t words[2] = {reinterpret_cast<uintptr_t>(&component), instanceID != 0 ? (uintptr_t(intptr_t(instanceID)) | 1u) : 0};
            for (const uintptr_t word : words)
            {
                const auto found = word != 0 ? index.firstOfWord.find(word) : index.firstOfWord.end();
                if (found == index.firstOfWord.end())
                    continue;
                // The recorded entry no longer names the component, so the list was edited in
                // place and the index must be rebuilt. Otherwise the lower position wins: listed
                // by address at 5 and by ID at 2, the component is reported at 2, just as the
                // plain scan would.
                if (!EntryNamesComponent(m_Components[found->second], component))
                    stale = true;
                else if (first == -1 || found->second < first)
                    first = found->second;
            }
            if (!stale)
                return first;
            DropComponentIndex();
        }
    }
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (EntryNamesComponent(m_Components[i], component))
            return int(i);
    return -1;
}

void GameObject::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The message flags and the list membership are not part of the transferred fields, so they
    // are derived again here from the loaded components, tag and active state.
    UpdateMessageFlags(*this);
    UpdateActiveListMembership(*this);
}

void GameObject::Reset()
{
    m_Layer = 0;
    CountLayerChange();
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    // A null or empty name leaves the current one in place.
    if (name == nullptr || name[0] == '\0')
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

// Components carry the same hide flags as their game object. AttachComponent copies them to
// components that are added later.
void GameObject::SetHideFlags(int flags)
{
    Object::SetHideFlags(flags);
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentAtIndex(i))
            component->SetHideFlags(flags);
}

namespace
{
std::atomic<uint32_t> gLayerChanges{0};
}

const std::atomic<uint32_t>* GetLayerChangesAddress() { return &gLayerChanges; }

// Relaxed order keeps the count exact but orders no other memory, so a thread that sees the new
// count is not thereby guaranteed to see the new layer.
void CountLayerChange() { gLayerChanges.fetch_add(1, std::memory_order_relaxed); }

void GameObject::SetLayer(uint32_t layer)
{
    // The parameter is unsigned, so a negative argument arrives as a huge number and is refused as
    // well. The old layer then stays and no message is sent.
    if (layer >= 32)
    {
        LogString("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0, "", __LINE__, kLogError, 0);
        return;
    }
    m_Layer = layer;
    CountLayerChange();
    MessageData data;
    BroadcastEngineMessage(*this, kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The tag decides which active list holds the object, so the membership is redone after the
    // store: going from 0 to 5 moves an active object from the untagged to the tagged list.
    // Receivers get the same message as for a layer change.
    UpdateActiveListMembership(*this);
    MessageData data;
    BroadcastEngineMessage(*this, kOnLayersChanged, data);
}

// Works in passes whose order matters. Entries with unavailable IDs go first, then the rest are
// resolved, then class IDs, duplicates and owners are checked, and the Transforms are counted last
// because that count relies on the corrected class IDs.
void GameObject::CheckConsistency()
{
    const int selfID = GetInstanceID();

    for (size_t i = 0; i < m_Components.size();)
    {
        const int id = m_Components[i].component.GetInstanceID();
        if (IsInstanceIDAvailable(id))
        {
            ++i;
            continue;
        }
        LogGameObjectError("Component " + ClassNameOfID(m_Components[i].classID) + " could not be loaded when loading game object. Cleaning up!", selfID);
        // The next entry slides into position i, so i advances only when an entry is kept. The
        // later passes erase in the same way.
        m_Components.erase(m_Components.begin() + i);
        DropComponentIndex();
    }

    // Resolving an entry loads and wakes its component, whose own checks may edit this list: each
    // entry is resolved through a copy and written back only when the list still holds it there.
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        ImmediatePtr<Component> entry = m_Components[i].component;
        const uintptr_t word = entry.GetWord();
        Component* component = entry.Get();
        if (i < m_Components.size() && m_Components[i].component.GetWord() == word)
            m_Components[i].component = component;
    }

    for (size_t i = 0; i < m_Components.size();)
    {
        // Taken from the claimed class ID before the correction below, so the messages that use it
        // name the class the data gave.
        const std::string& className = ClassNameOfID(m_Components[i].classID);
        Component* component = m_Components[i].component.Get();
        if (component != nullptr)
        {
            // The entry's class ID comes from the file; the lookups by class and the Transform
            // found below go by it, so it must be the component's own.
            if (m_Components[i].classID != component->GetHeaderClassID())
            {
                LogGameObjectError("CheckConsistency: Component entry (" + className + ") holds a " + ObjectClassName(component) + ". Fixing.", selfID);
                m_Components[i].classID = component->GetHeaderClassID();
                DropComponentIndex();
            }
            // A component listed twice would be destroyed twice.
            if (IndexOfComponent(*this, component) < int(i))
            {
                // IndexOfComponent finds the first entry, so for a component listed at 1 and 4 the
                // entry at 1 stays and the one at 4 goes.
                m_Components.erase(m_Components.begin() + i);
                DropComponentIndex();
                LogGameObjectError("CheckConsistency: Component (" + ObjectClassName(component) + ") is listed twice. Removing the second entry.", selfID);
                continue;
            }
            // A component without an owner is adopted by this object. One with a different owner
            // belongs elsewhere: it is not destroyed, only given the hide flags below, and its
            // entry is removed. A null component shares that removal.
            GameObject* owner = component->GetGameObjectPtr();
            if (owner == this)
            {
                ++i;
                continue;
            }
            if (owner == nullptr)
            {
                component->GetGameObjectReference() = this;
                LogGameObjectError("Component (" + className + ") has a broken GameObject reference. Fixing!", selfID);
                ++i;
                continue;
            }
            component->SetHideFlags(kHideInHierarchy | kDontSave | kNotEditable);
        }
        m_Components.erase(m_Components.begin() + i);
        DropComponentIndex();
        LogGameObjectError("Failed to load component (" + className + ")! Removing it!", selfID);
    }

    // One Transform: a second would be left behind, linked into freed objects, when the hierarchy
    // is destroyed through the first.
    bool hasTransform = false;
    // The stored class IDs can be relied on here, because the pass above made each one match its
    // component. That also makes the unchecked cast to Transform valid.
    for (size_t i = 0; i < m_Components.size();)
    {
        if (m_Components[i].classID != kClassTransform)
        {
            ++i;
            continue;
        }
        if (!hasTransform)
        {
            hasTransform = true;
            ++i;
            continue;
        }
        Transform* second = static_cast<Transform*>(m_Components[i].component.Get());
        m_Components.erase(m_Components.begin() + i);
        DropComponentIndex();
        LogGameObjectError("CheckConsistency: GameObject has more than one Transform. Cutting the second from it and from the hierarchy.", selfID);
        if (second != nullptr)
            second->CutFromGameObjectAndHierarchy();
    }
    if (!hasTransform)
    {
        LogGameObjectError("Transform component could not be found on game object. Adding one!", selfID);
        AddComponentWithoutChecks(*this, kClassTransform);
    }
    // The erasures above do not touch the message flags, so they are recomputed once for the final
    // list.
    UpdateMessageFlags(*this);
}

// ---------------------------------------------------------------------------------------------
// Component

void Component::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Called for its side effect: the stored instance ID is resolved to the game object now, not
    // at the first later use.
    m_GameObject.Get();
}

// The counterpart of the game object's own check, for a component whose owner does not list it.
// IndexOfComponent also matches unresolved entries by instance ID, so a component whose entry has
// not been resolved yet is not attached a second time.
void Component::CheckConsistency()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || IndexOfComponent(*gameObject, this) != -1)
        return;
    LogGameObjectError("CheckConsistency: GameObject does not reference component " + ObjectClassName(this) + ". Fixing.", gameObject->GetInstanceID());
    AttachComponent(*gameObject, *this);
}

const char* Component::GetName() const
{
    // Without a game object the class name stands in for the name.
    if (GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return ObjectClassName(this).c_str();
}

// A component has no name of its own, so this renames the game object and with it all its
// components. Without a game object the call does nothing.
void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

bool Component::IsActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    // The leading :: is needed: inside this member a plain IsActive would find the member itself,
    // which takes no argument.
    return gameObject != nullptr && ::IsActive(*gameObject);
}

// ---------------------------------------------------------------------------------------------
// Components of a game object

void AttachComponent(GameObject& gameObject, Component& component)
{
    // The entry, the hide flags and the owner reference are all in place before AwakeAfterLoad
    // runs, so the waking component can already reach its game object and the other components on
    // it.
    gameObject.GetComponentContainer().push_back({component.GetHeaderClassID(), &component});
    component.SetHideFlags(gameObject.GetHideFlags());
    component.GetGameObjectReference() = &gameObject;
    component.AwakeAfterLoad(IsActive(gameObject) ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    MessageData data = MessageData::FromObject(kClassComponent, &component);
    BroadcastEngineMessage(gameObject, kOnDidAddComponent, data);
    UpdateMessageFlags(gameObject);
}

// The quiet form of AttachComponent: it sets no hide flags, wakes nothing, sends no message and
// does not recompute the message flags. A caller that needs those effects has to bring them about
// itself.
void AddComponentToList(GameObject& gameObject, Component& component)
{
    gameObject.GetComponentContainer().push_back({component.GetHeaderClassID(), &component});
    component.GetGameObjectReference() = &gameObject;
}

void DetachComponentAt(GameObject& gameObject, int index)
{
    GameObject::Container& components = gameObject.GetComponentContainer();
    // An index out of range is ignored, including the -1 that IndexOfComponent returns for a
    // component not in the list.
    if (index < 0 || size_t(index) >= components.size())
        return;
    // Fetched before the erase, as the entry is gone afterwards. The component is not destroyed
    // here; it only loses its owner.
    Component* component = components[index].component.Get();
    components.erase(components.begin() + index);
    if (component != nullptr)
        component->GetGameObjectReference() = nullptr;
    UpdateMessageFlags(gameObject);
}

// The index is not range-checked. An entry whose class ID differs from its component's own yields
// null, so a caller that picked the entry by class may cast the result to that class.
Component* GameObject::GetComponentOfClaimedClassAtIndex(int index) const
{
    const ComponentPair& entry = m_Components[index];
    Component* component = entry.component.Get();
    return component != nullptr && component->GetHeaderClassID() == entry.classID ? component : nullptr;
}

Component* GetComponentExact(GameObject& gameObject, int classID)
{
    const int first = gameObject.FindFirstEntryOfClass(classID);
    if (first == -1)
        return nullptr;
    // The first entry that claims the class may be null or hold a component of another class, so
    // the search goes on to later claimants before giving up.
    for (int i = first; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == classID)
            if (Component* component = gameObject.GetComponentOfClaimedClassAtIndex(i))
                return component;
    return nullptr;
}

// Returns the first match in list order. The class test uses the stored IDs, so entries of
// unrelated classes are not resolved.
Component* GetComponentDerived(GameObject& gameObject, int classID)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), classID))
            if (Component* component = gameObject.GetComponentOfClaimedClassAtIndex(i))
                return component;
    return nullptr;
}

// Counts by stored class ID alone without resolving, so an entry that GetComponentDerived would
// skip for having no matching component is still counted.
int CountComponentsDerivedFrom(GameObject& gameObject, int classID)
{
    int count = 0;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), classID))
            ++count;
    return count;
}

int IndexOfComponent(GameObject& gameObject, const Component* component)
{
    return component != nullptr ? gameObject.FindFirstEntryOf(*component) : -1;
}

void MarkGameObjectDestroying(GameObject& gameObject)
{
    // Set before the callbacks, so an UpdateMessageFlags call made during OnBeforeDestroy leaves
    // the flags at 0 and does not collect them from components on their way out.
    gameObject.m_IsDestroying = true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            component->OnBeforeDestroy();
}

GameObject* GetGameObject(Component& component) { return component.GetGameObjectPtr(); }

// ---------------------------------------------------------------------------------------------
// Activation

bool IsActive(GameObject& gameObject)
{
    if (gameObject.m_ActiveCached != 255)
        return gameObject.m_ActiveCached != 0;
    // Two walks up, not a recursion: a deep hierarchy needs no stack. The first marks the game
    // objects without a cached state, from this one up, and finds the state above them (one met
    // again closes a loop the load's checks have not cut yet, which counts as inactive) and the
    // highest of them that is itself inactive. A game object is active when the state above is
    // and it is below that one; the second walk stores that.
    constexpr uint8_t kBeingWalked = 254;
    // Persistent objects and prefab assets count as inactive whatever their own flag says.
    auto selfActive = [](GameObject& at) { return at.m_IsActive && !at.IsPersistent() && !at.IsPrefabAsset(); };
    // Stays true when the walk passes the root without meeting a cached state, since nothing above
    // can then hold the objects back.
    bool above = true;
    int count = 0;
    int highestInactive = -1;
    for (GameObject* at = &gameObject; at != nullptr; at = ParentGameObject(*at))
    {
        if (at->m_ActiveCached != 255)
        {
            // Compared with 1 and not merely with nonzero, because an object met again in a loop
            // holds 254 and must read as inactive.
            above = at->m_ActiveCached == 1;
            break;
        }
        at->m_ActiveCached = kBeingWalked;
        if (!selfActive(*at))
            highestInactive = count;
        ++count;
    }
    GameObject* at = &gameObject;
    // Take this object as 0, its parent as 1 and the grandparent as 2, with only the parent
    // inactive. above is true and highestInactive is 1, so the grandparent gets 1 and the other
    // two get 0. Bounding the walk by count also ends it when the parents form a loop.
    for (int i = 0; i < count; ++i, at = ParentGameObject(*at))
        at->m_ActiveCached = above && i > highestInactive ? 1 : 0;
    return gameObject.m_ActiveCached != 0;
}

void ActivateGameObjectTree(GameObject& gameObject, DeactivateOperation operation)
{
    LoadedObjectQueue queue(kMemBaseObjectTemp);
    GameObjectActivation::ActivateTree(gameObject, operation, queue);
    // Waking waits until here so that a component's awake code finds the whole tree with its new
    // states and list memberships.
    queue.AwakeScripts(kActivateAwakeFromLoad);
}

void ActivateGameObject(GameObject& gameObject)
{
    // This tests the effective state, so an object under an inactive parent gets past it. Its flag
    // is then set, the pass finds the object itself still inactive, and it turns active once the
    // parent does.
    if (IsActive(gameObject))
        return;
    gameObject.m_IsActive = true;
    ActivateGameObjectTree(gameObject, kNormalDeactivate);
}

void DeactivateGameObject(GameObject& gameObject, DeactivateOperation operation)
{
    // Asked before the flag is cleared, which also fills the cache, so the pass sees the state go
    // from 1 to 0. An object already inactive only needs its flag stored.
    if (IsActive(gameObject))
    {
        gameObject.m_IsActive = false;
        ActivateGameObjectTree(gameObject, operation);
    }
    else
        gameObject.m_IsActive = false;
}

void SetActiveRecursively(GameObject& gameObject, bool active)
{
    // Refused before any flag is written, and for active == false too.
    if (gameObject.IsPrefabAsset())
    {
        std::string message = std::string("Prefab GameObject's can not be made active! (") + gameObject.GetName() + ")";
        LogString(message.c_str(), 0, "", __LINE__, kLogError, 0);
        return;
    }
    GameObjectActivation::SetActiveRecursivelyFlag(gameObject, active);
    ActivateGameObjectTree(gameObject, kNormalDeactivate);
}

void RefreshActivation(GameObject& gameObject)
{
    // An object whose state was never worked out has nothing to refresh; the next IsActive call
    // computes it.
    if (gameObject.m_ActiveCached != 255)
        ActivateGameObjectTree(gameObject, kNormalDeactivate);
}

void UpdateMessageFlags(GameObject& gameObject)
{
    const uint32_t oldFlags = gameObject.m_SupportedMessages;
    // Cleared before the test below, so an object being destroyed is left supporting no messages.
    gameObject.m_SupportedMessages = 0;
    if (gameObject.m_IsDestroying)
        return;
    uint32_t flags = 0;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            flags |= component->GetWantedMessageFlags();
    gameObject.m_SupportedMessages = flags;
    // Components are told only when the union changed. If two components want 0x1 and 0x6 the
    // flags are 0x7, and adding one that wants 0x2 leaves them at 0x7, so nothing is passed on.
    if (flags == oldFlags)
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            component->SetGameObjectMessageFlags(flags);
}

void UpdateActiveListMembership(GameObject& gameObject)
{
    GameObjectListNode& node = gameObject.GetActiveListNode();
    // Unlinked first in every case, so the node is in at most one list and an inactive object in
    // none. An object that stays active moves to the end of its list.
    node.RemoveFromList();
    if (!IsActive(gameObject))
        return;
    ActiveGameObjectLists& lists = GetActiveObjectLists();
    (gameObject.GetTag() != 0 ? lists.tagged : lists.untagged).PushBack(node);
}

// ---------------------------------------------------------------------------------------------

void RegisterGameObjectClassID()
{
    // Unlike the Component registration below, this passes two more callbacks: one builds the
    // active lists, the other frees them and releases the message registry.
    RegisterClassCallbacks(kClassGameObject, [] { RegisterEngineClass<GameObject>(); }, InitializeActiveObjectLists, nullptr, CleanupGameObjectClass);
}

void RegisterComponentClassID()
{
    RegisterClassCallbacks(kClassComponent, [] { RegisterEngineClass<Component>(); }, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Transfers

namespace
{
// One m_Component entry as the data holds it: "pair" of "first" (the class ID) and "second".
struct ComponentEntryData
{
    DECLARE_SERIALIZE(pair)
    int32_t first = 0;
    PPtr<Component> second;
};

template<class TransferFunction>
void ComponentEntryData::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(first, "first", "SInt32");
    transfer.Transfer(second, "second");
}

// The node flags of the hierarchy references.
constexpr uint32_t kHierarchyReferenceFlags = 0x10041;
}

IMPLEMENT_OBJECT_SERIALIZE(GameObject)

template<class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    // The code below may refill or change entries within the same storage and to the same length,
    // which the index's own comparison would not notice.
    DropComponentIndex();
    transfer.SetVersion(4);
    if constexpr (TransferFunction::IsReading())
    {
        // Read straight into the entries, sized once from the count: no temporary array. An object
        // copy, and an array whose contents a resource image holds, take the general path below.
        if (!transfer.IsObjectCopy() && transfer.GetCache().ActiveResourceImage() == nullptr)
        {
            m_Components.clear();
            uint32_t count = 0;
            // If the count cannot be read, the list stays empty and the remaining fields are still
            // transferred.
            if (transfer.ReadCount(count, SerializeTraits<ComponentEntryData>::kMinimumEncodedSize))
            {
                m_Components.reserve(count);
                for (uint32_t i = 0; i < count; ++i)
                {
                    ComponentEntryData entry;
                    transfer.Transfer(entry, "data");
                    ComponentPair& pair = m_Components.emplace_back();
                    pair.classID = entry.first;
                    // Stores the ID only, so no component is loaded in the middle of this read.
                    // CheckConsistency resolves the entries.
                    pair.component.SetInstanceID(entry.second.GetInstanceID());
                }
            }
            // Both paths end in this call, which keeps the field order the same: components,
            // layer, name, tag, active flag.
            TransferFieldsAfterComponents(transfer);
            return;
        }
    }
    // An object copy skips the list and takes only the later fields, because copied entries would
    // name components that belong to the source object.
    if (!transfer.IsObjectCopy())
    {
        std::vector<ComponentEntryData> entries;
        // Every operation but a read starts from the current entries, including the ID remap,
        // which needs the old IDs as input.
        if (!transfer.IsReading())
        {
            entries.resize(m_Components.size());
            for (size_t i = 0; i < m_Components.size(); ++i)
            {
                entries[i].first = m_Components[i].classID;
                entries[i].second.SetInstanceID(m_Components[i].component.GetInstanceID());
            }
        }
        transfer.Transfer(entries, "m_Component", kHierarchyReferenceFlags);
        if (transfer.IsReading())
        {
            m_Components.clear();
            for (const ComponentEntryData& entry : entries)
            {
                ComponentPair& pair = m_Components.emplace_back();
                pair.classID = entry.first;
                pair.component.SetInstanceID(entry.second.GetInstanceID());
            }
        }
        else if (transfer.IsRemapPPtrTransfer())
        {
            // The remap worked on the temporary entries, so new IDs are carried back one by one.
            // Entries whose ID stayed the same are not written and so keep their resolved
            // pointers.
            for (size_t i = 0; i < m_Components.size(); ++i)
                if (entries[i].second.GetInstanceID() != m_Components[i].component.GetInstanceID())
                    m_Components[i].component.SetInstanceID(entries[i].second.GetInstanceID());
        }
    }
    TransferFieldsAfterComponents(transfer);
}

template<class TransferFunction>
void GameObject::TransferFieldsAfterComponents(TransferFunction& transfer)
{
    transfer.Transfer(m_Layer, "m_Layer");
    if (transfer.IsReading())
        CountLayerChange();
    // The name passes through a temporary string and is assigned back only when reading.
    std::string name = m_Name.c_str();
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    if (transfer.IsReading())
    {
        // The cached state was derived from the old flag and is not itself transferred, so it is
        // marked unknown and the next IsActive call works it out from the flag just read.
        m_ActiveCached = 255;
        CountBehaviourPassChange();
    }
}

IMPLEMENT_OBJECT_SERIALIZE(Component)

template<class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    // A copy keeps its own owner; the source's reference would tie it to a game object that does
    // not list it.
    if (transfer.IsObjectCopy())
        return;
    PPtr<GameObject> gameObject(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kHierarchyReferenceFlags);
    // Stored only when the ID differs, so a remap that changes nothing leaves an already resolved
    // reference as it is.
    if ((transfer.IsReading() || transfer.IsRemapPPtrTransfer()) && gameObject.GetInstanceID() != m_GameObject.GetInstanceID())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
}

// Subclasses walk the Component fields first from their own source files.
template void Component::Transfer(BinaryWriteTransfer& transfer);
// The template body is visible in this source file only, so these instantiations are what the
// subclasses' files link against.
template void Component::Transfer(BinaryReadTransfer& transfer);
template void Component::Transfer(PPtrRemapTransfer& transfer);
template void Component::Transfer(TypeTreeTransfer& transfer);
