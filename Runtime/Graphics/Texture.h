#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureSettings.h"

// The base of every texture class: the device texture identifier, the sampler settings, the
// stored colour space and the texture's scale and texel size. Main thread.
class Texture : public NamedObject
{
public:
    static constexpr int kClassID = kClassTexture;

    // Takes a texture identifier from the device when one exists.
    Texture(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }

    // The field walk: the named-object part.
    DECLARE_OBJECT_SERIALIZE()

    virtual int GetDimension() const = 0;
    virtual bool HasMipMap() const = 0;
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual int CountMipmaps() const { return 1; }
    // Sends the sampler settings to the device.
    virtual void ApplySettings();
    // The device data: given again after a change or a lost context.
    virtual void UploadToGfxDevice() {}
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) {}

    TextureID GetTextureID() const { return m_TexID; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetAnisoLevel(int level);
    // The sRGB state of the stored data: 0 gamma, 1 or 2 sRGB.
    int GetStoredColorSpace() const { return m_ColorSpace; }
    void SetStoredColorSpace(int space) { m_ColorSpace = space; }

    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
    }

protected:
    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int m_ColorSpace = 0;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
};

void RegisterTextureClassID();
