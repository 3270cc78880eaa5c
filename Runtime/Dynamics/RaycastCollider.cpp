/*
 * Turns a length and a centre into a thin swept capsule hanging below the centre, and keeps the
 * shape in step with both values and the transform's scale. CreateShape builds it from the current
 * values; the setters, ScaleChanged and the pose methods then adjust it in place. The pose is
 * given at the capsule's middle, which depends on the length, so a new length also means a new
 * pose.
 */
#include "Runtime/Dynamics/RaycastCollider.h"

#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTriggerRadius = 0.05f;
constexpr float kSolidRadius = 1e-5f;
} // namespace

void RaycastCollider::Reset()
{
    Collider::Reset();
    m_Length = 1.0f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void RaycastCollider::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        // The extent is half the height, so the capsule reaches from the centre to the bottom of
        // the bounds: centre y 1 and extent y 1 give a run from 1 down to 0.
        SetLength(bounds.GetExtent().y);
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetLength(1.0f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
}

void RaycastCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The values are already in the fields, so the setters assign nothing here; they are called to
    // push height and pose to a shape made before the load.
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Collider::AwakeAfterLoad(mode);
}

IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)

template<class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.Align();
    TransferVector3(transfer, m_Center, "m_Center", 0x800);
    transfer.Transfer(m_Length, "m_Length", 0x800);
}

template void RaycastCollider::Transfer(BinaryWriteTransfer& transfer);
template void RaycastCollider::Transfer(BinaryReadTransfer& transfer);
template void RaycastCollider::Transfer(PPtrRemapTransfer& transfer);
template void RaycastCollider::Transfer(TypeTreeTransfer& transfer);

float RaycastCollider::GetScaledHeight() const { return std::max(1e-5f, std::fabs(m_Length * LossyScale().y)); }

Quaternionf RaycastCollider::GetShapeRotation(const Transform& transform) const
{
    // A half turn about x, in single precision: the capsule's own y then runs down the object's -Y.
    return transform.GetRotation() * Quaternionf(1.0f, 0.0f, 0.0f, -4.371139e-8f);
}

void RaycastCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    ReleaseShape();
    PhysicsShapeDescription description;
    description.type = kPhysicsShapeCapsule;
    // The radius is chosen when the shape is made and is not scaled.
    description.radius = GetIsTrigger() ? kTriggerRadius : kSolidRadius;
    description.height = GetScaledHeight();
    description.capsuleFlags = kPhysicsCapsuleSwept;
    FinalizeCreate(description, true, ignoreRigidbody);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetScaledHeight());
}

bool RaycastCollider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    return RelativePose(body, own.TransformPoint(GetLocalMiddle()), GetShapeRotation(own), out);
}

void RaycastCollider::SetStaticPose()
{
    if (m_Shape != nullptr)
        SetStaticPoseAt(GetLocalMiddle(), GetShapeRotation(*GetTransformOf(GetGameObject())));
}

void RaycastCollider::SetLength(float length)
{
    // Only the assignment depends on a change; the shape is refreshed even for an equal length,
    // which AwakeAfterLoad relies on.
    if (m_Length != length)
        m_Length = length;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetHeight(GetScaledHeight());
    // The middle moves with the length.
    TransformChanged(kShapeOffsetChanged | 3u);
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    if (m_Center != center)
        m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kShapeOffsetChanged | 3u);
}

void RegisterRaycastColliderClassID()
{
    RegisterClassCallbacks(RaycastCollider::kClassID, [] { RegisterEngineClass<RaycastCollider>(); }, nullptr, nullptr, nullptr);
}
