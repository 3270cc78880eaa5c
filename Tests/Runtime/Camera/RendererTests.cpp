#include "Runtime/Camera/RendererTestSupport.h"

#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"

using namespace RendererTest;

namespace
{
class RendererTests : public RendererFixture
{
};
} // namespace

TEST_F(RendererTests, ANewMeshRendererHasOneEmptySlotAndTheDefaults)
{
    MeshRenderer& renderer = RendererOf(NewObject());
    ASSERT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0), 0);
    EXPECT_TRUE(renderer.GetEnabled());
    EXPECT_EQ(renderer.GetLightmapIndexInt(), 255);
    const float* tiling = renderer.GetLightmapTilingOffset();
    EXPECT_EQ((std::vector<float>{tiling[0], tiling[1], tiling[2], tiling[3]}), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(renderer.GetRendererKind(), kRendererMesh);
}

TEST_F(RendererTests, EnteringAndLeavingTheSceneAndTheVisibilityItReports)
{
    GameObject& gameObject = NewObject();
    MeshRenderer& renderer = RendererOf(gameObject);
    EventLog log;
    AddEventCallback(&renderer, &EventLog::Record, &log);

    // Made active: pending, in the scene only after the pass before culling.
    EXPECT_TRUE(renderer.IsInUpdateList());
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    UpdatePendingRenderers();
    EXPECT_FALSE(renderer.IsInUpdateList());
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNode(renderer.GetSceneHandle()).renderer, static_cast<BaseRenderer*>(&renderer));

    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.IsVisible());

    // Disabling a visible renderer takes it out at once; listeners hear "invisible" twice.
    renderer.SetEnabled(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_FALSE(renderer.IsVisible());
    EXPECT_EQ(log.events, (Strings{"visible", "invisible", "invisible"}));

    // Enabling again waits for the next pass.
    renderer.SetEnabled(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_TRUE(renderer.IsInUpdateList());
    UpdatePendingRenderers();
    EXPECT_NE(renderer.GetSceneHandle(), -1);

    // Nothing to draw: out at once; the game object's deactivation likewise.
    renderer.SetRenderable(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    renderer.SetRenderable(true);
    UpdatePendingRenderers();
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    SetActiveRecursively(gameObject, false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_FALSE(renderer.IsInUpdateList());
    // A renderer that should not be in the scene is not put in by the pass.
    renderer.LinkUpdateList(true);
    UpdatePendingRenderers();
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    RemoveEventCallback(&renderer, &EventLog::Record, &log);
}

TEST_F(RendererTests, MaterialSlotsAndSubsetIndices)
{
    MeshRenderer& renderer = RendererOf(NewObject());
    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(0, 5);
    renderer.SetSubsetIndex(1, 6);
    renderer.SetMaterialCount(4);
    EXPECT_EQ(renderer.GetSubsetIndices(), (std::vector<uint32_t>{5, 6, 2, 3}));
    EXPECT_EQ(renderer.GetSubsetIndex(1), 6);

    MeshRenderer& plain = RendererOf(NewObject());
    plain.SetMaterialCount(3);
    EXPECT_TRUE(plain.GetSubsetIndices().empty());
    EXPECT_EQ(plain.GetSubsetIndex(2), 2);
    plain.SetSubsetIndex(1, 7);
    EXPECT_EQ(plain.GetSubsetIndices(), (std::vector<uint32_t>{0, 7, 2}));

    // A statically batched renderer without a root draws with the identity matrix.
    Transform* transform = GetTransformOf(plain.GetGameObject());
    transform->SetLocalPosition(Vector3f(3, 4, 5));
    const Matrix4x4f matrix = plain.GetLocalToWorldMatrix();
    EXPECT_EQ(matrix.GetPosition(), Vector3f(0, 0, 0));
    plain.ClearSubsetIndices();
    EXPECT_EQ(plain.GetLocalToWorldMatrix().GetPosition(), Vector3f(3, 4, 5));
}

TEST_F(RendererTests, MeshFilterHandsItsMeshToTheRenderer)
{
    Mesh& mesh = MeshWith(3, {{0, 1, 2}});
    GameObject& gameObject = CreateGameObjectWithComponents("Filtered", "Transform", "MeshFilter", nullptr);
    m_Objects.push_back(gameObject.GetInstanceID());
    FilterOf(gameObject).SetMesh(&mesh);
    // A renderer added after the filter gets its mesh at once.
    AddComponentToGameObject(gameObject, kClassMeshRenderer);
    MeshRenderer& renderer = RendererOf(gameObject);
    EXPECT_EQ(renderer.GetCachedMesh(), &mesh);

    // The filter's own copy: the same one each time, and the renderer draws it.
    Mesh* copy = FilterOf(gameObject).GetInstantiatedMesh();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &mesh);
    EXPECT_EQ(FilterOf(gameObject).GetInstantiatedMesh(), copy);
    EXPECT_EQ(FilterOf(gameObject).GetSharedMesh().GetInstanceID(), copy->GetInstanceID());
    EXPECT_EQ(renderer.GetCachedMesh(), copy);

    // A deleted mesh is dropped.
    FilterOf(gameObject).SetMesh(nullptr);
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    DestroyObjectNow(copy);
}

TEST_F(RendererTests, BoundsFollowTheMeshTheSubsetsAndANonUniformScale)
{
    // Submesh 0 around x 0..2, submesh 1 around x 3..5.
    Mesh& mesh = MeshWith(6, {{0, 1, 2}, {3, 4, 5}}, false);
    GameObject& gameObject = NewObject();
    MeshRenderer& renderer = RendererOf(gameObject);
    FilterOf(gameObject).SetMesh(&mesh);
    AABB world;
    renderer.GetWorldAABB(world);
    EXPECT_EQ(world.GetCenter(), mesh.m_LocalAABB.GetCenter());

    // Subset indices past the submeshes read the last one.
    renderer.SetSubsetIndex(0, 9);
    renderer.GetWorldAABB(world);
    EXPECT_EQ(renderer.GetLocalAABB().GetCenter(), mesh.m_SubMeshes[1].localAABB.GetCenter());
    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(0, 0);
    renderer.SetSubsetIndex(1, 40);
    renderer.GetWorldAABB(world);
    EXPECT_EQ(renderer.GetLocalAABB().GetCenter(), mesh.m_LocalAABB.GetCenter());
    EXPECT_EQ(renderer.GetLocalAABB().GetExtent(), mesh.m_LocalAABB.GetExtent());
    renderer.ClearSubsetIndices();
    renderer.SetMaterialCount(1);

    // Under a parent scaled (1, 2, 1): the world matrix loses the scale, the local box takes it.
    GameObject& parent = CreateGameObjectWithComponents("Parent", "Transform", nullptr);
    m_Objects.push_back(parent.GetInstanceID());
    GetTransformOf(parent)->SetLocalScale(Vector3f(1, 2, 1));
    GetTransformOf(gameObject)->SetParent(GetTransformOf(parent), false);
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_EQ(info.worldMatrix.GetAxisY(), Vector3f(0, 1, 0));
    EXPECT_EQ(info.localAABB.GetExtent().y, 2.0f * mesh.m_LocalAABB.GetExtent().y);
    EXPECT_EQ(info.worldAABB.GetExtent().y, 2.0f * mesh.m_LocalAABB.GetExtent().y);

    // The drawn mesh is a scaled copy; a change below the tolerance keeps it; no scale releases it.
    Mesh* scaled = renderer.GetMeshForRendering();
    ASSERT_NE(scaled, &mesh);
    GetTransformOf(parent)->SetLocalScale(Vector3f(1, 2.000001f, 1));
    EXPECT_EQ(renderer.GetMeshForRendering(), scaled);
    GetTransformOf(parent)->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_EQ(renderer.GetMeshForRendering(), &mesh);
    EXPECT_EQ(renderer.GetScaledMesh(), nullptr);
}

TEST_F(RendererTests, TheBoundsOfAGameObjectComeFromItsRendererOrItsFilter)
{
    Mesh& mesh = MeshWith(3, {{0, 1, 2}}, false);
    GameObject& gameObject = NewObject();
    MeshRenderer& renderer = RendererOf(gameObject);
    FilterOf(gameObject).SetMesh(&mesh);
    GetTransformOf(gameObject)->SetLocalPosition(Vector3f(10, 0, 0));
    AABB box;
    // A disabled renderer still gives its world bounds.
    renderer.SetEnabled(false);
    ASSERT_TRUE(GetObjectWorldAABB(gameObject, box));
    EXPECT_EQ(box.GetCenter(), mesh.m_LocalAABB.GetCenter() + Vector3f(10, 0, 0));
    // Not renderable: the filter's mesh, in world space and in the object's own space.
    renderer.SetRenderable(false);
    ASSERT_TRUE(GetObjectWorldAABB(gameObject, box));
    EXPECT_EQ(box.GetCenter(), mesh.m_LocalAABB.GetCenter() + Vector3f(10, 0, 0));
    ASSERT_TRUE(GetObjectLocalAABB(gameObject, box));
    EXPECT_EQ(box.GetCenter(), mesh.m_LocalAABB.GetCenter());

    GameObject& bare = CreateGameObjectWithComponents("Bare", "Transform", nullptr);
    m_Objects.push_back(bare.GetInstanceID());
    EXPECT_FALSE(GetObjectWorldAABB(bare, box));
    EXPECT_EQ(box.GetExtent(), Vector3f(0, 0, 0));
}

namespace
{
// Primitives over the engine's built-in resource table, whose meshes are made here under its IDs.
class PrimitiveRendererTest : public RendererFixture
{
protected:
    static void SetUpTestSuite()
    {
        StartObjectModelForTests();
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        InitializeBuiltinResources();
        for (const BuiltinResourceTable::Entry& entry : GetBuiltinResourceTable().GetEntries())
        {
            if (entry.classID != kClassMesh || FindObjectByInstanceID(entry.instanceID) != nullptr)
                continue;
            auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, entry.instanceID, kMemBaseObject, kCreateObjectDefault));
            mesh->SetName(entry.name);
            sMeshes.push_back(entry.instanceID);
        }
    }
    static void TearDownTestSuite()
    {
        for (int id : sMeshes)
            DestroyObjectNow(FindObjectByInstanceID(id));
        sMeshes.clear();
        GetBuiltinResourceTable().Clear();
    }
    static inline std::vector<int> sMeshes;
};
} // namespace

TEST_F(PrimitiveRendererTest, ACubeGetsTheBuiltInMeshAndAMeshRenderer)
{
    GameObject* cube = GameObjectCreatePrimitive(kPrimitiveCube);
    ASSERT_NE(cube, nullptr);
    m_Objects.push_back(cube->GetInstanceID());
    MeshFilter& filter = FilterOf(*cube);
    Mesh* mesh = filter.GetSharedMesh().Get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "Cube.fbx");
    MeshRenderer& renderer = RendererOf(*cube);
    EXPECT_EQ(renderer.GetCachedMesh(), mesh);
    // The default material in the one slot (none when no shader makes it).
    ASSERT_EQ(renderer.GetMaterialCount(), 1);
    Material* material = GetDefaultMaterial();
    EXPECT_EQ(renderer.GetMaterial(0), material != nullptr ? material->GetInstanceID() : 0);
    UpdatePendingRenderers();
    EXPECT_NE(renderer.GetSceneHandle(), -1);
}

namespace
{
// The scene's arrays against the renderers: each renderer in the scene has exactly one node, which
// names it, carries its layer and, once the dirty nodes are refreshed, its transform info.
void ExpectSceneInStepWith(const std::vector<MeshRenderer*>& renderers, const char* step)
{
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyNodes();
    int inScene = 0;
    for (MeshRenderer* renderer : renderers)
    {
        const int handle = renderer->GetSceneHandle();
        if (handle == -1)
            continue;
        ++inScene;
        ASSERT_LT(handle, scene.GetNodeCount()) << step;
        EXPECT_EQ(scene.GetNode(handle).renderer, static_cast<BaseRenderer*>(renderer)) << step;
        EXPECT_EQ(scene.GetNode(handle).layer, renderer->GetLayer()) << step;
        const TransformInfo& own = renderer->GetTransformInfo();
        EXPECT_EQ(std::memcmp(&scene.GetTransformInfo(handle), &own, sizeof(TransformInfo)), 0) << step;
        EXPECT_EQ(scene.GetBounds(handle).GetCenter(), own.worldAABB.GetCenter()) << step;
        EXPECT_EQ(scene.GetBounds(handle).GetExtent(), own.worldAABB.GetExtent()) << step;
    }
    int pending = 0;
    for (int i = 0; i < scene.GetNodeCount(); ++i)
        pending += scene.GetNode(i).pendingRemoval;
    EXPECT_EQ(scene.GetNodeCount() - pending, inScene) << step;
}
} // namespace

TEST_F(RendererTests, TheScenesNodesFollowTheirRenderersThroughMovesLayersRemovalsAndDestruction)
{
    Mesh& mesh = MeshWith(3, {{0, 1, 2}}, false);
    Mesh& wide = MeshWith(9, {{0, 4, 8}}, false);
    std::vector<GameObject*> objects;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 5; ++i)
    {
        objects.push_back(&NewObject());
        FilterOf(*objects.back()).SetMesh(&mesh);
        GetTransformOf(*objects.back())->SetPosition(Vector3f(float(i) * 10.0f, 0.0f, 0.0f));
        renderers.push_back(&RendererOf(*objects.back()));
    }
    RendererScene& scene = GetRendererScene();
    const int before = scene.GetNodeCount();
    UpdatePendingRenderers();
    ASSERT_EQ(scene.GetNodeCount(), before + 5);
    ExpectSceneInStepWith(renderers, "added");

    GetTransformOf(*objects[1])->SetPosition(Vector3f(3.0f, 4.0f, 5.0f));
    GetTransformOf(*objects[2])->SetLocalScale(Vector3f(1.0f, 3.0f, 1.0f));
    FilterOf(*objects[3]).SetMesh(&wide);
    ExpectSceneInStepWith(renderers, "moved, scaled, new mesh");

    objects[4]->SetLayer(9);
    ExpectSceneInStepWith(renderers, "layer changed");

    // A removal moves the last node into the hole; it keeps its renderer's info.
    renderers[0]->SetEnabled(false);
    ExpectSceneInStepWith(renderers, "first disabled");
    GetTransformOf(*objects[4])->SetPosition(Vector3f(-7.0f, 0.0f, 1.0f));
    renderers[0]->SetEnabled(true);
    UpdatePendingRenderers();
    ExpectSceneInStepWith(renderers, "moved after the move, enabled again");

    // Destroyed while a cull's callbacks run: the node waits, is never refreshed, then goes.
    scene.SetCullingInProgress(true);
    const int doomed = renderers[1]->GetSceneHandle();
    DestroyGameObjectHierarchy(*objects[1]);
    renderers.erase(renderers.begin() + 1);
    objects.erase(objects.begin() + 1);
    GetTransformOf(*objects[1])->SetPosition(Vector3f(0.0f, 9.0f, 0.0f));
    EXPECT_TRUE(scene.GetNode(doomed).pendingRemoval);
    scene.UpdateDirtyNodes();
    scene.SetCullingInProgress(false);
    scene.ApplyPendingRemovals();
    ExpectSceneInStepWith(renderers, "destroyed during a cull");
    EXPECT_EQ(scene.GetNodeCount(), before + 4);
}
