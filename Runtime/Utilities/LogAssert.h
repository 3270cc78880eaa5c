#pragma once

#include <cstdarg>
#include <iosfwd>

// The one logging entry of the engine. Mode flags classify a message (error, warning, log, ...);
// the console line carries the file and line given here.
enum LogMessageFlags
{
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogLog = 0x4,
    kLogFatal = 0x10,
    kLogAssetImportError = 0x40,
    kLogAssetImportWarning = 0x80,
    kLogScriptingError = 0x100,
    kLogScriptingWarning = 0x200,
    kLogScriptingLog = 0x400,
    kLogScriptCompileError = 0x800,
    kLogScriptCompileWarning = 0x1000,
    kLogStickyError = 0x2000,
    kLogMayIgnoreLineNumber = 0x4000,
    kLogReportBug = 0x8000,
    kLogScriptingException = 0x20000,
    kLogGraphCompileError = 0x100000,
};

// What the script layer sees of a message.
enum LogType
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// The tag the console printer hands to its hook.
enum ConsolePrintKind
{
    kConsolePrintError = 0,
    kConsolePrintAssert = 1,
    kConsolePrintWarning = 2,
    kConsolePrintLog = 3,
    kConsolePrintPlain = 5,
};

// The two classifications of mode flags differ on purpose: 0x804 is an error to the log handler
// but prints as a log line.
LogType LogTypeFromMode(int mode);
ConsolePrintKind ConsolePrintKindFromMode(int mode);

// Classifies, hands the message to the log handler and prints it as
// "<message> \n(Filename: <file> Line: <line>)\n\n" (with "Error: <n> " before the file name when
// errorNumber is not 0). file may be empty; instanceID is the object the message is about, 0 none.
void LogString(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID, int identifier = 0);

// The formatter below LogString. secondText null means the console shows the message alone (and
// takes the one-line layout when the message has no line break). Messages logged on a thread
// that is already inside WriteLogEntry (from the handler, the console hook or a listener) are dropped.
void WriteLogEntry(const char* message, const char* stackTrace, const char* secondText, int errorNumber,
                   const char* file, int line, int mode, int instanceID, int identifier);

// Console output. Every print goes to the console print hook (if any), then to standard output,
// flushed. ConsolePrintf prints with kind 5 (plain), the others with the kind of their name.
void ConsoleVPrintf(int kind, const char* format, va_list args);
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints text one line per ConsolePrintf("%s\n"), line breaks (CR, LF, runs of them) ending lines
// and lines longer than width (1,023 for -1) continued on the next printed line.
void PrintLongText(const char* text, int width = -1);

// Hooks. They are plain process-wide pointers, meant to be set on the main thread.
typedef void (*ConsolePrintHook)(int kind, const char* format, va_list args);
void SetConsolePrintHook(ConsolePrintHook hook);

// The script-facing handler; called on the main thread only unless callableFromAnyThread.
typedef void (*LogEntryHandler)(const char* message, const char* stackTrace, int logType);
void SetLogHandler(LogEntryHandler handler, bool callableFromAnyThread);

// May rewrite the message, both stack-trace texts, the file and the line before LogString writes.
typedef void (*LogPreprocessHook)(std::string& message, std::string& stackTrace, std::string& secondText,
                                  int errorNumber, std::string& file, int& line, int mode, int instanceID);
void SetLogPreprocessHook(LogPreprocessHook hook);

// Listeners receive (log type, format, arguments) for every message written.
typedef void (*LogListener)(int logType, const char* format, va_list args);
void AddLogListener(LogListener listener);
void RemoveLogListener(LogListener listener);
void ClearLogListeners();

// Empty on this platform: the console is standard output.
std::string GetConsoleLogPath();

// Engine messages pass an empty file name and the line of the call.
#define ErrorString(message) LogString((message), 0, "", __LINE__, kLogError, 0)
#define ErrorStringObject(message, instanceID) LogString((message), 0, "", __LINE__, kLogError, (instanceID))
#define WarningString(message) LogString((message), 0, "", __LINE__, kLogScriptingWarning, 0)
#define WarningStringObject(message, instanceID) LogString((message), 0, "", __LINE__, kLogScriptingWarning, (instanceID))
#define LogStringMsg(message) LogString((message), 0, "", __LINE__, kLogLog, 0)
#define AssertString(message) LogString((message), 0, "", __LINE__, kLogAssert, 0)
