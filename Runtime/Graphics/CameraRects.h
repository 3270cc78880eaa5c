#pragma once

// The rectangles of the cameras that textures and passes below the render loops read: the window
// rectangle (the rendering size the shell chose; it outlives the camera manager, so screenshots
// still read the size the shell set when no manager exists) and the pixel rectangle of the camera
// being rendered or set up. The camera manager writes both. Main thread only.

#include "Runtime/Math/Rect.h"

class CameraRects
{
public:
    static void SetWindowRect(const Rectf& rect);
    static const Rectf& GetWindowRect();

    // Null: no camera is current.
    static void SetCurrentCameraPixelRect(const Rectf* rect);
    // False while no camera is current. Sizes of -1 asked of the temporary render-texture pool take it.
    static bool GetCurrentCameraPixelRect(Rectf& rect);
};
