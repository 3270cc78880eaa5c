#pragma once

#include "Runtime/Camera/BaseRenderer.h"

// One renderer a camera's cull found, with its transform info as culling left it; the render loops
// read these.
struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    // Its node in the renderer scene (-1: not a scene node, such as an intermediate renderer).
    int32_t sceneHandle = -1;
};
