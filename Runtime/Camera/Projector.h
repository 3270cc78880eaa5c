#pragma once

// Throws its material onto the renderers inside its frustum, like a slide projector: registered
// with the camera manager at its material's queue (2501 for none or for the default 2000), it
// culls the scene with its own frustum when a camera reaches that queue and draws every renderer
// there again with each pass of its material. The shaders get three matrices per renderer that map
// a world position into the projector's texture space (_Projector) and its depth range
// (_ProjectorDistance: z / far; _ProjectorClip: (z - near) / (far - near)) in x.

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"

class Material;

class Projector : public Behaviour, public Renderable
{
public:
    static constexpr int kClassID = kClassProjector;
    static constexpr int kDefaultQueue = 2501;

    Projector(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Projector() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Degenerate planes, angles and sizes repaired (never refused).
    void CheckConsistency() override;
    // Version 2: the behaviour part, near, far, field of view, aspect, orthographic (aligned),
    // orthographic size, material, ignored layers.
    DECLARE_OBJECT_SERIALIZE()

    void AddToManager() override;
    void RemoveFromManager() override;
    void RenderRenderable(bool replacementShader) override;

    // Orthographic over (-size x aspect .. size x aspect, -size .. size), else perspective.
    void GetProjectionMatrix(Matrix4x4f& out) const;
    // The queue it registers at.
    int GetQueue() const;
    // The three matrices of the projector's transform (world to local, without scale).
    void CalculateMatrices(const Matrix4x4f& worldToLocal, Matrix4x4f& projector, Matrix4x4f& distance, Matrix4x4f& clip) const;

    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float value) { m_NearClipPlane = value; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float value) { m_FarClipPlane = value; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float value) { m_FieldOfView = value; }
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float value) { m_AspectRatio = value; }
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value) { m_OrthographicSize = value; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers = layers; }
    Material* GetMaterial() const;
    int GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    void SetMaterial(Material* material);

private:
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    uint32_t m_IgnoreLayers = 0;
    PPtr<Material> m_Material;
    bool m_Registered = false;
};

void RegisterProjectorClassID();
