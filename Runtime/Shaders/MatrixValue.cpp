/*
 * Yields the matrix's own floats or a pointer to the referenced property's storage, without
 * copying either.
 */
#include "Runtime/Shaders/MatrixValue.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ShaderScript
{
const float* MatrixValue::Resolve(const PropertySheet* sheet) const
{
    if (!name.IsValid())
        return value;
    int count = 0;
    return GetValueProperty(sheet, name, 16, count);
}
} // namespace ShaderScript
