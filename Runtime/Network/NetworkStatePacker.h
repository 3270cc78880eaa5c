#pragma once

// One serialisation pass of a view's state into or out of a bit stream. With a new-state buffer
// the pass is delta coded: each value is compared with the previous state's value at the same
// position (0 when the previous state is shorter) and a change bit says whether it follows;
// floats within their max delta count as unchanged and keep the previous value. The new state gets
// the value the receiver holds afterwards. States keep values in host layout: int and float 4
// bytes, 16-bit int 2, char and bool 1, a view identifier 12 (prefix, ID, type), a string or a
// byte block its 4-byte length and its bytes. Without a new-state buffer every value goes in full.
// A read that runs out of bits keeps the previous value (or 0, or empty) and clears ok.
//
// A string goes through the string compressor (at most 4095 bytes arrive; longer ones are cut), a
// byte block as a 32-bit length and the bytes; in delta mode either follows a change bit when it
// differs from the previous one.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

class BitStream;

class NetworkStatePacker
{
public:
    // `previous` may be null (an empty state); `next` null means no delta coding.
    NetworkStatePacker(BitStream& stream, const std::vector<uint8_t>* previous, std::vector<uint8_t>* next, bool reading);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    // A value was written in full, or a bool changed.
    bool HasChanged() const { return m_Changed; }
    bool IsOk() const { return m_Ok; }

    void Serialize(int32_t& value);
    void Serialize(int16_t& value);
    void Serialize(char& value);
    void Serialize(bool& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    void Serialize(NetworkViewID& value);
    void Serialize(std::string& value);
    void Serialize(std::vector<uint8_t>& value);

private:
    // The previous state's bytes at the read position (zeros past its end), the position advanced.
    void TakePrevious(void* out, size_t bytes);
    void AppendNext(const void* value, size_t bytes);
    // A variable-length value of the previous state (empty when it does not fit), and its append.
    std::vector<uint8_t> TakePreviousBlock();
    void AppendNextBlock(const uint8_t* data, size_t bytes);
    // The change bit in delta mode; true in full mode. False (ok cleared) when it cannot be read.
    bool ReadFollows(bool& follows);
    template<class T>
    void SerializeWhole(T& value);

    BitStream& m_Stream;
    const std::vector<uint8_t>* m_Previous;
    size_t m_PreviousPosition = 0;
    std::vector<uint8_t>* m_Next;
    bool m_Reading;
    bool m_Changed = false;
    bool m_Ok = true;
};
