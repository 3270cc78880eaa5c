// Volume textures: the creation checks (powers of two, formats, sides, and sizes past 32 bits
// computed in 64), whole-level pixel access, uploads only where the device takes volumes, and the
// stream form with the reads it refuses.
#include "Runtime/Graphics/Texture3D.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace RecordTransferTest;

namespace
{
// Keeps one row of integers for each volume upload, so a test can count uploads and compare a
// whole call at once. The row order is data size, width, height, depth, format, mip count, upload
// flags; the texture id and the data pointer are dropped.
class VolumeRecordingDevice : public FakeGfxDevice
{
public:
    void UploadTexture3D(TextureID, const uint8_t*, int64_t dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t uploadFlags) override
    {
        uploads.push_back({dataSize, width, height, depth, format, mipCount, int64_t(uploadFlags)});
    }
    std::vector<std::vector<int64_t>> uploads;
};

class Texture3DTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override { SetGfxDevice(&m_Device); }
    // Objects go first, while the fake device is still set. The capabilities are reset because a
    // test may switch volume support on, and the device pointer is cleared last since m_Device
    // dies with the fixture.
    void TearDown() override
    {
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        GetGraphicsCaps().Reset();
        SetGfxDevice(nullptr);
    }
    Texture3D* Make()
    {
        auto* texture = static_cast<Texture3D*>(CreateObjectOfClass(kClassTexture3D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->SetName("volume");
        m_Made.push_back(texture->GetInstanceID());
        return texture;
    }

    VolumeRecordingDevice m_Device;
    // Instance ids rather than pointers: an object that is already gone is simply not found in
    // TearDown.
    std::vector<int> m_Made;
};
} // namespace

TEST_F(Texture3DTest, CreateChecksSidesFormatsAndSizeInSixtyFourBits)
{
    Texture3D* texture = Make();
    struct Case
    {
        int w, h, d, format;
        const char* message;
    };
    // The rows also pin the order of the checks. The first has both a bad side and a compressed
    // format, and the side is what gets reported. A side of 0 counts as not a power of two. 2048
    // is a power of two, so only the range check can stop it. The last row has sides that are each
    // allowed, but 1024 * 1024 * 1024 * 4 bytes is 2^32, one more than 32 bits can hold.
    const Case refused[] = {
        {3, 4, 4, kTexFormatDXT1, "Texture3D has non-power of two size"},
        {4, 4, 0, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {4, 4, 4, kTexFormatDXT1, "Invalid texture foramt for Texture3D"},
        {2048, 1, 1, kTexFormatAlpha8, "Texture3D has out of range widht / height / depth"},
        {1024, 1024, 1024, kTexFormatRGBA32, "do not fit its 32-bit data size"},
    };
    for (const Case& c : refused)
    {
        ConsoleOutput output;
        EXPECT_FALSE(Texture3DCreate(*texture, c.w, c.h, c.d, c.format, false)) << c.message;
        EXPECT_TRUE(output.Contains(c.message)) << output.Text();
        // Holds only because this loop runs before the first successful creation on the shared
        // texture.
        EXPECT_EQ(texture->GetImageData(), nullptr);
    }
    EXPECT_EQ(Texture3D::ComputeVolumeSize(1024, 1024, 1024, kTexFormatRGBA32, false), uint64_t(1) << 32);
    // 1024 is accepted on each axis in turn, so the limit includes it.
    for (int side : {0, 1, 2})
    {
        const int sides[3] = {side == 0 ? 1024 : 1, side == 1 ? 1024 : 1, side == 2 ? 1024 : 1};
        EXPECT_TRUE(Texture3DCreate(*texture, sides[0], sides[1], sides[2], kTexFormatAlpha8, false));
    }
    ASSERT_TRUE(Texture3DCreate(*texture, 4, 4, 4, kTexFormatRGBA32, true));
    // 73 texels of 4 bytes give 292.
    EXPECT_EQ(texture->GetDataSize(), 292u); // 64 + 8 + 1 texels
    EXPECT_EQ(texture->CountMipmaps(), 3);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 0.25f);
}

TEST_F(Texture3DTest, LevelsReadAndWriteWholeAndUploadWhereVolumesExist)
{
    Texture3D* texture = Make();
    std::vector<ColorRGBAf> colors(64);
    {
        ConsoleOutput output;
        Texture3DSetPixels(*texture, 64, colors.data(), 0);
        EXPECT_FALSE(Texture3DGetPixels(*texture, colors.data(), 0));
        EXPECT_TRUE(output.Contains("Texture has no data"));
    }
    ASSERT_TRUE(Texture3DCreate(*texture, 4, 4, 4, kTexFormatRGBA32, true));
    // Texels run x first, then y, then z, with 16 to a slice. Red is x / 3, and green is 0 for
    // slices 0 and 1 (i < 32) and 1 for slices 2 and 3.
    for (int i = 0; i < 64; ++i)
        colors[size_t(i)] = ColorRGBAf(float(i % 4) / 3.0f, i < 32 ? 0.0f : 1.0f, 0.0f, 1.0f);
    Texture3DSetPixels(*texture, 64, colors.data(), 0);
    std::vector<ColorRGBAf> back(64);
    ASSERT_TRUE(Texture3DGetPixels(*texture, back.data(), 0));
    EXPECT_FLOAT_EQ(back[63].g, 1.0f);
    // Texel 1 has x = 1, so its red of 1/3 is stored in a byte as 85.
    EXPECT_FLOAT_EQ(back[1].r, 85.0f / 255.0f);
    // The rebuilt level 1 averages slice pairs: z 0..1 are green 0, z 2..3 green 1.
    Texture3DApply(*texture, true);
    // Level 1 is 2 x 2 x 2. Entry 0 lies in its first slice and entry 7 in its second.
    std::vector<ColorRGBAf> level1(8);
    ASSERT_TRUE(Texture3DGetPixels(*texture, level1.data(), 1));
    EXPECT_FLOAT_EQ(level1[0].g, 0.0f);
    EXPECT_FLOAT_EQ(level1[7].g, 1.0f);
    {
        ConsoleOutput output;
        // Levels 0 to 2 exist, so 3 is the first invalid one. Level 1 needs 8 colors, and the next
        // call offers 7.
        EXPECT_FALSE(Texture3DGetPixels(*texture, level1.data(), 3));
        Texture3DSetPixels(*texture, 7, colors.data(), 1);
        EXPECT_TRUE(output.Contains("Invalid mip level"));
        EXPECT_TRUE(output.Contains("Array size must be at least width*height"));
    }
    // Without volume support: nothing uploaded, nothing said.
    EXPECT_TRUE(m_Device.uploads.empty());
    GetGraphicsCaps().has3DTextures = true;
    texture->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0], (std::vector<int64_t>{292, 4, 4, 4, kTexFormatRGBA32, 3, 1}));
    EXPECT_TRUE(texture->IsUploaded());

    Texture3D* rgb565 = Make();
    // Creation accepts this format although pixel reads do not, so the refusal below comes from
    // the read.
    ASSERT_TRUE(Texture3DCreate(*rgb565, 2, 2, 2, kTexFormatRGB565, false));
    ConsoleOutput output;
    EXPECT_FALSE(Texture3DGetPixels(*rgb565, back.data(), 0));
    EXPECT_TRUE(output.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT"));
}

namespace
{
// Builds the serialized form by hand. The declared data size, the array's byte count and the bytes
// really written are separate arguments so that a case can make them disagree. Payload bytes count
// up from 0.
Layout VolumeStream(int w, int h, int d, uint32_t format, bool mips, uint32_t dataSize, uint32_t byteCount, size_t bytes)
{
    Layout layout;
    layout.String("volume").I32(w).I32(h).I32(d).U32(format).U8(mips).Align().U32(dataSize);
    layout.I32(1).I32(1).F32(0.0f).I32(0);
    layout.U32(byteCount);
    for (size_t i = 0; i < bytes; ++i)
        layout.U8(uint8_t(i));
    return layout.Align();
}
} // namespace

TEST_F(Texture3DTest, StreamLayoutRoundTripsAndReadsThatDisagreeAreRefused)
{
    Texture3D* texture = Make();
    const Bytes good = VolumeStream(2, 2, 2, kTexFormatRGBA32, false, 32, 32, 32).bytes;
    EXPECT_EQ(Read(good, *texture), good.size());
    ASSERT_NE(texture->GetImageData(), nullptr);
    // The last of the 32 bytes (8 texels of 4) holds its own index, so the payload arrived whole
    // and in order.
    EXPECT_EQ(texture->GetImageData()[31], 31);
    EXPECT_EQ(Write(*texture), good);
    const std::string tree = DescribeTypeTree(*texture, sizeof(Texture3D));
    EXPECT_NE(tree.find("  int m_Depth 4 0x10\n  UInt32 m_Format 4 0x10\n  bool m_MipMap 1 0x4010\n  UInt32 m_DataSize 4 0x10\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("  TypelessData image data -1 0x4000\n"), std::string::npos) << tree;
    struct Case
    {
        const char* what;
        Layout stream;
    };
    // Each row isolates one reason. In the first, both sizes agree on 16, but the sides need 32.
    // With mips, 2 x 2 x 2 needs 8 + 1 texels, 36 bytes, not 32. In the last, the true size of
    // 2^32 cut to 32 bits is 0, equal to the stored size, so only a 64-bit comparison notices.
    const Case refused[] = {
        {"a data size the sides do not imply", VolumeStream(2, 2, 2, kTexFormatRGBA32, false, 16, 16, 16)},
        {"a byte count other than the data size", VolumeStream(2, 2, 2, kTexFormatRGBA32, false, 32, 16, 16)},
        {"mips the data does not hold", VolumeStream(2, 2, 2, kTexFormatRGBA32, true, 32, 32, 32)},
        {"a compressed format", VolumeStream(4, 4, 4, kTexFormatDXT1, false, 32, 32, 32)},
        {"an invalid format", VolumeStream(2, 2, 2, 99, false, 32, 32, 32)},
        {"a side out of range", VolumeStream(2048, 1, 1, kTexFormatAlpha8, false, 2048, 2048, 2048)},
        {"a volume past 32 bits", VolumeStream(1024, 1024, 1024, kTexFormatRGBA32, false, 0, 0, 0)},
    };
    for (const Case& c : refused)
    {
        Texture3D* bad = Make();
        ConsoleOutput output;
        // A refused read still consumes the whole stream, so whatever follows it would stay in
        // step.
        EXPECT_EQ(Read(c.stream.bytes, *bad), c.stream.bytes.size()) << c.what;
        EXPECT_TRUE(output.Contains("Texture3D 'volume' is refused")) << c.what << ": " << output.Text();
        EXPECT_EQ(bad->GetImageData(), nullptr) << c.what;
        EXPECT_EQ(bad->GetDataSize(), 0u);
    }
}

TEST_F(Texture3DTest, AVolumeWithASideOfZeroHasNoPixels)
{
    // Unlike creation, reading lets a zero side through, and pixel access then succeeds without
    // touching anything.
    for (const Layout& stream : {VolumeStream(0, 4, 4, kTexFormatRGBA32, false, 0, 0, 0), VolumeStream(4, 4, 0, kTexFormatRGBA32, true, 0, 0, 0)})
    {
        Texture3D* texture = Make();
        ConsoleOutput output;
        EXPECT_EQ(Read(stream.bytes, *texture), stream.bytes.size());
        // 0.25 is a marker: a write into the block by the read would replace it.
        std::vector<ColorRGBAf> pixels(16, ColorRGBAf(0.25f, 0.25f, 0.25f, 0.25f));
        EXPECT_TRUE(Texture3DGetPixels(*texture, pixels.data(), 0));
        Texture3DSetPixels(*texture, 16, pixels.data(), 0);
        for (const ColorRGBAf& pixel : pixels)
            EXPECT_EQ(0.25f, pixel.r) << "nothing is read into the block";
        EXPECT_FALSE(output.Contains("Width and height must be positive")) << output.Text();
    }
}
