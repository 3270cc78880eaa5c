// Built meshes drawn on the real OpenGL ES 2.0 device.
#include "MeshDrawTestSupport.h"

#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"

namespace
{
// Supplies the OpenGL ES 2.0 side of the mesh drawing checks that MeshDrawTest holds: the
// overrides open and close the screen, hand out the device, read pixels back and make the texture.
class MeshDrawGLES20Test : public MeshDrawTest
{
protected:
    bool OpenScreen() override
    {
        if (!m_Surface.Create())
            return false;
        m_GL = MakeCountingGLES20EntryPoints();
        GLContextCapsSource source(m_GL);
        {
            ConsoleOutput quiet;
            // Fills the global caps from the live context, so the surface has to exist first;
            // CloseScreen resets them.
            DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        }
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
        SetGfxDevice(m_Device.get());
        return true;
    }
    void CloseScreen() override
    {
        // The global pointer is cleared before its device is destroyed, and the surface goes last
        // because the device works on its context.
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
    }
    GfxDevice& Device() override { return *m_Device; }
    ColorRGBA32 Pixel(int x, int y) override
    {
        // Red sits in the top byte: 0xFF8000FF unpacks to (255, 128, 0, 255).
        const uint32_t rgba = m_Surface.Pixel(x, y);
        return ColorRGBA32(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
    }
    void MakeWhiteTexture(TextureID id) override
    {
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // Ties the engine's texture id to the GL name just generated.
        GetNativeTextureNameMap().Set(int32_t(id), int32_t(m_Texture));
    }

    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    GLuint m_Texture = 0;
};
} // namespace

TEST_F(MeshDrawGLES20Test, BuiltMeshesDrawThroughTheirRenderers)
{
    DrawsBuiltMeshesThroughTheirRenderers();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
