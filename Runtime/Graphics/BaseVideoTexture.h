#pragma once

#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"

// The abstract base of textures whose content is a stream of frames made at run time (the camera
// texture). It keeps a 32-bit frame buffer, sizes the device texture for the video (a power of two
// where the device needs one), pads each frame by one row and one column where the texture has
// room so that filtering at the video's edge picks up no stale texels, uploads frames as
// sub-images and publishes the covered part of the texture as its UV scale. Every live video
// texture is in one list the player loop walks each frame. Not in the class registry. Main thread.
class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);
    // Frees the frame buffer, leaves the list and deletes the device texture.
    ~BaseVideoTexture() override;
    int GetMemoryFootprint() const override { return m_TextureWidth * m_TextureHeight * 4; }

    int GetDimension() const override { return kTexDim2D; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    int GetGLWidth() const override { return m_VideoWidth; }
    int GetGLHeight() const override { return m_VideoHeight; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice(bool) override {}

    // Fetches and uploads a new frame (the subclass's device).
    virtual void UpdateFrame() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual int GetBufferFormat() const { return kTexFormatARGB32; }
    virtual bool CanSetReadable(bool readable) const { return readable; }

    // Stored only when CanSetReadable agrees.
    void SetReadable(bool readable);
    bool IsReadable() const { return m_Readable; }
    bool IsUpdatedThisFrame() const { return m_UpdatedThisFrame; }
    void ClearUpdatedThisFrame() { m_UpdatedThisFrame = false; }

    // The subclass calls these: when the frame size is known or changes, and after writing a frame.
    void AllocateFrame(int videoWidth, int videoHeight);
    void UploadFrame();

    uint32_t* GetFrameBuffer() { return m_FrameBuffer; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetBufferWidth() const { return m_BufferWidth; }
    int GetBufferHeight() const { return m_BufferHeight; }

private:
    void FreeFrameBuffer();

    uint32_t* m_Allocation = nullptr; // one spare row, then the frame
    uint32_t* m_FrameBuffer = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    bool m_Playing = false;
    bool m_UpdatedThisFrame = false;
    bool m_Readable = true;
};

inline void VideoTextureAllocateFrame(BaseVideoTexture& texture, int videoWidth, int videoHeight)
{
    texture.AllocateFrame(videoWidth, videoHeight);
}
inline void VideoTextureUploadFrame(BaseVideoTexture& texture) { texture.UploadFrame(); }

// The player loop's passes over every live video texture: once a frame (playing ones fetch a
// frame), on pause, and after the application returns (stop, unload, reload).
void UpdateVideoTextures();
void PauseVideoTextures();
void ReloadVideoTextures();
