/*
 * Carries the scripts' physics calls to the engine: global settings, ray, capsule and overlap
 * queries, and the switches that make colliders or layers ignore each other. Settings and switches
 * go to the physics manager, which is looked up on each call and may be absent. Directional
 * queries first normalize the direction, then run the native query, then copy the hits into
 * managed records or arrays. References stored in managed memory go through Mono's write barrier,
 * which the collector relies on to notice them.
 */
#include "Runtime/ExportGenerated/PhysicsBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

#include <cmath>

namespace
{
// Null when there is no scripting manager, so callers must test the class before allocating with
// it.
MonoClass* RaycastHitClass()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetWellKnownClasses().raycastHit : nullptr;
}

// Without a physics manager the settings answer what a fresh manager would.
PhysicsManager* Manager() { return GetPhysicsManagerPtr(); }
} // namespace

// Copies field by field because the two records differ in their last member: the native one refers
// to a collider, the managed one to its wrapper. The destination may be an element of a managed
// array or a record supplied by the script call.
void WriteManagedRaycastHit(const RaycastHit& hit, ManagedRaycastHit* out)
{
    out->point = hit.point;
    out->normal = hit.normal;
    // The cast to a signed type suits the managed field; CalculateRaycastTexCoord casts the face
    // back to unsigned, so an ID of 0xFFFFFFFF shows as -1 to scripts and still returns as the
    // same bits.
    out->faceID = int32_t(hit.faceID);
    out->distance = hit.distance;
    out->barycentricCoordinate = hit.barycentricCoordinate;
    // A plain assignment would hide the new reference from a generational collector, which could
    // then miss the wrapper or leave a stale address here.
    mono_gc_wbarrier_generic_store(&out->collider, ObjectToManagedWrapper(hit.collider));
}

// Null means that the managed class could not be found; a query that hit nothing gives an array of
// length zero instead.
MonoArray* RaycastHitsToScriptArray(const std::vector<RaycastHit>& hits)
{
    MonoClass* klass = RaycastHitClass();
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, int(hits.size()));
    // The array holds the structs themselves and not references, so each element's address is
    // worked out from the record size: with 48-byte records, element 2 starts 96 bytes after
    // element 0.
    for (size_t i = 0; i < hits.size(); ++i)
        WriteManagedRaycastHit(hits[i], reinterpret_cast<ManagedRaycastHit*>(mono_array_addr_with_size(array, sizeof(ManagedRaycastHit), i)));
    return array;
}

// For example, (0, 3, 4) has length 5 and gives (0, 0.6, 0.8), while a zero vector gives false. On
// false, unit is left as it was, so callers must not read it.
bool NormalizeQueryDirection(const Vector3f& direction, Vector3f& unit)
{
    const float length = Magnitude(direction);
    // Written as a negated greater-than so that a NaN length is refused too; a test for length <=
    // 1e-5 would let it through to the division.
    if (!(length > 1e-5f))
        return false;
    unit = direction / length;
    return true;
}

// The fallback numbers in this and the following getters repeat the manager's defaults, so a
// default changed there has to be changed here as well.
void Physics_INTERNAL_get_gravity(Vector3f* value)
{
    *value = Manager() != nullptr ? Manager()->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void Physics_INTERNAL_set_gravity(const Vector3f* value)
{
    // Without a manager the new value is dropped and not remembered: setting gravity to zero and
    // reading it back then still gives (0, -9.81, 0).
    if (PhysicsManager* manager = Manager())
        manager->SetGravity(*value);
}

float Physics_get_minPenetrationForPenalty() { return Manager() != nullptr ? Manager()->GetMinPenetrationForPenalty() : 1.0f; }

void Physics_set_minPenetrationForPenalty(float value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetMinPenetrationForPenalty(value);
}

float Physics_get_bounceThreshold() { return Manager() != nullptr ? Manager()->GetBounceThreshold() : 2.0f; }

void Physics_set_bounceThreshold(float value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetBounceThreshold(value);
}

float Physics_get_sleepVelocity() { return Manager() != nullptr ? Manager()->GetSleepVelocity() : 0.15f; }

void Physics_set_sleepVelocity(float value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetSleepVelocity(value);
}

float Physics_get_sleepAngularVelocity() { return Manager() != nullptr ? Manager()->GetSleepAngularVelocity() : 0.14f; }

void Physics_set_sleepAngularVelocity(float value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetSleepAngularVelocity(value);
}

float Physics_get_maxAngularVelocity() { return Manager() != nullptr ? Manager()->GetMaxAngularVelocity() : 7.0f; }

void Physics_set_maxAngularVelocity(float value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetMaxAngularVelocity(value);
}

int Physics_get_solverIterationCount() { return Manager() != nullptr ? Manager()->GetSolverIterationCount() : 6; }

void Physics_set_solverIterationCount(int value)
{
    if (PhysicsManager* manager = Manager())
        manager->SetSolverIterationCount(value);
}

// Not backed by the manager: the setter discards its argument and the getter answers a constant,
// so writing 5 and reading back gives 0.
float Physics_get_penetrationPenaltyForce() { return 0.0f; }

void Physics_set_penetrationPenaltyForce(float) {}

// Finds the closest hit along a direction of any usable length. Because the direction is made a
// unit vector first, distance counts in world units: a direction of (0, 0, 10) with distance 5
// reaches 5 units, not 50.
ManagedBoolean Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ManagedRaycastHit* hit, float distance,
                                                      int layerMask)
{
    // Cleared before the first return, so a miss leaves a null collider and not one from an
    // earlier query. The other fields keep their old contents on a miss and mean something just
    // when the result is true.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Vector3f unit;
    if (!NormalizeQueryDirection(*direction, unit))
        return false;
    RaycastHit found;
    // The mask is reinterpreted as unsigned, so a script's -1 becomes 0xFFFFFFFF, with the bit of
    // each of the 32 layers set.
    if (!RaycastClosest(Ray(*origin, unit), distance, found, uint32_t(layerMask)))
        return false;
    WriteManagedRaycastHit(found, hit);
    return true;
}

// Turns a screen position into a ray through the camera and then relies on Internal_Raycast for
// the cast and for filling hit.
ManagedBoolean Physics_INTERNAL_CALL_RaycastScreenPoint(MonoObject* cameraWrapper, const Vector3f* position, float rayLength, int layerMask,
                                                        ManagedRaycastHit* hit)
{
    Camera* camera = RequireNativeObject<Camera>(cameraWrapper);
    Ray ray;
    // The test for null comes first and short-circuits, so the camera is used just when it exists;
    // a point for which the camera gives no ray ends the query as a miss.
    if (camera == nullptr || !camera->ScreenPointToRayInsideViewport(*position, ray))
        return false;
    // A length of zero or less means the depth of the camera's view: with near at 0.3 and far at
    // 1000 the ray is 999.7 long.
    const float length = rayLength > 0.0f ? rayLength : camera->GetFar() - camera->GetNear();
    // Both masks must allow a layer. A culling mask of 5 (layers 0 and 2) with a layerMask of 3
    // (layers 0 and 1) leaves 1, so just layer 0 is tested. The ray is a local that outlives the
    // call, which keeps the two addresses valid.
    return Physics_INTERNAL_CALL_Internal_Raycast(&ray.GetOrigin(), &ray.GetDirection(), hit, length, int(camera->GetCullingMask()) & layerMask);
}

// Answers just whether something is hit, so it fills no record. The && matters: unit has a usable
// value once the normalization has succeeded, and a direction that is too short counts as no hit.
ManagedBoolean Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance, int layerMask)
{
    Vector3f unit;
    return NormalizeQueryDirection(*direction, unit) && RaycastAny(Ray(*origin, unit), distance, uint32_t(layerMask));
}

MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance, int layerMask)
{
    Vector3f unit;
    // A direction too short to use gives the same empty array as a ray that hits nothing, so
    // scripts need no separate case for it.
    if (!NormalizeQueryDirection(*direction, unit))
        return RaycastHitsToScriptArray({});
    return RaycastHitsToScriptArray(RaycastAll(Ray(*origin, unit), distance, uint32_t(layerMask)));
}

// Follows the same steps as Internal_Raycast, with a capsule given by two points and a radius
// swept along the unit direction. The collider is cleared first for the same reason.
ManagedBoolean Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2, float radius, const Vector3f* direction,
                                                          ManagedRaycastHit* hit, float distance, int layerMask)
{
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Vector3f unit;
    if (!NormalizeQueryDirection(*direction, unit))
        return false;
    RaycastHit found;
    if (!CapsuleCast(*point1, *point2, radius, unit, distance, found, uint32_t(layerMask)))
        return false;
    WriteManagedRaycastHit(found, hit);
    return true;
}

MonoArray* Physics_INTERNAL_CALL_CapsuleCastAll(const Vector3f* point1, const Vector3f* point2, float radius, const Vector3f* direction,
                                                float distance, int layerMask)
{
    Vector3f unit;
    // Keeps the rule of RaycastAll: an unusable direction yields an empty array, not null.
    if (!NormalizeQueryDirection(*direction, unit))
        return RaycastHitsToScriptArray({});
    return RaycastHitsToScriptArray(CapsuleCastAll(*point1, *point2, radius, unit, distance, uint32_t(layerMask)));
}

MonoArray* Physics_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask)
{
    // The const reference works whether the query returns a vector or a reference to one: a
    // returned temporary is kept alive until the end of this function.
    const std::vector<Collider*>& colliders = OverlapSphere(*position, radius, uint32_t(layerMask));
    ScriptingManager* manager = GetScriptingManager();
    // The array is typed by the managed class for the base Collider, so wrappers of different
    // collider kinds fit in one array. Null is returned when the class cannot be had.
    MonoClass* klass = manager != nullptr ? manager->ClassIDToScriptClass(kClassCollider) : nullptr;
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, int(colliders.size()));
    // Unlike the hit arrays, the elements are references, so mono_array_setref is used; it stores
    // each one through the write barrier.
    for (size_t i = 0; i < colliders.size(); ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(colliders[i]));
    return array;
}

ManagedBoolean Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int layerMask)
{
    return CheckSphere(*position, radius, uint32_t(layerMask));
}

ManagedBoolean Physics_INTERNAL_CALL_CheckCapsule(const Vector3f* start, const Vector3f* end, float radius, int layerMask)
{
    return CheckCapsule(*start, *end, radius, uint32_t(layerMask));
}

// Both wrappers must convert before the manager is asked. The second is not converted at all if
// the first fails, and the manager gets the colliders by reference, so it never sees a null one.
void Physics_IgnoreCollision(MonoObject* collider1, MonoObject* collider2, ManagedBoolean ignore)
{
    Collider* first = RequireNativeObject<Collider>(collider1);
    if (first == nullptr)
        return;
    Collider* second = RequireNativeObject<Collider>(collider2);
    if (second == nullptr)
        return;
    if (PhysicsManager* manager = Manager())
        manager->IgnoreCollision(*first, *second, ignore != 0);
}

void Physics_IgnoreLayerCollision(int layer1, int layer2, ManagedBoolean ignore)
{
    // The comparison with zero turns the managed flag into a real bool, so any nonzero value
    // counts as true.
    if (PhysicsManager* manager = Manager())
        manager->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

ManagedBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2)
{
    PhysicsManager* manager = Manager();
    // Without a manager the answer is false, meaning that the two layers are not ignoring each
    // other.
    return manager != nullptr && manager->GetIgnoreLayerCollision(layer1, layer2);
}

// Works from the fields of an earlier hit and needs no new query. The textureCoord argument is
// reduced to a flag: 1 gives true, while 0, 2 or any other value gives false. The outcome is
// written to *result, which the caller owns.
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(Vector2f* result, MonoObject* collider, const Vector2f* uv, const Vector3f* point,
                                                       int face, int textureCoord)
{
    *result = RaycastHit::CalculateRaycastTexCoord(ManagedWrapperToTyped<Collider>(collider), *uv, *point, uint32_t(face), textureCoord == 1);
}

namespace
{
// The entries serve two managed classes, so the class part of each name matters as much as the
// method part. A function without an entry here is not offered to scripts through this table.
const InternalCallEntry kPhysicsCallEntries[] = {
    // VezerEngine.Physics
    {"VezerEngine.Physics::INTERNAL_get_gravity", VEZER_ICALL(Physics_INTERNAL_get_gravity)},
    {"VezerEngine.Physics::INTERNAL_set_gravity", VEZER_ICALL(Physics_INTERNAL_set_gravity)},
    {"VezerEngine.Physics::get_minPenetrationForPenalty", VEZER_ICALL(Physics_get_minPenetrationForPenalty)},
    {"VezerEngine.Physics::set_minPenetrationForPenalty", VEZER_ICALL(Physics_set_minPenetrationForPenalty)},
    {"VezerEngine.Physics::get_bounceThreshold", VEZER_ICALL(Physics_get_bounceThreshold)},
    {"VezerEngine.Physics::set_bounceThreshold", VEZER_ICALL(Physics_set_bounceThreshold)},
    {"VezerEngine.Physics::get_sleepVelocity", VEZER_ICALL(Physics_get_sleepVelocity)},
    {"VezerEngine.Physics::set_sleepVelocity", VEZER_ICALL(Physics_set_sleepVelocity)},
    {"VezerEngine.Physics::get_sleepAngularVelocity", VEZER_ICALL(Physics_get_sleepAngularVelocity)},
    {"VezerEngine.Physics::set_sleepAngularVelocity", VEZER_ICALL(Physics_set_sleepAngularVelocity)},
    {"VezerEngine.Physics::get_maxAngularVelocity", VEZER_ICALL(Physics_get_maxAngularVelocity)},
    {"VezerEngine.Physics::set_maxAngularVelocity", VEZER_ICALL(Physics_set_maxAngularVelocity)},
    {"VezerEngine.Physics::get_solverIterationCount", VEZER_ICALL(Physics_get_solverIterationCount)},
    {"VezerEngine.Physics::set_solverIterationCount", VEZER_ICALL(Physics_set_solverIterationCount)},
    {"VezerEngine.Physics::get_penetrationPenaltyForce", VEZER_ICALL(Physics_get_penetrationPenaltyForce)},
    {"VezerEngine.Physics::set_penetrationPenaltyForce", VEZER_ICALL(Physics_set_penetrationPenaltyForce)},
    {"VezerEngine.Physics::INTERNAL_CALL_Internal_Raycast", VEZER_ICALL(Physics_INTERNAL_CALL_Internal_Raycast)},
    {"VezerEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", VEZER_ICALL(Physics_INTERNAL_CALL_Internal_RaycastTest)},
    {"VezerEngine.Physics::INTERNAL_CALL_RaycastScreenPoint", VEZER_ICALL(Physics_INTERNAL_CALL_RaycastScreenPoint)},
    {"VezerEngine.Physics::INTERNAL_CALL_RaycastAll", VEZER_ICALL(Physics_INTERNAL_CALL_RaycastAll)},
    {"VezerEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", VEZER_ICALL(Physics_INTERNAL_CALL_Internal_CapsuleCast)},
    {"VezerEngine.Physics::INTERNAL_CALL_CapsuleCastAll", VEZER_ICALL(Physics_INTERNAL_CALL_CapsuleCastAll)},
    {"VezerEngine.Physics::INTERNAL_CALL_OverlapSphere", VEZER_ICALL(Physics_INTERNAL_CALL_OverlapSphere)},
    {"VezerEngine.Physics::INTERNAL_CALL_CheckSphere", VEZER_ICALL(Physics_INTERNAL_CALL_CheckSphere)},
    {"VezerEngine.Physics::INTERNAL_CALL_CheckCapsule", VEZER_ICALL(Physics_INTERNAL_CALL_CheckCapsule)},
    {"VezerEngine.Physics::IgnoreCollision", VEZER_ICALL(Physics_IgnoreCollision)},
    {"VezerEngine.Physics::IgnoreLayerCollision", VEZER_ICALL(Physics_IgnoreLayerCollision)},
    {"VezerEngine.Physics::GetIgnoreLayerCollision", VEZER_ICALL(Physics_GetIgnoreLayerCollision)},
    // VezerEngine.RaycastHit
    {"VezerEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord", VEZER_ICALL(RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord)},
};
} // namespace

// Defined after the entries on purpose of order: within one source file, namespace-scope objects
// that need run-time initialization get it in the order of their definitions.
const InternalCallTable kPhysicsInternalCalls = kPhysicsCallEntries;
