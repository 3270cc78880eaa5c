#include "Runtime/Utilities/UTF8.h"

// Continuation bytes that follow a lead byte: 0 for ASCII, -1 for a byte that cannot lead.
static int ContinuationCount(uint8_t lead)
{
    if (lead < 0x80)
        return 0;
    if (lead < 0xC2)
        return -1; // a continuation byte, or an overlong two-byte lead
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead <= 0xF4)
        return 3;
    return -1;
}

// The allowed range of the byte right after the lead; later continuation bytes are 0x80-0xBF.
static bool SecondByteAllowed(uint8_t lead, uint8_t second)
{
    switch (lead)
    {
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return second >= 0x80 && second <= 0xBF;
    }
}

bool UTF8ToUTF16(const char* bytes, size_t length, uint16_t* output, size_t* outCount)
{
    const uint8_t* in = reinterpret_cast<const uint8_t*>(bytes);
    size_t produced = 0;
    size_t i = 0;
    while (i < length)
    {
        uint8_t lead = in[i];
        int extra = ContinuationCount(lead);
        if (extra < 0)
        {
            *outCount = 0;
            return false;
        }
        if (i + size_t(extra) >= length)
            break; // cut off by the end of the input: stop, keeping what came before

        uint32_t codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; k++)
        {
            uint8_t next = in[i + k];
            bool allowed = k == 1 ? SecondByteAllowed(lead, next) : (next >= 0x80 && next <= 0xBF);
            if (!allowed)
            {
                *outCount = 0;
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        i += size_t(extra) + 1;

        if (codePoint < 0x10000)
        {
            bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
            output[produced++] = surrogate ? 0xFFFD : uint16_t(codePoint);
        }
        else if (codePoint <= 0x10FFFF)
        {
            uint32_t offset = codePoint - 0x10000;
            output[produced++] = uint16_t(0xD800 + (offset >> 10));
            output[produced++] = uint16_t(0xDC00 + (offset & 0x3FF));
        }
        else
            output[produced++] = 0xFFFD;
    }
    *outCount = produced;
    return true;
}

bool UTF8ToUTF16Array(std::string_view text, dynamic_array<uint16_t>& units)
{
    units.resize_uninitialized(text.size());
    size_t count = 0;
    bool converted = UTF8ToUTF16(text.data(), text.size(), units.data(), &count);
    units.resize_uninitialized(count);
    return converted;
}
