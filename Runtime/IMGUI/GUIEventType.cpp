/*
 * Both functions return the event's own type or replace it with kIgnore, and change neither the
 * state nor the event. The control version hands over to EventGetType while hotControl is 0, so
 * its own rules apply only while some control is hot.
 */
#include "Runtime/IMGUI/GUIEventType.h"

#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/IMGUI/IMGUIState.h"

int EventGetType(const IMGUIState& state, const GUIEventRecord& event)
{
    const int type = event.type;
    if (!state.enabled)
        return type == GUIEventRecord::kRepaint || type == GUIEventRecord::kLayout || type == GUIEventRecord::kUsed ? type
                                                                                                                   : int(GUIEventRecord::kIgnore);
    if (state.clipState.mouseInsideClip || type > GUIEventRecord::kDragPerform)
        return type;
    const bool mouseOnly = type == GUIEventRecord::kMouseDown || type == GUIEventRecord::kMouseUp ||
                           type == GUIEventRecord::kDragUpdated || type == GUIEventRecord::kDragPerform;
    return mouseOnly ? int(GUIEventRecord::kIgnore) : type;
}

int EventGetTypeForControl(const IMGUIState& state, const GUIEventRecord& event, int controlID)
{
    const int hot = state.persistent->hotControl;
    if (hot == 0)
        return EventGetType(state, event);
    const int type = event.type;
    // The comparisons rely on the numeric order of the event kinds: values from kRepaint up leave
    // here, so the kKeyDown test below sees only the values between the two.
    if (type >= GUIEventRecord::kRepaint)
        return type;
    if (!state.enabled)
        return GUIEventRecord::kIgnore;
    const bool inside = state.clipState.mouseInsideClip;
    if (type >= GUIEventRecord::kKeyDown)
        return inside || controlID == hot || controlID == state.keyboardControl ? type : int(GUIEventRecord::kIgnore);
    return inside || controlID == hot ? type : int(GUIEventRecord::kIgnore);
}
