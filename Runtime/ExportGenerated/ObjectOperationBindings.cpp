#include "Runtime/ExportGenerated/ObjectOperationBindings.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

namespace
{
// The receiving component's game object; raises for a dead receiver.
GameObject* ReceiverGameObject(MonoObject* self)
{
    Component* component = CastToComponent(ManagedWrapperToObject(self));
    if (component == nullptr)
    {
        RaiseEmptyNullReferenceException();
        return nullptr;
    }
    return component->GetGameObjectPtr();
}

MonoBehaviour* BehaviourOf(MonoObject* self) { return DynamicObjectCast<MonoBehaviour>(ManagedWrapperToObject(self)); }
}

void Object_Destroy(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
void Object_DestroyObject(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
// The allow-assets argument has no effect in the player.
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean) { ScriptDestroyObjectImmediate(ManagedWrapperToObject(object)); }
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAssetsAndSceneObjects); }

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

void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time) { InvokeDelayedByName(BehaviourOf(self), methodName, time, 0.0f); }
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    InvokeDelayedByName(BehaviourOf(self), methodName, time, repeatRate);
}
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName) { CancelInvokeByName(BehaviourOf(self), methodName); }
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self) { CancelAllInvokes(BehaviourOf(self)); }
ManagedBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName) { return IsInvokingByName(BehaviourOf(self), methodName) ? 1 : 0; }
ManagedBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self) { return IsInvokingAny(BehaviourOf(self)) ? 1 : 0; }

void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self) { InternalCreateScriptableObject(self); }
MonoObject* ScriptableObject_CreateInstance(MonoString* className) { return CreateScriptableObjectByName(ManagedStringToStdString(className).c_str()); }
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type) { return CreateScriptableObjectFromType(type); }

MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAllObjects); }
void Resources_UnloadAsset(MonoObject* assetToUnload) { UnloadAssetForScript(ManagedWrapperToObject(assetToUnload)); }
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path)
{
    return LoadResourceOfType(GetResourceManagerSlot(), type, ManagedStringToStdString(path).c_str());
}
