/*
 * Keeps a physics capsule in step with the collider's radius, height, axis and centre. The kit's
 * shape is described by a radius and the length of its straight part along local y, so the scaled
 * getters convert the dimensions and GetShapeRotation turns y onto the chosen axis. Setters store
 * their value and then update the shape if it exists. CreateShape builds one from the same
 * getters.
 */
#include "Runtime/Dynamics/CapsuleCollider.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

void CapsuleCollider::Reset()
{
    Collider::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        const Vector3f e = bounds.GetExtent();
        // Extent (0.5, 1, 0.3) gives radius 0.5 and height 2. The radius is set before the height
        // because SetHeight subtracts the radius from the length it gives the shape.
        SetRadius(std::max(e.x, e.z));
        SetHeight(2.0f * e.y);
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
}

void CapsuleCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading fills the members directly, so a shape that already exists is brought up to date
    // here.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kShapeOffsetChanged);
    }
    Collider::AwakeAfterLoad(mode);
}

IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)

template<class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Direction, "m_Direction");
    TransferVector3(transfer, m_Center, "m_Center");
    // Checked only when reading. A value such as 5 is reported and replaced by the y axis.
    if constexpr (TransferFunction::IsReading())
        if (m_Direction < 0 || m_Direction > 2)
        {
            ErrorStringObject(Format("m_Direction %d is not an axis (0 x, 1 y, 2 z); 1 is used", m_Direction).c_str(), GetInstanceID());
            m_Direction = 1;
        }
}

template void CapsuleCollider::Transfer(BinaryWriteTransfer& transfer);
template void CapsuleCollider::Transfer(BinaryReadTransfer& transfer);
template void CapsuleCollider::Transfer(PPtrRemapTransfer& transfer);
template void CapsuleCollider::Transfer(TypeTreeTransfer& transfer);

float CapsuleCollider::GetScaledRadius() const
{
    const Vector3f s = LossyScale();
    // Radius 0.5 under scale (2, 1, -3) gives 1.5. The lower limit keeps the radius above zero
    // when the scale or radius is 0.
    return std::max(1e-5f, m_Radius * std::max(std::fabs(s.x), std::fabs(s.z)));
}

float CapsuleCollider::GetScaledHeight() const
{
    const Vector3f s = LossyScale();
    const float side = std::max(std::fabs(s.x), std::fabs(s.z));
    // The length between the cap centres: height 2 and radius 0.5 at scale 1 leave 1. Height 1
    // with radius 0.5 would leave 0, so the limit of 1e-5 applies and the capsule is practically a
    // sphere.
    return std::max(1e-5f, std::max(1e-5f, std::fabs(s.y * m_Height)) - 2.0f * m_Radius * side);
}

Quaternionf CapsuleCollider::GetShapeRotation(const Transform& transform) const
{
    Quaternionf turn;
    switch (m_Direction)
    {
    case 0:
        // A quarter turn about z, which lays the y axis along x.
        turn = Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f);
        break;
    case 2:
        // A quarter turn about x, which lays the y axis along z.
        turn = Quaternionf(0.70710677f, 0.0f, 0.0f, 0.70710677f);
        break;
    case 1:
        turn = Quaternionf::identity();
        break;
    default:
        // A half turn about x, so the capsule still lies along y, only upside down.
        turn = Quaternionf(1.0f, 0.0f, 0.0f, -4.371139e-8f);
        break;
    }
    // The axis turn is applied first, in local space, and the transform's rotation after it.
    return transform.GetRotation() * turn;
}

void CapsuleCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    ReleaseShape();
    PhysicsShapeDescription description;
    description.type = kPhysicsShapeCapsule;
    description.radius = GetScaledRadius();
    description.height = GetScaledHeight();
    FinalizeCreate(description, true, ignoreRigidbody);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    m_Shape->SetHeight(GetScaledHeight());
}

bool CapsuleCollider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    return RelativePose(body, own.TransformPoint(m_Center), GetShapeRotation(own), out);
}

void CapsuleCollider::SetStaticPose()
{
    if (m_Shape != nullptr)
        SetStaticPoseAt(m_Center, GetShapeRotation(*GetTransformOf(GetGameObject())));
}

AABB CapsuleCollider::GetBounds() const
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const Transform& transform = *GetTransformOf(GetGameObject());
    const Vector3f centre = transform.TransformPoint(m_Center);
    // Half the straight part, as a rotated vector. Its absolute value plus the radius on each axis
    // gives the half size: upright with length 1 and radius 0.5, that is (0.5, 1, 0.5).
    const Vector3f axis = RotateVectorByQuat(GetShapeRotation(transform), Vector3f(0.0f, GetScaledHeight() * 0.5f, 0.0f));
    const float r = GetScaledRadius();
    return AABB(centre, Abs(axis) + Vector3f(r, r, r));
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    RefreshAttachedRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetHeight(GetScaledHeight());
    RefreshAttachedRigidbodyMass();
}

void CapsuleCollider::SetDirection(int direction)
{
    // The scaled radius and height do not depend on the direction, so only the shape's pose has to
    // follow.
    m_Direction = direction;
    TransformChanged(kShapeOffsetChanged);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kShapeOffsetChanged | 3u);
}

void RegisterCapsuleColliderClassID()
{
    RegisterClassCallbacks(CapsuleCollider::kClassID, [] { RegisterEngineClass<CapsuleCollider>(); }, nullptr, nullptr, nullptr);
}
