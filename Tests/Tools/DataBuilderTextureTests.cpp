// The data builder's image import: a PNG or JPEG file becomes a Texture2D in every stored format
// the blitter writes, with or without its mip chain; bad files, formats and fields are build
// errors that write nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Relative image names in a description are looked up here: "Missing.png" is reported below with
// this folder in front of it.
const std::string kDemoFolder = std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo";

class DataBuilderTextureTest : public DataBuilderFolderTest
{
protected:
    DataBuilderTextureTest() : DataBuilderFolderTest("databuilder_texture_") {}

    // GoogleTest runs this once before the suite's first test, so the tests share one initialized
    // engine.
    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    // One level whose assets are the given objects.
    bool Build(const std::string& assets)
    {
        // Some tests build several times on one fixture. Without this reset, errors and file names
        // from an earlier build would still be there when a later one is checked.
        m_Result = DataBuildResult();
        // The text is pasted in unescaped, so it must be valid JSON. A single object becomes
        // levels[0].assets[0], the path the expected errors start with.
        const std::string description = R"({ "levels": [ { "assets": [ )" + assets + " ] } ] }";
        return BuildDataFolder(description, m_Folder, m_Result, kDemoFolder);
    }

    // A small folder, its default resource file found where the player finds it.
    bool BuildDefaultResources()
    {
        if (!Build(R"({ "class": "Material", "id": "m", "name": "Lit", "fields": { "m_Shader": "#builtin:Internal-Clear.shader" } })"))
            return false;
        InitPersistentManager(2);
        // Files are looked up by bare name, so each name the build reports is mapped to its place
        // in the test's folder. This must follow a successful build, which fills the list.
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        // The lookup name has a "library/" prefix that the file on disk lacks, so this mapping is
        // written out by hand.
        GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
        return true;
    }

    // The first Texture2D of the level's shared assets.
    Texture2D* LoadTexture()
    {
        // Call this only after Build has succeeded, because the mappings come from its result. A
        // null return means that the shared assets could not be opened, that they list no texture,
        // or that the object did not load as one.
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        SerializedFile* file = GetPersistentManager().GetStreamByName("sharedassets0.assets");
        if (file == nullptr)
            return nullptr;
        // The table gives ids local to this file. FindLoadedObjectId turns the file name and local
        // id into the id that DereferencePPtr takes.
        for (const ObjectTableEntry& entry : file->GetObjectTable())
            if (entry.classId == kClassTexture2D)
                return dynamic_cast<Texture2D*>(
                    DereferencePPtr(GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", entry.pathId)));
        return nullptr;
    }

    DataBuildResult m_Result;
};

// Both arguments are JSON objects given as text, not plain names: the image is written like {
// "file": "Tiles.png" }, and the fields default to an empty object.
std::string TextureAsset(const std::string& image, const std::string& fields = "{}")
{
    return R"({ "class": "Texture2D", "id": "t", "name": "Imported", "image": )" + image + R"(, "fields": )" + fields + " }";
}
} // namespace

TEST_F(DataBuilderTextureTest, ImportsTheDemoPNGIntoEveryBlitterFormat)
{
    std::string bytes;
    // The string serves as a plain byte buffer. Its size is passed on to the decoder, so zero
    // bytes inside the PNG do not cut it short.
    ASSERT_TRUE(ReadTextFile(bytes, kDemoFolder + "/Tiles.png"));
    ImageBuffer decoded;
    ASSERT_TRUE(DecodePNGIntoImage(decoded, bytes.data(), bytes.size()));

    for (int format : {1, 2, 3, 4, 5, 7, 13, 37})
    {
        SCOPED_TRACE(format);
        ASSERT_TRUE(Build(TextureAsset(R"({ "file": "Tiles.png", "format": )" + std::to_string(format) + R"(, "mipmaps": true })",
                                       R"({ "m_IsReadable": false, "m_TextureSettings": { "m_FilterMode": 0 } })")))
            << testing::PrintToString(m_Result.errors);
        Texture2D* texture = LoadTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->GetName(), "Imported");
        EXPECT_EQ(texture->GetTextureFormat(), format);
        EXPECT_EQ(texture->GetDataWidth(), 16);
        // A 16-pixel side halves through 16, 8, 4, 2 and 1, which makes five levels.
        EXPECT_EQ(texture->CountTextureMipmaps(), 5);
        EXPECT_FALSE(texture->IsReadable());
        EXPECT_EQ(texture->GetSettings().m_FilterMode, 0);
        // Level 0 is the file converted by the blitter; the last level is the chain's 1 x 1.
        ImageBuffer expected(16, 16, format);
        ASSERT_TRUE(CopyImageConverted(expected.Image(), decoded.Image(), 0));
        // The raw bytes are read next, so a missing CPU copy has to end the test here. The copy is
        // expected even though m_IsReadable was built as false.
        ASSERT_TRUE(texture->HasCPUCopy());
        // The length is that of one 16 x 16 image, so only level 0, at the start of the data, is
        // compared.
        EXPECT_EQ(0, std::memcmp(texture->GetRawImageData(), expected.Pixels(), expected.ImageBytes()));
        ImageReference last;
        // Levels count from 0, so index 4 is the last of the five.
        ASSERT_TRUE(texture->GetTextureImage(last, 0, 4));
        EXPECT_EQ(last.width, 1);
        // GoogleTest calls these only around the whole test body, so the loop repeats them to part
        // one format's build from the next. The closing SetUp leaves the fixture ready for the
        // JPEG build and for the framework's own TearDown. The texture pointer must not be used
        // past this point.
        TearDown();
        SetUp();
    }

    // A JPEG, without mips.
    const std::string jpeg = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/jpeg_decode/rgb_16x8";
    // The corpus file has no extension, so the import cannot depend on one to recognise a JPEG.
    ASSERT_TRUE(Build(TextureAsset(R"({ "file": ")" + jpeg + R"(", "format": 3, "mipmaps": false })")))
        << testing::PrintToString(m_Result.errors);
    Texture2D* texture = LoadTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetDataHeight(), 8);
    EXPECT_EQ(texture->CountTextureMipmaps(), 1);
    // One level of 16 x 8 pixels at three bytes each is 384 bytes, with no room for row padding or
    // further levels.
    EXPECT_EQ(texture->GetCompleteImageSize(), 16 * 8 * 3);
}

TEST_F(DataBuilderTextureTest, BadImagesFormatsAndFieldsAreBuildErrors)
{
    // The name extends the folder's own, so the file lies beside the output folder and not in it.
    // The test therefore deletes it itself at the end.
    const std::string notAnImage = m_Folder + "_not_an_image.png";
    ASSERT_TRUE(WriteBytesToFile("not an image at all", 19, notAnImage));
    struct Case
    {
        std::string assets;
        // Only the start of the message; the builder may add more text after it.
        std::string error;
    };
    const Case cases[] = {
        {TextureAsset(R"({ "file": ")" + notAnImage + R"(" })"), "levels[0].assets[0].image.file: '" + notAnImage + "' is not a PNG or JPEG image"},
        {TextureAsset(R"({ "file": "Missing.png" })"), "levels[0].assets[0].image.file: '" + kDemoFolder + "/Missing.png' could not be read"},
        {TextureAsset(R"({ "file": "Tiles.png", "format": 10 })"), "levels[0].assets[0].image.format: 10 is not a format images are stored in"},
        {TextureAsset(R"({ "file": "Tiles.png", "format": 6 })"), "levels[0].assets[0].image.format: 6 is not a format"},
        {TextureAsset(R"({ "file": "Tiles.png", "mipmaps": 1 })"), "levels[0].assets[0].image.mipmaps: expected true or false"},
        {TextureAsset(R"({ "file": "Tiles.png", "size": 4 })"), "levels[0].assets[0].image.size: not a key of an image"},
        {TextureAsset(R"({ "format": 4 })"), "levels[0].assets[0].image.file: expected the path of a PNG or JPEG file"},
        {TextureAsset(R"({ "file": "Tiles.png" })", R"({ "m_Width": 32 })"), "levels[0].assets[0].fields.m_Width: the image decides this field"},
        {R"({ "class": "TextAsset", "image": { "file": "Tiles.png" } })", "levels[0].assets[0].image: only a Texture2D takes an image"},
    };
    // The checks inside are EXPECTs, so a failing case neither hides the later ones nor skips the
    // deletion after the loop.
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Build(c.assets)) << c.assets;
        bool found = false;
        // This is a starts-with test, and an error shorter than the expected text does not match.
        // One matching error is enough, whatever others are reported.
        for (const std::string& error : m_Result.errors)
            found = found || error.compare(0, c.error.size(), c.error) == 0;
        EXPECT_TRUE(found) << "expected: " << c.error << "\ngot: " << testing::PrintToString(m_Result.errors);
        EXPECT_TRUE(m_Result.files.empty());
        EXPECT_FALSE(IsDirectory(m_Folder) && IsRegularFile(m_Folder + "/sharedassets0.assets"));
    }
    DeletePathRecursively(notAnImage);
}

// "Soft.psd" of the default resources is the image its script draws: white, 64 x 64 with mipmaps,
// clamped, opaque at the centre, clear on the outermost ring, its alpha falling away from the centre.
TEST_F(DataBuilderTextureTest, TheDefaultResourcesHoldTheSoftFalloffItsScriptDraws)
{
    ASSERT_TRUE(BuildDefaultResources()) << testing::PrintToString(m_Result.errors);
    auto* soft = dynamic_cast<Texture2D*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("library/vezer default resources", 10001)));
    ASSERT_NE(nullptr, soft);
    EXPECT_STREQ("Soft", soft->GetName());
    EXPECT_EQ(64, soft->GetDataWidth());
    EXPECT_EQ(64, soft->GetDataHeight());
    EXPECT_EQ(kTexFormatRGBA32, soft->GetTextureFormat());
    EXPECT_TRUE(soft->HasMipMap());
    EXPECT_EQ(kTexWrapClamp, soft->GetSettings().m_WrapMode);
    // Room for level 0 alone, stored row by row: pixel (10, 20) is at index 20 * 64 + 10 = 1290.
    std::vector<ColorRGBA32> pixels(64 * 64);
    ASSERT_TRUE(GetPixels32(*soft, 0, pixels.data()));
    const auto at = [&](int x, int y) { return pixels[size_t(y * 64 + x)]; };
    // The colour must be white even where alpha is 0. The ASSERT stops at the first bad pixel
    // instead of reporting up to 4096 of them.
    for (const ColorRGBA32& p : pixels)
        ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
    // With an even size the centre falls between pixels 31 and 32, so no pixel sits exactly on it,
    // and 254 is accepted as well as 255.
    EXPECT_GE(at(31, 31).a, 254);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(0, at(i, 0).a);
        EXPECT_EQ(0, at(0, i).a);
        EXPECT_EQ(0, at(i, 63).a);
        EXPECT_EQ(0, at(63, i).a);
    }
    EXPECT_EQ(at(31, 31).a, at(32, 32).a);
    // The walk starts at 33 because pixels 31 and 32 are equally far from the centre and may be
    // equal. It stops at 62 because the ring at 63 is already known to be 0, and its neighbour may
    // have reached 0 too.
    for (int x = 33; x < 63; ++x)
        EXPECT_LT(at(x, 31).a, at(x - 1, 31).a) << x;
    // Mirroring through the centre maps x to 63 - x and y to 63 - y, so (10, 20) lands on (53,
    // 43), at the same distance.
    EXPECT_EQ(at(10, 20).a, at(53, 43).a) << "round about the centre";
}

// The GUI skin's images are rows of the default resources under their names (the hovered slider
// thumb's misspelt one included): each a clamped RGBA32 texture without mipmaps, named after its
// file, of its drawn size, opaque at its centre and clear in its rounded corners.
TEST_F(DataBuilderTextureTest, TheDefaultResourcesHoldTheSkinImagesTheirScriptDraws)
{
    struct Image
    {
        int32_t localID;
        const char* name;
        int width, height;
    };
    // The ids run from 11001 to 11026 without a gap. Names are compared exactly, spaces included.
    const Image kImages[] = {
        {11001, "box", 32, 32},
        {11002, "button active", 32, 32},
        {11003, "button hover", 32, 32},
        {11004, "button on hover", 32, 32},
        {11005, "button on", 32, 32},
        {11006, "button", 32, 32},
        {11007, "horizontal scrollbar thumb", 32, 15},
        {11008, "horizontal scrollbar", 32, 15},
        {11009, "horizontalslider", 32, 12},
        {11010, "slider thumb active", 12, 16},
        {11011, "slider thumb", 12, 16},
        {11012, "slidert humb hover", 12, 16},
        {11013, "toggle active", 16, 16},
        {11014, "toggle hover", 16, 16},
        {11015, "toggle on hover", 16, 16},
        {11016, "toggle on", 16, 16},
        {11017, "toggle on active", 16, 16},
        {11018, "toggle", 16, 16},
        {11019, "vertical scrollbar thumb", 15, 32},
        {11020, "vertical scrollbar", 15, 32},
        {11021, "verticalslider", 12, 32},
        {11022, "window on", 64, 64},
        {11023, "window", 64, 64},
        {11024, "textfield", 32, 32},
        {11025, "textfield on", 32, 32},
        {11026, "textfield hover", 32, 32},
    };
    ASSERT_TRUE(BuildDefaultResources()) << testing::PrintToString(m_Result.errors);
    for (const Image& image : kImages)
    {
        // Names the image in any failure below, since every row goes through the same checks.
        SCOPED_TRACE(image.name);
        auto* texture =
            dynamic_cast<Texture2D*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("library/vezer default resources", image.localID)));
        ASSERT_NE(nullptr, texture);
        EXPECT_STREQ(image.name, texture->GetName());
        EXPECT_EQ(image.width, texture->GetDataWidth());
        EXPECT_EQ(image.height, texture->GetDataHeight());
        EXPECT_EQ(kTexFormatRGBA32, texture->GetTextureFormat());
        EXPECT_FALSE(texture->HasMipMap());
        EXPECT_EQ(kTexWrapClamp, texture->GetSettings().m_WrapMode);
        std::vector<ColorRGBA32> pixels(size_t(image.width * image.height));
        ASSERT_TRUE(GetPixels32(*texture, 0, pixels.data()));
        // Rows are as long as the width, which matters for images that are not square: in a 32 x
        // 15 image the last pixel is 14 * 32 + 31 = 479 of 480.
        const auto at = [&](int x, int y) { return pixels[size_t(y * image.width + x)]; };
        // The bound is well under 255, so a partly see-through middle passes. For a 32 x 15 image
        // the pixel tested is (16, 7).
        EXPECT_GT(at(image.width / 2, image.height / 2).a, 150);
        // Two opposite corners stand for all four.
        EXPECT_EQ(0, at(0, 0).a);
        EXPECT_EQ(0, at(image.width - 1, image.height - 1).a);
    }
}
