/*
 * Serialises the controller by delegating to its base class under type version 2, aligns the
 * stream afterwards, and registers the class with the engine through a callback.
 */
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(AnimatorController)

template<class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    RuntimeAnimatorController::Transfer(transfer);
    transfer.Align();
}

void RegisterAnimatorControllerClassID()
{
    RegisterClassCallbacks(AnimatorController::kClassID, [] { RegisterEngineClass<AnimatorController>(); }, nullptr, nullptr, nullptr);
}
