/*
 * Runs ray, capsule-sweep and sphere or capsule overlap queries against the main physics scene,
 * and converts the engine's hits into RaycastHit records or Collider pointers. Each query fetches
 * the scene anew and answers false or an empty list when there is none. The queries that return
 * lists hand out references to storage kept between calls, so the next call of the same query
 * overwrites the result and a caller must copy what it wants to keep. Texture coordinates are not
 * part of a hit; they are worked out separately from the collider, face, point and barycentric
 * values.
 */
#include "Runtime/Dynamics/PhysicsQueries.h"

#include "External/Physics/PhysicsHeightField.h"

#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"

#include <cmath>

namespace
{
// Size of the stack array in CapsuleCastAll and the hit limit passed to its sweep.
constexpr int kMaxSweepHits = 128;

// Replaces positive infinity only; finite and negative lengths pass through unchanged.
float RayReach(float distance) { return std::isinf(distance) && distance > 0.0f ? kPhysicsLargestDistance : distance; }
// The sweep multiplies this into the direction, so infinity must go first: direction (0, 0, 1)
// times infinity would have NaN in x and y.
float SweepReach(float distance) { return std::isinf(distance) && distance > 0.0f ? kInfiniteSweepDistance : distance; }

std::vector<RaycastHit>& RaycastAllList()
{
    static std::vector<RaycastHit> hits;
    return hits;
}

// Kept apart from the ray list so that a capsule cast leaves an earlier RaycastAll result intact.
std::vector<RaycastHit>& CapsuleCastAllList()
{
    static std::vector<RaycastHit> hits;
    return hits;
}
} // namespace

void ConvertRaycastHit(const PhysicsRaycastHit& hit, RaycastHit& out)
{
    out.point = hit.worldImpact;
    out.normal = hit.worldNormal;
    out.faceID = hit.faceID;
    out.distance = hit.distance;
    out.barycentricCoordinate = Vector2f(hit.u, hit.v);
    // The cast is unchecked: a shape's user data must be a Collider pointer or null. Callers must
    // expect a null collider.
    out.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->GetUserData()) : nullptr;
}

void ConvertSweepHit(const PhysicsSweepHit& hit, float sweptLength, RaycastHit& out)
{
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = hit.faceID;
    out.distance = hit.t * sweptLength;
    // With zero weights, a texture coordinate computed from a sweep hit on a mesh is that of the
    // triangle's first corner.
    out.barycentricCoordinate = Vector2f(0.0f, 0.0f);
    out.collider = hit.hitShape != nullptr ? static_cast<Collider*>(hit.hitShape->GetUserData()) : nullptr;
}

// Answers (0, 0) whenever no coordinate can be found, which a caller can't tell from a real (0,
// 0).
Vector2f RaycastHit::CalculateRaycastTexCoord(Collider* collider, const Vector2f& barycentric, const Vector3f& point, uint32_t face,
                                              bool secondChannel)
{
    // Mesh colliders carry texture coordinates; a terrain's are the point over its size, relative to
    // its position (the first UV of its patch meshes).
    const Vector2f none(0.0f, 0.0f);
    if (collider == nullptr)
        return none;
    if (collider->IsDerivedFrom(kClassTerrainCollider))
    {
        const PhysicsShape* shape = collider->GetShape();
        const PhysicsHeightField* field = shape != nullptr ? shape->GetHeightField() : nullptr;
        if (field == nullptr)
            return none;
        const PhysicsShapeDescription& description = shape->GetDescription();
        // Only the position is removed, not rotation, so the field is treated as aligned with the
        // world axes.
        const Vector3f local = point - shape->GetGlobalPose().position;
        // n rows span n - 1 cells: 513 rows at scale 2 are 1024 long, and a local x of 256 gives
        // 0.25. A single row gives size 0, hence the test before dividing.
        const float sizeX = description.rowScale * float(field->GetRows() - 1);
        const float sizeZ = description.columnScale * float(field->GetColumns() - 1);
        return Vector2f(sizeX != 0.0f ? local.x / sizeX : 0.0f, sizeZ != 0.0f ? local.z / sizeZ : 0.0f);
    }
    if (!collider->IsDerivedFrom(kClassMeshCollider))
        return none;
    Mesh* mesh = static_cast<MeshCollider*>(collider)->GetSharedMesh();
    int corners[3];
    if (mesh == nullptr || !MeshGetTriangle(*mesh, face, corners))
        return none;
    StridedChannelIterator<Vector2f> uv = GetVector2ChannelIterator(mesh->m_VertexData, kShaderChannelTexCoord1);
    // Falls back to the first channel when the mesh has no second one.
    if (!secondChannel || uv.IsNull())
        uv = GetVector2ChannelIterator(mesh->m_VertexData, kShaderChannelTexCoord0);
    const uint32_t vertexCount = MeshGetVertexCount(*mesh);
    // The unsigned casts also reject negative corner indices, which become huge values.
    if (uv.IsNull() || uint32_t(corners[0]) >= vertexCount || uint32_t(corners[1]) >= vertexCount || uint32_t(corners[2]) >= vertexCount)
        return none;
    const float u = barycentric.x, v = barycentric.y;
    // u weighs the second corner, v the third, and the first takes the rest: u 0.25 and v 0.5
    // leave it 0.25.
    return uv[uint32_t(corners[0])] * (1.0f - u - v) + uv[uint32_t(corners[1])] * u + uv[uint32_t(corners[2])] * v;
}

// On a miss, hit keeps whatever the caller had in it.
bool RaycastClosest(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask)
{
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    PhysicsRaycastHit found;
    if (scene->RaycastClosestShape(ray.m_Origin, ray.m_Direction, layerMask, RayReach(maxDistance), found) == nullptr)
        return false;
    ConvertRaycastHit(found, hit);
    return true;
}

bool RaycastAny(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    const PhysicsScene* scene = GetPhysicsScene();
    return scene != nullptr && scene->RaycastAnyShape(ray.m_Origin, ray.m_Direction, layerMask, RayReach(maxDistance));
}

const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask)
{
    std::vector<RaycastHit>& hits = RaycastAllList();
    hits.clear();
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return hits;
    // Scratch list that keeps its capacity between calls to save allocations.
    thread_local std::vector<PhysicsRaycastHit> found;
    found.clear();
    scene->RaycastAllShapes(ray.m_Origin, ray.m_Direction, layerMask, RayReach(maxDistance), found);
    hits.resize(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        ConvertRaycastHit(found[i], hits[i]);
    return hits;
}

bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction, float maxDistance,
                 RaycastHit& hit, uint32_t layerMask)
{
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    const float reach = SweepReach(maxDistance);
    PhysicsSweepHit found;
    // A limit of one hit, without the all-hits flag; a count of 0 means a miss and leaves hit
    // untouched.
    if (scene->LinearCapsuleSweep(point1, point2, radius, direction * reach, kPhysicsQueryStatics | kPhysicsQueryDynamics, layerMask, 1,
                                  &found) == 0)
        return false;
    ConvertSweepHit(found, reach, hit);
    return true;
}

const std::vector<RaycastHit>& CapsuleCastAll(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                                              float maxDistance, uint32_t layerMask)
{
    std::vector<RaycastHit>& hits = CapsuleCastAllList();
    hits.clear();
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return hits;
    const float reach = SweepReach(maxDistance);
    PhysicsSweepHit found[kMaxSweepHits];
    const int n = scene->LinearCapsuleSweep(point1, point2, radius, direction * reach,
                                            kPhysicsQueryStatics | kPhysicsQueryDynamics | kPhysicsQueryAllHits, layerMask, kMaxSweepHits, found);
    // Only the first n entries of found were filled, so the list is sized to n before converting.
    hits.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        ConvertSweepHit(found[i], reach, hits[size_t(i)]);
    return hits;
}

const std::vector<Collider*>& OverlapSphere(const Vector3f& centre, float radius, uint32_t layerMask)
{
    // Stands in for the manager's list when there is no manager, so a valid reference can still be
    // returned.
    static std::vector<Collider*> none;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    std::vector<Collider*>& colliders = manager != nullptr ? manager->GetOverlapResults() : none;
    // Cleared before the scene test, so that a missing scene can't return the previous call's
    // colliders.
    colliders.clear();
    const PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return colliders;
    thread_local std::vector<PhysicsShape*> shapes;
    shapes.clear();
    scene->OverlapSphereShapes(centre, radius, layerMask, shapes);
    // Shapes without a collider are skipped, so the result can be shorter than the shape list.
    for (PhysicsShape* shape : shapes)
        if (auto* collider = static_cast<Collider*>(shape->GetUserData()))
            colliders.push_back(collider);
    return colliders;
}

bool CheckSphere(const Vector3f& centre, float radius, uint32_t layerMask)
{
    const PhysicsScene* scene = GetPhysicsScene();
    return scene != nullptr && scene->CheckOverlapSphere(centre, radius, layerMask);
}

// False means either no overlap or no scene.
bool CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, uint32_t layerMask)
{
    const PhysicsScene* scene = GetPhysicsScene();
    return scene != nullptr && scene->CheckOverlapCapsule(point1, point2, radius, layerMask);
}
