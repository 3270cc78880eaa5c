/*
 * Advances cloth vertices by position-based steps and copies the result into a mesh vertex buffer.
 * A cloth registers with its scene on construction and unregisters on destruction, and the scene
 * releases the cloths it still holds. Simulate calls Step and then WriteBack on each cloth, so
 * WriteBack reads positions and normals that Step has finished. Velocity is not stored: it is the
 * gap between current and previous positions, so code that moves a vertex must decide what happens
 * to both arrays.
 */
#include "External/Physics/PhysicsSkinnedCloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace
{
// The matrix is column by column: m[0], m[1], m[2] are where the x axis lands.
Vector3f Rotate(const float* m, const Vector3f& v)
{
    return Vector3f(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z, m[2] * v.x + m[5] * v.y + m[8] * v.z);
}
} // namespace

// At least one solver iteration is required because the skin distance and sphere limits are
// applied only inside that loop.
bool PhysicsSkinnedClothDescription::IsValid() const
{
    if (!IsValidClothMesh(points, triangles) || solverIterations < 1)
        return false;
    auto unit = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
    return unit(bendingStiffness) && unit(stretchingStiffness) && unit(dampingCoefficient);
}

PhysicsSkinnedCloth* PhysicsSkinnedCloth::Create(PhysicsClothScene& scene, const PhysicsSkinnedClothDescription& description)
{
    return description.IsValid() ? new PhysicsSkinnedCloth(scene, description) : nullptr;
}

void PhysicsSkinnedCloth::Release(PhysicsSkinnedCloth& cloth) { delete &cloth; }

PhysicsSkinnedCloth::PhysicsSkinnedCloth(PhysicsClothScene& scene, const PhysicsSkinnedClothDescription& description)
    : m_Scene(scene), m_Description(description), m_Positions(description.points), m_Previous(description.points),
      m_Normals(description.points.size(), Vector3f(0.0f, 0.0f, 0.0f)), m_Constrain(description.points),
      m_ConstrainNormals(description.points.size(), Vector3f(0.0f, 0.0f, 0.0f)), m_Coefficients(description.points.size())
{
    // Edges of the triangles, and for two triangles sharing an edge the link between their
    // opposite corners.
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> opposite;
    std::map<std::pair<uint16_t, uint16_t>, bool> seen;
    const std::vector<uint16_t>& t = description.triangles;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int e = 0; e < 3; ++e)
        {
            const uint16_t a = t[i + e], b = t[i + (e + 1) % 3], c = t[i + (e + 2) % 3];
            // Sorting the ends gives an edge one key whichever way a triangle winds: 2-1 and 1-2
            // both become (1, 2).
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            if (a == b)
                continue;
            // The first triangle on an edge makes the stretching link and leaves its far corner in
            // the map; a later one makes the bending link. Triangles 0 1 2 and 2 1 3 share edge
            // 1-2, so corners 0 and 3 are linked at their starting distance. With zero bending
            // stiffness here no such links exist, and SetStiffness does not add them.
            if (seen.emplace(key, true).second)
            {
                m_Links.push_back({key.first, key.second, Magnitude(m_Positions[a] - m_Positions[b]), false});
                opposite[key] = c;
            }
            else if (description.bendingStiffness > 0.0f && opposite[key] != c)
                m_Links.push_back({opposite[key], c, Magnitude(m_Positions[opposite[key]] - m_Positions[c]), true});
        }
    UpdateNormals();
    m_Scene.Add(*this);
}

PhysicsSkinnedCloth::~PhysicsSkinnedCloth() { m_Scene.Remove(*this); }

void PhysicsSkinnedCloth::SetConstrainPositions(const Vector3f* positions) { std::copy(positions, positions + m_Constrain.size(), m_Constrain.begin()); }

void PhysicsSkinnedCloth::SetConstrainNormals(const Vector3f* normals) { std::copy(normals, normals + m_ConstrainNormals.size(), m_ConstrainNormals.begin()); }

void PhysicsSkinnedCloth::SetPositions(const Vector3f* positions)
{
    std::copy(positions, positions + m_Positions.size(), m_Positions.begin());
    // Equal arrays mean zero velocity; without this the jump would count as motion in the next
    // step.
    m_Previous = m_Positions;
}

void PhysicsSkinnedCloth::SetConstrainCoefficients(const PhysicsClothConstrainCoefficients* coefficients, uint32_t count)
{
    // Surplus entries are ignored; with too few, the remaining vertices keep their coefficients.
    std::copy(coefficients, coefficients + std::min<size_t>(count, m_Coefficients.size()), m_Coefficients.begin());
}

void PhysicsSkinnedCloth::SetStiffness(float stretching, float bending, float damping)
{
    m_Description.stretchingStiffness = stretching;
    m_Description.bendingStiffness = bending;
    m_Description.dampingCoefficient = damping;
}

void PhysicsSkinnedCloth::UpdateNormals()
{
    std::fill(m_Normals.begin(), m_Normals.end(), Vector3f(0.0f, 0.0f, 0.0f));
    const std::vector<uint16_t>& t = m_Description.triangles;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
    {
        // Left unnormalised, the cross product is as long as twice the triangle's area, so larger
        // triangles weigh more in a vertex normal.
        const Vector3f n = Cross(m_Positions[t[i + 1]] - m_Positions[t[i]], m_Positions[t[i + 2]] - m_Positions[t[i]]);
        for (int k = 0; k < 3; ++k)
            m_Normals[t[i + k]] += n;
    }
    for (Vector3f& n : m_Normals)
        n = NormalizeSafe(n, Vector3f(0.0f, 1.0f, 0.0f));
}

void PhysicsSkinnedCloth::Step(float deltaTime, const Vector3f& gravity)
{
    // Positions stay as they are here, yet Simulate still calls WriteBack, so a paused cloth keeps
    // overwriting the skinned output with its last shape.
    if (m_Paused || deltaTime <= 0.0f)
        return;
    const PhysicsSkinnedClothDescription& d = m_Description;
    const Vector3f acceleration = m_ExternalAcceleration + (d.useGravity ? gravity : Vector3f(0.0f, 0.0f, 0.0f));
    const float keep = 1.0f - d.dampingCoefficient;
    // From rest with gravity -9.81 and a step of 0.02, the first move is -0.003924 in y; undamped,
    // the second is twice that.
    const Vector3f push = acceleration * (deltaTime * deltaTime);
    for (size_t i = 0; i < m_Positions.size(); ++i)
    {
        const Vector3f p = m_Positions[i];
        m_Positions[i] += (p - m_Previous[i]) * keep + push;
        m_Previous[i] = p;
    }
    for (int iteration = 0; iteration < d.solverIterations; ++iteration)
    {
        for (const Link& link : m_Links)
        {
            Vector3f& a = m_Positions[link.a];
            Vector3f& b = m_Positions[link.b];
            const Vector3f delta = b - a;
            const float length = Magnitude(delta);
            // Coincident ends give no direction to push along, and the division below would fail.
            if (length < 1e-9f)
                continue;
            const float stiffness = link.bending ? d.bendingStiffness : d.stretchingStiffness;
            // Each end takes half the error. For rest 1, length 1.2 and stiffness 1, both move 0.1
            // and the link is exact; stiffness 0.5 leaves 1.1. Later links see the moved ends, and
            // more iterations make the cloth stiffer.
            const Vector3f correction = delta * (0.5f * stiffness * (length - link.rest) / length);
            a += correction;
            b -= correction;
        }
        // Each vertex within its distance of the skin (shifted along the normal by the bias) and
        // outside the sphere behind it.
        for (size_t i = 0; i < m_Positions.size(); ++i)
        {
            const PhysicsClothConstrainCoefficients& c = m_Coefficients[i];
            const Vector3f n = m_ConstrainNormals[i];
            // A zero or negative maximum distance pins the vertex to its skinned position.
            const float reach = std::max(c.maxDistance, 0.0f);
            // The bias is a fraction of the reach: with a unit normal, reach 0.05 and bias 1, the
            // vertex may lie from 0 to 0.1 above the skin.
            const Vector3f centre = m_Constrain[i] + n * (c.maxDistanceBias * reach);
            Vector3f offset = m_Positions[i] - centre;
            const float distance = Magnitude(offset);
            if (distance > reach)
                m_Positions[i] = centre + (distance > 1e-9f ? offset * (reach / distance) : Vector3f(0.0f, 0.0f, 0.0f));
            if (c.collisionSphereRadius > 0.0f && SqrMagnitude(n) > 0.0f)
            {
                // With a unit normal, the sphere's front lies collisionSphereDistance behind the
                // skinned position. This runs after the distance limit, so the sphere wins where
                // they conflict.
                const Vector3f sphere = m_Constrain[i] - n * (c.collisionSphereDistance + c.collisionSphereRadius);
                offset = m_Positions[i] - sphere;
                const float away = Magnitude(offset);
                if (away < c.collisionSphereRadius)
                    m_Positions[i] = sphere + (away > 1e-9f ? offset * (c.collisionSphereRadius / away) : n * c.collisionSphereRadius);
            }
        }
    }
    UpdateNormals();
}

// The buffers are borrowed, so they must stay alive until replaced through SetWriteBack or no
// longer stepped.
void PhysicsSkinnedCloth::WriteBack()
{
    const PhysicsSkinnedClothWriteBack& w = m_WriteBack;
    if (w.positions == nullptr || w.remap == nullptr)
        return;
    for (uint32_t i = 0; i < w.remapCount; ++i)
    {
        const uint16_t source = w.remap[i];
        // The output vertex keeps its skinned values when its remap entry names no simulated
        // vertex.
        if (source >= m_Positions.size())
            continue;
        const Vector3f p = Rotate(w.rotation, m_Positions[source]);
        std::memcpy(w.positions + size_t(i) * size_t(w.stride), &p, sizeof p);
        if (w.normals != nullptr)
        {
            const Vector3f n = Rotate(w.rotation, m_Normals[source]);
            std::memcpy(w.normals + size_t(i) * size_t(w.stride), &n, sizeof n);
        }
        if (w.tangents != nullptr)
        {
            Vector3f t;
            // Tangents are not simulated: the one already in the buffer is turned in place, so
            // skinning must refresh it before each call or the rotation accumulates.
            std::memcpy(&t, w.tangents + size_t(i) * size_t(w.stride), sizeof t);
            t = Rotate(w.rotation, t);
            std::memcpy(w.tangents + size_t(i) * size_t(w.stride), &t, sizeof t);
        }
    }
}

PhysicsClothScene::~PhysicsClothScene()
{
    // Release runs the cloth's destructor, which calls Remove and shrinks this list; that ends the
    // loop and rules out iterating over the list here.
    while (!m_Cloths.empty())
        PhysicsSkinnedCloth::Release(*m_Cloths.back());
}

uint32_t PhysicsClothScene::GetLoad() const
{
    uint32_t load = 0;
    for (const PhysicsSkinnedCloth* cloth : m_Cloths)
        load += cloth->GetNumberOfVertices();
    return load;
}

void PhysicsClothScene::Simulate(float deltaTime)
{
    for (PhysicsSkinnedCloth* cloth : m_Cloths)
    {
        cloth->Step(deltaTime, m_Gravity);
        cloth->WriteBack();
    }
}

void PhysicsClothScene::Remove(PhysicsSkinnedCloth& cloth) { m_Cloths.erase(std::remove(m_Cloths.begin(), m_Cloths.end(), &cloth), m_Cloths.end()); }
