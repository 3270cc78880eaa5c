#pragma once

// A growable stream of bits, written and read most significant bit first within each byte. Whole
// values go in network byte order (big-endian); a bit field of n bits taken from a value in memory
// goes as the value's bytes from the least significant up, the last partial byte contributing its
// n mod 8 low bits. Every read is bounded by the bits written: a read past them answers false and
// leaves the read position where it was. Not shared between threads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "External/Networking/NetworkTypes.h"

class BitStream
{
public:
    BitStream() = default;
    // A copy of the bytes to read from.
    BitStream(const uint8_t* data, size_t bytes) { SetData(data, bytes); }
    // A copy of the first `bits` bits to read from (a call's parameters, a kept call).
    static BitStream FromBits(const uint8_t* data, uint32_t bits)
    {
        BitStream stream(data, (bits + 7) / 8);
        stream.SetWriteOffset(bits);
        return stream;
    }

    // Empty, read position 0.
    void Reset();
    // Replaces the contents by a copy of the bytes; read position 0.
    void SetData(const uint8_t* data, size_t bytes);

    void WriteBit(bool bit);
    // `bits` bits of `data`: right aligned, the bit-field form above; otherwise the first bits of
    // the bytes in order (as a stream holds them).
    void WriteBits(const uint8_t* data, uint32_t bits, bool rightAligned = true);
    void WriteBytes(const uint8_t* data, size_t bytes) { WriteBits(data, uint32_t(bytes * 8), false); }
    // The unread bits of another stream.
    void WriteUnreadBitsOf(BitStream& other);
    // Big-endian.
    void Write(uint8_t value) { WriteBits(&value, 8, false); }
    void Write(uint16_t value);
    void Write(uint32_t value);
    void Write(uint64_t value);
    void Write(int32_t value) { Write(uint32_t(value)); }
    void Write(float value);
    void Write(bool value) { WriteBit(value); }
    // Four address bytes in network order, each inverted, then the port: six bytes.
    void Write(const SystemAddress& address);
    void Write(const PeerGUID& guid) { Write(guid.g); }
    // An unsigned count in as few bytes as it needs: groups of 7 bits, low first, the top bit of each
    // byte saying that another follows.
    void WriteCompressed(uint32_t value);

    bool ReadBit(bool& bit);
    bool ReadBits(uint8_t* out, uint32_t bits, bool rightAligned = true);
    bool ReadBytes(uint8_t* out, size_t bytes) { return ReadBits(out, uint32_t(bytes * 8), false); }
    bool Read(uint8_t& value) { return ReadBits(&value, 8, false); }
    bool Read(uint16_t& value);
    bool Read(uint32_t& value);
    bool Read(uint64_t& value);
    bool Read(int32_t& value);
    bool Read(float& value);
    bool Read(bool& value) { return ReadBit(value); }
    bool Read(SystemAddress& address);
    bool Read(PeerGUID& guid) { return Read(guid.g); }
    bool ReadCompressed(uint32_t& value);

    // Moves the read position; false (unchanged) past the end.
    bool IgnoreBits(uint32_t bits);
    bool IgnoreBytes(uint32_t bytes) { return IgnoreBits(bytes * 8); }
    void ResetReadPointer() { m_ReadOffset = 0; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    bool SetReadOffset(uint32_t bits);
    uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    // Drops the bits past `bits` (when fewer were written, nothing changes).
    void SetWriteOffset(uint32_t bits);
    const uint8_t* GetData() const { return m_Data.data(); }

private:
    std::vector<uint8_t> m_Data;
    uint32_t m_BitsUsed = 0;
    uint32_t m_ReadOffset = 0;
};
