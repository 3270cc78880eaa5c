#pragma once

// A cloth that follows the skinned mesh of the skinned mesh renderer on its game object: every
// frame the skinned positions and normals become the places its vertices are held to, each vertex
// may leave its place by at most its maxDistance (scaled by the fade weight) and stays outside the
// collision sphere behind it, and the result is written back into the renderer's skinning output
// before it is drawn. The root's motion reaches the cloth as an acceleration. Skinned cloths live
// in the physics manager's skinned-cloth scenes, stepped on the job workers. Main thread.

#include "External/Physics/PhysicsSkinnedCloth.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

class SkinnedMeshRenderer;
class Transform;

// One vertex's limits as stored ("ClothConstrainCoefficients") and as scripts see them
// ("ClothSkinningCoefficient"), 16 bytes.
struct ClothConstrainCoefficients
{
    DECLARE_SERIALIZE(ClothConstrainCoefficients)
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};
static_assert(sizeof(ClothConstrainCoefficients) == sizeof(PhysicsClothConstrainCoefficients));

class SkinnedCloth : public Cloth, public SkinnedClothSink
{
public:
    static constexpr int kClassID = kClassSkinnedCloth;

    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode), m_LateUpdateNode(this) {}
    ~SkinnedCloth() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The cloth's part, m_WorldVelocityScale, m_WorldAccelerationScale, m_Coefficients.
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override;
    void RemoveFromManager() override;
    // The root's motion as an acceleration, and the fade.
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;

    bool Create() override;
    void Cleanup() override;
    bool HasKitCloth() const override { return m_SkinnedCloth != nullptr; }
    void PauseSimulation() override;
    void ResumeSimulation() override;

    // The renderer's view.
    int GetPauseCount() const override { return m_PauseCount; }
    void ChangeActiveCount(bool increase) override { Cloth::ChangeActiveCountBy(increase ? 1 : -1); }
    void SetSkinnedVertices(const void* positions, const void* normals, const void* tangents, int stride) override;

    // Fades in (enabling first) or out (disabling at the end) over the time.
    void SetEnabledFading(bool enabled, float interpolationTime);
    const std::vector<ClothConstrainCoefficients>& GetCoefficients() const { return m_Coefficients; }
    // False (nothing changed) unless there are as many as the cloth has vertices.
    bool SetCoefficients(const ClothConstrainCoefficients* coefficients, size_t count);
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetFadeWeight() const { return m_FadeWeight; }
    PhysicsSkinnedCloth* GetSkinnedKitCloth() const { return m_SkinnedCloth; }

private:
    SkinnedMeshRenderer* GetRenderer() const;
    Transform* GetRootTransform() const;
    void ApplyCoefficients();
    void Connect(SkinnedMeshRenderer& renderer);
    void Disconnect();

    float m_FadeWeight = 0.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_TeleportOnNextSkin = true;
    Vector3f m_LastRootPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastRootVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    PhysicsSkinnedCloth* m_SkinnedCloth = nullptr;
    int m_ConnectedRendererID = 0; // the renderer that holds this cloth, found again by ID
    BehaviourListNode m_LateUpdateNode;
};

// The skinned-cloth scenes (one per job worker, at least one): the least loaded one for a new
// cloth, and the frame's pass: skin the renderers that have cloths, step every scene on the
// workers (the main thread helps and waits), copy the results into the renderers' buffers.
PhysicsClothScene& GetLeastLoadedClothScene();
void UpdateSkinnedClothScenes(float deltaTime, const Vector3f& gravity);
// The stepping alone, on the workers or (workers false) on this thread.
void SimulateClothScenes(float deltaTime, const Vector3f& gravity, bool workers);

void RegisterSkinnedClothClassID();
