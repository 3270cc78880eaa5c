/*
 * Moves a capsule through the scene by sweeping it, not by forces, and reports what it touched.
 * Move runs MoveFrom, which chains Sweep calls up, sideways and down on a float position; only
 * then is the result stored in m_Position and given to the kinematic actor as its target. MoveFrom
 * and Sweep change nothing in the controller, so a try can be dropped and run again. A list of
 * live controllers lets Move tell a touched controller from an ordinary shape.
 */
#include "External/Physics/PhysicsController.h"

#include "External/Physics/PhysicsControllerAllocator.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kMaxSlides = 4;
constexpr int kMaxSweepHits = 16;
// Left between the skin and a touched shape, so the next sweep starts clear of it.
constexpr float kContactGap = 1e-3f;
const Vector3f kUp(0.0f, 1.0f, 0.0f);

std::vector<PhysicsController*>& Controllers()
{
    static std::vector<PhysicsController*> controllers;
    return controllers;
}

PhysicsController* ControllerOfActor(const PhysicsActor& actor)
{
    for (PhysicsController* controller : Controllers())
        if (controller->GetActor() == &actor)
            return controller;
    return nullptr;
}

Vector3f ToFloat(const PhysicsExtendedVector& v) { return Vector3f(float(v.x), float(v.y), float(v.z)); }
PhysicsExtendedVector ToExtended(const Vector3f& v) { return PhysicsExtendedVector{double(v.x), double(v.y), double(v.z)}; }
bool IsFiniteExtended(const PhysicsExtendedVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

bool PhysicsCapsuleControllerDescription::IsValid() const
{
    // Only upDirection 1 passes, because kUp fixes every sweep and step to the Y axis.
    return IsFiniteExtended(position) && upDirection == 1 && std::isfinite(slopeLimit) && std::isfinite(skinWidth) && skinWidth >= 0.0f &&
           std::isfinite(stepOffset) && stepOffset >= 0.0f && std::isfinite(radius) && radius > 0.0f && std::isfinite(height) && height >= 0.0f;
}

PhysicsController* PhysicsController::Create(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description,
                                             PhysicsControllerAllocator& allocator)
{
    if (!description.IsValid())
        return nullptr;
    PhysicsBodyDescription body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    body.flags = kPhysicsBodyDefaultFlags | kPhysicsBodyKinematic | kPhysicsBodyDisableGravity;
    PhysicsActorDescription actorDescription;
    actorDescription.body = &body;
    actorDescription.globalPose.position = ToFloat(description.position);
    PhysicsShapeDescription capsule;
    capsule.type = kPhysicsShapeCapsule;
    capsule.radius = description.radius;
    capsule.height = description.height;
    actorDescription.shapes.push_back(capsule);
    PhysicsActor* actor = scene.CreateActor(actorDescription);
    if (actor == nullptr)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(PhysicsController));
    // No controller exists yet to release the actor in its destructor, so it must be given back
    // here.
    if (memory == nullptr)
    {
        scene.ReleaseActor(*actor);
        return nullptr;
    }
    return new (memory) PhysicsController(scene, description, *actor);
}

void PhysicsController::Release(PhysicsController& controller, PhysicsControllerAllocator& allocator)
{
    controller.~PhysicsController();
    allocator.Free(&controller);
}

PhysicsController::PhysicsController(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description, PhysicsActor& actor)
    : m_Scene(scene), m_Description(description), m_Actor(&actor), m_Position(description.position)
{
    Controllers().push_back(this);
}

PhysicsController::~PhysicsController()
{
    Controllers().erase(std::find(Controllers().begin(), Controllers().end(), this));
    m_Scene.ReleaseActor(*m_Actor);
}

void PhysicsController::SetPosition(const PhysicsExtendedVector& position)
{
    if (!IsFiniteExtended(position))
        return;
    m_Position = position;
    PlaceActor(true);
}

void PhysicsController::PlaceActor(bool teleport)
{
    if (teleport)
        m_Actor->SetGlobalPosition(ToFloat(m_Position));
    else
        m_Actor->MoveGlobalPosition(ToFloat(m_Position));
}

// The flag also hides this capsule from other controllers, whose Sweep skips actors that carry it.
void PhysicsController::SetCollision(bool collide)
{
    if (collide)
        m_Actor->ClearActorFlag(kPhysicsActorDisableCollision);
    else
        m_Actor->RaiseActorFlag(kPhysicsActorDisableCollision);
}

void PhysicsController::SetRadius(float radius)
{
    // The negated comparison refuses NaN too. Shape 0 is the capsule Create added; it must change
    // together with the description, which Sweep reads.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return;
    m_Description.radius = radius;
    m_Actor->GetShapes()[0]->SetRadius(radius);
}

void PhysicsController::SetHeight(float height)
{
    if (!(height >= 0.0f) || !std::isfinite(height))
        return;
    m_Description.height = height;
    m_Actor->GetShapes()[0]->SetHeight(height);
}

// slopeLimit is compared with normal.y, the cosine of the slope angle, so 0.707 allows slopes up
// to about 45 degrees. The 1e-4 floor keeps walls and overhangs unwalkable even with a limit of 0.
bool PhysicsController::IsWalkable(const Vector3f& normal) const { return normal.y > 1e-4f && normal.y >= m_Description.slopeLimit; }

// Advances position up to the first obstacle and returns the distance covered; hit is reset on
// entry, so callers can reuse it. A motion of 0.5 blocked at t 0.4 moves 0.5 * 0.4 - 0.001 =
// 0.199.
float PhysicsController::Sweep(Vector3f& position, const Vector3f& motion, uint32_t groups, PassHit& hit) const
{
    hit = PassHit();
    const float length = Magnitude(motion);
    if (length < 1e-7f)
        return 0.0f;
    const Vector3f direction = motion / length;
    // height spans only the cap centres, so the capsule stands height + 2 * radius tall. Sweeping
    // with skinWidth added to the radius keeps the actor's own capsule that far from obstacles.
    const Vector3f half = kUp * (m_Description.height * 0.5f);
    PhysicsSweepHit hits[kMaxSweepHits];
    const int count = m_Scene.LinearCapsuleSweep(position - half, position + half, m_Description.radius + m_Description.skinWidth, motion,
                                                 kPhysicsQueryStatics | kPhysicsQueryDynamics | kPhysicsQueryAllHits, groups, kMaxSweepHits, hits,
                                                 m_Actor);
    // The first shape in the way: one the capsule moves into, not away from or along.
    for (int i = 0; i < count; ++i)
    {
        // A normal square to the motion or pointing along it is no obstacle, so a capsule resting
        // against a shape can slide along it or leave it.
        if (hits[i].hitShape->GetActor().ReadActorFlag(kPhysicsActorDisableCollision) || Dot(hits[i].normal, direction) > -1e-4f)
            continue;
        hit.hit = true;
        hit.sweep = hits[i];
        const float moved = std::max(0.0f, hits[i].t * length - kContactGap);
        position += direction * moved;
        return moved;
    }
    position += motion;
    return length;
}

void PhysicsController::Touch(const PassHit& hit, const Vector3f& motion, std::vector<PhysicsControllerShapeHit>& hits) const
{
    PhysicsShape* shape = hit.sweep.hitShape;
    // Only the first contact with a shape is kept, so one met in several passes is reported once
    // per move.
    for (const PhysicsControllerShapeHit& seen : hits)
        if (seen.shape == shape)
            return;
    PhysicsControllerShapeHit record;
    record.controller = const_cast<PhysicsController*>(this);
    record.shape = shape;
    record.worldPos = ToExtended(hit.sweep.point);
    record.worldNormal = hit.sweep.normal;
    record.length = Magnitude(motion);
    record.dir = record.length > 0.0f ? motion / record.length : Vector3f(0.0f, 0.0f, 0.0f);
    hits.push_back(record);
}

uint32_t PhysicsController::MoveFrom(const Vector3f& start, const Vector3f& displacement, uint32_t groups, float stepOffset, Vector3f& end,
                                     std::vector<PhysicsControllerShapeHit>& hits, bool& steppedOntoSteepSlope) const
{
    uint32_t flags = 0;
    steppedOntoSteepSlope = false;
    Vector3f position = start;
    const float vertical = Dot(displacement, kUp);
    const Vector3f sideways = displacement - kUp * vertical;
    const float step = SqrMagnitude(sideways) > 1e-12f ? stepOffset : 0.0f;

    // Up: the upward part of the move and the step; a ceiling shortens the step first.
    const float rise = std::max(vertical, 0.0f);
    PassHit hit;
    const Vector3f upMotion = kUp * (rise + step);
    const float risen = Sweep(position, upMotion, groups, hit);
    if (hit.hit)
    {
        Touch(hit, upMotion, hits);
        if (rise > 0.0f)
            flags |= kPhysicsControllerCollisionUp;
    }
    // With rise 0.1 and step 0.3, a ceiling that stops the climb at 0.25 leaves 0.15 of step to
    // undo later; one that stops it at 0.05 leaves 0.
    const float stepUsed = std::clamp(risen - rise, 0.0f, step);

    // Sideways, sliding: up walkable slopes, along walls and steeper slopes.
    Vector3f remaining = sideways;
    for (int slide = 0; slide < kMaxSlides && SqrMagnitude(remaining) > 1e-12f; ++slide)
    {
        const float wanted = Magnitude(remaining);
        const float moved = Sweep(position, remaining, groups, hit);
        if (!hit.hit)
            break;
        Touch(hit, remaining, hits);
        const Vector3f normal = hit.sweep.normal;
        // The unspent share of the motion: 1.0 wanted and 0.6 moved leaves 0.4 of it. On walkable
        // ground, dropping the part that points into the surface turns the rest to follow the
        // slope.
        Vector3f left = remaining * (1.0f - moved / wanted);
        if (IsWalkable(normal))
            left -= normal * Dot(left, normal);
        else
        {
            flags |= kPhysicsControllerCollisionSides;
            // A steep surface is treated as a vertical wall: the slide uses the horizontal part of
            // the normal and loses any vertical motion, so the slope can't lift the capsule. A
            // normal with almost no horizontal part gives no wall to slide along.
            Vector3f flat = normal - kUp * normal.y;
            const float flatLength = Magnitude(flat);
            if (flatLength < 1e-4f)
                break;
            flat /= flatLength;
            left -= flat * Dot(left, flat);
            left -= kUp * Dot(left, kUp);
        }
        remaining = left;
    }

    // Down: the step back and the downward part of the move.
    const float fall = std::max(-vertical, 0.0f);
    // Taking back stepUsed, not the full step, keeps a step cut short by a ceiling from pushing
    // the capsule down. With neither step nor fall the sweep is empty and the Down flag stays
    // clear, even on the ground.
    const Vector3f downMotion = kUp * -(stepUsed + fall);
    Sweep(position, downMotion, groups, hit);
    if (hit.hit)
    {
        Touch(hit, downMotion, hits);
        flags |= kPhysicsControllerCollisionDown;
        // The height test leaves out a capsule that merely came back down to its old level on a
        // steep surface.
        steppedOntoSteepSlope = stepUsed > 0.0f && !IsWalkable(hit.sweep.normal) && position.y > start.y + rise + 1e-4f;
    }
    end = position;
    return flags;
}

uint32_t PhysicsController::Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance, float)
{
    if (!IsFinite(displacement) || Magnitude(displacement) < minDistance)
        return 0;
    const Vector3f start = ToFloat(m_Position);
    std::vector<PhysicsControllerShapeHit> hits;
    Vector3f end;
    bool steep = false;
    uint32_t flags = MoveFrom(start, displacement, activeGroups, m_Description.stepOffset, end, hits, steep);
    // Climbing mode 1 refuses a step that ends on a steep slope: the whole move is repeated from
    // start without a step, and the dropped try's touches are cleared so they go unreported.
    if (steep && m_Description.climbingMode == 1)
    {
        hits.clear();
        flags = MoveFrom(start, displacement, activeGroups, 0.0f, end, hits, steep);
    }
    // Stored before the callbacks run, so they find the controller at its final position.
    m_Position = ToExtended(end);
    PlaceActor(false);
    PhysicsControllerHitReport* report = m_Description.callback;
    if (report == nullptr)
        return flags;
    for (const PhysicsControllerShapeHit& hit : hits)
    {
        if (PhysicsController* other = ControllerOfActor(hit.shape->GetActor()))
            report->OnControllerHit(*this, *other);
        else
            report->OnShapeHit(hit);
    }
    return flags;
}
