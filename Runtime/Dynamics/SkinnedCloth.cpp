/*
 * Runs cloth on top of skinned meshes, with the cloths shared out over several kit scenes so that
 * the scenes can be stepped in parallel. A frame goes through UpdateSkinnedClothScenes: skinning,
 * then simulation, then copying the cloth buffers on. SetSkinnedVertices feeds a cloth its skinned
 * targets and names the same buffers as the place for the results. LateUpdate turns the root's
 * movement into an external acceleration and advances the fade that blends the cloth in and out.
 * The kit cloth is rebuilt by Create and may be null, so the methods that use it check for that
 * first.
 */
#include "Runtime/Dynamics/SkinnedCloth.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/JobScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// The list grows on demand to one scene per worker and never shrinks. Holding the scenes by
// unique_ptr keeps their addresses valid when the vector reallocates, which the cloths living in
// them depend on.
std::vector<std::unique_ptr<PhysicsClothScene>>& ClothScenes()
{
    static std::vector<std::unique_ptr<PhysicsClothScene>> scenes;
    // At least one scene exists even with no scheduler or a worker count of 0, so callers may use
    // front() without a check.
    const size_t wanted = HasJobScheduler() ? size_t(std::max(1, GetJobScheduler().GetWorkerCount())) : 1u;
    while (scenes.size() < wanted)
        scenes.push_back(std::make_unique<PhysicsClothScene>());
    return scenes;
}

// Jobs receive a pointer to this, so the array holding the steps must neither move nor die before
// the group is finished.
struct SceneStep
{
    PhysicsClothScene* scene;
    float deltaTime;
};

// A worker's job: one scene's cloths and their buffers, nothing else.
void* ClothSceneJob(void* data)
{
    const SceneStep& step = *static_cast<SceneStep*>(data);
    step.scene->Simulate(step.deltaTime);
    return nullptr;
}

// Without a time manager the result is 0, which leaves a timed fade standing still.
float FrameDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}
} // namespace

template<class TransferFunction>
void ClothConstrainCoefficients::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxDistance, "maxDistance");
    transfer.Transfer(maxDistanceBias, "maxDistanceBias");
    transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
    transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
}

// The strict comparison gives ties to the earlier scene: loads of 3, 1 and 1 pick the second.
PhysicsClothScene& GetLeastLoadedClothScene()
{
    std::vector<std::unique_ptr<PhysicsClothScene>>& scenes = ClothScenes();
    PhysicsClothScene* best = scenes.front().get();
    for (const auto& scene : scenes)
        if (scene->GetLoad() < best->GetLoad())
            best = scene.get();
    return *best;
}

// Scenes without cloths are skipped, so they neither receive gravity nor cost a job.
void SimulateClothScenes(float deltaTime, const Vector3f& gravity, bool workers)
{
    std::vector<SceneStep> steps;
    for (const auto& scene : ClothScenes())
        if (scene->GetNbCloths() > 0)
        {
            scene->SetGravity(gravity);
            steps.push_back({scene.get(), deltaTime});
        }
    if (steps.empty())
        return;
    // A group is worth opening only for two or more scenes. A negative group, chosen here or
    // returned by OpenGroup, makes the caller step the scenes itself, one after another.
    const JobScheduler::JobGroupID group = workers && steps.size() > 1 && HasJobScheduler() ? GetJobScheduler().OpenGroup(int(steps.size())) : -1;
    if (group < 0)
    {
        for (SceneStep& step : steps)
            ClothSceneJob(&step);
        return;
    }
    JobScheduler& scheduler = GetJobScheduler();
    for (SceneStep& step : steps)
        scheduler.AddJob(group, &ClothSceneJob, &step);
    // The jobs point into the local steps vector, so the group has to be finished before this
    // function returns.
    scheduler.FinishGroup(group);
}

// The order matters: skinning collects the renderers and supplies this frame's constraints, the
// simulation uses them, and only then do the cloth buffers hold results to copy.
void UpdateSkinnedClothScenes(float deltaTime, const Vector3f& gravity)
{
    std::vector<SkinnedMeshRenderer*> renderers;
    UpdateVisibleSkinnedMeshes(false, &renderers);
    SimulateClothScenes(deltaTime, gravity, true);
    CopyClothSkinnedVerticesToBuffers(renderers);
}

IMPLEMENT_OBJECT_SERIALIZE(SkinnedCloth)

template<class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    TransferClothPart(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}

// Transfer is a template defined in this source file, so a transfer type used from elsewhere needs
// its instantiation here to link.
template void SkinnedCloth::Transfer(BinaryWriteTransfer& transfer);
template void SkinnedCloth::Transfer(BinaryReadTransfer& transfer);
template void SkinnedCloth::Transfer(PPtrRemapTransfer& transfer);
template void SkinnedCloth::Transfer(TypeTreeTransfer& transfer);

SkinnedCloth::~SkinnedCloth()
{
    if (m_SkinnedCloth != nullptr)
        PhysicsSkinnedCloth::Release(*m_SkinnedCloth);
    m_SkinnedCloth = nullptr;
    Disconnect();
    m_LateUpdateNode.RemoveFromList();
}

void SkinnedCloth::Reset()
{
    Cloth::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager() { GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, -1); }

void SkinnedCloth::RemoveFromManager() { m_LateUpdateNode.RemoveFromList(); }

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? dynamic_cast<SkinnedMeshRenderer*>(GetComponentExact(*gameObject, kClassSkinnedMeshRenderer)) : nullptr;
}

// Falls back to the component's own transform when the renderer is absent or names no root. That
// path uses GetGameObject, so callers that may lack a game object test GetGameObjectPtr first.
Transform* SkinnedCloth::GetRootTransform() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Transform* root = renderer != nullptr ? renderer->GetRootTransform() : nullptr;
    return root != nullptr ? root : GetTransformOf(GetGameObject());
}

void SkinnedCloth::Connect(SkinnedMeshRenderer& renderer)
{
    renderer.SetCloth(this);
    m_ConnectedRendererID = renderer.GetInstanceID();
}

// By instance ID: a destructor may run after the game object's component list went.
void SkinnedCloth::Disconnect()
{
    // The renderer is cleared only if it still points at this cloth; another cloth connected to it
    // since then keeps its place.
    if (auto* renderer = DynamicObjectCast<SkinnedMeshRenderer>(FindObjectByInstanceID(m_ConnectedRendererID)))
        if (renderer->GetCloth() == this)
            renderer->SetCloth(nullptr);
    m_ConnectedRendererID = 0;
}

void SkinnedCloth::Cleanup()
{
    Cloth::Cleanup();
    if (m_SkinnedCloth != nullptr)
    {
        PhysicsSkinnedCloth::Release(*m_SkinnedCloth);
        m_SkinnedCloth = nullptr;
    }
    Disconnect();
}

// Rebuilds from nothing, dropping the old kit cloth first. Returns false without a renderer or
// shared mesh, when the mesh data can't be set up, or when the kit makes no cloth.
bool SkinnedCloth::Create()
{
    Cleanup();
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetSharedMesh().Get() == nullptr)
        return false;
    // Starting from the current position with no velocity keeps the first LateUpdate from reading
    // the root's whole offset as one frame's movement.
    m_LastRootPosition = GetRootTransform()->GetPosition();
    m_LastRootVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Connect(*renderer);
    m_Mesh = renderer->GetSharedMesh();
    if (!SetupMeshData(false, true, 1))
        return false;
    PhysicsSkinnedClothDescription description;
    const std::vector<Vector3f>& vertices = GetSimulationVertices();
    description.points.assign(vertices.begin(), vertices.begin() + m_NumVertices);
    description.triangles.assign(m_Render.indices.begin(), m_Render.indices.begin() + m_NumIndices);
    description.bendingStiffness = m_BendingStiffness;
    description.stretchingStiffness = m_StretchingStiffness;
    description.dampingCoefficient = m_Damping;
    description.useGravity = m_UseGravity;
    description.userData = this;
    m_SkinnedCloth = PhysicsSkinnedCloth::Create(GetLeastLoadedClothScene(), description);
    TookDescription(m_SkinnedCloth != nullptr);
    ApplyCoefficients();
    // The cloth was built from the mesh's simulation vertices, so the next skinning has to move
    // its particles to the skinned pose.
    m_TeleportOnNextSkin = true;
    // A pause requested before the rebuild has to be applied again to the new kit cloth.
    if (m_SkinnedCloth != nullptr && m_PauseCount != 0)
        PauseSimulation();
    return m_SkinnedCloth != nullptr;
}

// Only maxDistance follows the fade: 0.4 at a weight of 0.25 reaches the kit as 0.1, while
// m_Coefficients keeps 0.4. The array is resized even without a kit cloth, so its length matches
// m_NumVertices for SetCoefficients.
void SkinnedCloth::ApplyCoefficients()
{
    m_Coefficients.resize(m_NumVertices);
    if (m_SkinnedCloth == nullptr)
        return;
    std::vector<PhysicsClothConstrainCoefficients> kit(m_Coefficients.size());
    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = PhysicsClothConstrainCoefficients{m_Coefficients[i].maxDistance * (m_FadeWeight == 1.0f ? 1.0f : m_FadeWeight),
                                                   m_Coefficients[i].maxDistanceBias, m_Coefficients[i].collisionSphereRadius,
                                                   m_Coefficients[i].collisionSphereDistance};
    m_SkinnedCloth->SetConstrainCoefficients(kit.data(), uint32_t(kit.size()));
}

// All or nothing: a count other than the current length changes no coefficient.
bool SkinnedCloth::SetCoefficients(const ClothConstrainCoefficients* coefficients, size_t count)
{
    if (count != m_Coefficients.size())
        return false;
    std::copy(coefficients, coefficients + count, m_Coefficients.begin());
    ApplyCoefficients();
    return true;
}

// m_PausedBySelf is set only when this call did the pausing, so ResumeSimulation leaves alone a
// cloth that was already paused by other means.
void SkinnedCloth::PauseSimulation()
{
    if (m_SkinnedCloth != nullptr && !m_SkinnedCloth->IsPaused())
    {
        m_PausedBySelf = true;
        m_SkinnedCloth->SetPaused(true);
    }
}

void SkinnedCloth::ResumeSimulation()
{
    if (m_SkinnedCloth != nullptr && m_PausedBySelf)
    {
        m_PausedBySelf = false;
        m_SkinnedCloth->SetPaused(false);
    }
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Cloth::SetEnabled(enabled);
    if (enabled)
    {
        // Enabling fades in from 0 over 0.1 seconds; at 0.02 seconds a frame the step is 0.2, so
        // it takes about five updates.
        m_FadeWeight = 0.0f;
        m_FadeTarget = 1.0f;
        m_FadeTime = 0.1f;
        m_TeleportOnNextSkin = true;
        if (SkinnedMeshRenderer* renderer = GetRenderer())
            Connect(*renderer);
        if (GetGameObjectPtr() != nullptr)
            m_LastRootPosition = GetRootTransform()->GetPosition();
        m_LastRootVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    }
    else
        Disconnect();
}

// SetEnabled writes its own fade target and time, so it must run before the two assignments.
// Disabling only sets the target to 0 here; LateUpdate disables the component once the weight gets
// there.
void SkinnedCloth::SetEnabledFading(bool enabled, float interpolationTime)
{
    if (enabled && !GetEnabled())
        SetEnabled(true);
    m_FadeTarget = enabled ? 1.0f : 0.0f;
    m_FadeTime = interpolationTime;
}

void SkinnedCloth::SetSkinnedVertices(const void* positions, const void* normals, const void* tangents, int stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer != nullptr ? static_cast<Mesh*>(renderer->GetSharedMesh()) : nullptr;
    if (mesh == nullptr)
        return;
    // A different mesh or vertex count makes the remap and the kit cloth stale. If the rebuild
    // fails, the null check that follows ends the call.
    if (renderer->GetSharedMesh() != m_Mesh || MeshGetVertexCount(*mesh) != m_VertexRemap.size())
        Create();
    if (m_SkinnedCloth == nullptr || positions == nullptr)
        return;
    const Quaternionf q = GetRootTransform()->GetRotation();
    Matrix3x3f inverse;
    // Negating x, y and z gives the inverse rotation, which holds for a unit quaternion.
    QuaternionToMatrix3x3(Quaternionf(-q.x, -q.y, -q.z, q.w), inverse);
    std::vector<Vector3f>& vertices = SimulationVertices();
    std::vector<Vector3f>& simNormals = SimulationNormals();
    const auto* p = static_cast<const uint8_t*>(positions);
    const auto* n = static_cast<const uint8_t*>(normals);
    for (size_t i = 0; i < m_VertexRemap.size(); ++i)
    {
        // Goes from mesh vertex to simulation vertex. Where several mesh vertices share one
        // simulation vertex, the last one written wins. The stride is in bytes.
        std::memcpy(&vertices[m_VertexRemap[i]], p + i * size_t(stride), sizeof(Vector3f));
        if (n != nullptr)
            std::memcpy(&simNormals[m_VertexRemap[i]], n + i * size_t(stride), sizeof(Vector3f));
    }
    // Done once per request: setting positions every frame would overwrite the simulated state
    // with the skinned pose.
    if (m_TeleportOnNextSkin)
    {
        m_TeleportOnNextSkin = false;
        m_SkinnedCloth->SetPositions(vertices.data());
    }
    m_SkinnedCloth->SetConstrainPositions(vertices.data());
    if (n != nullptr)
        m_SkinnedCloth->SetConstrainNormals(simNormals.data());
    PhysicsSkinnedClothWriteBack writeBack;
    // The renderer's cloth buffer takes the results.
    writeBack.positions = const_cast<uint8_t*>(p);
    // These are the buffers read above, so they must stay alive until the simulation has written
    // its results. Null normals or tangents are passed on as null.
    writeBack.normals = const_cast<uint8_t*>(n);
    writeBack.tangents = const_cast<uint8_t*>(static_cast<const uint8_t*>(tangents));
    writeBack.stride = stride;
    writeBack.remap = m_VertexRemap.data();
    writeBack.remapCount = uint32_t(m_VertexRemap.size());
    std::memcpy(writeBack.rotation, inverse.GetPtr(), sizeof writeBack.rotation);
    m_SkinnedCloth->SetWriteBack(writeBack);
    // Set on each skinning so that changed properties take effect without a rebuild. A stretching
    // stiffness of 0 or less is replaced by a tiny positive value.
    m_SkinnedCloth->SetStiffness(m_StretchingStiffness > 0.0f ? m_StretchingStiffness : 1e-6f, m_BendingStiffness, m_Damping);
    m_SkinnedCloth->SetUseGravity(m_UseGravity);
}

void SkinnedCloth::LateUpdate()
{
    if (m_SkinnedCloth != nullptr)
    {
        const Vector3f base = DrawAcceleration();
        const Vector3f p = GetRootTransform()->GetPosition();
        const TimeManager* time = GetTimeManagerPtr();
        const float inv = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        // Last minus current, so v points against the movement: a root moving 0.1 along x in 0.02
        // seconds gives -5.
        const Vector3f v = (m_LastRootPosition - p) * inv;
        m_LastRootPosition = p;
        const Vector3f speed(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
        // The speed term squares v but keeps its sign: -5 becomes -25, and a scale of 0.5 makes
        // that -12.5. The other term reacts to change: from rest, with a scale of 1, it adds -250;
        // at steady speed it adds nothing. m_LastRootVelocity may be replaced only after this.
        const Vector3f acceleration = base + Scale(v, speed) * m_WorldVelocityScale - (m_LastRootVelocity - v) * (m_WorldAccelerationScale * inv);
        m_LastRootVelocity = v;
        m_SkinnedCloth->SetExternalAcceleration(acceleration);
    }
    // Exact comparison works because the step is clamped to the target: 0.9 plus 0.2 ends at 1,
    // not 1.1.
    if (m_FadeWeight == m_FadeTarget)
        return;
    // A fade time of 0 jumps straight to the target and avoids dividing by zero.
    if (m_FadeTime == 0.0f)
        m_FadeWeight = m_FadeTarget;
    else
    {
        const float step = FrameDeltaTime() / m_FadeTime;
        m_FadeWeight = m_FadeTarget > m_FadeWeight ? std::min(m_FadeTarget, m_FadeWeight + step) : std::max(m_FadeTarget, m_FadeWeight - step);
    }
    ApplyCoefficients();
    // Reached only in the update where the weight arrives at 0, since later ones return early.
    if (m_FadeWeight == 0.0f && m_FadeTarget == 0.0f)
        SetEnabled(false);
}

void RegisterSkinnedClothClassID()
{
    RegisterClassCallbacks(SkinnedCloth::kClassID, [] { RegisterEngineClass<SkinnedCloth>(); }, nullptr, nullptr, nullptr);
}
