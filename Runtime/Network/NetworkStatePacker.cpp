/*
 * Codes a view's state value by value, in the order in which the caller makes its Serialize calls.
 * Each overload first takes its bytes of the previous state, then writes or reads the stream, and
 * last appends to the new state what the receiver ends up holding, so that buffer can serve as the
 * previous state of a later pass. Values carry no tag, so writer and reader must make the same
 * calls in the same order against equal previous states. A failed read does not stop the pass;
 * IsOk reports it.
 */
#include "Runtime/Network/NetworkStatePacker.h"

#include <cmath>
#include <cstring>

#include "External/Networking/BitStream.h"
#include "External/Networking/StringCompressor.h"

NetworkStatePacker::NetworkStatePacker(BitStream& stream, const std::vector<uint8_t>* previous, std::vector<uint8_t>* next, bool reading)
    : m_Stream(stream), m_Previous(previous), m_Next(next), m_Reading(reading)
{
    // The two buffers must be different vectors: with the same one, this would empty the previous
    // state before its first value is taken.
    if (m_Next != nullptr)
        m_Next->clear();
}

void NetworkStatePacker::TakePrevious(void* out, size_t bytes)
{
    std::memset(out, 0, bytes);
    if (m_Previous != nullptr && m_PreviousPosition + bytes <= m_Previous->size())
        std::memcpy(out, m_Previous->data() + m_PreviousPosition, bytes);
    // Advancing even when nothing was copied keeps later values from picking up misaligned bytes.
    // With 6 stored bytes, a second int needs bytes 4 to 7 and reads as 0, and so does everything
    // after it.
    m_PreviousPosition += bytes;
}

void NetworkStatePacker::AppendNext(const void* value, size_t bytes)
{
    if (m_Next == nullptr)
        return;
    const uint8_t* begin = static_cast<const uint8_t*>(value);
    m_Next->insert(m_Next->end(), begin, begin + bytes);
}

namespace
{
const uint32_t kMaximumStringBytes = 4096;
} // namespace

std::vector<uint8_t> NetworkStatePacker::TakePreviousBlock()
{
    uint32_t length = 0;
    TakePrevious(&length, 4);
    std::vector<uint8_t> block;
    // The length is compared with what remains, not added to the position, so a huge stored length
    // cannot wrap the sum. The position test before it keeps the subtraction from going below
    // zero.
    if (m_Previous != nullptr && m_PreviousPosition <= m_Previous->size() && length <= m_Previous->size() - m_PreviousPosition)
        block.assign(m_Previous->begin() + std::ptrdiff_t(m_PreviousPosition), m_Previous->begin() + std::ptrdiff_t(m_PreviousPosition + length));
    m_PreviousPosition += length;
    return block;
}

void NetworkStatePacker::AppendNextBlock(const uint8_t* data, size_t bytes)
{
    const uint32_t length = uint32_t(bytes);
    AppendNext(&length, 4);
    AppendNext(data, bytes);
}

bool NetworkStatePacker::ReadFollows(bool& follows)
{
    follows = true;
    // A full-mode stream holds no change bit; reading one there would shift everything after it by
    // a bit.
    if (m_Next != nullptr && !m_Stream.ReadBit(follows))
    {
        m_Ok = false;
        follows = false;
        return false;
    }
    return true;
}

// Integers: a change bit in delta mode, the value in full otherwise.
template<class T>
void NetworkStatePacker::SerializeWhole(T& value)
{
    T previous;
    TakePrevious(&previous, sizeof(T));
    // The unsigned type of the same width carries the raw bits, so signs survive: an int16_t of -2
    // travels as 0xFFFE.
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
            // Reading into a separate variable leaves the fallback in result untouched when the
            // stream runs out.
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
    // A repeated 5 costs one bit; going from 5 to 6 costs the bit and the full value. In full mode
    // the comparison is skipped, so each call counts as a change.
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

// A bool gets no change bit, since its value is already a single bit. The bit holds the value
// itself in both modes.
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
        // The value is sent either way; this only decides what HasChanged reports. Against an
        // empty previous state in delta mode, false counts as unchanged and true as changed.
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
    // The comparison is strict, so with a maxDelta of 0 even an equal value is sent. A NaN fails
    // it too and goes in full.
    if (m_Next != nullptr && std::fabs(value - previous) < maxDelta)
    {
        // Unchanged: the receiver keeps the previous value, and so does the baseline.
        m_Stream.WriteBit(false);
        // Keeping the old baseline lets slow drift add up. With maxDelta 0.1 and a baseline of
        // 1.00, 1.06 is held back but 1.12 is sent; storing 1.06 would hide that second step too.
        AppendNext(&previous, 4);
        return;
    }
    if (m_Next != nullptr)
        m_Stream.WriteBit(true);
    m_Stream.Write(value);
    m_Changed = true;
    AppendNext(&value, 4);
}

// The limit applies to each axis, not to the distance moved, and each axis has its own change bit,
// so moving along x alone resends only x.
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
    // The three words must stay in the order in which they are appended below, or an unchanged
    // identifier would no longer match its stored copy.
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

void NetworkStatePacker::Serialize(std::string& value)
{
    const std::vector<uint8_t> stored = TakePreviousBlock();
    const std::string previous(stored.begin(), stored.end());
    if (m_Reading)
    {
        bool follows = true;
        ReadFollows(follows);
        std::string result = m_Next != nullptr ? previous : std::string();
        // Decoding goes straight into result, so a failure puts the fallback back in place of
        // whatever was decoded.
        if (follows && !StringCompressor::DecodeString(result, kMaximumStringBytes, m_Stream))
        {
            m_Ok = false;
            result = m_Next != nullptr ? previous : std::string();
        }
        value = result;
    }
    else
    {
        // What arrives: the compressor keeps at most the limit less one byte.
        if (value.size() >= kMaximumStringBytes)
            value.resize(kMaximumStringBytes - 1);
        // Comparing after the cut matters: a 5000-byte string is stored as 4095 bytes, and uncut
        // it would differ from its baseline on every pass. The cut also shortens the caller's own
        // string.
        if (m_Next != nullptr && value == previous)
            m_Stream.WriteBit(false);
        else
        {
            if (m_Next != nullptr)
                m_Stream.WriteBit(true);
            StringCompressor::EncodeString(value, kMaximumStringBytes, m_Stream);
            m_Changed = true;
        }
    }
    AppendNextBlock(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

void NetworkStatePacker::Serialize(std::vector<uint8_t>& value)
{
    const std::vector<uint8_t> previous = TakePreviousBlock();
    if (m_Reading)
    {
        bool follows = true;
        ReadFollows(follows);
        std::vector<uint8_t> result = m_Next != nullptr ? previous : std::vector<uint8_t>();
        if (follows)
        {
            const uint32_t start = m_Stream.GetReadOffset();
            uint32_t length = 0;
            std::vector<uint8_t> read;
            // The length is checked against the remaining bits before any memory is reserved for
            // it. The product needs 64 bits: 0x20000000 bytes times 8 would wrap to 0 in 32.
            if (m_Stream.Read(length) && uint64_t(length) * 8 <= m_Stream.GetNumberOfUnreadBits())
            {
                read.resize(length);
                if (length == 0 || m_Stream.ReadBytes(read.data(), read.size()))
                    result = read;
            }
            else
            {
                // Steps back to just before the length; the change bit stays consumed.
                m_Stream.SetReadOffset(start);
                m_Ok = false;
            }
        }
        value = result;
    }
    else if (m_Next != nullptr && value == previous)
        m_Stream.WriteBit(false);
    else
    {
        if (m_Next != nullptr)
            m_Stream.WriteBit(true);
        m_Stream.Write(uint32_t(value.size()));
        m_Stream.WriteBytes(value.data(), value.size());
        m_Changed = true;
    }
    AppendNextBlock(value.data(), value.size());
}
