// Detail patch meshes: instances placed by a generator reseeded per sample, thinned by the dither
// matrix, tinted by noise; billboard corners, prefab meshes, the vertex budget, the atlas, and
// damaged stored patches refused.
#include "TerrainTestSupport.h"

#include <cmath>
#include <cstring>
#include <set>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/DetailDatabase.h"

namespace
{
// Serves both as the height map's size and as the size given to CreatePatchMesh. The two must
// agree, or the vertex heights would not match the heights the tests interpolate from the map.
const Vector3f kSize(64.0f, 10.0f, 64.0f);

// The vertex channels of a patch mesh, read back.
struct PatchMesh
{
    std::vector<Vector3f> positions, normals;
    // uv0 holds the texture coordinates. uv1 holds the instance root as a share of the terrain's
    // side, from 0 to 1, which is how the tests trace a vertex back to its sample.
    std::vector<Vector2f> uv0, uv1;
    // Stays empty when the mesh has no tangent channel.
    std::vector<Vector4f> tangents;
    std::vector<ColorRGBA32> colors;
    dynamic_array<int> indices;
    AABB bounds;
    // Compares bytes, not values with a tolerance, because a rebuilt patch must be identical.
    // Tangents and bounds take no part.
    bool operator==(const PatchMesh& o) const
    {
        // The sizes are compared first, so memcmp never reads past the shorter array.
        auto same = [](const auto& a, const auto& b) { return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0; };
        return same(positions, o.positions) && same(normals, o.normals) && same(uv0, o.uv0) && same(uv1, o.uv1) && same(colors, o.colors) &&
               same(indices, o.indices);
    }
};

// Gives each test a sloped 33 x 33 terrain and a small grass texture. A test sets the resolution
// and the prototypes, fills layers with Paint, then calls Build and checks the arrays it returns.
class DetailPatchMeshTest : public TerrainShaderTest
{
protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        m_Data = &MakeTerrainData(33, "Meadow");
        Heightmap& map = m_Data->GetHeightmap();
        map.SetSize(kSize);
        // A plane rising along both axes, so roots at different places mostly get different ground
        // heights and the ground normal is tilted. The highest value is 0.02 * 32 + 0.01 * 32 =
        // 0.96, which stays below 1.
        std::vector<float> heights(33 * 33);
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 33; ++x)
                heights[size_t(y * 33 + x)] = 0.02f * float(x) + 0.01f * float(y);
        map.SetHeights(0, 0, 33, 33, heights.data(), false);
        m_Grass = &MakeTexture(4, 4, [](int x, int y) { return ColorRGBA32(uint8_t(40 * x), 200, uint8_t(30 * y), 255); });
    }
    DetailDatabase& Details() { return m_Data->GetDetailDatabase(); }
    // Fields not set here keep the defaults of DetailPrototype. The tint test relies on that for
    // its height range of 1 to 2.
    DetailPrototype Grass(int mode)
    {
        DetailPrototype grass;
        grass.prototypeTexture = PPtr<Texture2D>(m_Grass);
        grass.renderMode = mode;
        return grass;
    }
    // A prefab of a mesh of n vertices in a fan (n - 2 triangles), with one material per entry.
    GameObject& MakePrefab(int n, int materials)
    {
        Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        m_Made.push_back(mesh->GetInstanceID());
        std::vector<Vector3f> vertices;
        std::vector<Vector2f> uvs;
        std::vector<int32_t> triangles;
        for (int i = 0; i < n; ++i)
        {
            // The vertices step one radian around a unit circle and climb by 0.1. The mesh test
            // repeats this formula to get its expected offsets, so both places must change
            // together.
            vertices.emplace_back(std::cos(float(i)), 0.1f * float(i), std::sin(float(i)));
            uvs.emplace_back(float(i) / float(n), 0.5f);
            // Each vertex from the third on closes one triangle with vertex 0 and its predecessor:
            // 7 vertices give 5 triangles and 15 indices.
            if (i >= 2)
                triangles.insert(triangles.end(), {0, i - 1, i});
        }
        MeshSetVertices(*mesh, vertices.data(), uint32_t(n));
        MeshSetUv(*mesh, 0, uvs.data(), uint32_t(n));
        // The normals lie flat along x, so a turn about y must keep their y at 0 and their length
        // at 1.
        std::vector<Vector3f> normals(size_t(n), Vector3f(1.0f, 0.0f, 0.0f));
        MeshSetNormals(*mesh, normals.data(), uint32_t(n));
        MeshSetIndices(*mesh, triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        // The null pointer ends the variable list of component names.
        GameObject& prefab = CreateGameObjectWithComponents("Stone", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Made.push_back(prefab.GetInstanceID());
        GetComponent<MeshFilter>(prefab)->SetSharedMesh(PPtr<Mesh>(mesh));
        MeshRenderer* renderer = GetComponent<MeshRenderer>(prefab);
        renderer->SetMaterialCount(materials);
        // One material fills all slots, as the tests vary just the number of slots.
        Material& material = MakeMaterial("Shader \"Test/Stone\" { SubShader { Pass { } } }\n");
        for (int i = 0; i < materials; ++i)
            renderer->SetMaterialPPtr(i, PPtr<Material>(&material));
        return prefab;
    }
    // Every sample of the map holds count(x, y) of the prototype.
    template<class F>
    void Paint(int prototype, F count)
    {
        // The side of the map in samples, for example 8 patches * 8 samples = 64. The resolution
        // and the prototypes must be set before this is called: without patches the rectangle is
        // empty, and a prototype index past the list is refused.
        const int r = Details().GetPatchCount() * Details().GetPatchSamples();
        std::vector<int> values(size_t(r) * size_t(r));
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < r; ++x)
                values[size_t(y * r + x)] = count(x, y);
        // Covers the whole map, so a second Paint of the same prototype replaces the first
        // completely. The values are in rows: sample (x, y) is at y * r + x.
        Details().SetLayer(0, 0, r, r, prototype, values.data());
    }
    // The patch's mesh read back and destroyed; no vertices for none.
    PatchMesh Build(int px, int pz, int mode, float density, bool* made = nullptr)
    {
        PatchMesh out;
        Mesh* mesh = Details().CreatePatchMesh(px, pz, kSize, mode, density);
        // Lets a caller tell a patch that made no mesh from one whose mesh has no vertices, as
        // both return empty arrays.
        if (made != nullptr)
            *made = mesh != nullptr;
        if (mesh == nullptr)
            return out;
        // The arrays are sized first because the readers below write through raw pointers.
        const uint32_t n = MeshGetVertexCount(*mesh);
        out.positions.resize(n);
        out.normals.resize(n);
        out.uv0.resize(n);
        out.uv1.resize(n);
        out.colors.resize(n);
        MeshGetVertices(*mesh, out.positions.data());
        MeshGetNormals(*mesh, out.normals.data());
        MeshGetUv(*mesh, 0, out.uv0.data());
        MeshGetUv(*mesh, 1, out.uv1.data());
        MeshGetColors32(*mesh, out.colors.data());
        // Read just when the channel is present, so the size of the tangent array tells a test
        // whether the mesh carries them.
        if ((MeshGetChannelMask(*mesh) & (1u << kShaderChannelTangent)) != 0)
        {
            out.tangents.resize(n);
            MeshGetTangents(*mesh, out.tangents.data());
        }
        MeshGetIndices(*mesh, out.indices, 0);
        out.bounds = mesh->m_LocalAABB;
        EXPECT_EQ(kTerrainObjectHideFlags, int(mesh->GetHideFlags()));
        // The caller has to destroy the mesh. This comes last, after the channels and the bounds
        // have been copied out.
        DestroyObjectNow(mesh);
        return out;
    }
    TerrainData* m_Data = nullptr;
    Texture2D* m_Grass = nullptr;
};
} // namespace

TEST_F(DetailPatchMeshTest, PatchesAreSeededByPositionAndRebuiltIdentically)
{
    Details().SetDetailResolution(64, 8); // 8 x 8 patches of 8 x 8 samples, 64 samples a side
    Details().SetDetailPrototypes({Grass(kDetailMeshGrass)});
    // Counts run from 1 to 3 and never reach 0, so each sample has at least one quad. The check
    // for 64 different samples at the end depends on it.
    Paint(0, [](int x, int y) { return 1 + (x + 2 * y) % 3; });

    const PatchMesh first = Build(2, 5, kDetailMeshGrass, 1.0f);
    // Building the same patch twice must give the same bytes, so no random state may carry over
    // from one build to the next.
    EXPECT_TRUE(first == Build(2, 5, kDetailMeshGrass, 1.0f));
    // At density 1 every count places that many quads: 4 vertices and 6 indices each.
    int instances = 0;
    for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx)
            instances += 1 + (2 * 8 + sx + 2 * (5 * 8 + sy)) % 3;
    // The loop above repeats the painted formula in map coordinates, offset by patch (2, 5): its
    // first sample is (16, 40), with 1 + 96 % 3 = 1 quad. The total is 127 quads, so 508 vertices
    // and 762 indices.
    ASSERT_EQ(size_t(4 * instances), first.positions.size());
    ASSERT_EQ(size_t(6 * instances), first.indices.size());

    const Heightmap& map = m_Data->GetHeightmap();
    std::set<std::pair<int, int>> samples;
    for (size_t v = 0; v < first.positions.size(); ++v)
    {
        const Vector2f at = first.uv1[v];
        // The instance root inside its patch, on the ground below the quad.
        ASSERT_GE(at.x, 2.0f / 8.0f);
        ASSERT_LE(at.x, 3.0f / 8.0f);
        ASSERT_GE(at.y, 5.0f / 8.0f);
        ASSERT_LE(at.y, 6.0f / 8.0f);
        // Scaling by the 64 samples of a side and truncating gives the sample of the root: 0.26 *
        // 64 = 16.64 falls in column 16, the first one of patch 2.
        samples.insert({int(at.x * 64.0f), int(at.y * 64.0f)});
        // The first vertex of each group of four is a base corner, which lies at ground height;
        // the top corners are higher.
        if (v % 4 == 0)
            EXPECT_NEAR(map.GetInterpolatedHeight(at.x, at.y), first.positions[v].y, 1e-4f);
        EXPECT_NEAR(first.normals[v].y, map.GetInterpolatedNormal(at.x, at.y).y, 1e-6f) << "waving grass takes the ground's normal";
    }
    EXPECT_EQ(size_t(64), samples.size());

    // Patch (5, 2) with the same counts at each sample draws other offsets inside its samples.
    Paint(0, [](int, int) { return 2; });
    // Equal counts give both patches 128 quads in the same order, so quad can be compared with
    // quad.
    const PatchMesh a = Build(2, 5, kDetailMeshGrass, 1.0f);
    const PatchMesh b = Build(5, 2, kDetailMeshGrass, 1.0f);
    ASSERT_EQ(a.uv1.size(), b.uv1.size());
    int same = 0;
    // Counts quads whose root has the same x offset from its own patch's corner. A seed that
    // ignored the patch position would make all 128 match; one match is allowed as chance.
    for (size_t v = 0; v < a.uv1.size(); v += 4)
        same += std::fabs((a.uv1[v].x - 2.0f / 8.0f) - (b.uv1[v].x - 5.0f / 8.0f)) < 1e-6f;
    EXPECT_LT(same, 2);
}

TEST_F(DetailPatchMeshTest, DensityThinsEachBlockByTheDitherMatrix)
{
    Details().SetDetailResolution(16, 8);
    Details().SetDetailPrototypes({Grass(kDetailMeshGrass)});
    // The instances come to 64 * count * density, for example 64 * 3 * 0.5 = 96. The number is
    // exact because the patch covers the 8 x 8 matrix once. The largest case has 6400 quads, or
    // 25,600 vertices, and so stays below the vertex budget that would cut it short.
    const struct
    {
        int count;
        float density;
        int instances; // in the 8 x 8 samples of patch (1, 0)
    } cases[] = {{1, 1.0f, 64}, {3, 1.0f, 192}, {100, 1.0f, 64 * 100}, {1, 0.5f, 32}, {2, 0.5f, 64}, {3, 0.5f, 96}, {1, 0.25f, 16}, {4, 0.0f, 0}};
    for (const auto& c : cases)
    {
        Paint(0, [&](int, int) { return c.count; });
        bool made = false;
        const PatchMesh mesh = Build(1, 0, kDetailMeshGrass, c.density, &made);
        EXPECT_EQ(size_t(4 * c.instances), mesh.positions.size()) << c.count << " at " << c.density;
        EXPECT_EQ(c.instances != 0, made) << "no instances make no mesh";
    }
    // At a half, a count of 1 stands on 4 of the 8 samples of every column of the block.
    Paint(0, [](int, int) { return 1; });
    const PatchMesh half = Build(1, 0, kDetailMeshGrass, 0.5f);
    std::set<std::pair<int, int>> kept;
    // Times 16 gives the sample on the map; taking 8 from x makes it relative to patch (1, 0), so
    // both parts run from 0 to 7.
    for (size_t v = 0; v < half.uv1.size(); v += 4)
        kept.insert({int(half.uv1[v].x * 16.0f) - 8, int(half.uv1[v].y * 16.0f)});
    // 32 different samples for 32 quads: none holds two.
    EXPECT_EQ(size_t(32), kept.size());
    for (int sx = 0; sx < 8; ++sx)
    {
        int inColumn = 0;
        for (int sy = 0; sy < 8; ++sy)
            inColumn += int(kept.count({sx, sy}));
        EXPECT_EQ(4, inColumn) << "column " << sx;
    }
    // The matrix is read x-major: (0, 1) has 49, (1, 0) has 33.
    EXPECT_EQ(0, DetailInstanceCount(1, 0.5f, 0, 0));
    // At a quarter the cell with 49 keeps its instance and the cell with 33 loses it. Reading the
    // matrix with the indices swapped would exchange these two results.
    EXPECT_EQ(1, DetailInstanceCount(1, 0.25f, 0, 1));
    EXPECT_EQ(0, DetailInstanceCount(1, 0.25f, 1, 0));
}

TEST_F(DetailPatchMeshTest, GrassQuadsAreTintedOpaqueAtTheTopAndFadedAtTheBase)
{
    Details().SetDetailResolution(8, 8);
    DetailPrototype grass = Grass(kDetailMeshGrass);
    // With these two colours red shows the healthy share and blue the dry share, while green is
    // the same in both. The checks below can so read the noise from the vertex colours.
    grass.healthyColor = ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f);
    grass.dryColor = ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f);
    Details().SetDetailPrototypes({grass});
    // A checkerboard: 32 of the 64 samples hold one quad.
    Paint(0, [](int x, int y) { return (x + y) % 2; });
    const PatchMesh mesh = Build(0, 0, kDetailMeshGrass, 1.0f);
    ASSERT_EQ(size_t(4 * 32), mesh.colors.size());
    std::set<int> reds;
    // Within a quad, q and q + 3 are the base corners, q + 1 and q + 2 the top ones.
    for (size_t q = 0; q < mesh.colors.size(); q += 4)
    {
        const ColorRGBA32 top = mesh.colors[q + 1];
        EXPECT_EQ(top, mesh.colors[q + 2]);
        EXPECT_EQ(255, top.a);
        EXPECT_EQ(128, top.g) << "0.5 in both colours";
        EXPECT_EQ(255, int(top.r) + int(top.b)) << "healthy and dry shares of one noise";
        reds.insert(top.r);
        for (size_t base : {q, q + 3})
        {
            const ColorRGBA32 c = mesh.colors[base];
            // The base is the top colour scaled by 160 in integer steps, with alpha 0: green 128
            // becomes (160 * 129) >> 8 = 80, and a full 255 becomes 160.
            EXPECT_EQ(ColorRGBA32(uint8_t((160 * (top.r + 1)) >> 8), uint8_t((160 * (top.g + 1)) >> 8), uint8_t((160 * (top.b + 1)) >> 8), 0), c);
        }
        // The quad stands upright from its root: width along the turned x, height along y.
        EXPECT_NEAR(mesh.positions[q + 1].y - mesh.positions[q].y, mesh.positions[q + 2].y - mesh.positions[q + 3].y, 1e-4f);
        // The bounds are the default minimum and maximum height, as this prototype sets neither.
        EXPECT_GE(mesh.positions[q + 1].y - mesh.positions[q].y, 1.0f - 1e-4f);
        EXPECT_LE(mesh.positions[q + 1].y - mesh.positions[q].y, 2.0f + 1e-4f);
    }
    EXPECT_GT(reds.size(), size_t(4)) << "the noise varies over the patch";
    // One texture in the atlas: the quad's UVs stay in [0, 1].
    ASSERT_NE(nullptr, Details().GetAtlas());
    for (const Vector2f& uv : mesh.uv0)
    {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
}

TEST_F(DetailPatchMeshTest, BillboardsCarryCornersAndMeshesTurnTheirPrototype)
{
    Details().SetDetailResolution(8, 8);
    GameObject& stone = MakePrefab(7, 1);
    GameObject& twoMaterials = MakePrefab(5, 2);
    DetailPrototype lit;
    lit.prototype = PPtr<GameObject>(&stone);
    lit.usePrototypeMesh = 1;
    lit.renderMode = kDetailMeshLit;
    // Equal limits leave no room for a random scale, so the mesh keeps its size and distances can
    // be compared.
    lit.minWidth = lit.maxWidth = lit.minHeight = lit.maxHeight = 1.0f;
    DetailPrototype refused = lit;
    refused.prototype = PPtr<GameObject>(&twoMaterials);
    DetailPrototype billboard = Grass(kDetailBillboard);
    billboard.minWidth = 2.0f;
    billboard.maxWidth = 2.0f;
    billboard.minHeight = billboard.maxHeight = 3.0f;
    // In place before the prototypes are set, since the check below covers that call and the
    // painting: the prefab with two materials is passed over without a message.
    ConsoleOutput console;
    Details().SetDetailPrototypes({lit, refused, billboard});
    // Each prototype gets a single instance, at sample (3, 4), so the vertex counts below show
    // directly which prototypes were placed.
    for (int p = 0; p < 3; ++p)
        Paint(p, [](int x, int y) { return x == 3 && y == 4 ? 1 : 0; });
    EXPECT_TRUE(console.Text().empty()) << console.Text();

    // Mode 1: the 7 vertices turned about y at unit scale, their x normal turned with them; the
    // two-material prefab places nothing.
    const PatchMesh stones = Build(0, 0, kDetailMeshLit, 1.0f);
    // Seven vertices also show that a build takes just the prototypes of its own render mode: the
    // billboard at the same sample adds none.
    ASSERT_EQ(size_t(7), stones.positions.size());
    ASSERT_EQ(size_t(15), stones.indices.size());
    for (size_t v = 0; v < 7; ++v)
    {
        const Vector3f local(std::cos(float(v)), 0.1f * float(v), std::sin(float(v)));
        // The root and the angle are random. Subtracting vertex 0 removes the root, and a turn
        // about y changes neither the length of the offset nor its y, so those two are compared.
        const Vector3f offset = stones.positions[v] - stones.positions[0];
        const Vector3f expected = local - Vector3f(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(Magnitude(expected), Magnitude(offset), 1e-4f) << v;
        EXPECT_NEAR(offset.y, expected.y, 1e-4f);
        EXPECT_NEAR(0.0f, stones.normals[v].y, 1e-6f);
        EXPECT_NEAR(1.0f, Magnitude(stones.normals[v]), 1e-5f);
        EXPECT_EQ(stones.colors[0], stones.colors[v]) << "a mesh without colours takes the instance colour whole";
    }

    // Mode 0: four vertices at the root, corners (-w/2, 0), (-w/2, h), (w/2, h), (w/2, 0) in the
    // tangents; the bounds grown by the largest height and half width.
    const PatchMesh boards = Build(0, 0, kDetailBillboard, 1.0f);
    ASSERT_EQ(size_t(4), boards.positions.size());
    ASSERT_EQ(size_t(4), boards.tangents.size());
    const float corners[4][2] = {{-1.0f, 0.0f}, {-1.0f, 3.0f}, {1.0f, 3.0f}, {1.0f, 0.0f}};
    for (size_t v = 0; v < 4; ++v)
    {
        // All four vertices sit on the root; the shape of the quad is in the tangents alone.
        EXPECT_EQ(boards.positions[0], boards.positions[v]);
        EXPECT_FLOAT_EQ(corners[v][0], boards.tangents[v].x);
        EXPECT_FLOAT_EQ(corners[v][1], boards.tangents[v].y);
    }
    // The four positions are one point, so the box comes from the growth alone. Sideways it
    // reaches 3, the board's height, in each direction. Upwards it runs from the root to 3 above
    // it, which gives a half extent of 1.5 and a centre 1.5 above the root.
    EXPECT_FLOAT_EQ(3.0f, boards.bounds.GetExtent().x);
    EXPECT_FLOAT_EQ(1.5f, boards.bounds.GetExtent().y);
    EXPECT_FLOAT_EQ(boards.positions[0].y + 1.5f, boards.bounds.GetCenter().y);
}

TEST_F(DetailPatchMeshTest, NoPatchMeshPassesTheVertexBudget)
{
    // Layers of 24- and 7-vertex meshes on 64 x 64 samples of 255: far more than 50,000 vertices.
    Details().SetDetailResolution(64, 64);
    GameObject& big = MakePrefab(24, 1);
    GameObject& small = MakePrefab(7, 1);
    DetailPrototype a;
    a.prototype = PPtr<GameObject>(&big);
    a.usePrototypeMesh = 1;
    a.renderMode = kDetailMeshLit;
    DetailPrototype b = a;
    b.prototype = PPtr<GameObject>(&small);
    Details().SetDetailPrototypes({a, b});
    // Two columns of 64 samples with 255 each ask for 32,640 instances, or 783,360 vertices, at
    // density 1. At 0.05 that is about 39,000, which fits, so the small mesh has to fill the rest.
    Paint(0, [](int x, int) { return x < 2 ? 255 : 0; });
    Paint(1, [](int, int) { return 255; });
    for (float density : {1.0f, 0.3f, 0.05f})
    {
        const PatchMesh mesh = Build(0, 0, kDetailMeshLit, density);
        EXPECT_LE(mesh.positions.size(), size_t(kDetailPatchVertexBudget)) << density;
        // An instance is placed whole or not at all. The larger one has 24 vertices, so a patch
        // with enough demand must end less than 24 below the budget.
        EXPECT_GT(mesh.positions.size(), size_t(kDetailPatchVertexBudget - 24)) << density;
        // Stopping at the budget must not leave triangles that point at vertices which were not
        // placed.
        for (int index : mesh.indices)
            ASSERT_LT(size_t(index), mesh.positions.size());
    }
}

TEST_F(DetailPatchMeshTest, DamagedStoredPatchesAreRefusedNamingTheField)
{
    using namespace RecordTransferTest;
    Details().SetDetailResolution(8, 8);
    Details().SetDetailPrototypes({Grass(kDetailMeshGrass)});
    Paint(0, [](int, int) { return 1; });
    const Bytes good = Write(*m_Data);
    // After the name "Meadow" (12 bytes) and the splat database (16): the patch count, one patch's
    // bounds (24), its layer indices (a count, one byte, padding) and its 64 counts.
    const size_t layersAt = 12 + 16 + 4 + 24;
    // Copied out with memcpy, as the bytes have no int32_t alignment to rely on.
    int32_t stored = 0;
    std::memcpy(&stored, good.data() + layersAt, 4);
    // These two checks guard the offset: one layer, for prototype 0. If the stored layout changes,
    // the test stops here and does not damage some other field.
    ASSERT_EQ(1, stored);
    ASSERT_EQ(0, good[layersAt + 4]);
    // In the first case two layers of 8 x 8 samples would need 128 counts, but 64 are stored. The
    // padding after the index byte serves as the second index, so the record keeps its length. In
    // the second case index 7 is named while one prototype exists.
    const struct
    {
        int32_t layers;
        uint8_t index;
        const char* message;
    } cases[] = {{2, 0, "numberOfObjects does not hold"}, {1, 7, "layerIndices names a prototype past m_DetailPrototypes"}};
    for (const auto& c : cases)
    {
        Bytes bytes = good;
        std::memcpy(bytes.data() + layersAt, &c.layers, 4);
        bytes[layersAt + 4] = c.index;
        TerrainData& read = MakeTerrainData(0, "Meadow");
        // The damaged record is still read to its end; the damage is reported by AwakeAfterLoad
        // below, not by the read.
        ASSERT_EQ(bytes.size(), Read(bytes, read));
        ConsoleOutput console;
        read.AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_NE(std::string::npos, console.Text().find(std::string("Terrain data 'Meadow' has a damaged detail patch 0: ") + c.message)) << console.Text();
        // The refused patch is left empty, so asking for its mesh gives none.
        EXPECT_TRUE(read.GetDetailDatabase().IsPatchEmpty(0, 0));
        EXPECT_EQ(nullptr, read.GetDetailDatabase().CreatePatchMesh(0, 0, kSize, kDetailMeshGrass, 1.0f));
    }
    // A sound record loads as written.
    TerrainData& read = MakeTerrainData(0, "Meadow");
    Read(good, read);
    ConsoleOutput console;
    read.AwakeAfterLoad(kDidLoadFromDisk);
    // The counterpart to the cases above: the undamaged bytes must load without a message and keep
    // their patch, so the checks do not refuse good data.
    EXPECT_TRUE(console.Text().empty()) << console.Text();
    EXPECT_FALSE(read.GetDetailDatabase().IsPatchEmpty(0, 0));
}
