#include "Runtime/ExportGenerated/InternalCalls.h"

#include "Runtime/ExportGenerated/AdBindings.h"
#include "Runtime/ExportGenerated/ApplicationBindings.h"
#include "Runtime/ExportGenerated/AssetBundleBindings.h"
#include "Runtime/ExportGenerated/BoundsBindings.h"
#include "Runtime/ExportGenerated/CachingBindings.h"
#include "Runtime/ExportGenerated/CompassBindings.h"
#include "Runtime/ExportGenerated/ComponentBindings.h"
#include "Runtime/ExportGenerated/CoreLibraryBindings.h"
#include "Runtime/ExportGenerated/CoroutineBindings.h"
#include "Runtime/ExportGenerated/CrashReportBindings.h"
#include "Runtime/ExportGenerated/CursorBindings.h"
#include "Runtime/ExportGenerated/DebugBindings.h"
#include "Runtime/ExportGenerated/GameCenterBindings.h"
#include "Runtime/ExportGenerated/GameObjectBindings.h"
#include "Runtime/ExportGenerated/GyroscopeBindings.h"
#include "Runtime/ExportGenerated/HandheldBindings.h"
#include "Runtime/ExportGenerated/InputBindings.h"
#include "Runtime/ExportGenerated/iPhoneBindings.h"
#include "Runtime/ExportGenerated/iPhoneInputBindings.h"
#include "Runtime/ExportGenerated/iPhoneSettingsBindings.h"
#include "Runtime/ExportGenerated/LocationServiceBindings.h"
#include "Runtime/ExportGenerated/MathfBindings.h"
#include "Runtime/ExportGenerated/Matrix4x4Bindings.h"
#include "Runtime/ExportGenerated/MonoBehaviourBindings.h"
#include "Runtime/ExportGenerated/NotificationBindings.h"
#include "Runtime/ExportGenerated/ObjectBindings.h"
#include "Runtime/ExportGenerated/ProfilerBindings.h"
#include "Runtime/ExportGenerated/QuaternionBindings.h"
#include "Runtime/ExportGenerated/RandomBindings.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/ExportGenerated/ResourcesBindings.h"
#include "Runtime/ExportGenerated/ScriptableObjectBindings.h"
#include "Runtime/ExportGenerated/TextAssetBindings.h"
#include "Runtime/ExportGenerated/TimeBindings.h"
#include "Runtime/ExportGenerated/TouchScreenKeyboardBindings.h"
#include "Runtime/ExportGenerated/TransformBindings.h"
#include "Runtime/ExportGenerated/Vector3Bindings.h"
#include "Runtime/ExportGenerated/WWWBindings.h"
#include "Runtime/ExportGenerated/AssetBundleCreateRequestBindings.h"
#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/LayerMaskBindings.h"
#include "Runtime/ExportGenerated/PlayerPrefsBindings.h"
#include "Runtime/ExportGenerated/SystemInfoBindings.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"

namespace
{
bool Environment_get_SocketSecurityEnabled() { return MonoGetSocketSecurityEnabled(); }

#define VEZER_ICALL(function) reinterpret_cast<const void*>(&function)

// One run per managed class, in the order of the classes.
const InternalCallEntry kKeptInternalCalls[] = {
    // System.Environment (a corlib member this engine answers; stock class libraries never ask)
    {"System.Environment::get_SocketSecurityEnabled", VEZER_ICALL(Environment_get_SocketSecurityEnabled)},
    {"System.Environment::get_EmbeddingHostName", VEZER_ICALL(Environment_get_EmbeddingHostName)},

    // System.IO.VezerLogWriter (declared in VezerEngine.dll)
    {"System.IO.VezerLogWriter::WriteStringToVezerLog", VEZER_ICALL(VezerLogWriter_WriteStringToVezerLog)},

    // VezerEngine.Object
    {"VezerEngine.Object::CompareBaseObjectsInternal", VEZER_ICALL(Object_CompareBaseObjectsInternal)},
    {"VezerEngine.Object::get_name", VEZER_ICALL(Object_get_name)},
    {"VezerEngine.Object::set_name", VEZER_ICALL(Object_set_name)},
    {"VezerEngine.Object::get_hideFlags", VEZER_ICALL(Object_get_hideFlags)},
    {"VezerEngine.Object::set_hideFlags", VEZER_ICALL(Object_set_hideFlags)},
    {"VezerEngine.Object::Internal_CloneSingle", VEZER_ICALL(Object_Internal_CloneSingle)},
    {"VezerEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", VEZER_ICALL(Object_INTERNAL_CALL_Internal_InstantiateSingle)},
    {"VezerEngine.Object::Destroy", VEZER_ICALL(Object_Destroy)},
    {"VezerEngine.Object::DestroyObject", VEZER_ICALL(Object_DestroyObject)},
    {"VezerEngine.Object::DestroyImmediate", VEZER_ICALL(Object_DestroyImmediate)},
    {"VezerEngine.Object::DontDestroyOnLoad", VEZER_ICALL(Object_DontDestroyOnLoad)},
    {"VezerEngine.Object::FindObjectsOfType", VEZER_ICALL(Object_FindObjectsOfType)},
    {"VezerEngine.Object::FindSceneObjectsOfType", VEZER_ICALL(Object_FindSceneObjectsOfType)},
    {"VezerEngine.Object::FindObjectsOfTypeIncludingAssets", VEZER_ICALL(Object_FindObjectsOfTypeIncludingAssets)},
    {"VezerEngine.Object::ToString", VEZER_ICALL(Object_ToString)},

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

    // VezerEngine.Transform
    {"VezerEngine.Transform::INTERNAL_get_position", VEZER_ICALL(Transform_INTERNAL_get_position)},
    {"VezerEngine.Transform::INTERNAL_set_position", VEZER_ICALL(Transform_INTERNAL_set_position)},
    {"VezerEngine.Transform::INTERNAL_get_localPosition", VEZER_ICALL(Transform_INTERNAL_get_localPosition)},
    {"VezerEngine.Transform::INTERNAL_set_localPosition", VEZER_ICALL(Transform_INTERNAL_set_localPosition)},
    {"VezerEngine.Transform::INTERNAL_get_localEulerAngles", VEZER_ICALL(Transform_INTERNAL_get_localEulerAngles)},
    {"VezerEngine.Transform::INTERNAL_set_localEulerAngles", VEZER_ICALL(Transform_INTERNAL_set_localEulerAngles)},
    {"VezerEngine.Transform::INTERNAL_get_rotation", VEZER_ICALL(Transform_INTERNAL_get_rotation)},
    {"VezerEngine.Transform::INTERNAL_set_rotation", VEZER_ICALL(Transform_INTERNAL_set_rotation)},
    {"VezerEngine.Transform::INTERNAL_get_localRotation", VEZER_ICALL(Transform_INTERNAL_get_localRotation)},
    {"VezerEngine.Transform::INTERNAL_set_localRotation", VEZER_ICALL(Transform_INTERNAL_set_localRotation)},
    {"VezerEngine.Transform::INTERNAL_get_localScale", VEZER_ICALL(Transform_INTERNAL_get_localScale)},
    {"VezerEngine.Transform::INTERNAL_set_localScale", VEZER_ICALL(Transform_INTERNAL_set_localScale)},
    {"VezerEngine.Transform::get_parent", VEZER_ICALL(Transform_get_parent)},
    {"VezerEngine.Transform::set_parent", VEZER_ICALL(Transform_set_parent)},
    {"VezerEngine.Transform::INTERNAL_get_worldToLocalMatrix", VEZER_ICALL(Transform_INTERNAL_get_worldToLocalMatrix)},
    {"VezerEngine.Transform::INTERNAL_get_localToWorldMatrix", VEZER_ICALL(Transform_INTERNAL_get_localToWorldMatrix)},
    {"VezerEngine.Transform::get_root", VEZER_ICALL(Transform_get_root)},
    {"VezerEngine.Transform::get_childCount", VEZER_ICALL(Transform_get_childCount)},
    {"VezerEngine.Transform::INTERNAL_get_lossyScale", VEZER_ICALL(Transform_INTERNAL_get_lossyScale)},
    {"VezerEngine.Transform::get_hasChanged", VEZER_ICALL(Transform_get_hasChanged)},
    {"VezerEngine.Transform::set_hasChanged", VEZER_ICALL(Transform_set_hasChanged)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAroundInternal", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAroundInternal)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAround", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAround)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAroundLocal", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAroundLocal)},
    {"VezerEngine.Transform::INTERNAL_CALL_LookAt", VEZER_ICALL(Transform_INTERNAL_CALL_LookAt)},
    {"VezerEngine.Transform::INTERNAL_CALL_TransformDirection", VEZER_ICALL(Transform_INTERNAL_CALL_TransformDirection)},
    {"VezerEngine.Transform::INTERNAL_CALL_InverseTransformDirection", VEZER_ICALL(Transform_INTERNAL_CALL_InverseTransformDirection)},
    {"VezerEngine.Transform::INTERNAL_CALL_TransformPoint", VEZER_ICALL(Transform_INTERNAL_CALL_TransformPoint)},
    {"VezerEngine.Transform::INTERNAL_CALL_InverseTransformPoint", VEZER_ICALL(Transform_INTERNAL_CALL_InverseTransformPoint)},
    {"VezerEngine.Transform::DetachChildren", VEZER_ICALL(Transform_DetachChildren)},
    {"VezerEngine.Transform::Find", VEZER_ICALL(Transform_Find)},
    {"VezerEngine.Transform::IsChildOf", VEZER_ICALL(Transform_IsChildOf)},
    {"VezerEngine.Transform::GetChild", VEZER_ICALL(Transform_GetChild)},

    // VezerEngine.Behaviour
    {"VezerEngine.Behaviour::get_enabled", VEZER_ICALL(Behaviour_get_enabled)},
    {"VezerEngine.Behaviour::set_enabled", VEZER_ICALL(Behaviour_set_enabled)},

    // VezerEngine.MonoBehaviour
    {"VezerEngine.MonoBehaviour::Invoke", VEZER_ICALL(MonoBehaviour_Invoke)},
    {"VezerEngine.MonoBehaviour::InvokeRepeating", VEZER_ICALL(MonoBehaviour_InvokeRepeating)},
    {"VezerEngine.MonoBehaviour::CancelInvoke", VEZER_ICALL(MonoBehaviour_CancelInvoke)},
    {"VezerEngine.MonoBehaviour::Internal_CancelInvokeAll", VEZER_ICALL(MonoBehaviour_Internal_CancelInvokeAll)},
    {"VezerEngine.MonoBehaviour::IsInvoking", VEZER_ICALL(MonoBehaviour_IsInvoking)},
    {"VezerEngine.MonoBehaviour::Internal_IsInvokingAll", VEZER_ICALL(MonoBehaviour_Internal_IsInvokingAll)},
    {"VezerEngine.MonoBehaviour::StartCoroutine_Auto", VEZER_ICALL(MonoBehaviour_StartCoroutine_Auto)},
    {"VezerEngine.MonoBehaviour::StartCoroutine", VEZER_ICALL(MonoBehaviour_StartCoroutine)},
    {"VezerEngine.MonoBehaviour::StopCoroutine", VEZER_ICALL(MonoBehaviour_StopCoroutine)},
    {"VezerEngine.MonoBehaviour::StopAllCoroutines", VEZER_ICALL(MonoBehaviour_StopAllCoroutines)},
    {"VezerEngine.MonoBehaviour::get_useGUILayout", VEZER_ICALL(MonoBehaviour_get_useGUILayout)},
    {"VezerEngine.MonoBehaviour::set_useGUILayout", VEZER_ICALL(MonoBehaviour_set_useGUILayout)},

    // VezerEngine.Coroutine
    {"VezerEngine.Coroutine::ReleaseCoroutine", VEZER_ICALL(Coroutine_ReleaseCoroutine)},

    // VezerEngine.ScriptableObject
    {"VezerEngine.ScriptableObject::Internal_CreateScriptableObject", VEZER_ICALL(ScriptableObject_Internal_CreateScriptableObject)},
    {"VezerEngine.ScriptableObject::SetDirty", VEZER_ICALL(ScriptableObject_SetDirty)},
    {"VezerEngine.ScriptableObject::CreateInstance", VEZER_ICALL(ScriptableObject_CreateInstance)},
    {"VezerEngine.ScriptableObject::CreateInstanceFromType", VEZER_ICALL(ScriptableObject_CreateInstanceFromType)},

    // VezerEngine.Resources
    {"VezerEngine.Resources::FindObjectsOfTypeAll", VEZER_ICALL(Resources_FindObjectsOfTypeAll)},
    {"VezerEngine.Resources::UnloadAsset", VEZER_ICALL(Resources_UnloadAsset)},
    {"VezerEngine.Resources::GetBuiltinResource", VEZER_ICALL(Resources_GetBuiltinResource)},
    {"VezerEngine.Resources::Load", VEZER_ICALL(Resources_Load)},
    {"VezerEngine.Resources::LoadAll", VEZER_ICALL(Resources_LoadAll)},
    {"VezerEngine.Resources::LoadAssetAtPath", VEZER_ICALL(Resources_LoadAssetAtPath)},
    {"VezerEngine.Resources::UnloadUnusedAssets", VEZER_ICALL(Resources_UnloadUnusedAssets)},

    // VezerEngine.TextAsset
    {"VezerEngine.TextAsset::get_text", VEZER_ICALL(TextAsset_get_text)},
    {"VezerEngine.TextAsset::get_bytes", VEZER_ICALL(TextAsset_get_bytes)},

    // VezerEngine.Application
    {"VezerEngine.Application::OpenURL", VEZER_ICALL(Application_OpenURL)},
    {"VezerEngine.Application::Quit", VEZER_ICALL(Application_Quit)},
    {"VezerEngine.Application::CancelQuit", VEZER_ICALL(Application_CancelQuit)},
    {"VezerEngine.Application::HasUserAuthorization", VEZER_ICALL(Application_HasUserAuthorization)},
    {"VezerEngine.Application::ReplyToUserAuthorizationRequest", VEZER_ICALL(Application_ReplyToUserAuthorizationRequest)},
    {"VezerEngine.Application::GetUserAuthorizationRequestMode_Internal", VEZER_ICALL(Application_GetUserAuthorizationRequestMode_Internal)},
    {"VezerEngine.Application::SetLogCallbackDefined", VEZER_ICALL(Application_SetLogCallbackDefined)},
    {"VezerEngine.Application::LoadLevelAsync", VEZER_ICALL(Application_LoadLevelAsync)},
    {"VezerEngine.Application::get_loadedLevel", VEZER_ICALL(Application_get_loadedLevel)},
    {"VezerEngine.Application::get_loadedLevelName", VEZER_ICALL(Application_get_loadedLevelName)},
    {"VezerEngine.Application::get_isLoadingLevel", VEZER_ICALL(Application_get_isLoadingLevel)},
    {"VezerEngine.Application::get_levelCount", VEZER_ICALL(Application_get_levelCount)},
    {"VezerEngine.Application::GetStreamProgressForLevelByName", VEZER_ICALL(Application_GetStreamProgressForLevelByName)},
    {"VezerEngine.Application::GetStreamProgressForLevel", VEZER_ICALL(Application_GetStreamProgressForLevel)},
    {"VezerEngine.Application::get_streamedBytes", VEZER_ICALL(Application_get_streamedBytes)},
    {"VezerEngine.Application::CanStreamedLevelBeLoadedByName", VEZER_ICALL(Application_CanStreamedLevelBeLoadedByName)},
    {"VezerEngine.Application::CanStreamedLevelBeLoaded", VEZER_ICALL(Application_CanStreamedLevelBeLoaded)},
    {"VezerEngine.Application::get_isPlaying", VEZER_ICALL(Application_get_isPlaying)},
    {"VezerEngine.Application::get_isEditor", VEZER_ICALL(Application_get_isEditor)},
    {"VezerEngine.Application::get_isWebPlayer", VEZER_ICALL(Application_get_isWebPlayer)},
    {"VezerEngine.Application::get_platform", VEZER_ICALL(Application_get_platform)},
    {"VezerEngine.Application::get_runInBackground", VEZER_ICALL(Application_get_runInBackground)},
    {"VezerEngine.Application::set_runInBackground", VEZER_ICALL(Application_set_runInBackground)},
    {"VezerEngine.Application::get_targetFrameRate", VEZER_ICALL(Application_get_targetFrameRate)},
    {"VezerEngine.Application::set_targetFrameRate", VEZER_ICALL(Application_set_targetFrameRate)},
    {"VezerEngine.Application::get_systemLanguage", VEZER_ICALL(Application_get_systemLanguage)},
    {"VezerEngine.Application::get_internetReachability", VEZER_ICALL(Application_get_internetReachability)},
    {"VezerEngine.Application::CaptureScreenshot", VEZER_ICALL(Application_CaptureScreenshot)},
    {"VezerEngine.Application::CommitSuicide", VEZER_ICALL(Application_CommitSuicide)},
    {"VezerEngine.Application::get_vezerVersion", VEZER_ICALL(Application_get_vezerVersion)},
    {"VezerEngine.Application::GetBuildVezerVersion", VEZER_ICALL(Application_GetBuildVezerVersion)},
    {"VezerEngine.Application::GetNumericVezerVersion", VEZER_ICALL(Application_GetNumericVezerVersion)},
    {"VezerEngine.Application::get_webSecurityEnabled", VEZER_ICALL(Application_get_webSecurityEnabled)},
    {"VezerEngine.Application::get_webSecurityHostUrl", VEZER_ICALL(Application_get_webSecurityHostUrl)},
    {"VezerEngine.Application::get_srcValue", VEZER_ICALL(Application_get_srcValue)},
    {"VezerEngine.Application::get_absoluteURL", VEZER_ICALL(Application_get_absoluteURL)},
    {"VezerEngine.Application::get_dataPath", VEZER_ICALL(Application_get_dataPath)},
    {"VezerEngine.Application::get_streamingAssetsPath", VEZER_ICALL(Application_get_streamingAssetsPath)},
    {"VezerEngine.Application::get_persistentDataPath", VEZER_ICALL(Application_get_persistentDataPath)},
    {"VezerEngine.Application::get_temporaryCachePath", VEZER_ICALL(Application_get_temporaryCachePath)},
    {"VezerEngine.Application::Internal_ExternalCall", VEZER_ICALL(Application_Internal_ExternalCall)},
    {"VezerEngine.Application::get_backgroundLoadingPriority", VEZER_ICALL(Application_get_backgroundLoadingPriority)},
    {"VezerEngine.Application::set_backgroundLoadingPriority", VEZER_ICALL(Application_set_backgroundLoadingPriority)},
    {"VezerEngine.Application::RequestUserAuthorization", VEZER_ICALL(Application_RequestUserAuthorization)},

    // VezerEngine.Debug
    {"VezerEngine.Debug::Internal_Log", VEZER_ICALL(Debug_Internal_Log)},
    {"VezerEngine.Debug::Internal_LogException", VEZER_ICALL(Debug_Internal_LogException)},
    {"VezerEngine.Debug::INTERNAL_CALL_DrawLine", VEZER_ICALL(Debug_INTERNAL_CALL_DrawLine)},
    {"VezerEngine.Debug::get_isDebugBuild", VEZER_ICALL(Debug_get_isDebugBuild)},
    {"VezerEngine.Debug::OpenConsoleFile", VEZER_ICALL(Debug_OpenConsoleFile)},

    // VezerEngine.UnhandledExceptionHandler
    {"VezerEngine.UnhandledExceptionHandler::HandleUnhandledException", VEZER_ICALL(UnhandledExceptionHandler_HandleUnhandledException)},

    // VezerEngine.Time
    {"VezerEngine.Time::get_time", VEZER_ICALL(Time_get_time)},
    {"VezerEngine.Time::get_timeSinceLevelLoad", VEZER_ICALL(Time_get_timeSinceLevelLoad)},
    {"VezerEngine.Time::get_deltaTime", VEZER_ICALL(Time_get_deltaTime)},
    {"VezerEngine.Time::get_fixedTime", VEZER_ICALL(Time_get_fixedTime)},
    {"VezerEngine.Time::get_fixedDeltaTime", VEZER_ICALL(Time_get_fixedDeltaTime)},
    {"VezerEngine.Time::set_fixedDeltaTime", VEZER_ICALL(Time_set_fixedDeltaTime)},
    {"VezerEngine.Time::get_maximumDeltaTime", VEZER_ICALL(Time_get_maximumDeltaTime)},
    {"VezerEngine.Time::set_maximumDeltaTime", VEZER_ICALL(Time_set_maximumDeltaTime)},
    {"VezerEngine.Time::get_smoothDeltaTime", VEZER_ICALL(Time_get_smoothDeltaTime)},
    {"VezerEngine.Time::get_timeScale", VEZER_ICALL(Time_get_timeScale)},
    {"VezerEngine.Time::set_timeScale", VEZER_ICALL(Time_set_timeScale)},
    {"VezerEngine.Time::get_frameCount", VEZER_ICALL(Time_get_frameCount)},
    {"VezerEngine.Time::get_renderedFrameCount", VEZER_ICALL(Time_get_renderedFrameCount)},
    {"VezerEngine.Time::get_realtimeSinceStartup", VEZER_ICALL(Time_get_realtimeSinceStartup)},
    {"VezerEngine.Time::get_captureFramerate", VEZER_ICALL(Time_get_captureFramerate)},
    {"VezerEngine.Time::set_captureFramerate", VEZER_ICALL(Time_set_captureFramerate)},

    // VezerEngine.Random
    {"VezerEngine.Random::get_seed", VEZER_ICALL(Random_get_seed)},
    {"VezerEngine.Random::set_seed", VEZER_ICALL(Random_set_seed)},
    {"VezerEngine.Random::get_value", VEZER_ICALL(Random_get_value)},
    {"VezerEngine.Random::Range", VEZER_ICALL(Random_Range)},
    {"VezerEngine.Random::RandomRangeInt", VEZER_ICALL(Random_RandomRangeInt)},
    {"VezerEngine.Random::INTERNAL_get_insideUnitSphere", VEZER_ICALL(Random_INTERNAL_get_insideUnitSphere)},
    {"VezerEngine.Random::GetRandomUnitCircle", VEZER_ICALL(Random_GetRandomUnitCircle)},
    {"VezerEngine.Random::INTERNAL_get_onUnitSphere", VEZER_ICALL(Random_INTERNAL_get_onUnitSphere)},
    {"VezerEngine.Random::INTERNAL_get_rotation", VEZER_ICALL(Random_INTERNAL_get_rotation)},
    {"VezerEngine.Random::INTERNAL_get_rotationUniform", VEZER_ICALL(Random_INTERNAL_get_rotationUniform)},

    // VezerEngine.Matrix4x4
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Inverse", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Inverse)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Invert", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Invert)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Transpose", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Transpose)},
    {"VezerEngine.Matrix4x4::get_isIdentity", VEZER_ICALL(Matrix4x4_get_isIdentity)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_TRS", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_TRS)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Ortho", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Ortho)},
    {"VezerEngine.Matrix4x4::INTERNAL_CALL_Perspective", VEZER_ICALL(Matrix4x4_INTERNAL_CALL_Perspective)},

    // VezerEngine.Bounds
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_Contains", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_Contains)},
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_SqrDistance)},
    {"VezerEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", VEZER_ICALL(Bounds_INTERNAL_CALL_Internal_IntersectRay)},

    // VezerEngine.Mathf
    {"VezerEngine.Mathf::ClosestPowerOfTwo", VEZER_ICALL(Mathf_ClosestPowerOfTwo)},
    {"VezerEngine.Mathf::NextPowerOfTwo", VEZER_ICALL(Mathf_NextPowerOfTwo)},
    {"VezerEngine.Mathf::IsPowerOfTwo", VEZER_ICALL(Mathf_IsPowerOfTwo)},
    {"VezerEngine.Mathf::GammaToLinearSpace", VEZER_ICALL(Mathf_GammaToLinearSpace)},
    {"VezerEngine.Mathf::LinearToGammaSpace", VEZER_ICALL(Mathf_LinearToGammaSpace)},
    {"VezerEngine.Mathf::PerlinNoise", VEZER_ICALL(Mathf_PerlinNoise)},

    // VezerEngine.Vector3
    {"VezerEngine.Vector3::INTERNAL_CALL_Slerp", VEZER_ICALL(Vector3_INTERNAL_CALL_Slerp)},
    {"VezerEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2", VEZER_ICALL(Vector3_INTERNAL_CALL_Internal_OrthoNormalize2)},
    {"VezerEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize3", VEZER_ICALL(Vector3_INTERNAL_CALL_Internal_OrthoNormalize3)},
    {"VezerEngine.Vector3::INTERNAL_CALL_RotateTowards", VEZER_ICALL(Vector3_INTERNAL_CALL_RotateTowards)},

    // VezerEngine.Quaternion
    {"VezerEngine.Quaternion::INTERNAL_CALL_AngleAxis", VEZER_ICALL(Quaternion_INTERNAL_CALL_AngleAxis)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_AxisAngle", VEZER_ICALL(Quaternion_INTERNAL_CALL_AxisAngle)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_FromToRotation", VEZER_ICALL(Quaternion_INTERNAL_CALL_FromToRotation)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_LookRotation", VEZER_ICALL(Quaternion_INTERNAL_CALL_LookRotation)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Slerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_Slerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Lerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_Lerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp", VEZER_ICALL(Quaternion_INTERNAL_CALL_UnclampedSlerp)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Inverse", VEZER_ICALL(Quaternion_INTERNAL_CALL_Inverse)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_ToEulerRad)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_FromEulerRad)},
    {"VezerEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad", VEZER_ICALL(Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad)},

    // VezerEngine.AnimationCurve
    {"VezerEngine.AnimationCurve::Init", VEZER_ICALL(AnimationCurve_Init)},
    {"VezerEngine.AnimationCurve::Cleanup", VEZER_ICALL(AnimationCurve_Cleanup)},

    // VezerEngine.Gradient
    {"VezerEngine.Gradient::Init", VEZER_ICALL(Gradient_Init)},
    {"VezerEngine.Gradient::Cleanup", VEZER_ICALL(Gradient_Cleanup)},

    // VezerEngine.RectOffset
    {"VezerEngine.RectOffset::Init", VEZER_ICALL(RectOffset_Init)},
    {"VezerEngine.RectOffset::Cleanup", VEZER_ICALL(RectOffset_Cleanup)},

    // VezerEngine.GUIStyle
    {"VezerEngine.GUIStyle::Init", VEZER_ICALL(GUIStyle_Init)},
    {"VezerEngine.GUIStyle::Cleanup", VEZER_ICALL(GUIStyle_Cleanup)},

    // VezerEngine.ADBannerView
    {"VezerEngine.ADBannerView::InitWrapper", VEZER_ICALL(ADBannerViewInitWrapper)},
    {"VezerEngine.ADBannerView::Destroy", VEZER_ICALL(ADBannerViewDestroy)},
    {"VezerEngine.ADBannerView::Native_Show", VEZER_ICALL(ADBannerViewShow)},
    {"VezerEngine.ADBannerView::Native_Hide", VEZER_ICALL(ADBannerViewHide)},
    {"VezerEngine.ADBannerView::Native_GetVisible", VEZER_ICALL(ADBannerViewGetVisible)},
    {"VezerEngine.ADBannerView::Native_GetLoaded", VEZER_ICALL(ADBannerViewGetLoaded)},
    {"VezerEngine.ADBannerView::Native_GetActionInProgress", VEZER_ICALL(ADBannerViewGetActionInProgress)},
    {"VezerEngine.ADBannerView::Native_CancelAction", VEZER_ICALL(ADBannerViewCancelAction)},
    {"VezerEngine.ADBannerView::Native_GetError", VEZER_ICALL(ADBannerViewGetError)},
    {"VezerEngine.ADBannerView::Native_GetCurrentSizeIdentifier", VEZER_ICALL(ADBannerViewGetCurrentSizeIdentifier)},
    {"VezerEngine.ADBannerView::Native_SetCurrentSizeIdentifier", VEZER_ICALL(ADBannerViewSetCurrentSizeIdentifier)},
    {"VezerEngine.ADBannerView::Native_GetRequiredSizeIdentifiers", VEZER_ICALL(ADBannerViewGetRequiredSizeIdentifiers)},
    {"VezerEngine.ADBannerView::Native_SetRequiredSizeIdentifiers", VEZER_ICALL(ADBannerViewSetRequiredSizeIdentifiers)},
    {"VezerEngine.ADBannerView::INTERNAL_GetSizeFromSizeIdentifier", VEZER_ICALL(ADBannerViewGetSizeFromSizeIdentifier)},
    {"VezerEngine.ADBannerView::INTERNAL_get_position", VEZER_ICALL(ADBannerViewGetPosition)},
    {"VezerEngine.ADBannerView::INTERNAL_set_position", VEZER_ICALL(ADBannerViewSetPosition)},
    {"VezerEngine.ADBannerView::Native_GetAutoSize", VEZER_ICALL(ADBannerViewGetAutoSize)},
    {"VezerEngine.ADBannerView::Native_SetAutoSize", VEZER_ICALL(ADBannerViewSetAutoSize)},
    {"VezerEngine.ADBannerView::Native_GetAutoPosition", VEZER_ICALL(ADBannerViewGetAutoPosition)},
    {"VezerEngine.ADBannerView::Native_SetAutoPosition", VEZER_ICALL(ADBannerViewSetAutoPosition)},

    // VezerEngine.ADInterstitialAd
    {"VezerEngine.ADInterstitialAd::InitWrapper", VEZER_ICALL(ADInterstitialAdInitWrapper)},
    {"VezerEngine.ADInterstitialAd::Destroy", VEZER_ICALL(ADInterstitialAdDestroy)},
    {"VezerEngine.ADInterstitialAd::Native_GetLoaded", VEZER_ICALL(ADInterstitialAdGetLoaded)},
    {"VezerEngine.ADInterstitialAd::Native_GetActionInProgress", VEZER_ICALL(ADInterstitialAdGetActionInProgress)},
    {"VezerEngine.ADInterstitialAd::Native_CancelAction", VEZER_ICALL(ADInterstitialAdCancelAction)},
    {"VezerEngine.ADInterstitialAd::Native_GetVisible", VEZER_ICALL(ADInterstitialAdGetVisible)},
    {"VezerEngine.ADInterstitialAd::Native_Present", VEZER_ICALL(ADInterstitialAdPresent)},
    {"VezerEngine.ADInterstitialAd::Native_GetError", VEZER_ICALL(ADInterstitialAdGetError)},

    // VezerEngine.CrashReport
    {"VezerEngine.CrashReport::GetReports", VEZER_ICALL(CrashReportGetReports)},
    {"VezerEngine.CrashReport::GetReportData", VEZER_ICALL(CrashReportGetReportData)},
    {"VezerEngine.CrashReport::RemoveReport", VEZER_ICALL(CrashReportRemoveReport)},

    // VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate", VEZER_ICALL(GameCenterPlatformAuthenticate)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated", VEZER_ICALL(GameCenterPlatformAuthenticated)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName", VEZER_ICALL(GameCenterPlatformUserName)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID", VEZER_ICALL(GameCenterPlatformUserID)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage", VEZER_ICALL(GameCenterPlatformUnderage)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage", VEZER_ICALL(GameCenterPlatformUserImage)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends", VEZER_ICALL(GameCenterPlatformLoadFriends)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers", VEZER_ICALL(GameCenterPlatformLoadUsers)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions", VEZER_ICALL(GameCenterPlatformLoadAchievementDescriptions)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements", VEZER_ICALL(GameCenterPlatformLoadAchievements)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress", VEZER_ICALL(GameCenterPlatformReportProgress)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements", VEZER_ICALL(GameCenterPlatformResetAllAchievements)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner", VEZER_ICALL(GameCenterPlatformShowDefaultAchievementBanner)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore", VEZER_ICALL(GameCenterPlatformReportScore)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores", VEZER_ICALL(GameCenterPlatformLoadScores)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI", VEZER_ICALL(GameCenterPlatformShowAchievementsUI)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI", VEZER_ICALL(GameCenterPlatformShowLeaderboardUI)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI", VEZER_ICALL(GameCenterPlatformShowSpecificLeaderboardUI)},

    // VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores", VEZER_ICALL(GcLeaderboardLoadScores)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers", VEZER_ICALL(GcLeaderboardLoadScoresWithUsers)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", VEZER_ICALL(GcLeaderboardLoading)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", VEZER_ICALL(GcLeaderboardDispose)},

    // VezerEngine.WWW
    {"VezerEngine.WWW::InitWWW", VEZER_ICALL(WWW_InitWWW)},
    {"VezerEngine.WWW::DestroyWWW", VEZER_ICALL(WWW_DestroyWWW)},
    {"VezerEngine.WWW::get_isDone", VEZER_ICALL(WWW_get_isDone)},
    {"VezerEngine.WWW::get_progress", VEZER_ICALL(WWW_get_progress)},
    {"VezerEngine.WWW::get_uploadProgress", VEZER_ICALL(WWW_get_uploadProgress)},
    {"VezerEngine.WWW::get_error", VEZER_ICALL(WWW_get_error)},
    {"VezerEngine.WWW::get_url", VEZER_ICALL(WWW_get_url)},
    {"VezerEngine.WWW::get_bytes", VEZER_ICALL(WWW_get_bytes)},
    {"VezerEngine.WWW::get_size", VEZER_ICALL(WWW_get_size)},
    {"VezerEngine.WWW::get_responseHeadersString", VEZER_ICALL(WWW_get_responseHeadersString)},
    {"VezerEngine.WWW::GetTexture", VEZER_ICALL(WWW_GetTexture)},
    {"VezerEngine.WWW::LoadImageIntoTexture", VEZER_ICALL(WWW_LoadImageIntoTexture)},
    {"VezerEngine.WWW::GetAudioClip", VEZER_ICALL(WWW_GetAudioClip)},
    {"VezerEngine.WWW::get_oggVorbis", VEZER_ICALL(WWW_get_oggVorbis)},
    {"VezerEngine.WWW::LoadVezerWeb", VEZER_ICALL(WWW_LoadVezerWeb)},
    {"VezerEngine.WWW::get_threadPriority", VEZER_ICALL(WWW_get_threadPriority)},
    {"VezerEngine.WWW::set_threadPriority", VEZER_ICALL(WWW_set_threadPriority)},
    {"VezerEngine.WWW::GetURL", VEZER_ICALL(WWW_GetURL)},
    {"VezerEngine.WWW::.ctor", VEZER_ICALL(WWW_CtorCached)},
    {"VezerEngine.WWW::get_assetBundle", VEZER_ICALL(WWW_get_assetBundle)},

    // VezerEngine.AssetBundle
    {"VezerEngine.AssetBundle::CreateFromFile", VEZER_ICALL(AssetBundle_CreateFromFile)},
    {"VezerEngine.AssetBundle::get_mainAsset", VEZER_ICALL(AssetBundle_get_mainAsset)},
    {"VezerEngine.AssetBundle::Contains", VEZER_ICALL(AssetBundle_Contains)},
    {"VezerEngine.AssetBundle::Load", VEZER_ICALL(AssetBundle_Load)},
    {"VezerEngine.AssetBundle::LoadAll", VEZER_ICALL(AssetBundle_LoadAll)},
    {"VezerEngine.AssetBundle::Unload", VEZER_ICALL(AssetBundle_Unload)},
    {"VezerEngine.AssetBundle::CreateFromMemory", VEZER_ICALL(AssetBundle_CreateFromMemory)},
    {"VezerEngine.AssetBundle::LoadAsync", VEZER_ICALL(AssetBundle_LoadAsync)},

    // VezerEngine.Caching
    {"VezerEngine.Caching::CleanCache", VEZER_ICALL(Caching_CleanCache)},
    {"VezerEngine.Caching::CleanNamedCache", VEZER_ICALL(Caching_CleanNamedCache)},
    {"VezerEngine.Caching::DeleteFromCache", VEZER_ICALL(Caching_DeleteFromCache)},
    {"VezerEngine.Caching::GetVersionFromCache", VEZER_ICALL(Caching_GetVersionFromCache)},
    {"VezerEngine.Caching::IsVersionCached", VEZER_ICALL(Caching_IsVersionCached)},
    {"VezerEngine.Caching::MarkAsUsed", VEZER_ICALL(Caching_MarkAsUsed)},
    {"VezerEngine.Caching::SetNoBackupFlag", VEZER_ICALL(Caching_SetNoBackupFlag)},
    {"VezerEngine.Caching::ResetNoBackupFlag", VEZER_ICALL(Caching_ResetNoBackupFlag)},
    {"VezerEngine.Caching::get_index", VEZER_ICALL(Caching_get_index)},
    {"VezerEngine.Caching::get_spaceFree", VEZER_ICALL(Caching_get_spaceFree)},
    {"VezerEngine.Caching::get_spaceAvailable", VEZER_ICALL(Caching_get_spaceFree)},
    {"VezerEngine.Caching::get_spaceOccupied", VEZER_ICALL(Caching_get_spaceOccupied)},
    {"VezerEngine.Caching::get_spaceUsed", VEZER_ICALL(Caching_get_spaceOccupied)},
    {"VezerEngine.Caching::get_maximumAvailableDiskSpace", VEZER_ICALL(Caching_get_maximumAvailableDiskSpace)},
    {"VezerEngine.Caching::set_maximumAvailableDiskSpace", VEZER_ICALL(Caching_set_maximumAvailableDiskSpace)},
    {"VezerEngine.Caching::get_expirationDelay", VEZER_ICALL(Caching_get_expirationDelay)},
    {"VezerEngine.Caching::set_expirationDelay", VEZER_ICALL(Caching_set_expirationDelay)},
    {"VezerEngine.Caching::get_enabled", VEZER_ICALL(Caching_get_enabled)},
    {"VezerEngine.Caching::set_enabled", VEZER_ICALL(Caching_set_enabled)},
    {"VezerEngine.Caching::get_ready", VEZER_ICALL(Caching_get_ready)},

    // VezerEngine.LocalNotification
    {"VezerEngine.LocalNotification::InitWrapper", VEZER_ICALL(LocalNotificationInitWrapper)},
    {"VezerEngine.LocalNotification::Destroy", VEZER_ICALL(LocalNotificationDestroy)},
    {"VezerEngine.LocalNotification::GetFireDate", VEZER_ICALL(LocalNotificationGetFireDate)},
    {"VezerEngine.LocalNotification::SetFireDate", VEZER_ICALL(LocalNotificationSetFireDate)},
    {"VezerEngine.LocalNotification::GetTimeZone", VEZER_ICALL(LocalNotificationGetTimeZone)},
    {"VezerEngine.LocalNotification::SetTimeZone", VEZER_ICALL(LocalNotificationSetTimeZone)},
    {"VezerEngine.LocalNotification::GetRepeatInterval", VEZER_ICALL(LocalNotificationGetRepeatInterval)},
    {"VezerEngine.LocalNotification::SetRepeatInterval", VEZER_ICALL(LocalNotificationSetRepeatInterval)},
    {"VezerEngine.LocalNotification::GetRepeatCalendar", VEZER_ICALL(LocalNotificationGetRepeatCalendar)},
    {"VezerEngine.LocalNotification::SetRepeatCalendar", VEZER_ICALL(LocalNotificationSetRepeatCalendar)},
    {"VezerEngine.LocalNotification::GetAlertBody", VEZER_ICALL(LocalNotificationGetAlertBody)},
    {"VezerEngine.LocalNotification::SetAlertBody", VEZER_ICALL(LocalNotificationSetAlertBody)},
    {"VezerEngine.LocalNotification::GetAlertAction", VEZER_ICALL(LocalNotificationGetAlertAction)},
    {"VezerEngine.LocalNotification::SetAlertAction", VEZER_ICALL(LocalNotificationSetAlertAction)},
    {"VezerEngine.LocalNotification::GetHasAction", VEZER_ICALL(LocalNotificationGetHasAction)},
    {"VezerEngine.LocalNotification::SetHasAction", VEZER_ICALL(LocalNotificationSetHasAction)},
    {"VezerEngine.LocalNotification::GetAlertLaunchImage", VEZER_ICALL(LocalNotificationGetAlertLaunchImage)},
    {"VezerEngine.LocalNotification::SetAlertLaunchImage", VEZER_ICALL(LocalNotificationSetAlertLaunchImage)},
    {"VezerEngine.LocalNotification::GetApplicationIconBadgeNumber", VEZER_ICALL(LocalNotificationGetApplicationIconBadgeNumber)},
    {"VezerEngine.LocalNotification::SetApplicationIconBadgeNumber", VEZER_ICALL(LocalNotificationSetApplicationIconBadgeNumber)},
    {"VezerEngine.LocalNotification::GetSoundName", VEZER_ICALL(LocalNotificationGetSoundName)},
    {"VezerEngine.LocalNotification::SetSoundName", VEZER_ICALL(LocalNotificationSetSoundName)},
    {"VezerEngine.LocalNotification::GetDefaultSoundName", VEZER_ICALL(LocalNotificationGetDefaultSoundName)},
    {"VezerEngine.LocalNotification::GetUserInfo", VEZER_ICALL(LocalNotificationGetUserInfo)},
    {"VezerEngine.LocalNotification::SetUserInfo", VEZER_ICALL(LocalNotificationSetUserInfo)},

    // VezerEngine.RemoteNotification
    {"VezerEngine.RemoteNotification::Destroy", VEZER_ICALL(RemoteNotificationDestroy)},
    {"VezerEngine.RemoteNotification::GetAlertBody", VEZER_ICALL(RemoteNotificationGetAlertBody)},
    {"VezerEngine.RemoteNotification::GetHasAction", VEZER_ICALL(RemoteNotificationGetHasAction)},
    {"VezerEngine.RemoteNotification::GetApplicationIconBadgeNumber", VEZER_ICALL(RemoteNotificationGetApplicationIconBadgeNumber)},
    {"VezerEngine.RemoteNotification::GetSoundName", VEZER_ICALL(RemoteNotificationGetSoundName)},
    {"VezerEngine.RemoteNotification::GetUserInfo", VEZER_ICALL(RemoteNotificationGetUserInfo)},

    // VezerEngine.NotificationServices
    {"VezerEngine.NotificationServices::GetLocalNotificationCount", VEZER_ICALL(NotificationServicesGetLocalNotificationCount)},
    {"VezerEngine.NotificationServices::GetLocalNotificationRecord", VEZER_ICALL(NotificationServicesGetLocalNotification)},
    {"VezerEngine.NotificationServices::GetRemoteNotificationCount", VEZER_ICALL(NotificationServicesGetRemoteNotificationCount)},
    {"VezerEngine.NotificationServices::GetRemoteNotificationRecord", VEZER_ICALL(NotificationServicesGetRemoteNotification)},
    {"VezerEngine.NotificationServices::Schedule", VEZER_ICALL(NotificationServicesScheduleLocalNotification)},
    {"VezerEngine.NotificationServices::PresentNow", VEZER_ICALL(NotificationServicesPresentLocalNotificationNow)},
    {"VezerEngine.NotificationServices::Cancel", VEZER_ICALL(NotificationServicesCancelLocalNotification)},
    {"VezerEngine.NotificationServices::CancelAllLocalNotifications", VEZER_ICALL(NotificationServicesCancelAllLocalNotifications)},
    {"VezerEngine.NotificationServices::GetScheduledLocalNotifications", VEZER_ICALL(NotificationServicesGetScheduledLocalNotifications)},
    {"VezerEngine.NotificationServices::ClearLocalNotifications", VEZER_ICALL(NotificationServicesClearLocalNotifications)},
    {"VezerEngine.NotificationServices::ClearRemoteNotifications", VEZER_ICALL(NotificationServicesClearRemoteNotifications)},
    {"VezerEngine.NotificationServices::RegisterForRemoteNotifications", VEZER_ICALL(NotificationServicesRegisterForRemoteNotificationTypes)},
    {"VezerEngine.NotificationServices::UnregisterForRemoteNotifications", VEZER_ICALL(NotificationServicesUnregisterForRemoteNotifications)},
    {"VezerEngine.NotificationServices::GetEnabledRemoteNotificationTypes", VEZER_ICALL(NotificationServicesGetEnabledRemoteNotificationTypes)},
    {"VezerEngine.NotificationServices::GetDeviceToken", VEZER_ICALL(NotificationServicesGetDeviceToken)},
    {"VezerEngine.NotificationServices::GetRegistrationError", VEZER_ICALL(NotificationServicesGetRegistrationError)},

    // VezerEngine.AsyncOperation
    {"VezerEngine.AsyncOperation::InternalDestroy", VEZER_ICALL(AsyncOperation_InternalDestroy)},
    {"VezerEngine.AsyncOperation::get_isDone", VEZER_ICALL(AsyncOperation_get_isDone)},
    {"VezerEngine.AsyncOperation::get_progress", VEZER_ICALL(AsyncOperation_get_progress)},
    {"VezerEngine.AsyncOperation::get_priority", VEZER_ICALL(AsyncOperation_get_priority)},
    {"VezerEngine.AsyncOperation::set_priority", VEZER_ICALL(AsyncOperation_set_priority)},
    {"VezerEngine.AsyncOperation::get_allowSceneActivation", VEZER_ICALL(AsyncOperation_get_allowSceneActivation)},
    {"VezerEngine.AsyncOperation::set_allowSceneActivation", VEZER_ICALL(AsyncOperation_set_allowSceneActivation)},

    // VezerEngine.AssetBundleCreateRequest
    {"VezerEngine.AssetBundleCreateRequest::get_assetBundle", VEZER_ICALL(AssetBundleCreateRequest_get_assetBundle)},
    {"VezerEngine.AssetBundleCreateRequest::DisableCompatibilityChecks", VEZER_ICALL(AssetBundleCreateRequest_DisableCompatibilityChecks)},

    // VezerEngine.LayerMask
    {"VezerEngine.LayerMask::LayerToName", VEZER_ICALL(LayerMask_LayerToName)},
    {"VezerEngine.LayerMask::NameToLayer", VEZER_ICALL(LayerMask_NameToLayer)},

    // VezerEngine.PlayerPrefs
    {"VezerEngine.PlayerPrefs::TrySetInt", VEZER_ICALL(PlayerPrefs_TrySetInt)},
    {"VezerEngine.PlayerPrefs::TrySetFloat", VEZER_ICALL(PlayerPrefs_TrySetFloat)},
    {"VezerEngine.PlayerPrefs::TrySetSetString", VEZER_ICALL(PlayerPrefs_TrySetSetString)},
    {"VezerEngine.PlayerPrefs::GetInt", VEZER_ICALL(PlayerPrefs_GetInt)},
    {"VezerEngine.PlayerPrefs::GetFloat", VEZER_ICALL(PlayerPrefs_GetFloat)},
    {"VezerEngine.PlayerPrefs::GetString", VEZER_ICALL(PlayerPrefs_GetString)},
    {"VezerEngine.PlayerPrefs::HasKey", VEZER_ICALL(PlayerPrefs_HasKey)},
    {"VezerEngine.PlayerPrefs::DeleteKey", VEZER_ICALL(PlayerPrefs_DeleteKey)},
    {"VezerEngine.PlayerPrefs::DeleteAll", VEZER_ICALL(PlayerPrefs_DeleteAll)},
    {"VezerEngine.PlayerPrefs::Save", VEZER_ICALL(PlayerPrefs_Save)},

    // VezerEngine.SystemInfo
    {"VezerEngine.SystemInfo::get_operatingSystem", VEZER_ICALL(SystemInfo_get_operatingSystem)},
    {"VezerEngine.SystemInfo::get_processorType", VEZER_ICALL(SystemInfo_get_processorType)},
    {"VezerEngine.SystemInfo::get_processorCount", VEZER_ICALL(SystemInfo_get_processorCount)},
    {"VezerEngine.SystemInfo::get_systemMemorySize", VEZER_ICALL(SystemInfo_get_systemMemorySize)},
    {"VezerEngine.SystemInfo::get_graphicsMemorySize", VEZER_ICALL(SystemInfo_get_graphicsMemorySize)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceName", VEZER_ICALL(SystemInfo_get_graphicsDeviceName)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVendor", VEZER_ICALL(SystemInfo_get_graphicsDeviceVendor)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVersion", VEZER_ICALL(SystemInfo_get_graphicsDeviceVersion)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceID", VEZER_ICALL(SystemInfo_get_graphicsDeviceID)},
    {"VezerEngine.SystemInfo::get_graphicsDeviceVendorID", VEZER_ICALL(SystemInfo_get_graphicsDeviceVendorID)},
    {"VezerEngine.SystemInfo::get_graphicsShaderLevel", VEZER_ICALL(SystemInfo_get_graphicsShaderLevel)},
    {"VezerEngine.SystemInfo::get_graphicsPixelFillrate", VEZER_ICALL(SystemInfo_get_graphicsPixelFillrate)},
    {"VezerEngine.SystemInfo::get_supportsShadows", VEZER_ICALL(SystemInfo_get_supportsShadows)},
    {"VezerEngine.SystemInfo::get_supportsRenderTextures", VEZER_ICALL(SystemInfo_get_supportsRenderTextures)},
    {"VezerEngine.SystemInfo::get_supportsImageEffects", VEZER_ICALL(SystemInfo_get_supportsImageEffects)},
    {"VezerEngine.SystemInfo::get_supports3DTextures", VEZER_ICALL(SystemInfo_get_supports3DTextures)},
    {"VezerEngine.SystemInfo::get_supportsComputeShaders", VEZER_ICALL(SystemInfo_get_supportsComputeShaders)},
    {"VezerEngine.SystemInfo::get_supportsInstancing", VEZER_ICALL(SystemInfo_get_supportsInstancing)},
    {"VezerEngine.SystemInfo::get_supportedRenderTargetCount", VEZER_ICALL(SystemInfo_get_supportedRenderTargetCount)},
    {"VezerEngine.SystemInfo::get_supportsStencil", VEZER_ICALL(SystemInfo_get_supportsStencil)},
    {"VezerEngine.SystemInfo::get_supportsVertexPrograms", VEZER_ICALL(SystemInfo_get_supportsVertexPrograms)},
    {"VezerEngine.SystemInfo::SupportsRenderTextureFormat", VEZER_ICALL(SystemInfo_SupportsRenderTextureFormat)},
    {"VezerEngine.SystemInfo::get_npotSupport", VEZER_ICALL(SystemInfo_get_npotSupport)},
    {"VezerEngine.SystemInfo::get_maxTextureSize", VEZER_ICALL(SystemInfo_get_maxTextureSize)},
    {"VezerEngine.SystemInfo::get_deviceUniqueIdentifier", VEZER_ICALL(SystemInfo_get_deviceUniqueIdentifier)},
    {"VezerEngine.SystemInfo::get_deviceName", VEZER_ICALL(SystemInfo_get_deviceName)},
    {"VezerEngine.SystemInfo::get_deviceModel", VEZER_ICALL(SystemInfo_get_deviceModel)},
    {"VezerEngine.SystemInfo::get_supportsAccelerometer", VEZER_ICALL(SystemInfo_get_supportsAccelerometer)},
    {"VezerEngine.SystemInfo::get_supportsGyroscope", VEZER_ICALL(SystemInfo_get_supportsGyroscope)},
    {"VezerEngine.SystemInfo::get_supportsLocationService", VEZER_ICALL(SystemInfo_get_supportsLocationService)},
    {"VezerEngine.SystemInfo::get_supportsVibration", VEZER_ICALL(SystemInfo_get_supportsVibration)},
    {"VezerEngine.SystemInfo::get_deviceType", VEZER_ICALL(SystemInfo_get_deviceType)},

    // VezerEngine.Input
    {"VezerEngine.Input::GetKeyInt", VEZER_ICALL(Input_GetKeyInt)},
    {"VezerEngine.Input::GetKeyDownInt", VEZER_ICALL(Input_GetKeyDownInt)},
    {"VezerEngine.Input::GetKeyUpInt", VEZER_ICALL(Input_GetKeyUpInt)},
    {"VezerEngine.Input::GetKeyString", VEZER_ICALL(Input_GetKeyString)},
    {"VezerEngine.Input::GetKeyDownString", VEZER_ICALL(Input_GetKeyDownString)},
    {"VezerEngine.Input::GetKeyUpString", VEZER_ICALL(Input_GetKeyUpString)},
    {"VezerEngine.Input::GetAxis", VEZER_ICALL(Input_GetAxis)},
    {"VezerEngine.Input::GetAxisRaw", VEZER_ICALL(Input_GetAxisRaw)},
    {"VezerEngine.Input::GetButton", VEZER_ICALL(Input_GetButton)},
    {"VezerEngine.Input::GetButtonDown", VEZER_ICALL(Input_GetButtonDown)},
    {"VezerEngine.Input::GetButtonUp", VEZER_ICALL(Input_GetButtonUp)},
    {"VezerEngine.Input::GetMouseButton", VEZER_ICALL(Input_GetMouseButton)},
    {"VezerEngine.Input::GetMouseButtonDown", VEZER_ICALL(Input_GetMouseButtonDown)},
    {"VezerEngine.Input::GetMouseButtonUp", VEZER_ICALL(Input_GetMouseButtonUp)},
    {"VezerEngine.Input::get_anyKey", VEZER_ICALL(Input_get_anyKey)},
    {"VezerEngine.Input::get_anyKeyDown", VEZER_ICALL(Input_get_anyKeyDown)},
    {"VezerEngine.Input::get_inputString", VEZER_ICALL(Input_get_inputString)},
    {"VezerEngine.Input::get_mousePosition", VEZER_ICALL(Input_get_mousePosition)},
    {"VezerEngine.Input::get_mousePresent", VEZER_ICALL(Input_get_mousePresent)},
    {"VezerEngine.Input::get_simulateMouseWithTouches", VEZER_ICALL(Input_get_simulateMouseWithTouches)},
    {"VezerEngine.Input::set_simulateMouseWithTouches", VEZER_ICALL(Input_set_simulateMouseWithTouches)},
    {"VezerEngine.Input::ResetInputAxes", VEZER_ICALL(Input_ResetInputAxes)},
    {"VezerEngine.Input::GetJoystickNames", VEZER_ICALL(Input_GetJoystickNames)},
    {"VezerEngine.Input::get_eatKeyPressOnTextFieldFocus", VEZER_ICALL(Input_get_eatKeyPressOnTextFieldFocus)},
    {"VezerEngine.Input::set_eatKeyPressOnTextFieldFocus", VEZER_ICALL(Input_set_eatKeyPressOnTextFieldFocus)},
    {"VezerEngine.Input::get_imeCompositionMode", VEZER_ICALL(Input_get_imeCompositionMode)},
    {"VezerEngine.Input::set_imeCompositionMode", VEZER_ICALL(Input_set_imeCompositionMode)},
    {"VezerEngine.Input::get_compositionString", VEZER_ICALL(Input_get_compositionString)},
    {"VezerEngine.Input::get_imeIsSelected", VEZER_ICALL(Input_get_imeIsSelected)},
    {"VezerEngine.Input::INTERNAL_get_compositionCursorPos", VEZER_ICALL(Input_INTERNAL_get_compositionCursorPos)},
    {"VezerEngine.Input::INTERNAL_set_compositionCursorPos", VEZER_ICALL(Input_INTERNAL_set_compositionCursorPos)},
    {"VezerEngine.Input::get_touchCount", VEZER_ICALL(Input_get_touchCount)},
    {"VezerEngine.Input::GetTouch", VEZER_ICALL(Input_GetTouch)},
    {"VezerEngine.Input::get_multiTouchEnabled", VEZER_ICALL(Input_get_multiTouchEnabled)},
    {"VezerEngine.Input::set_multiTouchEnabled", VEZER_ICALL(Input_set_multiTouchEnabled)},
    {"VezerEngine.Input::get_acceleration", VEZER_ICALL(Input_get_acceleration)},
    {"VezerEngine.Input::get_accelerationEventCount", VEZER_ICALL(Input_get_accelerationEventCount)},
    {"VezerEngine.Input::GetAccelerationEvent", VEZER_ICALL(Input_GetAccelerationEvent)},
    {"VezerEngine.Input::get_deviceOrientation", VEZER_ICALL(Input_get_deviceOrientation)},
    {"VezerEngine.Input::get_compensateSensors", VEZER_ICALL(Input_get_compensateSensors)},
    {"VezerEngine.Input::set_compensateSensors", VEZER_ICALL(Input_set_compensateSensors)},
    {"VezerEngine.Input::get_isGyroAvailable", VEZER_ICALL(Input_get_isGyroAvailable)},
    {"VezerEngine.Input::mainGyroIndex_Internal", VEZER_ICALL(Input_mainGyroIndex_Internal)},

    // VezerEngine.Gyroscope
    {"VezerEngine.Gyroscope::rotationRate_Internal", VEZER_ICALL(Gyroscope_rotationRate_Internal)},
    {"VezerEngine.Gyroscope::rotationRateUnbiased_Internal", VEZER_ICALL(Gyroscope_rotationRateUnbiased_Internal)},
    {"VezerEngine.Gyroscope::gravity_Internal", VEZER_ICALL(Gyroscope_gravity_Internal)},
    {"VezerEngine.Gyroscope::userAcceleration_Internal", VEZER_ICALL(Gyroscope_userAcceleration_Internal)},
    {"VezerEngine.Gyroscope::attitude_Internal", VEZER_ICALL(Gyroscope_attitude_Internal)},
    {"VezerEngine.Gyroscope::getEnabled_Internal", VEZER_ICALL(Gyroscope_getEnabled_Internal)},
    {"VezerEngine.Gyroscope::setEnabled_Internal", VEZER_ICALL(Gyroscope_setEnabled_Internal)},
    {"VezerEngine.Gyroscope::getUpdateInterval_Internal", VEZER_ICALL(Gyroscope_getUpdateInterval_Internal)},
    {"VezerEngine.Gyroscope::setUpdateInterval_Internal", VEZER_ICALL(Gyroscope_setUpdateInterval_Internal)},

    // VezerEngine.Compass
    {"VezerEngine.Compass::get_magneticHeading", VEZER_ICALL(Compass_get_magneticHeading)},
    {"VezerEngine.Compass::get_trueHeading", VEZER_ICALL(Compass_get_trueHeading)},
    {"VezerEngine.Compass::get_rawVector", VEZER_ICALL(Compass_get_rawVector)},
    {"VezerEngine.Compass::get_timestamp", VEZER_ICALL(Compass_get_timestamp)},
    {"VezerEngine.Compass::get_enabled", VEZER_ICALL(Compass_get_enabled)},
    {"VezerEngine.Compass::set_enabled", VEZER_ICALL(Compass_set_enabled)},

    // VezerEngine.LocationService
    {"VezerEngine.LocationService::get_isEnabledByUser", VEZER_ICALL(LocationService_get_isEnabledByUser)},
    {"VezerEngine.LocationService::get_status", VEZER_ICALL(LocationService_get_status)},
    {"VezerEngine.LocationService::get_lastData", VEZER_ICALL(LocationService_get_lastData)},
    {"VezerEngine.LocationService::Start", VEZER_ICALL(LocationService_Start)},
    {"VezerEngine.LocationService::Stop", VEZER_ICALL(LocationService_Stop)},
    // VezerEngine.Profiler
    {"VezerEngine.Profiler::get_supported", VEZER_ICALL(Profiler_get_supported)},
    {"VezerEngine.Profiler::get_logFile", VEZER_ICALL(Profiler_get_logFile)},
    {"VezerEngine.Profiler::set_logFile", VEZER_ICALL(Profiler_set_logFile)},
    {"VezerEngine.Profiler::get_enableBinaryLog", VEZER_ICALL(Profiler_get_enableBinaryLog)},
    {"VezerEngine.Profiler::set_enableBinaryLog", VEZER_ICALL(Profiler_set_enableBinaryLog)},
    {"VezerEngine.Profiler::get_enabled", VEZER_ICALL(Profiler_get_enabled)},
    {"VezerEngine.Profiler::set_enabled", VEZER_ICALL(Profiler_set_enabled)},
    {"VezerEngine.Profiler::AddFramesFromFile", VEZER_ICALL(Profiler_AddFramesFromFile)},
    {"VezerEngine.Profiler::BeginSample", VEZER_ICALL(Profiler_BeginSample)},
    {"VezerEngine.Profiler::BeginSampleOnly", VEZER_ICALL(Profiler_BeginSampleOnly)},
    {"VezerEngine.Profiler::EndSample", VEZER_ICALL(Profiler_EndSample)},
    {"VezerEngine.Profiler::get_usedHeapSize", VEZER_ICALL(Profiler_get_usedHeapSize)},
    {"VezerEngine.Profiler::GetRuntimeMemorySize", VEZER_ICALL(Profiler_GetRuntimeMemorySize)},
    {"VezerEngine.Profiler::GetMonoHeapSize", VEZER_ICALL(Profiler_GetMonoHeapSize)},
    {"VezerEngine.Profiler::GetMonoUsedSize", VEZER_ICALL(Profiler_GetMonoUsedSize)},
    {"VezerEngine.Profiler::GetTotalAllocatedMemory", VEZER_ICALL(Profiler_GetTotalAllocatedMemory)},
    {"VezerEngine.Profiler::GetTotalUnusedReservedMemory", VEZER_ICALL(Profiler_GetTotalUnusedReservedMemory)},
    {"VezerEngine.Profiler::GetTotalReservedMemory", VEZER_ICALL(Profiler_GetTotalReservedMemory)},

    // VezerEngine.Cursor
    {"VezerEngine.Cursor::INTERNAL_CALL_SetCursor", VEZER_ICALL(Cursor_INTERNAL_CALL_SetCursor)},

    // VezerEngine.Handheld
    {"VezerEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.Handheld::Vibrate", VEZER_ICALL(Handheld_Vibrate)},
    {"VezerEngine.Handheld::get_use32BitDisplayBuffer", VEZER_ICALL(Handheld_get_use32BitDisplayBuffer)},
    {"VezerEngine.Handheld::set_use32BitDisplayBuffer", VEZER_ICALL(Handheld_set_use32BitDisplayBuffer)},
    {"VezerEngine.Handheld::SetActivityIndicatorStyleImpl", VEZER_ICALL(Handheld_SetActivityIndicatorStyleImpl)},
    {"VezerEngine.Handheld::GetActivityIndicatorStyle", VEZER_ICALL(Handheld_GetActivityIndicatorStyle)},
    {"VezerEngine.Handheld::StartActivityIndicator", VEZER_ICALL(Handheld_StartActivityIndicator)},
    {"VezerEngine.Handheld::StopActivityIndicator", VEZER_ICALL(Handheld_StopActivityIndicator)},

    // VezerEngine.TouchScreenKeyboard
    {"VezerEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper", VEZER_ICALL(TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper)},
    {"VezerEngine.TouchScreenKeyboard::Destroy", VEZER_ICALL(TouchScreenKeyboard_Destroy)},
    {"VezerEngine.TouchScreenKeyboard::get_text", VEZER_ICALL(TouchScreenKeyboard_get_text)},
    {"VezerEngine.TouchScreenKeyboard::set_text", VEZER_ICALL(TouchScreenKeyboard_set_text)},
    {"VezerEngine.TouchScreenKeyboard::get_hideInput", VEZER_ICALL(TouchScreenKeyboard_get_hideInput)},
    {"VezerEngine.TouchScreenKeyboard::set_hideInput", VEZER_ICALL(TouchScreenKeyboard_set_hideInput)},
    {"VezerEngine.TouchScreenKeyboard::get_active", VEZER_ICALL(TouchScreenKeyboard_get_active)},
    {"VezerEngine.TouchScreenKeyboard::set_active", VEZER_ICALL(TouchScreenKeyboard_set_active)},
    {"VezerEngine.TouchScreenKeyboard::get_done", VEZER_ICALL(TouchScreenKeyboard_get_done)},
    {"VezerEngine.TouchScreenKeyboard::get_wasCanceled", VEZER_ICALL(TouchScreenKeyboard_get_wasCanceled)},
    {"VezerEngine.TouchScreenKeyboard::INTERNAL_get_area", VEZER_ICALL(TouchScreenKeyboard_INTERNAL_get_area)},
    {"VezerEngine.TouchScreenKeyboard::get_visible", VEZER_ICALL(TouchScreenKeyboard_get_visible)},

    // VezerEngine.iPhone
    {"VezerEngine.iPhone::get_generation", VEZER_ICALL(iPhone_get_generation)},
    {"VezerEngine.iPhone::SetNoBackupFlag", VEZER_ICALL(iPhone_SetNoBackupFlag)},
    {"VezerEngine.iPhone::ResetNoBackupFlag", VEZER_ICALL(iPhone_ResetNoBackupFlag)},
    {"VezerEngine.iPhone::get_vendorIdentifier", VEZER_ICALL(iPhone_get_vendorIdentifier)},
    {"VezerEngine.iPhone::get_advertisingIdentifier", VEZER_ICALL(iPhone_get_advertisingIdentifier)},
    {"VezerEngine.iPhone::get_advertisingTrackingEnabled", VEZER_ICALL(iPhone_get_advertisingTrackingEnabled)},

    // VezerEngine.iPhoneSettings
    {"VezerEngine.iPhoneSettings::get_screenOrientation", VEZER_ICALL(iPhoneSettings_get_screenOrientation)},
    {"VezerEngine.iPhoneSettings::set_screenOrientation", VEZER_ICALL(iPhoneSettings_set_screenOrientation)},
    {"VezerEngine.iPhoneSettings::get_verticalOrientation", VEZER_ICALL(iPhoneSettings_get_verticalOrientation)},
    {"VezerEngine.iPhoneSettings::set_verticalOrientation", VEZER_ICALL(iPhoneSettings_set_verticalOrientation)},
    {"VezerEngine.iPhoneSettings::get_screenCanDarken", VEZER_ICALL(iPhoneSettings_get_screenCanDarken)},
    {"VezerEngine.iPhoneSettings::set_screenCanDarken", VEZER_ICALL(iPhoneSettings_set_screenCanDarken)},
    {"VezerEngine.iPhoneSettings::get_uniqueIdentifier", VEZER_ICALL(iPhoneSettings_get_uniqueIdentifier)},
    {"VezerEngine.iPhoneSettings::get_name", VEZER_ICALL(iPhoneSettings_get_name)},
    {"VezerEngine.iPhoneSettings::get_model", VEZER_ICALL(iPhoneSettings_get_model)},
    {"VezerEngine.iPhoneSettings::get_systemName", VEZER_ICALL(iPhoneSettings_get_systemName)},
    {"VezerEngine.iPhoneSettings::get_systemVersion", VEZER_ICALL(iPhoneSettings_get_systemVersion)},
    {"VezerEngine.iPhoneSettings::get_internetReachability", VEZER_ICALL(iPhoneSettings_get_internetReachability)},
    {"VezerEngine.iPhoneSettings::get_generation", VEZER_ICALL(iPhone_get_generation)},
    {"VezerEngine.iPhoneSettings::get_locationServiceStatus", VEZER_ICALL(iPhoneSettings_get_locationServiceStatus)},
    {"VezerEngine.iPhoneSettings::get_locationServiceEnabledByUser", VEZER_ICALL(iPhoneSettings_get_locationServiceEnabledByUser)},
    {"VezerEngine.iPhoneSettings::StartLocationServiceUpdates", VEZER_ICALL(iPhoneSettings_StartLocationServiceUpdates)},
    {"VezerEngine.iPhoneSettings::StopLocationServiceUpdates", VEZER_ICALL(iPhoneSettings_StopLocationServiceUpdates)},

    // VezerEngine.iPhoneInput: the Input natives, whose value types have the same layouts.
    {"VezerEngine.iPhoneInput::get_touchCount", VEZER_ICALL(Input_get_touchCount)},
    {"VezerEngine.iPhoneInput::GetTouch", VEZER_ICALL(Input_GetTouch)},
    {"VezerEngine.iPhoneInput::get_multiTouchEnabled", VEZER_ICALL(Input_get_multiTouchEnabled)},
    {"VezerEngine.iPhoneInput::set_multiTouchEnabled", VEZER_ICALL(Input_set_multiTouchEnabled)},
    {"VezerEngine.iPhoneInput::get_accelerationEventCount", VEZER_ICALL(Input_get_accelerationEventCount)},
    {"VezerEngine.iPhoneInput::GetAccelerationEvent", VEZER_ICALL(Input_GetAccelerationEvent)},
    {"VezerEngine.iPhoneInput::get_acceleration", VEZER_ICALL(Input_get_acceleration)},
    {"VezerEngine.iPhoneInput::get_orientation", VEZER_ICALL(Input_get_deviceOrientation)},
    {"VezerEngine.iPhoneInput::get_lastLocation", VEZER_ICALL(iPhoneInput_get_lastLocation)},

    // VezerEngine.iPhoneKeyboard
    {"VezerEngine.iPhoneKeyboard::iPhoneKeyboard_InternalConstructorHelper", VEZER_ICALL(iPhoneKeyboard_iPhoneKeyboard_InternalConstructorHelper)},
    {"VezerEngine.iPhoneKeyboard::Destroy", VEZER_ICALL(TouchScreenKeyboard_Destroy)},
    {"VezerEngine.iPhoneKeyboard::get_text", VEZER_ICALL(TouchScreenKeyboard_get_text)},
    {"VezerEngine.iPhoneKeyboard::set_text", VEZER_ICALL(TouchScreenKeyboard_set_text)},
    {"VezerEngine.iPhoneKeyboard::get_hideInput", VEZER_ICALL(TouchScreenKeyboard_get_hideInput)},
    {"VezerEngine.iPhoneKeyboard::set_hideInput", VEZER_ICALL(TouchScreenKeyboard_set_hideInput)},
    {"VezerEngine.iPhoneKeyboard::get_active", VEZER_ICALL(TouchScreenKeyboard_get_active)},
    {"VezerEngine.iPhoneKeyboard::set_active", VEZER_ICALL(TouchScreenKeyboard_set_active)},
    {"VezerEngine.iPhoneKeyboard::get_done", VEZER_ICALL(TouchScreenKeyboard_get_done)},
    {"VezerEngine.iPhoneKeyboard::INTERNAL_get_area", VEZER_ICALL(TouchScreenKeyboard_INTERNAL_get_area)},
    {"VezerEngine.iPhoneKeyboard::get_visible", VEZER_ICALL(TouchScreenKeyboard_get_visible)},

    // VezerEngine.iPhoneUtils
    {"VezerEngine.iPhoneUtils::INTERNAL_CALL_PlayMovie", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.iPhoneUtils::INTERNAL_CALL_PlayMovieURL", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.iPhoneUtils::Vibrate", VEZER_ICALL(Handheld_Vibrate)},
};

#undef VEZER_ICALL
}

void RegisterInternalCallTable(const InternalCallEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        mono_add_internal_call(entries[i].name, entries[i].function);
}

const InternalCallEntry* GetKeptInternalCalls(size_t& count)
{
    count = sizeof(kKeptInternalCalls) / sizeof(kKeptInternalCalls[0]);
    return kKeptInternalCalls;
}

void RegisterKeptInternalCalls() { RegisterInternalCallTable(kKeptInternalCalls); }

void RegisterStrippedInternalCalls() { RegisterKeptInternalCalls(); }
