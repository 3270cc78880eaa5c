#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/Animator.h"

namespace
{
AnimatorManager* gAnimatorManager = nullptr;
}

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
