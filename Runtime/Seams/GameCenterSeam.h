#pragma once

#include "Runtime/Seams/Seam.h"

// The Game Center social platform. Filled by the Game Center service when it is built.
class GameCenterSeam
{
public:
    virtual ~GameCenterSeam() = default;

    // Per frame: delivers one queued Game Center callback.
    virtual void CallbackPump() {}
};
