/*
 * Runs the physics of the engine: starts and stops the kit, steps the main scene, writes poses
 * back to transforms and sends the resulting messages. The kit objects live in gKit, apart from
 * the manager, so they exist before a manager is made and outlast it; the manager holds the
 * settings and the report lists. During a step the scene's reports fill those lists, and
 * DeliverReports empties them once the poses are written. Most settings have their live value in
 * the SDK or scene, and AwakeAfterLoad pushes gravity, layers and default material there again.
 */
#include "Runtime/Dynamics/PhysicsManager.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsCooking.h"
#include "External/Physics/PhysicsMaterial.h"
#include "External/Physics/PhysicsRaycast.h"
#include "External/Physics/PhysicsRaycastAny.h"
#include "External/Physics/PhysicsSDK.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/BrokenJointMessage.h"
#include "Runtime/Dynamics/ContactMessage.h"
#include "Runtime/Dynamics/ControllerManagerHolder.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/PhysicsRaycastService.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/TriggerMessage.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Prefetch.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
// The engine's kit objects (process-wide; main thread).
struct PhysicsKitState
{
    PhysicsSDK* sdk = nullptr;
    PhysicsScene* scene = nullptr;
    PhysicsScene* inactiveScene = nullptr;
    TriggerMessage* triggerReport = nullptr;
    ContactMessage* contactReport = nullptr;
    BrokenJointMessage* jointBreakReport = nullptr;
    PhysicsRaycastService* raycastService = nullptr;
    PhysicsCooking* cooking = nullptr;
    ControllerManagerHolder* controllers = nullptr;
};
// Null pointers here mean physics is not running; the functions below test sdk or scene before
// using the others.
PhysicsKitState gKit;

constexpr float kWakeCounter = 0.39999998f; // 20 fixed steps of 0.02 s
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// How far on, in bodies, the write-back asks for a body of the last write-back's order.
constexpr size_t kWriteBackOrderLookahead = 8;

// A pair flag word per actor group: 0 nothing, 1 start and end, 2 start, end and touching.
uint32_t GroupReportFlags(int group) { return group == 1 ? 6u : group == 2 ? 14u : 0u; }

void ConfigureMainScene(PhysicsScene& scene)
{
    scene.SetGravity(Vector3f(0.0f, -9.81f, 0.0f));
    // Each pair gets the flags of both sides, so one reporting actor is enough: groups 0 and 2
    // give 0 | 14 = 14, groups 0 and 1 give 6. Bits 2, 4 and 8 are the ones DeliverReports reads
    // as enter, exit and stay.
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j)
            scene.SetActorGroupPairFlags(i, j, GroupReportFlags(i) | GroupReportFlags(j));
    scene.SetGroupCollisionFlag(3, 3, false);
    // The indices follow the order of creation, so these two have to be made before a
    // PhysicMaterial asks for one. RecreateSceneIfEmpty keeps to that by configuring the new scene
    // before it restores the materials.
    PhysicsMaterialDescription still;
    scene.CreateMaterial(still); // 1
    still.flags = kPhysicsMaterialDisableFriction;
    scene.CreateMaterial(still); // 2: wheels
}

void InstallReports(PhysicsScene& scene)
{
    // The reports start without a list; the caller sets the lists of a manager right after.
    gKit.triggerReport = new TriggerMessage(nullptr);
    gKit.contactReport = new ContactMessage(nullptr);
    scene.SetTriggerReport(gKit.triggerReport);
    scene.SetContactReport(gKit.contactReport);
    gKit.jointBreakReport = new BrokenJointMessage(nullptr);
    scene.SetJointBreakReport(gKit.jointBreakReport);
}

void RemoveReports(PhysicsScene& scene)
{
    // The scene lets go of each report before it is deleted, so it never holds a pointer to a
    // freed one.
    scene.SetTriggerReport(nullptr);
    scene.SetContactReport(nullptr);
    delete gKit.triggerReport;
    delete gKit.contactReport;
    gKit.triggerReport = nullptr;
    gKit.contactReport = nullptr;
    scene.SetJointBreakReport(nullptr);
    delete gKit.jointBreakReport;
    gKit.jointBreakReport = nullptr;
}

void StartPhysics()
{
    // Class initialisation can run again (a class list registered anew) without a stop between.
    if (gKit.sdk != nullptr)
        return;
    gKit.raycastService = new PhysicsRaycastService();
    SetRaycastInterface(gKit.raycastService);
    SetRaycastAnyInterface(gKit.raycastService);
    gKit.sdk = new PhysicsSDK();
    gKit.cooking = new PhysicsCooking();
    SetPhysicsKit(gKit.cooking);
    gKit.inactiveScene = gKit.sdk->CreateScene(false);
    gKit.scene = gKit.sdk->CreateScene(true);
    ConfigureMainScene(*gKit.scene);
    gKit.controllers = new ControllerManagerHolder();
}

// Every live material saves its kit description and lets its kit material go; answers them in order.
std::vector<std::pair<PhysicMaterial*, PhysicsMaterialDescription>> SaveAndReleaseMaterials(PhysicsScene& scene)
{
    std::vector<std::pair<PhysicMaterial*, PhysicsMaterialDescription>> saved;
    std::vector<int> ids;
    // The IDs are collected first and looked up one by one, so an ID that no longer resolves is
    // passed over.
    FindAllObjectsOfClass(kClassPhysicMaterial, &ids, true);
    for (int id : ids)
        if (auto* material = static_cast<PhysicMaterial*>(FindObjectByInstanceID(id)))
            if (PhysicsMaterial* kit = material->GetKitMaterial())
            {
                PhysicsMaterialDescription description;
                // Saved before the release, as the description is read from the kit material
                // itself.
                kit->SaveToDesc(description);
                scene.ReleaseMaterial(*kit);
                // Also sets the material's index to -1, so no index of the old scene is left in
                // it.
                material->SetKitMaterial(nullptr);
                saved.emplace_back(material, description);
            }
    return saved;
}

void StopPhysics()
{
    // The interfaces are cleared before the service they point to is deleted. This part runs even
    // without an SDK.
    SetRaycastInterface(nullptr);
    SetRaycastAnyInterface(nullptr);
    delete gKit.raycastService;
    gKit.raycastService = nullptr;
    if (gKit.sdk == nullptr)
        return;
    delete gKit.controllers;
    gKit.controllers = nullptr;
    // The saved descriptions are dropped here; what counts is that the materials lose their kit
    // pointers while the scene is still there to take them back.
    SaveAndReleaseMaterials(*gKit.scene);
    RemoveReports(*gKit.scene);
    gKit.sdk->ReleaseScene(*gKit.scene);
    gKit.sdk->ReleaseScene(*gKit.inactiveScene);
    // The meshes' cooked versions go back to the kit before it goes.
    std::vector<int> meshes;
    FindAllObjectsOfClass(kClassMesh, &meshes, true);
    for (int id : meshes)
        if (auto* mesh = static_cast<Mesh*>(FindObjectByInstanceID(id)))
            mesh->m_CollisionMesh.Release();
    // Cleared only after the meshes have released, and before the object behind it is deleted.
    // MeshCollider tests this pointer before giving a private kit mesh back.
    SetPhysicsKit(nullptr);
    delete gKit.cooking;
    delete gKit.sdk;
    // Sets every pointer to null, so a later StartPhysics begins afresh and the getters below
    // answer null.
    gKit = PhysicsKitState();
}
} // namespace

PhysicsSDK* GetPhysicsSDK() { return gKit.sdk; }
PhysicsScene* GetPhysicsScene() { return gKit.scene; }
PhysicsScene* GetInactivePhysicsScene() { return gKit.inactiveScene; }
PhysicsControllerManager* GetControllerManager() { return gKit.controllers != nullptr ? &gKit.controllers->GetManager() : nullptr; }

// Dereferences the slot without a test, so it is for callers that know a manager is there;
// GetPhysicsManagerPtr suits those that must cope with none.
PhysicsManager& GetPhysicsManager() { return *static_cast<PhysicsManager*>(GetManagerInSlot(kPhysicsManagerSlot)); }

PhysicsManager* GetPhysicsManagerPtr() { return static_cast<PhysicsManager*>(GetManagerInSlotRaw(kPhysicsManagerSlot)); }

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(32, kAllLayers)
{
    if (PhysicsSDK* sdk = gKit.sdk)
    {
        sdk->SetParameter(kPhysicsSkinWidth, 0.01f);
        sdk->SetParameter(kPhysicsContinuousCD, 1.0f);
        sdk->SetParameter(kPhysicsContinuousCDEpsilon, 0.01f);
        // No material of its own yet: the scene's default material is reset, whatever an earlier
        // manager put there.
        ApplyDefaultMaterial();
        // The scene's reports land in the lists of the manager made or loaded last.
        if (gKit.triggerReport == nullptr)
            InstallReports(*gKit.scene);
        // Each report has one list at a time, so making a second manager takes the reports away
        // from the first.
        gKit.triggerReport->SetList(&m_TriggerReports);
        gKit.contactReport->SetList(&m_CollisionReports);
        gKit.jointBreakReport->SetList(&m_JointBreakReports);
    }
    // Filled even without an SDK; SetTransformMessagesOfColliders walks these class IDs.
    ListDerivedClasses(kClassCollider, m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    // Lets go only of lists that are still its own. If manager B was made after A, the reports
    // point at B's lists, and destroying A must leave them there.
    if (gKit.triggerReport != nullptr && gKit.triggerReport->GetList() == &m_TriggerReports)
        gKit.triggerReport->SetList(nullptr);
    if (gKit.contactReport != nullptr && gKit.contactReport->GetList() == &m_CollisionReports)
        gKit.contactReport->SetList(nullptr);
    if (gKit.jointBreakReport != nullptr && gKit.jointBreakReport->GetList() == &m_JointBreakReports)
        gKit.jointBreakReport->SetList(nullptr);
}

void PhysicsManager::Reset()
{
    GlobalGameManager::Reset();
    if (gKit.sdk == nullptr)
        return;
    // Gravity and layers change only in the fields here and reach the scene with AwakeAfterLoad;
    // the skin width goes straight to the SDK.
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_LayerCollisionMatrix.assign(32, kAllLayers);
    m_SolverIterationCount = 6;
    gKit.sdk->SetParameter(kPhysicsSkinWidth, 0.01f);
}

void PhysicsManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeAfterLoad(mode);
    if (gKit.sdk == nullptr)
        return;
    // The scene's reports go to the manager that was loaded last.
    if (gKit.triggerReport != nullptr)
    {
        gKit.triggerReport->SetList(&m_TriggerReports);
        gKit.contactReport->SetList(&m_CollisionReports);
        gKit.jointBreakReport->SetList(&m_JointBreakReports);
    }
    gKit.scene->SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    if (GetManagerInSlotRaw(kPhysicsManagerSlot) != nullptr)
        ApplyDefaultMaterial();
}

IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)

template<class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    TransferVector3(transfer, m_Gravity, "m_Gravity", 0x800);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", 0x800);
    // Kept by the SDK; the stored copies stand in while there is none.
    float settings[5] = {m_StoredSettings[0], m_StoredSettings[1], m_StoredSettings[2], m_StoredSettings[3], m_StoredSettings[4]};
    // When writing, the live SDK values replace the stored copies, so changes made through the
    // setters get into the file.
    if constexpr (TransferFunction::IsWriting())
        if (gKit.sdk != nullptr)
        {
            settings[0] = GetBounceThreshold();
            settings[1] = GetSleepVelocity();
            settings[2] = GetSleepAngularVelocity();
            settings[3] = GetMaxAngularVelocity();
            settings[4] = GetMinPenetrationForPenalty();
        }
    // The calls from here on fix the stored order. The values pass through locals so that reading
    // can check or convert them before they reach the fields or the SDK.
    transfer.Transfer(settings[0], "m_BounceThreshold");
    transfer.Transfer(settings[1], "m_SleepVelocity");
    transfer.Transfer(settings[2], "m_SleepAngularVelocity");
    transfer.Transfer(settings[3], "m_MaxAngularVelocity");
    transfer.Transfer(settings[4], "m_MinPenetrationForPenalty");
    int solverIterationCount = m_SolverIterationCount;
    transfer.Transfer(solverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
    if constexpr (TransferFunction::IsReading())
    {
        // A stored 0 becomes 1 and 250 becomes 100, each with an error naming the value found.
        if (solverIterationCount < 1 || solverIterationCount > 100)
        {
            ErrorStringObject(Format("m_SolverIterationCount %d is outside 1..100; clamped", solverIterationCount).c_str(), GetInstanceID());
            solverIterationCount = std::clamp(solverIterationCount, 1, 100);
        }
        m_SolverIterationCount = solverIterationCount;
        // Kept even with an SDK present, so the getters that fall back on them and a later write
        // without an SDK have the loaded values.
        std::copy(settings, settings + 5, m_StoredSettings);
        if (gKit.sdk != nullptr)
        {
            // The setters do the conversions to the SDK's own form, such as the sign and the
            // squares.
            SetBounceThreshold(settings[0]);
            SetSleepVelocity(settings[1]);
            SetSleepAngularVelocity(settings[2]);
            SetMaxAngularVelocity(settings[3]);
            SetMinPenetrationForPenalty(settings[4]);
            SetSolverIterationCount(solverIterationCount);
        }
        // ApplyLayerCollisionMatrix reads words 0 to 31 unchecked, so the size must be 32 from
        // here on. A shorter matrix is filled with all-ones words, a longer one is cut.
        if (m_LayerCollisionMatrix.size() != 32)
        {
            WarningStringObject(Format("m_LayerCollisionMatrix holds %d words instead of 32; missing layers collide with every layer",
                                       int(m_LayerCollisionMatrix.size()))
                                    .c_str(),
                                GetInstanceID());
            m_LayerCollisionMatrix.resize(32, kAllLayers);
        }
    }
}

template void PhysicsManager::Transfer(BinaryWriteTransfer& transfer);
template void PhysicsManager::Transfer(BinaryReadTransfer& transfer);
template void PhysicsManager::Transfer(PPtrRemapTransfer& transfer);
template void PhysicsManager::Transfer(TypeTreeTransfer& transfer);

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (gKit.scene == nullptr)
        return;
    // Only pairs with i <= j are visited, 528 in all, so bit j of the lower layer's word decides.
    // For layers 8 and 10 that is bit 10 of word 8; bit 8 of word 10 is not read here.
    for (uint16_t i = 0; i < 32; ++i)
        for (uint16_t j = i; j < 32; ++j)
            gKit.scene->SetGroupCollisionFlag(i, j, ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

void PhysicsManager::SetDefaultMaterial(PPtr<PhysicMaterial> material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    // Cached even when the material has no kit material yet. Its own AwakeAfterLoad then finds
    // itself to be the default through RefreshDefaultMaterial and copies itself into material 0.
    m_CachedDefaultMaterial = m_DefaultMaterial;
    if (gKit.scene == nullptr)
        return;
    PhysicsMaterial* standard = gKit.scene->GetMaterialFromIndex(0);
    if (m_CachedDefaultMaterial != nullptr && m_CachedDefaultMaterial->GetKitMaterial() != nullptr)
    {
        m_CachedDefaultMaterial->CopyIntoDefaultMaterial();
        return;
    }
    // Without a usable default, material 0 goes back to the standard values; otherwise it would
    // keep those of the previous default.
    standard->LoadFromDesc(DefaultPhysicsMaterialDescription());
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // The same gravity again wakes nobody, so setting it every frame does not keep resting bodies
    // awake.
    if (gravity == m_Gravity)
        return;
    m_Gravity = gravity;
    if (gKit.scene == nullptr)
        return;
    gKit.scene->SetGravity(gravity);
    // Sleeping bodies are not simulated and would hang where they are under the new gravity, so
    // each dynamic actor is woken.
    for (PhysicsActor* actor : gKit.scene->GetActors())
        if (actor->IsDynamic())
            actor->WakeUp(kWakeCounter);
}

float PhysicsManager::GetMinPenetrationForPenalty() const { return gKit.sdk != nullptr ? gKit.sdk->GetParameter(kPhysicsSkinWidth) : 1.0f; }

void PhysicsManager::SetMinPenetrationForPenalty(float value)
{
    if (gKit.sdk != nullptr)
        gKit.sdk->SetParameter(kPhysicsSkinWidth, value);
}

float PhysicsManager::GetBounceThreshold() const
{
    // The SDK holds the threshold negated: 2 is stored there as -2 and comes back as 2.
    return gKit.sdk != nullptr ? -gKit.sdk->GetParameter(kPhysicsBounceThreshold) : m_StoredSettings[0];
}

void PhysicsManager::SetBounceThreshold(float value)
{
    if (gKit.sdk != nullptr)
        gKit.sdk->SetParameter(kPhysicsBounceThreshold, -value);
}

float PhysicsManager::GetSleepVelocity() const
{
    // The SDK holds the square: SetSleepVelocity(0.5) stores 0.25, and the root gives 0.5 again.
    // The angular pair below works the same way.
    return gKit.sdk != nullptr ? std::sqrt(gKit.sdk->GetParameter(kPhysicsDefaultSleepLinearVelocitySquared)) : m_StoredSettings[1];
}

void PhysicsManager::SetSleepVelocity(float value)
{
    if (gKit.sdk != nullptr)
        gKit.sdk->SetParameter(kPhysicsDefaultSleepLinearVelocitySquared, value * value);
}

float PhysicsManager::GetSleepAngularVelocity() const
{
    return gKit.sdk != nullptr ? std::sqrt(gKit.sdk->GetParameter(kPhysicsDefaultSleepAngularVelocitySquared)) : m_StoredSettings[2];
}

void PhysicsManager::SetSleepAngularVelocity(float value)
{
    if (gKit.sdk != nullptr)
        gKit.sdk->SetParameter(kPhysicsDefaultSleepAngularVelocitySquared, value * value);
}

float PhysicsManager::GetMaxAngularVelocity() const
{
    return gKit.sdk != nullptr ? gKit.sdk->GetParameter(kPhysicsMaxAngularVelocity) : m_StoredSettings[3];
}

void PhysicsManager::SetMaxAngularVelocity(float value)
{
    if (gKit.sdk != nullptr)
        gKit.sdk->SetParameter(kPhysicsMaxAngularVelocity, value);
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    // Without an SDK the count stays as it is, which is why Transfer also assigns the field
    // itself.
    if (gKit.sdk != nullptr)
        m_SolverIterationCount = std::clamp(count, 1, 100);
}

void PhysicsManager::IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore)
{
    PhysicsShape* shape1 = collider1.GetShape();
    PhysicsShape* shape2 = collider2.GetShape();
    // The flag belongs to a pair of kit shapes, and a collider that is not built has none. Nothing
    // is remembered for later in that case.
    if (shape1 == nullptr || shape2 == nullptr)
    {
        ErrorString("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    shape1->GetActor().GetScene().SetShapePairFlags(*shape1, *shape2, ignore ? 1u : 0u);
}

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    {
        ErrorString(Format("layer numbers must be between 0 and %d", 31).c_str());
        return;
    }
    if (gKit.scene != nullptr)
        gKit.scene->SetGroupCollisionFlag(uint16_t(layer1), uint16_t(layer2), !ignore);
    if (ignore)
    {
        // Both words are changed to keep the matrix symmetric: ignoring layers 8 and 10 clears bit
        // 10 of word 8 and bit 8 of word 10. That way ApplyLayerCollisionMatrix, which reads one
        // half only, gives the same answer as the scene flag set above.
        m_LayerCollisionMatrix[size_t(layer1)] &= ~(1u << layer2);
        m_LayerCollisionMatrix[size_t(layer2)] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[size_t(layer1)] |= 1u << layer2;
        m_LayerCollisionMatrix[size_t(layer2)] |= 1u << layer1;
    }
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    {
        ErrorString(Format("layer numbers must be between 0 and %d", 31).c_str());
        return false;
    }
    // The scene's flag is the live answer; the matrix stands in for it when there is no scene.
    if (gKit.scene == nullptr)
        return ((m_LayerCollisionMatrix[size_t(layer1)] >> layer2) & 1u) == 0;
    return !gKit.scene->GetGroupCollisionFlag(uint16_t(layer1), uint16_t(layer2));
}

void PhysicsManager::AddToDepthBucket(int depth, ListNode<Rigidbody>& node)
{
    // The last bucket takes all greater depths together, so order by depth is lost among those
    // bodies; a negative depth goes to bucket 0.
    if (depth >= kDepthBuckets - 1)
    {
        if (depth > kDepthBuckets - 1)
            ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthBuckets - 1;
    }
    // A node sits in one list at a time, so a body whose depth changed leaves its old bucket
    // first.
    node.RemoveFromList();
    m_DepthBuckets[std::max(depth, 0)].PushBack(node);
}

void PhysicsManager::SetTransformMessagesOfColliders(bool enabled, bool rigidbodyToo)
{
    MessageRegistry& registry = GetMessageRegistry();
    // The switch is per class and so covers all colliders at once. Whoever turns it off must turn
    // it on again, or later moves no longer reach the shapes.
    const int message = kOnTransformChanged.messageID;
    for (int classID : m_ColliderClassIDs)
        registry.BitsetAssignBit(classID, message, enabled);
    if (rigidbodyToo)
        registry.BitsetAssignBit(kClassRigidbody, message, enabled);
    m_ColliderTransformMessages = enabled;
}

bool PhysicsManager::RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask) const
{
    return ::RaycastAny(Ray(origin, direction), length, layerMask);
}

void PhysicsManager::RestoreSimulatedTransforms()
{
    // Each record stands for one interpolated body; bodies without a record are not touched.
    for (InterpolationRecord* record : m_Interpolations)
        record->rigidbody->RestoreSimulatedTransform();
}

void PhysicsManager::SimulateFixedStep()
{
    if (gKit.sdk == nullptr)
        return;
    // Comes before the simulation, so each interpolated body can prepare its record for the step
    // about to run.
    for (InterpolationRecord* record : m_Interpolations)
        record->rigidbody->BeginFixedStep(*record);
    gKit.inactiveScene->FlushCaches();
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0.02 s.
    gKit.scene->Simulate(time != nullptr ? time->GetFixedDeltaTime() : 0.02f);

    // The poses written below come from the simulation itself; with messages on, each move would
    // make the colliders pass their poses back to the kit. The rigidbody class keeps its setting.
    SetTransformMessagesOfColliders(false, false);
    // Each write-back chases pointers from the body to its actor, the library's body, its game
    // object, the component entries and the transform, each a likely cache miss among many bodies;
    // so before each one the next bodies' lines are asked for a stage a body: the transform one
    // ahead, the library body and entries two ahead, the actor and game object three ahead, the
    // body itself four ahead (each stage reads what the one before asked for). The list shows a
    // body only once its predecessor is loaded, so the bodies further on are asked for from the
    // order of the last write-back, kept for that alone: only a prefetch reads it, as its bodies may
    // be gone since. Hints only: the walk follows the list as the write-backs leave it.
    std::vector<const Rigidbody*>& order = m_WriteBackOrder;
    size_t visited = 0;
    for (List<Rigidbody>& bucket : m_DepthBuckets)
    {
        // Buckets go from shallow to deep, so a parent body is written before the bodies nested
        // below it, whose transforms its move carries along.
        ListWalk<Rigidbody> walk(bucket);
        while (ListNode<Rigidbody>* node = walk.Next())
        {
            // With 8 bodies of lookahead, the first body asks for slot 8 of the last order. Slots
            // are overwritten only up to the current one, so the slot read here still holds last
            // step's entry.
            if (visited + kWriteBackOrderLookahead < order.size())
                PrefetchLines(order[visited + kWriteBackOrderLookahead], sizeof(Rigidbody));
            Rigidbody* body = node->GetOwner();
            if (visited < order.size())
                order[visited] = body;
            else
                order.push_back(body);
            ++visited;
            if (ListNode<Rigidbody>* next = walk.Peek())
            {
                next->GetOwner()->PrefetchWriteBackTransform();
                if (ListNode<Rigidbody>* second = walk.Peek(next))
                {
                    second->GetOwner()->PrefetchWriteBackTargets();
                    if (ListNode<Rigidbody>* third = walk.Peek(second))
                    {
                        third->GetOwner()->PrefetchWriteBackRecords();
                        if (ListNode<Rigidbody>* fourth = walk.Peek(third))
                            PrefetchLines(fourth->GetOwner(), sizeof(Rigidbody));
                    }
                }
            }
            body->WriteBackSimulatedPose();
        }
    }
    // Cuts entries left over when there are fewer bodies than last time.
    order.resize(visited);
    // On again before the reports go out, so that an object moved by a message handler updates its
    // colliders.
    SetTransformMessagesOfColliders(true, false);
    DeliverReports();
}

void PhysicsManager::ZeroTimeStep()
{
    if (gKit.sdk == nullptr)
        return;
    // A step of zero length, for the reports alone: no pose is written back and no interpolation
    // record is prepared.
    gKit.scene->Simulate(0.0f);
    DeliverReports();
}

void PhysicsManager::Interpolate()
{
    if (gKit.sdk == nullptr || m_Interpolations.Empty())
        return;
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    // Here the rigidbody class is muted as well, so an interpolated transform is not taken for a
    // move of the body.
    SetTransformMessagesOfColliders(false, true);
    // Time since the last fixed step, subtracted in double so long play keeps its precision.
    const float elapsed = float(time->GetCurTime() - time->GetFixedTime());
    const float fixedDelta = time->GetFixedDeltaTime();
    // The share of the current fixed step that has passed: 0.005 s into a step of 0.02 s gives
    // 0.25. It stops at 1 when a frame runs late, and a fixed step of 0 gives 1 in place of a
    // division by zero.
    const float t = fixedDelta > 0.0f ? std::clamp(elapsed / fixedDelta, 0.0f, 1.0f) : 1.0f;
    for (InterpolationRecord* record : m_Interpolations)
        record->rigidbody->InterpolatePose(*record, t, elapsed);
    SetTransformMessagesOfColliders(true, true);
}

void PhysicsManager::DeliverReports()
{
    // The records hold plain pointers to colliders and bodies, so immediate destruction stays
    // forbidden until the last message is out.
    SetImmediateDestroyForbidden(1);
    std::vector<TriggerRecord> triggers;
    // The list is emptied before the first message. A report added by a handler lands in the
    // member list for the next delivery and does not disturb this loop.
    triggers.swap(m_TriggerReports);
    for (const TriggerRecord& record : triggers)
    {
        const EngineMessage& message = record.status == 1 ? kOnTriggerEnter : record.status == 2 ? kOnTriggerExit : kOnTriggerStay;
        Collider& a = *record.trigger;
        Collider& b = *record.other;
        // Each side is represented by its attached rigidbody, or by the collider itself when it
        // has none.
        Component& ra = a.GetAttachedRigidbody() != nullptr ? static_cast<Component&>(*a.GetAttachedRigidbody()) : a;
        Component& rb = b.GetAttachedRigidbody() != nullptr ? static_cast<Component&>(*b.GetAttachedRigidbody()) : b;
        MessageData withB = MessageData::FromObject(kClassCollider, &b);
        MessageData withA = MessageData::FromObject(kClassCollider, &a);
        SendMessageFromComponent(a, message, withB);
        SendMessageFromComponent(rb, message, withA);
        // The comparisons of game objects keep one object from hearing the same event twice. For a
        // trigger on a child of its body touching a plain static collider, the trigger, the other
        // collider and the trigger's body each get one message. A collider on a child of the other
        // body hears it only if it is a trigger too.
        if (rb.GetGameObjectPtr() != b.GetGameObjectPtr() && b.GetIsTrigger())
            SendMessageFromComponent(b, message, withA);
        if (ra.GetGameObjectPtr() != a.GetGameObjectPtr())
            SendMessageFromComponent(ra, message, withB);
    }
    std::vector<CollisionRecord> collisions;
    collisions.swap(m_CollisionReports);
    for (CollisionRecord& record : collisions)
    {
        static const EngineMessage* const kMessages[3] = {&kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay};
        static const uint32_t kEvents[3] = {2u, 4u, 8u};
        // One record can carry several events: 10 (2 + 8) sends enter to both sides, then stay to
        // both.
        for (int e = 0; e < 3; ++e)
        {
            if ((record.events & kEvents[e]) == 0)
                continue;
            for (int side = 0; side < 2; ++side)
            {
                // Set before each send, so the receiver can tell which side of the shared record
                // is its own.
                record.flipped = side == 1;
                Component* target = record.rigidbodies[side] != nullptr ? static_cast<Component*>(record.rigidbodies[side])
                                                                         : static_cast<Component*>(record.colliders[side]);
                if (target == nullptr)
                    continue;
                // The message carries the address of a local record, which is valid only while the
                // message is being handled.
                MessageData data(kMessageParamCollision, reinterpret_cast<intptr_t>(&record));
                SendMessageFromComponent(*target, *kMessages[e], data);
            }
        }
    }
    // Joint breaks go out last, still with immediate destruction forbidden.
    DeliverJointBreaks(m_JointBreakReports);
    SetImmediateDestroyForbidden(0);
}

void PhysicsManager::UpdateSkinnedClothScenes()
{
    // Cloth advances by the frame's time, not the fixed step; without a time manager it advances
    // by 0.
    const TimeManager* time = GetTimeManagerPtr();
    ::UpdateSkinnedClothScenes(time != nullptr ? time->GetDeltaTime() : 0.0f, m_Gravity);
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    PhysicsScene* scene = gKit.scene;
    // The SDK test comes first, as the scene pointer is null without one. A single actor, static
    // shape or joint keeps the old scene, since releasing it would leave their owners with dead
    // pointers.
    if (gKit.sdk == nullptr || scene->GetNbActors() != 0 || scene->GetNbStaticShapes() != 0 || scene->GetNbJoints() != 0)
        return;
    // Materials and reports have to leave the old scene while it still exists.
    auto saved = SaveAndReleaseMaterials(*scene);
    RemoveReports(*scene);
    gKit.sdk->ReleaseScene(*scene);
    gKit.scene = gKit.sdk->CreateScene(true);
    ConfigureMainScene(*gKit.scene);
    InstallReports(*gKit.scene);
    // InstallReports made new report objects without lists, so this manager's lists are connected
    // again.
    gKit.triggerReport->SetList(&m_TriggerReports);
    gKit.contactReport->SetList(&m_CollisionReports);
    gKit.jointBreakReport->SetList(&m_JointBreakReports);
    for (auto& [material, description] : saved)
    {
        // Handing over the new kit material first makes the AwakeAfterLoad below update it from
        // the fields; otherwise it would create another one. The index may differ from the one in
        // the old scene.
        material->SetKitMaterial(gKit.scene->CreateMaterial(description));
        material->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
    // The new scene knows only the defaults, so gravity and layer matrix are applied again. This
    // follows the materials because the default one needs its kit material to be copied into
    // material 0.
    AwakeAfterLoad(kDefaultAwakeFromLoad);
}

void RegisterPhysicsManagerClassID()
{
    // StartPhysics and StopPhysics are tied to the class, not to an object of it, so the scene is
    // there before the first manager is constructed.
    RegisterClassCallbacks(PhysicsManager::kClassID, [] { RegisterEngineClass<PhysicsManager>(); }, StartPhysics, nullptr, StopPhysics);
}
