// The block decoders against the driver: random blocks uploaded compressed, sampled with point
// filtering and read back, compared with the software decode of the same bytes; and the device's
// own software path on capabilities that lack the format. The driver's DXT decoder interpolates
// endpoints and alphas approximately (up to two steps off either way); ETC must match exactly.

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace
{
constexpr int kSide = 16;

std::vector<uint8_t> RandomBlocks(size_t bytes, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> data(bytes);
    for (uint8_t& b : data)
        b = uint8_t(random());
    return data;
}

// The texture drawn over the surface, read back as RGBA bytes (bottom row first).
std::vector<uint8_t> SampleAll(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SampleTexture(texture, 0, 0, kSide, kSide);
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// ETC1 leaves a differential colour outside 0..31 undefined: such blocks are made individual.
void MakeValidETC1(std::vector<uint8_t>& blocks)
{
    for (size_t at = 0; at + 8 <= blocks.size(); at += 8)
    {
        const uint8_t* b = &blocks[at];
        if ((b[3] & 2) == 0)
            continue;
        for (int channel = 0; channel < 3; ++channel)
        {
            const int base = b[channel] >> 3, delta = ((b[channel] & 7) ^ 4) - 4;
            if (base + delta < 0 || base + delta > 31)
                blocks[at + 3] &= uint8_t(~2);
        }
    }
}

std::vector<uint8_t> SoftwareDecode(int format, const std::vector<uint8_t>& blocks)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    EXPECT_TRUE(DecompressTextureBlocks(format, kSide, kSide, blocks.data(), blocks.size(), kSide, kSide,
                                        reinterpret_cast<uint32_t*>(pixels.data())));
    return pixels;
}

// Channels further apart than the tolerance.
int CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, std::string& first, int tolerance = 0)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
        {
            if (count++ == 0)
                first = "pixel " + std::to_string(i / 4) + " channel " + std::to_string(i % 4) + ": driver " +
                        std::to_string(a[i]) + ", ours " + std::to_string(b[i]);
        }
    return count;
}

class TextureDecompressionMesaTest : public GLES20DeviceTest
{
};
} // namespace

TEST_F(TextureDecompressionMesaTest, DecodersMatchTheDriver)
{
    struct Case
    {
        int format;
        GLenum glFormat;
        size_t blockBytes;
    };
    const Case cases[] = {
        {kTexFormatDXT1, 0x83F0, 8},        {kTexFormatDXT3, 0x83F2, 16},       {kTexFormatDXT5, 0x83F3, 16},
        {kTexFormatETC_RGB4, 0x8D64, 8},    {kTexFormatETC2_RGB, 0x9274, 8},    {kTexFormatETC2_RGBA1, 0x9276, 8},
        {kTexFormatETC2_RGBA8, 0x9278, 16},
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 4; ++seed)
        {
            std::vector<uint8_t> blocks = RandomBlocks(size_t(kSide / 4) * (kSide / 4) * c.blockBytes, seed * 977 + uint32_t(c.format));
            if (c.format == kTexFormatETC_RGB4)
                MakeValidETC1(blocks);
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            while (glGetError() != GL_NO_ERROR)
            {
            }
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, c.glFormat, kSide, kSide, 0, GLsizei(blocks.size()), blocks.data());
            if (glGetError() != GL_NO_ERROR)
            {
                glDeleteTextures(1, &texture);
                ADD_FAILURE() << "the driver refused format " << c.format;
                continue;
            }
            const std::vector<uint8_t> driver = SampleAll(texture);
            glDeleteTextures(1, &texture);
            std::string first;
            const bool dxt = c.format >= kTexFormatDXT1 && c.format <= kTexFormatDXT5;
            EXPECT_EQ(CountDifferences(driver, SoftwareDecode(c.format, blocks), first, dxt ? 2 : 0), 0)
                << "format " << c.format << " seed " << seed << ": " << first;
        }
}

TEST_F(TextureDecompressionMesaTest, DeviceDecodesFormatsItLacks)
{
    // On capabilities without the format the device decodes in software: the same pixels as
    // the decoder's (R, G, B, A, no byte reversal); ATC fails cleanly and sends nothing.
    const int formats[] = {kTexFormatDXT1, kTexFormatDXT5, kTexFormatETC_RGB4, kTexFormatPVRTC_RGBA4, kTexFormatPVRTC_RGB2,
                           kTexFormatETC2_RGBA8};
    for (int format : formats)
    {
        GetGraphicsCaps().supportsTextureFormat[format] = false;
        const std::vector<uint8_t> blocks = RandomBlocks(size_t(ComputeTextureSize(kSide, kSide, format)), uint32_t(format));
        const TextureID id = m_Device->CreateTextureID();
        {
            ConsoleOutput quiet;
            m_Device->UploadTexture2D(id, kTexDim2D, blocks.data(), int64_t(blocks.size()), kSide, kSide, format, 1, 0, 0, 0, 0);
        }
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(id)));
        std::string first;
        EXPECT_EQ(CountDifferences(SampleAll(name), SoftwareDecode(format, blocks), first), 0) << "format " << format << ": " << first;
        m_Device->DeleteTexture(id);
    }
}

TEST_F(TextureDecompressionMesaTest, FormatsWithoutRoutinesUploadNothing)
{
    // ATC has no decoder and no pixel routine converts ARGBFloat: the upload logs why and leaves
    // the texture without an image (an incomplete texture samples as opaque black).
    struct Case
    {
        int format;
        const char* message;
    };
    const Case cases[] = {{kTexFormatATC_RGBA8, "No texture decoder for format 36"},
                          {kTexFormatARGBFloat, "Float blitting is not supported in the standalone player"}};
    for (const Case& c : cases)
    {
        GetGraphicsCaps().supportsTextureFormat[c.format] = false;
        const std::vector<uint8_t> data(size_t(ComputeTextureSize(4, 4, c.format)), 0x7F);
        const TextureID id = m_Device->CreateTextureID();
        ConsoleOutput console;
        m_Device->UploadTexture2D(id, kTexDim2D, data.data(), int64_t(data.size()), 4, 4, c.format, 1, 0, 0, 0, 0);
        EXPECT_TRUE(console.Contains(c.message)) << c.format << ": " << console.Text();
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(id)));
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        EXPECT_EQ(SampleTexture(name, 0, 0, 4, 4), PackRGBA(0, 0, 0, 255)) << c.format;
        m_Device->DeleteTexture(id);
    }
}
