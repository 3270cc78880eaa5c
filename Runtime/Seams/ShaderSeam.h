#pragma once

#include "Runtime/Seams/Seam.h"

// Materials and shaders. Filled by the shader subsystem when it is built; until then there is no
// shader state and renderers get no material.
class ShaderSeam
{
public:
    virtual ~ShaderSeam() = default;

    // Engine start and shut-down: the shader runtime's global state and the default shader.
    virtual void CreateShaderRuntimeState() {}
    virtual void ReleaseShaderRuntimeState() {}
    virtual void CreateDefaultShader() {}
    // Shut-down: the grab-pass textures are forgotten before the textures go.
    virtual void ForgetGrabPassTextures() {}

    // After a lost context: every shader but the built-in default parses its source text again.
    virtual void ReparseAllShaders() {}
};
