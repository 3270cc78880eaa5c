#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Seams/Seam.h"

class Camera;

// The scene's render settings (fog, ambient light, skybox). Filled when render settings are
// built; until then the scene has no fog, black ambient light and no skybox.
class RenderSettingsSeam
{
public:
    virtual ~RenderSettingsSeam() = default;

    // The scene's fog mode (FogMode) while its fog is on, else 0.
    virtual int GetSceneFogMode() { return 0; }

    // The ambient colour in the active colour space.
    virtual ColorRGBAf GetAmbientColor() { return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f); }
    // The device's fixed-function ambient: half the ambient colour.
    virtual void SetupAmbient() {}
    // The instance ID of the skybox material the camera draws (its own Skybox component's, else
    // the scene's); 0 for none, and a skybox camera then clears with its colour.
    virtual int GetSkyboxMaterial(const Camera& camera) { return 0; }
    // Draws the skybox material around the camera.
    virtual void RenderSkybox(int skyboxMaterial, Camera& camera) {}
};
