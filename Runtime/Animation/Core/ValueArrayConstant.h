#pragma once

// The layout of a value array: for each value its ID (the CRC-32 of its name), its type and its
// slot in the array of that type. Types 0 (vector), 1 (float), 3 (int) and 4 (bool) own a slot;
// 2 and codes above 4 own none and are never sized or copied.

#include <cstdint>

#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
enum ValueType : uint32_t
{
    kVectorType = 0,
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
};

struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 6; // owns no slot until given a type
    uint32_t m_Index = 0; // slot in the array of m_Type

    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 16;
    // For the engine's own arrays of bindings.
    static constexpr uint32_t kSerializeMinimumEncodedSize = 16;
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// What the value operations read of a layout: its entries, whether they sit in a constant blob
// or in an array of the engine's (a clip's bindings). A null constant is an empty view.
struct ValueArrayConstantView
{
    uint32_t m_Count = 0;
    const ValueConstant* m_ValueArray = nullptr;

    ValueArrayConstantView() = default;
    ValueArrayConstantView(const ValueConstant* entries, uint32_t count) : m_Count(entries != nullptr ? count : 0), m_ValueArray(entries) {}
    ValueArrayConstantView(const ValueArrayConstant* constant)
        : m_Count(constant != nullptr ? constant->m_Count : 0), m_ValueArray(constant != nullptr ? constant->m_ValueArray.Get() : nullptr)
    {
        if (m_ValueArray == nullptr)
            m_Count = 0;
    }
    const ValueConstant& operator[](uint32_t index) const { return m_ValueArray[index]; }
};

// The index of the first entry whose ID is id, or -1.
int32_t IndexOfValueID(ValueArrayConstantView constant, uint32_t id);
} // namespace dadarir
