/*
 * Skins a small two-bone rig on the CPU and checks the results against positions worked out by
 * hand. Rig builds mesh, bones and renderer; a test then makes the renderer visible and runs
 * UpdateVisibleSkinnedMeshes or Render, and the skinned vertices land in a MemoryVBO made by
 * SkinningDevice, where BufferOf and Position read them back. Visibility drives the flow: the pass
 * works from the list that BecameVisible and BecameInvisible maintain, and a renderer that joins
 * after the pass is skinned by its first draw. Cloth-driven renderers take a separate pass that
 * hands their vertices to a sink first. Baking, bounds, blend shape weights and the stored form
 * are checked on the renderer directly.
 */
#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsCloth.h"
#include "Runtime/Camera/RendererTestSupport.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/JobScheduler.h"

#include <cmath>
#include <cstring>

using namespace RendererTest;

namespace
{
// A vertex buffer in plain memory: keeps the streams it was given, maps them, records draws.
class MemoryVBO : public VBO
{
public:
    std::vector<uint8_t> streams[kMaxVertexStreams];
    uint32_t strides[kMaxVertexStreams] = {};
    uint32_t vertexCount = 0;
    // The counters let a test tell a refill, a mapping and a draw apart: skinning shows up in
    // maps, a reload of the mesh's own data in fills.
    int fills = 0;
    int maps = 0;
    int draws = 0;
    bool lost = false;

    void UpdateVertexData(const VertexBufferSource& source) override
    {
        ++fills;
        vertexCount = source.vertexCount;
        // Each stream gets stride times vertex count bytes, so the rig's position and normal
        // stream is 24 * 3 = 72 bytes. A stream with stride 0 ends up empty, which MapVertexStream
        // later refuses.
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            // The stream description is kept because MapVertexStream has to report the channel
            // mask, which the raw bytes cannot tell.
            m_SourceStreams[s] = source.streams[s];
            strides[s] = source.streams[s].stride;
            const size_t bytes = size_t(strides[s]) * vertexCount;
            // Zeroed before the copy, so a stream without source data or channels still has its
            // full size and a known content, and can be mapped and written.
            streams[s].assign(bytes, 0);
            if (source.data != nullptr && source.streams[s].channelMask != 0)
                std::memcpy(streams[s].data(), source.data + source.streams[s].offset, bytes);
        }
        lost = false;
    }
    void UpdateIndexData(const IndexBufferSource&) override {}
    void DrawVBO(const ChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override { ++draws; }
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, int, int, uint32_t) override {}
    bool MapVertexStream(MappedVertexStream& out, int stream) override
    {
        // Nothing was uploaded to this stream, so there is no memory to hand out; out is left
        // untouched and the stream is not marked as mapped.
        if (streams[stream].empty())
            return false;
        ++maps;
        // The pointer goes straight into the stored bytes, so what the skinning writes is visible
        // to Position without any copy on unmapping. It stays valid until the next
        // UpdateVertexData reassigns the vector.
        out.data = streams[stream].data();
        out.stride = strides[stream];
        out.vertexCount = vertexCount;
        out.channelMask = m_SourceStreams[stream].channelMask;
        m_StreamMapped[stream] = true;
        return true;
    }
    void UnmapVertexStream(int stream) override { m_StreamMapped[stream] = false; }
    bool IsVertexBufferLost() const override { return lost; }
    uint32_t GetSourceDataSize() const override { return 0; }

    // Reads three floats at a byte offset within the vertex: 0 gives the position and, in the
    // rig's 24-byte layout, 12 gives the normal. Only stream 0 is read, and the vertex is not
    // range checked.
    Vector3f Position(int vertex, int offset = 0) const
    {
        Vector3f v;
        // Copied rather than cast, since the stream is a plain byte array with no Vector3f objects
        // in it.
        std::memcpy(&v, streams[0].data() + size_t(vertex) * strides[0] + size_t(offset), sizeof v);
        return v;
    }
};

// Owns the buffers it hands out, so the raw pointer a renderer holds is valid until DeleteVBO or
// the end of the device.
class SkinningDevice : public FakeGfxDevice
{
public:
    std::vector<std::unique_ptr<MemoryVBO>> buffers;
    VBO* CreateVBO() override
    {
        buffers.push_back(std::make_unique<MemoryVBO>());
        return buffers.back().get();
    }
    void DeleteVBO(VBO* vbo) override
    {
        // The slot is emptied but not erased, so the other buffers keep their index in the list.
        for (auto& buffer : buffers)
            if (buffer.get() == vbo)
                buffer.reset();
    }
};

// A skinned cloth that keeps what it is handed.
class FakeSkinnedCloth : public SkinnedClothSink
{
public:
    int pauseCount = 0;
    std::vector<Vector3f> positions;
    bool hadNormals = false;
    int GetPauseCount() const override { return pauseCount; }
    void ChangeActiveCount(bool increase) override { pauseCount += increase ? 1 : -1; }
    void SetSkinnedVertices(const void* p, const void* normals, const void*, int stride) override
    {
        positions.clear();
        // The count is not passed in, so the rig's three vertices are assumed; a mesh with fewer
        // would be read past its end.
        for (int v = 0; v < 3; ++v)
        {
            Vector3f position;
            std::memcpy(&position, static_cast<const uint8_t*>(p) + size_t(v) * size_t(stride), sizeof position);
            positions.push_back(position);
        }
        // Only the presence of normals is recorded, as the pointer need not outlive the call.
        hadNormals = normals != nullptr;
    }
};

// The tolerance of 1e-5 absorbs the rounding of the bone's rotation, which is built from sqrt(0.5)
// and is not exact in floats.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}

// Adds a buffer-keeping device and a job scheduler to the renderer fixture, along with the rig
// that the tests share.
class SkinnedMeshRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // Has to follow the base set-up and precede the first skinning, so that the renderers'
        // vertex buffers come from this device; BufferOf relies on that for its cast.
        SetGfxDevice(&skinning);
        // The scheduler is global, so one that already runs is used as it is. The flag makes
        // TearDown destroy only a scheduler that this fixture created.
        if (!HasJobScheduler())
        {
            CreateJobScheduler(2);
            m_OwnScheduler = true;
        }
    }
    void TearDown() override
    {
        // The base tears down first, so the scheduler is still there while the fixture's objects
        // go away.
        RendererFixture::TearDown();
        if (m_OwnScheduler)
            DestroyJobScheduler();
    }

    GameObject& NewBone(const char* name, const Vector3f& position)
    {
        GameObject& bone = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_Objects.push_back(bone.GetInstanceID());
        GetTransformOf(bone)->SetPosition(position);
        return bone;
    }

    // The two-bone rig: bone 0 at the origin, bone 1 bound at (0, 2, 0) and now turned 90 degrees
    // about z there; the renderer's own transform (the root) at (5, 0, 0). Vertices (1, 0, 0) on
    // bone 0, (1, 2, 0) on bone 1 and (1, 1, 0) half on each, all with normal (1, 0, 0).
    SkinnedMeshRenderer& Rig(int quality = 2)
    {
        Mesh& mesh = NewMesh();
        const Vector3f positions[3] = {Vector3f(1, 0, 0), Vector3f(1, 2, 0), Vector3f(1, 1, 0)};
        const Vector3f normals[3] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
        MeshSetVertices(mesh, positions, 3);
        MeshSetNormals(mesh, normals, 3);
        const int32_t triangle[3] = {0, 1, 2};
        MeshSetIndicesChecked(mesh, triangle, 3, 0, kPrimitiveTriangles, kMeshIndices32Bit);
        // Weights come first, then bone indices. Vertex 1 has its full weight in the second slot,
        // not the first, so a path that looked only at the first slot would leave it unskinned. No
        // vertex uses more than the first two slots, which is why qualities 2 and 4 must give the
        // same result.
        const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0, 1, 0, 0}, {0, 1, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
        EXPECT_TRUE(MeshSetBoneWeights(mesh, skin, 3));
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        // The inverse of bone 1's place at binding: it takes a mesh vertex into the bone's space,
        // so (1, 2, 0) becomes (1, 0, 0) before the bone's current matrix is applied.
        poses[1].SetTranslate(Vector3f(0, -2, 0));
        MeshSetBindposes(mesh, poses, 2);

        GameObject& bone0 = NewBone("Bone0", Vector3f(0, 0, 0));
        GameObject& bone1 = NewBone("Bone1", Vector3f(0, 2, 0));
        // A quarter turn about z, with sine and cosine of 45 degrees as z and w: it maps (x, y) to
        // (-y, x). Because the bind pose has no rotation, this turn is what deforms the mesh.
        GetTransformOf(bone1)->SetRotation(Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));

        GameObject& object = CreateGameObjectWithComponents("Skinned", "Transform", "SkinnedMeshRenderer", nullptr);
        m_Objects.push_back(object.GetInstanceID());
        GetTransformOf(object)->SetPosition(Vector3f(5, 0, 0));
        SkinnedMeshRenderer& renderer = *dynamic_cast<SkinnedMeshRenderer*>(GetComponentExact(object, kClassSkinnedMeshRenderer));
        renderer.SetSharedMesh(PPtr<Mesh>(&mesh));
        renderer.SetBones({PPtr<Transform>(GetTransformOf(bone0)), PPtr<Transform>(GetTransformOf(bone1))});
        renderer.SetQuality(quality);
        return renderer;
    }

    // Needs a vertex buffer to exist already, as the pointer is dereferenced unchecked. The cast
    // holds because SkinningDevice makes nothing but MemoryVBOs.
    static MemoryVBO& BufferOf(SkinnedMeshRenderer& renderer) { return *static_cast<MemoryVBO*>(renderer.GetVertexBuffer()); }

    SkinningDevice skinning;
    bool m_OwnScheduler = false;
};
} // namespace

TEST_F(SkinnedMeshRendererTest, ATwoBoneRigIsSkinnedOnTheWorkersToTheHandComputedPositions)
{
    // Each round builds a new rig, and the BecameInvisible at its end takes the renderer off the
    // list, so the next pass does not skin it again.
    for (int quality : {2, 4})
    {
        SkinnedMeshRenderer& renderer = Rig(quality);
        renderer.BecameVisible();
        ASSERT_TRUE(renderer.IsInVisibleList());
        UpdateVisibleSkinnedMeshes(true, nullptr);
        ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
        MemoryVBO& buffer = BufferOf(renderer);
        ASSERT_EQ(buffer.strides[0], 24u) << "position and normal in the skinned stream";
        EXPECT_EQ(buffer.maps, 1);
        // In the root's space: minus the root's position (5, 0, 0).
        ExpectNear(Vector3f(-4, 0, 0), buffer.Position(0), "on bone 0");
        ExpectNear(Vector3f(-5, 3, 0), buffer.Position(1), "on bone 1: (1, 0, 0) from the bone, turned to (0, 1, 0), + (0, 2, 0)");
        // Vertex 2 is (1, 1, 0). Bone 0 leaves it there; bone 1 takes it to (1, -1, 0) in bind
        // space, turns it to (1, 1, 0) and places it at (1, 3, 0). The mean is (1, 2, 0), and
        // taking away the root's x of 5 gives (-4, 2, 0).
        ExpectNear(Vector3f(-4, 2, 0), buffer.Position(2), "half (1, 1, 0) and half (1, 3, 0)");
        ExpectNear(Vector3f(0, 1, 0), buffer.Position(1, 12), "bone 1's normal turned");
        ExpectNear(Vector3f(0.5f, 0.5f, 0), buffer.Position(2, 12), "blended normal, not renormalised");

        // Drawn in world space through the root's unscaled matrix, normals normalised (type bit 2).
        const TransformInfo& info = renderer.GetTransformInfo();
        // The skinned positions are relative to the root, so the draw matrix must add it back:
        // vertex 1 at (-5, 3, 0) appears at (0, 3, 0) in the world.
        EXPECT_EQ(info.worldMatrix.GetPosition(), Vector3f(5, 0, 0));
        EXPECT_EQ(info.transformType & kNonUniformScaleTransform, kNonUniformScaleTransform);
        renderer.BecameInvisible();
    }
}

TEST_F(SkinnedMeshRendererTest, BonesThatDoNotMatchTheBindPosesAreNotSkinned)
{
    struct Case
    {
        const char* what;
        // Changes the finished rig in one way. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*spoil)(Mesh&, SkinnedMeshRenderer&);
    };
    const Case cases[] = {
        {"two bones, three bind poses", [](Mesh& mesh, SkinnedMeshRenderer&) {
             Matrix4x4f poses[3] = {Matrix4x4f::identity(), Matrix4x4f::identity(), Matrix4x4f::identity()};
             MeshSetBindposes(mesh, poses, 3);
         }},
        {"a bone index at the bone count", [](Mesh& mesh, SkinnedMeshRenderer&) {
             BoneInfluence skin[3] = {mesh.m_Skin[0], mesh.m_Skin[1], mesh.m_Skin[2]};
             // With two bones the valid indices are 0 and 1. This slot's weight is 0, so the case
             // also shows that an index is checked even where it would contribute nothing.
             skin[2].boneIndex[3] = 2;
             MeshSetBoneWeights(mesh, skin, 3);
         }},
        {"a negative bone index", [](Mesh& mesh, SkinnedMeshRenderer&) {
             BoneInfluence skin[3] = {mesh.m_Skin[0], mesh.m_Skin[1], mesh.m_Skin[2]};
             // Vertex 0 has weight 0 in this slot as well; a negative index must be refused and
             // not reach the bone matrices.
             skin[0].boneIndex[1] = -3;
             MeshSetBoneWeights(mesh, skin, 3);
         }},
    };
    for (const Case& c : cases)
    {
        SkinnedMeshRenderer& renderer = Rig(4);
        c.spoil(*renderer.GetCachedMesh(), renderer);
        renderer.BecameVisible();
        // Starts capturing just before the pass, so the count of 2 below covers the pass and the
        // draw alone.
        ConsoleOutput output;
        UpdateVisibleSkinnedMeshes(true, nullptr);
        ChannelBindings channels;
        // The pass left the renderer unskinned, so the draw tries once more and reports the same
        // mismatch.
        renderer.Render(0, channels);
        EXPECT_EQ(output.Count("Number of bind poses doesn't match number of bones in skinned mesh."), 2)
            << c.what << ": once by the pass, once by the draw\n" << output.Text();
        EXPECT_EQ(renderer.GetVertexBuffer(), nullptr) << c.what << ": nothing skinned or drawn";
        renderer.BecameInvisible();
    }
}

TEST_F(SkinnedMeshRendererTest, TheVisibleListFollowsVisibilityEnablingAndActivity)
{
    SkinnedMeshRenderer& first = Rig();
    SkinnedMeshRenderer& second = Rig();
    EXPECT_TRUE(GetVisibleSkinnedMeshRenderers().empty());
    // The second renderer is shown first, so that the order of the list cannot be mistaken for the
    // order of creation.
    second.BecameVisible();
    first.BecameVisible();
    EXPECT_EQ(GetVisibleSkinnedMeshRenderers(), (std::vector<SkinnedMeshRenderer*>{&second, &first})) << "in the order they became visible";

    UpdateVisibleSkinnedMeshes(true, nullptr);
    EXPECT_EQ(GetVisibleSkinnedMeshRenderers().size(), 2u) << "the pass keeps the list";

    second.BecameInvisible();
    EXPECT_EQ(GetVisibleSkinnedMeshRenderers(), (std::vector<SkinnedMeshRenderer*>{&first}));
    first.SetEnabled(false);
    first.RefreshSceneEntry();
    EXPECT_TRUE(GetVisibleSkinnedMeshRenderers().empty()) << "disabled";
    first.SetEnabled(true);
    second.BecameVisible();
    SetActiveRecursively(*second.GetGameObjectPtr(), false);
    EXPECT_FALSE(second.IsInVisibleList()) << "deactivated";
    SetActiveRecursively(*second.GetGameObjectPtr(), true);
}

TEST_F(SkinnedMeshRendererTest, ARendererSeenAfterThePassSkinsAtItsFirstDraw)
{
    SkinnedMeshRenderer& renderer = Rig();
    // Runs while the list is still empty, so it has nothing to skin; the renderer becomes visible
    // only afterwards.
    UpdateVisibleSkinnedMeshes(true, nullptr);
    EXPECT_EQ(renderer.GetVertexBuffer(), nullptr);
    renderer.BecameVisible();
    EXPECT_TRUE(renderer.IsSkinPending());
    ChannelBindings channels;
    renderer.Render(0, channels);
    ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
    EXPECT_FALSE(renderer.IsSkinPending());
    EXPECT_EQ(BufferOf(renderer).draws, 1);
    ExpectNear(Vector3f(-5, 3, 0), BufferOf(renderer).Position(1), "skinned before drawing");

    // Mesh changes refill the other streams before the next skinning.
    const int fills = BufferOf(renderer).fills;
    // The mark makes the next draw reload the buffer once. The reload brings back unskinned mesh
    // data, which is why it has to come before the skinning and not after it.
    MeshMarkDataChanged(*renderer.GetCachedMesh(), kVertexMaskNormal, false);
    renderer.Render(0, channels);
    EXPECT_EQ(BufferOf(renderer).fills, fills + 1);
    renderer.Render(0, channels);
    EXPECT_EQ(BufferOf(renderer).fills, fills + 1) << "no change, no refill";
}

TEST_F(SkinnedMeshRendererTest, AStreamWithOtherChannelsIsReportedAndSkinnedThroughThePortablePath)
{
    SkinnedMeshRenderer& renderer = Rig(2);
    Mesh& mesh = *renderer.GetCachedMesh();
    const Vector2f uvs[3] = {Vector2f(0.25f, 0.5f), Vector2f(0.25f, 0.5f), Vector2f(0.25f, 0.5f)};
    const Vector4f tangents[3] = {Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, -1)};
    MeshSetUv(mesh, 0, uvs, 3);
    MeshSetTangents(mesh, tangents, 3);
    // Everything in one stream, as older data lays it out.
    MeshReallocateVertices(mesh, 3, MeshGetChannelMask(mesh), kStreamsLayoutSingle, kChannelsLayoutDefault);
    // 0x2B is 1 + 2 + 8 + 32: four bits for positions, normals, the first UVs and tangents. The
    // UVs are the channel that does not belong in a skinned stream and causes the message.
    ASSERT_EQ(mesh.m_VertexData.GetStream(0).channelMask, 0x2Bu);
    renderer.BecameVisible();
    ConsoleOutput output;
    UpdateVisibleSkinnedMeshes(true, nullptr);
    EXPECT_TRUE(output.Contains("Skinned mesh stream should contain only positions, normals and tangents. channelMask was 2b"))
        << output.Text();
    MemoryVBO& buffer = BufferOf(renderer);
    ExpectNear(Vector3f(-5, 3, 0), buffer.Position(1), "skinning goes on");
    ExpectNear(Vector3f(-4, 2, 0), buffer.Position(2), "the last vertex too");
    const int tangentOffset = mesh.m_VertexData.GetChannel(kShaderChannelTangent).offset;
    ExpectNear(Vector3f(-1, 0, 0), buffer.Position(1, tangentOffset), "bone 1's tangent turned");
    Vector2f uv;
    // Reads the last vertex's UV at its offset in the interleaved stream: the skinning has to step
    // over these bytes while writing the channels around them.
    std::memcpy(&uv, buffer.streams[0].data() + 2 * buffer.strides[0] + mesh.m_VertexData.GetChannel(kShaderChannelTexCoord0).offset, sizeof uv);
    EXPECT_EQ(uv, Vector2f(0.25f, 0.5f)) << "the UVs in the stream stay";
}

TEST_F(SkinnedMeshRendererTest, BoundsComeFromTheFirstPoseOrFromTheBonesEveryFrame)
{
    SkinnedMeshRenderer& renderer = Rig(4);
    // The pose's box in the root's space, from the per-bone boxes: bone 0's is (1, 0, 0)..(1, 1, 0);
    // bone 1's, in its bind space (1, -1, 0)..(1, 0, 0), turned and placed at (0, 2, 0) is
    // (0, 3, 0)..(1, 3, 0); minus the root's (5, 0, 0).
    const AABB first = renderer.GetLocalBounds();
    EXPECT_FALSE(renderer.IsStoredBoundsDirty());
    ExpectNear(Vector3f(-5, 0, 0), first.GetMin(), "minimum");
    ExpectNear(Vector3f(-4, 3, 0), first.GetMax(), "maximum");

    // Moving a bone later does not change the stored box.
    GameObject& bone1 = *renderer.GetBones()[1].Get()->GetGameObjectPtr();
    // Bone 1 keeps its quarter turn, so its box moves to (0, 11, 0)..(1, 11, 0) in the world. That
    // is where the maximum of (-4, 11, 0) comes from once the bones are followed: (1, 11, 0) minus
    // (5, 0, 0).
    GetTransformOf(bone1)->SetPosition(Vector3f(0, 10, 0));
    renderer.SetTransformDirty();
    EXPECT_EQ(renderer.GetLocalBounds().GetMax(), first.GetMax());

    // Every frame from the bones: the moved bone counts.
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetTransformDirty();
    ExpectNear(Vector3f(-4, 11, 0), renderer.GetLocalBounds().GetMax(), "bounds from the moved bone");

    // A box set from outside is kept.
    renderer.SetUpdateWhenOffscreen(false);
    renderer.SetLocalBounds(AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
    renderer.SetTransformDirty();
    EXPECT_EQ(renderer.GetLocalBounds().GetCenter(), Vector3f(1, 1, 1));
    EXPECT_FALSE(renderer.IsStoredBoundsDirty());
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsOutOfRangeAreRefused)
{
    SkinnedMeshRenderer& renderer = Rig();
    Mesh& mesh = *renderer.GetCachedMesh();
    mesh.m_Shapes.resize(3);
    // The rig assigned the mesh before it had shapes. Taking it away and assigning it again gives
    // the renderer a change of mesh, after which it must hold one weight for each of the three
    // shapes.
    renderer.SetSharedMesh(PPtr<Mesh>());
    renderer.SetSharedMesh(PPtr<Mesh>(&mesh));
    ASSERT_EQ(renderer.GetBlendShapeWeights().size(), 3u);
    ConsoleOutput output;
    // The valid indices are 0 to 2; 5 is reported, and the weights stay usable for the call that
    // follows.
    renderer.SetBlendShapeWeight(5, 1.0f);
    EXPECT_TRUE(output.Contains("Array index (5) is out of bounds (size=3)")) << output.Text();
    renderer.SetBlendShapeWeight(1, 0.5f);
    EXPECT_EQ(renderer.GetBlendShapeWeights()[1], 0.5f);
    EXPECT_EQ(renderer.GetBlendShapeWeights()[2], 0.0f);
}

TEST_F(SkinnedMeshRendererTest, AClothDrivenRendererIsSkinnedByTheClothPass)
{
    SkinnedMeshRenderer& renderer = Rig(2);
    FakeSkinnedCloth cloth;
    renderer.SetCloth(&cloth);
    renderer.BecameVisible();
    UpdateVisibleSkinnedMeshes(true, nullptr);
    EXPECT_TRUE(cloth.positions.empty()) << "the regular pass leaves it to the cloth pass";

    // Starts with a stale null entry, so the comparison below also proves that the pass replaces
    // the list's content instead of appending to it.
    std::vector<SkinnedMeshRenderer*> list{nullptr};
    UpdateVisibleSkinnedMeshes(false, &list);
    EXPECT_EQ(list, (std::vector<SkinnedMeshRenderer*>{&renderer}));
    ASSERT_EQ(cloth.positions.size(), 3u);
    EXPECT_TRUE(cloth.hadNormals);
    // Cloth space: only the root's position is taken away.
    ExpectNear(Vector3f(-5, 3, 0), cloth.positions[1], "skinned for the cloth");
    // Three vertices of 24 bytes, position and normal. The renderer keeps this copy so that the
    // vertices can go to the buffer in a later step.
    EXPECT_EQ(renderer.GetClothVertices().size(), 3u * 24u);

    // Takes the list that the cloth pass filled, so it has to come after that pass.
    CopyClothSkinnedVerticesToBuffers(list);
    ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
    ExpectNear(Vector3f(-5, 3, 0), BufferOf(renderer).Position(1), "the cloth's vertices in the buffer");

    // Hidden, the cloth pauses; seen again, it resumes.
    renderer.BecameInvisible();
    EXPECT_EQ(cloth.pauseCount, 1);
    renderer.BecameVisible();
    EXPECT_EQ(cloth.pauseCount, 0);
    // The cloth is a local of this test while the renderer lives until TearDown, so the pointer
    // must be dropped before the cloth goes out of scope.
    renderer.SetCloth(nullptr);
}

TEST_F(SkinnedMeshRendererTest, BakingWritesThePoseIntoAnotherMesh)
{
    SkinnedMeshRenderer& renderer = Rig(4);
    Mesh& target = NewMesh();
    // Needs neither visibility nor a pass before it: the pose is computed from the bones as they
    // stand.
    renderer.BakeMesh(target);
    // Stops the test on any other count, because the vertices are then copied into an array of
    // exactly three.
    ASSERT_EQ(MeshGetVertexCount(target), 3u);
    EXPECT_TRUE(target.m_Skin.empty());
    std::vector<Vector3f> positions(3);
    MeshGetVertices(target, positions.data());
    ExpectNear(Vector3f(-5, 3, 0), positions[1], "in the renderer's own space");
    // Three indices of two bytes each.
    EXPECT_EQ(target.m_IndexBuffer.size(), 6u);
    // The baked vertices are (-4, 0, 0), (-5, 3, 0) and (-4, 2, 0), so the largest x and y come
    // from different vertices.
    ExpectNear(Vector3f(-4, 3, 0), target.m_LocalAABB.GetMax(), "bounds of the baked pose");
}

TEST_F(SkinnedMeshRendererTest, TheStoredFieldsRoundTripByteForByte)
{
    using namespace RecordTransferTest;
    // The renderer part (one empty slot, no subsets), then quality 2, update when offscreen with
    // padding, the mesh, two bones, the root bone, the box and the dirty flag with padding.
    const Bytes bytes = Layout()
                            .I32(0).I32(0)
                            .U8(1).U8(1).U8(1).U8(255)
                            .F32(1).F32(1).F32(0).F32(0)
                            .U32(1).I32(0).I32(0)
                            .U32(0)
                            .I32(0).I32(0)
                            .U8(0).Align()
                            .I32(0).I32(0)
                            .I32(2)
                            .U8(1).Align()
                            .I32(0).I32(0)
                            .U32(2).I32(0).I32(0).I32(0).I32(0)
                            .I32(0).I32(0)
                            .F32(1).F32(2).F32(3).F32(0.5f).F32(0.25f).F32(0.125f)
                            .U8(0).Align()
                            .bytes;
    // Made without a game object and not entered in the fixture's list, so the test deletes it
    // itself at the end.
    auto* renderer = static_cast<SkinnedMeshRenderer*>(ProduceObject<SkinnedMeshRenderer>(kMemDefault, kCreateObjectDefault));
    // The number of bytes consumed must equal the input's size; a field read with the wrong width
    // or padding would shift everything after it.
    ASSERT_EQ(Read(bytes, *renderer), bytes.size());
    EXPECT_EQ(renderer->GetQuality(), 2);
    EXPECT_TRUE(renderer->GetUpdateWhenOffscreen());
    // Both references are null, yet they count: a null bone keeps its place, as bones are matched
    // to bind poses by index.
    EXPECT_EQ(renderer->GetBones().size(), 2u);
    EXPECT_EQ(renderer->GetStoredBounds().GetCenter(), Vector3f(1, 2, 3));
    // The six numbers of the box all differ, so swapping centre and extent, or two axes, would be
    // noticed.
    EXPECT_EQ(renderer->GetStoredBounds().GetExtent(), Vector3f(0.5f, 0.25f, 0.125f));
    EXPECT_FALSE(renderer->IsStoredBoundsDirty());
    EXPECT_EQ(Write(*renderer), bytes);

    const std::string tree = DescribeTypeTree(*renderer, sizeof(SkinnedMeshRenderer));
    EXPECT_NE(tree.find("PPtr<Mesh> m_Mesh"), std::string::npos) << tree;
    EXPECT_NE(tree.find("AABB m_AABB"), std::string::npos) << tree;
    EXPECT_NE(tree.find("m_Bones"), std::string::npos) << tree;
    DeleteObjectWithLabel(renderer);
}
