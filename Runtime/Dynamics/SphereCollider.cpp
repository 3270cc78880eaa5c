/*
 * Keeps a sphere shape in the physics kit in step with a stored local radius and centre.
 * CreateShape builds the shape from the scaled radius; after that SetRadius, SetCenter and
 * ScaleChanged push changes into it, and while m_Shape is null they leave the kit alone. Loading
 * writes the fields directly, so AwakeAfterLoad sends them through the setters once more.
 */
#include "Runtime/Dynamics/SphereCollider.h"

#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>
#include <cmath>

void SphereCollider::Reset()
{
    Collider::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        const Vector3f e = bounds.GetExtent();
        // The largest half-extent wins: a box with half-extents (1, 2, 0.5) gives radius 2, which
        // reaches its faces but not its corners.
        SetRadius(std::max(std::max(e.x, e.y), e.z));
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
}

void SphereCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // The setters have no early return for equal values, so passing the fields back to
        // themselves still updates the live shape.
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::AwakeAfterLoad(mode);
}

IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)

template<class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    TransferVector3(transfer, m_Center, "m_Center");
}

template void SphereCollider::Transfer(BinaryWriteTransfer& transfer);
template void SphereCollider::Transfer(BinaryReadTransfer& transfer);
template void SphereCollider::Transfer(PPtrRemapTransfer& transfer);
template void SphereCollider::Transfer(TypeTreeTransfer& transfer);

float SphereCollider::GetScaledRadius() const
{
    // Abs lets a mirrored axis count by its size: radius 0.5 under scale (1, -3, 2) gives 1.5. The
    // floor below keeps a zero scale from giving a zero radius.
    const Vector3f s = Abs(LossyScale());
    return std::max(1e-5f, std::fabs(m_Radius * std::max(std::max(s.x, s.y), s.z)));
}

void SphereCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    ReleaseShape();
    PhysicsShapeDescription description;
    description.type = kPhysicsShapeSphere;
    description.radius = GetScaledRadius();
    FinalizeCreate(description, true, ignoreRigidbody);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetRadius(GetScaledRadius());
}

bool SphereCollider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    return RelativePose(body, own.TransformPoint(m_Center), own.GetRotation(), out);
}

void SphereCollider::SetStaticPose()
{
    if (m_Shape != nullptr)
        SetStaticPoseAt(m_Center, GetTransformOf(GetGameObject())->GetRotation());
}

AABB SphereCollider::GetBounds() const
{
    // Without a shape the base class answers. With one, the world box is worked out from the
    // fields, not asked of the shape.
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float r = GetScaledRadius();
    return AABB(GetTransformOf(GetGameObject())->TransformPoint(m_Center), Vector3f(r, r, r));
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    // Runs after the shape has its new size, so the refresh sees the new radius.
    RefreshAttachedRigidbodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kShapeOffsetChanged | 3u);
}

void RegisterSphereColliderClassID()
{
    RegisterClassCallbacks(SphereCollider::kClassID, [] { RegisterEngineClass<SphereCollider>(); }, nullptr, nullptr, nullptr);
}
