#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class GameObject;

// The native side of VezerEngine.GameObject. Every instance member starts with the required lookup
// of its receiver (NullReferenceException with an empty message for a dead one); unknown tag names
// raise VezerException "Tag: <name> is not defined!".
void GameObject_Internal_CreateGameObject(MonoObject* mono, MonoString* name);
MonoObject* GameObject_Find(MonoString* name);
MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag);
MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag);
MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* type);
MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                            ManagedBoolean includeInactive);
MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className);
MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* componentType);
int GameObject_get_layer(MonoObject* self);
void GameObject_set_layer(MonoObject* self, int layer);
intptr_t GameObject_GetLayerChangesAddress();
ManagedBoolean GameObject_get_activeSelf(MonoObject* self);
ManagedBoolean GameObject_get_activeInHierarchy(MonoObject* self);
void GameObject_SetActive(MonoObject* self, ManagedBoolean value);
void GameObject_SetActiveRecursively(MonoObject* self, ManagedBoolean state);
MonoString* GameObject_get_tag(MonoObject* self);
void GameObject_set_tag(MonoObject* self, MonoString* tag);
ManagedBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag);
void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
MonoObject* GameObject_CreatePrimitive(int type);
// The clip is a required argument too; the sampling itself belongs to the animation seam.
void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time);
// Only log that they are gone; no lookup, no exception.
void GameObject_PlayAnimation(MonoObject* self, MonoObject* clip);
void GameObject_StopAnimation(MonoObject* self);

// The shortcut getters ("transform", "rigidbody", ...), shared with Component's: the first
// component of the class (exactly the class for Transform, Camera, Light and Animation, the class
// or one derived from it otherwise) as a wrapper, or null.
MonoObject* ShortcutComponentWrapper(GameObject& gameObject, int classID);
#define VEZER_SHORTCUT_GETTERS(X)                                                                                      \
    X(transform, kClassTransform)                                                                                      \
    X(rigidbody, kClassRigidbody)                                                                                      \
    X(camera, kClassCamera)                                                                                            \
    X(light, kClassLight)                                                                                              \
    X(animation, kClassAnimation)                                                                                      \
    X(constantForce, kClassConstantForce)                                                                              \
    X(renderer, kClassRenderer)                                                                                        \
    X(audio, kClassAudioSource)                                                                                        \
    X(guiText, kClassGUIText)                                                                                          \
    X(networkView, kClassNetworkView)                                                                                  \
    X(guiElement, kClassGUIElement)                                                                                    \
    X(guiTexture, kClassGUITexture)                                                                                    \
    X(collider, kClassCollider)                                                                                        \
    X(hingeJoint, kClassHingeJoint)                                                                                    \
    X(particleEmitter, kClassParticleEmitter)                                                                          \
    X(particleSystem, kClassParticleSystem)
#define VEZER_DECLARE_GAMEOBJECT_SHORTCUT(property, classID) MonoObject* GameObject_get_##property(MonoObject* self);
VEZER_SHORTCUT_GETTERS(VEZER_DECLARE_GAMEOBJECT_SHORTCUT)
#undef VEZER_DECLARE_GAMEOBJECT_SHORTCUT

// The tag members of a game object, shared with Component's: the tag's name (VezerException "GameObject
// has undefined tag!" and null for a number without a name) and the setter (unknown names raise).
MonoString* GetGameObjectTagName(GameObject& gameObject);
void SetGameObjectTagName(GameObject& gameObject, MonoString* tag);
