#include "External/Physics/PhysicsSoftCloth.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{
bool InUnit(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

// How close to a shape a vertex counts as inside it for an attachment.
constexpr float kAttachReach = 1e-3f;
} // namespace

bool PhysicsClothDescription::IsValid() const
{
    if (!IsValidClothMesh(points, triangles))
        return false;
    if (!(density > 0.0f) || !std::isfinite(density) || !(thickness > 0.0f) || !std::isfinite(thickness) || !InUnit(bendingStiffness) ||
        !(stretchingStiffness > 0.0f) || stretchingStiffness > 1.0f || !InUnit(dampingCoefficient) || !InUnit(friction) ||
        !InUnit(attachmentResponseCoefficient) || !(pressure >= 0.0f) || !(collisionResponseCoefficient >= 0.0f) || solverIterations < 1)
        return false;
    return meshData.positions != nullptr && meshData.numVertices != nullptr && meshData.maxVertices >= points.size() &&
           meshData.indices != nullptr && meshData.numIndices != nullptr && meshData.maxIndices >= triangles.size();
}

PhysicsSoftCloth* PhysicsSoftCloth::Create(PhysicsScene& scene, const PhysicsClothDescription& description)
{
    if (!description.IsValid() || scene.GetSoftBodyWorldInfo() == nullptr)
        return nullptr;
    return new PhysicsSoftCloth(scene, description);
}

void PhysicsSoftCloth::Release(PhysicsSoftCloth& cloth) { delete &cloth; }

PhysicsSoftCloth::PhysicsSoftCloth(PhysicsScene& scene, const PhysicsClothDescription& description) : m_Scene(scene), m_Description(description)
{
    const PhysicsClothDescription& d = m_Description;
    std::vector<btVector3> positions;
    positions.reserve(d.points.size());
    for (const Vector3f& p : d.points)
        positions.push_back(ToBullet(p));
    m_Body = std::make_unique<btSoftBody>(scene.GetSoftBodyWorldInfo(), int(positions.size()), positions.data(), nullptr);
    std::set<std::pair<int, int>> edges;
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3)
    {
        const int a = d.triangles[i], b = d.triangles[i + 1], c = d.triangles[i + 2];
        for (auto [from, to] : {std::pair<int, int>(a, b), std::pair<int, int>(b, c), std::pair<int, int>(c, a)})
            if (from != to && edges.insert({std::min(from, to), std::max(from, to)}).second)
                m_Body->appendLink(from, to);
        if (a != b && b != c && c != a)
            m_Body->appendFace(a, b, c);
    }
    // Mass per area: the cloth's area times the density, spread over the faces' vertices.
    float area = 0.0f;
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3)
        area += 0.5f * Magnitude(Cross(d.points[d.triangles[i + 1]] - d.points[d.triangles[i]], d.points[d.triangles[i + 2]] - d.points[d.triangles[i]]));
    m_Body->setTotalMass(std::max(area, 1e-6f) * d.density, true);
    m_NodeMasses.resize(m_Body->m_nodes.size());
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_NodeMasses[i] = m_Body->getMass(i);
    if ((d.flags & kPhysicsClothBending) != 0)
    {
        btSoftBody::Material* bending = m_Body->appendMaterial();
        bending->m_kLST = d.bendingStiffness;
        m_Body->generateBendingConstraints(2, bending);
    }
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kPhysicsClothObject);
    Configure();
    UpdateWorldMembership();
    m_Scene.AddCloth(*this);
    WriteMeshData();
}

PhysicsSoftCloth::~PhysicsSoftCloth()
{
    m_Scene.RemoveCloth(*this);
    if (m_InWorld)
        m_Scene.RemoveSoftBody(*m_Body);
}

void PhysicsSoftCloth::Configure()
{
    const PhysicsClothDescription& d = m_Description;
    btSoftBody::Config& cfg = m_Body->m_cfg;
    m_Body->m_materials[0]->m_kLST = d.stretchingStiffness;
    if (m_Body->m_materials.size() > 1)
        m_Body->m_materials[1]->m_kLST = (d.flags & kPhysicsClothBending) != 0 ? d.bendingStiffness : 0.0f;
    cfg.kDP = (d.flags & kPhysicsClothDamping) != 0 ? d.dampingCoefficient : 0.0f;
    cfg.kDF = d.friction;
    cfg.kPR = (d.flags & kPhysicsClothPressure) != 0 ? d.pressure : 0.0f;
    cfg.kCHR = (d.flags & kPhysicsClothCollisionTwoWay) != 0 ? std::min(1.0f, std::max(d.collisionResponseCoefficient, 0.1f)) : 1.0f;
    cfg.kAHR = std::max(d.attachmentResponseCoefficient, 0.05f);
    cfg.piterations = d.solverIterations;
    cfg.collisions = btSoftBody::fCollision::SDF_RS | ((d.flags & kPhysicsClothSelfCollision) != 0 ? btSoftBody::fCollision::VF_SS : 0);
    m_Body->getCollisionShape()->setMargin(d.thickness);
}

void PhysicsSoftCloth::UpdateWorldMembership()
{
    const bool wanted = !m_Sleeping && (m_Description.flags & kPhysicsClothStatic) == 0;
    if (wanted == m_InWorld)
        return;
    if (wanted)
        m_Scene.AddSoftBody(*m_Body, m_Description.collisionGroup);
    else
        m_Scene.RemoveSoftBody(*m_Body);
    m_InWorld = wanted;
}

void PhysicsSoftCloth::SetFlags(uint32_t flags)
{
    m_Description.flags = flags;
    Configure();
    UpdateWorldMembership();
}

void PhysicsSoftCloth::SetBendingStiffness(float value)
{
    m_Description.bendingStiffness = value;
    Configure();
}

void PhysicsSoftCloth::SetStretchingStiffness(float value)
{
    m_Description.stretchingStiffness = value;
    Configure();
}

void PhysicsSoftCloth::SetDampingCoefficient(float value)
{
    m_Description.dampingCoefficient = value;
    Configure();
}

void PhysicsSoftCloth::SetThickness(float value)
{
    m_Description.thickness = value;
    Configure();
}

void PhysicsSoftCloth::SetFriction(float value)
{
    m_Description.friction = value;
    Configure();
}

void PhysicsSoftCloth::SetPressure(float value)
{
    m_Description.pressure = value;
    Configure();
}

void PhysicsSoftCloth::SetCollisionResponseCoefficient(float value)
{
    m_Description.collisionResponseCoefficient = value;
    Configure();
}

void PhysicsSoftCloth::SetAttachmentResponseCoefficient(float value)
{
    m_Description.attachmentResponseCoefficient = value;
    Configure();
}

void PhysicsSoftCloth::PutToSleep()
{
    m_Sleeping = true;
    UpdateWorldMembership();
}

void PhysicsSoftCloth::WakeUp(float)
{
    m_Sleeping = false;
    UpdateWorldMembership();
}

void PhysicsSoftCloth::AttachToShape(PhysicsShape& shape, uint32_t attachmentFlags)
{
    DetachFromShape(shape);
    Attachment attachment{&shape, {}, false};
    btRigidBody* body = shape.GetActor().GetBody();
    attachment.anchored = body != nullptr && !shape.GetActor().ReadBodyFlag(kPhysicsBodyKinematic);
    const float influence = (attachmentFlags & kPhysicsClothAttachmentTwoWay) != 0 ? 1.0f : 0.0f;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        if (!shape.CheckOverlapSphere(FromBullet(m_Body->m_nodes[i].m_x), kAttachReach))
            continue;
        attachment.nodes.push_back(i);
        if (attachment.anchored)
            m_Body->appendAnchor(i, body, false, influence);
        else
            m_Body->setMass(i, 0.0f);
    }
    if (!attachment.nodes.empty())
        m_Attachments.push_back(std::move(attachment));
}

void PhysicsSoftCloth::DetachFromShape(PhysicsShape& shape) { ForgetShape(shape); }

void PhysicsSoftCloth::ForgetShape(const PhysicsShape& shape)
{
    for (auto it = m_Attachments.begin(); it != m_Attachments.end(); ++it)
    {
        if (it->shape != &shape)
            continue;
        if (it->anchored)
        {
            const btRigidBody* body = shape.GetActor().GetBody();
            btAlignedObjectArray<btSoftBody::Anchor>& anchors = m_Body->m_anchors;
            for (int a = anchors.size() - 1; a >= 0; --a)
                if (anchors[a].m_body == body && std::find(it->nodes.begin(), it->nodes.end(), int(anchors[a].m_node - &m_Body->m_nodes[0])) != it->nodes.end())
                {
                    anchors.swap(a, anchors.size() - 1);
                    anchors.pop_back();
                }
        }
        else
            for (int node : it->nodes)
                m_Body->setMass(node, m_NodeMasses[node]);
        m_Attachments.erase(it);
        return;
    }
}

void PhysicsSoftCloth::AddDirectedForceAtPos(const Vector3f& position, const Vector3f& force, float radius, int mode)
{
    const btVector3 centre = ToBullet(position);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        if (node.m_im <= 0.0f || (node.m_x - centre).length() > radius)
            continue;
        const btVector3 f = ToBullet(force);
        switch (mode)
        {
        case kPhysicsImpulse: node.m_v += f * node.m_im; break;
        case kPhysicsVelocityChange: node.m_v += f; break;
        case kPhysicsAcceleration: node.m_f += f / node.m_im; break;
        default: node.m_f += f; break;
        }
    }
}

uint32_t PhysicsSoftCloth::GetNumberOfVertices() const { return uint32_t(m_Body->m_nodes.size()); }

Vector3f PhysicsSoftCloth::GetPosition(uint32_t vertex) const
{
    return vertex < GetNumberOfVertices() ? FromBullet(m_Body->m_nodes[int(vertex)].m_x) : Vector3f(0.0f, 0.0f, 0.0f);
}

void PhysicsSoftCloth::BeforeStep(float)
{
    if (!m_InWorld)
        return;
    // The scene's gravity when the cloth uses it, and the external acceleration, on every free node.
    Vector3f acceleration = m_Description.externalAcceleration;
    if ((m_Description.flags & kPhysicsClothGravity) != 0)
        acceleration += m_Scene.GetGravity();
    const btVector3 a = ToBullet(acceleration);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        if (node.m_im > 0.0f)
            node.m_f += a / node.m_im;
    }
}

void PhysicsSoftCloth::AfterStep() { WriteMeshData(); }

void PhysicsSoftCloth::WriteMeshData()
{
    const PhysicsClothMeshData& out = m_Description.meshData;
    m_Body->updateNormals();
    const uint32_t count = std::min<uint32_t>(uint32_t(m_Body->m_nodes.size()), out.maxVertices);
    for (uint32_t i = 0; i < count; ++i)
    {
        const btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        out.positions[i] = FromBullet(node.m_x);
        if (out.normals != nullptr)
            out.normals[i] = NormalizeSafe(FromBullet(node.m_n), Vector3f(0.0f, 1.0f, 0.0f));
    }
    *out.numVertices = count;
    const uint32_t indices = std::min<uint32_t>(uint32_t(m_Description.triangles.size()), out.maxIndices);
    std::copy(m_Description.triangles.begin(), m_Description.triangles.begin() + indices, out.indices);
    *out.numIndices = indices;
}
