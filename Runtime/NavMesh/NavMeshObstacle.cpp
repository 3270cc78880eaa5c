/*
 * Mirrors a component's position, shape and velocity into an obstacle slot of the crowd.
 * AddToManager obtains the slot, and from then on transform messages, the setters and
 * AwakeAfterLoad push changes through it. The slot number is the shared state: while it is -1 the
 * setters still store their values, but nothing is sent. RemoveFromManager gives the slot back.
 */
#include "Runtime/NavMesh/NavMeshObstacle.h"

#include <cmath>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/NavMesh/Crowd.h"
#include "Runtime/NavMesh/NavComponentSize.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Looked up on each call and not kept, because the manager creates the crowd only when a mesh is
// first loaded; until then this is null.
Crowd* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

void ObstacleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The cast is unchecked; it holds because the handler is registered under this class's ID.
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(data.GetInt());
}

void ObstacleVelocityChanged(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshObstacle*>(receiver)->SetVelocity(*data.GetPointer<Vector3f>());
}
} // namespace

void NavMeshObstacle::Reset()
{
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Velocity = Vector3f(0, 0, 0);
}

void NavMeshObstacle::CheckConsistency()
{
    m_Radius = AtLeastNavMinimumSize(m_Radius);
    m_Height = AtLeastNavMinimumSize(m_Height);
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshObstacle)

template<class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // Radius and height hold no object references, so a pass that only remaps references skips
    // them. The crowd slot is not transferred, as it has meaning only for the running crowd.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Height, "m_Height");
    }
}

void NavMeshObstacle::CrowdShape(float& radius, float& height) const
{
    const Vector3f scale = GetTransformOf(GetGameObject())->GetLossyScale();
    // The crowd's cylinder has one radius, so the larger horizontal scale wins, and fabs keeps
    // mirrored objects positive. Radius 0.5 and height 2 under scale (2, 3, -4) give radius 2 and
    // height 6.
    radius = m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z));
    height = m_Height * std::fabs(scale.y);
}

void NavMeshObstacle::SendPosition()
{
    if (Crowd* crowd = ObstacleCrowd(); crowd != nullptr && m_CrowdSlot != -1)
        crowd->SetObstaclePosition(m_CrowdSlot, GetTransformOf(GetGameObject())->GetPosition());
}

void NavMeshObstacle::SendShape()
{
    if (Crowd* crowd = ObstacleCrowd(); crowd != nullptr && m_CrowdSlot != -1)
    {
        float radius = 0.0f, height = 0.0f;
        CrowdShape(radius, height);
        crowd->SetObstacleShape(m_CrowdSlot, radius, height);
    }
}

void NavMeshObstacle::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    SendPosition();
    SendShape();
}

void NavMeshObstacle::AddToManager()
{
    Crowd* crowd = ObstacleCrowd();
    // A crowd without a query has no mesh to work on, so the slot stays -1 and later updates do
    // nothing.
    if (crowd == nullptr || crowd->GetQuery() == nullptr)
        return;
    // The slot must be stored before the two sends, which return without effect while it is -1.
    m_CrowdSlot = crowd->AddObstacle();
    SendPosition();
    SendShape();
}

void NavMeshObstacle::RemoveFromManager()
{
    if (Crowd* crowd = ObstacleCrowd(); crowd != nullptr && m_CrowdSlot != -1)
        crowd->RemoveObstacle(m_CrowdSlot);
    // Cleared even when the crowd is already gone, so that no later update uses the old number.
    m_CrowdSlot = -1;
}

void NavMeshObstacle::OnTransformChanged(int changeFlags)
{
    // The flags are tested separately: one message may carry both, and a change with neither, such
    // as a pure rotation, sends nothing.
    if (changeFlags & kPositionChanged)
        SendPosition();
    if (changeFlags & kScaleChanged)
        SendShape();
}

void NavMeshObstacle::SetRadius(float radius)
{
    m_Radius = AtLeastNavMinimumSize(radius);
    SendShape();
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = AtLeastNavMinimumSize(height);
    SendShape();
}

void NavMeshObstacle::SetVelocity(const Vector3f& velocity)
{
    m_Velocity = velocity;
    if (Crowd* crowd = ObstacleCrowd(); crowd != nullptr && m_CrowdSlot != -1)
        crowd->SetObstacleVelocity(m_CrowdSlot, velocity);
}

void RegisterNavMeshObstacleClassID()
{
    RegisterClassCallbacks(
        NavMeshObstacle::kClassID, [] { RegisterEngineClass<NavMeshObstacle>(); },
        [] {
            // The parameter type given here must match what the handler reads from the message: an
            // int for the transform change, a Vector3f pointer for the velocity.
            RegisterMessageHandler(NavMeshObstacle::kClassID, kOnTransformChanged, &ObstacleTransformChanged, kMessageParamInt);
            RegisterMessageHandler(NavMeshObstacle::kClassID, kOnDidVelocityChange, &ObstacleVelocityChanged, kMessageParamVector3);
        },
        nullptr, nullptr);
}

