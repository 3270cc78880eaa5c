#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The natives of VezerEngine.Profiler. The profiler is not built into this player: the flags read
// false, the log file null, the setters log "Profiler is not supported in this build" and change
// nothing, sampling does nothing and the script memory figures are 0. The three totals are the
// engine memory manager's (bytes, saturated at 2^32 - 1, the width scripts read them in).
ManagedBoolean Profiler_get_supported();
ManagedBoolean Profiler_get_enabled();
void Profiler_set_enabled(ManagedBoolean enabled);
ManagedBoolean Profiler_get_enableBinaryLog();
void Profiler_set_enableBinaryLog(ManagedBoolean enabled);
MonoString* Profiler_get_logFile();
void Profiler_set_logFile(MonoString* file);
void Profiler_AddFramesFromFile(MonoString* file);
void Profiler_BeginSample(MonoString* name, MonoObject* targetObject);
void Profiler_BeginSampleOnly(MonoString* name);
void Profiler_EndSample();
uint32_t Profiler_get_usedHeapSize();
int Profiler_GetRuntimeMemorySize(MonoObject* object);
uint32_t Profiler_GetMonoHeapSize();
uint32_t Profiler_GetMonoUsedSize();
uint32_t Profiler_GetTotalAllocatedMemory();
uint32_t Profiler_GetTotalUnusedReservedMemory();
uint32_t Profiler_GetTotalReservedMemory();
