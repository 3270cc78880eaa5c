#include "Runtime/Shaders/MaterialPropertyBlock.h"

void MaterialPropertyBlock::Add(FastPropertyName name, int kind, const float* values, int count)
{
    m_Properties.push_back(Property{name.index, kind, int(m_Buffer.size())});
    m_Buffer.insert(m_Buffer.end(), values, values + count);
}

void MaterialPropertyBlock::AddFloat(FastPropertyName name, float value)
{
    const float vector[4] = {value, 0.0f, 0.0f, 0.0f};
    Add(name, kVector, vector, 4);
}

void MaterialPropertyBlock::AddVector(FastPropertyName name, const float value[4]) { Add(name, kVector, value, 4); }

void MaterialPropertyBlock::AddMatrix(FastPropertyName name, const float value[16]) { Add(name, kMatrix, value, 16); }
