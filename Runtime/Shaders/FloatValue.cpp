#include "Runtime/Shaders/FloatValue.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ShaderScript
{
float FloatValue::Resolve(const PropertySheet* sheet) const
{
    return name.IsValid() ? *LookupFloat(sheet, name) : value;
}
} // namespace ShaderScript
