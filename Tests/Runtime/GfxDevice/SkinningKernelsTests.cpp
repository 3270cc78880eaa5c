/*
 * Runs the skinning kernels for one, two and four bones and compares their output bytes with
 * scalar versions and with values worked out by hand. SkinFixture builds repeatable matrices,
 * vertices and influence records from a seed, and RunKernel feeds them to a kernel and returns the
 * bytes of the skinned vertices. Guard bytes behind the output reveal writes past the last vertex.
 * The lookup functions are checked as well, including the combinations for which they return null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/GfxDevice/SkinningKernels.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
constexpr int kBones = 5;
constexpr std::uint8_t kGuard = 0xCD;
constexpr size_t kGuardBytes = 32;

// A small repeatable generator: the same seed gives the same fixture on every run, so a failing
// case can be reproduced.
struct Lcg
{
    unsigned state;
    float Next(float scale)
    {
        state = state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the conversion to int cannot go negative. The remainder
        // 0..20000 becomes -10000..10000 and then -scale..scale; a remainder of 15000 with scale 3
        // gives 1.5.
        return float(int(state >> 8) % 20001 - 10000) / 10000.0f * scale;
    }
    int Index(int n)
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the index comes from the upper ones.
        return int((state >> 8) % unsigned(n));
    }
};

// A skinning job's inputs: aligned matrices, packed vertices and influence records of all three
// kinds for the same vertices.
struct SkinFixture
{
    alignas(64) Matrix4x4f matrices[kBones];
    std::vector<float> vertices;
    std::vector<std::int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;
    int count;

    SkinFixture(int vertexCount, int floatsPerVertex, unsigned seed) : count(vertexCount)
    {
        Lcg random{seed};
        for (Matrix4x4f& m : matrices)
            for (float& f : m.m_Data)
                f = random.Next(3.0f);
        vertices.resize(size_t(count) * floatsPerVertex);
        for (float& f : vertices)
            f = random.Next(7.0f);
        for (int v = 0; v < count; ++v)
        {
            BoneInfluence in = {};
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                // Moves the range from [-1, 1] to [0, 2], so that no weight is negative before the
                // division by the sum.
                in.weight[k] = random.Next(1.0f) + 1.0f;
                in.boneIndex[k] = random.Index(kBones);
                sum += in.weight[k];
            }
            for (float& w : in.weight)
                w /= sum;
            four.push_back(in);
            // The first two weights are taken without normalising them again, so they need not add
            // up to one. That does not matter when a kernel is compared with its scalar twin on
            // the same records.
            two.push_back({{in.weight[0], in.weight[1]}, {in.boneIndex[0], in.boneIndex[1]}});
            one.push_back(in.boneIndex[0]);
        }
    }
    // The record type depends on the bone count, hence the untyped pointer. A count other than 1
    // or 2 gets the four-bone records.
    const void* Influences(int bones) const
    {
        return bones == 1 ? static_cast<const void*>(one.data()) : bones == 2 ? static_cast<const void*>(two.data()) : four.data();
    }
};

// Runs a kernel into a buffer followed by guard bytes; the guard must survive.
std::vector<std::uint8_t> RunKernel(SkinKernel kernel, const SkinFixture& f, int floatsPerVertex, int bones)
{
    const size_t bytes = size_t(f.count) * floatsPerVertex * sizeof(float);
    std::vector<std::uint8_t> out(bytes + kGuardBytes, kGuard);
    // The second vertex argument is the end of the input, one past the last float; the kernel gets
    // no separate count.
    kernel(f.matrices, f.vertices.data(), f.vertices.data() + size_t(f.count) * floatsPerVertex, f.Influences(bones), out.data());
    size_t touched = 0;
    for (size_t i = bytes; i < out.size(); ++i)
        touched += out[i] != kGuard ? 1 : 0;
    EXPECT_EQ(touched, 0u) << "bytes written after the last vertex";
    // Dropping the guard lets callers compare whole results.
    out.resize(bytes);
    return out;
}

// Floats per vertex: 3 for the position, 3 more for a normal, 4 more for a tangent with its w.
// Tangents occur only together with normals, as the null result for (2, false, true) below
// confirms.
struct Layout
{
    bool normals, tangents;
    int floats;
};
const Layout kLayouts[] = {{false, false, 3}, {true, false, 6}, {true, true, 10}};
} // namespace

TEST(SkinningKernels, EachKernelMatchesItsScalarTwinAndWritesExactlyItsVertices)
{
    for (int bones : {1, 2, 4})
    {
        for (const Layout& layout : kLayouts)
        {
            for (int count : {1, 2, 37})
            {
                SCOPED_TRACE(testing::Message() << bones << " bones, " << layout.floats << " floats, " << count << " vertices");
                const SkinFixture f(count, layout.floats, unsigned(bones * 100 + layout.floats + count));
                const SkinKernel vector = GetSkinKernel(bones, layout.normals, layout.tangents);
                const SkinKernel scalar = GetSkinKernelScalar(bones, layout.normals, layout.tangents);
                // A null kernel would be called a few lines on, so the test must stop here.
                ASSERT_NE(vector, nullptr);
                ASSERT_NE(scalar, nullptr);
                const std::vector<std::uint8_t> a = RunKernel(vector, f, layout.floats, bones);
                const std::vector<std::uint8_t> b = RunKernel(scalar, f, layout.floats, bones);
                // Comparing bytes is stricter than comparing floats: 0 and -0 would count as
                // different.
                EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size()));
                if (layout.tangents)
                {
                    // The tangent's w is float 9 of the ten, so for vertex 2 it is float 29, at
                    // byte 116. It must pass through unchanged by the matrices.
                    for (int v = 0; v < count; ++v)
                        EXPECT_EQ(0, std::memcmp(a.data() + (v * 10 + 9) * 4, &f.vertices[v * 10 + 9], 4)) << "tangent w of " << v;
                }
            }
        }
    }
    EXPECT_EQ(GetSkinKernel(3, true, false), nullptr);
    EXPECT_EQ(GetSkinKernel(2, false, true), nullptr);
    EXPECT_EQ(GetSkinKernel(4, true, true), &SkinVerticesPNT4);
}

TEST(SkinningKernels, TwoBonesWeightedOneAndZeroEqualOneBone)
{
    SkinFixture f(9, 6, 7);
    // The one-bone records use the same first bone index. The matrices are finite, so a weight of
    // zero cancels the second bone completely.
    for (BoneInfluence2& in : f.two)
    {
        in.weight[0] = 1.0f;
        in.weight[1] = 0.0f;
    }
    std::vector<std::uint8_t> two = RunKernel(SkinVerticesPN2, f, 6, 2);
    std::vector<std::uint8_t> one = RunKernel(SkinVerticesPN1, f, 6, 1);
    EXPECT_EQ(two, one);
}

// Bone 0 at rest, bone 1 a quarter turn about z then lifted by 2 on y; every vertex is shared
// half and half, so positions and normals (not renormalised) are the averages of the two bones'.
TEST(SkinningKernels, TwoBoneRigAgainstHandComputedPositions)
{
    alignas(64) Matrix4x4f bones[2];
    bones[0].SetIdentity();
    // Stored column by column: x goes to (0, 1, 0), y to (-1, 0, 0), z stays, and the last column
    // is the translation (0, 2, 0).
    const float turnAndLift[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1};
    std::memcpy(bones[1].m_Data, turnAndLift, sizeof turnAndLift);

    const float source[2][10] = {{1, 0, 0, 1, 0, 0, 0, 0, 1, -1}, {0, 4, 2, 0, 1, 0, 1, 0, 0, 1}};
    // The second vertex lists bone 1 first with a quarter and bone 0 with three quarters, so a
    // kernel that mixed up the order of weights or indices would fail.
    const BoneInfluence2 two[2] = {{{0.5f, 0.5f}, {0, 1}}, {{0.25f, 0.75f}, {1, 0}}};
    // The same influences padded with zero weights. The padding still names existing bones, and
    // the expected result stays the same.
    const BoneInfluence four[2] = {{{0.5f, 0.5f, 0, 0}, {0, 1, 1, 0}}, {{0.25f, 0.75f, 0, 0}, {1, 0, 0, 1}}};
    const float expected[2][10] = {
        // (1, 0, 0): bone 0 keeps it, bone 1 takes it to (0, 1, 0) + (0, 2, 0).
        {0.5f, 1.5f, 0, 0.5f, 0.5f, 0, 0, 0, 1, -1},
        // (0, 4, 2): bone 1 takes it to (-4, 0, 2) + (0, 2, 0), weighted 1/4; bone 0 weighted 3/4.
        {-1.0f, 3.5f, 2.0f, -0.25f, 0.75f, 0, 0.75f, 0.25f, 0, 1}};

    float out[2][10];
    SkinVerticesPNT2(bones, source, source + 2, two, out);
    // Exact comparison works because the weights and coordinates are sums of halves and quarters,
    // which floats hold exactly. The second normal (0, 1, 0) gives 1/4 * (-1, 0, 0) + 3/4 * (0, 1,
    // 0) = (-0.25, 0.75, 0), without the translation.
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(out[v][i], expected[v][i]) << "vertex " << v << " float " << i;
    SkinVerticesPNT4(bones, source, source + 2, four, out);
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(out[v][i], expected[v][i]) << "four bones: vertex " << v << " float " << i;
}
