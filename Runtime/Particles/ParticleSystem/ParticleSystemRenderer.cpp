/*
 * Turns the particles of a render group into quads or mesh copies and draws them through the
 * dynamic vertex buffer. A draw waits for the particle jobs, counts the group, gathers or borrows
 * its particles, sorts them and writes vertices chunk by chunk. Quads are written in view space
 * and drawn under an identity view matrix; mesh copies are drawn under the current view with the
 * simulation space as world matrix. Counting and gathering share one traversal, so the total
 * handed down must come from the same particle state that is gathered. The remaining code clamps
 * settings, caches mesh indices and handles bounds and visibility.
 */
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Particles/ParticleSystem/ParticleMeshGeometry.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Sort keys are the depth or the age times this, as integers.
constexpr float kSortKeyScale = 40000.0f;

// Visits the render group depth first: the root, then each child whose game object has a system,
// except those with a renderer of their own (they and what lies below them are that renderer's).
template<class Visitor>
void VisitGroup(ParticleSystem& system, bool isRoot, Visitor&& visit)
{
    GameObject& gameObject = system.GetGameObject();
    // The root is exempt from this test because it normally carries the very renderer that is
    // drawing; without the exemption its group would be empty.
    if (!isRoot && GetComponent<ParticleSystemRenderer>(gameObject) != nullptr)
        return;
    // Visiting before descending puts the root's particles first in merged arrays and makes its
    // bounds the starting box.
    visit(system);
    Transform* transform = GetComponent<Transform>(gameObject);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr)
            continue;
        // A child without a system ends the descent there, so a system below such a child is not
        // part of the group.
        if (ParticleSystem* childSystem = GetComponent<ParticleSystem>(*childObject))
            VisitGroup(*childSystem, false, visit);
    }
}

// The translation and rotation of the emitter without its scale; an object without a Transform
// counts as standing at the origin, unturned.
Matrix4x4f TransformNoScale(ParticleSystem& system)
{
    Transform* transform = GetComponent<Transform>(system.GetGameObject());
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity();
}

// A float times the key scale to a signed 32-bit key, toward zero, saturating (NaN as 0).
int32_t SortKey(float value) { return SaturatingInt32(double(value) * double(kSortKeyScale)); }

struct ParticleSortRecord
{
    // The slot the particle had before sorting; SortParticles uses it to find where the particle
    // has moved to since.
    int32_t index;
    int32_t key;
};

// The particles of one draw and the values they are drawn with.
struct GroupDraw
{
    // Filled when descendants contribute particles; otherwise it stays empty and the system's own
    // arrays are drawn.
    ParticleSystemParticles merged;
    ParticleDrawValues values;
    // Points at merged above or at the system's live particles. A copied or moved GroupDraw could
    // point into the old object, so it is filled in place and passed by reference.
    ParticleSystemParticles* particles = nullptr;
    // Takes the drawn particles to world space: the identity for merged ones, which are already
    // there.
    Matrix4x4f simulation;
};

// Gathers the group (or takes the system's own particles), sorts them and fills the draw values.
bool PrepareGroup(ParticleSystem& system, ParticleSystemRenderer& renderer, const Matrix4x4f& view, size_t total, GroupDraw& draw)
{
    const int sortMode = renderer.GetDrawnSortMode();
    // Mesh copies turn about the particles' rotation axes.
    const bool axes = renderer.GetDrawnRenderMode() == kParticleRenderMesh;
    draw.values.hasSheetIndex = system.GetUVModule().GetEnabled();
    draw.values.Reserve(total);
    // The total exceeds the root's own count exactly when some descendant has particles. A group
    // whose children are all empty therefore takes the cheaper path below and copies nothing.
    if (total > system.GetParticleCount())
    {
        // In world space, each member's particles turned out of its local space.
        draw.merged.SetParticleCount(total);
        // This must follow the count, since the array is sized to it. The default (0, 1, 0) then
        // stands for members that have no axes to copy.
        if (axes)
            draw.merged.SetUsesAxisOfRotation();
        size_t offset = 0;
        VisitGroup(system, true, [&](ParticleSystem& member) {
            ParticleSystemParticles& own = member.GetParticles();
            // The minimum keeps every write inside the arrays sized to total, even if a member
            // holds more particles than were counted.
            const size_t n = std::min(own.GetParticleCount(), total - offset);
            if (n == 0)
                return;
            draw.merged.AppendParticles(own, offset, axes && own.UsesAxisOfRotation(), false);
            // Members simulating in world space are copied as they are; the others are converted
            // here, so that one matrix and one depth sort can serve the whole group.
            if (member.GetReadOnlyState().moveWithTransform)
            {
                const Matrix4x4f m = TransformNoScale(member);
                for (size_t i = offset; i < offset + n; ++i)
                {
                    draw.merged.position[i] = m.MultiplyPoint3(draw.merged.position[i]);
                    // Velocities and axes are directions, so they take the rotation without the
                    // translation that positions get.
                    draw.merged.velocity[i] = m.MultiplyVector3(draw.merged.velocity[i]);
                    draw.merged.animatedVelocity[i] = m.MultiplyVector3(draw.merged.animatedVelocity[i]);
                    if (axes)
                        draw.merged.axisOfRotation[i] = m.MultiplyVector3(draw.merged.axisOfRotation[i]);
                }
            }
            // One flag covers the whole draw. When the first member with an enabled UV module
            // comes after members without one, the array is sized for all particles, not just for
            // this member's range.
            if (member.GetUVModule().GetEnabled() && !draw.values.hasSheetIndex)
            {
                draw.values.hasSheetIndex = true;
                draw.values.sheetIndex.resize_initialized(total, 0.0f);
            }
            // Evaluated on the copied range, with offsets into the shared arrays, so each member
            // applies its own settings to its own slice.
            member.EvaluateRenderData(draw.merged, draw.values, offset, offset + n);
            offset += n;
        });
        // Trims the arrays to what was really gathered, so uninitialised elements at the end are
        // never sorted or drawn.
        draw.merged.SetParticleCount(offset);
        draw.particles = &draw.merged;
        draw.simulation = Matrix4x4f::identity();
        // The render values were evaluated per member before this sort, so they have to be
        // permuted together with the particles.
        if (sortMode != ParticleSystemRenderer::kSortNone)
            SortParticles(view, draw.merged, sortMode, &draw.values);
        return offset > 0;
    }
    // No copy is made here: sorting and evaluation work on the live arrays, which is why the
    // particle jobs must have finished before a draw.
    draw.particles = &system.GetParticles();
    draw.simulation = system.GetReadOnlyState().moveWithTransform ? TransformNoScale(system) : Matrix4x4f::identity();
    // A sorted single system keeps its particles in the drawn order.
    if (sortMode != ParticleSystemRenderer::kSortNone)
        SortParticles(view * draw.simulation, *draw.particles, sortMode, nullptr);
    // Evaluating after the sort leaves the values in drawn order already, which is why the sort
    // above is given no values.
    system.EvaluateRenderData(*draw.particles, draw.values, 0, draw.particles->GetParticleCount());
    return true;
}

bool BuildConstants(ParticleSystem& system, ParticleSystemRenderer& renderer, const Matrix4x4f& view, const GroupDraw& draw,
                    ParticleRenderConstants& constants)
{
    // Without a current camera there is no near plane, projection type or velocity to size and
    // stretch quads with, so the caller draws nothing.
    CameraManager* cameras = GetCameraManagerPtr();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    int tilesX, tilesY;
    // The tile counts of the root apply to the whole group, including members with a UV module of
    // their own.
    system.GetNumTiles(tilesX, tilesY);
    BuildParticleRenderConstants(constants, renderer.GetQuadSettings(), view, draw.simulation, camera->GetNearPlaneWidth(),
                                 camera->GetOrthographic(), camera->GetNear(), camera->GetVelocity(), tilesX, tilesY,
                                 draw.values.hasSheetIndex);
    return true;
}

Matrix4x4f CurrentView()
{
    Matrix4x4f view;
    // The 16 floats are copied because the device's own matrix is replaced while a chunk is drawn
    // and has to be restored from this value.
    std::copy(GetGfxDevice().GetViewMatrix(), GetGfxDevice().GetViewMatrix() + 16, view.m_Data);
    return view;
}

// Draws a released chunk with the view and world matrices the identity, then restores the view.
void DrawChunkInViewSpace(DynamicVBO& buffer, const ChannelBindings& channels, const Matrix4x4f& view)
{
    GfxDevice& device = GetGfxDevice();
    // The quad vertices are already in view space; leaving the camera's view set would transform
    // them twice.
    device.SetViewMatrix(Matrix4x4f::identity().m_Data);
    buffer.DrawChunk(channels);
    device.SetViewMatrix(view.m_Data);
}

void ReportRefusedChunk()
{
    // No endless retry: the rest of this draw is given up.
    ErrorString("ParticleSystemRenderer: the dynamic vertex buffer refused a chunk; the rest of the particles are not drawn");
}

// Mesh copies in chunks of indexed triangles, drawn in the simulation space of the draw.
void RenderMeshParticles(ParticleSystem& system, ParticleSystemRenderer& renderer, const ChannelBindings& channels, const Matrix4x4f& view,
                         size_t total)
{
    const ParticleMeshSet set = renderer.GetMeshSet();
    DynamicVBO* buffer = GetGfxDevice().GetDynamicVBO();
    GroupDraw draw;
    // The order of these tests matters: with no usable mesh or no buffer, the group is neither
    // gathered nor sorted.
    if (set.count == 0 || buffer == nullptr || !PrepareGroup(system, renderer, view, total, draw))
        return;
    // The vertex layout follows the channels the shader bindings ask for, and the same mask must
    // go to both the reservation and the writer.
    const uint32_t layout = ParticleMeshChannelMask(channels.GetSourceMask());
    const size_t count = draw.particles->GetParticleCount();
    GfxDevice& device = GetGfxDevice();
    for (size_t start = 0; start < count;)
    {
        uint32_t vertexCount = 0, indexCount = 0;
        // The chunk's end and its vertex and index needs are found before reserving, because
        // copies of different meshes differ in size.
        const size_t end = CountParticleMeshChunk(set, *draw.particles, start, count, vertexCount, indexCount);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!buffer->GetChunk(layout, vertexCount, indexCount, kDrawIndexedTriangles, &vertices, &indices))
        {
            ReportRefusedChunk();
            return;
        }
        // The writer returns how many indices it really wrote; the release below passes that
        // number on instead of the reserved indexCount.
        const uint32_t written =
            WriteParticleMeshChunk(set, layout, *draw.particles, draw.values, start, end, vertices, static_cast<uint16_t*>(indices));
        buffer->ReleaseChunk(vertexCount, written);
        // A fresh view makes the world matrix the identity; then the simulation space's.
        device.SetViewMatrix(view.m_Data);
        device.SetWorldMatrix(draw.simulation.m_Data);
        buffer->DrawChunk(channels);
        start = end;
    }
}

// The group's quads: into destination (4 x total vertices) when given, else drawn in chunks.
void RenderParticleGroup(ParticleSystem& system, ParticleSystemRenderer& renderer, const ChannelBindings& channels,
                         ParticleQuadVertex* destination, size_t total)
{
    const Matrix4x4f view = CurrentView();
    if (renderer.GetDrawnRenderMode() == kParticleRenderMesh)
    {
        // Must come before the gathering, which copies axes just from members that already keep
        // them. The destination is not used in mesh mode; RenderMultiple keeps mesh renderers out
        // of shared chunks.
        EnsureGroupRotationAxes(system);
        RenderMeshParticles(system, renderer, channels, view, total);
        return;
    }
    GroupDraw draw;
    if (!PrepareGroup(system, renderer, view, total, draw))
        return;
    ParticleRenderConstants constants;
    // Returning here leaves the destination untouched; the batch routine has filled it with
    // collapsed quads beforehand.
    if (!BuildConstants(system, renderer, view, draw, constants))
        return;
    const ParticleQuadSettings settings = renderer.GetQuadSettings();
    const size_t count = draw.particles->GetParticleCount();
    if (destination != nullptr)
    {
        // The caller reserved 4 x total vertices at the destination, so no more than total
        // particles may be written. Releasing and drawing the chunk is left to the caller.
        GenerateParticleQuads(destination, constants, settings, *draw.particles, draw.values, 0, std::min(count, total));
        return;
    }
    DynamicVBO* buffer = GetGfxDevice().GetDynamicVBO();
    if (buffer == nullptr)
        return;
    for (size_t start = 0; start < count;)
    {
        // Splits a large group: with 5,333 particles to a chunk, 12,000 particles go out as 5,333,
        // 5,333 and 1,334. The chunks are drawn in ascending order, which preserves the sort
        // across them.
        const size_t n = std::min(count - start, size_t(kMaxParticlesPerChunk));
        void* vertices = nullptr;
        void* indices = nullptr;
        // Four vertices per particle and no indices, since the quad draw mode forms each quad from
        // four consecutive vertices.
        if (!buffer->GetChunk(kParticleQuadChannelMask, uint32_t(4 * n), 0, kDrawQuads, &vertices, &indices))
        {
            ReportRefusedChunk();
            return;
        }
        GenerateParticleQuads(static_cast<ParticleQuadVertex*>(vertices), constants, settings, *draw.particles, draw.values, start,
                              start + n);
        buffer->ReleaseChunk(uint32_t(4 * n), 0);
        DrawChunkInViewSpace(*buffer, channels, view);
        start += n;
    }
}

ParticleSystem* SystemOf(const BatchInstanceData& item)
{
    // The cast is unchecked: every item of a batch handed to this code must be a particle
    // renderer.
    auto* renderer = static_cast<ParticleSystemRenderer*>(item.renderer);
    GameObject* gameObject = renderer->GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<ParticleSystem>(*gameObject) : nullptr;
}

void RenderParticleBatch(const BatchInstanceData* items, int count, size_t total, const ChannelBindings& channels)
{
    const Matrix4x4f view = CurrentView();
    // RenderMultiple passes such a total just for a single oversized group. With no destination
    // given, the group splits itself into chunks.
    if (total > size_t(kMaxParticlesPerChunk))
    {
        for (int i = 0; i < count; ++i)
            if (ParticleSystem* system = SystemOf(items[i]))
                if (const size_t c = CountGroupParticles(*system))
                    RenderParticleGroup(*system, *static_cast<ParticleSystemRenderer*>(items[i].renderer), channels, nullptr, c);
        return;
    }
    DynamicVBO* buffer = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // A refused chunk drops this whole batch; nothing has been written yet and no retry is made.
    if (buffer == nullptr || !buffer->GetChunk(kParticleQuadChannelMask, uint32_t(4 * total), 0, kDrawQuads, &vertices, &indices))
        return;
    auto* out = static_cast<ParticleQuadVertex*>(vertices);
    // Quads a group does not fill (it found no camera) stay collapsed, never drawn as garbage.
    std::fill(out, out + 4 * total, ParticleQuadVertex{});
    size_t written = 0;
    for (int i = 0; i < count; ++i)
    {
        ParticleSystem* system = SystemOf(items[i]);
        const size_t c = system != nullptr ? CountGroupParticles(*system) : 0;
        // Skips items without a system or particles, and any group that would run past the 4 x
        // total vertices reserved.
        if (c == 0 || written + c > total)
            continue;
        RenderParticleGroup(*system, *static_cast<ParticleSystemRenderer*>(items[i].renderer), channels, out + 4 * written, c);
        // Advances by the counted particles, not by the quads really built, so a group that wrote
        // nothing leaves its collapsed quads in place and the next group's range is unaffected.
        written += c;
    }
    buffer->ReleaseChunk(uint32_t(4 * total), 0);
    DrawChunkInViewSpace(*buffer, channels, view);
    // Two triangles and four vertices per particle: a batch of 100 particles reports 200 and 400.
    // A single renderer saved no draw call and is not reported.
    if (count > 1)
        GetGfxDevice().AddBatchingStats(int(2 * total), int(4 * total), count);
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererParticleSystem, label, mode)
{
    // Stays off until RefreshSceneEntry finds a particle system on the same game object.
    m_Renderable = false;
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

template<class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    // The names belong to the stored format, and the first slot has no digit.
    static const char* const kMeshNames[kMaxMeshes] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    for (int i = 0; i < kMaxMeshes; ++i)
        transfer.Transfer(m_Meshes[i], kMeshNames[i]);
    // Clamping on reading alone means that writing never alters the live settings.
    if (transfer.IsReading())
        ClampSettings();
}

template void ParticleSystemRenderer::Transfer(BinaryWriteTransfer& transfer);
template void ParticleSystemRenderer::Transfer(BinaryReadTransfer& transfer);
template void ParticleSystemRenderer::Transfer(PPtrRemapTransfer& transfer);
template void ParticleSystemRenderer::Transfer(TypeTreeTransfer& transfer);

void ParticleSystemRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    // The cached mesh pointers and index lists are not serialized, so they are rebuilt from the
    // loaded slots.
    SetMesh();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    ClampSettings();
}

void ParticleSystemRenderer::ClampSettings()
{
    // Written so that NaN, which fails every comparison, ends as 0 here and in the next line. A
    // normal direction of 1.5 becomes 1.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_NormalDirection = m_NormalDirection >= 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
    // A stored mode out of range draws as the plain billboard, unsorted.
    m_RenderMode = GetDrawnRenderMode();
    m_SortMode = GetDrawnSortMode();
}

void ParticleSystemRenderer::Reset()
{
    m_RenderMode = kParticleRenderBillboard;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    m_SortMode = kSortNone;
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_StoredAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

int ParticleSystemRenderer::GetDrawnRenderMode() const
{
    // The setter stores any integer unchecked, so drawing code reads the mode through this
    // function rather than from the field.
    return m_RenderMode >= kParticleRenderBillboard && m_RenderMode <= kParticleRenderMesh ? m_RenderMode : kParticleRenderBillboard;
}

int ParticleSystemRenderer::GetDrawnSortMode() const { return m_SortMode >= kSortNone && m_SortMode <= kSortOldestFirst ? m_SortMode : kSortNone; }

ParticleQuadSettings ParticleSystemRenderer::GetQuadSettings() const
{
    ParticleQuadSettings settings;
    settings.renderMode = GetDrawnRenderMode();
    settings.maxParticleSize = m_MaxParticleSize;
    settings.cameraVelocityScale = m_CameraVelocityScale;
    settings.velocityScale = m_VelocityScale;
    settings.lengthScale = m_LengthScale;
    settings.normalDirection = m_NormalDirection;
    return settings;
}

// Draws read this cache and not the slots, so a changed slot shows up after the next call. The
// cached pointers are plain and do not follow a mesh's lifetime.
void ParticleSystemRenderer::SetMesh()
{
    // Usable meshes are packed to the front. With slots empty, A, a mesh of two submeshes, B, the
    // cache becomes A, B, null, null, leaving no gap before B.
    int position = 0;
    for (int k = 0; k < kMaxMeshes; ++k)
    {
        // All entries are emptied first, since packing may fill fewer positions than the last
        // time.
        m_CachedMeshes[k] = nullptr;
        m_MeshIndices[k].clear();
    }
    for (int k = 0; k < kMaxMeshes; ++k)
    {
        Mesh* mesh = m_Meshes[k];
        if (mesh == nullptr || MeshGetSubMeshCount(*mesh) != 1)
            continue;
        dynamic_array<uint16_t>& indices = m_MeshIndices[position];
        const SubMesh& submesh = mesh->m_SubMeshes[0];
        const uint16_t* source = MeshGetSubMeshIndexPointer(*mesh, 0);
        if (source != nullptr && submesh.topology == kPrimitiveTriangles)
            indices.assign(source, source + submesh.indexCount);
        else if (source != nullptr && submesh.topology == kPrimitiveTriangleStrip)
        {
            // The temporary list has room for every triangle counted in the strip; the final list
            // is then cut to the indices really written.
            dynamic_array<uint32_t> list(size_t(CountStripTriangles(source, submesh.indexCount)) * 3, kMemParticlesTemp);
            const uint32_t written = StripToTriangles(source, submesh.indexCount, list.data());
            indices.resize_uninitialized(written);
            // Narrowing loses nothing, because the strip's own indices are 16 bits wide.
            for (uint32_t i = 0; i < written; ++i)
                indices[i] = uint16_t(list[i]);
        }
        // A mesh with another topology or without index data still takes a position, with an empty
        // index list.
        m_CachedMeshes[position++] = mesh;
    }
}

ParticleMeshSet ParticleSystemRenderer::GetMeshSet() const { return BuildParticleMeshSet(m_CachedMeshes, m_MeshIndices); }

void ParticleSystemRenderer::SetLocalAABB(const AABB& box)
{
    m_StoredAABB = box;
    SetBoundsDirty();
    LinkUpdateList(true);
}

// The box comes from SetLocalAABB alone; nothing here computes it from the particles.
void ParticleSystemRenderer::UpdateLocalAABB() { m_TransformInfo.localAABB = m_StoredAABB; }

void ParticleSystemRenderer::UpdateTransformInfo()
{
    // The base runs first because its world box is replaced below; without a transform the base's
    // result stands.
    Renderer::UpdateTransformInfo();
    // The box is in the emitter's space without scale: moved and turned, never scaled.
    if (Transform* transform = GetRendererTransform())
        m_TransformInfo.worldAABB = TransformBoundsAffine(m_TransformInfo.localAABB, transform->GetLocalToWorldMatrixNoScale());
}

void ParticleSystemRenderer::RefreshSceneEntry()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetComponent<ParticleSystem>(*gameObject) != nullptr)
    {
        SetRenderable(true);
        SetTransformDirty();
        SetBoundsDirty();
    }
    else
        LinkUpdateList(false);
    // Runs last so that the base refresh sees the renderable and dirty state set above.
    Renderer::RefreshSceneEntry();
}

void ParticleSystemRenderer::BecameVisible()
{
    Renderer::BecameVisible();
    // Just the system on this game object is told; the descendants it draws get no call from here.
    if (GameObject* gameObject = GetGameObjectPtr())
        if (ParticleSystem* system = GetComponent<ParticleSystem>(*gameObject))
            system->BecameVisible();
}

void ParticleSystemRenderer::BecameInvisible()
{
    Renderer::BecameInvisible();
    if (GameObject* gameObject = GetGameObjectPtr())
        if (ParticleSystem* system = GetComponent<ParticleSystem>(*gameObject))
            system->BecameInvisible();
}

void ParticleSystemRenderer::Render(int, const ChannelBindings& channels)
{
    // The jobs write the particle arrays, so they must finish before the count is taken; the sort
    // may also reorder those arrays in place.
    ParticleSystemSyncJobs();
    GameObject* gameObject = GetGameObjectPtr();
    ParticleSystem* system = gameObject != nullptr ? GetComponent<ParticleSystem>(*gameObject) : nullptr;
    if (system == nullptr)
        return;
    const size_t total = CountGroupParticles(*system);
    if (total > 0)
        RenderParticleGroup(*system, *this, channels, nullptr, total);
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstanceData* items, int count, const ChannelBindings& channels)
{
    ParticleSystemSyncJobs();
    // The items from start up to i form the pending run, and total is its particle count, never
    // above one chunk.
    int start = 0;
    size_t total = 0;
    for (int i = 0; i < count;)
    {
        ParticleSystem* system = SystemOf(items[i]);
        // An item without a system stays in the run and adds nothing; RenderParticleBatch skips it
        // again.
        if (system == nullptr)
        {
            ++i;
            continue;
        }
        const size_t c = CountGroupParticles(*system);
        auto& renderer = *static_cast<ParticleSystemRenderer*>(items[i].renderer);
        if (renderer.GetDrawnRenderMode() == kParticleRenderMesh)
        {
            // Mesh copies never share a chunk: the run so far, then this one alone.
            if (total > 0)
                RenderParticleBatch(items + start, i - start, total, channels);
            if (c > 0)
                RenderParticleGroup(*system, renderer, channels, nullptr, c);
            start = ++i;
            total = 0;
            continue;
        }
        // For groups of 3,000, 2,000 and 1,000, the first two join to 5,000. The third would make
        // 6,000, beyond 5,333, so the run is drawn and the third starts a new one.
        if (total + c <= size_t(kMaxParticlesPerChunk))
        {
            total += c;
            ++i;
            continue;
        }
        if (total > 0)
        {
            RenderParticleBatch(items + start, i - start, total, channels);
            // The index is not advanced, so the group that did not fit is looked at again with an
            // empty total.
            start = i;
        }
        else
        {
            // One group alone beyond a chunk draws itself directly.
            RenderParticleBatch(items + i, 1, c, channels);
            start = ++i;
        }
        total = 0;
    }
    // Draws the last run, which no later item has pushed out. A run without particles would
    // reserve an empty chunk and is skipped.
    if (start < count && total > 0)
        RenderParticleBatch(items + start, count - start, total, channels);
}

size_t CountGroupParticles(ParticleSystem& root)
{
    size_t total = 0;
    VisitGroup(root, true, [&](ParticleSystem& member) { total += member.GetParticleCount(); });
    return total;
}

void CombineGroupBounds(ParticleSystem& root, MinMaxAABB& box)
{
    const Matrix4x4f rootToWorld = TransformNoScale(root);
    Matrix4x4f worldToRoot;
    Matrix4x4f::InvertAffine(rootToWorld, worldToRoot);
    // The root is visited first and replaces the box, so whatever the caller passed in is ignored.
    bool first = true;
    VisitGroup(root, true, [&](ParticleSystem& member) {
        const MinMaxAABB& own = member.GetState().minMaxAABB;
        Vector3f centre = (own.m_Min + own.m_Max) * 0.5f, extent = (own.m_Max - own.m_Min) * 0.5f;
        if (!member.GetReadOnlyState().moveWithTransform)
        {
            // World space into the root renderer's space: the inverse rotation, absolute for the extent.
            centre = worldToRoot.MultiplyPoint3(centre);
            // Each new half size sums the absolute contributions of the old ones, since signed
            // terms could cancel and shrink the box. A quarter turn about z takes (1, 2, 3) to (2,
            // 1, 3).
            Vector3f turned(0.0f, 0.0f, 0.0f);
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    turned[row] += std::fabs(worldToRoot.Get(row, column)) * extent[column];
            extent = turned;
        }
        const MinMaxAABB memberBox(centre - extent, centre + extent);
        if (first)
            box = memberBox;
        else
        {
            box.m_Min = Min(box.m_Min, memberBox.m_Min);
            box.m_Max = Max(box.m_Max, memberBox.m_Max);
        }
        first = false;
    });
}

void EnsureGroupRotationAxes(ParticleSystem& root)
{
    // This changes the members themselves, not a copy made for the draw.
    VisitGroup(root, true, [](ParticleSystem& member) { member.EnableAxisOfRotation(); });
}

void SortParticles(const Matrix4x4f& view, ParticleSystemParticles& particles, int sortMode, ParticleDrawValues* values)
{
    const size_t n = particles.GetParticleCount();
    if (n < 2 || sortMode < ParticleSystemRenderer::kSortByDistance || sortMode > ParticleSystemRenderer::kSortOldestFirst)
        return;
    // The translation is left out because it adds the same amount to every depth and cannot change
    // the order. Depth is negative in front of the camera, so ascending order is farthest first:
    // under an identity view, z = -10 comes before z = -2.
    const Vector3f depthRow(view.Get(2, 0), view.Get(2, 1), view.Get(2, 2));
    dynamic_array<ParticleSortRecord> records(n, kMemParticlesTemp);
    for (size_t i = 0; i < n; ++i)
    {
        // The age is the start lifetime minus the remaining one. Ages 1 and 3 give keys 40,000 and
        // 120,000 for youngest first, and the negated keys put age 3 ahead for oldest first.
        float value;
        if (sortMode == ParticleSystemRenderer::kSortByDistance)
            value = Dot(depthRow, particles.position[i]);
        else
            value = (sortMode == ParticleSystemRenderer::kSortYoungestFirst ? 1.0f : -1.0f) * (particles.startLifetime[i] - particles.lifetime[i]);
        // Integer keys give NaN a fixed place, where comparing NaN floats would break the ordering
        // std::sort requires. Values beyond about 53,687 saturate and tie with each other.
        records[i] = ParticleSortRecord{int32_t(i), SortKey(value)};
    }
    // The sort is not stable, so particles with equal keys may come out in any order.
    std::sort(records.begin(), records.end(), [](const ParticleSortRecord& a, const ParticleSortRecord& b) { return a.key < b.key; });
    // Applies the order in place: where[i] is the slot holding original particle i, who[s] the
    // original particle in slot s.
    dynamic_array<int32_t> where(n, kMemParticlesTemp), who(n, kMemParticlesTemp);
    for (size_t i = 0; i < n; ++i)
        where[i] = who[i] = int32_t(i);
    for (size_t j = 0; j < n; ++j)
    {
        // Slots below j are final, so the wanted particle sits at j or later. For the sorted
        // originals 2, 0, 1, step 0 swaps slots 0 and 2, step 1 swaps slots 1 and 2, and step 2
        // finds its particle in place.
        const size_t from = size_t(where[size_t(records[j].index)]);
        if (from == j)
            continue;
        particles.SwapParticles(j, from);
        if (values != nullptr)
            values->Swap(j, from);
        // Read before who[j] is overwritten below; otherwise the particle moved out of slot j
        // could no longer be found.
        const int32_t displaced = who[j];
        who[from] = displaced;
        where[size_t(displaced)] = int32_t(from);
        who[j] = records[j].index;
        where[size_t(records[j].index)] = int32_t(j);
    }
}

void RegisterParticleSystemRendererClassID()
{
    RegisterClassCallbacks(ParticleSystemRenderer::kClassID, [] { RegisterEngineClass<ParticleSystemRenderer>(); }, nullptr, nullptr, nullptr);
}
