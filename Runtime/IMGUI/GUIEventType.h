#pragma once

struct GUIEventRecord;
struct IMGUIState;

// The event type as GUI code sees it: disabled GUI sees only repaint, layout and used events, and
// mouse events outside the top clip entry read as ignore (11). For a control, a hot control keeps
// mouse events away from every other control outside the clip, and key events reach the hot and
// the keyboard control.
int EventGetType(const IMGUIState& state, const GUIEventRecord& event);
int EventGetTypeForControl(const IMGUIState& state, const GUIEventRecord& event, int controlID);
