#pragma once

#include "Runtime/Seams/Seam.h"

class Component;
class Object;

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

    // Primitives: the material renderers get when nothing else is set (none: null), and a
    // renderer's material setter.
    virtual Object* GetDefaultMaterial() { return nullptr; }
    virtual void RendererSetMaterial(Component& renderer, int index, Object* material) {}
    // After a lost context: every shader but the built-in default parses its source text again.
    virtual void ReparseAllShaders() {}
};
