#pragma once

#include <string>

#include "Runtime/Math/Color32.h"
#include "Runtime/Seams/Seam.h"

// Video and camera textures (the video player, movies and camera capture). Filled by the video
// services when they are built.
class VideoSeam
{
public:
    virtual ~VideoSeam() = default;

    virtual void UpdateVideoTextures() {}
    virtual void PauseVideoTextures() {}
    virtual void ReloadVideoTextures() {}

    // A script's full-screen movie: the path or URL as the script gave it, the background colour,
    // the control-mode index (0 full, 1 minimal, 2 none and a touch cancels, 3 none) and the
    // scaling-mode index (0 none, 1 aspect fit, 2 aspect fill, 3 fill). Ignored while a movie plays
    // and for an empty text. Always true. Without a movie player nothing plays.
    virtual bool PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode) { return true; }
};
