#pragma once

// A float of a shader pass: a constant, or a property reference resolved against the pass's sheet
// and then the global sheet.

#include "Runtime/Shaders/FastPropertyName.h"

class PropertySheet;

namespace ShaderScript
{
struct FloatValue
{
    float value = 0.0f;
    FastPropertyName name; // valid: read from the sheet

    // sheet null: the global sheet. A reference without a value gives 0.
    float Resolve(const PropertySheet* sheet) const { return name.IsValid() ? ResolveReference(sheet) : value; }

private:
    float ResolveReference(const PropertySheet* sheet) const;
};
} // namespace ShaderScript
