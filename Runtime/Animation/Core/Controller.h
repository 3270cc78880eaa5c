#pragma once

// The per-animator records of a controller's evaluation on an avatar: what the animator writes
// each frame (input), what persists between frames (evaluation and controller memory, one
// blending-state snapshot per layer), the scratch of one evaluation (workspaces) and its result
// (output), and the per-layer tables of the clips the layers' states play. All are made when an
// animator binds its avatar and controller, from the animator's allocator; an evaluation makes
// nothing.
//
// A make that runs out of memory frees what it made and returns null; every free accepts null.
// An array of count 0 is null.

#include <cstdint>

#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/SkeletonPoseBlending.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
// The clip records' constant (a leaf's muscle clip).
struct ClipMuscleConstant;
namespace memory
{
class Allocator;
}
struct AvatarConstant;
struct ControllerConstant;
struct SkeletonMask;
struct SkeletonPose;
struct StateMachineMemory;
struct StateMachineOutput;
struct StateMachineWorkspace;
struct ValueArray;
// The clip records.
struct ClipOutput;
struct ClipMemory;

struct EvaluationInput
{
    float m_DeltaTime = 0; // already scaled by the animator's speed
    int32_t m_TargetIndex = -1;
    float m_TargetNormalizedTime = 1;
    float m_FeetPivotActive = 1;
    bool m_StabilizeFeet = false;
    bool m_ForceStateTime = false; // of the first state machine
    float m_ForcedStateTime = 0;
    bool m_LayersAffectMassCenter = false;
};

struct ControllerMemory;

// What survives from frame to frame; relocatable with the controller memory.
struct alignas(16) EvaluationMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f; // the right foot's share of the pivot
    bool m_FirstEval = true;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One layer's blended result.
struct alignas(16) BlendingState
{
    OffsetPtr<HumanPose> m_Pose;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    uint32_t m_SkeletonPoseMaskCount = 0;
    OffsetPtr<uint32_t> m_SkeletonPoseMask; // a node flag word per avatar node
    xform m_DX;
    xform m_TargetX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    float m_GravityWeight = 0;
    float m_BlendFactor = 0;
    uint32_t m_AdditionalValueCount = 0;
    OffsetPtr<ValueArrayConstant> m_AdditionalValueConstant;
    OffsetPtr<ValueArray> m_AdditionalValue;
    OffsetPtr<int32_t> m_AdditionalValueIndexArray;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The controller's persistent state.
struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_HumanLayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<OffsetPtr<SkeletonMask>> m_LayerSkeletonMask; // node indices; made by the animator
    uint32_t m_AdditionalCount = 0;
    OffsetPtr<bool> m_IsAdditionalArray; // per value: driven by clip curves
    OffsetPtr<ValueArray> m_Values;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Bits of a node's flag word.
enum NodeFlag : uint32_t
{
    kNodeChannelMask = 0x7F7u,           // 0-2 translation, 4-7 rotation, 8-10 scale animated by one motion
    kNodeTranslationAndRotation = 0x0F7u, // of those, the translation's and the rotation's
    kNodeAccumulatedShift = 12,          // the channels over every layer of the frame, at bits 12-22
    kNodeAccumulatedMask = 0x7F7000u,
    kNodeInLayerMask = kNodeInsideMaskFlag, // inside the current layer's skeleton mask (the bit
                                            // the flagged pose copy follows)
    kNodeAnimatedByLayer = 1u << 25,     // the current layer animates it
};

struct ControllerWorkspace;

// The scratch of one evaluation.
struct alignas(16) EvaluationWorkspace
{
    SkeletonPose* m_WorkPose = nullptr;
    SkeletonPose* m_LoopStartPose = nullptr;
    SkeletonPose* m_LoopStopPose = nullptr;
    uint32_t m_NodeCount = 0;
    uint32_t* m_NodeFlags = nullptr;
    // The avatar's default pose's rotations normalised, one per node of that pose (made with the
    // workspace: the avatar's constant does not change under it). A clip's pose takes them where
    // no curve of the clip animates the rotation.
    uint32_t m_DefaultRotationCount = 0;
    float4* m_DefaultRotations = nullptr;
    // Of the human skeleton; null for an avatar without one.
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanScratchPose = nullptr;
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    // A layer's result while the controller blends it in: made once here, since EvaluateLayer writes
    // every part of it that is read after (a result made with its defaults at each layer would copy
    // them in as a 272-byte block).
    BlendingState m_LayerResult;
    xform m_MovedAvatarX;
    // The feet's fastest move and turn over the frame's clips; the turns measured only with
    // m_IKOnFeet (the foot stabilisation under it alone reads them), else 0.
    float m_LeftFootSpeedT = 0, m_LeftFootSpeedQ = 0, m_RightFootSpeedT = 0, m_RightFootSpeedQ = 0;
    bool m_IKOnFeet = false;
};

struct alignas(16) EvaluationOutput
{
    HumanPose m_MassCenterPose;
    HumanPose m_HumanPose;
    SkeletonPose* m_SkeletonPose = nullptr;
    xform m_DX;
    xform m_TargetX;
    float m_GravityWeight = 0;
};

// N slots, one motion to be blended each.
struct MotionBlendWorkspace
{
    uint32_t m_Count = 0;
    HumanPose** m_HumanPoses = nullptr; // borrowed
    SkeletonPose** m_SkeletonPoses = nullptr;
    uint32_t** m_NodeMasks = nullptr;
    xform* m_MotionX = nullptr;
    xform* m_TargetX = nullptr;
    xform* m_LeftFootX = nullptr;
    xform* m_RightFootX = nullptr;
    float* m_GravityWeights = nullptr;
    float* m_Weights = nullptr;
    uint32_t* m_AdditionalCounts = nullptr;
    ValueArrayConstantView* m_ValueConstants = nullptr; // borrowed layouts
    ValueArray** m_ValueArrays = nullptr;                // borrowed
    const int32_t** m_AdditionalIndexArrays = nullptr;   // borrowed
    const int32_t** m_ValueIndices = nullptr;            // borrowed: a clip memory's entries of the controller's values, or null
    ScalePowerMemo** m_ScalePowers = nullptr;            // per slot, m_ScalePowerCount (the avatar's nodes)
    uint32_t m_ScalePowerCount = 0;
    // Per slot, the number of the fill from the avatar's default pose its skeleton pose still holds
    // (a clip placing no node, a human clip, is that fill), 0 when a writer touched the pose since:
    // every writer of a slot's pose sets it. Numbers come from m_LastPoseFill, so no two fills share
    // one while the workspace lives.
    uint64_t* m_PoseFills = nullptr;
    // Per slot, the number of the scales its skeleton pose holds (every node's, written as the
    // default pose's and left since), 0 when a writer may have changed one: every writer of a
    // slot's pose sets it. Numbered from m_LastPoseFill too.
    uint64_t* m_ScaleFills = nullptr;
    uint64_t m_LastPoseFill = 0;
    ScaleBlendMemo m_ScaleBlend; // the last blend of slots with numbered scales (any layer's)
};

// A layer's clip outputs, one per leaf motion, made by the animator.
struct LayerClipOutputs
{
    uint32_t m_Count = 0;
    ClipOutput** m_Outputs = nullptr;
};

struct ControllerWorkspace
{
    uint32_t m_StateMachineCount = 0;
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    StateMachineOutput** m_StateMachineOutput = nullptr;
    ValueArray* m_Values = nullptr; // a layer's blended curve values
    float* m_ValueWeights = nullptr;
    uint32_t m_HumanLayerCount = 0;
    LayerClipOutputs* m_LayerClipOutputs = nullptr;
    uint32_t m_MotionSetCount = 0;
    float* m_MotionSetWeights = nullptr;
    uint32_t m_LeafCapacity = 0; // N: the slots of the blend workspace and of each machine's leaves
    MotionBlendWorkspace* m_MotionBlendWorkspace = nullptr;
    // Per layer (m_HumanLayerCount) its last blend of clip poses, for a human avatar; else null.
    SkeletonBlendMemo* m_LayerBlendMemos = nullptr;
    bool m_IKPassActive = false;
    bool m_WriteBackActive = false;
};

// The clip a leaf selects: its muscle constant (null when the clip is missing) and stored size.
struct LayerClip
{
    const ClipMuscleConstant* m_Clip = nullptr;
    uint32_t m_ClipSize = 0;
};
struct LayerClips
{
    uint32_t m_Count = 0; // the layer's leaf count
    LayerClip* m_Clips = nullptr;
};
struct LayerClipTable
{
    uint32_t m_LayerCount = 0;
    LayerClips* m_Layers = nullptr;
};
struct LayerClipMemories
{
    uint32_t m_Count = 0;
    ClipMemory** m_Memories = nullptr;
};
struct LayerClipMemoryTable
{
    uint32_t m_LayerCount = 0;
    LayerClipMemories* m_Layers = nullptr;
};

// The leaf capacity N = max(2, 2 L), L the most leaves one tree of a layer's states can emit.
uint32_t ControllerLeafCapacity(const ControllerConstant& controller);

// The constants are sound (FindControllerFault, FindAvatarConstantFault) and outlive the records.
EvaluationInput* MakeEvaluationInput(memory::Allocator& allocator);
void FreeEvaluationInput(EvaluationInput* input, memory::Allocator& allocator);
EvaluationMemory* MakeEvaluationMemory(memory::Allocator& allocator);
void FreeEvaluationMemory(EvaluationMemory* memory, memory::Allocator& allocator);
EvaluationWorkspace* MakeEvaluationWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeEvaluationWorkspace(EvaluationWorkspace* workspace, memory::Allocator& allocator);
EvaluationOutput* MakeEvaluationOutput(const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeEvaluationOutput(EvaluationOutput* output, memory::Allocator& allocator);
ControllerMemory* MakeControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
// The clip outputs are the animator's: it frees them before the workspace.
ControllerWorkspace* MakeControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
MotionBlendWorkspace* MakeMotionBlendWorkspace(uint32_t count, const AvatarConstant& avatar, memory::Allocator& allocator);
void FreeMotionBlendWorkspace(MotionBlendWorkspace* workspace, memory::Allocator& allocator);
// Every element null, sized by LayerLeafCount.
LayerClipTable* MakeLayerClipTable(const ControllerConstant& controller, memory::Allocator& allocator);
void FreeLayerClipTable(LayerClipTable* table, memory::Allocator& allocator);
LayerClipMemoryTable* MakeLayerClipMemoryTable(const ControllerConstant& controller, memory::Allocator& allocator);
void FreeLayerClipMemoryTable(LayerClipMemoryTable* table, memory::Allocator& allocator);
} // namespace dadarir
