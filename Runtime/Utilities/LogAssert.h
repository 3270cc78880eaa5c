#pragma once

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

void LogString(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID, int identifier = 0);

// Engine messages pass an empty file name and the line of the call.
#define ErrorString(message) LogString((message), 0, "", __LINE__, kLogError, 0)
#define ErrorStringObject(message, instanceID) LogString((message), 0, "", __LINE__, kLogError, (instanceID))
#define WarningString(message) LogString((message), 0, "", __LINE__, kLogScriptingWarning, 0)
#define WarningStringObject(message, instanceID) LogString((message), 0, "", __LINE__, kLogScriptingWarning, (instanceID))
#define LogStringMsg(message) LogString((message), 0, "", __LINE__, kLogLog, 0)
#define AssertString(message) LogString((message), 0, "", __LINE__, kLogAssert, 0)
