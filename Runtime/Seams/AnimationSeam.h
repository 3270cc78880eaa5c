#pragma once

#include "Runtime/Seams/Seam.h"

class GameObject;
class Object;

// Legacy animation (the animation manager, slot 8). Filled by the animation subsystem when it is
// built.
class AnimationSeam
{
public:
    virtual ~AnimationSeam() = default;

    // Inside a fixed step it updates the animations that animate physics, otherwise the others.
    virtual void AnimationManagerUpdate() {}

    // Poses the game object's transform hierarchy as the clip (an AnimationClip) has it at the
    // time, wrapped by the clip's wrap mode (GameObject.SampleAnimation).
    virtual void SampleAnimation(GameObject& gameObject, Object& clip, float time) {}
};
