// Saved material properties: the stored layout of the three maps and its type tree, the first of two
// equal names winning on read, the defaults a shader adds, what reaches a run-time sheet (declared
// names only, colours made linear in linear space) and copies of missing entries.
#include "Runtime/Shaders/VezerPropertySheet.h"

#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace RecordTransferTest;

namespace
{
// Returns the bytes just as the transfer emits them, so a test can compare them with a layout
// built by hand. End is called before the contents are taken.
Bytes WriteSheet(VezerPropertySheet& sheet)
{
    MemorySink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, 0);
    transfer.Transfer(sheet, "m_SavedProperties");
    transfer.End();
    return sink.Contents();
}

// Reads from a private copy, because the block table takes non-const pointers while the caller's
// bytes are const. The whole copy forms a single block. The result is what End reports; the tests
// compare it with the number of bytes given, so a reader that stops early or skips a field fails
// even when the values look right.
size_t ReadSheet(const Bytes& bytes, VezerPropertySheet& sheet)
{
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size() + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), 0);
    transfer.Transfer(sheet, "m_SavedProperties");
    return transfer.End();
}

// A shader's defaults: _MainTex (placed by its matrix), _Color declared a colour, a float _Shininess.
std::unique_ptr<PropertySheet> MakeDefaults(bool withFloat = true)
{
    auto sheet = std::make_unique<PropertySheet>();
    const float white[4] = {1, 1, 1, 1};
    sheet->SetVector(FastPropertyName("_Color"), white);
    // This mark is what makes the value go linear when it is assigned in linear space. The last
    // part of the colour test sets the same vector without it and gets the value back unconverted.
    sheet->AddColorProperty(FastPropertyName("_Color"));
    if (withFloat)
        sheet->SetFloat(FastPropertyName("_Shininess"), 0.7f);
    auto env = std::make_unique<TexEnv>("", "white", 2, 0);
    // Adding the environment also gives the sheet a _MainTex_ST vector, which later tests look up
    // to check the placement.
    sheet->AddTexEnv(FastPropertyName("_MainTex"), std::move(env), nullptr);
    return sheet;
}

// The active colour space is shared state, so it is put back on scope exit. That also covers an
// ASSERT that leaves the test early, which would otherwise leave linear space on for the tests
// after it. The old value is taken in the initialiser list, before the body sets the new one.
struct ColorSpaceScope
{
    explicit ColorSpaceScope(int space) : saved(GetActiveColorSpace()) { SetActiveColorSpace(space); }
    ~ColorSpaceScope() { SetActiveColorSpace(saved); }
    int saved;
};
} // namespace

TEST(VezerPropertySheet, StoresTheThreeMapsByNameAndReadsThemBack)
{
    StartObjectModelForTests();
    VezerPropertySheet sheet;
    // The getters add an entry when the name is absent and return a reference to it, so writing
    // through the reference fills the map.
    VezerTexEnv& tex = sheet.GetTexEnv(FastPropertyName("_MainTex"));
    tex.m_Scale = Vector2f(2, 3);
    tex.m_Offset = Vector2f(0.5f, 0.25f);
    sheet.GetFloat(FastPropertyName("_Cutoff")) = 0.5f;
    sheet.GetColor(FastPropertyName("_Color")) = ColorRGBAf(1, 0.5f, 0, 0.25f);

    // The maps follow each other as texture environments, floats, colours, each with its count
    // first and then name and value. The texture reference takes two integers, both 0 as no
    // texture is set, followed by scale and offset.
    Layout expected;
    expected.U32(1).String("_MainTex").I32(0).I32(0).F32(2).F32(3).F32(0.5f).F32(0.25f);
    expected.U32(1).String("_Cutoff").F32(0.5f);
    expected.U32(1).String("_Color").F32(1).F32(0.5f).F32(0).F32(0.25f);
    const Bytes written = WriteSheet(sheet);
    EXPECT_EQ(expected.bytes, written);

    VezerPropertySheet read;
    EXPECT_EQ(written.size(), ReadSheet(written, read));
    // An ASSERT, since the next lines dereference begin(), which an empty map does not allow.
    ASSERT_EQ(1u, read.m_TexEnvs.size());
    EXPECT_EQ(3.0f, read.m_TexEnvs.begin()->second.m_Scale.y);
    EXPECT_EQ(0.25f, read.m_TexEnvs.begin()->second.m_Offset.y);
    // The index operator adds a zero entry for a missing name, so a lost value shows up as a
    // failed comparison.
    EXPECT_EQ(0.5f, read.m_Floats[FastPropertyName("_Cutoff")]);
    EXPECT_EQ(ColorRGBAf(1, 0.5f, 0, 0.25f), read.m_Colors[FastPropertyName("_Color")]);
}

TEST(VezerPropertySheet, TheFirstOfTwoEqualNamesInAFileWins)
{
    StartObjectModelForTests();
    Layout file;
    // Two zero counts stand for the empty texture and float maps. The stream carries no map names,
    // so they must be there for the colours to be found in third place.
    file.U32(0);
    file.U32(0);
    file.U32(2).String("_Color").F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).String("_Color").F32(1).F32(1).F32(1).F32(1);
    VezerPropertySheet read;
    read.GetFloat(FastPropertyName("_Stale")) = 1; // reading empties each map first
    // The full size is consumed: the value of the second _Color is still read from the stream,
    // although it is then dropped.
    EXPECT_EQ(file.bytes.size(), ReadSheet(file.bytes, read));
    EXPECT_TRUE(read.m_Floats.empty());
    ASSERT_EQ(1u, read.m_Colors.size());
    EXPECT_EQ(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f), read.m_Colors.begin()->second);

    // A count larger than the bytes left reads nothing and does not run past the end.
    Layout truncated;
    // The file is just these four bytes: a count of a million with no entry behind it.
    truncated.U32(1000000);
    VezerPropertySheet none;
    // Made before the read, so that the error logged during it is caught.
    ConsoleOutput console;
    ReadSheet(truncated.bytes, none);
    EXPECT_TRUE(none.m_TexEnvs.empty());
    EXPECT_TRUE(console.Contains("Position out of bounds!"));
}

TEST(VezerPropertySheet, TypeTreeNamesEveryNodeWithThePlacementFlag)
{
    StartObjectModelForTests();
    VezerPropertySheet sheet;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &sheet, sizeof(sheet));
    transfer.Transfer(sheet, "m_SavedProperties");
    std::string text;
    Describe(tree, 0, text);
    // Indentation is depth; the columns are type, name, byte size and flags. A size of -1 marks
    // nodes whose length depends on a count or a string. Fixed sizes add up: VezerTexEnv has 24,
    // from 8 for the texture reference and 8 each for scale and offset. 0x200000 stands on the
    // scale, the offset and their x and y, and on no other node.
    const std::string expected =
        "VezerPropertySheet m_SavedProperties -1 0x8000 v2\n"
        "  map m_TexEnvs -1 0x8000\n"
        "    Array Array -1 0x8000\n"
        "      SInt32 size 4 0x0\n"
        "      pair data -1 0x8000\n"
        "        FastPropertyName first -1 0x8000\n"
        "          string name -1 0xc000\n"
        "            Array Array -1 0x4001\n"
        "              SInt32 size 4 0x1\n"
        "              char data 1 0x1\n"
        "        VezerTexEnv second 24 0x0\n"
        "          PPtr<Texture> m_Texture 8 0x0\n"
        "            SInt32 m_FileID 4 0x1\n"
        "            SInt32 m_PathID 4 0x1\n"
        "          Vector2f m_Scale 8 0x200000\n"
        "            float x 4 0x200000\n"
        "            float y 4 0x200000\n"
        "          Vector2f m_Offset 8 0x200000\n"
        "            float x 4 0x200000\n"
        "            float y 4 0x200000\n"
        "  map m_Floats -1 0x8000\n"
        "    Array Array -1 0x8000\n"
        "      SInt32 size 4 0x0\n"
        "      pair data -1 0x8000\n"
        "        FastPropertyName first -1 0x8000\n"
        "          string name -1 0xc000\n"
        "            Array Array -1 0x4001\n"
        "              SInt32 size 4 0x1\n"
        "              char data 1 0x1\n"
        "        float second 4 0x0\n"
        "  map m_Colors -1 0x8000\n"
        "    Array Array -1 0x8000\n"
        "      SInt32 size 4 0x0\n"
        "      pair data -1 0x8000\n"
        "        FastPropertyName first -1 0x8000\n"
        "          string name -1 0xc000\n"
        "            Array Array -1 0x4001\n"
        "              SInt32 size 4 0x1\n"
        "              char data 1 0x1\n"
        "        ColorRGBA second 16 0x0\n"
        "          float r 4 0x0\n"
        "          float g 4 0x0\n"
        "          float b 4 0x0\n"
        "          float a 4 0x0\n";
    // The whole text is compared at once, so adding, renaming or reordering a stored field means
    // changing the expected tree too.
    EXPECT_EQ(expected, text);
}

TEST(VezerPropertySheet, ShaderDefaultsAreAddedWithoutTheirCompanionsAndNeverOverwrite)
{
    StartObjectModelForTests();
    auto defaults = MakeDefaults();
    // Shows that the defaults do hold a companion vector. Without it, the later check that one
    // colour was saved would prove nothing.
    ASSERT_NE(nullptr, defaults->FindOwnVector(FastPropertyName("_MainTex_ST")));

    VezerPropertySheet saved;
    // Set before the merge and different from the default of 0.7, so an overwrite would be seen.
    saved.GetFloat(FastPropertyName("_Shininess")) = 0.2f;
    saved.AddNewShaderscriptProps(*defaults);
    ASSERT_EQ(1u, saved.m_TexEnvs.size());
    const VezerTexEnv& tex = saved.m_TexEnvs.at(FastPropertyName("_MainTex"));
    EXPECT_EQ(1.0f, tex.m_Scale.x);
    EXPECT_EQ(1.0f, tex.m_Scale.y);
    EXPECT_EQ(0.0f, tex.m_Offset.x);
    // The saved entry takes the placement from the defaults but has no texture reference.
    EXPECT_EQ(0, tex.m_Texture.GetInstanceID());
    ASSERT_EQ(1u, saved.m_Colors.size()); // no "_MainTex_ST" nor "_MainTex_TexelSize"
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), saved.m_Colors.at(FastPropertyName("_Color")));
    EXPECT_EQ(0.2f, saved.m_Floats.at(FastPropertyName("_Shininess")));

    // A default environment placed by a literal matrix saves that scale and translation.
    PropertySheet placed;
    auto env = std::make_unique<TexEnv>();
    // Elements 0 and 5 are the scale (2, 4), elements 12 and 13 the translation (0.5, 0.25).
    const float matrix[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 1};
    env->SetMatrix(matrix);
    placed.AddTexEnv(FastPropertyName("_Detail"), std::move(env), nullptr);
    saved.AddNewShaderscriptProps(placed);
    const VezerTexEnv& detail = saved.m_TexEnvs.at(FastPropertyName("_Detail"));
    EXPECT_EQ(Vector2f(2, 4).y, detail.m_Scale.y);
    EXPECT_EQ(2.0f, detail.m_Scale.x);
    EXPECT_EQ(0.5f, detail.m_Offset.x);
    EXPECT_EQ(0.25f, detail.m_Offset.y);
}

TEST(VezerPropertySheet, OnlyDeclaredValuesReachTheSheetAndColoursGoLinearInLinearSpace)
{
    StartObjectModelForTests();
    VezerPropertySheet saved;
    saved.GetColor(FastPropertyName("_Color")) = ColorRGBAf(1, 0.5f, 0, 0.25f);
    saved.GetFloat(FastPropertyName("_Shininess")) = 0.3f;
    saved.GetFloat(FastPropertyName("_NotDeclared")) = 9;
    VezerTexEnv& tex = saved.GetTexEnv(FastPropertyName("_MainTex"));
    tex.m_Scale = Vector2f(2, 2);
    tex.m_Offset = Vector2f(0.5f, 0);
    tex.m_Texture.SetInstanceID(123456); // resolves to nothing: no texture, the placement still applies

    // 0.21404 is 0.5 through the sRGB curve: ((0.5 + 0.055) / 1.055) ^ 2.4. The red 1 and blue 0
    // map to themselves, so those are compared exactly in both spaces.
    const struct
    {
        int space;
        float green;
    } cases[] = {{kGammaColorSpace, 0.5f}, {kLinearColorSpace, 0.21404f}};
    for (const auto& c : cases)
    {
        ColorSpaceScope scope(c.space);
        // A new sheet for each pass, so no value from the previous colour space can satisfy the
        // checks.
        auto sheet = MakeDefaults();
        saved.AssignDefinedPropertiesTo(*sheet);
        float color[4];
        sheet->GetVector(FastPropertyName("_Color"), color);
        EXPECT_EQ(1.0f, color[0]) << c.space;
        EXPECT_NEAR(c.green, color[1], 1e-4f) << c.space;
        EXPECT_EQ(0.0f, color[2]) << c.space;
        EXPECT_EQ(0.25f, color[3]) << c.space; // alpha never converted
        float shininess = 0;
        sheet->GetFloat(FastPropertyName("_Shininess"), shininess);
        EXPECT_EQ(0.3f, shininess);
        EXPECT_FALSE(sheet->HasProperty(FastPropertyName("_NotDeclared")));
        const float* st = sheet->FindOwnVector(FastPropertyName("_MainTex_ST"));
        ASSERT_NE(nullptr, st);
        // The vector holds the scale in its first two elements and the offset in the last two,
        // hence 2 at index 0 and 0.5 at index 2.
        EXPECT_EQ(2.0f, st[0]);
        EXPECT_EQ(0.5f, st[2]);
        EXPECT_EQ(0u, sheet->GetTexEnv(FastPropertyName("_MainTex"))->GetTexture());
    }
    // The saved colour itself stays as given.
    EXPECT_EQ(ColorRGBAf(1, 0.5f, 0, 0.25f), saved.m_Colors.at(FastPropertyName("_Color")));

    // A vector the sheet does not declare a colour is never converted.
    ColorSpaceScope linear(kLinearColorSpace);
    PropertySheet plain;
    // Starting from zeros proves that the 0.5 read below came from the assignment.
    const float zero[4] = {};
    plain.SetVector(FastPropertyName("_Color"), zero);
    saved.AssignDefinedPropertiesTo(plain);
    float value[4];
    plain.GetVector(FastPropertyName("_Color"), value);
    EXPECT_EQ(0.5f, value[1]);
}

TEST(VezerPropertySheet, ASecondShaderKeepsSavedValuesOfTheFirst)
{
    StartObjectModelForTests();
    VezerPropertySheet saved;
    saved.AddNewShaderscriptProps(*MakeDefaults(true));
    saved.GetFloat(FastPropertyName("_Shininess")) = 0.1f;
    auto second = MakeDefaults(false);
    saved.AddNewShaderscriptProps(*second);
    // The second shader has no _Shininess, yet the saved entry stays, so going back to the first
    // shader finds the value 0.1 again.
    EXPECT_EQ(0.1f, saved.m_Floats.at(FastPropertyName("_Shininess")));
    saved.AssignDefinedPropertiesTo(*second);
    EXPECT_FALSE(second->HasProperty(FastPropertyName("_Shininess")));

    VezerPropertySheet other;
    // This name exists on both sides with different values, 0.1 and 0.9; the other three entries
    // are missing from the saved sheet, one for each map.
    other.GetFloat(FastPropertyName("_Shininess")) = 0.9f;
    other.GetFloat(FastPropertyName("_Extra")) = 2;
    other.GetColor(FastPropertyName("_Tint")) = ColorRGBAf(0, 1, 0, 1);
    other.GetTexEnv(FastPropertyName("_BumpMap")).m_Scale = Vector2f(3, 3);
    saved.CopyMissingFrom(other);
    EXPECT_EQ(0.1f, saved.m_Floats.at(FastPropertyName("_Shininess")));
    EXPECT_EQ(2.0f, saved.m_Floats.at(FastPropertyName("_Extra")));
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), saved.m_Colors.at(FastPropertyName("_Tint")));
    EXPECT_EQ(3.0f, saved.m_TexEnvs.at(FastPropertyName("_BumpMap")).m_Scale.x);
}
