#include "Runtime/ExportGenerated/CoreLibraryBindings.h"

#include <cstdio>
#include <string>

#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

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
    const std::string utf8 = ManagedStringToStdString(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}
