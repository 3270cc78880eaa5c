#pragma once

// A cloth of a physics scene over the library's soft bodies: one node per vertex, links along the
// triangles' edges (stretching), links across neighbouring triangles (bending), damping, friction,
// two-way contacts with the rigid shapes of the groups it collides with, self-collision and
// pressure (on a closed mesh only). Vertices inside a shape it is attached to stay with that shape. After each step the
// positions, normals and triangles go into the receive buffers the description names. A sleeping
// or static cloth is out of the world (it neither moves nor collides). Main thread.
//
// Tearing (kPhysicsClothTearable): after each step, a stretch link longer than tearFactor times
// its rest length splits one of its ends: the vertex gets a twin at its place that takes the
// triangles lying on the far side of the plane through the vertex across the link, with the links
// of those triangles, so the tear runs across the strain. Each twin's parent index names the vertex
// it split from (an original vertex is its own parent). The triangle count stays; tearing stops
// when the receive buffers are full. A tearable attachment lets go of a vertex whose stretch links
// grow beyond attachmentTearFactor times their rest length.

#include <cstdint>
#include <memory>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class PhysicsScene;
class btRigidBody;
class btSoftBody;

// The library object's user index that marks a cloth.
constexpr int kPhysicsClothObject = 3;

enum PhysicsClothFlag : uint32_t
{
    kPhysicsClothPressure = 1,
    kPhysicsClothStatic = 2,
    kPhysicsClothDisableCollision = 4,
    kPhysicsClothSelfCollision = 8,
    kPhysicsClothGravity = 0x20,
    kPhysicsClothBending = 0x40,
    kPhysicsClothDamping = 0x100,
    kPhysicsClothCollisionTwoWay = 0x200,
    kPhysicsClothTearable = 0x1000,
};

enum PhysicsClothAttachmentFlag : uint32_t
{
    kPhysicsClothAttachmentTwoWay = 1,
    kPhysicsClothAttachmentTearable = 2,
};

// Where the cloth writes its results; counts are written through their pointers.
struct PhysicsClothMeshData
{
    Vector3f* positions = nullptr;
    Vector3f* normals = nullptr; // or null
    uint32_t maxVertices = 0;
    uint32_t* numVertices = nullptr;
    uint16_t* indices = nullptr;
    uint32_t maxIndices = 0;
    uint32_t* numIndices = nullptr;
    // Or null: each vertex's parent.
    uint16_t* parentIndices = nullptr;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndices = nullptr;
};

struct PhysicsClothDescription
{
    // The mesh, in world space.
    std::vector<Vector3f> points;
    std::vector<uint16_t> triangles;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f; // mass per area
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    int solverIterations = 5;
    Vector3f externalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    float wakeUpCounter = 0.39999998f;
    uint16_t collisionGroup = 0;
    uint32_t flags = kPhysicsClothGravity;
    void* userData = nullptr;
    PhysicsClothMeshData meshData;

    // At least one triangle, indices within the points, finite values, density and thickness
    // above 0, stiffnesses and coefficients within 0..1, receive buffers large enough.
    bool IsValid() const;
};

class PhysicsSoftCloth
{
public:
    // Null, and nothing made, for a description that is not valid.
    static PhysicsSoftCloth* Create(PhysicsScene& scene, const PhysicsClothDescription& description);
    static void Release(PhysicsSoftCloth& cloth);

    PhysicsScene& GetScene() const { return m_Scene; }
    void* GetUserData() const { return m_Description.userData; }
    uint32_t GetFlags() const { return m_Description.flags; }
    void SetFlags(uint32_t flags);
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDampingCoefficient(float value);
    void SetThickness(float value);
    void SetSelfCollisionThickness(float value) { m_Description.selfCollisionThickness = value; }
    void SetFriction(float value);
    void SetPressure(float value);
    void SetCollisionResponseCoefficient(float value);
    void SetAttachmentResponseCoefficient(float value);
    void SetTearFactor(float value) { m_Description.tearFactor = value; }
    void SetAttachmentTearFactor(float value) { m_Description.attachmentTearFactor = value; }
    float GetDensity() const { return m_Description.density; }
    const PhysicsClothDescription& GetDescription() const { return m_Description; }
    void SetExternalAcceleration(const Vector3f& acceleration) { m_Description.externalAcceleration = acceleration; }
    Vector3f GetExternalAcceleration() const { return m_Description.externalAcceleration; }
    bool IsSleeping() const { return m_Sleeping; }
    void PutToSleep();
    void WakeUp(float wakeCounter);
    // Every vertex inside the shape follows it; two-way attachments pull the shape's body too.
    void AttachToShape(PhysicsShape& shape, uint32_t attachmentFlags);
    void DetachFromShape(PhysicsShape& shape);
    // The force on the vertices within the radius of the position (force modes as for actors).
    void AddDirectedForceAtPos(const Vector3f& position, const Vector3f& force, float radius, int mode);
    uint32_t GetNumberOfVertices() const;
    Vector3f GetPosition(uint32_t vertex) const;
    uint16_t GetCollisionGroup() const { return m_Description.collisionGroup; }
    bool CollidesWithShapes() const { return (m_Description.flags & (kPhysicsClothDisableCollision | kPhysicsClothStatic)) == 0; }

    // Kit internals.
    void BeforeStep(float deltaTime);
    void AfterStep();
    // Whether the body of a shape was released: its attachments go.
    void ForgetShape(const PhysicsShape& shape);

private:
    PhysicsSoftCloth(PhysicsScene& scene, const PhysicsClothDescription& description);
    ~PhysicsSoftCloth();
    void Configure();
    void UpdateWorldMembership();
    void WriteMeshData();

    struct Attachment
    {
        const PhysicsShape* shape;
        std::vector<int> nodes;
        bool anchored; // through anchors on a body, else pinned in place
        bool tearable;
    };

    // Sets a node's mass without the library's rebuild of every rest length from the current pose.
    void SetNodeMass(int node, float mass);
    void RemoveAnchors(const btRigidBody* body, const std::vector<int>& nodes);
    void TearAttachments();
    void Tear();
    // Splits vertex v across the link towards w; false when every triangle of v lies on one side.
    bool SplitVertex(int v, int w);
    int NodeIndex(const void* node) const;

    PhysicsScene& m_Scene;
    PhysicsClothDescription m_Description;
    std::unique_ptr<btSoftBody> m_Body;
    std::vector<float> m_NodeMasses;
    std::vector<uint16_t> m_Parents;
    // Per triangle of the description, its library face (or -1 for a degenerate one).
    std::vector<int> m_TriangleFaces;
    std::vector<Attachment> m_Attachments;
    bool m_Sleeping = false;
    bool m_InWorld = false;
    // Every edge shared by two triangles: only then does pressure act.
    bool m_Closed = false;
};
