#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.LayerMask: the tag manager's layer names.
MonoString* LayerMask_LayerToName(int layer);
int LayerMask_NameToLayer(MonoString* layerName);
