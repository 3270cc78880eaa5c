/*
 * Ties a game object to one slot of the crowd: settings and requests go down to the crowd, and the
 * simulated position comes back to the Transform. AddToManager registers the component and joins
 * the crowd; from then on m_CrowdSlot leads to the agent, and -1 means there is none. Many script
 * calls first pass Guard, while simple getters fall back on stored or neutral values. UpdateState
 * applies stopping and repathing, then writes position and rotation back with the class's
 * transform messages switched off.
 */
#include "Runtime/NavMesh/NavMeshAgent.h"

#include <cmath>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/Crowd.h"
#include "Runtime/NavMesh/NavComponentSize.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshHit.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshPath.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/NavMesh/OffMeshLinkData.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The float nearest 1e15: the highest speed an agent keeps.
constexpr float kMaximumSpeed = 999999986991104.0f;
// Values at or below 0, and values that are not numbers, become 0.
float PositiveOrZero(float value) { return value > 0.0f ? value : 0.0f; }
// A value that is not a number fails the first comparison and becomes 0, while infinity becomes
// kMaximumSpeed.
float ClampSpeed(float speed) { return speed > 0.0f ? (speed < kMaximumSpeed ? speed : kMaximumSpeed) : 0.0f; }

NavMesh* SceneNavMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

// RotationStep compares this with an atan2 result, so the angle has to be in radians.
float YawOf(const Transform& transform)
{
    return QuaternionToEuler(transform.GetRotation()).y;
}

// The cast is unchecked and relies on the handler being registered under NavMeshAgent's class ID.
void AgentTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(data.GetInt());
}
} // namespace

NavMeshAgent::NavMeshAgent(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Infinity stands for no destination yet; AddToCrowd replaces it with the agent's position.
    m_Destination = Vector3f(INFINITY, INFINITY, INFINITY);
    Reset();
}

// Sets the component's own values and leaves the crowd alone: an agent already there keeps its old
// settings until UpdateSettings runs.
void NavMeshAgent::Reset()
{
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    // Infinity marks the facing angle as unknown, and RotationStep then reads it from the
    // Transform.
    m_FacingAngle = INFINITY;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    // Other state bits, such as kStoppedByScript, keep their values.
    m_State = uint8_t((m_State | kUpdatePosition | kUpdateRotation) & ~kUpdatesStoppedByScript);
}

// Brings each limited value into its range before it goes to the crowd. The float helpers send a
// value that is not a number to the lower limit, so none gets through them; the base offset has no
// limits.
void NavMeshAgent::CheckConsistency()
{
    m_AvoidancePriority = m_AvoidancePriority < 0 ? 0 : (m_AvoidancePriority > 99 ? 99 : m_AvoidancePriority);
    m_Speed = ClampSpeed(m_Speed);
    m_StoppingDistance = PositiveOrZero(m_StoppingDistance);
    m_Acceleration = PositiveOrZero(m_Acceleration);
    m_AngularSpeed = PositiveOrZero(m_AngularSpeed);
    m_Height = AtLeastNavMinimumSize(m_Height);
    m_Radius = AtLeastNavMinimumSize(m_Radius);
    // A type without a parameter set in the crowd would select none.
    m_ObstacleAvoidanceType = m_ObstacleAvoidanceType < 0 ? 0 : (m_ObstacleAvoidanceType > 7 ? 7 : m_ObstacleAvoidanceType);
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshAgent)

template<class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // None of these fields refers to an object, so the remapping walk has nothing to visit here.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Acceleration, "m_Acceleration");
        transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
        transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
        transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
        transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
        transfer.Transfer(m_AutoBraking, "m_AutoBraking");
        transfer.Transfer(m_AutoRepath, "m_AutoRepath");
        // The three bools before this can leave the stream off its alignment, which the floats
        // that follow need.
        transfer.Align();
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_BaseOffset, "m_BaseOffset");
        transfer.Transfer(m_WalkableMask, "m_WalkableMask");
        transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
    }
}

void NavMeshAgent::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // Loaded values may be out of range, so they are clamped here. If the agent is already in the
    // crowd, they reach it at once.
    UpdateSettings();
}

// The component stays registered even when the crowd takes no agent. The slot is -1 then, and a
// later Warp can still place it.
void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(*this, m_ManagerIndex);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(m_ManagerIndex);
    RemoveFromCrowd();
}

void NavMeshAgent::OnTransformChanged(int changeFlags)
{
    Crowd* crowd = GetCrowd();
    if (crowd == nullptr)
        return;
    // Somebody else moved the Transform, so the simulated agent follows. UpdateState switches this
    // message off for its own writes, which would otherwise come back as such a move.
    if (changeFlags & kPositionChanged)
        crowd->SetAgentPosition(m_CrowdSlot, MeshPointOfTransform());
    // After a turn from outside the remembered angle is wrong. Forgetting it makes RotationStep
    // start from the new rotation instead of turning back.
    if (changeFlags & kRotationChanged)
        m_FacingAngle = INFINITY;
    // The scale is part of the radius and height that BuildSettings works out.
    if (changeFlags & kScaleChanged)
        UpdateSettings();
}

// Crowd membership ------------------------------------------------------------------------------

Crowd* NavMeshAgent::GetCrowd() const
{
    NavMeshManager* manager = GetNavMeshManager();
    // Gives null for an agent without a slot, not just for a missing manager. A non-null result
    // therefore tells callers that they may pass m_CrowdSlot on.
    return m_CrowdSlot != -1 && manager != nullptr ? manager->GetCrowd() : nullptr;
}

const CrowdAgent* NavMeshAgent::GetCrowdAgent() const
{
    const Crowd* crowd = GetCrowd();
    return crowd != nullptr ? crowd->GetAgent(m_CrowdSlot) : nullptr;
}

const PathFilter* NavMeshAgent::GetFilter() const
{
    const Crowd* crowd = GetCrowd();
    return crowd != nullptr ? crowd->GetAgentFilter(m_CrowdSlot) : nullptr;
}

// Logs an error under the given name when there is no agent. After true, callers use GetCrowd and
// GetCrowdAgent without testing them for null.
bool NavMeshAgent::Guard(const char* name) const
{
    if (GetCrowdAgent() != nullptr)
        return true;
    ErrorStringObject((std::string("\"") + name + "\" can only be called on an active agent that has been placed on a NavMesh.").c_str(), GetInstanceID());
    return false;
}

Transform& NavMeshAgent::GetTransform() const
{
    return *GetTransformOf(GetGameObject());
}

// The mesh point lies m_BaseOffset below the Transform in local space, so scale and rotation
// count: with offset 1, y scale 2 and an upright Transform at y 5, it is at y 3.
Vector3f NavMeshAgent::MeshPointOfTransform() const
{
    return GetTransform().TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

// The inverse of MeshPointOfTransform: moves the Transform until its local point (0,
// -m_BaseOffset, 0) lies on meshPoint. Both must use the same offset, or the object would shift
// with each round trip.
void NavMeshAgent::PlaceTransformOn(const Vector3f& meshPoint)
{
    GetTransform().SetPositionWithLocalOffset(meshPoint, Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

void NavMeshAgent::BuildSettings(CrowdAgentSettings& settings) const
{
    const Vector3f scale = GetTransform().GetLossyScale();
    // The agent is round, so the larger of the x and z scales counts, without its sign: radius 0.5
    // with scale (2, 1, -3) gives 1.5. A zero scale ends at the minimum size instead of 0.
    settings.radius = std::fmax(m_Radius * std::fmax(std::fabs(scale.x), std::fabs(scale.z)), kNavMinimumSize);
    settings.height = std::fmax(m_Height * std::fabs(scale.y), kNavMinimumSize);
    settings.maxAcceleration = m_Acceleration;
    settings.maxSpeed = m_Speed;
    // The component's scale runs the other way from the crowd's, where larger is more important: 0
    // becomes 99 and 50 becomes 49.
    settings.priority = 99 - m_AvoidancePriority;
    uint8_t flags = CrowdAgentSettings::FlagSeparation | CrowdAgentSettings::FlagOptimiseVisibility | CrowdAgentSettings::FlagOptimiseTopology;
    // Type 0 stands for no avoidance, so the flag stays off for it.
    if (m_ObstacleAvoidanceType != 0)
        flags |= CrowdAgentSettings::FlagObstacleAvoidance;
    if (m_AutoTraverseOffMeshLink)
        flags |= CrowdAgentSettings::FlagAutoTraverseOffMeshLinks;
    if (m_AutoBraking)
        flags |= CrowdAgentSettings::FlagAutoBraking;
    settings.updateFlags = flags;
    settings.obstacleAvoidanceType = uint8_t(m_ObstacleAvoidanceType);
    settings.walkableMask = m_WalkableMask;
}

bool NavMeshAgent::AddToCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    Crowd* crowd = manager != nullptr ? manager->GetCrowd() : nullptr;
    // A crowd without a query has no mesh to place agents on.
    if (crowd == nullptr || crowd->GetQuery() == nullptr)
    {
        WarningStringObject("Failed to create agent because there is no valid NavMesh", GetInstanceID());
        return false;
    }
    CrowdAgentSettings settings;
    BuildSettings(settings);
    m_CrowdSlot = crowd->AddAgent(MeshPointOfTransform(), settings);
    if (m_CrowdSlot == -1)
    {
        WarningStringObject("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return false;
    }
    const CrowdAgent* agent = crowd->GetAgent(m_CrowdSlot);
    // The agent starts with its own place as its destination. A first SetDestination on the same
    // polygon therefore adjusts the target instead of requesting a path.
    m_DestinationPolygon = agent->corridor.GetFirstPolygon();
    m_Destination = agent->position;
    m_FacingAngle = INFINITY;
    // A new slot takes its costs from the layer table, so costs set with SetLayerCost are replaced
    // when the agent joins again, as it does in Warp.
    if (const NavMeshLayers* layers = GetNavMeshLayers())
    {
        float costs[kNavLayerCount];
        for (int layer = 0; layer < kNavLayerCount; ++layer)
            costs[layer] = layers->GetLayer(layer).cost;
        crowd->SetAgentLayerCosts(m_CrowdSlot, costs, kNavLayerCount);
    }
    return true;
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (m_CrowdSlot != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            if (Crowd* crowd = manager->GetCrowd())
                crowd->RemoveAgent(m_CrowdSlot);
    // Cleared even when the manager or the crowd is already gone, so that no later call uses a
    // slot that is no longer this agent's.
    m_CrowdSlot = -1;
    m_DestinationPolygon = kNoDestinationPolygon;
}

// The common end of the setters: clamps the stored values, then sends the crowd a complete new
// set. Without a slot just the clamping takes place, and AddToCrowd passes the values on later.
void NavMeshAgent::UpdateSettings()
{
    CheckConsistency();
    if (Crowd* crowd = GetCrowd())
    {
        CrowdAgentSettings settings;
        BuildSettings(settings);
        crowd->UpdateAgentSettings(m_CrowdSlot, settings);
    }
}

void NavMeshAgent::UpdateState(float dt)
{
    Crowd* crowd = GetCrowd();
    if (crowd == nullptr)
        return;
    const float remaining = GetRemainingDistance();
    // The comparison is strict, so with a stopping distance of 0 a remaining distance of 0 does
    // not count as within it. The path test keeps an agent without a path from being marked as
    // arrived.
    if (remaining < m_StoppingDistance && GetHasPath())
        m_State |= kWithinStoppingDistance;
    else
        m_State &= uint8_t(~kWithinStoppingDistance);
    // The rotation held back by Stop(true) comes back once kStoppedByScript is cleared, by Resume,
    // SetDestination or ResetPath. Position updates have a separate bit and are not restored here.
    if ((m_State & kStoppedByScript) == 0)
        m_State &= uint8_t(~kUpdatesStoppedByScript);
    // Stopping or resuming is decided anew on each call from the two bits, so the crowd follows
    // any change a script made since the last one.
    if (m_State & (kWithinStoppingDistance | kStoppedByScript))
        crowd->StopAgent(m_CrowdSlot);
    else
        crowd->ResumeAgent(m_CrowdSlot);

    const CrowdAgent* agent = crowd->GetAgent(m_CrowdSlot);
    if (m_AutoRepath)
    {
        const bool invalid = !agent->corridor.IsValid();
        // A partial path is tried again only when the mesh has changed since and the agent has
        // come within its radius of the end. Without these conditions, an unreachable destination
        // would cause a new search on each update.
        const bool staleNearEnd = agent->state != AgentOnOffMeshLink && agent->corridor.IsPartial() && GetIsPathStale() &&
                                  remaining <= agent->settings.radius;
        if (invalid || staleNearEnd)
        {
            // With the polygon forgotten, SetDestination requests a new path. Had it been kept,
            // finding the same polygon again would just adjust the end of the old one.
            m_DestinationPolygon = kNoDestinationPolygon;
            SetDestination(m_Destination);
        }
    }

    // The write-back must not come back to this agent as a transform change.
    MessageRegistry& messages = GetMessageRegistry();
    const int message = kOnTransformChanged.messageID;
    // The old bit is read and put back, not simply set, so a class that did not handle the message
    // stays that way. The bit belongs to the whole class, so a return added before the restore
    // would leave every agent deaf to transform changes.
    const bool handles = messages.ClassHandlesMessage(kClassID, message);
    messages.BitsetAssignBit(kClassID, message, false);
    if (m_State & kUpdatePosition)
        PlaceTransformOn(agent->position);
    // Both bits matter: kUpdateRotation is the script's own choice, and kUpdatesStoppedByScript
    // suspends it without overwriting it.
    if ((m_State & kUpdateRotation) && !(m_State & kUpdatesStoppedByScript))
        RotationStep(dt);
    messages.BitsetAssignBit(kClassID, message, handles);
}

void NavMeshAgent::RotationStep(float dt)
{
    Transform& transform = GetTransform();
    if (m_FacingAngle == INFINITY)
        m_FacingAngle = YawOf(transform);
    const CrowdAgent* agent = GetCrowdAgent();
    const Vector3f& v = agent->velocity;
    const float s2 = v.x * v.x + v.z * v.z;
    // Below a speed of about 0.03 the direction of travel means little, so the agent keeps its
    // facing angle.
    if (s2 > 0.001f)
    {
        // With x as the first argument, 0 faces along +z and a quarter turn faces +x, which
        // matches a rotation about the y axis.
        float delta = std::atan2(v.x, v.z) - m_FacingAngle;
        // Brings the difference into one full turn and then takes the shorter way round. Facing
        // 170 degrees and heading for -170, the difference of -340 becomes 20; facing 10 and
        // heading for -10, it goes from -20 to 340 and back to -20.
        delta -= std::floor(delta / kTwoPI) * kTwoPI;
        if (delta > kPI)
            delta -= kTwoPI;
        // The angular speed is in degrees per second and serves as a cap; the other term slows the
        // turn as the angle closes. At 120 degrees per second, half a radian to go and speed 1,
        // the cap is about 2.09 and the other term 0.5 * 2 = 1, so a step of 0.02 s turns 0.02
        // radians.
        const float turn = dt * std::fmin(m_AngularSpeed / 360.0f * kTwoPI, std::fabs(delta) * (std::sqrt(s2) + 1.0f));
        // A long time step could carry the turn past the heading, and the agent would swing from
        // side to side.
        const float step = std::fmin(turn, std::fabs(delta));
        m_FacingAngle += delta < 0.0f ? -step : step;
    }
    // The rotation is built from the yaw alone, so any tilt the Transform had is lost. This runs
    // for a standing agent too.
    transform.SetRotationUnnormalized(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), m_FacingAngle));
}

// Destinations and paths ------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    if (!Guard("SetDestination"))
        return false;
    Crowd* crowd = GetCrowd();
    PolygonRef ref = 0;
    Vector3f nearest = target;
    // The target is snapped with the agent's own filter, so it lands on a polygon the agent may
    // use. A false return from here on leaves the earlier destination in place.
    if (NavStatusFailed(crowd->GetQuery()->FindNearestPolygon(target, crowd->GetQueryExtents(), *GetFilter(), &ref, &nearest)) || ref == 0)
        return false;
    // A new polygon needs a path search. A point on the same polygon merely shifts the end of the
    // present path, which makes it cheap to follow a slowly moving target.
    if (m_DestinationPolygon == kNoDestinationPolygon || m_DestinationPolygon != ref)
    {
        if (!crowd->RequestMoveTarget(m_CrowdSlot, ref, nearest))
            return false;
        m_DestinationPolygon = ref;
    }
    else
        crowd->AdjustMoveTarget(m_CrowdSlot, ref, nearest);
    m_Destination = nearest;
    // A new destination also lifts an earlier Stop; UpdateState then resumes the agent.
    m_State &= uint8_t(~kStoppedByScript);
    return true;
}

Vector3f NavMeshAgent::GetDestination() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    // While a request is pending the corridor may still end at the old target, so the stored
    // destination is the right answer until the new path arrives.
    if (agent != nullptr && agent->corridor.GetPathCount() > 0 && !agent->movePending)
        return agent->corridor.GetTarget();
    return m_Destination;
}

bool NavMeshAgent::GetHasPath() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    // A corridor of one polygon without corners is just the place where the agent stands, and does
    // not count as a path.
    return agent != nullptr && m_DestinationPolygon != kNoDestinationPolygon && (agent->cornerCount > 0 || agent->corridor.GetPathCount() > 1);
}

bool NavMeshAgent::GetPathPending() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->movePending != 0;
}

bool NavMeshAgent::GetIsPathStale() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr)
        return false;
    const TiledNavMesh* mesh = GetCrowd()->GetQuery()->GetMesh();
    // A corridor with stamp 0 counts as stale. Otherwise any change of the mesh since the stamp is
    // enough, even one far away from the path.
    return agent->corridor.GetStamp() == 0 || agent->corridor.GetStamp() != mesh->GetChangeCounter();
}

int NavMeshAgent::GetPathStatus() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr || !agent->corridor.IsValid())
        return kPathInvalid;
    return agent->corridor.IsPartial() ? kPathPartial : kPathComplete;
}

Vector3f NavMeshAgent::GetPathEndPosition() const
{
    // Without a slot there is no corridor: the stored destination stands for its end.
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr ? agent->corridor.GetTarget() : m_Destination;
}

float NavMeshAgent::GetRemainingDistance() const
{
    // Infinity rather than 0, so that an agent without a place does not look as if it had arrived.
    if (!Guard("GetRemainingDistance"))
        return INFINITY;
    return GetCrowd()->RemainingDistance(m_CrowdSlot);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path)
{
    if (!Guard("SetPath"))
        return false;
    // The old path is dropped before the new one is examined, so a rejected path leaves the agent
    // with none.
    ResetPath();
    if (path.status == kPathInvalid || path.polygonCount <= 0)
        return false;
    Crowd* crowd = GetCrowd();
    const int count = path.polygonCount < NavMeshPath::kMaxPolygons ? path.polygonCount : int(NavMeshPath::kMaxPolygons);
    crowd->SetAgentPath(m_CrowdSlot, path.startPosition, path.endPosition, path.polygons, count, path.status == kPathPartial);
    const PolygonRef last = path.polygons[count - 1];
    // The crowd's corridor must end where the given path ends for it to count as taken. If it does
    // not, the destination polygon stays cleared by ResetPath and GetHasPath answers false.
    if (crowd->GetAgent(m_CrowdSlot)->corridor.GetLastPolygon() != last)
        return false;
    m_DestinationPolygon = last;
    return true;
}

void NavMeshAgent::CopyPathTo(NavMeshPath& path) const
{
    const CrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr)
    {
        path.polygonCount = 0;
        path.status = kPathInvalid;
        return;
    }
    // A corridor longer than the array is cut at its far end, while the end position and the
    // status still describe the whole corridor.
    const int count = agent->corridor.GetPathCount() < NavMeshPath::kMaxPolygons ? agent->corridor.GetPathCount() : int(NavMeshPath::kMaxPolygons);
    for (int i = 0; i < count; ++i)
        path.polygons[i] = agent->corridor.GetPath()[i];
    path.polygonCount = count;
    path.startPosition = agent->corridor.GetPosition();
    path.endPosition = agent->corridor.GetTarget();
    path.status = GetPathStatus();
}

void NavMeshAgent::ResetPath()
{
    if (!Guard("ResetPath"))
        return;
    GetCrowd()->ResetMoveTarget(m_CrowdSlot);
    m_State &= uint8_t(~(kWithinStoppingDistance | kStoppedByScript));
    // Makes GetHasPath false at once and forces the next SetDestination to request a path, even to
    // the polygon the agent was heading for.
    m_DestinationPolygon = kNoDestinationPolygon;
}

void NavMeshAgent::Stop(bool stopUpdates)
{
    if (!Guard("Stop"))
        return;
    // By itself this just sets the bit, and the crowd hears of it in the next UpdateState. The
    // path is kept, so Resume can go on along it.
    m_State |= kStoppedByScript;
    if (stopUpdates)
    {
        // With stopUpdates the agent halts at once instead of waiting for UpdateState, and the
        // Transform is left to the script.
        GetCrowd()->SetAgentVelocity(m_CrowdSlot, Vector3f(0, 0, 0));
        SetUpdatePosition(false);
        m_State |= kUpdatesStoppedByScript;
    }
}

void NavMeshAgent::Resume()
{
    if (!Guard("Resume"))
        return;
    m_State &= uint8_t(~kStoppedByScript);
    // Turning the updates on again puts the simulated agent where the Transform now stands, so a
    // move made by a script in the meantime is kept. This also turns on position updates that the
    // script had switched off by itself.
    if (!GetUpdatePosition())
        SetUpdatePosition(true);
}

bool NavMeshAgent::Warp(const Vector3f& position)
{
    // Leaving the crowd first means the move finds no slot in OnTransformChanged and does not drag
    // the old agent along. The path is lost, and if there is no mesh near the new place the
    // Transform has still moved while the agent stays out of the crowd.
    RemoveFromCrowd();
    GetTransform().SetPosition(position);
    return AddToCrowd();
}

void NavMeshAgent::Move(const Vector3f& offset)
{
    if (!Guard("Move"))
        return;
    Crowd* crowd = GetCrowd();
    // The offset is added to the simulated position, not to the Transform's. The crowd decides
    // where the agent really ends up, so the position is read again afterwards.
    crowd->MoveAgent(m_CrowdSlot, GetCrowdAgent()->position + offset);
    if (m_State & kUpdatePosition)
        PlaceTransformOn(GetCrowdAgent()->position);
}

// Motion ----------------------------------------------------------------------------------------

Vector3f NavMeshAgent::GetVelocity() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr ? agent->velocity : Vector3f(0, 0, 0);
}

void NavMeshAgent::SetVelocity(const Vector3f& velocity)
{
    if (Crowd* crowd = GetCrowd())
        crowd->SetAgentVelocity(m_CrowdSlot, velocity);
}

// Returns the velocity after avoidance; the agent's field named desiredVelocity is a different
// value.
Vector3f NavMeshAgent::GetDesiredVelocity() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr ? agent->avoidanceVelocity : Vector3f(0, 0, 0);
}

// The place where the Transform would stand for the simulated position. It differs from the
// Transform's own while position updates are off, which lets a script follow the agent in its own
// way.
Vector3f NavMeshAgent::GetNextPosition() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr)
        return GetTransform().GetPosition();
    return GetTransform().GetPositionForLocalOffset(agent->position, Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

void NavMeshAgent::SetNextPosition(const Vector3f& position)
{
    Crowd* crowd = GetCrowd();
    if (crowd == nullptr)
        return;
    // The mesh point of a Transform standing at position: the point that puts (0, m_BaseOffset, 0) there.
    const Vector3f meshPoint = GetTransform().GetPositionForLocalOffset(position, Vector3f(0.0f, m_BaseOffset, 0.0f));
    crowd->MoveAgent(m_CrowdSlot, meshPoint);
}

Vector3f NavMeshAgent::GetSteeringTarget() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr ? GetCrowd()->GetSteeringTarget(*agent) : GetTransform().GetPosition();
}

// Off-mesh links --------------------------------------------------------------------------------

bool NavMeshAgent::GetIsOnOffMeshLink() const
{
    const CrowdAgent* agent = GetCrowdAgent();
    return agent != nullptr && agent->state == AgentOnOffMeshLink;
}

void NavMeshAgent::ActivateCurrentOffMeshLink(bool activated)
{
    if (!GetIsOnOffMeshLink())
        return;
    const PolygonRef link = GetCrowd()->GetTraversal(m_CrowdSlot)->link;
    const TiledNavMesh* mesh = GetCrowd()->GetQuery()->GetMesh();
    int32_t owner = 0;
    // A link that belongs to a component is switched through it, so the component's own state
    // keeps up. With owner 0, or an owner that is no longer such a component, the settings switch
    // the link.
    if (!NavStatusFailed(mesh->GetOffMeshLinkOwner(link, owner)) && owner != 0)
        if (OffMeshLink* component = DynamicObjectCast<OffMeshLink>(DereferencePPtr(owner)))
        {
            component->SetActivated(activated);
            return;
        }
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkActivated(link, activated);
}

namespace
{
// The owner, activated bit and type of a link polygon, valid 1; false when the link is unknown.
bool FillLinkData(const TiledNavMesh& mesh, PolygonRef link, OffMeshLinkData& data)
{
    uint16_t state = 0, type = 0;
    int32_t owner = 0;
    if (NavStatusFailed(mesh.GetOffMeshLinkState(link, state)) || NavStatusFailed(mesh.GetOffMeshLinkType(link, type)))
        return false;
    // The status is not tested: a link without an owner is still a known link, and the owner
    // starts as 0.
    mesh.GetOffMeshLinkOwner(link, owner);
    data.valid = 1;
    data.activated = (state & kNavLinkActivated) != 0 ? 1 : 0;
    data.ownerInstanceID = owner;
    data.linkType = type;
    return true;
}

void ClearLinkData(OffMeshLinkData& data)
{
    data = OffMeshLinkData{};
}
} // namespace

void NavMeshAgent::GetCurrentOffMeshLinkData(OffMeshLinkData& data) const
{
    // Cleared first, so each early return below hands back empty data instead of the caller's old
    // values.
    ClearLinkData(data);
    if (!GetIsOnOffMeshLink())
        return;
    const Crowd::OffMeshTraversal* traversal = GetCrowd()->GetTraversal(m_CrowdSlot);
    if (!FillLinkData(*GetCrowd()->GetQuery()->GetMesh(), traversal->link, data))
        return ClearLinkData(data);
    data.startPosition = traversal->start;
    data.endPosition = traversal->end;
}

void NavMeshAgent::GetNextOffMeshLinkData(OffMeshLinkData& data) const
{
    ClearLinkData(data);
    const CrowdAgent* agent = GetCrowdAgent();
    if (agent == nullptr)
        return;
    const TiledNavMesh& mesh = *GetCrowd()->GetQuery()->GetMesh();
    const PolygonRef* path = agent->corridor.GetPath();
    // Starts at 1 because the end points are worked out from the polygon before the link, which
    // tells the side it is entered from. A link in the first place is not one still to come.
    for (int i = 1; i < agent->corridor.GetPathCount(); ++i)
    {
        if (mesh.OffMeshLinkByRef(path[i]) == nullptr)
            continue;
        Vector3f start, end;
        // Data filled in halfway is cleared again, so the caller gets either a complete link or an
        // empty one.
        if (NavStatusFailed(mesh.OffMeshLinkEndPoints(path[i - 1], path[i], start, end)) || !FillLinkData(mesh, path[i], data))
            return ClearLinkData(data);
        data.startPosition = start;
        data.endPosition = end;
        return;
    }
}

void NavMeshAgent::CompleteOffMeshLink()
{
    if (Guard("CompleteOffMeshLink"))
        GetCrowd()->FinishOffMeshTraversal(m_CrowdSlot);
}

// Queries ---------------------------------------------------------------------------------------

bool NavMeshAgent::FindClosestEdge(NavMeshHit& hit) const
{
    NavMesh* mesh = SceneNavMesh();
    if (!Guard("DistanceToEdge") || mesh == nullptr)
        return false;
    // Uses the agent's own filter, so the border of an area it may not walk on counts as an edge
    // too.
    return mesh->FindClosestEdge(GetCrowdAgent()->corridor.GetPosition(), hit, *GetFilter());
}

bool NavMeshAgent::Raycast(const Vector3f& target, NavMeshHit& hit) const
{
    NavMesh* mesh = SceneNavMesh();
    if (!Guard("Raycast") || mesh == nullptr)
        return false;
    return mesh->Raycast(GetCrowdAgent()->corridor.GetPosition(), target, hit, *GetFilter());
}

bool NavMeshAgent::CalculatePolygonPath(const Vector3f& target, NavMeshPath& path) const
{
    NavMesh* mesh = SceneNavMesh();
    if (!Guard("CalculatePolygonPath") || mesh == nullptr)
        return false;
    // A partial path has polygons as well, so true does not mean the target can be reached;
    // path.status tells.
    return mesh->CalculatePath(GetCrowdAgent()->corridor.GetPosition(), target, *GetFilter(), path) > 0;
}

// Needs an agent in the crowd, so callers pass Guard first. During a crossing the polygon comes
// from the traversal record rather than from the corridor.
PolygonRef NavMeshAgent::CurrentPolygon() const
{
    if (GetIsOnOffMeshLink())
        return GetCrowd()->GetTraversal(m_CrowdSlot)->link;
    return GetCrowdAgent()->corridor.GetFirstPolygon();
}

bool NavMeshAgent::SamplePathPosition(uint32_t mask, float maxDistance, NavMeshHit& hit) const
{
    if (!Guard("SamplePathPosition"))
        return false;
    const CrowdAgent* agent = GetCrowdAgent();
    const NavQuery& query = *GetCrowd()->GetQuery();
    PathFilter filter = *GetFilter();
    // Narrows a copy of the filter, so the agent's own is unchanged. Ground the agent may walk on
    // but the caller left out then counts as blocked.
    filter.walkableMask &= mask;
    const uint32_t currentFlags = query.PolygonFlags(CurrentPolygon());
    // With nowhere to go the sample is the agent's own position, and nothing is hit.
    if (agent->cornerCount == 0 || maxDistance <= 0.0f)
    {
        hit.position = agent->position;
        hit.normal = Vector3f(0, 0, 0);
        hit.distance = 0.0f;
        hit.mask = int32_t(currentFlags);
        hit.hit = 0;
        return false;
    }
    const Vector3f origin = agent->corridor.GetPosition();
    // The agent already stands on ground outside the mask, so the hit is at distance 0 and no ray
    // is needed.
    if (!query.PolygonPassesFilter(agent->corridor.GetFirstPolygon(), filter))
    {
        hit.position = origin;
        hit.normal = Vector3f(0, 0, 0);
        hit.distance = 0.0f;
        hit.mask = int32_t(currentFlags);
        hit.hit = 1;
        return true;
    }
    NavMesh* mesh = SceneNavMesh();
    float travelled = 0.0f;
    Vector3f previous = origin;
    for (int i = 0; i < agent->cornerCount; ++i)
    {
        const Vector3f& corner = agent->corners[i];
        // Each ray measures from its own start, so the length already covered is added to get the
        // distance along the path. A hit beyond maxDistance is passed over, and the length test
        // below then ends the walk before it.
        if (mesh != nullptr && mesh->Raycast(previous, corner, hit, filter) && maxDistance >= hit.distance + travelled)
        {
            hit.distance += travelled;
            return true;
        }
        const float length = Magnitude(corner - previous);
        if (maxDistance < travelled + length)
        {
            // With stretches of 3 and 4 and a maxDistance of 5, the second one gives t = (5 - 3) /
            // 4 = 0.5, the middle of that stretch.
            const float t = length > 0.0f ? (maxDistance - travelled) / length : 0.0f;
            hit.position = previous + (corner - previous) * t;
            hit.distance = maxDistance;
            hit.mask = int32_t(query.PolygonFlags(agent->cornerRefs[i]));
            hit.hit = 0;
            return false;
        }
        travelled += length;
        previous = corner;
    }
    return false;
}

void NavMeshAgent::SetLayerCost(int layer, float cost)
{
    if (!Guard("SetLayerCost"))
        return;
    if (layer < 0 || layer >= kNavLayerCount)
    {
        ErrorString("Index out of bounds");
        return;
    }
    // The cost lives in the crowd's filter for this slot and not in the component, so it is
    // neither serialized nor kept when the agent leaves the crowd.
    GetCrowd()->SetAgentLayerCost(m_CrowdSlot, layer, cost);
}

float NavMeshAgent::GetLayerCost(int layer) const
{
    if (!Guard("GetLayerCost"))
        return 0.0f;
    if (layer < 0 || layer >= kNavLayerCount)
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return GetFilter()->costs[layer];
}

// Settings --------------------------------------------------------------------------------------

void NavMeshAgent::SetRadius(float radius)
{
    m_Radius = AtLeastNavMinimumSize(radius);
    UpdateSettings();
}

void NavMeshAgent::SetHeight(float height)
{
    m_Height = AtLeastNavMinimumSize(height);
    UpdateSettings();
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
    // The simulated point stays and the Transform moves up or down around it. The offset is not
    // among the crowd's settings, so UpdateSettings is not needed.
    if (const CrowdAgent* agent = GetCrowdAgent(); agent != nullptr && (m_State & kUpdatePosition))
        PlaceTransformOn(agent->position);
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = ClampSpeed(speed);
    UpdateSettings();
}

void NavMeshAgent::SetAngularSpeed(float speed)
{
    // Stored as given; CheckConsistency, called by UpdateSettings, turns negative values into 0.
    m_AngularSpeed = speed;
    UpdateSettings();
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_Acceleration = acceleration;
    UpdateSettings();
}

void NavMeshAgent::SetAvoidancePriority(int priority)
{
    // Also stored unchecked and then held to 0..99 by UpdateSettings, before BuildSettings turns
    // it round for the crowd.
    m_AvoidancePriority = priority;
    UpdateSettings();
}

void NavMeshAgent::SetObstacleAvoidanceType(int type)
{
    m_ObstacleAvoidanceType = type;
    UpdateSettings();
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    // An unchanged mask costs no settings update in the crowd.
    if (mask == m_WalkableMask)
        return;
    m_WalkableMask = mask;
    UpdateSettings();
}

void NavMeshAgent::SetAutoTraverseOffMeshLink(bool value)
{
    m_AutoTraverseOffMeshLink = value;
    UpdateSettings();
}

void NavMeshAgent::SetAutoBraking(bool value)
{
    m_AutoBraking = value;
    UpdateSettings();
}

void NavMeshAgent::SetUpdatePosition(bool value)
{
    const bool wasOn = GetUpdatePosition();
    m_State = value ? uint8_t(m_State | kUpdatePosition) : uint8_t(m_State & ~kUpdatePosition);
    // While updates were off the Transform and the agent may have drifted apart. On the change
    // from off to on the Transform wins; otherwise the next UpdateState would pull it back to the
    // agent. Setting true again changes nothing.
    if (value && !wasOn)
        if (Crowd* crowd = GetCrowd())
            crowd->SetAgentPosition(m_CrowdSlot, MeshPointOfTransform());
}

void NavMeshAgent::SetUpdateRotation(bool value)
{
    const bool wasOn = GetUpdateRotation();
    m_State = value ? uint8_t(m_State | kUpdateRotation) : uint8_t(m_State & ~kUpdateRotation);
    // Starts from the present rotation, so a turn made by a script while updates were off is not
    // undone.
    if (value && !wasOn)
        m_FacingAngle = YawOf(GetTransform());
}

void RegisterNavMeshAgentClassID()
{
    // The message carries the change flags as an int, which AgentTransformChanged passes to
    // OnTransformChanged. UpdateState toggles the handling of this same message.
    RegisterClassCallbacks(
        NavMeshAgent::kClassID, [] { RegisterEngineClass<NavMeshAgent>(); },
        [] { RegisterMessageHandler(NavMeshAgent::kClassID, kOnTransformChanged, &AgentTransformChanged, kMessageParamInt); }, nullptr, nullptr);
}
