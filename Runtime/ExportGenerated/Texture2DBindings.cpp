/*
 * Checks what scripts pass to a texture and hands the work to the engine's texture functions.
 * Calls that read or write pixels mostly go through RequireReadable, while those that replace the
 * contents or only ask for properties need just a live texture. Script constructors, finished
 * downloads and the placeholder image share CreateLinkedTexture. Raising an exception only leaves
 * it pending, so the code returns a neutral value straight afterwards; some other failures are
 * logged or reported through the return value instead.
 */
#include "Runtime/ExportGenerated/Texture2DBindings.h"

#include <climits>
#include <cstring>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureAtlas.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Returned by the pixel getters when the texture is missing or not readable; the script sees the
// pending exception instead.
const ColorRGBAf kClearColor(0.0f, 0.0f, 0.0f, 0.0f);

// Picks the element class for a colour array. It must agree with the native type the array is then
// filled as, because elements are written by address: color32 goes with ColorRGBA32, color with
// ColorRGBAf.
MonoClass* WellKnownColorClass(bool bytes)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return nullptr;
    return bytes ? manager->GetWellKnownClasses().color32 : manager->GetWellKnownClasses().color;
}

// Combines two checks, a live texture first and then readable pixels, each raising its own
// exception. A null result means one is already pending, so callers just return.
Texture2D* RequireReadable(MonoObject* self)
{
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    return texture != nullptr && RequireReadableTexture(*texture) ? texture : nullptr;
}

// A managed Texture2D made and linked as a script constructor makes one; null, with the exception
// pending, when the storage cannot be set up.
Texture2D* CreateLinkedTexture(MonoObject* mono, int width, int height, int format, bool mipmap, bool linear,
                               intptr_t nativeTex)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
    {
        RaiseVezerException("Failed to create texture because of invalid parameters.");
        return nullptr;
    }
    texture->Reset();
    // Storage is set up before the wrapper is linked, so a failure here can destroy the texture
    // while no script object refers to it yet.
    if (!texture->InitTexture(width, height, format, mipmap ? kTextureInitMipMaps : 0, 1, nativeTex))
    {
        // The object already exists at this point and would be leaked if the function only
        // returned.
        DestroyObjectNow(texture);
        RaiseVezerException("Failed to create texture because of invalid parameters.");
        return nullptr;
    }
    texture->SetStoredColorSpace(linear ? 0 : 1);
    // Native callers pass no wrapper; they get one afterwards from ObjectToManagedWrapper.
    if (mono != nullptr)
        LinkManagedWrapper(mono, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

// A GL texture name is a non-zero 32-bit value.
bool IsValidNativeTextureName(intptr_t name) { return name > 0 && name <= intptr_t(UINT32_MAX); }
} // namespace

// Halves a side once per mip level, never going below 1 for a real texture: a side of 100 is 12 at
// level 3, and at level 7 the shift gives 0, so 1 is returned. A side of 0 or less gives 0.
int MipLevelSide(int side, int miplevel)
{
    if (side <= 0)
        return 0;
    // Only the low eight bits of the level count, and the shift is capped at 31 because shifting
    // an int by 32 or more is undefined. Level 256 therefore acts as level 0, and -1 becomes 255,
    // then 31.
    unsigned shift = unsigned(miplevel) & 0xFFu;
    if (shift > 31)
        shift = 31;
    const int size = side >> shift;
    return size > 1 ? size : 1;
}

bool RequireReadableTexture(const Texture2D& texture)
{
    if (texture.IsReadable())
        return true;
    RaiseVezerException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the "
                        "texture readable in the Texture Import Settings.",
                        texture.GetName());
    return false;
}

void Texture2D_Internal_Create(MonoObject* mono, int width, int height, int format, ManagedBoolean mipmap,
                               ManagedBoolean linear, intptr_t nativeTex)
{
    // Zero is let through because it means that no existing native texture is being wrapped. Any
    // other value must be a valid name, and it is checked before a texture object is created.
    if (nativeTex != 0 && !IsValidNativeTextureName(nativeTex))
    {
        RaiseArgumentException("Not a native texture name: %lld", static_cast<long long>(nativeTex));
        return;
    }
    CreateLinkedTexture(mono, width, height, format, mipmap != 0, linear != 0, nativeTex);
}

void Texture2D_UpdateExternalTexture(MonoObject* self, intptr_t nativeTex)
{
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    if (texture == nullptr)
        return;
    // Zero is refused here, unlike in Internal_Create, since there must be a texture to switch to.
    // A bad name is logged, not raised, and the old one stays in use.
    if (!IsValidNativeTextureName(nativeTex))
    {
        ErrorString(Format("UpdateExternalTexture: %lld is not a native texture name; the texture is unchanged",
                           static_cast<long long>(nativeTex))
                        .c_str());
        return;
    }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UpdateExternalTexture(texture->GetTextureID(), nativeTex);
}

int Texture2D_get_mipmapCount(MonoObject* self)
{
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    return texture != nullptr ? texture->CountTextureMipmaps() : 0;
}

int Texture2D_get_format(MonoObject* self)
{
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    return texture != nullptr ? texture->GetTextureFormat() : 0;
}

void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color)
{
    if (Texture2D* texture = RequireReadable(self))
        TextureSetPixel(*texture, 0, x, y, *color);
}

ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y)
{
    Texture2D* texture = RequireReadable(self);
    return texture != nullptr ? TextureGetPixel(*texture, 0, x, y) : kClearColor;
}

ColorRGBAf Texture2D_GetPixelBilinear(MonoObject* self, float u, float v)
{
    Texture2D* texture = RequireReadable(self);
    return texture != nullptr ? Texture2DGetPixelBilinear(*texture, 0, u, v) : kClearColor;
}

void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors, int miplevel)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return;
    // An empty array has no element 0 to point at, so it is handed on as a null pointer with a
    // count of 0.
    const int count = ManagedArrayLengthOrZero(colors);
    const ColorRGBAf* elements = count > 0 ? ManagedArrayElement<ColorRGBAf>(colors, 0) : nullptr;
    SetPixelsFloat(*texture, x, y, blockWidth, blockHeight, count, elements, miplevel, 0);
}

void Texture2D_SetPixels32(MonoObject* self, MonoArray* colors, int miplevel)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return;
    const int count = ManagedArrayLengthOrZero(colors);
    const int width = MipLevelSide(texture->GetDataWidth(), miplevel);
    const int height = MipLevelSide(texture->GetDataHeight(), miplevel);
    // The array must cover the whole mip level exactly: a 64 x 32 texture at level 2 is 16 x 8 and
    // takes 128 colours, no more and no fewer. The product is taken in 64 bits because 65536 x
    // 65536 would not fit in an int.
    if (int64_t(count) != int64_t(width) * height)
    {
        ErrorString(Format("SetPixels32 was given %d colours, but mip level %d of '%s' has %d x %d pixels: nothing was written",
                           count, miplevel, texture->GetName(), width, height)
                        .c_str());
        return;
    }
    Texture2DSetPixels32(*texture, miplevel, ManagedArrayElement<ColorRGBA32>(colors, 0), count);
}

MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, int miplevel)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return nullptr;
    // The result is sized from the block, so the block is checked before anything is allocated.
    const int64_t count = int64_t(blockWidth) * int64_t(blockHeight);
    // Negative sides need their own test, since two of them multiply to a harmless-looking count:
    // -2 x -3 gives 6. The size limit is on bytes, not pixels; at 16 bytes a colour, 11585 x 11585
    // still fits and 11586 x 11586 does not.
    if (blockWidth < 0 || blockHeight < 0 || count * int64_t(sizeof(ColorRGBAf)) > INT_MAX)
    {
        RaiseArgumentException("GetPixels: a block of %d x %d pixels can not be read", blockWidth, blockHeight);
        return nullptr;
    }
    MonoArray* result = NewManagedArray(WellKnownColorClass(false), int(count));
    // A block with no pixels returns an empty array, not null.
    if (result != nullptr && count > 0)
        GetPixelsFloat(*texture, x, y, blockWidth, blockHeight, miplevel, ManagedArrayElement<ColorRGBAf>(result, 0), 0);
    return result;
}

MonoArray* Texture2D_GetPixels32(MonoObject* self, int miplevel)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return nullptr;
    // The array is sized from the level's own sides, so the caller gets the whole level: 64 x 32
    // at level 1 gives 32 x 16, or 512 colours.
    const int width = MipLevelSide(texture->GetDataWidth(), miplevel);
    const int height = MipLevelSide(texture->GetDataHeight(), miplevel);
    MonoArray* result = NewManagedArray(WellKnownColorClass(true), width * height);
    if (result != nullptr)
        GetPixels32(*texture, miplevel, ManagedArrayElement<ColorRGBA32>(result, 0));
    return result;
}

void Texture2D_Apply(MonoObject* self, ManagedBoolean updateMipmaps, ManagedBoolean makeNoLongerReadable)
{
    if (Texture2D* texture = RequireReadable(self))
        Texture2DApply(*texture, updateMipmaps != 0, makeNoLongerReadable != 0);
}

ManagedBoolean Texture2D_Resize(MonoObject* self, int width, int height, int format, ManagedBoolean hasMipMap)
{
    // Needs no readable pixels, and takes the new format and mipmap setting from the caller.
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    return texture != nullptr && ResizeTexture2D(*texture, width, height, format, hasMipMap != 0);
}

ManagedBoolean Texture2D_Internal_ResizeWH(MonoObject* self, int width, int height)
{
    // This variant does insist on a readable texture, and keeps its current format and mipmap
    // setting.
    Texture2D* texture = RequireReadable(self);
    return texture != nullptr && ResizeTexture2D(*texture, width, height, texture->GetTextureFormat(), texture->HasMipMap());
}

void Texture2D_INTERNAL_CALL_Compress(MonoObject* self, ManagedBoolean highQuality)
{
    if (Texture2D* texture = RequireNativeObject<Texture2D>(self))
        Texture2DCompress(*texture, highQuality != 0);
}

MonoArray* Texture2D_PackTextures(MonoObject* self, MonoArray* textures, int padding, int maximumAtlasSize,
                                  ManagedBoolean makeNoLongerReadable)
{
    Texture2D* atlas = RequireNativeObject<Texture2D>(self);
    if (atlas == nullptr)
        return nullptr;
    const int count = ManagedArrayLengthOrZero(textures);
    // Slots start as null and keep the script's order, so that rectangle i in the result belongs
    // to texture i even when some sources are left out.
    std::vector<Texture2D*> sources(size_t(count), nullptr);
    for (int i = 0; i < count; ++i)
    {
        Texture2D* source = ManagedWrapperToTyped<Texture2D>(*ManagedArrayElement<MonoObject*>(textures, i));
        if (source != nullptr && !source->IsReadable())
        {
            // One unreadable source does not stop the packing: it is logged, its slot becomes null
            // and the loop goes on.
            ErrorString("Texture atlas needs textures to have Readable flag set!");
            source = nullptr;
        }
        sources[size_t(i)] = source;
    }
    ScriptingManager* manager = GetScriptingManager();
    MonoArray* rects = NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().rect : nullptr, count);
    if (rects == nullptr)
        return nullptr;
    Rectf* out = count > 0 ? ManagedArrayElement<Rectf>(rects, 0) : nullptr;
    // The rectangles are written straight into the managed array. If packing fails, that array is
    // dropped and the script gets null.
    if (!PackTextureAtlas(*atlas, maximumAtlasSize, count, sources.data(), out, padding, true, makeNoLongerReadable != 0))
        return nullptr;
    return rects;
}

void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        ManagedBoolean recalculateMipMaps)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    // Without a graphics device the read is treated as not flipped.
    const bool flipped = device != nullptr && device->GetProjectionFlip();
    // The rectangle's floats are cut toward zero, each on its own: x 10.9 becomes 10 and width 4.9
    // becomes 4.
    ReadPixelsFromFrameBuffer(*texture, 0, int(source->x), int(source->y), int(source->width), int(source->height), destX,
                              destY, flipped, recalculateMipMaps != 0);
}

MonoArray* Texture2D_EncodeToPNG(MonoObject* self)
{
    Texture2D* texture = RequireReadable(self);
    if (texture == nullptr)
        return nullptr;
    // The PNG's length is known only once encoding is done, so it is built in a native buffer and
    // then copied into an array of that size. A failed encode returns null.
    dynamic_array<uint8_t> buffer(kMemTexture);
    if (!Texture2DEncodeToPNG(*texture, buffer))
        return nullptr;
    MonoArray* bytes = NewManagedArray(mono_get_byte_class(), int(buffer.size()));
    if (bytes != nullptr && !buffer.empty())
        std::memcpy(ManagedArrayElement<uint8_t>(bytes, 0), buffer.data(), buffer.size());
    return bytes;
}

ManagedBoolean Texture2D_LoadImage(MonoObject* self, MonoArray* data)
{
    Texture2D* texture = RequireNativeObject<Texture2D>(self);
    if (texture == nullptr)
        return false;
    const int length = ManagedArrayLengthOrZero(data);
    const int format = texture->GetTextureFormat();
    // The range test relies on the order of the format enumerators: any format numbered from DXT1
    // to DXT5 counts as compressed and asks the loader to keep it so.
    const bool keepCompressed = format >= kTexFormatDXT1 && format <= kTexFormatDXT5;
    return LoadImageIntoTexture(*texture, length > 0 ? ManagedArrayElement<uint8_t>(data, 0) : nullptr, size_t(length),
                                keepCompressed, false);
}

MonoObject* NewTextureFromDownload(WWW& download, bool markNonReadable)
{
    // The 2 x 2 size only gives the texture valid storage before the image is loaded into it.
    Texture2D* texture = CreateLinkedTexture(nullptr, 2, 2, kTexFormatARGB32, false, false, 0);
    if (texture == nullptr)
        return nullptr;
    // The state is read once, so the data pointer and the size passed below always agree. An
    // unfinished download passes null and 0, and the script still receives a texture object.
    const bool done = download.IsDone();
    LoadImageIntoTexture(*texture, done ? download.GetData() : nullptr, done ? download.GetSize() : 0, false, markNonReadable);
    return ObjectToManagedWrapper(texture);
}

void LoadDownloadIntoTexture(WWW& download, MonoObject* target)
{
    Texture2D* texture = ManagedWrapperToTyped<Texture2D>(target);
    // Unlike NewTextureFromDownload, an unfinished download leaves the target exactly as it was.
    if (texture == nullptr || !download.IsDone())
        return;
    const int format = texture->GetTextureFormat();
    LoadImageIntoTexture(*texture, download.GetData(), download.GetSize(), format >= kTexFormatDXT1 && format <= kTexFormatDXT5,
                         false);
}

MonoObject* NewPlaceholderUserImage()
{
    // Checked before anything is created; on another thread the caller simply gets null.
    if (!CurrentThread::IsMainThread())
        return nullptr;
    Texture2D* texture = CreateLinkedTexture(nullptr, 76, 76, kTexFormatARGB32, false, false, 0);
    if (texture == nullptr)
        return nullptr;
    // Zero bytes in ARGB32 are fully transparent black. The clearing has to come before the
    // upload, which would otherwise send whatever the memory held.
    if (uint8_t* pixels = texture->GetRawImageData())
        std::memset(pixels, 0, size_t(texture->GetCompleteImageSize()));
    texture->UploadImageData();
    return ObjectToManagedWrapper(texture);
}

namespace
{
// Only script-callable members are listed. The mip size, readability, download and placeholder
// functions above are called from native code and need no entry.
const InternalCallEntry kTexture2DCallEntries[] = {
    // VezerEngine.Texture2D
    {"VezerEngine.Texture2D::Internal_Create", VEZER_ICALL(Texture2D_Internal_Create)},
    {"VezerEngine.Texture2D::UpdateExternalTexture", VEZER_ICALL(Texture2D_UpdateExternalTexture)},
    {"VezerEngine.Texture2D::get_mipmapCount", VEZER_ICALL(Texture2D_get_mipmapCount)},
    {"VezerEngine.Texture2D::get_format", VEZER_ICALL(Texture2D_get_format)},
    {"VezerEngine.Texture2D::INTERNAL_CALL_SetPixel", VEZER_ICALL(Texture2D_INTERNAL_CALL_SetPixel)},
    {"VezerEngine.Texture2D::GetPixel", VEZER_ICALL(Texture2D_GetPixel)},
    {"VezerEngine.Texture2D::GetPixelBilinear", VEZER_ICALL(Texture2D_GetPixelBilinear)},
    {"VezerEngine.Texture2D::SetPixels", VEZER_ICALL(Texture2D_SetPixels)},
    {"VezerEngine.Texture2D::SetPixels32", VEZER_ICALL(Texture2D_SetPixels32)},
    {"VezerEngine.Texture2D::GetPixels", VEZER_ICALL(Texture2D_GetPixels)},
    {"VezerEngine.Texture2D::GetPixels32", VEZER_ICALL(Texture2D_GetPixels32)},
    {"VezerEngine.Texture2D::Apply", VEZER_ICALL(Texture2D_Apply)},
    {"VezerEngine.Texture2D::Resize", VEZER_ICALL(Texture2D_Resize)},
    {"VezerEngine.Texture2D::Internal_ResizeWH", VEZER_ICALL(Texture2D_Internal_ResizeWH)},
    {"VezerEngine.Texture2D::INTERNAL_CALL_Compress", VEZER_ICALL(Texture2D_INTERNAL_CALL_Compress)},
    {"VezerEngine.Texture2D::PackTextures", VEZER_ICALL(Texture2D_PackTextures)},
    {"VezerEngine.Texture2D::INTERNAL_CALL_ReadPixels", VEZER_ICALL(Texture2D_INTERNAL_CALL_ReadPixels)},
    {"VezerEngine.Texture2D::EncodeToPNG", VEZER_ICALL(Texture2D_EncodeToPNG)},
    {"VezerEngine.Texture2D::LoadImage", VEZER_ICALL(Texture2D_LoadImage)},
};
} // namespace

const InternalCallTable kTexture2DInternalCalls = kTexture2DCallEntries;
