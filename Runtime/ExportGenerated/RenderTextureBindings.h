#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class RenderTexture;

// VezerEngine.RenderBuffer: a render texture's instance ID (0 for the screen) and one of its device
// surfaces, laid out as scripts declare it (the host's handle size).
struct ScriptingRenderBuffer
{
    int32_t renderTextureInstanceID;
    void* bufferHandle;
};

// The texture a buffer names, when the handle is one of that texture's surfaces; null for the
// screen (instance ID 0) and for a buffer whose texture is gone or does not own the handle (valid
// then false). A screen buffer is valid when its handle is null or the device's back buffer.
RenderTexture* ResolveRenderBuffer(const ScriptingRenderBuffer& buffer, bool& valid);

// The native side of VezerEngine.RenderTexture: creation, the temporary pool, the description set
// before creation, surfaces, the active target and the global switch.
void RenderTexture_Internal_CreateRenderTexture(MonoObject* mono);
MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBuffer, int format, int readWrite, int antiAliasing);
void RenderTexture_ReleaseTemporary(MonoObject* temp);
int RenderTexture_Internal_GetWidth(MonoObject* mono);
void RenderTexture_Internal_SetWidth(MonoObject* mono, int width);
int RenderTexture_Internal_GetHeight(MonoObject* mono);
void RenderTexture_Internal_SetHeight(MonoObject* mono, int height);
void RenderTexture_Internal_SetSRGBReadWrite(MonoObject* mono, ManagedBoolean sRGB);
int RenderTexture_get_depth(MonoObject* self);
void RenderTexture_set_depth(MonoObject* self, int bits);
ManagedBoolean RenderTexture_get_isPowerOfTwo(MonoObject* self);
void RenderTexture_set_isPowerOfTwo(MonoObject* self, ManagedBoolean value);
ManagedBoolean RenderTexture_get_sRGB(MonoObject* self);
int RenderTexture_get_format(MonoObject* self);
void RenderTexture_set_format(MonoObject* self, int format);
ManagedBoolean RenderTexture_get_useMipMap(MonoObject* self);
void RenderTexture_set_useMipMap(MonoObject* self, ManagedBoolean value);
ManagedBoolean RenderTexture_get_isCubemap(MonoObject* self);
void RenderTexture_set_isCubemap(MonoObject* self, ManagedBoolean value);
ManagedBoolean RenderTexture_get_isVolume(MonoObject* self);
void RenderTexture_set_isVolume(MonoObject* self, ManagedBoolean value);
int RenderTexture_get_volumeDepth(MonoObject* self);
void RenderTexture_set_volumeDepth(MonoObject* self, int depth);
int RenderTexture_get_antiAliasing(MonoObject* self);
void RenderTexture_set_antiAliasing(MonoObject* self, int samples);
ManagedBoolean RenderTexture_get_enableRandomWrite(MonoObject* self);
void RenderTexture_set_enableRandomWrite(MonoObject* self, ManagedBoolean value);
ManagedBoolean RenderTexture_INTERNAL_CALL_Create(MonoObject* self);
void RenderTexture_INTERNAL_CALL_Release(MonoObject* self);
ManagedBoolean RenderTexture_INTERNAL_CALL_IsCreated(MonoObject* self);
void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self);
void RenderTexture_DiscardContents(MonoObject* self, ManagedBoolean discardColor, ManagedBoolean discardDepth);
void RenderTexture_INTERNAL_CALL_MarkRestoreExpected(MonoObject* self);
void RenderTexture_GetColorBuffer(MonoObject* self, ScriptingRenderBuffer* result);
void RenderTexture_GetDepthBuffer(MonoObject* self, ScriptingRenderBuffer* result);
void RenderTexture_SetGlobalShaderProperty(MonoObject* self, MonoString* propertyName);
MonoObject* RenderTexture_get_active();
void RenderTexture_set_active(MonoObject* texture);
ManagedBoolean RenderTexture_get_enabled();
void RenderTexture_set_enabled(ManagedBoolean enabled);
void RenderTexture_Internal_GetTexelOffset(MonoObject* texture, Vector2f* output);
ManagedBoolean RenderTexture_SupportsStencil(MonoObject* texture);
