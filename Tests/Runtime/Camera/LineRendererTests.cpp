/*
 * Checks how lines and trails become camera-facing triangle strips, what they store, and when they
 * draw at all. The plain strip tests call BuildLineStrip on points already in eye space; the
 * fixture tests go through Render, which asks the device for a dynamic chunk, fills it and draws
 * it. That chunk is ordinary memory owned by the test device, so vertices can be read back after
 * the draw. The fixture must have set a current camera before Render runs, because the vertices
 * are written in that camera's space. Trails are driven by explicit times passed to UpdateTrail,
 * so expiry does not depend on a clock.
 */
#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/RendererTestSupport.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstring>

using namespace RendererTest;
using namespace RecordTransferTest;

namespace
{
// A dynamic buffer whose chunks are plain memory, kept for the test to read.
class MemoryDynamicVBO : public DynamicVBO
{
public:
    // Holds the most recent chunk only; the next granted GetChunk overwrites it and may move the
    // storage, so pointers from Vertex do not outlive a Render.
    std::vector<uint8_t> vertices;
    // Counts up over the whole test and is not reset between Render calls, so expectations are
    // running totals.
    int draws = 0;
    // Set by a test to make GetChunk fail, which lets it check that a renderer copes with getting
    // no memory.
    bool refuse = false;
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t, DynamicChunkMode mode, void** outVertices,
                  void** outIndices) override
    {
        if (refuse)
            return false;
        // BeginChunk has to come first, since the stride used to size the memory belongs to the
        // chunk it has just begun. The 0xCD fill keeps vertices that were not written from looking
        // like valid zeros.
        BeginChunk(mask, mode);
        vertices.assign(size_t(maxVertices) * GetLastChunkStride(), 0xCD);
        *outVertices = vertices.data();
        *outIndices = nullptr;
        return true;
    }
    // Passes on the counts really used, which may be lower than the maximum asked for; the tests
    // read them back through GetLastChunkVertices and GetLastChunkIndices.
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override { EndChunk(actualVertices, actualIndices); }
    void DrawChunk(const ChannelBindings&) override { ++draws; }
    // Valid only while the chunk's layout is that of LineVertex; the strip test checks the
    // matching stride of 24 bytes. The index is not checked against the size.
    const LineVertex* Vertex(int i) const { return reinterpret_cast<const LineVertex*>(vertices.data()) + i; }
};

// Adds the readable dynamic buffer to the recording device, so one object offers both the recorded
// calls and the vertices they drew.
class LineDevice : public BatchRecordingDevice
{
public:
    MemoryDynamicVBO dynamic;
    DynamicVBO* GetDynamicVBO() override { return &dynamic; }
};

// True if the read ended anywhere but at the last byte or ran outside the data. Checking both
// matters for truncated input, where the position and the out-of-bounds flag are separate signs of
// failure.
bool ReadFails(const Bytes& bytes, Object& object)
{
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size());
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), 0);
    object.TransferRead(transfer);
    const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
    return transfer.End() != copy.size() || outOfBounds;
}

// The stored Renderer part with no materials and no subsets.
Layout RendererPart()
{
    // Returns the Layout and not its bytes, so that the line and trail tests can append their own
    // fields. The part is 56 bytes long, which decides where the truncation cuts in those tests
    // fall.
    return Layout()
        .I32(0).I32(0)
        .U8(1).U8(1).U8(1).U8(255)
        .F32(1.0f).F32(1.0f).F32(0.0f).F32(0.0f)
        .U32(0)
        .U32(0)
        .I32(0).I32(0)
        .U8(0).Align()
        .I32(0).I32(0);
}

// Sets up a device with readable vertices and a current camera for each test. Objects are
// registered by instance ID in m_Objects.
class LineRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // Replaces the active device after the base set-up, so the renderers under test draw into
        // lineDevice.
        SetGfxDevice(&lineDevice);
        GameObject& cameraObject = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Objects.push_back(cameraObject.GetInstanceID());
        camera = static_cast<Camera*>(GetComponentExact(cameraObject, kClassCamera));
        // The camera is moved off the origin on each axis, so a strip built without the view
        // transform would fail the position checks.
        GetTransformOf(cameraObject)->SetPosition(Vector3f(1.0f, 2.0f, -10.0f));
        GetCameraManager().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the manager does not keep pointing at a
        // camera that is being destroyed.
        GetCameraManager().SetCurrentCamera(nullptr);
        RendererFixture::TearDown();
    }

    // className and T must name the same class, because the component found by T's class ID is
    // cast without a check. The owner is handed back so that a test can move its Transform.
    template<class T>
    T& NewRendererObject(const char* className, GameObject*& owner)
    {
        owner = &CreateGameObjectWithComponents("Ribbon", "Transform", className, nullptr);
        m_Objects.push_back(owner->GetInstanceID());
        return *static_cast<T*>(GetComponentExact(*owner, T::kClassID));
    }

    // Each pair of vertices straddles its camera-space point.
    void ExpectPairsAround(const std::vector<Vector3f>& worldPoints)
    {
        // Compares midpoints only: the two vertices lie at equal distances on opposite sides of
        // the point, so their mean is the point itself, whatever the width or side direction. It
        // reads the last chunk, so it must follow the Render it is meant to check.
        const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
        for (size_t i = 0; i < worldPoints.size(); ++i)
        {
            const Vector3f c = view.MultiplyPoint3(worldPoints[i]);
            const Vector3f middle = (lineDevice.dynamic.Vertex(int(2 * i))->position + lineDevice.dynamic.Vertex(int(2 * i + 1))->position) * 0.5f;
            EXPECT_NEAR(middle.x, c.x, 1e-4f) << i;
            EXPECT_NEAR(middle.y, c.y, 1e-4f) << i;
            EXPECT_NEAR(middle.z, c.z, 1e-4f) << i;
        }
    }

    // A member of the fixture, so the device outlives TearDown, where renderers may still be
    // released.
    LineDevice lineDevice;
    Camera* camera = nullptr;
    // Left empty, as the memory buffer ignores the bindings when it draws.
    ChannelBindings channels;
};
} // namespace

// Three evenly spaced points put the middle one at t = 0.5, where the width is 2 and red has
// fallen from 255 to 128.
TEST(LineStrip, BuildsTwoVerticesAPointWithWidthColourAndUVAlongTheLine)
{
    LineParameters parameters;
    parameters.startWidth = 1.0f;
    parameters.endWidth = 3.0f;
    parameters.m_StartColor = ColorRGBA32(255, 0, 0, 255);
    parameters.m_EndColor = ColorRGBA32(0, 0, 255, 0);
    const Vector3f points[] = {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)};
    LineVertex out[6];
    MinMaxAABB bounds;
        parameters.outVertices = out;
    parameters.outBounds = &bounds;
    BuildLineStrip(parameters, points, 3);

    // Moving along +x at z = 5 the side vector is (0, -1); the half widths are 0.5, 1 and 1.5.
    struct Expected
    {
        float x, y, u, v;
        ColorRGBA32 color;
    };
    // The first vertex of a pair lies on the +y side with v = 1, the second on the -y side with v
    // = 0. Both share u, which is the point's index over the count minus one: 0, 0.5 and 1.
    const Expected expected[] = {
        {0, 0.5f, 0.0f, 1.0f, ColorRGBA32(255, 0, 0, 255)},   {0, -0.5f, 0.0f, 0.0f, ColorRGBA32(255, 0, 0, 255)},
        {1, 1.0f, 0.5f, 1.0f, ColorRGBA32(128, 0, 128, 128)}, {1, -1.0f, 0.5f, 0.0f, ColorRGBA32(128, 0, 128, 128)},
        {2, 1.5f, 1.0f, 1.0f, ColorRGBA32(0, 0, 255, 0)},     {2, -1.5f, 1.0f, 0.0f, ColorRGBA32(0, 0, 255, 0)},
    };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(out[i].position.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(out[i].position.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(out[i].position.z, 5.0f) << i;
        EXPECT_EQ(out[i].uv.x, expected[i].u) << i;
        EXPECT_EQ(out[i].uv.y, expected[i].v) << i;
        EXPECT_EQ(out[i].color, expected[i].color) << i;
    }
    EXPECT_EQ(bounds.m_Min.x, 0.0f);
    EXPECT_EQ(bounds.m_Max.x, 2.0f);
    EXPECT_EQ(bounds.m_Max.z, 5.0f);
}

// In both cases there is no direction across the line to widen along. The test guards against
// dividing by a zero length, which would put NaN into the positions; a NaN would fail the equality
// checks.
TEST(LineStrip, AZeroSideVectorLeavesBothVerticesOnThePoint)
{
    // Coinciding points, and a segment pointing straight at the eye.
    const Vector3f cases[][2] = {{Vector3f(1, 1, 5), Vector3f(1, 1, 5)}, {Vector3f(0, 0, 1), Vector3f(0, 0, 2)}};
    for (const auto& points : cases)
    {
        LineParameters parameters;
        LineVertex out[4];
        parameters.outVertices = out;
        BuildLineStrip(parameters, points, 2);
        for (int i = 0; i < 4; ++i)
        {
            // Vertices 0 and 1 belong to point 0, vertices 2 and 3 to point 1.
            EXPECT_EQ(out[i].position.x, points[i / 2].x);
            EXPECT_EQ(out[i].position.y, points[i / 2].y);
        }
    }
}

// A colour table takes the place of the start and end colours. Five entries bound four stretches,
// and the five points sit exactly on the stretch borders, where rounding shows most.
TEST(LineStrip, TheColourTableSplitsTheLineIntoFourStretches)
{
    const ColorRGBA32 table[5] = {ColorRGBA32(10, 0, 0, 255), ColorRGBA32(20, 0, 0, 255), ColorRGBA32(30, 0, 0, 255),
                                  ColorRGBA32(40, 0, 0, 255), ColorRGBA32(50, 0, 0, 0)};
    LineParameters parameters;
    parameters.colorTable = table;
    const Vector3f points[] = {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5), Vector3f(3, 0, 5), Vector3f(4, 0, 5)};
    LineVertex out[10];
    parameters.outVertices = out;
    BuildLineStrip(parameters, points, 5);
    // k = trunc(t x 262143): t 0.25 gives k 65535, the end of stretch 0 mixed 255/256 toward colour 1.
    const uint8_t red[] = {10, 19, 29, 39, 49};
    // At t = 1, k is 262143, still in stretch 3 with a weight of 255/256. Red is 40 + 10 x 255/256
    // = 49.96, cut to 49, and alpha is 255/256, cut to 0. The last table colour is approached but
    // not quite reached.
    const uint8_t alpha[] = {255, 255, 255, 255, 0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(out[2 * i].color.r, red[i]) << i;
        EXPECT_EQ(out[2 * i].color.a, alpha[i]) << i;
        EXPECT_EQ(out[2 * i + 1].color, out[2 * i].color) << i;
    }
}

// A line needs at least two points to be renderable, and a new one starts with exactly two.
// Refused calls report to the console and the test goes on to check what they left behind.
TEST_F(LineRendererTest, TheCountDecidesRenderabilityAndBadCountsAndIndicesAreRefused)
{
    GameObject* owner = nullptr;
    LineRenderer& line = NewRendererObject<LineRenderer>("LineRenderer", owner);
    EXPECT_TRUE(line.IsRenderable());
    EXPECT_EQ(line.GetPositions().size(), 2u);

    const std::pair<int, bool> counts[] = {{0, false}, {1, false}, {2, true}, {7, true}};
    for (const auto& [count, renderable] : counts)
    {
        line.SetVertexCount(count);
        EXPECT_EQ(line.IsRenderable(), renderable) << count;
        EXPECT_EQ(int(line.GetPositions().size()), count);
    }
    {
        ConsoleOutput console;
        // The count was 7 before this call, so the empty list afterwards shows that a negative
        // count is treated as zero and does not leave the old points in place.
        line.SetVertexCount(-5);
        EXPECT_TRUE(console.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"));
    }
    EXPECT_TRUE(line.GetPositions().empty());
    EXPECT_FALSE(line.IsRenderable());

    line.SetVertexCount(2);
    line.SetPosition(1, Vector3f(3, 4, 5));
    {
        ConsoleOutput console;
        // Index 2 is the first one past a list of two. Both bad indices are reported, and the
        // point set before them must be unchanged.
        line.SetPosition(2, Vector3f(9, 9, 9));
        line.SetPosition(-1, Vector3f(9, 9, 9));
        EXPECT_EQ(console.Count("LineRenderer.SetPosition index out of bounds!"), 2);
    }
    EXPECT_EQ(line.GetPositions()[1], Vector3f(3, 4, 5));

    line.SetVertexCount(1);
    // With one point no draw is issued even when Render is called directly.
    line.Render(0, channels);
    EXPECT_EQ(lineDevice.dynamic.draws, 0);
}

// The owner is moved 5 along x from the start. That offset must not show in the first draw,
// because points are taken as world positions by default, and must show in the second.
TEST_F(LineRendererTest, DrawsAStripOfTwoVerticesAPointSeenFromTheCamera)
{
    GameObject* owner = nullptr;
    LineRenderer& line = NewRendererObject<LineRenderer>("LineRenderer", owner);
    GetTransformOf(*owner)->SetPosition(Vector3f(5, 0, 0));
    line.SetVertexCount(3);
    line.SetPosition(0, Vector3f(0, 0, 0));
    line.SetPosition(1, Vector3f(1, 1, 0));
    line.SetPosition(2, Vector3f(2, 0, 3));

    // Drops the calls recorded during set-up, so the SetWorldMatrix count below covers this Render
    // alone.
    lineDevice.calls.clear();
    line.Render(0, channels);
    const DynamicVBO& chunk = lineDevice.dynamic;
    EXPECT_EQ(lineDevice.dynamic.draws, 1);
    // Three points give six vertices of 24 bytes, drawn as an unindexed strip. Mask 13 has bits 0,
    // 2 and 3 set.
    EXPECT_EQ(chunk.GetLastChunkChannelMask(), 13u);
    EXPECT_EQ(chunk.GetLastChunkStride(), 24u);
    EXPECT_EQ(chunk.GetLastChunkVertices(), 6u);
    EXPECT_EQ(chunk.GetLastChunkIndices(), 0u);
    EXPECT_EQ(chunk.GetLastChunkMode(), kDrawTriangleStrip);
    ExpectPairsAround({Vector3f(0, 0, 0), Vector3f(1, 1, 0), Vector3f(2, 0, 3)});
    // The vertices are already in camera space, so the world matrix has to be camera-to-world to
    // cancel the view transform. The memcmp asks for a bit-exact copy of the camera's matrix.
    ASSERT_EQ(std::count(lineDevice.calls.begin(), lineDevice.calls.end(), "SetWorldMatrix"), 1);
    const Matrix4x4f cameraToWorld = camera->GetCameraToWorldMatrix();
    EXPECT_EQ(std::memcmp(lineDevice.world, cameraToWorld.GetPtr(), sizeof(float) * 16), 0);

    // In local space the points follow the Transform.
    line.SetUseWorldSpace(false);
    line.Render(0, channels);
    ExpectPairsAround({Vector3f(5, 0, 0), Vector3f(6, 1, 0), Vector3f(7, 0, 3)});

    // A refused chunk draws nothing.
    lineDevice.dynamic.refuse = true;
    // The total stays at 2, one for each of the two draws that got memory.
    line.Render(0, channels);
    EXPECT_EQ(lineDevice.dynamic.draws, 2);
}

// The points span a box with centre (2, 1, 0) and half size (2, 1, 0). Half of the larger width,
// 10 / 2 = 5, is added on each axis and gives (7, 6, 5), whichever end is the wide one.
TEST_F(LineRendererTest, BoundsAreThePointsGrownByHalfTheLargerWidth)
{
    GameObject* owner = nullptr;
    LineRenderer& line = NewRendererObject<LineRenderer>("LineRenderer", owner);
    GetTransformOf(*owner)->SetPosition(Vector3f(0, 10, 0));
    line.SetPosition(0, Vector3f(0, 0, 0));
    line.SetPosition(1, Vector3f(4, 2, 0));
    line.SetWidth(10.0f, 2.0f);

    AABB world;
    line.GetWorldAABB(world);
    EXPECT_EQ(world.GetCenter(), Vector3f(2, 1, 0));
    EXPECT_EQ(world.GetExtent(), Vector3f(7, 6, 5));
    // The owner stands at y = 10, so a world centre at y = 1 is -9 in local space. Once the points
    // are local the same offset works the other way and the world centre moves to y = 11.
    EXPECT_EQ(line.GetLocalAABB().GetCenter(), Vector3f(2, -9, 0));

    line.SetUseWorldSpace(false);
    line.GetWorldAABB(world);
    EXPECT_EQ(world.GetCenter(), Vector3f(2, 11, 0));
    EXPECT_EQ(world.GetExtent(), Vector3f(7, 6, 5));
}

// The point list is a count followed by three floats per point, then come the two widths, the two
// packed colours and the world-space flag as a single byte with no padding after it.
TEST_F(LineRendererTest, TheLineReadsAndWritesItsStoredFormAndRefusesItTruncated)
{
    const Bytes bytes = RendererPart()
                            .U32(2).F32(1).F32(2).F32(3).F32(-4).F32(5).F32(6.5f)
                            .F32(0.25f).F32(4.0f).U32(0x80FF0010u).U32(0x00000000u)
                            .U8(0)
                            .bytes;
    // Made without a game object and not registered with the fixture, so the test deletes it
    // itself.
    auto* line = static_cast<LineRenderer*>(ProduceObject<LineRenderer>(kMemDefault, kCreateObjectDefault));
    ASSERT_EQ(Read(bytes, *line), bytes.size());
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3f>{Vector3f(1, 2, 3), Vector3f(-4, 5, 6.5f)}));
    EXPECT_EQ(line->GetParameters().startWidth, 0.25f);
    EXPECT_EQ(line->GetParameters().endWidth, 4.0f);
    // The packed colour has red in the lowest byte: 0x80FF0010 is red 0x10, green 0, blue 0xFF and
    // alpha 0x80.
    EXPECT_EQ(line->GetParameters().m_StartColor, ColorRGBA32(0x10, 0, 0xFF, 0x80));
    EXPECT_FALSE(line->GetUseWorldSpace());
    EXPECT_EQ(Write(*line), bytes);

    const std::string tree = DescribeTypeTree(*line, sizeof(LineRenderer));
    for (const char* node : {"vector m_Positions", "Vector3f data", "LineParameters m_Parameters", "float startWidth",
                             "ColorRGBA m_StartColor", "UInt32 rgba", "bool m_UseWorldSpace"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;

    // The data is 101 bytes long. Byte 50 is inside the shared Renderer part, the second cut ends
    // after the widths with both colours and the flag gone, and the last one loses just the flag.
    for (size_t cut : {size_t(50), bytes.size() - 9, bytes.size() - 1})
    {
        auto* other = static_cast<LineRenderer*>(ProduceObject<LineRenderer>(kMemDefault, kCreateObjectDefault));
        ConsoleOutput console;
        EXPECT_TRUE(ReadFails(Bytes(bytes.begin(), bytes.begin() + long(cut)), *other)) << cut;
        DeleteObjectWithLabel(other);
    }
    DeleteObjectWithLabel(line);
}

// Covers when a point is added and when it is dropped. The times are chosen so that the first
// point, taken at 0, expires while the second, taken at 2, stays.
TEST_F(LineRendererTest, TheTrailRecordsMovesFartherThanItsMinimumAndDropsOldPoints)
{
    GameObject* owner = nullptr;
    TrailRenderer& trail = NewRendererObject<TrailRenderer>("TrailRenderer", owner);
    Transform& transform = *GetTransformOf(*owner);
    EXPECT_EQ(trail.GetTime(), 5.0f);
    EXPECT_EQ(trail.GetMinVertexDistance(), 0.1f);
    trail.SetMinVertexDistance(0.5f);
    trail.SetStartWidth(2.0f);

    // The first update adds a point without any movement, since there is no earlier point to
    // measure from. One point is not yet a drawable trail, so HasDrawn stays false.
    trail.UpdateTrail(0.0f);
    ASSERT_EQ(trail.GetPoints().size(), 1u);
    EXPECT_FALSE(trail.HasDrawn());

    transform.SetPosition(Vector3f(0.5f, 0, 0)); // exactly the minimum: no point
    trail.UpdateTrail(1.0f);
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    transform.SetPosition(Vector3f(0.75f, 0, 0));
    // 0.75 from the last point exceeds the minimum of 0.5. New points go to the front of the list,
    // and HasDrawn turns true on the second point, before Render has been called.
    trail.UpdateTrail(2.0f);
    ASSERT_EQ(trail.GetPoints().size(), 2u);
    EXPECT_EQ(trail.GetPoints().front(), Vector3f(0.75f, 0, 0));
    EXPECT_TRUE(trail.HasDrawn());
    // Grown by half the larger width around each newest point (from the box at the origin).
    EXPECT_EQ(trail.GetStoredBounds().m_Min, Vector3f(-1, -1, -1));
    EXPECT_EQ(trail.GetStoredBounds().m_Max, Vector3f(1.75f, 1, 1));

    // Without a move no point is added; the oldest goes once now passes its time + 5.
    trail.UpdateTrail(5.0f);
    EXPECT_EQ(trail.GetPoints().size(), 2u);
    trail.UpdateTrail(5.001f);
    ASSERT_EQ(trail.GetPoints().size(), 1u);
    EXPECT_EQ(trail.GetPointTimes().front(), 2.0f);
    EXPECT_TRUE(trail.IsInUpdateList());

    // One point draws nothing.
    trail.Render(0, channels);
    EXPECT_EQ(lineDevice.dynamic.draws, 0);
}

// Uses the default width and minimum distance. Points are recorded at x = 0, 1 and 2, then the
// object moves on without an update.
TEST_F(LineRendererTest, TheTrailDrawsNewestFirstFadingToTransparentAndRetightensItsBounds)
{
    GameObject* owner = nullptr;
    TrailRenderer& trail = NewRendererObject<TrailRenderer>("TrailRenderer", owner);
    Transform& transform = *GetTransformOf(*owner);
    for (int i = 0; i < 3; ++i)
    {
        transform.SetPosition(Vector3f(float(i), 0, 0));
        trail.UpdateTrail(float(i));
    }
    ASSERT_EQ(trail.GetPoints().size(), 3u);
    transform.SetPosition(Vector3f(2.5f, 0, 0)); // the head follows the object at once

    trail.Render(0, channels);
    ASSERT_EQ(lineDevice.dynamic.draws, 1);
    // The head is drawn at the current 2.5 and not at the recorded 2, while the older points stay
    // where they were.
    ExpectPairsAround({Vector3f(2.5f, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 0)});
    EXPECT_EQ(lineDevice.dynamic.Vertex(0)->color, ColorRGBA32(255, 255, 255, 255));
    // The middle vertex is still opaque, so with the default colours the fade to transparent
    // happens in the second half of the trail.
    EXPECT_EQ(lineDevice.dynamic.Vertex(2)->color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(lineDevice.dynamic.Vertex(4)->color, ColorRGBA32(255, 255, 255, 0));
    // u follows the point's index, not the distance: by length the middle point would be at 1.5 /
    // 2.5 = 0.6.
    EXPECT_EQ(lineDevice.dynamic.Vertex(2)->uv.x, 0.5f);

    // Render has rebuilt the box from the points it drew: x runs from 0 - 0.5 to 2.5 + 0.5, with
    // 0.5 being half the default width. The centre is therefore at 1.25.
    EXPECT_EQ(trail.GetStoredBounds().m_Min, Vector3f(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(trail.GetStoredBounds().m_Max, Vector3f(3.0f, 0.5f, 0.5f));
    AABB world;
    trail.GetWorldAABB(world);
    EXPECT_EQ(world.GetCenter(), Vector3f(1.25f, 0, 0));
}

// After the Renderer part come the time, the two widths, five packed colours, the minimum distance
// and the autodestruct byte. Recorded points are not part of the stored form.
TEST_F(LineRendererTest, TheTrailReadsAndWritesItsStoredFormAndRefusesItTruncated)
{
    const Bytes bytes = RendererPart()
                            .F32(2.5f).F32(1.5f).F32(0.5f)
                            .U32(0xFF0000FFu).U32(0xFF00FF00u).U32(0xFFFF0000u).U32(0x80808080u).U32(0x00FFFFFFu)
                            .F32(0.25f)
                            .U8(1)
                            .bytes;
    auto* trail = static_cast<TrailRenderer*>(ProduceObject<TrailRenderer>(kMemDefault, kCreateObjectDefault));
    ASSERT_EQ(Read(bytes, *trail), bytes.size());
    EXPECT_EQ(trail->GetTime(), 2.5f);
    EXPECT_EQ(trail->GetStartWidth(), 1.5f);
    EXPECT_EQ(trail->GetEndWidth(), 0.5f);
    EXPECT_EQ(trail->GetColors()[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(trail->GetColors()[4], ColorRGBA32(255, 255, 255, 0));
    EXPECT_EQ(trail->GetMinVertexDistance(), 0.25f);
    EXPECT_TRUE(trail->GetAutodestruct());
    EXPECT_EQ(Write(*trail), bytes);

    const std::string tree = DescribeTypeTree(*trail, sizeof(TrailRenderer));
    for (const char* node : {"float m_Time", "Gradient m_Colors", "ColorRGBA m_Color[0]", "ColorRGBA m_Color[4]",
                             "float m_MinVertexDistance", "bool m_Autodestruct"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;

    // Of the 93 bytes, the first cut falls in the Renderer part, the second inside the fourth
    // colour of the gradient, and the last removes only the autodestruct flag.
    for (size_t cut : {size_t(50), bytes.size() - 10, bytes.size() - 1})
    {
        auto* other = static_cast<TrailRenderer*>(ProduceObject<TrailRenderer>(kMemDefault, kCreateObjectDefault));
        ConsoleOutput console;
        EXPECT_TRUE(ReadFails(Bytes(bytes.begin(), bytes.begin() + long(cut)), *other)) << cut;
        DeleteObjectWithLabel(other);
    }
    DeleteObjectWithLabel(trail);
}

// HasDrawn is run-time state that is not stored, but reading can reset it. The test first shows
// that an expired single point does not set it, then sets it with two real points and reads the
// trail back.
TEST_F(LineRendererTest, AutodestructWaitsForATrailThatWasDrawnAndReadingWithoutItForgetsThat)
{
    GameObject* owner = nullptr;
    TrailRenderer& trail = NewRendererObject<TrailRenderer>("TrailRenderer", owner);
    trail.SetAutodestruct(true);
    trail.UpdateTrail(0.0f);
    // The object has not moved, and emptying the list does not make the same update start a new
    // point.
    trail.UpdateTrail(10.0f); // the lone point expired: never drawn, so nothing scheduled
    EXPECT_TRUE(trail.GetPoints().empty());
    EXPECT_FALSE(trail.HasDrawn());

    GetTransformOf(*owner)->SetPosition(Vector3f(1, 0, 0));
    // The list is empty here, so this update adds the first point again and the next one adds the
    // second, which sets HasDrawn.
    trail.UpdateTrail(11.0f);
    GetTransformOf(*owner)->SetPosition(Vector3f(2, 0, 0));
    trail.UpdateTrail(12.0f);
    EXPECT_TRUE(trail.HasDrawn());

    // Stored with autodestruct off: the flag is cleared on reading.
    trail.SetAutodestruct(false);
    const Bytes bytes = Write(trail);
    // The trail reads its own bytes back, so its stored settings stay the same and only the reset
    // of HasDrawn is observed.
    ASSERT_EQ(Read(bytes, trail), bytes.size());
    EXPECT_FALSE(trail.HasDrawn());
}
