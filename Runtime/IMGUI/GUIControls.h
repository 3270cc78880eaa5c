#pragma once

#include "Runtime/Math/Rect.h"

struct GUIContent;
struct GUIStyle;
struct IMGUIState;

// The three controls the scripting API runs natively: press, release, drag and the space key
// through the hot and keyboard controls, the event used, the style drawn on repaint.

// The push button's hint.
constexpr int kGUIButtonHint = 2001146706;

void GUIDoLabel(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// True on the release inside the button (or on space while it has keyboard focus).
bool GUIDoButton(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
bool GUIDoControl(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style, int controlID);
// The value, inverted where a button would have been pressed.
bool GUIDoToggle(IMGUIState& state, const Rectf& rect, int controlID, bool value, const GUIContent& content, const GUIStyle& style);
