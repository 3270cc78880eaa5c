/*
 * Compares the vertex transform kernels with their scalar twins byte for byte, then checks the
 * function that chooses between a kernel and the strided scalar loop. MakeVertices supplies
 * interleaved input, and Channels describes the same vertices as pointers and strides for a given
 * channel mask. OutputSize and Words state the packed output layout and where its copied words
 * come from, so the tests can locate each part. Positions and normals are transformed, while
 * colour and UVs must keep their exact bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/TransformVertex.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
constexpr std::uint8_t kGuard = 0xCD;
constexpr size_t kGuardBytes = 32;

// Interleaved vertices of a wide stride: position, normal, colour, UV0, UV1, tangent, then bytes
// no kernel may read into its output.
struct Vertex
{
    float position[3];
    float normal[3];
    // Colour, UV0 and UV1 must stay adjacent and in this order: together they are five 4-byte
    // words, and the kernels copy a run of them from a single pointer.
    std::uint32_t color;
    float uv0[2];
    float uv1[2];
    float tangent[4];
    float other[3];
};
// 18 values of 4 bytes, so 72 bytes from one vertex to the next.
constexpr int kStride = sizeof(Vertex);

std::vector<Vertex> MakeVertices(int count)
{
    std::vector<Vertex> vertices(count);
    // The seed restarts on each call, so a shorter run of vertices equals the beginning of a
    // longer one.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(int(seed >> 8) % 20001 - 10000) / 1234.0f;
    };
    for (Vertex& v : vertices)
    {
        for (float* f = &v.position[0]; f != v.normal + 3; ++f)
            *f = next();
        v.color = 0x80FF01FEu;
        for (float* f = v.uv0; f != v.other + 3; ++f)
            *f = next();
        // A signalling-NaN pattern among the copied words: copies must keep its bits.
        const std::uint32_t nan = 0x7FA00001u;
        // Written as bytes because a float assignment may turn a signalling NaN into a quiet one
        // and change its bits.
        std::memcpy(&v.uv1[1], &nan, 4);
    }
    return vertices;
}

// Most entries are not exact in binary, such as 5/3 - 0.7 for entry 4, so a kernel that adds or
// multiplies in another order than its twin is likely to differ in the last bits. The bottom row
// is not (0, 0, 0, 1) either.
Matrix4x4f AwkwardMatrix()
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = float(i % 5 + 1) / 3.0f - float(i % 3) * 0.7f;
    return m;
}

// Group 0 is the position alone, group 1 adds a normal, and group 2 adds a normal and a tangent.
// Group 2 with 3 words takes 12 + 12 + 12 + 16 = 52 bytes.
size_t OutputSize(int group, int words) { return size_t(12 + (group >= 1 ? 12 : 0) + 4 * words + (group == 2 ? 16 : 0)); }

const std::uint8_t* Words(const Vertex& v, int words)
{
    // k words from the first present of colour, UV0, UV1: 1 = colour, 2 = UV0, 3 = colour UV0,
    // 4 = UV0 UV1, 5 = all three.
    const std::uint8_t* color = reinterpret_cast<const std::uint8_t*>(&v.color);
    // UV0 lies 4 bytes after the colour. For 0 words the pointer is the colour's, but nothing is
    // compared through it.
    return words == 2 || words == 4 ? color + 4 : color;
}

std::vector<std::uint8_t> RunKernel(TransformVertexKernel kernel, const std::vector<Vertex>& vertices, const Matrix4x4f& m, int group,
                                    int words)
{
    const size_t bytes = vertices.size() * OutputSize(group, words);
    std::vector<std::uint8_t> out(bytes + kGuardBytes, kGuard);
    const std::uint8_t* first = reinterpret_cast<const std::uint8_t*>(vertices.data());
    // The word and tangent pointers refer to the first vertex and advance by the same stride as
    // the position. They are passed even to kernels whose layout has no words or tangent. There
    // must be at least one vertex, since vertices[0] is read for them.
    kernel(first, first + vertices.size() * kStride, Words(vertices[0], words), m, out.data(), kStride, vertices[0].tangent);
    size_t touched = 0;
    for (size_t i = bytes; i < out.size(); ++i)
        touched += out[i] != kGuard ? 1 : 0;
    EXPECT_EQ(touched, 0u) << "bytes written after the last vertex";
    out.resize(bytes);
    return out;
}

// Mask bits 0 to 5 stand for position, normal, colour, UV0, UV1 and tangent. A channel left out
// keeps a null pointer and stride 0. The pointers lead into the caller's vector, which must
// outlive this object and not be resized.
struct Channels
{
    const std::uint8_t* pointers[6] = {};
    int strides[6] = {};

    Channels(const std::vector<Vertex>& vertices, unsigned mask)
    {
        const Vertex& v = vertices[0];
        const void* at[6] = {v.position, v.normal, &v.color, v.uv0, v.uv1, v.tangent};
        for (int c = 0; c < 6; ++c)
        {
            if (mask & (1u << c))
            {
                pointers[c] = static_cast<const std::uint8_t*>(at[c]);
                strides[c] = kStride;
            }
        }
    }
};
} // namespace

TEST(TransformVertex, EachKernelMatchesItsScalarTwinOnInterleavedVertices)
{
    const Matrix4x4f m = AwkwardMatrix();
    for (int count : {1, 3, 50})
    {
        const std::vector<Vertex> vertices = MakeVertices(count);
        for (int entry = 0; entry < kTransformVertexKernelCount; ++entry)
        {
            SCOPED_TRACE(testing::Message() << "entry " << entry << ", " << count << " vertices");
            // The table holds six word counts for each group, so entry 16 is group 2 with 4 words:
            // position, normal, UV0, UV1 and tangent.
            const int group = entry / 6, words = entry % 6;
            const std::vector<std::uint8_t> a = RunKernel(TransformVertexKernelTable[entry], vertices, m, group, words);
            const std::vector<std::uint8_t> b = RunKernel(TransformVertexScalarKernelTable[entry], vertices, m, group, words);
            EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size()));
            // The copied words and the tangent's w keep their bits.
            const size_t size = OutputSize(group, words);
            // The copied words follow the position, or the position and the normal: byte 12 or
            // byte 24.
            const size_t wordsAt = group == 0 ? 12 : 24;
            for (int v = 0; v < count; ++v)
            {
                EXPECT_EQ(0, std::memcmp(a.data() + v * size + wordsAt, Words(vertices[v], words), 4 * words)) << "vertex " << v;
                if (group == 2)
                {
                    // The tangent comes last in an output vertex, so its w is the final 4 bytes.
                    EXPECT_EQ(0, std::memcmp(a.data() + v * size + size - 4, &vertices[v].tangent[3], 4)) << "vertex " << v;
                }
            }
        }
    }
}

TEST(TransformVertex, KernelsUseTheMatrixAsItIs)
{
    std::vector<Vertex> vertices = MakeVertices(2);
    vertices[0].normal[0] = 0.0f, vertices[0].normal[1] = 1.0f, vertices[0].normal[2] = 0.0f;
    vertices[0].tangent[0] = 1.0f, vertices[0].tangent[1] = 0.0f, vertices[0].tangent[2] = 0.0f, vertices[0].tangent[3] = -1.0f;
    Matrix4x4f m;
    m.SetScale(Vector3f(3.0f, 3.0f, 3.0f));
    m.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));

    float out[2][6];
    const std::uint8_t* first = reinterpret_cast<const std::uint8_t*>(vertices.data());
    // This layout has neither copied words nor a tangent, so both pointers may be null.
    TransformVerticesPN0(first, first + 2 * kStride, nullptr, m, out, kStride, nullptr);
    EXPECT_EQ(out[0][0], vertices[0].position[0] * 3.0f + 1.0f);
    EXPECT_EQ(out[0][4], 3.0f) << "normals come out three times as long";

    // Floats per vertex: position 0..2, normal 3..5, three copied words 6..8, tangent 9..11 and
    // its w at 12.
    float withTangent[2][13];
    TransformVerticesPNT3(first, first + 2 * kStride, &vertices[0].color, m, withTangent, kStride, vertices[0].tangent);
    EXPECT_EQ(withTangent[0][9], 3.0f);
    // The tangent's direction takes the scale of 3, but w is passed through as it is.
    EXPECT_EQ(withTangent[0][12], -1.0f);
    EXPECT_EQ(0, std::memcmp(&withTangent[0][6], &vertices[0].color, 12));
}

TEST(TransformVertex, TransformVerticesPicksKernelOrScalarLoopWithOneLayout)
{
    const std::vector<Vertex> vertices = MakeVertices(4);
    Matrix4x4f m;
    m.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    m.SetPosition(Vector3f(1.0f, -1.0f, 0.5f));
    const unsigned all = 0x3F;
    // Masks and whether the kernels take them: colour and UV1 without UV0, and a tangent without a
    // normal, go to the scalar loop; the layout is the same either way.
    const struct
    {
        // The bits are those of Channels: 0x19 is position, UV0 and UV1, and 0x0D is position,
        // colour and UV0.
        unsigned mask;
        bool kernel;
    } cases[] = {{0x01, true}, {0x03, true}, {0x0D, true}, {all, true}, {0x19, true}, {0x15, false}, {0x21, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask);
        const Channels channels(vertices, c.mask);
        size_t size = 12;
        const int sizes[6] = {12, 12, 4, 8, 8, 16};
        // Only present channels take room, with no padding between them: mask 0x0D gives 12 + 4 +
        // 8 = 24 bytes.
        for (int ch = 1; ch < 6; ++ch)
            size += (c.mask & (1u << ch)) ? sizes[ch] : 0;
        std::vector<std::uint8_t> out(4 * size + kGuardBytes, kGuard), loop(4 * size, 0);
        TransformVertices(out.data(), m.m_Data, channels.pointers, channels.strides, 4, false);
        // The loop is also called directly, as the reference for the parts that must agree on both
        // paths.
        TransformVerticesStrided(loop.data(), m.m_Data, channels.pointers, channels.strides, 4);
        for (size_t i = 4 * size; i < out.size(); ++i)
        {
            ASSERT_EQ(out[i], kGuard);
        }
        for (int v = 0; v < 4; ++v)
        {
            float position[3];
            std::memcpy(position, out.data() + v * size, 12);
            // Elements 12 to 14 of the matrix hold the translation.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(position[i], vertices[v].position[i] * 2.0f + m.m_Data[12 + i]);
            if (c.mask & 2)
            {
                // The kernels scale normals with the matrix, the loop keeps them as they came.
                float normal[3];
                std::memcpy(normal, out.data() + v * size + 12, 12);
                EXPECT_FLOAT_EQ(normal[0], vertices[v].normal[0] * (c.kernel ? 2.0f : 1.0f));
            }
            // Everything after position and normal is copied (or, for the tangent, scaled the same way).
            const size_t copiedAt = (c.mask & 2) ? 24 : 12;
            // The tangent is left out because a kernel doubles it with this matrix and the loop
            // does not. With every channel present, 60 - 24 - 16 leaves 20 bytes: colour, UV0 and
            // UV1.
            const size_t copied = size - copiedAt - ((c.mask & 0x20) ? 16 : 0);
            EXPECT_EQ(0, std::memcmp(out.data() + v * size + copiedAt, loop.data() + v * size + copiedAt, copied));
        }
        if (!c.kernel)
        {
            // For these masks TransformVertices must go through the loop, so normals and tangents
            // have to match as well.
            EXPECT_EQ(0, std::memcmp(out.data(), loop.data(), loop.size()));
        }
    }
}

TEST(TransformVertex, ScalarLoopNormalMatrixAndEmptyRuns)
{
    std::vector<Vertex> vertices = MakeVertices(1);
    // A normal of length one, so a length of one after scaling by 2 shows that the loop took the
    // scale out again.
    vertices[0].normal[0] = 0.6f, vertices[0].normal[1] = 0.8f, vertices[0].normal[2] = 0.0f;
    const Channels channels(vertices, 0x03);
    Matrix4x4f m;
    m.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    float out[6];
    TransformVerticesStrided(reinterpret_cast<std::uint8_t*>(out), m.m_Data, channels.pointers, channels.strides, 1);
    EXPECT_EQ(out[0], vertices[0].position[0] * 2.0f);
    EXPECT_FLOAT_EQ(std::sqrt(out[3] * out[3] + out[4] * out[4] + out[5] * out[5]), 1.0f);

    // A zero first column: normals by the 3x3 unscaled.
    m.m_Data[0] = 0.0f;
    TransformVerticesStrided(reinterpret_cast<std::uint8_t*>(out), m.m_Data, channels.pointers, channels.strides, 1);
    EXPECT_EQ(out[3], 0.0f);
    // 0.8 * 2 = 1.6: with the first column zero there is no scale to divide by, so the result is
    // not brought back to unit length.
    EXPECT_EQ(out[4], 1.6f);

    // No vertices: nothing written on either path.
    std::vector<std::uint8_t> untouched(64, kGuard);
    // The pointers are valid and only the count is zero, and the buffer must stay as it was for
    // both values of the last argument.
    TransformVertices(untouched.data(), m.m_Data, channels.pointers, channels.strides, 0, false);
    TransformVertices(untouched.data(), m.m_Data, channels.pointers, channels.strides, 0, true);
    for (std::uint8_t b : untouched)
    {
        EXPECT_EQ(b, kGuard);
    }
}
