/*
 * Advances a controller's state machines and then turns its layers into one output pose and root
 * motion. EvaluateStateMachines steps the machines in the controller memory; EvaluateController
 * reads that memory for the layer weights, so it belongs after the step. The first layer is copied
 * into the output and later ones are blended over it in order, with per-node flags, shared through
 * the workspace and restarted for each layer, telling which nodes take part. For a human avatar
 * the foot pivot is carried in the evaluation memory from one call to the next, to correct the
 * root motion.
 */
#include "Runtime/Animation/Core/ControllerEvaluation.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/LayerBlending.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/SkeletonPoseBlending.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
void EvaluateStateMachines(const ControllerConstant* controller, const EvaluationInput& input, EvaluationMemory& memory, EvaluationWorkspace& workspace)
{
    // Cleared before the early return, so a call without a controller does not leave the previous
    // result standing.
    workspace.m_IKOnFeet = false;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controller == nullptr || controllerMemory == nullptr || controllerWorkspace == nullptr)
        return;
    // One array serves every machine in turn. It is indexed by motion set, not by layer, and is
    // filled again before each step.
    float* weights = controllerWorkspace->m_MotionSetWeights;
    for (uint32_t s = 0; s < controller->m_StateMachineCount; ++s)
    {
        // Collects the weights of the layers that play machine s. If layer 0 plays motion set 0
        // and layer 2 plays set 1 with weight 0.4 and affects timing, the weights are 1 and 0.4;
        // without that flag the second is 0.
        for (uint32_t j = 0; j < controller->m_LayerCount; ++j)
        {
            const HumanLayerConstant& layer = controller->Layer(j);
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t k = layer.m_StateMachineMotionSetIndex;
            if (k == 0)
                weights[k] = 1;
            else
                weights[k] = layer.m_SyncedLayerAffectsTiming ? controllerMemory->m_LayerWeights[j] : 0.0f;
        }
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = controllerMemory->m_Values.Get();
        machineInput.m_MotionSetWeightArray = weights;
        // A forced state time applies to the first machine alone; the others advance by the delta
        // time.
        machineInput.m_HasForcedNormalizedTime = s == 0 && input.m_ForceStateTime;
        machineInput.m_ForcedNormalizedTime = s == 0 ? input.m_ForcedStateTime : 0.0f;
        StateMachineWorkspace& machineWorkspace = *controllerWorkspace->m_StateMachineWorkspace[s];
        machineWorkspace.m_ValuesConstant = ValueArrayConstantView(controller->m_Values.Get());
        StateMachineOutput& output = *controllerWorkspace->m_StateMachineOutput[s];
        StateMachineMemory& machineMemory = *controllerMemory->m_StateMachineMemory[s];
        StepStateMachine(controller->StateMachine(s), machineInput, output, machineMemory, machineWorkspace);
        // The right side is played only during a transition; out of one it holds an old state's.
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || output.m_Left.m_IKOnFeet || (machineMemory.m_InTransition && output.m_Right.m_IKOnFeet);
    }
}

// Writes the defaults back over the flagged float values and leaves other types and unflagged
// values alone. The flags go by position in the value list, the stores by slot: for entry 4 with
// m_Index 1, isAdditional[4] decides and float 1 is written. A slot outside either array is
// skipped.
void ResetAdditionalValues(ValueArray& values, ValueArrayConstantView constant, const ValueArray& defaults, const bool* isAdditional)
{
    if (isAdditional == nullptr)
        return;
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const ValueConstant& entry = constant[i];
        if (isAdditional[i] && entry.m_Type == kFloatType && entry.m_Index < values.m_FloatCount && entry.m_Index < defaults.m_FloatCount)
            values.m_FloatValues[entry.m_Index] = defaults.m_FloatValues[entry.m_Index];
    }
}

namespace
{
constexpr uint32_t kNodeFlagsClearedEachFrame = 0x7FF000u; // bits 12-22

// A human record whose skeleton is missing or has no nodes counts as generic. A true result also
// means m_Human is not null, which EvaluateController relies on when it reads the human constant.
bool IsHumanAvatar(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
}

// A layer's start on the node flags: none animated by it yet, inside its mask as the mask says
// (every node without one). One pass over the flags without a mask.
void StartLayerFlags(const SkeletonMask* mask, uint32_t* flags, uint32_t nodes)
{
    if (mask == nullptr)
    {
        for (uint32_t node = 0; node < nodes; ++node)
            flags[node] = (flags[node] | kNodeInLayerMask) & ~kNodeAnimatedByLayer;
        return;
    }
    for (uint32_t node = 0; node < nodes; ++node)
        flags[node] &= ~kNodeAnimatedByLayer;
    // The mask bit is written both ways because the flags may still hold the previous layer's
    // answer. The element weight acts as a switch here: 0.2 lets a node in just as 1 does.
    for (uint32_t e = 0; e < mask->m_Count; ++e)
    {
        const SkeletonMaskElement& element = mask->m_Data[e];
        // An element naming a node beyond the flags is skipped, which keeps the write inside the
        // array.
        if (element.m_Index >= nodes)
            continue;
        if (element.m_Weight > 0)
            flags[element.m_Index] |= kNodeInLayerMask;
        else
            flags[element.m_Index] &= ~kNodeInLayerMask;
    }
}

// Any bit of these on the root motion node: the layer moves it.
constexpr uint32_t kRootMotionChannels = 0x7F7u;
} // namespace

// Blends from a at w 0 to b at w 1; a translation of 2 against 6 at w 0.25 gives 3.
xform BlendXForms(const xform& a, const xform& b, float w)
{
    xform x;
    x.t = Lerp(a.t, b.t, w);
    // q and -q are the same rotation, so b is negated when the two point apart. The blend then
    // takes the shorter way round and does not pass near zero length before it is normalized.
    const float4 bq = Dot4(a.q, b.q) < 0 ? b.q * -1.0f : b.q;
    x.q = QuatNormalize(a.q + (bq - a.q) * w);
    // The first argument is the scale of the side with the larger weight; an even split takes a's.
    x.s = ScaleBlend(w > 0.5f ? b.s : a.s, a.s, 1 - w, b.s, w);
    return x;
}

// Expects the controller memory and workspace to be present, as it dereferences them unchecked.
// The layers run in index order, and each later one blends over what the earlier ones left in the
// output, so that order affects the result.
void EvaluateController(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                        EvaluationWorkspace& workspace, const ControllerConstant& controller, const LayerClipTable& clips,
                        const LayerClipMemoryTable& clipMemories)
{
    // Set before the early return below, so a controller without state machines still yields
    // default motion and not the previous frame's.
    output.m_DX = xform();
    output.m_TargetX = xform();
    output.m_GravityWeight = 0;
    workspace.m_LeftFootSpeedT = workspace.m_LeftFootSpeedQ = workspace.m_RightFootSpeedT = workspace.m_RightFootSpeedQ = 0;
    uint32_t* flags = workspace.m_NodeFlags;
    const uint32_t nodes = workspace.m_NodeCount;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const OffsetPtr<SkeletonMask>* masks = controllerMemory.m_LayerSkeletonMask.Get();
    // A first layer without a mask starts in the frame's own pass over the flags.
    const bool firstLayerStarted =
        controllerMemory.m_StateMachineCount != 0 && controller.m_LayerCount > 0 && (masks == nullptr || masks[0].IsNull());
    // Clearing the animated bit here does what StartLayerFlags would do for an unmasked first
    // layer, which is why the layer loop skips that call for it.
    const uint32_t clearedNow = kNodeFlagsClearedEachFrame | (firstLayerStarted ? uint32_t(kNodeAnimatedByLayer) : 0u);
    for (uint32_t node = 0; node < nodes; ++node)
        flags[node] = (flags[node] & ~clearedNow) | kNodeInLayerMask;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const ValueArrayConstantView values(controller.m_Values.Get());
    ValueArray& memoryValues = *controllerMemory.m_Values;
    // Has to run before the layers, whose blending works on the same value memory.
    ResetAdditionalValues(memoryValues, values, *controller.m_DefaultValues, controllerMemory.m_IsAdditionalArray.Get());
    if (controllerMemory.m_StateMachineCount == 0)
        return;
    const bool human = IsHumanAvatar(avatar);
    const Human* humanConstant = avatar.m_Human.Get();
    const int32_t rootMotionNode = avatar.m_RootMotionBoneIndex;
    xform leftFootX, rightFootX;
    // Made for a human avatar only, by each layer's InitHumanPose below: a generic one's layers
    // never read or write the human pose (its storage is left as it is, not cleared).
    union LayerPoseStorage
    {
        LayerPoseStorage() {}
        HumanPose pose;
    } storage;
    // No destructor is run for the pose inside the union, so the type must not need one.
    static_assert(std::is_trivially_destructible_v<HumanPose>);
    HumanPose* layerPose = human ? &storage.pose : nullptr;
    // A generic avatar's first layer without a mask has every node inside it, so the copy into the
    // output would take its whole pose: the layer makes its pose in the output instead (the work
    // pose stays scratch; nothing reads it after the layers of a generic avatar).
    SkeletonPose* outputPose = output.m_SkeletonPose;
    // The shortcut also needs poses of equal length and a flag for every node; otherwise the first
    // layer goes through the work pose and the flagged copy.
    const bool firstLayerInOutput =
        firstLayerStarted && !human && outputPose->m_Count == workspace.m_WorkPose->m_Count && outputPose->m_Count <= nodes;
    for (uint32_t i = 0; i < controller.m_LayerCount; ++i)
    {
        const HumanLayerConstant& layer = controller.Layer(i);
        // Later layers always restart the flags, since the layer before has left its own mask and
        // animated bits in them.
        if (i != 0 || !firstLayerStarted)
            StartLayerFlags(masks != nullptr ? masks[i].Get() : nullptr, flags, nodes);
        BlendingState& result = workspace.m_LayerResult;
        // The one pose is reused by every layer, so it is set afresh to keep the last layer's
        // values out of this one.
        if (human)
            InitHumanPose(*layerPose);
        result.m_Pose.Set(layerPose);
        result.m_SkeletonPose.Set(i == 0 && firstLayerInOutput ? outputPose : workspace.m_WorkPose);
        const StateMachineMemory& machineMemory = *controllerMemory.m_StateMachineMemory[layer.m_StateMachineIndex];
        // The layer's own weight times the machine's weight for its motion set: 0.5 and 0.8 give
        // 0.4.
        const float w = controllerMemory.m_LayerWeights[i] * machineMemory.m_MotionSetAutoWeightArray[layer.m_StateMachineMotionSetIndex];
        // Comes before the weight test, so a layer of weight 0 is still evaluated and just not
        // blended.
        EvaluateLayer(i, avatar, input, result, memory, workspace, controller, clips, clipMemories);
        const SkeletonPose& pose = *result.m_SkeletonPose;
        // The first layer is the base for the others: it is taken at full strength, and w is not
        // used for it.
        if (i == 0)
        {
            if (!firstLayerInOutput)
                CopySkeletonPoseFlagged(pose, *outputPose, flags);
            LerpFloatValues(values, memoryValues, *controllerWorkspace.m_Values, 1, controllerWorkspace.m_ValueWeights,
                            controllerMemory.m_IsAdditionalArray.Get());
            output.m_DX = result.m_DX;
            output.m_GravityWeight = result.m_GravityWeight;
            if (human)
            {
                // Both poses get the same copy under the same mask, which is what lets the byte
                // comparison further down succeed for later layers.
                CopyHumanPoseMasked(output.m_MassCenterPose, *layerPose, layer.m_BodyMask);
                CopyHumanPoseMasked(output.m_HumanPose, *layerPose, layer.m_BodyMask);
                output.m_TargetX = result.m_TargetX;
                // The foot transforms feed the pivot correction after the loop. A foot whose goal
                // is outside the body mask keeps the default transform.
                if (layer.m_BodyMask.Test(HumanPoseMask::kFirstGoalBit + kLeftFootGoal))
                    leftFootX = result.m_PrevLeftFootX;
                if (layer.m_BodyMask.Test(HumanPoseMask::kFirstGoalBit + kRightFootGoal))
                    rightFootX = result.m_PrevRightFootX;
            }
            continue;
        }
        // Written as a negated test so that a NaN weight is skipped along with zero and negative
        // ones.
        if (!(w > 0))
            continue;
        AddFloatValues(values, memoryValues, *controllerWorkspace.m_Values, w, controllerWorkspace.m_ValueWeights,
                       controllerMemory.m_IsAdditionalArray.Get());
        const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
        const float4 weight{w, w, w, w};
        if (additive)
            BlendSkeletonPoseAdditive(*outputPose, pose, weight, flags);
        else
            BlendSkeletonPoseOverride(*outputPose, pose, weight, flags);
        // Applies the layer's root motion, and the feet on request, in the layer's blending mode.
        // Additive puts the weighted motion on top, override moves towards it: a gravity weight of
        // 0.2 with a layer's 1.0 at w 0.5 becomes 0.7 or 0.6.
        auto moveRoot = [&](bool feet) {
            if (additive)
            {
                output.m_DX = XFormMul(output.m_DX, XFormWeight(result.m_DX, w));
                output.m_GravityWeight += w * result.m_GravityWeight;
                if (feet)
                {
                    leftFootX = XFormMul(leftFootX, XFormWeight(result.m_PrevLeftFootX, w));
                    rightFootX = XFormMul(rightFootX, XFormWeight(result.m_PrevRightFootX, w));
                }
            }
            else
            {
                output.m_DX = BlendXForms(output.m_DX, result.m_DX, w);
                output.m_GravityWeight += (result.m_GravityWeight - output.m_GravityWeight) * w;
                if (feet)
                {
                    leftFootX = BlendXForms(leftFootX, result.m_PrevLeftFootX, w);
                    rightFootX = BlendXForms(rightFootX, result.m_PrevRightFootX, w);
                }
            }
        };
        if (human)
        {
            // Works on a copy of the mask, since the layer is constant data, and drops the hands
            // this avatar does not have.
            HumanPoseMask mask = layer.m_BodyMask;
            mask.Set(HumanPoseMask::kLeftHandBit, mask.Test(HumanPoseMask::kLeftHandBit) && humanConstant->m_HasLeftHand);
            mask.Set(HumanPoseMask::kRightHandBit, mask.Test(HumanPoseMask::kRightHandBit) && humanConstant->m_HasRightHand);
            // A layer without the root bit changes the human pose but not the mass centre pose, so
            // the two can differ from then on.
            const bool root = mask.Test(HumanPoseMask::kRootBit);
            // The mass centre pose is mostly the human pose's bytes (both copied from the first
            // layer's): then the same blend gives it the human pose's result, bytes and all.
            const bool sameBytes = root && std::memcmp(&output.m_MassCenterPose, &output.m_HumanPose, sizeof(HumanPose)) == 0;
            // The byte comparison above must stay ahead of this, because the blend changes one of
            // the two poses compared.
            if (additive)
                AddHumanPoseMasked(output.m_HumanPose, *layerPose, w, mask);
            else
                LerpHumanPoseMasked(output.m_HumanPose, *layerPose, w, mask);
            if (root)
            {
                // Copying the blended result saves a second blend. When the bytes differed, the
                // mass centre pose is blended by itself with the same weight and mask.
                if (sameBytes)
                    std::memcpy(&output.m_MassCenterPose, &output.m_HumanPose, sizeof(HumanPose));
                else if (additive)
                    AddHumanPoseMasked(output.m_MassCenterPose, *layerPose, w, mask);
                else
                    LerpHumanPoseMasked(output.m_MassCenterPose, *layerPose, w, mask);
                // The feet follow only when the mask includes leg muscles, so an upper body layer
                // with the root bit leaves the pivot feet alone.
                moveRoot(LegMusclesInMask(mask));
            }
        }
        else if (rootMotionNode >= 0 && uint32_t(rootMotionNode) < nodes)
        {
            // Read after EvaluateLayer. The root node must be inside this layer's mask and have a
            // motion channel set; the feet are left out because the pivot step is for human
            // avatars.
            const uint32_t rootFlags = flags[rootMotionNode];
            if ((rootFlags & kNodeInLayerMask) && (rootFlags & kRootMotionChannels))
                moveRoot(false);
        }
    }
    // What follows uses human goals and the human scale, so a generic avatar finishes here without
    // writing the pivot or m_MovedAvatarX.
    if (!human)
        return;
    // The layers' human pose lived in this call's frame.
    workspace.m_LayerResult.m_Pose.Set(nullptr);
    // Skipped on a first evaluation, when there is no pivot from an earlier call to compare with.
    if (!memory.m_FirstEval)
    {
        // Measures how far the stored pivot lies from the same weighted point between the blended
        // previous feet. It uses the stored weight, so it must run before m_PivotWeight is
        // replaced below.
        float4 d = memory.m_Pivot - Lerp(leftFootX.t, rightFootX.t, memory.m_PivotWeight);
        // The correction is horizontal only; m_FeetPivotActive scales it, from nothing at 0 to the
        // full shift at 1.
        d.y = 0;
        xform correction;
        correction.t = d * input.m_FeetPivotActive;
        correction.t.w = 0;
        output.m_DX = XFormMul(output.m_DX, correction);
    }
    // The weight runs from the left foot at 0 to the right at 1, so the pivot leans to the slower
    // foot: speeds of 1.25 left and 0.25 right give 1.5 / 2 = 0.75. The constants keep the divisor
    // above zero when both feet are still, which gives 0.5.
    memory.m_PivotWeight =
        std::clamp((workspace.m_LeftFootSpeedT + 0.25f) / (workspace.m_LeftFootSpeedT + workspace.m_RightFootSpeedT + 0.5f), 0.0f, 1.0f);
    // Kept for the next call, using the weight just computed so that the pair stays consistent.
    memory.m_Pivot = Lerp(output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_X.t, output.m_HumanPose.m_GoalArray[kRightFootGoal].m_X.t, memory.m_PivotWeight);
    // Scales the translation on a copy, so output.m_DX itself stays unscaled while the moved
    // avatar transform gets the scaled step.
    xform dx = output.m_DX;
    dx.t = dx.t * humanConstant->m_Scale;
    workspace.m_MovedAvatarX = XFormMul(memory.m_AvatarX, dx);
}
} // namespace dadarir
