#pragma once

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
};
