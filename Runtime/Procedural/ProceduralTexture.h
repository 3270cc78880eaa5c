#pragma once

// One output of a procedural material: it shows the output the render engine generated (uploaded
// on the main thread when its job finishes), pixels baked into the asset, or a one-pixel
// placeholder. A readable material's textures keep an RGBA copy for scripts. Main thread; the
// worker rewrites the identifiers while linking and reads them and the uploaded width.

#include <atomic>
#include <cstdint>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Serialize/PPtr.h"

class ProceduralMaterial;

// Width, height, mip count and engine format; format 48 when nothing is held.
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 48;

    bool operator==(const TextureParameters&) const = default;
    DECLARE_SERIALIZE_NO_PPTR(TextureParameters)
};

class ProceduralTexture : public Texture
{
public:
    static constexpr int kClassID = kClassProceduralTexture;
    // Upload states.
    enum UploadState
    {
        kUploadedNothing = 0,
        kUploadedPlaceholder = 1,
        kUploadedBaked = 3,
        kUploadedGenerated = 4,
    };

    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;
    bool QueryClassFlag() const override { return false; }

    // m_Name, m_SubstanceMaterial, m_SubstanceTextureUID, Type, AlphaSource, Format,
    // m_TextureSettings, m_BakedData (aligned), m_BakedParameters, m_LightmapFormat, m_ColorSpace.
    DECLARE_OBJECT_SERIALIZE()

    int GetDimension() const override { return 2; }
    bool HasMipMap() const override { return m_Uploaded.mipLevels != 1; }
    int GetDataWidth() const override { return m_Uploaded.width; }
    int GetDataHeight() const override { return m_Uploaded.height; }
    int CountMipmaps() const override { return m_Uploaded.mipLevels; }
    void UploadToGfxDevice() override { Reload(); }
    void UnloadFromGfxDevice(bool) override { UnloadFromDevice(); }

    // Main thread, from the system's update; the result's mip count 0 is rewritten to the chain.
    void UploadGeneratedOutput(SubstanceTextureResult& result);
    void UploadBakedData();
    void UploadPlaceholder();
    void UnloadFromDevice();
    void Reload();
    void ResetUploadedParameters()
    {
        m_Uploaded = TextureParameters();
        m_UploadedWidth.store(0);
    }
    void BindToMaterialProperties();
    static ProceduralTexture* CloneForMaterial(ProceduralTexture& source, ProceduralMaterial* material);
    // The readable copy into out (width x height colours, the rectangle clipped to both sizes).
    bool GetPixels32(int x, int y, int width, int height, ColorRGBA32* out);

    ProceduralMaterial* GetMaterial() const { return m_Material; }
    void SetMaterial(ProceduralMaterial* material) { m_Material = material; }
    int GetMaterialInstanceID() const { return m_SubstanceMaterial.GetInstanceID(); }
    void SetMaterialReference(ProceduralMaterial* material);
    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID.load(); }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID.store(uid); }
    // The high half: the output's identifier in the package's graph.
    uint32_t GetPackageIdentifier() const { return uint32_t(m_SubstanceTextureUID.load() >> 32); }
    // The low half: its identifier in the linked graph.
    uint32_t GetCurrentIdentifier() const { return uint32_t(m_SubstanceTextureUID.load()); }
    void SetCurrentIdentifier(uint32_t identifier);
    uint32_t GetSourceIdentifier() const { return m_SourceIdentifier; }
    void SetSourceIdentifier(uint32_t identifier) { m_SourceIdentifier = identifier; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int source) { m_AlphaSource = source; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format);
    int GetGeneratedFormat() const { return m_GeneratedFormat; }
    int GetUploadState() const { return m_UploadState; }
    bool HasBeenGenerated() const { return m_UploadState == kUploadedGenerated; }
    // Width of what the device holds, read by the worker.
    int GetUploadedWidth() const { return m_UploadedWidth.load(); }
    const TextureParameters& GetUploadedParameters() const { return m_Uploaded; }
    std::vector<uint8_t>& GetBakedData() { return m_BakedData; }
    TextureParameters& GetBakedParameters() { return m_BakedParameters; }
    bool HasDeviceTexture() const { return (m_TextureFlags & kDeviceTextureExists) != 0; }

private:
    enum : uint8_t
    {
        kDeviceTextureExists = 0x2,
        kBindAfterUpload = 0x4,
    };
    void UpdateGeneratedFormat();
    void ApplyUploadSettings(bool mipMaps, int colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_Material = nullptr;
    std::atomic<uint64_t> m_SubstanceTextureUID{0};
    uint32_t m_SourceIdentifier = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint8_t m_TextureFlags = 0;
    int32_t m_UploadState = kUploadedNothing;
    int32_t m_Format = 0;
    int32_t m_GeneratedFormat = 33;
    TextureParameters m_Uploaded;
    std::atomic<int> m_UploadedWidth{0};
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_BindTextureID = 0;
};

void RegisterProceduralTextureClassID();
