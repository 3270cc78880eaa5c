#include "Runtime/ExportGenerated/GameObjectBindings.h"

#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/LayerChanges.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kDefaultGameObjectName = "New Game Object";

MonoObject* ComponentAddedOrLogged(GameObject& gameObject, Component* added, const std::string& error)
{
    if (added == nullptr)
        LogString(error.c_str(), 0, "", __LINE__, kLogLog, gameObject.GetInstanceID());
    return ObjectToManagedWrapper(added);
}
}

void GameObject_Internal_CreateGameObject(MonoObject* mono, MonoString* name)
{
    const std::string text = name != nullptr ? ManagedStringToStdString(name) : std::string(kDefaultGameObjectName);
    GameObject& gameObject = CreateGameObjectWithComponents(text.c_str(), "Transform", nullptr);
    LinkManagedWrapper(mono, &gameObject);
}

MonoObject* GameObject_Find(MonoString* name)
{
    const std::string path = ManagedStringToStdString(name);
    Transform* transform = path.empty() ? nullptr : FindActiveTransformWithPath(path.c_str());
    return transform != nullptr ? ObjectToManagedWrapper(transform->GetGameObjectPtr()) : nullptr;
}

MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag)
{
    const int number = TagNameToIndex(tag);
    return number != -1 ? ObjectToManagedWrapper(GameObjectFindGameObjectWithTag(uint16_t(number))) : nullptr;
}

MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    const int number = TagNameToIndex(tag);
    if (number == -1)
        return nullptr;
    std::vector<GameObject*> found;
    GameObjectFindGameObjectsWithTag(uint16_t(number), found);
    MonoArray* array = NewManagedArray(ManagedClassOf(GetScriptingHost().ClassIDToScriptClass(kClassGameObject)), int(found.size()));
    for (size_t i = 0; array != nullptr && i < found.size(); ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(found[i]));
    return array;
}

MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr ? GetComponentBySystemType(*gameObject, type) : nullptr;
}

MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* type)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr ? GetComponentByName(*gameObject, ManagedStringToStdString(type).c_str()) : nullptr;
}

MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                            ManagedBoolean includeInactive)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr ? GetComponentsBySystemType(*gameObject, type, typed != 0, recursive != 0, includeInactive != 0) : nullptr;
}

MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    std::string error;
    Component* added = AddComponentByName(*gameObject, ManagedStringToStdString(className).c_str(), &error);
    return ComponentAddedOrLogged(*gameObject, added, error);
}

// An engine class by its class ID, a script class by its script (made for the class when the data
// has none).
MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* componentType)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    if (componentType == nullptr)
    {
        RaiseNullReferenceException("%s", "");
        return nullptr;
    }
    std::string error;
    Component* added = AddComponentByType(*gameObject, componentType, false, &error);
    if (added == nullptr && error.empty())
        return nullptr;
    return ComponentAddedOrLogged(*gameObject, added, error);
}

int GameObject_get_layer(MonoObject* self)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

void GameObject_set_layer(MonoObject* self, int layer)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        gameObject->SetLayer(uint32_t(layer));
}

intptr_t GameObject_GetLayerChangesAddress() { return reinterpret_cast<intptr_t>(GetLayerChangesAddress()); }

ManagedBoolean GameObject_get_activeSelf(MonoObject* self)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr && gameObject->IsSelfActive() ? 1 : 0;
}

ManagedBoolean GameObject_get_activeInHierarchy(MonoObject* self)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr && IsActive(*gameObject) ? 1 : 0;
}

void GameObject_SetActive(MonoObject* self, ManagedBoolean value)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    if (gameObject == nullptr)
        return;
    if (value != 0)
        ActivateGameObject(*gameObject);
    else
        DeactivateGameObject(*gameObject, kNormalDeactivate);
}

void GameObject_SetActiveRecursively(MonoObject* self, ManagedBoolean state)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        SetActiveRecursively(*gameObject, state != 0);
}

MonoString* GetGameObjectTagName(GameObject& gameObject)
{
    const std::string name = NameOfTag(gameObject.GetTag());
    if (name.empty())
    {
        RaiseVezerException("GameObject has undefined tag!");
        return nullptr;
    }
    return NewManagedStringFromStdString(name);
}

void SetGameObjectTagName(GameObject& gameObject, MonoString* tag)
{
    const int number = TagNameToIndex(tag);
    if (number != -1)
        gameObject.SetTag(uint16_t(number));
}

MonoString* GameObject_get_tag(MonoObject* self)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr ? GetGameObjectTagName(*gameObject) : nullptr;
}

void GameObject_set_tag(MonoObject* self, MonoString* tag)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        SetGameObjectTagName(*gameObject, tag);
}

// The tag is converted before the receiver is looked up.
ManagedBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag)
{
    const int number = TagNameToIndex(tag);
    if (number == -1)
        return 0;
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    return gameObject != nullptr && gameObject->GetTag() == number ? 1 : 0;
}

void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        SendMessageForBinding(*gameObject, methodName, value, options);
}

void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        SendMessageUpwardsForBinding(*gameObject, methodName, value, options);
}

void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options)
{
    if (GameObject* gameObject = RequireNativeObject<GameObject>(self))
        BroadcastMessageForBinding(*gameObject, methodName, value, options);
}

MonoObject* GameObject_CreatePrimitive(int type) { return ObjectToManagedWrapper(GameObjectCreatePrimitive(type)); }

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time)
{
    GameObject* gameObject = RequireNativeObject<GameObject>(self);
    if (gameObject == nullptr)
        return;
    Object* clipObject = ManagedWrapperToObject(clip);
    if (clipObject == nullptr || !clipObject->IsDerivedFrom(kClassAnimationClip))
    {
        RaiseEmptyNullReferenceException();
        return;
    }
    auto& animationClip = static_cast<AnimationClip&>(*clipObject);
    SampleAnimation(*gameObject, animationClip, time, animationClip.GetWrapMode());
}

void GameObject_PlayAnimation(MonoObject*, MonoObject*)
{
    ErrorString("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();");
}

void GameObject_StopAnimation(MonoObject*)
{
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

MonoObject* ShortcutComponentWrapper(GameObject& gameObject, int classID)
{
    const bool exact = classID == kClassTransform || classID == kClassCamera || classID == kClassLight || classID == kClassAnimation;
    return ObjectToManagedWrapper(exact ? GetComponentExact(gameObject, classID) : GetComponentDerived(gameObject, classID));
}

#define VEZER_DEFINE_GAMEOBJECT_SHORTCUT(property, classID)                                                            \
    MonoObject* GameObject_get_##property(MonoObject* self)                                                            \
    {                                                                                                                  \
        GameObject* gameObject = RequireNativeObject<GameObject>(self);                                                \
        return gameObject != nullptr ? ShortcutComponentWrapper(*gameObject, classID) : nullptr;                       \
    }
VEZER_SHORTCUT_GETTERS(VEZER_DEFINE_GAMEOBJECT_SHORTCUT)
#undef VEZER_DEFINE_GAMEOBJECT_SHORTCUT

namespace
{
const InternalCallEntry kGameObjectCallEntries[] = {
    // VezerEngine.GameObject
    {"VezerEngine.GameObject::Internal_CreateGameObject", VEZER_ICALL(GameObject_Internal_CreateGameObject)},
    {"VezerEngine.GameObject::Find", VEZER_ICALL(GameObject_Find)},
    {"VezerEngine.GameObject::FindGameObjectWithTag", VEZER_ICALL(GameObject_FindGameObjectWithTag)},
    {"VezerEngine.GameObject::FindGameObjectsWithTag", VEZER_ICALL(GameObject_FindGameObjectsWithTag)},
    {"VezerEngine.GameObject::GetComponent", VEZER_ICALL(GameObject_GetComponent)},
    {"VezerEngine.GameObject::GetComponentByName", VEZER_ICALL(GameObject_GetComponentByName)},
    {"VezerEngine.GameObject::GetComponentsInternal", VEZER_ICALL(GameObject_GetComponentsInternal)},
    {"VezerEngine.GameObject::AddComponent", VEZER_ICALL(GameObject_AddComponent)},
    {"VezerEngine.GameObject::Internal_AddComponentWithType", VEZER_ICALL(GameObject_Internal_AddComponentWithType)},
    {"VezerEngine.GameObject::get_layer", VEZER_ICALL(GameObject_get_layer)},
    {"VezerEngine.GameObject::set_layer", VEZER_ICALL(GameObject_set_layer)},
    {"VezerEngine.GameObject::GetLayerChangesAddress", VEZER_ICALL(GameObject_GetLayerChangesAddress)},
    {"VezerEngine.GameObject::get_activeSelf", VEZER_ICALL(GameObject_get_activeSelf)},
    {"VezerEngine.GameObject::get_activeInHierarchy", VEZER_ICALL(GameObject_get_activeInHierarchy)},
    {"VezerEngine.GameObject::SetActive", VEZER_ICALL(GameObject_SetActive)},
    {"VezerEngine.GameObject::SetActiveRecursively", VEZER_ICALL(GameObject_SetActiveRecursively)},
    {"VezerEngine.GameObject::get_tag", VEZER_ICALL(GameObject_get_tag)},
    {"VezerEngine.GameObject::set_tag", VEZER_ICALL(GameObject_set_tag)},
    {"VezerEngine.GameObject::CompareTag", VEZER_ICALL(GameObject_CompareTag)},
    {"VezerEngine.GameObject::SendMessage", VEZER_ICALL(GameObject_SendMessage)},
    {"VezerEngine.GameObject::SendMessageUpwards", VEZER_ICALL(GameObject_SendMessageUpwards)},
    {"VezerEngine.GameObject::BroadcastMessage", VEZER_ICALL(GameObject_BroadcastMessage)},
    {"VezerEngine.GameObject::CreatePrimitive", VEZER_ICALL(GameObject_CreatePrimitive)},
    {"VezerEngine.GameObject::SampleAnimation", VEZER_ICALL(GameObject_SampleAnimation)},
    {"VezerEngine.GameObject::PlayAnimation", VEZER_ICALL(GameObject_PlayAnimation)},
    {"VezerEngine.GameObject::StopAnimation", VEZER_ICALL(GameObject_StopAnimation)},
    {"VezerEngine.GameObject::get_transform", VEZER_ICALL(GameObject_get_transform)},
    {"VezerEngine.GameObject::get_rigidbody", VEZER_ICALL(GameObject_get_rigidbody)},
    {"VezerEngine.GameObject::get_camera", VEZER_ICALL(GameObject_get_camera)},
    {"VezerEngine.GameObject::get_light", VEZER_ICALL(GameObject_get_light)},
    {"VezerEngine.GameObject::get_animation", VEZER_ICALL(GameObject_get_animation)},
    {"VezerEngine.GameObject::get_constantForce", VEZER_ICALL(GameObject_get_constantForce)},
    {"VezerEngine.GameObject::get_renderer", VEZER_ICALL(GameObject_get_renderer)},
    {"VezerEngine.GameObject::get_audio", VEZER_ICALL(GameObject_get_audio)},
    {"VezerEngine.GameObject::get_guiText", VEZER_ICALL(GameObject_get_guiText)},
    {"VezerEngine.GameObject::get_networkView", VEZER_ICALL(GameObject_get_networkView)},
    {"VezerEngine.GameObject::get_guiElement", VEZER_ICALL(GameObject_get_guiElement)},
    {"VezerEngine.GameObject::get_guiTexture", VEZER_ICALL(GameObject_get_guiTexture)},
    {"VezerEngine.GameObject::get_collider", VEZER_ICALL(GameObject_get_collider)},
    {"VezerEngine.GameObject::get_hingeJoint", VEZER_ICALL(GameObject_get_hingeJoint)},
    {"VezerEngine.GameObject::get_particleEmitter", VEZER_ICALL(GameObject_get_particleEmitter)},
    {"VezerEngine.GameObject::get_particleSystem", VEZER_ICALL(GameObject_get_particleSystem)},
};
} // namespace

const InternalCallTable kGameObjectInternalCalls = kGameObjectCallEntries;
