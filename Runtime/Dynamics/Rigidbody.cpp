/*
 * Keeps a game object's body in the physics scenes and passes poses between it and the transform.
 * The serialized settings seed a new actor; once it exists, their setters write both sides and the
 * getters read the actor. Transform changes come in through TransformChanged,
 * WriteBackSimulatedPose carries the simulated pose out, and InterpolatePose places the transform
 * between or ahead of steps. m_KinematicPoseFromTransform marks a kinematic pose that came from
 * the transform and so is not written back. Replacing the actor first releases the shapes its
 * colliders hold on it.
 */
#include "Runtime/Dynamics/Rigidbody.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/InterpolationRecord.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/RootMotion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Prefetch.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kWakeCounter = 0.39999998f;
// Size of the stack array in SweepTestAll and the limit passed to the sweep with it.
constexpr int kMaxSweepHits = 128;

// The animator's root-motion record: what is read of it here.
void OnTransformChanged(Object* receiver, int, MessageData& data) { static_cast<Rigidbody*>(receiver)->TransformChanged(uint32_t(data.GetInt())); }

void OnAnimatorMove(Object* receiver, int, MessageData& data) { static_cast<Rigidbody*>(receiver)->ApplyRootMotion(data.GetPointer<void>()); }

Transform& TransformOf(const Rigidbody& body) { return *GetTransformOf(body.GetGameObject()); }

// One list for all bodies: a SweepTestAll on any body overwrites the result of the one before.
std::vector<RaycastHit>& SweepList()
{
    static std::vector<RaycastHit> hits;
    return hits;
}
} // namespace

Rigidbody::~Rigidbody()
{
    // The colliders are not rebuilt here; the call also frees the interpolation record, even when
    // there is no actor.
    ReleaseActor(false);
    m_DepthNode.RemoveFromList();
}

IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

template<class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_Drag, "m_Drag", 0x800);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 0x800);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 0x800);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // The flags and the one-byte m_Interpolate come before this, so padding is needed ahead of the
    // next full-width value.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    if constexpr (TransferFunction::IsReading())
    {
        // Loaded data may carry other bits, and CreateActor puts m_Constraints straight into the
        // body flags, where a stray bit would switch on something else.
        m_Constraints &= kPhysicsBodyFreezeMask;
        // The field is unsigned, so an upper limit is enough; m_CollisionDetection below is signed
        // and needs both.
        if (m_Interpolate > 2)
        {
            ErrorStringObject(Format("m_Interpolate %d is not a mode (0 none, 1 interpolate, 2 extrapolate); 0 is used", int(m_Interpolate)).c_str(),
                              GetInstanceID());
            m_Interpolate = 0;
        }
        if (m_CollisionDetection < 0 || m_CollisionDetection > 2)
        {
            ErrorStringObject(Format("m_CollisionDetection %d is not a mode (0 discrete, 1 continuous, 2 continuous dynamic); 0 is used",
                                     m_CollisionDetection)
                                  .c_str(),
                              GetInstanceID());
            m_CollisionDetection = 0;
        }
    }
}

template void Rigidbody::Transfer(BinaryWriteTransfer& transfer);
template void Rigidbody::Transfer(BinaryReadTransfer& transfer);
template void Rigidbody::Transfer(PPtrRemapTransfer& transfer);
template void Rigidbody::Transfer(TypeTreeTransfer& transfer);

void Rigidbody::Reset()
{
    Component::Reset();
    // With an actor the setters must run, so that the simulated body takes the defaults along with
    // the fields.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::CheckConsistency()
{
    Component::CheckConsistency();
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // masses.
    if (!(m_Mass > 1e-7f))
        m_Mass = 1e-7f;
}

void Rigidbody::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    // Returns at once if the actor is already in the right scene, which is why the loaded values
    // are pushed through the setters below.
    CreateActor(IsActive());
    if (m_Actor == nullptr)
        return;
    if ((mode & 1) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        const int mode2 = m_CollisionDetection;
        // No real mode is -1, so the setter cannot take its early return and the shapes are
        // recreated for the loaded mode. The mode is copied first because the setter assigns
        // m_CollisionDetection.
        m_AppliedCollisionDetection = -1;
        SetCollisionDetectionMode(mode2);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRegistration();
    // Comes after SetIsKinematic, which clears m_KinematicPoseFromTransform; for a kinematic body
    // this call sets it again.
    if (IsActive())
        SetPoseFromTransform();
    if (!m_IsKinematic)
        m_KinematicPoseFromTransform = false;
    // Also when added to a game object by code, so that its existing colliders join the body.
    if ((mode & (kActivateAwakeFromLoad | kInstantiateOrCreateFromCodeAwakeFromLoad)) != 0 && IsActive())
    {
        MessageData none;
        TransformOf(*this).BroadcastMessageToHierarchy(kForceRecreateCollider, none);
    }
    // Last, because replacing the actor takes the body out of its depth bucket and CreateActor
    // does not put it back.
    UpdateDepthRegistration();
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    // The actor moves to the inactive scene and keeps its state there. When the whole game object
    // is about to be destroyed the move would be wasted, so it is left out.
    if (operation != kWillDestroyGameObjectDeactivate)
        CreateActor(false);
    m_DepthNode.RemoveFromList();
    Component::Deactivate(operation);
}

void Rigidbody::SetGameObjectMessageFlags(uint32_t flags)
{
    if (m_Actor != nullptr)
        m_Actor->SetGroup(ActorGroupOfMessageFlags(flags));
}

// Makes the actor, or moves it between the main and the inactive scene by saving its body and
// pose, releasing it and creating it anew. Does nothing if it is already in the wanted scene, and
// leaves the old actor alone if that scene does not exist.
void Rigidbody::CreateActor(bool inMainScene)
{
    if (m_Actor != nullptr && m_InMainScene == inMainScene)
        return;
    PhysicsScene* scene = inMainScene ? GetPhysicsScene() : GetInactivePhysicsScene();
    if (scene == nullptr)
        return;
    PhysicsBodyDescription body;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    body.solverIterationCount = uint32_t(manager != nullptr ? manager->GetSolverIterationCount() : 6);
    PhysicsPose pose;
    if (m_Actor != nullptr)
    {
        // Body and pose must be read before ReleaseActor destroys their source. m_Actor is null
        // while the colliders are rebuilt, and the new actor starts without their shapes.
        m_Actor->SaveBodyToDesc(body);
        pose = m_Actor->GetGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        // A first actor is described from the fields and starts at the default pose;
        // AwakeAfterLoad then places it from the transform if the body is active.
        body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= kPhysicsBodyDisableGravity;
        if (m_IsKinematic)
            body.flags |= kPhysicsBodyKinematic;
        body.flags |= uint32_t(m_Constraints);
    }
    PhysicsActorDescription description;
    description.globalPose = pose;
    description.body = &body;
    // The way back from an actor to its Rigidbody.
    description.userData = this;
    m_Actor = scene->CreateActor(description);
    m_InMainScene = inMainScene;
    if (m_Actor != nullptr && inMainScene && GetGameObjectPtr() != nullptr)
        SetGameObjectMessageFlags(GetGameObject().GetSupportedMessages());
    // ReleaseActor deleted the record of a moved actor, so one is made again if the body
    // interpolates in the main scene.
    UpdateInterpolationRegistration();
}

// Destroys the actor after taking the colliders' shapes off it. With rebuildColliders, active and
// enabled colliders get new shapes at once, told to ignore this body so that they do not attach to
// it again. The interpolation record and the depth entry go in either case, since both serve a
// live actor.
void Rigidbody::ReleaseActor(bool rebuildColliders)
{
    if (m_Actor != nullptr)
    {
        // Collected first, so that releasing shapes cannot disturb the list being walked.
        std::vector<Collider*> colliders;
        for (PhysicsShape* shape : m_Actor->GetShapes())
            if (auto* collider = static_cast<Collider*>(shape->GetUserData()))
                colliders.push_back(collider);
        for (Collider* collider : colliders)
            collider->ReleaseShape();
        m_Actor->GetScene().ReleaseActor(*m_Actor);
        m_Actor = nullptr;
        if (rebuildColliders)
            for (Collider* collider : colliders)
                if (collider->IsActive() && collider->GetEnabled())
                    collider->CreateShape(this);
    }
    delete m_Interpolation;
    m_Interpolation = nullptr;
    // No shape made under an earlier mode is left on this body, so the applied mode catches up
    // with the wanted one.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_DepthNode.RemoveFromList();
}

// Derives centre of mass and inertia from the shapes for a total mass of m_Mass. Setting the
// centre, the inertia tensor or its rotation clears m_AutomaticMass, and from then on this leaves
// the caller's values alone.
void Rigidbody::UpdateMassDistribution()
{
    if (!m_AutomaticMass || m_Actor == nullptr)
        return;
    // Triggers and raycast colliders do not count as solid. A body with nothing else takes the
    // branch below: m_Mass as it is, the centre at the origin and unit inertia.
    const bool solid = std::any_of(m_Actor->GetShapes().begin(), m_Actor->GetShapes().end(), [](const PhysicsShape* shape) {
        const auto* collider = static_cast<const Collider*>(shape->GetUserData());
        return !shape->IsTrigger() && (collider == nullptr || collider->GetClassID() != kClassRaycastCollider);
    });
    if (solid)
        m_Actor->UpdateMassFromShapes(0.0f, m_Mass);
    else
    {
        m_Actor->SetMass(m_Mass);
        m_Actor->SetCMassOffsetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
        m_Actor->SetMassSpaceInertiaTensor(Vector3f(1.0f, 1.0f, 1.0f));
    }
}

// Makes the record exist exactly when a mode is set and the actor is in the main scene. It must
// run after a change of either; repeated calls keep the existing record and its stored pose.
void Rigidbody::UpdateInterpolationRegistration()
{
    if (m_Interpolate == 0 || m_Actor == nullptr || !m_InMainScene)
    {
        delete m_Interpolation;
        m_Interpolation = nullptr;
        return;
    }
    if (m_Interpolation == nullptr)
    {
        m_Interpolation = new InterpolationRecord(this);
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->GetInterpolationList().PushBack(m_Interpolation->node);
    }
}

void Rigidbody::UpdateDepthRegistration()
{
    // Removed first, so that a body whose hierarchy depth has changed moves to the new bucket
    // instead of staying in the old one.
    m_DepthNode.RemoveFromList();
    if (m_Actor != nullptr && m_InMainScene)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->AddToDepthBucket(TransformOf(*this).GetHierarchyDepth(), m_DepthNode);
}

// Tells InterpolatePose to leave the transform alone until BeginFixedStep clears the mark;
// otherwise it would blend from a pose that predates the jump.
void Rigidbody::MarkMoved()
{
    if (m_Interpolation != nullptr)
        m_Interpolation->movedSinceStep = true;
}

void Rigidbody::SetPoseFromTransform()
{
    if (m_Actor == nullptr)
        return;
    PhysicsPose pose;
    TransformOf(*this).GetPositionAndRotation(pose.position, pose.rotation);
    m_Actor->SetGlobalPose(pose);
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        // A kinematic body gets the pose as its move target too, so that the target agrees with
        // where it was just placed.
        m_Actor->MoveGlobalPose(pose);
        m_KinematicPoseFromTransform = true;
    }
}

float Rigidbody::GetMass() const { return m_Actor != nullptr ? m_Actor->GetMass() : m_Mass; }

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // A new mass also changes the inertia, so in automatic mode the whole distribution is worked
    // out again; with values set by hand only the mass changes.
    if (m_AutomaticMass)
        UpdateMassDistribution();
    else
        m_Actor->SetMass(mass);
}

float Rigidbody::GetDrag() const { return m_Actor != nullptr ? m_Actor->GetLinearDamping() : m_Drag; }

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

float Rigidbody::GetAngularDrag() const { return m_Actor != nullptr ? m_Actor->GetAngularDamping() : m_AngularDrag; }

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

bool Rigidbody::GetUseGravity() const { return m_Actor != nullptr ? !m_Actor->ReadBodyFlag(kPhysicsBodyDisableGravity) : m_UseGravity; }

void Rigidbody::SetUseGravity(bool use)
{
    if (m_Actor != nullptr)
    {
        if (use)
        {
            m_Actor->ClearBodyFlag(kPhysicsBodyDisableGravity);
            // A sleeping body is not simulated and would hang where it is, so switching gravity on
            // wakes it.
            m_Actor->WakeUp(kWakeCounter);
        }
        else
            m_Actor->RaiseBodyFlag(kPhysicsBodyDisableGravity);
    }
    m_UseGravity = use;
}

bool Rigidbody::GetIsKinematic() const { return m_Actor != nullptr ? m_Actor->ReadBodyFlag(kPhysicsBodyKinematic) : m_IsKinematic; }

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kPhysicsBodyKinematic);
        else
            m_Actor->ClearBodyFlag(kPhysicsBodyKinematic);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationRegistration();
    // The mark belongs to the state before the switch. Left set, it would keep
    // WriteBackSimulatedPose from moving the transform of a body that is now dynamic.
    m_KinematicPoseFromTransform = false;
}

int Rigidbody::GetConstraints() const
{
    if (m_Actor == nullptr)
        return m_Constraints;
    int constraints = 0;
    // The freeze flags are consecutive single bits, so shifting left visits the position axes and
    // then the rotation axes.
    for (uint32_t bit = kPhysicsBodyFreezePositionX; bit <= kPhysicsBodyFreezeRotationZ; bit <<= 1)
        if (m_Actor->ReadBodyFlag(bit))
            constraints |= int(bit);
    return constraints;
}

void Rigidbody::SetConstraints(int constraints)
{
    const int masked = constraints & int(kPhysicsBodyFreezeMask);
    if (m_Actor != nullptr)
    {
        // Raising only adds bits, so the old set is cleared first; without this an axis could not
        // be released.
        m_Actor->ClearBodyFlag(kPhysicsBodyFreezeMask);
        m_Actor->RaiseBodyFlag(uint32_t(masked));
    }
    m_Constraints = masked;
}

bool Rigidbody::GetFreezeRotation() const { return (GetConstraints() & 0x70) == 0x70; }

// 0x0E holds the three position bits and 0x70 the three rotation bits. Constraints 0x12 become
// 0x72 with freeze and 0x02 without: position locks stay, while a lock on a single rotation axis
// is not remembered.
void Rigidbody::SetFreezeRotation(bool freeze) { SetConstraints((GetConstraints() & 0x0E) | (freeze ? 0x70 : 0)); }

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    // Compared with the applied mode rather than the wanted one, because a load changes
    // m_CollisionDetection without touching the shapes.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // Copied before the loop below, since recreating a shape changes the actor's own list.
    std::vector<Collider*> colliders;
    for (PhysicsShape* shape : m_Actor->GetShapes())
        if (auto* collider = static_cast<Collider*>(shape->GetUserData()))
            colliders.push_back(collider);
    for (Collider* collider : colliders)
        collider->RecreateShape();
}

void Rigidbody::SetInterpolation(int mode)
{
    m_Interpolate = uint8_t(mode);
    UpdateInterpolationRegistration();
}

Vector3f Rigidbody::GetVelocity() const { return m_Actor != nullptr ? m_Actor->GetLinearVelocity() : Vector3f(0.0f, 0.0f, 0.0f); }

// Velocities live on the actor alone: without one the value is dropped and GetVelocity answers
// zero.
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const { return m_Actor != nullptr ? m_Actor->GetAngularVelocity() : Vector3f(0.0f, 0.0f, 0.0f); }

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->SetAngularVelocity(velocity);
}

// No field backs this or the solver and sleep settings below; without an actor the getters give
// fixed values and the setters do nothing.
float Rigidbody::GetMaxAngularVelocity() const { return m_Actor != nullptr ? m_Actor->GetMaxAngularVelocity() : 7.0f; }

void Rigidbody::SetMaxAngularVelocity(float value)
{
    if (m_Actor != nullptr)
        m_Actor->SetMaxAngularVelocity(value);
}

int Rigidbody::GetSolverIterationCount() const { return m_Actor != nullptr ? int(m_Actor->GetSolverIterationCount()) : 6; }

void Rigidbody::SetSolverIterationCount(int count)
{
    if (m_Actor != nullptr)
        m_Actor->SetSolverIterationCount(uint32_t(std::clamp(count, 1, 255)));
}

float Rigidbody::GetSleepVelocity() const { return m_Actor != nullptr ? m_Actor->GetSleepLinearVelocity() : 0.0f; }

void Rigidbody::SetSleepVelocity(float value)
{
    if (m_Actor != nullptr)
        m_Actor->SetSleepLinearVelocity(value);
}

float Rigidbody::GetSleepAngularVelocity() const { return m_Actor != nullptr ? m_Actor->GetSleepAngularVelocity() : 0.0f; }

void Rigidbody::SetSleepAngularVelocity(float value)
{
    if (m_Actor != nullptr)
        m_Actor->SetSleepAngularVelocity(value);
}

Vector3f Rigidbody::GetCenterOfMass() const { return m_Actor != nullptr ? m_Actor->GetCMassLocalPosition() : Vector3f(0.0f, 0.0f, 0.0f); }

void Rigidbody::SetCenterOfMass(const Vector3f& centre)
{
    // Keeps UpdateMassDistribution from replacing this centre when the mass is set later.
    m_AutomaticMass = false;
    if (m_Actor != nullptr)
        m_Actor->SetCMassOffsetLocalPosition(centre);
}

Vector3f Rigidbody::GetWorldCenterOfMass() const
{
    return m_Actor != nullptr ? m_Actor->GetCMassGlobalPosition() : TransformOf(*this).GetPosition();
}

Vector3f Rigidbody::GetInertiaTensor() const { return m_Actor != nullptr ? m_Actor->GetMassSpaceInertiaTensor() : Vector3f(1.0f, 1.0f, 1.0f); }

void Rigidbody::SetInertiaTensor(const Vector3f& tensor)
{
    m_AutomaticMass = false;
    // Negated so that a NaN component is refused as well as a zero or negative one.
    if (!(tensor.x > 1.1920929e-7f && tensor.y > 1.1920929e-7f && tensor.z > 1.1920929e-7f))
    {
        ErrorStringObject("Inertia tensor must be larger then zero in all coordinates.", GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->SetMassSpaceInertiaTensor(tensor);
}

Quaternionf Rigidbody::GetInertiaTensorRotation() const
{
    return m_Actor != nullptr ? m_Actor->GetCMassLocalOrientation() : Quaternionf::identity();
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_AutomaticMass = false;
    // Normalized here, so callers may pass a quaternion that is not of unit length.
    if (m_Actor != nullptr)
        m_Actor->SetCMassOffsetLocalOrientation(NormalizeSafe(rotation));
}

bool Rigidbody::GetDetectCollisions() const { return m_Actor == nullptr || !m_Actor->ReadActorFlag(kPhysicsActorDisableCollision); }

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (m_Actor == nullptr)
        return;
    if (detect)
        m_Actor->ClearActorFlag(kPhysicsActorDisableCollision);
    else
        m_Actor->RaiseActorFlag(kPhysicsActorDisableCollision);
}

bool Rigidbody::GetUseConeFriction() const { return m_Actor != nullptr && m_Actor->ReadActorFlag(kPhysicsActorForceConeFriction); }

void Rigidbody::SetUseConeFriction(bool use)
{
    if (m_Actor == nullptr)
        return;
    if (use)
        m_Actor->RaiseActorFlag(kPhysicsActorForceConeFriction);
    else
        m_Actor->ClearActorFlag(kPhysicsActorForceConeFriction);
}

Vector3f Rigidbody::GetPosition() const { return m_Actor != nullptr ? m_Actor->GetGlobalPosition() : TransformOf(*this).GetPosition(); }

// Places the body at once. A kinematic body also gets the position as its move target, and the
// cleared mark lets WriteBackSimulatedPose take the result to the transform. Other bodies are
// marked as moved, so that interpolation does not smear the jump.
void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        m_Actor->SetGlobalPosition(position);
        m_Actor->MoveGlobalPosition(position);
        m_KinematicPoseFromTransform = false;
        return;
    }
    MarkMoved();
    m_Actor->SetGlobalPosition(position);
}

Quaternionf Rigidbody::GetRotation() const { return m_Actor != nullptr ? m_Actor->GetGlobalOrientationQuat() : TransformOf(*this).GetRotation(); }

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    const Quaternionf q = NormalizeSafe(rotation);
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        m_Actor->SetGlobalOrientationQuat(q);
        m_Actor->MoveGlobalOrientationQuat(q);
        m_KinematicPoseFromTransform = false;
        return;
    }
    MarkMoved();
    m_Actor->SetGlobalOrientationQuat(q);
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    // Kinematic bodies are not driven by forces, so this and the other force and torque methods
    // skip them.
    if (m_Actor != nullptr && !m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
        m_Actor->AddForce(force, mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && !m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
        m_Actor->AddLocalForce(force, mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
        m_Actor->AddTorque(torque, mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && !m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
        m_Actor->AddLocalTorque(torque, mode, true);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (m_Actor != nullptr && !m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
        m_Actor->AddForceAtPos(force, position, mode, true);
}

// Pushes the body away from the explosion at the nearest point of its bounds. The strength depends
// on the distance to the real centre, while direction and point of attack use a centre lowered by
// upwardsModifier, which tilts the push upwards.
void Rigidbody::AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode)
{
    const Vector3f lowered = position - Vector3f(0.0f, upwardsModifier, 0.0f);
    Vector3f closest;
    float squared;
    ClosestPointOnBounds(position, closest, squared);
    if (upwardsModifier != 0.0f)
    {
        // Only the closest point is taken again; the squared distance from the first call must
        // survive for the falloff.
        float ignored;
        ClosestPointOnBounds(lowered, closest, ignored);
    }
    float falloff = 1.0f;
    // Linear from full force at the centre to none at the radius: a distance of 3 with radius 10
    // leaves 0.7. With a radius of about zero the force does not fall off.
    if (radius > 1e-5f)
        falloff = 1.0f - std::clamp(std::sqrt(squared) / radius, 0.0f, 1.0f);
    // With the explosion at the origin, upwardsModifier 1 and the closest point at (3, 0, 0), this
    // is (3, 1, 0), or about (0.95, 0.32, 0) once normalized. If both points coincide, as for a
    // centre inside the bounds without a modifier, the push goes straight up.
    Vector3f direction = closest - lowered;
    const float length = Magnitude(direction);
    direction = length > 1e-5f ? direction / length : Vector3f(0.0f, 1.0f, 0.0f);
    AddForceAtPosition(direction * force * falloff, closest, mode);
}

Vector3f Rigidbody::GetPointVelocity(const Vector3f& worldPoint) const
{
    return m_Actor != nullptr ? m_Actor->GetPointVelocity(worldPoint) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Rigidbody::GetRelativePointVelocity(const Vector3f& localPoint) const
{
    return m_Actor != nullptr ? m_Actor->GetLocalPointVelocity(localPoint) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetDensity(float density)
{
    // Density given and mass zero, the reverse of the call in UpdateMassDistribution: here the
    // mass follows from the shapes, and GetMass reads it off the actor.
    if (m_Actor != nullptr)
        m_Actor->UpdateMassFromShapes(density, 0.0f);
}

bool Rigidbody::IsSleeping() const { return m_Actor != nullptr && m_Actor->IsSleeping(); }

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->PutToSleep();
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->WakeUp(kWakeCounter);
}

// A kinematic body gets only a move target and travels there in the simulation, where SetPosition
// would also place it at once. Other bodies are placed directly but not marked as moved, so
// InterpolatePose keeps easing the transform towards the new position.
void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        m_Actor->MoveGlobalPosition(position);
        m_KinematicPoseFromTransform = false;
    }
    else
        m_Actor->SetGlobalPosition(position);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    const Quaternionf q = NormalizeSafe(rotation);
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        m_Actor->MoveGlobalOrientationQuat(q);
        m_KinematicPoseFromTransform = false;
    }
    else
        m_Actor->SetGlobalOrientationQuat(q);
}

// Uses the shapes' world boxes, not their surfaces, so the point may lie off the collider itself.
// Without an actor the answer is the point itself at infinite distance; an actor without shapes
// answers with its centre of mass.
void Rigidbody::ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance) const
{
    squaredDistance = INFINITY;
    closest = point;
    if (m_Actor == nullptr)
        return;
    if (m_Actor->GetShapes().empty())
    {
        closest = m_Actor->GetCMassGlobalPosition();
        squaredDistance = SqrMagnitude(closest - point);
        return;
    }
    for (const PhysicsShape* shape : m_Actor->GetShapes())
    {
        const PhysicsBounds b = shape->GetWorldBounds();
        // Clamping each axis gives the nearest point of the box: (5, 0, 0) against a box from (0,
        // 0, 0) to (2, 1, 1) gives (2, 0, 0), squared distance 9. A point inside stays put at
        // distance 0.
        const Vector3f clamped(std::clamp(point.x, b.min.x, b.max.x), std::clamp(point.y, b.min.y, b.max.y), std::clamp(point.z, b.min.z, b.max.z));
        const float d = SqrMagnitude(clamped - point);
        if (d < squaredDistance)
        {
            squaredDistance = d;
            closest = clamped;
        }
    }
}

bool Rigidbody::SweepTest(const Vector3f& direction, float distance, RaycastHit& hit) const
{
    if (m_Actor == nullptr)
        return false;
    // An infinite distance would make the displacement infinite, or NaN on an axis where the
    // direction is 0.
    const float reach = std::isinf(distance) && distance > 0.0f ? kInfiniteSweepDistance : distance;
    PhysicsSweepHit found;
    if (m_Actor->LinearSweep(direction * reach, kPhysicsQueryStatics | kPhysicsQueryDynamics, 1, &found) == 0)
        return false;
    // Must get the same reach as the sweep, since the hit holds a fraction of it: 0.25 of a reach
    // of 8 is a distance of 2.
    ConvertSweepHit(found, reach, hit);
    return true;
}

const std::vector<RaycastHit>& Rigidbody::SweepTestAll(const Vector3f& direction, float distance) const
{
    std::vector<RaycastHit>& hits = SweepList();
    hits.clear();
    if (m_Actor == nullptr)
        return hits;
    const float reach = std::isinf(distance) && distance > 0.0f ? kInfiniteSweepDistance : distance;
    PhysicsSweepHit found[kMaxSweepHits];
    const int n = m_Actor->LinearSweep(direction * reach, kPhysicsQueryStatics | kPhysicsQueryDynamics | kPhysicsQueryAllHits, kMaxSweepHits, found);
    hits.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        ConvertSweepHit(found[i], reach, hits[size_t(i)]);
    return hits;
}

// Brings a transform change to the actor. Bit 0 stands for position and bit 1 for rotation, while
// bit 3 asks for the whole pose; bit 4 marks a change from animation. Flags 0x12 on a kinematic
// body therefore set just a rotation target.
void Rigidbody::TransformChanged(uint32_t flags)
{
    if (m_Actor == nullptr)
        return;
    const bool kinematic = m_Actor->ReadBodyFlag(kPhysicsBodyKinematic);
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // While the manager has these messages off, an awake dynamic body ignores the change.
    // Kinematic and sleeping bodies still follow their transform.
    if (manager != nullptr && !manager->ColliderTransformMessagesEnabled() && !kinematic && !m_Actor->IsSleeping())
        return;
    Transform& transform = TransformOf(*this);
    PhysicsPose pose;
    transform.GetPositionAndRotation(pose.position, pose.rotation);
    const bool fromAnimation = (flags & 0x10u) != 0;
    if (((flags & 3u) == 3u) || (flags & 8u) != 0)
    {
        if (!kinematic)
        {
            m_Actor->SetGlobalPose(pose);
            MarkMoved();
            return;
        }
        // An animated kinematic body is not placed, only given a target, so that it moves through
        // the step towards the pose instead of jumping there.
        if (!fromAnimation)
            m_Actor->SetGlobalPose(pose);
        m_Actor->MoveGlobalPose(pose);
    }
    else if (flags & 2u)
    {
        if (!kinematic)
        {
            m_Actor->SetGlobalOrientationQuat(pose.rotation);
            MarkMoved();
            return;
        }
        if (!fromAnimation)
            m_Actor->SetGlobalOrientationQuat(pose.rotation);
        m_Actor->MoveGlobalOrientationQuat(pose.rotation);
    }
    else if (flags & 1u)
    {
        if (!kinematic)
        {
            m_Actor->SetGlobalPosition(pose.position);
            MarkMoved();
            return;
        }
        if (!fromAnimation)
            m_Actor->SetGlobalPosition(pose.position);
        m_Actor->MoveGlobalPosition(pose.position);
    }
    else
        return;
    // Reached by kinematic bodies only, since the dynamic paths return above. The transform
    // already holds the pose, and writing the actor's back could undo the change.
    m_KinematicPoseFromTransform = true;
}

void Rigidbody::ApplyRootMotion(void* data)
{
    auto* record = static_cast<RootMotion*>(data);
    // Bit 0 of applied says the motion has been used, so that one record does not move the body
    // twice.
    if (m_Actor == nullptr || record == nullptr || (record->applied & 1u) != 0)
        return;
    if (m_Actor->ReadBodyFlag(kPhysicsBodyKinematic))
    {
        SetPosition(m_Actor->GetGlobalPosition() + record->deltaPosition);
        SetRotation(record->rotation);
    }
    else
    {
        const Quaternionf r = m_Actor->GetGlobalOrientationQuat();
        const Quaternionf inverse = Conjugate(r);
        const TimeManager* time = GetTimeManagerPtr();
        // Turns the frame's displacement into a velocity: 0.1 units over a step of 0.02 s gives
        // 0.1 x 50 = 5 units per second. Without a time manager the animated part is zero.
        const float k = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const float w = record->gravityWeight;
        const Vector3f d = RotateVectorByQuat(inverse, record->deltaPosition * k);
        const Vector3f c = RotateVectorByQuat(inverse, m_Actor->GetLinearVelocity());
        // Works in the body's own axes: x and z come from the animation, while y blends the
        // present velocity with the animated one by gravityWeight. With w = 0.25, a present y of
        // -4 and an animated y of 2 give -1 + 1.5 = 0.5.
        const Vector3f velocity = RotateVectorByQuat(r, Vector3f(d.x, w * c.y + (1.0f - w) * d.y, d.z));
        if (!m_Actor->ReadBodyFlag(kPhysicsBodyDisableGravity))
        {
            const PhysicsManager* manager = GetPhysicsManagerPtr();
            const Vector3f gravity = manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
            AddForce(-(gravity * (1.0f - w)), kPhysicsForce);
        }
        m_Actor->SetLinearVelocity(velocity);
        MoveRotation(record->rotation);
    }
    record->applied = 1;
}

// Puts the transform back on the actor's pose, replacing the in-between one InterpolatePose may
// have written. A sleeping body is skipped there too.
void Rigidbody::RestoreSimulatedTransform()
{
    if (m_Actor == nullptr || m_Actor->IsSleeping())
        return;
    const PhysicsPose pose = m_Actor->GetGlobalPose();
    TransformOf(*this).SetPositionAndRotationSilently(pose.position, pose.rotation);
}

void Rigidbody::BeginFixedStep(InterpolationRecord& record)
{
    // Movement before this step no longer matters; interpolation may resume from the pose stored
    // here.
    record.movedSinceStep = false;
    // Only mode 1 blends from an earlier pose; extrapolation starts from the current one.
    if (m_Interpolate == 1 && m_Actor != nullptr)
    {
        const PhysicsPose pose = m_Actor->GetGlobalPose();
        record.previousPosition = pose.position;
        record.previousRotation = pose.rotation;
    }
}

void Rigidbody::WriteBackSimulatedPose()
{
    // A sleeping body has not moved, and a kinematic pose taken from the transform needs no copy
    // back.
    if (m_Actor == nullptr || m_Actor->IsSleeping() || m_KinematicPoseFromTransform)
        return;
    const PhysicsPose pose = m_Actor->GetGlobalPose();
    TransformOf(*this).SetPositionAndRotationNormalized(pose.position, pose.rotation);
    GameObject& gameObject = GetGameObject();
    if (gameObject.GetSupportedMessages() & kWantsVelocityChange)
    {
        Vector3f velocity = m_Actor->GetLinearVelocity();
        // The message carries the address of a local variable, so receivers must not keep it past
        // the broadcast.
        MessageData data(kMessageParamVector3, reinterpret_cast<intptr_t>(&velocity));
        BroadcastEngineMessage(gameObject, kOnDidVelocityChange, data);
    }
}

// First of three prefetch stages ahead of WriteBackSimulatedPose, each reading memory the stage
// before has asked for: actor and game object here, then the body pose and component list, then
// the transform. They change no state, and running them out of order only costs the stalls they
// are meant to avoid.
void Rigidbody::PrefetchWriteBackRecords() const
{
    if (m_Actor != nullptr)
        PrefetchLines(m_Actor, sizeof(PhysicsActor));
    if (const GameObject* gameObject = GetGameObjectReference().GetResolvedOrNull())
        PrefetchLines(gameObject, sizeof(GameObject));
}

void Rigidbody::PrefetchWriteBackTargets() const
{
    if (m_Actor != nullptr)
        m_Actor->PrefetchBodyPose();
    if (const GameObject* gameObject = GetGameObjectReference().GetResolvedOrNull())
    {
        const GameObject::Container& components = gameObject->GetComponentContainer();
        PrefetchLines(components.data(), components.size() * sizeof(components[0]));
    }
}

void Rigidbody::PrefetchWriteBackTransform() const
{
    const GameObject* gameObject = GetGameObjectReference().GetResolvedOrNull();
    if (gameObject == nullptr)
        return;
    // Looks the transform up by class ID in the list fetched by PrefetchWriteBackTargets and stops
    // at the first match.
    for (const GameObject::ComponentPair& entry : gameObject->GetComponentContainer())
        if (entry.classID == kClassTransform)
        {
            if (const Component* transform = entry.component.GetResolvedOrNull())
                PrefetchLines(transform, sizeof(Transform));
            return;
        }
}

// Places the transform for a frame that falls between steps, without touching the actor. Mode 1
// uses t, the blend from the stored pose (0) to the current one (1); mode 2 uses elapsed, the time
// to run ahead of the current pose.
void Rigidbody::InterpolatePose(InterpolationRecord& record, float t, float elapsed)
{
    if (record.movedSinceStep || m_Actor == nullptr || m_Actor->IsSleeping())
        return;
    const PhysicsPose pose = m_Actor->GetGlobalPose();
    Vector3f position;
    Quaternionf rotation;
    if (m_Interpolate == 1)
    {
        // With a previous x of 1, a current x of 3 and t = 0.25 the result is 0.75 + 0.75 = 1.5.
        position = record.previousPosition * (1.0f - t) + pose.position * t;
        rotation = QuaternionSlerp(record.previousRotation, pose.rotation, t);
    }
    else if (m_Interpolate == 2)
    {
        position = pose.position + m_Actor->GetLinearVelocity() * elapsed;
        const Vector3f w = m_Actor->GetAngularVelocity();
        const float speed = Magnitude(w);
        rotation = pose.rotation;
        // Below this the axis would come from dividing by almost zero, so the rotation stays as it
        // is.
        if (speed > 1e-5f)
        {
            // A quaternion holds half the angle: 2 radians per second over 0.01 s turn the body by
            // 0.02, so half is 0.01.
            const float half = speed * elapsed * 0.5f;
            const Vector3f axis = w / speed * std::sin(half);
            Quaternionf d(axis.x, axis.y, axis.z, std::cos(half));
            const float length = Magnitude(d);
            d = length < 1e-5f ? Quaternionf::identity() : d / length;
            // Multiplied from the left, so the turn is about world axes, matching the world-space
            // angular velocity.
            rotation = d * pose.rotation;
        }
    }
    else
        return;
    TransformOf(*this).SetPositionAndRotationNormalized(position, rotation);
}

void RegisterRigidbodyClassID()
{
    RegisterClassCallbacks(Rigidbody::kClassID, [] { RegisterEngineClass<Rigidbody>(); },
                           [] {
                               // These handlers are how transform changes and animator root motion
                               // reach TransformChanged and ApplyRootMotion; the parameter type
                               // must match what each handler reads from the message.
                               RegisterMessageHandler(Rigidbody::kClassID, kOnTransformChanged, &OnTransformChanged, kMessageParamInt);
                               RegisterMessageHandler(Rigidbody::kClassID, kOnAnimatorMoveBuiltin, &OnAnimatorMove, kMessageParamRootMotion);
                           },
                           nullptr, nullptr);
}
