/*
 * Streams cloth vertices into one interleaved vertex buffer and draws them as triangles.
 * AwakeAfterLoad creates the buffer; Render then decides whether its contents still serve, runs
 * RefreshFromSimulation first when results wait, and then UploadChannels, so that the copy sees
 * the newest arrays. UpdateTransformInfo uses the same refresh for the bounds. The masks of
 * uploaded and missing channels carry state from one draw to the next, and m_Paused does so
 * between the visibility callbacks.
 */
#include "Runtime/Camera/ClothRenderer.h"

#include "External/Physics/PhysicsCloth.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <cstring>

namespace
{
// Channels that UploadChannels can fill for any cloth: positions define the vertex count, absent
// normals are written as zero and absent colours as white.
constexpr uint32_t kAlwaysAvailable = kVertexMaskPosition | kVertexMaskNormal | kVertexMaskColor;
} // namespace

ClothRenderer::ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererCloth, label, mode) {}

ClothRenderer::~ClothRenderer()
{
    // The renderer owns the buffer, but only the device can delete it, hence the check that there
    // is one.
    if (m_VertexBuffer != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
    m_VertexBuffer = nullptr;
}

IMPLEMENT_OBJECT_SERIALIZE(ClothRenderer)

template<class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Renderer::Transfer(transfer);
    // A remap pass is concerned with object references, and a bool holds none.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

// The template body lives in this .cpp, so each transfer type has to be instantiated here for
// other files to link against it.
template void ClothRenderer::Transfer(BinaryWriteTransfer& transfer);
template void ClothRenderer::Transfer(BinaryReadTransfer& transfer);
template void ClothRenderer::Transfer(PPtrRemapTransfer& transfer);
template void ClothRenderer::Transfer(TypeTreeTransfer& transfer);

void ClothRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeAfterLoad(mode);
    // An existing buffer is kept if the object awakes again. With both masks at zero, the first
    // draw that asks for a channel uploads it.
    if (m_VertexBuffer == nullptr && IsGfxDevice())
    {
        m_VertexBuffer = GetGfxDevice().CreateVBO();
        if (m_VertexBuffer != nullptr)
        {
            m_VertexBuffer->SetVertexStreamMode(0, kStreamModeDynamic);
            m_VertexBuffer->SetIndicesDynamic(true);
        }
        m_UploadedChannels = 0;
        m_MissingChannels = 0;
    }
}

void ClothRenderer::Reset()
{
    Renderer::Reset();
    m_PauseWhenNotVisible = true;
}

InteractiveClothMesh* ClothRenderer::GetCloth() const
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    // Looked up on each call and not cached. The cast passes a null component through, so callers
    // have one null check to make.
    return dynamic_cast<InteractiveClothMesh*>(GetComponentExact(*gameObject, kClassInteractiveCloth));
}

void ClothRenderer::RefreshFromSimulation(InteractiveClothMesh& cloth)
{
    cloth.UpdateClothArrays();
    ClothMeshArrays& arrays = cloth.GetClothArrays();
    // Cleared only after UpdateClothArrays has run; from here on Render no longer sees these
    // results as waiting.
    arrays.waitingResults = 0;
    if (arrays.vertices.empty())
        m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    else
    {
        // The box starts at the first vertex, not at the origin, which need not be part of the
        // cloth: x values 2 and 4 give a box from 2 to 4, not from 0 to 4.
        m_Bounds = AABB(arrays.vertices[0], Vector3f(0, 0, 0));
        for (const Vector3f& p : arrays.vertices)
            GrowBoundsToPoint(m_Bounds, p);
    }
    SetBoundsDirty();
    m_ClothBoundsDirty = false;
}

void ClothRenderer::UploadChannels(InteractiveClothMesh& cloth, uint32_t requested)
{
    ClothMeshArrays& arrays = cloth.GetClothArrays();
    const size_t n = arrays.vertices.size();
    // Existing colours stay and added ones are white, so colors[v] is valid for every v below n.
    arrays.colors.resize(n, ColorRGBA32(255, 255, 255, 255));

    // The other channels count only with exactly one value per vertex, since the copy loop indexes
    // them with the vertex index.
    uint32_t available = kAlwaysAvailable;
    if (arrays.uv0.size() == n)
        available |= kVertexMaskUV0;
    if (arrays.uv1.size() == n)
        available |= kVertexMaskUV1;
    if (arrays.tangents.size() == n)
        available |= kVertexMaskTangent;
    // Normals count only with one per vertex; without them zero normals are written.
    m_MissingChannels = requested & ~available;
    const uint32_t used = requested & available;

    VertexBufferSource source = {};
    uint32_t offset = 0;
    // Offsets grow in channel order within a single stream, and the finished sum is the stride.
    // The copy loop below has to write the same channels in the same order and sizes: position,
    // normal and colour take 12 + 12 + 4 = 28 bytes per vertex.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((used & (1u << channel)) == 0)
            continue;
        ChannelInfo& info = source.channels[channel];
        info.stream = 0;
        info.offset = uint8_t(offset);
        info.format = uint8_t(GetDefaultChannelFormat(channel));
        info.dimension = uint8_t(GetDefaultChannelDimension(channel));
        offset += uint32_t(info.dimension) * uint32_t(GetVertexFormatSize(info.format));
    }
    source.streams[0].channelMask = used;
    source.streams[0].stride = uint8_t(offset);
    // No contents are handed over here, just the layout and vertex count; the data is written
    // through the mapping.
    source.data = nullptr;
    source.vertexCount = arrays.drawVertexCount;
    m_VertexBuffer->SetVertexStreamMode(0, kStreamModeWritePersist);
    m_VertexBuffer->UpdateVertexData(source);

    MappedVertexStream mapped = {};
    if (!m_VertexBuffer->MapVertexStream(mapped, 0))
        return;
    // Never past the arrays or the mapped vertices.
    const size_t count = std::min({n, size_t(arrays.drawVertexCount), mapped.vertexCount != 0 ? size_t(mapped.vertexCount) : n});
    uint8_t* out = mapped.data;
    const Vector3f zero(0, 0, 0);
    for (size_t v = 0; v < count; ++v)
    {
        auto put = [&](const void* value, size_t bytes) {
            std::memcpy(out, value, bytes);
            out += bytes;
        };
        if (used & kVertexMaskPosition)
            put(&arrays.vertices[v], sizeof(Vector3f));
        if (used & kVertexMaskNormal)
            put(arrays.normals.size() == n ? &arrays.normals[v] : &zero, sizeof(Vector3f));
        if (used & kVertexMaskColor)
            put(&arrays.colors[v], sizeof(ColorRGBA32));
        if (used & kVertexMaskUV0)
            put(&arrays.uv0[v], sizeof(Vector2f));
        if (used & kVertexMaskUV1)
            put(&arrays.uv1[v], sizeof(Vector2f));
        if (used & kVertexMaskTangent)
            put(&arrays.tangents[v], sizeof(Vector4f));
    }
    m_VertexBuffer->UnmapVertexStream(0);
    m_UploadedChannels = used;

    IndexBufferSource indices = {};
    indices.indices = arrays.indices.empty() ? nullptr : arrays.indices.data();
    indices.count = uint32_t(std::min(arrays.indices.size(), size_t(arrays.drawIndexCount)));
    indices.topologyMask = 1u << kPrimitiveTriangles;
    m_VertexBuffer->UpdateIndexData(indices);
}

// Uploads when a requested channel is neither in the buffer nor known to be missing, when results
// wait, or when the buffer was lost. Without the missing mask, a shader that asks for tangents on
// a cloth that has none would cause an upload at every draw.
void ClothRenderer::Render(int, const ChannelBindings& channels)
{
    InteractiveClothMesh* cloth = GetCloth();
    if (cloth == nullptr || m_VertexBuffer == nullptr)
        return;
    ClothMeshArrays& arrays = cloth->GetClothArrays();
    // An empty cloth still goes on when results wait, because the refresh may bring its first
    // vertices.
    if (arrays.vertices.empty() && arrays.waitingResults == 0)
        return;
    const uint32_t requested = channels.GetSourceMask();
    if ((requested & ~m_UploadedChannels & ~m_MissingChannels) != 0 || arrays.waitingResults != 0 ||
        m_VertexBuffer->IsVertexBufferLost())
    {
        if (arrays.waitingResults != 0)
            RefreshFromSimulation(*cloth);
        UploadChannels(*cloth, requested);
    }
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    // Read after the refresh and limited just as in UploadChannels, so that the draw does not ask
    // for more indices than were uploaded.
    const uint32_t indexCount = uint32_t(std::min(arrays.indices.size(), size_t(arrays.drawIndexCount)));
    m_VertexBuffer->DrawVBO(channels, 0, indexCount, kPrimitiveTriangles, 0, arrays.drawVertexCount);
}

void ClothRenderer::BecameVisible()
{
    Renderer::BecameVisible();
    InteractiveClothMesh* cloth = GetCloth();
    // Tests m_Paused and not the setting, so a cloth paused here resumes even if
    // m_PauseWhenNotVisible was switched off meanwhile. The flag also keeps the ChangeActiveCount
    // calls in pairs.
    if (m_Paused && cloth != nullptr)
    {
        m_Paused = false;
        cloth->ChangeActiveCount(false);
    }
}

void ClothRenderer::BecameInvisible()
{
    Renderer::BecameInvisible();
    InteractiveClothMesh* cloth = GetCloth();
    if (m_PauseWhenNotVisible && !m_Paused && cloth != nullptr)
    {
        m_Paused = true;
        cloth->ChangeActiveCount(true);
    }
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // The cloth's vertices are in world space already.
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    // Without a cloth the flag stays set, so the next update looks for one again.
    if (m_ClothBoundsDirty)
    {
        if (InteractiveClothMesh* cloth = GetCloth())
            RefreshFromSimulation(*cloth);
        else
            m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    }
    info.worldAABB = m_Bounds;
    Transform* transform = GetRendererTransform();
    // The bounds are in world space, so the local box is derived from them, the reverse of a mesh
    // whose local box is the source.
    info.localAABB = transform != nullptr ? TransformBoundsAffine(m_Bounds, transform->GetWorldToLocalMatrixNoScale()) : m_Bounds;
}

void RegisterClothRendererClassID()
{
    RegisterClassCallbacks(ClothRenderer::kClassID, [] { RegisterEngineClass<ClothRenderer>(); }, nullptr, nullptr, nullptr);
}
