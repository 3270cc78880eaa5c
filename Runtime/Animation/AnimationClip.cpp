/*
 * Holds the data of one animation clip: rotation, position, scale and float curves keyed by
 * transform path, events sorted by time, and an optional muscle clip. SetCurve, ClearCurves and
 * AddEvent report a change through NotifyClipChanged, which empties the cached time range and
 * tells the states and other users of the clip. Transfer stores and loads the data, packing the
 * rotation curves when m_Compressed is set; a corrupt read leaves the clip without curves and
 * events. CopyClipCurvesRange copies a time span into another clip straight through the curve
 * lists.
 */
#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/Animation/AnimationCurveUtility.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// A cached start of plus infinity together with a stop of minus infinity means that no range is
// cached.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr uint32_t kCurveVectorFlag = 1;
constexpr uint32_t kCompressedFlag = 16;

template<class Curves>
void WidenRange(Curves& curves, float& start, float& stop)
{
    // GetRange starts from plus and minus infinity, so the first record sets both ends and later
    // ones can only widen them.
    for (auto& record : curves)
    {
        float first, last;
        record.curve.GetCurveTimeRange(first, last);
        start = std::min(start, first);
        stop = std::max(stop, last);
    }
}

// The transform rows of SetCurve: prefixes, components by last character, the whole-curve names.
struct TransformRow
{
    const char* prefixes[2];
    const char* components;
    const char* removalMessage;
};
// SetCurve picks the curve list by the row's position, rotation, then position, then scale, so the
// order must not change. The order of the letters in components matters too, because the position
// of a letter is the component index that gets merged.
const TransformRow kTransformRows[] = {
    {{"m_LocalRotation", "localRotation"}, "xyzw",
     "Can't remove individual animation rotation curve %s you must remove the entire animation curve with m_LocalRotation."},
    {{"m_LocalPosition", "localPosition"}, "xyz",
     "Can't remove individual position animation curve %s you must remove the entire animation curve with m_LocalPosition."},
    {{"m_LocalScale", "localScale"}, "xyz",
     "Can't remove individual scale animation curve %s you must remove the entire animation curve with m_LocalScale."},
};

// Merges one component into the record of the path or, with a null curve, removes the whole
// record. A path has one record, so x, y and z set one after another meet in the same curve.
// Removing a curve that does not exist changes nothing and tells nobody.
template<class Record>
void SetTransformCurve(AnimationClip& clip, std::vector<Record>& curves, const TransformRow& row, const std::string& path,
                       const std::string& property, const AnimationCurve* curve)
{
    auto found = std::find_if(curves.begin(), curves.end(), [&](const Record& r) { return r.path == path; });
    if (curve != nullptr)
    {
        if (found == curves.end())
        {
            curves.emplace_back();
            curves.back().path = path;
            // emplace_back can move the storage, so the iterator is taken again.
            found = curves.end() - 1;
        }
        // The last character names the component: m_LocalPosition.y finds y at index 1 of xyz,
        // while m_LocalPosition ends in n and is refused. strchr also finds the closing zero of a
        // string, hence the second test below for an empty property.
        const char* component = std::strchr(row.components, property.empty() ? '\0' : property.back());
        if (component != nullptr && *component != '\0')
            MergeComponentCurve(*curve, int(component - row.components), found->curve);
        else
            ErrorString(("Can't assign curve because " + property + " is not a valid Transform property.").c_str());
        clip.NotifyClipChanged();
        return;
    }
    // Only the full name, in either spelling, removes a curve. Taking out m_LocalPosition.x alone
    // would leave keys with a part missing, and a record holds whole vectors or quaternions.
    if (property != row.prefixes[0] && property != row.prefixes[1])
    {
        ErrorString(Format(row.removalMessage, property.c_str()).c_str());
        return;
    }
    if (found == curves.end())
        return;
    curves.erase(found);
    clip.NotifyClipChanged();
}
}

// The order of the calls is the stored layout. hash is not among the stored fields, so a loaded
// record does not get it from the data.
template<class T>
template<class TransferFunction>
void AnimationClip::CurveRecord<T>::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(path, "path");
}

template<class TransferFunction>
void AnimationClip::FloatCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(path, "path");
    transfer.Transfer(classID, "classID");
    transfer.TransferWithTypeString(script, "script", "PPtr<MonoScript>");
}

// animationState has no line here, as it is a link made at run time and not part of the saved
// event.
template<class TransferFunction>
void AnimationEvent::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(time, "time");
    transfer.Transfer(functionName, "functionName");
    transfer.Transfer(data, "data");
    transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
    transfer.Transfer(floatParameter, "floatParameter");
    transfer.Transfer(intParameter, "intParameter");
    transfer.Transfer(messageOptions, "messageOptions");
}

// The clip starts with the empty range marker, so the first GetRange computes the range.
AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode)
    : Motion(label, mode), m_CachedStart(kInfinity), m_CachedStop(-kInfinity), m_Bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0))
{
}

AnimationClip::~AnimationClip()
{
    // The states forget the clip.
    for (AnimationState* state : m_StateUsers)
        state->OnClipChanged(nullptr);
    // The list is emptied before TellUsers, so nothing that runs from there finds the old states.
    m_StateUsers.Clear();
    TellUsers();
}

// Loading can replace the curves under states that already use the clip, so they are told again
// and the cached range is dropped.
void AnimationClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Motion::AwakeAfterLoad(mode);
    NotifyClipChanged();
}

// Takes the smallest and largest time over the four curve lists and the events and caches the pair
// until the next change. Curves from 0.5 to 2 with an event at 2.5 give 0.5 to 2.5. A clip with
// neither gets 0 to 1, so the infinities used as a start do not leak out of an empty clip.
void AnimationClip::GetRange(float& start, float& stop)
{
    if (m_CachedStart != kInfinity || m_CachedStop != -kInfinity)
    {
        start = m_CachedStart;
        stop = m_CachedStop;
        return;
    }
    start = kInfinity;
    stop = -kInfinity;
    WidenRange(m_RotationCurves, start, stop);
    WidenRange(m_PositionCurves, start, stop);
    WidenRange(m_ScaleCurves, start, stop);
    WidenRange(m_FloatCurves, start, stop);
    if (!m_Events.empty())
    {
        // AddEvent keeps the events sorted by time, so the first and the last are enough.
        start = std::min(start, m_Events.front().time);
        stop = std::max(stop, m_Events.back().time);
    }
    if (start == kInfinity && stop == -kInfinity)
    {
        start = 0.0f;
        stop = 1.0f;
    }
    m_CachedStart = start;
    m_CachedStop = stop;
}

void AnimationClip::NotifyClipChanged()
{
    // The cache is emptied first, so a state that asks for the range while it is being told gets
    // the new one.
    m_CachedStart = kInfinity;
    m_CachedStop = -kInfinity;
    TellStateUsers();
    TellUsers();
}

void AnimationClip::TellStateUsers()
{
    for (AnimationState* state : m_StateUsers)
        state->OnClipChanged(this);
}

// Sets or, with a null curve, removes the curve of one property. Transform properties that begin
// with a row's name go to the rotation, position or scale list. Other Transform properties fall
// through and are kept as float curves, like those of the remaining classes.
void AnimationClip::SetCurve(const std::string& path, int classID, int script, const std::string& property, const AnimationCurve* curve)
{
    if (classID == kClassTransform)
    {
        for (int row = 0; row < 3; ++row)
        {
            const TransformRow& r = kTransformRows[row];
            if (property.rfind(r.prefixes[0], 0) != 0 && property.rfind(r.prefixes[1], 0) != 0)
                continue;
            // Rotation curves have another record type than the other two lists, so they need
            // their own call.
            if (row == 0)
                SetTransformCurve(*this, m_RotationCurves, r, path, property, curve);
            else
                SetTransformCurve(*this, row == 1 ? m_PositionCurves : m_ScaleCurves, r, path, property, curve);
            return;
        }
    }
    if (classID == -1)
    {
        ErrorString("Can't assign curve because the type does not inherit from Component.");
        return;
    }
    // Class, path, attribute and script together identify a float curve, so two scripts on one
    // object can have curves for fields of the same name.
    auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& f) {
        return f.classID == classID && f.path == path && f.attribute == property && f.script.GetInstanceID() == script;
    });
    if (curve == nullptr)
    {
        if (found == m_FloatCurves.end())
            return;
        m_FloatCurves.erase(found);
        NotifyClipChanged();
        return;
    }
    if (found == m_FloatCurves.end())
    {
        m_FloatCurves.emplace_back();
        found = m_FloatCurves.end() - 1;
        found->path = path;
        found->attribute = property;
        found->classID = classID;
        found->script = PPtr<Object>(script);
    }
    // Unlike a transform component, which is merged, the new curve replaces the old one whole.
    found->curve = *curve;
    NotifyClipChanged();
}

// The events and the muscle clip stay, so the next time range may still come from the events.
void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    NotifyClipChanged();
}

// A quaternion and its negative are the same rotation, but interpolating between keys of opposite
// sign turns the long way round. Only the states are told and the cached range is kept, so this
// step must leave the key times as they are.
void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& record : m_RotationCurves)
        EnsureQuaternionContinuityAndRecalculateSlope(record.curve);
    TellStateUsers();
}

// Inserts in time order. lower_bound stops at the first event that is not earlier, so an event at
// 1 added to events at 0, 1 and 2 lands at index 1, before the old one at 1.
void AnimationClip::AddEvent(const AnimationEvent& event)
{
    auto at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](const AnimationEvent& e, float time) { return e.time < time; });
    AnimationEvent copy = event;
    // Several states can use one clip, so the stored event carries no link to any of them.
    copy.animationState = nullptr;
    m_Events.insert(at, copy);
    NotifyClipChanged();
}

// Null when there is no muscle clip, when the last check found it damaged or when it has no
// curves, so a caller needs one test. The clip keeps ownership, and a later SetMuscleClip frees
// the object.
const dadarir::ClipMuscleConstant* AnimationClip::GetRuntimeMuscleClip() const
{
    return m_MuscleClip != nullptr && !m_MuscleClipDamaged && m_MuscleClip->HasCurves() ? m_MuscleClip.get() : nullptr;
}

// Gives Transfer an object to read into or write from even when the clip has none yet.
dadarir::ClipMuscleConstant& AnimationClip::EnsureMuscleClip()
{
    if (m_MuscleClip == nullptr)
        m_MuscleClip.reset(new dadarir::ClipMuscleConstant());
    return *m_MuscleClip;
}

// Takes ownership, frees the earlier muscle clip and checks the new one at once, so that the
// damage flag does not describe the old one.
void AnimationClip::SetMuscleClip(std::unique_ptr<dadarir::ClipMuscleConstant> clip)
{
    m_MuscleClip = std::move(clip);
    CheckMuscleClip();
}

// Sets the flag both ways, so an intact clip that follows a damaged one can be used again; having
// no muscle clip counts as undamaged. Damaged data stays in place, but GetRuntimeMuscleClip no
// longer hands it out.
void AnimationClip::CheckMuscleClip()
{
    const char* fault = m_MuscleClip != nullptr ? dadarir::FindClipMuscleConstantFault(*m_MuscleClip) : nullptr;
    m_MuscleClipDamaged = fault != nullptr;
    if (fault != nullptr)
        ErrorStringObject(Format("AnimationClip '%s': m_MuscleClip.%s is damaged; the clip cannot be played by an animator.", GetName(), fault).c_str(),
                          GetInstanceID());
}

// After a bad read it is unknown which list is whole, so all of them go. Simple fields such as the
// sample rate, wrap mode and bounds keep the values that were read. The muscle clip becomes a
// blank object, not null.
void AnimationClip::ClearAfterCorruptRead()
{
    ErrorStringObject(Format("The AnimationClip '%s' holds corrupt data; it is loaded without curves and events.", GetName()).c_str(),
                      GetInstanceID());
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_Events.clear();
    m_MuscleClip.reset(new dadarir::ClipMuscleConstant());
}

IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)

namespace
{
// A compressed rotation curve whose packed vectors hold what its key count needs: the times, one
// 32-bit quaternion per key, and 4 or 8 slope values per key (in equal to out, or both).
bool HoldsWholeCurve(const CompressedAnimationCurve& curve)
{
    // Ten keys need ten quaternions in at least 40 bytes and either 40 or 80 slopes; a curve
    // without keys passes only without slopes. The products are taken in 64 bits, so a huge 32-bit
    // count cannot wrap round to a small one.
    const uint64_t keys = curve.m_Times.m_NumItems;
    const uint64_t slopes = curve.m_Slopes.m_NumItems;
    return PackedBitVector::HoldsAllItems(curve.m_Times) && curve.m_Values.m_NumItems == keys && uint64_t(curve.m_Values.m_Data.size()) >= keys * 4 &&
           (slopes == keys * 4 || slopes == keys * 8) && PackedBitVector::HoldsAllItems(curve.m_Slopes);
}
} // namespace

// Packs each rotation curve into the record at the same position of out; the clip keeps its own
// curves.
void AnimationClip::CompressCurves(std::vector<CompressedAnimationCurve>& out) const
{
    out.clear();
    out.resize(m_RotationCurves.size());
    bool told = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& curve = m_RotationCurves[i];
        QuaternionCurveRecord record;
        record.path = curve.path;
        const auto& keys = curve.curve.GetKeys();
        record.keys.assign(keys.begin(), keys.end());
        record.preInfinity = curve.curve.GetPreInfinity();
        record.postInfinity = curve.curve.GetPostInfinity();
        CompressedAnimationCurve::CompressQuaternionCurve(out[i], record);
        // The small tolerance lets a first key that is negative only by rounding pass without a
        // message. told limits the message to one per call, however many curves have such keys.
        if (!told && !keys.empty() && keys[0].time < -1e-5f)
        {
            told = true;
            LogString(Format("Animation Clip %s contains negative time keys. This may cause your animation to look wrong, as negative time "
                             "keys are not supported in compressed animation clips!",
                             GetName())
                          .c_str(),
                      0, "", __LINE__, kLogLog, GetInstanceID());
        }
    }
}

// Checks all records before it unpacks the first, so a count that its data cannot back never
// reaches the decompression. On false the list holds blank curves, one per record, which the
// caller has to clear.
bool AnimationClip::DecompressCurves(const std::vector<CompressedAnimationCurve>& records)
{
    m_RotationCurves.clear();
    m_RotationCurves.resize(records.size());
    for (const CompressedAnimationCurve& record : records)
        if (!HoldsWholeCurve(record))
            return false;
    for (size_t i = 0; i < records.size(); ++i)
    {
        QuaternionCurveRecord record;
        CompressedAnimationCurve::DecompressQuaternionCurve(records[i], record);
        QuaternionCurve& curve = m_RotationCurves[i];
        curve.path = record.path;
        curve.curve.Assign(record.keys.data(), int(record.keys.size()));
        curve.curve.SetPreInfinity(record.preInfinity);
        curve.curve.SetPostInfinity(record.postInfinity);
    }
    return true;
}

// After the named-object part: m_AnimationType, m_Compressed (aligned), m_RotationCurves,
// m_CompressedRotationCurves (only one of the two holds the rotation curves, by m_Compressed),
// m_PositionCurves, m_ScaleCurves, m_FloatCurves, m_SampleRate, m_WrapMode, m_Bounds,
// m_MuscleClipSize, m_MuscleClip, m_Events.
template<class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Motion::Transfer(transfer);
    transfer.SetVersion(3);
    // A read whose counts disagree with the bytes that hold them.
    [[maybe_unused]] bool corrupt = false;
    // The order of the calls is the stored layout. m_Compressed has to come before the curves,
    // because a read decides by it which of the two lists to use.
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kCompressedFlag);
    transfer.Align();
    if constexpr (TransferFunction::IsTypeTreeTransfer() || TransferFunction::IsRemapPPtrTransfer())
    {
        // These passes neither save nor load the clip, so nothing is packed; the blank local only
        // gives the second field its place.
        std::vector<CompressedAnimationCurve> compressed;
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kCurveVectorFlag);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kCurveVectorFlag);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        // Both fields are written in either mode, the unused one empty, so that the sequence of
        // fields does not depend on m_Compressed.
        QuaternionCurves none;
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed)
        {
            CompressCurves(compressed);
            transfer.Transfer(none, "m_RotationCurves", kCurveVectorFlag);
        }
        else
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kCurveVectorFlag);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kCurveVectorFlag);
    }
    else
    {
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed)
        {
            // The field that this mode does not use is still read, into a local, to move past its
            // bytes.
            QuaternionCurves dropped;
            transfer.Transfer(dropped, "m_RotationCurves", kCurveVectorFlag);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kCurveVectorFlag);
            // The fault is only noted here: the fields that follow still have to be read in order,
            // and the clearing comes at the end.
            corrupt |= !DecompressCurves(compressed);
        }
        else
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kCurveVectorFlag);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kCurveVectorFlag);
        }
    }
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kCurveVectorFlag);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kCurveVectorFlag);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kCurveVectorFlag);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    TransferAABB(transfer, m_Bounds, "m_Bounds", 0);
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // Describing the layout works on a local, so it does not give the clip a muscle clip.
        // Reading and writing, below, do create a blank one when there is none.
        dadarir::ClipMuscleConstant scratch;
        transfer.Transfer(scratch, "m_MuscleClip");
    }
    else if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(EnsureMuscleClip(), "m_MuscleClip");
    transfer.Transfer(m_Events, "m_Events", kCurveVectorFlag);
    if constexpr (TransferFunction::IsReading())
    {
        // One test after the last field covers a read past the end in any of them. The clearing
        // comes before CheckMuscleClip, so that the check sees the blank replacement and not
        // half-read data.
        if (transfer.GetCache().IsOutOfBounds() || corrupt)
            ClearAfterCorruptRead();
        CheckMuscleClip();
        // Only the cache is reset here; telling the users is left to AwakeAfterLoad.
        m_CachedStart = kInfinity;
        m_CachedStop = -kInfinity;
    }
}

// The template's body is in this file, so a transfer type used from elsewhere needs its line here
// to link.
template void AnimationClip::Transfer(BinaryWriteTransfer& transfer);
template void AnimationClip::Transfer(BinaryReadTransfer& transfer);
template void AnimationClip::Transfer(PPtrRemapTransfer& transfer);
template void AnimationClip::Transfer(TypeTreeTransfer& transfer);

namespace
{
// Copies the part of each curve between start and end into a new record of the list to, leaving
// out curves for which GetCurveRange returns false. The two lists must be different ones, since
// growing a list while the loop walks it would break the iteration.
template<class Records, class AfterLoopKey>
void CopyRange(Records& from, Records& to, float start, float end, bool loop, float frame, AfterLoopKey afterLoopKey)
{
    for (auto& record : from)
    {
        typename Records::value_type copy;
        if (!GetCurveRange(record.curve, copy.curve, start, end))
            continue;
        copy.path = record.path;
        copy.hash = record.hash;
        // The part holds its end values outside its range, whatever the source curve did there.
        copy.curve.SetPreInfinity(kInfinityClamp);
        copy.curve.SetPostInfinity(kInfinityClamp);
        if (loop)
        {
            // The loop key goes one frame after the end, on a time scale that begins with the
            // part. Frames 30 to 60 at 30 samples a second are seconds 1 to 2, so the key lands at
            // 1 + 1/30, about 1.033.
            AddLoopingKey(copy.curve, (end - start) + frame);
            afterLoopKey(copy.curve);
        }
        to.push_back(std::move(copy));
    }
}
}

// Appends to the curves dst already has and copies no events. It does not call NotifyClipChanged,
// so the cached range and the states of dst follow only once the caller does.
void CopyClipCurvesRange(AnimationClip& src, AnimationClip& dst, float a, float b, bool loop)
{
    // The two times may come in either order.
    const float start = std::min(a, b), end = std::max(a, b);
    const float frame = 1.0f / src.GetSampleRate();
    // The added key can have the opposite sign of its neighbour although it means a close
    // rotation, so rotation curves get a continuity step that positions and scales do not need.
    CopyRange(src.GetRotationCurves(), dst.GetRotationCurves(), start, end, loop, frame,
              [](AnimationCurveQuat& curve) { EnsureQuaternionLoopContinuity(curve); });
    CopyRange(src.GetPositionCurves(), dst.GetPositionCurves(), start, end, loop, frame, [](AnimationCurveVec3&) {});
    CopyRange(src.GetScaleCurves(), dst.GetScaleCurves(), start, end, loop, frame, [](AnimationCurveVec3&) {});
    // Float curves are copied by hand because attribute, class and script belong to their identity
    // and must go along with the path.
    for (AnimationClip::FloatCurve& record : src.GetFloatCurves())
    {
        AnimationClip::FloatCurve copy;
        if (!GetCurveRange(record.curve, copy.curve, start, end))
            continue;
        copy.path = record.path;
        copy.attribute = record.attribute;
        copy.classID = record.classID;
        copy.script = record.script;
        copy.hash = record.hash;
        copy.curve.SetPreInfinity(kInfinityClamp);
        copy.curve.SetPostInfinity(kInfinityClamp);
        if (loop)
            AddLoopingKey(copy.curve, (end - start) + frame);
        dst.GetFloatCurves().push_back(std::move(copy));
    }
}

void RegisterAnimationClipClassID()
{
    // The second callback ties the field name m_UseCompression to m_Compressed, for data stored
    // under that other name.
    RegisterClassCallbacks(
        AnimationClip::kClassID,
        [] { RegisterEngineClass<AnimationClip>(); },
        [] { RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed"); }, nullptr, nullptr);
}
