#pragma once

#include "Runtime/Seams/Seam.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class GameObject;
class Object;
class TypeTreeTransfer;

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

    // Script-facing AnimationCurve records (a managed AnimationCurve holds one): whether the code exists (absent:
    // managed curves get no record and script fields of the type are left out of every transfer),
    // a new default record, its release, and its own nodes inside the caller's "AnimationCurve" node.
    virtual bool HasAnimationCurveRecords() { return false; }
    virtual void* CreateAnimationCurveRecord() { return nullptr; }
    virtual void DestroyAnimationCurveRecord(void* record) {}
    virtual void TransferAnimationCurveRecord(void* record, TypeTreeTransfer& transfer) {}
    virtual void TransferAnimationCurveRecord(void* record, BinaryReadTransfer& transfer) {}
    virtual void TransferAnimationCurveRecord(void* record, BinaryWriteTransfer& transfer) {}
};
