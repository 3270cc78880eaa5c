#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

// Turns a managed exception into one log entry (mode 0x20104, the exception kind) whose message is
// "<prefix><Type>: <message>", whose texts are the exception's stack trace, and whose file and line
// are the script location the trace names (ParseStackTraceLocation). Without a scripting manager or
// its StackTraceUtility helpers the prefix alone is logged, without a trace. Main thread or
// attached threads.
void LogManagedException(MonoObject* exception, int contextInstanceID, const std::string& prefix = std::string());

// Picks the file and line of a trace's frames "... (at <file>:<line>)": the first frame's, unless
// its file is absolute and outside the current directory, in which case the first later frame with
// a relative file. Backslashes in the file become "/". Leaves both untouched when the trace has no
// location. The answer says whether a later frame was searched; callers read file and line.
bool ParseStackTraceLocation(const std::string& trace, int& line, std::string& file);

// Passes the trace through StackTraceUtility.PostprocessStacktrace (engine frames stripped) into
// output; output stays as it was without a scripting manager or the method, or when it fails.
void PostprocessManagedStackTrace(const std::string& trace, std::string& output);
