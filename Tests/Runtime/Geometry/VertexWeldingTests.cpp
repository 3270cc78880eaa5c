#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Geometry/VertexWelding.h"

namespace
{
struct Position
{
    float x, y, z;
    bool operator==(const Position& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

using Positions = std::vector<Position>;
using Indices = std::vector<std::uint16_t>;

std::ostream& operator<<(std::ostream& out, const Position& p) { return out << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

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
        const std::uint16_t base = static_cast<std::uint16_t>(positions.size());
        for (int v = 0; v < 4; ++v)
            positions.push_back({float(faces[f][v][0]), float(faces[f][v][1]), float(faces[f][v][2])});
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(base + i));
    }
}

float NextFloatUp(float f) { return std::nextafter(f, 1e30f); }
} // namespace

TEST(VertexWelding, SplitCubeWeldsToItsEightCorners)
{
    Positions positions;
    Indices indices;
    MakeSplitCube(positions, indices);
    const Positions original = positions;
    const Indices originalIndices = indices;
    Indices remap;

    ASSERT_TRUE(WeldVertices(positions, indices, remap));

    // Corners in the order they first appear.
    const Positions corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    EXPECT_EQ(positions, corners);
    ASSERT_EQ(remap.size(), 24u);
    ASSERT_EQ(indices.size(), 36u);
    for (size_t j = 0; j < original.size(); ++j)
        EXPECT_EQ(positions[remap[j]], original[j]) << "vertex " << j;
    for (size_t i = 0; i < indices.size(); ++i)
    {
        EXPECT_LT(indices[i], 8);
        EXPECT_EQ(indices[i], remap[originalIndices[i]]);
    }
}

TEST(VertexWelding, MergesEqualPositionsKeepingFirstOccurrenceOrder)
{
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
        Positions positions = c.input;
        Indices indices;
        for (std::uint16_t i = 0; i < c.input.size(); ++i)
            indices.push_back(i);
        Indices remap;
        EXPECT_TRUE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions, c.expectedPositions);
        EXPECT_EQ(remap, c.expectedRemap);
        EXPECT_EQ(indices, c.expectedRemap);
    }
}

TEST(VertexWelding, DistinctPositionsLeaveTheMeshUnchanged)
{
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
        Positions positions = c.input;
        Indices indices;
        for (std::uint16_t i = 0; i < c.input.size(); ++i)
            indices.push_back(static_cast<std::uint16_t>(c.input.size() - 1 - i));
        const Indices originalIndices = indices;
        Indices remap;
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions, c.input);
        EXPECT_EQ(indices, originalIndices);
        Indices identity;
        for (std::uint16_t i = 0; i < c.input.size(); ++i)
            identity.push_back(i);
        EXPECT_EQ(remap, identity);
    }
}

TEST(VertexWelding, FindsDuplicatesDeepInCrowdedBuckets)
{
    // A grid of positions revisited in reverse: with the table no larger than the vertex count,
    // buckets hold several vertices, and each duplicate must be found wherever it sits in its chain.
    Positions positions;
    for (int i = 0; i < 300; ++i)
        positions.push_back({float(i % 7), float(i / 7), 0.5f * float(i % 3)});
    const Positions unique = positions;
    for (int i = 299; i >= 0; --i)
        positions.push_back(unique[i]);
    Indices indices = {0, 300, 599, 299};
    Indices remap;

    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions, unique);
    for (size_t j = 0; j < 600; ++j)
        EXPECT_EQ(remap[j], j < 300 ? j : 599 - j) << j;
    EXPECT_EQ(indices, (Indices{0, 299, 0, 299}));
}

TEST(VertexWelding, LargestAddressableMeshWelds)
{
    Positions positions;
    for (int i = 0; i < 65535; ++i)
        positions.push_back({float(i), 0, 0});
    positions.push_back({0, 0, 0});
    Indices indices = {65535, 65534, 0};
    Indices remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 65535u);
    EXPECT_EQ(remap[65535], 0);
    EXPECT_EQ(indices, (Indices{0, 65534, 0}));
}

TEST(VertexWelding, RefusesMeshesIndicesCannotAddress)
{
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
        Positions positions(c.vertexCount, Position{1, 1, 1});
        Indices indices = c.indices;
        Indices remap = {7};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(positions.size(), c.vertexCount);
        EXPECT_EQ(indices, c.indices);
        EXPECT_TRUE(remap.empty());
    }
}
