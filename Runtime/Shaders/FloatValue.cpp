/*
 * Resolves a named float by dereferencing what LookupFloat finds for it.
 */
#include "Runtime/Shaders/FloatValue.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ShaderScript
{
float FloatValue::ResolveReference(const PropertySheet* sheet) const { return *LookupFloat(sheet, name); }
} // namespace ShaderScript
