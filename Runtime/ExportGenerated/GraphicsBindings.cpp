#include "Runtime/ExportGenerated/GraphicsBindings.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
GUITextureDrawHook g_GUITextureDrawHook = nullptr;

constexpr int kMaxColorBuffers = 4;

// Algorithm of the buffer forms: colours and depth both from render textures, or both from the
// screen (the back buffer). Buffers whose handle is not a surface of their texture are refused.
void SetTargetsFromBuffers(const ScriptingRenderBuffer* colors, int count, const ScriptingRenderBuffer& depth)
{
    bool valid = true;
    RenderTexture* colorTexture = ResolveRenderBuffer(colors[0], valid);
    bool depthValid = true;
    RenderTexture* depthTexture = ResolveRenderBuffer(depth, depthValid);
    RenderSurfaceHandle handles[kMaxColorBuffers] = {};
    bool mixedColors = false;
    for (int i = 0; i < count && valid; ++i)
    {
        RenderTexture* texture = ResolveRenderBuffer(colors[i], valid);
        mixedColors = mixedColors || (texture != nullptr) != (colorTexture != nullptr);
        handles[i] = static_cast<RenderSurfaceHandle>(colors[i].bufferHandle);
    }
    if (!valid || !depthValid)
    {
        ErrorString("SetRenderTarget: a RenderBuffer does not belong to its RenderTexture (was it released?)");
        return;
    }
    if (mixedColors || (colorTexture == nullptr && depthTexture != nullptr))
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set color buffer from the screen.");
        return;
    }
    if (colorTexture != nullptr && depthTexture == nullptr)
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set depth buffer from the screen.");
        return;
    }
    if (GetGfxDevicePtr() == nullptr)
        return;
    if (colorTexture == nullptr)
    {
        RenderTexture::SetActive(nullptr);
        return;
    }
    SetRenderTargets(count, handles, static_cast<RenderSurfaceHandle>(depth.bufferHandle), colorTexture, colorTexture->GetWidth(),
                     colorTexture->GetHeight(), -1, 0);
}
} // namespace

void SetGUITextureDrawHook(GUITextureDrawHook hook) { g_GUITextureDrawHook = hook; }
GUITextureDrawHook GetGUITextureDrawHook() { return g_GUITextureDrawHook; }

void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments)
{
    GUITextureDraw draw;
    draw.screenRect = arguments->screenRect;
    draw.texture = ManagedWrapperToTyped<Texture>(arguments->texture);
    draw.sourceRect = arguments->sourceRect;
    draw.leftBorder = arguments->leftBorder;
    draw.rightBorder = arguments->rightBorder;
    draw.topBorder = arguments->topBorder;
    draw.bottomBorder = arguments->bottomBorder;
    draw.color = arguments->color;
    Object* material = ManagedWrapperToObject(arguments->material);
    draw.material = material != nullptr && material->IsDerivedFrom(kClassMaterial) ? material : nullptr;
    if (g_GUITextureDrawHook != nullptr)
        g_GUITextureDrawHook(draw);
}

void Graphics_Internal_SetRT(MonoObject* texture)
{
    if (GetGfxDevicePtr() != nullptr)
        RenderTexture::SetActive(ManagedWrapperToTyped<RenderTexture>(texture));
}

void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth)
{
    SetTargetsFromBuffers(color, 1, *depth);
}

void Graphics_Internal_SetRTBuffers(MonoArray* colors, const ScriptingRenderBuffer* depth)
{
    const int count = ManagedArrayLengthOrZero(colors);
    if (count < 1 || count > kMaxColorBuffers)
    {
        ErrorString("Invalid color buffer count for SetRenderTarget");
        return;
    }
    SetTargetsFromBuffers(ManagedArrayElement<ScriptingRenderBuffer>(colors, 0), count, *depth);
}

void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* result)
{
    result->renderTextureInstanceID = 0;
    result->bufferHandle = nullptr;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || device->GetActiveRenderTexture() == nullptr)
        return;
    result->renderTextureInstanceID = device->GetActiveRenderTexture()->GetInstanceID();
    result->bufferHandle = device->GetActiveRenderColorSurface(0);
}

void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* result)
{
    result->renderTextureInstanceID = 0;
    result->bufferHandle = nullptr;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || device->GetActiveRenderTexture() == nullptr)
        return;
    result->renderTextureInstanceID = device->GetActiveRenderTexture()->GetInstanceID();
    result->bufferHandle = device->GetActiveRenderDepthSurface();
}

void Graphics_ClearRandomWriteTargets()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ClearRandomWriteTargets();
}

void Graphics_Internal_SetRandomWriteTargetRT(int index, MonoObject* texture)
{
    RenderTexture* target = ManagedWrapperToTyped<RenderTexture>(texture);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetRandomWriteTargetTexture(index, target != nullptr ? target->GetTextureID() : 0);
}
