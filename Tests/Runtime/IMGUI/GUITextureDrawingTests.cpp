// GUI texture drawing on the OpenGL ES 2.0 device, read back in pixels: edge snapping, nine-slice
// borders one texel per pixel, and the clip texture cutting a draw at the GUI clip rectangle.
#include "GUIDrawTestSupport.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
class GUIDrawGLES20Test : public GUIDrawTest
{
protected:
    void SetUp() override
    {
        GUIDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITextureClip.shader"));
        // GUI pixels: y down from the top of the 16 x 16 surface.
        Matrix4x4f projection;
        projection.SetOrtho(0, 16, 16, 0, -1, 100);
        m_Device->SetProjectionMatrix(projection);
        m_Device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
        m_Device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
        // Four columns: red, then three green; point sampled.
        m_Texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        m_Texture->Reset();
        ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        uint8_t* texels = m_Texture->GetRawImageData();
        for (int i = 0; i < 16; ++i)
        {
            const bool red = i % 4 == 0;
            texels[i * 4 + 0] = red ? 255 : 0;
            texels[i * 4 + 1] = red ? 0 : 255;
            texels[i * 4 + 2] = 0;
            texels[i * 4 + 3] = 255;
        }
        m_Texture->SetFilterMode(kTexFilterNearest);
        m_Texture->UploadImageData();
    }
    void TearDown() override
    {
        if (m_Texture != nullptr)
            DestroyObjectNow(m_Texture);
        GUIDrawTest::TearDown();
    }
    // The colour at GUI pixel (x, y) as 'R', 'G' or '.' (black).
    char At(int x, int y) const
    {
        const uint32_t p = m_Surface.Pixel(x, 15 - y);
        if ((p >> 24) > 200 && ((p >> 16) & 0xFF) < 50)
            return 'R';
        if ((p >> 24) < 50 && ((p >> 16) & 0xFF) > 200)
            return 'G';
        return '.';
    }
    std::string Row(int y) const
    {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += At(x, y);
        return row;
    }

    Texture2D* m_Texture = nullptr;
};
} // namespace

TEST_F(GUIDrawGLES20Test, EdgesSnapAndBordersKeepOneTexelPerPixel)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    // x 2.4 .. 14.0 snaps to 2 .. 14, y 3.6 .. 5.1 to 4 .. 5.
    DrawGUITexture(Rectf(2.4f, 3.6f, 11.6f, 1.5f), m_Texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, white, nullptr);
    EXPECT_EQ(Row(3), "................");
    EXPECT_EQ(Row(4), "..RRRGGGGGGGGG..") << "the first quarter of the texture over the first quarter of the rect";
    EXPECT_EQ(Row(5), "................");
    // A left border of 1: one red pixel, the middle stretched from the inner texels.
    DrawGUITexture(Rectf(2, 8, 12, 2), m_Texture, Rectf(0, 0, 1, 1), 1, 1, 0, 0, white, nullptr);
    EXPECT_EQ(Row(8), "..RGGGGGGGGGGG..");
    // The clip rectangle cuts a blended draw at its edge.
    GUISetClipRect(Rectf(0, 0, 6, 16));
    GUIDrawTextureWithBorder(Rectf(0, 12, 16, 2), m_Texture, ColorRGBAf(1, 1, 1, 1), 1, 0, 0, 0);
    EXPECT_EQ(Row(12), "RGGGGG..........");
    GUISetClipRect(Rectf(0, 0, 0, 16));
    GUIDrawTextureWithBorder(Rectf(0, 14, 16, 1), m_Texture, ColorRGBAf(1, 1, 1, 1), 0, 0, 0, 0);
    EXPECT_EQ(Row(14), "................") << "an empty clip rectangle draws nothing";
    float matrix[16];
    GUIMakeClipTextureMatrix(Rectf(0, 0, 100, 100), matrix);
    EXPECT_FLOAT_EQ(matrix[0] * 0 + matrix[12], 0.0625f);
    EXPECT_FLOAT_EQ(matrix[0] * 100 + matrix[12], 0.9375f);
    GUISetClipRect(Rectf(0, 0, 1, 1));
}

// The first blended draw after the clip texture went makes it again and cuts with it.
TEST_F(GUIDrawGLES20Test, ABlendedDrawRemakesAMissingClipTextureAndCutsWithIt)
{
    DestroyObjectNow(GUIInitializeGUIClipTexture());
    GUISetClipRect(Rectf(0, 0, 6, 16));
    GUIDrawTextureWithBorder(Rectf(0, 12, 16, 2), m_Texture, ColorRGBAf(1, 1, 1, 1), 1, 0, 0, 0);
    EXPECT_EQ(Row(12), "RGGGGG..........");
    GUISetClipRect(Rectf(0, 0, 1, 1));
}
