/*
 * Feeds hand-built bytes to a mesh renderer and a mesh filter, then writes each object back and
 * expects the same bytes, so reading and writing must agree on order, size and padding. The type
 * tree is searched as well, because matching bytes say nothing about field names or types.
 */
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/RendererTestSupport.h"

using namespace RendererTest;
using namespace RecordTransferTest;

namespace
{
class RendererSerializeTest : public RendererFixture
{
protected:
    // Component part, the flags and lightmap index, the tiling offset, two material slots, two
    // subset indices, the batch root, the light-probe flag with its padding and the anchor.
    static Bytes Fixture()
    {
        // The four U8 values fill one 32-bit word, so the floats after them need no Align(), while
        // the lone flag byte near the end does.
        return Layout()
            .I32(0).I32(0)
            .U8(1).U8(0).U8(1).U8(3)
            .F32(0.5f).F32(0.25f).F32(0.125f).F32(2.0f)
            .U32(2).I32(0).I32(0).I32(0).I32(0)
            .U32(2).U32(4).U32(5)
            .I32(0).I32(0)
            .U8(1).Align()
            .I32(0).I32(0)
            .bytes;
    }
};
} // namespace

TEST_F(RendererSerializeTest, TheStoredFieldsRoundTripByteForByte)
{
    auto* renderer = static_cast<MeshRenderer*>(ProduceObject<MeshRenderer>(kMemDefault, kCreateObjectDefault));
    const Bytes bytes = Fixture();
    ASSERT_EQ(Read(bytes, *renderer), bytes.size());
    EXPECT_TRUE(renderer->GetEnabled());
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_TRUE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetLightmapIndex(), 3);
    EXPECT_EQ(renderer->GetLightmapTilingOffset()[3], 2.0f);
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(renderer->GetSubsetIndices(), (std::vector<uint32_t>{4, 5}));
    EXPECT_TRUE(renderer->GetUseLightProbes());
    EXPECT_EQ(Write(*renderer), bytes);

    const std::string tree = DescribeTypeTree(*renderer, sizeof(MeshRenderer));
    EXPECT_NE(tree.find("PPtr<Material>"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Vector4f m_LightmapTilingOffset"), std::string::npos) << tree;
    // The object is in neither of the fixture's lists, so TearDown would not destroy it.
    DeleteObjectWithLabel(renderer);
}

TEST_F(RendererSerializeTest, AMeshFilterStoresItsMeshPointer)
{
    auto* filter = static_cast<MeshFilter*>(ProduceObject<MeshFilter>(kMemDefault, kCreateObjectDefault));
    // The first pair is the component part, as in Fixture(), and the second is the mesh pointer.
    const Bytes bytes = Layout().I32(0).I32(0).I32(0).I32(0).bytes;
    ASSERT_EQ(Read(bytes, *filter), bytes.size());
    EXPECT_EQ(Write(*filter), bytes);
    const std::string tree = DescribeTypeTree(*filter, sizeof(MeshFilter));
    EXPECT_NE(tree.find("PPtr<Mesh> m_Mesh"), std::string::npos) << tree;
    DeleteObjectWithLabel(filter);
}
