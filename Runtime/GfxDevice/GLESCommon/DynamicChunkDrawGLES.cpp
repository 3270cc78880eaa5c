/*
 * Issues the GL draws for one released chunk and adds each to the frame statistics with the ticks
 * it took. Triangles and strips take a single call, while quads are cut into pieces that reuse one
 * index table. The caller has the vertex arrays pointing at the chunk's start beforehand, and
 * moveArrays shifts them for later pieces.
 */
#include "Runtime/GfxDevice/GLESCommon/DynamicChunkDrawGLES.h"

#include "Platform/AbsoluteTime.h"
#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <algorithm>

void DrawDynamicChunkGLES(GLESCommonEntryPoints& gl, GfxFrameStats& stats, DynamicChunkMode mode, uint32_t vertices,
                          uint32_t indexCount, uint32_t stride, const void* indices, const void* quadIndices,
                          const std::function<void(uintptr_t byteOffset)>& moveArrays)
{
    const uint64_t start = GetAbsoluteTimeTicks();
    switch (mode)
    {
    case kDrawIndexedTriangles:
        gl.DrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        stats.AddDrawCall(kPrimitiveTriangles, int(indexCount), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertices));
        stats.AddDrawCall(kPrimitiveTriangleStrip, int(vertices), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    case kDrawQuads:
    {
        // Vertices beyond the last whole quad are dropped: 7 vertices draw one quad, and fewer
        // than 4 draw nothing.
        const uint32_t quads = vertices / 4;
        for (uint32_t first = 0; first < quads; first += kDynamicQuadTableQuads)
        {
            const uint32_t count = std::min(kDynamicQuadTableQuads, quads - first);
            // Table indices start at vertex 0 for every piece, so the arrays must move instead.
            // With 20000 quads and stride 24, the second piece draws 3620 quads from byte 16380 x
            // 4 x 24 = 1572480. The arrays stay on the last piece afterwards.
            if (first != 0)
                moveArrays(uintptr_t(first) * 4 * stride);
            // Timed per piece, after the move, so no piece counts the ticks of an earlier one.
            const uint64_t pieceStart = GetAbsoluteTimeTicks();
            gl.DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, quadIndices);
            stats.AddDrawCall(kPrimitiveQuads, int(count * 4), int(count * 4), GetAbsoluteTimeTicks() - pieceStart);
        }
        break;
    }
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        stats.AddDrawCall(kPrimitiveTriangleStrip, int(indexCount), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    }
}
