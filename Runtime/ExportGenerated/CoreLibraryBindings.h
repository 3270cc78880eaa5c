#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Members of the core library that this engine answers. Stock class libraries never call the last
// two; they are registered for class libraries built for the engine.

// The embedding host's name, "mono": one managed string made on first use and kept.
MonoString* Environment_get_EmbeddingHostName();
// The text as UTF-8, verbatim (no formatting, no line end), through the console print; null is
// ignored.
void VezerLogWriter_WriteStringToVezerLog(MonoString* text);
