// Texture uploads of the OpenGL ES 2.0 device on a real headless context, sampled back: the
// formats GL takes directly, the formats that go through the pixel routines (fakes here), mip
// skipping, oversized levels, bad uploads and the readback into images.
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/TextureFormatGLES20.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/AllocationRegistry.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Bytes in R, G, B, A memory order. The PVRTC row of EachFormatSamplesBackItsColour expects
// exactly this colour, so sampling it back shows that the software decoder supplied the texels.
constexpr uint8_t kDecoded[4] = {0x11, 0x22, 0x33, 0xFF};

// Ignores the source and its format and fills the whole destination, so the caller must provide
// room for destWidth * destHeight 32-bit texels.
bool FakeDecompress(int, int, int, const uint8_t*, int destWidth, int destHeight, uint32_t* destination)
{
    // Copying bytes instead of assigning a uint32_t keeps the channel order the same on either
    // endianness.
    for (int i = 0; i < destWidth * destHeight; ++i)
        std::memcpy(destination + i, kDecoded, 4);
    return true;
}

// ARGB32 to RGBA32 and RGBA32 to RGB24; nothing else.
bool FakeBlit(ImageReference& to, const ImageReference& from, int)
{
    // The loops follow the size of the source, so the destination must be at least as large. An
    // unhandled format pair returns false at the first pixel, before anything is written.
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
        {
            // Rows are stepped by rowBytes, so padded rows work. Both accepted source formats have
            // four bytes per pixel, hence x * 4.
            const uint8_t* s = from.pixels + y * from.rowBytes + x * 4;
            if (from.format == kTexFormatARGB32 && to.format == kTexFormatRGBA32)
            {
                uint8_t* d = to.pixels + y * to.rowBytes + x * 4;
                // Alpha moves from first to last: 40 10 80 F0 becomes 10 80 F0 40, the ARGB32 row
                // of the colour test.
                d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = s[0];
            }
            else if (from.format == kTexFormatRGBA32 && to.format == kTexFormatRGB24)
                std::memcpy(to.pixels + y * to.rowBytes + x * 3, s, 3);
            else
                return false;
        }
    return true;
}

// Runs the uploads on the real device with the fake pixel routines installed. The current device
// and the routines are set through global functions, so SetUp and TearDown have to stay paired.
class TextureUploadGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the code below would go on with a device that may not have been made.
        if (HasFatalFailure())
            return;
        SetGfxDevice(m_Device.get());
        SetImageConversionFunctions(&FakeDecompress, &FakeBlit);
    }
    void TearDown() override
    {
        // The fakes are removed so that a later test cannot decode or blit through them.
        SetImageConversionFunctions(nullptr, nullptr);
        // The textures go before the base TearDown, while m_Device can still be used. If SetUp
        // stopped early the list is empty and the device is not touched.
        for (TextureID id : m_Textures)
            m_Device->DeleteTexture(id);
        GLES20DeviceTest::TearDown();
    }

    // A new texture of the data; sampled with point filtering.
    TextureID Upload(const std::vector<uint8_t>& data, int width, int height, int format, int mipCount = 1,
                     int skip = 0)
    {
        const TextureID id = m_Device->CreateTextureID();
        // Recorded before the upload, so the id is deleted in TearDown even when the upload is
        // refused.
        m_Textures.push_back(id);
        m_Device->UploadTexture2D(id, kTexDim2D, data.data(), int64_t(data.size()), width, height, format, mipCount, 0,
                                  skip, 0, 0);
        // GL's default minification filter needs a full mip chain, and a single-level texture
        // would be incomplete under it. Nearest filtering also makes a sample one stored texel
        // instead of a blend.
        m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, mipCount > 1);
        return id;
    }
    // Finds the GL name behind the engine's id and draws the texture as a square with sides of
    // size pixels. The default magnifies these small textures over the surface; a size of 1
    // squeezes the texture into one pixel and so selects its smallest level.
    uint32_t Sample(TextureID id, int size = GLES20TestSurface::kSize)
    {
        return SampleTexture(GLuint(GetNativeTextureNameMap().Get(int32_t(id))), 0, 0, size, size);
    }

    // The ids that TearDown deletes. A test that calls CreateTextureID itself has to add its id
    // here.
    std::vector<TextureID> m_Textures;
};

// Four pixels of the one pixel's bytes.
std::vector<uint8_t> TwoByTwo(std::vector<uint8_t> pixel)
{
    // The length of pixel sets the bytes per texel, and rows are tightly packed. Two RGB24 texels
    // make a 6-byte row, which is not a multiple of GL's default unpack alignment of 4.
    std::vector<uint8_t> data;
    for (int i = 0; i < 4; ++i)
        data.insert(data.end(), pixel.begin(), pixel.end());
    return data;
}
} // namespace

TEST_F(TextureUploadGLES20Test, EachFormatSamplesBackItsColour)
{
    struct Case
    {
        int format;
        std::vector<uint8_t> data; // 2 x 2 pixels
        uint32_t expected;
        bool supportFormat; // the device is told it takes the format
    };
    // One 8-byte DXT1 block. Both end colours are the little-endian word 0xF800, red in RGB565,
    // and the zero indices select the first of them. A block covers 4 x 4 texels, so a 2 x 2
    // texture still needs a whole one.
    const std::vector<uint8_t> dxt1Red = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    // The 16-bit rows are little-endian words: 0x00, 0xF8 is 0xF800, whose top five bits are red,
    // and 0x0F, 0xF0 is 0xF00F, full red and full alpha in RGBA4444. The four texels of a row are
    // equal, so it does not matter which one is sampled.
    const Case cases[] = {
        {kTexFormatAlpha8, TwoByTwo({0x80}), PackRGBA(0, 0, 0, 0x80), false},
        {kTexFormatRGB24, TwoByTwo({0x10, 0x80, 0xF0}), PackRGBA(0x10, 0x80, 0xF0, 0xFF), false},
        {kTexFormatRGBA32, TwoByTwo({0x10, 0x80, 0xF0, 0x40}), PackRGBA(0x10, 0x80, 0xF0, 0x40), false},
        {kTexFormatRGB565, TwoByTwo({0x00, 0xF8}), PackRGBA(0xFF, 0, 0, 0xFF), false},
        {kTexFormatRGBA4444, TwoByTwo({0x0F, 0xF0}), PackRGBA(0xFF, 0, 0, 0xFF), false},
        {kTexFormatARGB4444, TwoByTwo({0xF0, 0x0F}), PackRGBA(0, 0xFF, 0xFF, 0), false},
        {kTexFormatBGRA32, TwoByTwo({0xF0, 0x80, 0x10, 0x40}), PackRGBA(0x10, 0x80, 0xF0, 0x40), false},
        // Through the blitter.
        {kTexFormatARGB32, TwoByTwo({0x40, 0x10, 0x80, 0xF0}), PackRGBA(0x10, 0x80, 0xF0, 0x40), false},
        // Compressed, taken by the driver, and decoded in software.
        {kTexFormatDXT1, dxt1Red, PackRGBA(0xFF, 0, 0, 0xFF), false},
        {kTexFormatPVRTC_RGB4, std::vector<uint8_t>(32), PackRGBA(0x11, 0x22, 0x33, 0xFF), false},
    };
    bool compressed = false, decompress = false;
    EXPECT_EQ(kTexFormatBGRA32, GetDeviceUploadFormat(kTexFormatBGRA32, compressed, decompress)) << "BGRA goes to GL as BGRA";
    for (const Case& c : cases)
    {
        // The OR can only add support. A false here leaves whatever the device found out about the
        // driver.
        GetGraphicsCaps().supportsTextureFormat[c.format] |= c.supportFormat;
        const TextureID id = Upload(c.data, 2, 2, c.format);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << "format " << c.format;
        // The Sample in the message is evaluated only when the check fails, so a passing case
        // draws once.
        EXPECT_TRUE(NearRGBA(c.expected, Sample(id), 2)) << "format " << c.format << ": " << std::hex << Sample(id);
    }
}

TEST_F(TextureUploadGLES20Test, SkippedAndOversizedLevelsShiftTheRestDown)
{
    // 16 x 16 with five levels, each level one colour.
    const uint32_t colors[5] = {PackRGBA(255, 0, 0, 255), PackRGBA(0, 255, 0, 255), PackRGBA(0, 0, 255, 255),
                                PackRGBA(255, 255, 0, 255), PackRGBA(0, 255, 255, 255)};
    std::vector<uint8_t> data;
    // The levels lie one after another, largest first: 256 + 64 + 16 + 4 + 1 = 341 texels, or 1364
    // bytes.
    for (int level = 0, size = 16; level < 5; ++level, size /= 2)
        for (int i = 0; i < size * size; ++i)
            for (int shift = 24; shift >= 0; shift -= 8)
                data.push_back(uint8_t(colors[level] >> shift));
    struct Case
    {
        int skip;
        int maxTextureSize;
        int largestLevel; // the source level that becomes GL level 0
    };
    // With skip 0 and a limit of 8, the 16-wide level is too large and level 1 comes first. With
    // skip 1 and a limit of 4, the skip leads to 8, still too large, so level 2 does. A skip of 9
    // passes the end of the chain and stops at the last level, 4.
    const Case cases[] = {{2, 4096, 2}, {0, 8, 1}, {1, 4, 2}, {9, 4096, 4}};
    for (const Case& c : cases)
    {
        // Only the recorded limit changes. The GL context keeps its own, so the upload has to obey
        // the caps to pass.
        GetGraphicsCaps().maxTextureSize = c.maxTextureSize;
        const TextureID id = Upload(data, 16, 16, kTexFormatRGBA32, 5, c.skip);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        // Magnified: GL level 0; drawn over one pixel: the smallest level, which only a texture
        // whose highest level is its last uploaded one has.
        EXPECT_EQ(colors[c.largestLevel], Sample(id)) << "skip " << c.skip << ", max " << c.maxTextureSize;
        EXPECT_EQ(colors[4], Sample(id, 1)) << "skip " << c.skip << ", max " << c.maxTextureSize;
    }
}

TEST_F(TextureUploadGLES20Test, TheUploadIsRegisteredUnderATextureKey)
{
    const TextureID id = Upload(TwoByTwo({1, 2, 3, 4}), 2, 2, kTexFormatRGBA32);
    AllocationRegistry::Record record = {};
    // An assertion, because the size below means something only if the record was found.
    ASSERT_TRUE(AllocationRegistry::Get().Find(GfxAllocationKey(kGfxAllocationTexture, id), record));
    EXPECT_EQ(16u, record.size);
    // The same number as a GL name of another kind is another key.
    EXPECT_FALSE(AllocationRegistry::Get().Find(GfxAllocationKey(kGfxAllocationBuffer, id), record));
    // TearDown deletes this id a second time, so DeleteTexture has to accept an id that is already
    // gone.
    m_Device->DeleteTexture(id);
    EXPECT_FALSE(AllocationRegistry::Get().Find(GfxAllocationKey(kGfxAllocationTexture, id), record));
}

TEST_F(TextureUploadGLES20Test, BadUploadsAreLoggedAndStop)
{
    struct Case
    {
        int dimension;
        int format;
        size_t bytes;
        int mipCount;
        bool decoder;
        const char* message;
    };
    // A 2 x 2 RGBA32 level takes 16 bytes, so 15 end before level 0 is complete. A second level
    // needs 4 more, so 16 bytes with two mips end before level 1. The ATC and PVRTC rows count on
    // a context that does not support those formats.
    const Case cases[] = {
        {kTexDimCUBE, kTexFormatRGBA32, 16, 1, true, "Incorrect texture dimension! (dimension = 4)"},
        {kTexDim2D, kTexFormatRGBA32, 15, 1, true, "Texture data ends before level 0"},
        {kTexDim2D, kTexFormatRGBA32, 16, 2, true, "Texture data ends before level 1"},
        {kTexDim2D, kTexFormatATC_RGB4, 32, 1, false, "No texture decoder for format 35"},
        {kTexDim2D, kTexFormatPVRTC_RGBA2, 32, 1, true, "WARNING: PVRTC texture format is not supported, decompressing texture"},
    };
    for (const Case& c : cases)
    {
        // A null decoder is what leads the ATC row to its message. The blitter stays installed in
        // every row.
        SetImageConversionFunctions(c.decoder ? &FakeDecompress : nullptr, &FakeBlit);
        const std::vector<uint8_t> data(c.bytes, 0x7F);
        const TextureID id = m_Device->CreateTextureID();
        m_Textures.push_back(id);
        // A new capture for each case, so that a message from an earlier row cannot satisfy this
        // one.
        ConsoleOutput console;
        m_Device->UploadTexture2D(id, c.dimension, data.data(), int64_t(data.size()), 2, 2, c.format, c.mipCount, 0, 0,
                                  0, 0);
        EXPECT_TRUE(console.Contains(c.message)) << c.message << "\n" << console.Text();
    }
}

TEST_F(TextureUploadGLES20Test, ReadbackStaysInsideTheImage)
{
    // Green is byte 1 in both RGBA32 and RGB24, so a written pixel has 0xFF there and an untouched
    // one keeps the 0xAB fill.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    struct Case
    {
        int format, bytesPerPixel;
        int width, height, destX, destY;
        int writtenX0, writtenY0, writtenX1, writtenY1; // the pixels written, inclusive
        bool result;
    };
    // The image is 4 x 4. A 3 x 3 copy to (-2, -1) covers x from -2 to 0 and y from -1 to 1, which
    // leaves column 0 and rows 0 to 1. Bounds of -1 mean that no pixel may change.
    const Case cases[] = {
        {kTexFormatRGBA32, 4, 4, 4, 0, 0, 0, 0, 3, 3, true},    // the whole image: read straight in
        {kTexFormatRGBA32, 4, 2, 2, 3, 3, 3, 3, 3, 3, true},    // cut at the top right
        {kTexFormatRGBA32, 4, 3, 3, -2, -1, 0, 0, 0, 1, true},  // cut at the bottom left
        {kTexFormatRGB24, 3, 2, 2, 1, 1, 1, 1, 2, 2, true},     // through the blitter
        {kTexFormatRGBA32, 4, 2, 2, 4, 0, -1, -1, -1, -1, false}, // wholly outside
        {kTexFormatRGBA4444, 2, 2, 2, 0, 0, -1, -1, -1, -1, false},
    };
    for (const Case& c : cases)
    {
        // Sixteen guard bytes follow the image and hold the same fill.
        std::vector<uint8_t> pixels(4 * 4 * c.bytesPerPixel + 16, 0xAB);
        ImageReference image;
        InitImageReference(image, 4, 4, 4 * c.bytesPerPixel, c.format, pixels.data());
        EXPECT_EQ(c.result, m_Device->ReadbackImage(image, 0, 0, c.width, c.height, c.destX, c.destY));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                const uint8_t* p = pixels.data() + y * image.rowBytes + x * c.bytesPerPixel;
                const bool written = x >= c.writtenX0 && x <= c.writtenX1 && y >= c.writtenY0 && y <= c.writtenY1;
                EXPECT_EQ(written ? 0xFF : 0xAB, p[1]) << "format " << c.format << " at " << x << "," << y;
            }
        // Catches a write running past the last row; running past an earlier row would land in the
        // next one, which the loop above checks.
        for (size_t i = 4 * 4 * c.bytesPerPixel; i < pixels.size(); ++i)
            EXPECT_EQ(0xAB, pixels[i]);
    }
}

TEST(TextureFormatGLES20Table, FallbacksAndTheSRGBColumn)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are shared by the whole process, so they are reset here for a known start and again
    // at the end. The lookups need no GL context.
    caps.Reset();
    bool compressed = false, decompress = false;
    EXPECT_EQ(kTexFormatRGBA32, GetDeviceUploadFormat(kTexFormatARGB32, compressed, decompress));
    // Moving the channels of ARGB32 is the blitter's work and does not count as decompressing.
    EXPECT_FALSE(decompress);
    EXPECT_EQ(kTexFormatRGB24, GetDeviceUploadFormat(8, compressed, decompress));
    EXPECT_EQ(kTexFormatAlpha8, GetDeviceUploadFormat(9, compressed, decompress));
    {
        ConsoleOutput console;
        // With no support recorded, the answer is RGBA32 plus the decompress flag. The lookup
        // itself logs nothing.
        EXPECT_EQ(kTexFormatRGBA32, GetDeviceUploadFormat(40, compressed, decompress));
        EXPECT_TRUE(decompress);
        EXPECT_FALSE(compressed);
        EXPECT_EQ("", console.Text());
    }
    caps.supportsTextureFormat[kTexFormatDXT1] = true;
    EXPECT_EQ(kTexFormatDXT1, GetDeviceUploadFormat(kTexFormatDXT1, compressed, decompress));
    EXPECT_TRUE(compressed);
    // sRGB data takes the sRGB forms only on a device that reads and writes sRGB.
    EXPECT_EQ(GL_RGBA, GetUploadInternalFormatGLES20(kTexFormatRGBA32, 1));
    caps.hasSRGBReadWrite = true;
    EXPECT_EQ(0x8C42, GetUploadInternalFormatGLES20(kTexFormatRGBA32, 1));
    EXPECT_EQ(GL_RGBA, GetUploadInternalFormatGLES20(kTexFormatRGBA32, 0));
    EXPECT_EQ(GL_RGBA, GetUploadInternalFormatGLES20(kTexFormatBGRA32, 0));
    caps.Reset();
}

TEST_F(TextureUploadGLES20Test, ARectangleReplacesPartOfAnExistingTexture)
{
    const TextureID id = Upload(TwoByTwo({255, 0, 0, 255}), 2, 2, kTexFormatRGBA32);
    const std::vector<uint8_t> green = {0, 255, 0, 255};
    m_Device->UploadTextureSubData2D(id, green.data(), int64_t(green.size()), 0, 1, 1, 1, 1, kTexFormatRGBA32, 0);
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), Sample(id));
    // Reads another corner of the drawing made by the Sample call above, so no other draw may come
    // between. Texel (1, 1) fills the far corner, while Sample returned the old red.
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(GLES20TestSurface::kSize - 1, GLES20TestSurface::kSize - 1));
    // A texture the device never made is left alone, and so is data short of the rectangle.
    m_Device->UploadTextureSubData2D(m_Device->CreateTextureID(), green.data(), 4, 0, 0, 0, 1, 1, kTexFormatRGBA32, 0);
    ConsoleOutput console;
    // A 2 x 1 rectangle of RGBA32 needs 8 bytes and only 4 are passed.
    m_Device->UploadTextureSubData2D(id, green.data(), 4, 0, 0, 0, 2, 1, kTexFormatRGBA32, 0);
    EXPECT_TRUE(console.Contains("Texture data smaller than its 2x1 rectangle"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(TextureUploadGLES20Test, ACubeTakesSixFacesOfItsLevels)
{
    const TextureID id = m_Device->CreateTextureID();
    m_Textures.push_back(id);
    // Two levels per face: 2 x 2 and 1 x 1.
    const std::vector<uint8_t> faces(6 * 20, 0x40);
    // The size argument is that of one face: 16 + 4 = 20 bytes. The registry then holds 6 * 20 =
    // 120.
    m_Device->UploadTextureCube(id, faces.data(), 20, 2, kTexFormatRGBA32, 2, 0, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    AllocationRegistry::Record record = {};
    ASSERT_TRUE(AllocationRegistry::Get().Find(GfxAllocationKey(kGfxAllocationTexture, id), record));
    EXPECT_EQ(120u, record.size);
    ConsoleOutput console;
    // Of 19 bytes, level 0 takes 16 and leaves 3, one short of the single texel of level 1.
    m_Device->UploadTextureCube(id, faces.data(), 19, 2, kTexFormatRGBA32, 2, 0, 0);
    EXPECT_TRUE(console.Contains("Cube face data ends before level 1"));
}
