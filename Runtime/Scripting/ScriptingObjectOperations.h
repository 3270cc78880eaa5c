#pragma once

#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class GameObject;
class MonoBehaviour;
class MonoScript;
class ResourceManager;

// The engine operations behind the script calls that work on game objects, components and other
// engine objects by name or by managed type: messages by method name (to a game object, down or up
// its hierarchy), components and objects by System.Type, ScriptableObject instances, destruction,
// delayed calls by name, tag names and built-in resources by type. The internal-call bindings
// convert their managed arguments and call these. No state of their own. Main thread only (script
// calls). Look-ups that find nothing answer null; the raising operations do not return to their
// caller in the script (Runtime/Scripting/ScriptingExceptions.h).

// Messages by name --------------------------------------------------------------------------------

// Calls the method of that name on every script behaviour of the game object (disabled ones too),
// in component order; a method returning an enumerator starts a coroutine, an exception is logged
// with the behaviour as context and the walk goes on. Nothing for a game object not active in the
// hierarchy. A receiver that destroys the game object ends the walk at once (true). True when at
// least one behaviour was called.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument);
// The game object, then each child of its transform in child order, depth first. A game object
// destroyed meanwhile is not walked through.
bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument);
// The game object, then its transform's parent's game object and so on to the root.
bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* argument);
// The bindings' entries, for the method name as the script gave it (it ends at a NUL it holds; null
// is the empty name); the send options do not change anything (no report without a receiver).
void SendMessageForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int options);
void BroadcastMessageForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int options);
void SendMessageUpwardsForBinding(GameObject& gameObject, MonoString* methodName, MonoObject* argument, int options);

// Components and objects by type --------------------------------------------------------------------

// The wrapper of the first component matching the type, inactive game objects included; null for
// none. An engine class matches its components and those of derived classes (Transform, Animation
// and Camera their own class only); a script class matches the behaviours whose script class is it
// or derives from it (interfaces count).
MonoObject* GetComponentBySystemType(GameObject& gameObject, MonoReflectionType* type);
// The wrappers of all matching components, of the game object and, with recursive, of every game
// object below it; without includeInactive game objects not active in the hierarchy add nothing.
// The array is of the type's class when typed, else of the managed Component class; an unknown
// type gives an empty array.
MonoArray* GetComponentsBySystemType(GameObject& gameObject, MonoReflectionType* type, bool typed, bool recursive, bool includeInactive);
// Adds a component of the managed type: an engine class by its class ID; a script class with the
// script the scripting manager has for it, or, when it has none or createScript is set, one made
// for the class (so that a class of any loaded assembly can be added). None for a type without a
// class (no text); on a refusal (a type that is no component among them) the text goes to error.
Component* AddComponentByType(GameObject& gameObject, MonoReflectionType* type, bool createScript, std::string* error);
// The first component of the engine class of that name (derived classes count), else the instance
// of the first behaviour whose script class is the named script's class or derives from it.
MonoObject* GetComponentByName(GameObject& gameObject, const char* className);

// Modes of FindAllObjectsOfType.
enum FindObjectsMode
{
    kFindAssetsAndSceneObjects = 0,  // Object.FindObjectsOfTypeIncludingAssets
    kFindSceneObjects = 1,           // Object.FindObjectsOfType, Object.FindSceneObjectsOfType
    kFindAllObjects = 2,             // Resources.FindObjectsOfTypeAll (don't-save objects too)
};
// A managed array of the type's class with the wrappers of the live objects of that type, in
// ascending instance ID; null, with an error logged, for an invalid type or one not derived from
// VezerEngine.Object.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode);

// Scriptable objects -----------------------------------------------------------------------------

// The script asset that can instantiate the class, or null after an error message.
MonoScript* CreateScriptableObjectByClass(MonoClass* klass);
// A new ScriptableObject behaviour (no game object) running the script, woken with mode 4; its
// wrapper. instance: an existing managed object to adopt (null: a new instance is made).
MonoObject* CreateScriptableObjectInstance(MonoScript& script, MonoObject* instance);
MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type);
MonoObject* CreateScriptableObjectByName(const char* className);
// The managed constructor's call: an object made with "new" gets its engine object, with a warning.
void InternalCreateScriptableObject(MonoObject* managedObject);

// Destruction ------------------------------------------------------------------------------------

// Destroys the object after delay seconds (behaviours, and those of a game object and of its direct
// children, are disabled at once when the delay is 0 or less). The wrapper is read by instance ID
// only: a null, unbound or dead wrapper does nothing.
void ScriptDestroyObject(MonoObject* wrapper, float delay);
// The checked destroy, now. Nothing for null.
void ScriptDestroyObjectImmediate(Object* object);
// Unloads the asset without the checks; a persistent asset can load again. Game objects and
// components are refused with an error (they are destroyed with their hierarchy instead).
void UnloadAssetForScript(Object* object);

// Delayed calls by name --------------------------------------------------------------------------

// Calls the parameterless method of that name on the behaviour after delay seconds, then every
// repeatRate seconds when it is not 0. Raises VezerException for a repeat rate that is neither 0 nor
// above 0.00001.
void InvokeDelayedByName(MonoBehaviour* behaviour, MonoString* methodName, float delay, float repeatRate);
void CancelInvokeByName(MonoBehaviour* behaviour, MonoString* methodName);
void CancelAllInvokes(MonoBehaviour* behaviour);
bool IsInvokingByName(MonoBehaviour* behaviour, MonoString* methodName);
bool IsInvokingAny(MonoBehaviour* behaviour);

// Other ------------------------------------------------------------------------------------------

// The tag number; raises VezerException "Tag: <name> is not defined!" for an unknown tag.
int TagNameToIndex(MonoString* tagName);
// The wrapper of the built-in resource of that path and the type's engine class, when its class
// derives from the type's class (interfaces do not count); null otherwise. Raises
// ArgumentException "Invalid path" for an empty path.
MonoObject* LoadResourceOfType(ResourceManager* manager, MonoReflectionType* type, const char* path);
// The script class of a type argument that must not be null; null after raising
// NullReferenceException "(null)" for a null type (or one the registry does not know).
MonoClass* RequireScriptClassOfType(MonoReflectionType* type);
// The object's wrapper when its class is the given class or derives from it; else null.
MonoObject* ManagedWrapperIfOfClass(Object* object, MonoClass* klass);
// The managed object's class is the given class or derives from it (interfaces do not count).
bool ManagedObjectIsOfClass(MonoObject* object, MonoClass* klass);
// A managed array of the class holding the wrappers in order.
MonoArray* NewManagedArrayOfWrappers(MonoClass* klass, const std::vector<MonoObject*>& wrappers);
// The class comes from the engine's own managed assembly and does not derive from MonoBehaviour.
bool IsEngineClassNotBehaviour(MonoClass* klass);
