#include "Runtime/ExportGenerated/ObjectBindings.h"

#include "Runtime/Scripting/ManagedWrappers.h"

bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs) { return CompareBaseObjects(lhs, rhs); }
