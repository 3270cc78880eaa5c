#pragma once

#include "Runtime/Seams/Seam.h"

// Legacy animation (the animation manager, slot 8). Filled by the animation subsystem when it is
// built.
class AnimationSeam
{
public:
    virtual ~AnimationSeam() = default;

    // Inside a fixed step it updates the animations that animate physics, otherwise the others.
    virtual void AnimationManagerUpdate() {}
};
