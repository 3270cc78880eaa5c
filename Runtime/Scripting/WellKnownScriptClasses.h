/*
 * Keeps one macro list of managed classes and methods and turns it into a struct with one pointer
 * per row. The list applies whatever macro it is given to each row, so the struct and a look-up
 * expanded from the same list agree on fields and order. The struct's own expansion uses only the
 * kind and the field name; the namespace, class and method strings matter to an expansion that
 * resolves them. The rows are joined by trailing backslashes, so a // comment placed among them
 * would swallow the rows after it, and a row added at the end needs a backslash on the row before
 * it.
 */
#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The managed classes and methods the engine looks up by name after each assembly load, in the
// record's field order. Each row: X(kind, field, namespace, class name, method name or "").
// Kinds:
//   ReportedClass / QuietClass    a class; a missing reported one logs "Unable to find type %s.%s"
//   EngineClass                   a class through the engine-class look-up, which logs its own message
//   RuntimeEnumClass              System.Enum, taken from the runtime itself
//   SingleArrayClass              float[], made from the System.Single field (null when that is null)
//   ReportedMethod / QuietMethod  a method by namespace, class and name, no filter flags; a missing
//                                 reported one logs "Unable to find method %s in %s"
#define VEZER_WELL_KNOWN_SCRIPT_CLASSES(X) \
    X(ReportedClass, monoBehaviour, "VezerEngine", "MonoBehaviour", "") \
    X(ReportedClass, component, "VezerEngine", "Component", "") \
    X(ReportedClass, scriptableObject, "VezerEngine", "ScriptableObject", "") \
    X(ReportedClass, vector2, "VezerEngine", "Vector2", "") \
    X(ReportedClass, vector3, "VezerEngine", "Vector3", "") \
    X(ReportedClass, vector4, "VezerEngine", "Vector4", "") \
    X(ReportedClass, rect, "VezerEngine", "Rect", "") \
    X(ReportedClass, rectOffset, "VezerEngine", "RectOffset", "") \
    X(ReportedClass, quaternion, "VezerEngine", "Quaternion", "") \
    X(ReportedClass, matrix4x4, "VezerEngine", "Matrix4x4", "") \
    X(ReportedClass, bounds, "VezerEngine", "Bounds", "") \
    X(ReportedClass, resolution, "VezerEngine", "Resolution", "") \
    X(ReportedClass, particle, "VezerEngine", "Particle", "") \
    X(ReportedClass, color, "VezerEngine", "Color", "") \
    X(ReportedClass, color32, "VezerEngine", "Color32", "") \
    X(QuietClass, raycastHit, "VezerEngine", "RaycastHit", "") \
    X(QuietClass, raycastHit2D, "VezerEngine", "RaycastHit2D", "") \
    X(QuietClass, animationState, "VezerEngine", "AnimationState", "") \
    X(QuietClass, collider, "VezerEngine", "Collider", "") \
    X(ReportedClass, camera, "VezerEngine", "Camera", "") \
    X(ReportedClass, renderTexture, "VezerEngine", "RenderTexture", "") \
    X(ReportedClass, layerMask, "VezerEngine", "LayerMask", "") \
    X(ReportedClass, serializeField, "VezerEngine", "SerializeField", "") \
    X(RuntimeEnumClass, systemEnum, "System", "Enum", "") \
    X(QuietClass, iEnumerator, "System.Collections", "IEnumerator", "") \
    X(QuietClass, systemObject, "System", "Object", "") \
    X(QuietClass, systemUInt16, "System", "UInt16", "") \
    X(QuietClass, systemUInt32, "System", "UInt32", "") \
    X(QuietClass, systemInt16, "System", "Int16", "") \
    X(QuietClass, multicastDelegate, "System", "MulticastDelegate", "") \
    X(QuietClass, systemByte, "System", "Byte", "") \
    X(QuietClass, systemInt32, "System", "Int32", "") \
    X(QuietClass, systemString, "System", "String", "") \
    X(QuietClass, systemSingle, "System", "Single", "") \
    X(QuietClass, systemDouble, "System", "Double", "") \
    X(ReportedClass, waitForSeconds, "VezerEngine", "WaitForSeconds", "") \
    X(ReportedClass, waitForFixedUpdate, "VezerEngine", "WaitForFixedUpdate", "") \
    X(ReportedClass, waitForEndOfFrame, "VezerEngine", "WaitForEndOfFrame", "") \
    X(ReportedClass, characterInfo, "VezerEngine", "CharacterInfo", "") \
    X(ReportedMethod, fontInvokeFontTextureRebuildCallback, "VezerEngine", "Font", "InvokeFontTextureRebuildCallback_Internal") \
    X(ReportedClass, assetBundleCreateRequest, "VezerEngine", "AssetBundleCreateRequest", "") \
    X(QuietClass, www, "VezerEngine", "WWW", "") \
    X(QuietClass, mesh, "VezerEngine", "Mesh", "") \
    X(ReportedClass, coroutine, "VezerEngine", "Coroutine", "") \
    X(QuietClass, collision, "VezerEngine", "Collision", "") \
    X(QuietClass, contactPoint, "VezerEngine", "ContactPoint", "") \
    X(QuietClass, controllerColliderHit, "VezerEngine", "ControllerColliderHit", "") \
    X(QuietClass, collision2D, "VezerEngine", "Collision2D", "") \
    X(ReportedClass, event, "VezerEngine", "Event", "") \
    X(ReportedClass, object, "VezerEngine", "Object", "") \
    X(EngineClass, hideInInspector, "VezerEngine", "HideInInspector", "") \
    X(EngineClass, serializePrivateVariables, "VezerEngine", "SerializePrivateVariables", "") \
    X(QuietClass, rpc, "VezerEngine", "RPC", "") \
    X(QuietClass, hostData, "VezerEngine", "HostData", "") \
    X(QuietClass, bitStream, "VezerEngine", "BitStream", "") \
    X(QuietClass, networkPlayer, "VezerEngine", "NetworkPlayer", "") \
    X(QuietClass, networkViewID, "VezerEngine", "NetworkViewID", "") \
    X(QuietClass, networkMessageInfo, "VezerEngine", "NetworkMessageInfo", "") \
    X(ReportedClass, guiStyle, "VezerEngine", "GUIStyle", "") \
    X(QuietClass, guiContent, "VezerEngine", "GUIContent", "") \
    X(ReportedClass, animationCurve, "VezerEngine", "AnimationCurve", "") \
    X(ReportedClass, keyframe, "VezerEngine", "Keyframe", "") \
    X(ReportedClass, boneWeight, "VezerEngine", "BoneWeight", "") \
    X(ReportedMethod, invokeMember, "VezerEngine", "SetupCoroutine", "InvokeMember") \
    X(ReportedMethod, invokeStatic, "VezerEngine", "SetupCoroutine", "InvokeStatic") \
    X(ReportedMethod, getRequiredComponents, "VezerEngine", "AttributeHelperEngine", "GetRequiredComponents") \
    X(ReportedMethod, checkIsEditorScript, "VezerEngine", "AttributeHelperEngine", "CheckIsEditorScript") \
    X(ReportedMethod, extractStackTrace, "VezerEngine", "StackTraceUtility", "ExtractStackTrace") \
    X(ReportedMethod, extractStringFromExceptionInternal, "VezerEngine", "StackTraceUtility", "ExtractStringFromExceptionInternal") \
    X(ReportedMethod, postprocessStacktrace, "VezerEngine", "StackTraceUtility", "PostprocessStacktrace") \
    X(QuietMethod, behaviourRunCreate, "VezerEngine", "BehaviourRun", "Create") \
    X(ReportedMethod, iEnumeratorMoveNext, "System.Collections", "IEnumerator", "MoveNext") \
    X(ReportedMethod, callLogCallback, "VezerEngine", "Application", "CallLogCallback") \
    X(QuietMethod, iEnumeratorCurrent, "System.Collections", "IEnumerator", "get_Current") \
    X(QuietMethod, iDisposableDispose, "System", "IDisposable", "Dispose") \
    X(ReportedMethod, beginGUI, "VezerEngine", "GUIUtility", "BeginGUI") \
    X(ReportedMethod, endGUI, "VezerEngine", "GUIUtility", "EndGUI") \
    X(ReportedMethod, callGUIWindowDelegate, "VezerEngine", "GUI", "CallWindowDelegate") \
    X(QuietMethod, cullAllTerrains, "VezerEngine", "Terrain", "CullAllTerrains") \
    X(QuietMethod, cullAllTerrainsShadowCaster, "VezerEngine", "Terrain", "CullAllTerrainsShadowCaster") \
    X(QuietClass, detailPrototype, "VezerEngine", "DetailPrototype", "") \
    X(QuietClass, treePrototype, "VezerEngine", "TreePrototype", "") \
    X(QuietClass, treeInstance, "VezerEngine", "TreeInstance", "") \
    X(QuietClass, splatPrototype, "VezerEngine", "SplatPrototype", "") \
    X(ReportedClass, animationEvent, "VezerEngine", "AnimationEvent", "") \
    X(ReportedClass, assetBundleRequest, "VezerEngine", "AssetBundleRequest", "") \
    X(ReportedClass, asyncOperation, "VezerEngine", "AsyncOperation", "") \
    X(ReportedClass, cacheIndex, "VezerEngine", "CacheIndex", "") \
    X(QuietClass, cachedFile, "VezerEngine", "CachedFile", "") \
    X(ReportedClass, guiEvent, "VezerEngine", "Event", "") \
    X(QuietClass, imageEffectOpaque, "VezerEngine", "ImageEffectOpaque", "") \
    X(QuietClass, imageEffectTransformsToLDR, "VezerEngine", "ImageEffectTransformsToLDR", "") \
    X(ReportedMethod, makeMasterEventCurrent, "VezerEngine", "Event", "Internal_MakeMasterEventCurrent") \
    X(ReportedMethod, dropGUILayoutCaches, "VezerEngine", "GUILayoutUtility", "Internal_DropCachesOfDestroyedBehaviours") \
    X(ReportedMethod, doSendMouseEvents, "VezerEngine", "SendMouseEvents", "DoSendMouseEvents") \
    X(ReportedMethod, setProjectFolder, "VezerEngine", "StackTraceUtility", "SetProjectFolder") \
    X(ReportedClass, gradient, "VezerEngine", "Gradient", "") \
    X(ReportedClass, gradientColorKey, "VezerEngine", "GradientColorKey", "") \
    X(ReportedClass, gradientAlphaKey, "VezerEngine", "GradientAlphaKey", "") \
    X(QuietClass, proceduralPropertyDescription, "VezerEngine", "ProceduralPropertyDescription", "") \
    X(ReportedClass, animatorStateInfo, "VezerEngine", "AnimatorStateInfo", "") \
    X(ReportedClass, animatorTransitionInfo, "VezerEngine", "AnimatorTransitionInfo", "") \
    X(ReportedClass, animationInfo, "VezerEngine", "AnimationInfo", "") \
    X(SingleArrayClass, floatSingleArray, "System", "Single[]", "") \
    X(ReportedClass, skeletonBone, "VezerEngine", "SkeletonBone", "") \
    X(ReportedClass, humanBone, "VezerEngine", "HumanBone", "") \
    X(QuietClass, gameCenterPlatform, "VezerEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", "") \
    X(QuietClass, gcScoreData, "VezerEngine.SocialPlatforms.GameCenter", "GcScoreData", "") \
    X(QuietClass, gcAchievementData, "VezerEngine.SocialPlatforms.GameCenter", "GcAchievementData", "") \
    X(QuietClass, gcAchievementDescriptionData, "VezerEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", "") \
    X(QuietClass, gcUserProfileData, "VezerEngine.SocialPlatforms.GameCenter", "GcUserProfileData", "") \
    X(QuietClass, webCamDevice, "VezerEngine", "WebCamDevice", "") \
    X(QuietClass, serializeAs, "VezerEngine", "SerializeAs", "")

// These macros map a row's kind to the C++ type of its field. The kind is pasted onto the common
// prefix, and the resulting name is then replaced by the type, so the spelling after the prefix
// must match the kind in the list exactly. A new kind needs its own line here; without one the
// pasted name stays an unknown identifier and the struct does not compile.
#define VEZER_WELL_KNOWN_FIELD_TYPE_ReportedClass MonoClass*
// The type is the same as for a reported class, so the record does not show which kind a field
// came from. A null field reads alike in both cases, and code that uses a quiet class such as
// collider has no logged message to explain the null.
#define VEZER_WELL_KNOWN_FIELD_TYPE_QuietClass MonoClass*
#define VEZER_WELL_KNOWN_FIELD_TYPE_EngineClass MonoClass*
// Only the way the class is obtained sets this kind apart. The field is an ordinary class handle,
// so systemEnum can be compared with or passed as any other class of the record.
#define VEZER_WELL_KNOWN_FIELD_TYPE_RuntimeEnumClass MonoClass*
// The row's "Single[]" is no name to look up, since the array class is made from the systemSingle
// field. That makes row order matter: systemSingle stands well before floatSingleArray in the
// list, and a look-up that walks the rows in order would find it still null if the two were
// swapped, leaving the array class null as well.
#define VEZER_WELL_KNOWN_FIELD_TYPE_SingleArrayClass MonoClass*
// Methods are held as the engine's ScriptingMethod, not as the runtime's MonoMethod, so a class
// kind given to a method row by mistake yields a field of an unrelated pointer type. A method row
// names its class by string and does not depend on a class field: invokeMember names
// SetupCoroutine, which has no class row. The row carries no parameter count or signature, so it
// cannot tell overloads of one name apart.
#define VEZER_WELL_KNOWN_FIELD_TYPE_ReportedMethod ScriptingMethod*
// Rows of one class may differ in kind: of the two IEnumerator methods, MoveNext is reported when
// missing and get_Current is quiet.
#define VEZER_WELL_KNOWN_FIELD_TYPE_QuietMethod ScriptingMethod*

// All null until LookUpWellKnownScriptClasses fills them (ScriptingManager.h); the concrete
// scripting manager clears the record at construction and before every assembly reload.
struct WellKnownScriptClasses
{
// Turns one row into one member declaration. For the vector2 row the kind ReportedClass pastes to
// VEZER_WELL_KNOWN_FIELD_TYPE_ReportedClass, which becomes MonoClass*, giving "MonoClass* vector2
// = nullptr;". The semicolon has to be part of this macro because the list puts no separator
// between rows. The three string arguments are dropped, so a misspelt class or method name still
// compiles and shows up only when the name is looked up. The initialiser makes a newly constructed
// record all null, including fields of rows added later.
#define VEZER_WELL_KNOWN_FIELD(kind, field, nameSpace, className, methodName) VEZER_WELL_KNOWN_FIELD_TYPE_##kind field = nullptr;
    // Expands to the whole member list, so the rows' order is also the order of the fields in
    // memory, and moving a row changes offsets for everything compiled against this header. Field
    // names must be unique, but the classes behind them need not be: event and guiEvent are
    // separate fields that both name the Event class. Both element types are only
    // forward-declared, which is enough for pointers and keeps the runtime's headers out of this
    // one.
    VEZER_WELL_KNOWN_SCRIPT_CLASSES(VEZER_WELL_KNOWN_FIELD)
#undef VEZER_WELL_KNOWN_FIELD
};
