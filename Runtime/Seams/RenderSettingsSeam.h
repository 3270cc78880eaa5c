#pragma once

#include "Runtime/Seams/Seam.h"

// The scene's render settings (fog, ambient light). Filled when render settings are built; until
// then the scene has no fog.
class RenderSettingsSeam
{
public:
    virtual ~RenderSettingsSeam() = default;

    // The scene's fog mode (FogMode) while its fog is on, else 0.
    virtual int GetSceneFogMode() { return 0; }
};
