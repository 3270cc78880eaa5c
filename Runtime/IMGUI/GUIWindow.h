#pragma once

#include <cstdint>
#include <string>

#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

// One immediate-mode GUI window between its declarations: where it is, its order, its title and
// the pinned managed handles (window function, skin, frame style) of its last declaration.
struct GUIWindow
{
    int32_t id = 0;
    ObjectGUIState objectState;
    Rectf rect = Rectf(0, 0, 0, 0);  // in the coordinates of the declaring code
    int32_t depth = -1;              // -1 when created; sorting renumbers 0..n-1, front first
    std::u16string titleText;
    std::u16string titleTooltip;
    int32_t titleImage = 0;  // texture instance ID
    bool used = false;       // declared in the current layout pass
    bool moved = false;      // dragged or moved since the last declaration
    bool forceRect = false;
    uint32_t windowFunction = 0;  // pinned handles, 0 for none
    uint32_t skin = 0;
    uint32_t style = 0;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf backgroundColor = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf contentColor = ColorRGBAf(1, 1, 1, 1);
    Matrix4x4f matrix = Matrix4x4f::identity();
    bool enabled = true;

    GUIWindow() = default;
    // Releases the handles.
    ~GUIWindow();
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;

    void ReleaseHandles();
};
