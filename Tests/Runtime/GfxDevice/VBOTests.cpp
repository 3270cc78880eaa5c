// The vertex-buffer interface: the packed CPU copy, mapping, the channel tables, quad expansion,
// the dynamic chunk protocol and the device's VBO list.
#include "FakeGfxDevice.h"

#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace
{
// A buffer that keeps only the CPU copy and counts unloads.
class CopyOnlyVBO : public BufferedVBO
{
public:
    int unloads = 0;
    void UpdateVertexData(const VertexBufferSource& source) override { BufferAllVertexData(source); }
    void UpdateIndexData(const IndexBufferSource&) override {}
    void DrawVBO(const ChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, int, int,
                           uint32_t) override
    {
    }
    void UnloadBuffers() override { ++unloads; }
    // The buffer counts as lost once the CPU copy is gone, because it keeps its vertices nowhere
    // else.
    bool IsVertexBufferLost() const override { return GetCopy() == nullptr; }
    // Copies the streams whose modes are kept.
    void UpdateKeeping(const VertexBufferSource& source, bool keepStatic, bool keepDynamic)
    {
        // One flag per stream mode; the last two modes share keepDynamic.
        const bool keep[3] = {keepStatic, keepDynamic, keepDynamic};
        BufferVertexData(source, keep);
    }
};

// Streams 0 and 2 used, stream 1 empty: 5 vertices of 12 bytes and of 4 bytes.
struct TwoStreamSource
{
    std::vector<uint8_t> block;
    VertexBufferSource source = {};

    explicit TwoStreamSource(uint32_t vertices = 5)
    {
        // Stream 2 starts at byte 200 whatever the vertex count. Stream 0 needs 12 bytes per
        // vertex from byte 0, so the two stay apart up to 16 vertices (192 bytes).
        block.resize(200 + vertices * 4);
        // Bytes count up from 1 and wrap after 255, so a copy taken from the wrong offset shows up
        // in a comparison.
        std::iota(block.begin(), block.end(), uint8_t(1));
        source.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        source.channels[kShaderChannelColor] = {2, 0, kChannelFormatColor, 1};
        source.streams[0] = {1u << kShaderChannelVertex, 0, 0, 12, 0};
        source.streams[2] = {1u << kShaderChannelColor, 200, 0, 4, 0};
        // The source points into this object's own block. Later changes to the block are seen
        // through it, and the object must outlive each update that uses it.
        source.data = block.data();
        source.dataSize = uint32_t(block.size());
        source.vertexCount = vertices;
    }
};

// DrawChunk's bindings: the chunks here ignore them.
const ChannelBindings& NoBindings()
{
    alignas(16) static char storage[64];
    return *reinterpret_cast<const ChannelBindings*>(storage);
}

// Chunks in plain memory.
class MemoryDynamicVBO : public DynamicVBO
{
public:
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    int draws = 0;
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode, void** outVertices,
                  void** outIndices) override
    {
        // BeginChunk must come first: the stride used on the next line follows from the mask given
        // here.
        BeginChunk(mask, mode);
        vertices.resize(size_t(maxVertices == 0 ? 8 : maxVertices) * GetLastChunkStride());
        // Only the two indexed modes get index memory; for the others the caller receives a null
        // index pointer. Both pointers hold until the next GetChunk, whose resize may move the
        // memory.
        const bool indexed = mode == kDrawIndexedTriangles || mode == kDrawIndexedTriangleStrip;
        indices.resize(indexed ? maxIndices : 0);
        *outVertices = vertices.data();
        *outIndices = indices.empty() ? nullptr : indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override { EndChunk(actualVertices, actualIndices); }
    void DrawChunk(const ChannelBindings&) override
    {
        // A zero mask after ReleaseChunk means there is nothing to draw.
        if (GetLastChunkChannelMask() != 0)
            ++draws;
    }
    int recreated = 0;
    void Recreate() override { ++recreated; }
};

class DeviceWithDynamicVBO : public FakeGfxDevice
{
public:
    MemoryDynamicVBO dynamic;
    VBO* CreateVBO() override
    {
        auto* vbo = new CopyOnlyVBO;
        // Creation puts the buffer on the device's list. DeleteVBO only deletes, because
        // destroying a buffer takes it off the list.
        RegisterVBO(vbo);
        return vbo;
    }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    DynamicVBO* GetDynamicVBO() override { return &dynamic; }
};
} // namespace

TEST(BufferedVBO, PacksStreamsAtSixteenByteStepsAndSkipsEmptyOnes)
{
    TwoStreamSource two;
    CopyOnlyVBO vbo;
    // Stream 0 takes 5 * 12 = 60 bytes, so stream 2 moves from byte 200 in the source to byte 64
    // in the copy. Its 20 bytes end at 84, which rounds up to 96, and the allocation adds 16 to
    // that.
    vbo.UpdateVertexData(two.source);
    EXPECT_EQ(0u, vbo.GetPackedStream(0).offset);
    EXPECT_EQ(StreamInfo{}.channelMask, vbo.GetPackedStream(1).channelMask);
    EXPECT_EQ(0u, vbo.GetPackedStream(1).stride);
    EXPECT_EQ(64u, vbo.GetPackedStream(2).offset) << "60 bytes of stream 0, rounded up to 16";
    EXPECT_EQ(4u, vbo.GetPackedStream(2).stride);
    EXPECT_EQ(96u, vbo.GetPackedDataSize()) << "64 + 20 rounded up";
    EXPECT_EQ(112u, vbo.GetSourceDataSize()) << "16 bytes beyond the packed data";
    EXPECT_EQ(5u, vbo.GetVertexCount());
    EXPECT_EQ(0, std::memcmp(vbo.GetCopy(), two.block.data(), 60));
    EXPECT_EQ(0, std::memcmp(vbo.GetCopy() + 64, two.block.data() + 200, 20));
    EXPECT_EQ(0, reinterpret_cast<uintptr_t>(vbo.GetCopy()) % 32) << "32-byte aligned";

    void* pointers[kShaderChannelCount];
    int strides[kShaderChannelCount];
    vbo.GetChannelDataPointers(pointers, strides);
    EXPECT_EQ(vbo.GetCopy(), pointers[kShaderChannelVertex]);
    EXPECT_EQ(12, strides[kShaderChannelVertex]);
    EXPECT_EQ(vbo.GetCopy() + 64, pointers[kShaderChannelColor]);
    // A channel missing from the source gets a null pointer and stride 0, so callers can test for
    // it.
    EXPECT_EQ(nullptr, pointers[kShaderChannelNormal]);
    EXPECT_EQ(0, strides[kShaderChannelNormal]);
    uintptr_t offsets[kShaderChannelCount];
    vbo.GetChannelOffsets(offsets, strides);
    // Offsets count from the start of the packed copy, not from the source block, where the
    // colours were at 200.
    EXPECT_EQ(64u, offsets[kShaderChannelColor]);
    EXPECT_EQ(4, strides[kShaderChannelColor]);
}

TEST(BufferedVBO, ReallocatesOnlyWhenTheSizeChanges)
{
    CopyOnlyVBO vbo;
    TwoStreamSource five(5);
    vbo.UpdateVertexData(five.source);
    const uint8_t* first = vbo.GetCopy();
    // Changes the source in place, so the second update shows that the reused block really
    // receives new contents.
    five.block[0] = 99;
    vbo.UpdateVertexData(five.source);
    EXPECT_EQ(first, vbo.GetCopy()) << "same size: the block is reused";
    EXPECT_EQ(99, vbo.GetCopy()[0]);

    TwoStreamSource six(6);
    vbo.UpdateVertexData(six.source);
    // 6 * 12 = 72 rounds up to 80, plus 24 is 104, which rounds up to 112, plus 16 is 128.
    EXPECT_EQ(128u, vbo.GetSourceDataSize()) << "one more vertex: 80 + 24, rounded, + 16";
    EXPECT_EQ(0, std::memcmp(vbo.GetCopy() + 80, six.block.data() + 200, 24));
    TwoStreamSource nine(9);
    vbo.UpdateVertexData(nine.source);
    // 9 * 12 = 108 rounds up to 112, plus 36 is 148, which rounds up to 160, plus 16 is 176.
    EXPECT_EQ(176u, vbo.GetSourceDataSize()) << "112 + 36, rounded, + 16";

    VertexBufferSource layoutOnly = nine.source;
    // A source without data describes the layout only, so the update must neither read from it nor
    // discard the bytes already held.
    layoutOnly.data = nullptr;
    const uint8_t* before = vbo.GetCopy();
    const uint8_t firstByte = before[0];
    vbo.UpdateVertexData(layoutOnly);
    EXPECT_EQ(before, vbo.GetCopy()) << "layout only, same size: no reallocation";
    EXPECT_EQ(firstByte, vbo.GetCopy()[0]) << "and nothing copied";
}

TEST(BufferedVBO, KeepsOnlyTheStreamsOfTheKeptModes)
{
    TwoStreamSource two;
    CopyOnlyVBO vbo;
    // The mode has to be set before the update, which picks the streams to copy by their modes.
    vbo.SetVertexStreamMode(2, kStreamModeDynamic);
    vbo.UpdateKeeping(two.source, false, true);
    EXPECT_EQ(0u, vbo.GetPackedStream(0).channelMask) << "the static stream is not copied";
    // With stream 0 left out, stream 2 moves to the front, and its 20 bytes round up to 32.
    EXPECT_EQ(0u, vbo.GetPackedStream(2).offset);
    EXPECT_EQ(32u, vbo.GetPackedDataSize());
    EXPECT_EQ(0, std::memcmp(vbo.GetCopy(), two.block.data() + 200, 20));
    EXPECT_TRUE(vbo.HasStreamWithMode(kStreamModeDynamic));
    // Stream 0 still has its default mode although its vertices were not copied.
    EXPECT_TRUE(vbo.HasStreamWithMode(kStreamModeNoAccess)) << "modes are of the source streams";
    EXPECT_FALSE(vbo.HasStreamWithMode(kStreamModeWritePersist));
}

TEST(BufferedVBO, MapsOnlyNonStaticStreamsWithACopy)
{
    TwoStreamSource two;
    CopyOnlyVBO vbo;
    vbo.SetVertexStreamMode(2, kStreamModeWritePersist);
    vbo.UpdateVertexData(two.source);
    MappedVertexStream mapped = {};
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0)) << "a static stream never maps";
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 2));
    // Mapping hands out the CPU copy itself, at the stream's packed offset, not a separate buffer.
    EXPECT_EQ(vbo.GetCopy() + 64, mapped.data);
    EXPECT_EQ(1u << kShaderChannelColor, mapped.channelMask);
    EXPECT_EQ(4u, mapped.stride);
    EXPECT_EQ(5u, mapped.vertexCount);
    EXPECT_TRUE(vbo.IsVertexStreamMapped(2));
    vbo.UnmapVertexStream(2);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(2));

    // Releasing the copy sets the source size to 0 but keeps the packed layout, so the two sizes
    // differ from here on.
    vbo.UnloadSourceVertices();
    EXPECT_EQ(0u, vbo.GetSourceDataSize());
    EXPECT_EQ(96u, vbo.GetPackedDataSize()) << "the layout stays";
    EXPECT_TRUE(vbo.IsVertexBufferLost());
    // The earlier successful map filled this in; without the reset, the null check below could not
    // show that the failed call left it alone.
    mapped = {};
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 2));
    EXPECT_EQ(nullptr, mapped.data) << "a failed map touches nothing";
}

TEST(BufferedVBO, StreamReachingPastTheBlockIsCopiedAsFarAsItGoes)
{
    TwoStreamSource two;
    // Only 10 of the stream's 20 bytes lie inside the block. Those 10 are compared, and nothing is
    // expected of the rest.
    two.source.dataSize = 210; // stream 2 needs 200..220
    CopyOnlyVBO vbo;
    vbo.UpdateVertexData(two.source);
    EXPECT_EQ(0, std::memcmp(vbo.GetCopy() + 64, two.block.data() + 200, 10));
}

TEST(VBOTables, ChannelSizesFormatsAndQuadExpansion)
{
    const int sizes[] = {12, 12, 4, 8, 8, 16};
    const int dimensions[] = {3, 3, 1, 2, 2, 4};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        // The size is the dimension times the size of the format: a position is 3 floats or 12
        // bytes, a colour a single 4-byte value.
        EXPECT_EQ(sizes[c], GetChannelByteSize(c));
        EXPECT_EQ(dimensions[c], GetDefaultChannelDimension(c));
        EXPECT_EQ(c == 2 ? 2 : 0, GetDefaultChannelFormat(c));
    }
    // A channel number outside the table gives format 0 instead of reading past its end.
    EXPECT_EQ(0, GetDefaultChannelFormat(9));
    const int formatSizes[] = {4, 2, 4, 1};
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(formatSizes[f], GetVertexFormatSize(f));

    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t out[12] = {};
    // The second argument is the room in bytes. A quad becomes six 16-bit indices, or 12 bytes, so
    // 20 bytes take one quad and the remaining 8 are not used for half of another. The returned
    // pointer is one past the last index written.
    uint16_t* end = ExpandQuadsToTriangles(out, 20, quads, 2);
    EXPECT_EQ(out + 6, end) << "20 bytes hold one quad";
    EXPECT_EQ(std::vector<uint16_t>({0, 1, 2, 0, 2, 3}), std::vector<uint16_t>(out, end));
    end = ExpandQuadsToTriangles(out, sizeof(out), quads, 2);
    // Each quad is split along the diagonal from its first to its third corner: 4, 5, 6, 7 becomes
    // 4, 5, 6 and 4, 6, 7.
    EXPECT_EQ(std::vector<uint16_t>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), std::vector<uint16_t>(out, end));
}

TEST(DynamicVBO, ChunkProtocol)
{
    MemoryDynamicVBO chunk;
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    ASSERT_TRUE(chunk.GetChunk(mask, 0, 6, kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_TRUE(chunk.IsChunkLent());
    // 12 bytes of position, 4 of colour and 8 of UV0.
    EXPECT_EQ(24u, chunk.GetLastChunkStride());
    EXPECT_EQ(8u * 24u, chunk.vertices.size()) << "0 vertices count as 8";
    // Vertices without indices in an indexed mode clear the channel mask, and that is how
    // DrawChunk knows to skip the chunk.
    chunk.ReleaseChunk(4, 0);
    EXPECT_FALSE(chunk.IsChunkLent());
    EXPECT_EQ(0u, chunk.GetLastChunkChannelMask()) << "indexed without indices draws nothing";
    chunk.DrawChunk(NoBindings());
    EXPECT_EQ(0, chunk.draws);

    struct Case
    {
        DynamicChunkMode mode;
        uint32_t vertices, indices;
        bool draws;
    };
    // Modes without indices need only vertices, while indexed ones need indices too. Quads with no
    // vertices draw nothing.
    const Case cases[] = {{kDrawTriangleStrip, 4, 0, true},       {kDrawQuads, 4, 0, true},
                          {kDrawIndexedTriangleStrip, 4, 0, false}, {kDrawIndexedTriangles, 3, 3, true},
                          {kDrawQuads, 0, 0, false}};
    for (const Case& c : cases)
    {
        chunk.draws = 0;
        ASSERT_TRUE(chunk.GetChunk(mask, 8, 8, c.mode, &vertices, &indices));
        chunk.ReleaseChunk(c.vertices, c.indices);
        // The counts are kept as released, even for a chunk that will not be drawn.
        EXPECT_EQ(c.vertices, chunk.GetLastChunkVertices());
        EXPECT_EQ(c.indices, chunk.GetLastChunkIndices());
        chunk.DrawChunk(NoBindings());
        EXPECT_EQ(c.draws ? 1 : 0, chunk.draws) << "mode " << int(c.mode) << " with " << c.vertices << " vertices";
    }
}

TEST(GfxDeviceVBOList, UnloadAllVBOsReachesEveryLiveBufferThenTheDynamicOne)
{
    DeviceWithDynamicVBO device;
    // The cast holds because this device creates no other kind of buffer.
    auto* a = static_cast<CopyOnlyVBO*>(device.CreateVBO());
    auto* b = static_cast<CopyOnlyVBO*>(device.CreateVBO());
    auto* c = static_cast<CopyOnlyVBO*>(device.CreateVBO());
    EXPECT_EQ(3u, device.GetVBOCount());
    device.DeleteVBO(b);
    EXPECT_EQ(2u, device.GetVBOCount()) << "a destroyed buffer leaves the list";
    // Buffer c is now alive but off the list, so unloading must pass it by until it is registered
    // again.
    device.UnregisterVBO(c);
    device.UnloadAllVBOs();
    EXPECT_EQ(1, a->unloads);
    EXPECT_EQ(0, c->unloads);
    // The dynamic buffer is not on the list and is not counted by GetVBOCount; UnloadAllVBOs
    // reaches it separately, through Recreate.
    EXPECT_EQ(1, device.dynamic.recreated);
    device.RegisterVBO(c);
    device.UnloadAllVBOs();
    EXPECT_EQ(2, a->unloads);
    EXPECT_EQ(1, c->unloads);
    // Both buffers are back on the list by now, so deleting them must leave it empty.
    device.DeleteVBO(a);
    device.DeleteVBO(c);
    EXPECT_EQ(0u, device.GetVBOCount());
}
