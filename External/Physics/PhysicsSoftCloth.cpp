/*
 * Builds a Bullet soft body from a triangle mesh, keeps its settings in step with a stored
 * description and changes its connections as it tears. The setters for material values and flags
 * write into m_Description, and Configure then pushes the whole set to the body. BeforeStep adds
 * forces for the coming step; AfterStep lets go of overstretched attachments, splits vertices and
 * copies the pose out. One vertex index serves the body's nodes, m_NodeMasses, m_Parents and the
 * triangles alike, so vertices are only ever appended and never reordered.
 */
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
#include <map>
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
    // The comparisons are written as "not above" so that NaN fails too: every comparison with NaN
    // is false, and the negation turns that into a rejection.
    if (!(density > 0.0f) || !std::isfinite(density) || !(thickness > 0.0f) || !std::isfinite(thickness) || !InUnit(bendingStiffness) ||
        !(stretchingStiffness > 0.0f) || stretchingStiffness > 1.0f || !InUnit(dampingCoefficient) || !InUnit(friction) ||
        !InUnit(attachmentResponseCoefficient) || !(pressure >= 0.0f) || !(collisionResponseCoefficient >= 0.0f) || solverIterations < 1)
        return false;
    // Normals and parent indices may be left out; the rest is required. Any vertex room beyond the
    // points is what tearing can use: 100 points with maxVertices 120 allow 20 splits. Indices
    // need no spare room, since a split renames corners and adds no triangle.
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
    // Works on the member copy, so the caller's description may go after creation. The receive
    // buffers it points to may not: they are written after every step for as long as the cloth
    // lives.
    const PhysicsClothDescription& d = m_Description;
    std::vector<btVector3> positions;
    positions.reserve(d.points.size());
    for (const Vector3f& p : d.points)
        positions.push_back(ToBullet(p));
    m_Body = std::make_unique<btSoftBody>(scene.GetSoftBodyWorldInfo(), int(positions.size()), positions.data(), nullptr);
    // Room for every vertex tearing may add, made before anything points at the nodes: links, faces
    // and anchors hold node addresses, so the node array must never move.
    const int capacity = int(std::max<size_t>(positions.size(), std::min<uint32_t>(d.meshData.maxVertices, 0xFFFFu)));
    // The body's node tree already refers to nodes by address. Turning addresses into indices
    // before the reserve and back afterwards keeps those references right when the array moves.
    // With 100 points, maxVertices 150 reserves 150 nodes, while 100000 reserves 65535, because
    // triangle corners are 16-bit.
    m_Body->pointersToIndices();
    m_Body->m_nodes.reserve(capacity);
    m_Body->indicesToPointers();
    m_Parents.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        m_Parents[i] = uint16_t(i);
    // Counts how many triangles use each edge, with the smaller index first so that both
    // directions count as one edge. A tetrahedron has 6 edges used twice each and is closed; a
    // quad of two triangles has 4 edges used once and is open.
    std::map<std::pair<int, int>, int> edgeUses;
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3)
        for (int k = 0; k < 3; ++k)
        {
            const int from = d.triangles[i + k], to = d.triangles[i + (k + 1) % 3];
            ++edgeUses[{std::min(from, to), std::max(from, to)}];
        }
    m_Closed = std::all_of(edgeUses.begin(), edgeUses.end(), [](const auto& use) { return use.second == 2; });
    // Neighbouring triangles share edges, and a second link on the same edge would make it stiffer
    // than the others. The set lets each edge through once: a quad of two triangles gets 5 links,
    // not 6.
    std::set<std::pair<int, int>> edges;
    m_TriangleFaces.assign(d.triangles.size() / 3, -1);
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3)
    {
        const int a = d.triangles[i], b = d.triangles[i + 1], c = d.triangles[i + 2];
        for (auto [from, to] : {std::pair<int, int>(a, b), std::pair<int, int>(b, c), std::pair<int, int>(c, a)})
            if (from != to && edges.insert({std::min(from, to), std::max(from, to)}).second)
                m_Body->appendLink(from, to);
        if (a != b && b != c && c != a)
        {
            // Taken before the append, when the face count equals the index the new face is about
            // to get. Skipped triangles make face and triangle numbers drift apart, which is why
            // the map is needed.
            m_TriangleFaces[i / 3] = m_Body->m_faces.size();
            m_Body->appendFace(a, b, c);
        }
    }
    // Mass per area: the cloth's area times the density, spread over the faces' vertices.
    float area = 0.0f;
    // Half the cross product of two sides is a triangle's area: perpendicular sides of 2 and 3
    // give 3, and a density of 0.5 then makes 1.5 of mass. The floor on the area keeps the total
    // mass above 0 for a mesh without area.
    for (size_t i = 0; i + 2 < d.triangles.size(); i += 3)
        area += 0.5f * Magnitude(Cross(d.points[d.triangles[i + 1]] - d.points[d.triangles[i]], d.points[d.triangles[i + 2]] - d.points[d.triangles[i]]));
    m_Body->setTotalMass(std::max(area, 1e-6f) * d.density, true);
    // Pinning a vertex overwrites its inverse mass with 0, which loses the real mass. This copy is
    // what detaching and attachment tearing restore.
    m_NodeMasses.resize(m_Body->m_nodes.size());
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_NodeMasses[i] = m_Body->getMass(i);
    if ((d.flags & kPhysicsClothBending) != 0)
    {
        // The bending links get a material of their own, at index 1, so that Configure can change
        // their stiffness apart from the stretch links. They are generated only here: a cloth
        // created without the flag has no such links to switch on later.
        btSoftBody::Material* bending = m_Body->appendMaterial();
        bending->m_kLST = d.bendingStiffness;
        m_Body->generateBendingConstraints(2, bending);
    }
    // The pointer leads from the Bullet object back to this cloth, and the index tells which kind
    // of object the pointer refers to.
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kPhysicsClothObject);
    // Order matters: the links and materials must exist before Configure sets their constants, and
    // the body must be complete before it enters the world. The last call fills the receive
    // buffers with the starting pose, so they are usable before the first step.
    Configure();
    UpdateWorldMembership();
    m_Scene.AddCloth(*this);
    WriteMeshData();
}

// The body leaves the world here, while it still exists; m_Body frees it only after this
// destructor's own code has run. A sleeping or static cloth is already out, hence the check.
PhysicsSoftCloth::~PhysicsSoftCloth()
{
    m_Scene.RemoveCloth(*this);
    if (m_InWorld)
        m_Scene.RemoveSoftBody(*m_Body);
}

// Derives every body setting from the description, so it can be called again after any change and
// gives the same result for the same values. A feature whose flag is off gets a neutral value
// while its stored coefficient stays, ready for when the flag returns.
void PhysicsSoftCloth::Configure()
{
    const PhysicsClothDescription& d = m_Description;
    btSoftBody::Config& cfg = m_Body->m_cfg;
    // Material 0 is the body's default, used by the links appended without a material of their
    // own, which are the stretch links.
    m_Body->m_materials[0]->m_kLST = d.stretchingStiffness;
    if (m_Body->m_materials.size() > 1)
        m_Body->m_materials[1]->m_kLST = (d.flags & kPhysicsClothBending) != 0 ? d.bendingStiffness : 0.0f;
    cfg.kDP = (d.flags & kPhysicsClothDamping) != 0 ? d.dampingCoefficient : 0.0f;
    cfg.kDF = d.friction;
    // Pressure acts on the enclosed volume: an open cloth has none (the library would divide by 0).
    cfg.kPR = (d.flags & kPhysicsClothPressure) != 0 && m_Closed ? d.pressure : 0.0f;
    // Two-way contacts use the coefficient held within 0.1 to 1: 0.2 stays 0.2, 0 becomes 0.1 and
    // 3 becomes 1. Without the flag the response is full, whatever the coefficient says.
    cfg.kCHR = (d.flags & kPhysicsClothCollisionTwoWay) != 0 ? std::min(1.0f, std::max(d.collisionResponseCoefficient, 0.1f)) : 1.0f;
    // The floor keeps anchors pulling even with a coefficient of 0, so an anchored vertex cannot
    // drift off without any correction.
    cfg.kAHR = std::max(d.attachmentResponseCoefficient, 0.05f);
    cfg.piterations = d.solverIterations;
    cfg.collisions = btSoftBody::fCollision::SDF_RS | ((d.flags & kPhysicsClothSelfCollision) != 0 ? btSoftBody::fCollision::VF_SS : 0);
    m_Body->getCollisionShape()->setMargin(d.thickness);
    // Each link caches a constant made from its material's stiffness and the inverse masses of its
    // ends. Without this call a new stiffness would not reach the solver.
    m_Body->updateLinkConstants();
}

// The one place that changes m_InWorld. It compares the wanted state with the current one, so
// repeated calls do nothing and each add is matched by a single remove.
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

// Configure comes first, so that a cloth which enters the world through this change does so with
// its new settings.
void PhysicsSoftCloth::SetFlags(uint32_t flags)
{
    m_Description.flags = flags;
    Configure();
    UpdateWorldMembership();
}

// The value is kept even while bending is off and takes effect once the flag is set again,
// provided the cloth was created with bending links.
void PhysicsSoftCloth::SetBendingStiffness(float value)
{
    m_Description.bendingStiffness = value;
    Configure();
}

// Setters store the value as given, without the range checks of IsValid. Here the caller must stay
// above 0 and at most 1, as the link constants are divided by the stiffness.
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

// Changes the motion only with the pressure flag set and a closed mesh; otherwise Configure keeps
// the body's pressure at 0.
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

// The body and its attachments are kept, only taken out of the world. AfterStep goes on writing
// the resting pose to the receive buffers.
void PhysicsSoftCloth::PutToSleep()
{
    m_Sleeping = true;
    UpdateWorldMembership();
}

// The wake time is not used: the cloth stays awake until PutToSleep is called, as nothing in this
// class counts down.
void PhysicsSoftCloth::WakeUp(float)
{
    m_Sleeping = false;
    UpdateWorldMembership();
}

void PhysicsSoftCloth::AttachToShape(PhysicsShape& shape, uint32_t attachmentFlags)
{
    // Undoing an earlier attachment first keeps at most one entry per shape. It also avoids double
    // anchors and gives pinned vertices their mass back before the overlap test runs again.
    DetachFromShape(shape);
    Attachment attachment{&shape, {}, false, (attachmentFlags & kPhysicsClothAttachmentTearable) != 0};
    btRigidBody* body = shape.GetActor().GetBody();
    // Only a body that is not kinematic can carry anchors here. With a kinematic body, or none,
    // the vertices are pinned by an inverse mass of 0. The choice is stored, so the undo matches
    // it even if the actor's flags change in between.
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
            SetNodeMass(i, 0.0f);
    }
    // A shape that holds no vertex leaves no entry behind, so every stored attachment has at least
    // one vertex.
    if (!attachment.nodes.empty())
        m_Attachments.push_back(std::move(attachment));
}

void PhysicsSoftCloth::DetachFromShape(PhysicsShape& shape) { ForgetShape(shape); }

// Gives the vertices back to the simulation, by removing their anchors or restoring their masses.
// The shape and its actor must still be readable, as the body is looked up through them. A shape
// that was never attached is ignored.
void PhysicsSoftCloth::ForgetShape(const PhysicsShape& shape)
{
    for (auto it = m_Attachments.begin(); it != m_Attachments.end(); ++it)
    {
        if (it->shape != &shape)
            continue;
        if (it->anchored)
            RemoveAnchors(shape.GetActor().GetBody(), it->nodes);
        else
            for (int node : it->nodes)
                SetNodeMass(node, m_NodeMasses[node]);
        m_Attachments.erase(it);
        // The erase invalidates the iterator, so the loop must end here. Nothing is missed,
        // because a shape has at most one entry.
        return;
    }
}

// Each vertex in reach gets the full force, with no falloff and no sharing, so the total grows
// with the number of vertices hit. A vertex exactly at the radius counts as in reach.
void PhysicsSoftCloth::AddDirectedForceAtPos(const Vector3f& position, const Vector3f& force, float radius, int mode)
{
    const btVector3 centre = ToBullet(position);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        // Pinned vertices have an inverse mass of 0; they must not move, and the acceleration case
        // would divide by it.
        if (node.m_im <= 0.0f || (node.m_x - centre).length() > radius)
            continue;
        const btVector3 f = ToBullet(force);
        // Impulses and velocity changes act at once; the other modes add to the force used by the
        // next step. For a vertex of mass 0.5 and an input of 4, an impulse adds 8 to the
        // velocity, a velocity change adds 4, an acceleration adds a force of 2 and the default
        // adds a force of 4.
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
    // A cloth outside the world is not stepped, so nothing would use up these forces and they
    // would pile up until it woke.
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
        // Dividing by the inverse mass multiplies by the mass, so all free vertices accelerate
        // alike. For mass 0.25 and an acceleration of -10 the force is -2.5, which the step turns
        // back into -10.
        if (node.m_im > 0.0f)
            node.m_f += a / node.m_im;
    }
}

void PhysicsSoftCloth::AfterStep()
{
    if (m_InWorld)
    {
        // Attachments go first: a vertex released here has its mass back, so Tear may split it in
        // the same step. Pinned vertices are not split.
        TearAttachments();
        if ((m_Description.flags & kPhysicsClothTearable) != 0)
            Tear();
    }
    WriteMeshData();
}

// Plain pointer distance from the start of the node array, so the node must belong to this body.
int PhysicsSoftCloth::NodeIndex(const void* node) const { return int(static_cast<const btSoftBody::Node*>(node) - &m_Body->m_nodes[0]); }

// A mass of 0 pins the node. m_NodeMasses is left alone, so that the real mass can be restored
// later.
void PhysicsSoftCloth::SetNodeMass(int node, float mass)
{
    // The library's own setter marks its constants for a rebuild, which also takes every link's
    // current length as its rest length: a stretched cloth would keep its stretch.
    m_Body->m_nodes[node].m_im = mass > 0.0f ? 1.0f / mass : 0.0f;
    m_Body->updateLinkConstants();
}

void PhysicsSoftCloth::RemoveAnchors(const btRigidBody* body, const std::vector<int>& nodes)
{
    btAlignedObjectArray<btSoftBody::Anchor>& anchors = m_Body->m_anchors;
    // Removal moves the last anchor into the gap. Going backwards, that anchor has already been
    // examined: with 4 anchors, removing number 1 puts number 3 in its place. Body and node must
    // both match, so anchors to other bodies survive.
    for (int a = anchors.size() - 1; a >= 0; --a)
        if (anchors[a].m_body == body && std::find(nodes.begin(), nodes.end(), NodeIndex(anchors[a].m_node)) != nodes.end())
        {
            anchors.swap(a, anchors.size() - 1);
            anchors.pop_back();
        }
}

void PhysicsSoftCloth::TearAttachments()
{
    const float factor = m_Description.attachmentTearFactor;
    for (Attachment& attachment : m_Attachments)
    {
        if (!attachment.tearable)
            continue;
        // Collected first and released after the scan, since attachment.nodes must not change
        // while it is being walked.
        std::vector<int> released;
        for (int node : attachment.nodes)
        {
            const btSoftBody::Node* held = &m_Body->m_nodes[node];
            for (int l = 0; l < m_Body->m_links.size(); ++l)
            {
                const btSoftBody::Link& link = m_Body->m_links[l];
                if (link.m_bbending || (link.m_n[0] != held && link.m_n[1] != held))
                    continue;
                // With a factor of 1.5, a link of rest length 0.2 lets go once it is longer than
                // 0.3. One such link is enough, and the break keeps the vertex from being listed
                // twice.
                if ((link.m_n[0]->m_x - link.m_n[1]->m_x).length() > factor * link.m_rl)
                {
                    released.push_back(node);
                    break;
                }
            }
        }
        if (released.empty())
            continue;
        if (attachment.anchored)
            RemoveAnchors(attachment.shape->GetActor().GetBody(), released);
        else
            for (int node : released)
                SetNodeMass(node, m_NodeMasses[node]);
        attachment.nodes.erase(std::remove_if(attachment.nodes.begin(), attachment.nodes.end(),
                                              [&](int node) { return std::find(released.begin(), released.end(), node) != released.end(); }),
                               attachment.nodes.end());
    }
    // Drops attachments that have lost their last vertex. This waits until the loop is over,
    // because erasing inside it would invalidate its iterators.
    m_Attachments.erase(std::remove_if(m_Attachments.begin(), m_Attachments.end(), [](const Attachment& a) { return a.nodes.empty(); }),
                        m_Attachments.end());
}

void PhysicsSoftCloth::Tear()
{
    // Stays within both the reserved nodes and the caller's buffer. This limit is what lets
    // SplitVertex append a node without moving the array that links, faces and anchors point into.
    const int capacity = std::min(m_Body->m_nodes.capacity(), int(std::min<uint32_t>(m_Description.meshData.maxVertices, 0xFFFFu)));
    if (m_Body->m_nodes.size() >= capacity)
        return;
    // The overstretched stretch links, most strained first.
    std::vector<std::pair<float, int>> strained;
    for (int l = 0; l < m_Body->m_links.size(); ++l)
    {
        const btSoftBody::Link& link = m_Body->m_links[l];
        // Bending links span more than one edge and say nothing about a tear along the mesh. A
        // rest length of 0 would make the ratio below meaningless.
        if (link.m_bbending || !(link.m_rl > 0.0f))
            continue;
        const float stretch = (link.m_n[0]->m_x - link.m_n[1]->m_x).length() / link.m_rl;
        if (stretch > m_Description.tearFactor)
            strained.emplace_back(stretch, l);
    }
    if (strained.empty())
        return;
    std::sort(strained.begin(), strained.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // One split per vertex and step: the links found are those of this step's pose.
    std::vector<std::pair<int, int>> ends;
    // Vertex indices are copied out before any split, because SplitVertex redirects link ends and
    // appends links, after which a link number may no longer join the pair that was measured.
    for (const auto& [stretch, l] : strained)
        ends.emplace_back(NodeIndex(m_Body->m_links[l].m_n[0]), NodeIndex(m_Body->m_links[l].m_n[1]));
    std::set<int> touched;
    const bool rebuildPending = m_Body->m_bUpdateRtCst;
    for (const auto& [a, b] : ends)
    {
        if (m_Body->m_nodes.size() >= capacity)
            break;
        if (touched.count(a) != 0 || touched.count(b) != 0)
            continue;
        // A pinned vertex stays whole: its attachment holds it.
        const bool split = (m_Body->m_nodes[a].m_im > 0.0f && SplitVertex(a, b)) || (m_Body->m_nodes[b].m_im > 0.0f && SplitVertex(b, a));
        // The second end is tried only if the first is pinned or cannot be split. Both ends are
        // marked whichever one was split, so other strained links at either vertex wait for the
        // next step.
        if (split)
            touched.insert({a, b});
    }
    if (touched.empty())
        return;
    // Appending links marks the body for a full rebuild, which would take the current stretched
    // lengths as rest lengths. Putting the earlier state back prevents that; the two calls below
    // refresh just the link constants and areas that the splits changed.
    m_Body->m_bUpdateRtCst = rebuildPending;
    m_Body->updateLinkConstants();
    m_Body->updateArea();
}

// Works in two phases: it first sorts the triangles around v without changing anything, so a false
// return leaves the cloth as it was, and then makes the twin and redirects triangles, faces and
// links. The caller must have made sure that a node slot is free.
bool PhysicsSoftCloth::SplitVertex(int v, int w)
{
    std::vector<uint16_t>& triangles = m_Description.triangles;
    const btVector3 origin = m_Body->m_nodes[v].m_x;
    const btVector3 across = m_Body->m_nodes[w].m_x - origin;
    // The triangles of v, and those beyond the plane through v across the link.
    std::vector<size_t> far;
    size_t around = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        if (triangles[t] != v && triangles[t + 1] != v && triangles[t + 2] != v)
            continue;
        ++around;
        const btVector3 centroid = (m_Body->m_nodes[triangles[t]].m_x + m_Body->m_nodes[triangles[t + 1]].m_x + m_Body->m_nodes[triangles[t + 2]].m_x) / 3.0f;
        // A positive dot product puts the centroid on w's side. With v at the origin and w at x =
        // 1, a centroid at x = 0.33 is far and one at x = -0.33 is near; exactly 0 counts as near.
        if ((centroid - origin).dot(across) > 0.0f)
            far.push_back(t);
    }
    // Both sides need a triangle, otherwise either v or its twin would be left without any.
    if (far.empty() || far.size() == around)
        return false;

    // The twin, at v's place with v's motion; the two share v's mass.
    btSoftBody::Node& original = m_Body->m_nodes[v];
    const float mass = original.m_im > 0.0f ? 1.0f / original.m_im : 0.0f;
    m_Body->appendNode(original.m_x, mass * 0.5f);
    const int twin = m_Body->m_nodes.size() - 1;
    btSoftBody::Node& made = m_Body->m_nodes[twin];
    btSoftBody::Node& kept = m_Body->m_nodes[v];
    // A newly appended node starts at rest. Without the previous position and velocity the twin
    // would lag behind v and tug at the cloth.
    made.m_q = kept.m_q;
    made.m_v = kept.m_v;
    made.m_vn = kept.m_vn;
    made.m_n = kept.m_n;
    made.index = twin;
    // Half the mass is twice the inverse: 0.25 becomes 0.125 for each, an inverse of 8. The stored
    // masses are halved as well, so a later pin and release does not bring back the full mass.
    kept.m_im = mass > 0.0f ? 2.0f / mass : 0.0f;
    m_NodeMasses.push_back(mass * 0.5f);
    m_NodeMasses[v] = mass * 0.5f;
    // The parent may itself be a twin. With 100 vertices, splitting 7 makes 100 with parent 7, and
    // splitting 100 then makes 101 with parent 100. A parent's index is always below its twin's.
    m_Parents.push_back(uint16_t(v));

    // The far triangles take the twin; their other corners are the twin's neighbours.
    std::set<int> farNeighbours, nearNeighbours;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const bool isFar = std::find(far.begin(), far.end(), t) != far.end();
        bool hasV = false;
        for (int k = 0; k < 3; ++k)
            hasV = hasV || triangles[t + k] == v;
        if (!hasV)
            continue;
        for (int k = 0; k < 3; ++k)
            if (triangles[t + k] != v)
                (isFar ? farNeighbours : nearNeighbours).insert(triangles[t + k]);
        if (!isFar)
            continue;
        const int face = m_TriangleFaces[t / 3];
        for (int k = 0; k < 3; ++k)
            if (triangles[t + k] == v)
            {
                // Corner k of the triangle is also corner k of its face, as faces are appended in
                // the triangle's own order. Both must change together, or the written mesh and the
                // simulated one would differ.
                triangles[t + k] = uint16_t(twin);
                if (face >= 0)
                    m_Body->m_faces[face].m_n[k] = &made;
            }
    }
    // Stretch links to far neighbours move to the twin (and are kept on v as well for the
    // neighbours both sides share); bending links follow the side their other end lies on.
    const int linkCount = m_Body->m_links.size();
    // The count is taken before the loop, so links appended for the twin are not visited again.
    for (int l = 0; l < linkCount; ++l)
    {
        btSoftBody::Link& link = m_Body->m_links[l];
        const int end = link.m_n[0] == &kept ? 0 : link.m_n[1] == &kept ? 1 : -1;
        if (end < 0)
            continue;
        const int other = NodeIndex(link.m_n[1 - end]);
        if (link.m_bbending)
        {
            if ((m_Body->m_nodes[other].m_x - origin).dot(across) > 0.0f)
                link.m_n[end] = &made;
            continue;
        }
        if (farNeighbours.count(other) == 0)
            continue;
        // A neighbour found only among far triangles has no edge left with v, so its link moves
        // over whole. A neighbour on both sides lies on the seam: v keeps its link and the twin
        // gets a second one.
        if (nearNeighbours.count(other) == 0)
        {
            link.m_n[end] = &made;
            continue;
        }
        // Copied before the append, which may move the link array and leave the reference to this
        // link dangling.
        const float rest = link.m_rl;
        btSoftBody::Material* material = link.m_material;
        m_Body->appendLink(&made, &m_Body->m_nodes[other], material, false);
        btSoftBody::Link& added = m_Body->m_links[m_Body->m_links.size() - 1];
        // The append measures the rest length from the present, stretched pose. A link of rest
        // length 0.1 now at 0.16 must stay at 0.1, or the torn edge would never shrink back. The
        // squared length is set too, as updateLinkConstants does not fill it.
        added.m_rl = rest;
        added.m_c1 = rest * rest;
    }
    return true;
}

void PhysicsSoftCloth::WriteMeshData()
{
    const PhysicsClothMeshData& out = m_Description.meshData;
    // Normals are recomputed first, so that they match the pose and any faces changed by a tear.
    m_Body->updateNormals();
    const uint32_t count = std::min<uint32_t>(uint32_t(m_Body->m_nodes.size()), out.maxVertices);
    for (uint32_t i = 0; i < count; ++i)
    {
        const btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        out.positions[i] = FromBullet(node.m_x);
        // A vertex whose normal has no usable length gets straight up instead.
        if (out.normals != nullptr)
            out.normals[i] = NormalizeSafe(FromBullet(node.m_n), Vector3f(0.0f, 1.0f, 0.0f));
    }
    *out.numVertices = count;
    // Comes from the stored triangles, which SplitVertex edits, so the corners already name the
    // twins.
    const uint32_t indices = std::min<uint32_t>(uint32_t(m_Description.triangles.size()), out.maxIndices);
    std::copy(m_Description.triangles.begin(), m_Description.triangles.begin() + indices, out.indices);
    *out.numIndices = indices;
    if (out.parentIndices != nullptr && out.numParentIndices != nullptr)
    {
        const uint32_t parents = std::min<uint32_t>(uint32_t(m_Parents.size()), out.maxParentIndices);
        std::copy(m_Parents.begin(), m_Parents.begin() + parents, out.parentIndices);
        *out.numParentIndices = parents;
    }
}
