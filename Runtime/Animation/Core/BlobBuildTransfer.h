#pragma once

// The fourth transfer kind of the constants: a field walk laid out through the blob builder in
// this host's own layout, as one relocatable block of bytes. Scalars go to their aligned place in
// the record being written; an OffsetPtr's target and an array's elements start blocks of their
// own after it, depth first. The walk checks that every record it lays out fills exactly its
// in-memory size, so the block is the constant as the host holds it.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Serialize/BlobBuilder.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

namespace dadarir
{
class BlobBuildTransfer : public TransferBase
{
public:
    explicit BlobBuildTransfer(dynamic_array<uint8_t>& output) : m_Builder(output, 0, BlobBuilder::kPlayerLayoutMode) {}

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }
    static constexpr bool IsBlobBuilding() { return true; }

    // A scalar field at its aligned place.
    template<class T>
    void Transfer(T& data, const char*, uint32_t = 0)
    {
        static_assert(std::is_arithmetic_v<T>, "records are walked field by field");
        m_Builder.WriteField(&data, sizeof(T), alignof(T));
    }
    // count plain values in a row (an array's elements, a float4, an xform).
    void TransferPlain(const void* data, size_t size, size_t alignment) { m_Builder.WriteField(data, size, alignment); }
    void Align() {}
    void SetVersion(int) {}

    // Around a record's fields: a block of its own when it is a pointer's target, else in place in
    // the enclosing block; either way its walked size is checked against its in-memory size.
    void BeginRecord(const void* source, size_t size, size_t alignment);
    void EndRecord();
    // Begins the block of an array (count > 0), after its pointer.
    void BeginArray(const void* source, size_t size, size_t alignment) { m_Builder.BeginBlock(size, source, alignment); }
    void EndArray() { m_Builder.EndBlock(); }
    // An OffsetPtr field: the distance to its target, laid out next (null: 0).
    void WritePointer(bool nonNull, size_t alignment) { m_Builder.WritePointer(nonNull, nullptr, alignment); }

    // A record whose walk did not fill its in-memory size (a walk out of step with its structure).
    bool HasLayoutMismatch() const { return m_LayoutMismatch; }

private:
    struct OpenRecord
    {
        size_t start;
        size_t size;
        size_t alignment;
        bool ownBlock;
    };
    BlobBuilder m_Builder;
    std::vector<OpenRecord> m_Records;
    bool m_LayoutMismatch = false;
};

template<class TransferFunction>
constexpr bool IsBlobBuilding()
{
    if constexpr (requires { TransferFunction::IsBlobBuilding(); })
        return TransferFunction::IsBlobBuilding();
    else
        return false;
}
} // namespace dadarir
