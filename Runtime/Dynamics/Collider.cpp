/*
 * Gives a collider at most one kit shape and keeps it in step with the enabled state, trigger
 * flag, material, layer and transform hierarchy. FinalizeCreate turns a filled description into
 * that shape, either on the actor of the nearest usable rigidbody or on a static actor made for
 * this shape alone. The actor's user data tells the two cases apart later: it is the Rigidbody, or
 * null for a static actor. m_Shape is null while there is no shape, so methods that touch the kit
 * test it first. Changes a live shape cannot take go through release and create.
 */
#include "Runtime/Dynamics/Collider.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
void OnLayersChanged(Object* receiver, int, MessageData&)
{
    auto* collider = static_cast<Collider*>(receiver);
    // FinalizeCreate copies the layer into the group only once, so a living shape must be told of
    // a new layer here.
    if (PhysicsShape* shape = collider->GetShape())
        shape->SetGroup(uint16_t(collider->GetGameObject().GetLayer()));
}

void OnForceRecreateCollider(Object* receiver, int, MessageData&)
{
    auto* collider = static_cast<Collider*>(receiver);
    if (collider->IsActive() && collider->GetEnabled())
        collider->CreateShape(nullptr);
}

void OnTransformChanged(Object* receiver, int, MessageData& data) { static_cast<Collider*>(receiver)->TransformChanged(uint32_t(data.GetInt())); }

bool IsFinitePose(const PhysicsPose& pose)
{
    // One NaN or infinity among the seven numbers spoils the whole pose.
    return IsFinite(pose.position) && std::isfinite(pose.rotation.x) && std::isfinite(pose.rotation.y) && std::isfinite(pose.rotation.z) &&
           std::isfinite(pose.rotation.w);
}
} // namespace

// Stay wins over enter and exit: flags with both bits give 2, enter/exit alone gives 1, neither
// gives 0.
uint16_t ActorGroupOfMessageFlags(uint32_t flags)
{
    if (flags & kWantsCollisionStay)
        return 2;
    return (flags & kWantsCollisionEnterExit) ? 1 : 0;
}

// The kit shape points back to this object through its user data, so it must not outlive it.
Collider::~Collider() { ReleaseShape(); }

IMPLEMENT_OBJECT_SERIALIZE(Collider)

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stored layout. Align pads the stream after the two bools.
    Component::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material", 0x800);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", 0x800);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

template void Collider::Transfer(BinaryWriteTransfer& transfer);
template void Collider::Transfer(BinaryReadTransfer& transfer);
template void Collider::Transfer(PPtrRemapTransfer& transfer);
template void Collider::Transfer(TypeTreeTransfer& transfer);

bool Collider::IsActiveAndEnabled() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && ::IsActive(*gameObject) && m_Enabled;
}

void Collider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    // An awake that finds a shape keeps it.
    if (m_Shape == nullptr)
        CreateShapeIfNeeded();
}

void Collider::Deactivate(DeactivateOperation operation)
{
    ReleaseShape();
    Component::Deactivate(operation);
}

PhysicsShape* Collider::CreateShapeIfNeeded()
{
    // The result is null when the object is inactive, the collider is disabled or creation failed,
    // so callers must test it.
    if (m_Shape == nullptr && IsActiveAndEnabled())
        CreateShape(nullptr);
    return m_Shape;
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    // The flag is stored first because CreateShapeIfNeeded reads it: after disabling, the release
    // stands and nothing is created.
    m_Enabled = enabled;
    ReleaseShape();
    CreateShapeIfNeeded();
}

void Collider::SetIsTrigger(bool trigger)
{
    // Stored even without a shape, since FinalizeCreate reads it when one is made.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager rays hit triggers, the same default as in FinalizeCreate. Ray casts are
    // switched off only for a trigger while the setting is false; clearing the trigger clears both
    // flags.
    const bool raycastsHitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->SetFlag(kPhysicsShapeTrigger, trigger);
    m_Shape->SetFlag(kPhysicsShapeDisableRaycasting, trigger && !raycastsHitTriggers);
    // Triggers are left out of the mass update in FinalizeCreate, so changing the flag can change
    // the body's mass distribution.
    RefreshAttachedRigidbodyMass();
}

int Collider::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_Material;
    // No material, or one with a negative index, falls back to index 0; this also keeps the cast
    // to uint16_t from wrapping.
    return material != nullptr && material->GetMaterialIndex() >= 0 ? material->GetMaterialIndex() : 0;
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(uint16_t(GetMaterialIndex()));
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    // Reports the body the shape is attached to now, which is null for a static actor and also
    // while there is no shape. FindNewAttachedRigidbody tells which body it should have.
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData()) : nullptr;
}

void Collider::RefreshAttachedRigidbodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

// Searches the collider's own object, then its ancestors upwards, and takes the first active body
// other than ignore. With bodies on both parent and grandparent, ignoring the parent's gives the
// grandparent's.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignore) const
{
    GameObject* own = GetGameObjectPtr();
    if (own == nullptr)
        return nullptr;
    if (auto* body = static_cast<Rigidbody*>(GetComponentDerived(*own, kClassRigidbody)))
        if (body != ignore && ::IsActive(*own))
            return body;
    Transform* transform = GetTransformOf(*own);
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr; parent = parent->GetParent())
    {
        GameObject* gameObject = parent->GetGameObjectPtr();
        // An ancestor that yields no usable body does not end the search.
        if (gameObject == nullptr)
            continue;
        auto* body = static_cast<Rigidbody*>(GetComponentDerived(*gameObject, kClassRigidbody));
        if (body != nullptr && body != ignore && ::IsActive(*gameObject))
            return body;
    }
    return nullptr;
}

void Collider::FinalizeCreate(PhysicsShapeDescription& description, bool setMaterial, Rigidbody* ignoreRigidbody)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    if (m_IsTrigger)
    {
        description.flags |= kPhysicsShapeTrigger;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            description.flags |= kPhysicsShapeDisableRaycasting;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignoreRigidbody);
    description.userData = this;
    // With setMaterial false the caller's own material index stays in the description.
    if (setMaterial)
        description.materialIndex = uint16_t(GetMaterialIndex());
    description.group = uint16_t(GetGameObject().GetLayer());
    // A height field is static: a moving body cannot carry one.
    if (!description.IsValid() || (description.type == kPhysicsShapeHeightField && body != nullptr && !body->GetIsKinematic()))
    {
        ErrorStringObject("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.", GetInstanceID());
        return;
    }
    if (body != nullptr)
    {
        // Mode 0 adds nothing, mode 2 sets both the CCD flag and continuous, and any other mode
        // sets continuous alone.
        if (body->GetCollisionDetectionMode() != 0)
        {
            if (body->GetCollisionDetectionMode() == 2)
                description.flags |= kPhysicsShapeDynamicDynamicCCD;
            description.continuous = true;
        }
        body->CreateActor(true);
        PhysicsActor* actor = body->GetActor();
        if (actor == nullptr)
        {
            ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", GetInstanceID());
            return;
        }
        PhysicsPose local;
        // RelativePose has already logged the error; the collider is left without a new shape.
        if (!GetRelativeToBodyPose(*GetTransformOf(GetGameObject()), *GetTransformOf(body->GetGameObject()), local))
            return;
        description.localPose = local;
        m_Shape = actor->CreateShape(description);
        // The actor's present mass is handed back in as the shapes change. Triggers and raycast
        // colliders skip this.
        if (m_Shape != nullptr && !m_IsTrigger && GetClassID() != kClassRaycastCollider)
            actor->UpdateMassFromShapes(0.0f, actor->GetMass());
        return;
    }
    // The description gets no user data, which is what later marks the actor as static and owned
    // by this collider.
    PhysicsActorDescription actorDescription;
    actorDescription.shapes.push_back(description);
    PhysicsActor* actor = scene->CreateActor(actorDescription);
    if (actor == nullptr || actor->GetShapes().empty())
    {
        ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", GetInstanceID());
        return;
    }
    m_Shape = actor->GetShapes()[0];
    // Both calls work through m_Shape and return early when it is null, so they must follow its
    // assignment.
    SetStaticPose();
    SetGameObjectMessageFlags(GetGameObject().GetSupportedMessages());
}

void Collider::SetGameObjectMessageFlags(uint32_t flags)
{
    // A rigidbody's actor is left alone, because its group is not this collider's to set.
    if (m_Shape != nullptr && m_Shape->GetActor().GetUserData() == nullptr)
        m_Shape->GetActor().SetGroup(ActorGroupOfMessageFlags(flags));
}

void Collider::ReleaseShape()
{
    if (m_Shape == nullptr)
        return;
    PhysicsActor& actor = m_Shape->GetActor();
    // A body's actor can carry shapes of other colliders, so only this one is removed. A static
    // actor was made for this shape and goes with it.
    if (actor.GetUserData() != nullptr)
        actor.ReleaseShape(*m_Shape);
    else
        actor.GetScene().ReleaseActor(actor);
    // The kit shape is gone by now; the null keeps a second call harmless.
    m_Shape = nullptr;
}

void Collider::RecreateShape()
{
    // Rebuilds only what exists: a collider without a shape does not gain one here.
    if (m_Shape == nullptr)
        return;
    ReleaseShape();
    CreateShape(nullptr);
}

bool Collider::RelativePose(Transform& body, const Vector3f& worldPosition, const Quaternionf& worldRotation, PhysicsPose& out)
{
    PhysicsPose bodyPose;
    body.GetPositionAndRotation(bodyPose.position, bodyPose.rotation);
    PhysicsPose world;
    world.position = worldPosition;
    world.rotation = worldRotation;
    // Expresses the world pose in the body's space. With an unrotated body at (1,0,0) and a
    // collider at (3,0,0) the result is (2,0,0). On false, out still holds the bad pose and must
    // not be used.
    out = InversePose(bodyPose) * world;
    if (!IsFinitePose(out))
    {
        ErrorString("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

bool Collider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    // On the body's own object the default pose is used directly, without rounding from inverting
    // and multiplying.
    if (&own == &body)
    {
        out = PhysicsPose();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    own.GetPositionAndRotation(position, rotation);
    return RelativePose(body, position, rotation, out);
}

void Collider::TransformChanged(uint32_t flags)
{
    if (m_Shape == nullptr || (flags & 0x20u) == 0)
        return;
    // Reparenting can put another body, or none, above the collider. A shape belongs to one actor,
    // so it is then made anew.
    if (GetAttachedRigidbody() != FindNewAttachedRigidbody(nullptr))
        RecreateShape();
}

void Collider::PrimitiveTransformChanged(uint32_t flags)
{
    // Runs first because it may replace the shape or leave none, hence the null test after it and
    // the fresh look at the attached body.
    Collider::TransformChanged(flags);
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        PhysicsPose local;
        // A pose that is not finite is dropped and the shape keeps its previous one.
        if (GetRelativeToBodyPose(*GetTransformOf(GetGameObject()), *GetTransformOf(body->GetGameObject()), local))
            m_Shape->SetLocalPose(local);
        // A collider on the body's own object does not move relative to it, so its mass is
        // refreshed only for the two listed flags. On a child object any change may shift the
        // shape within the body.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (flags & (8u | kShapeOffsetChanged)) != 0)
            RefreshAttachedRigidbodyMass();
    }
    else
        SetStaticPose();
    // Poses carry no scale, so it is handled apart, for attached and static shapes alike.
    if (flags & 8u)
        ScaleChanged();
}

void Collider::SetStaticPose()
{
    if (m_Shape == nullptr)
        return;
    PhysicsPose pose;
    GetTransformOf(GetGameObject())->GetPositionAndRotation(pose.position, pose.rotation);
    m_Shape->SetGlobalPose(pose);
}

AABB Collider::GetBounds() const
{
    if (m_Shape != nullptr)
    {
        // Turns corners into centre and half size: min (0,0,0) and max (2,4,2) give centre (1,2,1)
        // and extents (1,2,1).
        const PhysicsBounds bounds = m_Shape->GetWorldBounds();
        return AABB((bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f);
    }
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    // Without a shape the box has no size and sits at the transform's position, or at the origin
    // when there is no transform.
    return AABB(transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

void Collider::ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance) const
{
    squaredDistance = INFINITY;
    if (m_Shape != nullptr)
    {
        const PhysicsBounds bounds = m_Shape->GetWorldBounds();
        // Clamps each axis on its own: x = 5 against 0 to 2 gives 2, adding 9 to the squared
        // distance. A point inside the box is its own closest point, at distance 0.
        closest = Vector3f(std::clamp(point.x, bounds.min.x, bounds.max.x), std::clamp(point.y, bounds.min.y, bounds.max.y),
                           std::clamp(point.z, bounds.min.z, bounds.max.z));
        squaredDistance = SqrMagnitude(closest - point);
        return;
    }
    closest = GetBounds().GetCenter();
    squaredDistance = SqrMagnitude(closest - point);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    if (m_Shape == nullptr)
        return false;
    // Positive infinity is replaced by the kit's largest distance; other values pass unchanged.
    const float reach = std::isinf(maxDistance) && maxDistance > 0.0f ? kPhysicsLargestDistance : maxDistance;
    PhysicsRaycastHit found;
    if (!m_Shape->Raycast(ray.m_Origin, ray.m_Direction, reach, found))
        return false;
    // Written only on a hit, so after false the caller's hit is untouched.
    ConvertRaycastHit(found, hit);
    return true;
}

Vector3f Collider::LossyScale() const
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    // Unit scale without a transform leaves sizes multiplied by it unchanged.
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

void Collider::SetStaticPoseAt(const Vector3f& localCentre, const Quaternionf& rotation)
{
    if (m_Shape == nullptr)
        return;
    PhysicsPose pose;
    // The centre goes through the whole transform, scale included: with scale 2, no rotation and
    // position (10,0,0), a centre of (1,0,0) lands at (12,0,0). The rotation is used as given, so
    // it must already be in world space.
    pose.position = GetTransformOf(GetGameObject())->TransformPoint(localCentre);
    pose.rotation = rotation;
    m_Shape->SetGlobalPose(pose);
}

void RegisterColliderClassID()
{
    RegisterClassCallbacks(Collider::kClassID, [] { RegisterEngineClass<Collider>(); },
                           [] {
                               // The parameter kind must match what the handler reads: only
                               // OnTransformChanged takes an int from its data.
                               RegisterMessageHandler(Collider::kClassID, kOnLayersChanged, &OnLayersChanged, kMessageParamNone);
                               RegisterMessageHandler(Collider::kClassID, kForceRecreateCollider, &OnForceRecreateCollider, kMessageParamNone);
                               RegisterMessageHandler(Collider::kClassID, kOnTransformChanged, &OnTransformChanged, kMessageParamInt);
                           },
                           nullptr, nullptr);
}
