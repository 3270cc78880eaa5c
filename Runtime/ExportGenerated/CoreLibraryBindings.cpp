#include "Runtime/ExportGenerated/CoreLibraryBindings.h"

#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"

MonoString* Environment_get_EmbeddingHostName()
{
    // Kept by a collection handle for the life of the runtime; main thread (the first caller).
    static uint32_t handle = 0;
    if (handle == 0)
        handle = NewPinnedGCHandle(reinterpret_cast<MonoObject*>(NewManagedString("mono")));
    return reinterpret_cast<MonoString*>(GCHandleTarget(handle));
}

void VezerLogWriter_WriteStringToVezerLog(MonoString* text)
{
    if (text == nullptr)
        return;
    ConsolePrintf("%s", ManagedStringToStdString(text).c_str());
}

namespace
{
bool Environment_get_SocketSecurityEnabled() { return MonoGetSocketSecurityEnabled(); }

const InternalCallEntry kCoreLibraryCallEntries[] = {
    // System.Environment (a corlib member this engine answers; stock class libraries never ask)
    {"System.Environment::get_SocketSecurityEnabled", VEZER_ICALL(Environment_get_SocketSecurityEnabled)},
    {"System.Environment::get_EmbeddingHostName", VEZER_ICALL(Environment_get_EmbeddingHostName)},

    // System.IO.VezerLogWriter (declared in VezerEngine.dll)
    {"System.IO.VezerLogWriter::WriteStringToVezerLog", VEZER_ICALL(VezerLogWriter_WriteStringToVezerLog)},
};
} // namespace

const InternalCallTable kCoreLibraryInternalCalls = kCoreLibraryCallEntries;
