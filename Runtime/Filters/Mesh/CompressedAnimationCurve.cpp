/*
 * Packs a rotation curve into bit vectors and rebuilds it. Times, values and slopes are packed
 * apart, and the number of stored times is the key count that sizes the rest of the decode. The
 * number of stored slopes tells the decoder whether separate out-slopes follow the in-slopes. A
 * curve with too few values or slope bits still decodes to its full key count, with an error
 * logged.
 */
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"

#include <algorithm>

#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// More keys than a clip's curve holds: a stored count above it is refused before sizing.
constexpr uint32_t kMaxCurveKeys = 1u << 20;
} // namespace

void PackKeyTimes(PackedIntVector& times, const std::vector<QuaternionKey>& keys)
{
    // Starting at 0 rather than at the first key leaves non-negative times unshifted. Keys at -0.5
    // and 0.25 get the origin -0.5 and become 0 and 75.
    float origin = 0.0f;
    for (const QuaternionKey& key : keys)
        origin = std::min(origin, key.time);
    std::vector<uint32_t> deltas(keys.size());
    uint32_t previous = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const double hundredths = double((keys[i].time - origin) * 100.0f);
        // Clamped because converting an out-of-range double to uint32_t is undefined; a NaN fails
        // both tests and becomes 0. Fractions are cut off, not rounded.
        const uint32_t t = hundredths >= 4294967295.0 ? 0xFFFFFFFFu : hundredths > 0.0 ? uint32_t(hundredths) : 0u;
        // Times 0.5 and 0.75 give 50 and 75, stored as 50 and 25. A time below its predecessor
        // wraps around, and the unsigned sum in UnpackKeyTimes wraps it back.
        deltas[i] = t - previous;
        previous = t;
    }
    PackedBitVector::PackInts(times, deltas.data(), uint32_t(deltas.size()));
}

void UnpackKeyTimes(const PackedIntVector& times, std::vector<QuaternionKey>& keys)
{
    keys.resize(times.m_NumItems);
    std::vector<uint32_t> deltas(times.m_NumItems);
    PackedBitVector::UnpackInts(times, deltas.data(), times.m_NumItems);
    uint32_t sum = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        sum += deltas[i];
        keys[i].time = float(double(sum) * 0.01);
    }
}

void CompressedAnimationCurve::CompressQuaternionCurve(CompressedAnimationCurve& compressed, const QuaternionCurveRecord& curve)
{
    const size_t k = curve.keys.size();
    PackKeyTimes(compressed.m_Times, curve.keys);
    std::vector<Quaternionf> values(k);
    // In-slopes fill the first 4 * k floats and out-slopes the second, so equal ones are left out
    // by packing the first half alone: 3 keys then take 12 floats instead of 24.
    std::vector<float> slopes(8 * k);
    bool slopesEqual = true;
    for (size_t i = 0; i < k; ++i)
    {
        const QuaternionKey& key = curve.keys[i];
        values[i] = key.value;
        const float in[4] = {key.inSlope.x, key.inSlope.y, key.inSlope.z, key.inSlope.w};
        const float out[4] = {key.outSlope.x, key.outSlope.y, key.outSlope.z, key.outSlope.w};
        for (int c = 0; c < 4; ++c)
        {
            slopes[4 * i + size_t(c)] = in[c];
            slopes[4 * k + 4 * i + size_t(c)] = out[c];
            slopesEqual &= in[c] == out[c];
        }
    }
    PackedBitVector::PackQuaternions(compressed.m_Values, values.data(), uint32_t(k));
    PackedBitVector::PackFloats(compressed.m_Slopes, slopes.data(), 1, 4, uint32_t(slopesEqual ? 4 * k : 8 * k), 6, false);
    compressed.m_PreInfinity = curve.preInfinity;
    compressed.m_PostInfinity = curve.postInfinity;
    compressed.m_Path = curve.path;
}

void CompressedAnimationCurve::DecompressQuaternionCurve(const CompressedAnimationCurve& compressed, QuaternionCurveRecord& curve)
{
    curve.path = compressed.m_Path;
    curve.preInfinity = compressed.m_PreInfinity;
    curve.postInfinity = compressed.m_PostInfinity;
    // Must come before UnpackKeyTimes, which sizes the keys from this count. The limit also keeps
    // 8 * k within 2^23, well inside uint32_t.
    if (compressed.m_Times.m_NumItems > kMaxCurveKeys)
    {
        ErrorString(Format("Compressed rotation curve '%s' with %u keys is refused.", compressed.m_Path.c_str(), compressed.m_Times.m_NumItems)
                        .c_str());
        curve.keys.clear();
        return;
    }
    UnpackKeyTimes(compressed.m_Times, curve.keys);
    const size_t k = curve.keys.size();
    std::vector<Quaternionf> values(k);
    bool complete = PackedBitVector::UnpackQuaternions(compressed.m_Values, values.data(), uint32_t(k));
    std::vector<float> slopes(8 * k, 0.0f);
    // Capped so that a longer vector cannot write past the array.
    const uint32_t storedSlopes = std::min<uint32_t>(compressed.m_Slopes.m_NumItems, uint32_t(8 * k));
    complete &= PackedBitVector::UnpackFloats(compressed.m_Slopes, slopes.data(), 1, 4, 0, int(storedSlopes));
    // With only in-slopes stored the offset is 0, and each out-slope reads the same floats as its
    // in-slope.
    const size_t outOffset = compressed.m_Slopes.m_NumItems == 8 * k ? 4 * k : 0;
    for (size_t i = 0; i < k; ++i)
    {
        QuaternionKey& key = curve.keys[i];
        key.value = values[i];
        const float* in = &slopes[4 * i];
        const float* out = &slopes[outOffset + 4 * i];
        key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
        key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
    }
    if (!complete)
        ErrorString(Format("Compressed rotation curve '%s' holds fewer values than its keys need; the missing ones decode as zero.",
                           compressed.m_Path.c_str())
                        .c_str());
}

template<class TransferFunction>
void CompressedAnimationCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Path, "m_Path");
    transfer.Transfer(m_Times, "m_Times");
    transfer.Transfer(m_Values, "m_Values");
    transfer.Transfer(m_Slopes, "m_Slopes");
    transfer.Transfer(m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(m_PostInfinity, "m_PostInfinity");
}

// The template's body is in this file, so each transfer type used elsewhere needs its
// instantiation here.
template void CompressedAnimationCurve::Transfer(BinaryWriteTransfer&);
template void CompressedAnimationCurve::Transfer(BinaryReadTransfer&);
template void CompressedAnimationCurve::Transfer(PPtrRemapTransfer&);
template void CompressedAnimationCurve::Transfer(TypeTreeTransfer&);
