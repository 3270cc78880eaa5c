/*
 * Translates the script-side graphics calls into native mesh drawing, blits and render target
 * changes. Managed wrappers are resolved to native objects here, then passed to the rendering
 * code. Queued mesh draws become intermediate renderers that wait for a camera, while the
 * DrawMeshNow forms draw at once and depend on a shader pass having been set beforehand. Both
 * buffer forms of the target setters share one validation routine, and the active buffer getters
 * fill the same struct that those setters accept.
 */
#include "Runtime/ExportGenerated/GraphicsBindings.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/MaterialBindings.h"
#include "Runtime/ExportGenerated/MaterialPropertyBlockBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

namespace
{
// Sizes the handle array in SetTargetsFromBuffers, which does not check its count itself; callers
// must pass 1 to 4.
constexpr int kMaxColorBuffers = 4;

// Algorithm of the buffer forms: colours and depth both from render textures, or both from the
// screen (the back buffer). Buffers whose handle is not a surface of their texture are refused.
void SetTargetsFromBuffers(const ScriptingRenderBuffer* colors, int count, const ScriptingRenderBuffer& depth)
{
    bool valid = true;
    // The first colour buffer decides which kind the whole set must be: a null texture stands for
    // the screen, any other for render textures.
    RenderTexture* colorTexture = ResolveRenderBuffer(colors[0], valid);
    bool depthValid = true;
    RenderTexture* depthTexture = ResolveRenderBuffer(depth, depthValid);
    RenderSurfaceHandle handles[kMaxColorBuffers] = {};
    bool mixedColors = false;
    // Goes over buffer 0 again so that its handle is stored as well, and stops at the first buffer
    // that doesn't resolve.
    for (int i = 0; i < count && valid; ++i)
    {
        RenderTexture* texture = ResolveRenderBuffer(colors[i], valid);
        // Compares only screen against texture. A texture followed by a screen buffer is mixed;
        // two different render textures are not.
        mixedColors = mixedColors || (texture != nullptr) != (colorTexture != nullptr);
        handles[i] = static_cast<RenderSurfaceHandle>(colors[i].bufferHandle);
    }
    // Comes before the mixing checks, since those read a null texture as the screen, which is only
    // meaningful for buffers that resolved.
    if (!valid || !depthValid)
    {
        ErrorString("SetRenderTarget: a RenderBuffer does not belong to its RenderTexture (was it released?)");
        return;
    }
    // Covers screen and texture colours in one set, and screen colour with a texture depth.
    if (mixedColors || (colorTexture == nullptr && depthTexture != nullptr))
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set color buffer from the screen.");
        return;
    }
    // The opposite case: the colours all come from render textures here, but the depth is the
    // screen's.
    if (colorTexture != nullptr && depthTexture == nullptr)
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set depth buffer from the screen.");
        return;
    }
    // Placed after the checks, so wrong arguments are reported even when there is no device to
    // apply them to.
    if (GetGfxDevicePtr() == nullptr)
        return;
    // Colour and depth are both known to be the screen's at this point, so clearing the active
    // render texture is enough.
    if (colorTexture == nullptr)
    {
        RenderTexture::SetActive(nullptr);
        return;
    }
    // The first colour buffer's texture represents the set: it is passed as the target texture and
    // supplies the width and height.
    SetRenderTargets(count, handles, static_cast<RenderSurfaceHandle>(depth.bufferHandle), colorTexture, colorTexture->GetWidth(),
                     colorTexture->GetHeight(), -1, 0);
}
// Queues a draw of the mesh's submesh for the camera (every camera for null) at its next render.
void QueueMeshDraw(const Matrix4x4f& matrix, int layer, int submesh, bool castShadows, bool receiveShadows, MonoObject* properties,
                   MonoObject* material, MonoObject* mesh, MonoObject* camera)
{
    Camera* target = ManagedWrapperToTyped<Camera>(camera);
    Material* drawn = ManagedWrapperToTyped<Material>(material);
    void* memory = AllocateIntermediateRenderer();
    // The material travels as an instance ID, with 0 when there is none, while the mesh is passed
    // as a pointer.
    IntermediateRenderer* renderer = NewMeshIntermediateRenderer(memory, matrix, ManagedWrapperToTyped<Mesh>(mesh),
                                                                 drawn != nullptr ? drawn->GetInstanceID() : 0, layer, castShadows,
                                                                 receiveShadows, submesh);
    // No renderer was made, so there is nothing to queue.
    if (renderer == nullptr)
        return;
    // Custom properties are put on the renderer before it is queued; with no property block the
    // step is skipped.
    if (SharedPropertyBlock* block = ManagedPropertyBlock(properties))
        renderer->CopyCustomProperties(block->block);
    AddIntermediateRenderer(renderer, target != nullptr ? &target->GetIntermediateRenderers() : nullptr);
}

// The channels of the pass set last, or null after the message when no live shader set one.
const ChannelBindings* LastPassChannels()
{
    // The shader is looked up again by instance ID, so channels recorded for a shader that has
    // since been destroyed are not handed out.
    const LastSetPassRecord& pass = GetLastSetPassRecord();
    if (DereferenceTyped<Shader>(pass.shaderInstanceID) == nullptr || pass.channels == nullptr)
    {
        ErrorString("DrawMesh requires material.SetPass before!");
        return nullptr;
    }
    return pass.channels;
}
} // namespace


// Builds the matrix from position and rotation alone, without a scale, then takes the same path as
// the matrix form. The shadow settings arrive as numbers, and any nonzero value means true.
void Graphics_Internal_DrawMeshTR(const ScriptingDrawMeshTRArguments* arguments, MonoObject* properties, MonoObject* material,
                                  MonoObject* mesh, MonoObject* camera)
{
    Matrix4x4f matrix;
    matrix.SetTR(arguments->position, arguments->rotation);
    QueueMeshDraw(matrix, arguments->layer, arguments->submeshIndex, arguments->castShadows != 0, arguments->receiveShadows != 0,
                  properties, material, mesh, camera);
}

void Graphics_Internal_DrawMeshMatrix(const ScriptingDrawMeshMatrixArguments* arguments, MonoObject* properties, MonoObject* material,
                                      MonoObject* mesh, MonoObject* camera)
{
    QueueMeshDraw(arguments->matrix, arguments->layer, arguments->submeshIndex, arguments->castShadows != 0,
                  arguments->receiveShadows != 0, properties, material, mesh, camera);
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position, const Quaternionf* rotation, int submesh)
{
    // The pass is checked before the mesh. Without a pass the call logs and returns, so the mesh
    // lookup is not reached even for a dead mesh.
    const ChannelBindings* channels = LastPassChannels();
    if (channels == nullptr)
        return;
    if (Mesh* drawn = RequireNativeObject<Mesh>(mesh))
        DrawMeshNowTRS(*channels, *drawn, *position, *rotation, submesh);
}

// Keeps the same order of checks as the position and rotation form, but uses the caller's matrix
// as it is.
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int submesh)
{
    const ChannelBindings* channels = LastPassChannels();
    if (channels == nullptr)
        return;
    if (Mesh* drawn = RequireNativeObject<Mesh>(mesh))
        GraphicsDrawMeshNow2(*channels, *drawn, *matrix, submesh);
}

void Graphics_DrawProcedural(int topology, int vertexCount, int instanceCount)
{
    // The topology number is cast without translation, so the managed values have to match
    // GfxPrimitiveType.
    GraphicsDrawProcedural(GfxPrimitiveType(topology), vertexCount, instanceCount);
}

void Graphics_Blit(MonoObject* source, MonoObject* destination)
{
    // Neither texture is required at this level; a null lookup result is passed on to BlitCopy.
    BlitCopy(ManagedWrapperToTyped<Texture>(source), ManagedWrapperToTyped<RenderTexture>(destination));
}

void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* material, int pass,
                                    ManagedBoolean setRenderTarget)
{
    Material* drawn = ManagedWrapperToTyped<Material>(material);
    // The material is the one argument that must resolve. Its absence is logged rather than raised
    // as an exception, and no blit takes place.
    if (drawn == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    BlitWithMaterial(ManagedWrapperToTyped<Texture>(source), ManagedWrapperToTyped<RenderTexture>(destination), drawn, pass,
                     setRenderTarget != 0);
}

void Graphics_Internal_BlitMultiTap(MonoObject* source, MonoObject* destination, MonoObject* material, MonoArray* offsets)
{
    Material* drawn = ManagedWrapperToTyped<Material>(material);
    if (drawn == nullptr)
    {
        ErrorString("Graphics.BlitMultiTap: material is null");
        return;
    }
    // A null offsets array is passed on with a count of 0.
    BlitMultiTap(ManagedWrapperToTyped<Texture>(source), ManagedWrapperToTyped<RenderTexture>(destination), drawn,
                 ManagedArrayData<Vector2f>(offsets), ManagedArrayLengthOrZero(offsets));
}

void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments)
{
    Object* material = ManagedWrapperToObject(arguments->material);
    // The material is optional. Its class is checked at run time before the static_cast, so an
    // object of another class is treated as no material instead of being misread as one.
    Material* drawn = material != nullptr && material->IsDerivedFrom(kClassMaterial) ? static_cast<Material*>(material) : nullptr;
    DrawGUITexture(arguments->screenRect, ManagedWrapperToTyped<Texture>(arguments->texture), arguments->sourceRect,
                   arguments->leftBorder, arguments->rightBorder, arguments->topBorder, arguments->bottomBorder, arguments->color, drawn);
}

void Graphics_Internal_SetRT(MonoObject* texture)
{
    // Without a device the call does nothing. A null render texture selects the screen, as in
    // SetTargetsFromBuffers.
    if (GetGfxDevicePtr() != nullptr)
        RenderTexture::SetActive(ManagedWrapperToTyped<RenderTexture>(texture));
}

void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth)
{
    // A single buffer is handled as an array of one, so it goes through the same validation and
    // messages as the array form.
    SetTargetsFromBuffers(color, 1, *depth);
}

void Graphics_Internal_SetRTBuffers(MonoArray* colors, const ScriptingRenderBuffer* depth)
{
    const int count = ManagedArrayLengthOrZero(colors);
    // A null array counts as 0 and is refused along with an empty one. SetTargetsFromBuffers
    // relies on this, because it reads colors[0] and writes one handle per buffer: 4 buffers fill
    // its array, 5 would overrun it.
    if (count < 1 || count > kMaxColorBuffers)
    {
        ErrorString("Invalid color buffer count for SetRenderTarget");
        return;
    }
    SetTargetsFromBuffers(ManagedArrayElement<ScriptingRenderBuffer>(colors, 0), count, *depth);
}

void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* result)
{
    // The fields are cleared first, so the result is defined on the early return too. ID 0 with a
    // null handle is what a script gets when no render texture is active.
    result->renderTextureInstanceID = 0;
    result->bufferHandle = nullptr;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || device->GetActiveRenderTexture() == nullptr)
        return;
    result->renderTextureInstanceID = device->GetActiveRenderTexture()->GetInstanceID();
    // Only surface 0 is reported, even if several colour targets are set.
    result->bufferHandle = device->GetActiveRenderColorSurface(0);
}

void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* result)
{
    // Cleared up front for the same reason as in the colour getter, so that both report the same
    // empty value without an active render texture.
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
    // Without a render texture the slot is given texture ID 0; the index is passed to the device
    // unchecked.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetRandomWriteTargetTexture(index, target != nullptr ? target->GetTextureID() : 0);
}

void Graphics_SetupVertexLights(MonoArray* lights)
{
    const int count = ManagedArrayLengthOrZero(lights);
    // The list keeps the array's length and order. A light that doesn't resolve stays as a null
    // entry instead of being removed, and a null array gives an empty list.
    std::vector<Light*> list(size_t(count), nullptr);
    // Elements are wrapper references, so each is read from the managed array and then resolved to
    // its native light.
    for (int i = 0; i < count; ++i)
        list[size_t(i)] = ManagedWrapperToTyped<Light>(*ManagedArrayElement<MonoObject*>(lights, i));
    SetupScriptVertexLights(list.data(), count);
}

namespace
{
// Each managed name is paired with its function by hand, so a new or renamed binding needs its
// entry here changed as well.
const InternalCallEntry kGraphicsCallEntries[] = {
    // VezerEngine.Graphics
    {"VezerEngine.Graphics::Internal_DrawMeshTR", VEZER_ICALL(Graphics_Internal_DrawMeshTR)},
    {"VezerEngine.Graphics::Internal_DrawMeshMatrix", VEZER_ICALL(Graphics_Internal_DrawMeshMatrix)},
    {"VezerEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow1", VEZER_ICALL(Graphics_INTERNAL_CALL_Internal_DrawMeshNow1)},
    {"VezerEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2", VEZER_ICALL(Graphics_INTERNAL_CALL_Internal_DrawMeshNow2)},
    {"VezerEngine.Graphics::DrawProcedural", VEZER_ICALL(Graphics_DrawProcedural)},
    {"VezerEngine.Graphics::SetupVertexLights", VEZER_ICALL(Graphics_SetupVertexLights)},
    {"VezerEngine.Graphics::Blit", VEZER_ICALL(Graphics_Blit)},
    {"VezerEngine.Graphics::Internal_BlitMaterial", VEZER_ICALL(Graphics_Internal_BlitMaterial)},
    {"VezerEngine.Graphics::Internal_BlitMultiTap", VEZER_ICALL(Graphics_Internal_BlitMultiTap)},
    {"VezerEngine.Graphics::DrawTexture", VEZER_ICALL(Graphics_DrawTexture)},
    {"VezerEngine.Graphics::Internal_SetRT", VEZER_ICALL(Graphics_Internal_SetRT)},
    {"VezerEngine.Graphics::Internal_SetRTBuffer", VEZER_ICALL(Graphics_Internal_SetRTBuffer)},
    {"VezerEngine.Graphics::Internal_SetRTBuffers", VEZER_ICALL(Graphics_Internal_SetRTBuffers)},
    {"VezerEngine.Graphics::GetActiveColorBuffer", VEZER_ICALL(Graphics_GetActiveColorBuffer)},
    {"VezerEngine.Graphics::GetActiveDepthBuffer", VEZER_ICALL(Graphics_GetActiveDepthBuffer)},
    {"VezerEngine.Graphics::ClearRandomWriteTargets", VEZER_ICALL(Graphics_ClearRandomWriteTargets)},
    {"VezerEngine.Graphics::Internal_SetRandomWriteTargetRT", VEZER_ICALL(Graphics_Internal_SetRandomWriteTargetRT)},
};
} // namespace

const InternalCallTable kGraphicsInternalCalls = kGraphicsCallEntries;
