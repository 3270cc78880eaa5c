/*
 * Builds a kit cloth from the mesh and the stored settings and keeps the two in step. Create
 * always starts from Cleanup and makes a new cloth; the setters store a checked value, then update
 * the live cloth or rebuild it where the change calls for that. Each fixed step looks for tearing
 * and marks the renderer's bounds dirty, and the renderer reads the result through the cloth
 * arrays. Pins, pressure and pausing are applied to the kit cloth, so Create has to set them up
 * again.
 */
#include "Runtime/Dynamics/InteractiveCloth.h"

#include "External/Physics/PhysicsSoftCloth.h"
#include "Runtime/Camera/ClothRenderer.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr float kWakeCounter = 0.39999998f;
} // namespace

template<class TransferFunction>
void ClothAttachment::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Collider, "m_Collider");
    transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
    transfer.Transfer(m_Tearable, "m_Tearable");
    // Pads after the two bools, so each element of the attachment array ends aligned.
    transfer.Align();
}

InteractiveCloth::~InteractiveCloth() = default;

IMPLEMENT_OBJECT_SERIALIZE(InteractiveCloth)

template<class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    TransferClothPart(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

template void InteractiveCloth::Transfer(BinaryWriteTransfer& transfer);
template void InteractiveCloth::Transfer(BinaryReadTransfer& transfer);
template void InteractiveCloth::Transfer(PPtrRemapTransfer& transfer);
template void InteractiveCloth::Transfer(TypeTreeTransfer& transfer);

// Repeats the defaults of the member initialisers, so the two have to be changed together. The
// mesh and the attached colliders are left as they are.
void InteractiveCloth::Reset()
{
    Cloth::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_TearFactor = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

void InteractiveCloth::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
    {
        // Loading writes the fields without touching the kit cloth, so a changed mesh is noticed
        // by its ID here.
        if (m_Mesh.GetInstanceID() != m_BuiltMesh)
            Create();
        // Each setter is given its own field, which puts a loaded value through the range check
        // and on to the cloth. The value counts as changed, and marks the cloth for waking, only
        // if the check alters it.
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Cloth::AwakeAfterLoad(mode);
}

void InteractiveCloth::AddToManager() { GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1); }

void InteractiveCloth::RemoveFromManager() { m_FixedUpdateNode.RemoveFromList(); }

void InteractiveCloth::FixedUpdate()
{
    Cloth::FixedUpdate();
    if (m_Cloth == nullptr)
        return;
    CheckTearing();
    // The cloth moves this step: its renderer takes its bounds from it again.
    if (GameObject* gameObject = GetGameObjectPtr())
        if (auto* renderer = dynamic_cast<ClothRenderer*>(GetComponentExact(*gameObject, kClassClothRenderer)))
        {
            renderer->SetClothBoundsDirty();
            renderer->SetBoundsDirty();
        }
}

// A tear splits vertices, so more simulated vertices than the mesh had means the cloth is torn:
// 100 in the mesh and 103 simulated, for example. Pressure is then switched off, and m_IsTeared
// stays set until Create clears it, even after UpdateClothArrays has put the simulated count back
// to 0.
void InteractiveCloth::CheckTearing()
{
    if (m_NumVertices < m_NumSimulatedVertices && m_Cloth != nullptr)
    {
        m_IsTeared = true;
        SetKitFlag(kPhysicsClothPressure, false);
    }
}

void InteractiveCloth::UpdateRenderData()
{
    CheckTearing();
    Cloth::UpdateRenderData();
}

void InteractiveCloth::PauseSimulation()
{
    Cloth::PauseSimulation();
    // Both flags go together: the static flag holds the cloth still, the other takes it out of
    // collision. ResumeSimulation must clear the same pair.
    SetKitFlag(kPhysicsClothStatic | kPhysicsClothDisableCollision, true);
}

void InteractiveCloth::ResumeSimulation()
{
    Cloth::ResumeSimulation();
    SetKitFlag(kPhysicsClothStatic | kPhysicsClothDisableCollision, false);
}

// Raises waitingResults only while there are simulated vertices to fetch. UpdateClothArrays
// fetches them and clears both the count and the flag, so further calls leave the flag down until
// the count is set again.
ClothMeshArrays& InteractiveCloth::GetClothArrays()
{
    if (m_Cloth != nullptr && m_NumSimulatedVertices != 0)
        m_Render.waitingResults = 1;
    return m_Render;
}

void InteractiveCloth::UpdateClothArrays()
{
    UpdateRenderData();
    m_NumSimulatedVertices = 0;
    m_Render.waitingResults = 0;
}

bool InteractiveCloth::Create()
{
    Cleanup();
    // Recorded before the steps that can fail, so SetMesh and AwakeAfterLoad compare with the mesh
    // last tried, not the one last built.
    m_BuiltMesh = m_Mesh.GetInstanceID();
    if (m_Mesh.Get() == nullptr)
        return false;
    m_IsTeared = false;
    if (!SetupMeshData(true, false, m_TearFactor > 0.0f ? 2 : 1))
        return false;
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    PhysicsClothDescription description;
    FillClothDesc(description, true);
    // The kit is given a small positive density in place of 0; SetDensity compares against the
    // same substitute.
    description.density = m_Density > 0.0f ? m_Density : 1e-6f;
    description.pressure = m_Pressure;
    description.friction = m_Friction;
    // The stored factor counts from 0 and the kit's from 1, so 0.5 is passed as 1.5. At 0 the
    // field is left alone and the tearable flag stays clear.
    if (m_TearFactor > 0.0f)
        description.tearFactor = m_TearFactor + 1.0f;
    description.collisionResponseCoefficient = m_CollisionResponse;
    description.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    description.attachmentResponseCoefficient = m_AttachmentResponse;
    // Added to the flags FillClothDesc has already set, which a plain assignment would lose.
    description.flags |= (m_Pressure > 0.0f ? kPhysicsClothPressure : 0u) | (m_CollisionResponse > 0.0f ? kPhysicsClothCollisionTwoWay : 0u) |
                         (m_TearFactor > 0.0f ? kPhysicsClothTearable : 0u);
    m_Cloth = PhysicsSoftCloth::Create(*scene, description);
    if (!TookDescription(m_Cloth != nullptr))
        return false;
    // Pins need the finished cloth, since AttachToCollider does nothing while m_Cloth is null. It
    // takes tearable before two-way, the reverse of the order in ClothAttachment.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
    // The pause flags belong to the kit cloth, so a cloth rebuilt while paused needs them set
    // again.
    if (m_PauseCount != 0)
        PauseSimulation();
    return true;
}

// An inactive cloth only remembers the mesh, and the comparison is with the mesh of the last
// Create rather than with m_Mesh.
void InteractiveCloth::SetMesh(PPtr<Mesh> mesh)
{
    if (mesh.GetInstanceID() == m_BuiltMesh)
        return;
    m_Mesh = mesh;
    if (IsActive())
        Create();
}

// Marks the cloth for waking only on a real change but passes the value on regardless, because
// AwakeAfterLoad calls this with the field's own value and relies on it reaching the cloth.
void InteractiveCloth::SetFriction(float value)
{
    value = CheckRange(value, 0.0f, false, true);
    if (value != m_Friction)
    {
        m_Friction = value;
        MarkNeedsWake();
    }
    if (m_Cloth != nullptr)
        m_Cloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = CheckRange(value, 0.0f, true, false);
    if (value != m_Density)
    {
        m_Density = value;
        MarkNeedsWake();
    }
    // Density is changed by a rebuild. Without the substitute, a stored 0 would differ from the
    // 1e-6 the cloth was built with and rebuild it on each call.
    if (m_Cloth != nullptr && (m_Density > 0.0f ? m_Density : 1e-6f) != m_Cloth->GetDensity())
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    value = CheckRange(value, 0.0f, false, false);
    if (value != m_Pressure)
    {
        m_Pressure = value;
        MarkNeedsWake();
    }
    if (m_Cloth == nullptr)
        return;
    // A torn cloth stores the new pressure but keeps the flag off, so GetPressure can return 0.8
    // while nothing is inflated.
    const bool on = value > 0.0f && !m_IsTeared;
    if (on)
        m_Cloth->SetPressure(value);
    SetKitFlag(kPhysicsClothPressure, on);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = CheckRange(value, 0.0f, false, false);
    if (value != m_CollisionResponse)
    {
        m_CollisionResponse = value;
        MarkNeedsWake();
    }
    if (m_Cloth == nullptr)
        return;
    if (value > 0.0f)
        m_Cloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(kPhysicsClothCollisionTwoWay, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = CheckRange(value, 0.0f, false, false);
    if (value != m_TearFactor)
    {
        m_TearFactor = value;
        MarkNeedsWake();
    }
    if (m_Cloth == nullptr)
        return;
    // Crossing 0 in either direction needs a rebuild because the tearable flag is chosen in
    // Create: 0 to 0.5 rebuilds, while 0.5 to 0.8 just passes 1.8 to the live cloth.
    if ((value > 0.0f) != ((m_Cloth->GetFlags() & kPhysicsClothTearable) != 0))
        Create();
    else if (value > 0.0f)
        m_Cloth->SetTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = CheckRange(value, 0.0f, false, false);
    if (value != m_AttachmentTearFactor)
    {
        m_AttachmentTearFactor = value;
        MarkNeedsWake();
    }
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->SetAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = CheckRange(value, 0.0f, false, true);
    if (value != m_AttachmentResponse)
    {
        m_AttachmentResponse = value;
        MarkNeedsWake();
    }
    if (m_Cloth != nullptr)
        m_Cloth->SetAttachmentResponseCoefficient(value);
}

// Pins the live cloth only. m_AttachedColliders is not changed, so a later Create pins just the
// colliders in that list.
void InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay)
{
    if (collider == nullptr || m_Cloth == nullptr)
        return;
    PhysicsShape* shape = collider->CreateShapeIfNeeded();
    if (shape == nullptr)
        return;
    m_Cloth->AttachToShape(*shape, (twoWay ? kPhysicsClothAttachmentTwoWay : 0u) | (tearable ? kPhysicsClothAttachmentTearable : 0u));
    MarkNeedsWake();
}

void InteractiveCloth::DetachFromCollider(Collider* collider)
{
    // Unlike attaching, this never creates a shape: a collider without one has nothing to let go
    // of.
    if (collider == nullptr || !collider->IsActive() || m_Cloth == nullptr || collider->GetShape() == nullptr)
        return;
    m_Cloth->DetachFromShape(*collider->GetShape());
    MarkNeedsWake();
}

void InteractiveCloth::AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode)
{
    if (m_Cloth == nullptr)
        return;
    // Woken before the force is added, unless the cloth is paused by itself; the force is passed
    // on in both cases.
    if (!m_PausedBySelf)
        m_Cloth->WakeUp(kWakeCounter);
    m_Cloth->AddDirectedForceAtPos(position, force, radius, mode);
}

void RegisterInteractiveClothClassID()
{
    RegisterClassCallbacks(InteractiveCloth::kClassID, [] { RegisterEngineClass<InteractiveCloth>(); }, nullptr, nullptr, nullptr);
}
