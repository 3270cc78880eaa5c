/*
 * Runs a cloth on a mesh: SetupMeshData welds the mesh and sizes the buffers, FillClothDesc hands
 * the kit pointers into them, and UpdateRenderData turns the simulated result into drawable
 * arrays. m_Welded decides whether simulation and rendering share one set of arrays or a remap
 * links two sets. Setters store a value, push it to a live cloth and ask for a wake, which
 * FixedUpdate carries out. A pause count stops the simulation while it is not 0. The kit writes
 * into this object's memory, so the buffers must stay in place as long as the kit cloth lives.
 */
#include "Runtime/Dynamics/Cloth.h"

#include "External/Physics/PhysicsSoftCloth.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ClothRandom.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kWakeCounter = 0.39999998f;
// What the kit gets for a value a strict bound corrected to 0.
constexpr float kSmallestPositive = 1e-6f;

// The comparison also fails for NaN, so NaN becomes the small positive value too.
float KitPositive(float value) { return value > 0.0f ? value : kSmallestPositive; }

template<class T>
void Resize(std::vector<T>& array, size_t size)
{
    array.resize(size, T());
}
} // namespace

Cloth::~Cloth()
{
    // The kit cloth holds pointers into this object's buffers and counters, so it has to go before
    // they do.
    Cleanup();
    m_FixedUpdateNode.RemoveFromList();
}

// Kept apart from Transfer and instantiated below for the four transfer types, so other code can
// store this part within its own layout.
template<class TransferFunction>
void Cloth::TransferClothPart(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    // The two bools leave the position off a four-byte boundary; aligning here puts the vectors
    // back on one.
    transfer.Align();
    TransferVector3(transfer, m_ExternalAcceleration, "m_ExternalAcceleration");
    TransferVector3(transfer, m_RandomAcceleration, "m_RandomAcceleration");
}

IMPLEMENT_OBJECT_SERIALIZE(Cloth)

template<class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer)
{
    TransferClothPart(transfer);
}

template void Cloth::Transfer(BinaryWriteTransfer& transfer);
template void Cloth::Transfer(BinaryReadTransfer& transfer);
template void Cloth::Transfer(PPtrRemapTransfer& transfer);
template void Cloth::Transfer(TypeTreeTransfer& transfer);
template void Cloth::TransferClothPart(BinaryWriteTransfer& transfer);
template void Cloth::TransferClothPart(BinaryReadTransfer& transfer);
template void Cloth::TransferClothPart(PPtrRemapTransfer& transfer);
template void Cloth::TransferClothPart(TypeTreeTransfer& transfer);

void Cloth::Reset()
{
    Behaviour::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    m_RandomAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

void Cloth::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
    {
        // Loading writes the fields directly, so they are sent through the setters to be
        // range-checked and to reach the kit. A value already equal to its field asks for no wake,
        // hence the explicit request further down.
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Behaviour::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !::IsActive(*gameObject))
        Cleanup();
    else if (m_Cloth != nullptr)
        m_NeedsWake = true;
    else
        Create();
    // Counting starts afresh after a load: 0 for an enabled cloth, 1 for a disabled one.
    // SetEnabled later adds or takes away exactly this one.
    m_PauseCount = 0;
    if (!GetEnabled())
        ChangeActiveCountBy(1);
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Behaviour::Deactivate(operation);
    Cleanup();
}

void Cloth::SetEnabled(bool enabled)
{
    // A repeated call with the same value must not count twice, or the pause count would never
    // return to 0.
    if (enabled == GetEnabled())
        return;
    Behaviour::SetEnabled(enabled);
    ChangeActiveCountBy(enabled ? -1 : 1);
}

void Cloth::ChangeActiveCountBy(int delta)
{
    // The count is kept even without a kit cloth. With two reasons to pause it stands at 2, and
    // taking one away leaves 1, so the cloth still rests.
    m_PauseCount += delta;
    if (!HasKitCloth())
        return;
    if (m_PauseCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    // A cloth that already sleeps by itself is not marked, so resuming does not wake it
    // needlessly.
    if (!m_Cloth->IsSleeping())
    {
        m_PausedBySelf = true;
        m_Cloth->PutToSleep();
    }
}

void Cloth::ResumeSimulation()
{
    if (m_PausedBySelf)
    {
        m_PausedBySelf = false;
        m_Cloth->WakeUp(kWakeCounter);
    }
}

void Cloth::Cleanup()
{
    if (m_Cloth != nullptr)
    {
        // Released before the counters are cleared, because the kit was given their addresses.
        PhysicsSoftCloth::Release(*m_Cloth);
        m_Cloth = nullptr;
    }
    m_PausedBySelf = false;
    m_NumVertices = m_NumSimulatedVertices = m_NumIndices = m_NumSimulatedIndices = m_NumParentIndices = 0;
    // With both draw counts at 0 there is nothing left to draw, though the arrays keep their
    // memory until the next setup.
    m_Render.drawVertexCount = m_Render.drawIndexCount = 0;
    m_Render.waitingResults = 0;
}

float Cloth::CheckRange(float value, float low, bool strictLow, bool upToOne)
{
    // Written as negated comparisons so that NaN fails them and is replaced by the lower bound.
    // With a strict bound of 0 the result is 0 itself, which KitPositive later lifts to 1e-6.
    if (strictLow ? !(value > low) : !(value >= low))
    {
        ErrorString(strictLow ? "value must be greater than 0" : "value must be greater than or equal to 0");
        return low;
    }
    if (upToOne && value > 1.0f)
    {
        ErrorString("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

// Without a kit cloth nothing is lost: FillClothDesc derives the same flags from the fields.
void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    if (m_Cloth != nullptr)
        m_Cloth->SetFlags(on ? m_Cloth->GetFlags() | flag : m_Cloth->GetFlags() & ~flag);
}

void Cloth::SetBendingStiffness(float value)
{
    value = CheckRange(value, 0.0f, false, true);
    // A changed value must wake a resting cloth to show. The push to the kit below happens even
    // for an equal value, which AwakeAfterLoad relies on.
    if (value != m_BendingStiffness)
    {
        m_BendingStiffness = value;
        m_NeedsWake = true;
    }
    if (m_Cloth == nullptr)
        return;
    // Zero is expressed by switching bending off, so the kit keeps its former coefficient until a
    // positive one arrives.
    if (value > 0.0f)
        m_Cloth->SetBendingStiffness(value);
    SetKitFlag(kPhysicsClothBending, value > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = CheckRange(value, 0.0f, true, true);
    if (value != m_StretchingStiffness)
    {
        m_StretchingStiffness = value;
        m_NeedsWake = true;
    }
    if (m_Cloth != nullptr)
        m_Cloth->SetStretchingStiffness(KitPositive(value));
}

void Cloth::SetDamping(float value)
{
    value = CheckRange(value, 0.0f, false, true);
    if (value != m_Damping)
    {
        m_Damping = value;
        m_NeedsWake = true;
    }
    if (m_Cloth == nullptr)
        return;
    // As with bending, a damping of 0 clears the flag and leaves the coefficient alone.
    if (value > 0.0f)
        m_Cloth->SetDampingCoefficient(value);
    SetKitFlag(kPhysicsClothDamping, value > 0.0f);
}

void Cloth::SetThickness(float value)
{
    value = CheckRange(value, 0.0f, true, false);
    if (value != m_Thickness)
    {
        m_Thickness = value;
        m_NeedsWake = true;
    }
    if (m_Cloth == nullptr)
        return;
    // One field feeds both thicknesses, so they have to be changed together, as in FillClothDesc.
    m_Cloth->SetThickness(KitPositive(value));
    m_Cloth->SetSelfCollisionThickness(KitPositive(value));
}

void Cloth::SetUseGravity(bool use)
{
    if (use != m_UseGravity)
    {
        m_UseGravity = use;
        m_NeedsWake = true;
    }
    // Outside the comparison, so that a reload with an equal value still corrects the kit's flag.
    SetKitFlag(kPhysicsClothGravity, use);
}

void Cloth::SetSelfCollision(bool collide)
{
    if (collide != m_SelfCollision)
    {
        m_SelfCollision = collide;
        m_NeedsWake = true;
    }
    SetKitFlag(kPhysicsClothSelfCollision, collide);
}

// Nothing is pushed here: FixedUpdate reads both accelerations at each step, and the wake request
// lets a resting cloth react.
void Cloth::SetExternalAcceleration(const Vector3f& acceleration)
{
    if (acceleration != m_ExternalAcceleration)
    {
        m_ExternalAcceleration = acceleration;
        m_NeedsWake = true;
    }
}

void Cloth::SetRandomAcceleration(const Vector3f& acceleration)
{
    if (acceleration != m_RandomAcceleration)
    {
        m_RandomAcceleration = acceleration;
        m_NeedsWake = true;
    }
}

// When welded, the kit simulates directly in the render arrays; otherwise it has its own, and
// UpdateRenderData copies across.
const std::vector<Vector3f>& Cloth::GetSimulationVertices() const { return m_Welded ? m_Render.vertices : m_Vertices; }

const std::vector<Vector3f>& Cloth::GetSimulationNormals() const { return m_Welded ? m_Render.normals : m_Normals; }

Vector3f Cloth::DrawAcceleration() const
{
    XorshiftState& random = GetClothRandomState();
    float r[3];
    // Keeps 23 random bits and divides by 2 to the 23rd, which gives values from 0 up to but not
    // including 1. Three numbers are drawn even when the random acceleration is 0, so the shared
    // generator advances equally.
    for (float& value : r)
        value = float(XorshiftNext(random) & 0x7FFFFFu) * (1.0f / 8388608.0f);
    const Vector3f& e = m_ExternalAcceleration;
    const Vector3f& a = m_RandomAcceleration;
    // Each component equals e + a * (1 - 2r), spread evenly around the external value. With e = 1,
    // a = 2 and r = 0.25 this is 1 + 1.5 - 0.5 = 2.
    return Vector3f(e.x + a.x * (1.0f - r[0]) - a.x * r[0], e.y + a.y * (1.0f - r[1]) - a.y * r[1], e.z + a.z * (1.0f - r[2]) - a.z * r[2]);
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        m_Cloth->SetExternalAcceleration(DrawAcceleration());
        // A paused cloth must not be woken here. Its request is still cleared below, because
        // ResumeSimulation wakes the cloth itself.
        if (m_NeedsWake && !m_PausedBySelf)
            m_Cloth->WakeUp(kWakeCounter);
    }
    m_NeedsWake = false;
}

// Returns false before any member is changed when the mesh is missing, yields no collision data or
// is too large. Otherwise it replaces the buffers, so it must not run while a kit cloth still
// points at the old ones.
bool Cloth::SetupMeshData(bool toWorld, bool skinned, int tearMultiplier)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return false;
    dynamic_array<Vector3f> welded(kMemPhysics);
    dynamic_array<uint16_t> triangles(kMemPhysics);
    dynamic_array<uint16_t> remap(kMemPhysics);
    if (!ExtractCollisionData(*mesh, welded, triangles, remap))
        return false;
    const uint32_t n = uint32_t(welded.size());
    const uint32_t indexCount = uint32_t(triangles.size());
    // Indices have 16 bits, and tearing may add vertices up to the multiplied count. 40000 welded
    // vertices pass alone but not with a multiplier of 2, as 80000 exceeds 65535. The 64-bit
    // product cannot wrap around.
    if (uint64_t(n) * uint64_t(std::max(tearMultiplier, 1)) > 0xFFFFu)
    {
        ErrorStringObject("The cloth mesh has too many vertices: a cloth takes at most 65535 (welded vertices times two when it may tear)", GetInstanceID());
        return false;
    }
    const uint32_t meshVertices = MeshGetVertexCount(*mesh);
    const uint32_t channels = MeshGetChannelMask(*mesh);
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    if (channels & kVertexMaskUV0)
    {
        uv0.resize(meshVertices);
        MeshGetUv(*mesh, 0, uv0.data());
    }
    if (channels & kVertexMaskUV1)
    {
        uv1.resize(meshVertices);
        MeshGetUv(*mesh, 1, uv1.data());
    }
    if (channels & kVertexMaskColor)
    {
        colors.resize(meshVertices);
        MeshGetColors32(*mesh, colors.data());
    }
    // Each mesh vertex against the first mesh vertex of its weld group.
    m_Welded = true;
    // Sharing arrays works if the mesh vertices of a weld group agree in both UV sets and colour.
    // Two vertices at a texture seam, with one position and different UVs, make m_Welded false. A
    // skinned cloth skips the test and stays welded.
    if (!skinned && remap.size() == meshVertices)
    {
        std::vector<uint32_t> first(n, 0xFFFFFFFFu);
        for (uint32_t i = 0; i < meshVertices && m_Welded; ++i)
        {
            uint32_t& f = first[remap[i]];
            if (f == 0xFFFFFFFFu)
            {
                f = i;
                continue;
            }
            if ((!uv0.empty() && !(uv0[i] == uv0[f])) || (!uv1.empty() && !(uv1[i] == uv1[f])) || (!colors.empty() && colors[i] != colors[f]))
                m_Welded = false;
        }
    }
    // An empty remap later means that render and simulation vertices have the same numbers;
    // TakeTornVertices tests for that.
    m_VertexRemap.assign(remap.begin(), remap.end());
    if (m_Welded && !skinned)
        m_VertexRemap.clear();
    m_NumVertices = m_WeldedVertexCount = n;
    m_NumIndices = indexCount;

    // Room for tearing is reserved now: 100 vertices with a multiplier of 2 get 200 slots. The kit
    // keeps raw pointers, so growing the arrays later would leave it writing to freed memory.
    const uint32_t capacity = std::max(n, n * uint32_t(std::max(tearMultiplier, 1)));
    const uint32_t indexCapacity = std::max(indexCount, indexCount * uint32_t(std::max(tearMultiplier, 1)));
    m_Render = ClothMeshArrays();
    // m_Welded must be settled and m_Render replaced before these references are taken, since in
    // the welded case they lead into m_Render.
    std::vector<Vector3f>& vertices = SimulationVertices();
    std::vector<Vector3f>& normals = SimulationNormals();
    std::vector<uint16_t>& indices = SimulationIndices();
    vertices.assign(welded.begin(), welded.end());
    Resize(vertices, capacity);
    Resize(normals, capacity);
    indices.assign(triangles.begin(), triangles.end());
    Resize(indices, indexCapacity);
    // Filled just for a cloth that may tear; when empty, FillClothDesc offers the kit no parent
    // buffer.
    m_ParentIndices.clear();
    if (tearMultiplier >= 2)
        Resize(m_ParentIndices, capacity);
    uint32_t renderVertices = n;
    if (!m_Welded)
    {
        dynamic_array<int> meshTriangles(kMemPhysics);
        MeshGetTriangles(*mesh, meshTriangles);
        m_Render.indices.assign(meshTriangles.begin(), meshTriangles.end());
        m_Render.drawIndexCount = uint32_t(m_Render.indices.size());
        Resize(m_Render.indices, m_Render.indices.size() + size_t(std::max(tearMultiplier, 1) - 1) * indexCount);
        renderVertices = meshVertices;
        // Each simulation vertex made by tearing gets one render vertex behind the mesh's own. 120
        // mesh vertices over 100 welded ones with a multiplier of 2 need 120 + 100 = 220.
        Resize(m_Render.vertices, meshVertices + size_t(std::max(tearMultiplier, 1) - 1) * n);
        Resize(m_Render.normals, m_Render.vertices.size());
    }
    else
        m_Render.drawIndexCount = indexCount;
    m_Render.drawVertexCount = renderVertices;

    if (channels & kVertexMaskNormal)
    {
        std::vector<Vector3f> meshNormals(meshVertices);
        MeshGetNormals(*mesh, meshNormals.data());
        // Where several mesh vertices share a welded one, the last normal written stays; they are
        // not averaged. Without a remap the numbers match and the normals are copied straight.
        if (!remap.empty())
            for (uint32_t i = 0; i < meshVertices && i < remap.size(); ++i)
                normals[remap[i]] = meshNormals[i];
        else
            std::copy(meshNormals.begin(), meshNormals.begin() + std::min(meshVertices, n), normals.begin());
    }
    else
    {
        WarningStringObject("Cloth simulation requires normals!", GetInstanceID());
        // A mesh without normals still gives a cloth; it starts with zero normals after the
        // warning.
        std::fill(normals.begin(), normals.end(), Vector3f(0.0f, 0.0f, 0.0f));
    }
    if (!skinned)
    {
        const size_t renderSize = m_Welded ? capacity : m_Render.vertices.size();
        auto fill = [&](auto& array, const auto& source) {
            array.clear();
            // A missing channel leaves its array empty, which makes CopyRenderAttributes skip it.
            if (source.empty())
                return;
            array.assign(source.begin(), source.begin() + std::min<size_t>(renderVertices, source.size()));
            Resize(array, renderSize);
        };
        fill(m_Render.uv0, uv0);
        fill(m_Render.uv1, uv1);
        fill(m_Render.colors, colors);
        if (channels & kVertexMaskTangent)
        {
            std::vector<Vector4f> tangents(meshVertices);
            MeshGetTangents(*mesh, tangents.data());
            fill(m_Render.tangents, tangents);
        }
    }
    if (toWorld)
    {
        const Transform& transform = *GetTransformOf(GetGameObject());
        const Matrix4x4f toWorldMatrix = transform.GetLocalToWorldMatrix();
        // Normals turn with the matrix without scale, so their length does not change with the
        // transform's size.
        const Matrix4x4f rotation = transform.GetLocalToWorldMatrixNoScale();
        for (uint32_t i = 0; i < n; ++i)
        {
            vertices[i] = toWorldMatrix.MultiplyPoint3(vertices[i]);
            normals[i] = rotation.MultiplyVector3(normals[i]);
        }
        for (size_t i = 0; i < std::min<size_t>(n, m_Render.tangents.size()); ++i)
        {
            Vector4f& t = m_Render.tangents[i];
            Vector3f d = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            const float length = Magnitude(d);
            // A tangent of length 1e-5 or less becomes zero rather than being divided by almost
            // nothing. The w component is carried over untouched.
            d = length > 1e-5f ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
            t = Vector4f(d.x, d.y, d.z, t.w);
        }
    }
    m_NumSimulatedVertices = n;
    return true;
}

void Cloth::FillClothDesc(PhysicsClothDescription& d, bool) const
{
    const std::vector<Vector3f>& vertices = GetSimulationVertices();
    const std::vector<uint16_t>& indices = m_Welded ? m_Render.indices : m_Indices;
    // The kit cooks just the vertices in use, while maxVertices further down states the full
    // capacity, including the room for tearing.
    d.points.assign(vertices.begin(), vertices.begin() + m_NumVertices);
    d.triangles.assign(indices.begin(), indices.begin() + m_NumIndices);
    auto& self = const_cast<Cloth&>(*this);
    d.meshData.positions = self.SimulationVertices().data();
    d.meshData.normals = self.SimulationNormals().empty() ? nullptr : self.SimulationNormals().data();
    d.meshData.maxVertices = uint32_t(vertices.size());
    // The kit gets the address of the counter, so it can report more vertices after a tear.
    // UpdateRenderData notices this by comparing it with m_NumVertices.
    d.meshData.numVertices = &self.m_NumSimulatedVertices;
    d.meshData.indices = self.SimulationIndices().data();
    d.meshData.maxIndices = uint32_t(indices.size());
    d.meshData.numIndices = &self.m_NumSimulatedIndices;
    if (!m_ParentIndices.empty())
    {
        d.meshData.parentIndices = self.m_ParentIndices.data();
        d.meshData.maxParentIndices = uint32_t(m_ParentIndices.size());
        d.meshData.numParentIndices = &self.m_NumParentIndices;
    }
    d.collisionGroup = uint16_t(GetGameObject().GetLayer());
    d.bendingStiffness = m_BendingStiffness;
    d.stretchingStiffness = KitPositive(m_StretchingStiffness);
    d.dampingCoefficient = m_Damping;
    d.thickness = KitPositive(m_Thickness);
    d.selfCollisionThickness = KitPositive(m_Thickness);
    d.userData = const_cast<Cloth*>(this);
    // Clears the four flags owned by the fields before setting them again; other flags already in
    // the description survive.
    d.flags &= ~(kPhysicsClothBending | kPhysicsClothDamping | kPhysicsClothGravity | kPhysicsClothSelfCollision);
    d.flags |= (m_BendingStiffness > 0.0f ? kPhysicsClothBending : 0u) | (m_Damping > 0.0f ? kPhysicsClothDamping : 0u) |
               (m_UseGravity ? kPhysicsClothGravity : 0u) | (m_SelfCollision ? kPhysicsClothSelfCollision : 0u);
}

bool Cloth::TookDescription(bool made)
{
    if (made)
    {
        m_RefusedMesh = 0;
        return true;
    }
    // Reports a refused mesh once: repeated attempts with the same mesh stay silent. Another mesh,
    // or a success in between, allows the message again.
    if (m_RefusedMesh != m_Mesh.GetInstanceID())
    {
        m_RefusedMesh = m_Mesh.GetInstanceID();
        ErrorStringObject("Failed cooking cloth", GetInstanceID());
    }
    return false;
}

void Cloth::TakeTornVertices()
{
    // Unsigned, so the simulated count must not be below m_NumVertices; UpdateRenderData checks
    // that before calling. If 100 vertices grew to 103, this is 3.
    const uint32_t added = m_NumSimulatedVertices - m_NumVertices;
    // The first new render vertex: 100 in the shared case, or 120 when a remap for 120 mesh
    // vertices exists.
    const uint32_t base = m_VertexRemap.empty() ? m_NumVertices : uint32_t(m_VertexRemap.size());
    // Lacking room, it returns with the counts unchanged, so the new vertices are neither copied
    // nor drawn.
    if (base + added > m_Render.vertices.size() || m_NumSimulatedVertices > m_ParentIndices.size())
        return;
    for (uint32_t j = 0; j < added; ++j)
    {
        const uint32_t vertex = m_NumVertices + j;
        // With welded rendering a render vertex is its simulation vertex; with separate buffers the
        // parent's first render vertex stands for it (the corners that move refine this below).
        uint32_t from = m_ParentIndices[vertex];
        if (!m_VertexRemap.empty())
        {
            // The search also covers entries pushed earlier in this loop, so a parent torn in the
            // same batch is found. If none matches, the index equals the new slot and the copy
            // changes nothing.
            from = uint32_t(std::find(m_VertexRemap.begin(), m_VertexRemap.end(), m_ParentIndices[vertex]) - m_VertexRemap.begin());
            m_VertexRemap.push_back(uint16_t(vertex));
        }
        CopyRenderAttributes(from, base + j);
    }
    m_NumVertices = m_NumSimulatedVertices;
    m_Render.drawVertexCount += added;
}

bool Cloth::DescendsFrom(uint32_t vertex, uint32_t ancestor) const
{
    // Climbs from a torn vertex to its parents until it meets the ancestor or an original vertex.
    // If 105 came from 102 and 102 from 7, then 105 descends from 7 but not from 8. Requiring a
    // parent below its child guarantees an end.
    while (vertex != ancestor && vertex >= m_WeldedVertexCount && vertex < m_ParentIndices.size() && m_ParentIndices[vertex] < vertex)
        vertex = m_ParentIndices[vertex];
    return vertex == ancestor;
}

void Cloth::CopyRenderAttributes(uint32_t from, uint32_t to)
{
    // The bounds check also covers channels the mesh lacks. Positions and normals are absent here
    // because they come from the simulation.
    auto copy = [&](auto& array) {
        if (from < array.size() && to < array.size())
            array[to] = array[from];
    };
    copy(m_Render.uv0);
    copy(m_Render.uv1);
    copy(m_Render.colors);
    copy(m_Render.tangents);
}

void Cloth::UpdateRenderData()
{
    // Must come first: the code below counts on m_VertexRemap already holding the torn vertices.
    if (m_NumVertices < m_NumSimulatedVertices)
        TakeTornVertices();
    if (!m_Welded)
    {
        // Corners whose simulation vertex tearing changed move to the render vertex of the new one
        // (render vertices of torn vertices follow the mesh's, in the order they were made), which
        // takes the attributes of the corner's old render vertex.
        const uint32_t torn = m_NumVertices - m_WeldedVertexCount;
        // Torn entries sit at the end of the remap: 123 entries with 3 torn start at 120, so
        // simulation vertex 101 of 100 welded ones belongs to render vertex 121.
        const uint32_t firstTornRender = uint32_t(m_VertexRemap.size()) - torn;
        // Compares corner by corner, which needs both index lists to keep the same triangle order.
        for (uint32_t t = 0; t < m_NumIndices && t < m_Indices.size() && t < m_Render.indices.size(); ++t)
        {
            const uint16_t vertex = m_Indices[t];
            const uint16_t render = m_Render.indices[t];
            if (render >= m_VertexRemap.size() || m_VertexRemap[render] == vertex || vertex < m_WeldedVertexCount)
                continue;
            const uint32_t moved = firstTornRender + (vertex - m_WeldedVertexCount);
            // Moves a corner just when its new vertex was torn from the one it showed before; an
            // unrelated pair stays as it is.
            if (moved >= m_VertexRemap.size() || !DescendsFrom(vertex, m_VertexRemap[render]))
                continue;
            CopyRenderAttributes(render, moved);
            m_Render.indices[t] = uint16_t(moved);
        }
        // Render vertices sharing one simulation vertex receive the same position and normal,
        // which keeps texture seams closed.
        const uint32_t count = std::min<uint32_t>(uint32_t(m_VertexRemap.size()), m_Render.drawVertexCount);
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint16_t source = m_VertexRemap[i];
            if (source < m_Vertices.size())
            {
                m_Render.vertices[i] = m_Vertices[source];
                m_Render.normals[i] = m_Normals[source];
            }
        }
    }
    else if (m_NumIndices < m_NumSimulatedIndices)
        m_NumIndices = m_Render.drawIndexCount = m_NumSimulatedIndices;
}

void RegisterClothClassID()
{
    RegisterClassCallbacks(Cloth::kClassID, [] { RegisterEngineClass<Cloth>(); }, nullptr, nullptr, nullptr);
}
