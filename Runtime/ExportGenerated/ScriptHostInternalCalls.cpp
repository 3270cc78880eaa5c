#include "Runtime/ExportGenerated/ScriptHostInternalCalls.h"

#include "Runtime/ExportGenerated/DebugBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/MonoBehaviourBindings.h"
#include "Runtime/ExportGenerated/TextAssetBindings.h"

namespace
{
#define VEZER_ICALL(function) reinterpret_cast<const void*>(&function)

const InternalCallEntry kScriptHostInternalCalls[] = {
    // VezerEngine.MonoBehaviour
    {"VezerEngine.MonoBehaviour::StartCoroutine_Auto", VEZER_ICALL(MonoBehaviour_StartCoroutine_Auto)},
    {"VezerEngine.MonoBehaviour::StartCoroutine", VEZER_ICALL(MonoBehaviour_StartCoroutine)},
    {"VezerEngine.MonoBehaviour::StopCoroutine", VEZER_ICALL(MonoBehaviour_StopCoroutine)},
    {"VezerEngine.MonoBehaviour::StopAllCoroutines", VEZER_ICALL(MonoBehaviour_StopAllCoroutines)},
    {"VezerEngine.MonoBehaviour::get_useGUILayout", VEZER_ICALL(MonoBehaviour_get_useGUILayout)},
    {"VezerEngine.MonoBehaviour::set_useGUILayout", VEZER_ICALL(MonoBehaviour_set_useGUILayout)},

    // VezerEngine.Coroutine
    {"VezerEngine.Coroutine::ReleaseCoroutine", VEZER_ICALL(Coroutine_ReleaseCoroutine)},

    // VezerEngine.TextAsset
    {"VezerEngine.TextAsset::get_text", VEZER_ICALL(TextAsset_get_text)},
    {"VezerEngine.TextAsset::get_bytes", VEZER_ICALL(TextAsset_get_bytes)},

    // VezerEngine.Debug
    {"VezerEngine.Debug::Internal_Log", VEZER_ICALL(Debug_Internal_Log)},
    {"VezerEngine.Debug::Internal_LogException", VEZER_ICALL(Debug_Internal_LogException)},

    // VezerEngine.Time
    {"VezerEngine.Time::get_time", VEZER_ICALL(Time_get_time)},
    {"VezerEngine.Time::get_deltaTime", VEZER_ICALL(Time_get_deltaTime)},
    {"VezerEngine.Time::get_frameCount", VEZER_ICALL(Time_get_frameCount)},
};

#undef VEZER_ICALL
}

const InternalCallEntry* GetScriptHostInternalCalls(size_t& count)
{
    count = sizeof(kScriptHostInternalCalls) / sizeof(kScriptHostInternalCalls[0]);
    return kScriptHostInternalCalls;
}
