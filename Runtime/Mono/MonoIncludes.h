#pragma once

// The runtime's own headers, for the scripting host's sources only (Runtime/Mono,
// Runtime/Scripting, Runtime/ExportGenerated and their tests). Other engine code sees the runtime
// through Runtime/Scripting/ScriptingTypes.h.
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/threads.h>

#include "Runtime/Scripting/ScriptingTypes.h"
