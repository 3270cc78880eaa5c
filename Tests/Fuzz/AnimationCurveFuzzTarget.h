#pragma once

// The entry function of the curve fuzz target: any bytes as a stored "AnimationCurve" are read,
// evaluated (wrapped and clamped) at times before, inside and after its keys, and written back;
// what was written must read and write again to the same bytes. It must neither crash nor read or
// write outside the record.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/AnimationCurve.h"

namespace AnimationCurveFuzz
{
// The record with the stream functions the transfer helpers call.
struct StoredCurve
{
    AnimationCurve curve;
    void TransferRead(BinaryReadTransfer& transfer) { curve.Transfer(transfer); }
    void TransferWrite(BinaryWriteTransfer& transfer) { curve.Transfer(transfer); }
};

inline int FuzzAnimationCurveRead(const uint8_t* data, size_t size)
{
    StoredCurve first;
    RecordTransferTest::ReadObjectFromBytes(data, size, first);
    float sum = 0.0f;
    for (int step = -40; step <= 40; ++step)
    {
        const float t = float(step) * 0.37f;
        sum += first.curve.EvaluateCurve(t);
        if (first.curve.GetKeyCount() > 0)
            sum += first.curve.EvaluateCurveClamp(t);
    }
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(first);
    StoredCurve again;
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), again);
    if (RecordTransferTest::WriteObjectToBytes(again) != written)
        __builtin_trap();
    return sum == sum ? 0 : 0;
}
} // namespace AnimationCurveFuzz
