// Built meshes drawn on the real OpenGL ES 1.1 device (fixed function).
#include "MeshDrawTestSupport.h"

#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

namespace
{
// Runs the checks of MeshDrawTest on the OpenGL ES 1.1 device; the base reaches the screen, the
// device and the pixels through these overrides.
class MeshDrawGLESTest : public MeshDrawTest
{
protected:
    bool OpenScreen() override
    {
        if (!m_Surface.Create())
            return false;
        m_GL = MakeCountingGLESEntryPoints();
        GLContextCapsSource source(m_GL);
        {
            ConsoleOutput quiet;
            DetectGLESCaps(GetGraphicsCaps(), source, m_GL);
        }
        m_Device = std::make_unique<GfxDeviceGLES>(m_GL, nullptr);
        // Makes the surface's framebuffer the device's default one, so that drawing lands where
        // Pixel reads it back.
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        return true;
    }
    void CloseScreen() override
    {
        // Nothing may reach the device through the global pointer once it is destroyed, so the
        // pointer goes first and the surface after the device.
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
    }
    GfxDevice& Device() override { return *m_Device; }
    ColorRGBA32 Pixel(int x, int y) override
    {
        uint8_t rgba[4];
        // This surface writes four separate bytes in red, green, blue, alpha order, so nothing has
        // to be unpacked.
        m_Surface.Pixel(x, y, rgba);
        return ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    void MakeWhiteTexture(TextureID id) override
    {
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // Drawing code knows the texture by the engine's id; this entry leads from it to the GL
        // name.
        GetNativeTextureNameMap().Set(int32_t(id), int32_t(m_Texture));
    }

    GLESTestSurface m_Surface;
    GLESEntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES> m_Device;
    GLuint m_Texture = 0;
};
} // namespace

TEST_F(MeshDrawGLESTest, BuiltMeshesDrawThroughTheirRenderers)
{
    DrawsBuiltMeshesThroughTheirRenderers();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
