/*
 * Walks a muscle clip's fields in one templated order shared by stream reading, stream writing and
 * type tree building, and decides whether a clip can be played. The order of calls in
 * ClipMuscleConstant::Transfer is the stream's layout; the helpers above it handle nested poses
 * and fixed-size arrays. A read does not compare indices with the curves or bindings they point
 * at, so FindClipMuscleConstantFault belongs between a read and the first sampling. A process-wide
 * counter numbers the curve data anew on construction and on each read, which lets samples kept
 * elsewhere be recognised as stale.
 */
#include "Runtime/Animation/Core/ClipMuscleConstant.h"

#include <algorithm>
#include <atomic>

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Serialize/TransferNode.h"

namespace dadarir
{
namespace
{
// One goal takes 56 stream bytes: 48 for the transform's three float4 and 8 for the two weights.
// TransferStaticVector's kEntryBytes repeats that sum, so a field added here has to change it too.
template<class TransferFunction>
void TransferGoal(TransferFunction& transfer, HumanGoal& goal)
{
    TransferXForm(transfer, goal.m_X, "m_X");
    transfer.Transfer(goal.m_WeightT, "m_WeightT");
    transfer.Transfer(goal.m_WeightR, "m_WeightR");
}

// A fixed-size array: its size as the count, then its entries. A read keeps at most size entries;
// further ones are consumed and dropped so the stream stays in step, and entries beyond a shorter
// count keep their values.
template<class TransferFunction, class T>
void TransferStaticVector(TransferFunction& transfer, T* entries, int size, const char* name, const char* elementType)
{
    auto transferEntry = [&](T& entry) {
        // A goal becomes a node with named fields; other entries are single values under the type
        // name passed in, so elementType goes unused for goals.
        if constexpr (std::is_same_v<T, HumanGoal>)
            TransferNode(transfer, &entry, "data", "HumanGoal", 0, [&] { TransferGoal(transfer, entry); });
        else
            transfer.TransferWithTypeString(entry, "data", elementType);
    };
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "staticvector", entries, 0);
        transfer.BeginArrayNode("Array", "Array", nullptr, 0);
        // The tree describes one element whatever the size, so a default entry stands in for them
        // all.
        T scratch{};
        transferEntry(scratch);
        transfer.EndArrayNode();
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        uint32_t count = 0;
        // The stream size of one entry, by which ReadCount refuses a count the remaining bytes
        // cannot hold: 4 goals need 224. After a refusal the entries keep their values.
        constexpr uint32_t kEntryBytes = std::is_same_v<T, HumanGoal> ? 56 : 4;
        if (!transfer.ReadCount(count, kEntryBytes))
            return;
        for (uint32_t i = 0; i < count; ++i)
        {
            // For a size of 134, a stored count of 136 sends the last two entries here, while a
            // count of 100 leaves entries 100 to 133 as they were.
            T dropped{};
            transferEntry(i < uint32_t(size) ? entries[i] : dropped);
        }
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        transfer.WriteInt32(size);
        for (int i = 0; i < size; ++i)
            transferEntry(entries[i]);
    }
}

template<class TransferFunction>
void TransferHandPose(TransferFunction& transfer, HandPose& hand, const char* name)
{
    TransferNode(transfer, &hand, name, "HandPose", 0, [&] {
        TransferXForm(transfer, hand.m_GrabX, "m_GrabX");
        TransferStaticVector(transfer, hand.m_DoFArray, HandPose::kDoFCount, "m_DoFArray", "float");
        transfer.Transfer(hand.m_Override, "m_Override");
        transfer.Transfer(hand.m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(hand.m_InOut, "m_InOut");
        transfer.Transfer(hand.m_Grab, "m_Grab");
    });
}

// Both hands lie between the goals and the body's own m_DoFArray. Swapping two calls would still
// compile but put existing data into the wrong fields.
template<class TransferFunction>
void TransferHumanPose(TransferFunction& transfer, HumanPose& pose, const char* name)
{
    TransferNode(transfer, &pose, name, "HumanPose", 0, [&] {
        TransferXForm(transfer, pose.m_RootX, "m_RootX");
        TransferFloat4(transfer, pose.m_LookAtPosition, "m_LookAtPosition");
        TransferFloat4(transfer, pose.m_LookAtWeight, "m_LookAtWeight");
        TransferStaticVector(transfer, pose.m_GoalArray, HumanPose::kGoalCount, "m_GoalArray", "HumanGoal");
        TransferHandPose(transfer, pose.m_LeftHandPose, "m_LeftHandPose");
        TransferHandPose(transfer, pose.m_RightHandPose, "m_RightHandPose");
        TransferStaticVector(transfer, pose.m_DoFArray, HumanPose::kDoFCount, "m_DoFArray", "float");
    });
}
}

// Two floats, the 8 bytes that kSerializeMinimumEncodedSize declares; a field added here changes
// that constant too.
template<class TransferFunction>
void ValueDelta::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_Stop, "m_Stop");
}

namespace
{
// 0 is no clip's.
std::atomic<uint64_t> g_LastCurveVersion{0};
} // namespace

ClipMuscleConstant::ClipMuscleConstant() : m_CurveVersion(++g_LastCurveVersion)
{
    // The array has no initializer of its own, and -1 marks a slot without a curve. Slots that a
    // short stored count does not reach keep it in a newly made clip.
    std::fill(m_IndexArray, m_IndexArray + kIndexCount, -1);
}

// Takes the next number of the shared count instead of raising its own. Two copies at version 5
// that each added one would both reach 6 with different curves; here they get different numbers.
void ClipMuscleConstant::CurvesChanged() { m_CurveVersion = ++g_LastCurveVersion; }

template<class TransferFunction>
void ClipMuscleConstant::Transfer(TransferFunction& transfer)
{
    // The clip holds no object references (kSerializeMightContainPPtr is false), so a remap has
    // nothing to visit.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        // Done before the first field is overwritten, so even a read that keeps only part of its
        // data leaves the old number behind.
        if constexpr (TransferFunction::IsReading())
            CurvesChanged();
        TransferHumanPose(transfer, m_DeltaPose, "m_DeltaPose");
        TransferXForm(transfer, m_StartX, "m_StartX");
        TransferXForm(transfer, m_LeftFootStartX, "m_LeftFootStartX");
        TransferXForm(transfer, m_RightFootStartX, "m_RightFootStartX");
        TransferXForm(transfer, m_MotionStartX, "m_MotionStartX");
        TransferXForm(transfer, m_MotionStopX, "m_MotionStopX");
        TransferFloat4(transfer, m_AverageSpeed, "m_AverageSpeed");
        // The nested nodes keep the shape of linked records in the type tree, though the streamed
        // clip, dense clip and bindings are plain members here. Both outer nodes therefore pass
        // this as their address.
        TransferNode(transfer, this, "m_Clip", "OffsetPtr", 0, [&] {
            TransferNode(transfer, this, "data", "Clip", 0, [&] {
                TransferNode(transfer, &m_StreamedClip, "m_StreamedClip", "StreamedClip", 0, [&] {
                    transfer.Transfer(m_StreamedClip.data, "data");
                    transfer.Transfer(m_StreamedClip.curveCount, "curveCount");
                });
                TransferNode(transfer, &m_DenseClip, "m_DenseClip", "DenseClip", 0, [&] {
                    transfer.Transfer(m_DenseClip.m_FrameCount, "m_FrameCount");
                    transfer.Transfer(m_DenseClip.m_CurveCount, "m_CurveCount");
                    transfer.Transfer(m_DenseClip.m_SampleRate, "m_SampleRate");
                    transfer.Transfer(m_DenseClip.m_BeginTime, "m_BeginTime");
                    transfer.Transfer(m_DenseClip.m_SampleArray, "m_SampleArray");
                });
                TransferNode(transfer, &m_ValueArray, "m_Binding", "OffsetPtr", 0, [&] {
                    TransferNode(transfer, &m_ValueArray, "data", "ValueArrayConstant", 0,
                                 [&] { transfer.Transfer(m_ValueArray, "m_ValueArray"); });
                });
            });
        });
        transfer.Transfer(m_StartTime, "m_StartTime");
        transfer.Transfer(m_StopTime, "m_StopTime");
        transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
        TransferStaticVector(transfer, m_IndexArray, kIndexCount, "m_IndexArray", "SInt32");
        transfer.Transfer(m_AdditionalCurveIndexArray, "m_AdditionalCurveIndexArray");
        transfer.Transfer(m_ValueArrayDelta, "m_ValueArrayDelta");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Transfer(m_LoopBlend, "m_LoopBlend");
        transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
        transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
        transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
        transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
        // The nine flags above are written back to back, and the padding comes once, after the
        // last. A new flag belongs before this call.
        transfer.Align();
    }
}

// Transfer is defined in this source file only, so another transfer kind needs its own line here
// to link.
template void ClipMuscleConstant::Transfer(BinaryReadTransfer&);
template void ClipMuscleConstant::Transfer(BinaryWriteTransfer&);
template void ClipMuscleConstant::Transfer(TypeTreeTransfer&);
template void ClipMuscleConstant::Transfer(PPtrRemapTransfer&);

// Returns the stream name of the first field that fails, as a string literal the caller must not
// free; bindings are reported as m_Binding although the member is m_ValueArray.
const char* FindClipMuscleConstantFault(const ClipMuscleConstant& clip)
{
    const Clip curves = clip.GetClip();
    // Comes first because the checks below rely on the curve count.
    if (const char* fault = FindClipFault(curves))
        return fault;
    const uint32_t count = curves.CurveCount();
    // The sampled values are the floats of a value array made from the bindings, curve i's in
    // element i.
    for (const ValueConstant& binding : clip.m_ValueArray)
        if (binding.m_Type != kFloatType || binding.m_Index >= count)
            return "m_Binding";
    // The cast to 64 bits keeps the comparison signed. Compared directly with the unsigned count,
    // -1 would turn into 4294967295 and be rejected; with 10 curves, -1 to 9 pass and 10 fails.
    for (int32_t entry : clip.m_IndexArray)
        if (entry < -1 || entry >= int64_t(count))
            return "m_IndexArray";
    // These entries index the bindings, not the curves, and have no -1 for none. The sign is
    // tested first, so the unsigned cast sees no negative value.
    for (int32_t entry : clip.m_AdditionalCurveIndexArray)
        if (entry < 0 || uint32_t(entry) >= clip.m_ValueArray.size())
            return "m_AdditionalCurveIndexArray";
    if (clip.m_ValueArrayDelta.size() != count)
        return "m_ValueArrayDelta";
    return nullptr;
}
} // namespace dadarir
