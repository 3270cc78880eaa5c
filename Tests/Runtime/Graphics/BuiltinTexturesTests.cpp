// The built-in textures: their texels as generated (the lookups' known values, the dither mask's
// slices, the rotation's unit vectors), and read back from the ES 2.0 device after start-up with
// one-to-one sampling, so every sampled pixel is one stored texel.
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"

#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Gives a texel in the form the surface is read back in. An Alpha8 value stays in the low byte,
// where PackRGBA puts alpha. The index counts from the start of the data, so it reaches the
// largest level only, and 16-bit texels cannot be read with it.
uint32_t TexelRGBA(const BuiltinTexels& t, int x, int y)
{
    const size_t i = size_t(y) * size_t(t.width) + size_t(x);
    if (t.format == kTexFormatAlpha8)
        return t.data[i];
    return PackRGBA(t.data[i * 4], t.data[i * 4 + 1], t.data[i * 4 + 2], t.data[i * 4 + 3]);
}
} // namespace

TEST(BuiltinTextures, TexelsHoldTheirKnownValues)
{
    struct Case
    {
        BuiltinTexture which;
        bool sixteenBit;
        int x, y;
        uint32_t expected; // RGBA, or the single channel
    };
    // In the radial lookup, (48, 32) lies half a radius from the centre at (32, 32). The square of
    // that is 0.25, and 255 * 0.75 = 191.25 is stored as 191. Red and black have zero alpha,
    // unlike white.
    const Case cases[] = {
        {kBuiltinFlatNormal, false, 3, 3, PackRGBA(127, 127, 255, 127)},
        {kBuiltinWhite, false, 0, 0, PackRGBA(255, 255, 255, 255)},
        {kBuiltinBlack, false, 2, 1, 0},
        {kBuiltinRed, false, 1, 2, PackRGBA(255, 0, 0, 0)},
        {kBuiltinGrey, false, 0, 3, PackRGBA(127, 127, 127, 127)},
        {kBuiltinDefault2D, false, 15, 15, PackRGBA(128, 128, 128, 128)},
        {kBuiltinRamp, false, 200, 1, PackRGBA(200, 200, 200, 200)},
        {kBuiltinRamp, false, 0, 0, 0},
        {kBuiltinRadialLookup, false, 32, 32, 255},
        {kBuiltinRadialLookup, false, 0, 32, 0},
        {kBuiltinRadialLookup, false, 48, 32, 191}, // d = 0.25
        {kBuiltinLightLookup, false, 0, 0, 255},
        {kBuiltinLightLookup, false, 512, 0, 19},
        {kBuiltinLightLookup, false, 1023, 0, 0},
    };
    for (const Case& c : cases)
    {
        const BuiltinTexels t = MakeBuiltinTexels(c.which, c.sixteenBit);
        EXPECT_EQ(c.expected, TexelRGBA(t, c.x, c.y)) << "texture " << c.which << " at " << c.x << ", " << c.y;
    }

    const BuiltinTexels light16 = MakeBuiltinTexels(kBuiltinLightLookup, true);
    ASSERT_EQ(2048u, light16.data.size());
    // Joins two bytes, low byte first. The 1024 texels of two bytes give the 2048 checked above.
    const auto at = [&](int i) { return light16.data[size_t(i) * 2] | (light16.data[size_t(i) * 2 + 1] << 8); };
    EXPECT_EQ(65535, at(0));
    // The same curve as the 8-bit table: 4854 / 65535 * 255 is about 18.9, stored there as 19. The
    // 7 at the far end is too small for 8 bits and becomes 0.
    EXPECT_EQ(4854, at(512));
    EXPECT_EQ(7, at(1023));

    // Red keeps three levels, all red; the cube six faces.
    const BuiltinTexels red = MakeBuiltinTexels(kBuiltinRed, false);
    EXPECT_EQ(3, red.mipCount);
    // Levels of 4 x 4, 2 x 2 and 1 x 1 make 21 texels, or 84 bytes.
    ASSERT_EQ(size_t(16 + 4 + 1) * 4, red.data.size());
    for (size_t i = 0; i < red.data.size(); i += 4)
        EXPECT_EQ(PackRGBA(255, 0, 0, 0), PackRGBA(red.data[i], red.data[i + 1], red.data[i + 2], red.data[i + 3]));
    // Four bytes for each of the six faces.
    EXPECT_EQ(24u, MakeBuiltinTexels(kBuiltinDefaultCube, false).data.size());
}

TEST(BuiltinTextures, DitherSlicesCountUpAndRotationsAreUnitVectors)
{
    const BuiltinTexels mask = MakeBuiltinTexels(kBuiltinDitherMask, false);
    // Sixteen slices of 16 one-byte texels, stored one after another.
    ASSERT_EQ(256u, mask.data.size());
    for (int slice = 0; slice < 16; ++slice)
    {
        int set = 0;
        for (int j = 0; j < 16; ++j)
            set += mask.data[size_t(slice) * 16 + size_t(j)] == 255;
        // Slices 0 to 7 have 0 to 7 texels set, and slices 8 to 15 have 9 to 16. The count of 8 is
        // left out, so the last slice is completely set.
        EXPECT_EQ(slice < 8 ? slice : slice + 1, set) << "slice " << slice;
    }
    // Slice 1 holds the one texel of order 0, at the top-left.
    EXPECT_EQ(255, mask.data[16]);

    // Each texel is (cos, -sin, sin, cos) of one angle: R = A, G mirrors B about 127.5, R² + B² ~ 1.
    const BuiltinTexels rotation = MakeBuiltinTexels(kBuiltinRandomRotation, false);
    ASSERT_EQ(16u * 16u * 4u, rotation.data.size());
    bool varied = false;
    for (size_t i = 0; i < rotation.data.size(); i += 4)
    {
        const uint8_t* p = &rotation.data[i];
        EXPECT_EQ(p[0], p[3]);
        // Storing v as (v + 1) * 127.5 makes the bytes of s and -s add up to 255; rounding each
        // may shift the sum by one.
        EXPECT_LE(std::abs(int(p[1]) + int(p[2]) - 255), 1);
        const float c = p[0] / 127.5f - 1.0f, s = p[2] / 127.5f - 1.0f;
        // Rounding each channel by half a step moves this sum by about 0.011 at most, so 0.02
        // leaves room for it.
        EXPECT_NEAR(1.0f, c * c + s * s, 0.02f);
        // Guards against one angle being used for the whole texture, which would pass the checks
        // above.
        varied |= p[0] != rotation.data[0];
    }
    EXPECT_TRUE(varied);
}

class BuiltinTexturesGLES20Test : public GLES20DeviceTest
{
};

TEST_F(BuiltinTexturesGLES20Test, DeviceHoldsTheTexelsAfterStartUp)
{
    // The device has to be current before InitBuiltinTextures, which makes its textures there.
    SetGfxDevice(m_Device.get());
    InitBuiltinTextures();
    const TextureID white = GetBuiltinTextureID(kBuiltinWhite);
    ASSERT_NE(0, int(white));
    InitBuiltinTextures();
    EXPECT_EQ(white, GetBuiltinTextureID(kBuiltinWhite)) << "a second call makes nothing";
    EXPECT_EQ(GetBuiltinTextureID(kBuiltinBlack), GetBuiltinBlackTextureID());
    EXPECT_EQ(GetBuiltinTextureID(kBuiltinDefault2D), GetBuiltinDefaultTextureID(kTexDim2D));
    // Where the device lacks cube or volume textures, the default for that dimension is id 0.
    EXPECT_EQ(GetGraphicsCaps().hasCubeTextures ? GetBuiltinTextureID(kBuiltinDefaultCube) : 0,
              GetBuiltinDefaultTextureID(kTexDimCUBE));
    EXPECT_EQ(GetGraphicsCaps().has3DTextures ? GetBuiltinTextureID(kBuiltinDefaultVolume) : 0,
              GetBuiltinDefaultTextureID(kTexDim3D));

    struct Property
    {
        const char* name;
        BuiltinTexture texture;
    };
    const Property properties[] = {
        {"white", kBuiltinWhite},          {"grey", kBuiltinGrey},           {"gray", kBuiltinGrey},
        {"greyscaleRamp", kBuiltinRamp},   {"bump", kBuiltinFlatNormal},     {"vezer_LightmapThird", kBuiltinBlack},
        {"_DitherMaskLOD", kBuiltinDitherMask}, {"vezer_RandomRotation16", kBuiltinRandomRotation},
    };
    for (const Property& p : properties)
    {
        int index = -1;
        // Stops the test on an unknown name, because index would stay -1 and be used in the lookup
        // below.
        ASSERT_TRUE(FindBuiltinTextureProperty(p.name, index)) << p.name;
        EXPECT_EQ(GetBuiltinTextureID(p.texture), GetBuiltinTextureProperty(index).GetTexture()) << p.name;
    }

    // The default cube, the default volume and the dither mask are not sampled here.
    const BuiltinTexture sampled[] = {kBuiltinFlatNormal, kBuiltinWhite,         kBuiltinBlack,       kBuiltinRandomRotation,
                                      kBuiltinRed,        kBuiltinGrey,          kBuiltinRamp,        kBuiltinRadialLookup,
                                      kBuiltinLightLookup, kBuiltinDefault2D};
    for (BuiltinTexture which : sampled)
    {
        const BuiltinTexels t = MakeBuiltinTexels(which, false);
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(GetBuiltinTextureID(which))));
        ASSERT_NE(0u, name) << "texture " << which;
        // Every texel of the small ones; a spread of texels of the wide ones, each drawn onto
        // the first pixel by shifting the viewport.
        const int stepX = std::max(1, t.width / 16), stepY = std::max(1, t.height / 16);
        for (int y = 0; y < t.height; y += stepY)
            for (int x = 0; x < t.width; x += stepX)
            {
                // The viewport has the size of the texture, so one texel covers one pixel, and the
                // offset of (-x, -y) brings texel (x, y) to pixel (0, 0). This is why the
                // comparison can be exact.
                SampleTexture(name, -x, -y, t.width, t.height);
                // Alpha8 samples as (0, 0, 0, a), which packs to the channel itself.
                ASSERT_EQ(TexelRGBA(t, x, y), m_Surface.Pixel(0, 0)) << "texture " << which << " texel " << x << ", " << y;
            }
    }
}
