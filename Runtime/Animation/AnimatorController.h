#pragma once

// The controller asset that files hold and animators use: a RuntimeAnimatorController whose
// constant can be read, stored with a type tree of version 2 and a stream ending 4-aligned.

#include "Runtime/Animation/RuntimeAnimatorController.h"

class AnimatorController : public RuntimeAnimatorController
{
public:
    static constexpr int kClassID = kClassAnimatorController;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode) : RuntimeAnimatorController(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void CheckConsistency() override {}

    DECLARE_OBJECT_SERIALIZE()
};

void RegisterAnimatorControllerClassID();
