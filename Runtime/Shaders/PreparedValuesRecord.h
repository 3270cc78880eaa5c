#pragma once

// The flat value buffer of a program's parameters, read from a property sheet: what a pass hashes
// to tell its states apart, and where the values from outside the material's own sheet came from.

#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>
#include <vector>

class PropertySheet;
class TexEnv;

// Where PrepareValues found the values it wrote, for a caller that tracks values from outside the
// material's own sheet: those of the global sheet, the device's built-ins and defaults (not
// found: null source), each with its byte offset in the buffer.
struct PreparedValuesRecord
{
    struct Value
    {
        int id;             // property ID
        const void* source; // where the value lives; null when it was not found
        int offset;         // byte offset in the buffer
    };
    struct Texture
    {
        enum
        {
            kFromOutside = 1,      // the global sheet or the device
            kMatrixResolved = 2,   // its texture-matrix property was found
            kFixedSampler = 4,     // with a fixed sampler index
        };
        int id;
        int samplerIndex;
        const TexEnv* env;
        int dimension;
        int offset;
        uint32_t flags;
    };
    std::vector<Value> floats;
    std::vector<Value> vectors;
    std::vector<Value> matrices; // matrices and arrays
    std::vector<Value> buffers;
    std::vector<Texture> textures;
};

// Writes the current values of every parameter of params from the sheet (null: the global sheet)
// into buffer, which holds params.GetValueSize() bytes, and answers the end of what was written.
// Layout: per value parameter in ID order, a float as {value, 0, 0, 0}, a vector as four floats, a
// matrix as a count word and that many floats (16); then the prepared texture stage data of each
// texture parameter (80 bytes); then one word per buffer parameter (0: none is bound here). record
// (optional) learns where values from outside the sheet came from; unresolved is set when a
// texture was found nowhere.
uint8_t* PrepareValues(const GpuProgramParameters& params, const PropertySheet* sheet, uint8_t* buffer,
                       PreparedValuesRecord* record = nullptr, bool* unresolved = nullptr);
