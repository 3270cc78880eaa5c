/*
 * Checks that welding merges vertices with equal positions, keeps the first of each group in its
 * old order, and rewrites the triangle indices to match. Each test builds plain vectors, copies
 * them into a Mesh, calls Weld once and reads the results back out. The remap has one entry per
 * original vertex and names the welded vertex it became, so positions and indices can both be
 * checked through it. Meshes without duplicates and meshes that are refused must keep their
 * positions and indices; the first get an identity remap, the second an empty one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Geometry/VertexWelding.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Positions compare by their bits here, so that a kept -0 is told apart from 0.
struct Position
{
    float x, y, z;
    // Three floats leave no padding, so comparing bytes is well defined. It also lets a NaN equal
    // a copy of itself, which a comparison of floats would not, so the NaN case below can compare
    // output with input.
    bool operator==(const Position& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

using Positions = std::vector<Position>;
using Indices = std::vector<std::uint16_t>;

std::ostream& operator<<(std::ostream& out, const Position& p) { return out << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

// The engine arrays the welding works on, filled from and read back into plain vectors.
struct Mesh
{
    dynamic_array<Vector3f> positions;
    dynamic_array<std::uint16_t> indices;
    dynamic_array<std::uint16_t> remap;

    Mesh(const Positions& p, const Indices& i)
    {
        for (const Position& v : p)
            positions.push_back(Vector3f(v.x, v.y, v.z));
        for (std::uint16_t index : i)
            indices.push_back(index);
    }
    // Changes positions and indices in place and fills remap. The result is true when vertices
    // were merged, and false both for a mesh with nothing to merge and for one that is refused, so
    // false alone does not tell these two apart.
    bool Weld() { return WeldVertices(positions, indices, remap); }
    Positions WeldedPositions() const
    {
        Positions out;
        for (const Vector3f& v : positions)
            out.push_back({v.x, v.y, v.z});
        return out;
    }
    Indices WeldedIndices() const { return Indices(indices.begin(), indices.end()); }
    Indices Remap() const { return Indices(remap.begin(), remap.end()); }
};

// Gives 0, 1, 2 for a count of 3, or 2, 1, 0 when reversed.
Indices Sequence(size_t count, bool reversed = false)
{
    Indices out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint16_t>(reversed ? count - 1 - i : i));
    return out;
}

// A unit cube as a mesh exports it: four vertices per face (so each corner position appears three
// times), two triangles per face.
void MakeSplitCube(Positions& positions, Indices& indices)
{
    const int faces[6][4][3] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
    };
    for (int f = 0; f < 6; ++f)
    {
        // Taken before the face's vertices are added, so it is the index of the first of them: the
        // third face starts at 8 and its triangles are 8, 9, 10 and 8, 10, 11.
        const std::uint16_t base = static_cast<std::uint16_t>(positions.size());
        for (int v = 0; v < 4; ++v)
            positions.push_back({float(faces[f][v][0]), float(faces[f][v][1]), float(faces[f][v][2])});
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(base + i));
    }
}

// The second argument of nextafter only gives the direction, so for values below it this is the
// nearest larger float, the smallest difference a position can have.
float NextFloatUp(float f) { return std::nextafter(f, 1e30f); }
} // namespace

TEST(VertexWelding, SplitCubeWeldsToItsEightCorners)
{
    Positions original;
    Indices originalIndices;
    MakeSplitCube(original, originalIndices);
    Mesh mesh(original, originalIndices);

    ASSERT_TRUE(mesh.Weld());
    const Positions positions = mesh.WeldedPositions();
    const Indices indices = mesh.WeldedIndices();
    const Indices remap = mesh.Remap();

    // Corners in the order they first appear.
    const Positions corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    EXPECT_EQ(positions, corners);
    // Six faces with four vertices each give 24 remap entries, and six faces with two triangles
    // each give 36 indices. Welding shortens the vertex list but neither of these.
    ASSERT_EQ(remap.size(), 24u);
    ASSERT_EQ(indices.size(), 36u);
    for (size_t j = 0; j < original.size(); ++j)
        EXPECT_EQ(positions[remap[j]], original[j]) << "vertex " << j;
    for (size_t i = 0; i < indices.size(); ++i)
    {
        EXPECT_LT(indices[i], 8);
        // Each index must be the remapped old one at the same place, so the triangles keep their
        // order and winding.
        EXPECT_EQ(indices[i], remap[originalIndices[i]]);
    }
}

TEST(VertexWelding, MergesEqualPositionsKeepingFirstOccurrenceOrder)
{
    // The zeros of both signs compare equal as floats, yet the spelling that came first is the one
    // kept: (-0, 1, -0) stays as written, and the later (0, 1, 0) maps to it as vertex 1.
    const float negativeZero = -0.0f;
    const struct
    {
        const char* what;
        Positions input;
        Positions expectedPositions;
        Indices expectedRemap;
    } cases[] = {
        {"later duplicate maps to the first", {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, {{1, 2, 3}, {4, 5, 6}}, {0, 1, 0}},
        {"vertex 0 stays vertex 0", {{9, 9, 9}, {9, 9, 9}, {1, 1, 1}, {9, 9, 9}}, {{9, 9, 9}, {1, 1, 1}}, {0, 0, 1, 0}},
        {"all the same", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, {{2, 2, 2}}, {0, 0, 0}},
        {"signed zeros are one position", {{0, 0, 0}, {negativeZero, 1, negativeZero}, {0, negativeZero, 1}, {negativeZero, negativeZero, negativeZero}, {0, 1, 0}, {0, 0, 1}},
         {{0, 0, 0}, {negativeZero, 1, negativeZero}, {0, negativeZero, 1}}, {0, 1, 2, 0, 1, 2}},
        {"components are not interchangeable", {{1, 2, 3}, {3, 2, 1}, {2, 1, 3}, {1, 2, 3}}, {{1, 2, 3}, {3, 2, 1}, {2, 1, 3}}, {0, 1, 2, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh mesh(c.input, Sequence(c.input.size()));
        EXPECT_TRUE(mesh.Weld());
        EXPECT_EQ(mesh.WeldedPositions(), c.expectedPositions);
        EXPECT_EQ(mesh.Remap(), c.expectedRemap);
        // The mesh was given the indices 0, 1, 2 and so on, so after the weld they must read the
        // same as the remap.
        EXPECT_EQ(mesh.WeldedIndices(), c.expectedRemap);
    }
}

TEST(VertexWelding, DistinctPositionsLeaveTheMeshUnchanged)
{
    // The cases sit just short of a match: one float step apart in the first or last component, or
    // holding NaN, which is not equal even to itself.
    const float one = 1.0f;
    const struct
    {
        const char* what;
        Positions input;
    } cases[] = {
        {"empty mesh", {}},
        {"one vertex", {{1, 2, 3}}},
        {"last bit of x", {{one, 1, 1}, {NextFloatUp(one), 1, 1}}},
        {"last bit of z", {{5, 5, one}, {5, 5, NextFloatUp(one)}}},
        {"NaN matches nothing", {{NAN, 0, 0}, {NAN, 0, 0}}},
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reversed indices differ from the identity once there are two vertices, so overwriting
        // them with the identity remap would show.
        Mesh mesh(c.input, Sequence(c.input.size(), true));
        EXPECT_FALSE(mesh.Weld());
        EXPECT_EQ(mesh.WeldedPositions(), c.input);
        EXPECT_EQ(mesh.WeldedIndices(), Sequence(c.input.size(), true));
        EXPECT_EQ(mesh.Remap(), Sequence(c.input.size()));
    }
}

TEST(VertexWelding, FindsDuplicatesDeepInCrowdedBuckets)
{
    // A grid of positions revisited in reverse: buckets hold several vertices, and each duplicate
    // must be found wherever it sits in its chain.
    Positions positions;
    // The pair i % 7 and i / 7 determines i, so the 300 positions are distinct.
    for (int i = 0; i < 300; ++i)
        positions.push_back({float(i % 7), float(i / 7), 0.5f * float(i % 3)});
    const Positions unique = positions;
    // The revisits spell zeros as -0: in a table this size the sign must still not move a bucket.
    for (int i = 299; i >= 0; --i)
    {
        // The revisit starts from the last position, so vertex 300 repeats 299 and vertex 599
        // repeats 0; in general vertex j repeats 599 - j.
        Position p = unique[i];
        for (float* c : {&p.x, &p.y, &p.z})
            if (*c == 0.0f)
                *c = -0.0f;
        positions.push_back(p);
    }
    Mesh mesh(positions, {0, 300, 599, 299});

    ASSERT_TRUE(mesh.Weld());
    // The comparison is by bits, so it also shows that the first spelling with plain zeros was
    // kept, not the later -0.
    EXPECT_EQ(mesh.WeldedPositions(), unique);
    const Indices remap = mesh.Remap();
    ASSERT_EQ(remap.size(), 600u);
    for (size_t j = 0; j < 600; ++j)
        EXPECT_EQ(remap[j], j < 300 ? j : 599 - j) << j;
    // Vertex 300 became 299 and 599 became 0, which turns 0, 300, 599, 299 into 0, 299, 0, 299.
    EXPECT_EQ(mesh.WeldedIndices(), (Indices{0, 299, 0, 299}));
}

TEST(VertexWelding, LargestAddressableMeshWelds)
{
    Positions positions;
    for (int i = 0; i < 65535; ++i)
        positions.push_back({float(i), 0, 0});
    // This duplicate is vertex 65535, the highest index 16 bits can hold, which makes 65536
    // vertices in all. A float holds whole numbers of this size exactly, so the others stay
    // distinct.
    positions.push_back({0, 0, 0});
    Mesh mesh(positions, {65535, 65534, 0});
    ASSERT_TRUE(mesh.Weld());
    EXPECT_EQ(mesh.positions.size(), 65535u);
    EXPECT_EQ(mesh.remap[65535], 0);
    EXPECT_EQ(mesh.WeldedIndices(), (Indices{0, 65534, 0}));
}

TEST(VertexWelding, RefusesMeshesIndicesCannotAddress)
{
    // One case has one vertex too many for 16-bit indices, the other names vertex 4 where the last
    // one is 3.
    const struct
    {
        const char* what;
        size_t vertexCount;
        Indices indices;
        const char* log;
    } cases[] = {
        {"more vertices than 16 bits address", 65537, {0, 1, 2}, "Cannot weld a mesh of 65537 vertices"},
        {"index past the vertices", 4, {0, 1, 4}, "Cannot weld a mesh whose triangles name a vertex past its 4 vertices"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The vertices are all equal, so a weld that went ahead would merge them and the checks on
        // unchanged contents would fail.
        Mesh mesh(Positions(c.vertexCount, Position{1, 1, 1}), c.indices);
        // A leftover entry, to show that a refusal empties the remap instead of leaving old
        // contents in it.
        mesh.remap.push_back(7);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(mesh.Weld());
        // Ends the capture begun before the weld, so what the checks below print reaches the
        // console again.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(mesh.WeldedPositions(), Positions(c.vertexCount, Position{1, 1, 1}));
        EXPECT_EQ(mesh.WeldedIndices(), c.indices);
        EXPECT_EQ(mesh.remap.size(), 0u);
    }
}
