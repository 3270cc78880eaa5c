#pragma once

#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Mesh;
struct AABB;

// The script's CombineInstance (72 bytes): a mesh instance ID, a submesh index, a matrix.
struct ManagedCombineInstance
{
    int32_t meshInstanceID;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};
static_assert(sizeof(ManagedCombineInstance) == 72);

// The native side of VezerEngine.Mesh, VezerEngine.MeshFilter and VezerEngine.CombineInstance.
// Every member but Internal_Create and Optimize takes its receiver with the raising lookup (a dead
// mesh or filter raises NullReferenceException with an empty message). Members of an unreadable
// mesh log "Not allowed to access <data> on mesh '<name>'" (or "Not allowed to call <member>() on
// mesh '<name>'") and give an empty array of their element type; array results are never null and
// a null array argument counts as empty. The engine's mesh operations check the data themselves.

// A new empty mesh as script constructors make one (registered, reset, woken from code), linked to
// no wrapper.
Mesh* CreateMeshObject();

void Mesh_Internal_Create(MonoObject* mono);
void Mesh_Clear(MonoObject* self, ManagedBoolean keepVertexLayout);
ManagedBoolean Mesh_get_isReadable(MonoObject* self);
ManagedBoolean Mesh_get_canAccess(MonoObject* self);
MonoArray* Mesh_get_vertices(MonoObject* self);
void Mesh_set_vertices(MonoObject* self, MonoArray* value);
MonoArray* Mesh_get_normals(MonoObject* self);
void Mesh_set_normals(MonoObject* self, MonoArray* value);
MonoArray* Mesh_get_tangents(MonoObject* self);
void Mesh_set_tangents(MonoObject* self, MonoArray* value);
MonoArray* Mesh_get_uv(MonoObject* self);
void Mesh_set_uv(MonoObject* self, MonoArray* value);
MonoArray* Mesh_get_uv2(MonoObject* self);
void Mesh_set_uv2(MonoObject* self, MonoArray* value);
void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* value);
void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* value);
MonoArray* Mesh_get_colors(MonoObject* self);
void Mesh_set_colors(MonoObject* self, MonoArray* value);
MonoArray* Mesh_get_colors32(MonoObject* self);
void Mesh_set_colors32(MonoObject* self, MonoArray* value);
void Mesh_RecalculateBounds(MonoObject* self);
void Mesh_RecalculateNormals(MonoObject* self);
void Mesh_Optimize(MonoObject* self);
MonoArray* Mesh_get_triangles(MonoObject* self);
void Mesh_set_triangles(MonoObject* self, MonoArray* value);
MonoArray* Mesh_GetTriangles(MonoObject* self, int submesh);
void Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int submesh);
MonoArray* Mesh_GetIndices(MonoObject* self, int submesh);
void Mesh_SetIndices(MonoObject* self, MonoArray* indices, int topology, int submesh);
int Mesh_GetTopology(MonoObject* self, int submesh);
int Mesh_get_vertexCount(MonoObject* self);
int Mesh_get_subMeshCount(MonoObject* self);
void Mesh_set_subMeshCount(MonoObject* self, int count);
void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* triangles, int submesh);
MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int submesh);
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, ManagedBoolean mergeSubMeshes, ManagedBoolean useMatrices);
MonoArray* Mesh_get_boneWeights(MonoObject* self);
MonoArray* Mesh_get_bindposes(MonoObject* self);
void Mesh_set_boneWeights(MonoObject* self, MonoArray* value);
void Mesh_set_bindposes(MonoObject* self, MonoArray* value);
void Mesh_MarkDynamic(MonoObject* self);

MonoObject* MeshFilter_get_mesh(MonoObject* self);
void MeshFilter_set_mesh(MonoObject* self, MonoObject* value);
// A stored reference to something that is not a mesh reads null.
MonoObject* MeshFilter_get_sharedMesh(MonoObject* self);
void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* value);

// The live mesh of that instance ID (loaded on demand); null for 0 and for anything else.
MonoObject* CombineInstance_InternalGetMesh(int instanceID);
