#pragma once

// A query's hit as scripts share it (48 bytes on this host: the collider pointer at 40, where the
// script value holds the collider's wrapper): point, normal, face, distance, barycentric
// coordinate, collider.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider;
struct PhysicsRaycastHit;
struct PhysicsSweepHit;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    Vector2f barycentricCoordinate;
    Collider* collider;

    // The texture coordinate at a hit of the collider (mesh and terrain colliders; (0, 0) otherwise).
    static Vector2f CalculateRaycastTexCoord(Collider* collider, const Vector2f& barycentric, const Vector3f& point, uint32_t face, bool secondChannel);
};
static_assert(sizeof(RaycastHit) == 48 && offsetof(RaycastHit, collider) == 40 && std::is_standard_layout_v<RaycastHit>);

void ConvertRaycastHit(const PhysicsRaycastHit& hit, RaycastHit& out);
// A sweep's hit: distance = fraction x the swept length, barycentric (0, 0).
void ConvertSweepHit(const PhysicsSweepHit& hit, float sweptLength, RaycastHit& out);
