#pragma once

#include <cstdint>

#include "Runtime/ExportGenerated/RenderTextureBindings.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class Texture;

// The managed InternalDrawTextureArguments, field for field: screen rectangle, texture wrapper,
// normalised source rectangle, the four unstretched borders, tint and material wrapper.
struct ScriptingDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

// The managed Internal_DrawMeshTRArguments and Internal_DrawMeshMatrixArguments, field for field;
// the shadow flags are words, any non-zero value true.
struct ScriptingDrawMeshTRArguments
{
    int32_t layer;
    int32_t submeshIndex;
    Quaternionf rotation;
    Vector3f position;
    int32_t castShadows;
    int32_t receiveShadows;
};
struct ScriptingDrawMeshMatrixArguments
{
    int32_t layer;
    int32_t submeshIndex;
    Matrix4x4f matrix;
    int32_t castShadows;
    int32_t receiveShadows;
};

// The native side of VezerEngine.Graphics: queued mesh draws (drawn by the camera, or every camera
// for null, at its next render; a null mesh draws nothing, a material of another class counts as
// none), immediate mesh draws with the pass Material.SetPass set last ("DrawMesh requires
// material.SetPass before!" without one; a null or dead mesh raises NullReferenceException),
// procedural draws, texture draws, render targets by texture or by buffers,
// the active buffers and the random-write targets. Main thread.
void Graphics_Internal_DrawMeshTR(const ScriptingDrawMeshTRArguments* arguments, MonoObject* properties, MonoObject* material,
                                  MonoObject* mesh, MonoObject* camera);
void Graphics_Internal_DrawMeshMatrix(const ScriptingDrawMeshMatrixArguments* arguments, MonoObject* properties, MonoObject* material,
                                      MonoObject* mesh, MonoObject* camera);
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position, const Quaternionf* rotation, int submesh);
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int submesh);
void Graphics_DrawProcedural(int topology, int vertexCount, int instanceCount);
// Blits: a null material logs "Graphics.Blit: material is null" or "Graphics.BlitMultiTap: material
// is null" and draws nothing; source and destination may be null.
void Graphics_Blit(MonoObject* source, MonoObject* destination);
void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* material, int pass,
                                    ManagedBoolean setRenderTarget);
void Graphics_Internal_BlitMultiTap(MonoObject* source, MonoObject* destination, MonoObject* material, MonoArray* offsets);
void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments);
void Graphics_Internal_SetRT(MonoObject* texture);
void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth);
void Graphics_Internal_SetRTBuffers(MonoArray* colors, const ScriptingRenderBuffer* depth);
void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* result);
void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* result);
void Graphics_ClearRandomWriteTargets();
void Graphics_Internal_SetRandomWriteTargetRT(int index, MonoObject* texture);

// Graphics.SetupVertexLights: each element resolved as a Light (null and other classes take no
// device light); a null array turns every device light off.
void Graphics_SetupVertexLights(MonoArray* lights);
