#include "Runtime/ExportGenerated/LayerMaskBindings.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Scripting/ManagedStrings.h"

MonoString* LayerMask_LayerToName(int layer) { return NewManagedStringFromStdString(NameOfLayer(layer)); }
int LayerMask_NameToLayer(MonoString* layerName) { return LayerFromName(ManagedStringToStdString(layerName)); }
