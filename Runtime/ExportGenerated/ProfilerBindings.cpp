/*
 * Answers the managed profiler interface in a build without a profiler. Switches read as off and
 * setters only log an error, while sampling calls do nothing. Just the three memory totals carry
 * real figures, taken from the memory manager and limited to 32 bits.
 */
#include "Runtime/ExportGenerated/ProfilerBindings.h"

#include <cstddef>
#include <cstdint>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// The setters' one message, at the lines the script bindings report it from.
void LogNotSupported(int line) { LogString("Profiler is not supported in this build", 0, "", line, kLogError, 0); }

// Caps a byte count at the largest 32-bit value. For 5368709120 bytes (5 GiB) it returns
// 4294967295, where a plain cast would wrap round to 1073741824 and look like 1 GiB.
uint32_t Saturated(size_t bytes) { return bytes > UINT32_MAX ? UINT32_MAX : uint32_t(bytes); }
} // namespace

ManagedBoolean Profiler_get_supported() { return false; }
ManagedBoolean Profiler_get_enabled() { return false; }
// The argument is ignored, so the getter still returns false after a call with true.
void Profiler_set_enabled(ManagedBoolean) { LogNotSupported(2139); }
ManagedBoolean Profiler_get_enableBinaryLog() { return false; }
void Profiler_set_enableBinaryLog(ManagedBoolean) { LogNotSupported(2112); }
// A null string, not an empty one: there is no log file.
MonoString* Profiler_get_logFile() { return nullptr; }
void Profiler_set_logFile(MonoString*) { LogNotSupported(2085); }
// This and the three sampling calls below do nothing and, unlike the setters, log nothing, so code
// that samples often does not fill the log. Begin and end calls need not balance here.
void Profiler_AddFramesFromFile(MonoString*) {}
void Profiler_BeginSample(MonoString*, MonoObject*) {}
void Profiler_BeginSampleOnly(MonoString*) {}
void Profiler_EndSample() {}
// Zero here and in the next three functions means not measured, not that no memory is in use.
uint32_t Profiler_get_usedHeapSize() { return 0; }
int Profiler_GetRuntimeMemorySize(MonoObject*) { return 0; }
uint32_t Profiler_GetMonoHeapSize() { return 0; }
uint32_t Profiler_GetMonoUsedSize() { return 0; }
// The memory manager counts in size_t, which can exceed the unsigned 32-bit result, so all three
// totals pass through Saturated.
uint32_t Profiler_GetTotalAllocatedMemory() { return Saturated(GetTotalAllocatedMemory()); }
uint32_t Profiler_GetTotalUnusedReservedMemory() { return Saturated(GetTotalUnusedReservedMemory()); }
uint32_t Profiler_GetTotalReservedMemory() { return Saturated(GetTotalReservedMemory()); }

namespace
{
// The functions that do nothing are listed too, so managed code calling them still finds a native
// function.
const InternalCallEntry kProfilerCallEntries[] = {
    // VezerEngine.Profiler
    {"VezerEngine.Profiler::get_supported", VEZER_ICALL(Profiler_get_supported)},
    {"VezerEngine.Profiler::get_logFile", VEZER_ICALL(Profiler_get_logFile)},
    {"VezerEngine.Profiler::set_logFile", VEZER_ICALL(Profiler_set_logFile)},
    {"VezerEngine.Profiler::get_enableBinaryLog", VEZER_ICALL(Profiler_get_enableBinaryLog)},
    {"VezerEngine.Profiler::set_enableBinaryLog", VEZER_ICALL(Profiler_set_enableBinaryLog)},
    {"VezerEngine.Profiler::get_enabled", VEZER_ICALL(Profiler_get_enabled)},
    {"VezerEngine.Profiler::set_enabled", VEZER_ICALL(Profiler_set_enabled)},
    {"VezerEngine.Profiler::AddFramesFromFile", VEZER_ICALL(Profiler_AddFramesFromFile)},
    {"VezerEngine.Profiler::BeginSample", VEZER_ICALL(Profiler_BeginSample)},
    {"VezerEngine.Profiler::BeginSampleOnly", VEZER_ICALL(Profiler_BeginSampleOnly)},
    {"VezerEngine.Profiler::EndSample", VEZER_ICALL(Profiler_EndSample)},
    {"VezerEngine.Profiler::get_usedHeapSize", VEZER_ICALL(Profiler_get_usedHeapSize)},
    {"VezerEngine.Profiler::GetRuntimeMemorySize", VEZER_ICALL(Profiler_GetRuntimeMemorySize)},
    {"VezerEngine.Profiler::GetMonoHeapSize", VEZER_ICALL(Profiler_GetMonoHeapSize)},
    {"VezerEngine.Profiler::GetMonoUsedSize", VEZER_ICALL(Profiler_GetMonoUsedSize)},
    {"VezerEngine.Profiler::GetTotalAllocatedMemory", VEZER_ICALL(Profiler_GetTotalAllocatedMemory)},
    {"VezerEngine.Profiler::GetTotalUnusedReservedMemory", VEZER_ICALL(Profiler_GetTotalUnusedReservedMemory)},
    {"VezerEngine.Profiler::GetTotalReservedMemory", VEZER_ICALL(Profiler_GetTotalReservedMemory)},
};
} // namespace

// Offers the private array above to code outside this source file.
const InternalCallTable kProfilerInternalCalls = kProfilerCallEntries;
