// The tree renderer: billboard vertices and leaf quad orders, the effective distances, the imposter
// support, mesh trees against loose billboards, the fade, the tree lights and the shadow pass.
#include "TerrainTestSupport.h"

#include <memory>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeRenderer.h"

namespace
{
const char* kBillboardTreeShader = "Shader \"Hidden/TerrainEngine/BillboardTree\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n";
const char* kBillboardShader = "Shader \"Test/Tree Billboard\" { SubShader { Pass { } } }\n";
// Tests read these values back: green 0.5 from the _Color of a drawn tree, and the cut-off 0.25 by
// way of halfOverCutoff, 0.5 / 0.25 = 2.
const char* kTreeShader = "Shader \"Test/Tree Leaves\" {\n"
                          "Properties { _Color (\"Main Color\", Color) = (1,0.5,0.25,1) _Cutoff (\"Cutoff\", Float) = 0.25 }\n"
                          "SubShader { Pass { } }\n"
                          "Dependency \"BillboardShader\" = \"Test/Tree Billboard\"\n"
                          "}\n";
constexpr int kTall = 0; // height 4, top height 4, width 2
constexpr int kWide = 1; // height 2, top height 3, width 4

// Gives each test a terrain of 1000 x 10 x 1000 with two prepared prototypes and a camera. The
// tree renderer is left to the test: m_Renderer is null until MakeRenderer runs, so Render must
// come after it. Tree positions are normalised, which makes z 0.02 a tree 20 m along z.
class TreeRendererTest : public TerrainShaderTest
{
protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        CreateIntermediateRendererPool();
        GraphicsCaps& caps = GetGraphicsCaps();
        // The caps are shared by the whole process, so they are saved before a test can call
        // Support.
        m_SavedCaps[0] = caps.hasRenderToTexture;
        m_SavedCaps[1] = caps.hasVertexPrograms;
        MakeMaterial(kBillboardTreeShader);
        MakeMaterial(kBillboardShader);
        Material& leaves = MakeMaterial(kTreeShader);
        // The prepared width is 1.9 times the x extent, so 2 / 1.9 gives a width of 2. Two
        // materials make two submeshes, hence two draws for each tall mesh tree.
        GameObject& tall = MakeTreePrefab("Tall", AABB(Vector3f(0, 2, 0), Vector3f(2.0f / 1.9f, 2, 0.5f)), {&leaves, &leaves});
        // The y range is 1 to 3: height 2 but top 3, a tree whose mesh starts above its base. This
        // keeps height and top height apart in the checks.
        GameObject& wide = MakeTreePrefab("Wide", AABB(Vector3f(0, 2, 0), Vector3f(4.0f / 1.9f, 1, 1)), {&leaves});
        m_Data = &MakeTerrainData(33, "Forest");
        m_Data->GetHeightmap().SetSize(Vector3f(1000, 10, 1000));
        std::vector<TreePrototype> prototypes(2);
        prototypes[kTall].prefab = &tall;
        prototypes[kWide].prefab = &wide;
        m_Data->GetTreeDatabase().SetTreePrototypes(prototypes);
        GameObject& holder = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Made.push_back(holder.GetInstanceID());
        m_Camera = GetComponent<Camera>(holder);
        m_Camera->SetFov(60.0f);
        m_Camera->SetNear(0.3f);
        m_Camera->SetFar(3000.0f);
        m_Camera->SetPixelRect(Rectf(0, 0, 640, 480));
        // The camera stands at the middle of the low z edge, so trees at x 0.5 are straight ahead
        // and their z is their horizontal distance.
        Place(500, 0, Vector3f(0, 0, 1));
    }
    void TearDown() override
    {
        // Undone in order of dependence: the camera gives up its intermediate renderers, the tree
        // renderer goes before the terrain data it was built on, and the pool goes last, after the
        // base TearDown has destroyed the camera.
        m_Camera->ClearIntermediateRenderers();
        m_Renderer.reset();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = m_SavedCaps[0];
        caps.hasVertexPrograms = m_SavedCaps[1];
        TerrainShaderTest::TearDown();
        DestroyIntermediateRendererPool();
    }
    static void Support(bool on)
    {
        // May be called in the middle of a test as well; TearDown restores both values.
        GetGraphicsCaps().hasRenderToTexture = on;
        GetGraphicsCaps().hasVertexPrograms = on;
    }
    // The camera at (x, 5, z) looking along the direction.
    void Place(float x, float z, const Vector3f& direction)
    {
        Transform& eye = *GetTransformOf(m_Camera->GetGameObject());
        eye.SetPosition(Vector3f(x, 5, z));
        Quaternionf look;
        // A failed assertion leaves only this helper: the test would go on with the camera moved
        // but not turned. A direction straight up or down is parallel to the up vector and doesn't
        // fix a rotation.
        ASSERT_TRUE(LookRotationToQuaternion(Normalize(direction), Vector3f(0, 1, 0), &look));
        eye.SetRotation(look);
    }
    TreeRenderer& MakeRenderer(const std::vector<TreeInstance>& trees)
    {
        // Written directly into the list without validation, so tests have to pass valid indices
        // and positions. It must come before the construction below, because the renderer already
        // has its split tree when the constructor returns.
        m_Data->GetTreeDatabase().GetInstances() = trees;
        // A second call destroys the previous renderer, and references to it or to its imposter
        // end there.
        m_Renderer = std::make_unique<TreeRenderer>(*m_Data, Vector3f(0, 0, 0), -1);
        return *m_Renderer;
    }
    const std::vector<IntermediateRenderer*>& Render(float mesh, float billboard, float fade, int maxMeshTrees, Light* light = nullptr)
    {
        // Without this the list would still hold the draws of the previous call. The returned
        // reference is the camera's own list, so a later Render also changes what an earlier
        // result shows.
        m_Camera->ClearIntermediateRenderers();
        Light* lights[1] = {light};
        m_Renderer->Render(*m_Camera, lights, light != nullptr ? 1 : 0, TreeRenderArguments{mesh, billboard, fade, maxMeshTrees, 2});
        return m_Camera->GetIntermediateRenderers();
    }
    // Holds a pointer to the prototype vector. Origin and size repeat what MakeRenderer and SetUp
    // use and have to change together with them.
    TreePlacement Placement() const { return TreePlacement{&m_Data->GetTreeDatabase().GetPrototypeData(), Vector3f(0, 0, 0), Vector3f(1000, 10, 1000)}; }
    static std::vector<int> Triangles(const Mesh& mesh)
    {
        dynamic_array<int> indices(kMemGeometry);
        MeshGetIndices(mesh, indices, 0);
        return std::vector<int>(indices.begin(), indices.end());
    }

    TerrainData* m_Data = nullptr;
    Camera* m_Camera = nullptr;
    std::unique_ptr<TreeRenderer> m_Renderer;
    bool m_SavedCaps[2] = {};
};
} // namespace

TEST_F(TreeRendererTest, BillboardVerticesCarryTheTreeItsImposterAreaAndItsCorners)
{
    // Stands at (0.1, 0.5, 0.2) x (1000, 10, 1000) = (100, 5, 200) in the world.
    TreeInstance tall = MakeTreeInstance(0.1f, 0.5f, 0.2f, kTall);
    tall.color = ColorRGBA32(255, 128, 0, 255);
    tall.lightmapColor = ColorRGBA32(255, 255, 255, 128);
    TreeInstance scaled = MakeTreeInstance(0.3f, 0.0f, 0.4f, kTall);
    scaled.widthScale = 2.0f;
    scaled.heightScale = 0.5f;
    const std::vector<TreeInstance> trees = {tall, MakeTreeInstance(0.2f, 0.0f, 0.3f, kWide), scaled};
    TreeRenderer& renderer = MakeRenderer(trees);
    const TreeImposter& imposter = *renderer.GetImposter();
    ASSERT_EQ(2u, imposter.GetAreas().size());
    Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Made.push_back(mesh->GetInstanceID());
    TreeRenderer::BuildBillboardMesh(*mesh, trees, Placement(), imposter, true);

    // Three trees with four vertices each.
    ASSERT_EQ(12u, mesh->m_VertexData.GetVertexCount());
    // Position 12 bytes, colour 4 and two texture coordinates of 8 each: 32, with no padding and
    // no further channel.
    EXPECT_EQ(32u, mesh->m_VertexData.GetChannelStride(kShaderChannelVertex));
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh->m_VertexData, kShaderChannelVertex);
    StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(mesh->m_VertexData, kShaderChannelColor);
    StridedChannelIterator<Vector2f> uv0 = GetVector2ChannelIterator(mesh->m_VertexData, kShaderChannelTexCoord0);
    StridedChannelIterator<Vector2f> uv1 = GetVector2ChannelIterator(mesh->m_VertexData, kShaderChannelTexCoord1);
    // Per tree: M x sw / 2 in v; the corners (W sw / 2 across, bottom and top up).
    struct Quad { Vector3f position; float halfV, halfWidth, bottom, top; };
    // For the scaled tree, halfV is 4 x 2 / 2 = 4 and halfWidth 2 x 2 / 2 = 2, both from the width
    // scale; only the top, 4 x 0.5 = 2, follows the height scale.
    const Quad quads[3] = {
        {Vector3f(100, 5, 200), 2, 1, 0, 4},  // height 4, top 4, width 2: M 4
        {Vector3f(200, 0, 300), 2, 2, 0, 4},  // height 2, top 3, width 4: M 4, a unit past the bounds below and above
        {Vector3f(300, 0, 400), 4, 2, 0, 2},  // the tall one at scales (2, 0.5)
    };
    for (int k = 0; k < 3; ++k)
    {
        const Rectf area = imposter.GetArea(trees[size_t(k)].index);
        const Quad& q = quads[k];
        // Both arrays run bottom left, bottom right, top left, top right. The index pattern 0 1 2,
        // 2 1 3 relies on this order.
        const Vector2f expected0[4] = {{area.x, -q.halfV}, {area.x + area.width, -q.halfV}, {area.x, q.halfV}, {area.x + area.width, q.halfV}};
        const Vector2f expected1[4] = {{-q.halfWidth, q.bottom}, {q.halfWidth, q.bottom}, {-q.halfWidth, q.top}, {q.halfWidth, q.top}};
        for (int j = 0; j < 4; ++j)
        {
            const int v = k * 4 + j;
            // All four vertices carry the tree's own position; the corners differ only in the
            // second texture coordinate.
            EXPECT_EQ(q.position, positions[v]) << v;
            EXPECT_NEAR(expected0[j].x, uv0[v].x, 1e-6f) << v;
            EXPECT_FLOAT_EQ(expected0[j].y, uv0[v].y) << v;
            EXPECT_NEAR(expected1[j].x, uv1[v].x, 1e-5f) << v;
            EXPECT_NEAR(expected1[j].y, uv1[v].y, 1e-5f) << v;
        }
    }
    // (255, 128, 0, 255) x (255, 255, 255, 128) / 255.
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 128), colors[0]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), colors[4]);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11}), Triangles(*mesh));
    // Boxes centred (w.x, w.y + (top - height / 2) sh, w.z), extents (W sw / 2, height sh / 2, W sw / 2).
    const AABB& bounds = mesh->m_LocalAABB;
    // The low x comes from the first tree, 100 - 1, and the high x from the scaled one, 300 + 2.
    EXPECT_NEAR(99.0f, bounds.GetMin().x, 1e-3f);
    EXPECT_NEAR(302.0f, bounds.GetMax().x, 1e-3f);
    EXPECT_NEAR(0.0f, bounds.GetMin().y, 1e-3f);
    // The first tree stands at y 5: centre 5 + 4 - 2 = 7, extent 2, so it reaches 9. The lowest
    // point is 0, from the scaled tree, with centre 1 and extent 1.
    EXPECT_NEAR(9.0f, bounds.GetMax().y, 1e-3f);
    EXPECT_NEAR(199.0f, bounds.GetMin().z, 1e-3f);
    EXPECT_NEAR(402.0f, bounds.GetMax().z, 1e-3f);
}

TEST_F(TreeRendererTest, LeafQuadsAreOrderedFarthestFirstAndOnlyWhenTheRegionChanges)
{
    const MinMaxAABB box(Vector3f(10, 0, 10), Vector3f(20, 5, 20));
    // Regions run three to a row, from low to high x, with the row of highest z first. A point on
    // the low edge counts as outside and one on the high edge as inside: x 10 falls in the left
    // column, x 20 in the middle one. The height of 100 plays no part.
    const struct { float x, z; int region; } regions[] = {
        {5, 25, 0}, {15, 25, 1}, {25, 25, 2}, {10, 15, 3}, {15, 15, 4}, {21, 15, 5}, {5, 10, 6}, {20, 5, 7}, {25, 0, 8},
    };
    for (const auto& r : regions)
        EXPECT_EQ(r.region, TreeRenderer::ComputeViewRegion(Vector3f(r.x, 100, r.z), box)) << r.x << ", " << r.z;

    std::vector<TreeInstance> trees = {MakeTreeInstance(0.40f, 0, 0.42f, kTall), MakeTreeInstance(0.46f, 0, 0.60f, kTall),
                                       MakeTreeInstance(0.61f, 0, 0.45f, kTall), MakeTreeInstance(0.53f, 0, 0.57f, kTall)};
    TreeRenderer& renderer = MakeRenderer(trees);
    // A leaf of the test's own, so that its mesh and regions can be set by hand; only the imposter
    // comes from the renderer.
    std::unique_ptr<TreeCullNode> leaf = TreeCullNode::Make(trees, Placement());
    ASSERT_TRUE(leaf->IsLeaf());
    leaf->billboardMesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    leaf->billboardMesh->Reset();
    leaf->billboardMesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    leaf->billboardMeshState = 1;
    TreeRenderer::BuildBillboardMesh(*leaf->billboardMesh, leaf->GetInstances(), Placement(), *renderer.GetImposter(), false);
    // Six indices make a quad and the first of them is vertex 4k, so dividing by 4 gives back k,
    // the tree's place in the leaf.
    auto quadOrder = [&] {
        std::vector<int> order;
        const std::vector<int> indices = Triangles(*leaf->billboardMesh);
        for (size_t q = 0; q < indices.size(); q += 6)
            order.push_back(indices[q] / 4);
        return order;
    };
    // Keys: position . direction of the region, ascending.
    const struct { float x, z; int region; std::vector<int> order; } cases[] = {
        {0, 1000, 0, {2, 0, 3, 1}},   // -x + z
        {500, 500, 4, {0, 1, 2, 3}},  // inside: the tree order
        {1000, 500, 5, {0, 1, 3, 2}}, // x
        {500, 0, 7, {1, 3, 2, 0}},    // -z
    };
    for (const auto& c : cases)
    {
        // ReorderBillboardQuads doesn't see the camera. It works from viewRegion, which therefore
        // has to be set first.
        leaf->viewRegion = TreeRenderer::ComputeViewRegion(Vector3f(c.x, 5, c.z), leaf->GetMinMaxBounds());
        ASSERT_EQ(c.region, leaf->viewRegion);
        TreeRenderer::ReorderBillboardQuads(*leaf);
        EXPECT_EQ(c.order, quadOrder()) << "region " << c.region;
        EXPECT_EQ(c.region, leaf->lastViewRegion);
    }
    // Within region 7 the indices are left as they are.
    const uint16_t scrambled[24] = {12, 13, 14, 14, 13, 15, 8, 9, 10, 10, 9, 11, 4, 5, 6, 6, 5, 7, 0, 1, 2, 2, 1, 3};
    MeshSetIndicesChecked(*leaf->billboardMesh, scrambled, 24, 0, kPrimitiveTriangles, kMeshIndices16Bit);
    // From (520, -80) the region is 7 again, equal to lastViewRegion. If the quads were sorted
    // anyway, the order would come back as 1, 3, 2, 0.
    leaf->viewRegion = TreeRenderer::ComputeViewRegion(Vector3f(520, 5, -80), leaf->GetMinMaxBounds());
    TreeRenderer::ReorderBillboardQuads(*leaf);
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), quadOrder());
}

TEST(TreeEffectiveDistances, ClampTheMeshDistanceAndTheFade)
{
    // The mesh distance is capped at the billboard distance, and the fade is then held between 0
    // and the gap that is left. With 50, 55 and 10 the gap allows 5; with 100, 60 and 20 the mesh
    // distance becomes 60 and no fade remains.
    const struct { TreeRenderArguments in; bool supported; float mesh, billboard, fade; } cases[] = {
        {{50, 55, 10, 0, 0}, true, 50, 55, 5},
        {{50, 55, -1, 0, 0}, true, 50, 55, 0},
        {{100, 60, 20, 0, 0}, true, 60, 60, 0},
        {{40, 200, 10, 0, 0}, true, 40, 200, 10},
        {{40, 200, 10, 0, 0}, false, 40, 40, 0}, // no billboards: everything ends at the mesh distance
    };
    for (const auto& c : cases)
    {
        const TreeEffectiveDistances d = TreeEffectiveDistances::From(c.in, c.supported);
        EXPECT_FLOAT_EQ(c.mesh, d.meshDistance);
        EXPECT_FLOAT_EQ(c.billboard, d.billboardDistance);
        EXPECT_FLOAT_EQ(c.fade, d.fadeLength);
    }
}

TEST_F(TreeRendererTest, BillboardsNeedRenderTexturesAndVertexPrograms)
{
    // Two trees ahead: one at 20 m, one at 300 m.
    const std::vector<TreeInstance> trees = {MakeTreeInstance(0.5f, 0, 0.02f, kWide), MakeTreeInstance(0.5f, 0, 0.3f, kWide)};
    // Set before the renderer is made, because its constructor already creates the imposter.
    Support(false);
    MakeRenderer(trees);
    ASSERT_NE(nullptr, m_Renderer->GetImposter());
    EXPECT_FALSE(m_Renderer->GetImposter()->IsSupported());
    EXPECT_EQ(nullptr, m_Renderer->GetImposter()->GetTexture());
    const std::vector<IntermediateRenderer*>& plain = Render(50, 500, 10, 100);
    // Without billboards the drawing ends at the mesh distance of 50, so only the tree at 20 m is
    // left, with its single submesh.
    ASSERT_EQ(1u, plain.size()) << "the far tree is not drawn";
    EXPECT_EQ(m_Data->GetTreeDatabase().GetPrototypeData()[kWide].mesh.GetInstanceID(), plain[0]->GetMeshInstanceID());

    // The device gains support: a new imposter with its texture and camera, and a billboard.
    Support(true);
    // This is the same camera list as before, so the earlier reference now shows the new draws
    // too.
    const std::vector<IntermediateRenderer*>& drawn = Render(50, 500, 10, 100);
    // Fetched after Render, since the imposter seen before it has been replaced.
    const TreeImposter& imposter = *m_Renderer->GetImposter();
    ASSERT_TRUE(imposter.IsSupported());
    ASSERT_NE(nullptr, imposter.GetTexture());
    EXPECT_STREQ("Tree Imposter Texture", imposter.GetTexture()->GetName());
    // The sum 386 lies 130 from 256 and 126 from 512, so the larger width wins. The area starts
    // one texel in.
    EXPECT_NEAR(1.0f / 512.0f, imposter.GetArea(0).x, 1e-7f) << "129 + 257 texels: 512 wide";
    ASSERT_NE(nullptr, imposter.GetCamera());
    EXPECT_STREQ("Imposter Camera", imposter.GetCamera()->GetGameObject().GetName());
    EXPECT_TRUE(imposter.GetCamera()->GetOrthographic());
    EXPECT_FALSE(imposter.GetCamera()->GetEnabled());
    EXPECT_TRUE(std::isfinite(imposter.GetLastYaw())) << "drawn at the first update";
    // The loose billboard of the far tree comes first, then the mesh of the near one.
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ(m_Renderer->GetBillboardMaterial()->GetInstanceID(), drawn[0]->GetMaterial(0));
    ASSERT_NE(nullptr, m_Renderer->GetLooseBillboardMesh());
    EXPECT_EQ(m_Renderer->GetLooseBillboardMesh()->GetInstanceID(), drawn[0]->GetMeshInstanceID());
    const float* distances = FindBlockValue(*drawn[0]->GetCustomProperties(), "_TreeBillboardDistances");
    ASSERT_NE(nullptr, distances);
    // The shader is given the squared billboard distance, 500 x 500.
    EXPECT_FLOAT_EQ(250000.0f, distances[0]);
    const float* up = FindBlockValue(*drawn[0]->GetCustomProperties(), "_TreeBillboardCameraUp");
    ASSERT_NE(nullptr, up);
    EXPECT_FLOAT_EQ(0.1f, up[3]) << "level view: the smallest squash factor";
}

TEST_F(TreeRendererTest, MeshTreesPastTheLimitBecomeLooseBillboards)
{
    Support(true);
    std::vector<TreeInstance> trees;
    // One tree every half metre, from 50 m to 349.5 m, all of them well inside the mesh distance
    // of 1000.
    for (int i = 0; i < 600; ++i)
        trees.push_back(MakeTreeInstance(0.5f, 0, 0.05f + 0.0005f * float(i), kTall));
    MakeRenderer(trees);
    // With the trees spread over several leaves, the limit has to find the nearest ones across the
    // whole hierarchy and not leaf by leaf.
    ASSERT_FALSE(m_Renderer->GetRoot()->IsLeaf());
    // A limit of -1 means no limit, and a limit equal to the number of trees turns none into a
    // billboard.
    const struct { int maxMeshTrees; size_t meshTrees; } cases[] = {{50, 50}, {-1, 600}, {600, 600}};
    for (const auto& c : cases)
    {
        const std::vector<IntermediateRenderer*>& drawn = Render(1000, 2000, 0, c.maxMeshTrees);
        size_t meshDraws = 0, nearest = 0;
        Mesh* loose = m_Renderer->GetLooseBillboardMesh();
        // The mesh may still exist from an earlier case. The test therefore counts its draws and
        // doesn't expect a null pointer when no billboard is due.
        const int looseID = loose != nullptr ? loose->GetInstanceID() : 0;
        size_t looseDraws = 0;
        for (const IntermediateRenderer* r : drawn)
            if (r->GetMeshInstanceID() == looseID)
                ++looseDraws;
            else
            {
                ++meshDraws;
                // Tree i stands at 50 + 0.5 i, so with a limit of 50 the mesh trees are those
                // below 75 m, numbers 0 to 49.
                nearest += r->GetNodeBounds().GetCenter().z < 50.0f + 0.5f * float(c.meshTrees) ? 1 : 0;
            }
        EXPECT_EQ(c.meshTrees * 2, meshDraws) << c.maxMeshTrees << ": two submeshes a tree";
        EXPECT_EQ(meshDraws, nearest) << "the nearest are meshes";
        // A limit of 50 leaves 550 billboards, drawn in one call from a mesh of 2200 vertices.
        const size_t billboards = 600 - c.meshTrees;
        EXPECT_EQ(billboards > 0 ? 1u : 0u, looseDraws);
        if (billboards > 0)
            EXPECT_EQ(billboards * 4, loose->m_VertexData.GetVertexCount());
    }
}

TEST_F(TreeRendererTest, TheFadeFlattensMeshTreesAndTurnsOffTheirShadows)
{
    Support(true);
    // Mesh distance 50, fade 10: at 40 m fade 1, at 55 m x = 0.5 (fade 0.5), at 59.9 m nearly 0.
    const std::vector<TreeInstance> trees = {MakeTreeInstance(0.5f, 0, 0.040f, kWide), MakeTreeInstance(0.5f, 0, 0.055f, kWide),
                                             MakeTreeInstance(0.5f, 0, 0.0599f, kWide)};
    MakeRenderer(trees);
    const std::vector<IntermediateRenderer*>& drawn = Render(50, 200, 10, 100);
    // All three lie within mesh distance plus fade, so there is no billboard, and the wide
    // prototype has one submesh.
    ASSERT_EQ(3u, drawn.size());
    // The squash is 0.04 + 0.96 x fade, so 0.5 gives 0.52. At 59.9 m a linear fade of 0.01 would
    // give 0.0496, outside the tolerance; the expected 0.04 needs a fade that levels off near its
    // end. Shadows stay on only for the tree that hasn't begun to fade.
    const struct { float z, squash; bool shadows; } expected[] = {{59.9f, 0.04f, false}, {55, 0.52f, false}, {40, 1.0f, true}};
    for (size_t i = 0; i < 3; ++i)
    {
        const MaterialPropertyBlock& block = *drawn[i]->GetCustomProperties();
        EXPECT_NEAR(expected[i].z, drawn[i]->GetNodeBounds().GetCenter().z, 0.01f) << "farthest first";
        EXPECT_NEAR(expected[i].squash, *FindBlockValue(block, "_SquashAmount"), 1e-3f) << i;
        EXPECT_EQ(expected[i].shadows, drawn[i]->GetCastShadows()) << i;
        EXPECT_EQ(expected[i].shadows, drawn[i]->GetReceiveShadows()) << i;
        const float* plane = FindBlockValue(block, "_SquashPlaneNormal");
        EXPECT_NEAR(1.0f, plane[2], 1e-5f) << "the camera's forward";
        // The width is 4, and a level view has the smallest squash factor, 0.1, so the value is
        // 0.2.
        EXPECT_NEAR(0.5f * 4.0f * 0.1f, plane[3], 1e-5f) << "half the width times the squash factor";
        // The material colour (1, 0.5, 0.25, 1) times (255 x 256 >> 8) / 255 = 1.
        const float* color = FindBlockValue(block, "_Color");
        EXPECT_NEAR(0.5f, color[1], 1e-5f);
        // Dividing 0.5 by the stored 2 gives back the shader's own cut-off, 0.25.
        EXPECT_NEAR(0.5f / m_Data->GetTreeDatabase().GetPrototypeData()[kWide].halfOverCutoff[0], *FindBlockValue(block, "_Cutoff"), 1e-5f);
        EXPECT_EQ(-1, drawn[i]->GetLightmapIndex());
    }
}

TEST_F(TreeRendererTest, TheFirstFourLightsLightTheTrees)
{
    MakeRenderer({MakeTreeInstance(0.5f, 0, 0.02f, kWide)});
    auto value = [](const char* name) {
        // Starts at -1, so a property that was left unwritten can't pass for the zeros some checks
        // expect.
        float v[4] = {-1, -1, -1, -1};
        GetGlobalProperties().GetVector(FastPropertyName(name), v);
        return std::vector<float>(v, v + 4);
    };
    GameObject& sun = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
    m_Made.push_back(sun.GetInstanceID());
    Light* light = GetComponent<Light>(sun);
    light->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
    light->SetIntensity(0.5f);
    // A quarter turn about x takes the forward axis from +z to -y. The renderer stores the
    // opposite direction, hence the +1 in y below.
    GetTransformOf(sun)->SetRotation(EulerToQuaternion(Vector3f(1.5707964f, 0, 0))); // shining down
    Render(50, 200, 10, 100, light);
    const std::vector<float> colour = value("_TerrainTreeLightColors0");
    // The stored colour is multiplied by the intensity: 1 x 0.5 here, and 0.25 x 0.5 = 0.125 for
    // blue.
    EXPECT_NEAR(0.5f, colour[0], 1e-6f);
    EXPECT_NEAR(0.125f, colour[2], 1e-6f);
    const std::vector<float> direction = value("_TerrainTreeLightDirections0");
    EXPECT_NEAR(1.0f, direction[1], 1e-5f) << "toward the light";
    EXPECT_EQ(0.0f, direction[3]);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), value("_TerrainTreeLightColors1"));

    // These properties are global and outlive a Render call. All four slots have to be written
    // with zeros, or the sun of the call before would go on lighting the trees.
    Render(50, 200, 10, 100);
    for (const char* name : {"_TerrainTreeLightColors0", "_TerrainTreeLightColors1", "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"})
        EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), value(name)) << name;
}

TEST_F(TreeRendererTest, TheShadowPassKeepsTheNearestTreesOutOfView)
{
    Support(true);
    // Moved to the middle of the terrain so that there is room for trees behind the camera.
    Place(500, 500, Vector3f(0, 0, 1));
    // Four trees behind the camera at 10 to 40 m, one ahead in view.
    std::vector<TreeInstance> trees;
    for (float z : {0.49f, 0.48f, 0.47f, 0.46f, 0.52f})
        trees.push_back(MakeTreeInstance(0.5f, 0, z, kWide));
    MakeRenderer(trees);
    // The camera's own pass draws the tree at z 520. The shadow pass below must not add it a
    // second time.
    Render(100, 200, 0, 100);
    GameObject& sun = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
    m_Made.push_back(sun.GetInstanceID());
    Light* light = GetComponent<Light>(sun);
    light->SetType(1);
    Quaternionf down;
    // The light shines forward along z and slightly down, so trees behind the camera throw their
    // shadows ahead, into view.
    ASSERT_TRUE(LookRotationToQuaternion(Normalize(Vector3f(0, -0.2f, 1)), Vector3f(0, 1, 0), &down));
    GetTransformOf(sun)->SetRotation(down);
    // With a maximum of 2 the trees 10 m and 20 m behind the camera remain; -1 keeps all four.
    const struct { int maximum; std::vector<float> z; } cases[] = {{2, {480, 490}}, {-1, {460, 470, 480, 490}}};
    for (const auto& c : cases)
    {
        // Removes the draws of the camera pass or of the previous case, so the list holds shadow
        // casters only.
        m_Camera->ClearIntermediateRenderers();
        m_Renderer->RenderShadowCasters(*light, *m_Camera, 100, c.maximum, 2);
        std::vector<float> z;
        for (const IntermediateRenderer* r : m_Camera->GetIntermediateRenderers())
        {
            z.push_back(std::round(r->GetNodeBounds().GetCenter().z));
            EXPECT_TRUE(r->GetCastShadows());
            const MaterialPropertyBlock& block = *r->GetCustomProperties();
            // The shadow pass writes a cut-off of its own, where a mesh tree in the camera pass
            // has 0.25. It also leaves out the colour and doesn't flatten the tree.
            EXPECT_FLOAT_EQ(0.525f, *FindBlockValue(block, "_Cutoff"));
            EXPECT_FLOAT_EQ(1.0f, *FindBlockValue(block, "_SquashAmount"));
            EXPECT_EQ(nullptr, FindBlockValue(block, "_Color"));
        }
        // Only the choice of trees is checked, not the order in which they were added.
        std::sort(z.begin(), z.end());
        EXPECT_EQ(c.z, z) << c.maximum;
    }
}
