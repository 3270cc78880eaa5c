/*
 * Builds the geometry of simple shapes from JSON parameters. BuildMeshShape picks a builder by the
 * "kind" name; the builder reads its values through ShapeParameters and calls the Add functions,
 * which append vertices and triangles to a local MeshGeometry. That geometry is then moved to its
 * centre, its triangles are turned to agree with their normals, and it replaces the caller's. A
 * builder runs on with defaults after a bad parameter, and BuildMeshShape discards its result if
 * any error was recorded. The Add functions may therefore list a triangle's corners in either
 * direction, but the normals they store must be right.
 */
#include "Tools/DataBuilder/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Utilities/Word.h"

using json = nlohmann::json;

namespace
{
// Reads the shape's parameters, each with its default when absent.
class ShapeParameters
{
public:
    ShapeParameters(const json& shape, const std::string& path, std::vector<std::string>& errors)
        : m_Shape(shape), m_Path(path), m_Errors(errors)
    {
    }

    // Meaningful only after the last parameter has been read, since each getter can still turn it
    // false.
    bool Good() const { return m_Good; }
    // Returns nothing because the getters carry on with their fallback, so a shape with three
    // wrong parameters yields three errors in one run.
    void Error(const std::string& key, const std::string& reason)
    {
        m_Errors.push_back(m_Path + "." + key + ": " + reason);
        m_Good = false;
    }
    // Refuses keys the shape does not use, so a box with a "radius" is an error and not silently a
    // box of default size. "kind" and "center" go with every shape and need not be passed.
    void Allow(std::initializer_list<const char*> keys)
    {
        for (auto it = m_Shape.begin(); it != m_Shape.end(); ++it)
            if (it.key() != "kind" && it.key() != "center" && std::none_of(keys.begin(), keys.end(), [&](const char* key) { return it.key() == key; }))
                Error(it.key(), "not a parameter of this shape");
    }
    // A length: finite and above 0.
    float Length(const char* key, float fallback)
    {
        auto found = m_Shape.find(key);
        if (found == m_Shape.end())
            return fallback;
        // The type is tested first because get throws on a text. The comparison with 0 is negated
        // so that a NaN fails it as well.
        if (!found->is_number() || !(found->get<double>() > 0.0) || !std::isfinite(found->get<double>()) || found->get<double>() > 1e6)
        {
            Error(key, found->dump() + " is not a length: expected a number above 0 and at most 1e6");
            return fallback;
        }
        return found->get<float>();
    }
    // Both ends of the range are allowed. The comparison is made in 64 bits, so a number too large
    // for int is refused, not wrapped. The builders divide by these counts, so least has to be 1
    // or more.
    int Count(const char* key, int fallback, int least, int most)
    {
        auto found = m_Shape.find(key);
        if (found == m_Shape.end())
            return fallback;
        if (!found->is_number_integer() || found->get<int64_t>() < least || found->get<int64_t>() > most)
        {
            Error(key, found->dump() + Format(" is not a count of this shape: expected a whole number from %d to %d", least, most));
            return fallback;
        }
        return found->get<int>();
    }
    // Two or three lengths.
    void Lengths(const char* key, float* values, int count)
    {
        // The caller puts the defaults into values beforehand. They stay when the key is absent or
        // wrong, and are replaced only after all entries have passed, so a size is not left half
        // default and half given.
        auto found = m_Shape.find(key);
        if (found == m_Shape.end())
            return;
        bool good = found->is_array() && found->size() == size_t(count);
        for (size_t i = 0; good && i < found->size(); ++i)
            good = (*found)[i].is_number() && (*found)[i].get<double>() > 0.0 && (*found)[i].get<double>() <= 1e6;
        if (!good)
        {
            Error(key, found->dump() + Format(" is not a size: expected %d numbers above 0 and at most 1e6", count));
            return;
        }
        for (int i = 0; i < count; ++i)
            values[i] = (*found)[size_t(i)].get<float>();
    }
    // A point: three finite numbers, at most 1e6 from the origin along each axis.
    Vector3f Point(const char* key)
    {
        // An absent key means the origin, so a shape is centred there unless the description moves
        // it.
        auto found = m_Shape.find(key);
        if (found == m_Shape.end())
            return Vector3f(0.0f, 0.0f, 0.0f);
        bool good = found->is_array() && found->size() == 3;
        for (size_t i = 0; good && i < 3; ++i)
            good = (*found)[i].is_number() && std::fabs((*found)[i].get<double>()) <= 1e6;
        if (!good)
        {
            Error(key, found->dump() + " is not a point: expected 3 numbers from -1e6 to 1e6");
            return Vector3f(0.0f, 0.0f, 0.0f);
        }
        return Vector3f((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>());
    }
    // The whole-number counterpart of Lengths, again taking all the values or none. For a plane,
    // [10, 5] means 10 cells along x and 5 along z.
    void Counts(const char* key, int* values, int count, int least, int most)
    {
        auto found = m_Shape.find(key);
        if (found == m_Shape.end())
            return;
        bool good = found->is_array() && found->size() == size_t(count);
        for (size_t i = 0; good && i < found->size(); ++i)
            good = (*found)[i].is_number_integer() && (*found)[i].get<int64_t>() >= least && (*found)[i].get<int64_t>() <= most;
        if (!good)
        {
            Error(key, found->dump() + Format(" is not a subdivision: expected %d whole numbers from %d to %d", count, least, most));
            return;
        }
        for (int i = 0; i < count; ++i)
            values[i] = (*found)[size_t(i)].get<int>();
    }

private:
    const json& m_Shape;
    const std::string& m_Path;
    std::vector<std::string>& m_Errors;
    bool m_Good = true;
};

// Submesh 0 has to exist already, which BuildMeshShape sees to. The order of b and c is free,
// since OrientTrianglesToNormals settles it afterwards.
void AddTriangle(MeshGeometry& geometry, int32_t a, int32_t b, int32_t c)
{
    std::vector<int32_t>& indices = geometry.subMeshes[0].indices;
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Grows the three arrays together, so they stay equal in length and the returned index is valid in
// all of them.
int32_t AddVertex(MeshGeometry& geometry, const Vector3f& position, const Vector3f& normal, const Vector2f& uv)
{
    geometry.vertices.push_back(position);
    geometry.normals.push_back(normal);
    geometry.uv.push_back(uv);
    return int32_t(geometry.vertices.size() - 1);
}

// A point of a surface of revolution's profile: its distance from the y axis, its height, the
// normal's outward and upward parts, and the v coordinate of its ring.
struct ProfilePoint
{
    // The normal's two parts are stored without being normalised, so they have to form a unit
    // vector, as the sine and cosine of one angle do.
    float radius, y, normalOut, normalUp, v;
};

// Rings of segments + 1 vertices (the seam doubled for its UVs), neighbouring rings joined.
void AddSurfaceOfRevolution(MeshGeometry& geometry, const std::vector<ProfilePoint>& profile, int segments)
{
    // Indices count from here, which lets a shape be put together from several parts, as the
    // cylinder is.
    const int32_t first = int32_t(geometry.vertices.size());
    for (const ProfilePoint& point : profile)
        for (int j = 0; j <= segments; ++j)
        {
            const float angle = kTwoPI * float(j) / float(segments);
            // The closing vertex takes the exact values of angle 0, because the sine of 2 pi as a
            // float is not quite 0. The two seam vertices then share position and normal and
            // differ only in u, 0 against 1.
            const float c = j == segments ? 1.0f : std::cos(angle), s = j == segments ? 0.0f : std::sin(angle);
            AddVertex(geometry, Vector3f(point.radius * c, point.y, point.radius * s), Vector3f(point.normalOut * c, point.normalUp, point.normalOut * s),
                      Vector2f(float(j) / float(segments), point.v));
        }
    const int32_t row = segments + 1;
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j)
        {
            // Corners a and b lie on ring i, c and d at the same angles on ring i + 1. With 24
            // segments row is 25, so first = 0, i = 1, j = 2 gives 27, 28, 52 and 53. Where a ring
            // has radius 0, at a pole, two corners coincide and one of the two triangles is flat;
            // OrientTrianglesToNormals drops it.
            const int32_t a = first + int32_t(i) * row + j, b = a + 1, c = a + row, d = c + 1;
            AddTriangle(geometry, a, c, d);
            AddTriangle(geometry, a, d, b);
        }
}

// A flat disc at height y facing up (+1) or down (-1): a centre and a ring, its UVs laid flat.
void AddDisc(MeshGeometry& geometry, float radius, float y, float facing, int segments)
{
    const Vector3f normal(0.0f, facing, 0.0f);
    // The disc has vertices of its own even where it meets another surface, because a shared rim
    // vertex could carry only one normal.
    const int32_t centre = AddVertex(geometry, Vector3f(0.0f, y, 0.0f), normal, Vector2f(0.5f, 0.5f));
    for (int j = 0; j <= segments; ++j)
    {
        const float angle = kTwoPI * float(j) / float(segments);
        const float c = j == segments ? 1.0f : std::cos(angle), s = j == segments ? 0.0f : std::sin(angle);
        // The disc fills a circle of radius 0.5 around the middle of the texture; the ring point
        // at angle 0 gets UV (1, 0.5).
        AddVertex(geometry, Vector3f(radius * c, y, radius * s), normal, Vector2f(0.5f + 0.5f * c, 0.5f + 0.5f * s));
    }
    // The ring has segments + 1 vertices after the centre, so the last triangle ends on centre +
    // segments + 1 and no index has to wrap back to the first.
    for (int j = 0; j < segments; ++j)
        AddTriangle(geometry, centre, centre + 1 + j, centre + 2 + j);
}

// A rectangle of (cellsU x cellsV) cells: origin + s * axisU + t * axisV for s, t in [0, 1].
void AddGrid(MeshGeometry& geometry, const Vector3f& origin, const Vector3f& axisU, const Vector3f& axisV, const Vector3f& normal, int cellsU, int cellsV)
{
    const int32_t first = int32_t(geometry.vertices.size());
    for (int j = 0; j <= cellsV; ++j)
        for (int i = 0; i <= cellsU; ++i)
        {
            // Both cell counts are divisors, so they have to be 1 or more. At the far edges s and
            // t are exactly 1.
            const float s = float(i) / float(cellsU), t = float(j) / float(cellsV);
            AddVertex(geometry, origin + axisU * s + axisV * t, normal, Vector2f(s, t));
        }
    const int32_t row = cellsU + 1;
    for (int j = 0; j < cellsV; ++j)
        for (int i = 0; i < cellsU; ++i)
        {
            // For one cell starting at vertex 0 the corners are a = 0, b = 1, c = 2 and d = 3. The
            // triangles 0 1 3 and 0 3 2 share the diagonal from a to d.
            const int32_t a = first + j * row + i, b = a + 1, c = a + row, d = c + 1;
            AddTriangle(geometry, a, b, d);
            AddTriangle(geometry, a, d, c);
        }
}

// Six separate faces of 4 vertices, 24 in all, because each corner of a box needs three different
// normals.
void BuildBox(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"size"});
    float size[3] = {1.0f, 1.0f, 1.0f};
    parameters.Lengths("size", size, 3);
    const Vector3f half(size[0] * 0.5f, size[1] * 0.5f, size[2] * 0.5f);
    // Each face: its normal axis and the two axes across it.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
        {
            // Indexing from x relies on Vector3f keeping x, y and z next to each other, and the
            // modulo steps to the other two axes. For size [2, 4, 6], axis 0 and sign 1 the normal
            // is (1, 0, 0), across (0, 4, 0), up (0, 0, 6) and the centre (1, 0, 0), so the grid
            // starts at (1, -2, -3).
            Vector3f normal(0, 0, 0), across(0, 0, 0), up(0, 0, 0);
            (&normal.x)[axis] = sign;
            (&across.x)[(axis + 1) % 3] = 2.0f * (&half.x)[(axis + 1) % 3];
            (&up.x)[(axis + 2) % 3] = 2.0f * (&half.x)[(axis + 2) % 3];
            Vector3f centre(0, 0, 0);
            (&centre.x)[axis] = sign * (&half.x)[axis];
            AddGrid(geometry, centre - across * 0.5f - up * 0.5f, across, up, normal, 1, 1);
        }
}

// Follows the profile from the top pole to the bottom one. The defaults give 17 rings of 25
// vertices, 425 in all, and 768 triangles, of which the 48 flat ones at the poles are dropped
// later, leaving 720.
void BuildSphere(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"radius", "segments", "rings"});
    const float radius = parameters.Length("radius", 0.5f);
    const int segments = parameters.Count("segments", 24, 3, 256);
    const int rings = parameters.Count("rings", 16, 2, 128);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i)
    {
        const float angle = kPI * float(i) / float(rings);
        // The last ring takes exact values because the sine of pi as a float is slightly off 0,
        // which would leave a tiny ring in place of a single point. The first ring needs no such
        // care, as the sine of 0 is 0.
        const float s = i == rings ? 0.0f : std::sin(angle), c = i == rings ? -1.0f : std::cos(angle);
        profile.push_back({radius * s, radius * c, s, c, 1.0f - float(i) / float(rings)});
    }
    AddSurfaceOfRevolution(geometry, profile, segments);
}

// Puts two half spheres on one profile: cap 0 runs from the top through a quarter turn, cap 1
// through the next quarter to the bottom. The equator is entered twice, at +middle and at -middle,
// and joining those two rings makes the straight side. The default 8 rings per cap give 18 profile
// points.
void BuildCapsule(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"radius", "height", "segments", "rings"});
    const float radius = parameters.Length("radius", 0.5f);
    const float height = parameters.Length("height", 2.0f);
    const int segments = parameters.Count("segments", 24, 3, 256);
    const int rings = parameters.Count("rings", 8, 1, 64);
    // A default can clash with a given value: radius 2 alone leaves the height at 2, which is
    // below 4 and refused. A height of exactly two radii passes; the side then has no height and
    // its flat triangles are dropped.
    if (height < 2.0f * radius)
        parameters.Error("height", Format("%g is shorter than the two caps (2 x radius %g)", double(height), double(radius)));
    const float middle = height * 0.5f - radius; // the caps' centres at +-middle
    std::vector<ProfilePoint> profile;
    for (int cap = 0; cap < 2; ++cap)
        for (int i = 0; i <= rings; ++i)
        {
            const float angle = kHalfPI * (float(cap) + float(i) / float(rings));
            const bool pole = cap == 1 && i == rings;
            const float s = pole ? 0.0f : std::sin(angle), c = pole ? -1.0f : std::cos(angle);
            const float y = (cap == 0 ? middle : -middle) + radius * c;
            // The v coordinate follows the height, so the texture runs evenly from bottom to top.
            // With the defaults the equators at y = 0.5 and y = -0.5 get v = 0.75 and 0.25.
            profile.push_back({radius * s, y, s, c, (y + height * 0.5f) / height});
        }
    AddSurfaceOfRevolution(geometry, profile, segments);
}

// The side's normals point outward while the two discs bring rims of their own facing up and down,
// which keeps the edges sharp. The defaults give 50 + 26 + 26 = 102 vertices.
void BuildCylinder(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"radius", "height", "segments"});
    const float radius = parameters.Length("radius", 0.5f);
    const float height = parameters.Length("height", 2.0f);
    const int segments = parameters.Count("segments", 24, 3, 256);
    AddSurfaceOfRevolution(geometry, {{radius, height * 0.5f, 1.0f, 0.0f, 1.0f}, {radius, -height * 0.5f, 1.0f, 0.0f, 0.0f}}, segments);
    AddDisc(geometry, radius, height * 0.5f, 1.0f, segments);
    AddDisc(geometry, radius, -height * 0.5f, -1.0f, segments);
}

// Lies in the xz plane and faces up. The limit of 250 cells each way makes 251 x 251 = 63001
// vertices.
void BuildPlane(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"size", "subdivisions"});
    float size[2] = {10.0f, 10.0f};
    int cells[2] = {10, 10};
    parameters.Lengths("size", size, 2);
    parameters.Counts("subdivisions", cells, 2, 1, 250);
    AddGrid(geometry, Vector3f(-size[0] * 0.5f, 0.0f, -size[1] * 0.5f), Vector3f(size[0], 0.0f, 0.0f), Vector3f(0.0f, 0.0f, size[1]),
            Vector3f(0.0f, 1.0f, 0.0f), cells[0], cells[1]);
}

// Stands in the xy plane and faces -z. The first triangle from AddGrid, 0 1 3, has its cross
// product along +z, so OrientTrianglesToNormals rewrites it as 0 3 1.
void BuildQuad(ShapeParameters& parameters, MeshGeometry& geometry)
{
    parameters.Allow({"size"});
    float size[2] = {1.0f, 1.0f};
    parameters.Lengths("size", size, 2);
    AddGrid(geometry, Vector3f(-size[0] * 0.5f, -size[1] * 0.5f, 0.0f), Vector3f(size[0], 0.0f, 0.0f), Vector3f(0.0f, size[1], 0.0f),
            Vector3f(0.0f, 0.0f, -1.0f), 1, 1);
}
} // namespace

// Expects one normal per vertex and indices within range; neither is checked here.
void OrientTrianglesToNormals(MeshGeometry& geometry)
{
    for (MeshGeometry::SubMesh& subMesh : geometry.subMeshes)
    {
        // Only a plain list can be edited three indices at a time; in a strip, neighbouring
        // triangles share theirs.
        if (subMesh.topology != 0)
            continue;
        std::vector<int32_t> kept;
        kept.reserve(subMesh.indices.size());
        // Indices left over after the last full group of three are not carried into kept.
        for (size_t t = 0; t + 2 < subMesh.indices.size(); t += 3)
        {
            const int32_t a = subMesh.indices[t], b = subMesh.indices[t + 1], c = subMesh.indices[t + 2];
            const Vector3f& pa = geometry.vertices[size_t(a)];
            const Vector3f face = Cross(geometry.vertices[size_t(b)] - pa, geometry.vertices[size_t(c)] - pa);
            // The length of the cross product is twice the triangle's area, so this drops areas up
            // to 5e-7, among them triangles with two corners in one place. Their cross product is
            // zero and would give no direction to compare.
            if (SqrMagnitude(face) <= 1e-12f)
                continue;
            const Vector3f normal = geometry.normals[size_t(a)] + geometry.normals[size_t(b)] + geometry.normals[size_t(c)];
            // The sum of the corner normals stands for the side the face should show. Exchanging b
            // and c turns the triangle over, and a result of exactly 0 leaves it as it is.
            const bool reversed = Dot(face, normal) < 0.0f;
            kept.push_back(a);
            kept.push_back(reversed ? c : b);
            kept.push_back(reversed ? b : c);
        }
        subMesh.indices = std::move(kept);
    }
}

// On failure geometry stays as the caller left it; on success it is replaced as a whole, not added
// to.
bool BuildMeshShape(const json& shape, MeshGeometry& geometry, const std::string& path, std::vector<std::string>& errors)
{
    if (!shape.is_object())
    {
        errors.push_back(path + ": expected an object with the shape's \"kind\" and parameters");
        return false;
    }
    auto kind = shape.find("kind");
    if (kind == shape.end() || !kind->is_string())
    {
        errors.push_back(path + ".kind: expected \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\" or \"quad\"");
        return false;
    }
    struct Kind
    {
        const char* name;
        void (*build)(ShapeParameters&, MeshGeometry&);
    };
    // A new shape needs an entry here and its name in both error texts of this function.
    static const Kind kKinds[] = {{"box", BuildBox},           {"sphere", BuildSphere}, {"capsule", BuildCapsule},
                                  {"cylinder", BuildCylinder}, {"plane", BuildPlane},   {"quad", BuildQuad}};
    const std::string& name = kind->get_ref<const std::string&>();
    const Kind* found = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return name == k.name; });
    if (found == std::end(kKinds))
    {
        errors.push_back(path + ".kind: '" + name + "' is not a shape: expected \"box\", \"sphere\", \"capsule\", \"cylinder\", \"plane\" or \"quad\"");
        return false;
    }
    MeshGeometry built;
    built.subMeshes.resize(1);
    ShapeParameters parameters(shape, path, errors);
    found->build(parameters, built);
    // Read before Good is asked, so a bad centre is reported together with the builder's errors.
    const Vector3f center = parameters.Point("center");
    if (!parameters.Good())
        return false;
    // Only positions move, because a shift changes neither normals nor UVs.
    for (Vector3f& vertex : built.vertices)
        vertex += center;
    OrientTrianglesToNormals(built);
    geometry = std::move(built);
    return true;
}
