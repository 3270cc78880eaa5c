/*
 * Ties one physics actor to Bullet. A static actor gives its shapes collision objects of their
 * own; a dynamic one has a single rigid body for its solid shapes, while its triggers keep
 * separate objects that follow the body. The body's transform is that of the mass frame, the
 * actor's pose times m_MassLocalPose, so code that changes the mass frame must also move the body.
 * Shape changes go through RebuildBody and mass or flag changes through ApplyMassProperties.
 * BeforeStep turns collected targets, smooth forces and damping into body state, and AfterStep
 * brings the separate objects along.
 */
#include "External/Physics/PhysicsActor.h"

#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsSDK.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/Utilities/Prefetch.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
// The body's stand-in shape while it has no solid shape; it never collides.
constexpr float kPlaceholderRadius = 0.01f;
// User index of a body's collision object (a shape's own object carries 2).
constexpr int kBodyObject = 1;
// The index tells what the user pointer is: a PhysicsActor for kBodyObject, a PhysicsShape for
// this one.
constexpr int kShapeObject = 2;
// The bytes of a body from its start through its activation state.
constexpr size_t kBodyHeadBytes = 256;

// Expects the X, Y and Z flags in consecutive bits starting at xBit. With only the Y bit set the
// result is (1, 0, 1): motion along Y is multiplied away.
Vector3f AxisFactors(uint32_t flags, uint32_t xBit)
{
    return Vector3f((flags & xBit) ? 0.0f : 1.0f, (flags & (xBit << 1)) ? 0.0f : 1.0f, (flags & (xBit << 2)) ? 0.0f : 1.0f);
}
} // namespace

// Without a body description the actor is static, and m_Body stays null for its whole life;
// otherwise the body is made first, since CreateShape rebuilds it for each shape.
PhysicsActor::PhysicsActor(PhysicsScene& scene, const PhysicsActorDescription& description)
    : m_Scene(scene), m_UserData(description.userData), m_Group(description.group), m_ActorFlags(description.flags)
{
    if (description.body == nullptr)
    {
        m_StaticPose = description.globalPose;
        for (const PhysicsShapeDescription& shape : description.shapes)
            CreateShape(shape);
        return;
    }
    const PhysicsBodyDescription& body = *description.body;
    m_BodyFlags = body.flags;
    m_Mass = body.mass;
    m_Inertia = body.massSpaceInertia;
    m_MassLocalPose = body.massLocalPose;
    m_LinearDamping = body.linearDamping;
    m_AngularDamping = body.angularDamping;
    m_MaxAngularVelocity = body.maxAngularVelocity;
    m_SleepLinearVelocity = body.sleepLinearVelocity;
    m_SleepAngularVelocity = body.sleepAngularVelocity;
    m_SolverIterationCount = body.solverIterationCount;

    // The body needs some collision shape from construction on, and this one also stands in
    // whenever RebuildBody finds no solid shape.
    m_Placeholder = new btSphereShape(kPlaceholderRadius);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_Placeholder);
    // Built in place in pool memory, so the destructor must call ~btRigidBody itself and hand the
    // block back instead of using delete.
    m_Body = new (m_Scene.GetBodyPool().Acquire()) btRigidBody(info);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kBodyObject);
    m_Body->setWorldTransform(ToBullet(description.globalPose * m_MassLocalPose));
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    // Bullet calls its contact-added callback only for contacts involving an object with this
    // flag.
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Replaces the zero mass of the construction info, which would leave the body static, before
    // the body enters the scene.
    ApplyMassProperties();
    m_Scene.AddObject(*m_Body, true);
    for (const PhysicsShapeDescription& shape : description.shapes)
        CreateShape(shape);
    // A positive density overrides the mass, inertia and mass frame of the description with values
    // computed from the shapes, so it has to wait until they all exist.
    if (description.density > 0.0f)
        UpdateMassFromShapes(description.density, 0.0f);
    m_Body->setLinearVelocity(ToBullet(body.linearVelocity));
    m_Body->setAngularVelocity(ToBullet(body.angularVelocity));
    // Comes after the velocities because PutToSleep clears them: a body described as asleep starts
    // at rest whatever velocities were given.
    if (body.wakeUpCounter <= 0.0f)
        PutToSleep();
}

PhysicsActor::~PhysicsActor()
{
    // The body may collide through a shape's own collision shape, which goes with the shape.
    if (m_Body != nullptr)
        m_Body->setCollisionShape(m_Placeholder);
    // Each shape's object leaves the scene before the shape, whose collision shape it uses, is
    // deleted.
    for (PhysicsShape* shape : m_Shapes)
    {
        DetachShapeObject(*shape);
        m_Scene.ForgetShape(*shape);
        delete shape;
    }
    m_Shapes.clear();
    if (m_Body != nullptr)
    {
        m_Scene.RemoveObject(*m_Body, true);
        m_Body->~btRigidBody();
        m_Scene.GetBodyPool().Release(m_Body);
    }
    // Deleted after the body, which has been pointing at the placeholder since the start of this
    // destructor.
    delete m_Compound;
    delete m_Placeholder;
}

// The actor owns the shape until ReleaseShape or its own destruction. An invalid description gives
// null and changes nothing.
PhysicsShape* PhysicsActor::CreateShape(const PhysicsShapeDescription& description)
{
    if (!description.IsValid())
        return nullptr;
    PhysicsShape* shape = new PhysicsShape(*this, description);
    m_Shapes.push_back(shape);
    // A dynamic actor has to rebuild even for one added shape, because a second solid shape turns
    // a direct shape into a compound. A static actor only needs the new object.
    if (IsDynamic())
        RebuildBody();
    else if (!shape->IsWheel())
        AttachShapeObject(*shape);
    return shape;
}

void PhysicsActor::ReleaseShape(PhysicsShape& shape)
{
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (it == m_Shapes.end())
        return;
    // Taken out of the list before the rebuild, so that RebuildBody does not gather it again. The
    // delete comes last, because until then the body may still collide through this shape.
    m_Shapes.erase(it);
    DetachShapeObject(shape);
    m_Scene.ForgetShape(shape);
    if (IsDynamic())
        RebuildBody();
    delete &shape;
}

// Gives the shape a collision object of its own, or refreshes the one it has. An existing object
// leaves the scene first and is added again at the end, so the scene takes it in with its new
// shape, flags and pose.
void PhysicsActor::AttachShapeObject(PhysicsShape& shape)
{
    btCollisionObject* object = shape.GetOwnObject();
    if (object == nullptr)
    {
        object = new btCollisionObject();
        object->setUserPointer(&shape);
        object->setUserIndex(kShapeObject);
        shape.SetOwnObject(object);
        // SyncOwnObjects returns early on a zero count, so each creation here must be matched by
        // the decrement in DetachShapeObject.
        ++m_OwnObjects;
        if (IsDynamic())
            m_Scene.CountMovingOwnObjects(1);
    }
    else
        m_Scene.RemoveObject(*object, false);
    object->setCollisionShape(shape.GetCollisionShape());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // The separate objects of a dynamic actor are moved by code rather than by the solver, which
    // is what Bullet calls kinematic.
    flags |= IsDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // A trigger still reports overlaps but pushes nothing.
    if (shape.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A moving object must not fall asleep, since nothing here would wake it when its actor moves
    // on.
    object->forceActivationState(IsDynamic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    object->setWorldTransform(ToBullet(GetGlobalPose() * shape.GetLocalPose()));
    m_Scene.AddObject(*object, false);
}

// Does nothing for a shape without an object of its own, so callers need not check first.
void PhysicsActor::DetachShapeObject(PhysicsShape& shape)
{
    if (btCollisionObject* object = shape.GetOwnObject())
    {
        m_Scene.RemoveObject(*object, false);
        delete object;
        shape.SetOwnObject(nullptr);
        --m_OwnObjects;
        if (IsDynamic())
            m_Scene.CountMovingOwnObjects(-1);
    }
}

// Builds the body's collision shape anew from the current shape list: placeholder, the single
// shape itself, or a compound. The body is out of the scene meanwhile, as its old compound is
// deleted before the new shape is set.
void PhysicsActor::RebuildBody()
{
    if (!IsDynamic())
    {
        for (PhysicsShape* shape : m_Shapes)
            AttachShapeObject(*shape);
        return;
    }
    // Worked out from the body's transform and m_MassLocalPose together. A caller that changes the
    // mass frame must move the body to match before calling, or the actor itself would jump.
    const PhysicsPose pose = GetGlobalPose();
    m_Scene.RemoveObject(*m_Body, true);
    delete m_Compound;
    m_Compound = nullptr;
    // Child poses are relative to the mass frame, not the actor. With the mass centre at (0, 1, 0)
    // and no rotation, a shape at local (0, 1, 0) becomes a child at the origin and can be used
    // directly.
    const PhysicsPose toMass = InversePose(m_MassLocalPose);
    // A body of one convex shape standing in the mass frame (a collider at its body's centre)
    // collides through that shape itself: a compound of one child would only add its own pass
    // over the child to every contact. The body's contacts then name child -1, which ShapeAt
    // answers with the body's shape.
    PhysicsShape* direct = nullptr;
    int solid = 0;
    for (PhysicsShape* shape : m_Shapes)
        if (!shape->IsWheel() && !shape->IsTrigger())
        {
            ++solid;
            direct = shape;
        }
    if (direct != nullptr)
    {
        const PhysicsPose child = toMass * direct->GetLocalPose();
        // The comparison is exact on purpose of correctness: a directly used shape has no child
        // transform, so even a small offset or rotation would be lost. Those cases go into the
        // compound.
        if (solid != 1 || !direct->IsConvex() || direct->IsSwept() || !(child.position == Vector3f(0.0f, 0.0f, 0.0f)) ||
            !(child.rotation == Quaternionf::identity()))
            direct = nullptr;
    }
    for (PhysicsShape* shape : m_Shapes)
    {
        if (shape->IsWheel())
        {
            shape->SetChildIndex(-1);
            continue;
        }
        if (shape->IsTrigger())
        {
            shape->SetChildIndex(-1);
            AttachShapeObject(*shape);
            continue;
        }
        // A solid shape collides through the body, so an object left from a time as a trigger has
        // to go.
        DetachShapeObject(*shape);
        if (shape == direct)
        {
            shape->SetChildIndex(0);
            continue;
        }
        // Made on first need, so it stays null when there is a direct shape or no solid one. False
        // turns off Bullet's tree over the children.
        if (m_Compound == nullptr)
            m_Compound = new btCompoundShape(false);
        shape->SetChildIndex(m_Compound->getNumChildShapes());
        m_Compound->addChildShape(ToBullet(toMass * shape->GetLocalPose()), shape->GetCollisionShape());
    }
    btCollisionShape* bodyShape = m_Placeholder;
    if (direct != nullptr)
        bodyShape = direct->GetCollisionShape();
    else if (m_Compound != nullptr)
        bodyShape = m_Compound;
    m_Body->setCollisionShape(bodyShape);
    m_Body->setWorldTransform(ToBullet(pose * m_MassLocalPose));
    // Continuous collision detection: a sphere the size of the thinnest continuous shape is swept
    // along each step's motion once the body moves farther than that radius in a step. A swept
    // capsule is a segment cast every step already: it takes no part.
    float sweptRadius = 0.0f;
    for (const PhysicsShape* shape : m_Shapes)
        if (!shape->IsTrigger() && shape->IsContinuous() && shape->IsConvex() && !shape->IsSwept())
        {
            const PhysicsBounds bounds = shape->GetWorldBounds();
            const Vector3f size = bounds.max - bounds.min;
            // Half the thinnest side of the bounds: a size of 2 x 1 x 0.4 gives 0.2. Spheres and
            // capsules use their true radius instead.
            float inner = 0.5f * std::min(size.x, std::min(size.y, size.z));
            if (shape->GetType() == kPhysicsShapeSphere || shape->GetType() == kPhysicsShapeCapsule)
                inner = shape->GetRadius();
            if (inner > 0.0f && (sweptRadius == 0.0f || inner < sweptRadius))
                sweptRadius = inner;
        }
    // Zero, when no shape is continuous, switches Bullet's continuous detection off for this body.
    m_Body->setCcdMotionThreshold(sweptRadius);
    // The swept sphere is kept a little inside the shape: a radius of 0.2 sweeps 0.18.
    m_Body->setCcdSweptSphereRadius(sweptRadius * 0.9f);
    m_Scene.AddObject(*m_Body, true);
}

// Moves the separate objects to the actor's current pose. Their bounds are refreshed too, since
// otherwise the broadphase would go on finding them at the old place.
void PhysicsActor::SyncOwnObjects()
{
    if (m_OwnObjects == 0)
        return;
    const PhysicsPose pose = GetGlobalPose();
    for (PhysicsShape* shape : m_Shapes)
        if (btCollisionObject* object = shape->GetOwnObject())
        {
            object->setWorldTransform(ToBullet(pose * shape->GetLocalPose()));
            m_Scene.UpdateObjectBounds(*object);
        }
}

// Undoes the mass offset: with the centre at local (0, 1, 0) and no rotation, a body at (5, 1, 0)
// means an actor at (5, 0, 0).
PhysicsPose PhysicsActor::GetGlobalPose() const
{
    if (!IsDynamic())
        return m_StaticPose;
    return FromBullet(m_Body->getWorldTransform()) * InversePose(m_MassLocalPose);
}

// Places the actor at once, unlike MoveGlobalPose, which waits for the next step.
void PhysicsActor::SetGlobalPose(const PhysicsPose& pose)
{
    if (!IsDynamic())
    {
        m_StaticPose = pose;
        SyncOwnObjects();
        return;
    }
    const btTransform transform = ToBullet(pose * m_MassLocalPose);
    m_Body->setWorldTransform(transform);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms;
    // setting both keeps a teleport from counting as motion.
    m_Body->setInterpolationWorldTransform(transform);
    m_Scene.UpdateObjectBounds(*m_Body);
    SyncOwnObjects();
}

void PhysicsActor::SetGlobalPosition(const Vector3f& position)
{
    PhysicsPose pose = GetGlobalPose();
    pose.position = position;
    SetGlobalPose(pose);
}

void PhysicsActor::SetGlobalOrientationQuat(const Quaternionf& rotation)
{
    PhysicsPose pose = GetGlobalPose();
    pose.rotation = rotation;
    SetGlobalPose(pose);
}

// Only kinematic bodies take a target. It is held until BeforeStep, and a later call before then
// replaces it.
void PhysicsActor::MoveGlobalPose(const PhysicsPose& pose)
{
    if (!ReadBodyFlag(kPhysicsBodyKinematic))
        return;
    m_HasKinematicTarget = true;
    m_KinematicTarget = pose;
}

void PhysicsActor::MoveGlobalPosition(const Vector3f& position)
{
    // Starts from a pending target, so a position move and a rotation move made before the same
    // step combine instead of the second undoing the first.
    PhysicsPose pose = m_HasKinematicTarget ? m_KinematicTarget : GetGlobalPose();
    pose.position = position;
    MoveGlobalPose(pose);
}

void PhysicsActor::MoveGlobalOrientationQuat(const Quaternionf& rotation)
{
    PhysicsPose pose = m_HasKinematicTarget ? m_KinematicTarget : GetGlobalPose();
    pose.rotation = rotation;
    MoveGlobalPose(pose);
}

void PhysicsActor::SetGroup(uint16_t group)
{
    m_Group = group;
    UpdateFilterWords();
}

void PhysicsActor::SetActorFlags(uint32_t flags)
{
    // XOR leaves the bits that differ, so the filter words are refreshed only when the collision
    // flag really toggles.
    const bool collisionChanged = ((flags ^ m_ActorFlags) & kPhysicsActorDisableCollision) != 0;
    m_ActorFlags = flags;
    if (collisionChanged)
        UpdateFilterWords();
}

// The body and each separate object carry a filter word of their own, so a change of group or
// collision flag has to reach them all.
void PhysicsActor::UpdateFilterWords()
{
    if (m_Body != nullptr)
        m_Scene.UpdateFilterWord(*m_Body);
    for (PhysicsShape* shape : m_Shapes)
        if (btCollisionObject* object = shape->GetOwnObject())
            m_Scene.UpdateFilterWord(*object);
}

// A switch to or from kinematic takes the body out of the scene and adds it again around the
// change, and drops a pending target. Other flags are applied in place.
void PhysicsActor::SetBodyFlags(uint32_t flags)
{
    if (!IsDynamic())
        return;
    const bool kinematicChanged = ((flags ^ m_BodyFlags) & kPhysicsBodyKinematic) != 0;
    m_BodyFlags = flags;
    if (kinematicChanged)
    {
        m_Scene.RemoveObject(*m_Body, true);
        ApplyMassProperties();
        m_Scene.AddObject(*m_Body, true);
        m_HasKinematicTarget = false;
    }
    else
        ApplyMassProperties();
}

// Pushes the stored mass, inertia, flags, gravity and sleep thresholds to the body. Dynamic actors
// only, as m_Body is used unchecked.
void PhysicsActor::ApplyMassProperties()
{
    const bool kinematic = ReadBodyFlag(kPhysicsBodyKinematic);
    if (kinematic)
    {
        m_Body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        // Bullet reads a zero mass as static, so a mass of zero or less becomes a tiny positive
        // one.
        m_Body->setMassProps(m_Mass > 0.0f ? m_Mass : 1e-7f, ToBullet(m_Inertia));
        // Undoes what the kinematic branch set. It must be forced, because setActivationState does
        // not leave DISABLE_DEACTIVATION.
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
    }
    // After the mass: a zero mass marks the object static, a kinematic body is never static.
    int flags = m_Body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(flags);
    m_Body->setLinearFactor(ToBullet(AxisFactors(m_BodyFlags, kPhysicsBodyFreezePositionX)));
    m_Body->setAngularFactor(ToBullet(AxisFactors(m_BodyFlags, kPhysicsBodyFreezeRotationX)));
    if (ReadBodyFlag(kPhysicsBodyDisableGravity))
    {
        // Without this flag the world would give the body its own gravity again when the body is
        // added or the world's gravity changes.
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBullet(m_Scene.GetGravity()));
    }
    // Bullet's own damping stays off because BeforeStep applies m_LinearDamping and
    // m_AngularDamping itself; both together would damp twice.
    m_Body->setDamping(0.0f, 0.0f);
    m_Body->setSleepingThresholds(GetSleepLinearVelocity(), GetSleepAngularVelocity());
    // Recomputes the world-space inverse inertia from the new values; AddTorque reads it.
    m_Body->updateInertiaTensor();
}

void PhysicsActor::SetMass(float mass)
{
    m_Mass = mass;
    if (IsDynamic())
        ApplyMassProperties();
}

void PhysicsActor::SetMassSpaceInertiaTensor(const Vector3f& inertia)
{
    m_Inertia = inertia;
    if (IsDynamic())
        ApplyMassProperties();
}

Vector3f PhysicsActor::GetCMassGlobalPosition() const
{
    // The body's origin is the mass centre, so no offset has to be applied.
    return IsDynamic() ? FromBullet(m_Body->getWorldTransform().getOrigin()) : m_StaticPose.position;
}

// Moves the mass centre inside the actor while the actor stays where it is: the pose is read with
// the old offset, then the body is placed with the new one. The rebuild follows because child
// poses are relative to the mass frame.
void PhysicsActor::SetCMassOffsetLocalPosition(const Vector3f& position)
{
    if (!IsDynamic())
        return;
    const PhysicsPose pose = GetGlobalPose();
    m_MassLocalPose.position = position;
    m_Body->setWorldTransform(ToBullet(pose * m_MassLocalPose));
    RebuildBody();
}

void PhysicsActor::SetCMassOffsetLocalOrientation(const Quaternionf& rotation)
{
    if (!IsDynamic())
        return;
    const PhysicsPose pose = GetGlobalPose();
    m_MassLocalPose.rotation = rotation;
    m_Body->setWorldTransform(ToBullet(pose * m_MassLocalPose));
    RebuildBody();
}

// Derives mass, mass centre and principal inertia from the solid shapes. A positive totalMass is
// shared out by volume; otherwise density times volume gives each shape's mass.
void PhysicsActor::UpdateMassFromShapes(float density, float totalMass)
{
    if (!IsDynamic())
        return;
    struct Part
    {
        PhysicsShape* shape;
        float volume;
    };
    std::vector<Part> parts;
    float volume = 0.0f;
    for (PhysicsShape* shape : m_Shapes)
        if (!shape->IsTrigger() && !shape->IsWheel())
        {
            parts.push_back({shape, shape->GetVolume()});
            volume += parts.back().volume;
        }
    // With no solid shape there is nothing to derive a centre or inertia from, so at most the
    // given total mass is taken over.
    if (parts.empty())
    {
        if (totalMass > 0.0f)
            SetMass(totalMass);
        return;
    }
    // Shapes without volume (flat boxes) share the mass equally when nothing else has volume.
    std::vector<float> masses;
    for (const Part& part : parts)
    {
        // Volumes 1 and 3 with a total mass of 8 give 2 and 6; with no total and a density of 2
        // they give 2 and 6 as well.
        if (volume > 0.0f)
            masses.push_back(totalMass > 0.0f ? totalMass * part.volume / volume : density * part.volume);
        else
            masses.push_back(totalMass > 0.0f ? totalMass / float(parts.size()) : 0.0f);
    }
    float mass = 0.0f;
    Vector3f centre(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        mass += masses[i];
        centre = centre + TransformByPose(parts[i].shape->GetLocalPose(), parts[i].shape->GetMassCentre()) * masses[i];
    }
    // Also stops on NaN, before anything is stored: the earlier mass, inertia and mass frame
    // remain.
    if (!(mass > 0.0f))
        return;
    centre = centre / mass;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const PhysicsPose& local = parts[i].shape->GetLocalPose();
        float unit[3][3];
        parts[i].shape->GetUnitInertia(unit);
        const btMatrix3x3 rotation(ToBullet(local.rotation));
        const btMatrix3x3 own(unit[0][0], unit[0][1], unit[0][2], unit[1][0], unit[1][1], unit[1][2], unit[2][0], unit[2][1], unit[2][2]);
        // Scales the shape's unit inertia by its mass and turns it from shape axes into actor
        // axes.
        inertia = inertia + rotation * (own * btScalar(masses[i])) * rotation.transpose();
        const btVector3 d = ToBullet(TransformByPose(local, parts[i].shape->GetMassCentre()) - centre);
        const btScalar d2 = d.length2();
        // Parallel axis theorem, for a shape centre away from the common centre. With d = (0, 2,
        // 0) and mass 3 it adds 12 to the x and z moments and nothing to y.
        inertia = inertia + btMatrix3x3(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                                        -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z()) *
                                masses[i];
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Leaves the principal moments on the diagonal and their axes in the matrix passed in. Bullet
    // stores only a diagonal inertia, so those axes become the rotation of the mass frame.
    inertia.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion axesRotation;
    axes.getRotation(axesRotation);
    // A zero moment would be read by Bullet as an axis that cannot be turned, so each gets a small
    // minimum in proportion to the mass.
    const float floor = 1e-6f * mass;
    // Must be read before m_MassLocalPose changes, since GetGlobalPose uses it; the actor then
    // keeps its pose under the new mass frame.
    const PhysicsPose pose = GetGlobalPose();
    m_Mass = mass;
    m_Inertia = Vector3f(std::max(float(inertia[0][0]), floor), std::max(float(inertia[1][1]), floor), std::max(float(inertia[2][2]), floor));
    m_MassLocalPose.position = centre;
    m_MassLocalPose.rotation = FromBullet(axesRotation);
    m_Body->setWorldTransform(ToBullet(pose * m_MassLocalPose));
    ApplyMassProperties();
    RebuildBody();
}

Vector3f PhysicsActor::GetLinearVelocity() const { return IsDynamic() ? FromBullet(m_Body->getLinearVelocity()) : Vector3f(0, 0, 0); }

void PhysicsActor::SetLinearVelocity(const Vector3f& velocity)
{
    // Ignored for kinematic bodies, whose motion comes from their targets.
    if (IsDynamic() && !ReadBodyFlag(kPhysicsBodyKinematic))
        m_Body->setLinearVelocity(ToBullet(velocity));
}

Vector3f PhysicsActor::GetAngularVelocity() const { return IsDynamic() ? FromBullet(m_Body->getAngularVelocity()) : Vector3f(0, 0, 0); }

void PhysicsActor::SetAngularVelocity(const Vector3f& velocity)
{
    if (IsDynamic() && !ReadBodyFlag(kPhysicsBodyKinematic))
        m_Body->setAngularVelocity(ToBullet(velocity));
}

// Only stored: BeforeStep reads it at the next step, so nothing has to be passed to Bullet.
void PhysicsActor::SetLinearDamping(float damping) { m_LinearDamping = damping; }

void PhysicsActor::SetAngularDamping(float damping) { m_AngularDamping = damping; }

float PhysicsActor::GetMaxAngularVelocity() const
{
    // A negative value means the SDK-wide setting applies, looked up on each call so that later
    // changes to it count.
    return m_MaxAngularVelocity >= 0.0f ? m_MaxAngularVelocity : m_Scene.GetSDK().GetParameter(kPhysicsMaxAngularVelocity);
}

float PhysicsActor::GetSleepLinearVelocity() const
{
    // The SDK parameter is a squared speed and the actor's own value a plain one, hence the root:
    // a parameter of 0.04 gives 0.2.
    return m_SleepLinearVelocity >= 0.0f ? m_SleepLinearVelocity
                                         : std::sqrt(m_Scene.GetSDK().GetParameter(kPhysicsDefaultSleepLinearVelocitySquared));
}

void PhysicsActor::SetSleepLinearVelocity(float value)
{
    m_SleepLinearVelocity = value;
    if (IsDynamic())
        m_Body->setSleepingThresholds(GetSleepLinearVelocity(), GetSleepAngularVelocity());
}

float PhysicsActor::GetSleepAngularVelocity() const
{
    return m_SleepAngularVelocity >= 0.0f ? m_SleepAngularVelocity
                                          : std::sqrt(m_Scene.GetSDK().GetParameter(kPhysicsDefaultSleepAngularVelocitySquared));
}

void PhysicsActor::SetSleepAngularVelocity(float value)
{
    m_SleepAngularVelocity = value;
    // Bullet takes both thresholds in one call, so the linear one is passed again unchanged.
    if (IsDynamic())
        m_Body->setSleepingThresholds(GetSleepLinearVelocity(), GetSleepAngularVelocity());
}

// Forces are gathered by Bullet for the step, impulses and velocity changes act at once, and the
// smooth modes wait in m_SmoothForce for BeforeStep. Static and kinematic actors ignore the call.
void PhysicsActor::AddForce(const Vector3f& force, int mode, bool wakeUp)
{
    if (!IsDynamic() || ReadBodyFlag(kPhysicsBodyKinematic))
        return;
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    case kPhysicsForce:
        m_Body->applyCentralForce(f);
        break;
    case kPhysicsImpulse:
        m_Body->applyCentralImpulse(f);
        break;
    case kPhysicsVelocityChange:
        // Independent of mass. The factor keeps frozen axes at zero, as the velocity is written
        // directly and not through the solver.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
        break;
    case kPhysicsSmoothImpulse:
        m_SmoothForce = m_SmoothForce + force;
        break;
    case kPhysicsSmoothVelocityChange:
        // Stored as an impulse so both smooth modes share one sum: a change of 2 on a mass of 3
        // adds 6.
        m_SmoothForce = m_SmoothForce + force * m_Mass;
        break;
    case kPhysicsAcceleration:
        m_Body->applyCentralForce(f * m_Mass);
        break;
    default:
        // An unknown mode has no effect, and does not wake the body either.
        return;
    }
    if (wakeUp)
        m_Body->activate(true);
}

void PhysicsActor::AddLocalForce(const Vector3f& force, int mode, bool wakeUp)
{
    AddForce(RotateVectorByQuat(GetGlobalOrientationQuat(), force), mode, wakeUp);
}

void PhysicsActor::AddTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    if (!IsDynamic() || ReadBodyFlag(kPhysicsBodyKinematic))
        return;
    const btVector3 t = ToBullet(torque);
    // Turns a wanted angular velocity or acceleration into the matching torque; Bullet keeps only
    // the inverse, so it is inverted back.
    const btMatrix3x3 inertiaWorld = m_Body->getInvInertiaTensorWorld().inverse();
    switch (mode)
    {
    case kPhysicsForce:
        m_Body->applyTorque(t);
        break;
    case kPhysicsImpulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case kPhysicsVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kPhysicsSmoothImpulse:
        m_SmoothTorque = m_SmoothTorque + torque;
        break;
    case kPhysicsSmoothVelocityChange:
        // Uses the orientation at the time of the call, not the one at the step.
        m_SmoothTorque = m_SmoothTorque + FromBullet(inertiaWorld * t);
        break;
    case kPhysicsAcceleration:
        m_Body->applyTorque(inertiaWorld * t);
        break;
    default:
        return;
    }
    if (wakeUp)
        m_Body->activate(true);
}

void PhysicsActor::AddLocalTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    AddTorque(RotateVectorByQuat(GetGlobalOrientationQuat(), torque), mode, wakeUp);
}

void PhysicsActor::AddForceAtPos(const Vector3f& force, const Vector3f& position, int mode, bool wakeUp)
{
    if (!IsDynamic() || ReadBodyFlag(kPhysicsBodyKinematic))
        return;
    // The lever arm starts at the mass centre, not at the actor's origin. An arm of (1, 0, 0) and
    // a force of (0, 2, 0) give a torque of (0, 0, 2).
    const Vector3f arm = position - GetCMassGlobalPosition();
    AddForce(force, mode, wakeUp);
    AddTorque(Cross(arm, force), mode, wakeUp);
}

Vector3f PhysicsActor::GetPointVelocity(const Vector3f& worldPoint) const
{
    if (!IsDynamic())
        return Vector3f(0.0f, 0.0f, 0.0f);
    // Bullet expects the offset from the mass centre in world axes and returns the linear velocity
    // plus the angular velocity crossed with it.
    return FromBullet(m_Body->getVelocityInLocalPoint(ToBullet(worldPoint - GetCMassGlobalPosition())));
}

Vector3f PhysicsActor::GetLocalPointVelocity(const Vector3f& localPoint) const
{
    return GetPointVelocity(TransformByPose(GetGlobalPose(), localPoint));
}

bool PhysicsActor::IsSleeping() const { return IsDynamic() && m_Body->getActivationState() == ISLAND_SLEEPING; }

void PhysicsActor::PutToSleep()
{
    if (!IsDynamic() || ReadBodyFlag(kPhysicsBodyKinematic))
        return;
    // Cleared so that the body does not resume its old motion when it is woken.
    m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsActor::WakeUp(float wakeCounter)
{
    // Only the sign of the counter matters: zero or less leaves the body as it is.
    if (IsDynamic() && wakeCounter > 0.0f)
        m_Body->activate(true);
}

void PhysicsActor::SaveBodyToDesc(PhysicsBodyDescription& body) const
{
    body.massLocalPose = m_MassLocalPose;
    body.massSpaceInertia = m_Inertia;
    body.mass = m_Mass;
    body.linearVelocity = GetLinearVelocity();
    body.angularVelocity = GetAngularVelocity();
    // Any positive value would do for the constructor, which puts a body to sleep at zero or less;
    // so the sleeping state survives saving and creating again.
    body.wakeUpCounter = IsSleeping() ? 0.0f : 0.39999998f;
    body.linearDamping = m_LinearDamping;
    body.angularDamping = m_AngularDamping;
    body.maxAngularVelocity = m_MaxAngularVelocity;
    body.flags = m_BodyFlags;
    // The raw values, not the getters' results: a negative one stays negative and goes on
    // following the SDK setting.
    body.sleepLinearVelocity = m_SleepLinearVelocity;
    body.sleepAngularVelocity = m_SleepAngularVelocity;
    body.solverIterationCount = m_SolverIterationCount;
}

// Sweeps each solid shape on its own and merges the hits by distance. The caller's array needs
// room for maxHits, or for one hit without kPhysicsQueryAllHits.
int PhysicsActor::LinearSweep(const Vector3f& motion, uint32_t flags, int maxHits, PhysicsSweepHit* hits) const
{
    std::vector<PhysicsSweepHit> all;
    for (PhysicsShape* shape : m_Shapes)
    {
        if (shape->IsTrigger() || shape->IsWheel())
            continue;
        PhysicsSweepHit found[128];
        // Asks for all hits whatever the caller wants, up to 128 per shape, since the nearest is
        // known only after merging the shapes.
        const int n = m_Scene.SweepShape(*shape, shape->GetGlobalPose(), motion, flags | kPhysicsQueryAllHits, ~0u, this, 128, found);
        all.insert(all.end(), found, found + n);
    }
    std::stable_sort(all.begin(), all.end(), [](const PhysicsSweepHit& a, const PhysicsSweepHit& b) { return a.t < b.t; });
    // Without the flag only the nearest is returned: hits at 0.7 and 0.2 give just the one at 0.2.
    const int limit = (flags & kPhysicsQueryAllHits) ? maxHits : std::min(maxHits, 1);
    const int count = std::min(limit, int(all.size()));
    std::copy(all.begin(), all.begin() + count, hits);
    return count;
}

// Prepares the body for one step. For a dynamic body the order counts: frozen axes are cleared,
// smooth forces handed over, then damping, and the spin limit last so that it applies to the
// damped velocity.
void PhysicsActor::BeforeStep(float deltaTime)
{
    if (!IsDynamic())
        return;
    if (ReadBodyFlag(kPhysicsBodyKinematic))
    {
        if (m_HasKinematicTarget)
        {
            // Sets the world transform alone, so that Bullet sees the distance from the last one
            // as the body's velocity for this step.
            m_Body->setWorldTransform(ToBullet(m_KinematicTarget * m_MassLocalPose));
            m_HasKinematicTarget = false;
        }
        return;
    }
    // Frozen axes keep no velocity (the factors only scale what the solver adds).
    m_Body->setLinearVelocity(m_Body->getLinearVelocity() * m_Body->getLinearFactor());
    m_Body->setAngularVelocity(m_Body->getAngularVelocity() * m_Body->getAngularFactor());
    // Guards the divisions below against a zero time step.
    if (deltaTime > 0.0f)
    {
        // Spreads the collected impulse over the step: 6 over 0.02 s becomes a force of 300, which
        // adds up to 6 again.
        if (SqrMagnitude(m_SmoothForce) > 0.0f)
            m_Body->applyCentralForce(ToBullet(m_SmoothForce / deltaTime));
        if (SqrMagnitude(m_SmoothTorque) > 0.0f)
            m_Body->applyTorque(ToBullet(m_SmoothTorque / deltaTime));
        // Damping as v' = v / (1 + dt d): any non-negative drag, never reversing the motion.
        if (m_LinearDamping > 0.0f)
            m_Body->setLinearVelocity(m_Body->getLinearVelocity() / (1.0f + deltaTime * m_LinearDamping));
        if (m_AngularDamping > 0.0f)
            m_Body->setAngularVelocity(m_Body->getAngularVelocity() / (1.0f + deltaTime * m_AngularDamping));
    }
    // Cleared so that an impulse acts in one step only.
    m_SmoothForce = m_SmoothTorque = Vector3f(0.0f, 0.0f, 0.0f);
    const float maxAngular = GetMaxAngularVelocity();
    const btVector3 w = m_Body->getAngularVelocity();
    // Shortens the vector but keeps its axis: a speed of 14 under a limit of 7 is halved. A limit
    // of zero means no limit.
    if (maxAngular > 0.0f && w.length2() > maxAngular * maxAngular)
        m_Body->setAngularVelocity(w * (maxAngular / w.length()));
}

void PhysicsActor::PrefetchBodyForStep() const
{
    if (m_Body == nullptr)
        return;
    // One request covers both velocities, which Bullet stores next to each other; BeforeStep reads
    // and writes them.
    PrefetchLines(&m_Body->getLinearVelocity(), sizeof(btVector3) * 2);
    PrefetchLine(&m_Body->getLinearFactor());
    PrefetchLine(&m_Body->getAngularFactor());
}

void PhysicsActor::PrefetchBodyPose() const
{
    // The collision object's head: its pose, shape, broadphase handle and activation state.
    if (m_Body != nullptr)
        PrefetchLines(m_Body, kBodyHeadBytes);
}

void PhysicsActor::AfterStep()
{
    // A static actor's shapes move only when it is posed, which puts them there at once.
    if (IsDynamic())
        SyncOwnObjects();
}
