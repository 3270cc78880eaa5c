/*
 * Checks when the draw batcher gathers draws into one batch call and when it draws them at once,
 * with no real graphics device. The renderers defined here append a text event to a shared list
 * instead of drawing, so a test compares that list with the draws it expects, in order. The
 * fixture makes a fake device current and readies the batcher before each test. A waiting run
 * leaves no event until an add that cannot join it, or a Flush, so a test must flush before it
 * reads the last run.
 */
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One list for all renderers keeps the order of draws across them; SetUp empties it, so events do
// not leak between tests.
std::vector<std::string> g_Events;

class TexGenDevice : public FakeGfxDevice
{
public:
    bool texGenPosition = false;
    bool AnyTexGenNeedsPosition() const override { return texGenPosition; }
};

class NamedRenderer : public BaseRenderer
{
public:
    NamedRenderer(RendererKind kind, std::string name, int mode = 0) : BaseRenderer(kind), m_Name(std::move(name)), m_Mode(mode) {}
    void Render(int subset, const ChannelBindings&) override { g_Events.push_back(m_Name + ":" + std::to_string(subset)); }
    // The run handed to the batch routine (called on its first item), by its items' subsets.
    // (Runs of mesh renderers go to the mesh renderer's routine, which the camera tests draw.)
    void RenderMultiple(const BatchInstanceData* items, int count, const ChannelBindings&) override
    {
        // Render writes "c:2" and a run writes "particle batch 0 1", so the text alone tells which
        // routine the batcher chose.
        std::string event = "particle batch";
        for (int i = 0; i < count; ++i)
            event += " " + std::to_string(items[i].subsetIndex);
        g_Events.push_back(event);
    }
    int GetParticleRenderMode() const override { return m_Mode; }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterial(int) const override { return 0; }

private:
    std::string m_Name;
    int m_Mode;
};

class DrawBatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Events.clear();
        // The batcher is not handed a device, so the fake one is made current, and before Init
        // runs.
        SetGfxDevice(&m_Device);
        m_Channels.BindChannel(kShaderChannelVertex, 1);
        // Both objects bind the same channel to the same component, so the flush in the first test
        // comes from their being two objects, not from what they bind.
        m_Other.BindChannel(kShaderChannelVertex, 1);
        m_Transform.worldMatrix.SetIdentity();
        m_Batcher.Init();
    }
    void TearDown() override { SetGfxDevice(nullptr); }

    TexGenDevice m_Device;
    ChannelBindings m_Channels;
    ChannelBindings m_Other;
    TransformInfo m_Transform = {};
    DrawBatcher m_Batcher;
};
} // namespace

TEST_F(DrawBatcherTest, ConsecutiveDrawsWithTheSameBindingsGoToTheBatchRoutine)
{
    NamedRenderer a(kRendererParticleSystem, "a"), b(kRendererParticleSystem, "b"), c(kRendererParticleSystem, "c");
    m_Batcher.Add(a, 0, &m_Channels, m_Transform, 0);
    m_Batcher.Add(b, 1, &m_Channels, m_Transform, 0);
    EXPECT_TRUE(g_Events.empty());
    m_Batcher.Add(c, 2, &m_Other, m_Transform, 0);
    EXPECT_EQ((std::vector<std::string>{"particle batch 0 1"}), g_Events) << "other bindings flush the first two";
    m_Batcher.Flush();
    EXPECT_EQ((std::vector<std::string>{"particle batch 0 1", "c:2"}), g_Events) << "a single item is drawn by itself";
    EXPECT_EQ(0u, m_Batcher.GetCount());
}

TEST_F(DrawBatcherTest, DrawsThatCannotBeBatchedAreDrawnAtOnce)
{
    NamedRenderer mesh(kRendererMesh, "mesh");
    NamedRenderer skinned(kRendererSkinnedMesh, "skinned");
    NamedRenderer meshParticles(kRendererParticleSystem, "mesh particles", kParticleRenderModeMesh);
    NamedRenderer particles(kRendererParticleSystem, "particles");

    m_Device.texGenPosition = true;
    m_Batcher.Add(mesh, 0, &m_Channels, m_Transform, 0);
    // Switched off again so that the draws below are refused for their own reasons: the renderer
    // kind, the particle mode and the absent vertex channel.
    m_Device.texGenPosition = false;
    m_Batcher.Add(skinned, 1, &m_Channels, m_Transform, 0);
    m_Batcher.Add(meshParticles, 2, &m_Channels, m_Transform, 0);
    ChannelBindings noVertex;
    noVertex.BindChannel(kShaderChannelColor, 2);
    m_Batcher.Add(mesh, 3, &noVertex, m_Transform, 0);
    EXPECT_EQ((std::vector<std::string>{"mesh:0", "skinned:1", "mesh particles:2", "mesh:3"}), g_Events);
    EXPECT_EQ(0u, m_Batcher.GetCount());

    g_Events.clear();
    m_Batcher.Add(particles, 0, &m_Channels, m_Transform, 0);
    m_Batcher.Add(particles, 1, &m_Channels, m_Transform, 0);
    m_Batcher.Flush();
    EXPECT_EQ((std::vector<std::string>{"particle batch 0 1"}), g_Events);
}

TEST_F(DrawBatcherTest, GrowingOutOfBorrowedStorageMovesIntoItsOwn)
{
    BatchInstanceData storage[2];
    m_Batcher.InitWithStorage(storage, 2);
    EXPECT_FALSE(m_Batcher.OwnsStorage());
    NamedRenderer particles(kRendererParticleSystem, "particles");
    for (int i = 0; i < 3; ++i)
        m_Batcher.Add(particles, i, &m_Channels, m_Transform, 0);
    // The third add exceeds the capacity of 2, which doubles to 4; subsets 0 and 1 in the flushed
    // run show that the waiting items were moved along.
    EXPECT_TRUE(m_Batcher.OwnsStorage());
    EXPECT_EQ(4u, m_Batcher.GetCapacity());
    m_Batcher.Flush();
    EXPECT_EQ((std::vector<std::string>{"particle batch 0 1 2"}), g_Events);
}
