#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIWindow.h"
#include "Runtime/Math/Rect.h"

struct IMGUIState;

// The windows of the immediate-mode GUI, declared anew by GUI code in every layout pass; a window
// not declared in a layout pass is deleted at its end. Owned by the dispatcher between events and
// by the IMGUI state during one. Main thread only.
struct GUIWindowList
{
    std::vector<std::unique_ptr<GUIWindow>> windows;  // by depth, front first
    int32_t focusedWindow = -1;
    bool needsSort = false;
    GUIWindow* currentWindow = nullptr;  // whose function runs
    std::unique_ptr<GUIWindow> modalWindow;  // never in windows

    GUIWindow* Find(int id) const;
};

// The title of a declaration (the native content of the managed GUIContent).
struct GUIWindowTitle
{
    std::u16string text;
    std::u16string tooltip;
    int32_t image = 0;
};

// Declares a window for this layout pass; the handles are pinned by the caller (the list owns
// them from here on, released after every non-layout event). Returns the window's rect, which a
// drag or move since the last declaration keeps.
Rectf GUIDoWindow(IMGUIState& state, int id, const Rectf& clientRect, uint32_t windowFunction, const GUIWindowTitle& title,
                  uint32_t style, uint32_t skin, bool forceRect, bool modal);
void GUIDragWindow(IMGUIState& state, const Rectf& dragRect);
// The dispatcher's window steps: wrap begins and ends the clip stack around them; live is false
// while a modal window exists, so that only it gets input.
void GUIBeginWindows(IMGUIState& state, bool wrapInClip, bool live);
void GUIEndWindows(IMGUIState& state, bool live);
void GUIWindowsDrawModal(IMGUIState& state);
void GUIWindowsReleaseHandles(GUIWindowList& list);
void GUIWindowsSort(GUIWindowList& list);
GUIWindow* GUIWindowUnderMouse(IMGUIState& state);

void GUIBringWindowToFront(IMGUIState& state, int id);
void GUIBringWindowToBack(IMGUIState& state, int id);
// -1 unfocuses.
void GUIFocusWindow(IMGUIState& state, int id);
void GUILayoutUtilityMoveWindow(IMGUIState& state, int id, const Rectf& rect);
Rectf GUILayoutUtilityGetWindowRect(const IMGUIState& state, int id);
Rectf GUILayoutUtilityGetWindowsBounds(const IMGUIState& state);
