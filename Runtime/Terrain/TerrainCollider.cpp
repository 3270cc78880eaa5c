/*
 * Turns a terrain's height map and trees into physics shapes and keeps them tied to the data's
 * lifetime. CreateShape first tears down through ReleaseShape, then describes a height field from
 * the height map and, if a shape results, links this collider into the height map's list and adds
 * the tree capsules. SetTerrainData rebuilds this way, and OnTerrainChanged drops everything when
 * the data dies. The shape, the list node and the tree shapes therefore come and go together.
 */
#include "Runtime/Terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsHeightField.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The smallest capsule radius and height a tree gets.
constexpr float kMinTreeCapsuleSize = 1e-5f;
} // namespace

TerrainCollider::~TerrainCollider()
{
    // The tree capsules point back here through their user data and the height map's list reaches
    // here through the node, so both ties are cut before the memory goes.
    ReleaseTreeColliders();
    m_HeightmapNode.RemoveFromList();
}

void TerrainCollider::Reset()
{
    Collider::Reset();
    // The terrain data reference is left as it is.
    m_CreateTreeColliders = true;
}

IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)

template<class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Collider::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    // A remap pass only deals with object references, so the bool is skipped there. In the other
    // passes the order of these calls is the stored layout, and moving one would misread existing
    // data.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

template void TerrainCollider::Transfer(BinaryWriteTransfer& transfer);
template void TerrainCollider::Transfer(BinaryReadTransfer& transfer);
template void TerrainCollider::Transfer(PPtrRemapTransfer& transfer);
template void TerrainCollider::Transfer(TypeTreeTransfer& transfer);

TerrainData* TerrainCollider::GetTerrainData() const { return m_TerrainData.Get(); }

void TerrainCollider::SetTerrainData(int instanceID)
{
    // An ID that resolves to nothing passes this test when it differs from the current one;
    // CreateShape then removes the old shape and stops at its null check.
    if (m_TerrainData.GetInstanceID() == instanceID)
        return;
    m_TerrainData.SetInstanceID(instanceID);
    CreateShape(nullptr);
}

void TerrainCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    // Releasing ahead of the early returns leaves a disabled collider, or one without data, with
    // no shape, and keeps a rebuild from adding the trees twice.
    ReleaseShape();
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr || !IsActiveAndEnabled())
        return;
    Heightmap& heightmap = data->GetHeightmap();
    // The height field is built on first demand and reused while the height map has one; the
    // second test catches a failed build.
    if (heightmap.GetHeightField() == nullptr)
        heightmap.CreateHeightField();
    if (heightmap.GetHeightField() == nullptr)
        return;

    PhysicsShapeDescription description;
    description.type = kPhysicsShapeHeightField;
    description.heightField = heightmap.GetHeightField();
    description.heightScale = heightmap.GetScale().y / float(kMaxHeightmapValue);
    description.rowScale = heightmap.GetScale().x;
    description.columnScale = heightmap.GetScale().z;
    // Carries the material index from bit 7 upward: index 300 gives 2, and the remaining 44 is not
    // in this field.
    description.materialIndexHighBits = uint16_t(heightmap.GetMaterialIndex() >> 7);
    description.meshFlags = 1;
    FinalizeCreate(description, true, ignoreRigidbody);
    if (m_Shape == nullptr)
        return;
    heightmap.GetColliders().PushBack(m_HeightmapNode);
    // SetCreateTreeColliders merely stores the flag, so a change shows the next time a shape is
    // built.
    if (m_CreateTreeColliders && IsPlayMode())
        CreateTreeColliders();
}

void TerrainCollider::ReleaseShape()
{
    Collider::ReleaseShape();
    ReleaseTreeColliders();
    m_HeightmapNode.RemoveFromList();
}

void TerrainCollider::ReleaseTreeColliders()
{
    // Each tree has an actor of its own, so the actor is released rather than the shape alone. The
    // pointers are dead afterwards, hence the clear, which also makes a second call harmless.
    for (PhysicsShape* shape : m_TreeShapes)
        shape->GetActor().GetScene().ReleaseActor(shape->GetActor());
    m_TreeShapes.clear();
}

void TerrainCollider::TransformChanged(uint32_t flags)
{
    Collider::TransformChanged(flags);
    if (m_Shape != nullptr && GetAttachedRigidbody() == nullptr)
        SetStaticPose();
}

void TerrainCollider::SetStaticPose()
{
    if (m_Shape == nullptr)
        return;
    PhysicsPose pose;
    pose.position = GetTransformOf(GetGameObject())->GetPosition();
    m_Shape->SetGlobalPose(pose);
}

void TerrainCollider::CreateTreeColliders()
{
    TerrainData* data = m_TerrainData.Get();
    PhysicsScene* scene = GetPhysicsScene();
    if (data == nullptr || scene == nullptr)
        return;
    const TreeDatabase& trees = data->GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = trees.GetTreePrototypes();
    const Vector3f size = data->GetHeightmap().GetSize();
    const Vector3f origin = GetTransformOf(GetGameObject())->GetPosition();

    PhysicsShapeDescription capsule;
    capsule.type = kPhysicsShapeCapsule;
    capsule.group = uint16_t(GetGameObject().GetLayer());
    capsule.materialIndex = uint16_t(GetMaterialIndex());
    capsule.userData = this;
    PhysicsActorDescription actor;
    actor.group = ActorGroupOfMessageFlags(GetGameObject().GetSupportedMessages());

    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || tree.index >= int(prototypes.size()))
        {
            ErrorStringObject("Prototype for tree missing.", GetInstanceID());
            continue;
        }
        GameObject* prefab = prototypes[size_t(tree.index)].prefab.Get();
        const auto* source = prefab != nullptr ? static_cast<CapsuleCollider*>(GetComponentDerived(*prefab, kClassCapsuleCollider)) : nullptr;
        if (source == nullptr)
            continue;
        const float radius = std::fabs(tree.widthScale) * source->GetRadius();
        // Replaces the terrain's own layer set above: each capsule collides on its prefab's layer.
        capsule.group = uint16_t(prefab->GetLayer());
        capsule.radius = std::max(kMinTreeCapsuleSize, radius);
        // The prefab's height includes both round caps, while the capsule wants the straight part
        // between them. Height 4 at scale 1.5 with radius 0.5 gives 6 − 1 = 5. A radius of 2 with
        // height 3 would give −1, so the minimum applies and the capsule is nearly a sphere.
        capsule.height = std::max(kMinTreeCapsuleSize, std::max(kMinTreeCapsuleSize, std::fabs(tree.heightScale * source->GetHeight())) - 2.0f * radius);
        const Vector3f centre = source->GetCenter();
        // Tree positions are fractions of the terrain size. At y = 0.25 on a terrain 100 high the
        // tree stands at 25; a capsule centre 2 up with height scale 1.5 adds 3, so the actor sits
        // 28 above the origin.
        actor.globalPose.position = origin + Vector3f(tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z) +
                                    Vector3f(centre.x * tree.widthScale, centre.y * tree.heightScale, centre.z * tree.widthScale);
        actor.shapes.assign(1, capsule);
        PhysicsActor* made = scene->CreateActor(actor);
        // All or nothing: one failure removes the capsules made so far, but the height-field shape
        // stays.
        if (made == nullptr || made->GetShapes().empty())
        {
            ErrorStringObject("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?", GetInstanceID());
            ReleaseTreeColliders();
            return;
        }
        m_TreeShapes.push_back(made->GetShapes()[0]);
    }
}

void TerrainCollider::OnTerrainChanged(int flags)
{
    // The data's destructor sends this while its members still stand, so the shape and the list
    // node are gone before the height map is.
    if (flags == kTerrainChangedWillBeDestroyed)
        ReleaseShape();
}

namespace
{
// The cast holds because the handler is registered for this class only, with an integer parameter.
void TerrainChangedHandler(Object* receiver, int, MessageData& data) { static_cast<TerrainCollider*>(receiver)->OnTerrainChanged(data.GetInt()); }
} // namespace

void RegisterTerrainColliderClassID()
{
    RegisterClassCallbacks(
        TerrainCollider::kClassID, [] { RegisterEngineClass<TerrainCollider>(); },
        [] { RegisterMessageHandler(kClassTerrainCollider, kOnTerrainChanged, TerrainChangedHandler, kMessageParamInt); }, nullptr, nullptr);
}
