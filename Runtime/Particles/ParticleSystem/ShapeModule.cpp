/*
 * Offsets newly emitted particles within a shape, aims their velocities, and computes the box they
 * can reach. EmitShape draws a local point and direction for each particle and hands them to
 * ApplyShape, which writes them through the emission matrix into the particle arrays. Mesh points
 * come from SampleMesh, which reads tables that BuildMeshTables copied earlier, so SetMesh or
 * AttachMesh has to run before a mesh can emit. The draws share m_Random, so changing the number
 * or order of draws for one particle changes the results of the later ones.
 */
#include "Runtime/Particles/ParticleSystem/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr float kMinRadius = 0.01f;
constexpr float kMaxAngle = 90.0f;
// Below this squared length a cross product gives no rotation axis.
constexpr double kShortAxis = 0.01;

// Degrees to radians: 90 gives pi / 2.
float ConeAngle(float degrees) { return degrees / 360.0f * (2.0f * kPI); }
} // namespace

template<class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The order of these calls is the order of the values in the binary form, so moving one
    // changes the layout.
    TransferBase(transfer);
    transfer.Transfer(m_Type, "type");
    transfer.Transfer(m_Radius, "radius");
    transfer.Transfer(m_Angle, "angle");
    transfer.Transfer(m_Length, "length");
    transfer.Transfer(m_BoxX, "boxX");
    transfer.Transfer(m_BoxY, "boxY");
    transfer.Transfer(m_BoxZ, "boxZ");
    transfer.Transfer(m_PlacementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_RandomDirection, "randomDirection");
    // The bool before this takes a single byte; the alignment puts whatever follows back on a
    // boundary.
    transfer.Align();
}

template void ShapeModule::Transfer(BinaryWriteTransfer& transfer);
template void ShapeModule::Transfer(BinaryReadTransfer& transfer);
// This module holds a PPtr, so unlike the rotation modules it also needs the remap transfer.
template void ShapeModule::Transfer(PPtrRemapTransfer& transfer);
template void ShapeModule::Transfer(TypeTreeTransfer& transfer);

void ShapeModule::Validate()
{
    m_Type = std::clamp(m_Type, int(kSphere), int(kConeVolumeShell));
    m_PlacementMode = std::clamp(m_PlacementMode, 0, 2);
    // Written so that NaN lands on the lower bound.
    m_Angle = m_Angle >= 0.0f ? std::min(m_Angle, kMaxAngle) : 0.0f;
    m_Radius = m_Radius > kMinRadius ? m_Radius : kMinRadius;
    for (float* size : {&m_Length, &m_BoxX, &m_BoxY, &m_BoxZ})
        *size = *size > 0.0f ? *size : 0.0f;
}

// With a nonzero seed each reseed restarts the same sequence of draws, so equal settings place the
// particles equally again.
void ShapeModule::Reseed(const ParticleSystemReadOnlyState& settings)
{
    m_Random = SeededXorshiftState(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

Vector3f ShapeModule::DiscPoint()
{
    const float phi = 2.0f * kPI * (1.0f - Draw());
    // The square root spreads the points evenly over the area: a draw of 0.75 gives r = 0.5, and
    // the quarter of the draws above it fill the inner half radius, which is a quarter of the
    // disc. The two draws stay in separate statements so that their order is fixed.
    const float r = std::sqrt(1.0f - Draw());
    return Vector3f(r * std::cos(phi), r * std::sin(phi), 0.0f);
}

Vector3f ShapeModule::CirclePoint()
{
    const float phi = 2.0f * kPI * (1.0f - Draw());
    const Vector3f b(std::cos(phi), std::sin(phi), 0.0f);
    // The vector already has unit length up to rounding; dividing removes that error.
    const float length = Magnitude(b);
    return length > kParticleShortVector ? b / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f ShapeModule::UnitSphere()
{
    // Equal slices of height on a sphere have equal area, so a uniform z with a uniform angle
    // covers the sphere evenly. A draw of 0.25 gives z = 0.5 and a ring radius s of about 0.866.
    // The max below keeps rounding from putting a negative number under the root.
    const float z = 1.0f - 2.0f * Draw();
    const float phi = 2.0f * kPI * (1.0f - Draw());
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(s * std::cos(phi), s * std::sin(phi), z);
}

// The particles must already have their start position, velocity and colour, since the shape adds
// to the position, keeps the speed and multiplies the colour.
void ShapeModule::EmitShape(ParticleSystemParticles& particles, const Matrix4x4f& m, const Vector3f& emitterScale, size_t first)
{
    const float alpha = ConeAngle(m_Angle);
    const float sinAlpha = std::sin(alpha), cosAlpha = std::cos(alpha);
    // A base point on the rim leans by the full angle and one at the centre flies straight along
    // z. At 30 degrees, b = (1, 0, 0) gives (0.5, 0, 0.866), while the centre gives (0, 0, 0.866),
    // which is normalised later.
    auto coneDirection = [&](const Vector3f& b) { return Vector3f(b.x * sinAlpha, b.y * sinAlpha, cosAlpha); };
    for (size_t i = first; i < particles.GetParticleCount(); ++i)
    {
        Vector3f p, d;
        bool randomDirection = m_RandomDirection;
        switch (m_Type)
        {
        case kSphere:
        case kHemisphere:
        {
            const Vector3f onSphere = UnitSphere();
            // The cube root spreads the points evenly through the volume: a draw of 0.125 gives
            // half the radius, and the inner half radius holds an eighth of the volume.
            p = onSphere * (std::cbrt(Draw()) * m_Radius);
            break;
        }
        case kSphereShell:
        case kHemisphereShell: p = UnitSphere() * m_Radius; break;
        case kCone:
        case kConeShell:
        {
            const Vector3f b = m_Type == kCone ? DiscPoint() : CirclePoint();
            p = Vector3f(b.x * m_Radius, b.y * m_Radius, 0.0f);
            // The flag picks an independent base point to aim by; the particle stays in the cone.
            d = coneDirection(m_RandomDirection ? DiscPoint() : b);
            // Otherwise ApplyShape would replace the cone direction with one from the whole
            // sphere.
            randomDirection = false;
            break;
        }
        case kBox:
            // The draw is centred on 0: a size of 4 and a draw of 0.25 give 2 x 0.5 = 1.
            p.x = m_BoxX * 0.5f * (1.0f - 2.0f * Draw());
            p.y = m_BoxY * 0.5f * (1.0f - 2.0f * Draw());
            p.z = m_BoxZ * 0.5f * (1.0f - 2.0f * Draw());
            d = Vector3f(0.0f, 0.0f, 1.0f);
            break;
        case kConeVolume:
        case kConeVolumeShell:
        {
            const Vector3f b = m_Type == kConeVolume ? DiscPoint() : CirclePoint();
            d = coneDirection(b);
            const float length = Magnitude(d);
            const Vector3f n = length > kParticleShortVector ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
            // The point starts on the base and moves along its own flight direction, so the volume
            // widens with the cone angle. The random flag does not affect the point, only the
            // direction that ApplyShape picks afterwards.
            p = Vector3f(b.x * m_Radius, b.y * m_Radius, 0.0f) + n * (Draw() * m_Length);
            break;
        }
        case kMesh:
        {
            Vector3f normal;
            ColorRGBA32 color;
            // A mesh without tables leaves the particles as the initial module put them.
            if (!SampleMesh(p, normal, color))
                continue;
            ApplyShape(m, emitterScale, particles, i, p, normal, m_RandomDirection);
            // Multiplies the mesh colour into the particle's colour. The + 1 makes 255 neutral, as
            // 256 x c >> 8 is c; 127 with c = 200 gives 128 x 200 >> 8 = 100, and 0 gives 0.
            const ColorRGBA32 c = particles.color[i];
            particles.color[i] = ColorRGBA32(uint8_t(((color.r + 1) * c.r) >> 8), uint8_t(((color.g + 1) * c.g) >> 8),
                                             uint8_t(((color.b + 1) * c.b) >> 8), uint8_t(((color.a + 1) * c.a) >> 8));
            continue;
        }
        default: continue;
        }
        // Mirroring the lower half upwards keeps the even spread without further draws.
        if (m_Type == kHemisphere || m_Type == kHemisphereShell)
            p.z = std::fabs(p.z);
        // Relies on the four sphere and hemisphere types having the lowest enum values; they fly
        // outwards from the centre.
        if (m_Type <= kHemisphereShell)
            d = p;
        ApplyShape(m, emitterScale, particles, i, p, d, randomDirection);
    }
}

void ShapeModule::SetMesh(Mesh* mesh)
{
    m_Mesh = PPtr<Mesh>(mesh);
    // The node leaves the old mesh's list before it may join the new one. Without an owner it
    // joins none, but the tables are still built.
    m_MeshUser.RemoveFromList();
    m_CachedMesh = mesh;
    if (mesh != nullptr && m_MeshUser.GetOwner() != nullptr)
        mesh->m_Users.PushBack(m_MeshUser);
    BuildMeshTables();
}

void ShapeModule::AttachMesh(const ParticleSystemReadOnlyState& settings)
{
    // The tables and the user link are not serialized, so they are made again from the mesh
    // reference.
    SetMesh(m_Mesh);
    Reseed(settings);
}

void ShapeModule::DropMesh()
{
    // m_Mesh keeps its reference for the next attach. The tables stay filled, but SampleMesh tests
    // m_CachedMesh first and so does not use them.
    m_MeshUser.RemoveFromList();
    m_CachedMesh = nullptr;
}

void ShapeModule::BuildMeshTables()
{
    // Cleared before any of the returns below, so a mesh that is turned down leaves no triangles
    // of the previous one.
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || MeshGetSubMeshCount(*mesh) == 0)
        return;
    const uint32_t vertexCount = MeshGetVertexCount(*mesh);
    const SubMesh& submesh = mesh->m_SubMeshes[0];
    const uint16_t* source = MeshGetSubMeshIndexPointer(*mesh, 0);
    if (source == nullptr)
        return;
    dynamic_array<uint32_t> list(kMemParticlesTemp);
    if (submesh.topology == kPrimitiveTriangles)
    {
        // Rounds down to whole triangles: 8 indices give 6.
        list.resize_uninitialized(submesh.indexCount / 3 * 3);
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = source[i];
    }
    else if (submesh.topology == kPrimitiveTriangleStrip)
    {
        // Sized by the counted triangles first, then set to the number of indices that
        // StripToTriangles returns.
        list.resize_uninitialized(size_t(CountStripTriangles(source, submesh.indexCount)) * 3);
        list.resize_uninitialized(StripToTriangles(source, submesh.indexCount, list.data()));
    }
    else
    {
        m_CachedMesh = nullptr;
        return;
    }
    // Indices past the vertex count build no table (nothing is emitted from such a mesh).
    for (uint32_t index : list)
        if (index >= vertexCount)
            return;
    dynamic_array<Vector3f> positions(vertexCount, kMemParticlesTemp), normals(vertexCount, kMemParticlesTemp);
    dynamic_array<ColorRGBA32> colors(vertexCount, kMemParticlesTemp);
    const uint32_t channels = MeshGetChannelMask(*mesh);
    MeshGetVertices(*mesh, positions.data());
    // Without normals the direction is zero, so ApplyShape sets the velocity to zero unless the
    // random flag supplies a direction.
    if ((channels & (1u << kShaderChannelNormal)) != 0)
        MeshGetNormals(*mesh, normals.data());
    else
        std::fill(normals.begin(), normals.end(), Vector3f(0.0f, 0.0f, 0.0f));
    // White is neutral when EmitShape multiplies the colours.
    if ((channels & (1u << kShaderChannelColor)) != 0)
        MeshGetColors32(*mesh, colors.data());
    else
        std::fill(colors.begin(), colors.end(), ColorRGBA32(255, 255, 255, 255));
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        MeshTriangle triangle;
        for (int k = 0; k < 3; ++k)
            triangle.index[k] = uint16_t(list[t + size_t(k)]);
        const Vector3f& a = positions[triangle.index[0]];
        // Half the length of the cross product of two edges: perpendicular edges of 3 and 4 give
        // 6.
        triangle.area = 0.5f * Magnitude(Cross(positions[triangle.index[1]] - a, positions[triangle.index[2]] - a));
        m_TotalArea += triangle.area;
        m_Triangles.push_back(triangle);
    }
    // With the largest areas first, the linear search in SampleMesh tends to end after few steps.
    std::sort(m_Triangles.begin(), m_Triangles.end(), [](const MeshTriangle& x, const MeshTriangle& y) { return x.area > y.area; });
    m_Vertices.resize_uninitialized(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
        m_Vertices[v] = MeshVertex{positions[v], normals[v], colors[v]};
}

bool ShapeModule::SampleMesh(Vector3f& position, Vector3f& normal, ColorRGBA32& color)
{
    if (m_CachedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty())
        return false;
    if (m_PlacementMode == 0)
    {
        // Each vertex of the mesh is equally likely, whatever the triangle areas, including
        // vertices the first submesh does not use.
        const MeshVertex& vertex = m_Vertices[XorshiftNext(m_Random) % m_Vertices.size()];
        position = vertex.position, normal = vertex.normal, color = vertex.color;
        return true;
    }
    // Picks a triangle with a chance proportional to its area. With areas 6, 3 and 1, a draw of
    // 0.25 gives the target 7.5; the running sum goes 6, 9 and stops at the second triangle.
    const float target = (1.0f - Draw()) * m_TotalArea;
    // The total was summed before the sort, so rounding can leave the sum here just below the
    // target; the largest triangle then stands.
    const MeshTriangle* chosen = &m_Triangles[0];
    float sum = 0.0f;
    for (const MeshTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    float u = Draw(), v = Draw();
    // Folds the half of the unit square outside the triangle back into it, which keeps the spread
    // even: (0.8, 0.6) becomes (0.2, 0.4), with 0.4 left for the third weight.
    if (u + v > 1.0f)
        u = 1.0f - u, v = 1.0f - v;
    float weights[3] = {u, v, 1.0f - u - v};
    if (m_PlacementMode == 1)
    {
        // An edge: the vertex off it gives half its weight to each of the other two.
        const int off = std::min(2, int(Draw() * 3.0f));
        // Weights (0.2, 0.4, 0.4) with off = 0 become (0, 0.5, 0.5). The sum stays 1, so the point
        // lands on the edge opposite that vertex.
        for (int k = 0; k < 3; ++k)
            if (k != off)
                weights[k] += weights[off] * 0.5f;
        weights[off] = 0.0f;
    }
    position = normal = Vector3f(0.0f, 0.0f, 0.0f);
    float channels[4] = {};
    for (int k = 0; k < 3; ++k)
    {
        const MeshVertex& vertex = m_Vertices[chosen->index[k]];
        position += vertex.position * weights[k];
        // The blended normal is generally shorter than 1; ApplyShape normalises it.
        normal += vertex.normal * weights[k];
        const uint8_t bytes[4] = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
        for (int c = 0; c < 4; ++c)
            channels[c] += float(bytes[c]) * weights[k] / 255.0f;
    }
    color = ColorRGBA32(ColorChannelToByte(channels[0]), ColorChannelToByte(channels[1]), ColorChannelToByte(channels[2]),
                        ColorChannelToByte(channels[3]));
    return true;
}

// Takes p and d in the shape's local space. emitterScale stretches the point but not the
// direction.
void ShapeModule::ApplyShape(const Matrix4x4f& m, const Vector3f& emitterScale, ParticleSystemParticles& particles, size_t i,
                             Vector3f p, Vector3f d, bool randomDirection)
{
    if (randomDirection)
        d = UnitSphere();
    const float length = Magnitude(d);
    // A direction too short to normalise, such as that of a point at a sphere's centre, becomes
    // zero, and the velocity with it.
    d = length > kParticleShortVector ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
    p = Scale(p, emitterScale);
    // The translation is taken out because the offset is added to a position the particle already
    // has.
    const Vector3f offset = m.MultiplyPoint3(p) - m.GetPosition();
    particles.position[i] += offset;
    // The old speed is read before the velocity is overwritten; only its length survives.
    particles.velocity[i] = m.MultiplyVector3(d * Magnitude(particles.velocity[i]));
    if (particles.UsesAxisOfRotation())
    {
        // The axis is perpendicular to z and the flight direction: d = (1, 0, 0) gives (0, 1, 0).
        // For a unit d the squared length is the squared sine of its angle to z, so directions
        // within about 5.7 degrees of the z line fall back to the offset, and then to y. This also
        // keeps the division below away from zero.
        Vector3f axis = Cross(Vector3f(0.0f, 0.0f, 1.0f), d);
        if (double(SqrMagnitude(axis)) <= kShortAxis)
            axis = Cross(Vector3f(0.0f, 0.0f, 1.0f), offset);
        if (double(SqrMagnitude(axis)) <= kShortAxis)
            axis = Vector3f(0.0f, 1.0f, 0.0f);
        particles.axisOfRotation[i] = axis / Magnitude(axis);
    }
}

void ShapeModule::ShapeBounds(MinMaxAABB& box, const Vector3f& emitterScale, float nearDistance, float farDistance) const
{
    const float r = m_Radius;
    const float alpha = ConeAngle(m_Angle);
    const float sinAlpha = std::sin(alpha);
    Vector3f shapeMin(0.0f, 0.0f, 0.0f), shapeMax(0.0f, 0.0f, 0.0f);
    switch (m_Type)
    {
    case kSphere:
    case kSphereShell: shapeMin = Vector3f(-r, -r, -r), shapeMax = Vector3f(r, r, r); break;
    case kHemisphere:
    case kHemisphereShell: shapeMin = Vector3f(-r, -r, 0.0f), shapeMax = Vector3f(r, r, r); break;
    case kCone:
    case kConeShell: shapeMin = Vector3f(-r, -r, 0.0f), shapeMax = Vector3f(r, r, 0.0f); break;
    case kBox:
        shapeMax = Vector3f(m_BoxX, m_BoxY, m_BoxZ) * 0.5f;
        shapeMin = shapeMax * -1.0f;
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // A point of the volume flies from its base point along the normalised cone direction, so
        // one near the axis reaches the full length; the rim reaches length x cos(angle).
        const float c = r + m_Length * sinAlpha;
        shapeMin = Vector3f(-c, -c, 0.0f), shapeMax = Vector3f(c, c, m_Type == kConeVolume ? m_Length : m_Length * std::cos(alpha));
        break;
    }
    default: break;  // a mesh without tables: the zero box
    }
    shapeMin = Scale(shapeMin, emitterScale);
    shapeMax = Scale(shapeMax, emitterScale);

    Vector3f dirMin, dirMax;
    const bool cone = m_Type == kCone || m_Type == kConeShell;
    if (m_RandomDirection)
    {
        // Under the random flag a base or rim cone still aims within its angle, as in EmitShape,
        // while other types use the whole sphere.
        if (cone)
            dirMin = Vector3f(-sinAlpha, -sinAlpha, 0.0f), dirMax = Vector3f(sinAlpha, sinAlpha, 1.0f);
        else
            dirMin = Vector3f(-1.0f, -1.0f, -1.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
        nearDistance = std::fabs(nearDistance);
        farDistance = std::fabs(farDistance);
    }
    else if (m_Type == kSphere || m_Type == kSphereShell || m_Type == kMesh)
        dirMin = Vector3f(-1.0f, -1.0f, -1.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
    else if (m_Type == kHemisphere || m_Type == kHemisphereShell)
        dirMin = Vector3f(-1.0f, -1.0f, 0.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
    else if (m_Type == kBox)
        dirMin = Vector3f(0.0f, 0.0f, 0.0f), dirMax = Vector3f(0.0f, 0.0f, 1.0f);
    else
        dirMin = Vector3f(-sinAlpha, -sinAlpha, 0.0f), dirMax = Vector3f(sinAlpha, sinAlpha, 1.0f);

    for (int axis = 0; axis < 3; ++axis)
    {
        // Each axis combines the shape alone, the shape moved by the far travel, and the near
        // travel from the origin. A box with z size 2, near 0 and far 10 spans -1 to 1 + 10 = 11
        // on z.
        const float lo = std::min({dirMin[axis] * nearDistance, dirMax[axis] * nearDistance, shapeMin[axis], shapeMin[axis] + dirMin[axis] * farDistance});
        const float hi = std::max({dirMin[axis] * nearDistance, dirMax[axis] * nearDistance, shapeMax[axis], shapeMax[axis] + dirMax[axis] * farDistance});
        // The box is only widened, so what the caller put in it is kept.
        box.m_Min[axis] = std::min(box.m_Min[axis], lo);
        box.m_Max[axis] = std::max(box.m_Max[axis], hi);
    }
}
