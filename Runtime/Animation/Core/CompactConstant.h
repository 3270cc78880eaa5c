#pragma once

// A constant built anywhere, copied as one block from a target allocator: its blob layout, laid
// out in a byte array and copied to 16-byte aligned memory. Null (size 0) when the target has no
// memory or the walk did not match the records' layout.

#include <cstdint>
#include <cstring>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/BlobBuildTransfer.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"

namespace dadarir
{
template<class T>
T* CompactConstant(T& constant, memory::Allocator& target, uint32_t& size)
{
    size = 0;
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    BlobBuildTransfer transfer(bytes);
    TransferRecord(transfer, constant, "Base");
    if (transfer.HasLayoutMismatch() || bytes.empty())
        return nullptr;
    target.NotifyAllocation(bytes.size(), 1, 16, memory::kUnknownTypeName, nullptr, 0);
    void* copy = target.Allocate(bytes.size(), 16);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, bytes.data(), bytes.size());
    size = uint32_t(bytes.size());
    return static_cast<T*>(copy);
}
} // namespace dadarir
