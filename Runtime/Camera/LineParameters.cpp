/*
 * Turns a row of points into the vertices of a ribbon that faces the camera, and supplies the
 * temporary point memory for a draw. BuildLineStrip walks the points once, carrying each
 * transformed point over to the next step, and takes its colours from MixTable or MixStartEnd. The
 * output vertices and the view matrix must be set beforehand.
 */
#include "Runtime/Camera/LineParameters.h"

#include <algorithm>
#include <cmath>
#include <new>

LinePointScratch::LinePointScratch(int count)
{
    const size_t bytes = sizeof(Vector3f) * size_t(std::max(count, 0));
    // A negative count is treated as 0 and stays on the stack; the destructor relies on this flag
    // to know whether there is a block to free.
    m_OnHeap = bytes + 15 >= kStackBytes;
    if (m_OnHeap)
        m_Points = static_cast<Vector3f*>(::operator new(bytes, std::align_val_t(16)));
    else
        m_Points = reinterpret_cast<Vector3f*>(m_Stack);
}

LinePointScratch::~LinePointScratch()
{
    if (m_OnHeap)
        ::operator delete(m_Points, std::align_val_t(16));
}

namespace
{
float ByteToUnit(uint8_t value) { return float(value) / 255.0f; }

ColorRGBA32 MixStartEnd(const LineParameters& parameters, float t)
{
    const ColorRGBA32 a = parameters.m_StartColor;
    const ColorRGBA32 b = parameters.m_EndColor;
    const float s = 1.0f - t;
    return ColorRGBA32(ColorChannelToByte(ByteToUnit(a.r) * s + ByteToUnit(b.r) * t),
                       ColorChannelToByte(ByteToUnit(a.g) * s + ByteToUnit(b.g) * t),
                       ColorChannelToByte(ByteToUnit(a.b) * s + ByteToUnit(b.b) * t),
                       ColorChannelToByte(ByteToUnit(a.a) * s + ByteToUnit(b.a) * t));
}

// Four equal stretches of t over the five colours; within one the neighbours mix by an 8-bit
// fraction.
ColorRGBA32 MixTable(const ColorRGBA32* table, float t)
{
    // Fixed point with 65536 steps per stretch: t = 0.5 gives k = 131071, so index 1 and f = 255,
    // almost the third colour. At t = 1 the index is 3 and the last colour gets 255 parts of 256.
    const uint32_t k = uint32_t(t * 262143.0);
    const uint32_t index = std::min<uint32_t>(k / 65536, kLineColorTableSize - 1);
    const ColorRGBA32 a = table[index];
    const ColorRGBA32 b = table[std::min<uint32_t>(index + 1, kLineColorTableSize - 1)];
    const uint32_t f = (k / 256) % 256;
    auto mix = [f](uint8_t x, uint8_t y) { return uint8_t((uint32_t(x) * (256 - f) + uint32_t(y) * f) / 256); };
    return ColorRGBA32(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}
} // namespace

void BuildLineStrip(LineParameters& parameters, const Vector3f* points, int count)
{
    // Below two points there is no segment, and a single point would make last 0 and divide by it.
    if (count < 2)
        return;
    const Matrix4x4f& view = parameters.viewMatrix;
    LineVertex* out = parameters.outVertices;
    MinMaxAABB* bounds = parameters.outBounds;
    const float last = float(count - 1);

    Vector3f current = view.MultiplyPoint3(points[0]);
    Vector3f direction(0, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        // The last point has no successor, so direction keeps the value of the segment before it.
        Vector3f next = current;
        if (i + 1 < count)
        {
            next = view.MultiplyPoint3(points[i + 1]);
            direction = current - next;
        }
        const float t = float(i) / last;

        // x and y of the cross product of the eye-to-point vector and the segment; z is dropped so
        // that the width lies parallel to the view plane.
        float sideX = current.y * direction.z - current.z * direction.y;
        float sideY = current.z * direction.x - current.x * direction.z;
        const float lengthSquared = sideX * sideX + sideY * sideY;
        // A segment pointing straight at the eye has no side, so both vertices fall on the point.
        if (lengthSquared != 0.0f)
        {
            const float length = std::sqrt(lengthSquared);
            sideX /= length;
            sideY /= length;
        }
        const float halfWidth = (parameters.startWidth * (1.0f - t) + parameters.endWidth * t) * 0.5f;
        const float offsetX = sideX * halfWidth;
        const float offsetY = sideY * halfWidth;

        const ColorRGBA32 color =
            parameters.colorTable != nullptr ? MixTable(parameters.colorTable, t) : MixStartEnd(parameters, t);
        out[2 * i] = LineVertex{Vector3f(current.x - offsetX, current.y - offsetY, current.z), color, Vector2f(t, 1.0f)};
        out[2 * i + 1] = LineVertex{Vector3f(current.x + offsetX, current.y + offsetY, current.z), color, Vector2f(t, 0.0f)};
        if (bounds != nullptr)
            bounds->Encapsulate(points[i]);
        current = next;
    }
    if (bounds != nullptr)
        bounds->Encapsulate(points[count - 1]);
}
