/*
 * Keeps a stack of nested GUI clip areas and converts positions between absolute and clip-local
 * coordinates. GUIClipBeginOnGUI saves the absolute mouse position and pushes a huge bottom entry;
 * pushes, pops and matrix changes then go through GUIClipApply, which recomputes the event's mouse
 * data and, on repaint, loads the top entry into the device. GUIClipEndOnGUI takes the bottom
 * entry off and gives the event its absolute mouse data back. Pushes and pops have to balance
 * between the two.
 */
#include "Runtime/IMGUI/GUIClipState.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void LogClipError(const char* message, int line) { LogString(message, 0, "", line, kLogError, 0); }

// Mouse position, inside flag and delta in the top entry's coordinates.
void UpdateMouse(GUIClipState& clip, GUIEventRecord& event, const GUIClipEntry& entry)
{
    // Starts from the saved absolute position, not from the event's current one, so applying
    // entries repeatedly does not add up offsets.
    event.mousePosition = GUIClipClip_Vector2(clip, clip.absoluteMousePosition);
    const Vector2f absolute = GUIClipTransformPoint(clip.inverseMatrix, clip.absoluteMousePosition);
    const Rectf& visible = entry.visibleRect;
    // The right and bottom edges are outside, so two clips that share an edge do not both contain
    // the mouse.
    clip.mouseInsideClip = absolute.x >= visible.x && absolute.x < visible.x + visible.width && absolute.y >= visible.y &&
                           absolute.y < visible.y + visible.height;
    // A scroll wheel event keeps its delta, which is not a mouse movement to convert.
    if (event.type != GUIEventRecord::kScrollWheel)
    {
        const Vector2f previous = GUIClipClip_Vector2(clip, clip.absolutePreviousMousePosition);
        event.delta = Vector2f(event.mousePosition.x - previous.x, event.mousePosition.y - previous.y);
    }
}

// Rounds to the nearest integer on both sides of zero. The int cast cuts toward zero, so negative
// sums are first moved down by almost 1: -1.2 gives -0.7, then about -1.7, then -1. Without that
// step it would give 0.
int SnapOrigin(float value)
{
    float sum = value + 0.5f;
    if (sum < 0.0f)
        sum += -0.99999994f;
    return int(sum);
}

// Points the device at the entry: viewport over the whole target, a projection that puts the
// entry's coordinates (through the GUI matrix) onto target pixels, identity view, and the entry's
// visible rect as the GUI clip rectangle.
void LoadClipMatrix(const GUIClipState& clip, const GUIClipEntry& entry)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const float x = float(SnapOrigin(entry.visibleRect.x - entry.renderOffset.x));
    const float y = float(SnapOrigin(entry.visibleRect.y - entry.renderOffset.y));
    const float w = float(int(std::max(0.0f, entry.visibleRect.width) + 0.5f));
    const float h = float(int(std::max(0.0f, entry.visibleRect.height) + 0.5f));
    int targetWidth = 0;
    int targetHeight = 0;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        targetWidth = active->GetWidth();
        targetHeight = active->GetHeight();
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = screen->GetWidth();
        targetHeight = screen->GetHeight();
    }
    // Both sides are divisors below.
    if (targetWidth <= 0 || targetHeight <= 0)
        return;
    const float tw = float(targetWidth);
    const float th = float(targetHeight);
    SetGLViewport(Rectf(0, 0, tw, th));
    // The entry's size w cancels out between placement and projection. With an identity matrix, no
    // scroll or render offset, x = 100, w = 200 and a target 800 wide, local 0 is placed at 100 *
    // 200 / 800 = 25, which is 25 / 200 = 1/8 of the projection's width, thus pixel 100.
    const Vector2f o = GUIClipTransformPoint(clip.matrix, Vector2f(x, y));
    const Vector2f q = GUIClipTransformPoint(clip.matrix, Vector2f(-entry.scrollOffset.x, -entry.scrollOffset.y));
    Matrix4x4f ortho;
    const float left = q.x * w / tw;
    const float top = q.y * h / th;
    // Bottom is the larger value, so y grows downwards.
    ortho.SetOrtho(left, left + w, top + h, top, -1.0f, 100.0f);
    Matrix4x4f placement;
    placement.SetTRS(Vector3f(o.x * w / tw, o.y * h / th, 0.0f), Quaternionf::identity(), Vector3f(w / tw, h / th, 1.0f));
    Matrix4x4f projection = ortho * placement * clip.matrix;
    ApplyHalfTexelOffset(*device, 1, projection);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
    GUISetClipRect(clip.visibleRect);
}
} // namespace

// Treats the point as having z = 0 and divides by w, so perspective matrices work too. A w close
// to zero yields the origin instead of huge or infinite values.
Vector2f GUIClipTransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    const float x = m[0] * p.x + m[4] * p.y + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[15];
    if (std::fabs(w) > 1e-7f)
        return Vector2f(x / w, y / w);
    return Vector2f(0.0f, 0.0f);
}

// Position and scroll cancel out (-10000 + 10000 = 0), so local coordinates equal absolute ones,
// with room for content at negative positions.
GUIClipEntry GUIClipBottomEntry()
{
    GUIClipEntry entry;
    entry.visibleRect = Rectf(-10000, -10000, 40000, 40000);
    entry.screenRect = entry.visibleRect;
    entry.scrollOffset = Vector2f(10000, 10000);
    entry.globalScrollOffset = Vector2f(0, 0);
    entry.renderOffset = Vector2f(0, 0);
    return entry;
}

void GUIClipBeginOnGUI(GUIClipState& clip, GUIEventRecord& event)
{
    // Saved before GUIClipApply, which overwrites the event's mouse position and delta.
    clip.absoluteMousePosition = event.mousePosition;
    clip.absolutePreviousMousePosition = Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    clip.matrix.SetIdentity();
    clip.inverseMatrix.SetIdentity();
    clip.stack.clear();
    clip.stack.push_back(GUIClipBottomEntry());
    GUIClipApply(clip, event, clip.stack.back());
}

void GUIClipEndOnGUI(GUIClipState& clip, GUIEventRecord& event)
{
    // An event that is ignored or used may end with an unbalanced stack without an error.
    if (clip.stack.size() != 1 && event.type != GUIEventRecord::kIgnore && event.type != GUIEventRecord::kUsed)
    {
        if (clip.stack.empty())
        {
            LogClipError("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)", 400);
            return;
        }
        LogClipError("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)", 396);
    }
    // Takes off one entry only; others left over stay until the stack is cleared by GUIClipReset
    // or the next GUIClipBeginOnGUI.
    if (!clip.stack.empty())
        clip.stack.pop_back();
    event.mousePosition = clip.absoluteMousePosition;
    event.delta = Vector2f(clip.absoluteMousePosition.x - clip.absolutePreviousMousePosition.x,
                           clip.absoluteMousePosition.y - clip.absolutePreviousMousePosition.y);
}

void GUIClipReset(GUIClipState& clip) { clip.stack.clear(); }

// The rect r is in the parent's local coordinates. Example: under a parent visible at (100, 100,
// 200, 200) without scroll, r = (-20, 10, 100, 50) starts at x = 80 and is cut to 100, so the
// entry is visible at (100, 110, 80, 50) with scroll x = -20. Local 0 still falls on 100 - 20 =
// 80, where r began.
void GUIClipPush(GUIClipState& clip, GUIEventRecord& event, const Rectf& r, const Vector2f& scrollOffset, const Vector2f& renderOffset,
                 bool resetOffset)
{
    if (clip.stack.empty())
    {
        LogClipError("GUIClip pushing empty stack not allowed.", 33);
        return;
    }
    // All reads through t come before push_back, after which the reference may no longer hold.
    const GUIClipEntry& t = clip.stack.back();
    Vector2f s = scrollOffset;
    float x1 = r.x + t.visibleRect.x + t.scrollOffset.x;
    float y1 = r.y + t.visibleRect.y + t.scrollOffset.y;
    float x2 = x1 + r.width;
    float y2 = y1 + r.height;
    if (x1 < t.visibleRect.x)
    {
        s.x += x1 - t.visibleRect.x;
        x1 = t.visibleRect.x;
    }
    if (y1 < t.visibleRect.y)
    {
        s.y += y1 - t.visibleRect.y;
        y1 = t.visibleRect.y;
    }
    // A rect wholly outside the parent ends up with size 0, not a negative one.
    x2 = std::max(std::min(x2, t.visibleRect.x + t.visibleRect.width), x1);
    y2 = std::max(std::min(y2, t.visibleRect.y + t.visibleRect.height), y1);
    GUIClipEntry entry;
    entry.visibleRect = Rectf(x1, y1, x2 - x1, y2 - y1);
    entry.screenRect = r;
    entry.scrollOffset = s;
    entry.globalScrollOffset = Vector2f(t.globalScrollOffset.x + s.x, t.globalScrollOffset.y + s.y);
    // With resetOffset, the entry's local origin lands on target pixel 0 less renderOffset,
    // wherever the clip lies on screen; otherwise the parent's offset carries on.
    entry.renderOffset = resetOffset ? Vector2f(x1 + s.x + renderOffset.x, y1 + s.y + renderOffset.y)
                                     : Vector2f(t.renderOffset.x + renderOffset.x, t.renderOffset.y + renderOffset.y);
    clip.stack.push_back(entry);
    GUIClipApply(clip, event, clip.stack.back());
}

void GUIClipPop(GUIClipState& clip, GUIEventRecord& event)
{
    // The bottom entry cannot be popped here; that is left to GUIClipEndOnGUI.
    if (clip.stack.size() < 2)
    {
        LogClipError("Invalid GUIClip stack popping", 102);
        return;
    }
    clip.stack.pop_back();
    GUIClipApply(clip, event, clip.stack.back());
}

void GUIClipReapply(GUIClipState& clip, GUIEventRecord& event)
{
    if (!clip.stack.empty())
        GUIClipApply(clip, event, clip.stack.back());
}

void GUIClipSetMatrix(GUIClipState& clip, GUIEventRecord& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    // Inverts into a local first, so a failure leaves the old matrix and its inverse in place as a
    // matching pair.
    if (!Matrix4x4f::Invert(matrix, inverse))
    {
        LogClipError("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?", 212);
        return;
    }
    clip.matrix = matrix;
    clip.inverseMatrix = inverse;
    GUIClipReapply(clip, event);
}

// The entry has to be the top of the stack, because the mouse conversion reads the top itself.
void GUIClipApply(GUIClipState& clip, GUIEventRecord& event, const GUIClipEntry& entry)
{
    if (!clip.stack.empty())
        UpdateMouse(clip, event, entry);
    // The visible part in local coordinates, so a scroll x of -20 makes it start at 20.
    // LoadClipMatrix reads this value and has to run after it.
    clip.visibleRect = Rectf(-entry.scrollOffset.x, -entry.scrollOffset.y, entry.visibleRect.width, entry.visibleRect.height);
    if (event.type == GUIEventRecord::kRepaint)
        LoadClipMatrix(clip, entry);
}

// Goes from local to absolute: under an identity matrix, the entry in GUIClipPush's example takes
// (0, 0) to (80, 110).
Vector2f GUIClipUnclip_Vector2(const GUIClipState& clip, const Vector2f& point)
{
    if (clip.stack.empty())
        return Vector2f(0, 0);
    const GUIClipEntry& t = clip.stack.back();
    const Vector2f p = GUIClipTransformPoint(clip.matrix, point);
    return Vector2f(p.x + t.scrollOffset.x + t.visibleRect.x, p.y + t.scrollOffset.y + t.visibleRect.y);
}

Vector2f GUIClipClip_Vector2(const GUIClipState& clip, const Vector2f& point)
{
    if (clip.stack.empty())
        return Vector2f(0, 0);
    const GUIClipEntry& t = clip.stack.back();
    const Vector2f p = GUIClipTransformPoint(clip.inverseMatrix, point);
    return Vector2f(p.x - t.scrollOffset.x - t.visibleRect.x, p.y - t.scrollOffset.y - t.visibleRect.y);
}

// Moves the rect by the top entry's offsets only; the GUI matrix is not applied and the size
// stays.
Rectf GUIClipUnclip_Rect(const GUIClipState& clip, const Rectf& r)
{
    if (clip.stack.empty())
        return Rectf(0, 0, 0, 0);
    const GUIClipEntry& t = clip.stack.back();
    return Rectf(r.x + t.scrollOffset.x + t.visibleRect.x, r.y + t.scrollOffset.y + t.visibleRect.y, r.width, r.height);
}

Rectf GUIClipClip_Rect(const GUIClipState& clip, const Rectf& r)
{
    if (clip.stack.empty())
        return Rectf(0, 0, 0, 0);
    const GUIClipEntry& t = clip.stack.back();
    return Rectf(r.x - t.globalScrollOffset.x - t.visibleRect.x, r.y - t.globalScrollOffset.y - t.visibleRect.y, r.width, r.height);
}

// The rect as it was given to GUIClipPush, in the parent's coordinates and not cut.
Rectf GUIClipGetTopRect(const GUIClipState& clip) { return clip.stack.empty() ? Rectf(0, 0, 0, 0) : clip.stack.back().screenRect; }
// The rect after cutting by the entries below, in absolute coordinates before the GUI matrix.
Rectf GUIClipGetTopmostRect(const GUIClipState& clip) { return clip.stack.empty() ? Rectf(0, 0, 0, 0) : clip.stack.back().visibleRect; }
