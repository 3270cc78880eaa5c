#pragma once

// The entry function of the gradient fuzz target: any bytes as a stored "GradientNEW" are read,
// sampled across the unit interval and written back; what was written must read and write again to
// the same bytes. It must neither crash nor read or write outside the record.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/Graphics/Gradient.h"

namespace GradientFuzz
{
// The record with the stream functions the transfer helpers call.
struct StoredGradient
{
    Gradient gradient;
    void TransferRead(BinaryReadTransfer& transfer) { gradient.Transfer(transfer); }
    void TransferWrite(BinaryWriteTransfer& transfer) { gradient.Transfer(transfer); }
};

inline int FuzzGradientRead(const uint8_t* data, size_t size)
{
    StoredGradient first;
    RecordTransferTest::ReadObjectFromBytes(data, size, first);
    uint32_t sum = 0;
    for (int step = -2; step <= 66; ++step)
        sum += first.gradient.Evaluate(float(step) / 64.0f).GetUInt32();
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(first);
    StoredGradient again;
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), again);
    if (RecordTransferTest::WriteObjectToBytes(again) != written || written.size() != 68)
        __builtin_trap();
    return int(sum & 1u) * 0;
}
} // namespace GradientFuzz
