/*
 * Turns an inverse view-projection matrix into frustum corners, cuts slices from them, fits
 * spheres around the slices and clips frustum faces for shadow fitting. The corner order ties it
 * together: corners 0 to 3 are near, and corner i + 4 lies on the same edge as corner i.
 * ClipPolygonByPlane is the shared step, run once per polygon for projected bounds and plane after
 * plane for the shadow caster volume. Results leave through reference and pointer parameters, and
 * nothing is kept between calls.
 */
#include "Runtime/Geometry/FrustumGeometry.h"

#include <cmath>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    // The matrix is stored by columns, so elements 3, 7, 11 and 15 form the bottom row that gives
    // w. MultiplyPoint3 applies just the affine part, which is why the divide is done here.
    const float* e = m.m_Data;
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return m.MultiplyPoint3(p) / w;
}

// Entries i and i + 4 differ in z alone. GetFrustumSlice and the face table in
// CalcShadowCasterVolumePoints depend on this order.
const Vector3f kCubeCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Determinant of the 4 x 4 matrix whose rows are the given rows (column-ordered values per row).
double Det4(const double m[4][4])
{
    // Expands along row 0: for each column c the minor gathers rows 1 to 3 without that column,
    // and the signs run +, -, +, -.
    double sum = 0.0;
    for (int c = 0; c < 4; ++c)
    {
        double minor[9];
        int k = 0;
        for (int r = 1; r < 4; ++r)
            for (int cc = 0; cc < 4; ++cc)
                if (cc != c)
                    minor[k++] = m[r][cc];
        const double cofactor = Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6], minor[7], minor[8]);
        sum += (c % 2 == 0 ? 1.0 : -1.0) * m[0][c] * cofactor;
    }
    return sum;
}

// Compares squared lengths, so no root is needed; a point exactly on the sphere counts as within.
bool Within(const Vector3f& p, const Vector3f& center, float sqrRadius) { return SqrMagnitude(p - center) <= sqrRadius; }
} // namespace

void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPoint(inverseViewProjection, kCubeCorners[i]);
}

void GetFrustumSlice(const Vector3f corners[8], float a, float b, Vector3f slice[8])
{
    // Fractions 0 and 1 give back the whole frustum; with near at depth 1 and far at 101,
    // fractions 0.1 and 0.5 give depths 11 and 51. The slice must be another array than corners,
    // because slice[i] is written before corners[i] is read again for the far point.
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f direction = corners[i + 4] - corners[i];
        slice[i] = corners[i] + direction * a;
        slice[i + 4] = corners[i] + direction * b;
    }
}

bool SphereThroughFourPoints(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Doubles are used because the determinants multiply squared coordinates by further
    // coordinates and then subtract nearly equal products, which would cost floats most of their
    // digits.
    double x[4], y[4], z[4], s[4];
    for (int i = 0; i < 4; ++i)
    {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
        s[i] = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    }
    // Builds a matrix from four columns, one row per point; a null column stands for all ones.
    auto det = [&](const double* c0, const double* c1, const double* c2, const double* c3) {
        double m[4][4];
        for (int r = 0; r < 4; ++r)
        {
            m[r][0] = c0 ? c0[r] : 1.0;
            m[r][1] = c1 ? c1[r] : 1.0;
            m[r][2] = c2 ? c2[r] : 1.0;
            m[r][3] = c3 ? c3[r] : 1.0;
        }
        return Det4(m);
    };
    const double a = det(x, y, z, nullptr);
    // Coplanar points have no sphere through them: the ratios below would be infinite or NaN.
    if (a == 0.0 || !std::isfinite(a))
        return false;
    // Each centre coordinate replaces its own column by the squared lengths s. For (1,0,0),
    // (-1,0,0), (0,1,0), (0,0,1), a is 2 and s is all ones, so two columns match and the centre is
    // 0; det(s, x, y, z) is -2, so r2 = 0 + 2 / 2 = 1.
    const double cx = det(s, y, z, nullptr) / (2.0 * a);
    const double cy = det(x, s, z, nullptr) / (2.0 * a);
    const double cz = det(x, y, s, nullptr) / (2.0 * a);
    const double r2 = cx * cx + cy * cy + cz * cz - det(s, x, y, z) / a;
    // Written as !(r2 >= 0.0) so that NaN is refused along with negative values. The outputs are
    // assigned after this test, which lets the caller fall back with them untouched.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(cz) || !(r2 >= 0.0) || !std::isfinite(r2))
        return false;
    center = Vector3f(float(cx), float(cy), float(cz));
    radius = float(std::sqrt(r2));
    return true;
}

void FrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    const Vector3f p[4] = {corners[0], corners[3], corners[5], corners[7]};

    // Corners 5 and 7 are opposite ends of the far face, so when that face is a rectangle this
    // sphere passes through all four far corners. With far half-sizes of 10, near half-sizes of 1
    // and a depth of 5, near corners lie at squared distance 25 + 2 = 27, within 200, and the
    // radius is about 14.14.
    Vector3f c = (p[2] + p[3]) * 0.5f;
    float r2 = SqrMagnitude(p[3] - c);
    if (Within(p[0], c, r2) && Within(p[1], c, r2))
    {
        center = c;
        radius = std::sqrt(r2);
        return;
    }
    c = (p[0] + p[1]) * 0.5f;
    r2 = SqrMagnitude(p[1] - c);
    if (Within(p[2], c, r2) && Within(p[3], c, r2))
    {
        center = c;
        radius = std::sqrt(r2);
        return;
    }
    if (SphereThroughFourPoints(p, center, radius))
        return;

    // The four points lie in one plane: the sphere about the corners' mean holding all eight.
    Vector3f mean(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 8; ++i)
        mean += corners[i];
    mean *= 0.125f;
    // The farthest of the eight corners sets the radius, so the sphere holds them all, though it
    // need not be the smallest that does.
    float largest = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        const float d = SqrMagnitude(corners[i] - mean);
        largest = d > largest ? d : largest;
    }
    center = mean;
    radius = std::sqrt(largest);
}

bool ClipPolygonByPlane(const Vector3f* polygon, int count, const Plane& plane, Vector3f* out, int outCapacity, int& outCount,
                        Vector3f* cap, int capCapacity, int& capCount)
{
    // The output count restarts for each polygon, but capCount is left alone so that crossings of
    // many polygons gather in one cap. The caller must zero it before the first call.
    outCount = 0;
    if (count < 3)
        return false;
    auto emit = [&](const Vector3f& p) {
        if (outCount < outCapacity)
            out[outCount++] = p;
    };
    auto crossing = [&](const Vector3f& a, const Vector3f& b, const Vector3f& inner) {
        Vector3f hit;
        if (!IntersectSegmentPlane(a, b, plane, hit))
            hit = inner; // the edge grazes the plane (rounding put the crossing off it): its inner end stands in
        emit(hit);
        if (capCount < capCapacity)
            cap[capCount++] = hit;
    };
    // Clipping the square (-1,-1), (1,-1), (1,1), (-1,1) to x >= 0 emits (0,-1), (1,-1), (1,1),
    // (0,1) and caps (0,-1), (0,1). A vertex on the plane counts as inside, so an edge leaving
    // from it emits it a second time as the crossing.
    for (int j = 0; j < count; ++j)
    {
        const Vector3f& a = polygon[j];
        const Vector3f& b = polygon[(j + 1) % count];
        const bool aInside = plane.GetDistanceToPoint(a) >= 0.0f;
        const bool bInside = plane.GetDistanceToPoint(b) >= 0.0f;
        if (aInside && bInside)
            emit(b);
        else if (aInside)
            crossing(a, b, a);
        else if (bInside)
        {
            crossing(a, b, b);
            emit(b);
        }
    }
    return outCount > 0;
}

void CalcClippedProjectedBounds(const std::uint8_t* counts, int polygonCount, const Vector3f* points, const Plane& plane,
                                const Matrix4x4f& matrix, MinMaxAABB& box)
{
    // Vertex counts are bytes, so 255 is the largest polygon and each edge emits at most two
    // vertices. The cap is required by the clipper and unused here.
    Vector3f clipped[2 * 255];
    Vector3f cap[255];
    for (int i = 0; i < polygonCount; ++i)
    {
        const int count = counts[i];
        int kept = 0, capCount = 0;
        ClipPolygonByPlane(points, count, plane, clipped, 2 * 255, kept, cap, 255, capCount);
        for (int k = 0; k < kept; ++k)
            box.Encapsulate(ProjectPoint(matrix, clipped[k]));
        points += count;
    }
    // z is left unclamped. A box that is still empty stays so, since neither +infinity < -1 nor
    // -infinity > 1 holds.
    box.m_Min.x = box.m_Min.x < -1.0f ? -1.0f : box.m_Min.x;
    box.m_Min.y = box.m_Min.y < -1.0f ? -1.0f : box.m_Min.y;
    box.m_Max.x = box.m_Max.x > 1.0f ? 1.0f : box.m_Max.x;
    box.m_Max.y = box.m_Max.y > 1.0f ? 1.0f : box.m_Max.y;
}

namespace
{
constexpr int kMaxPolygons = 128;
constexpr int kMaxPolygonVertices = 256;

// Polygons as a vertex count each and their vertices one after another.
struct PolygonSet
{
    // The arrays hold meaningful data only up to these counts, so zeroing both empties the set.
    int polygonCount = 0;
    int vertexCount = 0;
    std::uint8_t counts[kMaxPolygons];
    Vector3f vertices[kMaxPolygonVertices];

    // Appends a polygon when it fits (a vertex count fits its byte; the buffers are ample for a frustum).
    bool Add(const Vector3f* points, int count)
    {
        // A refused polygon leaves the set unchanged.
        if (count <= 0 || count > 255 || polygonCount >= kMaxPolygons || vertexCount + count > kMaxPolygonVertices)
            return false;
        counts[polygonCount++] = std::uint8_t(count);
        for (int i = 0; i < count; ++i)
            vertices[vertexCount++] = points[i];
        return true;
    }
};

// The point where the ray from p along direction leaves the box, or where it enters when it would
// leave before it starts (the entry is never before p). False when the ray runs parallel to an axis
// outside that axis's slab.
bool RayExitPoint(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f& point)
{
    float entry = 0.0f, exit = 1e30f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(direction[axis]) <= 1e-10f)
        {
            if (p[axis] < box.m_Min[axis] || p[axis] > box.m_Max[axis])
                return false;
            continue;
        }
        // Distances to the two faces of this slab, in multiples of direction. For a box 0 to 10 on
        // x, p at 4 and direction 1 they are -4 and 6, so the ray leaves at x = 10.
        float t1 = (box.m_Min[axis] - p[axis]) / direction[axis];
        float t2 = (box.m_Max[axis] - p[axis]) / direction[axis];
        if (t1 > t2)
        {
            const float t = t1;
            t1 = t2;
            t2 = t;
        }
        entry = t1 > entry ? t1 : entry;
        exit = t2 < exit ? t2 : exit;
    }
    point = p + direction * (exit >= 0.0f ? exit : entry);
    return true;
}
} // namespace

void CalcShadowCasterVolumePoints(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& sceneBox,
                                  dynamic_array<Vector3f>& points)
{
    points.clear();
    // Each row walks around one face, so that consecutive indices are real frustum edges, as the
    // clipper needs.
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    PolygonSet sets[2];
    PolygonSet* current = &sets[0];
    PolygonSet* next = &sets[1];
    for (const int(&face)[4] : kFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }

    // The box's six planes, inner side inside the box: y >= min, y <= max, x >= min, x <= max,
    // z >= min, z <= max.
    const Vector3f& lo = sceneBox.m_Min;
    const Vector3f& hi = sceneBox.m_Max;
    const Plane planes[6] = {Plane(Vector3f(0, 1, 0), -lo.y), Plane(Vector3f(0, -1, 0), hi.y), Plane(Vector3f(1, 0, 0), -lo.x),
                             Plane(Vector3f(-1, 0, 0), hi.x), Plane(Vector3f(0, 0, 1), -lo.z), Plane(Vector3f(0, 0, -1), hi.z)};
    for (int p = 0; p < 6; ++p)
    {
        // The set being filled still holds polygons from two planes ago and must be emptied first.
        // The cap is new for each plane and collects crossings from all polygons.
        next->polygonCount = next->vertexCount = 0;
        Vector3f cap[kMaxPolygonVertices];
        int capCount = 0;
        const Vector3f* polygon = current->vertices;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            Vector3f clipped[2 * kMaxPolygonVertices];
            int kept = 0;
            if (ClipPolygonByPlane(polygon, current->counts[i], planes[p], clipped, 2 * kMaxPolygonVertices, kept, cap,
                                   kMaxPolygonVertices, capCount))
                next->Add(clipped, kept);
            // Advances for dropped polygons too, or the following counts would be paired with the
            // wrong vertices.
            polygon += current->counts[i];
        }
        // The cap closes the hole the plane cut; without it, a box lying wholly inside the frustum
        // would see every face clipped away and yield no points. After the last plane no clipping
        // follows, and the crossings are already among the clipped vertices.
        if (p < 5 && capCount > 0)
            next->Add(cap, capCount);
        PolygonSet* t = current;
        current = next;
        next = t;
    }
    if (current->polygonCount == 0)
        return;

    // Room for each vertex and its exit point. Faces share corners, so points may repeat.
    points.reserve(size_t(current->vertexCount) * 2);
    const Vector3f towardsLight = -lightDirection;
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& v = current->vertices[i];
        points.push_back(v);
        Vector3f exit;
        if (RayExitPoint(v, towardsLight, sceneBox, exit))
            points.push_back(exit);
    }
}
