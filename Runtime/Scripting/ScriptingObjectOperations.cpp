/*
 * Carries out, on the native side, what scripts ask of engine objects: sending messages by method
 * name, searching components and objects by type, creating scriptable objects, destroying, delayed
 * calls, and adding components. A managed type is first turned into a runtime class and, where one
 * exists, an engine class ID, and results go back as managed wrappers. Many of these steps run
 * script code, which may destroy the very object being worked on. The code therefore notes an
 * instance ID before such a step and resolves it again afterwards instead of relying on the old
 * pointer. Method names sent as messages become a key with length and hash, and a small per-thread
 * cache spares repeated names the conversion.
 */
#include "Runtime/Scripting/ScriptingObjectOperations.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMapChanges.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Null stands for a missing manager as well as a null type, so callers treat both as a type that
// matches nothing.
MonoClass* ClassOfSystemType(MonoReflectionType* type)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr && type != nullptr ? manager->GetTypeRegistry().SystemTypeToScriptClass(type) : nullptr;
}

// Exactly a native class's wrapper: its class ID; a script class (or none): -1.
int ExactClassIDOfScriptClass(MonoClass* klass)
{
    ScriptingManager* manager = GetScriptingManager();
    // A null class also gives -1, the same answer as a script class, so a caller has to test the
    // class itself before reading -1 as "script".
    return manager != nullptr && klass != nullptr ? manager->ScriptClassToClassID(klass) : -1;
}

Transform* TransformOf(GameObject& gameObject) { return GetComponent<Transform>(gameObject); }

// Still there after script code ran: the game object of the instance ID, or null.
GameObject* LiveGameObject(int instanceID) { return DynamicObjectCast<GameObject>(DereferencePPtr(instanceID)); }

// What a component search looks for.
struct ComponentQuery
{
    // Null when the type could not be resolved; such a query matches no component.
    MonoClass* klass = nullptr;
    int classID = -1;  // an engine class, or -1 for a script class
    // Answers whether a behaviour's class matches a script class (the same few pairs come again
    // and again in a search); set with klass.
    ScriptingTypeRegistry* registry = nullptr;
};

// Resolves the type once per search, so that the loop over components mostly compares integers.
ComponentQuery QueryForType(MonoReflectionType* type)
{
    ComponentQuery query;
    query.klass = ClassOfSystemType(type);
    // A class was found, which ClassOfSystemType can only do through a manager, so the manager is
    // not null here.
    if (query.klass != nullptr)
        query.registry = &GetScriptingManager()->GetTypeRegistry();
    query.classID = ExactClassIDOfScriptClass(query.klass);
    return query;
}

// Decides by class ID alone for an engine class, without fetching the component. Only a script
// class needs the behaviour itself, since all script components share one class ID.
bool EntryMatches(const ComponentQuery& query, GameObject& gameObject, int index)
{
    if (query.klass == nullptr)
        return false;
    const int classID = gameObject.GetComponentClassIDAtIndex(index);
    if (query.classID != -1)
    {
        // These three are compared directly: nothing derives from them.
        if (query.classID == kClassTransform || query.classID == kClassAnimation || query.classID == kClassCamera)
            return classID == query.classID;
        // A query for a base class also takes components of derived classes: one for Behaviour
        // accepts each entry whose class ID derives from kClassBehaviour.
        return classID == query.classID || IsDerivedFromClassID(classID, query.classID);
    }
    if (classID != kClassMonoBehaviour)
        return false;
    // The class ID test above is what makes this static cast valid.
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentOfClaimedClassAtIndex(index));
    if (behaviour == nullptr || behaviour->GetScriptCache() == nullptr)
        return false;
    // The registry is set whenever klass is, so the null test at the top covers it too.
    return query.registry->IsSubclassOf(behaviour->GetClass(), query.klass);
}

// Appends in depth-first order: the object's own matches in component order, then each child's
// whole subtree. An inactive object withholds only its own components; its children are still
// visited and judged by their own state.
void CollectMatchingComponents(const ComponentQuery& query, GameObject& gameObject, bool recursive, bool includeInactive,
                               dynamic_array<Component*>& out)
{
    if (includeInactive || IsActive(gameObject))
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!EntryMatches(query, gameObject, i))
                continue;
            // Runs at the first match only, and not for a caller whose array already has room for
            // 10, such as the 32 stack entries of GetComponentsBySystemType.
            if (out.empty() && out.capacity() < 10)
                out.reserve(10);
            out.push_back(gameObject.GetComponentAtIndex(i));
        }
    }
    if (!recursive)
        return;
    Transform* transform = TransformOf(gameObject);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
            CollectMatchingComponents(query, *childObject, recursive, includeInactive, out);
    }
}

MonoArray* NewWrapperArray(MonoClass* elementClass, MonoObject* const* wrappers, size_t count)
{
    MonoArray* array = mono_array_new(mono_domain_get(), elementClass, uintptr_t(count));
    // The stores go through mono_array_setref because the collector has to learn of references
    // written into a managed array; a plain assignment would bypass its write barrier.
    for (size_t i = 0; i < count; ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}

// The format has to contain exactly one %s and nothing else that takes an argument. Text beyond
// 1023 characters is cut off.
void LogErrorFormatted(const char* format, const char* text)
{
    char message[1024];
    std::snprintf(message, sizeof(message), format, text);
    ErrorString(message);
}

// Behaviours of the game object, disabled in component order.
void DisableBehaviours(GameObject& gameObject)
{
    // Taken up front, because the reference cannot be asked once a script has destroyed the
    // object.
    const int instanceID = gameObject.GetInstanceID();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), kClassBehaviour))
            continue;
        if (Behaviour* behaviour = static_cast<Behaviour*>(gameObject.GetComponentOfClaimedClassAtIndex(i)))
            behaviour->SetEnabled(false);
        // Disabling can run script code. When the ID no longer resolves, the loop must end before
        // the reference is used again, even for the component count.
        if (LiveGameObject(instanceID) == nullptr)
            return;
    }
}

// The delayed call of Invoke and InvokeRepeating; userData is the method name (UTF-8, the runtime's buffer).
void InvokeCallback(Object* object, void* userData)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
    // A behaviour without its managed instance has nothing to run the method on, so the call is
    // dropped without a message.
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
        return;
    behaviour->CallMethodByName(static_cast<const char*>(userData));
}

// Names come from mono_string_to_utf8, whose buffers have to go back through mono_free rather than
// the engine's allocator.
void FreeInvokeName(void* userData) { mono_free(userData); }

// The first argument is the name a scheduled call owns, the second the one searched for. The match
// is exact, including case.
bool InvokeNameEquals(void* userData, void* name) { return std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0; }

// Lets the cancel and query functions below accept a null behaviour; they then search under ID 0.
int BehaviourInstanceID(MonoBehaviour* behaviour) { return behaviour != nullptr ? behaviour->GetInstanceID() : 0; }
}

// Messages by name --------------------------------------------------------------------------------

namespace
{
// Calls the method on each script component that has it, in component order, and tells whether at
// least one had it. The active state is tested once at the start, so a handler that deactivates
// the object does not keep the remaining behaviours from being called.
bool SendScriptMessage(GameObject& gameObject, const ScriptMethodKey& methodName, MonoObject* argument)
{
    if (!IsActive(gameObject))
        return false;
    const int instanceID = gameObject.GetInstanceID();
    bool received = false;
    // The list may change under the calls: its length is read again at every step. A call during
    // which no object entered or left the registry cannot have destroyed the game object, so it is
    // looked up again only after a call that changed the registry.
    uint64_t registryChanges = InstanceIDMapChangeCount();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kClassMonoBehaviour)
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentOfClaimedClassAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethod* method = behaviour->FindMethodByName(methodName);
        // Lacking the method is no error; the behaviour is passed over and the result stays as it
        // was.
        if (method == nullptr)
            continue;
        behaviour->InvokeMethodOrCoroutine(method, argument);
        received = true;
        // Say the count was 57 at the start. A call that leaves it at 57 goes straight on to the
        // next component; one that raises it to 58 leads to the look-up below. An ID of 0 never
        // takes this shortcut.
        if (instanceID != 0 && InstanceIDMapChangeCount() == registryChanges)
            continue;
        // The object is gone, so its component list must not be read again. The answer is true
        // because a behaviour was just called.
        if (LiveGameObject(instanceID) == nullptr)
            return true;
        // Without taking over the new count, one change would force a look-up after each later
        // call.
        registryChanges = InstanceIDMapChangeCount();
    }
    return received;
}

// Sends to the object first and then down through each child's subtree. SendScriptMessage tests
// each object's active state separately, so an inactive object receives nothing while its children
// are still asked.
bool BroadcastScriptMessage(GameObject& gameObject, const ScriptMethodKey& methodName, MonoObject* argument)
{
    const int instanceID = gameObject.GetInstanceID();
    bool received = SendScriptMessage(gameObject, methodName, argument);
    // The loop has no condition of its own: the child count can only be read after the object has
    // been resolved again, since every send may have destroyed it or changed its children.
    for (int i = 0;; ++i)
    {
        GameObject* self = LiveGameObject(instanceID);
        Transform* transform = self != nullptr ? TransformOf(*self) : nullptr;
        if (transform == nullptr || i >= transform->GetChildrenCount())
            break;
        Transform* child = transform->GetChild(i);
        if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
            received |= BroadcastScriptMessage(*childObject, methodName, argument);
    }
    return received;
}

// Sends to the object, then to each ancestor up to the root. Each parent is looked up only after
// the send below it, so a handler that moves its object changes which parent comes next.
bool SendScriptMessageUpwards(GameObject& gameObject, const ScriptMethodKey& methodName, MonoObject* argument)
{
    int currentID = gameObject.GetInstanceID();
    bool received = SendScriptMessage(gameObject, methodName, argument);
    for (;;)
    {
        // Resolved by ID because the last send may have destroyed this object; if it did, the walk
        // ends here and its former parents are not asked.
        GameObject* current = LiveGameObject(currentID);
        Transform* transform = current != nullptr ? TransformOf(*current) : nullptr;
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
        if (parentObject == nullptr)
            break;
        currentID = parentObject->GetInstanceID();
        received |= SendScriptMessage(*parentObject, methodName, argument);
    }
    return received;
}
} // namespace

// Builds the key, with its length and hash, once for the whole operation. The key's type selects
// the internal overload, and the broadcast and upward walks hand the same key on to every object.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    return SendScriptMessage(gameObject, ScriptMethodKey(methodName), argument);
}

bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    return BroadcastScriptMessage(gameObject, ScriptMethodKey(methodName), argument);
}

bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    return SendScriptMessageUpwards(gameObject, ScriptMethodKey(methodName), argument);
}

namespace
{
// The keys of the last short ASCII names sent, by the string holding each. A script sends the
// literals of its code as a rule, so the same string comes again and again. A slot answers only
// for a string at its address holding its units: the collector may move a string, or put another
// where one was, and then the slot is made again, never read for another name.
constexpr int kRememberedNameUnits = 32;
// Has to stay a power of two, because RememberedNameSlot masks with this count minus one.
constexpr size_t kRememberedNameSlots = 8;
struct RememberedName
{
    // Used for comparison only and never followed, so a stale address does no more than miss or
    // fail the comparison of the units.
    MonoString* string;
    int units;
    uint32_t keyLength;
    uint32_t keyHash;
    // The name as it stands in the managed string, compared with the live string before the slot
    // may answer.
    uint16_t unitsOf[kRememberedNameUnits];
    // The same name in ASCII without a terminator; a name of 32 units fills the array, and
    // keyLength tells how much counts.
    char text[kRememberedNameUnits];
};
// Per thread, as sends are; zero-filled, so no slot holds a string at first.
thread_local RememberedName tRememberedNames[kRememberedNameSlots];

// Mixes two ranges of address bits into an index from 0 to 7. Address 0x1230 gives 0x123 ^ 0x9 =
// 0x12A, slot 2; the neighbour 0x1240 gives 0x124 ^ 0x9 = 0x12D, slot 5. Strings that share a slot
// simply replace each other.
RememberedName& RememberedNameSlot(MonoString* string)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(string);
    return tRememberedNames[((address >> 4) ^ (address >> 9)) & (kRememberedNameSlots - 1)];
}

// Sends by the key of a script's method name: an ASCII name of up to 128 units is read in place,
// any other through the engine text. The key's text is the caller's buffer, not the slot's: the
// send runs scripts, whose own sends may take the slot over while this key is still in use.
template<class Send>
void SendByManagedName(MonoString* methodName, Send send)
{
    char buffer[128];
    const int units = ManagedStringLength(methodName);
    // Names that are null or longer than a slot go to the general path below and leave the cache
    // alone.
    if (methodName != nullptr && units <= kRememberedNameUnits)
    {
        RememberedName& slot = RememberedNameSlot(methodName);
        const uint16_t* chars = ManagedStringUnits(methodName);
        // Address and length are compared first because they are cheap and usually settle it. An
        // unused slot holds a null string, which cannot equal the non-null name.
        if (slot.string == methodName && slot.units == units && std::memcmp(slot.unitsOf, chars, size_t(units) * 2) == 0)
        {
            std::memcpy(buffer, slot.text, slot.keyLength);
            // The stored hash goes into the key, so a remembered name is neither converted nor
            // hashed again.
            send(ScriptMethodKey(buffer, slot.keyLength, slot.keyHash));
            return;
        }
        // A name with a non-ASCII character fails here, before the slot is written, and continues
        // with the general path.
        if (AsciiUtf16ToChars(buffer, chars, units))
        {
            const ScriptMethodKey key(buffer, size_t(units));
            // The slot has to be complete before the send below: scripts run inside it, and their
            // own sends may read or refill this very slot.
            slot.string = methodName;
            slot.units = units;
            slot.keyLength = uint32_t(key.length);
            slot.keyHash = key.hash;
            std::memcpy(slot.unitsOf, chars, size_t(units) * 2);
            std::memcpy(slot.text, buffer, size_t(units));
            send(key);
            return;
        }
    }
    // A negative length means that the name did not fit the buffer or was not plain ASCII; only
    // then is the heap string below needed.
    const int length = ManagedAsciiStringToBuffer(methodName, buffer, int(sizeof(buffer)));
    if (length >= 0)
    {
        send(ScriptMethodKey(buffer, size_t(length)));
        return;
    }
    // A local variable so that the characters the key refers to live until the send has returned.
    const std::string text = ManagedStringToStdString(methodName);
    send(ScriptMethodKey(text.data(), text.size()));
}
} // namespace

// The last parameter is accepted but not read, and the result of the send is dropped, so a message
// that nobody receives passes silently here.
void SendMessageForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int)
{
    SendByManagedName(methodName, [&](const ScriptMethodKey& key) { SendScriptMessage(gameObject, key, argument); });
}

void BroadcastMessageForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int)
{
    SendByManagedName(methodName, [&](const ScriptMethodKey& key) { BroadcastScriptMessage(gameObject, key, argument); });
}

void SendMessageUpwardsForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int)
{
    SendByManagedName(methodName, [&](const ScriptMethodKey& key) { SendScriptMessageUpwards(gameObject, key, argument); });
}

// Components and objects by type --------------------------------------------------------------------

MonoObject* GetComponentBySystemType(GameObject& gameObject, MonoReflectionType* type)
{
    // The first match in component order wins. A type that cannot be resolved matches no entry, so
    // the answer is null without an error.
    const ComponentQuery query = QueryForType(type);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (EntryMatches(query, gameObject, i))
            return ObjectToManagedWrapper(gameObject.GetComponentAtIndex(i));
    }
    return nullptr;
}

// Matches are collected natively first, because the managed array needs its length when it is
// made. An unresolved type skips the search and gives an empty array.
MonoArray* GetComponentsBySystemType(GameObject& gameObject, MonoReflectionType* type, bool typed, bool recursive, bool includeInactive)
{
    const ComponentQuery query = QueryForType(type);
    // A search meets a few matches as a rule: they gather on the stack, more grow onto the heap.
    Component* stackFound[32];
    dynamic_array<Component*> found(kMemMonoTemp);
    found.assign_external(stackFound, stackFound, stackFound + std::size(stackFound));
    if (query.klass != nullptr)
        CollectMatchingComponents(query, gameObject, recursive, includeInactive, found);

    // A typed request gets an array of the requested class; any other, or one with an unresolved
    // type, gets an array of Component.
    MonoClass* elementClass = typed && query.klass != nullptr ? query.klass : ClassIDToScriptClassExport(kClassComponent);
    if (elementClass == nullptr)
        return nullptr;
    // The array is made first and each wrapper stored into it as it is made, so that no wrapper is
    // held in native memory alone.
    MonoArray* array = NewManagedArray(elementClass, int(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(found[i]));
    return array;
}

// Tries engine classes first, then scripts, so an engine component's name takes precedence over a
// script class of the same name.
MonoObject* GetComponentByName(GameObject& gameObject, const char* className)
{
    const int classID = ClassIDOfNameCString(className);
    // An engine class that is not a component does not end the search; the name may still belong
    // to a script.
    if (classID != -1 && IsDerivedFromClassID(classID, kClassComponent))
        return ObjectToManagedWrapper(GetComponentDerived(gameObject, classID));

    MonoScript* script = FindMonoScriptByClassName(className);
    MonoClass* scriptClass = script != nullptr ? script->GetClass() : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), kClassMonoBehaviour))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentOfClaimedClassAtIndex(i));
        MonoObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        // Compares the class of the live instance, so a component whose script derives from the
        // named class answers as well. The instance is itself the managed object to return.
        if (instance != nullptr && ScriptClassIsSubclassOf(mono_object_get_class(instance), scriptClass))
            return instance;
    }
    return nullptr;
}

// Gathers the instance IDs of all objects of the engine class, filters them by mode and managed
// class, then copies the surviving wrappers into an array of the requested class.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode)
{
    MonoClass* klass = ClassOfSystemType(type);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    // The ID cannot tell one script class from another, which is why the wrapper's own class is
    // compared further down.
    const int classID = ScriptClassToClassID(klass);
    if (classID == -1)
    {
        LogErrorFormatted("FindAllObjectsOfType: The type has to be derived from VezerEngine.Object. Type is %s.", mono_class_get_name(klass));
        return nullptr;
    }

    std::vector<int> instanceIDs;
    FindAllObjectsOfClass(classID, &instanceIDs, true);

    // Small results stay on the stack.
    constexpr size_t kStackBytes = 2000;
    MonoObject* stackBuffer[kStackBytes / sizeof(MonoObject*)];
    const size_t bytes = instanceIDs.size() * sizeof(MonoObject*);
    // With 8-byte pointers, 248 objects need 1984 bytes, and 1984 + 15 stays under 2000, so the
    // stack serves; 249 need 1992, and 2007 goes to the heap. Either way there is room for every
    // ID found, so the filters can only leave entries unused.
    MonoObject** kept = bytes + 15 < kStackBytes ? stackBuffer : static_cast<MonoObject**>(VEZER_MALLOC(kMemMonoTemp, bytes));
    size_t count = 0;

    for (int instanceID : instanceIDs)
    {
        Object* object = DereferencePPtr(instanceID);
        if (object == nullptr)
            continue;
        // Objects flagged as not to be saved appear only when all objects are asked for.
        if ((object->GetHideFlags() & kDontSave) != 0 && mode != kFindAllObjects)
            continue;
        if (mode == kFindSceneObjects)
        {
            // The scene mode leaves out persistent objects; the tests below then drop whatever is
            // inactive.
            if (object->IsPersistent())
                continue;
            if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
            {
                if (!IsActive(*gameObject))
                    continue;
            }
            else if (Component* component = DynamicObjectCast<Component>(object))
            {
                // A scriptable object is a MonoBehaviour by class ID, but its active state says
                // nothing useful here, so it is exempt from the test that other components have to
                // pass.
                const bool scriptAsset = object->IsDerivedFrom(kClassMonoBehaviour) &&
                                         static_cast<MonoBehaviour*>(object)->GetScriptType() == kScriptTypeScriptableObjectDerived;
                if (!scriptAsset && !component->IsActive())
                    continue;
            }
        }
        MonoObject* wrapper = ObjectToManagedWrapper(object);
        if (wrapper == nullptr)
            continue;
        // Without this test, a search for one script class would return every behaviour. Cubemaps
        // get the same comparison of managed classes.
        if ((object->IsDerivedFrom(kClassMonoBehaviour) || object->IsDerivedFrom(kClassCubemap)) &&
            !ScriptClassIsSubclassOf(mono_object_get_class(wrapper), klass))
            continue;
        kept[count++] = wrapper;
    }

    MonoArray* array = NewWrapperArray(klass, kept, count);
    // The pointer itself tells whether the heap was used; the stack buffer must not be freed.
    if (kept != stackBuffer)
        VEZER_FREE(kMemMonoTemp, kept);
    return array;
}

// Scriptable objects -----------------------------------------------------------------------------

MonoScript* CreateScriptableObjectByClass(MonoClass* klass)
{
    // Despite the name, the result is the script to make an instance from, not an instance. Every
    // refusal logs its own error and returns null.
    if (klass == nullptr)
    {
        ErrorString("Instance couldn't be created because type was null.");
        return nullptr;
    }
    const char* name = mono_class_get_name(klass);
    MonoScript* script = FindMonoScriptForClass(klass);
    if (script == nullptr)
    {
        LogErrorFormatted("Instance of %s couldn't be created because there is no script with that name.", name);
        return nullptr;
    }
    // Type 2 is accepted as well, though no class cache produces it.
    const int scriptType = script->GetScriptType();
    if (scriptType == kScriptTypeScriptableObjectDerived || scriptType == 2)
    {
        // The script is of the right kind but has no class to instantiate, which is reported as a
        // compile problem.
        if (script->GetClass() != nullptr)
            return script;
        LogErrorFormatted("Instance of %s couldn't be created. All script needs to successfully compile first!", name);
        return nullptr;
    }
    LogErrorFormatted("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name);
    return nullptr;
}

// Makes the native object and joins it to the script. The instance is null for the Create
// functions, and the already existing managed object when a script used new.
MonoObject* CreateScriptableObjectInstance(MonoScript& script, MonoObject* instance)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    if (behaviour == nullptr)
        return nullptr;
    // Noted before any script code can run, so that the checks below need not touch the behaviour
    // itself.
    const int instanceID = behaviour->GetInstanceID();
    behaviour->AssignScript(script.GetInstanceID(), instance);
    // The script's code may have destroyed it.
    if (FindObjectByInstanceID(instanceID) != behaviour)
        return nullptr;
    // The reset steps come before the awake call, so the object is awakened only after they are
    // done.
    behaviour->Reset();
    behaviour->PostReset();
    behaviour->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Awakening runs script code as well, so the behaviour is checked again. The pointer is only
    // compared until the registry confirms it.
    return FindObjectByInstanceID(instanceID) == behaviour ? ObjectToManagedWrapper(behaviour) : nullptr;
}

MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type)
{
    MonoClass* klass = ClassOfSystemType(type);
    // Returns silently; passing null on to CreateScriptableObjectByClass would log an error.
    if (klass == nullptr)
        return nullptr;
    MonoScript* script = CreateScriptableObjectByClass(klass);
    return script != nullptr ? CreateScriptableObjectInstance(*script, nullptr) : nullptr;
}

MonoObject* CreateScriptableObjectByName(const char* className)
{
    MonoScript* script = FindMonoScriptByClassName(className);
    if (script == nullptr)
    {
        LogErrorFormatted("Instance of %s couldn't be created because there is no script with that name.", className);
        return nullptr;
    }
    // Only this one script type passes here, whereas CreateScriptableObjectByClass also takes type
    // 2. The type is tested before the class, so a script failing both gets the message about its
    // base class.
    if (script->GetScriptType() != kScriptTypeScriptableObjectDerived)
    {
        LogErrorFormatted("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", className);
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        LogErrorFormatted("Instance of %s couldn't be created. All script needs to successfully compile first!", className);
        return nullptr;
    }
    return CreateScriptableObjectInstance(*script, nullptr);
}

void InternalCreateScriptableObject(MonoObject* managedObject)
{
    // A non-zero ID means that the wrapper already belongs to a native object, and a second one
    // must not be attached to it.
    if (managedObject == nullptr || ManagedWrapperInstanceID(managedObject) != 0)
        return;
    MonoClass* klass = mono_object_get_class(managedObject);
    const char* nameSpace = mono_class_get_namespace(klass);
    const char* name = mono_class_get_name(klass);
    char message[1024];
    // The dot appears only with a namespace: class Settings in namespace Game prints as
    // Game.Settings, without a namespace just as Settings.
    std::snprintf(message, sizeof(message), "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                  nameSpace, nameSpace[0] != '\0' ? "." : "", name, name);
    WarningString(message);
    // The misuse only earns a warning, and the native object is still made for it. The result is
    // ignored because the script already holds the managed object.
    if (MonoScript* script = CreateScriptableObjectByClass(klass))
        CreateScriptableObjectInstance(*script, managedObject);
}

// Destruction ------------------------------------------------------------------------------------

void ScriptDestroyObject(MonoObject* wrapper, float delay)
{
    if (!IsPlayMode())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you really want to destroy "
                    "something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    const int instanceID = ManagedWrapperInstanceID(wrapper);
    Object* object = DereferencePPtr(instanceID);
    // The object behind the wrapper is already gone, so destroying it a second time does nothing.
    if (object == nullptr)
        return;
    // Without a delay, behaviours are switched off now, ahead of the scheduled destruction. With a
    // positive delay they stay enabled until then.
    if (delay <= 0.0f)
    {
        if (Behaviour* behaviour = DynamicObjectCast<Behaviour>(object))
        {
            behaviour->SetEnabled(false);
        }
        else if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
        {
            DisableBehaviours(*gameObject);
            // One level of children only; their list is taken first, since disabling runs scripts.
            std::vector<int> children;
            // Disabling the object's own behaviours may have destroyed it, so it is resolved again
            // before its transform is read.
            if (Transform* transform = LiveGameObject(instanceID) != nullptr ? TransformOf(*gameObject) : nullptr)
            {
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                {
                    Transform* child = transform->GetChild(i);
                    if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
                        children.push_back(childObject->GetInstanceID());
                }
            }
            for (int childID : children)
            {
                // Disabling one child may destroy another, so each is resolved from its ID just
                // before use.
                if (GameObject* child = LiveGameObject(childID))
                    DisableBehaviours(*child);
            }
        }
        // Disabling ran script code, which may have destroyed it.
        object = DereferencePPtr(instanceID);
        if (object == nullptr)
            return;
    }
    ScheduleDestroy(object, delay);
}

// Unlike ScriptDestroyObject, this takes no delay and does not ask for play mode; null is ignored.
void ScriptDestroyObjectImmediate(Object* object)
{
    if (object != nullptr)
        DestroyObjectChecked(object, false);
}

void UnloadAssetForScript(Object* object)
{
    if (object == nullptr)
        return;
    // Deleting a game object or a component without its hierarchy would leave the others pointing
    // at it: those go through Destroy.
    if (DynamicObjectCast<GameObject>(object) != nullptr || DynamicObjectCast<Component>(object) != nullptr)
    {
        ErrorString("UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components");
        return;
    }
    DestroyObjectLocked(object);
}

// Delayed calls by name --------------------------------------------------------------------------

void InvokeDelayedByName(MonoBehaviour* behaviour, MonoString* methodName, float delay, float repeatRate)
{
    // The smallest rate is the single-precision 0.00001.
    if (!(repeatRate > 0.00001f) && repeatRate != 0.0f)
    {
        // A rate of 0 is let through and means no repetition. The negated comparison refuses the
        // limit itself, negative rates and NaN, for which every ordered comparison is false.
        RaiseVezerException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    char* name = methodName != nullptr ? mono_string_to_utf8(methodName) : nullptr;
    if (name == nullptr)
        return;
    // The delayed call owns the name from here on.
    CallDelayed(&InvokeCallback, behaviour, delay, name, repeatRate, &FreeInvokeName, kRunFixedFrameRate | kRunDynamicFrameRate);
    // Without a manager nobody has taken the name over, so it is released here.
    if (GetDelayedCallManagerPtr() == nullptr)
        mono_free(name);
}

void CancelInvokeByName(MonoBehaviour* behaviour, MonoString* methodName)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    char* name = methodName != nullptr ? mono_string_to_utf8(methodName) : nullptr;
    // A call has to agree in behaviour, callback and name to be cancelled. The name passed is a
    // temporary copy used for comparison, separate from the one each scheduled call owns.
    if (manager != nullptr && name != nullptr)
        manager->CancelCallDelayed(BehaviourInstanceID(behaviour), &InvokeCallback, &InvokeNameEquals, name);
    mono_free(name);
}

// Gives neither a comparer nor a name, so the behaviour's calls are picked by the callback alone;
// delayed calls made with other callbacks are left in place.
void CancelAllInvokes(MonoBehaviour* behaviour)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(BehaviourInstanceID(behaviour), &InvokeCallback, nullptr, nullptr);
}

bool IsInvokingByName(MonoBehaviour* behaviour, MonoString* methodName)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    char* name = methodName != nullptr ? mono_string_to_utf8(methodName) : nullptr;
    // The answer is stored first because the name has to live through the search and be freed
    // before returning.
    const bool invoking = manager != nullptr && name != nullptr &&
                          manager->HasDelayedCall(BehaviourInstanceID(behaviour), &InvokeCallback, &InvokeNameEquals, name);
    mono_free(name);
    return invoking;
}

bool IsInvokingAny(MonoBehaviour* behaviour)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    return manager != nullptr && manager->HasDelayedCall(BehaviourInstanceID(behaviour), &InvokeCallback, nullptr, nullptr);
}

// Other ------------------------------------------------------------------------------------------

int TagNameToIndex(MonoString* tagName)
{
    const std::string name = ManagedStringToEngineString(tagName);
    const int tag = TagFromName(name);
    // The exception names the undefined tag; -1 is the value that goes with it.
    if (tag == -1)
        RaiseVezerException("Tag: %s is not defined!", name.c_str());
    return tag;
}

// The manager argument is not read. A resource found under the path but not of the requested
// managed class gives null, just like one that is not found.
MonoObject* LoadResourceOfType(ResourceManager*, MonoReflectionType* type, const char* path)
{
    if (path == nullptr || path[0] == '\0')
    {
        RaiseArgumentException("Invalid path");
        return nullptr;
    }
    MonoClass* klass = ClassOfSystemType(type);
    if (klass == nullptr)
        return nullptr;
    const int classID = ScriptClassToClassID(klass);
    // The built-in resources belong to the one table of the resource manager.
    return ManagedWrapperIfOfClass(ResourceManager::GetBuiltinResource(classID, path), klass);
}

// For callers that cannot go on without a class: an unresolved type raises an exception in
// addition to giving null.
MonoClass* RequireScriptClassOfType(MonoReflectionType* type)
{
    MonoClass* klass = ClassOfSystemType(type);
    if (klass == nullptr)
        RaiseNullReferenceException("(null)");
    return klass;
}

MonoObject* ManagedWrapperIfOfClass(Object* object, MonoClass* klass)
{
    MonoObject* wrapper = ObjectToManagedWrapper(object);
    return wrapper != nullptr && klass != nullptr && ManagedObjectIsOfClass(wrapper, klass) ? wrapper : nullptr;
}

// The object must not be null. Interfaces do not count: the 0 passed to the runtime leaves them
// out, so an object that merely implements klass gives false.
bool ManagedObjectIsOfClass(MonoObject* object, MonoClass* klass)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* own = manager != nullptr ? manager->GetTypeRegistry().ClassOfObject(object) : mono_object_get_class(object);
    // A class counts as its own subclass; the exact class, the usual case, needs no walk.
    return own == klass || mono_class_is_subclass_of(own, klass, 0);
}

MonoArray* NewManagedArrayOfWrappers(MonoClass* klass, const std::vector<MonoObject*>& wrappers)
{
    MonoArray* array = mono_array_new(mono_domain_get(), klass, uintptr_t(wrappers.size()));
    for (size_t i = 0; i < wrappers.size(); ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}

// Engine classes are added by class ID, script classes as a MonoBehaviour with a script attached.
// An unresolved type returns null and leaves the error text untouched.
Component* AddComponentByType(GameObject& gameObject, MonoReflectionType* type, bool createScript, std::string* error)
{
    MonoClass* klass = ClassOfSystemType(type);
    if (klass == nullptr)
        return nullptr;
    auto refuse = [&](MonoClass* notComponent) -> Component* {
        if (error != nullptr)
            *error = Format("Can't add component because '%s' is not derived from Component.", mono_class_get_name(notComponent));
        return nullptr;
    };
    if (IsEngineClassNotBehaviour(klass))
    {
        // The look-up uses the bare class name without its namespace. A managed engine class with
        // no native class of that name is refused.
        const int classID = ClassIDOfNameCString(mono_class_get_name(klass));
        if (classID == -1)
            return refuse(klass);
        return AddComponentToGameObject(gameObject, classID, nullptr, error);
    }
    // Only a behaviour class gets a script made for it: any other class stays out of the
    // scripting manager's scripts.
    MonoClass* monoBehaviour = ClassIDToScriptClassExport(kClassMonoBehaviour);
    if (monoBehaviour == nullptr || mono_class_is_subclass_of(klass, monoBehaviour, 0) == 0)
        return refuse(klass);
    // With createScript set, a new script is made even if the class already has one; otherwise the
    // existing script is used and a new one made only when there is none.
    MonoScript* script = createScript ? nullptr : FindMonoScriptForClass(klass);
    if (script == nullptr)
        script = CreateMonoScriptForClass(klass);
    return AddComponentToGameObject(gameObject, kClassMonoBehaviour, script, error);
}

bool IsEngineClassNotBehaviour(MonoClass* klass)
{
    MonoClass* engineObject = ClassIDToScriptClassExport(kClassObject);
    MonoClass* monoBehaviour = ClassIDToScriptClassExport(kClassMonoBehaviour);
    if (klass == nullptr || engineObject == nullptr)
        return false;
    // Engine classes are recognised by sharing the assembly image of the engine's Object class, so
    // a class from any other assembly is never one.
    if (mono_class_get_image(klass) != mono_class_get_image(engineObject))
        return false;
    // MonoBehaviour counts as its own subclass and so gives false. If its class is unavailable,
    // every class of the engine image passes.
    return monoBehaviour == nullptr || mono_class_is_subclass_of(klass, monoBehaviour, 0) == 0;
}
