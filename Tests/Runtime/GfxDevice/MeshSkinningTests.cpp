/*
 * Checks skinning of interleaved vertex streams on the CPU, where each vertex's position, normal
 * and tangent are transformed by its bones' matrices. Job supplies bones, influences and a
 * filled-in SkinMeshInfo, which a test then adjusts to the layout it wants. SkinMeshCPU answers
 * false for a layout its kernels do not take, SkinMeshGeneric runs the portable loops, and
 * DeformSkinnedMesh picks the path for the caller. Output buffers are mostly filled with a guard
 * byte first, so stray writes and fields that should stay untouched both show up. The last tests
 * cover matrix allocation and the half-float conversion behind one of the normal formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Half.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
constexpr std::uint8_t kGuard = 0xCD;
constexpr int kGuardBytes = 32;

// Three bones and a few vertices in every influence format; matrices from rotations, translations
// and scales so that every matrix element counts.
struct Job
{
    alignas(64) Matrix4x4f bones[3];
    std::vector<std::int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;
    int count = 5;

    Job()
    {
        // These quaternion constants are not of unit length, so each is normalized before it is
        // used as a rotation.
        bones[0].SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), Vector3f(1, 2, 0.5f));
        bones[1].SetTRS(Vector3f(-2, 0.5f, 1), Normalize(Quaternionf(-0.4f, 0.1f, 0.2f, 0.8f)), Vector3f(1.5f, 1, 1));
        bones[2].SetTRS(Vector3f(0, -1, 4), Normalize(Quaternionf(0.3f, -0.3f, 0.1f, 0.7f)), Vector3f(0.75f, 0.75f, 2));
        for (int v = 0; v < count; ++v)
        {
            one.push_back(v % 3);
            two.push_back({{0.7f, 0.3f}, {v % 3, (v + 1) % 3}});
            // The weights add up to 1 and the fourth influence repeats the first bone. Vertex 4
            // uses bones 1, 2, 0 and 1, so bone 1 counts with 0.4 + 0.1.
            four.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % 3, (v + 1) % 3, (v + 2) % 3, v % 3}});
        }
    }
    const void* Influences(int bones) const
    {
        // The element type depends on the bone count: plain indices for one bone, index and weight
        // pairs for two, and the four-bone format for any other count.
        return bones == 1 ? static_cast<const void*>(one.data()) : bones == 2 ? static_cast<const void*>(two.data()) : four.data();
    }
    // The result points into this Job and into the caller's buffers, so all of them must outlive
    // it. The offsets describe the packed layout of position at 0, normal at 12 and tangent at 24;
    // tests with another layout change them afterwards.
    SkinMeshInfo Info(int bonesPerVertex, const void* in, void* out, int stride, bool normals, bool tangents)
    {
        SkinMeshInfo info;
        ResetSkinMeshInfo(info);
        info.bonesPerVertex = bonesPerVertex;
        info.influences = Influences(bonesPerVertex);
        info.boneCount = 3;
        info.inVertices = in;
        info.outVertices = out;
        info.inStride = info.outStride = stride;
        info.hasNormals = normals;
        info.hasTangents = tangents;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.vertexCount = count;
        info.skinMatrices = bones;
        return info;
    }
};

std::vector<float> Vertices(int count, int floats)
{
    std::vector<float> v(size_t(count) * size_t(floats));
    // Gives repeatable values from -1.25 to 1.25 in quarter steps, all exact in float. The pattern
    // repeats every 11 floats, which is no vertex size used here, so neighbouring vertices differ.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float(int(i * 7 % 11) - 5) * 0.25f;
    return v;
}

std::vector<std::uint8_t> Guarded(size_t bytes) { return std::vector<std::uint8_t>(bytes + kGuardBytes, kGuard); }

// Looks at everything from the given byte to the end; passing 0 checks that the whole buffer is
// untouched.
bool GuardIntact(const std::vector<std::uint8_t>& out, size_t bytes)
{
    for (size_t i = bytes; i < out.size(); ++i)
        if (out[i] != kGuard)
            return false;
    return true;
}
} // namespace

TEST(MeshSkinning, TheVectorPathAndThePortableLoopsGiveTheSameBitsOnPackedStreams)
{
    struct Case
    {
        int bones;
        bool normals, tangents;
    };
    const Case cases[] = {{1, false, false}, {1, true, false}, {1, true, true}, {2, false, false}, {2, true, false},
                          {2, true, true},   {4, false, false}, {4, true, false}, {4, true, true}};
    for (const Case& c : cases)
    {
        Job job;
        const int stride = GetPackedSkinVertexSize(c.normals, c.tangents);
        const std::vector<float> source = Vertices(job.count, stride / 4);
        const size_t bytes = size_t(stride) * size_t(job.count);
        std::vector<std::uint8_t> fast = Guarded(bytes), portable = Guarded(bytes);

        SkinMeshInfo info = job.Info(c.bones, source.data(), fast.data(), stride, c.normals, c.tangents);
        ASSERT_TRUE(SkinMeshCPU(info)) << "the packed stream is the kernels'";
        // Only the destination changes, so both paths read the same vertices, influences and
        // matrices.
        info.outVertices = portable.data();
        SkinMeshGeneric(info);
        // The results must match bit for bit. Float addition depends on its order, so regrouping
        // the sums in just one of the two paths can break this.
        EXPECT_EQ(0, std::memcmp(fast.data(), portable.data(), bytes)) << c.bones << " bones, stride " << stride;
        EXPECT_TRUE(GuardIntact(fast, bytes) && GuardIntact(portable, bytes));
        // Tangent w is copied.
        if (c.tangents)
        {
            // The first vertex's tangent starts at byte 24, so its w is at byte 36, which is float
            // 9 of the source.
            EXPECT_EQ(0, std::memcmp(fast.data() + 36, source.data() + 9, 4));
        }
    }
}

TEST(MeshSkinning, LayoutsTheKernelsDoNotTakeGoThroughThePortableLoops)
{
    Job job;
    // Stream 0 holding position, normal, UV0 and tangent (mask 0x2B): 48 bytes a vertex, the
    // tangent at 32. The kernels would step by 40 and run past the influences.
    const int stride = 48;
    std::vector<float> source = Vertices(job.count, stride / 4);
    const size_t bytes = size_t(stride) * size_t(job.count);
    std::vector<std::uint8_t> out = Guarded(bytes);
    SkinMeshInfo info = job.Info(4, source.data(), out.data(), stride, true, true);
    info.tangentOffset = 32;
    EXPECT_FALSE(SkinMeshCPU(info));
    DeformSkinnedMesh(info);
    EXPECT_TRUE(GuardIntact(out, bytes));

    // Each vertex against the same vertex skinned alone in the packed stream.
    for (int v = 0; v < job.count; ++v)
    {
        // Ten floats make one packed vertex: three for position, three for normal and four for
        // tangent.
        float packedIn[10], packedOut[10];
        const float* vertex = source.data() + size_t(v) * 12;
        std::memcpy(packedIn, vertex, 24);
        // The tangent moves from float 8, after the two UV floats, to float 6, right behind the
        // normal.
        std::memcpy(packedIn + 6, vertex + 8, 16);
        SkinMeshInfo single = job.Info(4, packedIn, packedOut, 40, true, true);
        // The single job has only a vertex 0, so its influences must start at those of vertex v.
        single.influences = &job.four[size_t(v)];
        single.vertexCount = 1;
        DeformSkinnedMesh(single);
        float written[12];
        std::memcpy(written, out.data() + size_t(v) * stride, sizeof written);
        EXPECT_EQ(0, std::memcmp(written, packedOut, 24)) << "vertex " << v;
        EXPECT_EQ(0, std::memcmp(written + 8, packedOut + 6, 16)) << "vertex " << v;
        EXPECT_EQ(kGuard, out[size_t(v) * stride + 24]) << "UV0 is left as the buffer held it";
    }
}

TEST(MeshSkinning, HalfAndByteNormalsAreSkinnedInTheirOwnFormat)
{
    alignas(64) Matrix4x4f bone;
    bone.SetTRS(Vector3f(1, 0, 0), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(1, 1, 1)); // 90 degrees about z
    const std::int32_t index = 0;
    struct Case
    {
        std::uint8_t format;
        int directionBytes;
    };
    for (const Case c : {Case{kChannelFormatFloat16, 8}, Case{kChannelFormatByte, 4}})
    {
        // Position, normal (1, 0, 0), tangent (0, 1, 0, -1).
        const int stride = 12 + 2 * c.directionBytes;
        std::vector<std::uint8_t> in(size_t(stride), 0), out(size_t(stride), 0);
        const float position[3] = {1, 2, 3};
        std::memcpy(in.data(), position, 12);
        const float normal[4] = {1, 0, 0, 0}, tangent[4] = {0, 1, 0, -1};
        for (int k = 0; k < 4; ++k)
        {
            if (c.format == kChannelFormatFloat16)
            {
                const std::uint16_t n = FloatToHalf(normal[k]), t = FloatToHalf(tangent[k]);
                std::memcpy(&in[12 + 2 * k], &n, 2);
                std::memcpy(&in[20 + 2 * k], &t, 2);
            }
            else
            {
                // A signed byte holds 1 as 127 and -1 as -127; the reader below divides by 127 to
                // undo this.
                in[size_t(12 + k)] = std::uint8_t(std::int8_t(normal[k] * 127));
                in[size_t(16 + k)] = std::uint8_t(std::int8_t(tangent[k] * 127));
            }
        }
        SkinMeshInfo info;
        ResetSkinMeshInfo(info);
        info.bonesPerVertex = 1;
        info.influences = &index;
        info.boneCount = 1;
        info.inVertices = in.data();
        info.outVertices = out.data();
        info.inStride = info.outStride = stride;
        info.hasNormals = info.hasTangents = true;
        info.normalOffset = 12;
        info.tangentOffset = 12 + c.directionBytes;
        info.normalFormat = info.tangentFormat = c.format;
        info.vertexCount = 1;
        info.skinMatrices = &bone;
        EXPECT_FALSE(SkinMeshCPU(info)) << "the kernels read floats only";
        DeformSkinnedMesh(info);

        float skinned[3];
        std::memcpy(skinned, out.data(), 12);
        // The rotation takes (1, 2, 3) to (-2, 1, 3) and the bone's translation of 1 along x then
        // gives (-1, 1, 3).
        EXPECT_NEAR(-1.0f, skinned[0], 1e-5f);
        EXPECT_NEAR(1.0f, skinned[1], 1e-5f);
        EXPECT_NEAR(3.0f, skinned[2], 1e-5f);
        auto read = [&](int offset, int k) {
            if (c.format == kChannelFormatFloat16)
            {
                std::uint16_t h;
                std::memcpy(&h, &out[size_t(offset + 2 * k)], 2);
                return HalfToFloat(h);
            }
            return float(std::int8_t(out[size_t(offset + k)])) / 127.0f;
        };
        // Bytes are allowed an error of one whole step, 1/127, while half floats are held to a
        // tighter limit.
        const float tolerance = c.format == kChannelFormatFloat16 ? 1e-3f : 1.0f / 127.0f;
        EXPECT_NEAR(0.0f, read(12, 0), tolerance);
        EXPECT_NEAR(1.0f, read(12, 1), tolerance) << "the normal turned onto y";
        EXPECT_NEAR(-1.0f, read(info.tangentOffset, 0), tolerance) << "the tangent turned onto -x";
        EXPECT_NEAR(-1.0f, read(info.tangentOffset, 3), tolerance) << "tangent w is kept";
    }
}

TEST(MeshSkinning, NoBonesCopiesAndUnknownBoneCountsOrEmptyJobsWriteNothing)
{
    Job job;
    const std::vector<float> source = Vertices(job.count, 6);
    const size_t bytes = 24 * size_t(job.count);

    std::vector<std::uint8_t> copy = Guarded(bytes);
    SkinMeshInfo info = job.Info(4, source.data(), copy.data(), 24, true, false);
    // Without bones the vertices are copied as they are, although the influences are still set.
    info.boneCount = 0;
    DeformSkinnedMesh(info);
    EXPECT_EQ(0, std::memcmp(copy.data(), source.data(), bytes));
    EXPECT_TRUE(GuardIntact(copy, bytes));

    std::vector<std::uint8_t> untouched = Guarded(bytes);
    SkinMeshInfo three = job.Info(4, source.data(), untouched.data(), 24, true, false);
    three.bonesPerVertex = 3;
    // True here does not mean that vertices were written: an unsupported count of three is
    // accepted and does nothing, in the portable loops too.
    EXPECT_TRUE(SkinMeshCPU(three));
    SkinMeshGeneric(three);
    SkinMeshInfo empty = job.Info(4, source.data(), untouched.data(), 24, true, false);
    empty.vertexCount = 0;
    DeformSkinnedMesh(empty);
    EXPECT_TRUE(GuardIntact(untouched, 0)) << "nothing written";
}

TEST(MeshSkinning, TangentsWithoutNormalsSkinOnlyThePositions)
{
    Job job;
    const std::vector<float> source = Vertices(job.count, 7);
    const size_t bytes = 28 * size_t(job.count);
    std::vector<std::uint8_t> out = Guarded(bytes);
    SkinMeshInfo info = job.Info(2, source.data(), out.data(), 28, false, true);
    // With no normal in the stream the tangent follows the position directly, giving 12 + 16 = 28
    // bytes a vertex. Tangents are skinned only together with normals, so this one is left alone.
    info.tangentOffset = 12;
    EXPECT_FALSE(SkinMeshCPU(info));
    DeformSkinnedMesh(info);
    for (int v = 0; v < job.count; ++v)
    {
        EXPECT_NE(kGuard, out[size_t(v) * 28]) << "position written";
        EXPECT_EQ(kGuard, out[size_t(v) * 28 + 12]) << "tangent left as the buffer held it";
    }
}

TEST(MeshSkinning, SkinMatricesAreAlignedAndFreed)
{
    SkinMeshInfo info;
    ResetSkinMeshInfo(info);
    AllocateSkinMatrices(info, 40);
    ASSERT_NE(nullptr, info.skinMatrices);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(info.skinMatrices) % 64);
    // Writing the last of the 40 matrices uses the far end of the allocation.
    info.skinMatrices[39].SetIdentity();
    FreeSkinMatrices(info);
    EXPECT_EQ(nullptr, info.skinMatrices);
    // The first call cleared the pointer, so freeing again must do nothing.
    FreeSkinMatrices(info);
}

TEST(MeshSkinning, HalfConversionRoundsToNearestEven)
{
    EXPECT_EQ(0x3C00, FloatToHalf(1.0f));
    EXPECT_EQ(0xC000, FloatToHalf(-2.0f));
    EXPECT_EQ(0x7BFF, FloatToHalf(65504.0f));
    // The largest finite half is 65504, and 70000 lies far enough above it to become infinity.
    EXPECT_EQ(0x7C00, FloatToHalf(70000.0f));
    EXPECT_EQ(0x0001, FloatToHalf(std::ldexp(1.0f, -24)));
    EXPECT_EQ(0x0000, FloatToHalf(std::ldexp(1.0f, -25))) << "halfway to the smallest subnormal rounds to even";
    EXPECT_EQ(0x3C00, FloatToHalf(1.0f + std::ldexp(1.0f, -11))) << "halfway between 1 and its successor";
    // Halves just above 1 are 2^-10 apart. This input lies three quarters of a step above 1 and
    // rounds up, while the exact half step before it went down to the even neighbour.
    EXPECT_EQ(0x3C01, FloatToHalf(1.0f + 3 * std::ldexp(1.0f, -12)));
    // The mask keeps the exponent and the top mantissa bit, so the NaN's sign and remaining bits
    // may be anything.
    EXPECT_EQ(0x7E00, FloatToHalf(std::nanf("")) & 0x7E00);
    // Every half value is exact as a float, so the round trip must return the same bits, including
    // for the subnormals 0x0200 and 0x8001 and the largest finite value.
    for (std::uint16_t h : {std::uint16_t(0x3555), std::uint16_t(0x0200), std::uint16_t(0x8001), std::uint16_t(0x7BFF)})
        EXPECT_EQ(h, FloatToHalf(HalfToFloat(h)));
}
