#pragma once

#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

struct GUIEventRecord;

// One rectangle of the clip stack, in absolute GUI pixels unless said otherwise.
struct GUIClipEntry
{
    Rectf visibleRect;  // the part inside the parent
    Rectf screenRect;   // as pushed, in the parent's coordinates
    Vector2f scrollOffset;
    Vector2f globalScrollOffset;  // this entry's scroll and all below it
    Vector2f renderOffset;
};

// The clip stack of the event being dispatched: scroll views and windows push rectangles, and the
// event's mouse position is rewritten into the top one's coordinates every time the stack changes.
// On repaint each change points the device at the top rectangle and sets the GUI clip rectangle.
// Main thread only.
struct GUIClipState
{
    std::vector<GUIClipEntry> stack;
    Matrix4x4f matrix = Matrix4x4f::identity();
    Matrix4x4f inverseMatrix = Matrix4x4f::identity();
    Vector2f absoluteMousePosition = Vector2f(0, 0);
    Vector2f absolutePreviousMousePosition = Vector2f(0, 0);
    Rectf visibleRect = Rectf(0, 0, 0, 0);  // (-scroll, visible size) of the top entry
    // The absolute mouse position, through the inverse matrix, lies inside the top entry's
    // visible rect: whether mouse events reach the controls.
    bool mouseInsideClip = false;
};

// The bottom entry every begin pushes: its scroll and origin cancel.
GUIClipEntry GUIClipBottomEntry();

void GUIClipBeginOnGUI(GUIClipState& clip, GUIEventRecord& event);
void GUIClipEndOnGUI(GUIClipState& clip, GUIEventRecord& event);
void GUIClipReset(GUIClipState& clip);
void GUIClipPush(GUIClipState& clip, GUIEventRecord& event, const Rectf& screenRect, const Vector2f& scrollOffset,
                 const Vector2f& renderOffset, bool resetOffset);
void GUIClipPop(GUIClipState& clip, GUIEventRecord& event);
void GUIClipReapply(GUIClipState& clip, GUIEventRecord& event);
// Refuses (and logs) a matrix without an inverse, keeping the old one.
void GUIClipSetMatrix(GUIClipState& clip, GUIEventRecord& event, const Matrix4x4f& matrix);
void GUIClipApply(GUIClipState& clip, GUIEventRecord& event, const GUIClipEntry& entry);

Vector2f GUIClipUnclip_Vector2(const GUIClipState& clip, const Vector2f& point);
Vector2f GUIClipClip_Vector2(const GUIClipState& clip, const Vector2f& point);
Rectf GUIClipUnclip_Rect(const GUIClipState& clip, const Rectf& rect);
Rectf GUIClipClip_Rect(const GUIClipState& clip, const Rectf& rect);
Rectf GUIClipGetTopRect(const GUIClipState& clip);
Rectf GUIClipGetTopmostRect(const GUIClipState& clip);

// A point through a 4x4 matrix as (x, y, 0, 1) with the projective divide; (0, 0) when |w| is
// 1e-7 or less.
Vector2f GUIClipTransformPoint(const Matrix4x4f& matrix, const Vector2f& point);
