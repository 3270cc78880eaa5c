#pragma once

// The animators that the player loop advances: the normal list, updated after the scripts' Update,
// and the animate-physics list, updated in the fixed-step loop. Each animator stores its position
// in the list that holds it. Made when the Animator class is initialised, freed at its clean-up.
// Main thread.

#include "Runtime/Utilities/dynamic_array.h"

class Animator;

class AnimatorManager
{
public:
    void AddAnimator(Animator& animator);
    // The last animator of the list takes the place; nothing for an animator not listed.
    void RemoveAnimator(Animator& animator);

    const dynamic_array<Animator*>& GetAnimators() const { return m_Animators; }
    const dynamic_array<Animator*>& GetPhysicsAnimators() const { return m_PhysicsAnimators; }

private:
    static void RemoveAt(dynamic_array<Animator*>& list, int32_t& index, bool physics);

    dynamic_array<Animator*> m_Animators;
    dynamic_array<Animator*> m_PhysicsAnimators;
};

// Null outside the Animator class's lifetime.
AnimatorManager* GetAnimatorManagerPtr();
void CreateAnimatorManager();
void DestroyAnimatorManager();
