#include "Runtime/Utilities/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

// zlib's crc32 takes and returns the finished value; the running value here is its bitwise not.
uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length)
{
    uLong value = ~crc & 0xFFFFFFFFu;
    const Bytef* at = static_cast<const Bytef*>(bytes);
    while (length > 0)
    {
        const uInt chunk = static_cast<uInt>(std::min<size_t>(length, UINT_MAX));
        value = crc32(value, at, chunk);
        at += chunk;
        length -= chunk;
    }
    return ~static_cast<uint32_t>(value);
}
