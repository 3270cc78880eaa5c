// Texture2D on the real OpenGL ES 2.0 device (headless surface, point sampling): the demo data's
// imported PNG read on a loading thread, queued, uploaded by the main thread, drawn and read back
// exactly; a frame-buffer read encoded as PNG decodes to the same pixels; and every texture format
// uploaded through Texture2D, sampled and read back, against the blitter, the driver's own
// decoders, ours, or failing cleanly.
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int kSide = GLES20TestSurface::kSize;

class Texture2DGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        GLES20DeviceTest::TearDown();
    }

    Texture2D* Make(int width, int height, int format)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->GetSettings().m_FilterMode = kTexFilterNearest;
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
        m_Made.push_back(texture->GetInstanceID());
        EXPECT_TRUE(texture->InitTexture(width, height, format, 0));
        return texture;
    }

    // The texture drawn over the whole surface, read back as RGBA bytes, bottom row first.
    std::vector<uint8_t> DrawAndRead(const Texture2D& texture)
    {
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture.GetTextureID())));
        EXPECT_NE(name, 0u);
        SampleTexture(name, 0, 0, kSide, kSide);
        std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::vector<int> m_Made;
};

// Channels further apart than the tolerance, with the first described.
int CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance, std::string& first)
{
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance && count++ == 0)
            first = "pixel " + std::to_string(i / 4) + " channel " + std::to_string(i % 4) + ": " + std::to_string(a[i]) +
                    " vs " + std::to_string(b[i]);
    return count;
}

std::vector<uint8_t> ToRGBA32(const ImageReference& image)
{
    ImageBuffer rgba(image.width, image.height, kTexFormatRGBA32);
    EXPECT_TRUE(CopyImageConverted(rgba.Image(), image, 0));
    return std::vector<uint8_t>(rgba.Pixels(), rgba.Pixels() + rgba.ImageBytes());
}
} // namespace

TEST_F(Texture2DGLES20Test, DemoTextureLoadedOnTheLoadingThreadIsUploadedByTheMainThreadAndDrawsExactly)
{
    // The demo data folder the build makes (the tests run in the build folder).
    InitPersistentManager(2);
    GetPersistentManager().SetPathRemap("sharedassets0.assets", "Demo/Data/sharedassets0.assets");
    SerializedFile* file = GetPersistentManager().GetStreamByName("sharedassets0.assets");
    ASSERT_NE(file, nullptr) << "the demo data folder is missing";
    int32_t pathId = 0;
    for (const ObjectTableEntry& entry : file->GetObjectTable())
        if (entry.classId == kClassTexture2D)
            pathId = entry.pathId;
    ASSERT_NE(pathId, 0);
    const int32_t instanceID = GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", pathId);

    std::thread loader([&] { GetPersistentManager().LoadObjectsThreaded(&instanceID, 1, nullptr); });
    loader.join();
    EXPECT_EQ(CountQueuedTextureUploads(), 1u);
    UploadQueuedTextures();
    EXPECT_EQ(CountQueuedTextureUploads(), 0u);
    auto* texture = dynamic_cast<Texture2D*>(GetPersistentManager().IntegrateObject(instanceID));
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Ground Tiles");
    EXPECT_TRUE(texture->IsUploaded());
    ASSERT_EQ(texture->GetDataWidth(), kSide);

    std::string png;
    ASSERT_TRUE(ReadTextFile(png, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo/Tiles.png"));
    ImageBuffer decoded;
    ASSERT_TRUE(DecodePNGIntoImage(decoded, png.data(), png.size()));
    const std::vector<uint8_t> expected = ToRGBA32(decoded.Image());
    const std::vector<uint8_t> drawn = DrawAndRead(*texture);
    std::string first;
    EXPECT_EQ(CountDifferences(drawn, expected, 0, first), 0) << first;

    // The frame buffer read into a texture and encoded decodes to the same pixels.
    Texture2D* target = Make(kSide, kSide, kTexFormatARGB32);
    {
        ConsoleOutput quiet; // not inside a frame: the read warns and goes on
        ASSERT_TRUE(ReadPixelsFromFrameBuffer(*target, 0, 0, 0, kSide, kSide, 0, 0, false, false));
    }
    dynamic_array<uint8_t> encoded;
    ASSERT_TRUE(Texture2DEncodeToPNG(*target, encoded));
    ImageBuffer again;
    ASSERT_TRUE(DecodePNGIntoImage(again, encoded.data(), encoded.size()));
    EXPECT_EQ(CountDifferences(ToRGBA32(again.Image()), expected, 0, first), 0) << first;

    DestroyObjectNow(texture);
    PersistentManager::Destroy();
}

TEST_F(Texture2DGLES20Test, EveryFormatUploadsSamplesAndReadsBack)
{
    std::mt19937 random(2024);
    auto randomBytes = [&](size_t n) {
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        return bytes;
    };
    // Uncompressed formats: exactly the blitter's RGBA32 of the same bytes, except the 16-bit ones,
    // which the driver widens by rounding (the blitter keeps the top bits) and whose 4444 layouts
    // the device's table both sends as GL's RGBA 4444.
    for (int format : {1, 2, 3, 4, 5, 7, 13, 37})
    {
        SCOPED_TRACE(format);
        Texture2D* texture = Make(kSide, kSide, format);
        const std::vector<uint8_t> bytes = randomBytes(size_t(texture->GetCompleteImageSize()));
        std::memcpy(texture->GetRawImageData(), bytes.data(), bytes.size());
        texture->UploadTexture(false);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        ImageReference level;
        ASSERT_TRUE(texture->GetTextureImage(level, 0, 0));
        std::vector<uint8_t> expected = ToRGBA32(level);
        if (format == kTexFormatAlpha8) // GL's alpha textures sample black
            for (size_t i = 0; i < expected.size(); i += 4)
                expected[i] = expected[i + 1] = expected[i + 2] = 0;
        if (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444 || format == kTexFormatRGB565)
            for (size_t i = 0; i < expected.size(); i += 4)
            {
                const unsigned v = unsigned(bytes[i / 2]) | unsigned(bytes[i / 2 + 1]) << 8;
                const unsigned r = format == kTexFormatRGB565 ? (((v >> 11) & 31) * 255 + 15) / 31 : ((v >> 12) & 15) * 17;
                const unsigned g = format == kTexFormatRGB565 ? (((v >> 5) & 63) * 255 + 31) / 63 : ((v >> 8) & 15) * 17;
                const unsigned b = format == kTexFormatRGB565 ? ((v & 31) * 255 + 15) / 31 : ((v >> 4) & 15) * 17;
                const unsigned a = format == kTexFormatRGB565 ? 255 : (v & 15) * 17;
                expected[i] = uint8_t(r), expected[i + 1] = uint8_t(g), expected[i + 2] = uint8_t(b), expected[i + 3] = uint8_t(a);
            }
        std::string first;
        const int tolerance = format == kTexFormatRGB565 ? 1 : 0;
        EXPECT_EQ(CountDifferences(DrawAndRead(*texture), expected, tolerance, first), 0) << first;
    }

    // Block formats: the driver's decode where it has the format (DXT up to two interpolation
    // steps from ours, ETC1 exact), our decoder otherwise (ETC2 everywhere, DXT on capabilities
    // that lack it), hand-made PVRTC blocks.
    struct Block
    {
        int format;
        bool driver; // the capabilities keep the driver's format
        int tolerance;
    };
    const Block blocks[] = {
        {kTexFormatDXT1, true, 8},     {kTexFormatDXT3, true, 8},      {kTexFormatDXT5, true, 8},
        {kTexFormatDXT1, false, 0},    {kTexFormatDXT5, false, 0},     {kTexFormatETC_RGB4, true, 0},
        {kTexFormatETC2_RGB, true, 0}, {kTexFormatETC2_RGBA1, true, 0}, {kTexFormatETC2_RGBA8, true, 0},
    };
    for (const Block& b : blocks)
    {
        SCOPED_TRACE(testing::Message() << b.format << (b.driver ? " driver" : " software"));
        const bool had = GetGraphicsCaps().supportsTextureFormat[b.format];
        if (b.format == kTexFormatETC_RGB4 && !had)
            continue;
        GetGraphicsCaps().supportsTextureFormat[b.format] = had && b.driver;
        Texture2D* texture = Make(kSide, kSide, b.format);
        std::vector<uint8_t> bytes = randomBytes(size_t(texture->GetCompleteImageSize()));
        if (b.format == kTexFormatETC_RGB4)
            for (size_t at = 0; at < bytes.size(); at += 8)
                bytes[at + 3] &= uint8_t(~2); // individual mode: differential colours may leave 0..31
        std::memcpy(texture->GetRawImageData(), bytes.data(), bytes.size());
        {
            ConsoleOutput quiet; // the software path warns
            texture->UploadTexture(false);
        }
        GetGraphicsCaps().supportsTextureFormat[b.format] = had;
        std::vector<uint8_t> ours(size_t(kSide) * kSide * 4);
        ASSERT_TRUE(DecompressTextureBlocks(b.format, kSide, kSide, bytes.data(), bytes.size(), kSide, kSide,
                                            reinterpret_cast<uint32_t*>(ours.data())));
        std::string first;
        EXPECT_EQ(CountDifferences(DrawAndRead(*texture), ours, b.tolerance, first), 0) << first;
    }

    // PVRTC: every block solid opaque red (colours A and B red, any modulation).
    const uint32_t red = 0x80000000u | 31u << 26 | 0x8000u | 31u << 10;
    for (int format : {kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4})
    {
        SCOPED_TRACE(format);
        Texture2D* texture = Make(kSide, kSide, format);
        uint8_t* data = texture->GetRawImageData();
        for (int at = 0; at + 8 <= texture->GetCompleteImageSize(); at += 8)
        {
            const uint32_t modulation = uint32_t(random());
            std::memcpy(data + at, &modulation, 4);
            std::memcpy(data + at + 4, &red, 4);
        }
        {
            ConsoleOutput quiet;
            texture->UploadTexture(false);
        }
        const std::vector<uint8_t> drawn = DrawAndRead(*texture);
        for (size_t i = 0; i < drawn.size(); i += 4)
            ASSERT_EQ(PackRGBA(drawn[i], drawn[i + 1], drawn[i + 2], drawn[i + 3]), PackRGBA(255, 0, 0, 255)) << i / 4;
    }

    // Formats nothing decodes or converts: an error, and no texture on the device.
    for (int format : {int(kTexFormatATC_RGB4), int(kTexFormatATC_RGBA8), 38, 41, 44, int(kTexFormatARGBFloat)})
    {
        SCOPED_TRACE(format);
        Texture2D* texture = Make(kSide, kSide, format);
        std::memset(texture->GetRawImageData(), 0x5A, size_t(texture->GetCompleteImageSize()));
        ConsoleOutput output;
        texture->UploadTexture(false);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        // "No texture decoder for format", "Float blitting is not supported", "Texture data ends
        // before level 0" (no size rule for 38 to 44).
        EXPECT_NE(output.Text(), "");
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture->GetTextureID())));
        if (name != 0)
        {
            // A name may exist, but it holds no level: sampling it is incomplete (black).
            glBindTexture(GL_TEXTURE_2D, name);
            SampleTexture(name, 0, 0, kSide, kSide);
            uint8_t pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            EXPECT_EQ(PackRGBA(pixel[0], pixel[1], pixel[2], pixel[3]), PackRGBA(0, 0, 0, 255));
        }
    }
}
