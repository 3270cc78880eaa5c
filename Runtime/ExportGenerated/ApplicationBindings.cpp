#include "Runtime/ExportGenerated/ApplicationBindings.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#include "Platform/ApplicationFolders.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/Word.h"

#include "Platform/PlatformApplication.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// The platform number of this player.
constexpr int kPlatformNumber = 8;
// The domain of the scripts that registered the handler; threads other than the main thread attach
// to it for the call.
std::atomic<MonoDomain*> gLogCallbackDomain{nullptr};

void ForwardLogEntryToScripts(const char* message, const char* stackTrace, int logType)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().callLogCallback : nullptr;
    MonoDomain* domain = gLogCallbackDomain.load(std::memory_order_acquire);
    if (method == nullptr || domain == nullptr)
        return;
    const bool attach = !CurrentThread::IsMainThread();
    if (attach)
        AttachScriptingThread(domain);
    InvocationArgumentList arguments;
    arguments.AddString(message);
    arguments.AddString(stackTrace);
    arguments.AddInt(logType);
    MonoObject* exception = nullptr;
    ScriptingMethodInvoke(method, nullptr, arguments, &exception);
    // Logged on this thread, the entry is dropped by the log's re-entry guard; the console keeps it
    // only when the handler was called outside a log entry.
    if (exception != nullptr)
        LogManagedException(exception, 0);
    if (attach)
        DetachScriptingThread();
}
}

void Application_OpenURL(MonoString* url)
{
    if (url != nullptr)
        PlatformApplication::Shared().OpenURL(ManagedStringToStdString(url));
}

void Application_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
}

void Application_CancelQuit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(false);
}

void Application_SetLogCallbackDefined(ManagedBoolean defined, ManagedBoolean threaded)
{
    gLogCallbackDomain.store(defined != 0 ? mono_domain_get() : nullptr, std::memory_order_release);
    SetLogHandler(defined != 0 ? &ForwardLogEntryToScripts : nullptr, threaded != 0);
}

ManagedBoolean Application_HasUserAuthorization(int mode) { return GetUserAuthorizationManager().HasUserAuthorization(mode); }

void Application_ReplyToUserAuthorizationRequest(ManagedBoolean reply, ManagedBoolean remember)
{
    GetUserAuthorizationManager().FinishUserAuthorization(reply, remember);
}

int Application_GetUserAuthorizationRequestMode_Internal() { return GetUserAuthorizationManager().GetAuthorizationRequest(); }

MonoObject* Application_LoadLevelAsync(MonoString* levelName, int index, ManagedBoolean additive, ManagedBoolean mustCompleteNextFrame)
{
    PlayerControl* player = GetPlayerControl();
    if (player == nullptr)
        return nullptr;
    return NewManagedAsyncOperation(player->LoadLevelAsync(ManagedStringToStdString(levelName), index, additive != 0, mustCompleteNextFrame != 0));
}

int Application_get_loadedLevel()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr ? player->GetLoadedLevel() : -1;
}

MonoString* Application_get_loadedLevelName()
{
    PlayerControl* player = GetPlayerControl();
    return NewManagedStringFromStdString(player != nullptr ? player->GetLoadedLevelName() : std::string());
}

ManagedBoolean Application_get_isLoadingLevel()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr && player->IsLoadingLevel();
}

int Application_get_levelCount()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr ? player->GetLevelCount() : 0;
}

float Application_GetStreamProgressForLevelByName(MonoString*) { return 1.0f; }

float Application_GetStreamProgressForLevel(int levelIndex) { return Application_CanStreamedLevelBeLoaded(levelIndex) ? 1.0f : 0.0f; }

int Application_get_streamedBytes() { return 0; }

ManagedBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* levelName)
{
    const std::string name = ManagedStringToStdString(levelName);
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (buildSettings != nullptr && buildSettings->FindLevelIndex(name) != -1)
        return true;
    PlayerControl* player = GetPlayerControl();
    return player != nullptr && player->CanStreamedLevelBeLoadedByName(name);
}

ManagedBoolean Application_CanStreamedLevelBeLoaded(int levelIndex) { return levelIndex >= 0 && levelIndex < Application_get_levelCount(); }

ManagedBoolean Application_get_isPlaying() { return IsPlayMode(); }
ManagedBoolean Application_get_isEditor() { return false; }
ManagedBoolean Application_get_isWebPlayer() { return false; }
int Application_get_platform() { return kPlatformNumber; }

ManagedBoolean Application_get_runInBackground()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr && player->GetRunInBackground();
}

void Application_set_runInBackground(ManagedBoolean value)
{
    if (PlayerControl* player = GetPlayerControl())
        player->SetRunInBackground(value != 0);
}

int Application_get_targetFrameRate()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr ? player->GetTargetFrameRate() : -1;
}

void Application_set_targetFrameRate(int rate)
{
    if (PlayerControl* player = GetPlayerControl())
        player->SetTargetFrameRate(rate);
}

int Application_get_systemLanguage() { return ApplicationGetSystemLanguage(); }
int Application_get_internetReachability() { return ApplicationGetInternetReachability(); }

void Application_CaptureScreenshot(MonoString* fileName, int superSize)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->RequestScreenshot(ManagedStringToStdString(fileName).c_str(), superSize);
}

namespace
{
// A store to a page mapped without write access for the purpose: the processor's fault, as a bad
// pointer's would be, delivered as SIGSEGV to the handlers installed. Returns only when no page
// could be mapped.
void StoreToReadOnlyPage()
{
    void* page = mmap(nullptr, size_t(sysconf(_SC_PAGESIZE)), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        *static_cast<volatile int*>(page) = 1;
}
} // namespace

void Application_CommitSuicide(int mode)
{
    switch (mode)
    {
    case 0:
        // Ends the process as a null dereference would, through the fatal-signal handlers (the
        // crash reporter's), without the undefined behaviour of one.
        std::printf("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        std::fflush(stdout);
        StoreToReadOnlyPage();
        std::abort();
    case 1:
        LogString("Intentionally caused fatal error", 0, "", __LINE__, kLogFatal | kLogError | kLogReportBug, 0);
        break;
    case 2:
        std::abort();
    default:
        break;
    }
}

MonoString* Application_get_vezerVersion() { return NewManagedString(SerializedFileFormat::kEngineVersion); }

int Application_GetBuildVezerVersion()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return buildSettings != nullptr ? buildSettings->GetPackedVersion() : 0;
}

int Application_GetNumericVezerVersion(MonoString* version) { return int(ParseVersionString(ManagedStringToStdString(version).c_str())); }

ManagedBoolean Application_get_webSecurityEnabled() { return false; }
MonoString* Application_get_webSecurityHostUrl() { return NewManagedString(""); }

MonoString* Application_get_srcValue()
{
    const PlayerSettings* settings = GetPlayerSettingsIfExists();
    return NewManagedStringFromStdString(settings != nullptr ? settings->GetSrcValue() : std::string());
}

MonoString* Application_get_absoluteURL()
{
    const PlayerSettings* settings = GetPlayerSettingsIfExists();
    return NewManagedStringFromStdString(settings != nullptr ? settings->GetAbsoluteURL() : std::string());
}

MonoString* Application_get_dataPath() { return NewManagedStringFromStdString(DataFolderPath()); }
MonoString* Application_get_streamingAssetsPath() { return NewManagedStringFromStdString(StreamingAssetsPath()); }
MonoString* Application_get_persistentDataPath() { return NewManagedStringFromStdString(GetPersistentDataPath()); }
MonoString* Application_get_temporaryCachePath() { return NewManagedStringFromStdString(GetTemporaryCachePath()); }

void Application_Internal_ExternalCall(MonoString* script)
{
    LogString(Format("External Call: %s", ManagedStringToStdString(script).c_str()).c_str(), 0, "", 354, kLogLog, 0);
}

int Application_get_backgroundLoadingPriority() { return PreloadScheduler::Get().ThreadPriority(); }
void Application_set_backgroundLoadingPriority(int priority) { PreloadScheduler::Get().SetThreadPriority(priority); }

MonoObject* Application_RequestUserAuthorization(int mode) { return NewManagedAsyncOperation(GetUserAuthorizationManager().RequestUserAuthorization(mode)); }

namespace
{
const InternalCallEntry kApplicationCallEntries[] = {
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
};
} // namespace

const InternalCallTable kApplicationInternalCalls = kApplicationCallEntries;
