#pragma once

// The stored forms the line and trail renderers share: points as "Vector3f" x, y, z, and the line's
// width and colour record (colours as SerializeMathTypes.h stores a ColorRGBA32).

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>
#include <vector>

struct StoredPoint
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(Vector3f)
    float x, y, z;
};

template<class TransferFunction>
void StoredPoint::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
}

struct StoredLineParameters
{
    DECLARE_SERIALIZE_NO_PPTR(LineParameters)
    float startWidth;
    float endWidth;
    ColorRGBA32 startColor;
    ColorRGBA32 endColor;
};

template<class TransferFunction>
void StoredLineParameters::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(startWidth, "startWidth");
    transfer.Transfer(endWidth, "endWidth");
    transfer.Transfer(startColor, "m_StartColor");
    transfer.Transfer(endColor, "m_EndColor");
}

// The points as a "vector" of Vector3f; reading leaves exactly the stored count.
template<class TransferFunction>
void TransferLinePoints(TransferFunction& transfer, std::vector<Vector3f>& points, const char* name)
{
    std::vector<StoredPoint> stored;
    if (!transfer.IsReading())
    {
        stored.reserve(points.size());
        for (const Vector3f& p : points)
            stored.push_back(StoredPoint{p.x, p.y, p.z});
    }
    transfer.Transfer(stored, name);
    if (transfer.IsReading())
    {
        points.resize(stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            points[i] = Vector3f(stored[i].x, stored[i].y, stored[i].z);
        points.shrink_to_fit();
    }
}
