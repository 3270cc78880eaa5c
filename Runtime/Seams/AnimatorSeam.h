#pragma once

#include "Runtime/Seams/Seam.h"

// Animator state machines. Their passes run only while the animator manager exists. Filled by the
// animator subsystem when it is built.
class AnimatorSeam
{
public:
    virtual ~AnimatorSeam() = default;

    virtual bool AnimatorManagerExists() { return false; }
    virtual void FixedPrePhysics() {}
    virtual void FixedPostPhysics() {}
    virtual void FramePrePass() {}
    virtual void FramePostPass() {}
};
