/*
 * Holds the two rectangles as file-level copies, so a caller's rectangle need not outlive the call
 * that sets it.
 */
#include "Runtime/Graphics/CameraRects.h"

namespace
{
Rectf gWindowRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
Rectf gCurrentCameraPixelRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
bool gHasCurrentCamera = false;
} // namespace

void CameraRects::SetWindowRect(const Rectf& rect) { gWindowRect = rect; }

const Rectf& CameraRects::GetWindowRect() { return gWindowRect; }

void CameraRects::SetCurrentCameraPixelRect(const Rectf* rect)
{
    gHasCurrentCamera = rect != nullptr;
    if (rect != nullptr)
        gCurrentCameraPixelRect = *rect;
}

bool CameraRects::GetCurrentCameraPixelRect(Rectf& rect)
{
    // The output is left untouched here, so callers must check the result before using it.
    if (!gHasCurrentCamera)
        return false;
    rect = gCurrentCameraPixelRect;
    return true;
}
