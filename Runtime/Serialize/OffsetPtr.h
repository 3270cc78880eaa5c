#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A pointer inside a relocatable block: the signed distance in bytes from the field itself to its
// target (0: null), so the block stays valid wherever it is copied as bytes. The distance is 64
// bits wide: a tree made in several heap blocks can span more than 2 GiB on this host. There is no
// cached-address slot: constants are read by several threads at once and never written.
//
// Copying an OffsetPtr on its own would keep the distance and so point elsewhere: records holding
// one are made in place and moved only as part of their whole block.
template<class T>
struct OffsetPtr
{
    int64_t offset = 0;

    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    bool IsNull() const { return offset == 0; }
    T* Get() const
    {
        return offset == 0 ? nullptr : reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + offset);
    }
    // Points at target (null clears).
    void Set(const T* target)
    {
        offset = target == nullptr ? 0 : int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this));
    }
    T* operator->() const { return Get(); }
    std::add_lvalue_reference_t<T> operator*() const { return *Get(); }
    std::add_lvalue_reference_t<T> operator[](size_t index) const { return Get()[index]; }
};
