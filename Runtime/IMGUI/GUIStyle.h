#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"

// The native records of the immediate-mode GUI's styles. A managed GUIStyle or RectOffset keeps a
// pointer to one of these in its first field; the GUI draws with them, and script fields holding
// them are serialized by transferring the record itself.

// Offsets of a rectangle's four edges, in pixels.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// How a style looks in one state: the background texture (instance ID in memory, 0 for none)
// and the text colour.
struct GUIStyleState
{
    int32_t background = 0;
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

// One style record, fields in memory order. The booleans are single bytes holding 0 or 1 (a
// read stores what the data holds, so they are not C++ bools).
struct GUIStyle
{
    static constexpr int kStateCount = 8;

    std::string name;
    // normal, hover, active, focused, on-normal, on-hover, on-active, on-focused.
    GUIStyleState states[kStateCount];
    RectOffset border;
    RectOffset margin;
    RectOffset padding;
    RectOffset overflow;
    int32_t font = 0;  // instance ID of the Font, 0 for none
    int32_t alignment = 0;
    uint8_t wordWrap = 0;
    uint8_t richText = 1;
    int32_t textClipping = 0;
    int32_t imagePosition = 0;
    Vector2f contentOffset = Vector2f(0.0f, 0.0f);
    // Not serialized; only scripts read and set it.
    Vector2f clipOffset = Vector2f(0.0f, 0.0f);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    uint8_t stretchWidth = 1;
    uint8_t stretchHeight = 0;
};

// Makes record the default style: empty name, no backgrounds, opaque black text, zero offsets,
// no font, rich text and stretch width set, everything else 0.
void GUIStyleConstruct(GUIStyle& record);
// Copies every field, the clip offset included; booleans become 0 or 1.
void GUIStyleAssign(GUIStyle& destination, const GUIStyle& source);
