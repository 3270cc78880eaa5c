#include "Runtime/Animation/AnimatorManager.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace
{
AnimatorManager* gAnimatorManager = nullptr;

using AnimatorJob = void (Animator::*)();

// The steps of one job, in order, for one animator.
template<AnimatorJob... Steps>
void RunSteps(Animator* animator)
{
    ((animator->*Steps)(), ...);
}

template<AnimatorJob... Steps>
void* RunJob(void* animator)
{
    RunSteps<Steps...>(static_cast<Animator*>(animator));
    return nullptr;
}

template<AnimatorJob... Steps>
void* RunInOrder(void* animators)
{
    for (Animator* animator : *static_cast<std::vector<Animator*>*>(animators))
        RunSteps<Steps...>(animator);
    return nullptr;
}

// One job group over the animators, one job each doing the steps in order; those sharing a
// hierarchy with another all in one job, in list order. Without a group (none free, or no
// scheduler) the calling thread does the work.
template<AnimatorJob... Steps>
void RunGroup(const std::vector<Animator*>& animators, std::vector<Animator*>& shared)
{
    if (animators.empty())
        return;
    shared.clear();
    for (Animator* animator : animators)
        if (animator->SharesHierarchy())
            shared.push_back(animator);
    const int jobs = int(animators.size() - shared.size()) + (shared.empty() ? 0 : 1);
    const int group = HasJobScheduler() ? GetJobScheduler().OpenGroup(jobs) : -1;
    if (group < 0)
    {
        for (Animator* animator : animators)
            RunSteps<Steps...>(animator);
        return;
    }
    JobScheduler& scheduler = GetJobScheduler();
    for (Animator* animator : animators)
        if (!animator->SharesHierarchy())
            scheduler.AddJob(group, &RunJob<Steps...>, animator);
    if (!shared.empty())
        scheduler.AddJob(group, &RunInOrder<Steps...>, &shared);
    scheduler.FinishGroup(group);
}

// The animators of a batch that are still there after a script ran: one destroyed in between is
// no longer found under its instance ID, one unbound no longer has records. (One never registered
// has no ID and counts as there.)
struct Batch
{
    std::vector<Animator*> animators;
    std::vector<int> ids;

    void Add(Animator* animator)
    {
        animators.push_back(animator);
        ids.push_back(animator->GetInstanceID());
    }
    bool Alive(size_t i) const { return ids[i] == 0 || FindObjectByInstanceIDNoLock(ids[i]) == animators[i]; }
    void KeepLiving(bool initialized)
    {
        size_t kept = 0;
        for (size_t i = 0; i < animators.size(); ++i)
            if (Alive(i) && (!initialized || animators[i]->IsInitialized()))
            {
                animators[kept] = animators[i];
                ids[kept++] = ids[i];
            }
        animators.resize(kept);
        ids.resize(kept);
    }
};

// The animators of the list whose pose is to be written this step. Only they need their bound
// transforms resolved and a job: the write and the IK pass of any other do nothing.
void CollectWriting(const std::vector<Animator*>& animators, std::vector<Animator*>& writing)
{
    writing.clear();
    for (Animator* animator : animators)
        if (animator->GetWriteBackActive())
        {
            animator->ResolveBoundTransforms();
            writing.push_back(animator);
        }
}

void NotifyWritten(const std::vector<Animator*>& writing)
{
    for (Animator* animator : writing)
    {
        animator->NotifyTransformsChanged();
        animator->SetWriteBackActive(false);
    }
}

// The pose steps that follow one another with no main-thread step between them run as one job per
// animator (one group, not one a step): each step touches only its animator's records and, for the
// write, its own bound transforms, which no other job of the group reads.
template<AnimatorJob... Steps>
void WriteAndNotify(const std::vector<Animator*>& animators, std::vector<Animator*>& writing, std::vector<Animator*>& shared)
{
    CollectWriting(animators, writing);
    RunGroup<Steps..., &Animator::WriteJob>(writing, shared);
    NotifyWritten(writing);
}
} // namespace

void AnimatorManager::AddAnimator(Animator& animator)
{
    if (animator.IsInManager())
        return;
    if (animator.m_AnimatePhysics)
    {
        animator.m_PhysicsListIndex = int32_t(m_PhysicsAnimators.size());
        m_PhysicsAnimators.push_back(&animator);
    }
    else
    {
        animator.m_ListIndex = int32_t(m_Animators.size());
        m_Animators.push_back(&animator);
    }
}

void AnimatorManager::RemoveAt(dynamic_array<Animator*>& list, int32_t& index, bool physics)
{
    if (index < 0 || size_t(index) >= list.size())
    {
        index = -1;
        return;
    }
    Animator* last = list.back();
    list[size_t(index)] = last;
    (physics ? last->m_PhysicsListIndex : last->m_ListIndex) = index;
    list.pop_back();
    index = -1;
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    if (animator.m_ListIndex != -1)
        RemoveAt(m_Animators, animator.m_ListIndex, false);
    if (animator.m_PhysicsListIndex != -1)
        RemoveAt(m_PhysicsAnimators, animator.m_PhysicsListIndex, true);
}

void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool evaluate, bool pose)
{
    std::vector<Animator*> shared;
    Batch input;
    for (size_t i = 0; i < count; ++i)
        input.Add(animators[i]);
    if (evaluate)
    {
        Batch evaluated;
        for (size_t i = 0; i < input.animators.size(); ++i)
            if (input.animators[i]->EnsureInitialized())
                evaluated.Add(input.animators[i]);
        for (Animator* animator : evaluated.animators)
            animator->PrepareFrame(deltaTime);
        RunGroup<&Animator::Evaluate>(evaluated.animators, shared);
        // Scripts run here: each animator is checked before its turn.
        for (size_t i = 0; i < evaluated.animators.size(); ++i)
            if (evaluated.Alive(i) && evaluated.animators[i]->IsInitialized())
                evaluated.animators[i]->ApplyMotion();
        input.KeepLiving(false);
    }
    if (!pose)
        return;
    Batch posed, human;
    uint32_t layers = 0;
    for (size_t i = 0; i < input.animators.size(); ++i)
    {
        Animator* animator = input.animators[i];
        if (!animator->EnsureInitialized() || !animator->IsVisible())
            continue;
        posed.Add(animator);
        animator->SetWriteBackActive(true);
        layers = std::max(layers, animator->GetControllerConstant()->m_LayerCount);
        if (animator->IsHuman())
        {
            human.Add(animator);
            animator->SetIKPassActive(true);
        }
    }
    // Every human animator writes here (its write-back was just set), so one group does its
    // retargeting, IK pass and write.
    std::vector<Animator*> writing;
    WriteAndNotify<&Animator::RetargetJob, &Animator::IKJob>(human.animators, writing, shared);
    for (uint32_t layer = 0; layer < layers; ++layer)
    {
        bool scriptsRan = false;
        for (size_t i = 0; i < human.animators.size(); ++i)
        {
            Animator* animator = human.animators[i];
            if (!human.Alive(i) || !animator->IsInitialized())
                continue;
            const bool ik = layer < animator->GetControllerConstant()->m_LayerCount && animator->GetControllerConstant()->Layer(layer).m_IKPass;
            if (ik && animator->WantsAnimatorIK())
            {
                animator->SendOnAnimatorIK(int(layer));
                scriptsRan = true;
            }
            animator->SetIKPassActive(ik);
            animator->SetWriteBackActive(ik);
        }
        human.KeepLiving(true);
        // No script ran since each animator's last IK pass and write (a script may set any
        // animator's goals), and an animator outside every other's hierarchy was told of no change
        // of its root by another's write: a pass with nothing to solve and the root in place would
        // write the same bits into transforms that did not change, so it and its notification are
        // left out.
        if (!scriptsRan)
            for (Animator* animator : human.animators)
                if (!animator->SharesHierarchy() && animator->GetIKPassActive() && animator->IKPassRepeatsLast())
                {
                    animator->SetIKPassActive(false);
                    animator->SetWriteBackActive(false);
                }
        // The IK pass is active exactly where the write-back is.
        WriteAndNotify<&Animator::IKJob>(human.animators, writing, shared);
    }
    posed.KeepLiving(true);
    WriteAndNotify<>(posed.animators, writing, shared);
    for (Animator* animator : posed.animators)
        animator->EndPose(deltaTime);
}

namespace
{
void RunPass(AnimatorManager::Pass pass, bool physics, bool evaluate)
{
    AnimatorManager* manager = GetAnimatorManagerPtr();
    if (manager == nullptr)
        return;
    manager->CountPassCall(pass);
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time == nullptr ? 0.0f : physics ? time->GetFixedDeltaTime() : time->GetDeltaTime();
    const dynamic_array<Animator*>& list = physics ? manager->GetPhysicsAnimators() : manager->GetAnimators();
    if (list.empty() || deltaTime == 0)
        return;
    // The list may change while scripts run: the batch works on a copy.
    const std::vector<Animator*> animators(list.begin(), list.end());
    UpdateAnimators(animators.data(), animators.size(), deltaTime, evaluate, !evaluate);
}
} // namespace

void AnimatorFixedEvaluatePass() { RunPass(AnimatorManager::kFixedEvaluatePass, true, true); }
void AnimatorFixedPosePass() { RunPass(AnimatorManager::kFixedPosePass, true, false); }
void AnimatorEvaluatePass() { RunPass(AnimatorManager::kEvaluatePass, false, true); }
void AnimatorPosePass() { RunPass(AnimatorManager::kPosePass, false, false); }

AnimatorManager* GetAnimatorManagerPtr() { return gAnimatorManager; }

void CreateAnimatorManager()
{
    if (gAnimatorManager == nullptr)
        gAnimatorManager = new AnimatorManager();
}

void DestroyAnimatorManager()
{
    delete gAnimatorManager;
    gAnimatorManager = nullptr;
}
