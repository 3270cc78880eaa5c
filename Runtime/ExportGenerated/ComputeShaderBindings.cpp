/*
 * Forwards script calls on a compute shader to the native shader. Every call resolves the receiver
 * first and does nothing more without one; names are then turned into property IDs. Numbers,
 * vectors and arrays all end in the same parameter call as an address and a byte count, while
 * textures and buffers are bound to a kernel by ID or handle. A script looks up a kernel's index
 * once and passes it to the binding and dispatch calls.
 */
#include "Runtime/ExportGenerated/ComputeShaderBindings.h"

#include <cstdint>

#include "Runtime/ExportGenerated/ComputeBufferBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/GfxDevice/ComputeBuffer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Shaders/ComputeShader.h"

namespace
{
// 4 bytes per element of the array; a null array writes 0 bytes.
void SetArrayParam(MonoObject* self, MonoString* name, MonoArray* values)
{
    if (ComputeShader* shader = RequireNativeObject<ComputeShader>(self))
    {
        const int count = ManagedArrayLengthOrZero(values);
        // Three values give 12 bytes. The elements are taken as raw 32-bit words, so floats and
        // ints can share this path with their bits unchanged. An empty array has no element 0 to
        // point to, hence the null address.
        shader->SetParam(PropertyOfManagedName(name), 4 * count, count > 0 ? ManagedArrayElement<uint32_t>(values, 0) : nullptr);
    }
}
} // namespace

int ComputeShader_FindKernel(MonoObject* self, MonoString* name)
{
    ComputeShader* shader = RequireNativeObject<ComputeShader>(self);
    // Without a shader the answer is -1, since 0 could be taken for a kernel index.
    return shader != nullptr ? ComputeShaderFindKernel(*shader, PropertyOfManagedName(name)) : -1;
}

void ComputeShader_SetFloat(MonoObject* self, MonoString* name, float value)
{
    // The address is that of this function's own parameter and is valid only until the function
    // returns.
    if (ComputeShader* shader = RequireNativeObject<ComputeShader>(self))
        shader->SetParam(PropertyOfManagedName(name), 4, &value);
}

void ComputeShader_SetInt(MonoObject* self, MonoString* name, int value)
{
    // No type goes along with the bytes and nothing is converted: 1 is written as the integer 1,
    // not as the bit pattern of 1.0f.
    if (ComputeShader* shader = RequireNativeObject<ComputeShader>(self))
        shader->SetParam(PropertyOfManagedName(name), 4, &value);
}

void ComputeShader_INTERNAL_CALL_SetVector(MonoObject* self, MonoString* name, const Vector4f* value)
{
    // The 16 bytes are four components of 4 bytes each.
    if (ComputeShader* shader = RequireNativeObject<ComputeShader>(self))
        shader->SetParam(PropertyOfManagedName(name), 16, value);
}

void ComputeShader_Internal_SetFloats(MonoObject* self, MonoString* name, MonoArray* values)
{
    // Same helper as for ints; the element type makes no difference because only 4-byte words are
    // moved.
    SetArrayParam(self, name, values);
}

void ComputeShader_Internal_SetInts(MonoObject* self, MonoString* name, MonoArray* values)
{
    SetArrayParam(self, name, values);
}

void ComputeShader_SetTexture(MonoObject* self, int kernel, MonoString* name, MonoObject* texture)
{
    ComputeShader* shader = RequireNativeObject<ComputeShader>(self);
    if (shader == nullptr)
        return;
    // The texture goes through the same checked conversion as the receiver. Without a live one,
    // the kernel's binding stays as it was.
    if (Texture* native = RequireNativeObject<Texture>(texture))
        ComputeShaderSetTexture(*shader, kernel, PropertyOfManagedName(name), native->GetTextureID());
}

void ComputeShader_SetBuffer(MonoObject* self, int kernel, MonoString* name, MonoObject* buffer)
{
    ComputeShader* shader = RequireNativeObject<ComputeShader>(self);
    if (shader == nullptr)
        return;
    // A compute buffer keeps its pointer in the managed object's first field, so it is fetched by
    // its own lookup and not by the conversion used for textures. That lookup just returns null
    // for a null or released buffer, which is why the exception is raised here by hand.
    ComputeBuffer* native = ManagedComputeBuffer(buffer);
    if (native == nullptr)
    {
        RaiseEmptyNullReferenceException();
        // Needed in case the raise comes back: the lines below read the handle through the
        // pointer.
        return;
    }
    ComputeShaderSetBuffer(*shader, kernel, PropertyOfManagedName(name), native->GetHandle());
}

void ComputeShader_Dispatch(MonoObject* self, int kernel, int threadsX, int threadsY, int threadsZ)
{
    if (ComputeShader* shader = RequireNativeObject<ComputeShader>(self))
        ComputeShaderDispatch(*shader, kernel, threadsX, threadsY, threadsZ);
}

namespace
{
// Both array setters keep separate rows although they run the same code, because the managed side
// declares them as two methods.
const InternalCallEntry kComputeShaderCallEntries[] = {
    // VezerEngine.ComputeShader
    {"VezerEngine.ComputeShader::FindKernel", VEZER_ICALL(ComputeShader_FindKernel)},
    {"VezerEngine.ComputeShader::SetFloat", VEZER_ICALL(ComputeShader_SetFloat)},
    {"VezerEngine.ComputeShader::SetInt", VEZER_ICALL(ComputeShader_SetInt)},
    {"VezerEngine.ComputeShader::INTERNAL_CALL_SetVector", VEZER_ICALL(ComputeShader_INTERNAL_CALL_SetVector)},
    {"VezerEngine.ComputeShader::Internal_SetFloats", VEZER_ICALL(ComputeShader_Internal_SetFloats)},
    {"VezerEngine.ComputeShader::Internal_SetInts", VEZER_ICALL(ComputeShader_Internal_SetInts)},
    {"VezerEngine.ComputeShader::SetTexture", VEZER_ICALL(ComputeShader_SetTexture)},
    {"VezerEngine.ComputeShader::SetBuffer", VEZER_ICALL(ComputeShader_SetBuffer)},
    {"VezerEngine.ComputeShader::Dispatch", VEZER_ICALL(ComputeShader_Dispatch)},
};
} // namespace

const InternalCallTable kComputeShaderInternalCalls = kComputeShaderCallEntries;
