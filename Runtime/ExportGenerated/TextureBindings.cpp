/*
 * Answers the script calls of VezerEngine.Texture, in two groups. The process-wide controls take
 * no texture and go straight to the global functions of the texture and quality code. The others
 * look up the native texture of the managed object first; when there is none, getters answer 0 and
 * setters change nothing. The table at the end binds each function to its managed name.
 */
#include "Runtime/ExportGenerated/TextureBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Scripting/ManagedWrappers.h"

int Texture_get_masterTextureLimit() { return GetMasterTextureLimit(); }
// Unlike the setters of a single texture, this one goes to a function that works on all textures,
// so one script call can touch many of them.
void Texture_set_masterTextureLimit(int limit) { SetMasterTextureLimitOfAllTextures(limit); }
int Texture_get_anisotropicFiltering() { return QualitySettingsGetAnisotropicFiltering(); }
void Texture_set_anisotropicFiltering(int mode) { SetAnisotropicFilteringMode(mode); }
void Texture_SetGlobalAnisotropicFilteringLimits(int forcedMin, int globalMax)
{
    TextureSetGlobalAnisotropicFilteringLimits(forcedMin, globalMax);
}

// The size comes from GetDataWidth, as Texture3D_GetPixels takes its level sizes, so width and
// pixel counts rest on the same number.
int Texture_Internal_GetWidth(MonoObject* texture)
{
    Texture* object = RequireNativeObject<Texture>(texture);
    return object != nullptr ? object->GetDataWidth() : 0;
}

int Texture_Internal_GetHeight(MonoObject* texture)
{
    Texture* object = RequireNativeObject<Texture>(texture);
    return object != nullptr ? object->GetDataHeight() : 0;
}

// Sampler settings are read straight from the texture's settings record. The 0 given without a
// native texture can't be told from a stored 0.
int Texture_get_filterMode(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    return texture != nullptr ? texture->GetSettings().m_FilterMode : 0;
}

void Texture_set_filterMode(MonoObject* self, int mode)
{
    // Writes go through the texture's own setter and not into the record GetSettings returns, so
    // that the texture takes part in the change. The other sampler setters below follow the same
    // rule.
    if (Texture* texture = RequireNativeObject<Texture>(self))
        texture->SetFilterMode(mode);
}

int Texture_get_anisoLevel(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    return texture != nullptr ? texture->GetSettings().m_Aniso : 0;
}

void Texture_set_anisoLevel(MonoObject* self, int level)
{
    if (Texture* texture = RequireNativeObject<Texture>(self))
        texture->SetAnisoLevel(level);
}

int Texture_get_wrapMode(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    return texture != nullptr ? texture->GetSettings().m_WrapMode : 0;
}

void Texture_set_wrapMode(MonoObject* self, int mode)
{
    if (Texture* texture = RequireNativeObject<Texture>(self))
        texture->SetWrapMode(mode);
}

float Texture_get_mipMapBias(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    return texture != nullptr ? texture->GetSettings().m_MipBias : 0.0f;
}

void Texture_set_mipMapBias(MonoObject* self, float bias)
{
    if (Texture* texture = RequireNativeObject<Texture>(self))
        texture->SetMipMapBias(bias);
}

// Answers through a pointer, x from the width side and y from the height side. Without a native
// texture nothing is written and the caller's vector keeps what it held, so the caller has to give
// it a value beforehand.
void Texture_Internal_GetTexelSize(MonoObject* texture, Vector2f* output)
{
    Texture* object = RequireNativeObject<Texture>(texture);
    if (object == nullptr)
        return;
    *output = Vector2f(object->GetTexelSizeX(), object->GetTexelSizeY());
}

// Asks the texture itself for the device's handle, as a pointer-sized integer, while
// GetNativeTextureID looks a 32-bit name up in a map.
intptr_t Texture_GetNativeTexturePtr(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    return texture != nullptr ? TextureGetNativeTexturePtr(*texture) : 0;
}

int Texture_GetNativeTextureID(MonoObject* self)
{
    Texture* texture = RequireNativeObject<Texture>(self);
    if (texture == nullptr)
        return 0;
    // The map is keyed by the engine's texture id as a signed 32-bit number; the second half of
    // the pair is the device's name. An id with no entry answers 0, the same as a missing texture.
    const NativeTextureNameMap::Pair* entry = GetNativeTextureNameMap().Find(int32_t(texture->GetTextureID()));
    return entry != nullptr ? entry->second : 0;
}

namespace
{
// The names must match the managed declarations letter for letter, and each signature must match
// its managed counterpart.
const InternalCallEntry kTextureCallEntries[] = {
    // VezerEngine.Texture
    {"VezerEngine.Texture::get_masterTextureLimit", VEZER_ICALL(Texture_get_masterTextureLimit)},
    {"VezerEngine.Texture::set_masterTextureLimit", VEZER_ICALL(Texture_set_masterTextureLimit)},
    {"VezerEngine.Texture::get_anisotropicFiltering", VEZER_ICALL(Texture_get_anisotropicFiltering)},
    {"VezerEngine.Texture::set_anisotropicFiltering", VEZER_ICALL(Texture_set_anisotropicFiltering)},
    {"VezerEngine.Texture::SetGlobalAnisotropicFilteringLimits", VEZER_ICALL(Texture_SetGlobalAnisotropicFilteringLimits)},
    {"VezerEngine.Texture::Internal_GetWidth", VEZER_ICALL(Texture_Internal_GetWidth)},
    {"VezerEngine.Texture::Internal_GetHeight", VEZER_ICALL(Texture_Internal_GetHeight)},
    {"VezerEngine.Texture::get_filterMode", VEZER_ICALL(Texture_get_filterMode)},
    {"VezerEngine.Texture::set_filterMode", VEZER_ICALL(Texture_set_filterMode)},
    {"VezerEngine.Texture::get_anisoLevel", VEZER_ICALL(Texture_get_anisoLevel)},
    {"VezerEngine.Texture::set_anisoLevel", VEZER_ICALL(Texture_set_anisoLevel)},
    {"VezerEngine.Texture::get_wrapMode", VEZER_ICALL(Texture_get_wrapMode)},
    {"VezerEngine.Texture::set_wrapMode", VEZER_ICALL(Texture_set_wrapMode)},
    {"VezerEngine.Texture::get_mipMapBias", VEZER_ICALL(Texture_get_mipMapBias)},
    {"VezerEngine.Texture::set_mipMapBias", VEZER_ICALL(Texture_set_mipMapBias)},
    {"VezerEngine.Texture::Internal_GetTexelSize", VEZER_ICALL(Texture_Internal_GetTexelSize)},
    {"VezerEngine.Texture::GetNativeTexturePtr", VEZER_ICALL(Texture_GetNativeTexturePtr)},
    {"VezerEngine.Texture::GetNativeTextureID", VEZER_ICALL(Texture_GetNativeTextureID)},
};
} // namespace

const InternalCallTable kTextureInternalCalls = kTextureCallEntries;
