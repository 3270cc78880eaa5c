/*
 * Reads, writes and compares one argument value, with the kind choosing which field counts and how
 * many bits travel. The kind itself is not written, so a reader must already know it from the
 * method's declaration. Read and Write have to stay mirror images of each other, case by case.
 */
#include "Runtime/Network/RPCArgumentValue.h"

#include <cstring>

#include "External/Networking/BitStream.h"
#include "External/Networking/StringCompressor.h"

namespace
{
int FloatCount(RPCArgumentKind kind)
{
    switch (kind)
    {
    case kRPCArgumentFloat:
        return 1;
    case kRPCArgumentVector3:
        return 3;
    case kRPCArgumentQuaternion:
        return 4;
    default:
        return 0;
    }
}
} // namespace

bool RPCArgumentValue::Read(RPCArgumentKind valueKind, BitStream& stream)
{
    // Set even if reading fails below; on failure the value's fields may be partly overwritten.
    kind = valueKind;
    switch (kind)
    {
    case kRPCArgumentBool:
        return stream.ReadBit(boolean);
    case kRPCArgumentInt:
    case kRPCArgumentPlayer:
        return stream.Read(integer);
    case kRPCArgumentFloat:
    case kRPCArgumentVector3:
    case kRPCArgumentQuaternion:
        for (int i = 0; i < FloatCount(kind); ++i)
            if (!stream.Read(floats[i]))
                return false;
        return true;
    case kRPCArgumentString:
        return StringCompressor::DecodeString(text, kMaximumStringBytes, stream);
    case kRPCArgumentViewID:
        return viewID.Read(stream);
    case kRPCArgumentBytes:
    {
        int32_t length = 0;
        // The length is checked before the resize, so a corrupt one cannot cause a huge
        // allocation. The product is taken in 64 bits because a length of 536870912 times 8 is
        // 2^32, which would wrap to 0 in 32 bits and pass.
        if (!stream.Read(length) || length < 0 || uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
            return false;
        bytes.resize(size_t(length));
        return length == 0 || stream.ReadBytes(bytes.data(), bytes.size());
    }
    case kRPCArgumentInfo:
        return true;
    case kRPCArgumentUnsupported:
        return false;
    }
    return false;
}

bool RPCArgumentValue::Write(BitStream& stream) const
{
    switch (kind)
    {
    case kRPCArgumentBool:
        stream.WriteBit(boolean);
        return true;
    case kRPCArgumentInt:
    case kRPCArgumentPlayer:
        stream.Write(integer);
        return true;
    case kRPCArgumentFloat:
    case kRPCArgumentVector3:
    case kRPCArgumentQuaternion:
        for (int i = 0; i < FloatCount(kind); ++i)
            stream.Write(floats[i]);
        return true;
    case kRPCArgumentString:
        StringCompressor::EncodeString(text, kMaximumStringBytes, stream);
        return true;
    case kRPCArgumentViewID:
        return viewID.Write(stream);
    case kRPCArgumentBytes:
        stream.Write(int32_t(bytes.size()));
        stream.WriteBytes(bytes.data(), bytes.size());
        return true;
    case kRPCArgumentInfo:
    case kRPCArgumentUnsupported:
        // The info kind sends nothing, so callers must leave it out instead of writing it.
        return false;
    }
    return false;
}

bool RPCArgumentValue::SameAs(const RPCArgumentValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind)
    {
    case kRPCArgumentBool:
        return boolean == other.boolean;
    case kRPCArgumentInt:
    case kRPCArgumentPlayer:
        return integer == other.integer;
    case kRPCArgumentFloat:
    case kRPCArgumentVector3:
    case kRPCArgumentQuaternion:
        // Compares bits, not numbers: a NaN equals an identical NaN, while 0.0 and -0.0 differ.
        return std::memcmp(floats, other.floats, sizeof(float) * size_t(FloatCount(kind))) == 0;
    case kRPCArgumentString:
        return text == other.text;
    case kRPCArgumentViewID:
        return viewID == other.viewID;
    case kRPCArgumentBytes:
        return bytes == other.bytes;
    case kRPCArgumentInfo:
    case kRPCArgumentUnsupported:
        return true;
    }
    return false;
}
