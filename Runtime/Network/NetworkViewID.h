#pragma once

// The name of a network view, the same on every peer: scene identifiers (type 1) carry the level
// prefix they were loaded under, allocated identifiers (type 0) come from the numbered batches the
// server hands out. The all-zero value means no identifier. On the wire 16 or 32 bits:
//   scene, ID < 1024 and prefix <= 15          0 0 prefix:4 ID:10
//   scene, ID <= 16383 and prefix <= 32767     1 0 0 prefix:15 ID:14
//   allocated, ID <= 16383                     0 1 ID:14
//   allocated, ID <= 536870911                 1 0 1 ID:29
// (fields right aligned; after a leading 1, a second 1 is a reserved 64-bit form). An identifier
// beyond these ranges has no wire form: nothing is written and the write answers false.

#include <cstdint>
#include <string>

#include "Runtime/Serialize/SerializeTraits.h"

class BitStream;

class NetworkViewID
{
public:
    enum Type : uint32_t
    {
        kAllocated = 0,
        kScene = 1,
    };

    NetworkViewID() = default;
    NetworkViewID(uint32_t levelPrefix, uint32_t id, uint32_t type) : m_LevelPrefix(levelPrefix), m_ID(id), m_Type(type) {}
    static NetworkViewID Allocated(uint32_t id) { return NetworkViewID(0, id, kAllocated); }
    static NetworkViewID Scene(uint32_t levelPrefix, uint32_t id) { return NetworkViewID(levelPrefix, id, kScene); }

    uint32_t GetLevelPrefix() const { return m_LevelPrefix; }
    uint32_t GetIndex() const { return m_ID; }
    uint32_t GetType() const { return m_Type; }
    bool IsScene() const { return m_Type == kScene; }
    bool IsNone() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == kAllocated; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }

    // "SceneID: <ID> Level Prefix: <prefix>" or "AllocatedID: <ID>".
    std::string GetString() const;
    // All three fields equal.
    static bool Compare(const NetworkViewID& a, const NetworkViewID& b) { return a == b; }
    bool operator==(const NetworkViewID& other) const
    {
        return m_LevelPrefix == other.m_LevelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }
    bool operator<(const NetworkViewID& other) const
    {
        if (m_Type != other.m_Type)
            return m_Type < other.m_Type;
        if (m_LevelPrefix != other.m_LevelPrefix)
            return m_LevelPrefix < other.m_LevelPrefix;
        return m_ID < other.m_ID;
    }

    // The wire form; false (nothing written) for a value that has none.
    bool Write(BitStream& stream) const;
    // From the all-zero value; false with the value all zero and the stream where it was when too few
    // bits remain. The 64-bit form gives the type bit and nothing else.
    bool Read(BitStream& stream);

    // m_ID and m_Type, each UInt32; the prefix is not serialized.
    DECLARE_SERIALIZE_NO_PPTR(NetworkViewID)

private:
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = kAllocated;
};

template<class TransferFunction>
void NetworkViewID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ID, "m_ID");
    transfer.Transfer(m_Type, "m_Type");
}
