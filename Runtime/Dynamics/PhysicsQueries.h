#pragma once

// Queries of the physics manager's main scene: ray casts, capsule sweeps and overlaps over the
// layers of a mask (bit i: layer i). Directions are unit length; an infinite ray reaches the kit as
// the largest finite float, an infinite sweep as 1e6. Answers false (or nothing) without a scene.
// Main thread.

#include <cstdint>
#include <vector>

#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Math/Ray.h"

class Collider;

bool RaycastClosest(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask);
bool RaycastAny(const Ray& ray, float maxDistance, uint32_t layerMask);
// In the kit's order, not by distance; the list is reused by the next call.
const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask);
bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction, float maxDistance,
                 RaycastHit& hit, uint32_t layerMask);
// At most 128 hits; the list is reused by the next call.
const std::vector<RaycastHit>& CapsuleCastAll(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                                              float maxDistance, uint32_t layerMask);
// The colliders whose shapes overlap the sphere: the physics manager's list, reused by the next call.
const std::vector<Collider*>& OverlapSphere(const Vector3f& centre, float radius, uint32_t layerMask);
bool CheckSphere(const Vector3f& centre, float radius, uint32_t layerMask);
bool CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, uint32_t layerMask);

// Sweeps use this for an unlimited distance.
constexpr float kInfiniteSweepDistance = 1e6f;
