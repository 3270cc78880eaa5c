/*
 * Checks how a text component turns its settings into a mesh, using the box font, whose round
 * numbers let the expected results be worked out by hand. A helper builds an object with a
 * transform, a renderer and the text; the tests then read the mesh back or count the layouts left
 * in the generator cache. That cache is shared by all the tests, so those that count entries or
 * hold a layout clear it themselves. The remaining tests cover the stored record, byte for byte,
 * and the direct mesh fill against the public mesh setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Common/TransferTestSupport.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/SerializeMathTypes.h"

namespace
{
// Plain pointers for the test's convenience: the struct frees nothing, so a test that wants the
// object gone destroys gameObject itself.
struct TextObject
{
    GameObject* gameObject;
    TextMesh* text;
    MeshRenderer* renderer;
};

// The text goes in last, so that the layout it causes already sees the font, anchor and alignment.
// The character size is a bare field write with no setter behind it, so it too has to come before
// the calls that build the mesh.
TextObject MakeText(Font* font, const std::string& value, int anchor, int alignment)
{
    StartObjectModelForTests();
    GameObject& gameObject = CreateGameObjectWithComponents("Text", "Transform", "MeshRenderer", "TextMesh", nullptr);
    auto* text = static_cast<TextMesh*>(GetComponentExact(gameObject, kClassTextMesh));
    text->m_CharacterSize = 10.0f; // with m_PixelScale 0.1: one unit a pixel
    text->SetFont(font->GetInstanceID());
    text->SetAnchor(int16_t(anchor));
    text->SetAlignment(int16_t(alignment));
    text->SetText(value);
    return {&gameObject, text, static_cast<MeshRenderer*>(GetComponentExact(gameObject, kClassMeshRenderer))};
}

// The extent is half the size: a block with centre (15, -20) and extent (15, 20) has its minimum
// at (0, -40) and its maximum at (30, 0).
Vector3f Min(const Mesh& mesh) { return mesh.m_LocalAABB.GetCenter() - mesh.m_LocalAABB.GetExtent(); }
Vector3f Max(const Mesh& mesh) { return mesh.m_LocalAABB.GetCenter() + mesh.m_LocalAABB.GetExtent(); }
} // namespace

TEST(TextMesh, AnchorsPlaceTheTextBlockAtTheOrigin)
{
    Font* font = TextTest::MakeBoxFont();
    // Two lines, 30 wide, 40 tall.
    TextObject upperLeft = MakeText(font, "ABC\nA", 0, 0);
    Mesh* mesh = upperLeft.text->GetMesh();
    // The renderer must draw the very mesh that the text fills, so the two are compared by
    // instance ID and not by content.
    EXPECT_EQ(mesh->GetInstanceID(), upperLeft.renderer->GetSharedMesh().GetInstanceID());
    // Anchor 0 hangs the block right and down from the origin. Three advances of 10 give the width
    // of 30, and two line spacings of 20 give the height of 40.
    EXPECT_NEAR(0.0f, Min(*mesh).x, 1e-4f);
    EXPECT_NEAR(0.0f, Max(*mesh).y, 1e-4f);
    EXPECT_NEAR(-40.0f, Min(*mesh).y, 1e-4f);
    EXPECT_NEAR(30.0f, Max(*mesh).x, 1e-4f);
    // Lines run toward -y: the second line's quad is below the first's.
    std::vector<Vector3f> vertices(MeshGetVertexCount(*mesh));
    MeshGetVertices(*mesh, vertices.data());
    // Each character has four vertices and the line break takes a quad too, so A, B, C and the
    // break are quads 0 to 3 and the second line's A starts at vertex 16.
    EXPECT_LT(vertices[4 * 4].y, vertices[0].y);
    // Each quad carries its glyph's texture rectangle and the colour.
    std::vector<Vector2f> uvs(MeshGetVertexCount(*mesh));
    MeshGetUv(*mesh, 0, uvs.data());
    // The font gives every glyph the rectangle from 0 to 0.1. Vertex 1 lies on its right edge and
    // vertex 0 on its top edge, hence 0.1 in u and in v.
    EXPECT_FLOAT_EQ(0.1f, uvs[1].x);
    EXPECT_FLOAT_EQ(0.1f, uvs[0].y);

    TextObject lowerRight = MakeText(font, "ABC\nA", 8, 2);
    Mesh* right = lowerRight.text->GetMesh();
    // Anchor 8 is the opposite corner: the same 30 by 40 block now ends at x = 0 and stands on y =
    // 0.
    EXPECT_NEAR(0.0f, Max(*right).x, 1e-4f);
    EXPECT_NEAR(0.0f, Min(*right).y, 1e-4f);
    EXPECT_NEAR(-30.0f, Min(*right).x, 1e-4f);
    EXPECT_NEAR(40.0f, Max(*right).y, 1e-4f);
}

TEST(TextMesh, SettersRebuildOnlyOnChange)
{
    Font* font = TextTest::MakeBoxFont();
    TextObject object = MakeText(font, "AB", 0, 0);
    // Drops the layouts made while the object was set up, so that the counts below come from the
    // setters under test alone.
    ClearTextGeneratorCache();
    object.text->SetText("AB");
    EXPECT_EQ(0u, TextGeneratorCacheCount());
    object.text->SetText("ABC");
    EXPECT_EQ(1u, TextGeneratorCacheCount());
    // Channels are clamped and then rounded: 1.2 becomes 255, -0.3 becomes 0, 0.5 is 127.5 and
    // goes up to 128, and NaN ends as 0.
    object.text->SetColor(ColorRGBAfToColorRGBA32(ColorRGBAf(1.2f, -0.3f, 0.5f, std::nanf(""))));
    EXPECT_EQ(ColorRGBA32(255, 0, 128, 0), object.text->m_Color);
    // The same text in another colour adds a second entry, so the colour is part of what tells
    // cached layouts apart.
    EXPECT_EQ(2u, TextGeneratorCacheCount());
    ClearTextGeneratorCache();
}

TEST(TextMesh, Version3ReadsAndWritesItsFields)
{
    StartObjectModelForTests();
    RecordTransferTest::Layout stored;
    stored.I32(0).I32(0); // m_GameObject
    // Anchor and alignment are 16-bit fields side by side, written here as one word: 4 in the low
    // half and 2 in the high half make 0x00020004. The single byte is the rich text flag, padded
    // so that the next field starts aligned.
    stored.String("Hi").F32(0.5f).F32(2.0f).F32(1.5f).U32(4 | 2u << 16).F32(8.0f).I32(24).I32(1).U8(0).Align();
    stored.I32(0).I32(0); // m_Font
    stored.U32(ColorRGBA32(1, 2, 3, 4).GetUInt32());
    auto* text = TextTest::Make<TextMesh>(kClassTextMesh);
    // Read returns the number of bytes it used; matching the full size shows that no field was
    // skipped or read twice.
    EXPECT_EQ(stored.bytes.size(), RecordTransferTest::Read(stored.bytes, *text));
    EXPECT_EQ("Hi", text->m_Text);
    EXPECT_EQ(4, text->m_Anchor);
    EXPECT_EQ(2, text->m_Alignment);
    EXPECT_EQ(24, text->m_FontSize);
    EXPECT_FALSE(text->m_RichText);
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), text->m_Color);
    // Writing back also covers the fields not checked one by one above, as well as the padding.
    EXPECT_EQ(stored.bytes, RecordTransferTest::Write(*text));
}

// The text's mesh written straight from its layout is the mesh the public setters make of the same
// vertices, colours, UVs, submeshes and bounds: a rich text (two materials, colours) under a matrix
// that scales, flips and moves.
TEST(TextMesh, AFilledMeshEqualsTheMeshTheSettersMake)
{
    ClearTextGeneratorCache();
    Font* font = TextTest::MakeBoxFont();
    TextObject object = MakeText(font, "", 0, 0);
    const std::string rich = "<color=#00ff0080>AB</color> C\n<material=1>VA</material> D";
    // The layout belongs to the cache, so the test never deletes it and clears the cache only
    // after its last use.
    TextGenerator* layout = TextGeneratorCache(TextTest::Text(rich), font, 0, 1, 0, 4, 1, true, false, ColorRGBA32(10, 20, 30, 40), 0, 0);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Halves x, flips and quarters y, then moves: the point (10, -20, 0) lands on (8, -2.5, 1.25).
    matrix.Get(0, 0) = 0.5f;
    matrix.Get(1, 1) = -0.25f;
    matrix.Get(0, 3) = 3.0f;
    matrix.Get(1, 3) = -7.5f;
    matrix.Get(2, 3) = 1.25f;
    Mesh* filled = object.text->GetMesh();
    TextGeneratorFillMesh(*filled, *layout, matrix);

    const uint32_t count = uint32_t(layout->vertices.size());
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs;
    for (const TextVertex& v : layout->vertices)
    {
        positions.push_back(matrix.MultiplyPoint3(v.position));
        colors.push_back(v.color);
        uvs.push_back(v.uv);
    }
    Mesh* set = TextTest::Make<Mesh>(kClassMesh);
    MeshSetVertices(*set, positions.data(), count);
    MeshSetColors32(*set, colors.data(), count);
    MeshSetUv(*set, 0, uvs.data(), count);
    MeshSetSubMeshCount(*set, uint32_t(layout->submeshIndices.size()));
    for (size_t s = 0; s < layout->submeshIndices.size(); ++s)
        MeshSetIndicesChecked(*set, layout->submeshIndices[s].data(), uint32_t(layout->submeshIndices[s].size()), uint32_t(s),
                              kPrimitiveTriangles, kMeshIndices16Bit);
    // The box is an input here, taken over from the filled mesh; the submesh boxes are compared at
    // the end.
    MeshSetBounds(*set, filled->m_LocalAABB);

    // Fatal, because the last loop indexes two submeshes. The vertex count below is fatal too,
    // since the read-back arrays are sized by it.
    ASSERT_EQ(2u, MeshGetSubMeshCount(*filled));
    EXPECT_EQ(MeshGetChannelMask(*set), MeshGetChannelMask(*filled));
    EXPECT_EQ(set->m_ColorsInDeviceOrder, filled->m_ColorsInDeviceOrder);
    ASSERT_EQ(count, MeshGetVertexCount(*filled));
    std::vector<Vector3f> gotPositions(count);
    std::vector<ColorRGBA32> gotColors(count);
    std::vector<Vector2f> gotUvs(count);
    MeshGetVertices(*filled, gotPositions.data());
    MeshGetColors32(*filled, gotColors.data());
    MeshGetUv(*filled, 0, gotUvs.data());
    for (uint32_t i = 0; i < count; ++i)
    {
        // Compares bits rather than values, so even 0 against -0 would fail: both ways must do the
        // same arithmetic.
        EXPECT_EQ(0, std::memcmp(&positions[i], &gotPositions[i], sizeof(Vector3f))) << i;
        EXPECT_EQ(colors[i], gotColors[i]) << i;
        EXPECT_EQ(0, std::memcmp(&uvs[i], &gotUvs[i], sizeof(Vector2f))) << i;
    }
    EXPECT_EQ(std::vector<uint8_t>(set->m_IndexBuffer.begin(), set->m_IndexBuffer.end()),
              std::vector<uint8_t>(filled->m_IndexBuffer.begin(), filled->m_IndexBuffer.end()));
    for (uint32_t s = 0; s < 2; ++s)
    {
        EXPECT_EQ(set->m_SubMeshes[s].firstVertex, filled->m_SubMeshes[s].firstVertex) << s;
        EXPECT_EQ(set->m_SubMeshes[s].vertexCount, filled->m_SubMeshes[s].vertexCount) << s;
        EXPECT_EQ(set->m_SubMeshes[s].localAABB.GetCenter(), filled->m_SubMeshes[s].localAABB.GetCenter()) << s;
        EXPECT_EQ(set->m_SubMeshes[s].localAABB.GetExtent(), filled->m_SubMeshes[s].localAABB.GetExtent()) << s;
    }
    DestroyObjectNow(set);
    DestroyObjectNow(object.gameObject);
    ClearTextGeneratorCache();
}
