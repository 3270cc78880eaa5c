#include "Runtime/ExportGenerated/TransformStateBindings.h"

#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The layout of VezerEngine.TransformState.
struct TransformState
{
    Vector3f localPosition;
    Quaternionf localRotation;
    Vector3f localScale;
    int32_t layer;
    int32_t flags;
};
static_assert(sizeof(TransformState) == 48, "TransformState has the managed struct's layout");

enum TransformStateFlags
{
    kTransformLives = 1,
    kActiveInHierarchy = 2,
    kBehaviourLives = 4,
    kBehaviourEnabled = 8,
};
} // namespace

void Transform_ReadStates(MonoArray* transforms, MonoArray* behaviours, int count, MonoArray* states)
{
    if (count <= 0 || ManagedArrayLengthOrZero(transforms) < count || ManagedArrayLengthOrZero(states) < count)
        return;
    const bool withBehaviours = ManagedArrayLengthOrZero(behaviours) >= count;
    MonoObject* const* transformWrappers = ManagedArrayElement<MonoObject*>(transforms, 0);
    MonoObject* const* behaviourWrappers = withBehaviours ? ManagedArrayElement<MonoObject*>(behaviours, 0) : nullptr;
    TransformState* out = ManagedArrayElement<TransformState>(states, 0);
    for (int i = 0; i < count; ++i)
    {
        TransformState state = {};
        if (Transform* transform = ManagedWrapperToTyped<Transform>(transformWrappers[i]))
        {
            state.localPosition = transform->GetLocalPosition();
            state.localRotation = transform->GetLocalRotation();
            state.localScale = transform->GetLocalScale();
            state.flags = kTransformLives;
            if (GameObject* gameObject = transform->GetGameObjectPtr())
            {
                state.layer = int32_t(gameObject->GetLayer());
                if (IsActive(*gameObject))
                    state.flags |= kActiveInHierarchy;
            }
        }
        if (behaviourWrappers != nullptr)
            if (Behaviour* behaviour = ManagedWrapperToTyped<Behaviour>(behaviourWrappers[i]))
                state.flags |= kBehaviourLives | (behaviour->GetEnabled() ? kBehaviourEnabled : 0);
        out[i] = state;
    }
}

void Transform_ReadLocalToWorldMatrices(MonoArray* transforms, int count, MonoArray* matrices)
{
    if (count <= 0 || ManagedArrayLengthOrZero(transforms) < count || ManagedArrayLengthOrZero(matrices) < count)
        return;
    MonoObject* const* wrappers = ManagedArrayElement<MonoObject*>(transforms, 0);
    Matrix4x4f* out = ManagedArrayElement<Matrix4x4f>(matrices, 0);
    for (int i = 0; i < count; ++i)
    {
        if (Transform* transform = ManagedWrapperToTyped<Transform>(wrappers[i]))
            out[i] = transform->GetLocalToWorldMatrix();
        else
            out[i].SetIdentity();
    }
}

namespace
{
const InternalCallEntry kTransformStateCallEntries[] = {
    {"VezerEngine.Transform::ReadStates", VEZER_ICALL(Transform_ReadStates)},
    {"VezerEngine.Transform::ReadLocalToWorldMatrices", VEZER_ICALL(Transform_ReadLocalToWorldMatrices)},
};
} // namespace

const InternalCallTable kTransformStateInternalCalls = kTransformStateCallEntries;
