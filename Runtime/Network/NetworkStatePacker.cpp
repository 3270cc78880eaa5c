#include "Runtime/Network/NetworkStatePacker.h"

#include <cmath>
#include <cstring>

#include "External/Networking/BitStream.h"

NetworkStatePacker::NetworkStatePacker(BitStream& stream, const std::vector<uint8_t>* previous, std::vector<uint8_t>* next, bool reading)
    : m_Stream(stream), m_Previous(previous), m_Next(next), m_Reading(reading)
{
    if (m_Next != nullptr)
        m_Next->clear();
}

void NetworkStatePacker::TakePrevious(void* out, size_t bytes)
{
    std::memset(out, 0, bytes);
    if (m_Previous != nullptr && m_PreviousPosition + bytes <= m_Previous->size())
        std::memcpy(out, m_Previous->data() + m_PreviousPosition, bytes);
    m_PreviousPosition += bytes;
}

void NetworkStatePacker::AppendNext(const void* value, size_t bytes)
{
    if (m_Next == nullptr)
        return;
    const uint8_t* begin = static_cast<const uint8_t*>(value);
    m_Next->insert(m_Next->end(), begin, begin + bytes);
}

// Integers: a change bit in delta mode, the value in full otherwise.
template<class T>
void NetworkStatePacker::SerializeWhole(T& value)
{
    T previous;
    TakePrevious(&previous, sizeof(T));
    typedef std::conditional_t<sizeof(T) == 4, uint32_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>> Wire;
    if (m_Reading)
    {
        bool follows = true;
        if (m_Next != nullptr && !m_Stream.ReadBit(follows))
        {
            m_Ok = false;
            follows = false;
        }
        T result = m_Next != nullptr ? previous : T();
        if (follows)
        {
            Wire wire = 0;
            if (m_Stream.Read(wire))
                std::memcpy(&result, &wire, sizeof(T));
            else
                m_Ok = false;
        }
        value = result;
        AppendNext(&value, sizeof(T));
        return;
    }
    if (m_Next != nullptr && std::memcmp(&previous, &value, sizeof(T)) == 0)
        m_Stream.WriteBit(false);
    else
    {
        if (m_Next != nullptr)
            m_Stream.WriteBit(true);
        Wire wire;
        std::memcpy(&wire, &value, sizeof(T));
        m_Stream.Write(wire);
        m_Changed = true;
    }
    AppendNext(&value, sizeof(T));
}

void NetworkStatePacker::Serialize(int32_t& value)
{
    SerializeWhole(value);
}

void NetworkStatePacker::Serialize(int16_t& value)
{
    SerializeWhole(value);
}

void NetworkStatePacker::Serialize(char& value)
{
    SerializeWhole(value);
}

void NetworkStatePacker::Serialize(bool& value)
{
    uint8_t previous;
    TakePrevious(&previous, 1);
    if (m_Reading)
    {
        bool read = previous != 0;
        if (!m_Stream.ReadBit(read))
            m_Ok = false;
        value = read;
    }
    else
    {
        m_Stream.WriteBit(value);
        if (m_Next == nullptr || (previous != 0) != value)
            m_Changed = true;
    }
    const uint8_t stored = value ? 1 : 0;
    AppendNext(&stored, 1);
}

void NetworkStatePacker::Serialize(float& value, float maxDelta)
{
    float previous;
    TakePrevious(&previous, 4);
    if (m_Reading)
    {
        bool follows = true;
        if (m_Next != nullptr && !m_Stream.ReadBit(follows))
        {
            m_Ok = false;
            follows = false;
        }
        float result = m_Next != nullptr ? previous : 0.0f;
        if (follows && !m_Stream.Read(result))
        {
            m_Ok = false;
            result = m_Next != nullptr ? previous : 0.0f;
        }
        value = result;
        AppendNext(&value, 4);
        return;
    }
    if (m_Next != nullptr && std::fabs(value - previous) < maxDelta)
    {
        // Unchanged: the receiver keeps the previous value, and so does the baseline.
        m_Stream.WriteBit(false);
        AppendNext(&previous, 4);
        return;
    }
    if (m_Next != nullptr)
        m_Stream.WriteBit(true);
    m_Stream.Write(value);
    m_Changed = true;
    AppendNext(&value, 4);
}

void NetworkStatePacker::Serialize(Vector3f& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
}

void NetworkStatePacker::Serialize(Quaternionf& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
    Serialize(value.w, maxDelta);
}

void NetworkStatePacker::Serialize(NetworkViewID& value)
{
    uint32_t stored[3];
    TakePrevious(stored, sizeof(stored));
    const NetworkViewID previous(stored[0], stored[1], stored[2]);
    if (m_Reading)
    {
        bool follows = true;
        if (m_Next != nullptr && !m_Stream.ReadBit(follows))
        {
            m_Ok = false;
            follows = false;
        }
        NetworkViewID result = m_Next != nullptr ? previous : NetworkViewID();
        if (follows)
        {
            NetworkViewID read;
            if (read.Read(m_Stream))
                result = read;
            else
                m_Ok = false;
        }
        value = result;
    }
    else if (m_Next != nullptr && previous == value)
        m_Stream.WriteBit(false);
    else
    {
        if (m_Next != nullptr)
            m_Stream.WriteBit(true);
        value.Write(m_Stream);
        m_Changed = true;
    }
    const uint32_t next[3] = {value.GetLevelPrefix(), value.GetIndex(), value.GetType()};
    AppendNext(next, sizeof(next));
}
