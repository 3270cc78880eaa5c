#pragma once

// A character controller of a physics scene: an upright capsule on a kinematic actor of its own,
// moved by capsule sweeps instead of forces. A move rises by the step offset (when it goes
// sideways) and by its upward part, slides sideways along what it meets (up walkable slopes, along
// steeper ones and walls), then comes down by the step and its downward part; a step that lands on
// a slope steeper than the limit is undone. It keeps the skin width off the shapes it touches,
// reports each touched shape once per move to its hit report (other controllers only as
// controller hits) and answers the collision flags. Main thread.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class PhysicsController;
class PhysicsControllerAllocator;
class PhysicsScene;

// A position in double precision.
struct PhysicsExtendedVector
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

enum PhysicsControllerCollisionFlag : uint32_t
{
    kPhysicsControllerCollisionSides = 1,
    kPhysicsControllerCollisionUp = 2,
    kPhysicsControllerCollisionDown = 4,
};

struct PhysicsControllerShapeHit
{
    PhysicsController* controller = nullptr;
    PhysicsShape* shape = nullptr;
    PhysicsExtendedVector worldPos;
    Vector3f worldNormal = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t id = 0;
    Vector3f dir = Vector3f(0.0f, 0.0f, 0.0f); // the unit direction of the pass that touched
    float length = 0.0f;                       // and its length
};

// Called inside a move; the answers are not used.
class PhysicsControllerHitReport
{
public:
    virtual ~PhysicsControllerHitReport() = default;
    virtual int OnShapeHit(const PhysicsControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(PhysicsController& controller, PhysicsController& other) = 0;
};

struct PhysicsCapsuleControllerDescription
{
    PhysicsExtendedVector position;            // the capsule's centre
    int upDirection = 1;                       // Y; the only one supported
    float slopeLimit = 0.70710678f;            // cosine of the steepest walkable slope; 0 walks any
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    PhysicsControllerHitReport* callback = nullptr;
    int interactionFlag = 2;
    void* userData = nullptr;
    float radius = 0.5f;
    float height = 1.0f;                       // between the cap centres
    int climbingMode = 1;                      // 1: a step may not climb a too steep slope

    // Finite values, a radius above 0, a height, skin width and step offset of at least 0.
    bool IsValid() const;
};

// Made and released by a controller manager (PhysicsControllerManager).
class PhysicsController
{
public:

    PhysicsScene& GetScene() const { return m_Scene; }
    PhysicsActor* GetActor() const { return m_Actor; }
    void* GetUserData() const { return m_Description.userData; }

    // Moves by the displacement against the shapes of activeGroups (bit g for group g); a
    // displacement shorter than minDistance is not carried out. The hit report is called during
    // the move. Answers the collision flags.
    uint32_t Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance, float sharpness);
    // Shapes may have moved since the last move: nothing is cached, so nothing to drop.
    void ReportSceneChanged() {}
    // The capsule's centre, unfiltered and filtered (the same: moves are not smoothed).
    PhysicsExtendedVector GetDebugPosition() const { return m_Position; }
    PhysicsExtendedVector GetFilteredPosition() const { return m_Position; }
    PhysicsExtendedVector GetPosition() const { return m_Position; }
    // Teleports the capsule.
    void SetPosition(const PhysicsExtendedVector& position);
    float GetStepOffset() const { return m_Description.stepOffset; }
    void SetStepOffset(float offset) { m_Description.stepOffset = offset; }
    // Whether other bodies collide with the capsule.
    void SetCollision(bool collide);
    float GetRadius() const { return m_Description.radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Description.height; }
    void SetHeight(float height);
    float GetSlopeLimit() const { return m_Description.slopeLimit; }
    float GetSkinWidth() const { return m_Description.skinWidth; }

private:
    friend class PhysicsControllerManager;
    // Null, and nothing made, for a description that is not valid.
    static PhysicsController* Create(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description,
                                     PhysicsControllerAllocator& allocator);
    // Releases the controller and its actor.
    static void Release(PhysicsController& controller, PhysicsControllerAllocator& allocator);
    PhysicsController(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description, PhysicsActor& actor);
    ~PhysicsController();

    struct PassHit
    {
        bool hit = false;
        PhysicsSweepHit sweep;
    };
    // Moves position along motion until the skin meets a shape; answers the distance moved.
    float Sweep(Vector3f& position, const Vector3f& motion, uint32_t groups, PassHit& hit) const;
    uint32_t MoveFrom(const Vector3f& start, const Vector3f& displacement, uint32_t groups, float stepOffset, Vector3f& end,
                      std::vector<PhysicsControllerShapeHit>& hits, bool& steppedOntoSteepSlope) const;
    void Touch(const PassHit& hit, const Vector3f& motion, std::vector<PhysicsControllerShapeHit>& hits) const;
    bool IsWalkable(const Vector3f& normal) const;
    void PlaceActor(bool teleport);

    PhysicsScene& m_Scene;
    PhysicsCapsuleControllerDescription m_Description;
    PhysicsActor* m_Actor = nullptr;
    PhysicsExtendedVector m_Position;
};
