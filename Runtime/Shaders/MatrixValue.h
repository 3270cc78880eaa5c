#pragma once

// A 4x4 matrix of a shader pass or texture environment: its own 16 floats (column-major), or a
// property reference resolved against the sheet of the draw and then the global sheet.

#include "Runtime/Shaders/FastPropertyName.h"

class PropertySheet;

namespace ShaderScript
{
struct MatrixValue
{
    float value[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    FastPropertyName name; // valid: read from the sheet

    // sheet null: the global sheet. A reference found nowhere gives the identity.
    const float* Resolve(const PropertySheet* sheet) const;
};
} // namespace ShaderScript
