// The 1.1 device's uploads and reads: decoded block formats, mipmaps made again when a mipmapped
// target is left, and the two paths of reading the frame buffer into an image.
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/PassTextureStage.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <GLES/glext.h>

#include <cstring>
#include <vector>

namespace
{
// White is both the clear colour and the quad colour in the decoding test, so a pixel the texture
// did not reach reads 255 instead of the decoder's 10, 20, 30, 40.
const float kWhite[4] = {1, 1, 1, 1};
// The two hooks below are plain functions and can capture nothing, so the counts and the saved
// entry point live at file scope. Each test resets the count it checks before relying on it.
int g_Decoded = 0;
int g_Mipmaps = 0;
void (*g_RealGenerateMipmap)(GLenum) = nullptr;

// Every decoded pixel is R 10, G 20, B 30, A 40.
bool FakeDecompress(int, int width, int height, const uint8_t*, int destWidth, int destHeight, uint32_t* destination)
{
    ++g_Decoded;
    const uint8_t pixel[4] = {10, 20, 30, 40};
    // The fill covers the larger of the two sizes on each axis, so the destination must hold that
    // many pixels: width and height 4 with a 2x2 destination writes 16 pixels, not 4.
    for (int i = 0; i < std::max(width, destWidth) * std::max(height, destHeight); ++i)
        std::memcpy(destination + i, pixel, 4);
    return true;
}

void CountingGenerateMipmap(GLenum target)
{
    // Counting is added to the real call rather than replacing it, so the texture still gets its
    // levels. g_RealGenerateMipmap has to be set before this hook is installed, or the call goes
    // through null.
    ++g_Mipmaps;
    g_RealGenerateMipmap(target);
}
} // namespace

TEST_F(GLESDeviceTest, DXT3AndDXT5AreDecodedIntoRGBALevels)
{
    // The decoder is set through a free function, not on the device, so the test has to clear it
    // again at its end.
    SetImageConversionFunctions(&FakeDecompress, nullptr);
    for (int format : {kTexFormatDXT3, kTexFormatDXT5})
    {
        g_Decoded = 0;
        // Zeroed blocks are enough, since FakeDecompress ignores its source and only the size of
        // the chain matters.
        std::vector<uint8_t> blocks(size_t(ComputeMipChainSize(8, 8, format)), 0);
        const TextureID id = m_Device->CreateTextureID();
        ConsoleOutput console;
        m_Device->UploadTexture2D(id, kTexDim2D, blocks.data(), int64_t(blocks.size()), 8, 8, format, 4, 0, 0, 0, 0);
        EXPECT_TRUE(console.Contains("WARNING: DXT texture format is not supported, decompressing texture\n"));
        // The decoder gives RGBA bytes, the order GL_RGBA takes them in: nothing is swapped.
        EXPECT_FALSE(console.Contains("swapping DXT channels"));
        // One decode for each mip level: 8x8, 4x4, 2x2 and 1x1 make 4.
        EXPECT_EQ(g_Decoded, 4) << format;

        // Sampled, the texture gives the decoder's colour.
        m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, true);
        PropertySheet sheet;
        sheet.SetTexture(FastPropertyName("_MainTex"), id, kTexDim2D);
        PassTextureStage stage;
        stage.textureName = FastPropertyName("_MainTex");
        stage.colorCombiner = 0x01010000u; // replace by the texture (source A), scale 1
        stage.alphaCombiner = 0x01010000u;
        TextureStage record;
        ResolveTextureStages(&stage, 1, &sheet, &record);
        TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
        m_Device->SetTextureCombiners(combiners, &sheet);
        m_Device->Clear(kGfxClearColor, kWhite, 1.0f, 0);
        DrawQuad(-1, -1, 1, 1, 0, kWhite);
        uint8_t pixel[4];
        m_Surface.Pixel(8, 8, pixel);
        const uint8_t decoded[4] = {10, 20, 30, 40};
        EXPECT_TRUE(Near(pixel, decoded, 0)) << format;
        m_Device->DeleteTextureCombiners(combiners);
    }
    SetImageConversionFunctions(nullptr, nullptr);
}

TEST_F(GLESDeviceTest, LeavingAMipmappedTargetMakesItsMipmapsAgain)
{
    ASSERT_NE(m_GL.GenerateMipmap, nullptr);
    g_RealGenerateMipmap = m_GL.GenerateMipmap;
    // The device's own function table is patched, so the real pointer must be saved first and put
    // back at the end of the test.
    m_GL.GenerateMipmap = &CountingGenerateMipmap;
    g_Mipmaps = 0;
    const TextureID id = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(id, 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32,
                                                                   kSurfaceCreateMipmap);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kTexDim2D, kDepthFormat24, 0);
    EXPECT_EQ(g_Mipmaps, 1); // at creation
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(g_Mipmaps, 1);
    RenderSurfaceHandle none = nullptr;
    // Binding no colour surface is what leaves the mipmapped target and takes the count from 1 to
    // 2. Binding the target itself, above, left the count alone.
    m_Device->SetRenderTargets(1, &none, nullptr, 0, -1);
    EXPECT_EQ(g_Mipmaps, 2);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    m_GL.GenerateMipmap = g_RealGenerateMipmap;
}

TEST_F(GLESDeviceTest, ReadbackFillsImagesDirectlyOrThroughAConversion)
{
    const float color[4] = {1, 0.5f, 0, 1};
    m_Device->Clear(kGfxClearColor, color, 1.0f, 0);
    // The whole width in RGBA32: straight into the image.
    std::vector<uint8_t> rgba(GLESTestSurface::kSize * 2 * 4, 0);
    ImageReference whole;
    InitImageReference(whole, GLESTestSurface::kSize, 2, GLESTestSurface::kSize * 4, kTexFormatRGBA32, rgba.data());
    EXPECT_TRUE(m_Device->ReadbackImage(whole, 0, 0, GLESTestSurface::kSize, 2, 0, 0));
    EXPECT_EQ(rgba[0], 255);
    // 0.5 * 255 is 127.5, so rounding either way passes.
    EXPECT_NEAR(rgba[1], 128, 1); // 0.5 in 8 bits
    EXPECT_EQ(rgba[2], 0);
    // RGB24 into part of a wider image: read as RGBA and converted.
    std::vector<uint8_t> rgb(4 * 4 * 3, 7);
    ImageReference part;
    InitImageReference(part, 4, 4, 12, kTexFormatRGB24, rgb.data());
    // The 2x2 rectangle lands at column 1, row 1 of the 4x4 image, so its first pixel starts at
    // byte (1 * 4 + 1) * 3 = 15. Byte 0 must keep its preset 7.
    EXPECT_TRUE(m_Device->ReadbackImage(part, 0, 0, 2, 2, 1, 1));
    EXPECT_EQ(rgb[0], 7); // outside the rectangle
    EXPECT_EQ(rgb[(1 * 4 + 1) * 3], 255);
    EXPECT_NEAR(rgb[(1 * 4 + 1) * 3 + 1], 128, 1);
    ImageReference unsupported;
    InitImageReference(unsupported, 4, 4, 16, kTexFormatDXT1, rgb.data());
    // A block-compressed image is refused with false rather than filled.
    EXPECT_FALSE(m_Device->ReadbackImage(unsupported, 0, 0, 2, 2, 0, 0));
}
