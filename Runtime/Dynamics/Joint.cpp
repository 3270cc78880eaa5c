/*
 * Keeps one kit joint in step with the component's fields. A derived Create fills a description,
 * usually starting from SaveLiveDesc, has SetupJointDesc add break limits, actors and frames, and
 * ends in LoadOrCreate, which reloads the existing joint or makes a new one. Loading while active
 * and changing the connected body run Create; break limits, axis and anchor are changed on the
 * live joint. Deactivation and destruction release it.
 */
#include "Runtime/Dynamics/Joint.h"

#include "External/Physics/PhysicsJoint.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cfloat>
#include <cmath>
#include <utility>

Joint::~Joint() { ReleaseKitJoint(); }

void Joint::Reset()
{
    Component::Reset();
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
    m_Anchor = Vector3f(0.0f, 0.0f, 0.0f);
    AABB bounds;
    // Puts the anchor at the top of the object's local bounds: centre y 0.5 and extent 1 give 1.5.
    // Without bounds it stays at the origin.
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
        m_Anchor = Vector3f(0.0f, bounds.GetCenter().y + bounds.GetExtent().y, 0.0f);
}

void Joint::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    if (IsActive())
        Create();
    else
        ReleaseKitJoint();
}

// A joint can't connect a body to itself, so a reference to the body on the same game object is
// cleared, which leaves the joint tied to the world.
void Joint::CheckConsistency()
{
    Component::CheckConsistency();
    Rigidbody* body = m_ConnectedBody;
    if (body != nullptr && GetGameObjectPtr() != nullptr && body->GetGameObjectPtr() == GetGameObjectPtr())
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Deactivate(DeactivateOperation operation)
{
    ReleaseKitJoint();
    Component::Deactivate(operation);
}

// Clearing the pointer makes a second call harmless, as when the destructor follows Deactivate.
// The scene is taken from the joint itself.
void Joint::ReleaseKitJoint()
{
    if (m_Joint == nullptr)
        return;
    m_Joint->GetScene().ReleaseJoint(*m_Joint);
    m_Joint = nullptr;
}

// Positive infinity stands for an unbreakable joint in the fields and becomes the largest finite
// float for the kit; other values pass unchanged.
float Joint::KitLimit(float limit) { return std::isinf(limit) && limit > 0.0f ? FLT_MAX : limit; }

bool Joint::CanApply() const { return m_Joint != nullptr && IsActive(); }

void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    m_ConnectedBody = body;
    if (IsActive())
        Create();
}

void Joint::SetBreakForce(float force)
{
    m_BreakForce = force;
    // The kit takes both limits in one call, so the unchanged torque is sent along with the new
    // force.
    if (m_Joint != nullptr)
        m_Joint->SetBreakable(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque)
{
    m_BreakTorque = torque;
    if (m_Joint != nullptr)
        m_Joint->SetBreakable(KitLimit(m_BreakForce), KitLimit(m_BreakTorque));
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    RefitFrames(kAxisFrames);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    RefitFrames(kAnchorFrames);
}

// Saves the whole description so that only the chosen half of the frames changes. SetupJointFrames
// writes the own body to slot 0, so a joint that keeps it in slot 1 is swapped before and after.
// The first swap matters too: SetAxis leaves the anchors alone, and only two swaps bring them back
// to their own slots.
void Joint::RefitFrames(int flags)
{
    if (!CanApply())
        return;
    PhysicsJointDescription description;
    m_Joint->SaveToDesc(description);
    if (OwnFrameSlot() == 1)
        SwapFrameSlots(description);
    SetupJointFrames(description, flags);
    if (OwnFrameSlot() == 1)
        SwapFrameSlots(description);
    m_Joint->LoadFromDesc(description);
}

void Joint::SwapFrameSlots(PhysicsJointDescription& description)
{
    std::swap(description.localAnchor[0], description.localAnchor[1]);
    std::swap(description.localAxis[0], description.localAxis[1]);
    std::swap(description.localNormal[0], description.localNormal[1]);
}

void Joint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    // An axis shorter than about 0.003 has no usable direction, so X is used instead.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    // Gives a normal at right angles to the axis: axis (1, 0, 0) and anchor (0, 1, 0) give (0, 0,
    // 1). It is zero when the anchor is zero or lies along the axis.
    Vector3f localNormal = Cross(localAxis, m_Anchor);
    OrthoNormalize(&localAxis, &localNormal);
    const Transform& transform = *GetTransformOf(GetGameObject());
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(localNormal);
}

// Expresses one world-space frame in the space of each body, slot 0 for the own body and slot 1
// for the connected one. Without a connected body slot 1 keeps world values: for an unrotated body
// at (0, 2, 0) and a world anchor of (0, 3, 0), slot 0 gets (0, 1, 0) and slot 1 gets (0, 3, 0).
void Joint::SetupJointFrames(PhysicsJointDescription& description, int flags) const
{
    Vector3f anchor, axis, normal;
    CalculateGlobalHingeSpace(anchor, axis, normal);
    const Transform* transforms[2] = {GetTransformOf(GetGameObject()), nullptr};
    Rigidbody* connected = m_ConnectedBody;
    if (connected != nullptr && connected->GetGameObjectPtr() != nullptr)
        transforms[1] = GetTransformOf(connected->GetGameObject());
    for (int slot = 0; slot < 2; ++slot)
    {
        const Transform* transform = transforms[slot];
        if (transform == nullptr)
        {
            if ((flags & kAnchorFrames) != 0)
                description.localAnchor[slot] = anchor;
            if ((flags & kAxisFrames) != 0)
            {
                description.localAxis[slot] = axis;
                description.localNormal[slot] = normal;
            }
            continue;
        }
        // Rotation only: the transform's scale is not divided out of the anchor.
        if ((flags & kAnchorFrames) != 0)
            description.localAnchor[slot] = transform->InverseTransformDirection(anchor - transform->GetPosition());
        if ((flags & kAxisFrames) != 0)
        {
            description.localAxis[slot] = transform->InverseTransformDirection(axis);
            description.localNormal[slot] = transform->InverseTransformDirection(normal);
        }
    }
}

bool Joint::SetupJointDesc(PhysicsJointDescription& description, int ownIndex)
{
    description.maxForce = KitLimit(m_BreakForce);
    description.maxTorque = KitLimit(m_BreakTorque);
    description.userData = this;
    Rigidbody* own = GetComponent<Rigidbody>(GetGameObject());
    if (own == nullptr)
    {
        ErrorStringObject(("Joint on '" + std::string(GetGameObject().GetName()) + "' needs a Rigidbody on the same game object").c_str(),
                          GetInstanceID());
        ReleaseKitJoint();
        return false;
    }
    // The frames are worked out from the transforms, so the actor must exist and stand at its
    // transform's pose before the joint is made.
    own->CreateActor(true);
    own->SetPoseFromTransform();
    const int other = 1 - ownIndex;
    bool changed = description.actor[ownIndex] != own->GetActor();
    description.actor[ownIndex] = own->GetActor();
    PhysicsActor* connectedActor = nullptr;
    Rigidbody* connected = m_ConnectedBody;
    // An inactive connected body counts as none here, which leaves the other actor null.
    if (connected != nullptr && connected->IsActive())
    {
        connected->CreateActor(true);
        connected->SetPoseFromTransform();
        connectedActor = connected->GetActor();
    }
    changed = changed || description.actor[other] != connectedActor;
    description.actor[other] = connectedActor;
    // A live joint is kept only while it still links the same two actors; otherwise it is released
    // here and LoadOrCreate makes a new one.
    if (changed)
        ReleaseKitJoint();
    // A joint that is kept also keeps its saved frames. Working them out again from the present
    // poses would make wherever the bodies have moved to the new rest position.
    if (!m_FramesSet || m_Joint == nullptr)
    {
        SetupJointFrames(description, kAxisFrames | kAnchorFrames);
        m_FramesSet = true;
    }
    return true;
}

// On false the description is untouched and the caller goes on with its own starting values.
bool Joint::SaveLiveDesc(PhysicsJointDescription& description) const
{
    if (m_Joint == nullptr || m_Joint->GetState() != kPhysicsJointSimulating)
        return false;
    m_Joint->SaveToDesc(description);
    return true;
}

void Joint::LoadOrCreate(const PhysicsJointDescription& description)
{
    if (m_Joint != nullptr)
    {
        m_Joint->LoadFromDesc(description);
        return;
    }
    // Without a scene m_Joint stays null, which is why its users test it first.
    if (PhysicsScene* scene = GetPhysicsScene())
        m_Joint = scene->CreateJoint(description);
}

template<class TransferFunction>
void Joint::TransferJointHead(TransferFunction& transfer, bool anchor, bool axis)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    if (anchor)
        TransferVector3(transfer, m_Anchor, "m_Anchor");
    if (axis)
        TransferVector3(transfer, m_Axis, "m_Axis");
}

template<class TransferFunction>
void Joint::TransferJointTail(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
}

// The two template bodies are defined in this source file, so they are instantiated here for each
// transfer type the derived joints use from theirs.
#define VEZER_JOINT_TRANSFER(TransferType)                                                                                             \
    template void Joint::TransferJointHead(TransferType& transfer, bool anchor, bool axis);                                         \
    template void Joint::TransferJointTail(TransferType& transfer);
VEZER_JOINT_TRANSFER(BinaryWriteTransfer)
VEZER_JOINT_TRANSFER(BinaryReadTransfer)
VEZER_JOINT_TRANSFER(PPtrRemapTransfer)
VEZER_JOINT_TRANSFER(TypeTreeTransfer)
#undef VEZER_JOINT_TRANSFER

void RegisterJointClassID()
{
    RegisterClassCallbacks(Joint::kClassID, [] { RegisterEngineClass<Joint>(); }, nullptr, nullptr, nullptr);
}
