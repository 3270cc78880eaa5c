#pragma once

// A free cloth simulated in world space in the main scene: its mesh falls under gravity, collides
// with colliders (pushing them back with a collision response above 0), can be pinned to
// colliders and inflated by pressure. The cloth renderer on its game object draws it from the
// cloth's arrays. While paused it is static and collides with nothing. Main thread.

#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Collider;

// A collider the cloth is pinned to when it is built.
struct ClothAttachment
{
    DECLARE_SERIALIZE(ClothAttachment)
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;
};

class InteractiveCloth : public Cloth, public InteractiveClothMesh
{
public:
    static constexpr int kClassID = kClassInteractiveCloth;

    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}
    ~InteractiveCloth() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The cloth's part, m_Mesh, m_Friction, m_Density, m_Pressure, m_CollisionResponse,
    // m_AttachmentTearFactor, m_AttachmentResponse, m_TearFactor, m_AttachedColliders.
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override;
    void RemoveFromManager() override;
    void FixedUpdate() override;

    bool Create() override;
    void UpdateRenderData() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;

    // The renderers' view.
    int GetPauseCount() const override { return m_PauseCount; }
    void ChangeActiveCount(bool increase) override { Cloth::ChangeActiveCountBy(increase ? 1 : -1); }
    ClothMeshArrays& GetClothArrays() override;
    void UpdateClothArrays() override;

    void SetMesh(PPtr<Mesh> mesh);
    float GetFriction() const { return m_Friction; }
    void SetFriction(float value);
    float GetDensity() const { return m_Density; }
    void SetDensity(float value);
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetCollisionResponse(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetAttachmentResponse(float value);
    bool GetIsTeared() const { return m_IsTeared; }
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

    void AttachToCollider(Collider* collider, bool tearable, bool twoWay);
    void DetachFromCollider(Collider* collider);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, float radius, int mode);

private:
    void CheckTearing();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_TearFactor = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_IsTeared = false;
    int m_BuiltMesh = 0;
};

void RegisterInteractiveClothClassID();
