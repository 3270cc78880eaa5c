#include "Runtime/ExportGenerated/ComponentBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

namespace
{
// The receiving component's game object; raises for a dead receiver.
GameObject* ReceiverGameObject(MonoObject* self)
{
    Component* component = RequireNativeObject<Component>(self);
    return component != nullptr ? component->GetGameObjectPtr() : nullptr;
}
}

void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        SendMessageForBinding(*gameObject, ManagedStringToStdString(methodName).c_str(), value, options);
}

void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        BroadcastMessageForBinding(*gameObject, ManagedStringToStdString(methodName).c_str(), value, options);
}

void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = ReceiverGameObject(self))
        SendMessageUpwardsForBinding(*gameObject, ManagedStringToStdString(methodName).c_str(), value, options);
}

MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    GameObject* gameObject = ReceiverGameObject(self);
    return gameObject != nullptr ? GetComponentBySystemType(*gameObject, type) : nullptr;
}

MonoObject* Component_GetComponentByName(MonoObject* self, MonoString* className)
{
    GameObject* gameObject = ReceiverGameObject(self);
    return gameObject != nullptr ? GetComponentByName(*gameObject, ManagedStringToStdString(className).c_str()) : nullptr;
}

MonoArray* Component_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                           ManagedBoolean includeInactive)
{
    GameObject* gameObject = ReceiverGameObject(self);
    return gameObject != nullptr ? GetComponentsBySystemType(*gameObject, type, typed != 0, recursive != 0, includeInactive != 0) : nullptr;
}

ManagedBoolean Component_CompareTag(MonoObject* self, MonoString* tag)
{
    GameObject* gameObject = ReceiverGameObject(self);
    if (gameObject == nullptr)
        return 0;
    const int number = TagNameToIndex(tag);
    return number != -1 && gameObject->GetTag() == number ? 1 : 0;
}
