/*
 * Turns a view identifier into log text and into its bit-packed wire form and back. Write tests
 * the ranges from the shortest form up and emits the leading bits that Read branches on, so the
 * two must change together. Both move numbers through byte arrays in a fixed order, which keeps
 * the wire form the same on every processor.
 */
#include "Runtime/Network/NetworkViewID.h"

#include <cinttypes>
#include <cstdio>

#include "External/Networking/BitStream.h"

namespace
{
// A right-aligned field of the value's low `bits` bits.
void WriteField(BitStream& stream, uint32_t value, uint32_t bits)
{
    // Lowest byte first: 300 gives 0x2C, 0x01, and a 10-bit field takes all of the first byte and
    // the low 2 bits of the second.
    const uint8_t little[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.WriteBits(little, bits, true);
}

uint32_t ReadField(BitStream& stream, uint32_t bits)
{
    // Zeroed because a short field fills only the first bytes, while all four are combined below.
    uint8_t little[4] = {};
    stream.ReadBits(little, bits, true);
    return uint32_t(little[0]) | (uint32_t(little[1]) << 8) | (uint32_t(little[2]) << 16) | (uint32_t(little[3]) << 24);
}
} // namespace

std::string NetworkViewID::GetString() const
{
    char text[64];
    if (m_Type == kScene)
        std::snprintf(text, sizeof(text), "SceneID: %lu Level Prefix: %lu", (unsigned long)m_ID, (unsigned long)m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %ld", long(m_ID));
    return text;
}

bool NetworkViewID::Write(BitStream& stream) const
{
    if (m_Type == kScene)
    {
        // ID 1023 is the last that fits 10 bits; 1024 moves on to the 32-bit form even with prefix
        // 0. Each range is tested before its first bit is written, so a refusal leaves the stream
        // untouched.
        if (m_ID < 1024 && m_LevelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, m_LevelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return true;
        }
        if (m_ID <= 16383 && m_LevelPrefix <= 32767)
        {
            stream.WriteBit(true);
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, m_LevelPrefix, 15);
            WriteField(stream, m_ID, 14);
            return true;
        }
        return false;
    }
    if (m_ID <= 16383)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID <= 536870911)
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, m_ID, 29);
        return true;
    }
    return false;
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = NetworkViewID();
    const uint32_t start = stream.GetReadOffset();
    // 16 bits is the shortest form, so with this many left the short branch can read without
    // further checks.
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false;
    stream.ReadBit(longForm);
    if (!longForm)
    {
        bool allocated = false;
        stream.ReadBit(allocated);
        if (allocated)
            m_ID = ReadField(stream, 14);
        else
        {
            m_Type = kScene;
            m_LevelPrefix = ReadField(stream, 4);
            m_ID = ReadField(stream, 10);
        }
        return true;
    }
    bool wide = false;
    stream.ReadBit(wide);
    // Two bits are already read, which leaves 30 of the 32-bit form or 62 of the 64-bit one.
    // Rewinding on failure gives those two bits back.
    if (stream.GetNumberOfUnreadBits() < (wide ? 62u : 30u))
    {
        stream.SetReadOffset(start);
        return false;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    if (wide)
    {
        // Reserved: the type and nothing else.
        m_Type = allocated ? kAllocated : kScene;
        // Three bits are read by now, and 61 more complete the 64, so the next read starts right
        // after the identifier.
        stream.IgnoreBits(61);
        return true;
    }
    if (allocated)
        m_ID = ReadField(stream, 29);
    else
    {
        m_Type = kScene;
        m_LevelPrefix = ReadField(stream, 15);
        m_ID = ReadField(stream, 14);
    }
    return true;
}
