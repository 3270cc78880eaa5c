#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Application: the quit request is the input manager's quit flag.
void Application_Quit();
void Application_CancelQuit();
// Hands the URL's text to the system (PlatformApplication::OpenURL); null opens nothing.
void Application_OpenURL(MonoString* url);
// Installs the log's script handler when defined (none otherwise), callable from any thread when
// threaded. The handler calls Application.CallLogCallback with the entry's text, stack trace and
// log type, on the thread that logs (attached to the runtime for the call when it is not).
void Application_SetLogCallbackDefined(ManagedBoolean defined, ManagedBoolean threaded);
// The user authorization manager's grants, the dialog's reply and the open request's modes.
ManagedBoolean Application_HasUserAuthorization(int mode);
void Application_ReplyToUserAuthorizationRequest(ManagedBoolean reply, ManagedBoolean remember);
int Application_GetUserAuthorizationRequestMode_Internal();

// Levels through the installed player (PlayerControl.h); without one there are no levels.
MonoObject* Application_LoadLevelAsync(MonoString* levelName, int index, ManagedBoolean additive, ManagedBoolean mustCompleteNextFrame);
int Application_get_loadedLevel();
MonoString* Application_get_loadedLevelName();
ManagedBoolean Application_get_isLoadingLevel();
int Application_get_levelCount();
float Application_GetStreamProgressForLevelByName(MonoString* levelName);
float Application_GetStreamProgressForLevel(int levelIndex);
int Application_get_streamedBytes();
ManagedBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* levelName);
ManagedBoolean Application_CanStreamedLevelBeLoaded(int levelIndex);

// The player and the platform.
ManagedBoolean Application_get_isPlaying();
ManagedBoolean Application_get_isEditor();
ManagedBoolean Application_get_isWebPlayer();
int Application_get_platform();
ManagedBoolean Application_get_runInBackground();
void Application_set_runInBackground(ManagedBoolean value);
int Application_get_targetFrameRate();
void Application_set_targetFrameRate(int rate);
int Application_get_systemLanguage();
int Application_get_internetReachability();
// The shell's screenshot request (it refuses names that are not plain file names).
void Application_CaptureScreenshot(MonoString* fileName, int superSize);
// 0 ends the process by SIGSEGV, 1 logs a fatal error, 2 aborts; others do nothing.
void Application_CommitSuicide(int mode);
MonoString* Application_get_vezerVersion();
int Application_GetBuildVezerVersion();
int Application_GetNumericVezerVersion(MonoString* version);
ManagedBoolean Application_get_webSecurityEnabled();
MonoString* Application_get_webSecurityHostUrl();
MonoString* Application_get_srcValue();
MonoString* Application_get_absoluteURL();
MonoString* Application_get_dataPath();
MonoString* Application_get_streamingAssetsPath();
MonoString* Application_get_persistentDataPath();
MonoString* Application_get_temporaryCachePath();
// Logs "External Call: <text>" as a plain log line.
void Application_Internal_ExternalCall(MonoString* script);
int Application_get_backgroundLoadingPriority();
void Application_set_backgroundLoadingPriority(int priority);
MonoObject* Application_RequestUserAuthorization(int mode);
