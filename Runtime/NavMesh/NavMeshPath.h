#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

class NavMesh;

enum NavMeshPathStatus : int32_t
{
    kPathComplete = 0,
    kPathPartial = 1,
    kPathInvalid = 2,
};

// A calculated path as scripts hold it: the mesh's change counter when it was made, its status, up
// to kMaxPolygons polygons and the points it joins.
struct NavMeshPath
{
    enum { kMaxPolygons = 256 };

    uint32_t changeStamp = 0;
    int32_t status = kPathInvalid;
    PolygonRef polygons[kMaxPolygons] = {};
    int32_t polygonCount = 0;
    Vector3f startPosition = Vector3f(0, 0, 0);
    Vector3f endPosition = Vector3f(0, 0, 0);

    // The straightened path along the polygons into corners (at most maxCorners points): their
    // count, 0 when the mesh has no query or the path cannot be straightened.
    static int CalculateCorners(const NavMesh& mesh, const NavMeshPath& path, Vector3f* corners, int maxCorners);
};
