// The device-independent parts of the graphics-device interface: texture identifiers, statistics,
// the transform-type decoding, the frame scope and the projection and depth-format helpers.
#include "FakeGfxDevice.h"

#include "Runtime/GfxDevice/GfxResourceReloader.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/FloatValue.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/VectorValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The reset comes first, so the exact numbers hold whatever ran earlier in the process.
// Identifiers 11, 12 and 13 are taken one by one, and the four threads then share out 14 to 8013.
TEST(GfxDeviceTextureIDs, StartAtElevenAndAreUniqueAcrossThreads)
{
    ResetTextureIDCounterForTests();
    FakeGfxDevice device;
    EXPECT_EQ(11u, device.CreateTextureID());
    EXPECT_EQ(12u, device.CreateTextureID());
    device.FreeTextureID(12);
    EXPECT_EQ(13u, device.CreateTextureID()) << "freed identifiers are never reused";

    constexpr int kThreads = 4, kEach = 2000;
    // The inner vectors exist before any thread starts and each thread appends only to its own, so
    // the test needs no lock. The device's identifier counter is what the threads contend for.
    std::vector<std::vector<TextureID>> issued(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                issued[t].push_back(device.CreateTextureID());
        });
    // Joining must come before the lists are read, and also before the vector is destroyed,
    // because destroying a joinable std::thread ends the process.
    for (std::thread& thread : threads)
        thread.join();
    std::set<TextureID> all;
    for (const auto& ids : issued)
        all.insert(ids.begin(), ids.end());
    // A set drops duplicates, so it reaches 8000 entries only if no identifier repeats. With 14 as
    // the lowest and 8013 as the highest, those entries also leave no gap.
    ASSERT_EQ(size_t(kThreads * kEach), all.size()) << "an identifier was issued twice";
    EXPECT_EQ(14u, *all.begin());
    EXPECT_EQ(TextureID(13 + kThreads * kEach), *all.rbegin());
}

TEST(GfxDeviceComputeBufferIDs, CountFromOneApartFromTextureIDs)
{
    ResetTextureIDCounterForTests();
    // The first value is read instead of assumed, so the check on the next one holds however many
    // buffer identifiers were handed out earlier.
    const uint32_t first = CreateComputeBufferID();
    EXPECT_EQ(first + 1, CreateComputeBufferID());
    FakeGfxDevice device;
    EXPECT_EQ(11u, device.CreateTextureID()) << "a counter of its own";
}

TEST(GfxDeviceStats, PrimitiveCountRule)
{
    struct Case
    {
        int n;
        GfxPrimitiveType type;
        int expected;
    };
    // Vertices that don't complete a primitive are dropped: 7 in a triangle list give 7 / 3 = 2. A
    // quad counts as two triangles, so 11 vertices give 2 whole quads and 4. Strips give n - 2 or
    // n - 1 but never go below zero, and a type outside the known ones gives 0.
    const Case cases[] = {
        {7, kPrimitiveTriangles, 2},   {5, kPrimitiveTriangleStrip, 3}, {1, kPrimitiveTriangleStrip, 0},
        {11, kPrimitiveQuads, 4},      {7, kPrimitiveLines, 3},          {5, kPrimitiveLineStrip, 4},
        {0, kPrimitiveLineStrip, 0},   {9, kPrimitivePoints, 9},         {9, GfxPrimitiveType(6), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetPrimitiveCount(c.n, c.type)) << c.n << " of type " << int(c.type);
}

TEST(GfxDeviceStats, DrawsAndBatchesAreCountedAndResetKeepsConfigurationAndTimes)
{
    FakeGfxDevice device;
    // This is a reference to the device's own statistics, so direct writes here and calls on the
    // device change the same object.
    GfxFrameStats& stats = device.GetFrameStats();
    EXPECT_TRUE(std::equal(std::begin(stats.config), std::end(stats.config), std::begin(kGfxFrameStatsConfig)));
    EXPECT_EQ(49152, stats.config[6]);

    // Eight quad vertices make 4 triangles and the next call adds 6 / 3 = 2, hence 6. The vertex
    // total comes from the third argument, 8 + 4 = 12, not from the second, which would give 14.
    stats.AddDrawCall(kPrimitiveQuads, 8, 8, 100);
    stats.AddDrawCall(kPrimitiveTriangles, 6, 4, 50);
    // Batching has its own totals: the 10 triangles and 20 vertices given here do not enter the 6
    // and 12 of the draw calls.
    device.AddBatchingStats(10, 20, 3);
    stats.leading[0] = 2;
    stats.clearTime = 7;
    EXPECT_EQ(2, stats.drawCalls);
    EXPECT_EQ(6, stats.triangles);
    EXPECT_EQ(6, stats.primitives);
    EXPECT_EQ(12, stats.vertices);
    EXPECT_EQ(150u, stats.drawTime);
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(3, stats.batchedObjects);
    EXPECT_EQ(10, stats.batchedTriangles);
    EXPECT_EQ(20, stats.batchedVertices);

    device.BeginFrameStats();
    EXPECT_TRUE(stats.timing);
    device.EndFrameStats();
    EXPECT_FALSE(stats.timing);
    // Both times are written after EndFrameStats, so ResetFrameStats is the only call between them
    // and the checks that they survive.
    stats.frameTime = 0.25f;
    stats.frameStartTime = 3.5;
    // The reset zeroes the counters together with the draw and clear times. The frame's duration,
    // its start time and the configuration values have to outlive it.
    device.ResetFrameStats();
    EXPECT_EQ(0, stats.drawCalls);
    EXPECT_EQ(0, stats.leading[0]);
    EXPECT_EQ(0, stats.batches);
    EXPECT_EQ(0u, stats.clearTime);
    EXPECT_EQ(0u, stats.drawTime);
    EXPECT_EQ(0.25f, stats.frameTime);
    EXPECT_EQ(3.5, stats.frameStartTime);
    EXPECT_TRUE(std::equal(std::begin(stats.config), std::end(stats.config), std::begin(kGfxFrameStatsConfig)));
}

TEST(GfxDeviceStats, SaveThenRestoreBringsBackCountersAndFrameTime)
{
    FakeGfxDevice device;
    GfxFrameStats& stats = device.GetFrameStats();
    stats.AddDrawCall(kPrimitiveTriangles, 30, 12, 9);
    stats.leading[4] = 5;
    stats.further[2] = 6;
    stats.frameTime = 1.5f;
    stats.savedWord = 42;
    device.SaveFrameStats();

    // The saved copy must survive a reset and further drawing. Live vertices, draw time, frame
    // time and saved word now differ from what was saved, so a restore that skipped one of them
    // would show.
    device.ResetFrameStats();
    stats.AddDrawCall(kPrimitiveLines, 4, 4, 1);
    stats.frameTime = 9.0f;
    stats.savedWord = 1;
    // Restoring replaces the live values and does not add to them: one draw call and 12 vertices
    // come back, not 2 and 16.
    device.RestoreFrameStats();
    EXPECT_EQ(1, stats.drawCalls);
    EXPECT_EQ(10, stats.triangles);
    EXPECT_EQ(12, stats.vertices);
    EXPECT_EQ(9u, stats.drawTime);
    EXPECT_EQ(5, stats.leading[4]);
    EXPECT_EQ(6, stats.further[2]);
    EXPECT_EQ(1.5f, stats.frameTime);
    EXPECT_EQ(42, stats.savedWord);
}

TEST(GfxDeviceTransforms, WorldMatrixTypeDecodesNormalizationAndWinding)
{
    struct Case
    {
        int type;
        NormalizationMode mode;
        bool flip;
    };
    // The low two bits choose the normalization and the bit worth 4 flips the winding,
    // independently of each other. Type 5 is 4 + 1, so it gives scale normalization with flipped
    // backfaces.
    const Case cases[] = {{0, kNormalizationDisabled, false},
                          {1, kNormalizationScale, false},
                          {2, kNormalizationFull, false},
                          {4, kNormalizationDisabled, true},
                          {5, kNormalizationScale, true},
                          {6, kNormalizationFull, true}};
    for (const Case& c : cases)
    {
        FakeGfxDevice device;
        float matrix[16] = {};
        // The type is also stored in the matrix as a marker, which shows below that this case's
        // matrix reached the device.
        matrix[12] = float(c.type);
        device.SetWorldMatrixAndType(matrix, c.type);
        // A new device for each case keeps the log to this one call. The matrix is set first, then
        // normalization and winding together, each exactly once.
        EXPECT_EQ(std::vector<std::string>({"SetWorldMatrix", "SetNormalizationBackface"}), device.calls);
        EXPECT_EQ(float(c.type), device.world[12]);
        EXPECT_EQ(c.mode, device.normalization) << "type " << c.type;
        EXPECT_EQ(c.flip, device.backface) << "type " << c.type;
    }
}

TEST(GfxDeviceDefaults, RenderTextureSizesAndFormats)
{
    // The capabilities are shared by the whole process. Resetting them gives the limit of 128 that
    // the size checks rely on, and the ASSERT stops the test if the limit is another.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.Reset();
    ASSERT_EQ(128, caps.maxRenderTextureSize);
    FakeGfxDevice device;
    EXPECT_TRUE(device.IsRenderTextureSizeSupported(128, 128));
    // Only the upper limit is tested, so a width of zero is accepted.
    EXPECT_TRUE(device.IsRenderTextureSizeSupported(0, 1));
    EXPECT_FALSE(device.IsRenderTextureSizeSupported(129, 16));
    EXPECT_FALSE(device.IsRenderTextureSizeSupported(16, 129));
    // As a 32-bit unsigned number -1 becomes 4294967295, far above 128, so one comparison also
    // turns away negative sizes.
    EXPECT_FALSE(device.IsRenderTextureSizeSupported(-1, 16)) << "compared unsigned";
    EXPECT_EQ(0, device.GetDefaultRTFormat());
    EXPECT_EQ(2, device.GetDefaultHDRRTFormat());
    EXPECT_EQ(0, device.GetNativeTextureName(11));
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_EQ(nullptr, device.GetActiveRenderTexture());
    EXPECT_EQ(0, device.GetCurrentDepthFormat());
}

TEST(GfxDeviceFrameScope, BeginsAndEndsOnlyAFrameItOpened)
{
    FakeGfxDevice device;
    // With the device answering false, the two cases can be told apart: the scope passes on that
    // answer only when it opened the frame itself.
    device.valid = false;
    {
        // The inner braces destroy the scope before the log is read, because EndFrame comes from
        // its destructor.
        GfxDeviceFrameScope scope(device);
        EXPECT_FALSE(scope.IsUsable()) << "the device's answer once the scope opened the frame";
        EXPECT_TRUE(device.IsInsideFrame());
    }
    EXPECT_EQ(std::vector<std::string>({"BeginFrame", "EndFrame"}), device.calls);
    EXPECT_FALSE(device.IsInsideFrame());

    device.calls.clear();
    device.BeginFrame();
    {
        GfxDeviceFrameScope scope(device);
        EXPECT_TRUE(scope.IsUsable()) << "a frame opened elsewhere counts as usable";
    }
    EXPECT_EQ(std::vector<std::string>({"BeginFrame"}), device.calls);
    // The frame stays open after the scope is gone; closing it is left to whoever called
    // BeginFrame.
    EXPECT_TRUE(device.IsInsideFrame());
}

TEST(GfxDeviceHelpers, DeviceProjectionMatrix)
{
    Matrix4x4f m;
    // Sixteen different values make a swapped element visible. They and their halves are exact in
    // float, so the checks below can compare with plain equality.
    for (int i = 0; i < 16; ++i)
        m[i] = float(i + 1);
    FakeGfxDevice device;
    device.SetUsesOpenGLConventions(true);
    // The flip is requested here on purpose: under OpenGL conventions the matrix comes back
    // unchanged and invertY has no effect.
    const Matrix4x4f same = CalculateDeviceProjectionMatrix(device, m, true);
    EXPECT_TRUE(std::equal(same.m_Data, same.m_Data + 16, m.m_Data));

    device.SetUsesOpenGLConventions(false);
    for (bool invertY : {false, true})
    {
        const Matrix4x4f d = CalculateDeviceProjectionMatrix(device, m, invertY);
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_EQ(m.Get(0, column), d.Get(0, column));
            EXPECT_EQ(invertY ? -m.Get(1, column) : m.Get(1, column), d.Get(1, column));
            // Averaging the z and w rows moves clip depth from -w..w to 0..w: z = -w gives 0 and z
            // = w gives w.
            EXPECT_EQ(0.5f * m.Get(2, column) + 0.5f * m.Get(3, column), d.Get(2, column));
            EXPECT_EQ(m.Get(3, column), d.Get(3, column));
        }
    }
}

TEST(GfxDeviceHelpers, DepthBitsToDepthFormat)
{
    // Zero or fewer bits mean no depth format, 1 to 16 give format 1 and anything above gives 2.
    // The pair 16 and 17 pins the boundary.
    const int table[][2] = {{-8, 0}, {0, 0}, {1, 1}, {16, 1}, {17, 2}, {24, 2}, {32, 2}};
    for (const auto& row : table)
        EXPECT_EQ(row[1], DepthBitsToDepthFormat(row[0])) << row[0] << " bits";
}

namespace
{
// Records which reload calls arrive and in what order, so a test can compare the whole sequence.
struct LoggingReloader : GfxResourceReloader
{
    std::vector<std::string> calls;
    void ReloadAllTextures() override { calls.push_back("textures"); }
    void ReloadAllShaders() override { calls.push_back("shaders"); }
    void ReleaseAllRenderTextures() override { calls.push_back("render textures"); }
};
} // namespace

TEST(GfxDeviceResources, ReleaseByFlagsReachesEachKindOnce)
{
    LoggingReloader log;
    FakeGfxDevice device;
    // Without a reloader a release reaches nothing above the device.
    device.ReleaseGfxResourcesByFlags(GfxDevice::kReleaseAll);
    // The device code calls back through this pointer and log is a local, so it must be
    // unregistered before the test returns.
    SetGfxResourceReloader(&log);
    device.ReleaseGfxResourcesByFlags(GfxDevice::kReleaseShaders);
    EXPECT_EQ(std::vector<std::string>({"shaders"}), log.calls);
    log.calls.clear();
    device.ReleaseGfxResourcesByFlags(GfxDevice::kReleaseAll);
    EXPECT_EQ(std::vector<std::string>({"textures", "shaders", "render textures"}), log.calls);
    // Unregistering keeps later tests from reaching the destroyed log. The checks before it are
    // EXPECT, which carry on after a failure, so this line still runs. The next release must then
    // leave the log at its three entries.
    SetGfxResourceReloader(nullptr);
    device.ReleaseGfxResourcesByFlags(GfxDevice::kReleaseAll);
    EXPECT_EQ(3u, log.calls.size());
}

TEST(GfxDeviceTransforms, WorldViewIsViewTimesWorld)
{
    // The fake answers its one matrix for both: a translation by (1, 2, 3) applied twice.
    FakeGfxDevice device;
    // Matrices are stored column by column, which puts the translation in elements 12 to 14.
    const float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    device.SetWorldMatrix(translate);
    const float* product = device.GetWorldViewMatrix();
    // Two translations add up, so (1, 2, 3) twice gives (2, 4, 6), while element 15 stays 1.
    EXPECT_EQ(2.0f, product[12]);
    EXPECT_EQ(4.0f, product[13]);
    EXPECT_EQ(6.0f, product[14]);
    EXPECT_EQ(1.0f, product[15]);
}
