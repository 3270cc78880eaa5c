#pragma once

// Where new particles start and where they fly: a sphere, hemisphere, cone (base, rim, volume,
// volume rim), box or mesh. It moves each new particle from the emitter by an offset inside the
// shape and turns its velocity into the shape's direction, keeping its speed. Its own generator,
// reseeded at every (re)start, makes every draw; it advances inside the system's update job.

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;
class Mesh;
class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;

class ShapeModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE(ShapeModule)

    enum Type
    {
        kSphere = 0,
        kSphereShell = 1,
        kHemisphere = 2,
        kHemisphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
    };

    // owner: the system whose mesh-user link tells it of changes to the shape's mesh.
    explicit ShapeModule(Component* owner = nullptr) : ParticleSystemModule(true), m_MeshUser(owner) {}

    // Resolves m_Mesh, joins its users, builds the tables and reseeds (after a load).
    void AttachMesh(const ParticleSystemReadOnlyState& settings);
    void SetMesh(Mesh* mesh);
    // Copies the cached mesh's vertices and its first submesh's triangles (sorted by area, largest
    // first); a first submesh that is neither a list nor a strip, or indices past the vertex count,
    // leave the tables empty. Main thread, while the jobs are finished.
    void BuildMeshTables();
    // The mesh is going: type 6 emits nothing until the next attach.
    void DropMesh();
    size_t GetMeshTriangleCount() const { return m_Triangles.size(); }

    // Type 0..9, placement 0..2, angle 0..90, radius above 0.01, lengths and box sizes not negative.
    void Validate();
    // The generator from the system's seed, or from NextParticleSeed when that is 0.
    void Reseed(const ParticleSystemReadOnlyState& settings);
    // Places particles [first, count) by the shape, M the emission matrix.
    void EmitShape(ParticleSystemParticles& particles, const Matrix4x4f& m, const Vector3f& emitterScale, size_t first);
    // Widens box to everything the shape and a travel of near to far along its directions reach.
    void ShapeBounds(MinMaxAABB& box, const Vector3f& emitterScale, float nearDistance, float farDistance) const;

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    void SetRadius(float radius) { m_Radius = radius; }
    void SetAngle(float degrees) { m_Angle = degrees; }
    void SetLength(float length) { m_Length = length; }
    void SetBox(const Vector3f& size) { m_BoxX = size.x, m_BoxY = size.y, m_BoxZ = size.z; }
    void SetRandomDirection(bool random) { m_RandomDirection = random; }
    float GetRadius() const { return m_Radius; }
    float GetAngle() const { return m_Angle; }
    float GetLength() const { return m_Length; }
    Vector3f GetBox() const { return Vector3f(m_BoxX, m_BoxY, m_BoxZ); }
    int GetPlacementMode() const { return m_PlacementMode; }
    void SetPlacementMode(int mode) { m_PlacementMode = mode; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }

private:
    float Draw() { return XorshiftUnitFloat(XorshiftNext(m_Random)); }
    // A point of the unit base disc: phi from the first draw, r from the second.
    Vector3f DiscPoint();
    // A point of the unit base circle from one draw.
    Vector3f CirclePoint();
    Vector3f UnitSphere();
    // A point of the mesh by the placement mode, with its normal and colour; false without tables.
    bool SampleMesh(Vector3f& position, Vector3f& normal, ColorRGBA32& color);
    void ApplyShape(const Matrix4x4f& m, const Vector3f& emitterScale, ParticleSystemParticles& particles, size_t i, Vector3f p,
                    Vector3f d, bool randomDirection);

    int m_Type = kCone;
    float m_Radius = 1.0f;
    float m_Angle = 25.0f;
    float m_Length = 5.0f;
    float m_BoxX = 1.0f;
    float m_BoxY = 1.0f;
    float m_BoxZ = 1.0f;
    int m_PlacementMode = 0;
    PPtr<Mesh> m_Mesh;
    bool m_RandomDirection = false;
    XorshiftState m_Random = SeededXorshiftState(0);

    struct MeshVertex
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
    };
    struct MeshTriangle
    {
        float area;
        uint16_t index[3];
    };
    Mesh* m_CachedMesh = nullptr;
    dynamic_array<MeshVertex> m_Vertices{kMemParticles};
    dynamic_array<MeshTriangle> m_Triangles{kMemParticles};
    float m_TotalArea = 0.0f;
    ListNode<Component> m_MeshUser;
};
