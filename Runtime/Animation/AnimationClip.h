#pragma once

// The asset of one animation: keyframe curves addressed by the path of a transform below the
// animated object (local rotation, position and scale curves per path, float curves for any other
// animatable property), timed events, the sample rate, wrap mode and local bounds, and for clips
// the animator plays a compiled muscle clip. The states that play a clip link themselves into its
// state-user list and hear (AnimationState::OnClipChanged) whenever it changes, and when it is
// destroyed. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Utilities/LinkedList.h"

class AnimationState;
namespace dadarir
{
struct ClipMuscleConstant;
}
struct CompressedAnimationCurve;

class AnimationClip : public Motion
{
public:
    static constexpr int kClassID = kClassAnimationClip;
    // m_AnimationType of the clips the Animation component plays; 2 a generic and 3 a human clip
    // of an animator.
    static constexpr int kLegacyType = 1;
    static constexpr int kGenericType = 2;
    static constexpr int kHumanType = 3;

    template<class T>
    struct CurveRecord
    {
        std::string path;
        AnimationCurveTpl<T> curve;
        int32_t hash = 0;  // run time only: the binding key's hash, 0 until computed

        template<class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct QuaternionCurve : CurveRecord<Quaternionf>
    {
        static const char* GetTypeString() { return "QuaternionCurve"; }
        static constexpr bool kSerializeMightContainPPtr = false;
    };
    struct Vector3Curve : CurveRecord<Vector3f>
    {
        static const char* GetTypeString() { return "Vector3Curve"; }
        static constexpr bool kSerializeMightContainPPtr = false;
    };
    // Identified by classID, path, attribute and script together.
    struct FloatCurve
    {
        std::string path;
        std::string attribute;
        int32_t classID = 0;
        PPtr<Object> script;  // the MonoScript of a script behaviour's curve
        AnimationCurve curve;
        int32_t hash = 0;

        static const char* GetTypeString() { return "FloatCurve"; }
        template<class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    typedef std::vector<QuaternionCurve> QuaternionCurves;
    typedef std::vector<Vector3Curve> Vector3Curves;
    typedef std::vector<FloatCurve> FloatCurves;
    typedef std::vector<AnimationEvent> Events;

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    // Tells the states (the clip is gone), then frees the muscle clip and the curves.
    ~AnimationClip() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Version 3 (see the .cpp for the field order). A read whose counts or bytes do not fit leaves
    // the clip without curves and events and logs an error naming it.
    DECLARE_OBJECT_SERIALIZE()

    // (start, stop) of every curve's keys and of the first and last event; (0, 1) for a clip without
    // keys or events. Cached until the next change.
    void GetRange(float& start, float& stop);
    // Invalidates the cached range and tells every state that plays the clip.
    void NotifyClipChanged();

    // Editing. SetCurve assigns a float curve to a property (transform properties one component at
    // a time into the path's whole rotation, position or scale curve), or removes the property's
    // curve when curve is null; script is the MonoScript's instance ID for class ID 114, else 0.
    void SetCurve(const std::string& path, int classID, int script, const std::string& property, const AnimationCurve* curve);
    void ClearCurves();
    void EnsureQuaternionContinuity();
    // Inserts a copy before the events of equal or later time.
    void AddEvent(const AnimationEvent& event);

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    Events& GetEvents() { return m_Events; }
    const Events& GetEvents() const { return m_Events; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    bool IsHumanClip() const { return m_AnimationType == kHumanType; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    // The stored form of the rotation curves, one record per curve in order. The first curve that
    // starts before 0 is reported once per call, as a log line about the clip: the packed times keep
    // no origin.
    void CompressCurves(std::vector<CompressedAnimationCurve>& out) const;
    // The rotation curves rebuilt from the records, in order (a curve starting before 0 comes back
    // starting at 0). False, leaving empty curves, when a record's vectors hold fewer items than
    // its key count needs.
    bool DecompressCurves(const std::vector<CompressedAnimationCurve>& records);
    // The muscle clip when it holds a curve and passed its checks when read; null otherwise.
    const dadarir::ClipMuscleConstant* GetRuntimeMuscleClip() const;
    // The muscle clip the first transfer made (null before).
    const dadarir::ClipMuscleConstant* GetMuscleClip() const { return m_MuscleClip.get(); }
    // A muscle clip made in code, checked as a read one is.
    void SetMuscleClip(std::unique_ptr<dadarir::ClipMuscleConstant> clip);

    // The states that play this clip (their nodes belong to them).
    List<AnimationState>& GetStateUsers() { return m_StateUsers; }

private:
    // Both transfers' muscle part: the clip keeps a default one from the first transfer on.
    dadarir::ClipMuscleConstant& EnsureMuscleClip();
    void ClearAfterCorruptRead();
    // Marks a muscle clip that fails its checks as damaged, in an error naming the clip.
    void CheckMuscleClip();
    // AnimationState::OnClipChanged of every state that plays the clip.
    void TellStateUsers();

    List<AnimationState> m_StateUsers;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    Events m_Events;
    int32_t m_AnimationType = kLegacyType;
    std::unique_ptr<dadarir::ClipMuscleConstant> m_MuscleClip;
    uint32_t m_MuscleClipSize = 0;
    bool m_MuscleClipDamaged = false; // failed its checks when read: kept for writing, never played
    float m_CachedStart;
    float m_CachedStop;
    AABB m_Bounds;
};

// Appends to dst cut copies of every curve of src between min(a, b) and max(a, b) seconds, the
// times shifted to start at 0 and both infinity modes clamp; with loop, each copy gets the key that
// closes the loop one frame (1 / the sample rate) after its end. Curves whose range is empty are
// not copied.
void CopyClipCurvesRange(AnimationClip& src, AnimationClip& dst, float a, float b, bool loop);

void RegisterAnimationClipClassID();
