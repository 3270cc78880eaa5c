#pragma once

#include "Runtime/Seams/Seam.h"

// Audio (the audio manager, slot 3). Filled by the audio subsystem when it is built.
class AudioSeam
{
public:
    virtual ~AudioSeam() = default;

    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void SetAudioPaused(bool paused) {}
};
