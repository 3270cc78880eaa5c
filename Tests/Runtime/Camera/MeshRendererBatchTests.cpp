/*
 * Checks which mesh renderer items are merged into one draw and which are drawn singly, by
 * comparing the exact text log of the draws. Most tests build meshes of chosen size, wrap
 * renderers in batch items and pass them straight to MeshRendererDrawBatch; the last goes through
 * DrawBatcher, where Add collects and Flush issues. The log is shared state that grows until it is
 * cleared, so each comparison depends on what was drawn since the last clear.
 */
#include "Runtime/Camera/RendererTestSupport.h"

using namespace RendererTest;

namespace
{
// Runs of mesh renderers handed to the batch routine over the recording device.
class MeshRendererBatchTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // The number of bound channels feeds the 900 product limit: three channels allow 900 / 3 =
        // 300 vertices, four only 900 / 4 = 225.
        threeChannels.BindChannel(kShaderChannelVertex, 1);
        threeChannels.BindChannel(kShaderChannelNormal, 3);
        threeChannels.BindChannel(kShaderChannelTexCoord0, 5);
        fourChannels.BindChannel(kShaderChannelVertex, 1);
        fourChannels.BindChannel(kShaderChannelNormal, 3);
        fourChannels.BindChannel(kShaderChannelTexCoord0, 5);
        fourChannels.BindChannel(kShaderChannelColor, 2);
    }

    MeshRenderer& RendererWith(Mesh& mesh)
    {
        GameObject& gameObject = NewObject();
        FilterOf(gameObject).SetMesh(&mesh);
        return RendererOf(gameObject);
    }
    // The matrix stays identity whatever transformType says, so a test picks the type freely
    // without building a matching scale.
    static BatchInstanceData Item(MeshRenderer& renderer, int subset = 0, int transformType = 0)
    {
        BatchInstanceData item;
        item.worldMatrix.SetIdentity();
        item.renderer = &renderer;
        item.subsetIndex = subset;
        item.transformType = transformType;
        return item;
    }
    // Clears the log first and returns a copy, so the result holds this run alone; the log itself
    // keeps the entries afterwards.
    Strings Draw(const std::vector<BatchInstanceData>& items, const ChannelBindings& channels)
    {
        Draws().clear();
        MeshRendererDrawBatch(items.data(), int(items.size()), channels);
        return Draws();
    }
    // count vertices, one triangle per three (the last ones unused).
    Mesh& Triangles(uint32_t vertexCount, uint32_t indexCount)
    {
        // Indices wrap at vertexCount, which must not be zero: 301 vertices with 303 indices end
        // in 300, 0, 1.
        std::vector<int32_t> indices(indexCount);
        for (uint32_t i = 0; i < indexCount; ++i)
            indices[i] = int32_t(i % vertexCount);
        return MeshWith(vertexCount, {indices});
    }

    ChannelBindings threeChannels;
    ChannelBindings fourChannels;
};
} // namespace

TEST_F(MeshRendererBatchTest, DynamicBatchingTakesAtMost300VerticesAnd900ChannelProducts)
{
    // 300 x 3 = 900 is just allowed and 301 breaks the vertex limit. 300 x 4 = 1200 fails on the
    // product alone, while 225 x 4 = 900 passes again.
    const struct
    {
        uint32_t vertices;
        bool fourChannels;
        bool batched;
    } cases[] = {
        {300, false, true},
        {301, false, false},
        {300, true, false},
        {225, true, true},
    };
    for (const auto& c : cases)
    {
        // Rounds up to whole triangles, so 301 vertices give 3 x 101 = 303 indices.
        const uint32_t indexCount = 3 * ((c.vertices + 2) / 3);
        Mesh& mesh = Triangles(c.vertices, indexCount);
        // Two renderers are needed because a run of one is drawn directly even when it is within
        // the limits.
        MeshRenderer& a = RendererWith(mesh);
        MeshRenderer& b = RendererWith(mesh);
        const Strings draws = Draw({Item(a), Item(b)}, c.fourChannels ? fourChannels : threeChannels);
        const std::string indices = std::to_string(indexCount);
        const Strings expected =
            c.batched ? Strings{"dynamic begin " + std::to_string(2 * c.vertices) + " " + std::to_string(2 * indexCount),
                                "dynamic end 2 type 0"}
                      : Strings{"draw 0 " + indices + " topology 0", "draw 0 " + indices + " topology 0"};
        EXPECT_EQ(draws, expected) << c.vertices << (c.fourChannels ? " four" : " three");
    }
}

TEST_F(MeshRendererBatchTest, RunsStopBeforeTheVertexAndIndexLimits)
{
    // 218 x 300 vertices stay below 65536; the 219th would reach it.
    Mesh& small = MeshWith(300, {{0, 1, 299}});
    MeshRenderer& renderer = RendererWith(small);
    // Three indices per item keep the index total at 218 x 3 = 654, so the vertex limit is what
    // splits the run. The remaining 2 items form a second batch of 600 vertices.
    std::vector<BatchInstanceData> items(220, Item(renderer));
    EXPECT_EQ(Draw(items, threeChannels),
              (Strings{"dynamic begin 65400 654", "dynamic end 218 type 0", "dynamic begin 600 6", "dynamic end 2 type 0"}));

    // Indices: 16,000 + 16,000 fit in 32,000; a third does not.
    Mesh& many = Triangles(300, 15999);
    // Two items total 31,998 indices; the third would make 47,997, so it is left as a run of one
    // and drawn directly.
    MeshRenderer& big = RendererWith(many);
    EXPECT_EQ(Draw({Item(big), Item(big), Item(big)}, threeChannels),
              (Strings{"dynamic begin 600 31998", "dynamic end 2 type 0", "draw 0 15999 topology 0"}));

    // A first item of 32,000 indices is drawn alone.
    Mesh& full = Triangles(300, 32001 - 32001 % 3 + 3);
    MeshRenderer& alone = RendererWith(full);
    const std::string count = std::to_string(full.m_SubMeshes[0].indexCount);
    EXPECT_EQ(Draw({Item(alone), Item(alone)}, threeChannels),
              (Strings{"draw 0 " + count + " topology 0", "draw 0 " + count + " topology 0"}));
}

TEST_F(MeshRendererBatchTest, StripsCountTheirJoinsAndOtherTopologiesNeverBatchDynamically)
{
    Mesh& strip = MeshWith(10, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, true, kPrimitiveTriangleStrip);
    MeshRenderer& a = RendererWith(strip);
    // 24 is 2 x 10 strip indices plus 4 that join the strips; the vertices are a plain 2 x 10.
    EXPECT_EQ(Draw({Item(a), Item(a)}, threeChannels), (Strings{"dynamic begin 20 24", "dynamic end 2 type 0"}));

    Mesh& lines = MeshWith(4, {{0, 1, 2, 3}}, true, kPrimitiveLines);
    MeshRenderer& b = RendererWith(lines);
    EXPECT_EQ(Draw({Item(b), Item(b)}, threeChannels), (Strings{"draw 0 4 topology 3", "draw 0 4 topology 3"}));

    // A uniform scale becomes non-uniform once the vertices are moved; another transform type
    // ends the run.
    Mesh& small = Triangles(3, 3);
    MeshRenderer& c = RendererWith(small);
    EXPECT_EQ(Draw({Item(c, 0, 1), Item(c, 0, 1), Item(c, 0, 0)}, threeChannels),
              (Strings{"dynamic begin 6 6", "dynamic end 2 type 2", "draw 0 3 topology 0"}));
}

TEST_F(MeshRendererBatchTest, StaticBatchesShareOneCombinedMeshUpTo49152Indices)
{
    // Three submeshes of 24,576 indices over the same 300 vertices.
    std::vector<int32_t> indices(24576);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = int32_t(i % 300);
    Mesh& combined = MeshWith(300, {indices, indices, indices});
    MeshRenderer& a = RendererWith(combined);
    MeshRenderer& b = RendererWith(combined);
    MeshRenderer& c = RendererWith(combined);
    // The subset set on each renderer is the one its item carries below; the two must agree.
    a.SetSubsetIndex(0, 0);
    b.SetSubsetIndex(0, 1);
    c.SetSubsetIndex(0, 2);
    // The first number of a draw is a byte offset: the third submesh starts at index 49,152, at
    // two bytes each 98,304.
    EXPECT_EQ(Draw({Item(a, 0), Item(b, 1), Item(c, 2)}, threeChannels),
              (Strings{"static begin topology 0", "static mesh 24576", "static mesh 24576", "static end",
                       "draw 98304 24576 topology 0"}));
    EXPECT_TRUE(combined.m_SkinFencePending);

    // A single statically batched item is drawn alone with its subset.
    EXPECT_EQ(Draw({Item(b, 1)}, threeChannels), (Strings{"draw 49152 24576 topology 0"}));
}

TEST_F(MeshRendererBatchTest, RenderersWithoutAMeshDrawNothing)
{
    GameObject& gameObject = NewObject();
    MeshRenderer& empty = RendererOf(gameObject);
    Mesh& small = Triangles(3, 3);
    MeshRenderer& drawn = RendererWith(small);
    // Empty items stand before and after the drawn one, so neither a missing first mesh nor a
    // missing last one may stop the run.
    EXPECT_EQ(Draw({Item(empty), Item(drawn), Item(empty)}, threeChannels), (Strings{"draw 0 3 topology 0"}));
    // Called without the Draw helper, so the log still holds the one draw from above; a size of 1
    // means nothing was added.
    empty.Render(0, threeChannels);
    EXPECT_TRUE(Draws().size() == 1);
}

TEST_F(MeshRendererBatchTest, TheDrawBatcherHandsMeshRunsToTheRoutine)
{
    Mesh& small = Triangles(3, 3);
    MeshRenderer& a = RendererWith(small);
    MeshRenderer& b = RendererWith(small);
    DrawBatcher batcher;
    batcher.Init();
    Draws().clear();
    batcher.Add(a, 0, &threeChannels, a.GetTransformInfo(), 0);
    batcher.Add(b, 0, &threeChannels, b.GetTransformInfo(), 0);
    batcher.Flush();
    EXPECT_EQ(Draws(), (Strings{"dynamic begin 6 6", "dynamic end 2 type 0"}));

    // Other bindings flush the run so far; a run of one is the renderer's own draw.
    Draws().clear();
    // A copy with equal contents at another address: the run is expected to end because the
    // pointer differs, not the bindings.
    ChannelBindings otherChannels = threeChannels;
    batcher.Add(a, 0, &threeChannels, a.GetTransformInfo(), 0);
    batcher.Add(b, 0, &threeChannels, b.GetTransformInfo(), 0);
    batcher.Add(a, 0, &otherChannels, a.GetTransformInfo(), 0);
    // Checked before Flush, as the third Add alone must already have issued the first two items.
    EXPECT_EQ(Draws(), (Strings{"dynamic begin 6 6", "dynamic end 2 type 0"}));
    // The log was not cleared, so the single draw is appended after the batch.
    batcher.Flush();
    EXPECT_EQ(Draws(), (Strings{"dynamic begin 6 6", "dynamic end 2 type 0", "draw 0 3 topology 0"}));
}
