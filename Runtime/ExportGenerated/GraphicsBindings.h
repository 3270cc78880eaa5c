#pragma once

#include <cstdint>

#include "Runtime/ExportGenerated/RenderTextureBindings.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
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

// A screen-rectangle texture draw of a script with its objects looked up (null allowed).
struct GUITextureDraw
{
    Rectf screenRect;
    Texture* texture;
    Rectf sourceRect;
    int leftBorder;
    int rightBorder;
    int topBorder;
    int bottomBorder;
    ColorRGBA32 color;
    Object* material;
};

// Where Graphics.DrawTexture hands its draws; the GUI texture drawer installs itself here. Until it
// does (null), nothing is drawn.
using GUITextureDrawHook = void (*)(const GUITextureDraw& draw);
void SetGUITextureDrawHook(GUITextureDrawHook hook);
GUITextureDrawHook GetGUITextureDrawHook();

// The native side of VezerEngine.Graphics: texture draws, render targets by texture or by buffers,
// the active buffers and the random-write targets. Main thread.
void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments);
void Graphics_Internal_SetRT(MonoObject* texture);
void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* color, const ScriptingRenderBuffer* depth);
void Graphics_Internal_SetRTBuffers(MonoArray* colors, const ScriptingRenderBuffer* depth);
void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* result);
void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* result);
void Graphics_ClearRandomWriteTargets();
void Graphics_Internal_SetRandomWriteTargetRT(int index, MonoObject* texture);
