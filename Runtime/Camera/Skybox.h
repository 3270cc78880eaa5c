#pragma once

// A camera's own sky: a skybox camera whose game object has an enabled Skybox with a material
// draws that material instead of the scene's (RenderSettings). RenderSkybox draws a sky material
// around a camera: a unit cube at the camera, scaled far beyond the far plane and projected with
// the far plane at infinity, either as six faces with a pass each (six-sided skies) or as one cube
// whose texture coordinates are the corner directions (cube-map skies).

#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"

class Camera;
class Material;

class Skybox : public Behaviour
{
public:
    static constexpr int kClassID = kClassSkybox;

    Skybox(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The Behaviour part, then m_CustomSkybox (PPtr<Material>, meta flag 0x800).
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The material resolved (null when none or gone).
    Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(Material* material);

private:
    PPtr<Material> m_CustomSkybox;
};

// The vertices of the sky cube: six faces (+Z, -Z, +X, -X, +Y, -Y) of four (x, y, z, u, v).
extern const float kSkyboxVertices[24][5];

// Draws the sky material around the camera; nothing without a material or a device. The device
// matrices are as before afterwards.
void RenderSkybox(Material* material, const Camera& camera);

void RegisterSkyboxClassID();
