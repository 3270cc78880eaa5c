/*
 * Turns an avatar and a controller into a moving transform hierarchy. CreateRuntimeState binds the
 * skeleton to transforms, builds the evaluation records from m_Allocator and packs the evaluation
 * memory into one block, which the update, the recorder and the script calls then share. A frame
 * runs from PrepareFrame, which sets the time step, through Evaluate, which advances the state
 * machines and the root, to RetargetJob and IKJob, which finish the pose. ResolveBoundTransforms
 * must precede WriteJob, which stores the pose without telling anyone; NotifyTransformsChanged
 * then spreads the news, ApplyMotion moves the root and EndPose records the frame. The script
 * functions at the end read and write the same records, so most of them first test that the
 * records exist.
 */
#include "Runtime/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ClipEvaluation.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/ControllerPasses.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/LayerBlending.h"
#include "Runtime/Animation/Core/RuntimeMemory.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Animation/HierarchyRenderers.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/InstanceIDMapChanges.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Prefetch.h"
#include "Runtime/Utilities/Word.h"

using namespace dadarir;

namespace
{
// The skeleton channel a curve's attribute drives: PositionX ... ScaleZ give 0-2, 4-7, 8-10; -1
// for any other attribute.
int32_t ChannelOfAttribute(uint32_t attribute)
{
    // The table is indexed by the attribute's offset from kPositionXValueName. Offset 3, the first
    // rotation component, gives channel 4, so channel 3 is never returned. WriteJob's bit masks
    // have the same gap.
    static constexpr int32_t kChannels[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    // The search relies on the ten value names being consecutive numbers in the order position,
    // rotation, scale.
    for (uint32_t i = 0; i < 10; ++i)
        if (ValueNameID(kPositionXValueName + i) == attribute)
            return kChannels[i];
    return -1;
}

// The first transform below root named name: each child, then its subtree, in order.
Transform* FindDescendant(const Transform& root, const char* name)
{
    // The root itself is not compared, and an earlier child's whole subtree is searched before the
    // next child. With children A and B, a node named B somewhere under A is therefore found
    // before the direct child B.
    for (int i = 0; i < root.GetChildrenCount(); ++i)
    {
        Transform* child = root.GetChild(i);
        if (child == nullptr)
            continue;
        // The comparison is exact and case-sensitive. Of several transforms with one name only the
        // first in this order can be bound.
        if (std::strcmp(child->GetGameObject().GetName(), name) == 0)
            return child;
        if (Transform* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// Whether another animator's game object lies above root or below it; each such animator is
// marked as sharing a hierarchy too, whichever of the two binds first.
bool MarkAnimatorsSharingHierarchy(const Transform& root, const Animator& self)
{
    bool found = false;
    auto mark = [&](const Transform& transform) {
        // The animator being bound is skipped, so one that is alone in its hierarchy is not
        // reported as sharing it.
        if (Animator* other = GetComponent<Animator>(transform.GetGameObject()); other != nullptr && other != &self)
        {
            other->MarkSharesHierarchy();
            found = true;
        }
    };
    // The walk up covers ancestors only. Siblings of root and their subtrees are not visited,
    // because neither animator could then drive the other's transforms.
    for (const Transform* up = root.GetParent(); up != nullptr; up = up->GetParent())
        mark(*up);
    // An explicit stack visits the whole subtree. The order does not matter, since the walk does
    // not stop at the first animator: each one met has to be marked.
    std::vector<const Transform*> pending(1, &root);
    while (!pending.empty())
    {
        const Transform* transform = pending.back();
        pending.pop_back();
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (const Transform* child = transform->GetChild(i))
            {
                mark(*child);
                pending.push_back(child);
            }
    }
    return found;
}

// The fourth component of a position is set to 0, and ToVector3 drops it again on the way back.
float4 ToFloat4(const Vector3f& v) { return {v.x, v.y, v.z, 0}; }
float4 ToFloat4(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }
Quaternionf ToQuaternion(const float4& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

// Gives null both for an animator without a game object and for an object without a transform, so
// the callers test one result for both cases.
Transform* OwnTransform(const Animator& animator)
{
    GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}
} // namespace

// The records keep the alignment of 16 the engine's allocator gives every request.
Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(kRecordBlockSize, label, 16), m_AvatarLink(this), m_ControllerLink(this), m_Recorder(label)
{
}

// The runtime state goes first: clearing it also removes the renderer callbacks, which carry this
// pointer and would otherwise outlive the animator. The manager may already be gone at shutdown,
// hence the null test.
Animator::~Animator()
{
    ClearRuntimeState();
    if (AnimatorManager* manager = GetAnimatorManagerPtr())
        manager->RemoveAnimator(*this);
}

void Animator::Reset()
{
    Behaviour::Reset();
    m_CullingMode = kCullBasedOnRenderers;
    m_ApplyRootMotion = true;
    m_AnimatePhysics = false;
}

IMPLEMENT_OBJECT_SERIALIZE(Animator)

template<class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    // A binary stream holds the fields in the order of these calls, so moving a line changes the
    // data layout for both writing and reading.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    // A remapping pass is interested only in object references, so the plain settings are left out
    // for it.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_CullingMode, "m_CullingMode");
        transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion");
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        // Two bools come last, so the stream is brought back to its alignment before whatever
        // follows.
        transfer.Align();
    }
}

// The template body lives in this source file, so each transfer type used elsewhere has to be
// instantiated here. A new transfer type needs its own line or the program fails to link.
template void Animator::Transfer(BinaryWriteTransfer& transfer);
template void Animator::Transfer(BinaryReadTransfer& transfer);
template void Animator::Transfer(PPtrRemapTransfer& transfer);
template void Animator::Transfer(TypeTreeTransfer& transfer);

void Animator::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // An inactive animator builds nothing on load. EnsureInitialized can build the state later,
    // when an update needs it.
    if (IsActive())
        CreateRuntimeState();
    UpdateManagerMembership();
}

// Membership.

void Animator::AddToManager()
{
    AnimatorManager* manager = GetAnimatorManagerPtr();
    if (manager == nullptr || IsInManager() || !GetEnabled() || !IsActive())
        return;
    // The instance IDs are tested, not the objects behind them: an animator whose asset is
    // assigned but cannot be loaded still joins the manager.
    if (m_Avatar.GetInstanceID() == 0 || m_Controller.GetInstanceID() == 0)
        return;
    manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManagerPtr())
        manager->RemoveAnimator(*this);
}

void Animator::UpdateManagerMembership()
{
    // What is wanted is compared with what is, and the manager is called only on a difference. The
    // setters can therefore call this after any change without adding the animator twice.
    const bool wanted = IsAddedToManager() && m_Avatar.GetInstanceID() != 0 && m_Controller.GetInstanceID() != 0;
    if (wanted && !IsInManager())
        AddToManager();
    else if (!wanted && IsInManager())
        RemoveFromManager();
}

// Assets and settings.

Avatar* Animator::GetAvatar() const { return static_cast<Avatar*>(DereferencePPtrOfClass(m_Avatar.GetInstanceID(), kClassAvatar)); }

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return static_cast<RuntimeAnimatorController*>(DereferencePPtrOfClass(m_Controller.GetInstanceID(), kClassAnimatorController));
}

void Animator::SetAvatar(Avatar* avatar)
{
    // Null is stored as ID 0. Assigning the avatar already in use returns early and keeps the
    // running state, including the current state times and parameters.
    const int id = avatar != nullptr ? avatar->GetInstanceID() : 0;
    if (id == m_Avatar.GetInstanceID())
        return;
    m_Avatar = PPtr<Avatar>(id);
    UpdateManagerMembership();
    // CreateRuntimeState clears before it builds, so setting a null avatar on an active animator
    // drops the old state and stops there.
    if (IsActive())
        CreateRuntimeState();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    // A controller of another class is refused before anything changes. Null passes this test and
    // takes the controller away.
    if (controller != nullptr && !controller->IsDerivedFrom(kClassAnimatorController))
        return;
    const int id = controller != nullptr ? controller->GetInstanceID() : 0;
    if (id == m_Controller.GetInstanceID())
        return;
    m_Controller = PPtr<AnimatorController>(id);
    UpdateManagerMembership();
    if (IsActive())
        CreateRuntimeState();
}

void Animator::SetCullingMode(int mode)
{
    m_CullingMode = mode;
    // The set of watched renderers depends on the mode, so it is built anew.
    if (IsActive())
        RefreshCulling();
}

void Animator::SetAnimatePhysics(bool animatePhysics)
{
    if (m_AnimatePhysics == animatePhysics)
        return;
    // The flag changes only while the animator is out of the manager's lists, so the manager does
    // not hold an entry filed under the old value. An animator that was not listed stays unlisted.
    const bool listed = IsInManager();
    RemoveFromManager();
    m_AnimatePhysics = animatePhysics;
    if (listed)
        AddToManager();
}

bool Animator::IsHuman() const
{
    // Reads the constant taken at binding, so the answer is false until CreateRuntimeState has run
    // and again after ClearRuntimeState. A human record whose skeleton has no nodes also counts as
    // not human.
    return m_AvatarConstant != nullptr && m_AvatarConstant->m_Human.Get() != nullptr && m_AvatarConstant->m_Human->m_Skeleton.Get() != nullptr &&
           m_AvatarConstant->m_Human->m_Skeleton->m_Count > 0;
}

ControllerMemory* Animator::GetControllerMemory() const
{
    // The memory handed out is the one inside the evaluation block, not m_ControllerMemoryRecord.
    // After compaction the record is only the source the block was made from, and writing to it
    // would no longer affect the evaluation.
    return m_EvaluationMemory != nullptr && m_ControllerMemoryRecord != nullptr ? m_EvaluationMemory->m_ControllerMemory.Get() : nullptr;
}

void Animator::LogWarning(const std::string& text) const
{
    if (m_LogWarnings)
        WarningStringObject(text.c_str(), GetInstanceID());
}

void Animator::OnTransformChanged(int flags)
{
    // Bit 1 of the flags stands for a changed position and bit 2 for a changed rotation. A change
    // of scale alone reads nothing.
    if (IsInitialized())
        ReadRootFromTransform((flags & 1) != 0, (flags & 2) != 0);
}

void Animator::ReadRootFromTransform(bool position, bool rotation)
{
    const Transform* transform = OwnTransform(*this);
    if (transform == nullptr || m_EvaluationMemory == nullptr)
        return;
    // m_AvatarX is the root the evaluation accumulates motion on. Reading it back here keeps a
    // transform moved from outside from jumping back to the old root on the next frame.
    xform& root = m_EvaluationMemory->m_AvatarX;
    if (position)
    {
        const Vector3f p = transform->GetPosition();
        root.t = float4{p.x, p.y, p.z, 0};
    }
    if (rotation)
    {
        const Quaternionf q = transform->GetRotation();
        root.q = float4{q.x, q.y, q.z, q.w};
    }
}

// Runtime state.

bool Animator::CreateRuntimeState()
{
    // Starting from nothing makes the function a rebuild as well. Its early returns rely on this:
    // they leave no records of the previous avatar or controller behind.
    ClearRuntimeState();
    Avatar* avatar = GetAvatar();
    if (avatar == nullptr)
        return false;
    const AvatarConstant* avatarConstant = avatar->GetValidConstant();
    if (avatarConstant == nullptr || avatarConstant->m_Skeleton.Get() == nullptr || avatarConstant->m_Skeleton->m_Count == 0)
        return false;
    // Binding comes before any allocation, because it can fail when the hierarchy or the avatar's
    // name table does not suit.
    if (!BindSkeleton(*avatar))
        return false;
    // The link registers the animator as a user of the avatar. ClearRuntimeState undoes it
    // together with the raw pointer taken on the next line.
    avatar->GetUsers().LinkNode(m_AvatarLink);
    m_AvatarConstant = avatarConstant;

    EvaluationMemory* memory = MakeEvaluationMemory(m_Allocator);
    m_EvaluationMemory = memory;
    m_EvaluationInput = MakeEvaluationInput(m_Allocator);
    m_EvaluationWorkspace = MakeEvaluationWorkspace(*avatarConstant, m_Allocator);
    m_EvaluationOutput = MakeEvaluationOutput(*avatarConstant, m_Allocator);
    // The records are assigned to the members before the test, so ClearRuntimeState finds and
    // frees those that were made when one is missing.
    if (memory == nullptr || m_EvaluationInput == nullptr || m_EvaluationWorkspace == nullptr || m_EvaluationOutput == nullptr)
    {
        ClearRuntimeState();
        return false;
    }

    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    // Without a controller the result is false, yet the avatar's records stay. The root and body
    // functions, which test only the records they use, can therefore still answer.
    if (controller == nullptr || controller->GetControllerConstant() == nullptr)
        return false;
    m_ControllerConstant = controller->GetControllerConstant();
    // A clip that has no runtime data is only reported. BindClips passes over it but still counts
    // its place, so the other clips keep theirs.
    for (const PPtr<AnimationClip>& reference : controller->GetAnimationClips())
        if (const AnimationClip* clip = reference.Get(); clip != nullptr && clip->GetRuntimeMuscleClip() == nullptr)
            LogWarning(Format("Animatorcontroller failed to load AnimationClip %s", clip->GetName()));
    controller->GetUsers().LinkNode(m_ControllerLink);

    // The controller workspace has to exist before CreateControllerState, since BindClips stores
    // the clip outputs in it.
    m_EvaluationWorkspace->m_ControllerWorkspace = MakeControllerWorkspace(*m_ControllerConstant, *avatarConstant, m_Allocator);
    if (m_EvaluationWorkspace->m_ControllerWorkspace == nullptr || !CreateControllerState(*controller))
    {
        ClearRuntimeState();
        return false;
    }

    // One relocatable block from here on; the record made above only owns what it points to.
    uint32_t size = 0;
    // Packing comes after the clips are bound, because binding still marks the curve-driven
    // parameters in the controller record. Marks made later would not reach the block.
    EvaluationMemory* block = CompactEvaluationMemory(*memory, m_Allocator, size);
    if (block == nullptr)
    {
        ClearRuntimeState();
        return false;
    }
    // The separate evaluation record is freed only once the block exists. Until then
    // m_EvaluationMemory still points to it, so the failure path above can free it.
    FreeEvaluationMemory(memory, m_Allocator);
    m_EvaluationMemory = block;
    // The size is kept for the recorder: it copies the block as bytes, and PlaybackAt accepts only
    // frames of this size.
    m_EvaluationMemorySize = size;
    // The root is read after the switch to the block, so that it lands in the memory the
    // evaluation uses.
    ReadRootFromTransform(true, true);
    RefreshCulling();
    return true;
}

bool Animator::BindSkeleton(const Avatar& avatar)
{
    // Emptying the resolved list makes its size differ from the bound list, which forces
    // ResolveBoundTransforms to look up again even if no object has come or gone.
    m_ResolvedTransforms.clear();
    m_BoundTransforms.clear();
    m_BoundNodeIndices.clear();
    const AvatarConstant* constant = avatar.GetValidConstant();
    Transform* root = OwnTransform(*this);
    if (constant == nullptr || constant->m_Skeleton.Get() == nullptr || root == nullptr)
    {
        ErrorStringObject("Avatar binding is not valid", GetInstanceID());
        return false;
    }
    const Skeleton& skeleton = *constant->m_Skeleton;
    // Entry 0 is the animator's own transform and stands for node 0, whatever that node is called.
    // WriteJob and ResolveBoundTransforms both rely on this and start the pose at entry 1.
    m_BoundTransforms.push_back(root->GetInstanceID());
    m_BoundNodeIndices.push_back(0);
    for (uint32_t node = 1; node < skeleton.m_Count; ++node)
    {
        // The skeleton keeps only hashes of names, so the avatar's table has to give the name
        // back. An unknown hash fails the whole binding, unlike a missing transform, which is just
        // logged.
        const std::string name = NameOfHash(avatar.GetTOS(), skeleton.m_ID[node]);
        if (name.empty())
        {
            ErrorStringObject("Binding Skeleton to Avatar failed", GetInstanceID());
            m_BoundTransforms.clear();
            m_BoundNodeIndices.clear();
            return false;
        }
        if (Transform* found = FindDescendant(*root, name.c_str()))
        {
            // The two lists grow together and leave out nodes without a transform. If node 2 of
            // four is missing, the node indices are 0, 1, 3, so an entry's position in the list is
            // not its node number.
            m_BoundTransforms.push_back(found->GetInstanceID());
            m_BoundNodeIndices.push_back(int32_t(node));
        }
        else
            LogStringMsg(Format("[dadarir]: BindSkeleton: cannot find Transform '%s'", name.c_str()).c_str());
    }
    m_SharesHierarchy = MarkAnimatorsSharingHierarchy(*root, *this);
    return true;
}

bool Animator::CreateControllerState(const RuntimeAnimatorController& controller)
{
    // Clip records and masks are freed through the old tables and the old controller record, so
    // both calls must come before those pointers are replaced below.
    FreeClipRecords();
    FreeLayerMasks();
    const ControllerConstant& constant = *m_ControllerConstant;
    m_LayerClipTable = MakeLayerClipTable(constant, m_Allocator);
    m_LayerClipMemoryTable = MakeLayerClipMemoryTable(constant, m_Allocator);
    FreeControllerMemory(m_ControllerMemoryRecord, m_Allocator);
    m_ControllerMemoryRecord = MakeControllerMemory(constant, *m_AvatarConstant, m_Allocator);
    // The tables may be null when the controller has no layers. The controller record is needed in
    // any case.
    if ((constant.m_LayerCount > 0 && (m_LayerClipTable == nullptr || m_LayerClipMemoryTable == nullptr)) || m_ControllerMemoryRecord == nullptr)
        return false;
    // The layer count is known from here on, so a failure below frees the masks made so far.
    m_LayerCount = constant.m_LayerCount;

    const Skeleton& skeleton = *m_AvatarConstant->m_Skeleton;
    std::vector<SkeletonMaskElement> elements;
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
    {
        const SkeletonMask* named = constant.Layer(i).m_SkeletonMask.Get();
        if (named == nullptr)
            continue;
        elements.clear();
        uint32_t first = 0;
        // An index of 0 in the first element means the root and is taken as node 0 directly. The
        // other indices are name hashes and go through FindSkeletonNode.
        if (named->m_Count > 0 && named->m_Data[0].m_Index == 0)
        {
            elements.push_back({0, named->m_Data[0].m_Weight});
            first = 1;
        }
        for (uint32_t e = first; e < named->m_Count; ++e)
        {
            const int32_t node = FindSkeletonNode(skeleton, named->m_Data[e].m_Index);
            // Elements whose node is not in this avatar's skeleton are dropped. Node 0 is excluded
            // as well, because the root was dealt with above and would otherwise appear twice.
            if (node > 0)
                elements.push_back({uint32_t(node), named->m_Data[e].m_Weight});
        }
        // A mask of every node at full weight is no mask.
        if (elements.size() == skeleton.m_Count &&
            std::all_of(elements.begin(), elements.end(), [](const SkeletonMaskElement& element) { return element.m_Weight >= 1; }))
            elements.clear();
        // The layer's mask pointer is left unset, which is how a layer without a mask is stored.
        if (elements.empty())
            continue;
        SkeletonMask* mask = CreateSkeletonMask(uint32_t(elements.size()), elements.data(), m_Allocator);
        if (mask == nullptr)
            return false;
        // The mask is stored in the record at once, so that FreeLayerMasks finds it if a later
        // layer fails.
        m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Set(mask);
    }
    // The evaluation memory is given the controller record here so that packing can follow the
    // pointer and take the record into the block.
    m_EvaluationMemory->m_ControllerMemory.Set(m_ControllerMemoryRecord);
    return BindClips(controller);
}

// Deals out the controller's flat clip list to layers, states and leaves in that order. If layer 0
// has states with 2 and 1 leaves and layer 1 one state with 2, layer 0 takes clips 0 to 2 as its
// leaves 0 to 2, and layer 1 takes clips 3 and 4 as its leaves 0 and 1. Each clip gets an output
// and a memory, and its curves are tied to skeleton nodes. False means a record could not be made;
// the caller then clears everything.
bool Animator::BindClips(const RuntimeAnimatorController& controller)
{
    const ControllerConstant& constant = *m_ControllerConstant;
    const AvatarConstant& avatar = *m_AvatarConstant;
    const bool human = IsHuman();
    if (m_LayerCount > 0)
    {
        m_LayerLeafCounts = static_cast<uint32_t*>(m_Allocator.Allocate(sizeof(uint32_t) * m_LayerCount, alignof(uint32_t)));
        if (m_LayerLeafCounts == nullptr)
            return false;
        // The counts start at 0 so that FreeClipRecords visits only leaves that were reached when
        // binding stops halfway.
        std::fill_n(m_LayerLeafCounts, m_LayerCount, 0u);
    }
    const Skeleton& skeleton = *avatar.m_Skeleton;
    ControllerWorkspace& workspace = *m_EvaluationWorkspace->m_ControllerWorkspace;
    const ValueArrayConstantView values(constant.m_Values.Get());
    const std::vector<PPtr<AnimationClip>>& clips = controller.GetAnimationClips();
    size_t cursor = 0;
    for (uint32_t i = 0; i < m_LayerCount && cursor < clips.size(); ++i)
    {
        const HumanLayerConstant& layer = constant.Layer(i);
        const StateMachineConstant& machine = constant.StateMachine(layer.m_StateMachineIndex);
        const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
        uint32_t leaf = 0;
        for (uint32_t s = 0; s < machine.m_StateConstantCount && cursor < clips.size(); ++s)
        {
            // The state holds leaves for several motion sets, and the layer's own index picks one,
            // so layers on the same state machine can play different clips.
            const uint32_t count = machine.m_StateConstantArray[s]->m_LeafInfoArray[layer.m_StateMachineMotionSetIndex].m_Count;
            for (uint32_t n = 0; n < count && cursor < clips.size(); ++n, ++leaf)
            {
                // The cursor moves on even when the clip is null. Otherwise the clips after it
                // would land on the wrong leaves.
                const AnimationClip* clip = clips[cursor++].Get();
                const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeMuscleClip() : nullptr;
                if (muscle != nullptr)
                {
                    m_LayerClipTable->m_Layers[i].m_Clips[leaf] = {muscle, clip->GetMuscleClipSize()};
                    ClipOutput* output = CreateClipOutput(*muscle, m_Allocator);
                    // The two middle arguments ask for reference poses, which only an additive
                    // layer needs: a human one when the avatar is human, and a skeleton one in
                    // both cases.
                    ClipMemory* clipMemory =
                        CreateClipMemory(*muscle, additive && human, additive ? &skeleton : nullptr, m_Allocator, constant.m_Values.Get());
                    workspace.m_LayerClipOutputs[i].m_Outputs[leaf] = output;
                    m_LayerClipMemoryTable->m_Layers[i].m_Memories[leaf] = clipMemory;
                    // Pointers and count are stored before the null test, so a clip with only one
                    // of its two records made is still freed.
                    m_LayerLeafCounts[i] = leaf + 1;
                    if (output == nullptr || clipMemory == nullptr)
                        return false;
                    const Clip curves = muscle->GetClip();
                    bool genericOnHumanBones = false;
                    CurveBinding* bindings = clipMemory->m_CurveMemory != nullptr ? clipMemory->m_CurveMemory->m_Bindings : nullptr;
                    // The loop is bounded by both the curve count and the binding count, and does
                    // nothing when the clip memory has no curve bindings.
                    for (uint32_t l = 0; bindings != nullptr && l < curves.CurveCount() && l < curves.m_Binding.m_Count; ++l)
                    {
                        const int32_t channel = ChannelOfAttribute(curves.m_Binding[l].m_TypeID);
                        // Curves that do not drive a transform channel, such as parameter curves,
                        // keep their initial binding.
                        if (channel < 0)
                            continue;
                        const uint32_t path = curves.m_Binding[l].m_ID;
                        // Path 0 is the animator's own transform, so it maps to node 0 without a
                        // search. A path that is not in the skeleton leaves its curve unbound.
                        const int32_t node = path == 0 ? 0 : FindSkeletonNode(skeleton, path);
                        if (node < 0)
                            continue;
                        bindings[l] = {node, channel};
                        if (human && !clip->IsHumanClip())
                            for (uint32_t h = 0; h < avatar.m_HumanSkeletonIndexCount; ++h)
                                genericOnHumanBones |= avatar.m_HumanSkeletonIndexArray[h] == node;
                    }
                    // The pose map is limited to nodes that both the skeleton and the avatar's
                    // default pose have, and to none when there is no default pose.
                    const uint32_t poseNodes = avatar.m_SkeletonPose.IsNull() ? 0 : std::min(skeleton.m_Count, avatar.m_SkeletonPose->m_Count);
                    if (!MapClipCurvesToPose(*clipMemory, *muscle, poseNodes, m_Allocator))
                        return false;
                    for (int32_t entry : muscle->m_AdditionalCurveIndexArray)
                    {
                        if (entry < 0 || uint32_t(entry) >= curves.m_Binding.m_Count)
                            continue;
                        // A curve listed here drives a controller value of the same ID. The mark
                        // set below is what makes FindParameter refuse setters for it; a value
                        // whose type differs is not marked.
                        const int32_t value = IndexOfValueID(values, curves.m_Binding[uint32_t(entry)].m_ID);
                        if (value >= 0 && values[uint32_t(value)].m_Type == curves.m_Binding[uint32_t(entry)].m_Type &&
                            uint32_t(value) < m_ControllerMemoryRecord->m_AdditionalCount)
                            m_ControllerMemoryRecord->m_IsAdditionalArray[uint32_t(value)] = true;
                    }
                    if (additive)
                    {
                        // The pose at the clip's start is what the layer adds to.
                        ClipInput start;
                        start.m_TargetTime = 1;
                        if (human)
                            EvaluateMuscleClip(*muscle, start, *output, *clipMemory);
                        else
                        {
                            // A generic clip needs both calls, the motion and the values, where a
                            // human clip is served by the single call above.
                            EvaluateGenericClipMotion(*muscle, start, *output, *clipMemory);
                            EvaluateGenericClipValues(*muscle, start, *output, *clipMemory);
                        }
                        EvaluationWorkspace& scratch = *m_EvaluationWorkspace;
                        // The skeleton pose is built from the clip's values with the evaluation
                        // workspace as scratch space. That is possible here because no frame is
                        // being evaluated while the state is built.
                        if (clipMemory->m_ReferenceSkeletonPose != nullptr && scratch.m_WorkPose != nullptr)
                            ClipValuesToSkeletonPose(avatar, *clipMemory->m_ReferenceSkeletonPose, *scratch.m_WorkPose, scratch.m_NodeFlags,
                                                     *scratch.m_LoopStartPose, *scratch.m_LoopStopPose, *avatar.m_SkeletonPose, *muscle, *output,
                                                     bindings);
                        if (human && clipMemory->m_ReferencePose != nullptr)
                            *clipMemory->m_ReferencePose = output->m_Pose;
                        // The conversion receives the shared node flags. They are cleared so that
                        // nodes touched here do not count as animated for the next clip or in the
                        // first frame.
                        std::fill_n(scratch.m_NodeFlags, scratch.m_NodeCount, 0u);
                    }
                    if (genericOnHumanBones)
                        LogWarning(Format("Human Animator [%s], has a generic AnimationClip [%s],  with animation on human transforms, animation on those "
                                          "transforms will be discarded",
                                          GetName(), clip->GetName()));
                }
                // Only a warning: the clip keeps its leaf and its records, so the numbering of the
                // leaves is the same as on a human avatar.
                if (!human && clip != nullptr && clip->IsHumanClip())
                    LogWarning(Format("Generic Animator [%s] has a human AnimationClip [%s] that cannot be applied on non-human Animator", GetName(),
                                      clip->GetName()));
            }
            // The final count takes in leaves whose clip was null or had no data.
            // GetAnimationClipState adds these counts up to find a layer's first clip in the flat
            // list, so they must match the list and not the number of usable clips.
            m_LayerLeafCounts[i] = leaf;
        }
    }
    return true;
}

void Animator::FreeClipRecords()
{
    // The records can be found only through both tables and the leaf counts together. If one is
    // missing nothing was bound, and just the tables are freed.
    if (m_LayerClipMemoryTable != nullptr && m_LayerClipTable != nullptr && m_LayerLeafCounts != nullptr)
    {
        ControllerWorkspace* workspace = m_EvaluationWorkspace != nullptr ? m_EvaluationWorkspace->m_ControllerWorkspace : nullptr;
        for (uint32_t i = 0; i < m_LayerCount; ++i)
            for (uint32_t k = 0; k < m_LayerLeafCounts[i]; ++k)
            {
                if (workspace != nullptr)
                {
                    DestroyClipOutput(workspace->m_LayerClipOutputs[i].m_Outputs[k], m_Allocator);
                    // The workspace outlives this call when CreateControllerState starts anew, so
                    // the freed outputs must not stay in it.
                    workspace->m_LayerClipOutputs[i].m_Outputs[k] = nullptr;
                }
                DestroyClipMemory(m_LayerClipMemoryTable->m_Layers[i].m_Memories[k], m_Allocator);
            }
    }
    FreeLayerClipTable(m_LayerClipTable, m_Allocator);
    FreeLayerClipMemoryTable(m_LayerClipMemoryTable, m_Allocator);
    if (m_LayerLeafCounts != nullptr)
        m_Allocator.Deallocate(m_LayerLeafCounts);
    // With null pointers a second call does nothing. That matters because CreateControllerState
    // and ClearRuntimeState can both run within one build.
    m_LayerClipTable = nullptr;
    m_LayerClipMemoryTable = nullptr;
    m_LayerLeafCounts = nullptr;
}

void Animator::FreeLayerMasks()
{
    if (m_ControllerMemoryRecord == nullptr)
        return;
    // m_LayerCount is 0 until the tables exist, and the record's own count bounds the array, so a
    // half-built state is covered too. Cleared pointers make a repeated call free nothing twice.
    for (uint32_t i = 0; i < m_LayerCount && i < m_ControllerMemoryRecord->m_HumanLayerCount; ++i)
    {
        DestroySkeletonMask(m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Get(), m_Allocator);
        m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Set(nullptr);
    }
}

// The order runs from the records that are reached through others to those that hold them. Clip
// records and masks go first, since finding them takes the workspace, the tables and the
// controller record; the controller workspace goes before the evaluation workspace that points to
// it. The function also works on a state that was never built or only partly built, and leaves
// m_EvaluationMemory null as the sign of that.
void Animator::ClearRuntimeState()
{
    FreeClipRecords();
    FreeLayerMasks();
    FreeEvaluationMemory(m_EvaluationMemory, m_Allocator);
    FreeControllerMemory(m_ControllerMemoryRecord, m_Allocator);
    FreeEvaluationInput(m_EvaluationInput, m_Allocator);
    FreeEvaluationOutput(m_EvaluationOutput, m_Allocator);
    if (m_EvaluationWorkspace != nullptr)
        FreeControllerWorkspace(m_EvaluationWorkspace->m_ControllerWorkspace, m_Allocator);
    FreeEvaluationWorkspace(m_EvaluationWorkspace, m_Allocator);
    // The allocator gives its blocks back only after the records are freed one by one, because
    // those calls still use it.
    m_Allocator.ReleaseAll();
    ClearCullingRenderers();
    m_EvaluationMemory = nullptr;
    m_EvaluationMemorySize = 0;
    m_ControllerMemoryRecord = nullptr;
    m_EvaluationInput = nullptr;
    m_EvaluationOutput = nullptr;
    m_EvaluationWorkspace = nullptr;
    m_AvatarConstant = nullptr;
    m_ControllerConstant = nullptr;
    m_LayerCount = 0;
    // Unlinking ends the registration with both assets, whose constants were let go above.
    MutualLinkList::UnlinkNode(m_AvatarLink);
    MutualLinkList::UnlinkNode(m_ControllerLink);
}

// Culling.

void Animator::ClearCullingRenderers()
{
    // A callback is identified by its function and user data, so both must be the same as in
    // RefreshCulling.
    for (Renderer* renderer : m_CullingRenderers)
        RemoveEventCallback(renderer, &Animator::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

bool Animator::AnyCullingRendererVisible() const
{
    // With an empty list the result is false: under renderer-based culling an animator without
    // renderers counts as not visible.
    return std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(), [](const Renderer* renderer) { return renderer->IsVisible(); });
}

void Animator::RefreshCulling()
{
    // The old callbacks are removed first. Without this a renderer found again would be registered
    // twice.
    ClearCullingRenderers();
    if (m_CullingMode != kCullBasedOnRenderers)
    {
        // The other modes do not depend on renderers, so the animator counts as visible and no
        // callbacks are registered.
        m_Visible = true;
        return;
    }
    if (Transform* root = OwnTransform(*this))
        for (Renderer* renderer : FindHierarchyRenderers(*root))
        {
            m_CullingRenderers.push_back(renderer);
            AddEventCallback(renderer, &Animator::OnRendererEvent, this);
        }
    // The member is set directly rather than through SetVisible, so rebuilding the list does not
    // start a catch-up update. CreateRuntimeState relies on that, as it calls this function at its
    // end.
    m_Visible = AnyCullingRendererVisible();
}

void Animator::OnRendererEvent(void* userData, Object* sender, int event)
{
    auto* self = static_cast<Animator*>(userData);
    // Event 0 is a renderer becoming visible, which alone decides the result. On event 1 the
    // others have to be asked, because one hidden renderer does not hide the animator.
    if (event == 0)
        self->SetVisible(true);
    else if (event == 1)
        self->SetVisible(self->AnyCullingRendererVisible());
    else if (event == kWillDestroyEvent)
    {
        dynamic_array<Renderer*>& watched = self->m_CullingRenderers;
        // The sender is being destroyed, so it is only compared by address. The last entry takes
        // its place, which changes the order of the list; the order is not used.
        auto found = std::find_if(watched.begin(), watched.end(), [sender](Renderer* r) { return static_cast<Object*>(r) == sender; });
        if (found != watched.end())
        {
            *found = watched.back();
            watched.pop_back();
        }
        // Visibility is worked out after the removal, so the dying renderer is not asked.
        self->SetVisible(self->AnyCullingRendererVisible());
    }
}

void Animator::SetVisible(bool visible)
{
    // The old value is needed because only the step from hidden to visible evaluates at once.
    // Without that evaluation the animator would be shown for a frame in the pose it had when it
    // was hidden.
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    // Without records there is no first-evaluation flag to read: only the result is stored.
    if (!visible || wasVisible || !IsPlayMode() || !IsInitialized())
        return;
    // The flag is read before it is overwritten, since the update call below needs its old value
    // while the evaluation sees true.
    const bool firstEvaluation = m_EvaluationMemory->m_FirstEval;
    m_EvaluationMemory->m_FirstEval = true;
    const TimeManager* time = GetTimeManagerPtr();
    Animator* self = this;
    // The manager's update takes an array, so a single animator is passed as a one-element array.
    // Without a time manager the step is 0.
    UpdateAnimators(&self, 1, time != nullptr ? time->GetDeltaTime() : 0.0f, firstEvaluation, true);
}

// The frame update.

bool Animator::EnsureInitialized()
{
    // The state is built on demand, for instance after HandleAssetModified has cleared it. The
    // result can still be false when an asset is missing.
    if (!IsInitialized())
        CreateRuntimeState();
    return IsInitialized();
}

float Animator::GetHumanScale() const
{
    if (!IsHuman())
        return 1;
    const float scale = m_AvatarConstant->m_Human->m_Scale;
    // A scale of 0 or less becomes 1, because UpdateTargetMatching divides by the result.
    return scale > 0 ? scale : 1;
}

void Animator::PrepareFrame(float deltaTime)
{
    if (!IsInitialized())
        return;
    EvaluationInput& input = *m_EvaluationInput;
    // A negative speed while recording means running back through the recorded frames rather than
    // evaluating backwards.
    const bool rewinding = m_RecorderMode == kRecorderRecording && m_AnimatorSpeed < 0;
    // The new time is the recorder's current time plus the negative step: at 2.0 with speed -1 and
    // a step of 0.02, frame time 1.98 is looked up. PlaybackAt restores the memory and leaves the
    // rest of the step in m_PendingPlaybackDelta.
    if (rewinding)
        PlaybackAt(m_Recorder.GetCurrentTime() + m_AnimatorSpeed * deltaTime);
    else
        input.m_DeltaTime = m_AnimatorSpeed * deltaTime;
    if (m_RecorderMode == kRecorderPlayback || rewinding)
    {
        // When a recording is played, the step comes from the distance to the restored frame and
        // not from the clock. It is used once, so a playback whose time is not set again evaluates
        // with a step of 0 and stands still.
        input.m_DeltaTime = m_PendingPlaybackDelta;
        m_PendingPlaybackDelta = 0;
    }
    input.m_ForceStateTime = m_PendingForceStateTime;
    input.m_ForcedStateTime = m_PendingForcedStateTime;
    // The request counts for one frame. Only the flag is cleared, since the time is not looked at
    // without it.
    m_PendingForceStateTime = false;
}

void Animator::Evaluate()
{
    if (!IsInitialized())
        return;
    EvaluationInput& input = *m_EvaluationInput;
    EvaluationOutput& output = *m_EvaluationOutput;
    EvaluationMemory& memory = *m_EvaluationMemory;
    EvaluationWorkspace& workspace = *m_EvaluationWorkspace;
    const AvatarConstant& avatar = *m_AvatarConstant;
    // The deltas describe this evaluation only and must not carry over from the last one.
    m_DeltaPosition = Vector3f(0, 0, 0);
    m_DeltaRotation = Quaternionf(0, 0, 0, 1);
    // The state machines come first: they decide which clips play and with what weight, and the
    // controller pass then evaluates those.
    EvaluateStateMachines(m_ControllerConstant, input, memory, workspace);
    EvaluateController(avatar, input, output, memory, workspace, *m_ControllerConstant, *m_LayerClipTable, *m_LayerClipMemoryTable);
    const bool human = IsHuman();
    const float scale = GetHumanScale();
    if (human)
    {
        // Human motion is computed for a body of scale 1. The target's translation is brought to
        // the avatar's size here, and the root step gets the same factor below.
        output.m_TargetX.t = output.m_TargetX.t * scale;
        // Matching rewrites output.m_DX, so it has to run before the deltas are taken from it and
        // before the root is accumulated. A request to complete the match is spent here even if
        // the matching does not act on it.
        UpdateTargetMatching(m_CompleteMatch);
        m_CompleteMatch = false;
    }
    // The rotation is copied before AccumulateRootMotion runs, so the step is turned by the root's
    // rotation at the start of the frame.
    const float4 q = QuatNormalize(memory.m_AvatarX.q);
    m_DeltaPosition = ToVector3(QuatRotate(q, human ? output.m_DX.t * scale : output.m_DX.t));
    m_DeltaRotation = ToQuaternion(QuatNormalize(output.m_DX.q));
    AccumulateRootMotion(avatar, input, output, memory, workspace);
    if (human)
    {
        // The target and the pivot are placed with the root as it is after accumulation, so they
        // belong to the end of the frame.
        const xform& root = memory.m_AvatarX;
        m_TargetPosition = ToVector3(root.t + QuatRotate(root.q, output.m_TargetX.t));
        m_TargetRotation = ToQuaternion(QuatNormalize(QuatMul(root.q, output.m_TargetX.q)));
        m_PivotPosition = ToVector3(root.t + QuatRotate(root.q, memory.m_Pivot));
    }
}

// Bends this frame's root step so that the chosen body part meets the wanted position and rotation
// at the target time. It predicts where the unchanged step would lead, measures the remaining
// error there and adds a share of it to output.m_DX. The share grows to 1 as the target time comes
// near, and then the matching ends. A negative m_MatchStartTime means that no matching is running.
void Animator::UpdateTargetMatching(bool complete)
{
    if (!IsInitialized() || m_MatchStartTime < 0)
        return;
    const xform& a = m_EvaluationMemory->m_AvatarX;
    EvaluationOutput& output = *m_EvaluationOutput;
    xform d = output.m_DX;
    const float scale = GetHumanScale();
    // The step is scaled to the avatar's size and turned into the world, which gives the place the
    // root would reach without any correction.
    const float4 predicted = a.t + QuatRotate(a.q, a.s * scale * d.t);
    const float4 predictedRotation = QuatNormalize(QuatMul(a.q, d.q));

    // These defaults apply when layer 0 has no usable state: time 0 holds back a match with a
    // later start, and duration 1 avoids a division by zero.
    float time = 0, duration = 1;
    const ControllerMemory* controller = GetControllerMemory();
    if (m_LayerCount > 0 && controller != nullptr && controller->m_StateMachineCount > 0)
    {
        const StateMachineMemory* machine = controller->m_StateMachineMemory[m_ControllerConstant->Layer(0).m_StateMachineIndex].Get();
        if (machine != nullptr && machine->m_CurrentStateIndex < machine->m_StateMemoryCount)
        {
            const StateMemory& state = *machine->m_StateMemoryArray[machine->m_CurrentStateIndex];
            time = state.m_PreviousTime;
            duration = state.m_Duration;
        }
    }
    // The matching was requested for a later point of the state, so it stays pending and the step
    // is left alone.
    if (time < m_MatchStartTime)
        return;
    const EvaluationInput& input = *m_EvaluationInput;
    const float remaining = std::max(0.0f, input.m_TargetNormalizedTime - time);
    // The share is this frame's progress divided by the progress left. With a step of 0.02, a
    // duration of 1, time 0.5 and target 0.6, that is 0.02 / 0.1 = 0.2. A frame later, at 0.52, it
    // is 0.02 / 0.08 = 0.25 of a smaller error, so the corrections stay about even. At or past the
    // target time it is 1.
    const float f = remaining == 0 ? 1.0f : (duration > 0 ? (input.m_DeltaTime / duration) / remaining : 1.0f);

    const int32_t target = input.m_TargetIndex;
    float w;
    xform body;
    // Completing takes the whole error at once and uses where the body part is in the current
    // pose. The normal case uses m_TargetX, the evaluated transform of the target. Targets 2 to 5
    // map to goals 0 to 3.
    if (complete)
    {
        w = 1;
        if (target == 0)
            body = xform();
        else if (target == 1)
            body = output.m_HumanPose.m_RootX;
        else if (target >= 2 && target <= 5)
            body = output.m_HumanPose.m_GoalArray[target - 2].m_X;
        else
            body = output.m_TargetX;
    }
    else
    {
        w = std::min(1.0f, std::max(0.0f, f));
        body = output.m_TargetX;
    }
    // Goals keep their rotation in their own axes. The extra factor turns it into the convention
    // in which scripts give the rotation, as in GetIKRotation.
    if (target >= 2 && target <= 5)
        body.q = QuatMul(body.q, GoalAxisRotation(target - 2));

    // This is the rotation c for which predicted * c * body equals the wanted rotation. It applies
    // in the root's predicted frame, so it can be multiplied onto the right of the step's
    // rotation.
    float4 e = QuatMul(QuatMul(QuatConj(predictedRotation), ToFloat4(m_MatchRotation)), QuatConj(body.q));
    // A quaternion and its negative are the same rotation. Choosing w >= 0 makes the partial
    // correction below take the shorter way round.
    if (e.w < 0)
        e = -e;
    const float k = w * m_MatchRotationWeight;
    // A blend from no rotation to e: with k = 0 it gives (0, 0, 0, 1), with k = 1 exactly e.
    // Values in between are not of unit length, hence the normalisation.
    const float4 correction = QuatNormalize({k * e.x, k * e.y, k * e.z, 1 + k * (e.w - 1)});
    // The position error is expressed in the predicted root's frame, less the body part's own
    // offset. It is divided by the scale because d.t holds the step before scaling, and Evaluate
    // multiplies it by the scale again.
    const float4 delta = (QuatRotate(QuatConj(predictedRotation), ToFloat4(m_MatchPosition) - predicted) - body.t) * (1.0f / scale);
    // The weights act on each axis separately. This line must come before the rotation is changed,
    // because the error was measured in the frame of the uncorrected d.q.
    d.t = d.t + QuatRotate(d.q, d.s * (ToFloat4(m_MatchPositionWeight) * w) * delta);
    d.t.w = 0;
    d.q = QuatNormalize(QuatMul(d.q, correction));
    output.m_DX = d;
    // The full error has been taken, so the matching is over and IsMatchingTarget no longer blocks
    // a new one.
    if (w >= 1)
        m_MatchStartTime = -1;
}

void Animator::SetRootTransformFromMemory()
{
    Transform* transform = OwnTransform(*this);
    if (transform == nullptr)
        return;
    // Without evaluation memory a default xform is written.
    const xform& root = m_EvaluationMemory != nullptr ? m_EvaluationMemory->m_AvatarX : xform();
    transform->SetPositionAndRotation(ToVector3(root.t), ToQuaternion(QuatNormalize(root.q)));
}

bool Animator::WantsAnimatorMove() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    // The game object collects the messages its components can receive as bits, so the test costs
    // no message. It decides who moves the root.
    return gameObject != nullptr && (gameObject->GetSupportedMessages() & kWantsAnimatorMove) != 0;
}

bool Animator::WantsAnimatorIK() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && (gameObject->GetSupportedMessages() & kWantsAnimatorIK) != 0;
}

void Animator::ApplyMotion()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    // Played back or rewound: the restored root, no root motion.
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_AnimatorSpeed < 0))
    {
        SetRootTransformFromMemory();
        return;
    }
    // A script that handles the move message takes over the root completely: m_ApplyRootMotion is
    // then not looked at.
    if (WantsAnimatorMove())
    {
        MessageData none;
        // False means the script destroyed this animator, so the function must leave without
        // touching a member.
        if (!SendToScripts(kOnAnimatorMove, none))
            return;
    }
    else if (m_ApplyRootMotion)
        ApplyBuiltinRootMotion();
    // What the transform holds now (a script may have moved it) is the new root.
    if (IsInitialized())
        ReadRootFromTransform(true, true);
}

void Animator::ApplyBuiltinRootMotion()
{
    // The record lives on the stack and its address travels in the message, so a receiver may use
    // it only while the message is being sent.
    RootMotion motion;
    motion.deltaPosition = m_DeltaPosition;
    motion.rotation = ToQuaternion(m_EvaluationMemory != nullptr ? QuatNormalize(m_EvaluationMemory->m_AvatarX.q) : QuatIdentity());
    motion.gravityWeight = IsInitialized() ? m_EvaluationOutput->m_GravityWeight : 0.0f;
    motion.applied = 0;
    MessageData data(kMessageParamRootMotion, reinterpret_cast<intptr_t>(&motion));
    SendMessageFromComponent(*this, kOnAnimatorMoveBuiltin, data);
    // A component that moves the object itself sets bit 1 of applied. Writing the transform as
    // well would apply the motion twice, or undo what a collision held back.
    if ((motion.applied & 1) == 0)
        SetRootTransformFromMemory();
}

void Animator::SendOnAnimatorIK(int layer)
{
    if (!WantsAnimatorIK())
        return;
    MessageData data = MessageData::FromInt(layer);
    SendToScripts(kOnAnimatorIK, data);
}

bool Animator::SendToScripts(const EngineMessage& message, MessageData& data)
{
    // The ID is copied before the message goes out, because reading it afterwards would touch an
    // object that may no longer exist.
    const int id = GetInstanceID();
    ++m_ScriptCallbackDepth;
    SendMessageFromComponent(*this, message, data);
    // A script may have destroyed the animator: then nothing of it may be touched. (An animator
    // never registered has no ID to look up.)
    if (id != 0 && FindObjectByInstanceIDNoLock(id) != this)
        return false;
    // The depth is lowered only when the animator survived. On the path above the counter is gone
    // together with the object.
    --m_ScriptCallbackDepth;
    return true;
}

// Evaluates this one animator at once with the given step. A call from inside its own callback is
// refused, since it would start a second evaluation on records the first is still using.
void Animator::UpdateNow(float deltaTime)
{
    if (IsInScriptCallback())
    {
        LogWarning("Animator.Update is ignored inside the animator's own OnAnimatorMove or OnAnimatorIK");
        return;
    }
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, true, true);
}

bool Animator::GetWriteBackActive() const
{
    // The flag sits in the controller workspace, so it goes away with the runtime state. It reads
    // as false without one, and setting it then has no effect.
    return m_EvaluationWorkspace != nullptr && m_EvaluationWorkspace->m_ControllerWorkspace != nullptr &&
           m_EvaluationWorkspace->m_ControllerWorkspace->m_WriteBackActive;
}

void Animator::SetWriteBackActive(bool active)
{
    if (m_EvaluationWorkspace != nullptr && m_EvaluationWorkspace->m_ControllerWorkspace != nullptr)
        m_EvaluationWorkspace->m_ControllerWorkspace->m_WriteBackActive = active;
}

bool Animator::GetIKPassActive() const
{
    return m_EvaluationWorkspace != nullptr && m_EvaluationWorkspace->m_ControllerWorkspace != nullptr &&
           m_EvaluationWorkspace->m_ControllerWorkspace->m_IKPassActive;
}

void Animator::SetIKPassActive(bool active)
{
    if (m_EvaluationWorkspace != nullptr && m_EvaluationWorkspace->m_ControllerWorkspace != nullptr)
        m_EvaluationWorkspace->m_ControllerWorkspace->m_IKPassActive = active;
}

void Animator::RetargetJob()
{
    if (IsInitialized())
        RetargetPass(*m_AvatarConstant, *m_EvaluationInput, *m_EvaluationOutput, *m_EvaluationMemory, *m_EvaluationWorkspace, m_ControllerConstant);
}

void Animator::IKJob()
{
    if (!IsInitialized() || !GetIKPassActive())
        return;
    IKPass(*m_AvatarConstant, *m_EvaluationInput, *m_EvaluationOutput, *m_EvaluationMemory, *m_EvaluationWorkspace, m_ControllerConstant);
    // The IK pass changes the human pose only. This call carries the result over to the skeleton
    // pose, which is the one WriteJob reads.
    WriteHumanToSkeleton(*m_AvatarConstant, *m_EvaluationInput, *m_EvaluationOutput, *m_EvaluationMemory, *m_EvaluationWorkspace, m_ControllerConstant);
}

bool Animator::IKPassRepeatsLast() const
{
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    return IsInitialized() && dadarir::IKPassRepeatsLast(*m_AvatarConstant, *m_EvaluationOutput, *m_EvaluationWorkspace);
}

void Animator::ResolveBoundTransforms()
{
    // No object entered or left the map since the last look-up: each would be found again.
    const uint64_t change = InstanceIDMapChangeCount();
    // Three things must hold for the old result to be kept: the lists match in size, there is
    // something in them, and the map's change count is the same as before.
    if (m_ResolvedTransforms.size() == m_BoundTransforms.size() && !m_ResolvedTransforms.empty() && m_ResolvedAtMapChange == change)
        return;
    m_ResolvedAtMapChange = change;
    m_ResolvedTransforms.resize_uninitialized(m_BoundTransforms.size());
    for (size_t i = 0; i < m_BoundTransforms.size(); ++i)
    {
        // Entry 0 is left null on purpose: the animator's own transform is moved by ApplyMotion
        // and not by the pose.
        Object* object = i == 0 ? nullptr : FindObjectByInstanceIDNoLock(m_BoundTransforms[i]);
        // An ID may have no object any more, or one that is not a transform. Either gives null,
        // which WriteJob and NotifyTransformsChanged skip.
        m_ResolvedTransforms[i] = object != nullptr && object->IsDerivedFrom(kClassTransform) ? static_cast<Transform*>(object) : nullptr;
    }
}

void Animator::WriteJob()
{
    // ResolveBoundTransforms must have run since the last binding; differing sizes show that it
    // has not. A list with only the root in it has nothing to write.
    if (!IsInitialized() || !GetWriteBackActive() || m_BoundTransforms.size() <= 1 || m_ResolvedTransforms.size() != m_BoundTransforms.size())
        return;
    const uint32_t* flags = m_EvaluationWorkspace->m_NodeFlags;
    const SkeletonPose& pose = *m_EvaluationOutput->m_SkeletonPose;
    // The bound transforms were last touched a frame ago and are mostly out of cache: their loads
    // are started together first, so that the misses overlap instead of coming one a bone.
    const size_t poseWrites = Transform::GetPoseWritesOffset();
    for (size_t i = 1; i < m_BoundTransforms.size(); ++i)
        if (const Transform* transform = m_ResolvedTransforms[i])
        {
            PrefetchLine(&transform->GetLocalRotation());
            PrefetchLine(&transform->GetLocalScale());
            PrefetchLine(reinterpret_cast<const char*>(transform) + poseWrites);
        }
    bool wrote = false;
    for (size_t i = 1; i < m_BoundTransforms.size(); ++i)
    {
        const uint32_t node = uint32_t(m_BoundNodeIndices[i]);
        // The flags tell which channels the evaluation wrote. A bone without any keeps the values
        // in its transform, so scripts can move bones that are not animated.
        const uint32_t written = flags[node] & kNodeAccumulatedMask;
        Transform* transform = m_ResolvedTransforms[i];
        if (written == 0 || transform == nullptr)
            continue;
        const xform& x = pose.m_X[node];
        // The masks cover bits 12 to 14, 16 to 19 and 20 to 22, which are channels 0-2, 4-7 and
        // 8-10 of ChannelOfAttribute moved up by 12. One set bit is enough to write the whole
        // vector: a curve on the x position alone also stores y and z from the pose.
        if ((written & 0x7000u) != 0)
            transform->GetLocalPositionStorageUncounted() = ToVector3(x.t);
        if ((written & 0xF0000u) != 0)
            transform->GetLocalRotationStorageUncounted() = ToQuaternion(QuatNormalize(x.q));
        if ((written & 0x700000u) != 0)
        {
            transform->GetLocalScaleStorageUncounted() = ToVector3(x.s);
            // The scale was stored directly, past the transform's own setter, so what the
            // transform derives from it has to be updated by hand.
            transform->UpdateScaleKind();
        }
        wrote = true;
    }
    // Kept world positions of the written transforms go stale: one count change for the pose.
    if (wrote)
        Transform::ForgetWorldPositions();
}

void Animator::NotifyTransformsChanged()
{
    Transform* root = OwnTransform(*this);
    if (root == nullptr)
        return;
    // The bound transforms are most of the walk and, written by a job or long before, out of this
    // thread's cache: their loads are started together first. Only while no object has left the
    // registry since they were looked up (a script told of an earlier change may destroy one).
    if (m_ResolvedAtMapChange == InstanceIDMapChangeCount())
    {
        // Two passes, because the second follows what the first is loading. In a single loop each
        // transform would have to wait for its own data.
        for (size_t i = 1; i < m_ResolvedTransforms.size(); ++i)
            if (Transform* transform = m_ResolvedTransforms[i])
                transform->PrefetchChangeWalk();
        for (size_t i = 1; i < m_ResolvedTransforms.size(); ++i)
            if (Transform* transform = m_ResolvedTransforms[i])
                transform->PrefetchChangeWalkChildren();
    }
    // The pose covers only what lies below the root, so the news starts at the children. The
    // root's own change is announced when ApplyMotion writes it.
    for (int i = 0; i < root->GetChildrenCount(); ++i)
        if (Transform* child = root->GetChild(i))
            child->SendTransformChanged(kPositionRotationAndScaleChanged);
}

void Animator::EndPose(float deltaTime)
{
    RecordFrame(deltaTime);
    // The first-evaluation flag outlives updates with a step of 0 and is dropped by the first one
    // that lets time pass. The frame is recorded before this, so the copy holds the flag as it was
    // during the evaluation.
    if (m_EvaluationMemory != nullptr)
        m_EvaluationMemory->m_FirstEval = m_EvaluationMemory->m_FirstEval && deltaTime == 0;
}

void Animator::StartTargetMatching(const Vector3f& position, const Quaternionf& rotation, int target, const Vector3f& positionWeight,
                                   float rotationWeight, float startTime, float targetTime)
{
    if (!IsInitialized())
        return;
    m_MatchPosition = position;
    m_MatchRotation = rotation;
    m_MatchPositionWeight = positionWeight;
    m_MatchRotationWeight = rotationWeight;
    m_MatchStartTime = startTime;
    // The target index and time go into the shared evaluation input, which SetTarget writes too.
    // That is why SetTarget refuses to run during a match.
    m_EvaluationInput->m_TargetIndex = target;
    m_EvaluationInput->m_TargetNormalizedTime = targetTime;
}

void Animator::InterruptTargetMatching(bool complete)
{
    // Completing is left to the next Evaluate, which has a fresh root step to correct. Otherwise
    // the match is dropped where it stands.
    if (complete)
        m_CompleteMatch = true;
    else
        m_MatchStartTime = -1;
}

// Recording and playback.

void Animator::StartRecording(int frameCount)
{
    if (m_RecorderMode == kRecorderPlayback)
    {
        LogWarning("Can't call StartRecording while in playback mode. You must call StopPlayback.");
        return;
    }
    // The recorder is reset only after the mode check, so a refused call keeps the recording that
    // is being played.
    m_Recorder.Reset(frameCount);
    m_RecorderMode = kRecorderRecording;
}

// The frames stay in the recorder, so StartPlayback can use them afterwards.
void Animator::StopRecording() { m_RecorderMode = kRecorderNone; }

void Animator::StartPlayback()
{
    if (m_RecorderMode == kRecorderRecording)
    {
        LogWarning("Can't call StartPlayback while in record mode. You must call StopRecording.");
        return;
    }
    m_RecorderMode = kRecorderPlayback;
}

void Animator::StopPlayback() { m_RecorderMode = kRecorderNone; }

float Animator::GetPlaybackTime() const
{
    if (m_RecorderMode == kRecorderPlayback)
        return m_PlaybackTime;
    LogWarning("Can't call GetPlaybackTime while not in playback mode. You must call StartPlayback before.");
    // The value -1 marks the failed call.
    return -1;
}

void Animator::SetPlaybackTime(float time)
{
    if (m_RecorderMode == kRecorderPlayback)
        PlaybackAt(time);
    else
        LogWarning("Can't call SetPlaybackTime while not in playback mode. You must call StartPlayback before.");
}

void Animator::RecordFrame(float deltaTime)
{
    // Frames are added only while running forwards: in a rewind the memory itself comes from the
    // recording. The step is multiplied by the speed, so recorded time is the animator's own time.
    // The two constants go along so that PlaybackAt can tell whether a frame still fits.
    if (m_RecorderMode == kRecorderRecording && m_AnimatorSpeed >= 0 && IsInitialized())
        m_Recorder.AddFrame(deltaTime * m_AnimatorSpeed, m_EvaluationMemory, m_EvaluationMemorySize, m_AvatarConstant, m_ControllerConstant);
}

void Animator::PlaybackAt(float time)
{
    const AnimatorRecorder::Frame* frame = m_Recorder.FindFrame(time);
    if (frame == nullptr)
    {
        LogWarning("Can't playback from recorder, no recorded data found");
        m_PendingPlaybackDelta = 0;
        m_PlaybackTime = 0;
        return;
    }
    // The time is kept even if the frame is refused below, so GetPlaybackTime returns what was
    // asked for.
    m_PlaybackTime = time;
    // A frame laid out for other constants or of another size would install foreign records.
    if (!IsInitialized() || frame->size != m_EvaluationMemorySize || frame->avatar != m_AvatarConstant || frame->controller != m_ControllerConstant)
    {
        LogWarning("Can't playback from recorder, the recorded frame was made for another avatar or controller");
        m_PendingPlaybackDelta = 0;
        return;
    }
    // A plain byte copy restores the state, because the block is a single relocatable piece whose
    // size and layout were checked just before.
    std::memcpy(m_EvaluationMemory, frame->memory, frame->size);
    // The frame found need not lie at the exact time. With 1.05 asked for and a frame at 1.00, the
    // remaining 0.05 becomes the step of the next evaluation in PrepareFrame.
    m_PendingPlaybackDelta = time - frame->time;
}

void Animator::ForceStateTime(float time)
{
    // The request waits for the next PrepareFrame; a second call before that replaces the first.
    m_PendingForceStateTime = true;
    m_PendingForcedStateTime = time;
}

// Registration.

namespace
{
void HandleTransformChanged(Object* receiver, int, MessageData& data) { static_cast<Animator*>(receiver)->OnTransformChanged(data.GetInt()); }

// The state holds raw pointers to constants inside the asset, so it has to go when the asset
// changes. It is not rebuilt here but by EnsureInitialized when the animator is next needed.
void HandleAssetModified(Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearRuntimeState(); }

void HandleComponentAdded(Object* receiver, int, MessageData& data)
{
    auto* animator = static_cast<Animator*>(receiver);
    const Object* added = data.GetPointer<Object>();
    // A renderer added later is not among those watched, so the list is built again. Components of
    // other kinds do not affect culling.
    if (added != nullptr && added->IsDerivedFrom(kClassRenderer) && animator->IsActive())
        animator->RefreshCulling();
}

void InitializeAnimatorClass()
{
    RegisterMessageHandler(Animator::kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAnimatorController, &HandleAssetModified, kMessageParamNone);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAvatar, &HandleAssetModified, kMessageParamNone);
    RegisterMessageHandler(Animator::kClassID, kOnDidAddComponent, &HandleComponentAdded, kClassComponent);
    // The manager is created with the class and destroyed by the class's cleanup callback, so
    // animators that outlive it find a null manager and test for that.
    CreateAnimatorManager();
}
} // namespace

void RegisterAnimatorClassID()
{
    RegisterClassCallbacks(Animator::kClassID, [] { RegisterEngineClass<Animator>(); }, InitializeAnimatorClass, nullptr, [] { DestroyAnimatorManager(); });
}

// ---- The script interface ----------------------------------------------------------------------

namespace
{
using namespace dadarir;

constexpr int kAvatarTargetCount = 6; // root, body, the feet, the hands


// Success and the status for setters ignored in playback have no text, so ReportParameterError
// says nothing for them.
const char* ParameterErrorFormat(int status)
{
    switch (status)
    {
    case Animator::kParameterTypeMismatch: return "Parameter type '%s' does not match.";
    case Animator::kParameterMissing: return "Parameter '%s' does not exist.";
    case Animator::kParameterNotInitialized: return "Animator has not been initialized.";
    case Animator::kParameterControlledByCurve: return "Parameter '%s' is controlled by a curve.";
    default: return nullptr;
    }
}

// The number of ancestors of a node.
int NodeDepth(const Skeleton& skeleton, uint32_t node)
{
    int depth = 0;
    // The root gives 0 and its child 1. The bound on the depth ends the loop even if the parent
    // indices form a cycle.
    for (int32_t parent = skeleton.m_Node[node].m_ParentId; parent >= 0 && depth <= int(skeleton.m_Count); parent = skeleton.m_Node[parent].m_ParentId)
        ++depth;
    return depth;
}
} // namespace

namespace
{
bool IsCurveDriven(const ControllerMemory& memory, int32_t index)
{
    // A negative index becomes a very large unsigned number and fails the range test, so it counts
    // as not driven.
    return !memory.m_IsAdditionalArray.IsNull() && uint32_t(index) < memory.m_AdditionalCount && memory.m_IsAdditionalArray[uint32_t(index)];
}

// The parameter's entry in the controller's values and the values of the controller memory in use
// (the one inside the evaluation block); a status when the lookup fails. A setter is refused first
// while playing back or rewinding a recording, and refuses a parameter that a clip curve drives
// before its type is compared.
int FindParameter(const Animator& animator, uint32_t id, uint32_t type, bool forSetter, const ValueConstant*& entry, ValueArray*& values)
{
    const int mode = animator.GetRecorderMode();
    if (forSetter && (mode == Animator::kRecorderPlayback || (mode == Animator::kRecorderRecording && animator.GetSpeed() < 0)))
        return Animator::kParameterIgnoredInPlayback;
    const ControllerConstant* controller = animator.GetControllerConstant();
    ControllerMemory* memory = animator.GetControllerMemory();
    // The block may exist without a controller, so all three are tested before the values are
    // looked up.
    if (!animator.IsInitialized() || controller == nullptr || memory == nullptr)
        return Animator::kParameterNotInitialized;
    const ValueArrayConstantView constant(controller->m_Values.Get());
    const int32_t index = IndexOfValueID(constant, id);
    if (index < 0 || memory->m_Values.IsNull())
        return Animator::kParameterMissing;
    if (forSetter && IsCurveDriven(*memory, index))
        return Animator::kParameterControlledByCurve;
    entry = &constant[uint32_t(index)];
    values = memory->m_Values.Get();
    // The outputs are filled in for a type mismatch too. Callers must go by the status, not by the
    // pointers.
    return entry->m_Type == type ? Animator::kParameterDone : Animator::kParameterTypeMismatch;
}

HumanPose* OutputHumanPose(const Animator& animator)
{
    EvaluationOutput* output = animator.GetEvaluationOutput();
    return animator.GetEvaluationMemory() != nullptr && output != nullptr ? &output->m_HumanPose : nullptr;
}

bool ValidateGoal(int goal)
{
    if (goal >= 0 && goal < HumanPose::kGoalCount)
        return true;
    ErrorString("Invalid Goal Index");
    return false;
}
} // namespace

namespace
{
// A parameter's slot: the array of its type in the values and that array's count.
template<class T>
struct ParameterSlots
{
    // Pointers to members let one pair of templates serve the four value types: a slot names the
    // array and its count, and the values object is supplied at the call.
    OffsetPtr<T> ValueArray::*array;
    uint32_t ValueArray::*count;
};
constexpr ParameterSlots<float> kFloatSlots{&ValueArray::m_FloatValues, &ValueArray::m_FloatCount};
constexpr ParameterSlots<int32_t> kIntSlots{&ValueArray::m_IntValues, &ValueArray::m_IntCount};
constexpr ParameterSlots<bool> kBoolSlots{&ValueArray::m_BoolValues, &ValueArray::m_BoolCount};
constexpr ParameterSlots<float4> kVectorSlots{&ValueArray::m_VectorValues, &ValueArray::m_VectorCount};

template<class T>
int StoreParameter(const Animator& animator, uint32_t id, uint32_t type, ParameterSlots<T> slots, const T& value)
{
    const ValueConstant* entry = nullptr;
    ValueArray* values = nullptr;
    const int status = FindParameter(animator, id, type, true, entry, values);
    // The entry's m_Index counts within the array of its own type and is not the parameter's
    // position in the controller's list.
    if (status == Animator::kParameterDone && entry->m_Index < values->*slots.count)
        (values->*slots.array)[entry->m_Index] = value;
    return status;
}

// value is left as the caller zeroed it unless the parameter is found.
template<class T>
int ReadParameter(const Animator& animator, uint32_t id, uint32_t type, ParameterSlots<T> slots, T& value)
{
    const ValueConstant* entry = nullptr;
    ValueArray* values = nullptr;
    const int status = FindParameter(animator, id, type, false, entry, values);
    if (status == Animator::kParameterDone && entry->m_Index < values->*slots.count)
        value = (values->*slots.array)[entry->m_Index];
    return status;
}
} // namespace

int Animator::SetFloat(uint32_t id, float value) { return StoreParameter(*this, id, kFloatType, kFloatSlots, value); }
int Animator::SetInteger(uint32_t id, int32_t value) { return StoreParameter(*this, id, kIntType, kIntSlots, value); }
int Animator::SetBool(uint32_t id, bool value) { return StoreParameter(*this, id, kBoolType, kBoolSlots, value); }
int Animator::SetVector(uint32_t id, const Vector3f& value) { return StoreParameter(*this, id, kVectorType, kVectorSlots, ToFloat4(value)); }
// Quaternions share the vector type and its slots, so a parameter set as a vector can be read as a
// quaternion. Its fourth component is then 0.
int Animator::SetQuaternion(uint32_t id, const Quaternionf& value) { return StoreParameter(*this, id, kVectorType, kVectorSlots, ToFloat4(value)); }

int Animator::SetFloatDamp(uint32_t id, float target, float dampTime, float deltaTime)
{
    // Written as a negated comparison so that a dampTime that is not a number also sets the target
    // directly.
    if (!(dampTime > 0))
        return SetFloat(id, target);
    float current = 0;
    if (GetFloat(id, current) != kParameterDone)
        current = 0;
    const float step = std::fabs(deltaTime);
    // Moves by the share step / (dampTime + step). From 0 to 1 with a dampTime of 0.1, a step of
    // 0.1 gives 0.5 and a step of 0.02 gives about 0.17. The share stays below 1, so the value
    // does not overshoot, and a step of 0 leaves it unchanged.
    return SetFloat(id, current + (target - current) * step / (dampTime + step));
}

int Animator::GetFloat(uint32_t id, float& value) const
{
    value = 0;
    return ReadParameter(*this, id, kFloatType, kFloatSlots, value);
}

int Animator::GetInteger(uint32_t id, int32_t& value) const
{
    value = 0;
    return ReadParameter(*this, id, kIntType, kIntSlots, value);
}

int Animator::GetBool(uint32_t id, bool& value) const
{
    value = false;
    return ReadParameter(*this, id, kBoolType, kBoolSlots, value);
}

int Animator::GetVector(uint32_t id, Vector3f& value) const
{
    float4 stored{0, 0, 0, 0};
    const int status = ReadParameter(*this, id, kVectorType, kVectorSlots, stored);
    value = ToVector3(stored);
    return status;
}

int Animator::GetQuaternion(uint32_t id, Quaternionf& value) const
{
    float4 stored{0, 0, 0, 0};
    const int status = ReadParameter(*this, id, kVectorType, kVectorSlots, stored);
    // A failed read gives four zeros, which is not a valid rotation and so differs from the
    // identity. A stored value is normalised, since the setter keeps it as it was given.
    value = status == kParameterDone ? ToQuaternion(QuatNormalize(stored)) : Quaternionf(0, 0, 0, 0);
    return status;
}

int Animator::IsParameterControlledByCurve(uint32_t id) const
{
    if (!IsInitialized() || m_ControllerConstant == nullptr)
        return kParameterNotInitialized;
    const int32_t index = IndexOfValueID(ValueArrayConstantView(m_ControllerConstant->m_Values.Get()), id);
    if (index < 0)
        return kParameterMissing;
    const ControllerMemory* memory = GetControllerMemory();
    // The status codes serve as the answer: controlled-by-curve means yes, done means no.
    return memory != nullptr && IsCurveDriven(*memory, index) ? kParameterControlledByCurve : kParameterDone;
}

void Animator::ReportParameterError(int status, const std::string& name) const
{
    const char* format = ParameterErrorFormat(status);
    if (format == nullptr)
        return;
    std::string text(format);
    // Only the first placeholder is replaced, and the text for an animator that is not initialised
    // has none. The name is inserted as text, so a percent sign in it does no harm.
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    LogWarning(text);
}

void Animator::ReportParameterErrorById(int status, uint32_t id) const
{
    // The hash is printed as a signed number, the form the state information uses for its hashes:
    // 0xFFFFFFFF appears as -1.
    ReportParameterError(status, "Hash " + std::to_string(int32_t(id)));
}

Vector3f Animator::GetRootPosition() const
{
    // This is the root held by the evaluation, which can differ from the transform until
    // ApplyMotion brings the two together.
    return m_EvaluationMemory != nullptr ? ToVector3(m_EvaluationMemory->m_AvatarX.t) : Vector3f(0, 0, 0);
}

void Animator::SetRootPosition(const Vector3f& position)
{
    if (m_EvaluationMemory != nullptr)
        m_EvaluationMemory->m_AvatarX.t = ToFloat4(position);
}

Quaternionf Animator::GetRootRotation() const
{
    return m_EvaluationMemory != nullptr ? ToQuaternion(QuatNormalize(m_EvaluationMemory->m_AvatarX.q)) : Quaternionf(0, 0, 0, 1);
}

void Animator::SetRootRotation(const Quaternionf& rotation)
{
    if (m_EvaluationMemory != nullptr)
        m_EvaluationMemory->m_AvatarX.q = ToFloat4(rotation);
}

float Animator::GetGravityWeight() const
{
    return IsInitialized() && m_EvaluationOutput != nullptr ? m_EvaluationOutput->m_GravityWeight : 0;
}

// For a human the position comes from the pose's root. For other avatars it is the root motion
// bone, or without one the average of the animated nodes near the top of the hierarchy. The
// generic cases overwrite m_WorkPose, so this const function still changes the shared workspace.
Vector3f Animator::GetBodyPosition() const
{
    if (m_EvaluationMemory == nullptr || m_EvaluationOutput == nullptr || m_AvatarConstant == nullptr)
        return Vector3f(0, 0, 0);
    if (IsHuman())
        return ToVector3(m_EvaluationOutput->m_HumanPose.m_RootX.t);
    const AvatarConstant& avatar = *m_AvatarConstant;
    const SkeletonPose* local = m_EvaluationOutput->m_SkeletonPose;
    SkeletonPose* global = m_EvaluationWorkspace != nullptr ? m_EvaluationWorkspace->m_WorkPose : nullptr;
    if (avatar.m_Skeleton.IsNull() || local == nullptr || global == nullptr)
        return Vector3f(0, 0, 0);
    const Skeleton& skeleton = *avatar.m_Skeleton;
    const xform& root = m_EvaluationMemory->m_AvatarX;
    if (avatar.m_RootMotionBoneIndex >= 0 && uint32_t(avatar.m_RootMotionBoneIndex) < skeleton.m_Count)
    {
        // Only the bone's own chain of parents is computed, which is enough to place this one
        // node.
        LocalToGlobalChain(skeleton, *local, *global, avatar.m_RootMotionBoneIndex, -1);
        return ToVector3(XFormMulPoint(root, global->m_X[avatar.m_RootMotionBoneIndex].t));
    }
    LocalToGlobalPose(skeleton, *local, *global);
    float4 sum{0, 0, 0, 0};
    int count = 0;
    const uint32_t* flags = m_EvaluationWorkspace->m_NodeFlags;
    for (uint32_t n = 0; flags != nullptr && n < skeleton.m_Count && n < m_EvaluationWorkspace->m_NodeCount; ++n)
    {
        // Counts nodes that were animated and have fewer than 8 ancestors, which keeps deep chains
        // from pulling the average towards them.
        if ((flags[n] & kNodeAccumulatedMask) != 0 && NodeDepth(skeleton, n) < 8)
        {
            sum = sum + global->m_X[n].t;
            ++count;
        }
    }
    // Two nodes at heights 1 and 2 give 1.5. With no animated node the average is 0, so the result
    // is the root's own position.
    const float4 average = count > 0 ? sum * (1.0f / float(count)) : float4{0, 0, 0, 0};
    return ToVector3(XFormMulPoint(root, average));
}

Quaternionf Animator::GetBodyRotation() const
{
    if (m_EvaluationMemory == nullptr || m_EvaluationOutput == nullptr || m_AvatarConstant == nullptr)
        return Quaternionf(0, 0, 0, 1);
    if (IsHuman())
        return ToQuaternion(QuatNormalize(m_EvaluationOutput->m_HumanPose.m_RootX.q));
    const AvatarConstant& avatar = *m_AvatarConstant;
    const SkeletonPose* local = m_EvaluationOutput->m_SkeletonPose;
    SkeletonPose* global = m_EvaluationWorkspace != nullptr ? m_EvaluationWorkspace->m_WorkPose : nullptr;
    if (avatar.m_Skeleton.IsNull() || local == nullptr || global == nullptr || avatar.m_RootMotionBoneIndex < 0 ||
        uint32_t(avatar.m_RootMotionBoneIndex) >= avatar.m_Skeleton->m_Count)
        return Quaternionf(0, 0, 0, 1);
    LocalToGlobalChain(*avatar.m_Skeleton, *local, *global, avatar.m_RootMotionBoneIndex, -1);
    const float4 bone = global->m_X[avatar.m_RootMotionBoneIndex].q;
    // The bone's stored reference rotation is taken out again, so a bone that stands in its
    // reference rotation gives just the root's rotation.
    return ToQuaternion(QuatNormalize(QuatMul(QuatMul(m_EvaluationMemory->m_AvatarX.q, bone), QuatConj(avatar.m_RootMotionBoneX.q))));
}

void Animator::SetBodyPosition(const Vector3f& position)
{
    // Changes the pose of the current evaluation only, so the value lasts until the next
    // evaluation writes the pose again.
    if (HumanPose* pose = OutputHumanPose(*this))
        pose->m_RootX.t = ToFloat4(position);
}

void Animator::SetBodyRotation(const Quaternionf& rotation)
{
    if (HumanPose* pose = OutputHumanPose(*this))
        pose->m_RootX.q = ToFloat4(rotation);
}

bool Animator::GetStabilizeFeet() const { return m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr && m_EvaluationInput->m_StabilizeFeet; }

void Animator::SetStabilizeFeet(bool stabilize)
{
    if (m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr)
        m_EvaluationInput->m_StabilizeFeet = stabilize;
}

float Animator::GetFeetPivotActive() const
{
    return m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr ? m_EvaluationInput->m_FeetPivotActive : 0;
}

void Animator::SetFeetPivotActive(float active)
{
    if (m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr)
        m_EvaluationInput->m_FeetPivotActive = active;
}

float Animator::GetPivotWeight() const { return m_EvaluationMemory != nullptr ? m_EvaluationMemory->m_PivotWeight : 0; }

bool Animator::GetLayersAffectMassCenter() const
{
    return m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr && m_EvaluationInput->m_LayersAffectMassCenter;
}

void Animator::SetLayersAffectMassCenter(bool affect)
{
    if (m_EvaluationMemory != nullptr && m_EvaluationInput != nullptr)
        m_EvaluationInput->m_LayersAffectMassCenter = affect;
}

float Animator::GetLeftFeetBottomHeight() const
{
    const bool human = m_EvaluationMemory != nullptr && m_AvatarConstant != nullptr && !m_AvatarConstant->m_Human.IsNull();
    return human ? FootBottomHeight(*m_AvatarConstant->m_Human, true) : 0;
}

float Animator::GetRightFeetBottomHeight() const
{
    const bool human = m_EvaluationMemory != nullptr && m_AvatarConstant != nullptr && !m_AvatarConstant->m_Human.IsNull();
    return human ? FootBottomHeight(*m_AvatarConstant->m_Human, false) : 0;
}

Quaternionf Animator::GetTargetRotationForScripts() const
{
    // Targets 2 to 5 are the goals 0 to 3 and need the goal's axis rotation to match what
    // GetIKRotation returns. The root and the body use the stored rotation as it is.
    if (m_EvaluationInput == nullptr || m_EvaluationInput->m_TargetIndex < 2 || m_EvaluationInput->m_TargetIndex >= kAvatarTargetCount)
        return m_TargetRotation;
    const float4 goalAxis = QuatNormalize(GoalAxisRotation(m_EvaluationInput->m_TargetIndex - 2));
    return ToQuaternion(QuatMul(ToFloat4(m_TargetRotation), goalAxis));
}

void Animator::SetRuntimeAnimatorControllerFromScript(Object* controller)
{
    if (AnimatorController* taken = DynamicObjectCast<AnimatorController>(controller))
        SetRuntimeAnimatorController(taken);
}

bool Animator::ValidateLayerIndex(int layer) const
{
    // An animator without state gives false silently, while a bad index on a running one is
    // reported as an error.
    if (!IsInitialized() || m_ControllerConstant == nullptr)
        return false;
    if (layer >= 0 && uint32_t(layer) < m_ControllerConstant->m_LayerCount)
        return true;
    ErrorString("Invalid Layer Index");
    return false;
}

int Animator::GetLayerCountForScripts() const
{
    return IsInitialized() && m_ControllerConstant != nullptr ? int(m_ControllerConstant->m_LayerCount) : 0;
}

std::string Animator::GetLayerName(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return std::string();
    const RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    return controller != nullptr ? controller->NameOfID(m_ControllerConstant->Layer(uint32_t(layer)).m_Binding) : std::string();
}

float Animator::GetLayerWeight(int layer) const
{
    // Layer 0 gives 1 even without a running state, the others 0.
    if (!ValidateLayerIndex(layer))
        return layer == 0 ? 1.0f : 0.0f;
    const ControllerMemory* memory = GetControllerMemory();
    return memory != nullptr && !memory->m_LayerWeights.IsNull() ? memory->m_LayerWeights[uint32_t(layer)] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (!ValidateLayerIndex(layer))
        return;
    ControllerMemory* memory = GetControllerMemory();
    if (memory != nullptr && !memory->m_LayerWeights.IsNull())
        memory->m_LayerWeights[uint32_t(layer)] = weight;
}

namespace
{
// The layer's machine and its memory; both null when either is missing.
struct LayerMachine
{
    const StateMachineConstant* constant = nullptr;
    StateMachineMemory* memory = nullptr;
};

LayerMachine LayerMachineOf(const ControllerConstant& controller, const ControllerMemory* memory, int layer)
{
    LayerMachine out;
    const uint32_t machine = controller.Layer(uint32_t(layer)).m_StateMachineIndex;
    // The layer index must have been validated by the caller. The machine index is checked against
    // both the constant and the memory, because it is used on each of them.
    if (memory == nullptr || machine >= controller.m_StateMachineCount || machine >= memory->m_StateMachineCount || memory->m_StateMachineMemory.IsNull())
        return out;
    out.constant = &controller.StateMachine(machine);
    out.memory = memory->m_StateMachineMemory[machine].Get();
    // The two pointers are set or cleared together, so callers need to test only one.
    if (out.memory == nullptr)
        out.constant = nullptr;
    return out;
}
} // namespace

bool Animator::GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& out) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerMachine machine = LayerMachineOf(*m_ControllerConstant, GetControllerMemory(), layer);
    if (machine.constant == nullptr)
        return false;
    const StateMachineMemory& memory = *machine.memory;
    // A next state exists only during a transition; outside one the stored index is left over and
    // must not be used.
    if (!current && !memory.m_InTransition)
        return false;
    const uint32_t index = current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    if (index >= memory.m_StateMemoryCount || index >= machine.constant->m_StateConstantCount)
        return false;
    const StateConstant& state = *machine.constant->m_StateConstantArray[index];
    const StateMemory& stateMemory = memory.State(index);
    out.nameHash = int32_t(state.m_ID);
    // The normalised time counts whole loops in its integer part. MatchTarget depends on that when
    // it splits it.
    out.normalizedTime = stateMemory.m_PreviousTime;
    out.length = stateMemory.m_Duration;
    out.tagHash = int32_t(state.m_TagID);
    out.loop = state.m_Loop ? 1 : 0;
    return true;
}

bool Animator::GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& out) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerMachine machine = LayerMachineOf(*m_ControllerConstant, GetControllerMemory(), layer);
    if (machine.constant == nullptr || !machine.memory->m_InTransition)
        return false;
    // The transition is searched by its ID, starting from the current state. It can be missing,
    // and then out is left as it was.
    const TransitionConstant* transition = TransitionByID(*machine.constant, machine.memory->m_CurrentStateIndex, machine.memory->m_TransitionId);
    if (transition == nullptr)
        return false;
    out.nameHash = int32_t(transition->m_ID);
    out.userNameHash = int32_t(transition->m_UserID);
    out.normalizedTime = machine.memory->m_TransitionTime;
    return true;
}

bool Animator::GetAnimationClipState(int layer, bool current, std::vector<AnimatorClipWeight>& out) const
{
    // The list is emptied before any check, so a failed call does not leave old entries in it.
    out.clear();
    if (!ValidateLayerIndex(layer))
        return false;
    const HumanLayerConstant& layerConstant = m_ControllerConstant->Layer(uint32_t(layer));
    const uint32_t machineIndex = layerConstant.m_StateMachineIndex;
    const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
    const ControllerWorkspace* workspace = m_EvaluationWorkspace != nullptr ? m_EvaluationWorkspace->m_ControllerWorkspace : nullptr;
    const LayerMachine machine = LayerMachineOf(*m_ControllerConstant, GetControllerMemory(), layer);
    if (workspace == nullptr || machine.constant == nullptr || machine.memory == nullptr || machineIndex >= workspace->m_StateMachineCount ||
        workspace->m_StateMachineOutput == nullptr || workspace->m_StateMachineOutput[machineIndex] == nullptr)
        return false;
    const StateMachineOutput& output = *workspace->m_StateMachineOutput[machineIndex];
    // No transition, or no leaves, is a valid answer: the result is true with an empty list.
    if (!current && !machine.memory->m_InTransition)
        return true;
    const StateOutput& side = current ? output.m_Left : output.m_Right;
    // During a transition the two sides share the weight. At a blend of 0.25 the current state's
    // clips are multiplied by 0.75 and the next state's by 0.25.
    const float factor = current ? 1 - output.m_TransitionBlend : output.m_TransitionBlend;
    if (side.m_MotionSetLeaves == nullptr || motionSet >= output.m_MotionSetCount)
        return true;
    uint32_t first = 0;
    // Leaf indices count within a layer, while the controller's clip list is flat. With 3 leaves
    // in layer 0, clip index 1 of layer 1 is entry 4 of the list.
    for (int l = 0; l < layer; ++l)
        first += GetLayerLeafCount(uint32_t(l));
    const MotionSetLeaves& leaves = side.m_MotionSetLeaves[motionSet];
    const RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    const std::vector<PPtr<AnimationClip>>* clips = controller != nullptr ? &controller->GetAnimationClips() : nullptr;
    for (uint32_t i = 0; i < leaves.m_LeafCount; ++i)
    {
        const uint32_t clip = first + leaves.m_ClipIndexArray[i];
        AnimatorClipWeight entry;
        // An entry without a clip behind it gets ID 0 but keeps its weight, so the weights still
        // add up.
        entry.clipInstanceID = clips != nullptr && clip < clips->size() ? (*clips)[clip].GetInstanceID() : 0;
        entry.weight = factor * leaves.m_WeightArray[i];
        out.push_back(entry);
    }
    return true;
}

bool Animator::IsInTransition(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const LayerMachine machine = LayerMachineOf(*m_ControllerConstant, GetControllerMemory(), layer);
    return machine.memory != nullptr && machine.memory->m_InTransition;
}

Vector3f Animator::GetIKPosition(int goal) const
{
    // The index is checked first, so a bad goal is reported even when there is no pose to read.
    const HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr;
    return pose != nullptr ? ToVector3(pose->m_GoalArray[goal].m_X.t) : Vector3f(0, 0, 0);
}

void Animator::SetIKPosition(int goal, const Vector3f& position)
{
    if (HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr)
        pose->m_GoalArray[goal].m_X.t = ToFloat4(position);
}

Quaternionf Animator::GetIKRotation(int goal) const
{
    const HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr;
    if (pose == nullptr)
        return Quaternionf(0, 0, 0, 1);
    // The goal's own axes are turned into the convention scripts use.
    return ToQuaternion(QuatNormalize(QuatMul(pose->m_GoalArray[goal].m_X.q, GoalAxisRotation(goal))));
}

void Animator::SetIKRotation(int goal, const Quaternionf& rotation)
{
    if (HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr)
        pose->m_GoalArray[goal].m_X.q = QuatNormalize(QuatMul(ToFloat4(rotation), QuatConj(GoalAxisRotation(goal))));
}

float Animator::GetIKPositionWeight(int goal) const
{
    const HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr;
    return pose != nullptr ? pose->m_GoalArray[goal].m_WeightT : 0;
}

void Animator::SetIKPositionWeight(int goal, float weight)
{
    if (HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr)
        pose->m_GoalArray[goal].m_WeightT = weight;
}

float Animator::GetIKRotationWeight(int goal) const
{
    const HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr;
    return pose != nullptr ? pose->m_GoalArray[goal].m_WeightR : 0;
}

void Animator::SetIKRotationWeight(int goal, float weight)
{
    if (HumanPose* pose = ValidateGoal(goal) ? OutputHumanPose(*this) : nullptr)
        pose->m_GoalArray[goal].m_WeightR = weight;
}

void Animator::SetLookAtPosition(const Vector3f& position)
{
    if (HumanPose* pose = OutputHumanPose(*this))
        pose->m_LookAtPosition = ToFloat4(position);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    if (HumanPose* pose = OutputHumanPose(*this))
        pose->m_LookAtWeight = {clampWeight, weight * bodyWeight, weight * headWeight, weight * eyesWeight};
}

void Animator::MatchTarget(const Vector3f& position, const Quaternionf& rotation, int target, const Vector3f& positionWeight, float rotationWeight,
                           float startNormalizedTime, float targetNormalizedTime)
{
    if (target < 0 || target >= kAvatarTargetCount)
    {
        ErrorString("Invalid Target Index");
        return;
    }
    // A match already running is not replaced; the call is ignored without a message.
    if (IsMatchingTarget() || !IsInitialized() || m_EvaluationInput == nullptr || m_ControllerConstant == nullptr || m_ControllerConstant->m_LayerCount == 0)
        return;
    AnimatorStateInfo state{};
    if (!GetAnimatorStateInfo(0, true, state))
        return;
    // Splits the time into whole loops and the position in the current one. At 2.3 with a start of
    // 0.1 and a target of 0.6, whole is 2 and start becomes 0.3, since matching cannot begin in
    // the past; the match runs from 2.3 to 2.6.
    const float whole = std::trunc(state.normalizedTime);
    const float start = std::max(startNormalizedTime, state.normalizedTime - whole);
    // A state that does not loop will not pass the target time again, so a match that would start
    // after it is ignored.
    if (state.loop == 0 && start + whole > targetNormalizedTime)
        return;
    const float matchStart = start + whole;
    float end = targetNormalizedTime + whole;
    // In a looping state the target may already have gone by in this loop. At 2.3 a target of 0.2
    // gives 2.2, which is moved on to 3.2.
    if (end < matchStart)
        end += 1;
    const float lengthSquared = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    // A quaternion of four zeros, as an unset value would be, is replaced by the identity because
    // it could not be normalised.
    StartTargetMatching(position, lengthSquared > 0 ? rotation : Quaternionf(0, 0, 0, 1), target, positionWeight, rotationWeight, matchStart, end);
}

void Animator::SetTarget(int target, float targetNormalizedTime)
{
    if (target < 0 || target >= kAvatarTargetCount)
    {
        ErrorString("Invalid Target Index");
        return;
    }
    if (!IsInitialized() || m_EvaluationInput == nullptr)
        return;
    // The match uses the same two input fields, so overwriting them here would send it to another
    // target.
    if (m_MatchStartTime >= 0)
    {
        ErrorString("Calling Animator::SetTarget while already Matching Target does not have any effect");
        return;
    }
    m_EvaluationInput->m_TargetIndex = target;
    m_EvaluationInput->m_TargetNormalizedTime = targetNormalizedTime;
}

Transform* Animator::GetBoneTransform(int humanBone) const
{
    if (humanBone < 0 || humanBone >= HumanTrait::kBoneCount || m_AvatarConstant == nullptr || m_AvatarConstant->m_Human.IsNull() || m_AvatarConstant->m_Skeleton.IsNull())
        return nullptr;
    const Avatar* avatar = GetAvatar();
    const int32_t humanNode = avatar != nullptr ? avatar->GetHumanBoneNodeIndex(humanBone) : -1;
    const Skeleton* humanSkeleton = m_AvatarConstant->m_Human->m_Skeleton.Get();
    if (humanNode < 0 || humanSkeleton == nullptr || uint32_t(humanNode) >= humanSkeleton->m_Count)
        return nullptr;
    // The human skeleton numbers its nodes differently from the avatar's full skeleton, so the
    // node is carried over by its ID.
    const int32_t node = FindSkeletonNode(*m_AvatarConstant->m_Skeleton, humanSkeleton->m_ID[humanNode]);
    if (node < 0)
        return nullptr;
    // The list has to be searched because nodes without a transform were left out at binding. For
    // such a bone the result is null.
    for (size_t i = 0; i < m_BoundNodeIndices.size() && i < m_BoundTransforms.size(); ++i)
        if (m_BoundNodeIndices[i] == node)
            return FindObjectByInstanceIDAs<Transform>(m_BoundTransforms[i]);
    return nullptr;
}

bool Animator::IsControlled(const Transform& transform) const
{
    const int32_t id = transform.GetInstanceID();
    // Compares IDs, so no bound transform is looked up. The animator's own transform is entry 0
    // and therefore counts as controlled.
    return std::find(m_BoundTransforms.begin(), m_BoundTransforms.end(), id) != m_BoundTransforms.end();
}
