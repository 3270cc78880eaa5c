/*
 * Keeps a level's lightmap list and light probes, and gives rendering a flat cache of the
 * lightmaps' texture IDs. Loading, replacing and appending each end in a rebuild of that cache,
 * because GetSceneLightmaps reads the IDs and not the textures. The settings object is looked up
 * in a manager slot, and the functions that read through it handle a null result.
 */
#include "Runtime/Camera/LightmapSettings.h"

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

template<class TransferFunction>
void LightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Lightmap, "m_Lightmap");
    transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
}

IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)

template<class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    // A remap pass is concerned with object references, and these fields hold none, so it skips
    // them.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
        transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
        transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
        transfer.Align();
    }
}

// The template body is defined in this source file, so a further transfer type needs its own
// instantiation here.
template void LightmapSettings::Transfer(BinaryWriteTransfer& transfer);
template void LightmapSettings::Transfer(BinaryReadTransfer& transfer);
template void LightmapSettings::Transfer(PPtrRemapTransfer& transfer);
template void LightmapSettings::Transfer(TypeTreeTransfer& transfer);

void LightmapSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeAfterLoad(mode);
    // Transfer fills m_Lightmaps without touching the cache, so the IDs must be built after
    // loading.
    RebuildTextureIDCache();
}

void LightmapSettings::RebuildTextureIDCache()
{
    // Entry i owns slots i * 3 to i * 3 + 2, so lightmap 2 uses 6, 7 and 8. A slot stays 0 where
    // the texture reference is empty.
    m_TextureIDs.assign(m_Lightmaps.size() * 3, TextureID(0));
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        const PPtr<Texture2D> references[3] = {m_Lightmaps[i].m_Lightmap, m_Lightmaps[i].m_IndirectLightmap, m_Lightmaps[i].m_ThirdLightmap};
        for (int k = 0; k < 3; ++k)
            if (Texture2D* texture = references[k])
                m_TextureIDs[i * 3 + size_t(k)] = texture->GetTextureID();
    }
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildTextureIDCache();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int present = GetLightmapCount();
    const int added = int(lightmaps.size());
    int count = added;
    if (present + added > kMaxLightmaps)
    {
        // With room for 3 and 5 given, count becomes 3 and the first three are taken; a full list
        // gives 0, and the function returns with the cache unchanged.
        count = present >= kMaxLightmaps ? 0 : kMaxLightmaps - present;
        ErrorString(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i lightmaps. Objects that "
                           "use lightmaps past that limit won't get proper lightmaps.",
                           added, kMaxLightmaps, count)
                        .c_str());
    }
    if (count <= 0)
        return;
    // Only the entries that fit: the list never grows past the limit.
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
    RebuildTextureIDCache();
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes;
}

void LightmapSettings::SetLightProbes(LightProbes* probes)
{
    m_LightProbes = probes;
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return static_cast<LightmapSettings*>(GetManagerInSlot(kLightmapSettingsSlot));
}

LightProbes* GetLightmapSettingsLightProbes()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

void RegisterLightmapSettingsClassID()
{
    RegisterClassCallbacks(LightmapSettings::kClassID, [] { RegisterEngineClass<LightmapSettings>(); }, nullptr, nullptr, nullptr);
}

bool GetSceneLightmaps(SceneLightmaps& lightmaps)
{
    lightmaps = SceneLightmaps();
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    if (settings == nullptr)
        return false;
    const std::vector<TextureID>& ids = settings->GetLightmapTextureIDs();
    lightmaps.mode = settings->GetLightmapsMode();
    lightmaps.dualInForward = settings->IsDualLightmapsInForward();
    lightmaps.count = int(ids.size() / 3);
    // An empty list returns false with the mode fields already filled in and textures still at its
    // default.
    if (lightmaps.count == 0)
        return false;
    // Points into the settings' own cache, so the next rebuild can invalidate it. Six IDs give a
    // count of 2, and textures[1][0] is ids[3]; this relies on TextureID having the size of
    // uint32_t.
    lightmaps.textures = reinterpret_cast<const uint32_t(*)[3]>(ids.data());
    return true;
}
