#pragma once

// The plain records and numbers of our physics kit: poses, bounds, shape, body and actor
// descriptions, materials, hits and the flag words the engine passes. Distances are metres,
// angles radians, velocities per second. The numbers are the engine's stored and scripted values,
// so they must not change.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class PhysicsActor;
class PhysicsConvexMesh;
class PhysicsHeightField;
class PhysicsShape;
class PhysicsTriangleMesh;

struct PhysicsPose
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity();
};

// pose applied after inner: (a * b)(p) = a(b(p)).
PhysicsPose operator*(const PhysicsPose& a, const PhysicsPose& b);
PhysicsPose InversePose(const PhysicsPose& pose);
inline Vector3f TransformByPose(const PhysicsPose& pose, const Vector3f& p) { return RotateVectorByQuat(pose.rotation, p) + pose.position; }

struct PhysicsBounds
{
    Vector3f min = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f max = Vector3f(0.0f, 0.0f, 0.0f);
};

enum PhysicsShapeType
{
    kPhysicsShapeSphere = 1,
    kPhysicsShapeBox = 2,
    kPhysicsShapeCapsule = 3,
    kPhysicsShapeWheel = 4, // a ray down the shape's -Y with suspension and tires; not solid
    kPhysicsShapeConvex = 5,
    kPhysicsShapeMesh = 6,
    kPhysicsShapeHeightField = 7, // static (or kinematic) only
};

// Mesh flag bits of a triangle-mesh or convex shape.
enum PhysicsMeshShapeFlag : uint32_t
{
    kPhysicsMeshSmoothSphereCollisions = 1,
};

// Shape flag bits.
enum PhysicsShapeFlag : uint32_t
{
    kPhysicsShapeTriggerOnEnter = 1,
    kPhysicsShapeTriggerOnLeave = 2,
    kPhysicsShapeTriggerOnStay = 4,
    kPhysicsShapeTrigger = 7,           // any of the three makes the shape a trigger
    kPhysicsShapeDisableRaycasting = 0x40,
    kPhysicsShapeDynamicDynamicCCD = 0x2000,
    kPhysicsShapeDefaultFlags = 0x120008,
};

// A swept capsule collides as its axis segment, cast from its -Y end (PhysicsSweptCapsule).
constexpr uint32_t kPhysicsCapsuleSwept = 1;

// Body flag bits; the freeze bits lock world axes.
enum PhysicsBodyFlag : uint32_t
{
    kPhysicsBodyDisableGravity = 1,
    kPhysicsBodyFreezePositionX = 2,
    kPhysicsBodyFreezePositionY = 4,
    kPhysicsBodyFreezePositionZ = 8,
    kPhysicsBodyFreezeRotationX = 16,
    kPhysicsBodyFreezeRotationY = 32,
    kPhysicsBodyFreezeRotationZ = 64,
    kPhysicsBodyFreezeMask = 0x7E,
    kPhysicsBodyKinematic = 0x80,
    kPhysicsBodyDefaultFlags = 0x900,
};

enum PhysicsActorFlag : uint32_t
{
    kPhysicsActorDisableCollision = 1,
    kPhysicsActorForceConeFriction = 0x20,
};

enum PhysicsForceMode
{
    kPhysicsForce = 0,
    kPhysicsImpulse = 1,
    kPhysicsVelocityChange = 2,
    kPhysicsSmoothImpulse = 3,
    kPhysicsSmoothVelocityChange = 4,
    kPhysicsAcceleration = 5,
};

// Contact report events of a pair.
enum PhysicsContactEvent : uint32_t
{
    kPhysicsContactStart = 2,
    kPhysicsContactEnd = 4,
    kPhysicsContactTouch = 8,
};

enum PhysicsTriggerStatus : uint32_t
{
    kPhysicsTriggerEnter = 1,
    kPhysicsTriggerLeave = 2,
    kPhysicsTriggerStay = 4,
};

// How two materials' values meet; of two modes the higher number wins.
enum PhysicsCombineMode
{
    kPhysicsCombineAverage = 0,
    kPhysicsCombineMinimum = 1,
    kPhysicsCombineMultiply = 2,
    kPhysicsCombineMaximum = 3,
};

enum PhysicsMaterialFlag : uint32_t
{
    kPhysicsMaterialAnisotropic = 1,
    kPhysicsMaterialDisableFriction = 16,
};

struct PhysicsMaterialDescription
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vector3f dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    uint32_t flags = 0;
    int frictionCombineMode = kPhysicsCombineAverage;
    int restitutionCombineMode = kPhysicsCombineAverage;
};

// The tire force of a slip: a curve from (0, 0) to the extremum, then to the asymptote, then
// flat, times the stiffness factor.
struct PhysicsTireFunction
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    float Evaluate(float slip) const;
};

enum PhysicsWheelFlags : uint32_t
{
    kPhysicsWheelLateralSlipVelocity = 2,
    kPhysicsWheelLongitudinalSlipVelocity = 4,
};

struct PhysicsWheelDescription
{
    float radius = 1.0f;
    float suspensionTravel = 1.0f;
    float suspensionSpring = 0.0f;
    float suspensionDamper = 0.0f;
    float suspensionTarget = 0.0f; // 0 fully extended .. 1 fully compressed
    PhysicsTireFunction longitudalTireForceFunction;
    PhysicsTireFunction lateralTireForceFunction;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f; // radians
};

// Box dimensions are half extents; a capsule's height is the distance between its cap centres
// along the shape's Y axis.
struct PhysicsShapeDescription
{
    PhysicsShapeType type = kPhysicsShapeBox;
    PhysicsPose localPose;
    uint32_t flags = kPhysicsShapeDefaultFlags;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    void* userData = nullptr;
    Vector3f dimensions = Vector3f(1.0f, 1.0f, 1.0f);
    float radius = 1.0f;
    float height = 1.0f;
    // The cooked mesh of a convex or triangle-mesh shape (shared; the shape does not own it).
    PhysicsConvexMesh* convexMesh = nullptr;
    PhysicsTriangleMesh* triangleMesh = nullptr;
    uint32_t meshFlags = 0;
    // A height-field shape's field (shared; the shape does not own it), the scales of a height unit,
    // a row and a column, and the high bits of the samples' material indices (index =
    // high << 7 | the sample's 7 bits). No sample is a hole.
    PhysicsHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    uint16_t materialIndexHighBits = 0;
    // The shape sweeps a sphere along its motion between steps (continuous collision detection).
    bool continuous = false;
    // Capsules: kPhysicsCapsuleSwept or 0.
    uint32_t capsuleFlags = 0;
    PhysicsWheelDescription wheel; // wheels only

    // Finite, non-negative dimensions (a sphere or capsule radius above 0; a mesh for the mesh
    // types), a finite pose, a group below 32, a material index other than 0xFFFF, a skin width of
    // -1 or at least 0.
    bool IsValid() const;
};

struct PhysicsBodyDescription
{
    PhysicsPose massLocalPose;
    Vector3f massSpaceInertia = Vector3f(0.0f, 0.0f, 0.0f);
    float mass = 0.0f;
    Vector3f linearVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f angularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    float wakeUpCounter = 0.39999998f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1.0f;      // -1: the SDK's default
    uint32_t flags = kPhysicsBodyDefaultFlags;
    float sleepLinearVelocity = -1.0f;     // -1: the SDK's default
    float sleepAngularVelocity = -1.0f;
    uint32_t solverIterationCount = 4;
};

struct PhysicsActorDescription
{
    PhysicsPose globalPose;
    const PhysicsBodyDescription* body = nullptr; // null: a static actor
    float density = 0.0f;
    uint32_t flags = 0;
    uint16_t group = 0;
    void* userData = nullptr;
    std::vector<PhysicsShapeDescription> shapes;
};

struct PhysicsRaycastHit
{
    PhysicsShape* shape = nullptr;
    Vector3f worldImpact = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f worldNormal = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t faceID = 0;
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

struct PhysicsSweepHit
{
    PhysicsShape* hitShape = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t faceID = 0;
    float t = 0.0f; // fraction of the motion
};

// Sweep and overlap filter bits.
enum PhysicsQueryFlag : uint32_t
{
    kPhysicsQueryStatics = 1,
    kPhysicsQueryDynamics = 2,
    kPhysicsQueryAllHits = 8,
};

struct PhysicsContactPoint
{
    PhysicsShape* shapes[2] = {nullptr, nullptr};
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f); // from actor 1 towards actor 0
};

// One touching pair of a step, as the contact report sees it.
struct PhysicsContactPair
{
    PhysicsActor* actors[2] = {nullptr, nullptr};
    Vector3f sumNormalForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f sumFrictionForce = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<PhysicsContactPoint> points;
};

// SDK parameter numbers.
enum PhysicsParameter
{
    kPhysicsSkinWidth = 1,
    kPhysicsDefaultSleepLinearVelocitySquared = 2,
    kPhysicsDefaultSleepAngularVelocitySquared = 3,
    kPhysicsBounceThreshold = 4,
    kPhysicsMaxAngularVelocity = 7,
    kPhysicsContinuousCD = 8,
    kPhysicsContinuousCDEpsilon = 73,
    kPhysicsParameterCount = 100,
};

// A cloth mesh the kit can take: finite points (at most 65,535) and whole triangles within them.
bool IsValidClothMesh(const std::vector<Vector3f>& points, const std::vector<uint16_t>& triangles);

// The largest finite float: what an unlimited distance reaches the kit as.
constexpr float kPhysicsLargestDistance = 3.4028235e38f;
