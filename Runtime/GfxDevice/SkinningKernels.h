#pragma once

#include <cstddef>

struct Matrix4x4f;

// The CPU skinning kernels: vertexCount packed vertices from source to destination, each blended
// from its bones' skin matrices. Layouts (source and destination alike): P = position (12 bytes),
// PN = position and normal (24 bytes), PNT = position, normal and tangent x, y, z, w (40 bytes).
// Influences: one bone, an int32 bone index per vertex; two bones, a BoneInfluence2; four, a
// BoneInfluence. Arguments: skin matrices (16-byte aligned), first source vertex, end of the
// source (first + vertex count x vertex size, at least one vertex), influences, destination.
//
// Blend B = w0 M[i0] + w1 M[i1] (+ w2 M[i2] + w3 M[i3]), summed in that order per element (one
// bone: B = M[i0]); position = ((B.c0 x + B.c1 y) + B.c2 z) + B.c3; normal and tangent xyz =
// (B.c0 x + B.c1 y) + B.c2 z; tangent w copied; nothing normalised. Every product is rounded
// before it is added, so each vector kernel gives the bits of its scalar twin. Exactly the packed
// vertices are written; bone indices are trusted (the caller has checked them against the matrix
// count), and nothing is allocated, locked or called.
using SkinKernel = void (*)(const Matrix4x4f* skinMatrices, const void* source, const void* sourceEnd, const void* influences,
                            void* destination);

#define VEZER_SKIN_KERNELS(X) X(P1) X(PN1) X(PNT1) X(P2) X(PN2) X(PNT2) X(P4) X(PN4) X(PNT4)

#define VEZER_DECLARE_SKIN_KERNEL(name)                                                                                  \
    void SkinVertices##name(const Matrix4x4f* skinMatrices, const void* source, const void* sourceEnd, const void* influences, \
                            void* destination);                                                                         \
    void SkinVertices##name##Scalar(const Matrix4x4f* skinMatrices, const void* source, const void* sourceEnd,            \
                                    const void* influences, void* destination);
VEZER_SKIN_KERNELS(VEZER_DECLARE_SKIN_KERNEL)
#undef VEZER_DECLARE_SKIN_KERNEL

// The kernel for bones per vertex (1, 2 or 4) and vertex layout (normal and tangent present);
// null for other bone counts or a tangent without a normal. The scalar form gives the twins.
SkinKernel GetSkinKernel(int bonesPerVertex, bool normals, bool tangents);
SkinKernel GetSkinKernelScalar(int bonesPerVertex, bool normals, bool tangents);
