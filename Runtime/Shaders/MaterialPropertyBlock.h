#pragma once

// Property values given to draws over those of the material, without material copies: records in
// the order added, each naming its property, its shape (rows x columns x array size floats) and the
// offset of its first float in one value array. Adding a name twice appends a second record.

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class MaterialPropertyBlock
{
public:
    struct Property
    {
        FastPropertyName name;
        uint8_t rows;
        uint8_t columns;
        int32_t arraySize;
        int32_t offset; // of the first float in GetBuffer()

        int FloatCount() const { return int(rows) * int(columns) * arraySize; }
    };

    // rows x columns x arraySize floats copied from values.
    void AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arraySize);
    void AddFloat(FastPropertyName name, float value) { AddProperty(name, &value, 1, 1, 1); }
    void AddVector(FastPropertyName name, const float value[4]) { AddProperty(name, value, 1, 4, 1); }
    // Column-major.
    void AddMatrix(FastPropertyName name, const float value[16]) { AddProperty(name, value, 4, 4, 1); }
    // Drops every record and value, keeping the storage.
    void Clear()
    {
        m_Properties.resize_uninitialized(0);
        m_Buffer.resize_uninitialized(0);
    }
    bool IsEmpty() const { return m_Properties.empty(); }

    const dynamic_array<Property>& GetProperties() const { return m_Properties; }
    const dynamic_array<float>& GetBuffer() const { return m_Buffer; }

private:
    dynamic_array<Property> m_Properties;
    dynamic_array<float> m_Buffer;
};
