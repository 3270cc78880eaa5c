#pragma once

// The built-in value names and their IDs. The indices are fixed: callers ask for an ID by its
// index (43 the gravity weight, 92 to 101 the position, quaternion and scale channels).

#include <cstdint>

namespace dadarir
{
struct ValueName
{
    uint32_t m_ID;
    const char* m_Name;
};

inline constexpr uint32_t kValueNameCount = 102;
inline constexpr uint32_t kGravityWeightValueName = 43;
inline constexpr uint32_t kPositionXValueName = 92; // 92 to 101: PositionX ... ScaleZ

// The kValueNameCount entries, their IDs hashed on the first call (thread-safe).
const ValueName* GetValueNameTable();
// The ID of entry index (0 .. kValueNameCount - 1, unchecked).
uint32_t ValueNameID(uint32_t index);
// The CRC-32 of a name's bytes, the ID of a value, parameter, state or node of that name.
uint32_t HashValueName(const char* name);
} // namespace dadarir
