#pragma once

#include <cstdint>

// A pointer inside a relocatable block: the distance in bytes from the field itself to its target
// (0: null), so the block stays valid wherever it is copied. In the player's own layout the offset
// is followed by a slot the run-time structure may use for the resolved pointer; the size and
// alignment of this type are that layout's.
template<class T>
struct OffsetPtr
{
    int32_t offset = 0;
    T* resolved = nullptr;

    bool IsNull() const { return offset == 0; }
    T* Get() const { return offset == 0 ? nullptr : reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + offset); }
};
