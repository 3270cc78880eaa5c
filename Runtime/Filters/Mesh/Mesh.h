#pragma once

// The engine's geometry asset (class 43): vertex data in up to six channels, one array of 16-bit
// indices shared by the submeshes (one run each, in submesh order), the submesh table, skin weights
// and bind poses, blend shapes and the local bounds. Meshes come from files, from scripts and from
// engine code that builds geometry; the operations below edit them with the checks and messages
// scripts see, and tell the components on the users list of every change ("OnDidModifyMesh",
// "OnDidModifyMeshBounds", "OnDidModifyMeshDelete"). The fields are the mesh's data record, read
// by the mesh operations, the renderers and the bindings. Main thread only, except the
// loading-thread awake before the mesh is visible.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;
class VBO;

// A submesh's topology is the device's primitive type (0 triangles, 1 triangle strip, 2 quads,
// 3 lines, 4 line strip, 5 points); GetPrimitiveCount counts its primitives.
typedef GfxPrimitiveType MeshTopology;

struct SubMesh
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(SubMesh)
    uint32_t firstByte = 0;  // of the first index in the index buffer
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstVertex = 0; // smallest index used
    uint32_t vertexCount = 0; // largest - smallest + 1
    AABB localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
};

struct MeshBlendShapeVertex
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(MeshBlendShapeVertex)
    Vector3f vertex, normal, tangent;
    int32_t index; // the vertex it moves
};

struct MeshBlendShape
{
    DECLARE_SERIALIZE_NO_PPTR(MeshBlendShape)
    // name length, two counts, two deltas, two flags
    static constexpr uint32_t kSerializeMinimumEncodedSize = 38;
    std::string name;
    uint32_t firstVertex = 0; // its run in the shape vertices
    uint32_t vertexCount = 0;
    Vector3f aabbMinDelta = Vector3f(0, 0, 0);
    Vector3f aabbMaxDelta = Vector3f(0, 0, 0);
    bool hasNormals = false;
    bool hasTangents = false;
};

// Bits of the usage flags: physics meshes to build while loading.
enum MeshUsageFlags
{
    kMeshBuildConvexMesh = 2,
    kMeshBuildTriangleMesh = 4,
};

class Mesh : public NamedObject
{
public:
    static constexpr int kClassID = kClassMesh;

    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;
    int GetClassID() const override { return kClassID; }
    bool ReleaseExternalResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;
    bool QueryClassFlag() const override { return true; }

    // The field walk (MeshSerialization.cpp). A read checks what later code addresses by the
    // stored numbers (every index below the vertex count, every submesh's run inside the index
    // buffer, one bone influence per vertex or none) and loads the mesh empty with an error when
    // something does not hold.
    DECLARE_OBJECT_SERIALIZE()

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;   // level of the stored form; 0 raw
    uint8_t m_StreamCompression = 0; // 0 floats, 1 half, 2 byte channel layout; not 0 freezes channels
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_MeshID = 0;
    int32_t m_MeshUsageFlags = 0;
    dynamic_array<uint8_t> m_IndexBuffer{kMemVertexData};
    dynamic_array<SubMesh> m_SubMeshes{kMemGeometry};
    dynamic_array<Matrix4x4f> m_BindPose{kMemGeometry};
    std::vector<MeshBlendShape> m_Shapes;
    dynamic_array<MeshBlendShapeVertex> m_ShapeVertices{kMemGeometry};
    dynamic_array<MinMaxAABB> m_CachedBonesAABB{kMemGeometry}; // per bind pose, in its space
    dynamic_array<BoneInfluence> m_Skin{kMemGeometry};
    dynamic_array<BoneInfluence2> m_CachedSkin2{kMemGeometry};
    dynamic_array<int32_t> m_CachedSkin1{kMemGeometry};
    int32_t m_MaxBoneIndex = -1; // -1: not computed
    int32_t m_MinBoneIndex = 0;  // computed with the largest
    AABB m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    CollisionMeshData m_CollisionMesh; // the physics versions, made on request
    // Components using the mesh: each links a node it owns (its owner the component).
    List<Component> m_Users;
    uint32_t m_SkinFence = 0;
    bool m_SkinFencePending = false;
    int32_t m_Owner = 0; // instance ID of the mesh filter this mesh is the own instance of
    VBO* m_VBO = nullptr;
    uint32_t m_ChannelsInVBO = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_InternalMesh = false;
    bool m_ColorsInDeviceOrder = false;
};

void RegisterMeshClassID();

// Layout choices made whenever the vertex data is re-laid out.
const StreamsLayout& MeshPickStreamLayout(const Mesh& mesh);
const ChannelsLayout& MeshPickFormatLayout(const Mesh& mesh);

void MeshWaitForSkinFence(Mesh& mesh);
uint32_t MeshGetChannelMask(const Mesh& mesh);
inline uint32_t MeshGetVertexCount(const Mesh& mesh) { return mesh.m_VertexData.GetVertexCount(); }
inline bool MeshGetIsReadable(const Mesh& mesh) { return mesh.m_IsReadable; }

// Copies vertex count elements; absent channels give nothing.
void MeshGetVertices(const Mesh& mesh, Vector3f* out);
void MeshGetNormals(const Mesh& mesh, Vector3f* out);
void MeshGetTangents(const Mesh& mesh, Vector4f* out);
void MeshGetUv(const Mesh& mesh, int uvSet, Vector2f* out);
void MeshGetColors32(const Mesh& mesh, ColorRGBA32* out);
void MeshGetColors(const Mesh& mesh, ColorRGBAf* out);

// The setters log their messages and change nothing on refusal; a mesh whose stream compression
// is not 0 ignores them silently.
void MeshSetVertices(Mesh& mesh, const Vector3f* vertices, uint32_t count);
void MeshSetNormals(Mesh& mesh, const Vector3f* normals, uint32_t count);
void MeshSetTangents(Mesh& mesh, const Vector4f* tangents, uint32_t count);
void MeshSetUv(Mesh& mesh, int uvSet, const Vector2f* uvs, uint32_t count);
void MeshSetColors32(Mesh& mesh, const ColorRGBA32* colors, uint32_t count);
void MeshSetColors(Mesh& mesh, const ColorRGBAf* colors, uint32_t count);

void MeshResizeVertices(Mesh& mesh, uint32_t vertexCount, uint32_t channelMask);
// Answers the channels that were added.
uint32_t MeshReallocateVertices(Mesh& mesh, uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                                const ChannelsLayout& channels);
void MeshConformVertexLayout(Mesh& mesh);
void MeshConvertColorsToDevice(Mesh& mesh);
// Back to R, G, B, A order (the flag cleared) when the colours are in device order; true when they were.
bool MeshConvertColorsFromDevice(Mesh& mesh);
// Added vertices: positions, normals, UV0 and tangents zero, colours opaque white, UV1 from UV0.
void MeshInitNewVertices(Mesh& mesh, uint32_t firstVertex, uint32_t count, uint32_t channelMask);

inline uint32_t MeshGetSubMeshCount(const Mesh& mesh) { return uint32_t(mesh.m_SubMeshes.size()); }
const uint16_t* MeshGetSubMeshIndexPointer(const Mesh& mesh, uint32_t submesh);
void MeshSetSubMeshCount(Mesh& mesh, uint32_t count);

enum MeshSetIndicesOptions
{
    kMeshIndices32Bit = 0,
    kMeshIndices16Bit = 1,     // the source holds 16-bit indices
    kMeshIndicesWholeRange = 2, // submesh 0 spans every vertex with the mesh's bounds
};
bool MeshSetIndices(Mesh& mesh, const int32_t* indices, uint32_t count, uint32_t submesh, int topology);
bool MeshSetIndicesChecked(Mesh& mesh, const void* indices, uint32_t count, uint32_t submesh, int topology, int options);
// True when every stored index is below count.
bool MeshIndicesWithinVertexCount(const Mesh& mesh, uint32_t count);

void MeshGetTriangles(const Mesh& mesh, dynamic_array<int>& triangles);
void MeshGetSubMeshTriangles(const Mesh& mesh, dynamic_array<int>& triangles, uint32_t submesh);
void MeshAppendSubMeshTriangles(const Mesh& mesh, dynamic_array<int>& triangles, uint32_t submesh);
void MeshGetIndices(const Mesh& mesh, dynamic_array<int>& indices, uint32_t submesh);
bool MeshGetTriangle(const Mesh& mesh, uint32_t triangle, int out[3]);
uint32_t MeshGetPrimitiveCount(const Mesh& mesh);

void MeshComputeBounds(Mesh& mesh);
void MeshComputeSubMeshBounds(Mesh& mesh, uint32_t submesh);
void MeshComputeSubMeshVertexRange(Mesh& mesh, uint32_t submesh);
void MeshRecalculateBounds(Mesh& mesh);
void MeshSetBounds(Mesh& mesh, const AABB& bounds);
void MeshRecalculateNormals(Mesh& mesh);
void MeshClear(Mesh& mesh, bool keepVertexLayout);
void MeshMarkDataChanged(Mesh& mesh, uint32_t changedChannels, bool indicesChanged);
// For channels of mask that the caller wrote straight into the vertex data (laid out beforehand,
// every vertex written): what the setters record after their copies, the colours' order included,
// with one change told to the users.
void MeshMarkChannelsWritten(Mesh& mesh, uint32_t channelMask);
void MeshCopyTransformed(Mesh& mesh, const Mesh& source, const Matrix4x4f& matrix);
// The mesh the owner (a mesh filter) should use as its own instance: a copy of a shared mesh, a
// new mesh for none, the mesh itself when already the owner's. A shared mesh without its CPU
// vertex copy cannot be copied: it is returned as it is, not adopted, with an error.
Mesh* MeshInstantiateForOwner(Mesh* mesh, Object& owner);
// Empties the mesh after a failed load or decode: no vertices, indices, skin, shapes or bind poses,
// one empty submesh, zero bounds.
void MeshMakeEmpty(Mesh& mesh);

// The shared physics versions of the mesh (null without a physics kit or when cooking fails).
PhysicsTriangleMesh* MeshGetSharedTriangleMesh(Mesh& mesh);
PhysicsConvexMesh* MeshGetSharedConvexMesh(Mesh& mesh);

// Skin data. MeshSetBoneWeights takes none (count 0) or one influence per vertex (else the
// message and false, the skin unchanged) and switches the stream layout when the mesh gains or
// loses its skin; MeshSetBindposes replaces the bind poses and empties the per-bone boxes.
bool MeshSetBoneWeights(Mesh& mesh, const BoneInfluence* weights, uint32_t count);
void MeshSetBindposes(Mesh& mesh, const Matrix4x4f* poses, uint32_t count);
// The per-vertex records of 4 (the skin), 2 (BoneInfluence2, weights summing to 1) or 1 (int32
// first bone) bones, built on first use; null without skin or for another count.
const void* MeshGetSkinInfluences(Mesh& mesh, int bonesPerVertex);
// The largest and the smallest of all four bone indices of every influence, whatever its weight,
// both starting from 0 (no skin gives 0).
int MeshGetMaxBoneIndex(Mesh& mesh);
int MeshGetMinBoneIndex(Mesh& mesh);
// Every bone index lies in [0, boneCount): what the kernels may read of boneCount matrices.
bool MeshBoneIndicesWithin(Mesh& mesh, int boneCount);
// One box per bind pose: the bind-pose-space positions of the vertices the bone weights above 0
// (empty for a bone no vertex weights).
const dynamic_array<MinMaxAABB>& MeshGetBoneBounds(Mesh& mesh);

// Normals of n vertices from t triangles: area-weighted face normals, normalised (zero stays zero).
void CalculateVertexNormals(const StridedChannelIterator<Vector3f>& positions, uint32_t vertexCount, const int* indices,
                            uint32_t triangleCount, StridedChannelIterator<Vector3f> normals);
