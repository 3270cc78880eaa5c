/*
 * Carries script calls on render textures to the native RenderTexture class, the temporary texture
 * pool and the graphics device. Most functions take a managed object, find the native texture with
 * RequireNativeObject, and return zero or false or do nothing when that yields null. A smaller
 * group uses ManagedWrapperToTyped, where null is a meaningful value such as the screen. Surfaces
 * are handed to scripts as an instance ID with a handle, filled by FillBuffer and turned back into
 * a texture by ResolveRenderBuffer. Depth is a bit count on the script side and a format on the
 * native side, converted in both directions here.
 */
#include "Runtime/ExportGenerated/RenderTextureBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
// Rounds a bit count up to a supported format: 0 or less gives none, 1 to 16 give the 16-bit
// format, and everything above gives the 24-bit one, so 32 also ends up as 24.
int DepthBitsToFormat(int bits)
{
    if (bits <= 0)
        return kDepthFormatNone;
    return bits <= 16 ? kDepthFormat16 : kDepthFormat24;
}

// Reverse of DepthBitsToFormat, but not an exact one: a depth set as 8 reads back as 16, and one
// set as 32 reads back as 24. Any format without a case here, none included, reads as 0.
int DepthFormatToBits(int format)
{
    switch (format)
    {
    case kDepthFormat16:
        return 16;
    case kDepthFormat24:
        return 24;
    default:
        return 0;
    }
}

// Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only if no higher
// bit is set: 256 & 255 is 0, while 96 & 95 is 64. Zero passes too.
bool IsPowerOfTwoOrZero(int value) { return (value & (value - 1)) == 0; }

// Describes one surface of a texture for scripts. The result is cleared first, so a null texture
// yields instance ID 0 with a null handle, which ResolveRenderBuffer takes as the screen.
void FillBuffer(RenderTexture* texture, bool color, ScriptingRenderBuffer* result)
{
    result->renderTextureInstanceID = 0;
    result->bufferHandle = nullptr;
    if (texture == nullptr)
        return;
    result->renderTextureInstanceID = texture->GetInstanceID();
    // Asking for the color surface creates the texture if needed, before its handle is read. A
    // depth request does not, so on a texture that is not yet created the color buffer should be
    // asked for first.
    if (color && !texture->IsCreated())
        texture->Create();
    result->bufferHandle = color ? texture->GetColorSurfaceHandle() : texture->GetDepthSurfaceHandle();
}
} // namespace

// Null alone is ambiguous, so callers have to look at valid as well: null with valid true means
// the screen, null with valid false means a buffer that must not be used.
RenderTexture* ResolveRenderBuffer(const ScriptingRenderBuffer& buffer, bool& valid)
{
    valid = true;
    // The handle of a screen buffer is not examined here; checking it is left to the caller.
    if (buffer.renderTextureInstanceID == 0)
        return nullptr;
    // The ID may have outlived its texture or belong to an object of another class; the cast turns
    // the latter into null, so both fail the test below.
    auto* texture = DynamicObjectCast<RenderTexture>(DereferencePPtr(buffer.renderTextureInstanceID));
    const RenderSurfaceHandle handle = static_cast<RenderSurfaceHandle>(buffer.bufferHandle);
    // A null handle is refused on its own, because a texture lacking one of its surfaces may
    // report null for it, and the comparison would then match. Beyond that the handle has to equal
    // the texture's present color or depth surface, so one kept from before its surfaces were
    // replaced is rejected.
    if (texture == nullptr || handle == nullptr ||
        (handle != texture->GetColorSurfaceHandle() && handle != texture->GetDepthSurfaceHandle()))
    {
        valid = false;
        return nullptr;
    }
    return texture;
}

// Builds the native half of a texture that a script has just constructed; the managed object
// exists already and is passed in to be linked.
void RenderTexture_Internal_CreateRenderTexture(MonoObject* mono)
{
    auto* texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return;
    // Default values go in first, so that the awake step works on a fully initialised object.
    texture->Reset();
    // Linking comes before the awake call, so the managed object already leads to its texture
    // while that runs.
    LinkManagedWrapper(mono, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Takes a texture from the shared pool. The caller should hand it back through
// RenderTexture_ReleaseTemporary.
MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBuffer, int format, int readWrite, int antiAliasing)
{
    // The pool expects a depth format, so the bit count is converted first: 24 becomes
    // kDepthFormat24 and 0 becomes kDepthFormatNone. The other script arguments go through
    // unchanged.
    RenderTexture* texture = GetTempRenderTexturePool().GetTempBuffer(width, height, DepthBitsToFormat(depthBuffer), format, 2,
                                                                      readWrite, antiAliasing);
    return texture != nullptr ? ObjectToManagedWrapper(texture) : nullptr;
}

// No null test is made here; the pool receives whatever the conversion yields.
void RenderTexture_ReleaseTemporary(MonoObject* temp)
{
    GetTempRenderTexturePool().ReleaseTempBuffer(ManagedWrapperToTyped<RenderTexture>(temp));
}

// The pattern for the accessors below: the lookup reports a missing texture, and the null test
// then supplies a neutral result instead of dereferencing it.
int RenderTexture_Internal_GetWidth(MonoObject* mono)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(mono);
    return texture != nullptr ? texture->GetWidth() : 0;
}

void RenderTexture_Internal_SetWidth(MonoObject* mono, int width)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(mono))
        texture->SetWidth(width);
}

int RenderTexture_Internal_GetHeight(MonoObject* mono)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(mono);
    return texture != nullptr ? texture->GetHeight() : 0;
}

void RenderTexture_Internal_SetHeight(MonoObject* mono, int height)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(mono))
        texture->SetHeight(height);
}

// The write side of sRGB, which get_sRGB reads; there is no set_sRGB entry in the table.
void RenderTexture_Internal_SetSRGBReadWrite(MonoObject* mono, ManagedBoolean sRGB)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(mono))
        texture->SetSRGB(sRGB != 0);
}

int RenderTexture_get_depth(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr ? DepthFormatToBits(texture->GetDepthFormat()) : 0;
}

// The stored depth is one of three formats, so the value read back can differ from the one set, as
// with 32 and 24.
void RenderTexture_set_depth(MonoObject* self, int bits)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetDepthFormat(DepthBitsToFormat(bits));
}

// Both sides have to pass: 512 x 256 is true and 512 x 300 is false, since 300 & 299 is 296. A
// side of 0 counts as a power of two.
ManagedBoolean RenderTexture_get_isPowerOfTwo(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && IsPowerOfTwoOrZero(texture->GetWidth()) && IsPowerOfTwoOrZero(texture->GetHeight());
}

// The property is worked out from the size, so there is nothing to store. The call stays bound so
// that scripts can assign it, and as self is never looked up, even a null one raises nothing.
void RenderTexture_set_isPowerOfTwo(MonoObject*, ManagedBoolean) {}

ManagedBoolean RenderTexture_get_sRGB(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->GetSRGB();
}

int RenderTexture_get_format(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr ? texture->GetColorFormat() : 0;
}

// The format number is forwarded without a range check at this level.
void RenderTexture_set_format(MonoObject* self, int format)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetColorFormat(format);
}

ManagedBoolean RenderTexture_get_useMipMap(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->HasMipMap();
}

void RenderTexture_set_useMipMap(MonoObject* self, ManagedBoolean value)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetMipMap(value != 0);
}

// Cubemap and volume are two views of a single dimension value, so at most one of them reads true.
ManagedBoolean RenderTexture_get_isCubemap(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->GetDimension() == kTexDimCUBE;
}

// Clearing the flag selects 2D whatever the dimension was before, so false also turns a volume
// texture into a 2D one.
void RenderTexture_set_isCubemap(MonoObject* self, ManagedBoolean value)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetDimension(value != 0 ? kTexDimCUBE : kTexDim2D);
}

ManagedBoolean RenderTexture_get_isVolume(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->GetDimension() == kTexDim3D;
}

// Replaces the same dimension value that isCubemap uses: setting true on a cubemap ends its being
// a cubemap, and false always leads to 2D.
void RenderTexture_set_isVolume(MonoObject* self, ManagedBoolean value)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetDimension(value != 0 ? kTexDim3D : kTexDim2D);
}

int RenderTexture_get_volumeDepth(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr ? texture->GetVolumeDepth() : 0;
}

void RenderTexture_set_volumeDepth(MonoObject* self, int depth)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetVolumeDepth(depth);
}

int RenderTexture_get_antiAliasing(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr ? texture->GetAntiAliasing() : 0;
}

// The sample count is passed on as given, without rounding or limits here.
void RenderTexture_set_antiAliasing(MonoObject* self, int samples)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetAntiAliasing(samples);
}

ManagedBoolean RenderTexture_get_enableRandomWrite(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->GetRandomWrite();
}

void RenderTexture_set_enableRandomWrite(MonoObject* self, ManagedBoolean value)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->SetRandomWrite(value != 0);
}

// False covers both a texture that could not be created and one that was not found.
ManagedBoolean RenderTexture_INTERNAL_CALL_Create(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->Create();
}

void RenderTexture_INTERNAL_CALL_Release(MonoObject* self)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->ReleaseWithWarning();
}

ManagedBoolean RenderTexture_INTERNAL_CALL_IsCreated(MonoObject* self)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    return texture != nullptr && texture->IsCreated();
}

// The form without arguments drops both color and depth; RenderTexture_DiscardContents lets the
// script choose each of them.
void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->DiscardContents(true, true);
}

void RenderTexture_DiscardContents(MonoObject* self, ManagedBoolean discardColor, ManagedBoolean discardDepth)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->DiscardContents(discardColor != 0, discardDepth != 0);
}

void RenderTexture_INTERNAL_CALL_MarkRestoreExpected(MonoObject* self)
{
    if (RenderTexture* texture = RequireNativeObject<RenderTexture>(self))
        texture->MarkRestoreExpected();
}

// Uses the plain conversion instead of the raising lookup, so an object without a native texture
// gives the cleared result. Asking for color may create the texture as a side effect.
void RenderTexture_GetColorBuffer(MonoObject* self, ScriptingRenderBuffer* result)
{
    FillBuffer(ManagedWrapperToTyped<RenderTexture>(self), true, result);
}

// Never creates the texture, so the handle shows the depth surface as it stands at the time of the
// call.
void RenderTexture_GetDepthBuffer(MonoObject* self, ScriptingRenderBuffer* result)
{
    FillBuffer(ManagedWrapperToTyped<RenderTexture>(self), false, result);
}

// Publishes the texture under a name in the global property sheet. The texture is looked up first,
// so a missing one is reported before the name is looked at.
void RenderTexture_SetGlobalShaderProperty(MonoObject* self, MonoString* propertyName)
{
    RenderTexture* texture = RequireNativeObject<RenderTexture>(self);
    if (texture == nullptr)
        return;
    FastPropertyName name;
    name.index = ManagedStringToPropertyID(propertyName);
    // An index of -1 means the string gave no property ID, and nothing is stored for it.
    if (name.index == -1)
        return;
    GetGlobalProperties().SetTexture(name, texture);
}

// Null stands for the screen, in the getter's result as in the setter's argument.
MonoObject* RenderTexture_get_active() { return ObjectToManagedWrapper(RenderTexture::GetActive()); }

// The wrapper is converted once, so the target switch and the sRGB write state that follows it act
// on the same texture, or on null for the screen.
void RenderTexture_set_active(MonoObject* texture)
{
    RenderTexture* target = ManagedWrapperToTyped<RenderTexture>(texture);
    RenderTexture::SetActive(target, -1, 0);
    RenderTexture::ApplySRGBWrite(target);
}

// The switch belongs to the class, not to one texture, hence no object argument and no lookup.
ManagedBoolean RenderTexture_get_enabled() { return RenderTexture::IsEnabled(); }
void RenderTexture_set_enabled(ManagedBoolean enabled) { RenderTexture::SetEnabled(enabled != 0); }

// Gives half a texel on devices that need the shift, so a texel size of 0.25 yields 0.125, and
// zero on others or when there is no device. If the texture lookup fails, output is left as the
// caller set it.
void RenderTexture_Internal_GetTexelOffset(MonoObject* texture, Vector2f* output)
{
    RenderTexture* object = RequireNativeObject<RenderTexture>(texture);
    if (object == nullptr)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr && device->UsesHalfTexelOffset())
        *output = Vector2f(object->GetTexelSizeX() * 0.5f, object->GetTexelSizeY() * 0.5f);
    else
        *output = Vector2f(0.0f, 0.0f);
}

// The question goes to a static function along with the converted pointer, which may be null;
// nothing is dereferenced here.
ManagedBoolean RenderTexture_SupportsStencil(MonoObject* texture)
{
    return RenderTexture::SupportsStencil(ManagedWrapperToTyped<RenderTexture>(texture));
}

namespace
{
// Names are matched as text, so each must agree exactly with its managed declaration.
// ResolveRenderBuffer is left out because it serves native callers only.
const InternalCallEntry kRenderTextureCallEntries[] = {
    // VezerEngine.RenderTexture
    {"VezerEngine.RenderTexture::Internal_CreateRenderTexture", VEZER_ICALL(RenderTexture_Internal_CreateRenderTexture)},
    {"VezerEngine.RenderTexture::GetTemporary", VEZER_ICALL(RenderTexture_GetTemporary)},
    {"VezerEngine.RenderTexture::ReleaseTemporary", VEZER_ICALL(RenderTexture_ReleaseTemporary)},
    {"VezerEngine.RenderTexture::Internal_GetWidth", VEZER_ICALL(RenderTexture_Internal_GetWidth)},
    {"VezerEngine.RenderTexture::Internal_SetWidth", VEZER_ICALL(RenderTexture_Internal_SetWidth)},
    {"VezerEngine.RenderTexture::Internal_GetHeight", VEZER_ICALL(RenderTexture_Internal_GetHeight)},
    {"VezerEngine.RenderTexture::Internal_SetHeight", VEZER_ICALL(RenderTexture_Internal_SetHeight)},
    {"VezerEngine.RenderTexture::Internal_SetSRGBReadWrite", VEZER_ICALL(RenderTexture_Internal_SetSRGBReadWrite)},
    {"VezerEngine.RenderTexture::get_depth", VEZER_ICALL(RenderTexture_get_depth)},
    {"VezerEngine.RenderTexture::set_depth", VEZER_ICALL(RenderTexture_set_depth)},
    {"VezerEngine.RenderTexture::get_isPowerOfTwo", VEZER_ICALL(RenderTexture_get_isPowerOfTwo)},
    {"VezerEngine.RenderTexture::set_isPowerOfTwo", VEZER_ICALL(RenderTexture_set_isPowerOfTwo)},
    {"VezerEngine.RenderTexture::get_sRGB", VEZER_ICALL(RenderTexture_get_sRGB)},
    {"VezerEngine.RenderTexture::get_format", VEZER_ICALL(RenderTexture_get_format)},
    {"VezerEngine.RenderTexture::set_format", VEZER_ICALL(RenderTexture_set_format)},
    {"VezerEngine.RenderTexture::get_useMipMap", VEZER_ICALL(RenderTexture_get_useMipMap)},
    {"VezerEngine.RenderTexture::set_useMipMap", VEZER_ICALL(RenderTexture_set_useMipMap)},
    {"VezerEngine.RenderTexture::get_isCubemap", VEZER_ICALL(RenderTexture_get_isCubemap)},
    {"VezerEngine.RenderTexture::set_isCubemap", VEZER_ICALL(RenderTexture_set_isCubemap)},
    {"VezerEngine.RenderTexture::get_isVolume", VEZER_ICALL(RenderTexture_get_isVolume)},
    {"VezerEngine.RenderTexture::set_isVolume", VEZER_ICALL(RenderTexture_set_isVolume)},
    {"VezerEngine.RenderTexture::get_volumeDepth", VEZER_ICALL(RenderTexture_get_volumeDepth)},
    {"VezerEngine.RenderTexture::set_volumeDepth", VEZER_ICALL(RenderTexture_set_volumeDepth)},
    {"VezerEngine.RenderTexture::get_antiAliasing", VEZER_ICALL(RenderTexture_get_antiAliasing)},
    {"VezerEngine.RenderTexture::set_antiAliasing", VEZER_ICALL(RenderTexture_set_antiAliasing)},
    {"VezerEngine.RenderTexture::get_enableRandomWrite", VEZER_ICALL(RenderTexture_get_enableRandomWrite)},
    {"VezerEngine.RenderTexture::set_enableRandomWrite", VEZER_ICALL(RenderTexture_set_enableRandomWrite)},
    {"VezerEngine.RenderTexture::INTERNAL_CALL_Create", VEZER_ICALL(RenderTexture_INTERNAL_CALL_Create)},
    {"VezerEngine.RenderTexture::INTERNAL_CALL_Release", VEZER_ICALL(RenderTexture_INTERNAL_CALL_Release)},
    {"VezerEngine.RenderTexture::INTERNAL_CALL_IsCreated", VEZER_ICALL(RenderTexture_INTERNAL_CALL_IsCreated)},
    {"VezerEngine.RenderTexture::INTERNAL_CALL_DiscardContents", VEZER_ICALL(RenderTexture_INTERNAL_CALL_DiscardContents)},
    {"VezerEngine.RenderTexture::DiscardContents", VEZER_ICALL(RenderTexture_DiscardContents)},
    {"VezerEngine.RenderTexture::INTERNAL_CALL_MarkRestoreExpected", VEZER_ICALL(RenderTexture_INTERNAL_CALL_MarkRestoreExpected)},
    {"VezerEngine.RenderTexture::GetColorBuffer", VEZER_ICALL(RenderTexture_GetColorBuffer)},
    {"VezerEngine.RenderTexture::GetDepthBuffer", VEZER_ICALL(RenderTexture_GetDepthBuffer)},
    {"VezerEngine.RenderTexture::SetGlobalShaderProperty", VEZER_ICALL(RenderTexture_SetGlobalShaderProperty)},
    {"VezerEngine.RenderTexture::get_active", VEZER_ICALL(RenderTexture_get_active)},
    {"VezerEngine.RenderTexture::set_active", VEZER_ICALL(RenderTexture_set_active)},
    {"VezerEngine.RenderTexture::get_enabled", VEZER_ICALL(RenderTexture_get_enabled)},
    {"VezerEngine.RenderTexture::set_enabled", VEZER_ICALL(RenderTexture_set_enabled)},
    {"VezerEngine.RenderTexture::Internal_GetTexelOffset", VEZER_ICALL(RenderTexture_Internal_GetTexelOffset)},
    {"VezerEngine.RenderTexture::SupportsStencil", VEZER_ICALL(RenderTexture_SupportsStencil)},
};
} // namespace

// Visible outside this file only through an earlier extern declaration of the same name, as
// namespace-scope constants are otherwise local.
const InternalCallTable kRenderTextureInternalCalls = kRenderTextureCallEntries;
