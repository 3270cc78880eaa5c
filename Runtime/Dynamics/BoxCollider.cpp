/*
 * Keeps a physics box in step with the collider's size, centre and transform scale. The setters
 * store their value first and then push it to the shape if there is one; otherwise it waits for
 * CreateShape. Creation, scale changes and resizing all take their dimensions from
 * GetScaledHalfExtents, so they agree.
 */
#include "Runtime/Dynamics/BoxCollider.h"

#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

void BoxCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

void BoxCollider::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        // The extent is half the box, so (0.5, 1, 0.5) becomes size (1, 2, 1).
        SetSize(bounds.GetExtent() * 2.0f);
        SetCenter(bounds.GetCenter());
    }
    else
    {
        SetSize(Vector3f(1.0f, 1.0f, 1.0f));
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
    }
}

void BoxCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading writes the members directly, so an existing shape has to be given the values again
    // through the setters.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::AwakeAfterLoad(mode);
}

IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)

template<class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.SetVersion(2);
    TransferVector3(transfer, m_Size, "m_Size", 0x800);
    TransferVector3(transfer, m_Center, "m_Center");
}

template void BoxCollider::Transfer(BinaryWriteTransfer& transfer);
template void BoxCollider::Transfer(BinaryReadTransfer& transfer);
template void BoxCollider::Transfer(PPtrRemapTransfer& transfer);
template void BoxCollider::Transfer(TypeTreeTransfer& transfer);

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    // Abs keeps mirrored scales positive: size 2 under scale -3 gives 3.
    return Abs(Scale(m_Size, LossyScale()) * 0.5f);
}

void BoxCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    ReleaseShape();
    PhysicsShapeDescription description;
    description.type = kPhysicsShapeBox;
    description.dimensions = GetScaledHalfExtents();
    FinalizeCreate(description, true, ignoreRigidbody);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetDimensions(GetScaledHalfExtents());
}

bool BoxCollider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    return RelativePose(body, own.TransformPoint(m_Center), own.GetRotation(), out);
}

void BoxCollider::SetStaticPose()
{
    if (m_Shape != nullptr)
        SetStaticPoseAt(m_Center, GetTransformOf(GetGameObject())->GetRotation());
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (m_Size != size)
        m_Size = size;
    // The shape is updated even when the size did not change, because AwakeAfterLoad passes m_Size
    // itself.
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(GetScaledHalfExtents());
    RefreshAttachedRigidbodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre alters the shape's pose but not its dimensions, so it is handled as a transform
    // change.
    if (m_Shape != nullptr)
        TransformChanged(kShapeOffsetChanged | 3u);
}

void RegisterBoxColliderClassID()
{
    RegisterClassCallbacks(BoxCollider::kClassID, [] { RegisterEngineClass<BoxCollider>(); }, nullptr, nullptr, nullptr);
}
