/*
 * Carries out the script calls made on a component, largely by passing them to the game object it
 * is attached to. Such a call turns the managed receiver into its native component, steps from
 * there to the game object and hands the work to a helper that takes a game object. The Behaviour
 * functions work on the component's own enabled flag instead, and one of them combines it with the
 * game object's active state. The table at the end pairs the functions with their managed names.
 */
#include "Runtime/ExportGenerated/ComponentBindings.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/GameObjectBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

namespace
{
// The receiving component's game object; raises NullReferenceException for a dead receiver and
// VezerException for a component without a game object.
GameObject* ReceiverGameObject(MonoObject* self)
{
    // The conversion raises for a dead receiver, but the code does not count on the raise leaving
    // this function, so null is tested here and again in the callers.
    Component* component = RequireNativeObject<Component>(self);
    if (component == nullptr)
        return nullptr;
    GameObject* gameObject = component->GetGameObjectPtr();
    // After this raise the function still has its return below, which then gives null. Both
    // failures therefore look alike to a caller: null means that the error has been reported and
    // the call should end with an empty result.
    if (gameObject == nullptr)
        RaiseVezerException("The component is not attached to any game object!");
    return gameObject;
}
}

MonoObject* Component_get_gameObject(MonoObject* self)
{
    Component* component = RequireNativeObject<Component>(self);
    // A component without a game object is not an error for this getter, so it does its own lookup
    // and leaves ReceiverGameObject, which would raise, aside.
    return component != nullptr ? ObjectToManagedWrapper(component->GetGameObjectPtr()) : nullptr;
}

ManagedBoolean Component_get_active(MonoObject* self)
{
    Component* component = RequireNativeObject<Component>(self);
    // The lookup is done here without ReceiverGameObject, so that a component with no game object
    // reads as inactive, while the setter raises for the same component.
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && IsActive(*gameObject) ? 1 : 0;
}

void Component_set_active(MonoObject* self, ManagedBoolean value)
{
    GameObject* gameObject = ReceiverGameObject(self);
    if (gameObject == nullptr)
        return;
    // Any nonzero managed boolean activates; 2 has the same effect as 1.
    if (value != 0)
        ActivateGameObject(*gameObject);
    else
        DeactivateGameObject(*gameObject, kNormalDeactivate);
}

MonoString* Component_get_tag(MonoObject* self)
{
    GameObject* gameObject = ReceiverGameObject(self);
    return gameObject != nullptr ? GetGameObjectTagName(*gameObject) : nullptr;
}

void Component_set_tag(MonoObject* self, MonoString* tag)
{
    // The receiver is resolved before the tag text is used, so a bad receiver is reported whatever
    // the tag is. CompareTag has the opposite order.
    if (GameObject* gameObject = ReceiverGameObject(self))
        SetGameObjectTagName(*gameObject, tag);
}

ManagedBoolean Behaviour_get_enabled(MonoObject* self)
{
    Behaviour* behaviour = RequireNativeObject<Behaviour>(self);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1 : 0;
}

// enabled, then the game object's state in the hierarchy as Component.active reads it.
ManagedBoolean Behaviour_get_enabledAndActive(MonoObject* self)
{
    Behaviour* behaviour = RequireNativeObject<Behaviour>(self);
    // A disabled behaviour answers false at once, and its game object is not looked at.
    if (behaviour == nullptr || !behaviour->GetEnabled())
        return 0;
    GameObject* gameObject = behaviour->GetGameObjectPtr();
    // The result is 1 only if both states hold: an enabled behaviour on an inactive game object
    // gives 0. A missing game object also gives 0 and raises nothing here.
    return gameObject != nullptr && IsActive(*gameObject) ? 1 : 0;
}

void Behaviour_set_enabled(MonoObject* self, ManagedBoolean value)
{
    if (Behaviour* behaviour = RequireNativeObject<Behaviour>(self))
        behaviour->SetEnabled(value != 0);
}

// This and the next two message calls have the same form and differ only in the helper they end
// in. The method name, the argument and the options number are handed on as they came, so their
// interpretation is left to the helper.
void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        SendMessageForBinding(*gameObject, methodName, value, options);
}

void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        BroadcastMessageForBinding(*gameObject, methodName, value, options);
}

void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        SendMessageUpwardsForBinding(*gameObject, methodName, value, options);
}

MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    GameObject* gameObject = ReceiverGameObject(self);
    // Null has two readings for the native side: the receiver failed and was reported, or the
    // helper itself returned null.
    return gameObject != nullptr ? GetComponentBySystemType(*gameObject, type) : nullptr;
}

MonoObject* Component_GetComponentByName(MonoObject* self, MonoString* className)
{
    GameObject* gameObject = ReceiverGameObject(self);
    // The converted string is a temporary that lives until the end of this full expression, so the
    // character pointer is valid during the call but must not be kept after it. The conversion is
    // skipped when the receiver has failed.
    return gameObject != nullptr ? GetComponentByName(*gameObject, ManagedStringToStdString(className).c_str()) : nullptr;
}

MonoArray* Component_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                           ManagedBoolean includeInactive)
{
    GameObject* gameObject = ReceiverGameObject(self);
    // A failed receiver gives a null array, not an empty one. The three managed booleans are
    // compared with 0 so that the helper receives plain true or false.
    return gameObject != nullptr ? GetComponentsBySystemType(*gameObject, type, typed != 0, recursive != 0, includeInactive != 0) : nullptr;
}

// The tag is converted before the receiver is looked up.
ManagedBoolean Component_CompareTag(MonoObject* self, MonoString* tag)
{
    const int number = TagNameToIndex(tag);
    // With -1 there is no tag number to compare, and the answer is false before the receiver is
    // examined. In this case a dead receiver raises nothing; moving the lookup up would change
    // that.
    if (number == -1)
        return 0;
    GameObject* gameObject = ReceiverGameObject(self);
    // Tags are compared by number, not by text: if the name converts to 3, the result is 1 only
    // for a game object whose tag is 3.
    return gameObject != nullptr && gameObject->GetTag() == number ? 1 : 0;
}

// Defines one getter for a property and class ID pair. The header declares the getters from the
// same list, so the two stay in step, and the macro is undefined after use because it serves this
// one expansion.
#define VEZER_DEFINE_COMPONENT_SHORTCUT(property, classID)                                                             \
    MonoObject* Component_get_##property(MonoObject* self)                                                             \
    {                                                                                                                  \
        GameObject* gameObject = ReceiverGameObject(self);                                                             \
        return gameObject != nullptr ? ShortcutComponentWrapper(*gameObject, classID) : nullptr;                       \
    }
// Adding a property to the list creates its declaration and its function here, but not its row in
// the table below, which is written out by hand.
VEZER_SHORTCUT_GETTERS(VEZER_DEFINE_COMPONENT_SHORTCUT)
#undef VEZER_DEFINE_COMPONENT_SHORTCUT

namespace
{
// Both managed classes share this table. The part before the two colons names the class, so the
// two enabled accessors belong to Behaviour and not to Component.
const InternalCallEntry kComponentCallEntries[] = {
    // VezerEngine.Component
    {"VezerEngine.Component::get_gameObject", VEZER_ICALL(Component_get_gameObject)},
    {"VezerEngine.Component::get_active", VEZER_ICALL(Component_get_active)},
    {"VezerEngine.Component::set_active", VEZER_ICALL(Component_set_active)},
    {"VezerEngine.Component::get_tag", VEZER_ICALL(Component_get_tag)},
    {"VezerEngine.Component::set_tag", VEZER_ICALL(Component_set_tag)},
    {"VezerEngine.Component::SendMessage", VEZER_ICALL(Component_SendMessage)},
    {"VezerEngine.Component::BroadcastMessage", VEZER_ICALL(Component_BroadcastMessage)},
    {"VezerEngine.Component::SendMessageUpwards", VEZER_ICALL(Component_SendMessageUpwards)},
    {"VezerEngine.Component::GetComponent", VEZER_ICALL(Component_GetComponent)},
    {"VezerEngine.Component::GetComponentByName", VEZER_ICALL(Component_GetComponentByName)},
    {"VezerEngine.Component::GetComponentsInternal", VEZER_ICALL(Component_GetComponentsInternal)},
    {"VezerEngine.Component::CompareTag", VEZER_ICALL(Component_CompareTag)},
    {"VezerEngine.Component::get_transform", VEZER_ICALL(Component_get_transform)},
    {"VezerEngine.Component::get_rigidbody", VEZER_ICALL(Component_get_rigidbody)},
    {"VezerEngine.Component::get_camera", VEZER_ICALL(Component_get_camera)},
    {"VezerEngine.Component::get_light", VEZER_ICALL(Component_get_light)},
    {"VezerEngine.Component::get_animation", VEZER_ICALL(Component_get_animation)},
    {"VezerEngine.Component::get_constantForce", VEZER_ICALL(Component_get_constantForce)},
    {"VezerEngine.Component::get_renderer", VEZER_ICALL(Component_get_renderer)},
    {"VezerEngine.Component::get_audio", VEZER_ICALL(Component_get_audio)},
    {"VezerEngine.Component::get_guiText", VEZER_ICALL(Component_get_guiText)},
    {"VezerEngine.Component::get_networkView", VEZER_ICALL(Component_get_networkView)},
    {"VezerEngine.Component::get_guiElement", VEZER_ICALL(Component_get_guiElement)},
    {"VezerEngine.Component::get_guiTexture", VEZER_ICALL(Component_get_guiTexture)},
    {"VezerEngine.Component::get_collider", VEZER_ICALL(Component_get_collider)},
    {"VezerEngine.Component::get_hingeJoint", VEZER_ICALL(Component_get_hingeJoint)},
    {"VezerEngine.Component::get_particleEmitter", VEZER_ICALL(Component_get_particleEmitter)},
    {"VezerEngine.Component::get_particleSystem", VEZER_ICALL(Component_get_particleSystem)},

    // VezerEngine.Behaviour
    {"VezerEngine.Behaviour::get_enabled", VEZER_ICALL(Behaviour_get_enabled)},
    {"VezerEngine.Behaviour::set_enabled", VEZER_ICALL(Behaviour_set_enabled)},
    {"VezerEngine.Behaviour::get_enabledAndActive", VEZER_ICALL(Behaviour_get_enabledAndActive)},
};
} // namespace

// The rows carry no end marker and no count is given here, so the table has to take its length
// from the array itself.
const InternalCallTable kComponentInternalCalls = kComponentCallEntries;
