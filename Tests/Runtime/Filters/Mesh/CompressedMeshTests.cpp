/*
 * Checks the packed storage of meshes and animation curves by packing known values, looking at the
 * stored counts, bit sizes and bytes, and unpacking them again. The bit vectors for floats,
 * integers and quaternions come first, since the compressed mesh and curve are built from them.
 * Float channels lose precision, so they are compared within a tolerance, while signs, colours and
 * indices must come back exactly. Later tests change the counts or bytes of a packed mesh before
 * decoding it, to fix which damage is tolerated with a message and which is refused.
 */
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// Gives the integers as stored, before a decoder interprets them. The length comes from
// m_NumItems, because the bytes alone can not tell it: zero-bit values take none.
std::vector<uint32_t> Ints(const PackedIntVector& v)
{
    std::vector<uint32_t> out(v.m_NumItems);
    PackedBitVector::UnpackInts(v, out.data(), v.m_NumItems);
    return out;
}
} // namespace

TEST(PackedBitVector, FloatRangesBitCountsAndDegenerateInputs)
{
    {
        // With a range of 0 every value decodes to the start, so equal inputs come back exactly.
        const float same[4] = {2.5f, 2.5f, 2.5f, 2.5f};
        PackedFloatVector v;
        PackedBitVector::PackFloats(v, same, 1, 4, 4, 16, false);
        EXPECT_EQ(v.m_Range, 0.0f);
        EXPECT_EQ(v.m_Start, 2.5f);
        float out[4];
        // The last two arguments are the first element and the element count; -1 takes all that
        // are stored.
        PackedBitVector::UnpackFloats(v, out, 1, 4, 0, -1);
        for (float f : out)
            EXPECT_EQ(f, 2.5f);
    }
    {
        PackedFloatVector v;
        // With no elements the null source is not read. Minimum and maximum keep their starting
        // infinities, so the range is minus infinity less plus infinity, which is minus infinity.
        PackedBitVector::PackFloats(v, nullptr, 2, 8, 0, 16, true);
        EXPECT_EQ(v.m_NumItems, 0u);
        EXPECT_EQ(v.m_Start, std::numeric_limits<float>::infinity());
        EXPECT_EQ(v.m_Range, -std::numeric_limits<float>::infinity());
        EXPECT_TRUE(v.m_Data.empty());
    }
    struct UvCase
    {
        float high;
        int bits;
    };
    // With bit adjustment on, the 16 bits asked for follow the range: 4 is two doublings of 1 and
    // gives 18, 0.5 is one halving and gives 15. 1e-7 is about 23 halvings, which would fall below
    // zero, so the size is held at 1.
    for (const UvCase& c : {UvCase{4.0f, 18}, UvCase{0.5f, 15}, UvCase{1e-7f, 1}})
    {
        const float uvs[4] = {0, 0, c.high, 0};
        PackedFloatVector v;
        PackedBitVector::PackFloats(v, uvs, 2, 8, 2, 16, true);
        EXPECT_EQ(v.m_BitSize, c.bits) << "range " << c.high;
    }
    // Values come back at most one step below what was packed.
    std::vector<float> values;
    for (int i = 0; i < 50; ++i)
        values.push_back(std::sin(float(i)) * 3.0f);
    PackedFloatVector v;
    PackedBitVector::PackFloats(v, values.data(), 1, 4, 50, 10, false);
    // 500 bits round up to 63 bytes.
    EXPECT_EQ(v.m_Data.size(), (50u * 10 + 7) / 8);
    std::vector<float> back(50);
    PackedBitVector::UnpackFloats(v, back.data(), 1, 4, 0, -1);
    // Ten bits give 1023 steps over the range. Packing rounds down, so a value may come back lower
    // by a step but not higher; the extra 1e-5 covers float rounding.
    const float step = v.m_Range / 1023.0f;
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_LE(back[i], values[i] + 1e-5f);
        EXPECT_GE(back[i], values[i] - step - 1e-5f);
    }
    // Zero bits carry nothing: every value is the start.
    v.m_BitSize = 0;
    // Asks for three elements, so index 2 is the last one written by this call.
    PackedBitVector::UnpackFloats(v, back.data(), 1, 4, 0, 3);
    EXPECT_EQ(back[2], v.m_Start);
}

TEST(PackedBitVector, IntegersTakeTheFewestBitsAndShortDataReadsZero)
{
    PackedIntVector zeros;
    const uint32_t none[3] = {0, 0, 0};
    PackedBitVector::PackInts(zeros, none, 3);
    // The zero-bit form stores no bits, and the count alone says that three zeros come back.
    EXPECT_EQ(zeros.m_BitSize, 0);
    EXPECT_EQ(Ints(zeros), (std::vector<uint32_t>{0, 0, 0}));

    PackedIntVector big;
    // The top bit is set, so the full 32 bits are needed, the widest size an integer can take.
    const uint32_t values[2] = {1, 0x80000000u};
    PackedBitVector::PackInts(big, values, 2);
    EXPECT_EQ(big.m_BitSize, 32);
    EXPECT_EQ(Ints(big), (std::vector<uint32_t>{1, 0x80000000u}));

    PackedIntVector small;
    const uint16_t shorts[3] = {5, 2, 7};
    PackedBitVector::PackInts(small, shorts, 3);
    EXPECT_EQ(small.m_BitSize, 3);
    ASSERT_EQ(small.m_Data.size(), 2u);
    // Values are laid down lowest bit first: 5 fills bits 0 to 2, 2 fills bits 3 to 5, and the low
    // two bits of 7 fill the rest. Its top bit goes into the second byte, as 9 bits do not fit in
    // one.
    EXPECT_EQ(small.m_Data[0], 5 | 2 << 3 | (7 & 3) << 6);
    small.m_Data.resize_uninitialized(1);
    std::vector<uint32_t> out(3);
    // Reading past the end reports failure but still writes each value, with the absent bits as
    // zero: 7 becomes 3.
    EXPECT_FALSE(PackedBitVector::UnpackInts(small, out.data(), 3));
    EXPECT_EQ(out, (std::vector<uint32_t>{5, 2, 3})); // the third value's top bit is gone
}

TEST(PackedBitVector, QuaternionHeadersAndRoundTrip)
{
    // All three have unit length. The first has four equal components and the last has a tie in
    // magnitude between y and w.
    const Quaternionf quaternions[3] = {{0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, -1, 0}, {0.1f, -0.7f, 0.1f, 0.7f}};
    PackedQuatVector v;
    PackedBitVector::PackQuaternions(v, quaternions, 3);
    // Four bytes for each quaternion. The low two bits of the first byte name the chosen component
    // and the third bit holds its sign, so 2 + 4 is a negative z.
    ASSERT_EQ(v.m_Data.size(), 12u);
    EXPECT_EQ(v.m_Data[0] & 7, 0);     // x chosen, ties keep the first
    EXPECT_EQ(v.m_Data[4] & 7, 2 + 4); // z, negative
    Quaternionf back[3];
    EXPECT_TRUE(PackedBitVector::UnpackQuaternions(v, back, 3));
    // A quaternion and its negation are the same rotation, but the components are compared
    // directly, so the sign must survive too.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(back[i].x, quaternions[i].x, 0.005f);
        EXPECT_NEAR(back[i].y, quaternions[i].y, 0.005f);
        EXPECT_NEAR(back[i].z, quaternions[i].z, 0.005f);
        EXPECT_NEAR(back[i].w, quaternions[i].w, 0.005f);
    }
}

TEST(CompressedMesh, SkinWeightsAreStoredInThirtyFirsts)
{
    struct Case
    {
        float weights[4];
        // A vertex's stored weights stop once they add up to 31 or three are stored; the fourth is
        // implied, but its bone index is still stored.
        std::vector<uint32_t> stored, bones;
        float decodedFourth;
    };
    // A half is 15.5 thirty-firsts and is stored as 15, with 16 completing the 31. A quarter is
    // 7.75 and is stored as 7; three of them make 21, so the fourth decodes as 10. A vertex with
    // no weight at all is stored as 31 on its first bone and comes back fully weighted.
    const Case cases[] = {
        {{1, 0, 0, 0}, {31}, {10}, 0},
        {{0.5f, 0.5f, 0, 0}, {15, 16}, {10, 11}, 0},
        {{0.25f, 0.25f, 0.25f, 0.25f}, {7, 7, 7}, {10, 11, 12, 13}, 10.0f / 31.0f},
        {{0, 0, 0, 0}, {31}, {10}, 0},
    };
    for (const Case& c : cases)
    {
        MeshPtr mesh = NewMeshWithVertices(1);
        // The four bone indices differ, so the stored list shows which of them were kept.
        BoneInfluence influence{{c.weights[0], c.weights[1], c.weights[2], c.weights[3]}, {10, 11, 12, 13}};
        mesh->m_Skin.push_back(influence);
        CompressedMesh packed;
        CompressMesh(packed, *mesh, 1);
        EXPECT_EQ(Ints(packed.m_Weights), c.stored);
        EXPECT_EQ(Ints(packed.m_BoneIndices), c.bones);
        MeshPtr back = NewMesh();
        ASSERT_TRUE(DecompressMesh(packed, *back));
        ASSERT_EQ(back->m_Skin.size(), 1u);
        EXPECT_FLOAT_EQ(back->m_Skin[0].weight[3], c.decodedFourth);
        EXPECT_FLOAT_EQ(back->m_Skin[0].weight[0], float(c.stored[0] / 31.0));
    }
}

TEST(CompressedMesh, ChannelsComeBackWithinTheirStepsAndNormalsKeepTheirSign)
{
    MeshPtr mesh = NewMeshWithVertices(4);
    // Keeps the slanted normals at unit length.
    const float s = std::sqrt(0.5f);
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, -1}, {s, 0, s}, {0, s, -s}};
    const Vector4f tangents[4] = {{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}, {0, 0, 1, -1}};
    const Vector2f uv0[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Vector2f uv1[4] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {255, 0, 0, 255}, {0, 255, 0, 128}, {9, 9, 9, 9}};
    MeshSetNormals(*mesh, normals, 4);
    MeshSetTangents(*mesh, tangents, 4);
    MeshSetUv(*mesh, 0, uv0, 4);
    MeshSetUv(*mesh, 1, uv1, 4);
    MeshSetColors32(*mesh, colors, 4);
    const int32_t indices[] = {0, 1, 2, 2, 1, 3};
    MeshSetIndices(*mesh, indices, 6, 0, kPrimitiveTriangles);
    CompressedMesh packed;
    CompressMesh(packed, *mesh, 3);
    EXPECT_EQ(packed.m_Vertices.m_BitSize, 10);
    // Both UV sets share one vector: 2 sets of 4 vertices with 2 values each.
    EXPECT_EQ(packed.m_UV.m_NumItems, 16u);
    EXPECT_EQ(packed.m_NormalSigns.m_NumItems, 4u);
    // A tangent takes two signs where a normal takes one.
    EXPECT_EQ(packed.m_TangentSigns.m_NumItems, 8u);

    MeshPtr back = NewMesh();
    ASSERT_TRUE(DecompressMesh(packed, *back));
    // Six channels: positions, normals, tangents, two UV sets and colours.
    ASSERT_EQ(MeshGetChannelMask(*back), 0x3Fu);
    Vector3f n[4];
    Vector4f t[4];
    Vector2f u1[4];
    ColorRGBA32 c[4];
    MeshGetNormals(*back, n);
    MeshGetTangents(*back, t);
    MeshGetUv(*back, 1, u1);
    MeshGetColors32(*back, c);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(n[i].z, normals[i].z, 0.05f) << i;
        // The w of a tangent is 1 or -1 and travels as a sign, so it is compared exactly.
        EXPECT_EQ(t[i].w, tangents[i].w) << i;
        EXPECT_NEAR(u1[i].x, uv1[i].x, 0.01f) << i;
        EXPECT_EQ(c[i], colors[i]) << i;
    }
    // The submesh table is stored beside the compressed form; the index buffer comes back whole.
    ASSERT_EQ(back->m_IndexBuffer.size(), 12u);
    const uint16_t* stored = reinterpret_cast<const uint16_t*>(back->m_IndexBuffer.data());
    EXPECT_EQ(std::vector<uint16_t>(stored, stored + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
}

TEST(CompressedMesh, UVOneWithoutUVZeroIsDroppedWithItsMessage)
{
    MeshPtr mesh = NewMeshWithVertices(2);
    const Vector2f uv1[2] = {{0, 0}, {1, 1}};
    MeshSetUv(*mesh, 1, uv1, 2);
    CompressedMesh packed;
    ConsoleOutput output;
    CompressMesh(packed, *mesh, 2);
    EXPECT_TRUE(output.Contains("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs will be dropped."))
        << output.Text();
    // The second set is not moved into the place of the first: no UV values are stored.
    EXPECT_EQ(packed.m_UV.m_NumItems, 0u);
}

TEST(CompressedMesh, DecodingStopsAtShortVectorsAndRefusesHugeCounts)
{
    MeshPtr mesh = NewMeshWithVertices(3);
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    MeshSetNormals(*mesh, normals, 3);
    for (BoneInfluence b : {BoneInfluence{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}}, BoneInfluence{{1, 0, 0, 0}, {3, 0, 0, 0}},
                            BoneInfluence{{0.25f, 0.25f, 0.25f, 0.25f}, {4, 5, 6, 7}}})
        mesh->m_Skin.push_back(b);
    CompressedMesh packed;
    CompressMesh(packed, *mesh, 1);
    // Fewer signs and bone indices than the other vectors need, more weights than vertices.
    packed.m_NormalSigns.m_NumItems = 1;
    // The three vertices need 2 + 1 + 4 = 7 bone indices. With two left, the first vertex keeps
    // its own and the others fall back to bone 0.
    packed.m_BoneIndices.m_NumItems = 2;
    // The first six are the proper weights of the three vertices: 15 and 16, then 31, then three
    // times 7. The last three belong to no vertex.
    const std::vector<uint32_t> weights = {15, 16, 31, 7, 7, 7, 31, 31, 31};
    PackedBitVector::PackInts(packed.m_Weights, weights.data(), uint32_t(weights.size()));
    {
        MeshPtr back = NewMesh();
        ConsoleOutput output;
        ASSERT_TRUE(DecompressMesh(packed, *back));
        EXPECT_TRUE(output.Contains("holds fewer values than its vectors need")) << output.Text();
        // Decoding stops at the vertex count, so the spare weights add no skin entries.
        ASSERT_EQ(back->m_Skin.size(), 3u);
        EXPECT_EQ(back->m_Skin[1].boneIndex[0], 0); // past the two stored bone indices
        Vector3f n[3];
        MeshGetNormals(*back, n);
        EXPECT_GT(n[0].z, 0.0f);
        EXPECT_LT(n[1].z, 0.0f); // its sign was not stored
    }
    // Three values to a vertex, so this claims 65536, one more than allowed. The bytes are far too
    // short for it as well, and the message shows that the vertex limit is tested first.
    packed.m_Vertices.m_NumItems = 3 * 65536;
    MeshPtr refused = NewMesh();
    ConsoleOutput output;
    EXPECT_FALSE(DecompressMesh(packed, *refused));
    EXPECT_TRUE(output.Contains("is refused: it has more than 65535 vertices")) << output.Text();
}

// A vector that sizes the decode (vertices, triangles, bind poses, weights) may claim no more
// values than its bytes hold at one bit a value or more, so what a decode allocates and walks is
// bounded by the bytes given: a small damaged mesh claiming the most vertices and triangles a mesh
// takes is refused before anything is sized, and the mesh keeps what it had.
TEST(CompressedMesh, VectorsClaimingMoreValuesThanTheirBytesHoldAreRefusedBeforeAnythingIsSized)
{
    // Positions, triangles, bind poses and weights all get real contents here, so each case below
    // damages a vector that was sound before.
    MeshPtr source = NewMeshWithVertices(4);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    source->m_IndexBuffer.resize_initialized(sizeof indices, 0);
    std::memcpy(source->m_IndexBuffer.data(), indices, sizeof indices);
    source->m_BindPose.resize_initialized(1);
    for (int i = 0; i < 4; ++i)
        source->m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    CompressedMesh honest;
    CompressMesh(honest, *source, 1);
    {
        // The undamaged form decodes, so the refusals below come from the damage alone.
        MeshPtr back = NewMesh();
        ASSERT_TRUE(DecompressMesh(honest, *back)) << "an honest mesh holds every value it claims";
        EXPECT_EQ(MeshGetVertexCount(*back), 4u);
    }
    struct Case
    {
        const char* name;
        std::function<void(CompressedMesh&)> damage;
    };
    // Most cases raise a count beyond the data, one of them by the least amount that no longer
    // fits. The zero-bit case empties the bytes instead: at no bits a value, any count would seem
    // to fit, so that size is refused where the vector sizes the decode.
    const Case cases[] = {
        // 1 KB of positions at 20 bits claiming 65535 vertices, and as many triangles as a mesh takes.
        {"a 1 KB mesh claiming the most vertices and indices",
         [](CompressedMesh& m) {
             m.m_Vertices.m_Data.resize_initialized(1024, 0x5a);
             // 1024 bytes hold 8192 bits, room for 409 values of 20 bits, against 196605 claimed.
             m.m_Vertices.m_NumItems = 3 * 65535;
             m.m_Triangles.m_NumItems = 1u << 24;
         }},
        {"vertices one past their bytes", [](CompressedMesh& m) { m.m_Vertices.m_NumItems = uint32_t(m.m_Vertices.m_Data.size() * 8 / m.m_Vertices.m_BitSize) + 1; }},
        {"triangles of zero bits", [](CompressedMesh& m) { m.m_Triangles.m_BitSize = 0; m.m_Triangles.m_Data.clear(); }},
        {"bind poses", [](CompressedMesh& m) { m.m_BindPoses.m_NumItems = 16 * 100000; }},
        {"weights", [](CompressedMesh& m) { m.m_Weights.m_NumItems = 1u << 24; }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case works on its own copy, so damage does not add up.
        CompressedMesh damaged = honest;
        test.damage(damaged);
        // The target starts with two vertices, which shows that a refusal leaves it as it was
        // instead of clearing it.
        MeshPtr mesh = NewMeshWithVertices(2);
        ConsoleOutput output;
        EXPECT_FALSE(DecompressMesh(damaged, *mesh));
        EXPECT_TRUE(output.Contains("is refused: a vector claims more values than its bytes hold")) << output.Text();
        EXPECT_EQ(MeshGetVertexCount(*mesh), 2u);
        EXPECT_TRUE(mesh->m_IndexBuffer.empty());
        EXPECT_TRUE(mesh->m_BindPose.empty());
        EXPECT_TRUE(mesh->m_Skin.empty());
    }
}

TEST(CompressedAnimationCurve, TimesSlopesAndValuesRoundTrip)
{
    QuaternionCurveRecord curve;
    curve.path = "Root/Arm";
    curve.preInfinity = 2;
    curve.postInfinity = 1;
    for (int i = 0; i < 3; ++i)
    {
        const float s = 0.1f * float(i);
        // In- and out-slopes are equal on every key, which lets the packer store one set: 3 keys
        // of 4 components make 12 values.
        curve.keys.push_back({0.25f * float(i), Quaternionf(0, 0, 0, 1), Quaternionf(s, 0, 0, 0), Quaternionf(s, 0, 0, 0)});
    }
    CompressedAnimationCurve packed;
    CompressedAnimationCurve::CompressQuaternionCurve(packed, curve);
    EXPECT_EQ(packed.m_Slopes.m_NumItems, 12u); // equal in- and out-slopes: only the first half
    // Times are stored as steps from the key before, in hundredths: 0, 0.25 and 0.5 become 0, 25,
    // 25, and the last key decodes as 50 / 100.
    EXPECT_EQ(Ints(packed.m_Times), (std::vector<uint32_t>{0, 25, 25}));
    QuaternionCurveRecord back;
    CompressedAnimationCurve::DecompressQuaternionCurve(packed, back);
    ASSERT_EQ(back.keys.size(), 3u);
    EXPECT_EQ(back.path, "Root/Arm");
    EXPECT_EQ(back.preInfinity, 2);
    EXPECT_FLOAT_EQ(back.keys[2].time, 0.5f);
    EXPECT_EQ(back.keys[2].outSlope.x, back.keys[2].inSlope.x);
    EXPECT_NEAR(back.keys[1].value.w, 1.0f, 1e-3f);

    // A single differing component is enough for both slope sets to be stored, 24 values.
    curve.keys[1].outSlope.y = 1.0f;
    curve.keys[0].time = -0.5f; // kept as a shift: the first key decodes at 0
    // The packed curve and the decoded one are used again, so both calls must replace the earlier
    // contents, not append to them.
    CompressedAnimationCurve::CompressQuaternionCurve(packed, curve);
    EXPECT_EQ(packed.m_Slopes.m_NumItems, 24u);
    CompressedAnimationCurve::DecompressQuaternionCurve(packed, back);
    EXPECT_EQ(back.keys[0].time, 0.0f);
    // The key at 0.25 lies 0.75 after the first one at -0.5, and spacing is what survives.
    EXPECT_FLOAT_EQ(back.keys[1].time, 0.75f);
    EXPECT_NEAR(back.keys[1].outSlope.y, 1.0f, 0.05f);
}
