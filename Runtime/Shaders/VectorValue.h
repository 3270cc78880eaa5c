#pragma once

// A four-component value of a shader pass: all four from one vector property, or each component
// its own constant or float property; resolved against the pass's sheet and then the global sheet.

#include <cstring>

#include "Runtime/Shaders/FastPropertyName.h"

class PropertySheet;

namespace ShaderScript
{
struct VectorValue
{
    float value[4] = {};
    FastPropertyName name; // valid: the whole vector is read from the sheet
    FastPropertyName componentNames[4]; // valid: that component is a float property

    // sheet null: the global sheet. A reference without a value gives zeros.
    void Resolve(float out[4], const PropertySheet* sheet) const
    {
        if (IsConstant())
            std::memcpy(out, value, sizeof(value));
        else
            ResolveReferences(out, sheet);
    }
    // The four floats: the value's own when they are constants, else resolved into scratch.
    const float* Get(float scratch[4], const PropertySheet* sheet) const
    {
        if (IsConstant())
            return value;
        ResolveReferences(scratch, sheet);
        return scratch;
    }
    // No name is -1 (all bits set): the five only AND to -1 when the value is four constants, the
    // common case.
    bool IsConstant() const
    {
        return (name.index & componentNames[0].index & componentNames[1].index & componentNames[2].index & componentNames[3].index) == -1;
    }

private:
    void ResolveReferences(float out[4], const PropertySheet* sheet) const;
};
} // namespace ShaderScript
