#pragma once

#include <cstddef>
#include <cstdint>

struct Matrix4x4f;

// The vertex-transform kernels of dynamic batching: a renderer's matrix baked into a run of
// vertices. Arguments: first position, end position (first + vertex count x stride), first copied
// word, matrix, destination, common stride, and for the tangent group the first tangent (ignored
// by the others). Each source advances by the stride; the normal's three floats follow the
// position; the k copied 32-bit words (colour 1, UV0 2, UV1 2, those present, in that order) lie
// in one run. The destination gets per vertex, packed: position (3 floats), normal (3 floats, group
// 1 and 2), the k words, tangent (4 floats, group 2): exactly that, nothing beyond the last vertex.
// Position = ((c3 + c0 x) + c1 y) + c2 z; normal and tangent xyz = (c0 x + c1 y) + c2 z by the
// matrix's upper 3x3 as it is (a scaling matrix scales them); tangent w copied. The range is never
// empty. Each vector kernel gives the bits of its scalar twin.
using TransformVertexKernel = void (*)(const void* position, const void* positionEnd, const void* words, const Matrix4x4f& matrix,
                                       void* destination, size_t stride, const void* tangent);

#define VEZER_DECLARE_TRANSFORM_KERNEL(name)                                                                             \
    void TransformVertices##name(const void* position, const void* positionEnd, const void* words, const Matrix4x4f& matrix,   \
                                 void* destination, size_t stride, const void* tangent);                                  \
    void TransformVertices##name##Scalar(const void* position, const void* positionEnd, const void* words,                \
                                         const Matrix4x4f& matrix, void* destination, size_t stride, const void* tangent);
#define VEZER_DECLARE_TRANSFORM_GROUP(prefix)                                                                            \
    VEZER_DECLARE_TRANSFORM_KERNEL(prefix##0) VEZER_DECLARE_TRANSFORM_KERNEL(prefix##1) VEZER_DECLARE_TRANSFORM_KERNEL(prefix##2) \
    VEZER_DECLARE_TRANSFORM_KERNEL(prefix##3) VEZER_DECLARE_TRANSFORM_KERNEL(prefix##4) VEZER_DECLARE_TRANSFORM_KERNEL(prefix##5)
VEZER_DECLARE_TRANSFORM_GROUP(P)
VEZER_DECLARE_TRANSFORM_GROUP(PN)
VEZER_DECLARE_TRANSFORM_GROUP(PNT)
#undef VEZER_DECLARE_TRANSFORM_GROUP
#undef VEZER_DECLARE_TRANSFORM_KERNEL

// Kernels by group (0 position, 1 position and normal, 2 position, normal and tangent) and word
// count k (0 to 5): entry group x 6 + k. Functions TransformVerticesP0 .. TransformVerticesPNT5.
constexpr int kTransformVertexKernelCount = 18;
extern const TransformVertexKernel TransformVertexKernelTable[kTransformVertexKernelCount];
// The scalar twins, in the same order.
extern const TransformVertexKernel TransformVertexScalarKernelTable[kTransformVertexKernelCount];

// Writes count vertices of the present channels (channel order position, normal, colour, UV0, UV1,
// tangent; null pointers absent; position required) packed into destination: position by the
// column-major matrix, normal and tangent by its 3x3 part, colour and UVs copied. multiStream: some
// present channel lies outside stream 0.
// When the vertices lie in one stream in channel order (normal right after the position, the
// copied channels one run, a tangent only with a normal, every stride the same), a kernel does the
// work; otherwise a scalar loop whose normal matrix is the 3x3 divided by the length of its first
// column (when above 1e-6), without renormalising per vertex. Both write the same layout; a count
// of 0 writes nothing.
void TransformVertices(std::uint8_t* destination, const float matrix[16], const std::uint8_t* const channels[6], const int strides[6],
                       int count, bool multiStream);
// The scalar loop alone, with the same arguments.
void TransformVerticesStrided(std::uint8_t* destination, const float matrix[16], const std::uint8_t* const channels[6],
                              const int strides[6], int count);
