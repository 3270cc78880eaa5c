#pragma once

#include <cstddef>

// Internal calls: native functions that managed members declared "extern" with the internal-call
// attribute reach by name. A name is the managed class's full name, "::", then the member name
// ("VezerEngine.Object::CompareBaseObjectsInternal"); struct arguments pass through members named
// "INTERNAL_CALL_...", struct results through "INTERNAL_get_..." and "INTERNAL_set_...".

struct InternalCallEntry
{
    const char* name;
    const void* function;
};

// Registers each entry with the runtime. Before the first call of any registered member.
void RegisterInternalCallTable(const InternalCallEntry* entries, size_t count);
template<size_t N>
void RegisterInternalCallTable(const InternalCallEntry (&entries)[N])
{
    RegisterInternalCallTable(entries, N);
}

// The engine's table, grouped by managed class.
const InternalCallEntry* GetKeptInternalCalls(size_t& count);
// Registers the engine's table; once, during the runtime start-up.
void RegisterKeptInternalCalls();
// What the runtime start-up calls: the engine's whole table (nothing is stripped in this player).
void RegisterStrippedInternalCalls();
