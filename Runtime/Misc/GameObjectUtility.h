#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ScriptingHost.h"

// The checked operations above the object model: adding a component with every component it
// requires (by class ID, script or name), creating game objects with components, removing and
// destroying components and whole game-object hierarchies, sending an engine message to every
// active game object, tag look-ups, the main camera and the text form of an object. Every refusal
// is a message in exact words: the add operations return it as text, the destroy operations log it
// (error, empty file name, a fixed line number). Main thread only.

class Object;
class Component;
class GameObject;
class EngineMessage;

// Script behaviours (class MonoBehaviour) and script assets (MonoScript objects) are seen through
// the scripting host (GetScriptingHost()); without one they have no script and no class.

// Adding ------------------------------------------------------------------------------------------

// The checked add: refuses classes that are no components, second copies of single classes,
// generated prefab objects, unusable scripts and abstract classes; first adds every required
// component the game object lacks (components added for earlier requirements stay when a later one
// fails). On a refusal the text goes to error (when given) and the answer is none.
Component* AddComponentToGameObject(GameObject& gameObject, int classID, Object* script = nullptr, std::string* error = nullptr);
// Produces (label BaseObject), resets, attaches, assigns the script, resets again and awakes with
// kInstantiateOrCreateFromCodeAwakeFromLoad, without checks. None when the class cannot be
// produced or the script destroyed the behaviour.
Component* AddComponentInternal(GameObject& gameObject, int classID, Object* script = nullptr, std::string* error = nullptr);
// A registered component class name (with or without "VezerEngine."), else a script class name.
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error = nullptr);
// Adds each name of the list ending with null; a failure is logged and the next name follows.
void AddComponentsByNames(GameObject& gameObject, const char* firstName, ...);
void AddComponentsByNamesV(GameObject& gameObject, const char* firstName, va_list names);
// A new active game object (label BaseObject, run-time instance ID, reset, named, awoken), then its
// components by name (list ending with null).
GameObject& CreateGameObjectWithComponents(const char* name, const char* firstComponent, ...);
// The same with hide flags set first; activated only when activate is 1.
GameObject& CreateGameObjectWithFlags(const char* name, int activate, int hideFlags, const char* firstComponent, ...);
GameObject& CreateGameObjectWithFlagsV(const char* name, int activate, int hideFlags, const char* firstComponent, va_list names);
// Reset, PostReset, then AwakeAfterLoad(kDefaultAwakeFromLoad): for objects that scripts create directly.
void ResetAndAwakeNewObject(Object& object);

// Removing ----------------------------------------------------------------------------------------

// False when the component is not on a game object, is the Transform, or another component of the
// game object depends on it (unless a second alike component stays); error tells why.
bool CanRemoveComponent(Component& component, std::string* error);
// The one checked destroy of scripts and engine code: components (with the dependency check unless
// force), whole game-object hierarchies, and any other object. False, with a logged message where
// the operation is refused.
bool DestroyObjectChecked(Object* object, bool force = false);
// Deactivates, marks every game object of the hierarchy (OnBeforeDestroy on all components),
// detaches it from its parent and deletes descendants first, components before their game object.
// Game objects that are being activated survive with their subtrees, detached.
void DestroyGameObjectHierarchy(GameObject& gameObject);
// Deletes the live objects among the IDs without any checks.
void DeleteObjectsByInstanceID(const int* instanceIDs, int count);

// Queries and messages ----------------------------------------------------------------------------

// To every game object active when the call starts, in ascending instance ID, skipping those that
// are gone or inactive by their turn.
void SendMessageToAllGameObjects(const EngineMessage& message, int parameterType, intptr_t value);
GameObject* GameObjectFindGameObjectWithTag(uint16_t tag);
void GameObjectFindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& out);
// The enabled Camera of the first game object tagged "MainCamera" that has one; none otherwise.
Component* CameraGetMain();
// GetComponentDerived for engine classes; for script behaviours the first one whose script class is
// the script's class or derives from it.
Component* FindComponentByClassOrScript(GameObject& gameObject, int classID, Object* script);
// The component's managed class (its script class for a script behaviour) is the type or derives from it.
bool ComponentMatchesType(Component& component, ScriptingClassPtr type);
// "null", or "<name> (<type>)" with the script class's full name for a script behaviour and
// "VezerEngine.<class name>" otherwise.
std::string ObjectToString(Object* object);
Component* AsMonoBehaviour(Object* object);
// There is no console file on this platform; logs so.
void DebugOpenConsoleFile();
