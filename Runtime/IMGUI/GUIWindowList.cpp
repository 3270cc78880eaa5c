/*
 * Keeps the windows of the immediate-mode GUI between events and runs their functions. GUIDoWindow
 * records a declaration; GUIBeginWindows then passes input to one chosen window, and GUIEndWindows
 * paints the windows or, in layout, removes those not declared again and lays out the rest. The
 * list is ordered front first, so hit tests walk it forwards and painting walks it backwards. A
 * modal window is held outside that list and is painted by GUIWindowsDrawModal after the others.
 * All of them share the list in IMGUIState, and CallWindowFunction is the one place that enters
 * script code.
 */
#include "Runtime/IMGUI/GUIWindowList.h"

#include <algorithm>
#include <cfloat>

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Where a drag began: the mouse in absolute coordinates less the window's position through its
// matrix, and the window's size. One drag at a time.
struct DragStart
{
    // Taking this offset from later mouse positions keeps the grabbed point under the mouse. With
    // an identity matrix, a window at (100, 50) grabbed at (110, 55) gives (10, 5), and a mouse at
    // (150, 75) then puts the window at (140, 70).
    Vector2f offset = Vector2f(0, 0);
    Vector2f size = Vector2f(0, 0);
};
DragStart gDragStart;

void LogWindowMessage(const char* message, int line) { LogString(message, 0, "", line, kLogError, 0); }

bool Contains(const Rectf& rect, const Vector2f& point)
{
    // Left and top edges belong to the rectangle, right and bottom edges do not, so a point on the
    // border between two touching windows hits just one. A size of zero or less contains no point.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13: no projective divide.
Vector2f MultiplyAffine(const Matrix4x4f& m, const Vector2f& p)
{
    return Vector2f(m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]);
}

// A copy of the drawing state that window functions and hit tests overwrite, taken before the
// first of them runs. Keyboard focus is not part of it, as CallWindowFunction puts that back
// itself.
struct KeptGUIState
{
    ColorRGBAf color, backgroundColor, contentColor;
    bool enabled;
    Matrix4x4f matrix;

    explicit KeptGUIState(const IMGUIState& state)
        : color(state.color)
        , backgroundColor(state.backgroundColor)
        , contentColor(state.contentColor)
        , enabled(state.enabled)
        , matrix(state.clipState.matrix)
    {
    }
    void Restore(IMGUIState& state) const
    {
        // The matrix goes through GUIClipSetMatrix with the current event and is not simply
        // assigned, the same way it was changed.
        GUIClipSetMatrix(state.clipState, state.GetCurrentEvent(), matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }
};

// The frame and title in the window's style: hovered under the mouse, on while focused.
void DrawWindowFrame(IMGUIState& state, const GUIWindowList& list, const GUIWindow& window)
{
    const auto* style = static_cast<const GUIStyle*>(GetScriptingHost().GCHandleGUIStyleRecord(window.style));
    if (style == nullptr)
        return;
    GUIContent title;
    // Both character types are 16 bits wide, and the length counts those units, not characters.
    title.text.Borrow(reinterpret_cast<const uint16_t*>(window.titleText.data()), int(window.titleText.size()));
    title.tooltip.Borrow(reinterpret_cast<const uint16_t*>(window.titleTooltip.data()), int(window.titleTooltip.size()));
    title.image = window.titleImage;
    GUIStyleDraw(*style, state, window.rect, title, Contains(window.rect, state.GetCurrentEvent().mousePosition), false,
                 list.focusedWindow == window.id, false);
}

// Runs one window's script function under the colours, enabled flag and matrix of its declaration.
// These stay changed on return; GUIBeginWindows and GUIEndWindows put the caller's values back
// from their KeptGUIState. A window whose handles were released has function 0 and is skipped
// until it is declared again.
void CallWindowFunction(IMGUIState& state, GUIWindowList& list, GUIWindow& window)
{
    if (window.windowFunction == 0)
        return;
    GUIEventRecord& event = state.GetCurrentEvent();
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled;
    GUIClipSetMatrix(state.clipState, event, window.matrix);
    list.currentWindow = &window;
    // Tested after the matrix is set, because window.rect is in the coordinates of the declaring
    // code.
    if (event.type == GUIEventRecord::kRepaint && Contains(window.rect, event.mousePosition))
        state.mouseUsed = true;
    const bool keptFocus = state.hasKeyboardFocus;
    // Only the focused window sees keyboard focus while its function runs; the earlier value
    // returns afterwards.
    state.hasKeyboardFocus = list.focusedWindow == window.id;
    if (event.type == GUIEventRecord::kRepaint)
        DrawWindowFrame(state, list, window);

    // The frame above is drawn before this push, because window.rect is in the outer coordinates
    // and the frame must not be clipped by the window's own content area.
    GUIClipPush(state.clipState, event, window.rect, Vector2f(0, 0), Vector2f(0, 0), false);
    // Each window has control state of its own, so the surrounding code's pointer is kept here and
    // put back once the window's OnGUI bracket is closed.
    ObjectGUIState* keptObjectState = state.currentObjectState;
    IMGUIStateBeginOnGUI(state, window.objectState);
    GetScriptingHost().CallWindowDelegate(window.windowFunction, window.id, window.skin, window.forceRect ? 1 : 0, window.rect.width,
                                          window.rect.height, window.style);
    IMGUIStateEndOnGUI(state);
    state.currentObjectState = keptObjectState;
    GUIClipPop(state.clipState, state.GetCurrentEvent());
    // Outside a callback this is null, which is how GUIDragWindow recognises a call from the wrong
    // place.
    list.currentWindow = nullptr;
    state.hasKeyboardFocus = keptFocus;
}

// With live set, a modal window holds nothing back from the others.
bool ModalBlocks(const GUIWindowList& list, bool live) { return !live && list.modalWindow != nullptr; }
} // namespace

GUIWindow::~GUIWindow() { ReleaseHandles(); }

void GUIWindow::ReleaseHandles()
{
    // Setting each handle to 0 after freeing it makes repeated calls harmless, such as a release
    // at the end of an event followed by the destructor.
    for (uint32_t* handle : {&windowFunction, &skin, &style})
    {
        if (*handle != 0)
            GetScriptingHost().FreeGCHandle(*handle);
        *handle = 0;
    }
}

GUIWindow* GUIWindowList::Find(int id) const
{
    for (const std::unique_ptr<GUIWindow>& window : windows)
        if (window->id == id)
            return window.get();
    if (modalWindow != nullptr && modalWindow->id == id)
        return modalWindow.get();
    return nullptr;
}

// Takes over the three handles: they end up in the window or are freed on refusal, so the caller
// must not free them. The function is not run here. The result is the rectangle in force, which
// can differ from clientRect after a drag, and the caller should pass it in next time to keep the
// window there.
Rectf GUIDoWindow(IMGUIState& state, int id, const Rectf& clientRect, uint32_t windowFunction, const GUIWindowTitle& title,
                  uint32_t style, uint32_t skin, bool forceRect, bool modal)
{
    if (state.windows == nullptr)
        state.windows = std::make_unique<GUIWindowList>();
    GUIWindowList& list = *state.windows;
    GUIWindow* window = list.Find(id);
    if (window == nullptr)
    {
        if (modal && list.modalWindow != nullptr)
        {
            LogWindowMessage("You cannot show two modal windows at once", 129);
            // No window will own these handles, so they are freed before leaving.
            for (uint32_t handle : {windowFunction, style, skin})
                if (handle != 0)
                    GetScriptingHost().FreeGCHandle(handle);
            return clientRect;
        }
        auto made = std::make_unique<GUIWindow>();
        made->id = id;
        // Sorted windows are numbered from 0, so -1 puts a new window in front of them at the next
        // sort.
        made->depth = -1;
        window = made.get();
        if (modal)
            list.modalWindow = std::move(made);
        else
        {
            list.windows.push_back(std::move(made));
            list.needsSort = true;
        }
    }
    else if (modal && list.modalWindow.get() != window)
    {
        if (list.modalWindow == nullptr)
        {
            const auto at = std::find_if(list.windows.begin(), list.windows.end(),
                                         [window](const std::unique_ptr<GUIWindow>& w) { return w.get() == window; });
            // Only the owning pointer moves from the list to the modal slot. The window object
            // stays where it is, so the pointer used below remains valid and its control state
            // survives.
            list.modalWindow = std::move(*at);
            list.windows.erase(at);
            list.needsSort = true;
        }
        else
            LogWindowMessage("Attempting to show modal windows at once; the newer windows will not be modal", 167);
    }

    // A rectangle set by GUIDragWindow or GUILayoutUtilityMoveWindow wins over clientRect for one
    // declaration. If script passes (10, 10) after a drag to (40, 30), this call keeps and returns
    // (40, 30); the next call takes whatever it is given.
    if (window->moved)
        window->moved = false;
    else
        window->rect = clientRect;
    window->titleText = title.text;
    window->titleTooltip = title.tooltip;
    window->titleImage = title.image;
    // The old handles must be freed before they are overwritten, or they would leak.
    window->ReleaseHandles();
    window->windowFunction = windowFunction;
    window->skin = skin;
    window->style = style;
    window->used = true;
    // The state is copied now because the function runs later, when the surrounding code may have
    // changed it.
    window->enabled = state.enabled;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.clipState.matrix;
    window->forceRect = forceRect;
    return window->rect;
}

// The list is front first, so the first hit is the topmost window. Each ordinary window is tested
// under its own matrix, and the last one tested stays set in the clip state, so a caller that
// needs its own matrix must have saved it.
GUIWindow* GUIWindowUnderMouse(IMGUIState& state)
{
    if (state.windows == nullptr)
        return nullptr;
    GUIWindowList& list = *state.windows;
    GUIEventRecord& event = state.GetCurrentEvent();
    if (list.modalWindow != nullptr && Contains(list.modalWindow->rect, event.mousePosition))
        return list.modalWindow.get();
    for (const std::unique_ptr<GUIWindow>& window : list.windows)
    {
        GUIClipSetMatrix(state.clipState, event, window->matrix);
        if (Contains(window->rect, event.mousePosition))
            return window.get();
    }
    return nullptr;
}

void GUIWindowsSort(GUIWindowList& list)
{
    // Stable, so that equal depths keep their order; the flag is cleared once sorted.
    std::stable_sort(list.windows.begin(), list.windows.end(),
                     [](const std::unique_ptr<GUIWindow>& a, const std::unique_ptr<GUIWindow>& b) { return a->depth < b->depth; });
    // Renumbering brings depths back to 0..n-1, so that -1 again means in front of all. Depths 0,
    // 1, -1 sort to -1, 0, 1 and become 0, 1, 2.
    for (size_t i = 0; i < list.windows.size(); ++i)
        list.windows[i]->depth = int32_t(i);
    list.needsSort = false;
}

void GUIWindowsReleaseHandles(GUIWindowList& list)
{
    for (const std::unique_ptr<GUIWindow>& window : list.windows)
        window->ReleaseHandles();
    if (list.modalWindow != nullptr)
        list.modalWindow->ReleaseHandles();
}

void GUIBeginWindows(IMGUIState& state, bool wrapInClip, bool live)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const KeptGUIState kept(state);
    if (wrapInClip)
        GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
    if (list.needsSort)
        GUIWindowsSort(list);

    GUIEventRecord& event = state.GetCurrentEvent();
    const bool modalOnly = ModalBlocks(list, live);
    // Non-zero while some control holds the mouse, for instance during a drag.
    const bool hot = state.persistent->hotControl != 0;
    GUIWindow* chosen = nullptr;
    switch (event.type)
    {
    case GUIEventRecord::kMouseDown:
        // Cleared before the search, so a click outside all windows takes the focus away.
        list.focusedWindow = -1;
        chosen = modalOnly ? list.modalWindow.get() : GUIWindowUnderMouse(state);
        if (chosen != nullptr)
        {
            // Raises the clicked window by sorting it to the front at once. For a modal window
            // this changes nothing visible, since it is not in the sorted list.
            chosen->depth = -1;
            list.focusedWindow = chosen->id;
            GUIWindowsSort(list);
        }
        break;
    case GUIEventRecord::kMouseUp:
    case GUIEventRecord::kMouseMove:
    case GUIEventRecord::kMouseDrag:
        // While a control holds the mouse, the focused window keeps getting the events even when
        // the pointer has left it; otherwise a fast drag would lose its window.
        chosen = modalOnly ? list.modalWindow.get() : hot ? list.Find(list.focusedWindow) : GUIWindowUnderMouse(state);
        break;
    case GUIEventRecord::kScrollWheel:
    case GUIEventRecord::kDragUpdated:
    case GUIEventRecord::kDragPerform:
    case GUIEventRecord::kDragExited:
        chosen = modalOnly ? list.modalWindow.get() : GUIWindowUnderMouse(state);
        break;
    case GUIEventRecord::kRepaint:
        // Windows are not painted here but in GUIEndWindows. Code that runs in between may show
        // hover effects only if no window covers the mouse.
        state.persistent->hoverAllowed = modalOnly ? false : GUIWindowUnderMouse(state) == nullptr;
        return;
    case GUIEventRecord::kLayout:
        // First half of the clean-up: all marks are cleared here, GUIDoWindow sets them again, and
        // GUIEndWindows removes the windows still unmarked.
        for (const std::unique_ptr<GUIWindow>& window : list.windows)
            window->used = false;
        if (!live && list.modalWindow != nullptr)
            list.modalWindow->used = false;
        break;
    default:
        // Events without a position, such as keys, go to the focused window, or to none while
        // focusedWindow is -1 and no window has that ID.
        chosen = modalOnly ? list.modalWindow.get() : list.Find(list.focusedWindow);
        break;
    }
    if (chosen != nullptr)
        CallWindowFunction(state, list, *chosen);
    if (modalOnly)
    {
        // The modal window has had its turn, so mouse events it left unused are turned into
        // kIgnore for the code behind it. Up, move and drag still pass while a control is hot, so
        // that this control can finish its drag. The range test relies on these three types being
        // consecutive.
        GUIEventRecord& after = state.GetCurrentEvent();
        if (after.type == GUIEventRecord::kMouseDown || after.type == GUIEventRecord::kScrollWheel)
            after.type = GUIEventRecord::kIgnore;
        else if (after.type >= GUIEventRecord::kMouseUp && after.type <= GUIEventRecord::kMouseDrag && state.persistent->hotControl == 0)
            after.type = GUIEventRecord::kIgnore;
    }
    kept.Restore(state);
    if (wrapInClip)
        GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
}

void GUIEndWindows(IMGUIState& state, bool live)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const KeptGUIState kept(state);
    // Read before any callback, because a window function can change the event's type to kUsed,
    // while the handle release at the end depends on the original type.
    const int type = state.GetCurrentEvent().type;
    if (type == GUIEventRecord::kRepaint)
    {
        GUIWindow* hovered = list.modalWindow != nullptr ? list.modalWindow.get() : GUIWindowUnderMouse(state);
        // Painting runs from the back to the front, so nearer windows cover those behind them.
        for (size_t i = list.windows.size(); i-- > 0;)
        {
            // A window function can shorten the list while this loop runs, as GUIDoWindow does
            // when it makes a listed window modal.
            if (i >= list.windows.size())
                continue;
            GUIWindow& window = *list.windows[i];
            // Only the topmost window under the mouse may show hover effects, and no ordinary
            // window may while a modal one exists.
            state.persistent->hoverAllowed = &window == hovered && list.modalWindow == nullptr;
            CallWindowFunction(state, list, window);
        }
        state.persistent->hoverAllowed = live || list.modalWindow == nullptr;
    }
    else if (type == GUIEventRecord::kLayout)
    {
        // Walking backwards keeps the indices still to be visited valid after an erase. Erasing
        // also destroys the window and so frees its handles.
        for (size_t i = list.windows.size(); i-- > 0;)
            if (!list.windows[i]->used)
            {
                list.windows.erase(list.windows.begin() + std::ptrdiff_t(i));
                list.needsSort = true;
            }
        const bool focusedRemains = std::any_of(list.windows.begin(), list.windows.end(), [&list](const std::unique_ptr<GUIWindow>& w) {
            return w->used && w->id == list.focusedWindow;
        });
        if (!focusedRemains)
            list.focusedWindow = -1;
        if (!live && list.modalWindow != nullptr && !list.modalWindow->used)
            list.modalWindow.reset();
        if (list.needsSort)
            GUIWindowsSort(list);
        if (!live && list.modalWindow != nullptr)
            CallWindowFunction(state, list, *list.modalWindow);
        for (size_t i = 0; i < list.windows.size(); ++i)
            CallWindowFunction(state, list, *list.windows[i]);
    }
    kept.Restore(state);
    // Handles survive layout and are released after other events. With a modal window and live
    // unset, they are kept for GUIWindowsDrawModal, which still needs the modal function and then
    // releases them all.
    if (type != GUIEventRecord::kLayout && (live || list.modalWindow == nullptr))
        GUIWindowsReleaseHandles(list);
}

// Has to run after GUIEndWindows, so that the modal window is painted on top of the others.
void GUIWindowsDrawModal(IMGUIState& state)
{
    if (state.windows == nullptr || state.windows->modalWindow == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const int type = state.GetCurrentEvent().type;
    if (type == GUIEventRecord::kRepaint)
    {
        state.persistent->hoverAllowed = true;
        CallWindowFunction(state, list, *list.modalWindow);
    }
    if (type != GUIEventRecord::kLayout)
        GUIWindowsReleaseHandles(list);
}

void GUIDragWindow(IMGUIState& state, const Rectf& dragRect)
{
    GUIWindow* window = state.windows != nullptr ? state.windows->currentWindow : nullptr;
    if (window == nullptr)
    {
        LogWindowMessage("Dragwindow can only be called within a window callback", 206);
        return;
    }
    // Requested on each event, before looking at its type, so that the control gets the same ID
    // from mouse down to mouse up.
    const int id = GUIUtilityGetControlID(state, 0, kGUIFocusNative);
    GUIEventRecord& event = state.GetCurrentEvent();
    GUIPersistentState& persistent = *state.persistent;
    switch (EventGetTypeForControl(state, event, id))
    {
    case GUIEventRecord::kMouseDown:
        if (Contains(dragRect, event.mousePosition))
        {
            persistent.hotControl = id;
            event.type = GUIEventRecord::kUsed;
            const Vector2f origin = MultiplyAffine(window->matrix, Vector2f(window->rect.x, window->rect.y));
            // Absolute mouse coordinates are used because positions inside the window shift along
            // with it during the drag.
            gDragStart.offset = Vector2f(state.clipState.absoluteMousePosition.x - origin.x, state.clipState.absoluteMousePosition.y - origin.y);
            gDragStart.size = Vector2f(window->rect.width, window->rect.height);
        }
        break;
    case GUIEventRecord::kMouseDrag:
        if (persistent.hotControl == id)
        {
            Matrix4x4f inverse;
            // The mouse moves in absolute coordinates but rect is in the declaring code's, so the
            // inverse matrix leads back. With a scale of 2, a window at (100, 50) grabbed at (210,
            // 110) has the offset (10, 10); a mouse at (230, 110) gives (220, 100) and thus the
            // position (110, 50).
            Matrix4x4f::Invert(window->matrix, inverse);
            const Vector2f at = MultiplyAffine(inverse, Vector2f(state.clipState.absoluteMousePosition.x - gDragStart.offset.x,
                                                                  state.clipState.absoluteMousePosition.y - gDragStart.offset.y));
            window->rect = Rectf(at.x, at.y, gDragStart.size.x, gDragStart.size.y);
            // Makes the next GUIDoWindow keep this rectangle and not the one script passes in.
            window->moved = true;
            event.type = GUIEventRecord::kUsed;
        }
        break;
    case GUIEventRecord::kMouseUp:
        if (persistent.hotControl == id)
        {
            persistent.hotControl = 0;
            event.type = GUIEventRecord::kUsed;
        }
        break;
    default: break;
    }
}

namespace
{
// Puts window `id` in front of (toFront) or behind every other window; the modal window keeps its place.
void RestackWindow(IMGUIState& state, int id, bool toFront)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    if (list.modalWindow != nullptr && list.modalWindow->id == id)
        return;
    GUIWindow* window = list.Find(id);
    if (window == nullptr)
        return;
    int edge = 0;
    for (const std::unique_ptr<GUIWindow>& w : list.windows)
        edge = toFront ? std::min(edge, w->depth) : std::max(edge, w->depth);
    // With depths 0, 1, 2 the front gets -1 and the back 3. A second call before the next sort
    // sees the new depth too, so the latest call wins. Only the flag is set, so a window function
    // can call this without reordering the list being walked.
    window->depth = toFront ? edge - 1 : edge + 1;
    list.needsSort = true;
}
} // namespace

void GUIBringWindowToFront(IMGUIState& state, int id) { RestackWindow(state, id, true); }

void GUIBringWindowToBack(IMGUIState& state, int id) { RestackWindow(state, id, false); }

void GUIFocusWindow(IMGUIState& state, int id)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    // While a modal window exists, only that window can be given focus. The ID is not checked
    // against the list.
    if (list.modalWindow == nullptr || list.modalWindow->id == id)
        list.focusedWindow = id;
}

void GUILayoutUtilityMoveWindow(IMGUIState& state, int id, const Rectf& rect)
{
    GUIWindow* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    if (window == nullptr)
        return;
    const Rectf& r = window->rect;
    // An unchanged rectangle must not set moved, since that would override the rectangle of the
    // next declaration.
    if (r.x != rect.x || r.y != rect.y || r.width != rect.width || r.height != rect.height)
    {
        window->rect = rect;
        window->moved = true;
    }
}

Rectf GUILayoutUtilityGetWindowRect(const IMGUIState& state, int id)
{
    const GUIWindow* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    // An unknown ID gives an empty rectangle, which cannot be told from a window that really has
    // zero size at the origin.
    return window != nullptr ? window->rect : Rectf(0, 0, 0, 0);
}

Rectf GUILayoutUtilityGetWindowsBounds(const IMGUIState& state)
{
    if (state.windows == nullptr)
        return Rectf(0, 0, 0, 0);
    // The union starts as (largest float, largest float) with minus the largest float as size:
    // its right and bottom edges start at 0.
    float xMin = FLT_MAX, yMin = FLT_MAX, xMax = 0.0f, yMax = 0.0f;
    auto add = [&](const GUIWindow& w) {
        xMin = std::min(xMin, w.rect.x);
        yMin = std::min(yMin, w.rect.y);
        xMax = std::max(xMax, w.rect.x + w.rect.width);
        yMax = std::max(yMax, w.rect.y + w.rect.height);
    };
    for (const std::unique_ptr<GUIWindow>& window : state.windows->windows)
        add(*window);
    if (state.windows->modalWindow != nullptr)
        add(*state.windows->modalWindow);
    // Window rectangles are joined as stored, without their matrices. Since the right edge is at
    // least 0, a single window at x = -50 with width 20 gives a width of 50.
    return Rectf(xMin, yMin, xMax - xMin, yMax - yMin);
}
