/*
 * Answers the script calls of VezerEngine.Texture3D by finding the native texture behind the
 * managed object and handing the work to the Texture3D helpers. Creation runs the other way: the
 * native object is made first and tied to the managed one once its parameters are accepted. In the
 * other calls a null from RequireNativeObject ends the work, with 0 or null as the answer where
 * one is due.
 */
#include "Runtime/ExportGenerated/Texture3DBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/Texture2DBindings.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

void Texture3D_Internal_Create(MonoObject* mono, int width, int height, int depth, int format, ManagedBoolean mipmap)
{
    auto* texture = static_cast<Texture3D*>(CreateObjectOfClass(kClassTexture3D, 0, kMemTexture, kCreateObjectDefault));
    if (texture != nullptr)
    {
        texture->Reset();
        if (Texture3DCreate(*texture, width, height, depth, format, mipmap != 0))
        {
            // The wrapper is linked only after creation succeeded, so the managed object is not
            // tied to a texture that is destroyed below. Waking comes last, on an object that is
            // filled and linked.
            LinkManagedWrapper(mono, texture);
            texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            return;
        }
        DestroyObjectNow(texture);
    }
    // Reached both when no object could be made and when the parameters were refused.
    RaiseVezerException("Failed to create texture because of invalid parameters.");
}

int Texture3D_get_depth(MonoObject* self)
{
    Texture3D* texture = RequireNativeObject<Texture3D>(self);
    return texture != nullptr ? texture->GetDepth() : 0;
}

int Texture3D_get_format(MonoObject* self)
{
    Texture3D* texture = RequireNativeObject<Texture3D>(self);
    return texture != nullptr ? texture->GetTextureFormat() : 0;
}

MonoArray* Texture3D_GetPixels(MonoObject* self, int miplevel)
{
    Texture3D* texture = RequireNativeObject<Texture3D>(self);
    if (texture == nullptr)
        return nullptr;
    // Each side, depth included, shrinks on its own and stops at 1: a 16 x 8 x 4 texture at level
    // 3 has 2 x 1 x 1 = 2 colours.
    const int64_t count = int64_t(MipLevelSide(texture->GetDataWidth(), miplevel)) *
                          MipLevelSide(texture->GetDataHeight(), miplevel) * MipLevelSide(texture->GetDepth(), miplevel);
    ScriptingManager* manager = GetScriptingManager();
    MonoArray* result = NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().color : nullptr, int(count));
    if (result != nullptr && count > 0)
        Texture3DGetPixels(*texture, ManagedArrayElement<ColorRGBAf>(result, 0), miplevel);
    return result;
}

void Texture3D_SetPixels(MonoObject* self, MonoArray* colors, int miplevel)
{
    Texture3D* texture = RequireNativeObject<Texture3D>(self);
    if (texture == nullptr)
        return;
    const int count = ManagedArrayLengthOrZero(colors);
    // An empty array goes on as count 0 with a null pointer, as it has no element 0 to point at.
    // The count is passed along for the helper to judge against the level.
    Texture3DSetPixels(*texture, count, count > 0 ? ManagedArrayElement<ColorRGBAf>(colors, 0) : nullptr, miplevel);
}

void Texture3D_Apply(MonoObject* self, ManagedBoolean updateMipmaps)
{
    if (Texture3D* texture = RequireNativeObject<Texture3D>(self))
        Texture3DApply(*texture, updateMipmaps != 0);
}

namespace
{
const InternalCallEntry kTexture3DCallEntries[] = {
    // VezerEngine.Texture3D
    {"VezerEngine.Texture3D::Internal_Create", VEZER_ICALL(Texture3D_Internal_Create)},
    {"VezerEngine.Texture3D::get_depth", VEZER_ICALL(Texture3D_get_depth)},
    {"VezerEngine.Texture3D::get_format", VEZER_ICALL(Texture3D_get_format)},
    {"VezerEngine.Texture3D::GetPixels", VEZER_ICALL(Texture3D_GetPixels)},
    {"VezerEngine.Texture3D::SetPixels", VEZER_ICALL(Texture3D_SetPixels)},
    {"VezerEngine.Texture3D::Apply", VEZER_ICALL(Texture3D_Apply)},
};
} // namespace

const InternalCallTable kTexture3DInternalCalls = kTexture3DCallEntries;
