/*
 * Reads the state of many transforms in one call, filling managed arrays in place so that scripts
 * avoid a native call per property. ReadStates gives the local pose, layer and life flags, and
 * skips poses whose write count the caller has already seen; ReadLocalToWorldMatrices gives world
 * matrices with their write counts. Both check array lengths once and then use raw element
 * pointers. Two more natives give out addresses of change counters, which let a script find out
 * whether a new batch read is worthwhile.
 */
#include "Runtime/ExportGenerated/TransformStateBindings.h"

#include <cstdint>

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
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
    // With 4-byte floats the fields start at bytes 0, 12, 28, 40 and 44, which makes 48 in all
    // with no padding.
    Vector3f localPosition;
    Quaternionf localRotation;
    Vector3f localScale;
    int32_t layer;
    int32_t flags;
};
// Checks the size only: swapping localPosition and localScale would still pass, so the order has
// to be kept equal to the managed struct by hand.
static_assert(sizeof(TransformState) == 48, "TransformState has the managed struct's layout");

// Bits that scripts test by number, so the values must not change. A live, active transform with
// an enabled behaviour and an unchanged pose gives 1 + 2 + 4 + 8 = 15, and 31 when the pose was
// written too.
enum TransformStateFlags
{
    kTransformLives = 1,
    kActiveInHierarchy = 2,
    kBehaviourLives = 4,
    kBehaviourEnabled = 8,
    kPoseRead = 16,
};

// A panel's transforms lie scattered over the heaps: each read chases wrapper, transform and game
// object, each a likely cache miss. So the lines a read will need are asked for a few elements
// ahead, a stage at a time: the wrappers, then the objects their cached pointers give, then the
// game objects' active state. Hints only; an element is still read whatever the hints did.
constexpr int kWrappersAhead = 12;
// The three distances must keep falling in this order, since each stage reads through what the one
// before fetched. Element 20 has its wrapper asked for at i = 8, its object at i = 14 and its game
// object at i = 17.
constexpr int kObjectsAhead = 6;
constexpr int kGameObjectsAhead = 3;

void PrefetchAhead(MonoObject* const* transformWrappers, MonoObject* const* behaviourWrappers, int i, int count)
{
    // The bound keeps the look-ahead inside the arrays; near the end of a batch the stages drop
    // out one by one.
    if (i + kWrappersAhead < count)
    {
        __builtin_prefetch(transformWrappers[i + kWrappersAhead]);
        if (behaviourWrappers != nullptr)
            __builtin_prefetch(behaviourWrappers[i + kWrappersAhead]);
    }
    if (i + kObjectsAhead < count)
    {
        if (const Object* transform = ManagedWrapperCachedPointer(transformWrappers[i + kObjectsAhead]))
        {
            __builtin_prefetch(transform);
            // The count of pose writes may lie on another cache line than the start of the object,
            // so it is asked for separately.
            __builtin_prefetch(reinterpret_cast<const char*>(transform) + Transform::GetPoseWritesOffset());
        }
        if (behaviourWrappers != nullptr)
            if (const Object* behaviour = ManagedWrapperCachedPointer(behaviourWrappers[i + kObjectsAhead]))
                __builtin_prefetch(behaviour);
    }
    // Unlike a prefetch, the cast and the reference lookup really read memory, so each pointer is
    // tested before the next step.
    if (i + kGameObjectsAhead < count)
        if (const Transform* transform = DynamicObjectCast<Transform>(ManagedWrapperCachedPointer(transformWrappers[i + kGameObjectsAhead])))
            if (const GameObject* gameObject = transform->GetGameObjectReference().GetResolvedOrNull())
                __builtin_prefetch(gameObject->GetCachedActiveStateAddress());
}
} // namespace

void Transform_ReadStates(MonoArray* transforms, MonoArray* behaviours, int count, MonoArray* seenPoseWrites, MonoArray* states)
{
    if (count <= 0 || ManagedArrayLengthOrZero(transforms) < count || ManagedArrayLengthOrZero(states) < count)
        return;
    // A behaviours or seenPoseWrites array that is too short is treated as absent, not as an
    // error. With count 10 and 8 seen counts, all poses are written and no count is stored.
    const bool withBehaviours = ManagedArrayLengthOrZero(behaviours) >= count;
    const bool withSeen = ManagedArrayLengthOrZero(seenPoseWrites) >= count;
    MonoObject* const* transformWrappers = ManagedArrayElement<MonoObject*>(transforms, 0);
    MonoObject* const* behaviourWrappers = withBehaviours ? ManagedArrayElement<MonoObject*>(behaviours, 0) : nullptr;
    uint32_t* seen = withSeen ? ManagedArrayElement<uint32_t>(seenPoseWrites, 0) : nullptr;
    TransformState* out = ManagedArrayElement<TransformState>(states, 0);
    for (int i = 0; i < count; ++i)
    {
        PrefetchAhead(transformWrappers, behaviourWrappers, i, count);
        TransformState& state = out[i];
        int32_t flags = 0;
        int32_t layer = 0;
        if (Transform* transform = ManagedWrapperToTyped<Transform>(transformWrappers[i]))
        {
            flags = kTransformLives;
            // Stands before the comparison so that a transform whose pose is skipped is watched as
            // well.
            transform->WatchPoseWrites();
            const uint32_t writes = transform->GetPoseWrites();
            // Only equality of the numbers is tested, so seen[i] and states[i] must stay with the
            // same transform between calls. With seen 4 and count 4 the old pose stays; with count
            // 5 it is read again and seen becomes 5.
            if (seen == nullptr || seen[i] != writes)
            {
                state.localPosition = transform->GetLocalPosition();
                state.localRotation = transform->GetLocalRotation();
                state.localScale = transform->GetLocalScale();
                flags |= kPoseRead;
                if (seen != nullptr)
                    seen[i] = writes;
            }
            if (GameObject* gameObject = transform->GetGameObjectPtr())
            {
                layer = int32_t(gameObject->GetLayer());
                if (IsActive(*gameObject))
                    flags |= kActiveInHierarchy;
            }
        }
        else
        {
            // The rotation becomes all zeros, not the identity. Flag 16 is set because the pose
            // fields were overwritten, while flag 1 stays clear to mark the loss.
            state.localPosition = Vector3f(0.0f, 0.0f, 0.0f);
            state.localRotation = Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
            state.localScale = Vector3f(0.0f, 0.0f, 0.0f);
            flags = kPoseRead;
            if (seen != nullptr)
                seen[i] = 0;
        }
        // Independent of the transform: a live, enabled behaviour beside a destroyed transform
        // gives 16 + 4 + 8 = 28.
        if (behaviourWrappers != nullptr)
            if (Behaviour* behaviour = ManagedWrapperToTyped<Behaviour>(behaviourWrappers[i]))
                flags |= kBehaviourLives | (behaviour->GetEnabled() ? kBehaviourEnabled : 0);
        // Layer and flags are stored on every call, even when the pose was skipped.
        state.layer = layer;
        state.flags = flags;
    }
}

void Transform_ReadLocalToWorldMatrices(MonoArray* transforms, int count, MonoArray* matrices, MonoArray* poseWrites)
{
    if (count <= 0 || ManagedArrayLengthOrZero(transforms) < count || ManagedArrayLengthOrZero(matrices) < count)
        return;
    MonoObject* const* wrappers = ManagedArrayElement<MonoObject*>(transforms, 0);
    Matrix4x4f* out = ManagedArrayElement<Matrix4x4f>(matrices, 0);
    // Optional, like the seen counts in Transform_ReadStates, but purely an output here: no matrix
    // is skipped because of it.
    uint32_t* writes = ManagedArrayLengthOrZero(poseWrites) >= count ? ManagedArrayElement<uint32_t>(poseWrites, 0) : nullptr;
    for (int i = 0; i < count; ++i)
    {
        Transform* transform = ManagedWrapperToTyped<Transform>(wrappers[i]);
        if (transform != nullptr)
            out[i] = transform->GetLocalToWorldMatrix();
        else
            out[i].SetIdentity();
        // The count is read without WatchPoseWrites, so this call alone does not make a transform
        // watched.
        if (writes != nullptr)
            writes[i] = transform != nullptr ? transform->GetPoseWrites() : 0u;
    }
}

intptr_t Transform_GetWatchedPoseWritesAddress() { return reinterpret_cast<intptr_t>(Transform::GetWatchedPoseWritesAddress()); }

intptr_t Transform_GetBehaviourPassChangesAddress() { return reinterpret_cast<intptr_t>(GetBehaviourPassChangesAddress()); }

namespace
{
const InternalCallEntry kTransformStateCallEntries[] = {
    {"VezerEngine.Transform::ReadStates", VEZER_ICALL(Transform_ReadStates)},
    {"VezerEngine.Transform::GetWatchedPoseWritesAddress", VEZER_ICALL(Transform_GetWatchedPoseWritesAddress)},
    {"VezerEngine.Transform::GetBehaviourPassChangesAddress", VEZER_ICALL(Transform_GetBehaviourPassChangesAddress)},
    {"VezerEngine.Transform::ReadLocalToWorldMatrices", VEZER_ICALL(Transform_ReadLocalToWorldMatrices)},
};
} // namespace

const InternalCallTable kTransformStateInternalCalls = kTransformStateCallEntries;
