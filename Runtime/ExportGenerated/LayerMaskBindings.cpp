/*
 * Translates between layer numbers and layer names for scripts: each function hands its argument
 * to the tag manager's lookup, converting the string where it crosses the managed boundary, and
 * the table publishes both under their script names.
 */
#include "Runtime/ExportGenerated/LayerMaskBindings.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"

MonoString* LayerMask_LayerToName(int layer) { return NewManagedStringFromStdString(NameOfLayer(layer)); }
int LayerMask_NameToLayer(MonoString* layerName) { return LayerFromName(ManagedStringToStdString(layerName)); }

namespace
{
const InternalCallEntry kLayerMaskCallEntries[] = {
    // VezerEngine.LayerMask
    {"VezerEngine.LayerMask::LayerToName", VEZER_ICALL(LayerMask_LayerToName)},
    {"VezerEngine.LayerMask::NameToLayer", VEZER_ICALL(LayerMask_NameToLayer)},
};
} // namespace

const InternalCallTable kLayerMaskInternalCalls = kLayerMaskCallEntries;
