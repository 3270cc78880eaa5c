#pragma once

// The vertices of one immediate-mode batch as both OpenGL ES devices collect them: the vertex
// being built (normal, colour and texture coordinates as last set) is copied at each position.
// Vertex: a record of position[3], normal[3], color[4] (bytes R, G, B, A) and texCoords[8][N]
// floats, laid out as the device's GL arrays read it. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// One immediate-mode vertex as the GL arrays read it: TexCoords coordinates per unit.
template<int TexCoords>
struct ImmediateVertexRecord
{
    float position[3];
    float normal[3];
    uint8_t color[4]; // R, G, B, A
    float texCoords[8][TexCoords];
};
// The arrays point at these offsets, with the record's size as the stride.
static_assert(offsetof(ImmediateVertexRecord<2>, color) == 24 && offsetof(ImmediateVertexRecord<2>, texCoords) == 28);
static_assert(offsetof(ImmediateVertexRecord<3>, color) == 24 && offsetof(ImmediateVertexRecord<3>, texCoords) == 28);

// A colour component as a byte: below 0 gives 0, above 1 gives 255, else value x 255 truncated.
inline uint8_t ImmediateColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return uint8_t(value * 255.0f);
}

template<class Vertex>
class ImmediateVertexBatch
{
public:
    void Begin(ImmediatePrimitive primitive)
    {
        m_Primitive = primitive;
        m_Vertices.clear();
    }
    // Whether the next vertex starts a new batch: more than splitAbove vertices collected, the
    // last triangle (triangles) or quad (the other primitives) whole.
    bool SplitsBefore(size_t splitAbove) const
    {
        const size_t n = m_Vertices.size();
        return n > splitAbove && (m_Primitive == kImmediateTriangles ? n % 3 == 0 : n % 4 == 0);
    }
    void AddVertex(float x, float y, float z)
    {
        m_Current.position[0] = x;
        m_Current.position[1] = y;
        m_Current.position[2] = z;
        m_Vertices.push_back(m_Current);
    }
    void SetNormal(float x, float y, float z)
    {
        m_Current.normal[0] = x;
        m_Current.normal[1] = y;
        m_Current.normal[2] = z;
    }
    void SetColor(float r, float g, float b, float a)
    {
        m_Current.color[0] = ImmediateColorByte(r);
        m_Current.color[1] = ImmediateColorByte(g);
        m_Current.color[2] = ImmediateColorByte(b);
        m_Current.color[3] = ImmediateColorByte(a);
    }
    // Units 0-7, as many of x, y, z as the record holds; false for another unit.
    bool SetTexCoord(int unit, float x, float y, float z)
    {
        if (unit < 0 || unit >= 8)
            return false;
        const float values[3] = {x, y, z};
        float* coords = m_Current.texCoords[unit];
        for (size_t i = 0; i < std::size(m_Current.texCoords[unit]) && i < 3; ++i)
            coords[i] = values[i];
        return true;
    }
    void Clear() { m_Vertices.clear(); }
    // Forgets the vertex being built too.
    void Reset()
    {
        m_Vertices.clear();
        m_Current = Vertex{};
    }

    ImmediatePrimitive GetPrimitive() const { return m_Primitive; }
    int GetCount() const { return int(m_Vertices.size()); }
    const Vertex* GetVertices() const { return m_Vertices.data(); }

private:
    Vertex m_Current = {};
    std::vector<Vertex> m_Vertices;
    ImmediatePrimitive m_Primitive = kImmediateTriangles;
};
