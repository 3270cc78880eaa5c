#include "Runtime/Animation/Animator.h"

#include <algorithm>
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
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace dadarir;

namespace
{
// The skeleton channel a curve's attribute drives: PositionX ... ScaleZ give 0-2, 4-7, 8-10; -1
// for any other attribute.
int32_t ChannelOfAttribute(uint32_t attribute)
{
    static constexpr int32_t kChannels[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (uint32_t i = 0; i < 10; ++i)
        if (ValueNameID(kPositionXValueName + i) == attribute)
            return kChannels[i];
    return -1;
}

// The first transform below root named name: each child, then its subtree, in order.
Transform* FindDescendant(const Transform& root, const char* name)
{
    for (int i = 0; i < root.GetChildrenCount(); ++i)
    {
        Transform* child = root.GetChild(i);
        if (child == nullptr)
            continue;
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
        if (Animator* other = GetComponent<Animator>(transform.GetGameObject()); other != nullptr && other != &self)
        {
            other->MarkSharesHierarchy();
            found = true;
        }
    };
    for (const Transform* up = root.GetParent(); up != nullptr; up = up->GetParent())
        mark(*up);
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

float4 ToFloat4(const Vector3f& v) { return {v.x, v.y, v.z, 0}; }
float4 ToFloat4(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }
Quaternionf ToQuaternion(const float4& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

Transform* OwnTransform(const Animator& animator)
{
    GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}
} // namespace

Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(label), m_AvatarLink(this), m_ControllerLink(this), m_Recorder(label)
{
}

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
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_CullingMode, "m_CullingMode");
        transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion");
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        transfer.Align();
    }
}

template void Animator::Transfer(BinaryWriteTransfer& transfer);
template void Animator::Transfer(BinaryReadTransfer& transfer);
template void Animator::Transfer(PPtrRemapTransfer& transfer);
template void Animator::Transfer(TypeTreeTransfer& transfer);

void Animator::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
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
    const int id = avatar != nullptr ? avatar->GetInstanceID() : 0;
    if (id == m_Avatar.GetInstanceID())
        return;
    m_Avatar = PPtr<Avatar>(id);
    UpdateManagerMembership();
    if (IsActive())
        CreateRuntimeState();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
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
    if (IsActive())
        RefreshCulling();
}

void Animator::SetAnimatePhysics(bool animatePhysics)
{
    if (m_AnimatePhysics == animatePhysics)
        return;
    const bool listed = IsInManager();
    RemoveFromManager();
    m_AnimatePhysics = animatePhysics;
    if (listed)
        AddToManager();
}

bool Animator::IsHuman() const
{
    return m_AvatarConstant != nullptr && m_AvatarConstant->m_Human.Get() != nullptr && m_AvatarConstant->m_Human->m_Skeleton.Get() != nullptr &&
           m_AvatarConstant->m_Human->m_Skeleton->m_Count > 0;
}

ControllerMemory* Animator::GetControllerMemory() const
{
    return m_EvaluationMemory != nullptr && m_ControllerMemoryRecord != nullptr ? m_EvaluationMemory->m_ControllerMemory.Get() : nullptr;
}

void Animator::LogWarning(const std::string& text) const
{
    if (m_LogWarnings)
        WarningStringObject(text.c_str(), GetInstanceID());
}

void Animator::OnTransformChanged(int flags)
{
    if (IsInitialized())
        ReadRootFromTransform((flags & 1) != 0, (flags & 2) != 0);
}

void Animator::ReadRootFromTransform(bool position, bool rotation)
{
    const Transform* transform = OwnTransform(*this);
    if (transform == nullptr || m_EvaluationMemory == nullptr)
        return;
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
    ClearRuntimeState();
    Avatar* avatar = GetAvatar();
    if (avatar == nullptr)
        return false;
    const AvatarConstant* avatarConstant = avatar->GetValidConstant();
    if (avatarConstant == nullptr || avatarConstant->m_Skeleton.Get() == nullptr || avatarConstant->m_Skeleton->m_Count == 0)
        return false;
    if (!BindSkeleton(*avatar))
        return false;
    avatar->GetUsers().LinkNode(m_AvatarLink);
    m_AvatarConstant = avatarConstant;

    EvaluationMemory* memory = MakeEvaluationMemory(m_Allocator);
    m_EvaluationMemory = memory;
    m_EvaluationInput = MakeEvaluationInput(m_Allocator);
    m_EvaluationWorkspace = MakeEvaluationWorkspace(*avatarConstant, m_Allocator);
    m_EvaluationOutput = MakeEvaluationOutput(*avatarConstant, m_Allocator);
    if (memory == nullptr || m_EvaluationInput == nullptr || m_EvaluationWorkspace == nullptr || m_EvaluationOutput == nullptr)
    {
        ClearRuntimeState();
        return false;
    }

    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr || controller->GetControllerConstant() == nullptr)
        return false;
    m_ControllerConstant = controller->GetControllerConstant();
    for (const PPtr<AnimationClip>& reference : controller->GetAnimationClips())
        if (const AnimationClip* clip = reference.Get(); clip != nullptr && clip->GetRuntimeMuscleClip() == nullptr)
            LogWarning(Format("Animatorcontroller failed to load AnimationClip %s", clip->GetName()));
    controller->GetUsers().LinkNode(m_ControllerLink);

    m_EvaluationWorkspace->m_ControllerWorkspace = MakeControllerWorkspace(*m_ControllerConstant, *avatarConstant, m_Allocator);
    if (m_EvaluationWorkspace->m_ControllerWorkspace == nullptr || !CreateControllerState(*controller))
    {
        ClearRuntimeState();
        return false;
    }

    // One relocatable block from here on; the record made above only owns what it points to.
    uint32_t size = 0;
    EvaluationMemory* block = CompactEvaluationMemory(*memory, m_Allocator, size);
    if (block == nullptr)
    {
        ClearRuntimeState();
        return false;
    }
    FreeEvaluationMemory(memory, m_Allocator);
    m_EvaluationMemory = block;
    m_EvaluationMemorySize = size;
    ReadRootFromTransform(true, true);
    RefreshCulling();
    return true;
}

bool Animator::BindSkeleton(const Avatar& avatar)
{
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
    m_BoundTransforms.push_back(root->GetInstanceID());
    m_BoundNodeIndices.push_back(0);
    for (uint32_t node = 1; node < skeleton.m_Count; ++node)
    {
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
    FreeClipRecords();
    FreeLayerMasks();
    const ControllerConstant& constant = *m_ControllerConstant;
    m_LayerClipTable = MakeLayerClipTable(constant, m_Allocator);
    m_LayerClipMemoryTable = MakeLayerClipMemoryTable(constant, m_Allocator);
    FreeControllerMemory(m_ControllerMemoryRecord, m_Allocator);
    m_ControllerMemoryRecord = MakeControllerMemory(constant, *m_AvatarConstant, m_Allocator);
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
        if (named->m_Count > 0 && named->m_Data[0].m_Index == 0)
        {
            elements.push_back({0, named->m_Data[0].m_Weight});
            first = 1;
        }
        for (uint32_t e = first; e < named->m_Count; ++e)
        {
            const int32_t node = FindSkeletonNode(skeleton, named->m_Data[e].m_Index);
            if (node > 0)
                elements.push_back({uint32_t(node), named->m_Data[e].m_Weight});
        }
        // A mask of every node at full weight is no mask.
        if (elements.size() == skeleton.m_Count &&
            std::all_of(elements.begin(), elements.end(), [](const SkeletonMaskElement& element) { return element.m_Weight >= 1; }))
            elements.clear();
        if (elements.empty())
            continue;
        SkeletonMask* mask = CreateSkeletonMask(uint32_t(elements.size()), elements.data(), m_Allocator);
        if (mask == nullptr)
            return false;
        m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Set(mask);
    }
    m_EvaluationMemory->m_ControllerMemory.Set(m_ControllerMemoryRecord);
    return BindClips(controller);
}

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
            const uint32_t count = machine.m_StateConstantArray[s]->m_LeafInfoArray[layer.m_StateMachineMotionSetIndex].m_Count;
            for (uint32_t n = 0; n < count && cursor < clips.size(); ++n, ++leaf)
            {
                const AnimationClip* clip = clips[cursor++].Get();
                const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeMuscleClip() : nullptr;
                if (muscle != nullptr)
                {
                    m_LayerClipTable->m_Layers[i].m_Clips[leaf] = {muscle, clip->GetMuscleClipSize()};
                    ClipOutput* output = CreateClipOutput(*muscle, m_Allocator);
                    ClipMemory* clipMemory = CreateClipMemory(*muscle, additive && human, additive ? &skeleton : nullptr, m_Allocator);
                    workspace.m_LayerClipOutputs[i].m_Outputs[leaf] = output;
                    m_LayerClipMemoryTable->m_Layers[i].m_Memories[leaf] = clipMemory;
                    m_LayerLeafCounts[i] = leaf + 1;
                    if (output == nullptr || clipMemory == nullptr)
                        return false;
                    const Clip curves = muscle->GetClip();
                    bool genericOnHumanBones = false;
                    CurveBinding* bindings = clipMemory->m_CurveMemory != nullptr ? clipMemory->m_CurveMemory->m_Bindings : nullptr;
                    for (uint32_t l = 0; bindings != nullptr && l < curves.CurveCount() && l < curves.m_Binding.m_Count; ++l)
                    {
                        const int32_t channel = ChannelOfAttribute(curves.m_Binding[l].m_TypeID);
                        if (channel < 0)
                            continue;
                        const uint32_t path = curves.m_Binding[l].m_ID;
                        const int32_t node = path == 0 ? 0 : FindSkeletonNode(skeleton, path);
                        if (node < 0)
                            continue;
                        bindings[l] = {node, channel};
                        if (human && !clip->IsHumanClip())
                            for (uint32_t h = 0; h < avatar.m_HumanSkeletonIndexCount; ++h)
                                genericOnHumanBones |= avatar.m_HumanSkeletonIndexArray[h] == node;
                    }
                    for (int32_t entry : muscle->m_AdditionalCurveIndexArray)
                    {
                        if (entry < 0 || uint32_t(entry) >= curves.m_Binding.m_Count)
                            continue;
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
                            EvaluateGenericClipMotion(*muscle, start, *output, *clipMemory);
                            EvaluateGenericClipValues(*muscle, start, *output, *clipMemory);
                        }
                        EvaluationWorkspace& scratch = *m_EvaluationWorkspace;
                        if (clipMemory->m_ReferenceSkeletonPose != nullptr && scratch.m_WorkPose != nullptr)
                            ClipValuesToSkeletonPose(avatar, *clipMemory->m_ReferenceSkeletonPose, *scratch.m_WorkPose, scratch.m_NodeFlags,
                                                     *scratch.m_LoopStartPose, *scratch.m_LoopStopPose, *avatar.m_SkeletonPose, *muscle, *output,
                                                     bindings);
                        if (human && clipMemory->m_ReferencePose != nullptr)
                            *clipMemory->m_ReferencePose = output->m_Pose;
                        std::fill_n(scratch.m_NodeFlags, scratch.m_NodeCount, 0u);
                    }
                    if (genericOnHumanBones)
                        LogWarning(Format("Human Animator [%s], has a generic AnimationClip [%s],  with animation on human transforms, animation on those "
                                          "transforms will be discarded",
                                          GetName(), clip->GetName()));
                }
                if (!human && clip != nullptr && clip->IsHumanClip())
                    LogWarning(Format("Generic Animator [%s] has a human AnimationClip [%s] that cannot be applied on non-human Animator", GetName(),
                                      clip->GetName()));
            }
            m_LayerLeafCounts[i] = leaf;
        }
    }
    return true;
}

void Animator::FreeClipRecords()
{
    if (m_LayerClipMemoryTable != nullptr && m_LayerClipTable != nullptr && m_LayerLeafCounts != nullptr)
    {
        ControllerWorkspace* workspace = m_EvaluationWorkspace != nullptr ? m_EvaluationWorkspace->m_ControllerWorkspace : nullptr;
        for (uint32_t i = 0; i < m_LayerCount; ++i)
            for (uint32_t k = 0; k < m_LayerLeafCounts[i]; ++k)
            {
                if (workspace != nullptr)
                {
                    DestroyClipOutput(workspace->m_LayerClipOutputs[i].m_Outputs[k], m_Allocator);
                    workspace->m_LayerClipOutputs[i].m_Outputs[k] = nullptr;
                }
                DestroyClipMemory(m_LayerClipMemoryTable->m_Layers[i].m_Memories[k], m_Allocator);
            }
    }
    FreeLayerClipTable(m_LayerClipTable, m_Allocator);
    FreeLayerClipMemoryTable(m_LayerClipMemoryTable, m_Allocator);
    if (m_LayerLeafCounts != nullptr)
        m_Allocator.Deallocate(m_LayerLeafCounts);
    m_LayerClipTable = nullptr;
    m_LayerClipMemoryTable = nullptr;
    m_LayerLeafCounts = nullptr;
}

void Animator::FreeLayerMasks()
{
    if (m_ControllerMemoryRecord == nullptr)
        return;
    for (uint32_t i = 0; i < m_LayerCount && i < m_ControllerMemoryRecord->m_HumanLayerCount; ++i)
    {
        DestroySkeletonMask(m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Get(), m_Allocator);
        m_ControllerMemoryRecord->m_LayerSkeletonMask[i].Set(nullptr);
    }
}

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
    MutualLinkList::UnlinkNode(m_AvatarLink);
    MutualLinkList::UnlinkNode(m_ControllerLink);
}

// Culling.

void Animator::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        RemoveEventCallback(renderer, &Animator::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

bool Animator::AnyCullingRendererVisible() const
{
    return std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(), [](const Renderer* renderer) { return renderer->IsVisible(); });
}

void Animator::RefreshCulling()
{
    ClearCullingRenderers();
    if (m_CullingMode != kCullBasedOnRenderers)
    {
        m_Visible = true;
        return;
    }
    if (Transform* root = OwnTransform(*this))
        for (Renderer* renderer : FindHierarchyRenderers(*root))
        {
            m_CullingRenderers.push_back(renderer);
            AddEventCallback(renderer, &Animator::OnRendererEvent, this);
        }
    m_Visible = AnyCullingRendererVisible();
}

void Animator::OnRendererEvent(void* userData, Object* sender, int event)
{
    auto* self = static_cast<Animator*>(userData);
    if (event == 0)
        self->SetVisible(true);
    else if (event == 1)
        self->SetVisible(self->AnyCullingRendererVisible());
    else if (event == kWillDestroyEvent)
    {
        dynamic_array<Renderer*>& watched = self->m_CullingRenderers;
        auto found = std::find_if(watched.begin(), watched.end(), [sender](Renderer* r) { return static_cast<Object*>(r) == sender; });
        if (found != watched.end())
        {
            *found = watched.back();
            watched.pop_back();
        }
        self->SetVisible(self->AnyCullingRendererVisible());
    }
}

void Animator::SetVisible(bool visible)
{
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    // Without records there is no first-evaluation flag to read: only the result is stored.
    if (!visible || wasVisible || !IsPlayMode() || !IsInitialized())
        return;
    const bool firstEvaluation = m_EvaluationMemory->m_FirstEval;
    m_EvaluationMemory->m_FirstEval = true;
    const TimeManager* time = GetTimeManagerPtr();
    Animator* self = this;
    UpdateAnimators(&self, 1, time != nullptr ? time->GetDeltaTime() : 0.0f, firstEvaluation, true);
}

// The frame update.

bool Animator::EnsureInitialized()
{
    if (!IsInitialized())
        CreateRuntimeState();
    return IsInitialized();
}

float Animator::GetHumanScale() const
{
    if (!IsHuman())
        return 1;
    const float scale = m_AvatarConstant->m_Human->m_Scale;
    return scale > 0 ? scale : 1;
}

void Animator::PrepareFrame(float deltaTime)
{
    if (!IsInitialized())
        return;
    EvaluationInput& input = *m_EvaluationInput;
    const bool rewinding = m_RecorderMode == kRecorderRecording && m_AnimatorSpeed < 0;
    if (rewinding)
        PlaybackAt(m_Recorder.GetCurrentTime() + m_AnimatorSpeed * deltaTime);
    else
        input.m_DeltaTime = m_AnimatorSpeed * deltaTime;
    if (m_RecorderMode == kRecorderPlayback || rewinding)
    {
        input.m_DeltaTime = m_PendingPlaybackDelta;
        m_PendingPlaybackDelta = 0;
    }
    input.m_ForceStateTime = m_PendingForceStateTime;
    input.m_ForcedStateTime = m_PendingForcedStateTime;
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
    m_DeltaPosition = Vector3f(0, 0, 0);
    m_DeltaRotation = Quaternionf(0, 0, 0, 1);
    EvaluateStateMachines(m_ControllerConstant, input, memory, workspace);
    EvaluateController(avatar, input, output, memory, workspace, *m_ControllerConstant, *m_LayerClipTable, *m_LayerClipMemoryTable);
    const bool human = IsHuman();
    const float scale = GetHumanScale();
    if (human)
    {
        output.m_TargetX.t = output.m_TargetX.t * scale;
        UpdateTargetMatching(m_CompleteMatch);
        m_CompleteMatch = false;
    }
    const float4 q = QuatNormalize(memory.m_AvatarX.q);
    m_DeltaPosition = ToVector3(QuatRotate(q, human ? output.m_DX.t * scale : output.m_DX.t));
    m_DeltaRotation = ToQuaternion(QuatNormalize(output.m_DX.q));
    AccumulateRootMotion(avatar, input, output, memory, workspace);
    if (human)
    {
        const xform& root = memory.m_AvatarX;
        m_TargetPosition = ToVector3(root.t + QuatRotate(root.q, output.m_TargetX.t));
        m_TargetRotation = ToQuaternion(QuatNormalize(QuatMul(root.q, output.m_TargetX.q)));
        m_PivotPosition = ToVector3(root.t + QuatRotate(root.q, memory.m_Pivot));
    }
}

void Animator::UpdateTargetMatching(bool complete)
{
    if (!IsInitialized() || m_MatchStartTime < 0)
        return;
    const xform& a = m_EvaluationMemory->m_AvatarX;
    EvaluationOutput& output = *m_EvaluationOutput;
    xform d = output.m_DX;
    const float scale = GetHumanScale();
    const float4 predicted = a.t + QuatRotate(a.q, a.s * scale * d.t);
    const float4 predictedRotation = QuatNormalize(QuatMul(a.q, d.q));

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
    if (time < m_MatchStartTime)
        return;
    const EvaluationInput& input = *m_EvaluationInput;
    const float remaining = std::max(0.0f, input.m_TargetNormalizedTime - time);
    const float f = remaining == 0 ? 1.0f : (duration > 0 ? (input.m_DeltaTime / duration) / remaining : 1.0f);

    const int32_t target = input.m_TargetIndex;
    float w;
    xform body;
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
    if (target >= 2 && target <= 5)
        body.q = QuatMul(body.q, GoalAxisRotation(target - 2));

    float4 e = QuatMul(QuatMul(QuatConj(predictedRotation), ToFloat4(m_MatchRotation)), QuatConj(body.q));
    if (e.w < 0)
        e = -e;
    const float k = w * m_MatchRotationWeight;
    const float4 correction = QuatNormalize({k * e.x, k * e.y, k * e.z, 1 + k * (e.w - 1)});
    const float4 delta = (QuatRotate(QuatConj(predictedRotation), ToFloat4(m_MatchPosition) - predicted) - body.t) * (1.0f / scale);
    d.t = d.t + QuatRotate(d.q, d.s * (ToFloat4(m_MatchPositionWeight) * w) * delta);
    d.t.w = 0;
    d.q = QuatNormalize(QuatMul(d.q, correction));
    output.m_DX = d;
    if (w >= 1)
        m_MatchStartTime = -1;
}

void Animator::SetRootTransformFromMemory()
{
    Transform* transform = OwnTransform(*this);
    if (transform == nullptr)
        return;
    const xform& root = m_EvaluationMemory != nullptr ? m_EvaluationMemory->m_AvatarX : xform();
    transform->SetPositionAndRotation(ToVector3(root.t), ToQuaternion(QuatNormalize(root.q)));
}

bool Animator::WantsAnimatorMove() const
{
    const GameObject* gameObject = GetGameObjectPtr();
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
    if (WantsAnimatorMove())
    {
        MessageData none;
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
    RootMotion motion;
    motion.deltaPosition = m_DeltaPosition;
    motion.rotation = ToQuaternion(m_EvaluationMemory != nullptr ? QuatNormalize(m_EvaluationMemory->m_AvatarX.q) : QuatIdentity());
    motion.gravityWeight = IsInitialized() ? m_EvaluationOutput->m_GravityWeight : 0.0f;
    motion.applied = 0;
    MessageData data(kMessageParamRootMotion, reinterpret_cast<intptr_t>(&motion));
    SendMessageFromComponent(*this, kOnAnimatorMoveBuiltin, data);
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
    const int id = GetInstanceID();
    ++m_ScriptCallbackDepth;
    SendMessageFromComponent(*this, message, data);
    // A script may have destroyed the animator: then nothing of it may be touched. (An animator
    // never registered has no ID to look up.)
    if (id != 0 && FindObjectByInstanceIDNoLock(id) != this)
        return false;
    --m_ScriptCallbackDepth;
    return true;
}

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
    WriteHumanToSkeleton(*m_AvatarConstant, *m_EvaluationInput, *m_EvaluationOutput, *m_EvaluationMemory, *m_EvaluationWorkspace, m_ControllerConstant);
}

void Animator::ResolveBoundTransforms()
{
    m_ResolvedTransforms.resize_uninitialized(m_BoundTransforms.size());
    for (size_t i = 0; i < m_BoundTransforms.size(); ++i)
    {
        Object* object = i == 0 ? nullptr : FindObjectByInstanceIDNoLock(m_BoundTransforms[i]);
        m_ResolvedTransforms[i] = object != nullptr && object->IsDerivedFrom(kClassTransform) ? static_cast<Transform*>(object) : nullptr;
    }
}

void Animator::WriteJob()
{
    if (!IsInitialized() || !GetWriteBackActive() || m_BoundTransforms.size() <= 1 || m_ResolvedTransforms.size() != m_BoundTransforms.size())
        return;
    const uint32_t* flags = m_EvaluationWorkspace->m_NodeFlags;
    const SkeletonPose& pose = *m_EvaluationOutput->m_SkeletonPose;
    for (size_t i = 1; i < m_BoundTransforms.size(); ++i)
    {
        const uint32_t node = uint32_t(m_BoundNodeIndices[i]);
        const uint32_t written = flags[node] & kNodeAccumulatedMask;
        Transform* transform = m_ResolvedTransforms[i];
        if (written == 0 || transform == nullptr)
            continue;
        const xform& x = pose.m_X[node];
        if ((written & 0x7000u) != 0)
            transform->GetLocalPositionStorage() = ToVector3(x.t);
        if ((written & 0xF0000u) != 0)
            transform->GetLocalRotationStorage() = ToQuaternion(QuatNormalize(x.q));
        if ((written & 0x700000u) != 0)
        {
            transform->GetLocalScaleStorage() = ToVector3(x.s);
            transform->UpdateScaleKind();
        }
    }
}

void Animator::NotifyTransformsChanged()
{
    Transform* root = OwnTransform(*this);
    if (root == nullptr)
        return;
    for (int i = 0; i < root->GetChildrenCount(); ++i)
        if (Transform* child = root->GetChild(i))
            child->SendTransformChanged(kPositionRotationAndScaleChanged);
}

void Animator::EndPose(float deltaTime)
{
    RecordFrame(deltaTime);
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
    m_EvaluationInput->m_TargetIndex = target;
    m_EvaluationInput->m_TargetNormalizedTime = targetTime;
}

void Animator::InterruptTargetMatching(bool complete)
{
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
    m_Recorder.Reset(frameCount);
    m_RecorderMode = kRecorderRecording;
}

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
    m_PlaybackTime = time;
    // A frame laid out for other constants or of another size would install foreign records.
    if (!IsInitialized() || frame->size != m_EvaluationMemorySize || frame->avatar != m_AvatarConstant || frame->controller != m_ControllerConstant)
    {
        LogWarning("Can't playback from recorder, the recorded frame was made for another avatar or controller");
        m_PendingPlaybackDelta = 0;
        return;
    }
    std::memcpy(m_EvaluationMemory, frame->memory, frame->size);
    m_PendingPlaybackDelta = time - frame->time;
}

void Animator::ForceStateTime(float time)
{
    m_PendingForceStateTime = true;
    m_PendingForcedStateTime = time;
}

// Registration.

namespace
{
void HandleTransformChanged(Object* receiver, int, MessageData& data) { static_cast<Animator*>(receiver)->OnTransformChanged(data.GetInt()); }

void HandleAssetModified(Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearRuntimeState(); }

void HandleComponentAdded(Object* receiver, int, MessageData& data)
{
    auto* animator = static_cast<Animator*>(receiver);
    const Object* added = data.GetPointer<Object>();
    if (added != nullptr && added->IsDerivedFrom(kClassRenderer) && animator->IsActive())
        animator->RefreshCulling();
}

void InitializeAnimatorClass()
{
    RegisterMessageHandler(Animator::kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAnimatorController, &HandleAssetModified, kMessageParamNone);
    RegisterMessageHandler(Animator::kClassID, kOnDidModifyAvatar, &HandleAssetModified, kMessageParamNone);
    RegisterMessageHandler(Animator::kClassID, kOnDidAddComponent, &HandleComponentAdded, kClassComponent);
    CreateAnimatorManager();
}
} // namespace

void RegisterAnimatorClassID()
{
    RegisterClassCallbacks(Animator::kClassID, [] { RegisterEngineClass<Animator>(); }, InitializeAnimatorClass, nullptr, [] { DestroyAnimatorManager(); });
}
