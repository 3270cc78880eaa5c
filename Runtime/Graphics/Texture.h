#pragma once

#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureSettings.h"

class TexEnv;

// The base of every texture class: the device texture identifier, the sampler settings, the
// stored colour space, the texture's UV scale and texel size, and the texture environments bound
// to it. Also the process-wide texture controls (master texture limit, anisotropic filtering) and
// the passes that re-apply or reload every texture. Main thread.
class Texture : public NamedObject
{
public:
    static constexpr int kClassID = kClassTexture;

    // Takes a texture identifier from the device when one exists.
    Texture(MemoryLabel label, ObjectCreationMode mode);
    // Frees the identifier and detaches every environment.
    ~Texture() override;
    int GetClassID() const override { return kClassID; }
    bool ReleaseExternalResources() override;
    // Filter mode into 0..2, wrap mode into 0..1.
    void CheckConsistency() override;
    void Reset() override;
    bool QueryClassFlag() const override { return true; }

    // The field walk: the named-object part.
    DECLARE_OBJECT_SERIALIZE()

    // 2 for 2D textures, 3 for volume textures, 4 for cubemaps.
    virtual int GetDimension() const = 0;
    virtual bool HasMipMap() const = 0;
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    // The device size; the data size unless a subclass pads it.
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual int CountMipmaps() const { return 1; }
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    // Sends the sampler settings to the device and the mip bias to the bound environments.
    virtual void ApplySettings();
    // The device data: given again after a change or a lost context.
    virtual void UploadToGfxDevice() {}
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) {}

    TextureID GetTextureID() const { return m_TexID; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    // Each a no-op when the value is unchanged, else followed by ApplySettings.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetAnisoLevel(int level);
    void SetMipMapBias(float bias);
    // The sRGB state of the stored data: 0 gamma, 1 sRGB.
    int GetStoredColorSpace() const { return m_ColorSpace; }
    void SetStoredColorSpace(int space);
    void SetStoredColorSpaceNoApply(int space) { m_ColorSpace = space; }
    // What uploads and sampler calls get as the sRGB flag: the stored colour space while the
    // active colour space is linear, else 0.
    int GetColorSpaceFlag() const;
    int GetLightmapFormat() const { return m_LightmapFormat; }
    void SetLightmapFormat(int format) { m_LightmapFormat = format; }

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
    // Hands the UV scale to every bound environment.
    void NotifyUVScaleChanged();

    // The environments bound to this texture. Each records the texture and its index in the list;
    // removal moves the last entry into the hole.
    void AddTexEnv(TexEnv& env);
    void RemoveTexEnv(TexEnv& env, int index);
    const std::vector<TexEnv*>& GetTexEnvUsers() const { return m_TexEnvUsers; }

protected:
    // The mip bias to every bound environment: the second step of ApplySettings.
    void ApplyMipBiasToTexEnvs();

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;

private:
    void DetachTexEnvs();
    std::vector<TexEnv*> m_TexEnvUsers;
};

void RegisterTextureClassID();

// The number of top mip levels uploads skip. Setting a new value with reloadAll reloads every
// loaded texture (unload, not forced, then upload).
int GetMasterTextureLimit();
void SetMasterTextureLimit(int limit, bool reloadAll);

// Anisotropic filtering: 0 off, 1 per texture (limits 1 and the forced maximum), 2 forced (the
// forced minimum and maximum). A change re-applies the settings of every loaded texture.
void SetAnisotropicFilteringMode(int mode);
int QualitySettingsGetAnisotropicFiltering();
// The forced limits; -1 stands for 9 (minimum) and 16 (maximum).
void TextureSetGlobalAnisotropicFilteringLimits(int forcedMin, int forcedMax);
// The limits in force; logs when the minimum is below 1 or the maximum above 16, keeping them.
void SetGlobalAnisoLimits(int minAniso, int maxAniso);
void GetGlobalAnisoLimits(int& minAniso, int& maxAniso);

// Every loaded texture in instance-ID order: unload (forced) when unload, upload when reload.
void ReloadAllTextures(bool unload, bool reload, bool forced);
// The graphics API's own name of the texture.
intptr_t TextureGetNativeTexturePtr(const Texture& texture);
