#include "Runtime/Scripting/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
MonoVTable* const* gClassVTables = nullptr;
size_t gClassVTableCount = 0;

void FormatMessage(char (&buffer)[kScriptExceptionMessageSize], const char* format, va_list args)
{
    // vsnprintf cuts a longer text to size - 1 bytes and terminates it.
    std::vsnprintf(buffer, sizeof(buffer), format != nullptr ? format : "", args);
}

// The class must have a parameterless constructor, which the runtime runs before it sets the
// message. Without the class (no engine assembly yet) a plain System.Exception carries the message,
// so the script still stops at the failed call.
void RaiseOfClass(MonoClass* klass, const char* message)
{
    if (klass == nullptr)
        klass = mono_class_from_name(mono_get_corlib(), "System", "Exception");
    MonoException* exception =
        mono_exception_from_name_msg(mono_class_get_image(klass), mono_class_get_namespace(klass), mono_class_get_name(klass), message);
    RaiseManagedException(exception);
}

void RaiseInCorlib(const char* nameSpace, const char* className, const char* message)
{
    RaiseOfClass(mono_class_from_name(mono_get_corlib(), nameSpace, className), message);
}

void RaiseInCorlibV(const char* nameSpace, const char* className, const char* format, va_list args)
{
    char message[kScriptExceptionMessageSize];
    FormatMessage(message, format, args);
    RaiseInCorlib(nameSpace, className, message);
}
}

void RaiseManagedException(MonoException* exception)
{
    if (exception != nullptr)
        mono_runtime_set_pending_exception(exception, 1);
}

void RaiseScriptException(const char* nameSpace, const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV(nameSpace, className, format, args);
    va_end(args);
}

void RaiseSystemException(const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV("System", className, format, args);
    va_end(args);
}

void RaiseVezerException(const char* format, ...)
{
    char message[kScriptExceptionMessageSize];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);
    // The engine's scripting assembly is the first script image the type provider searches after
    // the core library, which has no class of that name.
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetTypeRegistry().FindScriptClassByNames("VezerEngine", "VezerException") : nullptr;
    RaiseOfClass(klass, message);
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV("System", "IndexOutOfRangeException", format, args);
    va_end(args);
}

void RaiseNullReferenceException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV("System", "NullReferenceException", format, args);
    va_end(args);
}

void RaiseArgumentException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV("System", "ArgumentException", format, args);
    va_end(args);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseInCorlibV("System.Security", "SecurityException", format, args);
    va_end(args);
}

void RaiseEmptyNullReferenceException() { RaiseInCorlib("System", "NullReferenceException", ""); }

MonoObject* NewManagedWrapperForClassID(int classID)
{
    if (classID < 0 || size_t(classID) >= gClassVTableCount || gClassVTables == nullptr)
        return nullptr;
    MonoVTable* vtable = gClassVTables[classID];
    return vtable != nullptr ? mono_object_new_specific(vtable) : nullptr;
}

void PublishManagedClassVTables(MonoVTable* const* vtables, size_t count)
{
    gClassVTables = count != 0 ? vtables : nullptr;
    gClassVTableCount = vtables != nullptr ? count : 0;
}
