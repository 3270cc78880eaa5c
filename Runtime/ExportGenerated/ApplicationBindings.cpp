#include "Runtime/ExportGenerated/ApplicationBindings.h"

#include <atomic>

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
