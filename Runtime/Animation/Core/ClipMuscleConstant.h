#pragma once

// The animator's compiled form of a clip, carried by AnimationClip as "m_MuscleClip": the pose
// change over one cycle, the root and feet transforms at its start and stop, the curve data as a
// streamed and a dense clip, the bindings of its values, the curve of each human pose part
// (m_IndexArray) and the loop and root-motion settings.
//
// The stream writes every linked record in place (no offsets), blob arrays and fixed-size arrays as
// an int32 count and the elements. In memory the linked records are plain members and the arrays
// own their storage, so nothing depends on the width of an address. Every count read from data is
// checked against the bytes left before anything is sized from it.

#include <cstdint>

#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace dadarir
{
// A curve's value at the clip's start and at its stop.
struct ValueDelta
{
    float m_Start = 0, m_Stop = 0;
    DECLARE_SERIALIZE_NO_PPTR(ValueDelta)
    static constexpr uint32_t kSerializeMinimumEncodedSize = 8;
};

struct ClipMuscleConstant
{
    // m_IndexArray's slots: the motion transform (t then q), the body root, the four goals (7
    // each), the body muscles, the left and the right hand's muscles.
    static constexpr int kIndexCount = 134;
    static constexpr int kMotionSlot = 0;
    static constexpr int kRootSlot = 7;
    static constexpr int kFirstGoalSlot = 14;
    static constexpr int kFirstMuscleSlot = 42;
    static constexpr int kFirstLeftHandSlot = 94;
    static constexpr int kFirstRightHandSlot = 114;

    ClipMuscleConstant();

    HumanPose m_DeltaPose;
    xform m_StartX, m_LeftFootStartX, m_RightFootStartX, m_MotionStartX, m_MotionStopX;
    float4 m_AverageSpeed;
    StreamedClip m_StreamedClip;  // the linked Clip record: streamed part,
    DenseClip m_DenseClip;        // dense part,
    dynamic_array<ValueConstant> m_ValueArray;  // and its bindings
    float m_StartTime = 0, m_StopTime = 1, m_OrientationOffsetY = 0, m_Level = 0, m_CycleOffset = 0, m_AverageAngularSpeed = 0;
    int32_t m_IndexArray[kIndexCount];
    dynamic_array<int32_t> m_AdditionalCurveIndexArray;
    dynamic_array<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false, m_LoopBlend = false, m_LoopBlendOrientation = false, m_LoopBlendPositionY = false,
         m_LoopBlendPositionXZ = false, m_KeepOriginalOrientation = false, m_KeepOriginalPositionY = true,
         m_KeepOriginalPositionXZ = false, m_HeightFromFeet = false;

    // A number from a process-wide count, taken when made and anew by every write of the curves,
    // their bindings or m_IndexArray (a read transfer does it; other writers call CurvesChanged), so
    // that a played clip's memory can keep samples of them; a copy shares it with the same curves.
    // Not stored.
    uint64_t m_CurveVersion;
    void CurvesChanged();

    // Whether the clip data holds a curve (streamed plus dense curve count not 0).
    bool HasCurves() const { return m_StreamedClip.curveCount + m_DenseClip.m_CurveCount != 0; }
    // The curves and their bindings, for sampling.
    Clip GetClip() const { return {&m_StreamedClip, &m_DenseClip, {m_ValueArray.data(), uint32_t(m_ValueArray.size())}}; }

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Null when the clip can be played, else the field that cannot: its curves (FindClipFault), every
// binding a float in its slot range, every m_IndexArray entry -1 or a curve, every
// m_AdditionalCurveIndexArray entry a binding, one m_ValueArrayDelta per curve.
const char* FindClipMuscleConstantFault(const ClipMuscleConstant& clip);
} // namespace dadarir
