/*
 * Decides what a procedural output shows on the device and keeps the CPU-side pixels that go with
 * it. Loading checks the baked pixels, and AwakeAfterLoad then uploads either those or a
 * placeholder; a finished render replaces them through UploadGeneratedOutput. The upload paths
 * share m_TexID, the device flag, the upload state and m_Uploaded, the size and format that decide
 * whether device storage can be reused. m_BakedData serves two ends: pixels from the asset,
 * dropped once uploaded, and the readable copy that GetPixels32 reads. A clone keeps its source's
 * texture in the material until its own first output arrives.
 */
#include "Runtime/Procedural/ProceduralTexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{

// New device storage for an upload (the size, levels or format changed).
constexpr uint32_t kUploadNewStorage = 0;
// Reuse the storage the device holds.
constexpr uint32_t kUploadKeepStorage = 1;
// Halves each side per level and stops it at 1, so narrow textures still count every level. An 8x2
// RGBA32 chain of 4 levels is 8x2, 4x1, 2x1 and 1x1: 64 + 16 + 8 + 4 = 92 bytes.
int64_t BakedChainBytes(const TextureParameters& baked, int levels)
{
    int64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
        bytes += ComputeTextureSize(std::max(1, baked.width >> level), std::max(1, baked.height >> level), baked.textureFormat);
    return bytes;
}
} // namespace

template<class TransferFunction>
void TextureParameters::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(width, "width");
    transfer.Transfer(height, "height");
    transfer.Transfer(mipLevels, "mipLevels");
    transfer.Transfer(textureFormat, "textureFormat");
}

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // The pointer can still be unset if the texture dies before its awake, so the material is
    // looked up by the saved instance ID. Without it the loop below could not clear the material's
    // entry.
    if (m_Material == nullptr)
        m_Material = DynamicObjectCast<ProceduralMaterial>(FindObjectByInstanceIDNoLock(m_SubstanceMaterial.GetInstanceID()));
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveTexture(*this);
    // The material keeps no pointer to a destroyed texture (and forgets its own when it goes first).
    if (m_Material != nullptr)
        for (ProceduralTexture*& texture : m_Material->GetGeneratedTextures())
            if (texture == this)
                texture = nullptr;
    UnloadFromDevice();
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)

template<class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Texture::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    // The identifier is atomic, so a plain local goes through the transfer and is stored back only
    // when reading.
    uint64_t uid = m_SubstanceTextureUID.load();
    transfer.Transfer(uid, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_Format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    if constexpr (TransferFunction::IsReading())
    {
        m_SubstanceTextureUID.store(uid);
        // Only 0 and 1 are kept; any other stored format falls back to 0.
        if (m_Format >= 2 || m_Format < 0)
            m_Format = 0;
        // Baked pixels are uploaded as they are: their size must be what the parameters say.
        const TextureParameters& baked = m_BakedParameters;
        if (!m_BakedData.empty())
        {
            // The order matters: the size limits are tested before the mip count is worked out
            // from them, and the byte sums below run only on values that passed.
            const bool valid = baked.width > 0 && baked.height > 0 && baked.width <= 8192 && baked.height <= 8192 &&
                               baked.mipLevels >= 1 && baked.mipLevels <= CountMipLevels(baked.width, baked.height, 1) &&
                               IsValidTextureFormat(baked.textureFormat);
            // The whole chain, or the top level alone (a readable copy).
            const int64_t bytes = valid ? BakedChainBytes(baked, baked.mipLevels) : -1;
            const int64_t top = valid ? BakedChainBytes(baked, 1) : -1;
            // Both lengths are accepted. A 4x4 RGBA32 texture with 3 levels may hold 64 + 16 + 4 =
            // 84 bytes, or just the 64 of its top level. Any other length would let an upload read
            // past the data or misplace its levels.
            if (!valid || (bytes != int64_t(m_BakedData.size()) && top != int64_t(m_BakedData.size())))
            {
                ErrorStringObject(Format("ProceduralTexture '%s': its baked data does not match its size and format; it is dropped", GetName()).c_str(),
                                  GetInstanceID());
                m_BakedData.clear();
                m_BakedParameters = TextureParameters();
            }
        }
        // The generated format is not saved, so it is worked out again from m_Format after each
        // read.
        UpdateGeneratedFormat();
    }
}

template void ProceduralTexture::Transfer(BinaryWriteTransfer& transfer);
template void ProceduralTexture::Transfer(BinaryReadTransfer& transfer);
template void ProceduralTexture::Transfer(PPtrRemapTransfer& transfer);
template void ProceduralTexture::Transfer(TypeTreeTransfer& transfer);

void ProceduralTexture::UpdateGeneratedFormat()
{
    m_GeneratedFormat = m_Format == 1 ? kTexFormatRGBA32 : kTexFormatPVRTC_RGBA4;
}

// Anything but 1 becomes 0, as on loading, and the generated format is updated at once so that the
// two stay in step.
void ProceduralTexture::SetFormat(int format)
{
    m_Format = format == 1 ? 1 : 0;
    UpdateGeneratedFormat();
}

// Replaces the low half only. With 0x0000000500000007 stored, identifier 9 gives
// 0x0000000500000009, so the package identifier 5 survives relinking.
void ProceduralTexture::SetCurrentIdentifier(uint32_t identifier)
{
    const uint64_t uid = m_SubstanceTextureUID.load();
    m_SubstanceTextureUID.store((uid & 0xFFFFFFFF00000000ull) | identifier);
}

// Sets the saved reference and the direct pointer together; the destructor and the uploads use the
// pointer, while serialization writes the reference.
void ProceduralTexture::SetMaterialReference(ProceduralMaterial* material)
{
    m_SubstanceMaterial = PPtr<ProceduralMaterial>(material);
    m_Material = material;
}

// Works on this object's own fields alone and touches no device. AwakeAfterLoad repeats both
// steps, which changes nothing the second time.
void ProceduralTexture::AwakeOnLoadingThread()
{
    UpdateGeneratedFormat();
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

void ProceduralTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // After a threaded load the pointer is not resolved here and may still be null, so later users
    // of m_Material test it.
    if ((mode & kDidLoadThreaded) == 0 && m_Material == nullptr)
        m_Material = m_SubstanceMaterial.Get();
    // A placeholder goes up only when the device shows nothing, and baked pixels replace only
    // nothing or a placeholder. Awaking again therefore never overwrites a generated output.
    if (m_BakedParameters.width == 0 || m_BakedData.empty())
    {
        if (m_UploadState == kUploadedNothing)
            UploadPlaceholder();
    }
    else if (m_UploadState == kUploadedNothing || m_UploadState == kUploadedPlaceholder)
        UploadBakedData();
    UpdateGeneratedFormat();
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

// Called after each upload, with mipMaps false when a single level was sent.
void ProceduralTexture::ApplyUploadSettings(bool mipMaps, int colorSpace)
{
    ApplyTextureSettingsToDevice(m_TextureSettings, m_TexID, 2, mipMaps, colorSpace);
    ApplyMipBiasToTexEnvs();
}

// Can be called repeatedly: the flag ensures that a texture is deleted once. m_Uploaded keeps its
// values; ResetUploadedParameters is what clears them.
void ProceduralTexture::UnloadFromDevice()
{
    if ((m_TextureFlags & kDeviceTextureExists) != 0)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTexture(m_TexID);
    m_TextureFlags &= ~kDeviceTextureExists;
    m_UploadState = kUploadedNothing;
}

// Leaves m_Uploaded alone, so the reported size is not that of the single pixel.
void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromDevice();
    static const uint8_t kPlaceholder[4] = {0xFF, 0x00, 0x00, 0xFF};
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, 2, kPlaceholder, sizeof(kPlaceholder), 1, 1, kTexFormatARGB32, 1, kUploadNewStorage, 0,
                                m_LightmapFormat, 0);
    m_TextureFlags |= kDeviceTextureExists;
    m_UploadState = kUploadedPlaceholder;
    ApplyUploadSettings(false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromDevice();
    TextureParameters baked = m_BakedParameters;
    // A readable copy holds the top level only.
    if (BakedChainBytes(baked, baked.mipLevels) > int64_t(m_BakedData.size()))
        baked.mipLevels = 1;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, 2, m_BakedData.data(), int64_t(m_BakedData.size()), baked.width, baked.height,
                                baked.textureFormat, baked.mipLevels, kUploadNewStorage, 0, m_LightmapFormat, GetColorSpaceFlag());
    m_TextureFlags |= kDeviceTextureExists;
    m_UploadState = kUploadedBaked;
    ApplyUploadSettings(baked.mipLevels != 1, GetColorSpaceFlag());
    m_Uploaded = baked;
    NoteTextureSizeChange();
    m_UploadedWidth.store(baked.width);
    // The pixels leave main memory here, but m_BakedParameters stays: its width tells Reload that
    // there is something to fetch again. Clearing alone would keep the capacity allocated.
    m_BakedData.clear();
    m_BakedData.shrink_to_fit();
}

void ProceduralTexture::UploadGeneratedOutput(SubstanceTextureResult& result)
{
    int mips = result.mipCount;
    // A count of 0 stands for the full chain, for example 9 levels for 256x256. It is written back
    // so that the caller's result agrees with the upload.
    if (mips == 0)
    {
        mips = CountMipLevels(result.width, result.height, 1);
        result.mipCount = uint8_t(mips);
    }
    const int format = m_GeneratedFormat;
    uint32_t storage = kUploadKeepStorage;
    const TextureParameters incoming{result.width, result.height, mips, format};
    // Storage is reused only if width, height, levels and format all match the last upload.
    // Otherwise the old texture is deleted first, which also resets the upload state until the end
    // of this method.
    if (!(incoming == m_Uploaded))
    {
        UnloadFromDevice();
        storage = kUploadNewStorage;
    }
    int64_t size = 0;
    for (int level = 0; level < mips; ++level)
        size += ComputeTextureSize(std::max(1, result.width >> level), std::max(1, result.height >> level), format);
    // At least one level always remains: with a limit of 3 and 2 levels, min(3, 1) skips one. The
    // size above still covers the whole chain, because the buffer pointer starts at the top level.
    const int skip = std::max(0, std::min(GetMasterTextureLimit(), mips - 1));
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTexture2D(m_TexID, 2, static_cast<const uint8_t*>(result.buffer), size, result.width, result.height,
                                format, mips, storage, skip, m_LightmapFormat, GetColorSpaceFlag());
    m_TextureFlags |= kDeviceTextureExists;
    m_Uploaded = incoming;
    NoteTextureSizeChange();
    m_UploadedWidth.store(incoming.width);
    // Only the top level is copied, at 4 bytes a pixel, although the parameters record the full
    // mip count. UploadBakedData allows for that difference.
    if (m_Material != nullptr && m_Material->HasFlag(kProceduralReadable) &&
        (format == kTexFormatRGBA32 || format == kTexFormatARGB32))
    {
        const uint8_t* pixels = static_cast<const uint8_t*>(result.buffer);
        m_BakedData.assign(pixels, pixels + size_t(result.width) * result.height * 4);
        m_BakedParameters = incoming;
    }
    // A clone takes over its source's slots only now, when it has pixels of its own to show.
    if ((m_TextureFlags & kBindAfterUpload) != 0)
        BindToMaterialProperties();
    ApplyUploadSettings(mips != 1, GetColorSpaceFlag());
    m_UploadState = kUploadedGenerated;
}

// A baked width of 0 means there are no baked pixels to restore, so the call does nothing.
// Otherwise pixels still in memory are used first, and only a persistent object is loaded again.
void ProceduralTexture::Reload()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
    {
        // The baked bytes were dropped after their upload: the file has them.
        if (IsPersistent())
            GetPersistentObjectStore().LoadObject(GetInstanceID());
        if (m_BakedData.empty())
            return;
    }
    UploadBakedData();
}

// Returns null if the object cannot be created. The clone awakes without baked data and so starts
// as a placeholder; the source's pixels are not copied.
ProceduralTexture* ProceduralTexture::CloneForMaterial(ProceduralTexture& source, ProceduralMaterial* material)
{
    auto* texture = static_cast<ProceduralTexture*>(CreateObjectOfClass(kClassProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetMaterialReference(material);
    texture->m_SubstanceTextureUID.store(source.m_SubstanceTextureUID.load());
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_Format = source.m_Format;
    texture->m_GeneratedFormat = source.m_GeneratedFormat;
    // Remembers the source's device ID, by which BindToMaterialProperties later finds the
    // properties to redirect.
    texture->m_BindTextureID = source.GetTextureID();
    texture->SetName(source.GetName());
    texture->m_TextureFlags |= kBindAfterUpload;
    texture->m_LightmapFormat = source.m_LightmapFormat;
    texture->m_TextureSettings = source.m_TextureSettings;
    return texture;
}

// Points each property that still shows the source texture at this one. Names are gathered first
// so that SetTexture does not run while its sheet is being iterated. The flag is cleared even
// without a material, so this happens once.
void ProceduralTexture::BindToMaterialProperties()
{
    if (m_Material != nullptr)
    {
        PropertySheet* sheet = m_Material->GetProperties();
        std::vector<int> names;
        if (sheet != nullptr)
            for (const auto& [name, entry] : sheet->GetTexEnvs())
                if (entry.texEnv != nullptr && entry.texEnv->GetTexture() == m_BindTextureID)
                    names.push_back(name);
        for (int name : names)
        {
            FastPropertyName property;
            property.index = name;
            m_Material->SetTexture(property, this);
        }
    }
    m_TextureFlags &= ~kBindAfterUpload;
}

// Needs the RAW format (1) and a readable material, and warns if either is missing. It also
// returns false, without a warning, while no 32-bit copy is held. The caller's out must have room
// for width * height colours.
bool ProceduralTexture::GetPixels32(int x, int y, int width, int height, ColorRGBA32* out)
{
    const char* materialName = m_Material != nullptr ? m_Material->GetName() : "";
    if (m_Format != 1)
    {
        WarningStringObject(Format("Substance %s should be set to RAW in order to use GetPixels32 on its texture outputs.", materialName).c_str(),
                            GetInstanceID());
        return false;
    }
    if (m_Material == nullptr || !m_Material->HasFlag(kProceduralReadable))
    {
        WarningStringObject(Format("The isReadable property of Substance %s should be set to true in order to use GetPixels32 on its texture outputs.",
                                   materialName).c_str(),
                            GetInstanceID());
        return false;
    }
    const TextureParameters& copy = m_BakedParameters;
    if (m_BakedData.empty() || (copy.textureFormat != kTexFormatRGBA32 && copy.textureFormat != kTexFormatARGB32))
        return false;
    if (int64_t(m_BakedData.size()) < int64_t(copy.width) * copy.height * 4 || width <= 0 || height <= 0)
        return false;
    // The rectangle (x, y, width, height) of the copy, clipped to it; the rest of out stays.
    for (int row = 0; row < height; ++row)
    {
        const int sy = y + row;
        if (sy < 0 || sy >= copy.height)
            continue;
        for (int column = 0; column < width; ++column)
        {
            // With x = -1 and width 3, column 0 is skipped and columns 1 and 2 receive pixels 0
            // and 1. A rectangle wholly outside the copy writes nothing and still returns true.
            const int sx = x + column;
            if (sx < 0 || sx >= copy.width)
                continue;
            const uint8_t* p = &m_BakedData[(size_t(sy) * copy.width + sx) * 4];
            ColorRGBA32& c = out[size_t(row) * width + column];
            // ARGB32 stores alpha first, so its bytes are reordered to red, green, blue, alpha.
            if (copy.textureFormat == kTexFormatRGBA32)
                c = ColorRGBA32(p[0], p[1], p[2], p[3]);
            else
                c = ColorRGBA32(p[1], p[2], p[3], p[0]);
        }
    }
    return true;
}

void RegisterProceduralTextureClassID()
{
    RegisterClassCallbacks(kClassProceduralTexture, [] { RegisterEngineClass<ProceduralTexture>(); }, nullptr, nullptr, nullptr);
}
