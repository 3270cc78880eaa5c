#include "Runtime/Shaders/VectorValue.h"

#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>

namespace ShaderScript
{
void VectorValue::Resolve(float out[4], const PropertySheet* sheet) const
{
    if (!name.IsValid())
    {
        std::memcpy(out, value, sizeof(value));
        return;
    }
    (sheet != nullptr ? *sheet : GetGlobalProperties()).GetVector(name, out);
}
} // namespace ShaderScript
