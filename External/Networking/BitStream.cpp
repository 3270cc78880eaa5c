/*
 * Stores bits in a byte vector, with a count of the bits written and a separate read position.
 * Multi-byte values go through WriteBits and ReadBits, which copy whole bytes when position and
 * length allow it and go bit by bit otherwise. The methods rely on the read position not passing
 * the bit count and on the unused low bits of the last byte being zero.
 */
#include "External/Networking/BitStream.h"

#include <cstring>

void BitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::SetData(const uint8_t* data, size_t bytes)
{
    m_Data.assign(data, data + bytes);
    m_BitsUsed = uint32_t(bytes * 8);
    m_ReadOffset = 0;
}

void BitStream::WriteBit(bool bit)
{
    // A new byte starts as zero, so only true bits need setting, from the top down: bit 10 lands
    // in byte 1 as 0x20.
    if (m_BitsUsed % 8 == 0)
        m_Data.push_back(0);
    if (bit)
        m_Data[m_BitsUsed / 8] |= uint8_t(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

void BitStream::WriteBits(const uint8_t* data, uint32_t bits, bool rightAligned)
{
    if (bits == 0)
        return;
    // With whole bytes there is no partial one to align, so this copy suits both modes.
    if (m_BitsUsed % 8 == 0 && bits % 8 == 0)
    {
        m_Data.insert(m_Data.end(), data, data + bits / 8);
        m_BitsUsed += bits;
        return;
    }
    for (uint32_t i = 0; i < bits; ++i)
    {
        const uint32_t byte = i / 8;
        const uint32_t bitInByte = i % 8;
        // The last, partial byte of a right-aligned field holds its bits at the low end.
        const uint32_t bitsInThisByte = (byte == bits / 8) ? bits % 8 : 8;
        // For 12 right-aligned bits from the bytes BC 0A, the first 8 go from the top and the last
        // 4 use shifts 3 down to 0, so the stream gets BC and then A. Left-aligned, the shifts
        // would be 7 down to 4.
        const uint32_t shift = rightAligned && bitsInThisByte < 8 ? bitsInThisByte - 1 - bitInByte : 7 - bitInByte;
        WriteBit(((data[byte] >> shift) & 1) != 0);
    }
}

void BitStream::WriteUnreadBitsOf(BitStream& other)
{
    // This moves the other stream's read position to its end. It must be a different stream:
    // appending to itself would add a bit for each one read.
    while (other.GetNumberOfUnreadBits() > 0)
    {
        bool bit = false;
        other.ReadBit(bit);
        WriteBit(bit);
    }
}

void BitStream::Write(uint16_t value)
{
    const uint8_t bytes[2] = {uint8_t(value >> 8), uint8_t(value)};
    WriteBits(bytes, 16, false);
}

void BitStream::Write(uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    WriteBits(bytes, 32, false);
}

void BitStream::Write(uint64_t value)
{
    Write(uint32_t(value >> 32));
    Write(uint32_t(value));
}

void BitStream::Write(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Write(bits);
}

void BitStream::Write(const SystemAddress& address)
{
    const uint8_t* network = reinterpret_cast<const uint8_t*>(&address.binaryAddress);
    for (int i = 0; i < 4; ++i)
        Write(uint8_t(~network[i]));
    Write(address.port);
}

void BitStream::WriteCompressed(uint32_t value)
{
    do
    {
        // 300 goes as AC 02: its low seven bits 2C with the top bit set, then 2. Zero still takes
        // one byte, because the test comes after the write.
        const uint8_t group = uint8_t(value & 0x7F);
        value >>= 7;
        Write(uint8_t(group | (value != 0 ? 0x80 : 0)));
    } while (value != 0);
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = (m_Data[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
    ++m_ReadOffset;
    return true;
}

bool BitStream::ReadBits(uint8_t* out, uint32_t bits, bool rightAligned)
{
    // Checked once for the whole field, so ReadBit below cannot fail and a refused read leaves out
    // untouched.
    if (bits > GetNumberOfUnreadBits())
        return false;
    if (m_ReadOffset % 8 == 0 && bits % 8 == 0)
    {
        std::memcpy(out, m_Data.data() + m_ReadOffset / 8, bits / 8);
        m_ReadOffset += bits;
        return true;
    }
    // The loop only sets bits, so out has to start as zero.
    std::memset(out, 0, (bits + 7) / 8);
    for (uint32_t i = 0; i < bits; ++i)
    {
        const uint32_t byte = i / 8;
        const uint32_t bitInByte = i % 8;
        const uint32_t bitsInThisByte = (byte == bits / 8) ? bits % 8 : 8;
        const uint32_t shift = rightAligned && bitsInThisByte < 8 ? bitsInThisByte - 1 - bitInByte : 7 - bitInByte;
        bool bit = false;
        ReadBit(bit);
        if (bit)
            out[byte] |= uint8_t(1u << shift);
    }
    return true;
}

bool BitStream::Read(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadBits(bytes, 16, false))
        return false;
    value = uint16_t((bytes[0] << 8) | bytes[1]);
    return true;
}

bool BitStream::Read(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadBits(bytes, 32, false))
        return false;
    value = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    return true;
}

bool BitStream::Read(uint64_t& value)
{
    // Checking both halves together keeps a short stream from losing its first 32 bits to a failed
    // read.
    if (GetNumberOfUnreadBits() < 64)
        return false;
    uint32_t high = 0, low = 0;
    Read(high);
    Read(low);
    value = (uint64_t(high) << 32) | low;
    return true;
}

bool BitStream::Read(int32_t& value)
{
    uint32_t bits;
    if (!Read(bits))
        return false;
    value = int32_t(bits);
    return true;
}

bool BitStream::Read(float& value)
{
    uint32_t bits;
    if (!Read(bits))
        return false;
    std::memcpy(&value, &bits, 4);
    return true;
}

bool BitStream::Read(SystemAddress& address)
{
    if (GetNumberOfUnreadBits() < 48)
        return false;
    uint8_t network[4];
    for (uint8_t& byte : network)
    {
        Read(byte);
        byte = uint8_t(~byte);
    }
    std::memcpy(&address.binaryAddress, network, 4);
    return Read(address.port);
}

bool BitStream::ReadCompressed(uint32_t& value)
{
    const uint32_t start = m_ReadOffset;
    value = 0;
    // At most five groups, at shifts 0 to 28. If the stream ends early or the fifth byte still
    // announces another, the read position goes back to the start.
    for (int shift = 0; shift < 35; shift += 7)
    {
        uint8_t group;
        if (!Read(group))
            break;
        value |= uint32_t(group & 0x7F) << shift;
        if ((group & 0x80) == 0)
            return true;
    }
    m_ReadOffset = start;
    value = 0;
    return false;
}

bool BitStream::IgnoreBits(uint32_t bits)
{
    if (bits > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += bits;
    return true;
}

bool BitStream::SetReadOffset(uint32_t bits)
{
    if (bits > m_BitsUsed)
        return false;
    m_ReadOffset = bits;
    return true;
}

void BitStream::SetWriteOffset(uint32_t bits)
{
    if (bits >= m_BitsUsed)
        return;
    m_BitsUsed = bits;
    m_Data.resize((bits + 7) / 8);
    // Clears the dropped bits of the last kept byte, since WriteBit only sets bits and would leave
    // old ones standing. For 3 bits the mask is 0xE0.
    if (bits % 8 != 0)
        m_Data.back() &= uint8_t(0xFF00u >> (bits % 8));
    // Keeps the unread count, an unsigned difference, from wrapping.
    if (m_ReadOffset > bits)
        m_ReadOffset = bits;
}
