/*
 * Uploads a mesh's vertices and indices to its device buffer and tracks what that buffer holds.
 * MeshGetSharedVBO decides from the dirty flags and m_ChannelsInVBO whether an upload is due, and
 * MeshCreateOrUpdateVBO carries it out. The source structs filled on the way point into the mesh's
 * own arrays, so they must be used before those arrays change. After a load the upload comes
 * first, and only then may the CPU arrays be freed.
 */
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"

#include <cstring>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

void MeshEnsureColorChannel(Mesh& mesh, uint32_t channelMask)
{
    VertexData& data = mesh.m_VertexData;
    if ((channelMask & kVertexMaskColor) == 0 || data.HasChannel(kShaderChannelColor) || data.GetDataPtr() == nullptr)
        return;
    // The vertex count stays the same and only the channel mask grows. The colour iterator has to
    // be taken after this call, because the channel does not exist before it.
    MeshResizeVertices(mesh, data.GetVertexCount(), data.GetChannelMask() | kVertexMaskColor);
    StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(data, kShaderChannelColor);
    for (uint32_t v = 0, n = data.GetVertexCount(); v < n && !colors.IsNull(); ++v)
        colors[v] = ColorRGBA32(255, 255, 255, 255);
}

void MeshGetVertexBufferData(Mesh& mesh, VertexBufferSource& out, uint32_t channelMask)
{
    MeshEnsureColorChannel(mesh, channelMask);
    const VertexData& data = mesh.m_VertexData;
    // The layout is copied out so that the UV1 redirection below changes the description alone and
    // leaves the mesh's own channels as they are.
    std::memcpy(out.channels, data.GetChannels(), sizeof(out.channels));
    std::memcpy(out.streams, data.GetStreams(), sizeof(out.streams));
    ChannelInfo& uv0 = out.channels[kShaderChannelTexCoord0];
    ChannelInfo& uv1 = out.channels[kShaderChannelTexCoord1];
    if (uv1.dimension == 0 && (channelMask & kVertexMaskUV1) != 0 && uv0.dimension != 0)
    {
        // UV1 now names the same stream and position as UV0, so no vertex data is duplicated. The
        // stream's mask must list UV1 as well, or the two descriptions would disagree.
        uv1 = uv0;
        out.streams[uv0.stream].channelMask |= kVertexMaskUV1;
    }
    out.data = data.GetDataPtr();
    out.dataSize = data.GetDataSize();
    out.vertexCount = data.GetVertexCount();
}

uint32_t MeshGetVertexBufferChannels(const Mesh& mesh, uint32_t channelMask)
{
    uint32_t channels = mesh.m_VertexData.GetChannelMask();
    // Mirrors the redirection in MeshGetVertexBufferData and must change with it. A mesh with
    // position and UV0, asked for position and UV1, answers position and UV1.
    if ((channels & kVertexMaskUV0) != 0 && (channelMask & kVertexMaskUV1) != 0)
        channels |= kVertexMaskUV1;
    return channels & channelMask;
}

void MeshGetIndexBufferData(const Mesh& mesh, IndexBufferSource& out)
{
    out.indices = mesh.m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data());
    // Indices are 16 bits wide: 12 bytes make 6 indices.
    out.count = uint32_t(mesh.m_IndexBuffer.size() / 2);
    out.topologyMask = 0;
    // One bit per topology in use; the range test keeps the shift within the 32-bit mask.
    for (const SubMesh& sub : mesh.m_SubMeshes)
        if (sub.topology >= 0 && sub.topology < 32)
            out.topologyMask |= 1u << sub.topology;
}

void MeshDeleteVBO(Mesh& mesh)
{
    if (mesh.m_VBO == nullptr)
        return;
    // Without a device (it went first at shut-down) its buffers went with it.
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(mesh.m_VBO);
    mesh.m_VBO = nullptr;
    // With no channels recorded, the next request for any channel counts as missing and uploads
    // the vertices again.
    mesh.m_ChannelsInVBO = 0;
}

void MeshCreateOrUpdateVBO(Mesh& mesh, uint32_t channelMask)
{
    if (mesh.m_IndexBuffer.empty())
    {
        MeshDeleteVBO(mesh);
        return;
    }
    if (mesh.m_VBO == nullptr)
        mesh.m_VBO = GetGfxDevice().CreateVBO();
    // A device without buffers: the mesh stays without one and draws nothing.
    if (mesh.m_VBO == nullptr)
        return;
    // Vertices go up when they changed or when a wanted channel is not yet declared. The mask
    // passed on is the union with the earlier channels, so users of those do not lose them.
    if (mesh.m_VerticesDirty || (channelMask & ~mesh.m_ChannelsInVBO) != 0)
    {
        if (mesh.m_IsDynamic)
            mesh.m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        VertexBufferSource source;
        MeshGetVertexBufferData(mesh, source, mesh.m_ChannelsInVBO | channelMask);
        mesh.m_VBO->UpdateVertexData(source);
    }
    if (mesh.m_IndicesDirty)
    {
        if (mesh.m_IsDynamic)
            mesh.m_VBO->SetIndicesDynamic(true);
        IndexBufferSource source;
        MeshGetIndexBufferData(mesh, source);
        mesh.m_VBO->UpdateIndexData(source);
    }
    mesh.m_VerticesDirty = false;
    mesh.m_IndicesDirty = false;
    mesh.m_ChannelsInVBO |= channelMask;
}

VBO* MeshGetSharedVBO(Mesh& mesh, uint32_t wantedChannels)
{
    if (wantedChannels == 0)
        wantedChannels = kVertexMaskPosition;
    const uint32_t needed = mesh.m_ChannelsInVBO | wantedChannels;
    if (mesh.m_IsReadable || mesh.m_KeepVertices || mesh.m_VBO == nullptr)
    {
        // A lost dynamic buffer has to be refilled although the mesh itself did not change, so it
        // is treated as dirty.
        if (mesh.m_IsDynamic && mesh.m_VBO != nullptr && mesh.m_VBO->IsVertexBufferLost())
            mesh.m_VerticesDirty = true;
        if (needed != mesh.m_ChannelsInVBO || mesh.m_VerticesDirty || mesh.m_IndicesDirty)
            MeshCreateOrUpdateVBO(mesh, wantedChannels);
    }
    else if (needed != mesh.m_ChannelsInVBO)
    {
        // The CPU copy may be gone: the device re-declares its channels without new data.
        VertexBufferSource source;
        MeshGetVertexBufferData(mesh, source, needed);
        source.data = nullptr;
        mesh.m_VBO->UpdateVertexData(source);
        mesh.m_ChannelsInVBO = needed;
    }
    return mesh.m_VBO;
}

bool MeshCopyToVBO(Mesh& mesh, VBO& buffer, uint32_t channelMask)
{
    if (mesh.m_IndexBuffer.empty())
        return false;
    VertexBufferSource vertices;
    MeshGetVertexBufferData(mesh, vertices, channelMask);
    buffer.UpdateVertexData(vertices);
    IndexBufferSource indices;
    MeshGetIndexBufferData(mesh, indices);
    buffer.UpdateIndexData(indices);
    return true;
}

void MeshMarkDynamic(Mesh& mesh) { mesh.m_IsDynamic = true; }

void MeshUploadAfterLoad(Mesh& mesh)
{
    if (!IsGfxDevice())
        return;
    uint32_t channels = mesh.m_VertexData.GetChannelMask();
    const bool releasesCopies = !mesh.m_IsReadable && mesh.m_Skin.empty();
    // The colour channel cannot be added once the CPU copy is gone: it goes up white now.
    if (releasesCopies && !mesh.m_KeepVertices)
        channels |= kVertexMaskColor;
    // Skinned meshes are not uploaded here; a later MeshGetSharedVBO finds no buffer and creates
    // it then.
    if (!mesh.m_Skin.empty())
        return;
    MeshCreateOrUpdateVBO(mesh, channels);
    if (!releasesCopies || mesh.m_VBO == nullptr)
        return;
    // Vertices and indices are released independently, each only if the mesh does not keep them
    // and the buffer no longer needs the source.
    if (!mesh.m_KeepVertices && !mesh.m_VBO->NeedsSourceVertices())
    {
        mesh.m_VertexData.Deallocate();
        mesh.m_VBO->UnloadSourceVertices();
    }
    if (!mesh.m_KeepIndices && !mesh.m_VBO->NeedsSourceIndices())
        mesh.m_IndexBuffer.clear();
}
