#pragma once

#include <cstddef>

struct InternalCallEntry;

// The internal calls of the script host's managed classes (MonoBehaviour's coroutines, Coroutine,
// TextAsset, Debug and Time), grouped by managed class.
const InternalCallEntry* GetScriptHostInternalCalls(size_t& count);
