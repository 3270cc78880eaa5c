#pragma once

// A four-component value of a shader pass: constants, or a property reference resolved against the
// pass's sheet and then the global sheet.

#include "Runtime/Shaders/FastPropertyName.h"

class PropertySheet;

namespace ShaderScript
{
struct VectorValue
{
    float value[4] = {};
    FastPropertyName name; // valid: read from the sheet

    // sheet null: the global sheet. A reference without a value gives zeros.
    void Resolve(float out[4], const PropertySheet* sheet) const;
};
} // namespace ShaderScript
