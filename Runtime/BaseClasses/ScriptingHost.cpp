/*
 * Keeps a non-owning pointer to the installed scripting host, with a default instance as fallback.
 */
#include "Runtime/BaseClasses/ScriptingHost.h"

namespace
{
ScriptingHost gNoScripts;
ScriptingHost* gHost = nullptr;
}

ScriptingHost& GetScriptingHost() { return gHost != nullptr ? *gHost : gNoScripts; }
void SetScriptingHost(ScriptingHost* host) { gHost = host; }
ScriptingHost* GetInstalledScriptingHost() { return gHost; }
