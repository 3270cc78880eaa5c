// Patch meshes: the 16 stitching lists and their strips, the vertices of a patch and its normals
// across the border into a neighbouring terrain.
#include "TerrainTestSupport.h"

#include <algorithm>
#include <array>
#include <set>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Terrain/TerrainNeighborLinks.h"
#include "Runtime/Terrain/TerrainPatchStrips.h"

namespace
{
using Triangle = std::array<int, 3>;

// Rotated so the smallest vertex comes first: the same triangle with the same winding compares equal.
Triangle Canonical(int a, int b, int c)
{
    Triangle t{a, b, c};
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

float SignedArea(const Triangle& t)
{
    auto x = [](int v) { return float(v / 17); };
    auto z = [](int v) { return float(v % 17); };
    return 0.5f * ((x(t[1]) - x(t[0])) * (z(t[2]) - z(t[0])) - (z(t[1]) - z(t[0])) * (x(t[2]) - x(t[0])));
}

bool Contains(const Triangle& t, float px, float pz)
{
    auto at = [](int v) { return std::array<float, 2>{float(v / 17), float(v % 17)}; };
    const auto a = at(t[0]), b = at(t[1]), c = at(t[2]);
    auto side = [&](const std::array<float, 2>& p, const std::array<float, 2>& q) { return (q[0] - p[0]) * (pz - p[1]) - (q[1] - p[1]) * (px - p[0]); };
    const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
    return (d0 <= 0 && d1 <= 0 && d2 <= 0) || (d0 >= 0 && d1 >= 0 && d2 >= 0);
}
} // namespace

TEST(TerrainPatchStrips, EveryMaskCoversEachSquareOnceWithOneWindingAndOneStrip)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        const std::vector<uint16_t> list = BuildPatchIndices(mask);
        const int stitched = 4 - __builtin_popcount(unsigned(mask));
        ASSERT_EQ(size_t(3 * (512 - 8 * stitched)), list.size()) << mask;
        std::multiset<Triangle> triangles;
        for (size_t t = 0; t < list.size(); t += 3)
        {
            const Triangle tri = Canonical(list[t], list[t + 1], list[t + 2]);
            EXPECT_LT(SignedArea(tri), 0.0f) << "clockwise from above, mask " << mask << " triangle " << t / 3;
            triangles.insert(tri);
        }
        // Four points inside every square, off its diagonals: each in exactly one triangle.
        int misses = 0;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                for (const auto& p : {std::array<float, 2>{0.2f, 0.45f}, {0.45f, 0.2f}, {0.8f, 0.55f}, {0.55f, 0.8f}})
                {
                    int count = 0;
                    for (const Triangle& t : triangles)
                        count += Contains(t, float(i) + p[0], float(j) + p[1]) ? 1 : 0;
                    misses += count == 1 ? 0 : 1;
                }
        EXPECT_EQ(0, misses) << mask;

        // The strip decodes to the same triangles, wound the same way.
        const std::vector<uint16_t>& strip = GetPatchIndexStrip(mask);
        EXPECT_EQ(&strip, &GetPatchIndexStrip(mask + 16 * 5)) << "only the low 4 bits count";
        std::multiset<Triangle> decoded;
        for (size_t k = 0; k + 2 < strip.size(); ++k)
        {
            const int a = strip[k], b = strip[k + 1], c = strip[k + 2];
            if (a == b || b == c || a == c)
                continue;
            decoded.insert(k % 2 == 0 ? Canonical(a, b, c) : Canonical(a, c, b));
        }
        EXPECT_EQ(triangles, decoded) << mask;
    }
    // Mask 14 (edge i = 0 stitched): 18 edge, 6 corner, 480 interior.
    EXPECT_EQ(size_t(3 * 504), BuildPatchIndices(14).size());
    // The diagonal of a full square runs from v(i, j) to v(i + 1, j + 1).
    const std::vector<uint16_t> full = BuildPatchIndices(15);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 18, 0, 18, 17}), std::vector<uint16_t>(full.begin(), full.begin() + 6));
}

TEST_F(TerrainTest, PatchVerticesAndNormalsAcrossANeighbour)
{
    TerrainData& left = MakeTerrainData(33, "Left");
    TerrainData& right = MakeTerrainData(65, "Right");
    left.GetHeightmap().SetSize(Vector3f(32, 10, 32));
    right.GetHeightmap().SetSize(Vector3f(32, 10, 32));
    // The right terrain rises toward its own left edge; the left terrain is flat.
    std::vector<float> ramp(65 * 65);
    for (int j = 0; j < 65; ++j)
        for (int i = 0; i < 65; ++i)
            ramp[size_t(j * 65 + i)] = float(i) / 64.0f;
    right.GetHeightmap().SetHeights(0, 0, 65, 65, ramp.data(), false);
    const Heightmap& map = left.GetHeightmap();

    TerrainNeighborLinks leftLinks, rightLinks;
    leftLinks.heightmap = &left.GetHeightmap();
    rightLinks.heightmap = &right.GetHeightmap();
    leftLinks.right = &rightLinks;
    rightLinks.left = &leftLinks;
    // x = 33 is sample 1 of the right terrain; without links the clamp reads the own edge.
    EXPECT_FLOAT_EQ(right.GetHeightmap().GetHeight(1, 5), map.GetHeightRespectingNeighbors(33, 5, &leftLinks));
    EXPECT_FLOAT_EQ(map.GetHeight(32, 5), map.GetHeightRespectingNeighbors(33, 5, nullptr));
    // From the right terrain, x = −4 is sample 28 of the left one, converted with the left's width.
    left.GetHeightmap().SetHeights(28, 5, 1, 1, (const float[]){0.75f}, false);
    EXPECT_FLOAT_EQ(map.GetHeight(28, 5), right.GetHeightmap().GetHeightRespectingNeighbors(-4, 5, &rightLinks));
    const Vector3f border = map.GetNormalRespectingNeighbors(32, 10, &leftLinks);
    EXPECT_LT(border.x, 0.0f) << "the neighbour's slope tilts the border normal";
    EXPECT_EQ(Vector3f(0, 1, 0), map.GetNormalRespectingNeighbors(32, 10, nullptr));

    Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    m_Made.push_back(mesh->GetInstanceID());
    // The root patch of the left terrain (level 1, stride 2) and the strip of mask 5.
    map.UpdatePatchMesh(*mesh, 0, 0, 1, &leftLinks);
    Heightmap::UpdatePatchIndices(*mesh, 5);
    ASSERT_EQ(uint32_t(kPatchVertexCount), MeshGetVertexCount(*mesh));
    std::vector<Vector3f> positions(kPatchVertexCount), normals(kPatchVertexCount);
    std::vector<Vector2f> uvs(kPatchVertexCount);
    MeshGetVertices(*mesh, positions.data());
    MeshGetNormals(*mesh, normals.data());
    MeshGetUv(*mesh, 0, uvs.data());
    EXPECT_EQ(Vector3f(32, 0, 32), positions[17 * 16 + 16]);
    EXPECT_EQ(Vector3f(2 * 3, 0, 2 * 5), positions[17 * 3 + 5]);
    EXPECT_FLOAT_EQ(1.0f, uvs[17 * 16 + 16].x);
    EXPECT_FLOAT_EQ(5.0f / 16.0f, uvs[17 * 3 + 5].y);
    EXPECT_EQ(border, normals[17 * 16 + 5]);
    EXPECT_EQ(uint32_t(GetPatchIndexStrip(5).size()), mesh->m_SubMeshes[0].indexCount);
    EXPECT_EQ(int(kPrimitiveTriangleStrip), mesh->m_SubMeshes[0].topology);
}
