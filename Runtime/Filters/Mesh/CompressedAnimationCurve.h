#pragma once

// The packed form of a rotation curve of an animation clip: key times in hundredths of a second
// as deltas, values as 32-bit quaternions, slopes in 6 bits (the out-slopes only when some key's
// differ from its in-slopes). The animation system hands its curves over as plain key records.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Filters/Mesh/PackedBitVector.h"

using QuaternionKey = KeyframeTpl<Quaternionf>;

struct QuaternionCurveRecord
{
    std::string path;
    std::vector<QuaternionKey> keys;
    int32_t preInfinity = 0;
    int32_t postInfinity = 0;
};

struct CompressedAnimationCurve
{
    std::string m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void CompressQuaternionCurve(CompressedAnimationCurve& compressed, const QuaternionCurveRecord& curve);
    // A curve with negative key times comes back shifted so that its first key is at 0: the stored
    // form keeps no origin.
    static void DecompressQuaternionCurve(const CompressedAnimationCurve& compressed, QuaternionCurveRecord& curve);
};

// Times as unsigned hundredths from the smallest time (0 when none is negative), stored as deltas.
void PackKeyTimes(PackedIntVector& times, const std::vector<QuaternionKey>& keys);
// Resizes keys to the stored count and sets their times.
void UnpackKeyTimes(const PackedIntVector& times, std::vector<QuaternionKey>& keys);
