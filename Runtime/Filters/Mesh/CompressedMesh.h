#pragma once

// The lossy, bit-packed stored form of a mesh: positions, UVs, normals and tangents quantised by
// the compression level, triangles, signs, skin and colours in the fewest bits that hold them.
// Written in place of the raw geometry when a mesh with a compression level is serialized, and
// decoded back into ordinary vertex data, indices and skin when such a mesh is read.

#include <cstdint>

#include "Runtime/Filters/Mesh/PackedBitVector.h"

class Mesh;

struct CompressedMesh
{
    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_BindPoses;
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    PackedIntVector m_Colors;

    static const char* GetTypeString() { return "CompressedMesh"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Bits per float value of the channel kinds at a level (0 for levels outside 1 to 3).
struct MeshCompressionBits
{
    int positions, uvs, normals, tangents;
};
MeshCompressionBits GetMeshCompressionBits(int level);

// Fills an empty compressed mesh from the mesh at the level (1 to 3).
void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level);
// Rebuilds the mesh's indices, vertex data, bind poses and skin. Every vector is read only as far
// as its bits go and only into what the mesh allocated for its own vertex count; a vector shorter
// than the others require (signs, bone indices, weights past the last vertex) decodes what it
// holds, leaves the rest zero and logs an error. False, with the mesh left as it was and an
// error, when the vectors claim 65536 or more vertices or more values than a mesh can take, or when
// the vertices, triangles, bind poses or weights claim more values than their bytes hold (one bit
// a value at least): the decode's work is bounded by the bytes given.
bool DecompressMesh(const CompressedMesh& compressed, Mesh& mesh);
