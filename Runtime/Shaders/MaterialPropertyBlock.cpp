/*
 * Appends one record and its floats to the block's two arrays, the record keeping where its floats
 * begin.
 */
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <cstring>

void MaterialPropertyBlock::AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arraySize)
{
    // Taken before the buffer grows: a 4x4 matrix added after a single float gets offset 1, and
    // the buffer goes from 1 to 17 floats.
    const size_t offset = m_Buffer.size();
    m_Properties.push_back(Property{name, uint8_t(rows), uint8_t(columns), int32_t(arraySize), int32_t(offset)});
    const size_t count = size_t(rows) * size_t(columns) * size_t(arraySize > 0 ? arraySize : 0);
    m_Buffer.resize_uninitialized(offset + count);
    if (count != 0)
        std::memcpy(m_Buffer.data() + offset, values, count * sizeof(float));
}
