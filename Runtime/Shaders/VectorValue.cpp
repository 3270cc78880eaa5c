/*
 * Resolves a vector value that holds references: a valid name for the whole vector wins, otherwise
 * constants and float properties mix component by component.
 */
#include "Runtime/Shaders/VectorValue.h"

#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>

namespace ShaderScript
{
void VectorValue::ResolveReferences(float out[4], const PropertySheet* sheet) const
{
    if (name.IsValid())
    {
        std::memcpy(out, LookupVector(sheet, name), sizeof(float) * 4);
        return;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = componentNames[i].IsValid() ? *LookupFloat(sheet, componentNames[i]) : value[i];
}
} // namespace ShaderScript
