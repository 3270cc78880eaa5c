#include "Runtime/ExportGenerated/InternalCalls.h"

#include "Runtime/ExportGenerated/CoreLibraryBindings.h"
#include "Runtime/ExportGenerated/ObjectBindings.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"

namespace
{
bool Environment_get_SocketSecurityEnabled() { return MonoGetSocketSecurityEnabled(); }

#define VEZER_ICALL(function) reinterpret_cast<const void*>(&function)

// One run per managed class, in the order of the classes.
const InternalCallEntry kKeptInternalCalls[] = {
    // System.Environment (a corlib member this engine answers; stock class libraries never ask)
    {"System.Environment::get_SocketSecurityEnabled", VEZER_ICALL(Environment_get_SocketSecurityEnabled)},
    {"System.Environment::get_EmbeddingHostName", VEZER_ICALL(Environment_get_EmbeddingHostName)},

    // System.IO.VezerLogWriter (a core-library class of class libraries built for this engine)
    {"System.IO.VezerLogWriter::WriteStringToVezerLog", VEZER_ICALL(VezerLogWriter_WriteStringToVezerLog)},

    // VezerEngine.Object
    {"VezerEngine.Object::CompareBaseObjectsInternal", VEZER_ICALL(Object_CompareBaseObjectsInternal)},

    // VezerEngine.AnimationCurve
    {"VezerEngine.AnimationCurve::Init", VEZER_ICALL(AnimationCurve_Init)},
    {"VezerEngine.AnimationCurve::Cleanup", VEZER_ICALL(AnimationCurve_Cleanup)},

    // VezerEngine.Gradient
    {"VezerEngine.Gradient::Init", VEZER_ICALL(Gradient_Init)},
    {"VezerEngine.Gradient::Cleanup", VEZER_ICALL(Gradient_Cleanup)},

    // VezerEngine.RectOffset
    {"VezerEngine.RectOffset::Init", VEZER_ICALL(RectOffset_Init)},
    {"VezerEngine.RectOffset::Cleanup", VEZER_ICALL(RectOffset_Cleanup)},

    // VezerEngine.GUIStyle
    {"VezerEngine.GUIStyle::Init", VEZER_ICALL(GUIStyle_Init)},
    {"VezerEngine.GUIStyle::Cleanup", VEZER_ICALL(GUIStyle_Cleanup)},
};

#undef VEZER_ICALL
}

void RegisterInternalCallTable(const InternalCallEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        mono_add_internal_call(entries[i].name, entries[i].function);
}

const InternalCallEntry* GetKeptInternalCalls(size_t& count)
{
    count = sizeof(kKeptInternalCalls) / sizeof(kKeptInternalCalls[0]);
    return kKeptInternalCalls;
}

void RegisterKeptInternalCalls() { RegisterInternalCallTable(kKeptInternalCalls); }

void RegisterStrippedInternalCalls() { RegisterKeptInternalCalls(); }
