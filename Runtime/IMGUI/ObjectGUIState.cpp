/*
 * Restarts the per-pass tracking and finds control IDs by hint when the entry at the cursor does
 * not match.
 */
#include "Runtime/IMGUI/ObjectGUIState.h"

#include "Runtime/IMGUI/IMGUIState.h"

void ObjectGUIState::BeginOnGUI()
{
    tabState = kSeekingFocused;
    firstFocusable = -1;
    lastFocusable = -1;
    beforeFocused = -1;
    afterFocused = -1;
    focusedSeen = false;
    cursor = 0;
}

int ObjectGUIState::SeekControlID(int hint, bool focusable)
{
    for (size_t i = size_t(cursor); i < controlIDs.size(); ++i)
    {
        if (controlIDs[i].hint != hint)
            continue;
        // Entries skipped on the way to a match stay behind the cursor, so later requests in this
        // pass cannot return them.
        cursor = int32_t(i + 1);
        if (controlIDs[i].id != 0)
            return controlIDs[i].id;
        break;
    }
    const int id = GUIUtilityGetPermanentControlID();
    controlIDs.push_back({hint, id, focusable, Rectf(-1, -1, -1, -1)});
    cursor = int32_t(controlIDs.size());
    return id;
}
