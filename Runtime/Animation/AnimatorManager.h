#pragma once

// The animators that the player loop advances: the normal list, updated after the scripts' Update,
// and the animate-physics list, updated in the fixed-step loop. Each animator stores its position
// in the list that holds it. Made when the Animator class is initialised, freed at its clean-up.
//
// A batch update runs an evaluation phase (one job per animator, then root motion on the main
// thread) and a pose phase for the visible animators (retargeting, IK and the write as one job per
// animator, then each IK layer's pass and write after the scripts' "OnAnimatorIK", left out for an
// animator where it would write the same bits again). Jobs go through the engine's job
// scheduler, one group open at a time; the main thread helps and waits for each group before its
// own steps. Animators whose hierarchies hold one another run their jobs on one thread in list
// order, so that no two jobs write one transform. Main thread.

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

    enum Pass
    {
        kFixedEvaluatePass,
        kFixedPosePass,
        kEvaluatePass,
        kPosePass,
        kPassCount
    };
    // How often the player loop has called each pass (whether or not it had work).
    int GetPassCalls(Pass pass) const { return m_PassCalls[pass]; }
    void CountPassCall(Pass pass) { ++m_PassCalls[pass]; }

private:
    static void RemoveAt(dynamic_array<Animator*>& list, int32_t& index, bool physics);

    dynamic_array<Animator*> m_Animators;
    dynamic_array<Animator*> m_PhysicsAnimators;
    int m_PassCalls[kPassCount] = {};
};

// Null outside the Animator class's lifetime.
AnimatorManager* GetAnimatorManagerPtr();
void CreateAnimatorManager();
void DestroyAnimatorManager();

// The batch update of animators (the passes, an animator's own update, one coming into view). An
// animator destroyed or unbound by a script during the update leaves the rest of it.
void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool evaluate, bool pose);

// The player loop's passes. The fixed ones take the animate-physics list and the fixed time step,
// the others the normal list and the frame's delta time; a pass with no animator or a delta time of
// exactly 0 does nothing.
void AnimatorFixedEvaluatePass();
void AnimatorFixedPosePass();
void AnimatorEvaluatePass();
void AnimatorPosePass();
