/*
 * Logs a managed exception: LogManagedException has a managed helper split the exception into
 * message and stack trace, PostprocessManagedStackTrace cleans the trace, and
 * ParseStackTraceLocation takes the file and line from the cleaned text. The order matters, since
 * the location is sought in the processed trace and not in the raw one. No state is kept between
 * calls; results come back through reference parameters, which keep the caller's defaults when a
 * step yields nothing.
 */
#include "Runtime/Scripting/ManagedExceptionLog.h"

#include <cstdlib>

#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
constexpr int kManagedExceptionLogMode = 0x20104;

const char kLocationStart[] = "(at ";
// sizeof counts the closing NUL, so the length is 5 - 1 = 4.
constexpr size_t kLocationStartLength = sizeof(kLocationStart) - 1;

// One frame's location starting at the "(at " at position start; false when no ":" follows.
bool ParseFrameAt(const std::string& trace, size_t start, std::string& file, int& line, size_t& colon)
{
    const size_t fileStart = start + kLocationStartLength;
    // For "Foo () (at Assets/A.cs:12)" start is 7, the file begins at 11 and the colon is at 22;
    // atoi then reads 12 and stops at the bracket.
    colon = trace.find(':', fileStart);
    if (colon == std::string::npos)
        return false;
    file = trace.substr(fileStart, colon - fileStart);
    for (char& c : file)
    {
        if (c == '\\')
            c = '/';
    }
    line = std::atoi(trace.c_str() + colon + 1);
    return true;
}

bool IsAbsolute(const std::string& file) { return !file.empty() && file[0] == '/'; }

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // An empty prefix matches nothing, so an empty current directory does not make each file look
    // local.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}
}

bool ParseStackTraceLocation(const std::string& trace, int& line, std::string& file)
{
    const size_t first = trace.find(kLocationStart);
    if (first == std::string::npos)
        return false;
    size_t colon = 0;
    std::string parsedFile;
    int parsedLine = 0;
    if (!ParseFrameAt(trace, first, parsedFile, parsedLine, colon))
        return false;
    // The first frame goes out before the search below, so it remains the answer when no later
    // frame has a relative file.
    file = parsedFile;
    line = parsedLine;

    if (StartsWith(file, GetCurrentDirectory()) || !IsAbsolute(file))
        return false;

    for (size_t next = trace.find(kLocationStart, colon); next != std::string::npos; next = trace.find(kLocationStart, colon))
    {
        if (!ParseFrameAt(trace, next, parsedFile, parsedLine, colon))
            break;
        if (!IsAbsolute(parsedFile))
        {
            file = parsedFile;
            line = parsedLine;
            break;
        }
    }
    return true;
}

void PostprocessManagedStackTrace(const std::string& trace, std::string& output)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* method = manager != nullptr ? manager->GetWellKnownClasses().postprocessStacktrace : nullptr;
    if (method == nullptr)
        return;
    MonoObject* result = nullptr;
    MonoObject* exception = nullptr;
    if (!MonoIsCurrentThreadAttached())
        ErrorString("Thread is not attached to scripting runtime");
    else
    {
        MonoBoolean strip = 1;
        // The runtime takes reference arguments as the object pointer itself and value types by
        // address, hence strip's address.
        void* args[] = {NewManagedStringFromStdString(trace), &strip};
        result = mono_runtime_invoke(method->monoMethod, nullptr, args, &exception);
    }
    if (exception != nullptr)
    {
        ConsolePrintf("Failed to postprocess stacktrace\n");
        return;
    }
    output = ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
}

void LogManagedException(MonoObject* exception, int contextInstanceID, const std::string& prefix)
{
    MonoString* message = nullptr;
    MonoString* stackTrace = nullptr;

    ScriptingManager* manager = GetScriptingManager();
    ScriptingMethod* extract = manager != nullptr ? manager->GetWellKnownClasses().extractStringFromExceptionInternal : nullptr;
    if (extract != nullptr)
    {
        // The helper fills both strings through their addresses; they stay null when it is not
        // called.
        void* args[] = {exception, &message, &stackTrace};
        MonoObject* nested = nullptr;
        mono_runtime_invoke(extract->monoMethod, nullptr, args, &nested);
        if (nested != nullptr)
        {
            std::string text = "Couldn't extract exception string from exception (another exception of class '";
            text += mono_class_get_name(mono_object_get_class(nested));
            text += "' was thrown while processing the stack trace)";
            ErrorString(text.c_str());
            return;
        }
    }

    std::string messageText = message != nullptr ? ManagedStringToStdString(message) : std::string();
    if (!prefix.empty())
        messageText = prefix + messageText;

    std::string file;
    int line = -1;
    std::string rawTrace;
    std::string processedTrace;
    if (stackTrace != nullptr)
    {
        rawTrace = ManagedStringToStdString(stackTrace);
        if (!rawTrace.empty())
        {
            // If postprocessing leaves the text empty, no location is found, and the entry keeps
            // line -1 and an empty file.
            PostprocessManagedStackTrace(rawTrace, processedTrace);
            ParseStackTraceLocation(processedTrace, line, file);
        }
    }

    // A null raw trace means the exception gave none, as distinct from an empty string.
    WriteLogEntry(messageText.c_str(), processedTrace.c_str(), stackTrace != nullptr ? rawTrace.c_str() : nullptr, 0, file.c_str(), line,
                  kManagedExceptionLogMode, contextInstanceID, 0);
}
