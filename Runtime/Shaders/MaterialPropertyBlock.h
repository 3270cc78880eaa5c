#pragma once

// Property values given to one draw, over those of the material: records of property ID, kind and
// the offset of the value in the block's float array.

#include "Runtime/Shaders/FastPropertyName.h"

#include <vector>

class MaterialPropertyBlock
{
public:
    enum Kind
    {
        kVector = 0, // one to four floats, sent as the uniform's width
        kMatrix = 1, // sixteen floats, column-major
    };
    struct Property
    {
        int nameIndex;
        int kind;
        int offset; // into GetBuffer()
    };

    void AddFloat(FastPropertyName name, float value);
    void AddVector(FastPropertyName name, const float value[4]);
    void AddMatrix(FastPropertyName name, const float value[16]);
    void Clear()
    {
        m_Properties.clear();
        m_Buffer.clear();
    }
    bool IsEmpty() const { return m_Properties.empty(); }

    const std::vector<Property>& GetProperties() const { return m_Properties; }
    const std::vector<float>& GetBuffer() const { return m_Buffer; }

private:
    void Add(FastPropertyName name, int kind, const float* values, int count);

    std::vector<Property> m_Properties;
    std::vector<float> m_Buffer;
};
