/*
 * Exposes native materials to scripts: shader and property access, passes, tags, keywords,
 * creation and blending. A typical call resolves the managed object to a Material, turns the
 * managed name into a property and calls the material member; a failed lookup leaves setters
 * without effect and gives getters a fallback value. The creation functions run the other way,
 * making a native material and linking it to a managed object that already exists. State shared
 * between calls sits in one record, where SetPass notes the shader and channels last set.
 */
#include "Runtime/ExportGenerated/MaterialBindings.h"

#include <string>
#include <vector>

#include "Runtime/ExportGenerated/ComputeBufferBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

// One record for the program, built on the first call and handed out by reference, so what
// Material_SetPass writes is seen by later callers.
LastSetPassRecord& GetLastSetPassRecord()
{
    static LastSetPassRecord record;
    return record;
}

MonoObject* Material_get_shader(MonoObject* self)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? ObjectToManagedWrapper(material->GetShader()) : nullptr;
}

// Only the material is required. The shader's lookup result is passed on as it is, so the null
// case is left to SetShader.
void Material_set_shader(MonoObject* self, MonoObject* shader)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetShader(ManagedWrapperToTyped<Shader>(shader));
}

void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetColor(PropertyOfManagedName(name), *color);
}

ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name)
{
    Material* material = RequireNativeObject<Material>(self);
    // The fallback is zero in all four channels, alpha included, which is transparent black, not
    // opaque.
    return material != nullptr ? material->GetColor(PropertyOfManagedName(name)) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetTexture(PropertyOfManagedName(name), ManagedWrapperToTyped<Texture>(texture));
}

void Material_SetBuffer(MonoObject* self, MonoString* name, MonoObject* buffer)
{
    // What the material gets is the buffer's handle, not an object pointer as in SetTexture.
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetBuffer(PropertyOfManagedName(name), ManagedComputeBufferHandle(buffer));
}

MonoObject* Material_GetTexture(MonoObject* self, MonoString* name)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? ObjectToManagedWrapper(material->GetTexture(PropertyOfManagedName(name))) : nullptr;
}

// The result goes through the output address. When no material is found nothing is written there,
// so the caller's value stays; the scale getter below works the same way.
void Material_Internal_GetTextureOffset(MonoObject* self, MonoString* name, Vector2f* output)
{
    if (Material* material = RequireNativeObject<Material>(self))
        *output = material->GetTextureOffset(PropertyOfManagedName(name));
}

void Material_Internal_GetTextureScale(MonoObject* self, MonoString* name, Vector2f* output)
{
    if (Material* material = RequireNativeObject<Material>(self))
        *output = material->GetTextureScale(PropertyOfManagedName(name));
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetTextureOffset(PropertyOfManagedName(name), *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetTextureScale(PropertyOfManagedName(name), *scale);
}

void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetMatrix(PropertyOfManagedName(name), matrix->GetPtr());
}

Matrix4x4f Material_GetMatrix(MonoObject* self, MonoString* name)
{
    // Starts as identity so that there is a defined answer if the lookup fails, or wherever
    // GetMatrix leaves elements unwritten.
    Matrix4x4f result = Matrix4x4f::identity();
    if (Material* material = RequireNativeObject<Material>(self))
        material->GetMatrix(PropertyOfManagedName(name), result.GetPtr());
    return result;
}

void Material_SetFloat(MonoObject* self, MonoString* name, float value)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetFloat(PropertyOfManagedName(name), value);
}

float Material_GetFloat(MonoObject* self, MonoString* name)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? material->GetFloat(PropertyOfManagedName(name)) : 0.0f;
}

ManagedBoolean Material_HasProperty(MonoObject* self, MonoString* name)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr && material->HasProperty(PropertyOfManagedName(name));
}

// A missing material gives null, not defaultValue, which matters only once GetTag is reached.
MonoString* Material_GetTag(MonoObject* self, MonoString* tag, ManagedBoolean searchFallbacks, MonoString* defaultValue)
{
    Material* material = RequireNativeObject<Material>(self);
    if (material == nullptr)
        return nullptr;
    // The flag is inverted because the native parameter has the opposite sense: a searchFallbacks
    // of 1 is passed as false and 0 as true.
    return StdStringToManagedString(
        material->GetTag(ManagedStringToEngineString(tag), searchFallbacks == 0, ManagedStringToEngineString(defaultValue)));
}

// Writes a blend of start and end into self. The three are resolved in the order start, end, self,
// and the first one missing ends the call, so this order decides which one raises, and no property
// has been changed by then.
void Material_Lerp(MonoObject* self, MonoObject* start, MonoObject* end, float t)
{
    Material* from = RequireNativeObject<Material>(start);
    if (from == nullptr)
        return;
    Material* to = RequireNativeObject<Material>(end);
    if (to == nullptr)
        return;
    Material* material = RequireNativeObject<Material>(self);
    if (material == nullptr)
        return;
    PropertySheet* fromSheet = from->GetProperties();
    PropertySheet* toSheet = to->GetProperties();
    PropertySheet* sheet = material->GetProperties();
    // All three sheets are needed before the target is written; if one is missing the target stays
    // as it was.
    if (fromSheet == nullptr || toSheet == nullptr || sheet == nullptr)
        return;
    // Keeps the weight within 0 to 1, so the blend does not run past either source: -0.5 becomes
    // 0, 1.5 becomes 1 and 0.25 passes unchanged.
    const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    sheet->LerpProperties(*fromSheet, *toSheet, clamped);
}

int Material_get_passCount(MonoObject* self)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? material->GetPassCount() : 0;
}

ManagedBoolean Material_SetPass(MonoObject* self, int pass)
{
    Material* material = RequireNativeObject<Material>(self);
    if (material == nullptr)
        return false;
    // Valid passes run from 0 to passCount - 1: with 2 passes, 0 and 1 go through and 2 is
    // refused. A count of 0 refuses any pass.
    const int passCount = material->GetPassCount();
    // A negative pass never reaches the shader: it is refused with the same message.
    if (pass < 0 || pass >= passCount)
    {
        ErrorString(Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                           material->GetName(), passCount)
                        .c_str());
        // Returns before the record is touched, so it still describes the previous call that got
        // past the range check.
        return false;
    }
    LastSetPassRecord& record = GetLastSetPassRecord();
    record.shaderInstanceID = material->GetShaderInstanceID();
    // Null channels are stored too. After such a failure the record holds this shader's id with
    // null channels, replacing the earlier result, and the caller gets false.
    record.channels = material->SetPass(pass, 0);
    return record.channels != nullptr;
}

int Material_get_renderQueue(MonoObject* self)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? material->GetRenderQueue() : 0;
}

void Material_set_renderQueue(MonoObject* self, int queue)
{
    if (Material* material = RequireNativeObject<Material>(self))
        material->SetCustomRenderQueue(queue);
}

// The managed object exists before its native half. It is linked only when a material was made
// from the source text; otherwise this call leaves it unlinked.
void Material_Internal_CreateWithString(MonoObject* mono, MonoString* contents)
{
    if (Material* material = Material::CreateWithShaderSource(ManagedStringToEngineString(contents), 0))
        LinkManagedWrapper(mono, material);
}

// A shader that cannot be resolved stops the call before anything is created, so no native
// material is left without a wrapper.
void Material_Internal_CreateWithShader(MonoObject* mono, MonoObject* shader)
{
    Shader* source = RequireNativeObject<Shader>(shader);
    if (source == nullptr)
        return;
    if (Material* material = Material::CreateMaterial(*source, 0))
        LinkManagedWrapper(mono, material);
}

// Makes a separate material from an existing one; the link goes to the new material, never to the
// original.
void Material_Internal_CreateWithMaterial(MonoObject* mono, MonoObject* source)
{
    Material* original = RequireNativeObject<Material>(source);
    if (original == nullptr)
        return;
    if (Material* material = Material::CreateMaterialCopy(*original, 0))
        LinkManagedWrapper(mono, material);
}

void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* source)
{
    Material* material = RequireNativeObject<Material>(self);
    if (material == nullptr)
        return;
    // Unlike the target, the source does not go through the raising lookup: a missing one is
    // reported by the error message below, and the target's properties are left alone.
    Material* original = ManagedWrapperToTyped<Material>(source);
    if (original == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    material->CopyPropertiesFromMaterial(*original);
}

MonoArray* Material_get_shaderKeywords(MonoObject* self)
{
    Material* material = RequireNativeObject<Material>(self);
    return material != nullptr ? StringVectorToManagedArray(material->GetShaderKeywords()) : nullptr;
}

void Material_set_shaderKeywords(MonoObject* self, MonoArray* keywords)
{
    Material* material = RequireNativeObject<Material>(self);
    if (material == nullptr)
        return;
    // The converted array is handed over as one full list; merging it with keywords set earlier is
    // not done here.
    material->SetShaderKeywords(ManagedArrayToStringVector(keywords));
}

namespace
{
// The names must match the managed declarations exactly, and the function beside a name must have
// the signature that declaration expects, since the text carries no parameter types.
const InternalCallEntry kMaterialCallEntries[] = {
    // VezerEngine.Material
    {"VezerEngine.Material::get_shader", VEZER_ICALL(Material_get_shader)},
    {"VezerEngine.Material::set_shader", VEZER_ICALL(Material_set_shader)},
    {"VezerEngine.Material::INTERNAL_CALL_SetColor", VEZER_ICALL(Material_INTERNAL_CALL_SetColor)},
    {"VezerEngine.Material::GetColor", VEZER_ICALL(Material_GetColor)},
    {"VezerEngine.Material::SetTexture", VEZER_ICALL(Material_SetTexture)},
    {"VezerEngine.Material::SetBuffer", VEZER_ICALL(Material_SetBuffer)},
    {"VezerEngine.Material::GetTexture", VEZER_ICALL(Material_GetTexture)},
    {"VezerEngine.Material::Internal_GetTextureOffset", VEZER_ICALL(Material_Internal_GetTextureOffset)},
    {"VezerEngine.Material::Internal_GetTextureScale", VEZER_ICALL(Material_Internal_GetTextureScale)},
    {"VezerEngine.Material::INTERNAL_CALL_SetTextureOffset", VEZER_ICALL(Material_INTERNAL_CALL_SetTextureOffset)},
    {"VezerEngine.Material::INTERNAL_CALL_SetTextureScale", VEZER_ICALL(Material_INTERNAL_CALL_SetTextureScale)},
    {"VezerEngine.Material::INTERNAL_CALL_SetMatrix", VEZER_ICALL(Material_INTERNAL_CALL_SetMatrix)},
    {"VezerEngine.Material::GetMatrix", VEZER_ICALL(Material_GetMatrix)},
    {"VezerEngine.Material::SetFloat", VEZER_ICALL(Material_SetFloat)},
    {"VezerEngine.Material::GetFloat", VEZER_ICALL(Material_GetFloat)},
    {"VezerEngine.Material::HasProperty", VEZER_ICALL(Material_HasProperty)},
    {"VezerEngine.Material::GetTag", VEZER_ICALL(Material_GetTag)},
    {"VezerEngine.Material::Lerp", VEZER_ICALL(Material_Lerp)},
    {"VezerEngine.Material::get_passCount", VEZER_ICALL(Material_get_passCount)},
    {"VezerEngine.Material::SetPass", VEZER_ICALL(Material_SetPass)},
    {"VezerEngine.Material::get_renderQueue", VEZER_ICALL(Material_get_renderQueue)},
    {"VezerEngine.Material::set_renderQueue", VEZER_ICALL(Material_set_renderQueue)},
    {"VezerEngine.Material::Internal_CreateWithString", VEZER_ICALL(Material_Internal_CreateWithString)},
    {"VezerEngine.Material::Internal_CreateWithShader", VEZER_ICALL(Material_Internal_CreateWithShader)},
    {"VezerEngine.Material::Internal_CreateWithMaterial", VEZER_ICALL(Material_Internal_CreateWithMaterial)},
    {"VezerEngine.Material::CopyPropertiesFromMaterial", VEZER_ICALL(Material_CopyPropertiesFromMaterial)},
    {"VezerEngine.Material::get_shaderKeywords", VEZER_ICALL(Material_get_shaderKeywords)},
    {"VezerEngine.Material::set_shaderKeywords", VEZER_ICALL(Material_set_shaderKeywords)},
};
} // namespace

const InternalCallTable kMaterialInternalCalls = kMaterialCallEntries;
