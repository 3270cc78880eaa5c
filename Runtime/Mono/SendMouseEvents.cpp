/*
 * Passes the GUI's mouse-use flag to the managed mouse-event method, one invocation per call.
 */
#include "Runtime/Mono/SendMouseEvents.h"

#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"

void SendMouseEventsToScripts(bool mouseUsedByGUI)
{
    ScriptingManager* manager = GetScriptingManager();
    // A missing manager and a missing method both end as null, so one check covers them.
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().doSendMouseEvents : nullptr;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddInt(mouseUsedByGUI ? 1 : 0);
    invocation.AddInt(1);
    invocation.AdjustArgumentCount();
    invocation.InvokeDiscardingException();
}
