// GUI texture drawing on the OpenGL ES 2.0 device, read back in pixels: edge snapping, nine-slice
// borders one texel per pixel, and the clip texture cutting a draw at the GUI clip rectangle.
#include "GUIDrawTestSupport.h"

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
