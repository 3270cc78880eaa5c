/*
 * Lets managed code read and change a procedural material's inputs, control its rebuilds and fetch
 * the textures it generates. Instance calls first resolve the managed wrapper to the native
 * object; without one they return a fallback or do nothing. Input readers take the static inputs
 * mutex, find the input by name and copy out what they need before the lock ends, mostly through
 * ValueOf and InputFlag. Numeric writes meet in SetVector, which leaves the storing to the
 * material. The table at the end registers the functions under their managed names.
 */
#include "Runtime/ExportGenerated/ProceduralMaterialBindings.h"

#include <algorithm>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/ProceduralPropertyDescriptionBindings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

namespace
{
// Callers test the result for null before using it, and a new binding must do the same.
ProceduralMaterial* Native(MonoObject* self) { return RequireNativeObject<ProceduralMaterial>(self); }

// The named input's value (zeros when the material or the input is missing), read under the
// inputs mutex.
SubstanceValue ValueOf(MonoObject* self, MonoString* name, bool* found = nullptr)
{
    // Returned by value, so the caller keeps a copy and never a pointer into the input list once
    // the lock is gone.
    SubstanceValue value;
    // Cleared before the first early return, so the flag is valid on every path.
    if (found != nullptr)
        *found = false;
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return value;
    // The mutex is static, so this one lock covers the inputs of all materials. The pointer from
    // FindInput is used only while it is held.
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    if (const SubstanceInput* input = material->FindInput(ManagedStringToStdString(name)))
    {
        value = input->value;
        if (found != nullptr)
            *found = true;
    }
    return value;
}

// Every numeric input is written as four floats. Callers with a single value put it in the first
// slot and pass zeros for the rest, which matches the getters that read scalar[0].
void SetVector(MonoObject* self, MonoString* name, float a, float b, float c, float d)
{
    if (ProceduralMaterial* material = Native(self))
    {
        const float value[4] = {a, b, c, d};
        material->SetInputVector(ManagedStringToStdString(name), value);
    }
}

// True when at least one bit of flag is set on the named input; a missing material or input gives
// false.
ManagedBoolean InputFlag(MonoObject* self, MonoString* name, uint32_t flag)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return 0;
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    const SubstanceInput* input = material->FindInput(ManagedStringToStdString(name));
    return input != nullptr && (input->flags & flag) != 0;
}
} // namespace

MonoArray* ProceduralMaterial_GetProceduralPropertyDescriptions(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    // Looked up before the lock is taken; without the managed class there is nothing to create, so
    // the result is null rather than an empty array.
    MonoClass* klass = FindEngineScriptClass("ProceduralPropertyDescription", false);
    if (material == nullptr || klass == nullptr)
        return nullptr;
    std::vector<MonoObject*> descriptions;
    // Held until the function returns, because the loop walks the live input list and the
    // conversion reads names, ranges and labels straight from each input.
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    for (const SubstanceInput& input : material->GetInputs())
    {
        // One new record per input, in list order, so position i in the managed array describes
        // input i.
        MonoObject* description = NewManagedObject(klass);
        ConvertProceduralPropertyDescription(input, description);
        descriptions.push_back(description);
    }
    return NewManagedArrayOfWrappers(klass, descriptions);
}

ManagedBoolean ProceduralMaterial_HasProceduralProperty(MonoObject* self, MonoString* name)
{
    // Needs no initial value, since ValueOf sets it before it can return. The value itself is
    // ignored here, so an input holding zero still counts as present.
    bool found;
    ValueOf(self, name, &found);
    return found;
}

ManagedBoolean ProceduralMaterial_GetProceduralBoolean(MonoObject* self, MonoString* name)
{
    // Booleans are stored as floats, and the test is strict: 1.0 reads as true, while 0.5 and the
    // zero of a missing input read as false.
    return ValueOf(self, name).scalar[0] > 0.5f;
}

void ProceduralMaterial_SetProceduralBoolean(MonoObject* self, MonoString* name, ManagedBoolean value)
{
    // Any nonzero byte counts as true and is stored as exactly 1, which the 0.5 threshold in the
    // getter reads back as true.
    SetVector(self, name, value != 0 ? 1.0f : 0.0f, 0, 0, 0);
}

float ProceduralMaterial_GetProceduralFloat(MonoObject* self, MonoString* name) { return ValueOf(self, name).scalar[0]; }

void ProceduralMaterial_SetProceduralFloat(MonoObject* self, MonoString* name, float value) { SetVector(self, name, value, 0, 0, 0); }

Vector4f ProceduralMaterial_GetProceduralVector(MonoObject* self, MonoString* name)
{
    // One call copies all four components under a single lock, so they belong to the same moment.
    // Four separate reads could mix an old and a new value.
    const SubstanceValue value = ValueOf(self, name);
    return Vector4f(value.scalar[0], value.scalar[1], value.scalar[2], value.scalar[3]);
}

void ProceduralMaterial_INTERNAL_CALL_SetProceduralVector(MonoObject* self, MonoString* name, const Vector4f* value)
{
    SetVector(self, name, value->x, value->y, value->z, value->w);
}

ColorRGBAf ProceduralMaterial_GetProceduralColor(MonoObject* self, MonoString* name)
{
    // Colours share the four-float storage of vectors: red, green, blue and alpha are slots 0 to
    // 3, the same order the colour setter writes.
    const SubstanceValue value = ValueOf(self, name);
    return ColorRGBAf(value.scalar[0], value.scalar[1], value.scalar[2], value.scalar[3]);
}

void ProceduralMaterial_INTERNAL_CALL_SetProceduralColor(MonoObject* self, MonoString* name, const ColorRGBAf* value)
{
    SetVector(self, name, value->r, value->g, value->b, value->a);
}

// Turns the stored option number into its position in enumValues. With option values 10, 20 and 30
// and a stored 20.0, wanted is 20 and the result is 1. A stored 25.0 matches nothing and gives -1.
int ProceduralMaterial_GetProceduralEnum(MonoObject* self, MonoString* name)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return -1;
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    const SubstanceInput* input = material->FindInput(ManagedStringToStdString(name));
    if (input == nullptr)
        return -1;
    // The number is kept as a float; the cast drops any fraction, so 20.7 would look for option
    // 20.
    const int32_t wanted = int32_t(input->value.scalar[0]);
    // The first match wins if two options share a number, so the position read back may then be
    // lower than the one that was set.
    for (size_t i = 0; i < input->enumValues.size(); ++i)
        if (input->enumValues[i].value == wanted)
            return int(i);
    return -1;
}

// The reverse of the getter: a position becomes the option's number. With option values 10, 20 and
// 30, index 2 writes 30.0, and index 3 is ignored.
void ProceduralMaterial_SetProceduralEnum(MonoObject* self, MonoString* name, int index)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return;
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    const SubstanceInput* input = material->FindInput(ManagedStringToStdString(name));
    // The negative test must come before the cast, because a negative int turned into size_t
    // becomes a huge number. An input without options has an empty list, so no index passes.
    if (input == nullptr || index < 0 || size_t(index) >= input->enumValues.size())
        return;
    // The option's number is read while the lock is held, so the list cannot change between the
    // range check and this access by code that honours the mutex.
    SetVector(self, name, float(input->enumValues[size_t(index)].value), 0, 0, 0);
}

MonoObject* ProceduralMaterial_GetProceduralTexture(MonoObject* self, MonoString* name)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return nullptr;
    // Only the instance ID leaves the locked block. The object look-up and the wrapper creation
    // below then run without holding the inputs mutex.
    int textureID = 0;
    {
        Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
        const SubstanceInput* input = material->FindInput(ManagedStringToStdString(name));
        // The value is read as a texture reference only for image inputs; a number or enumeration
        // input gives null.
        if (input == nullptr || input->internalType != kSubstanceInputImage)
            return nullptr;
        textureID = input->value.texture.GetInstanceID();
    }
    return ObjectToManagedWrapper(DereferencePPtrOfClass(textureID, kClassTexture2D));
}

void ProceduralMaterial_SetProceduralTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    // The two objects are resolved by different helpers: self must yield a material or nothing
    // happens, while the result for texture is passed on without a test here.
    if (ProceduralMaterial* material = Native(self))
        material->SetInputTexture(ManagedStringToStdString(name), ManagedWrapperToTyped<Texture2D>(texture));
}

ManagedBoolean ProceduralMaterial_IsProceduralPropertyCached(MonoObject* self, MonoString* name)
{
    return InputFlag(self, name, kSubstanceInputCached);
}

void ProceduralMaterial_CacheProceduralProperty(MonoObject* self, MonoString* name, ManagedBoolean value)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return;
    // Setting or clearing the bit reads and rewrites the whole flags word, so the lock keeps a
    // change to another bit from being lost in between.
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    // Only the cached bit changes. The value stays as it is and this function requests no rebuild.
    if (SubstanceInput* input = material->FindInput(ManagedStringToStdString(name)))
    {
        if (value != 0)
            input->flags |= kSubstanceInputCached;
        else
            input->flags &= ~uint32_t(kSubstanceInputCached);
    }
}

void ProceduralMaterial_ClearCache(MonoObject* self)
{
    if (ProceduralMaterial* material = Native(self))
        material->ClearCache();
}

int ProceduralMaterial_get_cacheSize(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    // Without a material the answer is 4, not the 0 that the update rate getter falls back to.
    return material != nullptr ? material->GetCacheSize() : 4;
}

void ProceduralMaterial_set_cacheSize(MonoObject* self, int size)
{
    if (ProceduralMaterial* material = Native(self))
        material->SetCacheSize(size);
}

int ProceduralMaterial_get_animationUpdateRate(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    return material != nullptr ? material->GetAnimationUpdateRate() : 0;
}

void ProceduralMaterial_set_animationUpdateRate(MonoObject* self, int rate)
{
    if (ProceduralMaterial* material = Native(self))
        material->SetAnimationUpdateRate(rate);
}

// Forwards to the material's own rebuild, as the immediate variant below does; the two differ only
// in which material method they call.
void ProceduralMaterial_RebuildTextures(MonoObject* self)
{
    if (ProceduralMaterial* material = Native(self))
        material->RebuildTextures();
}

void ProceduralMaterial_RebuildTexturesImmediately(MonoObject* self)
{
    if (ProceduralMaterial* material = Native(self))
        material->RebuildTexturesImmediately();
}

ManagedBoolean ProceduralMaterial_get_isProcessing(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    SubstanceSystem* system = GetSubstanceSystem();
    // The order of the tests matters: both pointers are known to be non-null before the system is
    // called and the material is dereferenced.
    return material != nullptr && system != nullptr && system->IsProcessing(*material);
}

// Takes no material: it empties the rebuild queue of the one substance system, so requests queued
// for other materials go too. Without a system it does nothing.
void ProceduralMaterial_StopRebuilds()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ClearRebuildQueue();
}

ManagedBoolean ProceduralMaterial_get_isLoadTimeGenerated(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    return material != nullptr && material->IsLoadTimeGenerated();
}

void ProceduralMaterial_set_isLoadTimeGenerated(MonoObject* self, ManagedBoolean value)
{
    // This flag is a view of the loading behaviour, not a separate field: true stores behaviour 1
    // and false stores 0, replacing whatever behaviour was set before.
    if (ProceduralMaterial* material = Native(self))
        material->SetLoadingBehavior(value != 0 ? 1 : 0);
}

int ProceduralMaterial_get_loadingBehavior(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    return material != nullptr ? material->GetLoadingBehavior() : 0;
}

// A constant; it does not ask whether a substance system currently exists.
ManagedBoolean ProceduralMaterial_get_isSupported() { return 1; }

int ProceduralMaterial_get_substanceProcessorUsage()
{
    SubstanceSystem* system = GetSubstanceSystem();
    // The setting lives in the system, not in a material. While there is no system, writes are
    // dropped and reads give this half-usage value.
    return system != nullptr ? system->GetProcessorUsage() : kProceduralProcessorUsageHalf;
}

void ProceduralMaterial_set_substanceProcessorUsage(int usage)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetProcessorUsage(usage);
}

MonoString* ProceduralMaterial_get_preset(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    // A missing material gives a null managed string, which managed code can tell from an empty
    // preset.
    return material != nullptr ? NewManagedStringFromStdString(material->GetPreset()) : nullptr;
}

void ProceduralMaterial_set_preset(MonoObject* self, MonoString* preset)
{
    if (ProceduralMaterial* material = Native(self))
        material->SetPreset(ManagedStringToStdString(preset));
}

MonoArray* ProceduralMaterial_GetGeneratedTextures(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    // The array is typed by the managed Texture class although its elements wrap ProceduralTexture
    // objects, so managed callers receive it as an array of textures.
    MonoClass* klass = FindEngineScriptClass("Texture", false);
    if (material == nullptr || klass == nullptr)
        return nullptr;
    std::vector<MonoObject*> wrappers;
    for (ProceduralTexture* texture : material->GetGeneratedTextures())
        wrappers.push_back(ObjectToManagedWrapper(texture));
    return NewManagedArrayOfWrappers(klass, wrappers);
}

MonoObject* ProceduralMaterial_GetGeneratedTexture(MonoObject* self, MonoString* name)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return nullptr;
    // Converted once before the loop, so the managed string is not converted again for each
    // texture.
    const std::string wanted = ManagedStringToStdString(name);
    // Walks the references rather than the resolved list. A reference that resolves to nothing is
    // skipped, and the null test must precede GetName. The first texture with an equal name wins.
    for (const PPtr<ProceduralTexture>& reference : material->GetTextureReferences())
        if (ProceduralTexture* texture = reference.Get(); texture != nullptr && wanted == texture->GetName())
            return ObjectToManagedWrapper(texture);
    return nullptr;
}

ManagedBoolean ProceduralMaterial_get_isReadable(MonoObject* self)
{
    ProceduralMaterial* material = Native(self);
    return material != nullptr && material->HasFlag(kProceduralReadable);
}

void ProceduralMaterial_set_isReadable(MonoObject* self, ManagedBoolean value)
{
    ProceduralMaterial* material = Native(self);
    if (material == nullptr)
        return;
    // Readability is one bit in the material's flags; the getter tests the same bit.
    if (value != 0)
        material->AddFlags(kProceduralReadable);
    else
        material->ClearFlags(kProceduralReadable);
}

int ProceduralTexture_GetProceduralOutputType(MonoObject* self)
{
    ProceduralTexture* texture = RequireNativeObject<ProceduralTexture>(self);
    // A missing texture reports type 0, so that number alone does not prove the texture exists.
    return texture != nullptr ? texture->GetType() : 0;
}

MonoObject* ProceduralTexture_GetProceduralMaterial(MonoObject* self)
{
    ProceduralTexture* texture = RequireNativeObject<ProceduralTexture>(self);
    return texture != nullptr ? ObjectToManagedWrapper(texture->GetMaterial()) : nullptr;
}

ManagedBoolean ProceduralTexture_HasBeenGenerated(MonoObject* self)
{
    ProceduralTexture* texture = RequireNativeObject<ProceduralTexture>(self);
    return texture != nullptr && texture->HasBeenGenerated();
}

// Copies a block of pixels into a new managed Color32 array. A 4 by 2 block gives 8 elements; a 0
// by 0 request is raised to 1 by 1 and gives one.
MonoArray* ProceduralTexture_GetPixels32(MonoObject* self, int x, int y, int blockWidth, int blockHeight)
{
    ProceduralTexture* texture = RequireNativeObject<ProceduralTexture>(self);
    MonoClass* klass = FindEngineScriptClass("Color32", false);
    if (texture == nullptr || klass == nullptr)
        return nullptr;
    // The raised sizes are used for both the allocation and the copy, so the two agree on the
    // number of pixels. The position x, y is passed on unchanged.
    const int width = std::max(1, blockWidth);
    const int height = std::max(1, blockHeight);
    MonoArray* result = NewManagedArray(klass, width * height);
    // Pixels are written straight into the array's storage from element 0, so the managed Color32
    // must keep the same layout as ColorRGBA32. Nothing is written if the allocation failed.
    if (result != nullptr)
        texture->GetPixels32(x, y, width, height, ManagedArrayElement<ColorRGBA32>(result, 0));
    return result;
}

namespace
{
// Each text names a managed class and method and must match its declaration exactly. Changing a
// function's parameters means changing the managed declaration as well, since the compiler cannot
// compare the two.
const InternalCallEntry kProceduralMaterialCallEntries[] = {
    // VezerEngine.ProceduralMaterial
    {"VezerEngine.ProceduralMaterial::GetProceduralPropertyDescriptions", VEZER_ICALL(ProceduralMaterial_GetProceduralPropertyDescriptions)},
    {"VezerEngine.ProceduralMaterial::HasProceduralProperty", VEZER_ICALL(ProceduralMaterial_HasProceduralProperty)},
    {"VezerEngine.ProceduralMaterial::GetProceduralBoolean", VEZER_ICALL(ProceduralMaterial_GetProceduralBoolean)},
    {"VezerEngine.ProceduralMaterial::SetProceduralBoolean", VEZER_ICALL(ProceduralMaterial_SetProceduralBoolean)},
    {"VezerEngine.ProceduralMaterial::GetProceduralFloat", VEZER_ICALL(ProceduralMaterial_GetProceduralFloat)},
    {"VezerEngine.ProceduralMaterial::SetProceduralFloat", VEZER_ICALL(ProceduralMaterial_SetProceduralFloat)},
    {"VezerEngine.ProceduralMaterial::GetProceduralVector", VEZER_ICALL(ProceduralMaterial_GetProceduralVector)},
    {"VezerEngine.ProceduralMaterial::INTERNAL_CALL_SetProceduralVector", VEZER_ICALL(ProceduralMaterial_INTERNAL_CALL_SetProceduralVector)},
    {"VezerEngine.ProceduralMaterial::GetProceduralColor", VEZER_ICALL(ProceduralMaterial_GetProceduralColor)},
    {"VezerEngine.ProceduralMaterial::INTERNAL_CALL_SetProceduralColor", VEZER_ICALL(ProceduralMaterial_INTERNAL_CALL_SetProceduralColor)},
    {"VezerEngine.ProceduralMaterial::GetProceduralEnum", VEZER_ICALL(ProceduralMaterial_GetProceduralEnum)},
    {"VezerEngine.ProceduralMaterial::SetProceduralEnum", VEZER_ICALL(ProceduralMaterial_SetProceduralEnum)},
    {"VezerEngine.ProceduralMaterial::GetProceduralTexture", VEZER_ICALL(ProceduralMaterial_GetProceduralTexture)},
    {"VezerEngine.ProceduralMaterial::SetProceduralTexture", VEZER_ICALL(ProceduralMaterial_SetProceduralTexture)},
    {"VezerEngine.ProceduralMaterial::IsProceduralPropertyCached", VEZER_ICALL(ProceduralMaterial_IsProceduralPropertyCached)},
    {"VezerEngine.ProceduralMaterial::CacheProceduralProperty", VEZER_ICALL(ProceduralMaterial_CacheProceduralProperty)},
    {"VezerEngine.ProceduralMaterial::ClearCache", VEZER_ICALL(ProceduralMaterial_ClearCache)},
    {"VezerEngine.ProceduralMaterial::get_cacheSize", VEZER_ICALL(ProceduralMaterial_get_cacheSize)},
    {"VezerEngine.ProceduralMaterial::set_cacheSize", VEZER_ICALL(ProceduralMaterial_set_cacheSize)},
    {"VezerEngine.ProceduralMaterial::get_animationUpdateRate", VEZER_ICALL(ProceduralMaterial_get_animationUpdateRate)},
    {"VezerEngine.ProceduralMaterial::set_animationUpdateRate", VEZER_ICALL(ProceduralMaterial_set_animationUpdateRate)},
    {"VezerEngine.ProceduralMaterial::RebuildTextures", VEZER_ICALL(ProceduralMaterial_RebuildTextures)},
    {"VezerEngine.ProceduralMaterial::RebuildTexturesImmediately", VEZER_ICALL(ProceduralMaterial_RebuildTexturesImmediately)},
    {"VezerEngine.ProceduralMaterial::get_isProcessing", VEZER_ICALL(ProceduralMaterial_get_isProcessing)},
    {"VezerEngine.ProceduralMaterial::StopRebuilds", VEZER_ICALL(ProceduralMaterial_StopRebuilds)},
    {"VezerEngine.ProceduralMaterial::get_isLoadTimeGenerated", VEZER_ICALL(ProceduralMaterial_get_isLoadTimeGenerated)},
    {"VezerEngine.ProceduralMaterial::set_isLoadTimeGenerated", VEZER_ICALL(ProceduralMaterial_set_isLoadTimeGenerated)},
    {"VezerEngine.ProceduralMaterial::get_loadingBehavior", VEZER_ICALL(ProceduralMaterial_get_loadingBehavior)},
    {"VezerEngine.ProceduralMaterial::get_isSupported", VEZER_ICALL(ProceduralMaterial_get_isSupported)},
    {"VezerEngine.ProceduralMaterial::get_substanceProcessorUsage", VEZER_ICALL(ProceduralMaterial_get_substanceProcessorUsage)},
    {"VezerEngine.ProceduralMaterial::set_substanceProcessorUsage", VEZER_ICALL(ProceduralMaterial_set_substanceProcessorUsage)},
    {"VezerEngine.ProceduralMaterial::get_preset", VEZER_ICALL(ProceduralMaterial_get_preset)},
    {"VezerEngine.ProceduralMaterial::set_preset", VEZER_ICALL(ProceduralMaterial_set_preset)},
    {"VezerEngine.ProceduralMaterial::GetGeneratedTextures", VEZER_ICALL(ProceduralMaterial_GetGeneratedTextures)},
    {"VezerEngine.ProceduralMaterial::GetGeneratedTexture", VEZER_ICALL(ProceduralMaterial_GetGeneratedTexture)},
    {"VezerEngine.ProceduralMaterial::get_isReadable", VEZER_ICALL(ProceduralMaterial_get_isReadable)},
    {"VezerEngine.ProceduralMaterial::set_isReadable", VEZER_ICALL(ProceduralMaterial_set_isReadable)},
    // VezerEngine.ProceduralTexture
    {"VezerEngine.ProceduralTexture::GetProceduralOutputType", VEZER_ICALL(ProceduralTexture_GetProceduralOutputType)},
    {"VezerEngine.ProceduralTexture::GetProceduralMaterial", VEZER_ICALL(ProceduralTexture_GetProceduralMaterial)},
    {"VezerEngine.ProceduralTexture::HasBeenGenerated", VEZER_ICALL(ProceduralTexture_HasBeenGenerated)},
    {"VezerEngine.ProceduralTexture::GetPixels32", VEZER_ICALL(ProceduralTexture_GetPixels32)},
};
} // namespace

// The array above is private to this source file; this table is the name under which its entries
// are offered for registration.
const InternalCallTable kProceduralMaterialInternalCalls = kProceduralMaterialCallEntries;
