/*
 * Keeps a Bullet collision shape in step with a shape description and answers ray, sphere, bounds,
 * volume and inertia questions from that description. The setters write the description first,
 * then either rebuild the collision shape together with the actor's body, or refresh just the
 * material index, object flags, filter word or pose that changed. The queries here do not use the
 * collision shape: they bring the ray or sphere into the shape's own space through the actor's
 * pose, then run a closed-form test or hand over to the convex, triangle or height-field mesh. The
 * collision shape carries a pointer back to its PhysicsShape and a material index, so both must be
 * set again whenever it is replaced.
 */
#include "External/Physics/PhysicsShape.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsConvexMesh.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsSweptCapsule.h"
#include "External/Physics/PhysicsWheel.h"
#include "External/Physics/PhysicsHeightField.h"
#include "External/Physics/PhysicsTriangleMesh.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;
// A convex hull's collision margin: the contact threshold (the SDK's skin width).
constexpr float kHullMargin = 0.01f;

// The caller owns the result and deletes it. Box is the one type that leaves the switch, to be
// built at the end.
btCollisionShape* MakeCollisionShape(const PhysicsShapeDescription& description)
{
    switch (description.type)
    {
    case kPhysicsShapeSphere:
        return new btSphereShape(description.radius);
    case kPhysicsShapeCapsule:
        if ((description.capsuleFlags & kPhysicsCapsuleSwept) != 0)
            return PhysicsSweptCapsule::MakeShape(description.radius, description.height);
        // The height is the distance between the cap centres, not the full length: radius 0.5 and
        // height 2 make a capsule 3 long. RayCapsule, the bounds and the volume rely on the same
        // meaning.
        return new btCapsuleShape(description.radius, description.height);
    case kPhysicsShapeWheel:
        return new btSphereShape(description.wheel.radius);
    case kPhysicsShapeConvex:
    {
        const std::vector<Vector3f>& points = description.convexMesh->GetVertices();
        // Bullet reads the points as floats with a stride of one Vector3f and copies them into the
        // hull. Taking the address of the first point needs a list that is not empty.
        auto* hull = new btConvexHullShape(&points[0].x, int(points.size()), sizeof(Vector3f));
        hull->setMargin(kHullMargin);
        return hull;
    }
    case kPhysicsShapeMesh:
        // Each shape wraps the mesh's shared tree, so it can carry its own user pointer.
        return new btScaledBvhTriangleMeshShape(description.triangleMesh->GetBulletShape(), btVector3(1.0f, 1.0f, 1.0f));
    case kPhysicsShapeHeightField:
        return description.heightField->MakeBulletShape(description.heightScale, description.rowScale, description.columnScale);
    case kPhysicsShapeBox:
        break;
    }
    return new btBoxShape(ToBullet(description.dimensions));
}

// Ray against a sphere at the origin: the entering distance, or false.
bool RaySphere(const Vector3f& origin, const Vector3f& direction, float radius, float& t)
{
    // The direction must have unit length, since the quadratic's leading coefficient is taken as
    // 1. From (0, 0, -5) along +Z against radius 1: b = -5, c = 24, the discriminant is 1 and t =
    // 4.
    const float b = Dot(origin, direction);
    const float c = SqrMagnitude(origin) - radius * radius;
    // A start inside or on the sphere counts as a hit at distance 0; callers give it a normal of
    // their own.
    if (c <= 0.0f)
    {
        t = 0.0f;
        return true;
    }
    // From outside, a positive b means the ray is heading away, so both roots would lie behind it.
    if (b > 0.0f)
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    t = -b - std::sqrt(discriminant);
    return true;
}

// Ray against a capsule along Y (cap centres at +-halfHeight): distance and local normal.
bool RayCapsule(const Vector3f& origin, const Vector3f& direction, float radius, float halfHeight, float& t, Vector3f& normal)
{
    const Vector3f top(0.0f, halfHeight, 0.0f);
    // The nearest point of the capsule's axis segment decides whether the ray starts inside. There
    // is no entry face then, so the normal simply opposes the ray.
    const float clampedY = std::clamp(origin.y, -halfHeight, halfHeight);
    if (SqrMagnitude(origin - Vector3f(0.0f, clampedY, 0.0f)) <= radius * radius)
    {
        t = 0.0f;
        normal = -direction;
        return true;
    }
    bool found = false;
    float best = 0.0f;
    // The side: the infinite cylinder, kept where |y| <= halfHeight.
    const float a = direction.x * direction.x + direction.z * direction.z;
    // A ray running almost along Y has no usable crossing with the side and would divide by nearly
    // zero; the caps alone decide it.
    if (a > 1e-12f)
    {
        const float b = origin.x * direction.x + origin.z * direction.z;
        const float c = origin.x * origin.x + origin.z * origin.z - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            // Just the entering root is tried. A ray starting within the infinite cylinder but
            // beyond an end gets a negative value here, and can then only enter through a cap.
            const float side = (-b - std::sqrt(discriminant)) / a;
            const float y = origin.y + direction.y * side;
            if (side >= 0.0f && std::fabs(y) <= halfHeight)
            {
                found = true;
                best = side;
                const Vector3f p = origin + direction * side;
                // The hit lies exactly one radius from the axis, so dividing by the radius gives
                // unit length without a square root.
                normal = Vector3f(p.x, 0.0f, p.z) / radius;
            }
        }
    }
    for (float sign : {1.0f, -1.0f})
    {
        float cap;
        const Vector3f centre = top * sign;
        if (RaySphere(origin - centre, direction, radius, cap) && (!found || cap < best))
        {
            const Vector3f p = origin + direction * cap;
            // Only the half of each sphere beyond the cylinder's end is surface; the inner half is
            // buried in the side. At zero half height both spheres coincide and the capsule is a
            // plain sphere.
            if ((p.y - centre.y) * sign >= 0.0f || halfHeight == 0.0f)
            {
                found = true;
                best = cap;
                normal = (p - centre) / radius;
            }
        }
    }
    t = best;
    return found;
}

// Ray against a box of half extents e at the origin (slabs; a zero extent is a flat face).
bool RayBox(const Vector3f& origin, const Vector3f& direction, const Vector3f& e, float& t, Vector3f& normal)
{
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // slabs. From (-3, 0, 0) along +X with half extents of 1, the X slab gives 2 and 4, so the hit
    // is at 2 with normal (-1, 0, 0).
    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = (&origin.x)[axis], d = (&direction.x)[axis], extent = (&e.x)[axis];
        // Parallel to this pair of faces the ray never crosses them, so it either stays between
        // them throughout or misses; dividing by d would give infinities or NaN.
        if (std::fabs(d) < 1e-20f)
        {
            if (o < -extent || o > extent)
                return false;
            continue;
        }
        // Entering through the face the ray comes from (also for a flat slab, where t0 == t1).
        float t0 = (-extent - o) / d, t1 = (extent - o) / d;
        float sign = -1.0f;
        if (d < 0.0f)
        {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The strict comparison keeps the lower axis when a ray meets an edge or corner, so one
        // face alone supplies the normal.
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    // The whole crossing lies behind the origin.
    if (leave < 0.0f)
        return false;
    normal = Vector3f(0.0f, 0.0f, 0.0f);
    // A negative entry means the ray starts inside the box. No entry axis at all means that the
    // direction was practically zero on all three axes and the origin lies within the box.
    if (enter < 0.0f || enterAxis < 0)
    {
        t = 0.0f;
        normal = -direction;
        return true;
    }
    t = enter;
    (&normal.x)[enterAxis] = enterSign;
    return true;
}
} // namespace

// The collision shape is built from the member copy of the description, and must exist before its
// user pointer and material index can be set.
PhysicsShape::PhysicsShape(PhysicsActor& actor, const PhysicsShapeDescription& description) : m_Actor(actor), m_Description(description)
{
    m_CollisionShape = MakeCollisionShape(m_Description);
    m_CollisionShape->setUserPointer(this);
    PublishContactMaterial();
    if (IsWheel())
        m_Wheel = std::make_unique<PhysicsWheel>(*this, m_Description.wheel);
}

PhysicsShape::~PhysicsShape()
{
    // Member destructors run after this body, so without the explicit reset the wheel, which was
    // built on this shape, would outlive the collision shape.
    m_Wheel.reset();
    delete m_CollisionShape;
}

void PhysicsShape::RebuildCollisionShape()
{
    // The old shape goes once the actor's body (which may collide through it directly) and
    // objects hold the new one.
    btCollisionShape* const old = m_CollisionShape;
    m_CollisionShape = MakeCollisionShape(m_Description);
    // The back pointer and the material index live on the Bullet object, so the replacement starts
    // without them. Both are set before the body is rebuilt around it.
    m_CollisionShape->setUserPointer(this);
    PublishContactMaterial();
    m_Actor.RebuildBody();
    delete old;
}

void PhysicsShape::SetFlag(uint32_t flag, bool value)
{
    const bool wasTrigger = IsTrigger();
    m_Description.flags = value ? (m_Description.flags | flag) : (m_Description.flags & ~flag);
    // Flags other than the trigger state change nothing but the description, so no Bullet object
    // has to be touched.
    if (wasTrigger == IsTrigger())
        return;
    // On a dynamic actor a solid shape belongs to the body while a trigger has a collision object
    // of its own, so switching between them changes what the body is made of. A static actor's
    // shape keeps its object and merely gains or loses the contact response.
    if (m_Actor.IsDynamic())
        m_Actor.RebuildBody();
    else if (m_OwnObject != nullptr)
    {
        const int flags = m_OwnObject->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        m_OwnObject->setCollisionFlags(IsTrigger() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
        // The filter word is a copy of what collision filtering needs from the actor and its
        // shapes, so it is written again after the change.
        m_Actor.GetScene().UpdateFilterWord(*m_OwnObject);
    }
}

void PhysicsShape::SetGroup(uint16_t group)
{
    m_Description.group = group;
    // A body's solid shape is in the body's word.
    m_Actor.UpdateFilterWords();
    // This must follow the filter word update: the broadphase may filter pairs as soon as the
    // bounds are refreshed, and would otherwise still use the old group.
    if (m_OwnObject != nullptr)
        m_Actor.GetScene().UpdateObjectBounds(*m_OwnObject);
}

void PhysicsShape::SetLocalPose(const PhysicsPose& pose)
{
    m_Description.localPose = pose;
    // A child index of 0 or more marks a shape that is part of the actor's body, where a new pose
    // needs a rebuild. Otherwise it is enough to move the actor's separate objects.
    if (m_ChildIndex >= 0)
        m_Actor.RebuildBody();
    else
        m_Actor.SyncOwnObjects();
}

PhysicsPose PhysicsShape::GetGlobalPose() const { return m_Actor.GetGlobalPose() * m_Description.localPose; }

// Moves the shape relative to its actor, which stays where it is. With an unrotated actor at x =
// 10, asking for x = 12 stores a local x of 2, and GetGlobalPose then gives 12 again.
void PhysicsShape::SetGlobalPose(const PhysicsPose& pose) { SetLocalPose(InversePose(m_Actor.GetGlobalPose()) * pose); }

// Takes half extents: (1, 2, 3) makes a box of 2 x 4 x 6. As with the radius and height setters,
// each call rebuilds the actor's body, so changing several sizes costs several rebuilds.
void PhysicsShape::SetDimensions(const Vector3f& halfExtents)
{
    m_Description.dimensions = halfExtents;
    RebuildCollisionShape();
}

void PhysicsShape::SetRadius(float radius)
{
    m_Description.radius = radius;
    RebuildCollisionShape();
}

void PhysicsShape::SetHeight(float height)
{
    m_Description.height = height;
    RebuildCollisionShape();
}

void PhysicsShape::SetMaterial(uint16_t index)
{
    m_Description.materialIndex = index;
    // Publishing the index on the existing collision shape is enough; no rebuild is needed.
    PublishContactMaterial();
}

void PhysicsShape::PublishContactMaterial()
{
    // A height field has materials per cell, so no single index can stand for it; -1 tells readers
    // of the collision shape to look further.
    m_CollisionShape->setUserIndex(m_Description.type != kPhysicsShapeHeightField ? int(m_Description.materialIndex) : -1);
}

int PhysicsShape::ContactMaterialOfCollisionShape(const btCollisionShape& shape) { return shape.getUserIndex(); }

uint16_t PhysicsShape::GetContactMaterial() const
{
    if (m_Description.type != kPhysicsShapeHeightField)
        return m_Description.materialIndex;
    // The first cell stands for the whole field. Its material fills the bits below the high bits:
    // high bits of 2 and a cell material of 5 give 2 * 128 + 5 = 261.
    return uint16_t(m_Description.materialIndexHighBits << 7 | m_Description.heightField->GetMaterial(0, 0, 0));
}

PhysicsBounds PhysicsShape::GetWorldBounds() const
{
    const PhysicsPose pose = GetGlobalPose();
    Vector3f extents;
    Vector3f centre = pose.position;
    switch (m_Description.type)
    {
    case kPhysicsShapeSphere:
        extents = Vector3f(m_Description.radius, m_Description.radius, m_Description.radius);
        break;
    case kPhysicsShapeCapsule:
    {
        // The box around a capsule is that of its axis segment grown by the radius. With height 2
        // and radius 0.5, lying along X, the extents are (1.5, 0.5, 0.5).
        const Vector3f axis = RotateVectorByQuat(pose.rotation, Vector3f(0.0f, m_Description.height * 0.5f, 0.0f));
        const float r = m_Description.radius;
        extents = Abs(axis) + Vector3f(r, r, r);
        break;
    }
    case kPhysicsShapeConvex:
        return TransformBounds(m_Description.convexMesh->GetBounds(), pose);
    case kPhysicsShapeMesh:
        return TransformBounds(m_Description.triangleMesh->GetBounds(), pose);
    case kPhysicsShapeHeightField:
        return TransformBounds(m_Description.heightField->GetBounds(m_Description.heightScale, m_Description.rowScale, m_Description.columnScale), pose);
    case kPhysicsShapeBox:
    default:
    {
        const Vector3f e = m_Description.dimensions;
        // Each rotated half axis adds its absolute reach along the world axes, which gives the
        // tightest aligned box. A cube with half extents of 1 turned 45 degrees about Y reaches
        // about 1.414 in X and Z, and 1 in Y.
        const Vector3f x = Abs(RotateVectorByQuat(pose.rotation, Vector3f(e.x, 0.0f, 0.0f)));
        const Vector3f y = Abs(RotateVectorByQuat(pose.rotation, Vector3f(0.0f, e.y, 0.0f)));
        const Vector3f z = Abs(RotateVectorByQuat(pose.rotation, Vector3f(0.0f, 0.0f, e.z)));
        extents = x + y + z;
        break;
    }
    }
    PhysicsBounds bounds;
    bounds.min = centre - extents;
    bounds.max = centre + extents;
    return bounds;
}

// The direction must be of unit length, as the closed-form tests and the distances assume. The hit
// is written only when the answer is true, so a caller may keep an earlier result in it across
// misses.
bool PhysicsShape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const
{
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDistance > 0.0f) || IsWheel())
        return false;
    const PhysicsPose pose = GetGlobalPose();
    // For a unit quaternion the conjugate is the inverse. Rotating and translating keep lengths,
    // so a distance found in local space holds in the world too.
    const Quaternionf inverse = Conjugate(pose.rotation);
    const Vector3f localOrigin = RotateVectorByQuat(inverse, origin - pose.position);
    const Vector3f localDirection = RotateVectorByQuat(inverse, direction);
    float t = 0.0f;
    Vector3f normal;
    bool found = false;
    switch (m_Description.type)
    {
    case kPhysicsShapeSphere:
        found = RaySphere(localOrigin, localDirection, m_Description.radius, t);
        if (found)
            normal = t == 0.0f ? -localDirection : (localOrigin + localDirection * t) / m_Description.radius;
        break;
    case kPhysicsShapeCapsule:
        found = RayCapsule(localOrigin, localDirection, m_Description.radius, m_Description.height * 0.5f, t, normal);
        break;
    case kPhysicsShapeBox:
        found = RayBox(localOrigin, localDirection, m_Description.dimensions, t, normal);
        break;
    case kPhysicsShapeConvex:
    case kPhysicsShapeMesh:
    case kPhysicsShapeHeightField:
    {
        PhysicsRaycastHit local;
        if (m_Description.type == kPhysicsShapeConvex)
            found = m_Description.convexMesh->Raycast(localOrigin, localDirection, maxDistance, local);
        else if (m_Description.type == kPhysicsShapeMesh)
            found = m_Description.triangleMesh->Raycast(localOrigin, localDirection, maxDistance, local);
        else
            found = m_Description.heightField->Raycast(localOrigin, localDirection, maxDistance, m_Description.heightScale, m_Description.rowScale,
                                                       m_Description.columnScale, local);
        if (!found)
            return false;
        // Distance, face and barycentric values carry over unchanged. The mesh answered in the
        // shape's space, so its normal still has to be rotated, and the impact is worked out again
        // along the world ray.
        hit = local;
        hit.shape = const_cast<PhysicsShape*>(this);
        hit.worldImpact = origin + direction * local.distance;
        hit.worldNormal = RotateVectorByQuat(pose.rotation, local.worldNormal);
        return true;
    }
    case kPhysicsShapeWheel: // not solid: rays pass through it
        return false;
    }
    // The closed-form tests know nothing of the maximum distance, so it is applied here; the mesh
    // types were given it directly. A hit exactly at the limit counts.
    if (!found || t > maxDistance)
        return false;
    hit.shape = const_cast<PhysicsShape*>(this);
    hit.distance = t;
    hit.worldImpact = origin + direction * t;
    hit.worldNormal = RotateVectorByQuat(pose.rotation, normal);
    hit.faceID = 0;
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}

bool PhysicsShape::CheckOverlapSphere(const Vector3f& centre, float radius) const
{
    const PhysicsPose pose = GetGlobalPose();
    const Vector3f local = RotateVectorByQuat(Conjugate(pose.rotation), centre - pose.position);
    switch (m_Description.type)
    {
    case kPhysicsShapeSphere:
    {
        // Comparing squares avoids a root; exact touching counts as overlap here, as it does for
        // the capsule and box.
        const float reach = radius + m_Description.radius;
        return SqrMagnitude(local) <= reach * reach;
    }
    case kPhysicsShapeCapsule:
    {
        const float h = m_Description.height * 0.5f;
        const Vector3f nearest(0.0f, std::clamp(local.y, -h, h), 0.0f);
        const float reach = radius + m_Description.radius;
        return SqrMagnitude(local - nearest) <= reach * reach;
    }
    case kPhysicsShapeBox:
    {
        const Vector3f e = m_Description.dimensions;
        // Clamping gives the box point nearest the centre, or the centre itself when it is inside,
        // which always overlaps. With half extents of 1, a centre at (3, 0, 0) and radius 2, the
        // nearest point is (1, 0, 0) and 4 <= 4 is a hit.
        const Vector3f nearest(std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y), std::clamp(local.z, -e.z, e.z));
        return SqrMagnitude(local - nearest) <= radius * radius;
    }
    case kPhysicsShapeConvex:
        return m_Description.convexMesh->OverlapsSphere(local, radius);
    case kPhysicsShapeMesh:
        return m_Description.triangleMesh->OverlapsSphere(local, radius);
    case kPhysicsShapeHeightField:
        return m_Description.heightField->OverlapsSphere(local, radius, m_Description.heightScale, m_Description.rowScale, m_Description.columnScale);
    case kPhysicsShapeWheel:
        return false;
    }
    return false;
}

float PhysicsShape::GetVolume() const
{
    const float r = m_Description.radius;
    switch (m_Description.type)
    {
    case kPhysicsShapeWheel:
        return 0.0f;
    case kPhysicsShapeSphere:
        return 4.0f / 3.0f * kPi * r * r * r;
    case kPhysicsShapeCapsule:
        // A cylinder between the cap centres plus the two caps, which together make one full
        // sphere.
        return kPi * r * r * m_Description.height + 4.0f / 3.0f * kPi * r * r * r;
    case kPhysicsShapeConvex:
        return m_Description.convexMesh->GetMassInfo().volume;
    case kPhysicsShapeMesh:
        return m_Description.triangleMesh->GetMassInfo().volume;
    case kPhysicsShapeHeightField:
        return 0.0f;
    case kPhysicsShapeBox:
        break;
    }
    const Vector3f e = m_Description.dimensions;
    // The factor 8 comes from doubling each of the three half extents.
    return 8.0f * e.x * e.y * e.z;
}

// Given in the shape's own space, before the local pose. Spheres, capsules and boxes are symmetric
// about their origin, so theirs is zero.
Vector3f PhysicsShape::GetMassCentre() const
{
    switch (m_Description.type)
    {
    case kPhysicsShapeConvex:
        return m_Description.convexMesh->GetMassInfo().centre;
    case kPhysicsShapeMesh:
        return m_Description.triangleMesh->GetMassInfo().centre;
    default:
        return Vector3f(0.0f, 0.0f, 0.0f);
    }
}

// For the sphere, capsule and box this is the tensor of a body of mass 1 about its centre, along
// the shape's own axes; multiply by the mass to get the real one.
void PhysicsShape::GetUnitInertia(float tensor[3][3]) const
{
    if (m_Description.type == kPhysicsShapeConvex || m_Description.type == kPhysicsShapeMesh)
    {
        const PhysicsMassInfo& info = m_Description.type == kPhysicsShapeConvex ? m_Description.convexMesh->GetMassInfo()
                                                                                : m_Description.triangleMesh->GetMassInfo();
        std::copy(&info.inertia[0][0], &info.inertia[0][0] + 9, &tensor[0][0]);
        return;
    }
    const float r = m_Description.radius;
    Vector3f diagonal;
    switch (m_Description.type)
    {
    case kPhysicsShapeSphere:
    {
        const float i = 0.4f * r * r;
        diagonal = Vector3f(i, i, i);
        break;
    }
    case kPhysicsShapeCapsule:
    {
        // As the cylinder of the whole length: close enough for stacking and rolling.
        const float length = m_Description.height + 2.0f * r;
        // For radius 0.5 and height 1 the length is 2, giving about 0.396 across the axis and
        // 0.125 around it.
        const float side = (3.0f * r * r + length * length) / 12.0f;
        diagonal = Vector3f(side, 0.5f * r * r, side);
        break;
    }
    default:
    {
        // The formula needs full side lengths. Half extents (0.5, 1, 1.5) become sides 1, 2 and 3,
        // so the X entry is (4 + 9) / 12, about 1.083.
        const Vector3f s = m_Description.dimensions * 2.0f;
        diagonal = Vector3f(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) / 12.0f;
        break;
    }
    }
    // The shape's axes are its principal axes here, so everything off the diagonal is zero. It is
    // written out because the caller's array may hold anything.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            tensor[j][k] = j == k ? (&diagonal.x)[j] : 0.0f;
}
