/*
 * Drives an upright kit capsule from scripts or from animator root motion and writes the result
 * back to the transform. CreateShape builds the kit controller from the stored fields and hands it
 * the shared hit report; Move sweeps it, sends the recorded hits as messages, then stores flags
 * and velocity and places the transform. SimpleMove and ApplyRootMotion build up gravity in
 * m_VerticalSpeed and end in Move. Changes that come from the transform or the setters are pushed
 * to the live controller or rebuild it.
 */
#include "Runtime/Dynamics/CharacterController.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsController.h"
#include "External/Physics/PhysicsControllerManager.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicsAngles.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A touched shape, kept until the move that touched it delivers it.
struct ControllerHitRecord
{
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

// The one report of every controller: records a shape hit when the controller's game object has
// a component that handles "OnControllerColliderHit"; controllers touching controllers record nothing.
class ControllerHitReport : public PhysicsControllerHitReport
{
public:
    // Called while the kit is still sweeping, so it just copies the hit. Move sends the messages
    // once the sweep has returned, because a handler may release the very controller that is
    // moving.
    int OnShapeHit(const PhysicsControllerShapeHit& hit) override
    {
        auto* controller = static_cast<CharacterController*>(hit.controller->GetUserData());
        if (controller == nullptr || controller->GetGameObjectPtr() == nullptr ||
            !AnyComponentHandles(controller->GetGameObject(), kOnControllerColliderHit))
            return 0;
        records.push_back(ControllerHitRecord{static_cast<Collider*>(hit.shape->GetUserData()),
                                              Vector3f(float(hit.worldPos.x), float(hit.worldPos.y), float(hit.worldPos.z)), hit.worldNormal,
                                              hit.dir, hit.length});
        return 0;
    }
    int OnControllerHit(PhysicsController&, PhysicsController&) override { return 0; }

    std::vector<ControllerHitRecord> records;
};

// Shared by the controllers through description.callback. Move takes the records out before it
// sends messages, so the list is empty again when a handler starts another move.
ControllerHitReport gHitReport;

void OnAnimatorMove(Object* receiver, int, MessageData& data)
{
    // The cast holds because this handler is registered under CharacterController::kClassID.
    static_cast<CharacterController*>(receiver)->ApplyRootMotion(data.GetPointer<void>());
}

// Without a time manager the step is 0, so SimpleMove neither gains fall speed nor travels.
float FrameDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// Just the vertical part of the gravity vector is used; sideways gravity does not push a
// controller.
float Gravity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity().y : 0.0f;
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(CharacterController)

template<class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.SetVersion(2);
    Component::Transfer(transfer);
    // The order of these calls is the order of the fields in binary data, so moving or inserting
    // one changes how stored data is read. m_DetectCollisions and the motion state are not stored.
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit");
    transfer.Transfer(m_StepOffset, "m_StepOffset");
    transfer.Transfer(m_SkinWidth, "m_SkinWidth");
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    TransferVector3(transfer, m_Center, "m_Center");
}

template void CharacterController::Transfer(BinaryWriteTransfer& transfer);
template void CharacterController::Transfer(BinaryReadTransfer& transfer);
template void CharacterController::Transfer(PPtrRemapTransfer& transfer);
template void CharacterController::Transfer(TypeTreeTransfer& transfer);

void CharacterController::Reset()
{
    Collider::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CharacterController::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        const Vector3f c = bounds.GetCenter();
        const Vector3f e = bounds.GetExtent();
        // Measured from the local origin, where Reset leaves m_Center, to the positive side of the
        // bounds. A centre of (0, 1, 0) with extent (0.5, 1, 0.3) gives radius 0.5 and height 2 *
        // (1 + 1) = 4.
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void CharacterController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // CreateShape releases a controller that already exists, so a repeated awake rebuilds it from
    // the fields just loaded.
    if (IsActiveAndEnabled())
        CreateShape(nullptr);
    Collider::AwakeAfterLoad(mode);
}

void CharacterController::CalcCapsuleDimensions(float& radius, float& height) const
{
    const Vector3f s = LossyScale();
    // The capsule is round, so the larger horizontal scale decides. Absolute values keep a
    // mirrored transform from giving a negative size.
    const float r0 = std::max(std::fabs(s.x), std::fabs(s.z)) * m_Radius;
    radius = std::max(1e-5f, r0);
    // The stored height includes both caps, the kit's does not: at scale 1, height 2 and radius
    // 0.3 leave 2 - 0.6 = 1.4. A capsule lower than it is wide, such as height 0.5 with radius
    // 0.3, would give -0.1 and is held at 1e-5, nearly a sphere.
    height = std::max(1e-5f, std::max(1e-5f, std::fabs(s.y * m_Height)) - 2.0f * r0);
}

Vector3f CharacterController::WorldCenter() const { return GetTransformOf(GetGameObject())->TransformPoint(m_Center); }

// Serves for the first creation and for rebuilds. Without a scene or a game object it returns
// early and leaves an existing controller as it is.
void CharacterController::CreateShape(Rigidbody*)
{
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr || GetGameObjectPtr() == nullptr)
        return;
    PhysicsCapsuleControllerDescription description;
    const Vector3f centre = WorldCenter();
    description.position = PhysicsExtendedVector{centre.x, centre.y, centre.z};
    description.upDirection = 1;
    // The kit takes the cosine of the steepest slope: 60 degrees become 0.5. Above 90 degrees the
    // cosine turns negative and is held at 0.
    description.slopeLimit = std::max(0.0f, std::cos(m_SlopeLimit * kPhysicsDegreesToRadians));
    description.skinWidth = m_SkinWidth;
    description.stepOffset = m_StepOffset;
    description.callback = &gHitReport;
    description.interactionFlag = 2;
    description.userData = this;
    CalcCapsuleDimensions(description.radius, description.height);
    description.climbingMode = 1;
    // Releasing first keeps a rebuild from leaving a second capsule in the scene. If the manager
    // or the creation then fails, the component stays without a controller, which the other
    // methods check for.
    if (m_KitController != nullptr)
        ReleaseShape();
    PhysicsControllerManager* manager = GetControllerManager();
    if (manager == nullptr)
        return;
    m_KitController = manager->CreateController(*scene, description);
    if (m_KitController == nullptr)
        return;
    // The shape belongs to the controller's actor, so ReleaseShape drops this pointer without
    // releasing the shape separately.
    m_Shape = m_KitController->GetActor()->GetShapes()[0];
    m_Shape->SetUserData(this);
    m_Shape->SetGroup(uint16_t(GetGameObject().GetLayer()));
    m_Shape->SetMaterial(uint16_t(GetMaterialIndex()));
    // The description does not carry the detection switch, so it has to be set again on each new
    // controller.
    m_KitController->SetCollision(m_DetectCollisions);
    SetGameObjectMessageFlags(GetGameObject().GetSupportedMessages());
}

void CharacterController::ReleaseShape()
{
    // The pointers are cleared even when the manager is gone, so nothing here reaches a dead
    // controller later.
    if (m_KitController != nullptr)
        if (PhysicsControllerManager* manager = GetControllerManager())
            manager->ReleaseController(*m_KitController);
    m_KitController = nullptr;
    m_Shape = nullptr;
}

// Resizes the live controller in place, without a rebuild. Without one there is nothing to do,
// since CreateShape computes the same dimensions.
void CharacterController::PushDimensions()
{
    if (m_KitController == nullptr)
        return;
    float radius, height;
    CalcCapsuleDimensions(radius, height);
    m_KitController->SetRadius(radius);
    m_KitController->SetHeight(height);
}

void CharacterController::ScaleChanged() { PushDimensions(); }

void CharacterController::TransformChanged(uint32_t flags)
{
    Collider::TransformChanged(flags);
    if (m_KitController == nullptr)
        return;
    // One call can carry both bits: bit 8 refreshes the size and bit 1 the position.
    if (flags & 8u)
        PushDimensions();
    if (flags & 1u)
    {
        // A transform moved from outside places the capsule there without a sweep and drops the
        // fall speed gathered so far. Move keeps its own write to the transform from arriving
        // here.
        const Vector3f centre = WorldCenter();
        m_KitController->SetPosition(PhysicsExtendedVector{centre.x, centre.y, centre.z});
        m_VerticalSpeed = 0.0f;
    }
}

AABB CharacterController::GetBounds() const
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    float radius, height;
    CalcCapsuleDimensions(radius, height);
    // Half the cylinder plus one cap gives the vertical extent: 1.4 / 2 + 0.3 = 1.0 for the
    // default size.
    return AABB(WorldCenter(), Vector3f(radius, height * 0.5f + radius, radius));
}

int CharacterController::Move(const Vector3f& motion)
{
    if (m_KitController == nullptr)
        return 0;
    const PhysicsExtendedVector before = m_KitController->GetDebugPosition();
    const Vector3f p0(float(before.x), float(before.y), float(before.z));
    m_KitController->ReportSceneChanged();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a physics manager the mask has all bits set, so no layer is filtered out.
    const uint32_t groups = manager != nullptr ? manager->GetLayerCollisionMask(GetGameObject().GetLayer()) : 0xFFFFFFFFu;
    const uint32_t flags = m_KitController->Move(motion, groups, m_MinMoveDistance, 1.0f);

    const bool wasForbidden = IsImmediateDestroyForbidden();
    // The records hold raw collider pointers, so immediate destruction is forbidden while handlers
    // run. The former setting is put back on both ways out, which keeps nested moves from lifting
    // an outer ban.
    SetImmediateDestroyForbidden(1);
    std::vector<ControllerHitRecord> hits;
    // Swapping into a local list lets a handler call Move again without changing the list being
    // walked.
    hits.swap(gHitReport.records);
    for (const ControllerHitRecord& hit : hits)
    {
        MessageData data(kMessageParamScriptObject, 0);
        data.scriptObject =
            GetScriptingHost().MakeControllerColliderHit(*this, hit.collider, hit.point, hit.normal, hit.moveDirection, hit.moveLength);
        SendMessageFromComponent(*this, kOnControllerColliderHit, data);
        // A handler may have released the controller, for instance by disabling the component. The
        // remaining hits are then dropped, and flags, velocity and transform keep their former
        // values.
        if (m_KitController == nullptr)
        {
            SetImmediateDestroyForbidden(wasForbidden ? 1 : 0);
            return int(flags);
        }
    }
    SetImmediateDestroyForbidden(wasForbidden ? 1 : 0);

    m_LastCollisionFlags = int(flags);
    // Landing ends the fall, otherwise gravity would add up while standing. An upward speed is
    // kept.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const PhysicsExtendedVector after = m_KitController->GetFilteredPosition();
    const Vector3f p1(float(after.x), float(after.y), float(after.z));
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A step of 1e-5 or less would blow up the division, so the plain displacement is stored
    // instead. Normally 0.1 units in 0.02 seconds give a velocity of 5.
    m_Velocity = (p1 - p0) * (deltaTime <= 1e-5f ? 1.0f : 1.0f / deltaTime);
    MessageRegistry& registry = GetMessageRegistry();
    // Writing the transform would call TransformChanged, which would set the kit position again
    // and clear m_VerticalSpeed on each move. The bit belongs to the class, not to this object, so
    // it must be switched on again right after.
    registry.BitsetAssignBit(kClassID, kOnTransformChanged.messageID, false);
    GetTransformOf(GetGameObject())->SetPositionWithLocalOffset(p1, m_Center);
    registry.BitsetAssignBit(kClassID, kOnTransformChanged.messageID, true);
    return int(flags);
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    const float deltaTime = FrameDeltaTime();
    m_VerticalSpeed += Gravity() * deltaTime;
    Vector3f velocity;
    // This still reads the flags of the previous move. On the ground the caller's horizontal speed
    // is taken and remembered; in the air the remembered one carries on. The vertical part of the
    // argument is ignored in both cases.
    if (IsGrounded())
    {
        velocity = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        m_LastSimpleMoveVelocity = velocity;
    }
    else
        velocity = Vector3f(m_LastSimpleMoveVelocity.x, m_VerticalSpeed, m_LastSimpleMoveVelocity.z);
    // With gravity -10 and a step of 0.02, a standing controller gets speed -0.2 and moves down
    // 0.004. That small push makes the ground contact that Move reports, so the next line reads
    // fresh flags.
    Move(velocity * deltaTime);
    return IsGrounded();
}

void CharacterController::ApplyRootMotion(void* data)
{
    auto* record = static_cast<RootMotion*>(data);
    if (record == nullptr || !GetEnabled())
        return;
    const float deltaTime = FrameDeltaTime();
    m_VerticalSpeed += Gravity() * deltaTime;
    const float weight = std::clamp(record->gravityWeight, 0.0f, 1.0f);
    Vector3f motion = record->deltaPosition;
    // The weight blends gravity with the animated height. With speed -2, step 0.02, weight 0.25
    // and an animated rise of 0.1 the result is -0.01 + 0.075 = 0.065.
    motion.y = m_VerticalSpeed * deltaTime * weight + record->deltaPosition.y * (1.0f - weight);
    Move(motion);
    GetTransformOf(GetGameObject())->SetRotationUnnormalized(record->rotation);
    // Set after the motion has been taken over; the early return above leaves the record
    // untouched.
    record->applied |= 1u;
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    PushDimensions();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    PushDimensions();
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    // The slope limit reaches the kit through the description, so a live controller is rebuilt.
    // Pointers from GetKitController are stale afterwards, while speed and collision flags live
    // here and survive.
    if (m_KitController != nullptr)
        CreateShape(nullptr);
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_KitController != nullptr)
        m_KitController->SetStepOffset(offset);
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The kit position is derived from m_Center, so the rebuild places the capsule around the new
    // centre.
    if (m_KitController != nullptr)
        CreateShape(nullptr);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_KitController != nullptr)
        m_KitController->SetCollision(detect);
}

void RegisterCharacterControllerClassID()
{
    // The second callback ties the animator's message to OnAnimatorMove, which forwards the record
    // to ApplyRootMotion.
    RegisterClassCallbacks(CharacterController::kClassID, [] { RegisterEngineClass<CharacterController>(); },
                           [] { RegisterMessageHandler(CharacterController::kClassID, kOnAnimatorMoveBuiltin, &OnAnimatorMove, kMessageParamRootMotion); },
                           nullptr, nullptr);
}
