#pragma once

// Exact geometry of the kit's mesh shapes, in the mesh's own space: rays against triangles, the
// nearest point of a triangle, and the mass properties of a closed triangle surface.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

// Volume, centre of mass and inertia tensor about that centre per unit mass (row-major 3 x 3).
struct PhysicsMassInfo
{
    float volume = 0.0f;
    Vector3f centre = Vector3f(0.0f, 0.0f, 0.0f);
    float inertia[3][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
};

// Ray (unit direction) against triangle abc, either side unless frontOnly (the side whose
// counter-clockwise winding faces the ray): distance t >= 0 and barycentric (u, v) with
// p = (1 - u - v) a + u b + v c.
bool RayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b, const Vector3f& c, bool frontOnly,
                 float& t, float& u, float& v);
Vector3f ClosestPointOnTriangle(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c);
// For a closed, outward-wound surface; a surface without volume (open or flat) gets the mass
// properties of its bounding box, a flat box standing for a flat mesh.
PhysicsMassInfo ComputeMeshMassInfo(const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& indices);
PhysicsBounds ComputeBounds(const std::vector<Vector3f>& vertices);
// The local box (min, max) seen from the pose: the world box around it.
PhysicsBounds TransformBounds(const PhysicsBounds& local, const PhysicsPose& pose);
// The part of the ray [0, maxDistance] (unit direction) inside the box grown by margin: [enter,
// leave]; false when it misses.
bool ClipToBounds(const Vector3f& origin, const Vector3f& direction, float maxDistance, const PhysicsBounds& bounds, float margin, float& enter,
                  float& leave);
