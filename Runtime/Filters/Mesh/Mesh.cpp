/*
 * Edits and queries a mesh's CPU-side data: vertex channels, a byte buffer of 16-bit indices cut
 * into submeshes, skin weights, bounds, and links to the components that use the mesh. The channel
 * setters share one path: wait for a pending skinning fence, check the input, re-lay out the
 * vertex data if its count or channels change, copy, then mark the change so that flags are set
 * and users are messaged. Submesh index runs lie back to back, so resizing one moves those after
 * it. Narrowed skins, bone boxes and the bone index range are built on demand and must be cleared
 * when their source changes.
 */
#include "Runtime/Filters/Mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/Filters/Mesh/SkinInfluences.h"
#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/IDPool.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Identifiers of meshes for the renderers' sorting; 0 is never handed out.
IDPool& MeshIDPool()
{
    // Allocated once and never deleted, so a mesh destroyed late in process exit can still give
    // its identifier back.
    static IDPool* pool = new IDPool();
    return *pool;
}

void SendToUsers(Mesh& mesh, const EngineMessage& message)
{
    // The walk survives a user unlinking itself while it handles the message.
    ListWalk<Component> walk(mesh.m_Users);
    while (ListNode<Component>* node = walk.Next())
    {
        // Built anew for each user, so nothing a handler might write into it is seen by the next
        // one.
        MessageData data;
        if (Component* component = node->GetOwner())
            SendMessageToComponent(*component, message, data);
    }
}

// The device is asked for its renderer only after IsGfxDevice says there is one; without a device
// the answer is false.
bool DeviceWantsConvertedColors() { return IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES20; }

const uint16_t* IndexPointer(const Mesh& mesh, uint32_t firstByte)
{
    // firstByte counts bytes and is added before the cast. A run with firstByte 12 therefore
    // starts at the seventh 16-bit index.
    return reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data() + firstByte);
}

// Forgets what was derived from m_Skin. The -1 makes ComputeBoneIndexRange scan again;
// m_MinBoneIndex needs no reset because that scan writes both values together.
void ClearSkinCaches(Mesh& mesh)
{
    mesh.m_CachedSkin1.clear();
    mesh.m_CachedSkin2.clear();
    mesh.m_CachedBonesAABB.clear();
    mesh.m_MaxBoneIndex = -1;
}

// Both colour orders are R, G, B, A on this system's devices: the conversion keeps the bytes.
void ConvertColorChannel(Mesh&) {}
} // namespace

// A new mesh has one empty submesh, so submesh 0 can be given indices without a call to
// MeshSetSubMeshCount first.
Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) { m_SubMeshes.emplace_back(); }

Mesh::~Mesh()
{
    // Has to run before m_Users is cleared, since it messages the users through that list.
    ReleaseExternalResources();
    // 0 marks a mesh that never reached AwakeAfterLoad and so has no identifier to return.
    if (m_MeshID != 0)
        MeshIDPool().GiveBack(int(m_MeshID));
    m_Users.Clear();
}

bool Mesh::ReleaseExternalResources()
{
    // The order matters: the fence is waited for before anything is freed, and users hear of the
    // deletion while the GPU buffers and collision data still exist.
    MeshWaitForSkinFence(*this);
    SendToUsers(*this, kOnDidModifyMeshDelete);
    MeshDeleteVBO(*this);
    m_CollisionMesh.Release();
    return true;
}

void Mesh::AwakeOnLoadingThread() { m_CollisionMesh.PrepareOnLoadingThread(*this); }

void Mesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    m_CollisionMesh.AwakeAfterLoad(mode);
    // Loading may have replaced the skin, so anything derived from an earlier one is dropped.
    ClearSkinCaches(*this);
    // Count and channels stay the same; the call is made for the layout, which depends on the
    // skin, the shapes, the stream compression and the device. It returns at once when the data
    // already conforms.
    MeshResizeVertices(*this, m_VertexData.GetVertexCount(), m_VertexData.GetChannelMask());
    // Comes before the upload, so the buffers receive colours in the order the device expects.
    MeshConvertColorsToDevice(*this);
    MeshUploadAfterLoad(*this);
    // A mesh that is awakened again keeps the identifier it already has.
    if (m_MeshID == 0)
        m_MeshID = uint32_t(MeshIDPool().Take());
}

void RegisterMeshClassID()
{
    RegisterClassCallbacks(kClassMesh, [] { RegisterEngineClass<Mesh>(); }, nullptr, nullptr, nullptr);
}

const StreamsLayout& MeshPickStreamLayout(const Mesh& mesh)
{
    // Skin or shapes, either one, selects the split layout. Adding the first weights or removing
    // the last can thus change the answer, which is why MeshSetBoneWeights ends with a
    // MeshResizeVertices.
    return !mesh.m_Skin.empty() || !mesh.m_Shapes.empty() ? kStreamsLayoutSplitSkinned : kStreamsLayoutSingle;
}

const ChannelsLayout& MeshPickFormatLayout(const Mesh& mesh)
{
    // A device without half-float vertices gets the default formats whatever the stream
    // compression, so setting 2 falls back as well as setting 1.
    if (!GetGraphicsCaps().hasVertexHalfFloat)
        return kChannelsLayoutDefault;
    switch (mesh.m_StreamCompression)
    {
    case 1: return kChannelsLayoutHalf;
    case 2: return kChannelsLayoutByte;
    default: return kChannelsLayoutDefault;
    }
}

void MeshWaitForSkinFence(Mesh& mesh)
{
    if (!mesh.m_SkinFencePending)
        return;
    // With no device there is nothing to wait on, but the flag is still cleared below so that
    // later calls return at once.
    if (IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(int(mesh.m_SkinFence));
    mesh.m_SkinFencePending = false;
}

uint32_t MeshGetChannelMask(const Mesh& mesh) { return mesh.m_VertexData.GetChannelMask(); }

namespace
{
// Gathers one channel from its strided place in the vertex data into a tightly packed array. The
// caller provides room for one element per vertex; if the channel is absent, the array is left
// untouched. Bytes are copied as stored, without format conversion.
template<class T>
void CopyOut(const Mesh& mesh, int channel, T* out)
{
    StridedChannelIterator<T> it;
    it.pointer = mesh.m_VertexData.GetChannelPointer(channel);
    if (it.pointer == nullptr || out == nullptr)
        return;
    it.stride = mesh.m_VertexData.GetChannelStride(channel);
    for (uint32_t v = 0, n = mesh.m_VertexData.GetVertexCount(); v < n; ++v, ++it)
        std::memcpy(out + v, it.pointer, sizeof(T));
}
// The reverse of CopyOut. The array must hold one element per vertex, which the callers ensure
// first: MeshSetVertices resizes the mesh to the array's count, and SetChannel refuses an array of
// another length.
template<class T>
void CopyIn(Mesh& mesh, int channel, const T* in)
{
    uint8_t* p = mesh.m_VertexData.GetChannelPointer(channel);
    if (p == nullptr)
        return;
    const uint32_t stride = mesh.m_VertexData.GetChannelStride(channel);
    for (uint32_t v = 0, n = mesh.m_VertexData.GetVertexCount(); v < n; ++v, p += stride)
        std::memcpy(p, in + v, sizeof(T));
}
} // namespace

void MeshGetVertices(const Mesh& mesh, Vector3f* out) { CopyOut(mesh, kShaderChannelVertex, out); }
void MeshGetNormals(const Mesh& mesh, Vector3f* out) { CopyOut(mesh, kShaderChannelNormal, out); }
void MeshGetTangents(const Mesh& mesh, Vector4f* out) { CopyOut(mesh, kShaderChannelTangent, out); }
// Any set other than 0 means the second UV channel.
void MeshGetUv(const Mesh& mesh, int uvSet, Vector2f* out) { CopyOut(mesh, uvSet == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, out); }
void MeshGetColors32(const Mesh& mesh, ColorRGBA32* out) { CopyOut(mesh, kShaderChannelColor, out); }

void MeshGetColors(const Mesh& mesh, ColorRGBAf* out)
{
    // Colours are stored as four bytes, so each is converted to floats on the way out instead of
    // being copied raw as in MeshGetColors32.
    StridedChannelIterator<ColorRGBA32> it = GetColorChannelIterator(mesh.m_VertexData, kShaderChannelColor);
    if (it.IsNull() || out == nullptr)
        return;
    for (uint32_t v = 0, n = mesh.m_VertexData.GetVertexCount(); v < n; ++v, ++it)
        out[v] = ColorRGBA32ToColorRGBAf(*it);
}

void MeshSetVertices(Mesh& mesh, const Vector3f* vertices, uint32_t count)
{
    // Stream compression can store channels as halves or bytes, where raw floats would not fit, so
    // the call does nothing and reports no error.
    if (mesh.m_StreamCompression != 0)
        return;
    // The limit itself is refused too: the largest accepted count is kMaxMeshVertexCount - 1.
    if (count >= kMaxMeshVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", mesh.GetInstanceID());
        return;
    }
    const uint32_t oldCount = mesh.m_VertexData.GetVertexCount();
    // Only shrinking can strand an index, so the scan is skipped otherwise. Going from 10 vertices
    // to 8 is refused if index 8 or 9 is in use.
    if (count < oldCount && !MeshIndicesWithinVertexCount(mesh, count))
    {
        ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.",
                          mesh.GetInstanceID());
        return;
    }
    MeshWaitForSkinFence(mesh);
    if (count != oldCount)
    {
        // The other channels are kept, and the position bit is added because a new or cleared mesh
        // may not have that channel yet.
        const uint32_t mask = MeshGetChannelMask(mesh) | kVertexMaskPosition;
        MeshResizeVertices(mesh, count, mask);
        // Also after a Clear that kept the layout: the kept channels start from defaults, not old memory.
        if (oldCount < count && (mask & ~kVertexMaskPosition) != 0)
            MeshInitNewVertices(mesh, oldCount, count - oldCount, mask & ~kVertexMaskPosition);
    }
    // Runs after the resize, when the position channel has room for count elements.
    if (vertices != nullptr)
        CopyIn(mesh, kShaderChannelVertex, vertices);
    MeshMarkDataChanged(mesh, kVertexMaskPosition, false);
    // With an unchanged count the stored boxes stay as they were: a caller that only moves
    // vertices must call MeshRecalculateBounds to refresh them.
    if (count != oldCount)
    {
        MeshComputeBounds(mesh);
        SendToUsers(mesh, kOnDidModifyMeshBounds);
    }
}

namespace
{
// The channel setters' shared steps; write copies the elements once the channel exists.
template<class Write>
void SetChannel(Mesh& mesh, int channel, bool present, uint32_t count, const char* memberName, Write write)
{
    if (mesh.m_StreamCompression != 0)
        return;
    MeshWaitForSkinFence(mesh);
    const uint32_t bit = 1u << channel;
    const uint32_t vertexCount = mesh.m_VertexData.GetVertexCount();
    // A null or empty array removes the channel: its bit leaves the mask and the vertex data is
    // laid out again without it.
    if (!present || count == 0)
        MeshResizeVertices(mesh, vertexCount, MeshGetChannelMask(mesh) & ~bit);
    else
    {
        if (count != vertexCount)
        {
            ErrorStringObject(
                Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.", memberName).c_str(),
                mesh.GetInstanceID());
            // Returns before the change is marked, so a refused array sets no dirty flag and sends
            // no message.
            return;
        }
        // The channel must exist before write runs, because CopyIn quietly does nothing when the
        // channel has no pointer.
        if ((MeshGetChannelMask(mesh) & bit) == 0)
            MeshResizeVertices(mesh, vertexCount, MeshGetChannelMask(mesh) | bit);
        write();
    }
    // Reached after a removal as well as after a write, since users must hear of both.
    MeshMarkDataChanged(mesh, bit, false);
}
} // namespace

void MeshSetNormals(Mesh& mesh, const Vector3f* normals, uint32_t count)
{
    SetChannel(mesh, kShaderChannelNormal, normals != nullptr, count, "normals", [&] { CopyIn(mesh, kShaderChannelNormal, normals); });
}

void MeshSetTangents(Mesh& mesh, const Vector4f* tangents, uint32_t count)
{
    SetChannel(mesh, kShaderChannelTangent, tangents != nullptr, count, "tangents", [&] { CopyIn(mesh, kShaderChannelTangent, tangents); });
}

void MeshSetUv(Mesh& mesh, int uvSet, const Vector2f* uvs, uint32_t count)
{
    const int channel = uvSet == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1;
    SetChannel(mesh, channel, uvs != nullptr, count, uvSet == 0 ? "uv" : "uv2", [&] { CopyIn(mesh, channel, uvs); });
}

void MeshSetColors32(Mesh& mesh, const ColorRGBA32* colors, uint32_t count)
{
    SetChannel(mesh, kShaderChannelColor, colors != nullptr, count, "colors", [&] {
        CopyIn(mesh, kShaderChannelColor, colors);
        // The new colours are recorded as already in the order this device wants, so
        // MeshConvertColorsToDevice will not convert them a second time.
        mesh.m_ColorsInDeviceOrder = DeviceWantsConvertedColors();
    });
}

void MeshSetColors(Mesh& mesh, const ColorRGBAf* colors, uint32_t count)
{
    SetChannel(mesh, kShaderChannelColor, colors != nullptr, count, "colors", [&] {
        // Fetched inside the callback because SetChannel may just have laid out the vertex data
        // anew; a pointer taken before that could be stale.
        const StridedChannelIterator<ColorRGBA32> it = GetColorChannelIterator(mesh.m_VertexData, kShaderChannelColor);
        if (!it.IsNull())
            ColorRGBAfArrayToColorRGBA32(colors, count, it.pointer, it.stride);
        mesh.m_ColorsInDeviceOrder = DeviceWantsConvertedColors();
    });
}

void MeshResizeVertices(Mesh& mesh, uint32_t vertexCount, uint32_t channelMask)
{
    // The layouts are picked from the mesh's present state, so calling this with the current count
    // and mask still re-lays out the data after a change of skin, shapes or compression.
    MeshReallocateVertices(mesh, vertexCount, channelMask, MeshPickStreamLayout(mesh), MeshPickFormatLayout(mesh));
}

// Changes count, channels and layout in one step and returns the mask of channels the mesh did not
// have before, whose contents the caller may need to fill. The result is 0 when nothing changed or
// channels were only removed.
uint32_t MeshReallocateVertices(Mesh& mesh, uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                                const ChannelsLayout& channels)
{
    VertexData& data = mesh.m_VertexData;
    // Read before Resize replaces the mask, as the return value is the difference between the two.
    const uint32_t oldMask = data.GetChannelMask();
    // A data-less layout (CPU copy released after upload) is re-laid out only when asked to change.
    if (data.GetVertexCount() == vertexCount && oldMask == channelMask && data.ConformsToStreamsLayout(streams) &&
        data.ConformsToChannelsLayout(channels))
        return 0;
    MeshWaitForSkinFence(mesh);
    data.Resize(vertexCount, channelMask, streams, channels);
    // A skin holds one influence per vertex, so it follows the new count, with default influences
    // for added vertices. An empty skin means unskinned and must stay empty.
    if (!mesh.m_Skin.empty())
        mesh.m_Skin.resize_initialized(vertexCount, BoneInfluence{});
    return data.GetChannelMask() & ~oldMask;
}

void MeshConformVertexLayout(Mesh& mesh)
{
    MeshResizeVertices(mesh, mesh.m_VertexData.GetVertexCount(), mesh.m_VertexData.GetChannelMask());
    MeshConvertColorsToDevice(mesh);
}

void MeshConvertColorsToDevice(Mesh& mesh)
{
    // The flag keeps colours that are already converted from being converted again.
    if (DeviceWantsConvertedColors() && !mesh.m_ColorsInDeviceOrder)
    {
        ConvertColorChannel(mesh);
        mesh.m_ColorsInDeviceOrder = true;
    }
}

bool MeshConvertColorsFromDevice(Mesh& mesh)
{
    // True is returned only when the colours were in device order, so a caller can tell whether it
    // has to convert them back afterwards.
    if (!mesh.m_ColorsInDeviceOrder)
        return false;
    ConvertColorChannel(mesh);
    mesh.m_ColorsInDeviceOrder = false;
    return true;
}

// Gives vertices from firstVertex on their default values in the channels of the mask: white for
// colours, a copy of the first UV for the second, zero for the rest. Channels outside the mask, or
// absent from the mesh, are left alone.
void MeshInitNewVertices(Mesh& mesh, uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    const VertexData& data = mesh.m_VertexData;
    // The range is cut at the vertex count, so asking for 10 vertices from vertex 95 of 100
    // touches only 95 to 99.
    const uint32_t end = std::min(firstVertex + count, data.GetVertexCount());
    auto zero = [&](int channel) {
        uint8_t* p = data.GetChannelPointer(channel);
        if (p == nullptr || (channelMask & (1u << channel)) == 0)
            return;
        const uint32_t stride = data.GetChannelStride(channel);
        // Only the channel's own bytes are cleared, for example 12 for three 4-byte floats. The
        // stride can be larger when channels are interleaved, and clearing all of it would wipe
        // the neighbours.
        const uint32_t bytes = uint32_t(data.GetChannel(channel).dimension) * uint32_t(GetVertexFormatSize(data.GetChannel(channel).format));
        for (uint32_t v = firstVertex; v < end; ++v)
            std::memset(p + size_t(v) * stride, 0, bytes);
    };
    zero(kShaderChannelVertex);
    zero(kShaderChannelNormal);
    // Must come before the second UV is filled below. If both UV channels are new, the copy then
    // yields zeros; if only the second is new, it takes over the existing first UVs.
    zero(kShaderChannelTexCoord0);
    zero(kShaderChannelTangent);
    if ((channelMask & kVertexMaskColor) != 0)
    {
        StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(data, kShaderChannelColor);
        for (uint32_t v = firstVertex; v < end && !colors.IsNull(); ++v)
            colors[v] = ColorRGBA32(255, 255, 255, 255);
    }
    if ((channelMask & kVertexMaskUV1) != 0)
    {
        uint8_t* uv1 = data.GetChannelPointer(kShaderChannelTexCoord1);
        uint8_t* uv0 = data.GetChannelPointer(kShaderChannelTexCoord0);
        if (uv1 != nullptr)
        {
            const ChannelInfo& info = data.GetChannel(kShaderChannelTexCoord1);
            const uint32_t bytes = uint32_t(info.dimension) * uint32_t(GetVertexFormatSize(info.format));
            // The first UV can be copied byte for byte only when component type and dimension
            // agree; otherwise the second UV is zeroed.
            const bool sameFormat = uv0 != nullptr && data.GetChannel(kShaderChannelTexCoord0).format == info.format &&
                                    data.GetChannel(kShaderChannelTexCoord0).dimension == info.dimension;
            for (uint32_t v = firstVertex; v < end; ++v)
            {
                uint8_t* dst = uv1 + size_t(v) * data.GetChannelStride(kShaderChannelTexCoord1);
                if (sameFormat)
                    std::memcpy(dst, uv0 + size_t(v) * data.GetChannelStride(kShaderChannelTexCoord0), bytes);
                else
                    std::memset(dst, 0, bytes);
            }
        }
    }
}

// Null when the mesh has no indices or the submesh does not exist. The pointer goes into the
// mesh's own buffer, so it holds only until the indices next change.
const uint16_t* MeshGetSubMeshIndexPointer(const Mesh& mesh, uint32_t submesh)
{
    if (mesh.m_IndexBuffer.empty() || submesh >= mesh.m_SubMeshes.size())
        return nullptr;
    return IndexPointer(mesh, mesh.m_SubMeshes[submesh].firstByte);
}

void MeshSetSubMeshCount(Mesh& mesh, uint32_t count)
{
    MeshWaitForSkinFence(mesh);
    const uint32_t current = uint32_t(mesh.m_SubMeshes.size());
    if (count == 0)
    {
        mesh.m_IndexBuffer.clear();
        mesh.m_SubMeshes.clear();
    }
    else if (count < current)
    {
        // Runs lie back to back, so the start of the first dropped submesh is the length of what
        // remains. With runs of 12 and 6 indices, going down to one submesh cuts the buffer at
        // byte 24. The offset has to be read before the submesh array shrinks.
        mesh.m_IndexBuffer.resize_uninitialized(mesh.m_SubMeshes[count].firstByte);
        mesh.m_SubMeshes.resize_initialized(count);
    }
    else if (count > current)
    {
        SubMesh added;
        // Added submeshes are empty and all start at the buffer's end, which keeps the runs back
        // to back and gives a later MeshSetIndices the right place to insert.
        added.firstByte = uint32_t(mesh.m_IndexBuffer.size());
        mesh.m_SubMeshes.resize_initialized(count, added);
        MeshComputeBounds(mesh);
        SendToUsers(mesh, kOnDidModifyMeshBounds);
    }
}

// True when every index is below count. An empty buffer passes for any count, while a count of 0
// fails as soon as there is one index.
bool MeshIndicesWithinVertexCount(const Mesh& mesh, uint32_t count)
{
    const size_t n = mesh.m_IndexBuffer.size() / 2;
    for (size_t i = 0; i < n; ++i)
    {
        uint16_t index;
        std::memcpy(&index, mesh.m_IndexBuffer.data() + 2 * i, 2);
        if (index >= count)
            return false;
    }
    return true;
}

namespace
{
// Integer minimum and maximum do not depend on the order: two runs side by side.
template<class Index>
void LowestAndHighest(const Index* indices, uint32_t count, uint32_t& lowest, uint32_t& highest)
{
    // Both runs start from the caller's values, so with a count of 0 those come back unchanged.
    uint32_t lo[2] = {lowest, lowest}, hi[2] = {highest, highest};
    uint32_t i = 0;
    for (; i + 2 <= count; i += 2)
        for (uint32_t r = 0; r < 2; ++r)
        {
            lo[r] = std::min<uint32_t>(lo[r], indices[i + r]);
            hi[r] = std::max<uint32_t>(hi[r], indices[i + r]);
        }
    for (; i < count; ++i)
    {
        lo[0] = std::min<uint32_t>(lo[0], indices[i]);
        hi[0] = std::max<uint32_t>(hi[0], indices[i]);
    }
    lowest = std::min(lo[0], lo[1]);
    highest = std::max(hi[0], hi[1]);
}


// Each index's low 16 bits in the byte order of the host, four to a store: one store per index
// stalls the loop on the loads that follow it.
void NarrowIndices(const int32_t* indices, uint32_t count, uint8_t* destination)
{
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // The cast keeps the low 16 bits only; MeshSetIndicesChecked has compared the full values
        // with the vertex count before calling.
        const uint16_t four[4] = {uint16_t(indices[i]), uint16_t(indices[i + 1]), uint16_t(indices[i + 2]), uint16_t(indices[i + 3])};
        std::memcpy(destination + 2 * i, four, sizeof(four));
    }
    for (; i < count; ++i)
    {
        const uint16_t index = uint16_t(indices[i]);
        std::memcpy(destination + 2 * i, &index, 2);
    }
}
} // namespace

bool MeshSetIndices(Mesh& mesh, const int32_t* indices, uint32_t count, uint32_t submesh, int topology)
{
    return MeshSetIndicesChecked(mesh, indices, count, submesh, topology, kMeshIndices32Bit);
}

// Replaces one submesh's indices. Every check comes before the first write, so a refused call
// leaves the indices and submeshes as they were. After that the run is resized within the shared
// buffer, the later submeshes are shifted, the indices stored as 16 bits, and the vertex range and
// boxes updated.
bool MeshSetIndicesChecked(Mesh& mesh, const void* indices, uint32_t count, uint32_t submesh, int topology, int options)
{
    MeshWaitForSkinFence(mesh);
    if (indices == nullptr && count > 0)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", mesh.GetInstanceID());
        return false;
    }
    if (submesh >= mesh.m_SubMeshes.size())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", mesh.GetInstanceID());
        return false;
    }
    // Only triangle lists are checked for a whole number of primitives; other topologies are
    // accepted with any count.
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", mesh.GetInstanceID());
        return false;
    }
    const bool is16 = (options & kMeshIndices16Bit) != 0;
    const uint32_t vertexCount = mesh.m_VertexData.GetVertexCount();
    // The lowest and highest index: every index is in bounds when the highest is, and the two are
    // the run's vertex range.
    uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    // The 32-bit indices are read as unsigned, so -1 becomes 4294967295 and fails the upper bound
    // test below: one comparison catches negative and too large values alike.
    if (is16)
        LowestAndHighest(static_cast<const uint16_t*>(indices), count, lowest, highest);
    else
        LowestAndHighest(static_cast<const uint32_t*>(indices), count, lowest, highest);
    // The count is tested because highest stays 0 for an empty run, which would otherwise be
    // refused on a mesh without vertices.
    if (count > 0 && highest >= vertexCount)
    {
        ErrorStringObject("Failed setting triangles. Some indices are referencing out of bounds vertices.", mesh.GetInstanceID());
        return false;
    }

    // Grow or shrink the submesh's run in place, moving the later runs.
    SubMesh& target = mesh.m_SubMeshes[submesh];
    // Sizes are in bytes. Replacing 6 indices with 9 means 12 bytes become 18, and everything
    // after the run moves up by 6.
    const size_t oldBytes = size_t(target.indexCount) * 2, newBytes = size_t(count) * 2;
    const size_t runEnd = size_t(target.firstByte) + oldBytes;
    const size_t total = mesh.m_IndexBuffer.size();
    const size_t tail = total > runEnd ? total - runEnd : 0;
    if (newBytes > oldBytes)
    {
        mesh.m_IndexBuffer.resize_uninitialized(total + newBytes - oldBytes);
        // Taken after the resize, which may have moved the storage.
        uint8_t* base = mesh.m_IndexBuffer.data();
        // The old and new places of the tail can overlap, so this has to be memmove.
        std::memmove(base + runEnd + (newBytes - oldBytes), base + runEnd, tail);
        std::memset(base + runEnd, 0, newBytes - oldBytes);
    }
    else if (newBytes < oldBytes)
    {
        uint8_t* base = mesh.m_IndexBuffer.data();
        // When shrinking, the tail moves down first and the buffer is cut afterwards; the other
        // way round would lose the tail's end.
        std::memmove(base + target.firstByte + newBytes, base + runEnd, tail);
        mesh.m_IndexBuffer.resize_uninitialized(total - (oldBytes - newBytes));
    }
    target.indexCount = count;
    target.topology = topology;
    // Must go in ascending order, since each start is derived from the submesh before it, whose
    // own start has just been corrected.
    for (size_t s = submesh + 1; s < mesh.m_SubMeshes.size(); ++s)
        mesh.m_SubMeshes[s].firstByte = mesh.m_SubMeshes[s - 1].firstByte + 2 * mesh.m_SubMeshes[s - 1].indexCount;
    uint8_t* destination = mesh.m_IndexBuffer.data() + target.firstByte;
    if (is16 && count > 0) // without indices the array and the buffer may both be null
        std::memcpy(destination, indices, size_t(count) * 2);
    else if (!is16)
        NarrowIndices(static_cast<const int32_t*>(indices), count, destination);

    if ((options & kMeshIndicesWholeRange) != 0)
    {
        SubMesh& first = mesh.m_SubMeshes[0];
        first.firstVertex = 0;
        first.vertexCount = vertexCount;
        first.localAABB = mesh.m_LocalAABB;
    }
    else
    {
        // What MeshComputeSubMeshVertexRange finds, from the indices just checked while they fit the
        // stored 16 bits.
        if (count > 0 && highest <= 0xFFFFu)
        {
            // Indices running from 4 to 9 give a first vertex of 4 and a count of 6; vertices in
            // between that no index uses are counted too.
            target.firstVertex = lowest;
            target.vertexCount = highest - lowest + 1;
        }
        else
            MeshComputeSubMeshVertexRange(mesh, submesh);
        MeshComputeSubMeshBounds(mesh, submesh);
        SendToUsers(mesh, kOnDidModifyMeshBounds);
    }
    MeshMarkDataChanged(mesh, 0, true);
    return true;
}

void MeshGetTriangles(const Mesh& mesh, dynamic_array<int>& triangles)
{
    triangles.clear();
    for (uint32_t s = 0; s < mesh.m_SubMeshes.size(); ++s)
        MeshAppendSubMeshTriangles(mesh, triangles, s);
}

void MeshGetSubMeshTriangles(const Mesh& mesh, dynamic_array<int>& triangles, uint32_t submesh)
{
    triangles.clear();
    MeshAppendSubMeshTriangles(mesh, triangles, submesh);
}

// Appends without clearing, so MeshGetTriangles can gather all submeshes in one list. Quads and
// strips are turned into triangles; every other topology is passed through index by index.
void MeshAppendSubMeshTriangles(const Mesh& mesh, dynamic_array<int>& triangles, uint32_t submesh)
{
    if (submesh >= mesh.m_SubMeshes.size())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", mesh.GetInstanceID());
        return;
    }
    const SubMesh& sub = mesh.m_SubMeshes[submesh];
    if (sub.indexCount == 0 || mesh.m_IndexBuffer.empty())
        return;
    const uint16_t* indices = IndexPointer(mesh, sub.firstByte);
    if (sub.topology == kPrimitiveQuads)
    {
        // Each quad a, b, c, d is split along a to c: 0, 1, 2, 3 becomes 0, 1, 2 and 0, 2, 3. An
        // incomplete quad at the end is dropped.
        for (uint32_t q = 0; q + 4 <= sub.indexCount; q += 4)
        {
            const int a = indices[q], b = indices[q + 1], c = indices[q + 2], d = indices[q + 3];
            for (int index : {a, b, c, a, c, d})
                triangles.push_back(index);
        }
    }
    else if (sub.topology == kPrimitiveTriangleStrip)
        AppendStripAsTriangles(indices, sub.indexCount, triangles);
    else
        for (uint32_t i = 0; i < sub.indexCount; ++i)
            triangles.push_back(int(indices[i]));
}

// Returns the run as stored, whatever its topology, unlike MeshGetSubMeshTriangles. The output is
// cleared first, so it is empty after an error.
void MeshGetIndices(const Mesh& mesh, dynamic_array<int>& out, uint32_t submesh)
{
    out.clear();
    if (submesh >= mesh.m_SubMeshes.size())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", mesh.GetInstanceID());
        return;
    }
    const SubMesh& sub = mesh.m_SubMeshes[submesh];
    if (sub.indexCount == 0 || mesh.m_IndexBuffer.empty())
        return;
    const uint16_t* indices = IndexPointer(mesh, sub.firstByte);
    for (uint32_t i = 0; i < sub.indexCount; ++i)
        out.push_back(int(indices[i]));
}

// The triangle number counts through all submeshes in order, after quads and strips are split. The
// whole list is built for each call, so a loop over many triangles is better served by one
// MeshGetTriangles.
bool MeshGetTriangle(const Mesh& mesh, uint32_t triangle, int out[3])
{
    dynamic_array<int> triangles(kMemGeometryTemp);
    MeshGetTriangles(mesh, triangles);
    // Triangle 2 needs at least 9 entries. Widening before the addition keeps the largest triangle
    // number from wrapping to 0 and passing; on false, out is not written.
    if (triangles.size() < 3 * (size_t(triangle) + 1))
        return false;
    for (int k = 0; k < 3; ++k)
        out[k] = triangles[3 * size_t(triangle) + size_t(k)];
    return true;
}

uint32_t MeshGetPrimitiveCount(const Mesh& mesh)
{
    uint32_t count = 0;
    // Each submesh is counted by its own topology, because the same number of indices makes
    // different numbers of primitives.
    for (const SubMesh& sub : mesh.m_SubMeshes)
        count += uint32_t(GetPrimitiveCount(int(sub.indexCount), GfxPrimitiveType(sub.topology)));
    return count;
}

namespace
{
AABB BoundsOf(Vector3f min, Vector3f max, bool any)
{
    // Without points the minimum is still +infinity and the maximum -infinity, whose sum is NaN,
    // so an empty set gets a zero box at the origin instead.
    if (!any)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Centre and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
    return AABB((max + min) * 0.5f, (max - min) * 0.5f);
}
constexpr float kInf = std::numeric_limits<float>::infinity();

// The running minimum and maximum of points taken in order: a component is replaced only by a
// strictly smaller (larger) one, so NaN never enters and of equal values (-0 and +0) the first
// stays. x, y, z in the first three lanes of one vector each.
typedef float MinMaxLanes __attribute__((vector_size(16)));

struct MinMax
{
    // Starting from the infinities lets the first finite point replace both without a special
    // case.
    MinMaxLanes min = {kInf, kInf, kInf, kInf};
    MinMaxLanes max = {-kInf, -kInf, -kInf, -kInf};
    bool any = false;

    void Add(const Vector3f& point)
    {
        // The fourth lane is filler that Min and Max never read.
        const MinMaxLanes p = {point.x, point.y, point.z, 0.0f};
        min = p < min ? p : min;
        max = max < p ? p : max;
        any = true;
    }
    // The points of `later` come after this one's: on a tie this one's value stays, as in one pass.
    void Join(const MinMax& later)
    {
        min = later.min < min ? later.min : min;
        max = max < later.max ? later.max : max;
        any = any || later.any;
    }
    Vector3f Min() const { return Vector3f(min[0], min[1], min[2]); }
    Vector3f Max() const { return Vector3f(max[0], max[1], max[2]); }
};

// The points of items 0 to count - 1 in that order (pointAt(i, p) false skips an item), with the
// result of a single pass. Each step waits for the last (min and max take cycles), so four runs of
// consecutive items are taken side by side and joined in order.
template<class PointAt>
MinMax MinMaxInOrder(uint32_t count, PointAt pointAt)
{
    MinMax a, b, c, d;
    // With 10 items the length is 2: the runs are 0-1, 2-3, 4-5 and 6-7, and items 8-9 remain for
    // the loop below.
    const uint32_t length = count / 4;
    Vector3f p;
    for (uint32_t i = 0; i < length; ++i)
    {
        if (pointAt(i, p))
            a.Add(p);
        if (pointAt(length + i, p))
            b.Add(p);
        if (pointAt(2 * length + i, p))
            c.Add(p);
        if (pointAt(3 * length + i, p))
            d.Add(p);
    }
    // The remaining items follow directly on the fourth run, so they go to d; any other would
    // break the order on which ties depend.
    for (uint32_t i = 4 * length; i < count; ++i)
        if (pointAt(i, p))
            d.Add(p);
    // Joined from first to last, because Join keeps the value of the left side when two are equal.
    a.Join(b);
    a.Join(c);
    a.Join(d);
    return a;
}
} // namespace

// Refreshes the box of the whole mesh and then that of each submesh, but sends no message: callers
// that want users to know send kOnDidModifyMeshBounds themselves.
void MeshComputeBounds(Mesh& mesh)
{
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
    const uint32_t n = positions.IsNull() ? 0 : mesh.m_VertexData.GetVertexCount();
    const MinMax bounds = MinMaxInOrder(n, [&](uint32_t v, Vector3f& p) {
        p = positions[v];
        return true;
    });
    mesh.m_LocalAABB = BoundsOf(bounds.Min(), bounds.Max(), n > 0);
    for (uint32_t s = 0; s < mesh.m_SubMeshes.size(); ++s)
        MeshComputeSubMeshBounds(mesh, s);
}

// Covers only the vertices this submesh's indices refer to. The submesh number is not checked
// here, so the caller must pass a valid one; without indices or positions the box is zero.
void MeshComputeSubMeshBounds(Mesh& mesh, uint32_t submesh)
{
    SubMesh& sub = mesh.m_SubMeshes[submesh];
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
    MinMax bounds;
    if (!positions.IsNull() && sub.indexCount > 0 && !mesh.m_IndexBuffer.empty())
    {
        const uint16_t* indices = IndexPointer(mesh, sub.firstByte);
        const uint32_t vertexCount = mesh.m_VertexData.GetVertexCount();
        bounds = MinMaxInOrder(sub.indexCount, [&](uint32_t i, Vector3f& p) {
            // An index past the vertex data is left out instead of read, so stored indices that do
            // not match the vertices cannot cause a read beyond the channel.
            if (indices[i] >= vertexCount)
                return false;
            p = positions[indices[i]];
            return true;
        });
    }
    sub.localAABB = BoundsOf(bounds.Min(), bounds.Max(), bounds.any);
}

void MeshComputeSubMeshVertexRange(Mesh& mesh, uint32_t submesh)
{
    SubMesh& sub = mesh.m_SubMeshes[submesh];
    // Without this case the start values below would survive, and 0 - 65535 + 1 would wrap to a
    // huge unsigned count.
    if (sub.indexCount == 0 || mesh.m_IndexBuffer.empty())
    {
        sub.firstVertex = 0;
        sub.vertexCount = 0;
        return;
    }
    const uint16_t* indices = IndexPointer(mesh, sub.firstByte);
    // 0xFFFF is the largest value a stored index can have, so the first index always replaces it
    // or equals it.
    uint32_t lo = 0xFFFF, hi = 0;
    for (uint32_t i = 0; i < sub.indexCount; ++i)
    {
        lo = std::min<uint32_t>(lo, indices[i]);
        hi = std::max<uint32_t>(hi, indices[i]);
    }
    sub.firstVertex = lo;
    sub.vertexCount = hi - lo + 1;
}

void MeshRecalculateBounds(Mesh& mesh)
{
    MeshComputeBounds(mesh);
    SendToUsers(mesh, kOnDidModifyMeshBounds);
}

void MeshSetBounds(Mesh& mesh, const AABB& bounds)
{
    // Only the box of the whole mesh is replaced; the submesh boxes keep their values, and the
    // next MeshComputeBounds overwrites this one.
    mesh.m_LocalAABB = bounds;
    SendToUsers(mesh, kOnDidModifyMeshBounds);
}

// Gives each vertex the normalised sum of the face normals of the triangles that share it.
// Triangles are summed first and normalised in a separate pass, since a vertex's sum is complete
// only after the last triangle.
void CalculateVertexNormals(const StridedChannelIterator<Vector3f>& positions, uint32_t vertexCount, const int* indices,
                            uint32_t triangleCount, StridedChannelIterator<Vector3f> normals)
{
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals[v] = Vector3f(0, 0, 0);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t a = uint32_t(indices[3 * t]), b = uint32_t(indices[3 * t + 1]), c = uint32_t(indices[3 * t + 2]);
        // The conversion to unsigned turns a negative index into a large one, so this single test
        // skips triangles with either kind of bad index.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const Vector3f pa = positions[a];
        const Vector3f e1 = positions[b] - pa, e2 = positions[c] - pa;
        // The cross product is left unnormalised on purpose of the sum: its length is twice the
        // triangle's area, so larger faces weigh more. Edges (1, 0, 0) and (0, 1, 0) give (0, 0,
        // 1), so the winding order decides the side.
        const Vector3f e(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        normals[a] = normals[a] + e;
        normals[b] = normals[b] + e;
        normals[c] = normals[c] + e;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const Vector3f n = normals[v];
        const float s = n.x * n.x + n.y * n.y + n.z * n.z;
        // A vertex in no triangle, or whose faces cancel out, keeps a zero normal instead of being
        // divided by zero.
        if (s != 0.0f)
            normals[v] = n * (1.0f / std::sqrt(s));
    }
}

void MeshRecalculateNormals(Mesh& mesh)
{
    if (mesh.m_StreamCompression != 0)
        return;
    MeshWaitForSkinFence(mesh);
    const uint32_t n = mesh.m_VertexData.GetVertexCount();
    if (n > 0)
    {
        // The channel is created before the iterators below are taken, because the resize can move
        // the vertex data they point into.
        if (!mesh.m_VertexData.HasChannel(kShaderChannelNormal))
            MeshResizeVertices(mesh, n, MeshGetChannelMask(mesh) | kVertexMaskNormal);
        dynamic_array<int> triangles(kMemGeometryTemp);
        MeshGetTriangles(mesh, triangles);
        StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelVertex);
        StridedChannelIterator<Vector3f> normals = GetVector3ChannelIterator(mesh.m_VertexData, kShaderChannelNormal);
        if (!positions.IsNull() && !normals.IsNull())
            CalculateVertexNormals(positions, n, triangles.data(), uint32_t(triangles.size() / 3), normals);
    }
    MeshMarkDataChanged(mesh, kVertexMaskNormal, false);
}

// Removes geometry, shapes and skin, leaving one empty submesh. Unlike MeshMakeEmpty it waits for
// the fence and tells the users, but does not reset the bind poses or the mesh's box.
void MeshClear(Mesh& mesh, bool keepVertexLayout)
{
    MeshWaitForSkinFence(mesh);
    // Read before the vertex data goes, both to keep the layout and to report which channels
    // changed.
    const uint32_t mask = MeshGetChannelMask(mesh);
    mesh.m_SubMeshes.clear();
    mesh.m_SubMeshes.emplace_back();
    mesh.m_Shapes.clear();
    mesh.m_IndexBuffer.clear();
    if (mesh.m_VertexData.GetVertexCount() > 0)
    {
        // Zero vertices but the same channels: the next MeshSetVertices brings those channels back
        // and fills them with defaults.
        if (keepVertexLayout)
            MeshResizeVertices(mesh, 0, mask);
        else
        {
            VertexData empty;
            // The old data moves into the local object and is freed with it at the end of the
            // block.
            mesh.m_VertexData.Swap(empty);
        }
    }
    mesh.m_Skin.clear();
    mesh.m_ColorsInDeviceOrder = false;
    ClearSkinCaches(mesh);
    MeshMarkDataChanged(mesh, mask, true);
}

// Only drops the data: it sets no dirty flags, sends no message and does not wait for the skin
// fence, so a caller that needs any of these must see to it.
void MeshMakeEmpty(Mesh& mesh)
{
    VertexData empty;
    mesh.m_VertexData.Swap(empty);
    mesh.m_IndexBuffer.clear();
    mesh.m_SubMeshes.clear();
    mesh.m_SubMeshes.emplace_back();
    mesh.m_Skin.clear();
    mesh.m_BindPose.clear();
    mesh.m_Shapes.clear();
    mesh.m_ShapeVertices.clear();
    mesh.m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    ClearSkinCaches(mesh);
}

void MeshMarkDataChanged(Mesh& mesh, uint32_t changedChannels, bool indicesChanged)
{
    // The flags are only ever added to here, so several edits before an upload add up.
    mesh.m_VerticesDirty |= changedChannels != 0;
    mesh.m_IndicesDirty |= indicesChanged;
    // Collision data and bone boxes depend on positions, and collision also on the triangles; a
    // change of colours or UVs alone leaves them valid.
    if ((changedChannels & kVertexMaskPosition) != 0 || indicesChanged)
    {
        mesh.m_CollisionMesh.MarkDirty();
        mesh.m_CachedBonesAABB.clear();
    }
    // Sent last, so a user that reacts at once already finds the flags set and the stale data
    // dropped. It goes out even when no channel or index is named, as after new bone weights.
    SendToUsers(mesh, kOnDidModifyMesh);
}

// For code that wrote straight into the vertex data instead of using the setters: it does the
// bookkeeping a setter would have done, including the record of the colour order.
void MeshMarkChannelsWritten(Mesh& mesh, uint32_t channelMask)
{
    if ((channelMask & kVertexMaskColor) != 0)
        mesh.m_ColorsInDeviceOrder = DeviceWantsConvertedColors();
    MeshMarkDataChanged(mesh, channelMask, false);
}

void MeshCopyTransformed(Mesh& mesh, const Mesh& source, const Matrix4x4f& matrix)
{
    const uint32_t n = source.m_VertexData.GetVertexCount();
    const uint32_t mask = MeshGetChannelMask(source);
    // The old skin goes first, so the resize does not spend work on influences that are replaced
    // below.
    mesh.m_Skin.clear();
    MeshResizeVertices(mesh, n, mask);
    const VertexData& from = source.m_VertexData;
    const VertexData& to = mesh.m_VertexData;

    StridedChannelIterator<Vector3f> srcPos = GetVector3ChannelIterator(from, kShaderChannelVertex);
    StridedChannelIterator<Vector3f> dstPos = GetVector3ChannelIterator(to, kShaderChannelVertex);
    if (!srcPos.IsNull() && !dstPos.IsNull())
        for (uint32_t v = 0; v < n; ++v)
            dstPos[v] = matrix.MultiplyPoint3(srcPos[v]);

    Matrix3x3f normalMatrix = Matrix4x4ToMatrix3x3(matrix);
    // Normals need the inverse transpose to stay perpendicular to the surface: if the matrix
    // doubles x, a normal's x must be halved, not doubled.
    Matrix3x3InvertTranspose(normalMatrix);
    auto transformDirection = [&](const Vector3f& d) {
        const Vector3f r = normalMatrix.MultiplyVector3(d);
        const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        // Results of nearly no length become zero, since dividing by them would blow up rounding
        // errors.
        return length > 1e-5f ? r * (1.0f / length) : Vector3f(0, 0, 0);
    };
    // The iterators treat elements as floats, so directions are transformed only when both meshes
    // store them that way; the formats can differ because each mesh follows its own stream
    // compression.
    const bool floatNormals = from.GetChannel(kShaderChannelNormal).format == kChannelFormatFloat &&
                              to.GetChannel(kShaderChannelNormal).format == kChannelFormatFloat;
    StridedChannelIterator<Vector3f> srcNormal = GetVector3ChannelIterator(from, kShaderChannelNormal);
    StridedChannelIterator<Vector3f> dstNormal = GetVector3ChannelIterator(to, kShaderChannelNormal);
    if (floatNormals && !srcNormal.IsNull() && !dstNormal.IsNull())
        for (uint32_t v = 0; v < n; ++v)
            dstNormal[v] = transformDirection(srcNormal[v]);
    const bool floatTangents = from.GetChannel(kShaderChannelTangent).format == kChannelFormatFloat &&
                               to.GetChannel(kShaderChannelTangent).format == kChannelFormatFloat;
    StridedChannelIterator<Vector4f> srcTangent = GetVector4ChannelIterator(from, kShaderChannelTangent);
    StridedChannelIterator<Vector4f> dstTangent = GetVector4ChannelIterator(to, kShaderChannelTangent);
    if (floatTangents && !srcTangent.IsNull() && !dstTangent.IsNull())
        for (uint32_t v = 0; v < n; ++v)
        {
            const Vector4f t = srcTangent[v];
            const Vector3f d = transformDirection(Vector3f(t.x, t.y, t.z));
            // w is carried over unchanged, as it is not part of the direction.
            dstTangent[v] = Vector4f(d.x, d.y, d.z, t.w);
        }

    mesh.m_IndexBuffer.assign(source.m_IndexBuffer.data(), source.m_IndexBuffer.data() + source.m_IndexBuffer.size());
    mesh.m_SubMeshes.assign(source.m_SubMeshes.data(), source.m_SubMeshes.data() + source.m_SubMeshes.size());
    mesh.m_Skin.assign(source.m_Skin.data(), source.m_Skin.data() + source.m_Skin.size());
    // Channels the matrix does not affect are copied as they are. Either pointer can be null when
    // there are no vertices or the CPU copy was released.
    if (from.GetDataPtr() != nullptr && to.GetDataPtr() != nullptr)
        CopyVertexDataChannels(n, mask & (kVertexMaskUV0 | kVertexMaskUV1 | kVertexMaskColor), from, mesh.m_VertexData);
    mesh.m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    mesh.m_LocalAABB = source.m_LocalAABB;
    MeshMarkDataChanged(mesh, mask, true);
    ClearSkinCaches(mesh);
}

// Gives the owner a mesh of its own: the same one if it already owns it, a named copy of a shared
// one, or a new empty mesh when there is none. If the shared vertices are no longer on the CPU, an
// error is logged and the shared mesh itself comes back, so the result is not always owned.
Mesh* MeshInstantiateForOwner(Mesh* mesh, Object& owner)
{
    // Makes repeated calls cheap and stable: the second call returns the instance made by the
    // first instead of copying again.
    if (mesh != nullptr && mesh->m_Owner == owner.GetInstanceID())
        return mesh;
    // Only reports; the instance is still made.
    if (!IsPlayMode())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please use MeshFilter.sharedMesh instead.",
                          owner.GetInstanceID());
    if (mesh != nullptr && mesh->m_VertexData.GetDataPtr() == nullptr && mesh->m_VertexData.GetVertexCount() > 0)
    {
        // Adopting it would hand every other user's shared mesh to this owner.
        ErrorStringObject(Format("Mesh '%s' cannot be instantiated: its vertices were released after upload. The shared mesh is used instead.",
                                 mesh->GetName())
                              .c_str(),
                          owner.GetInstanceID());
        return mesh;
    }
    if (mesh != nullptr)
    {
        Mesh* copy = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        CopySerializedData(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        // Set on the copy, not the source. This is what the test at the top recognises on the next
        // call.
        copy->m_Owner = owner.GetInstanceID();
        return copy;
    }
    Mesh* fresh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    fresh->Reset();
    fresh->SetName(owner.GetName());
    fresh->m_Owner = owner.GetInstanceID();
    // The new mesh was made from code, not loaded, so it is awakened here, which also gives it its
    // identifier.
    fresh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return fresh;
}

// Replaces the whole skin, or removes it when count is 0. Any other count must equal the vertex
// count, because influences are matched to vertices by position in the array.
bool MeshSetBoneWeights(Mesh& mesh, const BoneInfluence* weights, uint32_t count)
{
    MeshWaitForSkinFence(mesh);
    // Cleared before the count is checked; after a refused call the caches are simply rebuilt from
    // the old skin when next asked for.
    ClearSkinCaches(mesh);
    if (count != 0 && count != MeshGetVertexCount(mesh))
    {
        ErrorString("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
        return false;
    }
    if (count != 0)
    {
        mesh.m_Skin.assign(weights, weights + count);
        MeshMarkDataChanged(mesh, 0, false);
    }
    else
        mesh.m_Skin.clear();
    // Gaining or losing a skin can switch between the single and the split stream layout, so the
    // vertex data is brought into line once m_Skin has its new state.
    MeshResizeVertices(mesh, MeshGetVertexCount(mesh), MeshGetChannelMask(mesh));
    MeshConvertColorsToDevice(mesh);
    return true;
}

void MeshSetBindposes(Mesh& mesh, const Matrix4x4f* poses, uint32_t count)
{
    mesh.m_BindPose.assign(poses, poses + count);
    // Boxes of the old poses would outlive a change that keeps the count.
    mesh.m_CachedBonesAABB.clear();
}

// Returns the influences in the form for 4, 2 or 1 bones per vertex, and null for any other number
// or an unskinned mesh. The 4-bone form is the stored skin; the others are built on first request
// and kept until ClearSkinCaches. The mesh owns the memory, and the caller must read it as the
// type that matches the number it asked for.
const void* MeshGetSkinInfluences(Mesh& mesh, int bonesPerVertex)
{
    if (mesh.m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4: return mesh.m_Skin.data();
    case 2:
        if (mesh.m_CachedSkin2.empty())
        {
            mesh.m_CachedSkin2.resize_uninitialized(mesh.m_Skin.size());
            BuildTwoBoneInfluences(mesh.m_Skin.data(), mesh.m_Skin.size(), mesh.m_CachedSkin2.data());
        }
        return mesh.m_CachedSkin2.data();
    case 1:
        if (mesh.m_CachedSkin1.empty())
        {
            mesh.m_CachedSkin1.resize_uninitialized(mesh.m_Skin.size());
            BuildOneBoneInfluences(mesh.m_Skin.data(), mesh.m_Skin.size(), mesh.m_CachedSkin1.data());
        }
        return mesh.m_CachedSkin1.data();
    default: return nullptr;
    }
}

namespace
{
void ComputeBoneIndexRange(Mesh& mesh)
{
    if (mesh.m_MaxBoneIndex != -1)
        return;
    // Starts at 0, so the result is never positive: a skin using bones 3 to 7 gives 0. It serves
    // to reveal negative indices, not to find the lowest bone in use.
    int smallest = 0;
    for (const BoneInfluence& influence : mesh.m_Skin)
        for (int32_t index : influence.boneIndex)
            smallest = std::min(smallest, int(index));
    mesh.m_MinBoneIndex = smallest;
    mesh.m_MaxBoneIndex = ComputeMaxBoneIndex(mesh.m_Skin.data(), mesh.m_Skin.size());
}
} // namespace

int MeshGetMaxBoneIndex(Mesh& mesh)
{
    ComputeBoneIndexRange(mesh);
    return mesh.m_MaxBoneIndex;
}

int MeshGetMinBoneIndex(Mesh& mesh)
{
    ComputeBoneIndexRange(mesh);
    return mesh.m_MinBoneIndex;
}

// With 4 bones, indices 0 to 3 pass, while a -1 or a 4 anywhere in the skin fails. The scan runs
// once and is remembered until the skin caches are cleared.
bool MeshBoneIndicesWithin(Mesh& mesh, int boneCount)
{
    return MeshGetMinBoneIndex(mesh) >= 0 && MeshGetMaxBoneIndex(mesh) < boneCount;
}

// Returns a reference to the mesh's own cache, one box per bind pose in the case without
// positions. A later call or a change to the mesh can alter it, so a caller that needs the boxes
// for longer must copy them.
const dynamic_array<MinMaxAABB>& MeshGetBoneBounds(Mesh& mesh)
{
    const VertexData& data = mesh.m_VertexData;
    const uint8_t* positions = data.GetChannelPointer(kShaderChannelVertex);
    if (positions == nullptr || data.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
    {
        // No positions to place: every bone keeps an empty box.
        if (mesh.m_CachedBonesAABB.size() != mesh.m_BindPose.size())
        {
            // Cleared first, so the resize initialises every entry instead of keeping boxes from
            // an earlier state.
            mesh.m_CachedBonesAABB.clear();
            mesh.m_CachedBonesAABB.resize_initialized(mesh.m_BindPose.size(), MinMaxAABB());
        }
        return mesh.m_CachedBonesAABB;
    }
    UpdateBoneBounds(positions, data.GetChannelStride(kShaderChannelVertex), data.GetVertexCount(), mesh.m_Skin.data(),
                     mesh.m_Skin.size(), mesh.m_BindPose.data(), mesh.m_BindPose.size(), mesh.m_CachedBonesAABB);
    return mesh.m_CachedBonesAABB;
}

// Shapes for physics are held by m_CollisionMesh, which MeshMarkDataChanged marks dirty whenever
// positions or indices change; code that edits either directly must go through that call.
PhysicsTriangleMesh* MeshGetSharedTriangleMesh(Mesh& mesh) { return mesh.m_CollisionMesh.GetSharedTriangleMesh(mesh); }

PhysicsConvexMesh* MeshGetSharedConvexMesh(Mesh& mesh) { return mesh.m_CollisionMesh.GetSharedConvexMesh(mesh); }
