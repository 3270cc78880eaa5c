#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct SubstanceInput;

// Fills a managed VezerEngine.ProceduralPropertyDescription from a procedural material's input:
// the three strings, the type number, whether the input has a range (flag 0x10 alone decides),
// minimum, maximum, step and a new array of the enumeration labels in stored order (empty when
// there are none). Raises nothing; a null record is left alone. Main thread or an attached thread.
void ConvertProceduralPropertyDescription(const SubstanceInput& input, MonoObject* description);
