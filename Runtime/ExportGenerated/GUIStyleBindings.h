#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

struct GUIStyle;

// The records GUIStyle's drawing members hand over by reference, in the managed structs' field
// order; the flags are 32-bit 0 or 1.
struct GUIStyleDrawArguments
{
    GUIStyle* target;
    Rectf position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};
static_assert(sizeof(GUIStyleDrawArguments) == 40, "Internal_DrawArguments: an 8-byte target, a Rect, four flags");

struct GUIStyleDrawWithTextSelectionArguments
{
    GUIStyle* target;
    Rectf position;
    int32_t firstPos;
    int32_t lastPos;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};
static_assert(sizeof(GUIStyleDrawWithTextSelectionArguments) == 88, "Internal_DrawWithTextSelectionArguments: 84 bytes rounded to 8");
