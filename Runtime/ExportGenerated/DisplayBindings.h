#pragma once

#include "Runtime/ExportGenerated/RenderTextureBindings.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Display: the shell resolves each handle in its own display list
// (unknown and null handles give zeros and null surfaces).
void Display_GetSystemExtImpl(void* nativeDisplay, int* width, int* height);
void Display_GetRenderingExtImpl(void* nativeDisplay, int* width, int* height);
void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptingRenderBuffer* color, ScriptingRenderBuffer* depth);
void Display_SetRenderingResolutionImpl(void* nativeDisplay, int width, int height);

// The scripts' display list rebuilt from the shell's screens, main screen first: the managed
// "RecreateDisplays" with the handles. False without the managed display class.
bool RecreateScriptDisplays(void* const* screens, int count);
