/*
 * Keeps a texture's device ID, its sampling settings and the list of texture environments bound to
 * it in step. A setter stores a changed value and calls ApplySettings, which sends the settings to
 * the device and the mip bias to the bound environments. Each environment holds its index in the
 * list, so binding and unbinding must update both sides. The free functions hold the global size
 * limit and anisotropy state, and walk the loaded textures when a change has to reach them.
 */
#include "Runtime/Graphics/Texture.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ResourceReloader.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kDefaultForcedMinAniso = 9;
constexpr int kDefaultForcedMaxAniso = 16;

int gMasterTextureLimit = 0;
int gAnisoFilteringMode = 1;
// The forced limits are remembered here whatever the mode, so switching to a mode that uses them
// picks up the latest values.
int gForcedMinAniso = kDefaultForcedMinAniso;
int gForcedMaxAniso = kDefaultForcedMaxAniso;

void ApplySettingsToAllTextures()
{
    std::vector<Object*> textures;
    FindAllObjectsOfClassAsObjects(kClassTexture, &textures, false);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplySettings();
}

// With the default limits, mode 2 gives the range 9 to 16, mode 1 gives 1 to 16 and any other mode
// 1 to 1. Pass force when the limits changed but the mode did not, or the early return would skip
// the update.
void ApplyAnisotropicFilteringMode(int mode, bool force)
{
    if (mode == gAnisoFilteringMode && !force)
        return;
    gAnisoFilteringMode = mode;
    if (mode == 2)
        SetGlobalAnisoLimits(gForcedMinAniso, gForcedMaxAniso);
    else if (mode == 1)
        SetGlobalAnisoLimits(1, gForcedMaxAniso);
    else
        SetGlobalAnisoLimits(1, 1);
    // The settings of existing textures are sent again so that the new range reaches them.
    ApplySettingsToAllTextures();
}
} // namespace

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    NoteTextureSizeChange();
    InitGLTextureSettings(m_TextureSettings);
    if (GfxDevice* device = GetGfxDevicePtr())
        m_TexID = device->CreateTextureID();
}

Texture::~Texture()
{
    NoteTextureSizeChange();
    Texture::ReleaseExternalResources();
}

bool Texture::ReleaseExternalResources()
{
    // Read before anything is cleared, so the result tells whether there was something to release;
    // a repeated call returns false.
    const bool held = m_TexID != 0 || !m_TexEnvUsers.empty();
    if (m_TexID != 0)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->FreeTextureID(m_TexID);
        // Zeroed so that the destructor does not free the ID again after an earlier explicit
        // release.
        m_TexID = 0;
    }
    DetachTexEnvs();
    return held;
}

void Texture::DetachTexEnvs()
{
    // Each environment must drop its pointer to this texture before the list is cleared, since
    // afterwards there is no way to reach it from here.
    for (TexEnv* env : m_TexEnvUsers)
        env->SetTextureUser(nullptr, -1);
    m_TexEnvUsers.clear();
}

void Texture::CheckConsistency()
{
    CheckGLTextureSettingsConsistency(m_TextureSettings);
}

void Texture::Reset()
{
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

int Texture::GetColorSpaceFlag() const
{
    // In a gamma project the stored colour space is kept but reported as 0.
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    ApplyTextureSettingsToDevice(m_TextureSettings, m_TexID, GetDimension(), HasMipMap(), GetColorSpaceFlag());
    ApplyMipBiasToTexEnvs();
}

void Texture::ApplyMipBiasToTexEnvs()
{
    for (TexEnv* env : m_TexEnvUsers)
        env->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::SetFilterMode(int mode)
{
    // An unchanged value returns early and spares the device call; the setters below do the same.
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int space)
{
    if (m_ColorSpace == space)
        return;
    m_ColorSpace = space;
    ApplySettings();
}

void Texture::NotifyUVScaleChanged()
{
    for (TexEnv* env : m_TexEnvUsers)
        env->SetUVScale(m_UVScaleX, m_UVScaleY);
}

void Texture::AddTexEnv(TexEnv& env)
{
    // The size before the push is the index the new entry will get: 0 for the first, 1 for the
    // second. The environment must not be bound already, or its earlier index would be
    // overwritten.
    env.SetTextureUser(this, int(m_TexEnvUsers.size()));
    m_TexEnvUsers.push_back(&env);
}

void Texture::RemoveTexEnv(TexEnv& env, int index)
{
    // An index that does not name this environment leaves the list alone: the last entry must
    // never overwrite another environment's slot.
    if (index < 0 || index >= int(m_TexEnvUsers.size()) || m_TexEnvUsers[size_t(index)] != &env)
    {
        ErrorString("Texture::RemoveTexEnv: the environment is not bound to this texture at the given index");
        return;
    }
    // The last entry fills the gap, so removal needs no shifting, but the order changes. Removing
    // B at index 1 from A, B, C moves C to slot 1, tells it so and leaves A, C.
    TexEnv* last = m_TexEnvUsers.back();
    m_TexEnvUsers[size_t(index)] = last;
    last->SetTextureUser(this, index);
    m_TexEnvUsers.pop_back();
    // Must come last: when the environment is itself the last entry, the step above has just bound
    // it again at its old index.
    env.SetTextureUser(nullptr, -1);
}

IMPLEMENT_OBJECT_SERIALIZE(Texture)

template<class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    // Each class reads its size after this.
    if constexpr (TransferFunction::IsReading())
        NoteTextureSizeChange();
}

// The template's body is visible only in this file, so derived classes elsewhere link against
// these instances. A new transfer type needs a line here.
template void Texture::Transfer(BinaryWriteTransfer& transfer);
template void Texture::Transfer(BinaryReadTransfer& transfer);
template void Texture::Transfer(PPtrRemapTransfer& transfer);
template void Texture::Transfer(TypeTreeTransfer& transfer);

void RegisterTextureClassID()
{
    // From the graphics start on, a device reload reaches the resources (textures, shaders, render
    // textures) through their reloader.
    RegisterClassCallbacks(
        kClassTexture, [] { RegisterEngineClass<Texture>(); }, nullptr, [] { SetGfxResourceReloader(&GetResourceReloader()); },
        [] {
            // Cleared only while it is still this reloader, so that one installed by others stays
            // in place.
            if (GetGfxResourceReloader() == &GetResourceReloader())
                SetGfxResourceReloader(nullptr);
        });
}

int GetMasterTextureLimit()
{
    return gMasterTextureLimit;
}

void SetMasterTextureLimit(int limit, bool reloadAll)
{
    if (limit == gMasterTextureLimit)
        return;
    // Stored before the reload, so that uploads asking for the limit get the new one. Without
    // reloadAll, textures already on the device are left as they are.
    gMasterTextureLimit = limit;
    if (!reloadAll)
        return;
    std::vector<int> ids;
    FindAllObjectsOfClass(kClassTexture, &ids, false);
    for (int id : ids)
    {
        // Each ID is looked up when its turn comes, so one that no longer leads to a texture is
        // skipped.
        Object* object = DereferencePPtr(id);
        if (object == nullptr || !object->IsDerivedFrom(kClassTexture))
            continue;
        Texture* texture = static_cast<Texture*>(object);
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}

void SetAnisotropicFilteringMode(int mode)
{
    ApplyAnisotropicFilteringMode(mode, false);
}

int QualitySettingsGetAnisotropicFiltering()
{
    return gAnisoFilteringMode;
}

void TextureSetGlobalAnisotropicFilteringLimits(int forcedMin, int forcedMax)
{
    // Each -1 falls back to its own default: 4 and -1 give 4 to 16.
    if (forcedMin == -1)
        forcedMin = kDefaultForcedMinAniso;
    if (forcedMax == -1)
        forcedMax = kDefaultForcedMaxAniso;
    if (forcedMin == gForcedMinAniso && forcedMax == gForcedMaxAniso)
        return;
    gForcedMinAniso = forcedMin;
    gForcedMaxAniso = forcedMax;
    // Forced, because the mode passed is the current one.
    ApplyAnisotropicFilteringMode(gAnisoFilteringMode, true);
}

void SetGlobalAnisoLimits(int minAniso, int maxAniso)
{
    // The limits are handed on before the checks, which only log an error and do not refuse the
    // values.
    SetTextureAnisoLimits(minAniso, maxAniso);
    if (minAniso <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maxAniso > 16)
        ErrorString("gUserMaxAniso > 16");
}

void GetGlobalAnisoLimits(int& minAniso, int& maxAniso)
{
    GetTextureAnisoLimits(minAniso, maxAniso);
}

// Each texture is unloaded and uploaded before the next one is touched. The forced flag matters
// only to the unload.
void ReloadAllTextures(bool unload, bool reload, bool forced)
{
    std::vector<Object*> textures;
    FindAllObjectsOfClassAsObjects(kClassTexture, &textures, true);
    for (Object* object : textures)
    {
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
            texture->UnloadFromGfxDevice(forced);
        if (reload)
            texture->UploadToGfxDevice();
    }
}

intptr_t TextureGetNativeTexturePtr(const Texture& texture)
{
    GfxDevice* device = GetGfxDevicePtr();
    // Without a device the result is 0.
    return device != nullptr ? device->GetNativeTextureName(texture.GetTextureID()) : 0;
}
