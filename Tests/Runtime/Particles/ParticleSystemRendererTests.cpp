/*
 * Checks how particle renderers gather, sort, split and draw their particles, using a fake device
 * that records draws instead of making them. The fixture installs the device and a current camera
 * and builds stopped systems whose particles are set by hand. A test then either draws through a
 * renderer and reads the recorded chunks, or calls the sorting and quad functions directly. Each
 * particle is a quad of four vertices, so a recorded vertex count is four times the number of
 * particles.
 */
#include "ParticleTestSupport.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"
#include "Common/TransferTestSupport.h"

namespace
{
// Chunks of plain memory, each kept with the vertex count it was released with.
class MemoryDynamicVBO : public DynamicVBO
{
public:
    std::vector<std::vector<uint8_t>> chunks;
    // The number of vertices really used in each chunk, in the order of release; the chunk itself
    // has room for the number requested.
    std::vector<uint32_t> released;
    int draws = 0;
    bool refuse = false;
    int requests = 0;
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t, DynamicChunkMode mode, void** outVertices, void** outIndices) override
    {
        // Counted before the refusal, so a test can see that a refused chunk was asked for.
        ++requests;
        if (refuse)
            return false;
        // Every chunk a renderer requests must be for quads in the particle layout; other requests
        // fail the running test.
        EXPECT_EQ(kParticleQuadChannelMask, mask);
        EXPECT_EQ(kDrawQuads, mode);
        // Must come before the allocation, which uses the stride of the chunk just begun.
        BeginChunk(mask, mode);
        // The filling is not zero, so vertices left unwritten do not pass for zeros. The pointer
        // handed out stays valid when more chunks are added, because moving an inner vector keeps
        // its memory.
        chunks.emplace_back(size_t(maxVertices) * GetLastChunkStride(), 0xCD);
        *outVertices = chunks.back().data();
        *outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t vertices, uint32_t indices) override
    {
        released.push_back(vertices);
        EndChunk(vertices, indices);
    }
    void DrawChunk(const ChannelBindings&) override { ++draws; }
    // Starts the records afresh between two draws of one test. The refuse flag is not touched.
    void Forget()
    {
        chunks.clear();
        released.clear();
        draws = requests = 0;
    }
    const ParticleQuadVertex* Vertices(size_t chunk) const { return reinterpret_cast<const ParticleQuadVertex*>(chunks[chunk].data()); }
};

// Remembers the view matrix, so the renderer reads back what was last set, beginning with the
// identity.
class QuadDevice : public FakeGfxDevice
{
public:
    MemoryDynamicVBO dynamic;
    float view[16];
    // Adds up the object counts of the batching statistics over all calls.
    int batchedObjects = 0;
    QuadDevice()
    {
        const Matrix4x4f identity = Matrix4x4f::identity();
        std::copy(identity.m_Data, identity.m_Data + 16, view);
    }
    DynamicVBO* GetDynamicVBO() override { return &dynamic; }
    void SetViewMatrix(const float* matrix) override { std::copy(matrix, matrix + 16, view); }
    const float* GetViewMatrix() const override { return view; }
    void AddBatchingStats(int, int, int objects) override { batchedObjects += objects; }
};

class ParticleRendererTest : public ParticleWorldTest
{
protected:
    void SetUp() override
    {
        ParticleWorldTest::SetUp();
        // The scene is created only if none exists yet, since it may remain from an earlier test.
        if (GetRendererScenePtr() == nullptr)
            CreateRendererScene();
        SetGfxDevice(&device);
        GameObject& eye = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Made.push_back(eye.GetInstanceID());
        camera = static_cast<Camera*>(GetComponentExact(eye, kClassCamera));
        GetCameraManager().SetCurrentCamera(camera);
        channels.BindChannel(kShaderChannelVertex, 1);
    }
    void TearDown() override
    {
        // The order matters. The camera is unset before the world that holds it is taken down, and
        // pending renderers are updated while the device is still set. The device goes last
        // because it is a member of this fixture and must not stay installed after it.
        GetCameraManager().SetCurrentCamera(nullptr);
        ParticleWorldTest::TearDown();
        UpdatePendingRenderers();
        SetGfxDevice(nullptr);
    }

    // A system with n particles at (0, 0, 5 + i mod 7) of size 1, born i ms apart, and its renderer.
    ParticleSystem& SystemWith(size_t n, GameObject* parent = nullptr, bool ownRenderer = true)
    {
        ParticleSystem& system = MakeSystem();
        Configure(system, 0.0f, 10.0f, 0.0f);
        // Stopped, so the particles given below are the ones that get drawn.
        system.Stop();
        if (parent != nullptr)
            GetComponent<Transform>(system.GetGameObject())->SetParent(GetComponent<Transform>(*parent), false);
        // MakeSystem delivers a renderer with the system. Removing it makes the system part of its
        // parent's group.
        if (!ownRenderer)
            DestroyObjectChecked(GetComponent<ParticleSystemRenderer>(system.GetGameObject()));
        std::vector<ParticleRecord> records(n);
        for (size_t i = 0; i < n; ++i)
        {
            records[i] = {};
            records[i].position = Vector3f(0.0f, 0.0f, 5.0f + float(i % 7));
            records[i].size = 1.0f;
            records[i].startLifetime = 10.0f;
            // Falling lifetimes make particle 0 the youngest and give each particle a different
            // age for sorting.
            records[i].lifetime = 10.0f - 0.001f * float(i);
            records[i].color = ColorRGBA32(10, 20, 30, 255);
        }
        system.SetParticles(records.data(), n);
        return system;
    }
    // Only for systems that still have a renderer of their own, since the pointer is used
    // unchecked.
    static ParticleSystemRenderer& RendererOf(ParticleSystem& system)
    {
        return *GetComponent<ParticleSystemRenderer>(system.GetGameObject());
    }

    QuadDevice device;
    Camera* camera = nullptr;
    ChannelBindings channels;
};

TEST_F(ParticleRendererTest, ASystemGetsItsRendererAndTheRendererChecksItsSettings)
{
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer& renderer = RendererOf(system);
    EXPECT_EQ(1, renderer.GetMaterialCount()) << "one empty material slot";
    EXPECT_EQ(kRendererParticleSystem, renderer.GetRendererKind());
    struct Case
    {
        float maxSize, normal;
        int renderMode, sortMode;
        float maxAfter, normalAfter;
        int renderAfter, sortAfter;
    };
    // The first case lies outside every range, the second combines a NaN size with the modes 4 and
    // 3, which are kept, and the third must come through unchanged.
    for (Case c : {Case{-1.0f, 1.5f, 7, -2, 0.0f, 1.0f, 0, 0}, Case{NAN, -0.5f, 4, 3, 0.0f, 0.0f, 4, 3}, Case{0.25f, 0.5f, 1, 1, 0.25f, 0.5f, 1, 1}})
    {
        renderer.SetMaxParticleSize(c.maxSize);
        renderer.SetNormalDirection(c.normal);
        renderer.SetRenderMode(c.renderMode);
        renderer.SetSortMode(c.sortMode);
        // The setters store the raw value, so the drawn mode has to guard itself even before
        // CheckConsistency has corrected the stored one.
        EXPECT_EQ(c.renderAfter, renderer.GetDrawnRenderMode()) << "a setter's value out of range draws as 0";
        renderer.CheckConsistency();
        EXPECT_EQ(c.maxAfter, renderer.GetMaxParticleSize());
        EXPECT_EQ(c.normalAfter, renderer.GetNormalDirection());
        EXPECT_EQ(c.renderAfter, renderer.GetRenderMode());
        EXPECT_EQ(c.sortAfter, renderer.GetSortMode());
    }
}

TEST_F(ParticleRendererTest, TheGroupTakesChildrenWithoutARendererOfTheirOwn)
{
    // Builds a root of 3 with a child of 4 that it draws, and a child of 5 that draws itself
    // together with its own child of 6. The system of 7 hangs below a plain object.
    ParticleSystem& root = SystemWith(3);
    ParticleSystem& child = SystemWith(4, &root.GetGameObject(), false);
    ParticleSystem& drawnByItself = SystemWith(5, &root.GetGameObject(), true);
    SystemWith(6, &drawnByItself.GetGameObject(), false);
    // A child game object without a system ends the descent.
    GameObject& plain = CreateGameObjectWithComponents("plain", "Transform", nullptr);
    m_Made.push_back(plain.GetInstanceID());
    GetComponent<Transform>(plain)->SetParent(GetComponent<Transform>(root.GetGameObject()), false);
    ParticleSystem& below = SystemWith(7, &plain, false);
    // The 5 and 6 are missing from the root's count because of the renderer in between, and the 7
    // because of the plain object in between.
    EXPECT_EQ(3u + 4u, CountGroupParticles(root));
    EXPECT_EQ(5u + 6u, CountGroupParticles(drawnByItself));
    EXPECT_EQ(7u, CountGroupParticles(below));

    RendererOf(root).Render(0, channels);
    ASSERT_EQ(1u, device.dynamic.released.size());
    EXPECT_EQ(4u * 7u, device.dynamic.released[0]) << "one chunk for the root and its child";
    EXPECT_EQ(1, device.dynamic.draws);
    (void)child;
}

TEST_F(ParticleRendererTest, DirectDrawingSplitsAtFiveThousandThreeHundredThirtyThree)
{
    // One particle more than a chunk holds, so the second chunk carries a single quad of 4
    // vertices.
    ParticleSystem& system = SystemWith(5334);
    RendererOf(system).Render(0, channels);
    EXPECT_EQ((std::vector<uint32_t>{4u * 5333u, 4u}), device.dynamic.released);
    EXPECT_EQ(2, device.dynamic.draws);

    // A refused chunk gives up the rest of that draw, once.
    device.dynamic.Forget();
    device.dynamic.refuse = true;
    RendererOf(system).Render(0, channels);
    // The 5,334 particles would need two chunks, but after the first refusal no second one is
    // requested.
    EXPECT_EQ(1, device.dynamic.requests);
    EXPECT_EQ(0, device.dynamic.draws);
}

TEST_F(ParticleRendererTest, BatchesShareAChunkUpToItsLimit)
{
    ParticleSystem& a = SystemWith(3000);
    ParticleSystem& b = SystemWith(2333);
    ParticleSystem& c = SystemWith(1);
    ParticleSystem& big = SystemWith(6000);
    // Everything but the renderer stays zero.
    auto item = [](ParticleSystem& system) {
        BatchInstanceData data = {};
        data.renderer = &RendererOf(system);
        return data;
    };
    const BatchInstanceData items[] = {item(a), item(b), item(c), item(big), item(c)};
    RendererOf(a).RenderMultiple(items, 5, channels);
    // 3000 + 2333 fill one chunk; the one more starts a batch that the big group cannot join; the big
    // group draws itself directly (two chunks); the last item starts the final batch.
    EXPECT_EQ((std::vector<uint32_t>{4u * 5333u, 4u * 1u, 4u * 5333u, 4u * 667u, 4u * 1u}), device.dynamic.released);
    EXPECT_EQ(5, device.dynamic.draws);
    // Only the first chunk holds more than one renderer; chunks with a single renderer add nothing
    // to the count.
    EXPECT_EQ(2, device.batchedObjects) << "batching statistics for the shared chunk of two renderers";
}

TEST_F(ParticleRendererTest, SortOrdersByDepthOrAge)
{
    ParticleSystem& system = SystemWith(7);
    ParticleSystemRenderer& renderer = RendererOf(system);
    // The camera looks down -z from the origin; world +z is view -z, farther away.
    renderer.SetSortMode(ParticleSystemRenderer::kSortByDistance);
    Matrix4x4f view = Matrix4x4f::identity();
    // Flips z, so a particle at world z = 11 has view z = -11 and is the farthest of the seven.
    view.Get(2, 2) = -1.0f;
    SortParticles(view, system.GetParticles(), renderer.GetSortMode(), nullptr);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_GE(system.GetParticles().position[i - 1].z, system.GetParticles().position[i].z) << "farthest first";
    // The particles start out nearest and youngest first. Sorting by distance leaves them oldest
    // first, and each sort by age must then reverse the order again, so none of the checks passes
    // if a sort does nothing.
    SortParticles(view, system.GetParticles(), ParticleSystemRenderer::kSortYoungestFirst, nullptr);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_GE(system.GetParticles().lifetime[i - 1], system.GetParticles().lifetime[i]) << "youngest first";
    SortParticles(view, system.GetParticles(), ParticleSystemRenderer::kSortOldestFirst, nullptr);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_LE(system.GetParticles().lifetime[i - 1], system.GetParticles().lifetime[i]) << "oldest first";
}

TEST_F(ParticleRendererTest, BillboardCornersSheetFramesAndAxisSquares)
{
    ParticleSystemParticles particles;
    particles.SetParticleCount(1);
    particles.position[0] = Vector3f(0.0f, 0.0f, -10.0f);
    particles.velocity[0] = particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.rotation[0] = 0.0f;
    ParticleDrawValues values;
    // Set before Reserve, because sheetIndex is written below.
    values.hasSheetIndex = true;
    values.Reserve(1);
    values.size[0] = 2.0f;
    values.color[0] = ColorRGBA32(1, 2, 3, 4);
    values.sheetIndex[0] = 0.3f;

    ParticleQuadSettings settings;
    // Large enough that the size limit plays no part in the first checks.
    settings.maxParticleSize = 100.0f;
    ParticleRenderConstants constants;
    BuildParticleRenderConstants(constants, settings, Matrix4x4f::identity(), Matrix4x4f::identity(), 1.0f, false, 0.3f,
                                 Vector3f(0.0f, 0.0f, 0.0f), 4, 2, true);
    ParticleQuadVertex quad[4];
    // Returns the position after the last vertex written. The corners run clockwise from the top
    // left, each half the size, here 1, from the centre on both axes.
    EXPECT_EQ(quad + 4, GenerateParticleQuads(quad, constants, settings, particles, values, 0, 1));
    EXPECT_EQ(Vector3f(-1.0f, 1.0f, -10.0f), quad[0].position) << "top left";
    EXPECT_EQ(Vector3f(1.0f, 1.0f, -10.0f), quad[1].position) << "top right";
    EXPECT_EQ(Vector3f(1.0f, -1.0f, -10.0f), quad[2].position);
    EXPECT_EQ(Vector3f(-1.0f, -1.0f, -10.0f), quad[3].position);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), quad[2].color);
    // Sheet 0.3 of 4 x 2: frame 2 (row 0, column 2), blend 0.4, the next frame 3.
    EXPECT_FLOAT_EQ(0.5f, quad[0].uv.x);
    // Row 0 is the upper half of the sheet: v is 1 at the top corners and 0.5 at the bottom ones.
    EXPECT_FLOAT_EQ(1.0f, quad[0].uv.y);
    EXPECT_FLOAT_EQ(0.5f, quad[3].uv.y);
    EXPECT_NEAR(0.4f, quad[0].tangent[2], 1e-5f);
    // The next frame, 3, begins at u = 3/4. It travels in the tangent so that the two frames can
    // be blended.
    EXPECT_FLOAT_EQ(0.75f, quad[0].tangent[0]);

    // The size limit: half the view width at the particle's depth.
    settings.maxParticleSize = 0.05f;
    // The constants are built from the settings and the sheet layout, so they are built again
    // before new quads are generated.
    BuildParticleRenderConstants(constants, settings, Matrix4x4f::identity(), Matrix4x4f::identity(), 1.0f, false, 1.0f,
                                 Vector3f(0.0f, 0.0f, 0.0f), 1, 1, false);
    GenerateParticleQuads(quad, constants, settings, particles, values, 0, 1);
    EXPECT_NEAR(0.25f, quad[1].position.x, 1e-5f) << "10 x 0.05 x width 1 / near 1, halved";

    // Horizontal: a particle of size 2 is a square of side sqrt 2.
    settings = ParticleQuadSettings();
    settings.renderMode = kParticleRenderHorizontal;
    settings.maxParticleSize = 100.0f;
    BuildParticleRenderConstants(constants, settings, Matrix4x4f::identity(), Matrix4x4f::identity(), 1.0f, false, 0.3f,
                                 Vector3f(0.0f, 0.0f, 0.0f), 1, 1, false);
    GenerateParticleQuads(quad, constants, settings, particles, values, 0, 1);
    // The size is the square's diagonal: a side of sqrt 2 gives a diagonal of 2.
    EXPECT_NEAR(std::sqrt(2.0f), Magnitude(quad[1].position - quad[0].position), 1e-5f);
    EXPECT_NEAR(0.0f, quad[0].position.y, 1e-5f) << "in the world's X-Z plane";

    // Stretched: a particle moving with the camera collapses at its position.
    settings.renderMode = kParticleRenderStretched;
    settings.cameraVelocityScale = 1.0f;
    // Equal to the camera velocity passed below, so the relative velocity, and with it the
    // stretch, is zero.
    particles.velocity[0] = Vector3f(1.0f, 0.0f, 0.0f);
    BuildParticleRenderConstants(constants, settings, Matrix4x4f::identity(), Matrix4x4f::identity(), 1.0f, false, 0.3f,
                                 Vector3f(1.0f, 0.0f, 0.0f), 1, 1, false);
    GenerateParticleQuads(quad, constants, settings, particles, values, 0, 1);
    EXPECT_EQ(quad[0].position.z, quad[1].position.z);
    EXPECT_NEAR(2.0f, Magnitude(quad[0].position - quad[3].position), 1e-5f) << "no tail: the side only";

    settings.renderMode = 9;
    // The returned pointer is the one passed in, so a caller computing the vertex count from it
    // gets 0.
    EXPECT_EQ(quad, GenerateParticleQuads(quad, constants, settings, particles, values, 0, 1)) << "no vertices for an unknown mode";
}

TEST_F(ParticleRendererTest, GroupBoundsReachTheRendererInItsSpace)
{
    ParticleSystem& root = SystemWith(1);
    GetComponent<Transform>(root.GetGameObject())->SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    ParticleSystem& child = SystemWith(1, &root.GetGameObject(), false);
    // The child's particle at x = 0 is now a world position, although the child hangs below the
    // root at x = 10.
    child.GetReadOnlyState().moveWithTransform = false;
    root.Play();
    child.Play();
    // The stored box is brought up to date by a frame, and both systems must be playing for it.
    Frame(0.05f);
    const AABB& box = RendererOf(root).GetStoredAABB();
    // The child simulates in world space at the origin: 10 to the left of the root renderer.
    EXPECT_NEAR(-5.0f, box.GetCenter().x, 0.8f);
    // The root's particle is at 0 and the child's at -10 in the renderer's space, so the half
    // width is about 5. A box around only one of them would stay far below 4.
    EXPECT_GT(box.GetExtent().x, 4.0f);
}
} // namespace
namespace
{
TEST_F(ParticleRendererTest, DamagedSettingsReadClamped)
{
    // The setters do not clamp, so the written bytes carry the values out of range, and the
    // correction seen below happens on reading.
    ParticleSystemRenderer& written = RendererOf(SystemWith(1));
    written.SetRenderMode(9);
    written.SetSortMode(-4);
    written.SetMaxParticleSize(-1.0f);
    written.SetNormalDirection(7.0f);
    // A valid value among the damaged ones, to show that reading corrects only what is out of
    // range.
    written.SetLengthScale(3.0f);
    const RecordTransferTest::Bytes bytes = RecordTransferTest::Write(written);
    ParticleSystemRenderer& read = RendererOf(SystemWith(1));
    // All bytes must be consumed even though several values are corrected.
    ASSERT_EQ(bytes.size(), RecordTransferTest::Read(bytes, read));
    EXPECT_EQ(0, read.GetRenderMode());
    EXPECT_EQ(0, read.GetSortMode());
    EXPECT_EQ(0.0f, read.GetMaxParticleSize());
    EXPECT_EQ(1.0f, read.GetNormalDirection());
    EXPECT_EQ(3.0f, read.GetLengthScale());
}
} // namespace
