#pragma once

// The base of the cloth components: turns a mesh into the kit's input (welded positions and 16-bit
// triangles), owns the buffers the kit writes its results into and the renderer reads, keeps the
// properties both cloths share and passes them to the kit cloth, and pauses the kit cloth while
// its pause count is not 0. Rendering is welded (the renderer reads the simulation arrays) unless
// duplicated vertices differ in UVs or colour; then separate render arrays are filled through the
// vertex remap. Main thread.

#include "External/Physics/PhysicsCloth.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Serialize/PPtr.h"

#include <vector>

class Mesh;
class PhysicsSoftCloth;
struct PhysicsClothDescription;

class Cloth : public Behaviour
{
public:
    static constexpr int kClassID = kClassCloth;

    Cloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this) {}
    ~Cloth() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    // The behaviour's part, m_BendingStiffness, m_StretchingStiffness, m_Damping, m_Thickness,
    // m_UseGravity, m_SelfCollision (aligned), m_ExternalAcceleration, m_RandomAcceleration.
    DECLARE_OBJECT_SERIALIZE()
    // The random acceleration of the coming step.
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;

    virtual bool Create() = 0;
    virtual void UpdateRenderData();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    // Releases the kit cloth; the counters become 0.
    virtual void Cleanup();
    virtual bool HasKitCloth() const { return m_Cloth != nullptr; }

    // Pause count: +1 for each reason to pause (disabled, invisible), -1 when it goes.
    void ChangeActiveCountBy(int delta);
    int GetPauseCountValue() const { return m_PauseCount; }

    // Property setters log and correct values out of range ("value must be greater than or equal
    // to 0", "value must be greater than 0", "value must be smaller than or equal to 1").
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value);
    float GetDamping() const { return m_Damping; }
    void SetDamping(float value);
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetSelfCollision(bool collide);
    Vector3f GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& acceleration);
    Vector3f GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& acceleration);

    PhysicsSoftCloth* GetKitCloth() const { return m_Cloth; }
    PPtr<Mesh> GetMeshReference() const { return m_Mesh; }
    // The simulation's positions and normals in their full allocated length.
    const std::vector<Vector3f>& GetSimulationVertices() const;
    const std::vector<Vector3f>& GetSimulationNormals() const;
    bool RendersWelded() const { return m_Welded; }
    uint32_t GetNumVertices() const { return m_NumVertices; }
    const std::vector<uint16_t>& GetVertexRemap() const { return m_VertexRemap; }

    // A value corrected into its range, with the message when it was out of it.
    static float CheckRange(float value, float low, bool strictLow, bool upToOne);

protected:
    // Welded positions and triangles, buffers, normals, UVs, colours and tangents of the mesh
    // (placed in the world when toWorld); false (nothing to build) for a mesh that gives none.
    bool SetupMeshData(bool toWorld, bool skinned, int tearMultiplier);
    void FillClothDesc(PhysicsClothDescription& description, bool tearable) const;
    // Whether the kit took the description (made is its answer). When it did not, the component
    // has no kit cloth and logs the error "Failed cooking cloth" about itself, once for the mesh:
    // it tries again on every awake (a component added from code awakes twice) but tells only
    // until the kit takes a description again or the mesh changes.
    bool TookDescription(bool made);
    void SetKitFlag(uint32_t flag, bool on);
    // The external acceleration plus the random one of this step (three draws of the cloths'
    // random state, x, y, z, each within the amplitude either way).
    Vector3f DrawAcceleration() const;
    void MarkNeedsWake() { m_NeedsWake = true; }

    template<class TransferFunction>
    void TransferClothPart(TransferFunction& transfer);

    PPtr<Mesh> m_Mesh;
    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RandomAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    PhysicsSoftCloth* m_Cloth = nullptr;
    int m_PauseCount = 0;
    bool m_PausedBySelf = false;
    bool m_NeedsWake = false;
    uint32_t m_NumVertices = 0;
    uint32_t m_NumSimulatedVertices = 0;
    uint32_t m_NumIndices = 0;
    uint32_t m_NumSimulatedIndices = 0;
    bool m_Welded = true;
    // Simulation arrays when rendering separately; with welded rendering the kit writes into the
    // render arrays directly.
    std::vector<Vector3f> m_Vertices;
    std::vector<Vector3f> m_Normals;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_VertexRemap;
    // Per simulation vertex, the vertex tearing split it from (its own index for the mesh's
    // vertices); empty for a cloth that cannot tear.
    std::vector<uint16_t> m_ParentIndices;
    uint32_t m_NumParentIndices = 0;
    // The mesh's welded vertex count: simulation vertices from here on were made by tearing.
    uint32_t m_WeldedVertexCount = 0;
    ClothMeshArrays m_Render;
    BehaviourListNode m_FixedUpdateNode;
    // The mesh whose description the kit refused last, 0 after a success.
    int m_RefusedMesh = 0;

private:
    // Takes the vertices tearing added since the last update into the render data: the remap grows
    // and each new render vertex copies the UVs, colour and tangent of the one it split from.
    void TakeTornVertices();
    void CopyRenderAttributes(uint32_t from, uint32_t to);
    // Whether tearing made the simulation vertex from the ancestor, through its parents.
    bool DescendsFrom(uint32_t vertex, uint32_t ancestor) const;
    std::vector<uint16_t>& SimulationIndices() { return m_Welded ? m_Render.indices : m_Indices; }

protected:
    std::vector<Vector3f>& SimulationVertices() { return m_Welded ? m_Render.vertices : m_Vertices; }
    std::vector<Vector3f>& SimulationNormals() { return m_Welded ? m_Render.normals : m_Normals; }
};

void RegisterClothClassID();
