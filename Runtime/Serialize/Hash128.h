/*
 * Passes a 16-byte hash to any transfer function as separately named one-byte fields, so these
 * names and their index order define its serialized layout.
 */
#pragma once

#include <cstdint>

#include "Runtime/Serialize/SerializeTraits.h"

// A 128-bit hash stored as 16 bytes, serialized as bytes[0] to bytes[15].
struct Hash128
{
    // Zeroed by default, so a new hash has a defined value.
    uint8_t bytes[16] = {};

    DECLARE_SERIALIZE_NO_PPTR(Hash128)
};

template<class TransferFunction>
void Hash128::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                           "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kNames[i]);
}
