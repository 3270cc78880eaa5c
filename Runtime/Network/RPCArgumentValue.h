#pragma once

// One argument of a script's remote procedure call as it travels, apart from the script side:
//
//   bool 1 bit; int and float 32 bits; string through the string compressor (4096 bytes);
//   NetworkPlayer its index as an int; NetworkViewID its wire form; Vector3 3 floats;
//   Quaternion 4 floats (x, y, z, w); byte[] its length as an int and the bytes;
//   a trailing NetworkMessageInfo is not sent (filled on receipt).
//
// The fields a kind uses are laid out as the managed value: `integer` for a player, `floats` for a
// vector or a rotation, `viewID` for a view identifier.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Network/NetworkViewID.h"

class BitStream;

enum RPCArgumentKind : uint8_t
{
    kRPCArgumentBool,
    kRPCArgumentInt,
    kRPCArgumentFloat,
    kRPCArgumentString,
    kRPCArgumentPlayer,
    kRPCArgumentViewID,
    kRPCArgumentVector3,
    kRPCArgumentQuaternion,
    kRPCArgumentBytes,
    kRPCArgumentInfo,
    kRPCArgumentUnsupported,
};

struct RPCArgumentValue
{
    static constexpr uint32_t kMaximumStringBytes = 4096;

    RPCArgumentKind kind = kRPCArgumentUnsupported;
    bool boolean = false;
    int32_t integer = 0;
    alignas(8) float floats[4] = {0, 0, 0, 0};
    NetworkViewID viewID;
    std::string text;
    std::vector<uint8_t> bytes;

    // Reads a value of `kind` at the stream's read position; false when the bits do not hold one
    // (a byte array's length must fit the bits left). Info and unsupported kinds read nothing.
    bool Read(RPCArgumentKind valueKind, BitStream& stream);
    // Writes the value; false (nothing more written) for a view identifier without a wire form or a
    // kind that is not sent.
    bool Write(BitStream& stream) const;
    // The same kind and the same bits of every field the kind uses.
    bool SameAs(const RPCArgumentValue& other) const;
};
