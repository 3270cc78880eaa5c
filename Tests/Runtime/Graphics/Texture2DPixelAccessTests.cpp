// Texture2D pixel access: reads per format (DXT through its decoder, formats without a decoder
// white or false), wrap and clamp, the bilinear sample without a half-texel offset, the rectangle
// checks and their messages (without int overflow), writes, the frame-buffer read's clipping and
// refusals, PNG encoding, resize and apply.
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/File.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Stands in for the frame buffer. It records each rectangle it is asked for and paints a known
// pattern, so a test can check both what the clipping passed on and where the rows ended up.
class ReadbackDevice : public FakeGfxDevice
{
public:
    // The members are filled by position, both in ReadbackImage and in the expected column of the
    // clipping test, so their order must match those braces.
    struct Read
    {
        int x, y, width, height, destX, destY;
    };
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override
    {
        reads.push_back({x, y, width, height, destX, destY});
        // Row r of the rectangle gets the value r + 1 in every byte.
        const int bpp = GetBytesPerPixel(image.format);
        // Rows are found through rowBytes and columns through the pixel size, so the pattern lands
        // at destX, destY and pixels outside the rectangle keep their old bytes.
        for (int r = 0; r < height; ++r)
            std::memset(image.pixels + size_t(destY + r) * image.rowBytes + size_t(destX) * bpp, r + 1, size_t(width) * bpp);
        // The device never refuses, so a false from ReadPixelsFromFrameBuffer in these tests comes
        // from its own checks.
        return true;
    }
    std::vector<Read> reads;
};

// Runs each test against a fresh ReadbackDevice. Textures come from Make, which remembers them for
// TearDown, so a test that stops at a failed ASSERT still leaves no texture behind.
class Texture2DPixelTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        // With full support, sides that are no power of two, such as 80 or 3, need no padded
        // device copy.
        GetGraphicsCaps().npotSupport = kNPOTFull;
    }
    void TearDown() override
    {
        // Instance IDs are kept instead of pointers: a texture that is already gone is simply not
        // found and is skipped. The loop runs first, while the fake device is still installed.
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        GetGraphicsCaps().Reset();
        // The device is a member of the fixture and dies with it, so the global pointer has to be
        // cleared before that.
        SetGfxDevice(nullptr);
    }
    // Returns a texture with its storage allocated and its pixels zeroed. Tests rely on the zeros
    // as the expected value of every byte they did not write, and on an all-zero DXT1 block
    // reading as opaque black.
    Texture2D* Make(int width, int height, int format, int flags = 0)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        // The messages checked in EncodeResizeCompressAndApply quote this name.
        texture->SetName("pixels");
        // Registered before InitTexture, so the texture is destroyed in TearDown even when that
        // call fails.
        m_Made.push_back(texture->GetInstanceID());
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags));
        if (texture->HasCPUCopy())
            std::memset(texture->GetRawImageData(), 0, size_t(texture->GetCompleteImageSize()));
        return texture;
    }

    ReadbackDevice m_Device;
    std::vector<int> m_Made;
};

// Compares with a tolerance of a few float steps, not bit for bit. A failure is reported on the
// lines below and not at the caller, which is why loops over cases add a SCOPED_TRACE.
void ExpectColor(const ColorRGBAf& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// Turns a byte channel into the float the pixel routines return, so k(255) is 1 and k(51) is 0.2.
constexpr float k(int b) { return float(b) / 255.0f; }
} // namespace

// Each readable format gets one known pixel, which is read back on two paths: singly as floats and
// as a whole block of bytes. DXT1 and the formats the pixel routines refuse follow.
TEST_F(Texture2DPixelTest, ReadsEachFormatAndFallsBackToWhite)
{
    // The stored bytes are in memory order and the colour beside them is what must be read. ARGB32
    // bytes 4, 1, 2, 3 therefore give red 1, green 2, blue 3 and alpha 4.
    struct Case
    {
        int format;
        std::vector<uint8_t> stored;
        ColorRGBA32 read;
    };
    const Case cases[] = {
        {kTexFormatAlpha8, {9}, {255, 255, 255, 9}},
        {kTexFormatRGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {kTexFormatRGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {kTexFormatARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {kTexFormatBGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        Texture2D* texture = Make(2, 2, c.format);
        // Pixel (1, 1) of a 2 x 2 image has index 1 * 2 + 1 = 3. For RGB24 that is byte 9, which
        // is right only because rows are stored without padding.
        std::memcpy(texture->GetRawImageData() + 3 * c.stored.size(), c.stored.data(), c.stored.size());
        const ColorRGBAf got = TextureGetPixel(*texture, 0, 1, 1);
        SCOPED_TRACE(c.format);
        ExpectColor(got, k(c.read.r), k(c.read.g), k(c.read.b), k(c.read.a));
        // GetPixels32 converts through the blitter, which leaves the colour of alpha-only pixels 0.
        std::vector<ColorRGBA32> all(4);
        ASSERT_TRUE(GetPixels32(*texture, 0, all.data()));
        // The two paths differ for Alpha8 on purpose: the stored 9 reads as white with alpha 9
        // through TextureGetPixel, but as black with alpha 9 here.
        const ColorRGBA32 blitted = c.format == kTexFormatAlpha8 ? ColorRGBA32(0, 0, 0, c.read.a) : c.read;
        EXPECT_EQ(all[3], blitted);
    }

    // DXT1: 8 x 4, two blocks; the second block is solid red (colour 0 = 0xF800, indices 0).
    Texture2D* dxt = Make(8, 4, kTexFormatDXT1);
    const uint8_t red[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    // A DXT1 block takes 8 bytes and covers 4 x 4 pixels, so offset 8 is the right-hand block,
    // columns 4 to 7. The left block stays zero.
    std::memcpy(dxt->GetRawImageData() + 8, red, 8);
    ExpectColor(TextureGetPixel(*dxt, 0, 5, 2), 1, 0, 0, 1);
    ExpectColor(TextureGetPixel(*dxt, 0, 1, 2), 0, 0, 0, 1);
    std::vector<ColorRGBAf> block(4);
    // The rectangle starts at column 3 and is two wide, so it straddles the block border: its
    // first pixel comes from the black block and its second from the red one.
    ASSERT_TRUE(GetPixelsFloat(*dxt, 3, 1, 2, 2, 0, block.data()));
    ExpectColor(block[0], 0, 0, 0, 1);
    ExpectColor(block[1], 1, 0, 0, 1);

    // Formats the pixel routines do not read: white and the message; blocks false. Formats without
    // a decoder also fail GetPixels32, leaving the output as it was.
    for (int format : {int(kTexFormatATC_RGB4), int(kTexFormatATC_RGBA8), 38, 44, int(kTexFormatETC_RGB4), int(kTexFormatPVRTC_RGB4)})
    {
        Texture2D* texture = Make(8, 8, format);
        // A new capture for each format, so a message logged for an earlier one cannot satisfy the
        // check.
        ConsoleOutput output;
        ExpectColor(TextureGetPixel(*texture, 0, 0, 0), 1, 1, 1, 1);
        ExpectColor(Texture2DGetPixelBilinear(*texture, 0, 0.5f, 0.5f), 1, 1, 1, 1);
        EXPECT_FALSE(GetPixelsFloat(*texture, 0, 0, 1, 1, 0, block.data()));
        // The sevens are a marker. If decoding fails, they must still be there afterwards.
        std::vector<ColorRGBA32> out(64, ColorRGBA32(7, 7, 7, 7));
        const bool decoded = GetPixels32(*texture, 0, out.data());
        EXPECT_TRUE(output.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT"));
        // Being refused by TextureGetPixel does not mean a format cannot be decoded. GetPixels32
        // goes through the decoder, so its result has to agree with CanDecompressTextureFormat for
        // every format in the list.
        EXPECT_EQ(decoded, CanDecompressTextureFormat(format)) << format;
        if (!decoded)
        {
            EXPECT_EQ(out[0], ColorRGBA32(7, 7, 7, 7));
        }
    }
}

TEST_F(Texture2DPixelTest, WrapClampBilinearAndImageIndex)
{
    Texture2D* texture = Make(4, 1, kTexFormatRGBA32);
    // Red is 10, 20, 30 and 40 from left to right, so the value read names the column it came
    // from.
    for (int x = 0; x < 4; ++x)
        texture->GetRawImageData()[x * 4] = uint8_t(10 * (x + 1));
    texture->GetSettings().m_WrapMode = kTexWrapRepeat;
    EXPECT_FLOAT_EQ(TextureGetPixel(*texture, 0, -1, 0).r, k(40));
    EXPECT_FLOAT_EQ(TextureGetPixel(*texture, 0, 9, -3).r, k(20));
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    // Clamp stops at the nearest edge: -1 reads column 0 and 9 reads column 3.
    EXPECT_FLOAT_EQ(TextureGetPixel(*texture, 0, -1, 0).r, k(10));
    EXPECT_FLOAT_EQ(TextureGetPixel(*texture, 0, 9, 0).r, k(40));

    // u = 0.5 on a 2 x 1 texture is exactly column 1: no half-texel offset.
    Texture2D* two = Make(2, 1, kTexFormatRGBA32);
    const uint8_t pixels[8] = {0, 0, 0, 255, 200, 100, 50, 255};
    std::memcpy(two->GetRawImageData(), pixels, 8);
    two->GetSettings().m_WrapMode = kTexWrapClamp;
    // The sample position is u times the width, 0.5 * 2 = 1, so column 1 has the full weight. With
    // a half-texel offset it would fall midway between the columns and give red 100.
    ExpectColor(Texture2DGetPixelBilinear(*two, 0, 0.5f, 0.0f), k(200), k(100), k(50), 1);
    // Here the position is 0.25 * 2 = 0.5, halfway between red 0 and red 200.
    EXPECT_NEAR(Texture2DGetPixelBilinear(*two, 0, 0.25f, 0.0f).r, k(100), 1e-6);

    ConsoleOutput output;
    // The texture has one image, so index 0 is the only valid one. Reads of another index return
    // white, and the write is dropped with a message.
    ExpectColor(TextureGetPixel(*texture, 1, 0, 0), 1, 1, 1, 1);
    TextureSetPixel(*texture, 2, 0, 0, ColorRGBAf(0, 0, 0, 0));
    ExpectColor(Texture2DGetPixelBilinear(*texture, 1, 0, 0), 1, 1, 1, 1);
    // Each routine puts its own name in the message, and none of the three texts contains another,
    // so each check proves one call.
    EXPECT_TRUE(output.Contains("GetPixel called on an undefined image (valid values are 0 - 0"));
    EXPECT_TRUE(output.Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
    EXPECT_TRUE(output.Contains("GetPixelBilinear called on an undefined image (valid values are 0 - 0"));
}

// A side of zero is a legal size, since Make expects InitTexture to succeed. The readers must then
// cope with a texture that has no image to point into.
TEST_F(Texture2DPixelTest, ATextureWithASideOfZeroHasNoPixels)
{
    struct Case
    {
        int width, height, format;
    };
    for (const Case& c : {Case{0, 4, kTexFormatRGBA32}, Case{4, 0, kTexFormatRGBA32}, Case{0, 0, kTexFormatAlpha8}, Case{0, 8, kTexFormatDXT5}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " format " + std::to_string(c.format));
        Texture2D* texture = Make(c.width, c.height, c.format, kTextureInitMipMaps);
        ImageReference image;
        EXPECT_FALSE(texture->GetTextureImage(image, 0, 0));
        ExpectColor(TextureGetPixel(*texture, 0, 0, 0), 1, 1, 1, 1);
        ExpectColor(Texture2DGetPixelBilinear(*texture, 0, 0.5f, 0.5f), 1, 1, 1, 1);
        std::vector<ColorRGBA32> pixels(64, ColorRGBA32(7, 7, 7, 7));
        // Unlike a format that cannot be decoded, an empty texture counts as success: there were
        // no pixels to read and the output is left alone.
        EXPECT_TRUE(GetPixels32(*texture, 0, pixels.data()));
        for (const ColorRGBA32& pixel : pixels)
            EXPECT_EQ(7, pixel.r) << "nothing is read into the block";
    }
}

// Covers the refusals of GetPixelsFloat and SetPixelsFloat, the exact numbers in the bounds
// messages, and that a refused call leaves the output block untouched.
TEST_F(Texture2DPixelTest, RectanglesAreCheckedWithoutOverflow)
{
    Texture2D* texture = Make(4, 4, kTexFormatRGBA32, kTextureInitMipMaps);
    std::vector<ColorRGBAf> out(16, ColorRGBAf(9, 9, 9, 9));
    struct Case
    {
        int x, y, w, h, mip;
        const char* message;
    };
    // In the third case x is negative too, yet the message is about y, so that bound is reported
    // first. 2147483646 + 10 would wrap to a negative int and pass a plain 32-bit comparison with
    // 4. Mip 1 is 2 x 2, hence 3 > 2. A 4 x 4 chain has levels 0 to 2, so 3 is invalid.
    const Case cases[] = {
        {0, 0, -1, 1, 0, "Width and height must be positive"},
        {-1, 0, 1, 1, 0, "Texture rectangle is out of bounds (-1 < 0)"},
        {-2, 2, 1, 3, 0, "Texture rectangle is out of bounds (2 + 3 > 4)"},
        {INT_MAX - 1, 0, 10, 1, 0, "Texture rectangle is out of bounds (2147483646 + 10 > 4)"},
        {0, INT_MAX, 1, INT_MAX, 0, "Texture rectangle is out of bounds (2147483647 + 2147483647 > 4)"},
        {0, 0, 3, 3, 1, "Texture rectangle is out of bounds (0 + 3 > 2)"},
        {0, 0, 1, 1, 3, "Invalid mip level"},
        {0, 0, 1, 1, -1, "Invalid mip level"},
    };
    for (const Case& c : cases)
    {
        ConsoleOutput output;
        EXPECT_FALSE(GetPixelsFloat(*texture, c.x, c.y, c.w, c.h, c.mip, out.data())) << c.message;
        EXPECT_TRUE(output.Contains(c.message)) << c.message << " / " << output.Text();
        EXPECT_EQ(out[0].r, 9.0f);
    }
    {
        ConsoleOutput output;
        // An empty rectangle succeeds silently and writes nothing, even though its height of 5
        // exceeds the texture's 4.
        EXPECT_TRUE(GetPixelsFloat(*texture, 0, 0, 0, 5, 0, out.data()));
        EXPECT_EQ(output.Text(), "");
        EXPECT_EQ(out[0].r, 9.0f);
    }

    // Writes: the order of the checks, then the pixels of the rectangle only.
    std::vector<ColorRGBAf> colors(4, ColorRGBAf(1, 0, 0, 1));
    Texture2D* bgra = Make(4, 4, kTexFormatBGRA32);
    Texture2D* dxt = Make(4, 4, kTexFormatDXT5);
    struct WriteCase
    {
        Texture2D* texture;
        int x, y, w, h, length;
        const char* message;
    };
    // The DXT5 row also has a negative width but gets the format message, so the format is checked
    // first. BGRA32 can be read but not written. In the fourth row, 2 * 3 = 6 colours are needed
    // and 4 are passed.
    const WriteCase writes[] = {
        {bgra, 0, 0, 2, 2, 4, "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"},
        {dxt, 0, 0, -1, 2, 4, "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"},
        {texture, 0, 0, -1, 2, 4, "Width and height must be positive"},
        {texture, 0, 0, 2, 3, 4, "Array size must be at least width*height"},
        {texture, INT_MAX, 0, 1, 1, 4, "Texture rectangle is out of bounds"},
        {texture, 3, 3, 2, 2, 4, "Texture rectangle is out of bounds"},
    };
    for (const WriteCase& c : writes)
    {
        ConsoleOutput output;
        EXPECT_FALSE(SetPixelsFloat(*c.texture, c.x, c.y, c.w, c.h, c.length, colors.data(), 0)) << c.message;
        EXPECT_TRUE(output.Contains(c.message)) << c.message << " / " << output.Text();
    }
    // The rectangle covers columns 1 and 2 of rows 2 and 3. The loop below looks at the red byte
    // of all 16 pixels, so a write outside the rectangle shows up as well.
    ASSERT_TRUE(SetPixelsFloat(*texture, 1, 2, 2, 2, 4, colors.data(), 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(texture->GetRawImageData()[(y * 4 + x) * 4], (x >= 1 && x <= 2 && y >= 2) ? 255 : 0) << x << "," << y;

    // SetPixels32 with one colour too few changes nothing and says nothing.
    std::vector<ColorRGBA32> colors32(15, ColorRGBA32(5, 5, 5, 5));
    ConsoleOutput output;
    // Level 0 needs 4 * 4 = 16 colours. The rectangle written above did not touch pixel 0, so its
    // red must still be 0.
    Texture2DSetPixels32(*texture, 0, colors32.data(), 15);
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(texture->GetRawImageData()[0], 0);
    colors32.push_back(ColorRGBA32(6, 6, 6, 6));
    Texture2DSetPixels32(*texture, 0, colors32.data(), 16);
    // Byte 60 is the red of pixel 15, the last one, which shows that the sixteenth colour was
    // used.
    EXPECT_EQ(texture->GetRawImageData()[60], 6);
}

TEST_F(Texture2DPixelTest, FloatPixelBlocksWriteEachFormatsRoundedBytesOnly)
{
    // 70-pixel rows (longer than one conversion chunk) of colours out of range, on rounding edges
    // and NaN, into a block of an 80 x 4 texture: its bytes in the format's order, the rest 0.
    constexpr int kWidth = 80, kX = 3, kY = 1, kW = 70, kH = 2;
    std::vector<ColorRGBAf> colors(kW * kH);
    // Red climbs from 0 to 1 over the 140 colours. Green is NaN for every fifth colour and
    // otherwise runs between 1.1 and 0.1. Blue sits halfway between two byte values, and alpha
    // runs from -0.25 to 1.25, so both ends need clamping.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = ColorRGBAf(float(i) / 139.0f, i % 5 == 0 ? std::nanf("") : 1.1f - float(i % 11) * 0.1f, (float(i % 256) + 0.5f) / 255.0f,
                               -0.25f + float(i % 7) * 0.25f);
    struct Case
    {
        int format;
        int order[4];  // the bytes of a pixel: 0 r, 1 g, 2 b, 3 a
        int bytes;
    };
    const Case cases[] = {
        {kTexFormatAlpha8, {3}, 1},
        {kTexFormatRGB24, {0, 1, 2}, 3},
        {kTexFormatRGBA32, {0, 1, 2, 3}, 4},
        {kTexFormatARGB32, {3, 0, 1, 2}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        Texture2D* texture = Make(kWidth, 4, c.format);
        ASSERT_TRUE(SetPixelsFloat(*texture, kX, kY, kW, kH, kW * kH, colors.data(), 0));
        const uint8_t* data = texture->GetRawImageData();
        // Every mismatch is counted, but only the first five are reported one by one. The
        // increment sits behind the &&, so it happens for wrong bytes only.
        size_t wrong = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const bool inside = x >= kX && x < kX + kW && y >= kY && y < kY + kH;
                // The expected bytes come from the conversion of a single colour. The test
                // therefore demands that the block write agrees with that function, whatever its
                // rounding, and that pixels outside the block stay 0.
                const ColorRGBA32 bytes = inside ? ColorRGBAfToColorRGBA32(colors[size_t(y - kY) * kW + size_t(x - kX)]) : ColorRGBA32(0, 0, 0, 0);
                const uint8_t channels[4] = {bytes.r, bytes.g, bytes.b, bytes.a};
                for (int b = 0; b < c.bytes; ++b)
                    if (data[(size_t(y) * kWidth + size_t(x)) * size_t(c.bytes) + size_t(b)] != channels[c.order[b]] && wrong++ < 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << " byte " << b;
            }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(Texture2DPixelTest, CompressedMipsDecodeExactlyTheirPixels)
{
    // 8 x 8 PVRTC 4 bpp with mips: level 2 is 2 x 2 and writes exactly 4 colours.
    Texture2D* texture = Make(8, 8, kTexFormatPVRTC_RGBA4, kTextureInitMipMaps);
    // The fifth colour is a guard behind the four the level has. A PVRTC block covers 4 x 4
    // pixels, so a decoder that wrote whole blocks would overwrite it.
    std::vector<ColorRGBA32> out(5, ColorRGBA32(1, 2, 3, 4));
    ASSERT_TRUE(GetPixels32(*texture, 2, out.data()));
    EXPECT_EQ(out[4], ColorRGBA32(1, 2, 3, 4));
    // Compressed pixels cannot be set.
    ConsoleOutput output;
    TextureSetPixel(*texture, 0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(output.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
}

TEST_F(Texture2DPixelTest, FrameBufferReadsClipAndRefuse)
{
    Texture2D* texture = Make(8, 8, kTexFormatARGB32, kTextureInitMipMaps);
    // Frame-buffer reads are accepted only between BeginFrame and EndFrame.
    m_Device.BeginFrame();
    struct Case
    {
        int x, y, w, h, destX, destY;
        bool read;
        ReadbackDevice::Read expected;
    };
    // A source starting at (-2, -1) loses two columns and one row, leaving 2 x 3, while its
    // destination does not move. At destination (6, 7) an 8 x 8 texture has room for 2 x 1. A
    // negative destination is refused and not clipped, and so is a rectangle of which nothing
    // remains, such as -5 + 4 columns.
    const Case cases[] = {
        {0, 0, 4, 4, 2, 2, true, {0, 0, 4, 4, 2, 2}},
        {-2, -1, 4, 4, 0, 0, true, {0, 0, 2, 3, 0, 0}},
        {0, 0, 16, 16, 6, 7, true, {0, 0, 2, 1, 6, 7}},
        {0, 0, 4, 4, -1, 0, false, {}},
        {0, 0, 4, 4, 0, -8, false, {}},
        {-5, 0, 4, 4, 0, 0, false, {}},
        {0, 0, 4, 4, 8, 0, false, {}},
        {0, 0, 0, 4, 0, 0, false, {}},
    };
    for (const Case& c : cases)
    {
        m_Device.reads.clear();
        ConsoleOutput output;
        EXPECT_EQ(ReadPixelsFromFrameBuffer(*texture, 0, c.x, c.y, c.w, c.h, c.destX, c.destY, false, false), c.read);
        // A refused read must not reach the device at all. The ASSERT also protects the access to
        // reads[0] below.
        ASSERT_EQ(m_Device.reads.size(), c.read ? 1u : 0u) << c.x << "," << c.destX;
        if (!c.read)
        {
            EXPECT_TRUE(output.Contains("ReadPixels:")) << output.Text();
            continue;
        }
        const ReadbackDevice::Read& r = m_Device.reads[0];
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_EQ(r.destX, c.expected.destX);
        EXPECT_EQ(r.destY, c.expected.destY);
    }
    // Flipped: the written rows reverse; with mips, the chain is rebuilt from the new level 0.
    ASSERT_TRUE(ReadPixelsFromFrameBuffer(*texture, 0, 0, 0, 8, 8, 0, 0, true, true));
    // The device paints rows 1 to 8, so after the flip the first stored row holds 8 and the last
    // one 1. A row is 8 pixels of 4 bytes, 32 bytes.
    EXPECT_EQ(texture->GetRawImageData()[0], 8);
    EXPECT_EQ(texture->GetRawImageData()[7 * 32], 1);
    // Level 3 of an 8 x 8 chain is the single last pixel. The mean of 1 to 8 is 4.5, and the range
    // 3 to 6 leaves room for rounding at each level.
    const uint8_t* lastMip = texture->GetRawImageData() + GetMipLevelOffset(8, 8, kTexFormatARGB32, 3);
    EXPECT_GE(lastMip[0], 3);
    EXPECT_LE(lastMip[0], 6);

    Texture2D* rgba = Make(4, 4, kTexFormatRGBA32);
    ConsoleOutput output;
    EXPECT_FALSE(ReadPixelsFromFrameBuffer(*rgba, 0, 0, 0, 4, 4, 0, 0, false, false));
    EXPECT_FALSE(ReadPixelsFromFrameBuffer(*texture, 1, 0, 0, 4, 4, 0, 0, false, false));
    m_Device.EndFrame();
    // The frame is over, so this read is expected to log. Only its message is checked, not its
    // result.
    ReadPixelsFromFrameBuffer(*texture, 0, 0, 0, 1, 1, 0, 0, false, false);
    EXPECT_TRUE(output.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
    EXPECT_TRUE(output.Contains("ReadPixels called on undefined image 1 (valid values are 0 - 0"));
    EXPECT_TRUE(output.Contains("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame."));
}

TEST_F(Texture2DPixelTest, EncodeResizeCompressAndApply)
{
    Texture2D* texture = Make(3, 2, kTexFormatRGBA32);
    // The bytes run from 0 to 230 with no two alike, alpha included, so a swapped channel, a
    // flipped row or a lost alpha would show in the comparison.
    for (int i = 0; i < 24; ++i)
        texture->GetRawImageData()[i] = uint8_t(i * 10);
    dynamic_array<uint8_t> png;
    ASSERT_TRUE(Texture2DEncodeToPNG(*texture, png));
    ImageBuffer decoded;
    ASSERT_TRUE(DecodePNGIntoImage(decoded, png.data(), png.size()));
    ASSERT_EQ(decoded.Width(), 3);
    ImageBuffer back(3, 2, kTexFormatRGBA32);
    // The decoder chooses its own pixel format, so the image is converted to RGBA32 before the
    // bytes are compared.
    ASSERT_TRUE(CopyImageConverted(back.Image(), decoded.Image(), 0));
    EXPECT_EQ(0, std::memcmp(back.Pixels(), texture->GetRawImageData(), 24));

    Texture2D* dxt = Make(4, 4, kTexFormatDXT1);
    {
        ConsoleOutput output;
        EXPECT_FALSE(Texture2DEncodeToPNG(*dxt, png));
        // Compressed is refused on either side: as the source of a PNG and as the target of a
        // resize.
        EXPECT_FALSE(ResizeTexture2D(*texture, 8, 8, kTexFormatDXT5, false));
        EXPECT_TRUE(output.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
        EXPECT_TRUE(output.Contains("Can't resize to a compressed texture format"));
    }
    ASSERT_TRUE(ResizeTexture2D(*texture, 16, 8, kTexFormatRGB24, true));
    EXPECT_EQ(texture->GetDataWidth(), 16);
    // The larger side decides the count: 16, 8, 4, 2 and 1 make five levels.
    EXPECT_EQ(texture->CountTextureMipmaps(), 5);

    // Applying in this mode uploads the pixels and then gives up the CPU copy, so from here on
    // they exist only on the device.
    Texture2DApply(*texture, true, true);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_TRUE(texture->IsRunTimeModified());
    EXPECT_FALSE(texture->HasCPUCopy());
    EXPECT_TRUE(texture->IsUploaded());
    // A run-time-modified texture survives an unforced unload.
    texture->UnloadFromGfxDevice(false);
    EXPECT_TRUE(texture->IsUploaded());

    ConsoleOutput output;
    EXPECT_FALSE(ResizeTexture2D(*texture, 4, 4, kTexFormatRGB24, false));
    Texture2DCompress(*texture, true);
    EXPECT_FALSE(CheckTextureReadable(*texture));
    // Setting the flag again does not bring the pixels back. The check still fails, now with the
    // message about missing data instead of the one about readability.
    texture->SetIsReadable(true);
    EXPECT_FALSE(CheckTextureReadable(*texture));
    EXPECT_TRUE(output.Contains("Texture is not readable."));
    EXPECT_TRUE(output.Contains("Texture 'pixels' is not readable, Compress will not work."));
    EXPECT_TRUE(output.Contains("Texture 'pixels' is not readable, the texture memory can not be accessed from scripts."));
    EXPECT_TRUE(output.Contains("Texture 'pixels' has no data"));
}

TEST_F(Texture2DPixelTest, ImageFilesLoadIntoTexturesOfTheirSize)
{
    std::string png;
    ASSERT_TRUE(ReadTextFile(png, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo/Tiles.png"));
    Texture2D* texture = Make(64, 64, kTexFormatARGB32, kTextureInitMipMaps);
    // The texture takes the size of the file, 16 instead of 64, but keeps its ARGB32 format and
    // its mip chain.
    ASSERT_TRUE(LoadImageIntoTexture(*texture, png.data(), png.size(), false, false));
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(texture->HasMipMap());
    // The file's first row (x * 16 + 8 red, 8 green) is the top, last stored, row.
    EXPECT_EQ(TextureGetPixel(*texture, 0, 2, 15).r, float(2 * 16 + 8) / 255.0f);
    EXPECT_EQ(TextureGetPixel(*texture, 0, 2, 15).g, 8.0f / 255.0f);

    std::string jpeg;
    ASSERT_TRUE(ReadTextFile(jpeg, std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/jpeg_decode/rgb_16x8"));
    // JPEG has no alpha, so the same texture changes from ARGB32 to RGB24.
    ASSERT_TRUE(LoadImageIntoTexture(*texture, jpeg.data(), jpeg.size(), false, true));
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetDataHeight(), 8);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_FALSE(texture->HasCPUCopy()); // uploaded, then made non-readable
    EXPECT_TRUE(texture->IsRunTimeModified());

    // Seven bytes decode as neither: the placeholder, and a failure.
    Texture2D* placeholder = Make(4, 4, kTexFormatRGBA32, kTextureInitMipMaps);
    ConsoleOutput output;
    // A failed load still changes the texture: it becomes an 8-pixel-wide RGB24 image without
    // mips, whatever it was before. Callers cannot count on their old pixels after a false.
    EXPECT_FALSE(LoadImageIntoTexture(*placeholder, "1234567", 7, false, false));
    EXPECT_TRUE(output.Contains("Image data is neither JPEG nor PNG"));
    EXPECT_EQ(placeholder->GetDataWidth(), 8);
    EXPECT_EQ(placeholder->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_FALSE(placeholder->HasMipMap());
    ExpectColor(TextureGetPixel(*placeholder, 0, 3, 0), 1, 0, 0, 1); // the question mark's dot
    ExpectColor(TextureGetPixel(*placeholder, 0, 0, 0), 1, 1, 1, 1);
}
