#pragma once

// The behaviour that plays a controller on the transform hierarchy of its game object. It names an
// avatar (the skeleton, and for a human the body description) and a controller; binding them makes
// the animator's runtime records from its own allocator: the evaluation input, output and
// workspaces, the clip tables with one clip output and clip memory per bound leaf, the layers'
// skeleton masks, and the evaluation memory, compacted into one relocatable block. Each avatar
// skeleton node is bound to the transform of its name below the animator.
//
// The animator is a user of its avatar and its controller: told "OnDidModifyAvatar" or
// "OnDidModifyAnimatorController" it drops its records, and the next frame update binds again.
// Main thread, apart from the evaluation and pose jobs of the frame update, which touch only one
// animator's records and the transforms bound to it.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimatorRecorder.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/MutualLinkList.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace dadarir
{
struct AvatarConstant;
struct ControllerConstant;
struct ControllerMemory;
struct ControllerWorkspace;
struct EvaluationInput;
struct EvaluationMemory;
struct EvaluationOutput;
struct EvaluationWorkspace;
struct LayerClipMemoryTable;
struct LayerClipTable;
} // namespace dadarir
class AnimatorController;
class Avatar;
class EngineMessage;
struct MessageData;
class Renderer;
class RuntimeAnimatorController;
class Transform;

// What the script interface fills (the managed records share these layouts).
struct AnimatorStateInfo;
struct AnimatorTransitionInfo;
struct AnimatorClipWeight;

class Animator : public Behaviour
{
public:
    static constexpr int kClassID = kClassAnimator;

    enum CullingMode
    {
        kCullAlwaysAnimate = 0,      // always write the pose
        kCullBasedOnRenderers = 1,   // write it only while a renderer below is visible
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    ~Animator() override;
    int GetClassID() const override { return kClassID; }

    // Culling mode 1, root motion applied, updated after the scripts' Update.
    void Reset() override;
    // The behaviour's awake (which may join the manager), then, when the game object is active, the
    // runtime state and the manager membership.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The behaviour part, m_Avatar, m_Controller, m_CullingMode (int), m_ApplyRootMotion and
    // m_AnimatePhysics (bytes), aligned to 4.
    DECLARE_OBJECT_SERIALIZE()

    // Joins the animate-physics list or the normal list when enabled, active and both references
    // are set; nothing when listed already.
    void AddToManager() override;
    void RemoveFromManager() override;
    // Joins or leaves as the behaviour's added flag and the two references say.
    void UpdateManagerMembership();
    bool IsInManager() const { return m_ListIndex != -1 || m_PhysicsListIndex != -1; }

    // Flags 1 and 2 (position, rotation) move the root of an initialized animator with the transform.
    virtual void OnTransformChanged(int flags);

    // The assets.
    int GetAvatarInstanceID() const { return m_Avatar.GetInstanceID(); }
    int GetControllerInstanceID() const { return m_Controller.GetInstanceID(); }
    // The referenced objects when they are of the right class, else null.
    Avatar* GetAvatar() const;
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    // A new reference (null for none) joins or leaves the manager and rebuilds the runtime state
    // when the game object is active; the same one changes nothing. Only an AnimatorController (or
    // a class derived from it) is taken as the controller.
    void SetAvatar(Avatar* avatar);
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

    int GetCullingMode() const { return m_CullingMode; }
    // Refreshes culling when the game object is active.
    void SetCullingMode(int mode);
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    // Moves the animator to the other list of the manager.
    void SetAnimatePhysics(bool animatePhysics);
    float GetSpeed() const { return m_AnimatorSpeed; }
    void SetSpeed(float speed) { m_AnimatorSpeed = speed; }
    bool GetLogWarnings() const { return m_LogWarnings; }
    void SetLogWarnings(bool log) { m_LogWarnings = log; }

    // Rebuilds the records from the avatar and the controller; false (nothing reported beyond the
    // binding messages) when something is missing or runs out of memory, leaving the animator
    // uninitialized.
    bool CreateRuntimeState();
    // Frees every record, leaves the avatar's and the controller's users.
    void ClearRuntimeState();
    // Both the evaluation memory and the controller memory exist.
    bool IsInitialized() const { return m_EvaluationMemory != nullptr && m_ControllerMemoryRecord != nullptr; }
    // The avatar's constant has a human with skeleton nodes.
    bool IsHuman() const;

    // The records while bound (null otherwise). The evaluation memory is the compact block, and the
    // controller memory the one inside it: evaluation, scripts and the recorder use that copy.
    const dadarir::AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    const dadarir::ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    dadarir::EvaluationMemory* GetEvaluationMemory() const { return m_EvaluationMemory; }
    uint32_t GetEvaluationMemorySize() const { return m_EvaluationMemorySize; }
    dadarir::ControllerMemory* GetControllerMemory() const;
    dadarir::EvaluationInput* GetEvaluationInput() const { return m_EvaluationInput; }
    dadarir::EvaluationOutput* GetEvaluationOutput() const { return m_EvaluationOutput; }
    dadarir::EvaluationWorkspace* GetEvaluationWorkspace() const { return m_EvaluationWorkspace; }
    const dadarir::LayerClipTable* GetLayerClipTable() const { return m_LayerClipTable; }
    const dadarir::LayerClipMemoryTable* GetLayerClipMemoryTable() const { return m_LayerClipMemoryTable; }
    uint32_t GetLayerCount() const { return m_LayerCount; }
    // The leaves bound in a layer (0 outside the layers).
    uint32_t GetLayerLeafCount(uint32_t layer) const { return layer < m_LayerCount && m_LayerLeafCounts != nullptr ? m_LayerLeafCounts[layer] : 0; }

    // The binding: entry 0 is the animator's own transform (node 0); the others pair a transform
    // below it, by instance ID, with an avatar skeleton node.
    const dynamic_array<int32_t>& GetBoundTransforms() const { return m_BoundTransforms; }
    const dynamic_array<int32_t>& GetBoundNodeIndices() const { return m_BoundNodeIndices; }
    // Another animator's hierarchy holds this one's or lies inside it (found at binding).
    bool SharesHierarchy() const { return m_SharesHierarchy; }
    void MarkSharesHierarchy() { m_SharesHierarchy = true; }

    // Culling: the watched renderers and the result.
    bool IsVisible() const { return m_Visible; }
    // Stores the result; an animator coming into view in play mode is posed at once (and evaluated
    // first if it never was).
    void SetVisible(bool visible);
    const dynamic_array<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    // Watches the first renderer of each transform of the hierarchy (culling mode 1) and takes the
    // visibility from them; visible in any other mode.
    void RefreshCulling();

    // A warning with the animator as context, while m_LogWarnings is set.
    void LogWarning(const std::string& text) const;

    // The frame update (the animator manager's passes call these between its job groups).
    // Binds when uninitialized; whether the animator can be evaluated.
    bool EnsureInitialized();
    // The evaluation input of the frame: the speed-scaled delta time and the one-shot requests.
    void PrepareFrame(float deltaTime);
    // The evaluation job: state machines, layers, target matching and the accumulated root motion.
    // Touches only this animator's records and the shared constants.
    void Evaluate();
    // Main thread, after the evaluation: the root motion to "OnAnimatorMove", to a body through
    // "OnAnimatorMoveBuiltin" or to the transform; the root then read back from the transform.
    void ApplyMotion();
    // Whether the game object's components handle "OnAnimatorMove" or "OnAnimatorIK".
    bool WantsAnimatorMove() const;
    bool WantsAnimatorIK() const;
    // "OnAnimatorIK" with the layer index, when some component handles it.
    void SendOnAnimatorIK(int layer);
    // The pose jobs: retargeting, the IK pass (when active) and the write into the bound transforms
    // (when active) resolved before its group by ResolveBoundTransforms.
    void RetargetJob();
    void IKJob();
    void WriteJob();
    // Whether an IK job and write now would write what the last ones did, when no script ran since.
    bool IKPassRepeatsLast() const;
    // Main thread: the bound transforms by instance ID, without loading; a gone one is null.
    void ResolveBoundTransforms();
    // Main thread: the change of the written transforms told to the children of the animator.
    void NotifyTransformsChanged();
    // The pose flags of the controller workspace.
    bool GetWriteBackActive() const;
    void SetWriteBackActive(bool active);
    bool GetIKPassActive() const;
    void SetIKPassActive(bool active);
    // After the pose phase: the first evaluation ends once a non-zero delta time was posed.
    void EndPose(float deltaTime);
    // The script callbacks of the frame update are running (an update from inside them would
    // recurse).
    bool IsInScriptCallback() const { return m_ScriptCallbackDepth > 0; }
    // Both phases on this animator alone, now (the script's update); from inside its own
    // "OnAnimatorMove" or "OnAnimatorIK" it is ignored with a warning.
    void UpdateNow(float deltaTime);

    // The root motion and targets of the last evaluation, world space.
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    const Quaternionf& GetDeltaRotation() const { return m_DeltaRotation; }
    const Vector3f& GetPivotPosition() const { return m_PivotPosition; }
    const Vector3f& GetTargetPosition() const { return m_TargetPosition; }
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // The human scale of the avatar, 1 for a generic one; a scale of 0 or below counts as 1.
    float GetHumanScale() const;

    // Target matching as stored: from the normalized state time start, the target body part (0 root,
    // 1 body, 2-5 feet and hands) is moved onto position and rotation by the target time, with the
    // weights; checks are the caller's.
    void StartTargetMatching(const Vector3f& position, const Quaternionf& rotation, int target, const Vector3f& positionWeight, float rotationWeight,
                             float startTime, float targetTime);
    bool IsMatchingTarget() const { return m_MatchStartTime >= 0; }
    float GetMatchStartTime() const { return m_MatchStartTime; }
    // Complete: the next evaluation finishes the match; otherwise it stops now.
    void InterruptTargetMatching(bool complete);
    // The next evaluation puts the first state machine's state at time.
    void ForceStateTime(float time);

    // Recording and playback of the evaluation memory.
    enum RecorderMode
    {
        kRecorderNone = 0,
        kRecorderPlayback = 1,
        kRecorderRecording = 2,
    };
    int GetRecorderMode() const { return m_RecorderMode; }
    // Warns while playing back; else the frames start afresh (frameCount as AnimatorRecorder::Reset).
    void StartRecording(int frameCount);
    void StopRecording();
    // Warns while recording.
    void StartPlayback();
    void StopPlayback();
    // While playing back; otherwise a warning (and -1 for the time).
    float GetPlaybackTime() const;
    void SetPlaybackTime(float time);
    float GetRecorderStartTime() const { return m_Recorder.GetStartTime(); }
    float GetRecorderStopTime() const { return m_Recorder.GetStopTime(); }
    const AnimatorRecorder& GetRecorder() const { return m_Recorder; }
    // The frame of a time copied over the evaluation memory; the next evaluation advances from it
    // by the rest of the time. A frame made for another runtime state is refused with a warning.
    void PlaybackAt(float time);
    // End of a pose phase: a frame while recording forward.
    void RecordFrame(float deltaTime);

private:
    friend class AnimatorManager;

    bool BindSkeleton(const Avatar& avatar);
    bool CreateControllerState(const RuntimeAnimatorController& controller);
    bool BindClips(const RuntimeAnimatorController& controller);
    void FreeClipRecords();
    void FreeLayerMasks();
    void ClearCullingRenderers();
    bool AnyCullingRendererVisible() const;
    void ReadRootFromTransform(bool position, bool rotation);
    static void OnRendererEvent(void* userData, Object* sender, int event);
    void UpdateTargetMatching(bool complete);
    void ApplyBuiltinRootMotion();
    void SetRootTransformFromMemory();
    // False when the animator was destroyed by a receiver.
    bool SendToScripts(const EngineMessage& message, MessageData& data);

    // Serialized.
    PPtr<Avatar> m_Avatar;
    PPtr<AnimatorController> m_Controller;
    int32_t m_CullingMode = kCullBasedOnRenderers;
    bool m_ApplyRootMotion = true;
    bool m_AnimatePhysics = false;

    // Membership of the manager's two lists.
    int32_t m_ListIndex = -1;
    int32_t m_PhysicsListIndex = -1;
    bool m_Visible = false;
    bool m_SharesHierarchy = false;

    // The runtime records, in blocks of kRecordBlockSize: one animator's records lie together and
    // small ones share lines, so an evaluation walks few lines and pages of them. A record freed
    // alone keeps its place until ClearRuntimeState gives every block back.
    static constexpr size_t kRecordBlockSize = 16384;
    dadarir::memory::ChainedAllocator m_Allocator;
    const dadarir::AvatarConstant* m_AvatarConstant = nullptr;
    const dadarir::ControllerConstant* m_ControllerConstant = nullptr;
    dadarir::EvaluationInput* m_EvaluationInput = nullptr;
    dadarir::EvaluationOutput* m_EvaluationOutput = nullptr;
    dadarir::EvaluationWorkspace* m_EvaluationWorkspace = nullptr;
    dadarir::EvaluationMemory* m_EvaluationMemory = nullptr; // the compact block once bound
    uint32_t m_EvaluationMemorySize = 0;
    // Owns the controller memory made at binding and the layer masks it points to; the copy inside
    // the evaluation memory block is the one in use.
    dadarir::ControllerMemory* m_ControllerMemoryRecord = nullptr;
    dadarir::LayerClipTable* m_LayerClipTable = nullptr;
    dadarir::LayerClipMemoryTable* m_LayerClipMemoryTable = nullptr;
    uint32_t* m_LayerLeafCounts = nullptr;
    uint32_t m_LayerCount = 0;

    // The frame's root motion and targets, world space.
    Vector3f m_DeltaPosition = Vector3f(0, 0, 0);
    Quaternionf m_DeltaRotation = Quaternionf(0, 0, 0, 1);
    Vector3f m_PivotPosition = Vector3f(0, 0, 0);
    Vector3f m_TargetPosition = Vector3f(0, 0, 0);
    Quaternionf m_TargetRotation = Quaternionf(0, 0, 0, 1);

    // Target matching; a negative start time is no matching.
    float m_MatchStartTime = -1;
    Vector3f m_MatchPosition = Vector3f(0, 0, 0);
    Quaternionf m_MatchRotation = Quaternionf(0, 0, 0, 1);
    Vector3f m_MatchPositionWeight = Vector3f(1, 1, 1);
    float m_MatchRotationWeight = 0;
    bool m_CompleteMatch = false;

    float m_AnimatorSpeed = 1;
    bool m_PendingForceStateTime = false;
    float m_PendingForcedStateTime = 0;
    bool m_LogWarnings = true;

    dynamic_array<int32_t> m_BoundTransforms{kMemDynamicArray};
    dynamic_array<int32_t> m_BoundNodeIndices{kMemDynamicArray};
    dynamic_array<Renderer*> m_CullingRenderers{kMemDynamicArray};
    MutualLinkNode m_AvatarLink;
    MutualLinkNode m_ControllerLink;
    // The bound transforms as the write job finds them (entry 0 unused), found when the instance-ID
    // map read m_ResolvedAtMapChange; a bind clears them.
    dynamic_array<Transform*> m_ResolvedTransforms{kMemDynamicArray};
    uint64_t m_ResolvedAtMapChange = 0;
    int m_ScriptCallbackDepth = 0;

    AnimatorRecorder m_Recorder;
    int32_t m_RecorderMode = kRecorderNone;
    float m_PendingPlaybackDelta = 0;
    float m_PlaybackTime = 0;
    // ---- The script interface ----------------------------------------------------------------
    // What VezerEngine.Animator's calls do. Main thread, between frame updates; the values written
    // here are read by the next evaluation. Without an evaluation memory the getters answer 0,
    // false, (0,0,0) or the identity, and the setters do nothing.
public:
    // The answer of a parameter call.
    enum ParameterStatus
    {
        kParameterDone = 0,
        kParameterTypeMismatch = 1,
        kParameterMissing = 2,
        kParameterNotInitialized = 3,
        kParameterControlledByCurve = 4,
        kParameterIgnoredInPlayback = 5, // never reported
    };

    // Parameters by ID (the name's StringToHash). A setter stores in the controller memory inside
    // the evaluation block; a getter writes 0 (false, a zero vector) on every error. Getters ignore
    // playback and curve control; GetQuaternion normalizes.
    int SetFloat(uint32_t id, float value);
    int SetInteger(uint32_t id, int32_t value);
    int SetBool(uint32_t id, bool value);
    int SetVector(uint32_t id, const Vector3f& value);
    int SetQuaternion(uint32_t id, const Quaternionf& value);
    // Moves the float towards target by |deltaTime| / (dampTime + |deltaTime|) of the way; at once
    // when dampTime is not above 0.
    int SetFloatDamp(uint32_t id, float target, float dampTime, float deltaTime);
    int GetFloat(uint32_t id, float& value) const;
    int GetInteger(uint32_t id, int32_t& value) const;
    int GetBool(uint32_t id, bool& value) const;
    int GetVector(uint32_t id, Vector3f& value) const;
    int GetQuaternion(uint32_t id, Quaternionf& value) const;
    // kParameterControlledByCurve when a clip curve drives it, kParameterDone when not, else the
    // lookup's error.
    int IsParameterControlledByCurve(uint32_t id) const;
    // The animator warning of a status 1 to 4 ("Parameter '%s' does not exist." and the like), the
    // name filling %s; by ID the name reads "Hash <id>".
    void ReportParameterError(int status, const std::string& name) const;
    void ReportParameterErrorById(int status, uint32_t id) const;

    bool GetIsHuman() const { return IsHuman(); }
    // The avatar root of the evaluation memory.
    Vector3f GetRootPosition() const;
    void SetRootPosition(const Vector3f& position);
    Quaternionf GetRootRotation() const;
    void SetRootRotation(const Quaternionf& rotation);
    float GetGravityWeight() const;
    // A human's body root; a generic avatar's root motion bone, or the average of its animated
    // nodes less than 8 deep.
    Vector3f GetBodyPosition() const;
    Quaternionf GetBodyRotation() const;
    void SetBodyPosition(const Vector3f& position);
    void SetBodyRotation(const Quaternionf& rotation);
    bool GetStabilizeFeet() const;
    void SetStabilizeFeet(bool stabilize);
    float GetFeetPivotActive() const;
    void SetFeetPivotActive(float active);
    float GetPivotWeight() const;
    bool GetLayersAffectMassCenter() const;
    void SetLayersAffectMassCenter(bool affect);
    float GetLeftFeetBottomHeight() const;
    float GetRightFeetBottomHeight() const;
    bool GetIsInManagerList() const { return IsInManager(); }
    // The target's rotation, for a goal target (2 to 5) in the goal's frame.
    Quaternionf GetTargetRotationForScripts() const;
    // The script's controller setter: anything but an animator controller, none included, leaves
    // the controller as it is.
    void SetRuntimeAnimatorControllerFromScript(Object* controller);

    // Layers: valid when initialized and inside the layer count, else false, with the error
    // "Invalid Layer Index" for an initialized animator.
    bool ValidateLayerIndex(int layer) const;
    int GetLayerCountForScripts() const;
    std::string GetLayerName(int layer) const;
    // 1 for layer 0 and 0 for any other while the layer is not valid.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // The layer's current state, or its next while in a transition; false (out untouched) when
    // there is none.
    bool GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& out) const;
    bool GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& out) const;
    // The clips of the layer's current (or next) state with their weights in the last evaluation.
    bool GetAnimationClipState(int layer, bool current, std::vector<AnimatorClipWeight>& out) const;
    bool IsInTransition(int layer) const;

    // IK goals 0 to 3 (AvatarIKGoal); any other logs "Invalid Goal Index" and the getters answer
    // zero or the identity. Rotations are in the goal's frame.
    Vector3f GetIKPosition(int goal) const;
    void SetIKPosition(int goal, const Vector3f& position);
    Quaternionf GetIKRotation(int goal) const;
    void SetIKRotation(int goal, const Quaternionf& rotation);
    float GetIKPositionWeight(int goal) const;
    void SetIKPositionWeight(int goal, float weight);
    float GetIKRotationWeight(int goal) const;
    void SetIKRotationWeight(int goal, float weight);
    void SetLookAtPosition(const Vector3f& position);
    // Stores (clamp, weight x body, weight x head, weight x eyes).
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);

    // Targets 0 to 5 (AvatarTarget); any other logs "Invalid Target Index". A match starts from
    // layer 0's current state time and is ignored while one runs.
    void MatchTarget(const Vector3f& position, const Quaternionf& rotation, int target, const Vector3f& positionWeight, float rotationWeight,
                     float startNormalizedTime, float targetNormalizedTime);
    void SetTarget(int target, float targetNormalizedTime);

    // The transform bound to a human bone 0 to 53, or null.
    Transform* GetBoneTransform(int humanBone) const;
    // One of the bound transforms, the animator's own included.
    bool IsControlled(const Transform& transform) const;

};

// A layer's state for scripts: name and tag hashes, normalized time (whole cycles included), length
// in seconds, loop (0 or 1). 32-bit fields, as the managed record.
struct AnimatorStateInfo
{
    int32_t nameHash;
    float normalizedTime;
    float length;
    int32_t tagHash;
    int32_t loop;
};

// A layer's transition for scripts: its name hash, user name hash and progress 0 to 1.
struct AnimatorTransitionInfo
{
    int32_t nameHash;
    int32_t userNameHash;
    float normalizedTime;
};

// A clip a layer's state plays (by instance ID, 0 when gone) and its weight.
struct AnimatorClipWeight
{
    int32_t clipInstanceID = 0;
    float weight = 0;
};

void RegisterAnimatorClassID();
