/*
 * Draws meshes for renderers, singly or merged into static and dynamic batches, and lets
 * immediate-mode code draw a mesh or a bare vertex count. A renderer caches the mesh its pointer
 * resolves to and sits in that mesh's user list; messages about the transform and the mesh set
 * dirty flags, which GetMeshForRendering settles at the next draw by building or reusing a
 * pre-scaled copy. MeshRendererDrawBatch resolves its items through that method, gathers runs of
 * neighbours that can share a draw, and falls back to drawing them one by one.
 */
#include "Runtime/Camera/MeshRenderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <cstring>
#include <bit>
#include <limits>

namespace
{
// Scale matrices closer than this count as equal, so a rounding difference does not rebuild the
// scaled copy.
constexpr float kScaleTolerance = 0.00001f;
constexpr uint32_t kTransformUniformScale = 1;
constexpr uint32_t kTransformNonUniformScale = 2;
constexpr int kHiddenObjectFlags = 13;

// The cast is unchecked: the handlers are registered for MeshRenderer's class ID, so receivers are
// of that class.
MeshRenderer& AsMeshRenderer(Object* receiver) { return *static_cast<MeshRenderer*>(receiver); }

void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    AsMeshRenderer(receiver).OnTransformChangedFlags(data.GetInt());
}
void OnLayersChangedMessage(Object* receiver, int, MessageData&) { AsMeshRenderer(receiver).UpdateSceneLayer(); }
void OnDidModifyMeshBoundsMessage(Object* receiver, int, MessageData&) { AsMeshRenderer(receiver).OnMeshBoundsChanged(); }
void OnDidModifyMeshDeleteMessage(Object* receiver, int, MessageData&) { AsMeshRenderer(receiver).OnMeshDeleted(); }
void OnDidModifyMeshMessage(Object* receiver, int, MessageData&) { AsMeshRenderer(receiver).OnMeshChanged(); }

void InitializeMeshRendererClass()
{
    RegisterMessageHandler(MeshRenderer::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
    RegisterMessageHandler(MeshRenderer::kClassID, kOnLayersChanged, &OnLayersChangedMessage, kMessageParamNone);
    RegisterMessageHandler(MeshRenderer::kClassID, kOnDidModifyMeshBounds, &OnDidModifyMeshBoundsMessage, kMessageParamNone);
    RegisterMessageHandler(MeshRenderer::kClassID, kOnDidModifyMeshDelete, &OnDidModifyMeshDeleteMessage, kMessageParamNone);
    RegisterMessageHandler(MeshRenderer::kClassID, kOnDidModifyMesh, &OnDidModifyMeshMessage, kMessageParamNone);
}

// Indices a submesh adds to a batch: a strip joins the previous one through degenerate triangles.
uint32_t BatchIndexCount(const SubMesh& submesh, bool first)
{
    // Triangle strips of 10 and 6 indices count as 11 + 9 = 20, lists of the same sizes as 16.
    if (submesh.topology != kPrimitiveTriangleStrip)
        return submesh.indexCount;
    return submesh.indexCount + (first ? 1 : 3);
}

bool DynamicBatchingEnabled()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings == nullptr || settings->enableDynamicBatching;
}
} // namespace

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

MeshRenderer::~MeshRenderer()
{
    // The scaled copy belongs to this renderer, and the mesh's user list must not keep a node
    // inside a destroyed object.
    ReleaseScaledMesh();
    m_MeshUserNode.RemoveFromList();
}

void MeshRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Renderer::Deactivate(operation);
    ReleaseScaledMesh();
}

// Picks the box by how much of the mesh is drawn: no mesh gives an empty box, a renderer without
// subset indices or a mesh without submeshes gives the whole mesh's box, and otherwise the boxes
// of the drawn submeshes are joined.
void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
    {
        local = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    if (m_SubsetIndices.empty())
    {
        local = mesh->m_LocalAABB;
        return;
    }
    if (mesh->m_SubMeshes.empty())
    {
        local = mesh->m_LocalAABB;
        return;
    }
    // Subset indices past the mesh's submeshes read the last one, as drawing does.
    if (GetMaterialCount() == 1)
    {
        local = MeshGetSubMeshClamped(*mesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first box replace both corners. On one axis, boxes with centres
    // 0 and 4 and extent 1 give -1 to 5, hence centre 2 and extent 3.
    Vector3f minimum(inf, inf, inf);
    Vector3f maximum(-inf, -inf, -inf);
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB& box = MeshGetSubMeshClamped(*mesh, GetSubsetIndex(i)).localAABB;
        const Vector3f low = box.GetCenter() - box.GetExtent();
        const Vector3f high = box.GetCenter() + box.GetExtent();
        minimum = Vector3f(std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z));
        maximum = Vector3f(std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z));
    }
    local = AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

void MeshRenderer::Render(int subsetIndex, const ChannelBindings& channels)
{
    Mesh* mesh = GetMeshForRendering();
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshSubset(channels, *mesh, subsetIndex);
}

// Renderers in the same static batch share one combined mesh, so its instance ID groups them; 0
// means not statically batched.
int MeshRenderer::GetStaticBatchIndex() const
{
    if (m_SubsetIndices.empty() || m_CachedMesh == nullptr)
        return 0;
    return m_CachedMesh->GetInstanceID();
}

uint32_t MeshRenderer::GetMeshValue() const { return m_CachedMesh != nullptr ? m_CachedMesh->m_MeshID : 0; }

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_MeshPointer = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_MeshPointer.Get();
    if (mesh == m_CachedMesh)
        return;
    // A renderer that changes its mesh leaves its static batch.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    // Both flags are needed: the first makes GetMeshForRendering look again, the second stops it
    // from reusing a copy of the previous mesh that happens to have the same scale.
    m_ScaledMeshDirty = true;
    m_MeshChanged = true;
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    SetBoundsDirty();
    // The node can be in one list at a time, so it leaves the old mesh's list before joining the
    // new one.
    m_MeshUserNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->m_Users.PushBack(m_MeshUserNode);
}

// Returns the mesh itself or a copy with non-uniform scale baked into its vertices, and null
// without a mesh. The copy is kept and refilled only when the scale or the mesh has changed, so
// calling this several times per draw is cheap.
Mesh* MeshRenderer::GetMeshForRendering()
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return nullptr;
    // The vertices of a static batch are already in world space.
    if (!m_ScaledMeshDirty || !m_SubsetIndices.empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->copy : mesh;

    m_ScaledMeshDirty = false;
    Transform* transform = GetRendererTransform();
    Matrix4x4f matrix, scaleMatrix;
    float uniformScale = 1.0f;
    uint32_t bits = 0;
    if (transform != nullptr)
        bits = transform->CalculateTransformMatrixSplitScale(matrix, scaleMatrix, uniformScale);
    // Scale (2, 2, 2) can stay in the world matrix, while (1, 2, 1) needs the copy. A leftover
    // copy is released, because the early return above would otherwise hand it out.
    if ((bits & kTransformNonUniformScale) == 0 || MeshGetVertexCount(*mesh) == 0)
    {
        ReleaseScaledMesh();
        m_MeshChanged = false;
        return mesh;
    }
    if (m_ScaledMesh != nullptr && !m_MeshChanged &&
        Matrix4x4f::ApproximatelyEqual(m_ScaledMesh->scaleMatrix, scaleMatrix, kScaleTolerance))
        return m_ScaledMesh->copy;

    if (m_ScaledMesh == nullptr)
    {
        // Created once and then refilled, so a scale that changes each frame does not create an
        // object each time.
        Mesh* copy = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        copy->Reset();
        copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        copy->SetHideFlags(kHiddenObjectFlags);
        m_ScaledMesh = new ScaledMesh{scaleMatrix, copy};
    }
    m_MeshChanged = false;
    m_ScaledMesh->scaleMatrix = scaleMatrix;
    MeshCopyTransformed(*m_ScaledMesh->copy, *mesh, scaleMatrix);
    return m_ScaledMesh->copy;
}

void MeshRenderer::ReleaseScaledMesh()
{
    if (m_ScaledMesh == nullptr)
        return;
    // The copy is an engine object and must go through DestroyObjectNow, while its holder is plain
    // memory. The null afterwards makes a second call do nothing.
    DestroyObjectNow(m_ScaledMesh->copy);
    delete m_ScaledMesh;
    m_ScaledMesh = nullptr;
}

void MeshRenderer::OnTransformChangedFlags(int changeFlags)
{
    // Moving or rotating leaves the scaled vertices valid, so only a scale change asks for them to
    // be checked.
    if ((changeFlags & kScaleChanged) != 0)
        m_ScaledMeshDirty = true;
    SetTransformDirty();
}

void MeshRenderer::OnMeshBoundsChanged()
{
    // The vertices count as unchanged here, so the scaled copy is kept and just the bounds are
    // recomputed.
    m_TransformDirty = true;
    SetBoundsDirty();
}

void MeshRenderer::OnMeshChanged()
{
    m_MeshChanged = true;
    m_ScaledMeshDirty = true;
    m_TransformDirty = true;
    SetBoundsDirty();
}

bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    // A batch is assembled from the mesh's own vertex and index data, so compressed streams or an
    // absent index copy rule it out.
    if (mesh.m_StreamCompression != 0 || mesh.m_IndexBuffer.empty())
        return false;
    // The second limit counts vertices times channels: mask 13 has three bits set, so 100 vertices
    // count as 300.
    return vertexCount <= kDynamicBatchMaxVertices &&
           vertexCount * uint32_t(std::popcount(channelMask)) <= kDynamicBatchMaxChannelProducts;
}

const SubMesh& MeshGetSubMeshClamped(const Mesh& mesh, int index)
{
    // The list must not be empty, or the subtraction wraps around. With three submeshes, index 7
    // and index -1 both read submesh 2, since a negative index becomes a huge unsigned one.
    const uint32_t last = uint32_t(mesh.m_SubMeshes.size()) - 1;
    return mesh.m_SubMeshes[std::min(uint32_t(index), last)];
}

void DrawSubMesh(VBO& vbo, const Mesh& mesh, const ChannelBindings& channels, int subsetIndex)
{
    if (mesh.m_SubMeshes.empty())
        return;
    const SubMesh& submesh = MeshGetSubMeshClamped(mesh, subsetIndex);
    vbo.DrawVBO(channels, submesh.firstByte, submesh.indexCount, GfxPrimitiveType(submesh.topology),
                submesh.firstVertex, submesh.vertexCount);
}

void DrawMeshSubset(const ChannelBindings& channels, Mesh& mesh, int subsetIndex)
{
    if (VBO* vbo = MeshGetSharedVBO(mesh, channels.GetSourceMask()))
        DrawSubMesh(*vbo, mesh, channels, subsetIndex);
}

void DrawMeshNowMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subsetIndex, int transformType)
{
    GfxDevice& device = GetGfxDevice();
    float view[16], world[16];
    // Copied by value, because the calls below change the device's matrices and both must be put
    // back at the end.
    std::memcpy(view, device.GetViewMatrix(), sizeof(view));
    std::memcpy(world, device.GetWorldMatrix(), sizeof(world));
    CameraManager* cameras = GetCameraManagerPtr();
    if (Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    SetupObjectMatrix(matrix, transformType);
    // -1 stands for all submeshes; other values are clamped by DrawSubMesh.
    if (subsetIndex == -1)
    {
        for (uint32_t i = 0; i < MeshGetSubMeshCount(mesh); ++i)
            DrawMeshSubset(channels, mesh, int(i));
    }
    else
        DrawMeshSubset(channels, mesh, subsetIndex);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

void DrawMeshNowTRS(const ChannelBindings& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                    int subsetIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshNowMatrix(channels, mesh, matrix, subsetIndex, 0);
}

void GraphicsDrawMeshNow2(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subsetIndex)
{
    DrawMeshNowMatrix(channels, mesh, matrix, subsetIndex, 1);
}

void GraphicsDrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    // Zero or one instance needs no instancing support and passes.
    if (instanceCount >= 2 && !GetGraphicsCaps().hasInstancing)
    {
        ErrorString("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProcedural(topology, vertexCount, instanceCount);
    GfxFrameStats& stats = device.GetFrameStats();
    const int32_t count = vertexCount * instanceCount;
    stats.drawCalls += 1;
    stats.triangles += count;
    stats.primitives += count;
    stats.vertices += count;
}

namespace
{
// What one item resolves to. The pointers are borrowed, and submesh points into the mesh's own
// list, so a state is valid only until that mesh changes.
struct BatchItemState
{
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    const SubMesh* submesh = nullptr;
};

// The item's mesh, buffer and clamped submesh; false when it has nothing to draw.
bool ResolveItem(const BatchInstanceData& item, uint32_t sourceMask, BatchItemState& state)
{
    // Unchecked casts: every item must belong to a MeshRenderer.
    state.renderer = static_cast<MeshRenderer*>(static_cast<Renderer*>(item.renderer));
    // This may build the scaled copy, so the mesh drawn can differ from the one the renderer was
    // given.
    state.mesh = state.renderer->GetMeshForRendering();
    state.vbo = state.mesh != nullptr ? MeshGetSharedVBO(*state.mesh, sourceMask) : nullptr;
    if (state.vbo == nullptr || state.mesh->m_SubMeshes.empty())
        return false;
    state.submesh = &MeshGetSubMeshClamped(*state.mesh, item.subsetIndex);
    return true;
}

void DrawItemsOneByOne(const BatchInstanceData* items, int first, int end, const ChannelBindings& channels,
                       float inverseScale)
{
    GfxDevice& device = GetGfxDevice();
    for (int i = first; i < end; ++i)
    {
        BatchItemState state;
        if (!ResolveItem(items[i], channels.GetSourceMask(), state))
            continue;
        device.SetInverseScale(inverseScale);
        SetupObjectMatrix(items[i].worldMatrix, items[i].transformType);
        DrawSubMesh(*state.vbo, *state.mesh, channels, items[i].subsetIndex);
    }
}
} // namespace

// Grows a run from current for as long as the neighbours match, draws it, and goes on behind it.
// Only adjacent items merge, so the caller's order decides how well this batches. end is always
// past current, so the loop moves forward.
void MeshRendererDrawBatch(const BatchInstanceData* items, int count, const ChannelBindings& channels)
{
    constexpr int kPrefetchItemsAhead = 8;
    GfxDevice& device = GetGfxDevice();
    // Read before the loop, because a dynamic batch sets the device's inverse scale to 1 and later
    // single draws need the original.
    const float inverseScale = device.GetBuiltinParamValues().instanceVector[3];
    const bool dynamicBatching = DynamicBatchingEnabled();
    const uint32_t sourceMask = channels.GetSourceMask();

    int current = 0;
    while (current < count)
    {
        BatchItemState first;
        if (!ResolveItem(items[current], sourceMask, first))
        {
            ++current;
            continue;
        }
        // The channels the buffer holds for this pass: a mesh lacking one the pass wants (a mesh
        // without UVs under a textured pass) has it declared, not filled, and is unlike a mesh that
        // has it.
        const uint32_t vboChannels = first.mesh->m_ChannelsInVBO & MeshGetVertexBufferChannels(*first.mesh, sourceMask);
        const int staticIndex = first.renderer->GetStaticBatchIndex();
        const int topology = first.submesh->topology;
        const int transformType = items[current].transformType;
        uint32_t indexTotal = BatchIndexCount(*first.submesh, true);
        int end = current + 1;

        if (staticIndex != 0)
        {
            while (end < count)
            {
                if (end + kPrefetchItemsAhead < count)
                    items[end + kPrefetchItemsAhead].renderer->Prefetch();
                BatchItemState next;
                const BatchInstanceData& item = items[end];
                // ResolveItem fills next, so it has to stand before the tests that read its
                // submesh, buffer and mesh. An item that fails here ends the run and becomes the
                // start of the next.
                if (item.transformType != transformType ||
                    static_cast<Renderer*>(item.renderer)->GetStaticBatchIndex() != staticIndex ||
                    !ResolveItem(item, sourceMask, next) || next.submesh->topology != topology || next.vbo != first.vbo ||
                    (next.mesh->m_ChannelsInVBO & MeshGetVertexBufferChannels(*next.mesh, sourceMask)) != vboChannels)
                    break;
                const uint32_t added = BatchIndexCount(*next.submesh, false);
                if (indexTotal + added > kStaticBatchMaxIndices)
                    break;
                indexTotal += added;
                ++end;
            }
            // A single item, missing indices or a refusal by the device leads to the one-by-one
            // draw below, with end unchanged so that the entire run is covered.
            if (end - current >= 2 && !first.mesh->m_IndexBuffer.empty() &&
                device.BeginStaticBatching(channels, GfxPrimitiveType(topology)))
            {
                IndexBufferSource indices;
                MeshGetIndexBufferData(*first.mesh, indices);
                for (int i = current; i < end; ++i)
                {
                    // An equal static index and buffer mean one shared mesh, so first.mesh and its
                    // one index source serve the whole run.
                    const SubMesh& submesh = MeshGetSubMeshClamped(*first.mesh, items[i].subsetIndex);
                    device.StaticBatchMesh(submesh.firstVertex, submesh.vertexCount, indices, submesh.firstByte,
                                           submesh.indexCount);
                }
                device.EndStaticBatching(*first.vbo, items[current].worldMatrix.GetPtr(), transformType);
                first.mesh->m_SkinFence = uint32_t(device.InsertCPUFence());
                first.mesh->m_SkinFencePending = true;
                current = end;
                continue;
            }
        }
        else if (dynamicBatching && CanDynamicBatchMesh(*first.mesh, sourceMask, first.submesh->vertexCount) &&
                 indexTotal < kDynamicBatchMaxIndices &&
                 (topology == kPrimitiveTriangles || topology == kPrimitiveTriangleStrip))
        {
            uint32_t vertexTotal = first.submesh->vertexCount;
            while (end < count)
            {
                // The items' renderers are scattered: fetched a few items ahead.
                if (end + kPrefetchItemsAhead < count)
                    items[end + kPrefetchItemsAhead].renderer->Prefetch();
                BatchItemState next;
                const BatchInstanceData& item = items[end];
                // Items with subset indices belong to static batches and end the run.
                if (item.transformType != transformType ||
                    !static_cast<Renderer*>(item.renderer)->GetSubsetIndices().empty() ||
                    !ResolveItem(item, sourceMask, next) || next.submesh->topology != topology ||
                    !CanDynamicBatchMesh(*next.mesh, sourceMask, next.submesh->vertexCount))
                    break;
                const uint32_t added = BatchIndexCount(*next.submesh, false);
                // The vertex total must stay below its limit, while the index total may reach its
                // own.
                if (vertexTotal + next.submesh->vertexCount >= kDynamicBatchVertexLimit ||
                    indexTotal + added > kDynamicBatchMaxIndices ||
                    (next.mesh->m_ChannelsInVBO & MeshGetVertexBufferChannels(*next.mesh, sourceMask)) != vboChannels)
                    break;
                vertexTotal += next.submesh->vertexCount;
                indexTotal += added;
                ++end;
            }
            if (vertexTotal == 0 || indexTotal == 0)
            {
                current = end;
                continue;
            }
            if (end - current >= 2)
            {
                // The number is fetched ahead so that meshes can be marked while they are added;
                // the fence itself is inserted after the batch has ended.
                const uint32_t fence = uint32_t(device.GetNextCPUFence());
                device.BeginDynamicBatching(channels, vboChannels, vertexTotal, indexTotal, GfxPrimitiveType(topology));
                for (int i = current; i < end; ++i)
                {
                    BatchItemState state;
                    // The gathering loop kept only totals, so the items are resolved again; each
                    // did resolve there, hence the ignored result.
                    ResolveItem(items[i], sourceMask, state);
                    VertexBufferSource vertices;
                    IndexBufferSource indices;
                    // Each mesh is read with the same channel set, which gives the batch one
                    // vertex layout.
                    MeshGetVertexBufferData(*state.mesh, vertices, vboChannels);
                    MeshGetIndexBufferData(*state.mesh, indices);
                    state.mesh->m_SkinFence = fence;
                    state.mesh->m_SkinFencePending = true;
                    device.DynamicBatchMesh(items[i].worldMatrix.GetPtr(), vertices, state.submesh->firstVertex,
                                            state.submesh->vertexCount, indices, state.submesh->firstByte,
                                            state.submesh->indexCount);
                }
                // The vertices are transformed already: what scaling there was is now non-uniform.
                int lastType = items[end - 1].transformType;
                // Type 1 becomes 2, type 0 stays 0, and bits above the lowest two are kept.
                if ((lastType & int(kTransformUniformScale)) != 0)
                    lastType = (lastType & ~3) | int(kTransformNonUniformScale);
                device.SetInverseScale(1.0f);
                device.EndDynamicBatching(lastType);
                device.InsertCPUFence();
                current = end;
                continue;
            }
        }
        else
            end = current + 1;

        // Also reached by static and dynamic runs of one item; the inverse scale read at the start
        // is set again for each draw.
        DrawItemsOneByOne(items, current, end, channels, inverseScale);
        current = end;
    }
}

void RegisterMeshRendererClassID()
{
    RegisterClassCallbacks(MeshRenderer::kClassID, [] { RegisterEngineClass<MeshRenderer>(); },
                           InitializeMeshRendererClass, nullptr, nullptr);
}
