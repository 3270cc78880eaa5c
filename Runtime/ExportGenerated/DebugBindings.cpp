#include "Runtime/ExportGenerated/DebugBindings.h"

#include <cstdlib>
#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"

void Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    const int mode = level == 0 ? 0x4400 : level == 1 ? 0x4200 : 0x4100;
    constexpr const char* kFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/VezerEngineDebug";
    const int instanceID = ManagedWrapperInstanceID(context);
    // A short ASCII message is narrowed on the stack; any other is converted.
    char local[512];
    const int length = ManagedAsciiStringToBuffer(message, local, int(sizeof(local)) - 1);
    if (length >= 0)
    {
        local[length] = '\0';
        LogString(local, 0, kFile, 54, mode, instanceID, 0);
        return;
    }
    const std::string text = ManagedStringToStdString(message);
    LogString(text.c_str(), 0, kFile, 54, mode, instanceID, 0);
}

void Debug_Internal_LogException(MonoObject* exception, MonoObject* context)
{
    LogManagedException(exception, ManagedWrapperInstanceID(context));
}

void Debug_INTERNAL_CALL_DrawLine(const void*, const void*, const void*, float, ManagedBoolean) {}

ManagedBoolean Debug_get_isDebugBuild()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return buildSettings != nullptr && buildSettings->isDebugBuild ? 1 : 0;
}

void Debug_OpenConsoleFile() { DebugOpenConsoleFile(); }

void UnhandledExceptionHandler_HandleUnhandledException(MonoObject*, MonoObject* arguments)
{
    if (!CurrentThread::IsMainThread())
    {
        // The thread ends after this (the runtime's legacy policy); its exception is logged as
        // the main thread's script exceptions are.
        MonoObject* exception = nullptr;
        if (arguments != nullptr)
            if (MonoProperty* property = mono_class_get_property_from_name(mono_object_get_class(arguments), "ExceptionObject"))
                exception = mono_property_get_value(property, arguments, nullptr, nullptr);
        if (exception != nullptr)
            LogManagedException(exception, 0);
        return;
    }
    if (ApplicationShell* shell = GetApplicationShell())
        shell->TrapUnhandledException();
    std::abort();
}

namespace
{
const InternalCallEntry kDebugCallEntries[] = {
    // VezerEngine.Debug
    {"VezerEngine.Debug::Internal_Log", VEZER_ICALL(Debug_Internal_Log)},
    {"VezerEngine.Debug::Internal_LogException", VEZER_ICALL(Debug_Internal_LogException)},
    {"VezerEngine.Debug::INTERNAL_CALL_DrawLine", VEZER_ICALL(Debug_INTERNAL_CALL_DrawLine)},
    {"VezerEngine.Debug::get_isDebugBuild", VEZER_ICALL(Debug_get_isDebugBuild)},
    {"VezerEngine.Debug::OpenConsoleFile", VEZER_ICALL(Debug_OpenConsoleFile)},

    // VezerEngine.UnhandledExceptionHandler
    {"VezerEngine.UnhandledExceptionHandler::HandleUnhandledException", VEZER_ICALL(UnhandledExceptionHandler_HandleUnhandledException)},
};
} // namespace

const InternalCallTable kDebugInternalCalls = kDebugCallEntries;
