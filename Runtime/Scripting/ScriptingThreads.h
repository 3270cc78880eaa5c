#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Native threads other than the main thread attach themselves to the runtime before they touch
// managed objects, and detach when done. Attachments of one thread nest: the runtime attach happens
// on the first, the detach on the last. Any thread.

// The calling thread's runtime thread (attached on the first call); never null once the runtime
// has started.
MonoThread* AttachScriptingThread(MonoDomain* domain);
// Counts one attachment off and detaches at zero; false when the thread held no attachment.
bool DetachScriptingThread();
// The sound layer's threads call scripts: attaches any thread but the main one; true when it did
// (the caller detaches then).
bool AttachScriptingThreadUnlessMain(MonoDomain* domain);
