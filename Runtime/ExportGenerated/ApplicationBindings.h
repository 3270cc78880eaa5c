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
