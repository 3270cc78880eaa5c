#pragma once

// A cloth that follows a skinned mesh, by our own position solver: each step moves the vertices
// under gravity and the external acceleration (damped), keeps the triangles' edge lengths
// (stretching) and the lengths across neighbouring triangles (bending), then holds every vertex
// within its maximum distance of its skinned position and outside the collision sphere behind it.
// A cloth scene holds several of them; stepping a scene touches only its own cloths and the
// buffers they were given, so each scene may step on its own worker thread while the main thread
// waits. After the step a cloth writes its results back into the skinning output it was given.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class PhysicsClothScene;

// The limits of one vertex (the layout scripts share, 16 bytes).
struct PhysicsClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};

struct PhysicsSkinnedClothDescription
{
    std::vector<Vector3f> points; // in the skinning space
    std::vector<uint16_t> triangles;
    float bendingStiffness = 0.0f;   // 0: no bending links
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.0f;
    bool useGravity = true;
    int solverIterations = 5;
    void* userData = nullptr;

    bool IsValid() const;
};

// Where a step's results go: the skinned positions (and normals, tangents) of every mesh vertex,
// stride bytes apart, each taking the simulated vertex remap[i]; rotated by the 3 x 3 rotation
// (column by column) first.
struct PhysicsSkinnedClothWriteBack
{
    uint8_t* positions = nullptr;
    uint8_t* normals = nullptr;
    uint8_t* tangents = nullptr;
    int stride = 0;
    const uint16_t* remap = nullptr;
    uint32_t remapCount = 0;
    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

class PhysicsSkinnedCloth
{
public:
    // Null, and nothing made, for a description that is not valid.
    static PhysicsSkinnedCloth* Create(PhysicsClothScene& scene, const PhysicsSkinnedClothDescription& description);
    static void Release(PhysicsSkinnedCloth& cloth);

    PhysicsClothScene& GetScene() const { return m_Scene; }
    uint32_t GetNumberOfVertices() const { return uint32_t(m_Positions.size()); }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const std::vector<Vector3f>& GetNormals() const { return m_Normals; }
    // The skinned positions and normals the vertices are held to (one per vertex).
    void SetConstrainPositions(const Vector3f* positions);
    void SetConstrainNormals(const Vector3f* normals);
    // Places the vertices (no velocity).
    void SetPositions(const Vector3f* positions);
    void SetConstrainCoefficients(const PhysicsClothConstrainCoefficients* coefficients, uint32_t count);
    void SetExternalAcceleration(const Vector3f& acceleration) { m_ExternalAcceleration = acceleration; }
    void SetStiffness(float stretching, float bending, float damping);
    void SetUseGravity(bool use) { m_Description.useGravity = use; }
    void SetWriteBack(const PhysicsSkinnedClothWriteBack& writeBack) { m_WriteBack = writeBack; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

    // Worker side: one step, then the write-back.
    void Step(float deltaTime, const Vector3f& gravity);
    void WriteBack();

private:
    PhysicsSkinnedCloth(PhysicsClothScene& scene, const PhysicsSkinnedClothDescription& description);
    ~PhysicsSkinnedCloth();
    void UpdateNormals();

    struct Link
    {
        uint16_t a, b;
        float rest;
        bool bending;
    };

    PhysicsClothScene& m_Scene;
    PhysicsSkinnedClothDescription m_Description;
    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_Previous;
    std::vector<Vector3f> m_Normals;
    std::vector<Vector3f> m_Constrain;
    std::vector<Vector3f> m_ConstrainNormals;
    std::vector<PhysicsClothConstrainCoefficients> m_Coefficients;
    std::vector<Link> m_Links;
    Vector3f m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    PhysicsSkinnedClothWriteBack m_WriteBack;
    bool m_Paused = false;
};

// The cloths stepped together on one worker. Its load is its vertex count.
class PhysicsClothScene
{
public:
    PhysicsClothScene() = default;
    ~PhysicsClothScene();
    PhysicsClothScene(const PhysicsClothScene&) = delete;
    PhysicsClothScene& operator=(const PhysicsClothScene&) = delete;

    uint32_t GetLoad() const;
    int GetNbCloths() const { return int(m_Cloths.size()); }
    void SetGravity(const Vector3f& gravity) { m_Gravity = gravity; }
    // Steps every cloth by deltaTime and writes its results back; touches nothing else.
    void Simulate(float deltaTime);

    void Add(PhysicsSkinnedCloth& cloth) { m_Cloths.push_back(&cloth); }
    void Remove(PhysicsSkinnedCloth& cloth);

private:
    std::vector<PhysicsSkinnedCloth*> m_Cloths;
    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
};
