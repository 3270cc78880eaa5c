#pragma once

// The manager (slot 8) that updates the playing Animation components: once per frame after the
// scripts' Update for the update list, and in every fixed step before physics for the components
// that animate physics. Also poses a game object from one clip at one time without any component
// (GameObject.SampleAnimation). Main thread.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;
class AnimationClip;
class GameObject;

class AnimationManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassAnimationManager;
    AnimationManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~AnimationManager() override;
    int GetClassID() const override { return kClassID; }

    // Updates the fixed list inside a fixed step (the time manager's fixed record is active), else
    // the update list, each component once in list order at the current time. Components leaving
    // during the pass are skipped; ones joining wait for the next call.
    virtual void Update();
    // Links the component at the end of the list its animate-physics flag selects.
    void AddAnimation(Animation& animation, bool fixedList);

private:
    List<Animation> m_Animations;
    List<Animation> m_FixedAnimations;
};

AnimationManager* GetAnimationManagerPtr();

// Poses the game object's hierarchy from the clip at the time wrapped by the wrap mode: every
// curve with two keys or more that binds is written once; nothing is remembered between calls.
void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);

void RegisterAnimationManagerClassID();
