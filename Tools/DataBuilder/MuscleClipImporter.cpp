/*
 * Compiles a "muscle" JSON description into a dense ClipMuscleConstant and gives it to an
 * AnimationClip. ImportMuscleKind, reached through the table at the end, runs two stages:
 * ReadDescription checks the JSON and fills a MuscleDescription, then MakeMuscleClip samples its
 * curves and derives the clip's root, delta and speed values. The readers don't touch the builder;
 * they return false with a field and a reason, which ImportMuscleKind turns into one error.
 * MakeMuscleClip checks nothing itself and relies on what the readers guarantee: at least one
 * curve, at least one key in each, a sample rate above 0 and no slot driven twice.
 */
#include "Tools/DataBuilder/MuscleClipImporter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Tools/DataBuilder/DataBuilder.h"

using nlohmann::json;

namespace
{
// The position in this list is the offset from kRootSlot, and RootAt reads the slots back in the
// same order: 0 to 2 are the translation, 3 to 6 the quaternion with w last. Reordering it would
// mix up both.
constexpr const char* kRootParts[] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
constexpr int kRootPartCount = 7;
// The channels are taken to be this many consecutive entries of the value name table, starting at
// kPositionXValueName.
constexpr int kChannelCount = 10; // PositionX ... ScaleZ

// One curve and the binding it becomes. Its position in the description's list is also its column
// in the dense samples.
struct MuscleCurve
{
    int slot = -1;         // of the index array; -1 for a generic value
    // The id is a hash of the muscle's name, of the root part's name or of the transform path. The
    // typeID is set for a path curve, to tell the channels of one transform apart, and stays 0 for
    // the others.
    uint32_t id = 0, typeID = 0;
    AnimationCurve curve;
};

// The initial values are the defaults of the description: the reader writes a field just when its
// key is present. keepPositionY is the one flag that starts out true.
struct MuscleDescription
{
    bool human = false, loop = false;
    float sampleRate = 30;
    std::vector<MuscleCurve> curves;
    bool mirror = false, loopOrientation = false, loopPositionY = false, loopPositionXZ = false, keepOrientation = false, keepPositionY = true, keepPositionXZ = false, heightFromFeet = false;
};

// Adds the keys to the curve one by one and stops at the first bad one, so the curve may be partly
// filled when this returns false.
bool ReadKeys(const json& keys, AnimationCurve& curve, std::string& field, std::string& reason)
{
    // The comma expression assigns the field and the reason and then returns its last operand,
    // false; the other refusals here use the same form. An empty list is refused because
    // MakeMuscleClip reads key 0 of every curve.
    if (!keys.is_array() || keys.empty())
        return field = "keys", reason = "expected [[time, value], ...] with at least one key", false;
    for (size_t k = 0; k < keys.size(); ++k)
    {
        const json& key = keys[k];
        // Set before the checks, so that whichever of them refuses the key, the error names it.
        field = "keys[" + std::to_string(k) + "]";
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) ||
            !std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); }))
            return reason = "expected [time, value] or [time, value, inSlope, outSlope]", false;
        // The numbers are tested after the conversion to float, so a time or value that is finite
        // in JSON but too large for a float is refused too.
        const float time = key[0].get<float>(), value = key[1].get<float>();
        if (!std::isfinite(time) || !std::isfinite(value))
            return reason = "expected finite numbers", false;
        const int at = key.size() == 2 ? curve.AddKey(time, value)
                                       : curve.AddCurveKey({time, value, key[2].get<float>(), key[3].get<float>()});
        // A negative index is the curve's refusal of the key.
        if (at < 0)
            return reason = "another key of the curve is at the time " + key[0].dump(), false;
    }
    return true;
}

// Works out which value a curve drives, then leaves its keys to ReadKeys. For "root": "Q.x", entry
// 3 of kRootParts, the slot is kRootSlot + 3 and the id is the hash of "RootQ.x". On failure the
// field stays empty when the entry as a whole is wrong.
bool ReadCurve(const json& entry, MuscleCurve& out, std::string& field, std::string& reason)
{
    if (!entry.is_object())
        return reason = "expected { \"muscle\" | \"root\" | \"path\" and \"attribute\", \"keys\" }", false;
    // Runs before the targets are counted, so that a misspelt "mucsle" is reported by its name and
    // not as a curve without a target.
    for (const auto& [key, value] : entry.items())
        if (key != "muscle" && key != "root" && key != "path" && key != "attribute" && key != "keys")
            return field = key, reason = "unknown key", false;
    const int kinds = int(entry.contains("muscle")) + int(entry.contains("root")) + int(entry.contains("path"));
    if (kinds != 1)
        return reason = "a curve drives one of \"muscle\", \"root\" or \"path\"", false;
    if (auto muscle = entry.find("muscle"); muscle != entry.end())
    {
        const auto& names = HumanTrait::MuscleNames();
        // A value that is no string takes the same way out as an unknown name, since both give the
        // end of the list.
        const auto found = muscle->is_string() ? std::find(names.begin(), names.end(), muscle->get<std::string>()) : names.end();
        if (found == names.end())
            return field = "muscle", reason = "no muscle " + muscle->dump(), false;
        // The muscle's position in HumanTrait's list fixes its slot; MakeMuscleClip subtracts the
        // same base to get the position back.
        out.slot = dadarir::ClipMuscleConstant::kFirstMuscleSlot + int(found - names.begin());
        out.id = dadarir::HashValueName(found->c_str());
    }
    else if (auto root = entry.find("root"); root != entry.end())
    {
        const auto found = root->is_string() ? std::find(std::begin(kRootParts), std::end(kRootParts), root->get<std::string>()) : std::end(kRootParts);
        if (found == std::end(kRootParts))
            return field = "root", reason = "expected one of T.x, T.y, T.z, Q.x, Q.y, Q.z, Q.w", false;
        out.slot = dadarir::ClipMuscleConstant::kRootSlot + int(found - std::begin(kRootParts));
        out.id = dadarir::HashValueName(("Root" + root->get<std::string>()).c_str());
    }
    else
    {
        const json& path = entry["path"];
        if (!path.is_string())
            return field = "path", reason = "expected the path of a transform", false;
        const auto attribute = entry.find("attribute");
        const dadarir::ValueName* names = dadarir::GetValueNameTable();
        // Stays -1 when the attribute is missing, is no string or names no channel, so one check
        // covers the three cases.
        int channel = -1;
        if (attribute != entry.end() && attribute->is_string())
            for (int c = 0; c < kChannelCount; ++c)
                if (*attribute == names[dadarir::kPositionXValueName + c].m_Name)
                    channel = c;
        if (channel < 0)
            return field = "attribute", reason = "expected a transform channel, PositionX ... ScaleZ", false;
        // Path and channel identify the value together. The slot keeps its -1, so a generic curve
        // gets a binding but no entry in the index array.
        out.id = dadarir::HashValueName(path.get<std::string>().c_str());
        out.typeID = names[dadarir::kPositionXValueName + channel].m_ID;
    }
    const auto keys = entry.find("keys");
    if (keys == entry.end())
        return field = "keys", reason = "the curve has no keys", false;
    return ReadKeys(*keys, out.curve, field, reason);
}

// Checks the whole description and stops at the first fault. The output may then be half filled,
// so it must not be used after a false.
bool ReadDescription(const json& muscle, MuscleDescription& out, std::string& field, std::string& reason)
{
    if (!muscle.is_object())
        return reason = "expected an object with \"curves\"", false;
    for (const auto& [key, value] : muscle.items())
        if (key != "human" && key != "loop" && key != "sampleRate" && key != "curves" && key != "flags")
            return field = key, reason = key == "streamed" ? "only dense clips are made: give \"sampleRate\"" : "unknown key", false;
    for (const auto& [key, flag] : {std::pair<const char*, bool*>{"human", &out.human}, {"loop", &out.loop}})
        if (auto value = muscle.find(key); value != muscle.end())
        {
            if (!value->is_boolean())
                return field = key, reason = "expected true or false", false;
            *flag = value->get<bool>();
        }
    if (auto rate = muscle.find("sampleRate"); rate != muscle.end())
    {
        // Written as "not above 0" so that a NaN fails as well, as does a positive number so small
        // that it becomes 0 as a float. MakeMuscleClip divides by this rate.
        if (!rate->is_number() || !(rate->get<float>() > 0) || rate->get<float>() > 1000)
            return field = "sampleRate", reason = "expected samples per second above 0, at most 1000", false;
        out.sampleRate = rate->get<float>();
    }
    if (auto flags = muscle.find("flags"); flags != muscle.end())
    {
        // Maps the JSON names to the fields, which are named differently in places:
        // "keepOriginalPositionY" fills keepPositionY.
        const std::pair<const char*, bool*> known[] = {{"mirror", &out.mirror},
                                                       {"loopBlendOrientation", &out.loopOrientation},
                                                       {"loopBlendPositionY", &out.loopPositionY},
                                                       {"loopBlendPositionXZ", &out.loopPositionXZ},
                                                       {"keepOriginalOrientation", &out.keepOrientation},
                                                       {"keepOriginalPositionY", &out.keepPositionY},
                                                       {"keepOriginalPositionXZ", &out.keepPositionXZ},
                                                       {"heightFromFeet", &out.heightFromFeet}};
        if (!flags->is_object())
            return field = "flags", reason = "expected an object of booleans", false;
        for (const auto& [key, value] : flags->items())
        {
            // A plain reference for the lambda to capture, because a structured binding can't be
            // captured before C++20.
            const std::string& name = key;
            auto found = std::find_if(std::begin(known), std::end(known), [&](const auto& k) { return name == k.first; });
            if (found == std::end(known) || !value.is_boolean())
                return field = "flags." + key,
                       reason = "the flags are the booleans mirror, loopBlendOrientation, loopBlendPositionY, loopBlendPositionXZ, keepOriginalOrientation, keepOriginalPositionY, keepOriginalPositionXZ and heightFromFeet",
                       false;
            *found->second = value.get<bool>();
        }
    }
    const auto curves = muscle.find("curves");
    // Without a curve, MakeMuscleClip would be left with its infinite start and stop times.
    if (curves == muscle.end() || !curves->is_array() || curves->empty())
        return field = "curves", reason = "expected a list of curves", false;
    for (size_t i = 0; i < curves->size(); ++i)
    {
        // ReadCurve names the field relative to the curve, and the position in the list is put in
        // front here. A bad second key of the third curve comes out as "curves[2].keys[1]".
        MuscleCurve curve;
        std::string inner;
        if (!ReadCurve((*curves)[i], curve, inner, reason))
            return field = "curves[" + std::to_string(i) + "]" + (inner.empty() ? "" : "." + inner), false;
        // Generic curves are left out of the comparison, as they all carry slot -1 and would
        // otherwise clash with each other. For the rest, the index array has room for one curve
        // per slot.
        if (curve.slot >= 0)
            for (const MuscleCurve& other : out.curves)
                if (other.slot == curve.slot)
                    return field = "curves[" + std::to_string(i) + "]", reason = "another curve drives the same part", false;
        out.curves.push_back(std::move(curve));
    }
    return true;
}

// The body root at a frame of the dense samples: parts without a curve are the identity's.
dadarir::xform RootAt(const dadarir::ClipMuscleConstant& clip, int frame)
{
    // The identity: no translation and the quaternion (0, 0, 0, 1). A part without a curve keeps
    // its entry, so the index array must already hold -1 for undriven slots.
    float parts[kRootPartCount] = {0, 0, 0, 0, 0, 0, 1};
    const dadarir::DenseClip& dense = clip.m_DenseClip;
    for (int i = 0; i < kRootPartCount; ++i)
        if (const int32_t curve = clip.m_IndexArray[dadarir::ClipMuscleConstant::kRootSlot + i]; curve >= 0)
            parts[i] = dense.m_SampleArray[size_t(frame) * dense.m_CurveCount + curve];
    dadarir::xform x;
    x.t = {parts[0], parts[1], parts[2], 0};
    // The four components are sampled as separate curves, so together they need not have length 1.
    // With Q.y at 1 and no curve for Q.w, the parts (0, 1, 0, 1) become about (0, 0.707, 0,
    // 0.707), a quarter turn about y. Four zeros have no direction and give the identity.
    const float length = std::sqrt(parts[3] * parts[3] + parts[4] * parts[4] + parts[5] * parts[5] + parts[6] * parts[6]);
    x.q = length > 0 ? dadarir::float4{parts[3] / length, parts[4] / length, parts[5] / length, parts[6] / length} : dadarir::QuatIdentity();
    return x;
}

// Builds the clip in an order that matters: the time range, the samples, the bindings with the
// index array, and then the root and delta values, which are read back from the samples.
std::unique_ptr<dadarir::ClipMuscleConstant> MakeMuscleClip(MuscleDescription& description)
{
    auto clip = std::make_unique<dadarir::ClipMuscleConstant>();
    float start = INFINITY, stop = -INFINITY;
    for (MuscleCurve& curve : description.curves)
    {
        start = std::min(start, curve.curve.GetKey(0).time);
        stop = std::max(stop, curve.curve.GetKey(curve.curve.GetKeyCount() - 1).time);
    }
    // Rounds to the nearest whole number of steps and adds one, so that both ends get a frame.
    // From 0 to 1 s at 30 samples per second gives 31 frames; a clip whose keys share one time
    // gives a single frame.
    const int frames = int(std::floor((stop - start) * description.sampleRate + 0.5f)) + 1;
    dadarir::DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = frames;
    dense.m_CurveCount = uint32_t(description.curves.size());
    dense.m_SampleRate = description.sampleRate;
    dense.m_BeginTime = start;
    dense.m_SampleArray.resize_initialized(size_t(frames) * dense.m_CurveCount);
    // Frames follow one another with the values of all curves side by side: with 5 curves, curve 2
    // of frame 3 is at 3 * 5 + 2 = 17. The sample time is held at the stop, which rounding up
    // would pass: a clip of 0.99 s at 30 also has 31 frames, the last at 1.0 s.
    for (int f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
            dense.m_SampleArray[size_t(f) * dense.m_CurveCount + c] =
                description.curves[c].curve.EvaluateCurveClamp(std::min(start + float(f) / description.sampleRate, stop));
    // -1 marks a slot that no curve drives. This has to come before the loop that enters the
    // curves and before RootAt.
    std::fill(clip->m_IndexArray, clip->m_IndexArray + dadarir::ClipMuscleConstant::kIndexCount, -1);
    for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
    {
        const MuscleCurve& curve = description.curves[c];
        dadarir::ValueConstant binding;
        binding.m_ID = curve.id;
        binding.m_TypeID = curve.typeID;
        binding.m_Type = dadarir::kFloatType;
        // Binding, sample column and description order are one and the same index.
        binding.m_Index = c;
        clip->m_ValueArray.push_back(binding);
        // Start and stop are the samples of the first and the last frame, not key values, so they
        // agree with what the dense clip plays.
        clip->m_ValueArrayDelta.push_back({dense.m_SampleArray[c], dense.m_SampleArray[size_t(frames - 1) * dense.m_CurveCount + c]});
        if (curve.slot >= 0)
            clip->m_IndexArray[curve.slot] = int32_t(c);
    }
    clip->m_StartTime = start;
    clip->m_StopTime = stop;

    // Needs both the samples and the index array. With a single frame the two roots are equal and
    // the delta below is the identity.
    const dadarir::xform startX = RootAt(*clip, 0), stopX = RootAt(*clip, frames - 1);
    clip->m_StartX = startX;
    // Comes before the writes below, so that muscles without a curve keep the initial pose's
    // values.
    dadarir::InitHumanPose(clip->m_DeltaPose);
    // The inverse of this delta is inverse(start) * stop, so start times that inverse gives the
    // stop root again.
    clip->m_DeltaPose.m_RootX = dadarir::XFormMul(dadarir::XFormInverse(stopX), startX);
    for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
    {
        // Back to the muscle's number, which the branches share out: first the body's, then the
        // left hand's, then the right hand's, each counted from 0 within its own pose. A generic
        // curve gives a negative number that no branch takes.
        const int slot = description.curves[c].slot - dadarir::ClipMuscleConstant::kFirstMuscleSlot;
        // Start minus stop: a muscle going from 0.2 to 0.5 stores -0.3.
        const float change = clip->m_ValueArrayDelta[c].m_Start - clip->m_ValueArrayDelta[c].m_Stop;
        if (slot >= 0 && slot < dadarir::HumanPose::kDoFCount)
            clip->m_DeltaPose.m_DoFArray[slot] = change;
        else if (slot >= dadarir::HumanPose::kDoFCount && slot < dadarir::HumanPose::kDoFCount + dadarir::HandPose::kDoFCount)
            clip->m_DeltaPose.m_LeftHandPose.m_DoFArray[slot - dadarir::HumanPose::kDoFCount] = change;
        else if (slot >= dadarir::HumanPose::kDoFCount + dadarir::HandPose::kDoFCount && slot < HumanTrait::kMuscleCount)
            clip->m_DeltaPose.m_RightHandPose.m_DoFArray[slot - dadarir::HumanPose::kDoFCount - dadarir::HandPose::kDoFCount] = change;
    }
    // A clip of one moment has no speed to compute; the test avoids dividing by 0 and leaves
    // m_AverageSpeed as constructed.
    const float length = stop - start;
    if (length > 0)
        clip->m_AverageSpeed = {(stopX.t.x - startX.t.x) / length, (stopX.t.y - startX.t.y) / length, (stopX.t.z - startX.t.z) / length, 0};
    clip->m_Mirror = description.mirror;
    clip->m_LoopBlend = description.loop;
    clip->m_LoopBlendOrientation = description.loopOrientation;
    clip->m_LoopBlendPositionY = description.loopPositionY;
    clip->m_LoopBlendPositionXZ = description.loopPositionXZ;
    clip->m_KeepOriginalOrientation = description.keepOrientation;
    clip->m_KeepOriginalPositionY = description.keepPositionY;
    clip->m_KeepOriginalPositionXZ = description.keepPositionXZ;
    clip->m_HeightFromFeet = description.heightFromFeet;
    return clip;
}

// The static_cast is unchecked and rests on the table entry below, which ties this handler to
// kClassAnimationClip.
void ImportMuscleKind(DataBuilder& builder, Object& object, const json& value, const json&, FileBuild&, const std::string& path)
{
    const std::string at = path + ".muscle";
    MuscleDescription description;
    std::string field, reason;
    if (!ReadDescription(value, description, field, reason))
        return builder.Error(field.empty() ? at : at + "." + field, reason);
    AnimationClip& clip = static_cast<AnimationClip&>(object);
    clip.SetAnimationType(description.human ? AnimationClip::kHumanType : AnimationClip::kGenericType);
    clip.SetMuscleClip(MakeMuscleClip(description));
    // The clip is read back because a null here is the only sign this code gets that the muscle
    // clip was not accepted.
    if (clip.GetRuntimeMuscleClip() == nullptr)
        builder.Error(at, "the muscle clip made fails its checks");
}

const DescriptionKind kMuscleClipImporterKindEntries[] = {
    {DescriptionKind::kObjects, "muscle", kClassAnimationClip, "only an AnimationClip takes a muscle description", nullptr, ImportMuscleKind},
};
} // namespace

// The rest of the code is in the unnamed namespace, so this table is the way in from outside.
const DescriptionKindTable kMuscleClipImporterKinds = kMuscleClipImporterKindEntries;
