#pragma once

// The widths, colours and working pointers of a camera-facing ribbon, and the strip builder the
// line and trail renderers share: every point becomes two vertices offset sideways in camera space,
// with u running 0..1 along the ribbon and v across it.

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// One vertex of a ribbon: camera-space position, colour, UV (24 bytes; channel mask kLineChannelMask).
struct LineVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LineVertex) == 24);

// Position, colour and the first UV set.
constexpr uint32_t kLineChannelMask = 13;

// The five colours a trail spreads along itself, head first.
constexpr int kLineColorTableSize = 5;

struct LineParameters
{
    LineVertex* outVertices = nullptr;
    MinMaxAABB* outBounds = nullptr;
    // Set: colours come from these five instead of the start and end colours.
    const ColorRGBA32* colorTable = nullptr;
    ColorRGBA32 m_StartColor{0, 0, 0, 0};
    ColorRGBA32 m_EndColor{0, 0, 0, 0};
    Matrix4x4f viewMatrix = Matrix4x4f::identity();
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// Writes 2 x count vertices to the parameters' output vertices (the caller reserved them) and grows
// their output bounds by the input points (not their widths).
void BuildLineStrip(LineParameters& parameters, const Vector3f* points, int count);

// The points of one draw: on the stack while 12 x count + 15 stays below 2000 bytes (165 points),
// else in a 16-byte-aligned heap block freed with the scratch.
class LinePointScratch
{
public:
    explicit LinePointScratch(int count);
    ~LinePointScratch();
    LinePointScratch(const LinePointScratch&) = delete;
    LinePointScratch& operator=(const LinePointScratch&) = delete;
    Vector3f* Points() { return m_Points; }

private:
    static constexpr size_t kStackBytes = 2000;
    alignas(16) unsigned char m_Stack[kStackBytes];
    Vector3f* m_Points;
    bool m_OnHeap;
};
