/*
 * Adds components to game objects, removes components and whole hierarchies, and answers queries
 * by tag, class or script. An add checks the class, adds missing requirements by calling itself,
 * and ends in AddComponentInternal, which creates, attaches and wakes the component. A checked
 * destroy first tests for forbidden moments and dependents, then deactivates, detaches and
 * deletes. Script code can run in the middle of these steps and destroy the very object being
 * handled, so several of them keep the instance ID and look the object up again. Refusals are
 * returned as text or logged with fixed line numbers.
 */
#include "Runtime/Misc/GameObjectUtility.h"

#include <algorithm>
#include <set>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// The fixed line numbers the refusals are logged with (the console shows them).
enum RefusalLine
{
    kLineScriptRequirementFailed = 192,
    kLineRequirementFailed = 301,
    kLineAddFirstNameFailed = 378,
    kLineAddNextNameFailed = 386,
    kLineOpenConsoleFile = 453,
    kLineCollectActivating = 909,
    kLineMarkActivating = 926,
    kLineScriptDestroyedTwice = 1032,
    kLineComponentImmediateForbidden = 1042,
    kLineComponentOfDestroyedObject = 1048,
    kLineComponentWhileActivating = 1055,
    kLineComponentHasDependents = 1062,
    kLineComponentRemovingFailure = 1100,
    kLineGameObjectImmediateForbidden = 1118,
    kLineGameObjectDestroyedTwice = 1125,
    kLineGameObjectActivating = 1131,
    kLineGameObjectParentActivating = 1141,
    kLineAssetBundle = 1153,
};

const char* const kDestroyedMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char* const kDestroyWhileActivating = "Cannot destroy GameObject while it is being activated or deactivated.";
const char* const kEngineNamespace = "VezerEngine";
const char* const kEnginePrefix = "VezerEngine.";

// Script classes whose requirements are being added, outermost first. A script that requires a
// script on this list (directly or through a chain) does not add it again: the outer add attaches it
// once its own requirements are in place. This ends the cycles that script classes can form.
std::vector<ScriptingClassPtr> gScriptsBeingAdded;

void LogRefusal(const std::string& text, int line, int instanceID)
{
    LogString(text.c_str(), 0, "", line, kLogError, instanceID);
}

bool IsScriptBehaviour(const Component& component) { return component.IsDerivedFrom(kClassMonoBehaviour); }

// Always returns null, so an add can store the reason and leave in one statement; a caller that
// passes no string loses the text.
Component* Refuse(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
    return nullptr;
}

// An ID without a class record counts as abstract, so it is never taken for something that can be
// created.
bool IsAbstractClass(int classID)
{
    const ClassRecord* record = GetClassRecord(classID);
    return record == nullptr || record->isAbstract;
}

// True when R is not abstract; otherwise the text names every concrete class derived from it.
bool CheckRequiredComponentIsConcrete(GameObject& gameObject, int required, std::string& text)
{
    if (!IsAbstractClass(required))
        return true;
    std::vector<int> concrete;
    ListDerivedClasses(required, concrete, true);
    std::string choices;
    // Two concrete classes give a text such as 'BoxCollider' or 'SphereCollider', each name in
    // quotes.
    for (size_t i = 0; i < concrete.size(); ++i)
    {
        if (i > 0)
            choices += " or ";
        choices += "'" + ClassNameOfID(concrete[i]) + "'";
    }
    text = Format("Adding component failed. Add required component of type %s to the game object '%s' first.", choices.c_str(), gameObject.GetName());
    return false;
}

// The compile-state refusal of a script, or none when the script is usable.
const char* ScriptRefusalFormat(Object& script)
{
    // Each text is a format with one %s for the script's name. The order decides which reason
    // wins: a file name mismatch is reported even for an editor script, and a state without a line
    // of its own gets the last text.
    const int state = GetScriptingHost().GetScriptCompileState(script);
    if (state == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in the script!";
    if (GetScriptingHost().IsEditorScript(script))
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.";
    if (state == -5)
        return "Can't add script behaviour %s. The script can't be an interface!";
    if (state == -4)
        return "Can't add script behaviour %s. The script class can't be abstract!";
    if (state == -1)
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has finished and try again.";
    if (state == -6)
        return "Can't add script behaviour %s. Generic MonoBehaviours are not supported!";
    if (state != 0)
        return "Can't add script behaviour %s. The script needs to derive from MonoBehaviour!";
    return nullptr;
}

// The two exceptions let CanRemoveComponent ask whether a type is still present once the component
// to be removed and the one that depends on it are left out.
bool AnyComponentMatches(GameObject& gameObject, ScriptingClassPtr type, const Component* except1 = nullptr, const Component* except2 = nullptr)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && component != except1 && component != except2 && ComponentMatchesType(*component, type))
            return true;
    }
    return false;
}

// The components a script's class requires, each added as a requirement; failures are logged and
// the next type follows.
void AddScriptRequirements(GameObject& gameObject, ScriptingClassPtr scriptClass)
{
    if (scriptClass == nullptr)
        return;
    std::vector<ScriptingClassPtr> types;
    GetScriptingHost().GetRequiredTypes(scriptClass, types);
    gScriptsBeingAdded.push_back(scriptClass);
    for (ScriptingClassPtr type : types)
    {
        // A component of a derived type also meets the requirement.
        if (type == nullptr || AnyComponentMatches(gameObject, type))
            continue;
        // Stays -1 until the type proves to be an engine component; a type still at -1 below is
        // looked up as a script.
        int classID = -1;
        Object* script = nullptr;
        const char* nameSpace = GetScriptingHost().GetClassNamespace(type);
        if (nameSpace != nullptr && CompareIgnoringCase(nameSpace, kEngineNamespace) == 0)
        {
            const int engineClass = ClassIDOfNameCString(GetScriptingHost().GetClassName(type));
            // An engine class that is not a component is left to the script lookup.
            if (engineClass != -1 && IsDerivedFromClassID(engineClass, kClassComponent))
                classID = engineClass;
        }
        if (classID == -1)
        {
            // Suppose A requires B and B requires A. Adding A lists A and adds B; B finds A listed
            // and skips it, B is attached, and then A is attached.
            if (std::find(gScriptsBeingAdded.begin(), gScriptsBeingAdded.end(), type) != gScriptsBeingAdded.end())
                continue;
            script = GetScriptingHost().FindScriptForClass(type);
            // A type that is neither an engine component nor a known script is passed over without
            // a message.
            if (script == nullptr)
                continue;
            classID = kClassMonoBehaviour;
        }
        std::string text;
        if (!CheckRequiredComponentIsConcrete(gameObject, classID, text) || AddComponentToGameObject(gameObject, classID, script, &text) == nullptr)
            LogRefusal(text, kLineScriptRequirementFailed, gameObject.GetInstanceID());
    }
    // Matches the push above; the loop has no return, so the list is back to its earlier state
    // when the function ends.
    gScriptsBeingAdded.pop_back();
}

GameObject& NewGameObject(const char* name, int hideFlags, bool setHideFlags)
{
    auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    // The separate switch tells "set the flags to 0" apart from "leave the flags as created".
    if (setHideFlags)
        gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return *gameObject;
}

GameObject* ChildGameObject(Transform& transform, int index)
{
    Transform* child = transform.GetChild(index);
    return child != nullptr ? child->GetGameObjectPtr() : nullptr;
}

// Marking pass: each game object before its children; one being activated is skipped with its subtree.
void MarkHierarchyForDestruction(GameObject& gameObject, int& count)
{
    // The skipped subtree adds nothing to the count, so no room is reserved for it in the
    // destruction list.
    if (gameObject.IsActivating())
    {
        LogRefusal(kDestroyWhileActivating, kLineMarkActivating, gameObject.GetInstanceID());
        return;
    }
    MarkGameObjectDestroying(gameObject);
    // One for the game object and one per component slot: a parent with 3 components and a child
    // with 2 give 4 + 3 = 7.
    count += gameObject.GetComponentCount() + 1;
    if (Transform* transform = GetTransformOf(gameObject))
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (GameObject* child = ChildGameObject(*transform, i))
                MarkHierarchyForDestruction(*child, count);
}

void AppendForDestruction(dynamic_array<Object*>& list, size_t limit, Object* object)
{
    // The limit is the count from the marking pass, so the list never grows past its reserved
    // size. Empty component slots were counted but add nothing here, so the list can end up
    // shorter.
    if (object == nullptr || list.size() >= limit)
        return;
    // A persistent object leaves the persistent store before it is deleted, so the store keeps no
    // record of an object that is gone.
    if (object->IsPersistent())
    {
        GetPersistentObjectStore().MakeUnpersistent(object->GetInstanceID(), 1);
        SetPersistentBit(object, false);
    }
    list.push_back(object);
}

// Collecting pass: children's entries first (depth first, in child order), then the components in
// list order, then the game object. One being activated stays with its subtree, detached.
void CollectHierarchyForDestruction(GameObject& gameObject, dynamic_array<Object*>& list, size_t limit)
{
    Transform* transform = GetTransformOf(gameObject);
    if (gameObject.IsActivating())
    {
        if (transform != nullptr)
        {
            transform->RemoveFromParent();
            // It survives its deleted parent: make it a root rather than leave the reference dangling.
            transform->GetParentInternal() = nullptr;
            transform->MarkHierarchyDirty();
        }
        LogRefusal(kDestroyWhileActivating, kLineCollectActivating, gameObject.GetInstanceID());
        return;
    }
    if (transform != nullptr)
    {
        // A copy: a surviving child leaves the list while it is walked.
        std::vector<Transform*> children;
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            children.push_back(transform->GetChild(i));
        for (Transform* child : children)
            if (child != nullptr && child->GetGameObjectPtr() != nullptr)
                CollectHierarchyForDestruction(*child->GetGameObjectPtr(), list, limit);
    }
    // The list is deleted from front to back, so components go before the game object that holds
    // them.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        AppendForDestruction(list, limit, gameObject.GetComponentAtIndex(i));
    AppendForDestruction(list, limit, &gameObject);
}

// A Transform destroyed on its own (only by force) leaves no reference to itself behind: it leaves
// its parent's children and its children become roots.
void UnlinkTransform(Transform& transform)
{
    transform.RemoveFromParent();
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        if (Transform* child = transform.GetChild(i))
        {
            child->GetParentInternal() = nullptr;
            child->MarkHierarchyDirty();
        }
    }
    // Cleared after the loop, which still reads the children from this list.
    transform.GetChildrenInternal().clear();
}

// Runs the refusal checks first and changes nothing until they have passed. After that come
// deactivation, the component's own last call, detaching and deletion, with a test after each call
// that may run script code.
bool DestroyComponentChecked(Component& component, bool force)
{
    if (IsScriptBehaviour(component) && GetScriptingHost().IsBehaviourBeingDestroyed(component))
    {
        LogRefusal(kDestroyedMultipleTimes, kLineScriptDestroyedTwice, 0);
        return false;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    // A component without a game object has no list to leave and no dependents, so the remaining
    // checks do not apply to it.
    if (gameObject == nullptr)
    {
        component.OnBeforeDestroy();
        DestroyObjectNow(&component);
        return true;
    }
    // Read now, because the component may be gone by the time the ID is needed for a test or a
    // message.
    const int instanceID = component.GetInstanceID();
    if (IsImmediateDestroyForbidden())
    {
        LogRefusal("Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or "
                   "OnValidate. You must use Destroy instead.",
                   kLineComponentImmediateForbidden, instanceID);
        return false;
    }
    if (gameObject->IsDestroying())
    {
        LogRefusal(kDestroyedMultipleTimes, kLineComponentOfDestroyedObject, 0);
        return false;
    }
    if (gameObject->IsActivating())
    {
        LogRefusal("Cannot destroy Component while GameObject is being activated or deactivated.", kLineComponentWhileActivating,
                   gameObject->GetInstanceID());
        return false;
    }
    // Force skips the dependents and the protection of the Transform, but none of the checks
    // above.
    if (!force)
    {
        std::string text;
        if (!CanRemoveComponent(component, &text))
        {
            // The text is empty when the component is not in its game object's list; in that case
            // nothing is logged.
            if (!text.empty())
                LogRefusal(text, kLineComponentHasDependents, instanceID);
            return false;
        }
    }
    // Compares addresses without reading the component, so it can be asked even after the
    // component has been deleted.
    auto stillExists = [&] { return FindObjectByInstanceID(instanceID) == &component; };
    if (IsActive(*gameObject))
    {
        component.Deactivate(kWillDestroySingleComponentDeactivate);
        // The deactivation destroyed the component itself, so nothing here may touch it again.
        if (!stillExists())
            return false;
    }
    component.OnBeforeDestroy();
    if (!stillExists())
        return false;
    bool detached = false;
    // Owner and index are looked up only now, because the calls above may have changed the
    // component list.
    if (GameObject* owner = component.GetGameObjectPtr())
    {
        const int index = IndexOfComponent(*owner, &component);
        if (index != -1)
        {
            DetachComponentAt(*owner, index);
            detached = true;
        }
    }
    if (!detached)
        LogRefusal("Component Removing internal failure", kLineComponentRemovingFailure, instanceID);
    // Done while the Transform still exists, since its parent and children would otherwise keep
    // pointers to freed memory.
    if (component.GetHeaderClassID() == kClassTransform)
        UnlinkTransform(static_cast<Transform&>(component));
    DestroyObjectNow(&component);
    // Reports whether the component was found and detached; by this point it has been destroyed
    // either way.
    return detached;
}

bool DestroyGameObjectChecked(GameObject& gameObject)
{
    const int instanceID = gameObject.GetInstanceID();
    if (IsImmediateDestroyForbidden())
    {
        LogRefusal("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or "
                   "OnValidate. You must use Destroy instead.",
                   kLineGameObjectImmediateForbidden, instanceID);
        return false;
    }
    // Set by the marking pass, so a destroy requested for an object already on its way out is
    // refused.
    if (gameObject.IsDestroying())
    {
        LogRefusal(kDestroyedMultipleTimes, kLineGameObjectDestroyedTwice, 0);
        return false;
    }
    if (gameObject.IsActivating())
    {
        LogRefusal(kDestroyWhileActivating, kLineGameObjectActivating, instanceID);
        return false;
    }
    Transform* transform = GetTransformOf(gameObject);
    // Destroying the object takes its Transform out of the parent's child list, so a parent in the
    // middle of its activation blocks it as well.
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    if (parentObject != nullptr && parentObject->IsActivating())
    {
        LogRefusal(kDestroyWhileActivating, kLineGameObjectParentActivating, instanceID);
        return false;
    }
    DestroyGameObjectHierarchy(gameObject);
    return true;
}
}

// ---------------------------------------------------------------------------------------------
// Adding

Component* AddComponentToGameObject(GameObject& gameObject, int classID, Object* script, std::string* error)
{
    const char* className = ClassNameOfID(classID).c_str();
    // This refusal and the two after it come before any requirement is added, so they leave the
    // game object unchanged.
    if (!IsDerivedFromClassID(classID, kClassComponent))
        return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", className));
    if (!CanAddComponentToGameObject(gameObject, classID))
        return Refuse(error, Format("Can't add component '%s' to %s because such a component is already added to the game object!", className,
                                    gameObject.GetName()));
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kNotEditable) != 0)
        return Refuse(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and can only be modified "
                                    "through an AssetPostprocessor.",
                                    className, gameObject.GetName()));

    // A copy: the table is fixed, but the adds below may build it for other classes.
    const std::vector<int> required = FindRequiredComponents(classID);
    // The recursion adds the deepest requirement first: a constant force needs a rigidbody, which
    // needs a Transform, so they are attached as Transform, rigidbody, constant force.
    // Requirements already added stay when a later step refuses.
    for (int requiredClass : required)
    {
        // Any component of the required class or of one derived from it is enough.
        if (CountComponentsDerivedFrom(gameObject, requiredClass) != 0)
            continue;
        std::string text;
        if (!CheckRequiredComponentIsConcrete(gameObject, requiredClass, text) ||
            AddComponentToGameObject(gameObject, requiredClass, nullptr, &text) == nullptr)
        {
            // Logged here with its own reason while error stays untouched, so
            // AddComponentsByNamesV sees an empty text and does not log the failure again.
            LogRefusal(text, kLineRequirementFailed, gameObject.GetInstanceID());
            return nullptr;
        }
    }

    if (classID == kClassMonoBehaviour)
    {
        if (script == nullptr)
            return Refuse(error, "Can't add script behaviour because the script couldn't be found.");
        if (const char* refusal = ScriptRefusalFormat(*script))
            return Refuse(error, Format(refusal, script->GetName()));
        // Runs before the script is attached, so the components it requires are already there when
        // it wakes.
        AddScriptRequirements(gameObject, GetScriptingHost().GetScriptClass(*script));
    }

    if (IsAbstractClass(classID))
        return Refuse(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' "
                                    "instead.",
                                    className, className));
    return AddComponentInternal(gameObject, classID, script, error);
}

// Makes none of the checks of AddComponentToGameObject: requirements, duplicates and abstract
// classes must be settled before the call.
Component* AddComponentInternal(GameObject& gameObject, int classID, Object* script, std::string* error)
{
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    Component* component = DynamicObjectCast<Component>(object);
    if (component == nullptr)
    {
        DestroyObjectNow(object);
        return Refuse(error, Format("Can't add component because the component '%s' can't be produced.", ClassNameOfID(classID).c_str()));
    }
    // Gives the component its default state before the game object can see it.
    component->Reset();
    AttachComponent(gameObject, *component);
    if (IsScriptBehaviour(*component))
    {
        // Assigning the script may destroy the component, so the ID is kept and afterwards only
        // the pointer's value is compared.
        const int instanceID = component->GetInstanceID();
        GetScriptingHost().AssignScript(*component, script);
        if (FindObjectByInstanceID(instanceID) != component)
            return nullptr;
    }
    // Reset runs again now that the component is attached and, for a script, has its class; waking
    // comes last, on the finished state.
    component->Reset();
    component->PostReset();
    component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error)
{
    std::string className = name != nullptr ? name : "";
    // "VezerEngine.Camera" and "Camera" name the same class.
    if (StartsWithPrefix(className, kEnginePrefix))
        className.erase(0, std::strlen(kEnginePrefix));
    const int classID = ClassIDOfName(className);
    // An engine component wins over a script class of the same name.
    if (classID != -1 && IsDerivedFromClassID(classID, kClassComponent))
        return AddComponentToGameObject(gameObject, classID, nullptr, error);
    // Also reached for a name that belongs to an engine class which is not a component, so a
    // script of that name can still be added.
    if (Object* script = GetScriptingHost().FindScriptByClassName(className.c_str()))
        return AddComponentToGameObject(gameObject, kClassMonoBehaviour, script, error);
    if (classID == -1)
        return Refuse(error, Format("Can't add component because class '%s' doesn't exist!", className.c_str()));
    return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", className.c_str()));
}

// The list must end with a null name, or the loop reads past the arguments; a null first name adds
// nothing. A failed name does not stop those after it. The caller starts and ends the va_list.
void AddComponentsByNamesV(GameObject& gameObject, const char* firstName, va_list names)
{
    int line = kLineAddFirstNameFailed;
    for (const char* name = firstName; name != nullptr; name = va_arg(names, const char*))
    {
        std::string text;
        // A requirement that failed was logged where it failed and leaves no text here.
        if (AddComponentByName(gameObject, name, &text) == nullptr && !text.empty())
            LogRefusal(text, line, gameObject.GetInstanceID());
        // Every name after the first is logged with the second line number.
        line = kLineAddNextNameFailed;
    }
}

void AddComponentsByNames(GameObject& gameObject, const char* firstName, ...)
{
    va_list names;
    va_start(names, firstName);
    AddComponentsByNamesV(gameObject, firstName, names);
    va_end(names);
}

GameObject& CreateGameObjectWithComponents(const char* name, const char* firstComponent, ...)
{
    GameObject& gameObject = NewGameObject(name, 0, false);
    // Activated while still empty, so the components are added to an active game object.
    ActivateGameObject(gameObject);
    va_list names;
    va_start(names, firstComponent);
    AddComponentsByNamesV(gameObject, firstComponent, names);
    va_end(names);
    return gameObject;
}

GameObject& CreateGameObjectWithFlagsV(const char* name, int activate, int hideFlags, const char* firstComponent, va_list names)
{
    GameObject& gameObject = NewGameObject(name, hideFlags, true);
    // Any value other than 1 leaves the game object inactive, and the components are then added to
    // it in that state.
    if (activate == 1)
        ActivateGameObject(gameObject);
    AddComponentsByNamesV(gameObject, firstComponent, names);
    return gameObject;
}

GameObject& CreateGameObjectWithFlags(const char* name, int activate, int hideFlags, const char* firstComponent, ...)
{
    va_list names;
    va_start(names, firstComponent);
    GameObject& gameObject = CreateGameObjectWithFlagsV(name, activate, hideFlags, firstComponent, names);
    va_end(names);
    return gameObject;
}

// The same closing sequence as in AddComponentInternal, but with the default awake mode and for an
// object that already exists. CreatePrimitive uses it to set up a collider again.
void ResetAndAwakeNewObject(Object& object)
{
    object.Reset();
    object.PostReset();
    object.AwakeAfterLoad(kDefaultAwakeFromLoad);
}

// ---------------------------------------------------------------------------------------------
// Removing

bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    // No text is given here, which the caller takes as a sign to log nothing.
    if (gameObject == nullptr || IndexOfComponent(*gameObject, &component) == -1)
        return false;
    const int classID = component.GetHeaderClassID();
    if (classID == kClassTransform)
    {
        Refuse(error, "Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' on the game object "
                      "instead. Destroying the transform component is not allowed.");
        return false;
    }

    const bool isScript = IsScriptBehaviour(component);
    const ScriptingClassPtr scriptClass = isScript ? GetScriptingHost().GetBehaviourClass(component) : nullptr;
    std::string dependents;
    // Builds one list for the message, such as "Camera, Light".
    auto addDependent = [&](const std::string& name) {
        if (!dependents.empty())
            dependents += ", ";
        dependents += name;
    };
    int alike = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* other = gameObject->GetComponentAtIndex(i);
        if (other == nullptr)
            continue;
        const int otherClass = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = FindRequiredComponents(otherClass);
        // Relies on the ascending order of the requirement lists. For a rigidbody next to a
        // constant force, the list of the constant force holds the rigidbody's ID, so its name
        // goes into the text.
        if (std::binary_search(required.begin(), required.end(), classID))
            addDependent(ClassNameOfID(otherClass));

        const bool otherIsScript = IsScriptBehaviour(*other);
        if (otherIsScript && other != &component)
        {
            if (ScriptingClassPtr otherClassPtr = GetScriptingHost().GetBehaviourClass(*other))
            {
                std::vector<ScriptingClassPtr> types;
                GetScriptingHost().GetRequiredTypes(otherClassPtr, types);
                for (ScriptingClassPtr type : types)
                {
                    // The script counts as a dependent only when nothing else on the game object
                    // would still meet its requirement.
                    if (ComponentMatchesType(component, type) && !AnyComponentMatches(*gameObject, type, &component, other))
                    {
                        addDependent(std::string(GetScriptingHost().GetClassName(otherClassPtr)) + " (Script)");
                        // Names each dependent script once, however many of its types the
                        // component serves.
                        break;
                    }
                }
            }
        }
        // Counts components like this one, itself included: scripts by their exact script class,
        // others by class ID.
        if (isScript ? otherIsScript && GetScriptingHost().GetBehaviourClass(*other) == scriptClass : otherClass == classID)
            ++alike;
    }

    // A count of 1 means that the component is the last of its kind and dependents block its
    // removal; from 2 on, another one takes its place.
    if (!dependents.empty() && alike < 2)
    {
        std::string name = ClassNameOfID(classID);
        // A script is named by its script's name, since its class name would be the same for all
        // scripts; without a script object the class name stays.
        if (isScript)
            if (Object* script = GetScriptingHost().GetBehaviourScript(component))
                name = std::string(script->GetName()) + " (Script)";
        Refuse(error, Format("Can't remove %s because %s depends on it", name.c_str(), dependents.c_str()));
        return false;
    }
    // Clears text left from an earlier use, so an empty string goes with success.
    if (error != nullptr)
        error->clear();
    return true;
}

// Sorts the object into its kind. Force matters for components alone, and an object that is no
// component, game object or asset bundle is destroyed without further checks.
bool DestroyObjectChecked(Object* object, bool force)
{
    if (object == nullptr)
        return false;
    if (Component* component = DynamicObjectCast<Component>(object))
        return DestroyComponentChecked(*component, force);
    if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
        return DestroyGameObjectChecked(*gameObject);
    if (object->IsDerivedFrom(kClassAssetBundle))
    {
        LogRefusal("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle.", kLineAssetBundle,
                   object->GetInstanceID());
        return false;
    }
    DestroyObjectNow(object);
    return true;
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    // Comes first, while parents, children and components are all still linked and alive.
    DeactivateGameObject(gameObject, kWillDestroyGameObjectDeactivate);

    int count = 0;
    // The whole hierarchy is marked before anything is deleted, so a nested request to destroy one
    // of its members is refused.
    MarkHierarchyForDestruction(gameObject, count);
    // Takes the root out of its parent's list, so a parent that lives on keeps no pointer to it.
    if (Transform* transform = GetTransformOf(gameObject))
        transform->RemoveFromParent();

    dynamic_array<Object*> list(kMemGarbageCollector);
    // Reserved in one step from the marking pass; the collecting pass stays within this size.
    list.reserve(size_t(count));
    CollectHierarchyForDestruction(gameObject, list, size_t(count));

    // No objects may be created while the list is being deleted, so the lock spans the whole loop.
    LockObjectCreation();
    for (Object* object : list)
    {
        // Unregistered before deletion, so a lookup by ID cannot return an object whose memory is
        // being released.
        UnregisterObjectInstance(object);
        DeleteObjectWithLabel(object);
    }
    UnlockObjectCreation();
}

void DeleteObjectsByInstanceID(const int* instanceIDs, int count)
{
    for (int i = 0; i < count; ++i)
        if (Object* object = FindObjectByInstanceID(instanceIDs[i]))
            DestroyObjectNow(object);
}

// ---------------------------------------------------------------------------------------------
// Queries and messages

void SendMessageToAllGameObjects(const EngineMessage& message, int parameterType, intptr_t value)
{
    std::vector<Object*> gameObjects;
    FindAllObjectsOfClassAsObjects(kClassGameObject, &gameObjects, false);
    // IDs are kept instead of pointers because a handler may destroy objects still waiting for the
    // message. The set also makes the order ascending by ID, and objects created during the
    // sending are left out.
    std::set<int> active;
    for (Object* object : gameObjects)
        if (IsActive(*static_cast<GameObject*>(object)))
            active.insert(object->GetInstanceID());
    for (int instanceID : active)
    {
        GameObject* gameObject = FindObjectByInstanceIDAs<GameObject>(instanceID);
        // Checked again, since an earlier handler may have destroyed or deactivated this game
        // object.
        if (gameObject == nullptr || !IsActive(*gameObject))
            continue;
        // Made anew for each receiver, so a change one handler makes to the data does not reach
        // the next game object.
        MessageData data(parameterType, value);
        BroadcastEngineMessage(*gameObject, message, data);
    }
}

GameObject* GameObjectFindGameObjectWithTag(uint16_t tag)
{
    // Searches the list of active tagged objects, so an inactive game object is not found; the
    // first match in list order wins.
    for (GameObject* gameObject : GetActiveObjectLists().tagged)
        if (gameObject->GetTag() == tag)
            return gameObject;
    return nullptr;
}

// Appends to out and does not clear it, so matches follow whatever the caller already had in it.
void GameObjectFindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& out)
{
    for (GameObject* gameObject : GetActiveObjectLists().tagged)
        if (gameObject->GetTag() == tag)
            out.push_back(gameObject);
}

Component* CameraGetMain()
{
    for (GameObject* gameObject : GetActiveObjectLists().tagged)
    {
        if (gameObject->GetTag() != kMainCameraTag)
            continue;
        // A game object with the main camera tag but no enabled camera is passed over, and the
        // search goes on with the next one.
        Behaviour* camera = DynamicObjectCast<Behaviour>(GetComponentDerived(*gameObject, kClassCamera));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}

Component* FindComponentByClassOrScript(GameObject& gameObject, int classID, Object* script)
{
    // Engine classes are found by class ID alone; the script argument counts only for script
    // behaviours.
    if (classID != kClassMonoBehaviour)
        return GetComponentDerived(gameObject, classID);
    ScriptingClassPtr scriptClass = script != nullptr ? GetScriptingHost().GetScriptClass(*script) : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !IsScriptBehaviour(*component))
            continue;
        ScriptingClassPtr behaviourClass = GetScriptingHost().GetBehaviourClass(*component);
        // A behaviour of a derived script class matches too, and the first in component order is
        // returned.
        if (behaviourClass != nullptr && GetScriptingHost().IsSubclassOf(behaviourClass, scriptClass))
            return component;
    }
    return nullptr;
}

bool ComponentMatchesType(Component& component, ScriptingClassPtr type)
{
    if (type == nullptr)
        return false;
    // Brings both kinds to a script class, by the behaviour's own class or by mapping the engine
    // class ID, so that one subclass test serves both.
    ScriptingClassPtr klass = IsScriptBehaviour(component) ? GetScriptingHost().GetBehaviourClass(component)
                                                           : GetScriptingHost().ClassIDToScriptClass(component.GetHeaderClassID());
    return klass != nullptr && GetScriptingHost().IsSubclassOf(klass, type);
}

std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string typeName;
    if (Component* component = DynamicObjectCast<Component>(object); component != nullptr && IsScriptBehaviour(*component))
        if (ScriptingClassPtr klass = GetScriptingHost().GetBehaviourClass(*component))
            typeName = GetScriptingHost().GetClassFullName(klass);
    // Covers engine objects and also script behaviours whose class is not available. A camera
    // named "Main" gives "Main (VezerEngine.Camera)", while a script shows the full name of its
    // own class.
    if (typeName.empty())
        typeName = kEnginePrefix + ObjectClassName(object);
    return Format("%s (%s)", object->GetName(), typeName.c_str());
}

Component* AsMonoBehaviour(Object* object)
{
    // The class test comes before the cast, which checks nothing by itself; null and other objects
    // give null.
    return object != nullptr && object->IsDerivedFrom(kClassMonoBehaviour) ? static_cast<Component*>(object) : nullptr;
}

void DebugOpenConsoleFile()
{
    LogRefusal("Opening Console File is not supported on this platform.", kLineOpenConsoleFile, 0);
}
