#pragma once

// How the small maths types are stored: their floats in order, under the type names files use
// ("Vector2f" x, y; "ColorRGBA" r, g, b, a), and a 32-bit colour as "ColorRGBA" holding one UInt32
// "rgba" (r in its low byte). A field that needs a meta flag on its node passes it where it is
// transferred.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"

template<>
struct SerializeTraits<Vector2f>
{
    typedef Vector2f value_type;
    static const char* GetTypeString(const Vector2f*) { return "Vector2f"; }
    template<class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kFixedLayout = true;
    static constexpr uint32_t kMinimumEncodedSize = 8;
};

template<>
struct SerializeTraits<ColorRGBAf>
{
    typedef ColorRGBAf value_type;
    static const char* GetTypeString(const ColorRGBAf*) { return "ColorRGBA"; }
    template<class TransferFunction>
    static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.r, "r");
        transfer.Transfer(data.g, "g");
        transfer.Transfer(data.b, "b");
        transfer.Transfer(data.a, "a");
    }
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kFixedLayout = true;
    static constexpr uint32_t kMinimumEncodedSize = 16;
};

template<>
struct SerializeTraits<ColorRGBA32>
{
    typedef ColorRGBA32 value_type;
    static const char* GetTypeString(const ColorRGBA32*) { return "ColorRGBA"; }
    template<class TransferFunction>
    static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        uint32_t rgba = data.GetUInt32();
        transfer.Transfer(rgba, "rgba");
        if constexpr (TransferFunction::IsReading())
            data = ColorRGBA32::FromUInt32(rgba);
    }
    static constexpr bool kMightContainPPtr = false;
    // The bytes r, g, b, a in memory are the stored value on the little-endian hosts the engine runs on.
    static constexpr bool kFixedLayout = true;
    static constexpr uint32_t kMinimumEncodedSize = 4;
};
