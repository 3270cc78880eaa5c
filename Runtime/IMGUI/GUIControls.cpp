/*
 * Labels, buttons and toggles handle one event per call, so the caller runs them again for the
 * next event. Buttons and toggles ask EventGetTypeForControl how the event looks to their control
 * ID, then draw on repaint or pass it to ButtonEvent. The press is remembered between calls in the
 * persistent hotControl, so a control must come back with the same ID for its release to be
 * matched.
 */
#include "Runtime/IMGUI/GUIControls.h"

#include <string>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIState.h"

namespace
{
// The right and bottom edges are outside, so two rects that share an edge never both take a point.
bool Contains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// The button logic without drawing: which of its events the control takes.
bool ButtonEvent(IMGUIState& state, const Rectf& rect, int controlID, int type)
{
    GUIEventRecord& event = state.GetCurrentEvent();
    GUIPersistentState& persistent = *state.persistent;
    switch (type)
    {
    case GUIEventRecord::kMouseDown:
        // A press only claims hotControl, so later drags and the release are matched by ID even
        // after the pointer has left rect.
        if (Contains(rect, event.mousePosition))
        {
            persistent.hotControl = controlID;
            event.type = GUIEventRecord::kUsed;
        }
        return false;
    case GUIEventRecord::kMouseUp:
        if (persistent.hotControl != controlID)
            return false;
        // The claim is dropped before the hit test. With a rect from x 0 to 50, a press at 10
        // released at 60 uses the event but returns false, which cancels the click.
        persistent.hotControl = 0;
        event.type = GUIEventRecord::kUsed;
        if (!Contains(rect, event.mousePosition))
            return false;
        state.changed = true;
        return true;
    case GUIEventRecord::kMouseDrag:
        if (persistent.hotControl == controlID)
            event.type = GUIEventRecord::kUsed;
        return false;
    case GUIEventRecord::kKeyDown:
        if (event.character == 32 && state.keyboardControl == controlID)
        {
            event.type = GUIEventRecord::kUsed;
            state.changed = true;
            return true;
        }
        return false;
    default: return false;
    }
}
} // namespace

void GUIDoLabel(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    if (state.GetCurrentEvent().type != GUIEventRecord::kRepaint)
        return;
    GUIStyleDraw(style, state, rect, content, false, false, false, false);
    // The second test stops a label part that is scrolled out of view from showing its tooltip.
    if (content.tooltip.length > 0 && Contains(rect, state.GetCurrentEvent().mousePosition) &&
        Contains(state.clipState.visibleRect, state.GetCurrentEvent().mousePosition))
        GUISetTooltip(state, std::u16string(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length)));
}

bool GUIDoButton(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const int id = GUIUtilityGetNextControlID2(state, kGUIButtonHint, kGUIFocusPassive, rect);
    return GUIDoControl(state, rect, content, style, id);
}

bool GUIDoControl(IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style, int controlID)
{
    const int type = EventGetTypeForControl(state, state.GetCurrentEvent(), controlID);
    if (type == GUIEventRecord::kRepaint)
    {
        GUIStyleDraw2(style, state, rect, content, controlID, false);
        return false;
    }
    return ButtonEvent(state, rect, controlID, type);
}

bool GUIDoToggle(IMGUIState& state, const Rectf& rect, int controlID, bool value, const GUIContent& content, const GUIStyle& style)
{
    const int type = EventGetTypeForControl(state, state.GetCurrentEvent(), controlID);
    if (type == GUIEventRecord::kRepaint)
    {
        GUIStyleDraw2(style, state, rect, content, controlID, value);
        return value;
    }
    // The caller owns the value: a click only returns the inverse, which is drawn once the caller
    // passes it back.
    return ButtonEvent(state, rect, controlID, type) ? !value : value;
}
