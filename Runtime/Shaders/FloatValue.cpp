#include "Runtime/Shaders/FloatValue.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ShaderScript
{
float FloatValue::Resolve(const PropertySheet* sheet) const
{
    if (!name.IsValid())
        return value;
    float result = 0.0f;
    (sheet != nullptr ? *sheet : GetGlobalProperties()).GetFloat(name, result);
    return result;
}
} // namespace ShaderScript
