#pragma once

// A constant record held in an allocator of its own and transferred as a stream's root, for the
// core's tests and fuzz targets.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

namespace ConstantTest
{
// A record of type T in a chained allocator of its own, transferred as a stream's root.
template<class T>
struct Holder
{
    dadarir::memory::ChainedAllocator allocator{4096};
    T* record = nullptr;

    ~Holder() { allocator.ReleaseAll(); }
    T& Get()
    {
        if (record == nullptr)
            record = dadarir::Construct<T>(allocator);
        return *record;
    }
    template<class TransferFunction>
    void Walk(TransferFunction& transfer)
    {
        transfer.SetUserData(&allocator);
        dadarir::TransferRecord(transfer, Get(), "Base");
    }
    void TransferWrite(BinaryWriteTransfer& transfer) { Walk(transfer); }
    void TransferRead(BinaryReadTransfer& transfer) { Walk(transfer); }

    // The stream bytes.
    RecordTransferTest::Bytes Write() { return RecordTransferTest::WriteObjectToBytes(*this); }
    // Reads the bytes; whether the read stayed inside them, and the bytes it consumed.
    bool Read(const RecordTransferTest::Bytes& bytes, size_t* consumed = nullptr)
    {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() + 1]);
        if (!bytes.empty())
            std::memcpy(copy.get(), bytes.data(), bytes.size());
        uint8_t* blocks[] = {copy.get()};
        MemoryCacherReadBlocks source(blocks, bytes.size(), bytes.size() + 1);
        BinaryReadTransfer transfer;
        transfer.Init(source, 0, bytes.size(), 0);
        TransferRead(transfer);
        const bool inside = !transfer.GetCache().IsOutOfBounds();
        const size_t end = transfer.End();
        if (consumed != nullptr)
            *consumed = end;
        return inside;
    }
    std::string TypeTreeText()
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0, &Get(), sizeof(T));
        Walk(transfer);
        std::string out;
        RecordTransferTest::Describe(tree, 0, out);
        return out;
    }
};

} // namespace ConstantTest
