#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Rect.h"

// The control IDs and tab order of one behaviour's "OnGUI" or of one window. The ID list is never
// cleared: the first pass of a frame defines the IDs and later passes find them again by hint in
// the same order. Main thread only.
struct ObjectGUIState
{
    enum TabState
    {
        kSeekingFocused = 1,
        kFocusedSeen = 2,
        kAfterFocusedSeen = 3,
    };

    struct ControlID
    {
        int32_t hint;
        int32_t id;
        bool focusable;
        Rectf rect;  // all -1 until recorded
    };

    int32_t tabState = kSeekingFocused;
    int32_t firstFocusable = -1;
    int32_t lastFocusable = -1;
    int32_t beforeFocused = -1;
    int32_t afterFocused = -1;
    bool focusedSeen = false;
    std::vector<ControlID> controlIDs;
    int32_t cursor = 0;

    // The start of an "OnGUI" call: tab tracking and the cursor restart, the list stays.
    void BeginOnGUI();
    // The ID of the next control with this hint from the cursor on; a new one from the persistent
    // counter, appended, when none matches (the cursor then stands at the end). Inline for the
    // usual case, a pass of the same controls as the last: the ID right at the cursor.
    int NextControlID(int hint, bool focusable)
    {
        if (size_t(cursor) < controlIDs.size())
        {
            const ControlID& next = controlIDs[size_t(cursor)];
            if (next.hint == hint && next.id != 0)
            {
                ++cursor;
                return next.id;
            }
        }
        return SeekControlID(hint, focusable);
    }

    // The search from the cursor on that NextControlID falls back to.
    int SeekControlID(int hint, bool focusable);
};
