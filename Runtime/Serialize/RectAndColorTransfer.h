#pragma once

// Field transfers many classes share: a float rectangle ("Rectf", node version 2: x, y, width,
// height) and a float colour whose node is flagged 0x200000 with meta flag 1 on each channel
// ("ColorRGBA": r, g, b, a). The stream transfers see the floats alone.

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferNode.h"

constexpr uint32_t kFlaggedColorNodeFlag = 0x200000;

template<class TransferFunction>
void TransferRectf(TransferFunction& transfer, Rectf& rect, const char* name, uint32_t metaFlags = 0)
{
    TransferNode(transfer, &rect, name, "Rectf", metaFlags, 2, [&] {
        transfer.Transfer(rect.x, "x");
        transfer.Transfer(rect.y, "y");
        transfer.Transfer(rect.width, "width");
        transfer.Transfer(rect.height, "height");
    });
}

template<class TransferFunction>
void TransferFlaggedColor(TransferFunction& transfer, ColorRGBAf& color, const char* name, uint32_t metaFlags = 0)
{
    TransferNode(transfer, &color, name, "ColorRGBA", kFlaggedColorNodeFlag | metaFlags, [&] {
        transfer.Transfer(color.r, "r", 1);
        transfer.Transfer(color.g, "g", 1);
        transfer.Transfer(color.b, "b", 1);
        transfer.Transfer(color.a, "a", 1);
    });
}
