#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/ClothRenderer.h"
#include "Runtime/Camera/RendererTestSupport.h"
#include "Runtime/Dynamics/InteractiveCloth.h"

#include <cstring>

using namespace RendererTest;

namespace
{
// Keeps the declared layout, maps a stream of it, records the indices and draws.
class UploadVBO : public VBO
{
public:
    VertexBufferSource layout = {};
    std::vector<uint8_t> stream;
    uint32_t indexCount = 0;
    int draws = 0;
    uint32_t drawnIndices = 0;
    bool mapFails = false;

    void UpdateVertexData(const VertexBufferSource& source) override
    {
        layout = source;
        m_SourceStreams[0] = source.streams[0];
        stream.assign(size_t(source.streams[0].stride) * source.vertexCount, 0xEE);
    }
    void UpdateIndexData(const IndexBufferSource& source) override { indexCount = source.count; }
    void DrawVBO(const ChannelBindings&, uint32_t, uint32_t count, GfxPrimitiveType, uint32_t, uint32_t) override
    {
        ++draws;
        drawnIndices = count;
    }
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, int, int, uint32_t) override {}
    bool MapVertexStream(MappedVertexStream& out, int) override
    {
        if (mapFails)
            return false;
        out.data = stream.data();
        out.stride = layout.streams[0].stride;
        out.vertexCount = layout.vertexCount;
        return true;
    }
    void UnmapVertexStream(int) override {}
    bool IsVertexBufferLost() const override { return false; }
    uint32_t GetSourceDataSize() const override { return 0; }
};

class UploadDevice : public FakeGfxDevice
{
public:
    std::vector<std::unique_ptr<UploadVBO>> buffers;
    VBO* CreateVBO() override
    {
        buffers.push_back(std::make_unique<UploadVBO>());
        return buffers.back().get();
    }
    void DeleteVBO(VBO*) override {}
};

class ClothRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        SetGfxDevice(&uploads);
    }

    // A cloth of three vertices with normals and UV0, no tangents, one triangle; results waiting.
    struct Cloth
    {
        GameObject* object;
        InteractiveCloth* cloth;
        ClothRenderer* renderer;
    };
    Cloth NewCloth()
    {
        GameObject& object = CreateGameObjectWithComponents("Cloth", "Transform", "InteractiveCloth", "ClothRenderer", nullptr);
        m_Objects.push_back(object.GetInstanceID());
        auto* cloth = dynamic_cast<InteractiveCloth*>(GetComponentExact(object, kClassInteractiveCloth));
        auto* renderer = dynamic_cast<ClothRenderer*>(GetComponentExact(object, kClassClothRenderer));
        if (cloth != nullptr)
        {
            ClothMeshArrays& arrays = cloth->GetClothArrays();
            arrays.vertices = {Vector3f(1, 2, 3), Vector3f(-1, 0, 5), Vector3f(4, -2, 3)};
            arrays.normals = {Vector3f(0, 1, 0), Vector3f(0, 1, 0), Vector3f(0, 1, 0)};
            arrays.uv0 = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
            arrays.indices = {0, 1, 2};
            arrays.drawVertexCount = 3;
            arrays.drawIndexCount = 3;
            arrays.waitingResults = 1;
        }
        return {&object, cloth, renderer};
    }
    static UploadVBO& BufferOf(ClothRenderer& renderer) { return *static_cast<UploadVBO*>(renderer.GetVertexBuffer()); }

    UploadDevice uploads;
};
} // namespace

TEST_F(ClothRendererTest, DrawingUploadsTheChannelsTheClothHasAndRecordsTheOthersAsMissing)
{
    Cloth c = NewCloth();
    ASSERT_NE(c.renderer->GetVertexBuffer(), nullptr);
    ChannelBindings channels;
    channels.BindChannel(kShaderChannelVertex, 1);
    channels.BindChannel(kShaderChannelNormal, 3);
    channels.BindChannel(kShaderChannelColor, 2);
    channels.BindChannel(kShaderChannelTexCoord0, 5);
    channels.BindChannel(kShaderChannelTangent, 7);
    c.renderer->Render(0, channels);

    const uint32_t used = kVertexMaskPosition | kVertexMaskNormal | kVertexMaskColor | kVertexMaskUV0;
    EXPECT_EQ(c.renderer->GetUploadedChannels(), used);
    EXPECT_EQ(c.renderer->GetMissingChannels(), uint32_t(kVertexMaskTangent)) << "the cloth has no tangents";
    EXPECT_EQ(c.cloth->GetClothArrays().waitingResults, 0) << "results taken";
    UploadVBO& buffer = BufferOf(*c.renderer);
    ASSERT_EQ(buffer.layout.streams[0].stride, 36u) << "position, normal, colour, UV0";
    EXPECT_EQ(buffer.layout.channels[kShaderChannelTexCoord0].offset, 28);
    Vector3f position;
    std::memcpy(&position, buffer.stream.data() + 36, sizeof position);
    EXPECT_EQ(position, Vector3f(-1, 0, 5));
    uint32_t colour;
    std::memcpy(&colour, buffer.stream.data() + 36 + 24, sizeof colour);
    EXPECT_EQ(colour, 0xFFFFFFFFu) << "colours filled opaque white";
    Vector2f uv;
    std::memcpy(&uv, buffer.stream.data() + 72 + 28, sizeof uv);
    EXPECT_EQ(uv, Vector2f(0, 1));
    EXPECT_EQ(buffer.indexCount, 3u);
    EXPECT_EQ(buffer.draws, 1);
    EXPECT_EQ(buffer.drawnIndices, 3u);

    // Nothing new: drawn again without an upload.
    c.renderer->Render(0, channels);
    EXPECT_EQ(buffer.draws, 2);
}

TEST_F(ClothRendererTest, AStreamThatDoesNotMapSkipsTheUploadAndTheNextDrawTriesAgain)
{
    Cloth c = NewCloth();
    BufferOf(*c.renderer).mapFails = true;
    ChannelBindings channels;
    channels.BindChannel(kShaderChannelVertex, 1);
    c.renderer->Render(0, channels);
    EXPECT_EQ(c.renderer->GetUploadedChannels(), 0u);
    BufferOf(*c.renderer).mapFails = false;
    c.renderer->Render(0, channels);
    EXPECT_EQ(c.renderer->GetUploadedChannels(), uint32_t(kVertexMaskPosition));
}

TEST_F(ClothRendererTest, BoundsFollowTheClothsVerticesInWorldSpace)
{
    Cloth c = NewCloth();
    GetTransformOf(*c.object)->SetPosition(Vector3f(10, 0, 0));
    const TransformInfo& info = c.renderer->GetTransformInfo();
    EXPECT_EQ(info.worldAABB.GetMin(), Vector3f(-1, -2, 3));
    EXPECT_EQ(info.worldAABB.GetMax(), Vector3f(4, 2, 5));
    EXPECT_EQ(info.localAABB.GetCenter(), info.worldAABB.GetCenter() - Vector3f(10, 0, 0)) << "carried into the transform's space";
    EXPECT_EQ(info.transformType, 0);
    EXPECT_TRUE(Matrix4x4GetIsIdentity(info.worldMatrix, 1e-6f));

    Cloth empty = NewCloth();
    empty.cloth->GetClothArrays() = ClothMeshArrays();
    const TransformInfo& none = empty.renderer->GetTransformInfo();
    EXPECT_EQ(none.worldAABB.GetExtent(), Vector3f(0, 0, 0));
    EXPECT_EQ(none.worldAABB.GetCenter(), Vector3f(0, 0, 0)) << "no vertices: the zero box";
}

TEST_F(ClothRendererTest, VisibilityPausesTheClothOnlyWhenAsked)
{
    Cloth c = NewCloth();
    c.renderer->BecameVisible();
    EXPECT_EQ(c.cloth->GetPauseCount(), 0);
    c.renderer->BecameInvisible();
    EXPECT_EQ(c.cloth->GetPauseCount(), 1);
    EXPECT_TRUE(c.renderer->IsPausingCloth());
    c.renderer->BecameVisible();
    EXPECT_EQ(c.cloth->GetPauseCount(), 0) << "resumed once";

    c.renderer->SetPauseWhenNotVisible(false);
    c.renderer->BecameInvisible();
    c.renderer->BecameVisible();
    EXPECT_EQ(c.cloth->GetPauseCount(), 0) << "the flag off leaves the cloth alone";
}

TEST_F(ClothRendererTest, WithoutAClothNothingIsDrawn)
{
    // A game object always gets its cloth with the renderer: a renderer on none stands for the case.
    auto* renderer = static_cast<ClothRenderer*>(ProduceObject<ClothRenderer>(kMemDefault, kCreateObjectDefault));
    renderer->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
    ChannelBindings channels;
    channels.BindChannel(kShaderChannelVertex, 1);
    renderer->Render(0, channels);
    renderer->BecameInvisible();
    EXPECT_EQ(BufferOf(*renderer).draws, 0);
    EXPECT_FALSE(renderer->IsPausingCloth());
    EXPECT_EQ(renderer->GetTransformInfo().worldAABB.GetExtent(), Vector3f(0, 0, 0));
    DeleteObjectWithLabel(renderer);
}

TEST_F(ClothRendererTest, TheStoredFieldsRoundTripByteForByte)
{
    using namespace RecordTransferTest;
    const Bytes bytes = Layout()
                            .I32(0).I32(0)
                            .U8(1).U8(1).U8(1).U8(255)
                            .F32(1).F32(1).F32(0).F32(0)
                            .U32(0)
                            .U32(0)
                            .I32(0).I32(0)
                            .U8(0).Align()
                            .I32(0).I32(0)
                            .U8(0)
                            .bytes;
    auto* renderer = static_cast<ClothRenderer*>(ProduceObject<ClothRenderer>(kMemDefault, kCreateObjectDefault));
    EXPECT_TRUE(renderer->GetPauseWhenNotVisible()) << "on by default";
    ASSERT_EQ(Read(bytes, *renderer), bytes.size());
    EXPECT_FALSE(renderer->GetPauseWhenNotVisible());
    EXPECT_EQ(Write(*renderer), bytes);
    renderer->Reset();
    EXPECT_TRUE(renderer->GetPauseWhenNotVisible());
    DeleteObjectWithLabel(renderer);
}
