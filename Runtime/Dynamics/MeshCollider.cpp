/*
 * Builds, re-attaches and frees the kit shape of a mesh collider. Setters, loading and transform
 * changes lead to CreateShape when a rebuild is due; it picks a shared or private kit mesh, joins
 * the mesh's user list and lets BuildShapeOnMesh describe the shape. m_SharedMesh tells the
 * release path whether the kit mesh in use may be freed, so an old shape has to be released before
 * a build sets the flag anew. m_BuiltMesh holds the instance ID of the mesh last tried.
 */
#include "Runtime/Dynamics/MeshCollider.h"

#include "External/Physics/PhysicsKit.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
void OnMeshDeleted(Object* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->ReleaseShape(); }
} // namespace

MeshCollider::MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode), m_MeshUserNode(this) {}

// Has to happen here: once the base destructor runs, a virtual call no longer reaches this class's
// ReleaseShape, and a private kit mesh would stay behind.
MeshCollider::~MeshCollider() { ReleaseShape(); }

IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)

template<class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions", 0x800);
    transfer.Transfer(m_Convex, "m_Convex", 0x800);
    // Pads after the two one-byte flags so that the mesh reference starts on a 4-byte boundary, on
    // reading as on writing.
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
}

template void MeshCollider::Transfer(BinaryWriteTransfer& transfer);
template void MeshCollider::Transfer(BinaryReadTransfer& transfer);
template void MeshCollider::Transfer(PPtrRemapTransfer& transfer);
template void MeshCollider::Transfer(TypeTreeTransfer& transfer);

void MeshCollider::RebuildIfBuildable()
{
    // An inactive or disabled collider only keeps its new settings; they take effect at the next
    // build.
    if (IsActiveAndEnabled())
        CreateShape(nullptr);
}

void MeshCollider::Reset()
{
    Collider::Reset();
    if (GameObject* gameObject = GetGameObjectPtr())
        if (auto* filter = static_cast<MeshFilter*>(GetComponentDerived(*gameObject, kClassMeshFilter)); filter != nullptr && m_Mesh.GetInstanceID() == 0)
        {
            const PPtr<Mesh> mesh = filter->GetSharedMesh();
            if (!(mesh == m_Mesh))
            {
                m_Mesh = mesh;
                RebuildIfBuildable();
            }
        }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

void MeshCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, past the setters, so the live shape is compared with
    // them: a triangle shape with m_Convex now true is built again.
    if (m_Shape != nullptr && (m_Shape->GetType() == kPhysicsShapeConvex) != m_Convex)
        CreateShape(nullptr);
    if (m_Shape != nullptr && ((m_Shape->GetMeshFlags() & kPhysicsMeshSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
        CreateShape(nullptr);
    // m_Mesh may have changed in loading too. The call compares it with m_BuiltMesh, not with
    // m_Mesh itself, so a newly loaded reference still leads to a build.
    SetSharedMesh(m_Mesh);
    Collider::AwakeAfterLoad(mode);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    if (mesh.GetInstanceID() == m_BuiltMesh)
        return;
    m_Mesh = mesh;
    RebuildIfBuildable();
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    // Without a shape the flag just waits for the next build. With one, the old shape is still of
    // the other kind at this point, which is why the release path asks the shape and not m_Convex.
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

void MeshCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    // Comes before m_SharedMesh is set below, as the release reads the old value to decide whether
    // to free the old kit mesh.
    if (m_Shape != nullptr)
        ReleaseShape();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_BuiltMesh = 0;
        return;
    }
    // Noted before the checks below, so a mesh that yields no shape also counts as the one last
    // tried.
    m_BuiltMesh = mesh->GetInstanceID();
    if (MeshGetVertexCount(*mesh) == 0 || MeshGetPrimitiveCount(*mesh) == 0)
        return;
    Matrix4x4f scale;
    const uint32_t scaleKind = GetTransformOf(GetGameObject())->CalculateScaleMatrix(scale);
    void* kitMesh = nullptr;
    // The shared version is cooked without scale and only fits an unscaled transform and an
    // unchanged mesh. Anything else gets a copy with the scale baked in.
    if (scaleKind != 0 || mesh->m_CollisionMesh.IsDirty())
    {
        m_SharedMesh = false;
        kitMesh = CookCollisionMesh(*mesh, m_Convex, scale, int(scaleKind));
    }
    else
    {
        m_SharedMesh = true;
        kitMesh = m_Convex ? static_cast<void*>(MeshGetSharedConvexMesh(*mesh)) : static_cast<void*>(MeshGetSharedTriangleMesh(*mesh));
    }
    if (kitMesh == nullptr)
        return;
    // The node can still be in a list here: a build the kit refused leaves it registered with no
    // shape, and then the release above was skipped.
    m_MeshUserNode.RemoveFromList();
    mesh->m_Users.PushBack(m_MeshUserNode);
    BuildShapeOnMesh(kitMesh, ignoreRigidbody);
    if (m_Shape == nullptr && !m_SharedMesh)
    {
        // The kit refused the shape: the private copy has no owner.
        if (PhysicsKit* kit = GetPhysicsKit())
        {
            if (m_Convex)
                kit->ReleaseConvexMesh(static_cast<PhysicsConvexMesh*>(kitMesh));
            else
                kit->ReleaseTriangleMesh(static_cast<PhysicsTriangleMesh*>(kitMesh));
        }
    }
}

void MeshCollider::BuildShapeOnMesh(void* kitMesh, Rigidbody* ignoreRigidbody)
{
    PhysicsShapeDescription description;
    if (m_Convex)
    {
        description.type = kPhysicsShapeConvex;
        description.convexMesh = static_cast<PhysicsConvexMesh*>(kitMesh);
    }
    else
    {
        description.type = kPhysicsShapeMesh;
        description.triangleMesh = static_cast<PhysicsTriangleMesh*>(kitMesh);
    }
    if (m_SmoothSphereCollisions)
        description.meshFlags |= kPhysicsMeshSmoothSphereCollisions;
    // m_Shape stays null when the kit refuses the description; CreateShape checks for that
    // afterwards.
    FinalizeCreate(description, true, ignoreRigidbody);
}

void* MeshCollider::ShapeKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    return m_Shape->GetType() == kPhysicsShapeConvex ? static_cast<void*>(m_Shape->GetConvexMesh()) : static_cast<void*>(m_Shape->GetTriangleMesh());
}

void MeshCollider::ReleaseShapeAndPrivateMesh()
{
    if (m_Shape == nullptr)
        return;
    // Kind and kit mesh are read first because the shape is gone after the base release, and the
    // mesh is freed last because the shape uses it until then.
    const bool convex = m_Shape->GetType() == kPhysicsShapeConvex;
    void* kitMesh = ShapeKitMesh();
    Collider::ReleaseShape();
    if (m_SharedMesh)
        return;
    if (PhysicsKit* kit = GetPhysicsKit())
    {
        if (convex)
            kit->ReleaseConvexMesh(static_cast<PhysicsConvexMesh*>(kitMesh));
        else
            kit->ReleaseTriangleMesh(static_cast<PhysicsTriangleMesh*>(kitMesh));
    }
}

void MeshCollider::ReleaseShape()
{
    m_MeshUserNode.RemoveFromList();
    ReleaseShapeAndPrivateMesh();
}

void MeshCollider::RecreateShape()
{
    if (m_Shape == nullptr)
        return;
    void* kitMesh = ShapeKitMesh();
    const bool convex = m_Shape->GetType() == kPhysicsShapeConvex;
    // Only the base release: the kit mesh and the place in the mesh's user list are kept for the
    // new shape.
    Collider::ReleaseShape();
    // The kind of the kit mesh held decides the shape, whatever m_Convex says until the next build.
    const bool wanted = m_Convex;
    m_Convex = convex;
    BuildShapeOnMesh(kitMesh, nullptr);
    m_Convex = wanted;
}

void MeshCollider::TransformChanged(uint32_t flags)
{
    Collider::TransformChanged(flags);
    if (m_Shape == nullptr)
    {
        // A collider that could not be built tries again on every change.
        RebuildIfBuildable();
        return;
    }
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        // The shape hangs on the body's actor, so its pose is kept relative to the body and
        // changes only when the collider moves against it.
        PhysicsPose local;
        if (GetRelativeToBodyPose(*GetTransformOf(GetGameObject()), *GetTransformOf(body->GetGameObject()), local))
            m_Shape->SetLocalPose(local);
        // A collider on the body's own object moves with it and leaves the mass distribution
        // alone, unless the scale changed (bit 8).
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (flags & 8u) != 0)
            RefreshAttachedRigidbodyMass();
    }
    else
        SetStaticPose();
    if (flags & 8u)
        ScaleChanged();
}

void RegisterMeshColliderClassID()
{
    RegisterClassCallbacks(MeshCollider::kClassID, [] { RegisterEngineClass<MeshCollider>(); },
                           [] { RegisterMessageHandler(MeshCollider::kClassID, kOnDidModifyMeshDelete, &OnMeshDeleted, kMessageParamNone); }, nullptr,
                           nullptr);
}
