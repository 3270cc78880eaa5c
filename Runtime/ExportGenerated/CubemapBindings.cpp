#include "Runtime/ExportGenerated/CubemapBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/Texture2DBindings.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

namespace
{
Cubemap* RequireReadableCubemap(MonoObject* self)
{
    Cubemap* cubemap = RequireNativeObject<Cubemap>(self);
    return cubemap != nullptr && RequireReadableTexture(*cubemap) ? cubemap : nullptr;
}
} // namespace

void Cubemap_Internal_Create(MonoObject* mono, int size, int format, ManagedBoolean mipmap)
{
    auto* cubemap = static_cast<Cubemap*>(CreateObjectOfClass(kClassCubemap, 0, kMemTexture, kCreateObjectDefault));
    if (cubemap != nullptr)
    {
        cubemap->Reset();
        if (cubemap->InitCubemap(size, size, format, mipmap != 0))
        {
            LinkManagedWrapper(mono, cubemap);
            cubemap->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            return;
        }
        DestroyObjectNow(cubemap);
    }
    RaiseVezerException("Failed to create texture because of invalid parameters.");
}

void Cubemap_INTERNAL_CALL_SetPixel(MonoObject* self, int face, int x, int y, const ColorRGBAf* color)
{
    if (Cubemap* cubemap = RequireReadableCubemap(self))
        TextureSetPixel(*cubemap, face, x, y, *color);
}

ColorRGBAf Cubemap_GetPixel(MonoObject* self, int face, int x, int y)
{
    Cubemap* cubemap = RequireReadableCubemap(self);
    return cubemap != nullptr ? TextureGetPixel(*cubemap, face, x, y) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

MonoArray* Cubemap_GetPixels(MonoObject* self, int face, int miplevel)
{
    Cubemap* cubemap = RequireReadableCubemap(self);
    if (cubemap == nullptr)
        return nullptr;
    const int size = MipLevelSide(cubemap->GetDataWidth(), miplevel);
    ScriptingManager* manager = GetScriptingManager();
    MonoArray* result = NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().color : nullptr, size * size);
    if (result != nullptr)
        GetPixelsFloat(*cubemap, 0, 0, size, size, miplevel, ManagedArrayElement<ColorRGBAf>(result, 0), face);
    return result;
}

void Cubemap_SetPixels(MonoObject* self, MonoArray* colors, int face, int miplevel)
{
    Cubemap* cubemap = RequireReadableCubemap(self);
    if (cubemap == nullptr)
        return;
    const int size = MipLevelSide(cubemap->GetDataWidth(), miplevel);
    const int count = ManagedArrayLengthOrZero(colors);
    SetPixelsFloat(*cubemap, 0, 0, size, size, count, count > 0 ? ManagedArrayElement<ColorRGBAf>(colors, 0) : nullptr,
                   miplevel, face);
}

void Cubemap_Apply(MonoObject* self, ManagedBoolean updateMipmaps, ManagedBoolean makeNoLongerReadable)
{
    if (Cubemap* cubemap = RequireReadableCubemap(self))
        CubemapApply(*cubemap, updateMipmaps != 0, makeNoLongerReadable != 0);
}

int Cubemap_get_format(MonoObject* self)
{
    Cubemap* cubemap = RequireNativeObject<Cubemap>(self);
    return cubemap != nullptr ? cubemap->GetTextureFormat() : 0;
}

void Cubemap_SmoothEdges(MonoObject* self, int smoothRegionWidthInPixels)
{
    if (Cubemap* cubemap = RequireNativeObject<Cubemap>(self))
        CubemapSmoothEdges(*cubemap, smoothRegionWidthInPixels);
}

namespace
{
const InternalCallEntry kCubemapCallEntries[] = {
    // VezerEngine.Cubemap
    {"VezerEngine.Cubemap::Internal_Create", VEZER_ICALL(Cubemap_Internal_Create)},
    {"VezerEngine.Cubemap::INTERNAL_CALL_SetPixel", VEZER_ICALL(Cubemap_INTERNAL_CALL_SetPixel)},
    {"VezerEngine.Cubemap::GetPixel", VEZER_ICALL(Cubemap_GetPixel)},
    {"VezerEngine.Cubemap::GetPixels", VEZER_ICALL(Cubemap_GetPixels)},
    {"VezerEngine.Cubemap::SetPixels", VEZER_ICALL(Cubemap_SetPixels)},
    {"VezerEngine.Cubemap::Apply", VEZER_ICALL(Cubemap_Apply)},
    {"VezerEngine.Cubemap::get_format", VEZER_ICALL(Cubemap_get_format)},
    {"VezerEngine.Cubemap::SmoothEdges", VEZER_ICALL(Cubemap_SmoothEdges)},
};
} // namespace

const InternalCallTable kCubemapInternalCalls = kCubemapCallEntries;
