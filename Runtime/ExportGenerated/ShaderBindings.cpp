/*
 * Serves script calls on shaders in three groups: finding a shader by name, reading or setting
 * values on one shader, and changing state shared by all shaders. The shared state is the keyword
 * set gShaderKeywords and the sheet returned by GetGlobalProperties, whose entries are addressed
 * by property ids made from managed names. Functions with a receiver look it up first and fall
 * back to false, 0 or no action when the lookup gives null. The texture-environment setters change
 * an entry that must already be in the sheet, so a global texture has to be set before them.
 */
#include "Runtime/ExportGenerated/ShaderBindings.h"

#include <string>

#include "Runtime/ExportGenerated/ComputeBufferBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/LogAssert.h"

MonoObject* Shader_Find(MonoString* name)
{
    // The mapper can be absent, in which case the script gets null, the same answer as for a name
    // that leads to no shader.
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? ObjectToManagedWrapper(mapper->FindShader(ManagedStringToEngineString(name))) : nullptr;
}

MonoObject* Shader_FindBuiltin(MonoString* name)
{
    return ObjectToManagedWrapper(ResourceManager::GetBuiltinResource<Shader>(ManagedStringToEngineString(name)));
}

ManagedBoolean Shader_get_isSupported(MonoObject* self)
{
    // The null test comes first in the return expression, so a dead shader gives false without
    // being asked.
    Shader* shader = RequireNativeObject<Shader>(self);
    return shader != nullptr && shader->IsSupported();
}

// Enabling and disabling turn the name into a key through the same GetShaderKeyword call, so both
// act on the same entry of the shared set.
void Shader_EnableKeyword(MonoString* keyword) { gShaderKeywords.Enable(GetShaderKeyword(ManagedStringToEngineString(keyword))); }
void Shader_DisableKeyword(MonoString* keyword) { gShaderKeywords.Disable(GetShaderKeyword(ManagedStringToEngineString(keyword))); }

int Shader_get_maximumLOD(MonoObject* self)
{
    Shader* shader = RequireNativeObject<Shader>(self);
    return shader != nullptr ? shader->GetMaximumLOD() : 0;
}

void Shader_set_maximumLOD(MonoObject* self, int lod)
{
    if (Shader* shader = RequireNativeObject<Shader>(self))
        shader->SetMaximumLOD(lod);
}

int Shader_get_globalMaximumLOD() { return GetGlobalMaximumLOD(); }
void Shader_set_globalMaximumLOD(int lod) { SetGlobalMaximumLOD(lod); }

int Shader_get_renderQueue(MonoObject* self)
{
    Shader* shader = RequireNativeObject<Shader>(self);
    return shader != nullptr ? shader->GetRenderQueue() : 0;
}

void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color)
{
    // The colour arrives by pointer and is handed on as its float components, since the sheet
    // stores colours as plain vectors; the pointer must not be null.
    GetGlobalProperties().SetVector(PropertyOfManagedName(name), color->GetPtr());
}

void Shader_SetGlobalFloat(MonoString* name, float value) { GetGlobalProperties().SetFloat(PropertyOfManagedName(name), value); }

void Shader_SetGlobalTexture(MonoString* name, MonoObject* texture)
{
    // The texture is looked up before the name is used, so a null or dead one leaves the sheet as
    // it was; passing null is therefore not a way to clear a global texture.
    Texture* native = RequireNativeObject<Texture>(texture);
    if (native != nullptr)
        GetGlobalProperties().SetTexture(PropertyOfManagedName(name), native);
}

void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix)
{
    GetGlobalProperties().SetMatrix(PropertyOfManagedName(name), matrix->GetPtr());
}

void Shader_SetGlobalTexGenMode(MonoString* name, int mode)
{
    // GetTexEnv gives null for a name with no texture in the sheet. SetGlobalTexture has to run
    // first for that name, or the mode set here is lost.
    if (TexEnv* environment = GetGlobalProperties().GetTexEnv(PropertyOfManagedName(name)))
        environment->SetTexGenMode(mode);
}

void Shader_SetGlobalBuffer(MonoString* name, MonoObject* buffer)
{
    GetGlobalProperties().SetBuffer(PropertyOfManagedName(name), ManagedComputeBufferHandle(buffer));
}

void Shader_SetGlobalTextureMatrixName(MonoString* name, MonoString* matrixName)
{
    // Both names are checked before the sheet is touched. With both empty, the first check
    // returns, so one message is logged, about propertyName.
    if (ManagedStringLength(name) == 0)
    {
        ErrorString("SetGlobalTextureMatrixName: Invalid empty propertyName");
        return;
    }
    if (ManagedStringLength(matrixName) == 0)
    {
        ErrorString("SetGlobalTextureMatrixName: Invalid empty matrixName");
        return;
    }
    // The matrix is stored as a property id, not as text, so the matrix itself can be set or
    // changed later under that name.
    if (TexEnv* environment = GetGlobalProperties().GetTexEnv(PropertyOfManagedName(name)))
        environment->SetMatrixName(PropertyOfManagedName(matrixName));
}

int Shader_PropertyToID(MonoString* name) { return ManagedStringToPropertyID(name); }

void Shader_WarmupAllShaders() {}

namespace
{
// Each string must spell the managed class and method exactly, because the name is what ties a
// script call to its function. A new binding needs an entry here besides its function.
const InternalCallEntry kShaderCallEntries[] = {
    // VezerEngine.Shader
    {"VezerEngine.Shader::Find", VEZER_ICALL(Shader_Find)},
    {"VezerEngine.Shader::FindBuiltin", VEZER_ICALL(Shader_FindBuiltin)},
    {"VezerEngine.Shader::get_isSupported", VEZER_ICALL(Shader_get_isSupported)},
    {"VezerEngine.Shader::EnableKeyword", VEZER_ICALL(Shader_EnableKeyword)},
    {"VezerEngine.Shader::DisableKeyword", VEZER_ICALL(Shader_DisableKeyword)},
    {"VezerEngine.Shader::get_maximumLOD", VEZER_ICALL(Shader_get_maximumLOD)},
    {"VezerEngine.Shader::set_maximumLOD", VEZER_ICALL(Shader_set_maximumLOD)},
    {"VezerEngine.Shader::get_globalMaximumLOD", VEZER_ICALL(Shader_get_globalMaximumLOD)},
    {"VezerEngine.Shader::set_globalMaximumLOD", VEZER_ICALL(Shader_set_globalMaximumLOD)},
    {"VezerEngine.Shader::get_renderQueue", VEZER_ICALL(Shader_get_renderQueue)},
    {"VezerEngine.Shader::INTERNAL_CALL_SetGlobalColor", VEZER_ICALL(Shader_INTERNAL_CALL_SetGlobalColor)},
    {"VezerEngine.Shader::SetGlobalFloat", VEZER_ICALL(Shader_SetGlobalFloat)},
    {"VezerEngine.Shader::SetGlobalTexture", VEZER_ICALL(Shader_SetGlobalTexture)},
    {"VezerEngine.Shader::SetGlobalBuffer", VEZER_ICALL(Shader_SetGlobalBuffer)},
    {"VezerEngine.Shader::INTERNAL_CALL_SetGlobalMatrix", VEZER_ICALL(Shader_INTERNAL_CALL_SetGlobalMatrix)},
    {"VezerEngine.Shader::SetGlobalTexGenMode", VEZER_ICALL(Shader_SetGlobalTexGenMode)},
    {"VezerEngine.Shader::SetGlobalTextureMatrixName", VEZER_ICALL(Shader_SetGlobalTextureMatrixName)},
    {"VezerEngine.Shader::PropertyToID", VEZER_ICALL(Shader_PropertyToID)},
    {"VezerEngine.Shader::WarmupAllShaders", VEZER_ICALL(Shader_WarmupAllShaders)},
};
} // namespace

const InternalCallTable kShaderInternalCalls = kShaderCallEntries;
