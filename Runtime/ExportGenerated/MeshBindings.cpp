/*
 * Serves script calls on meshes, mesh filters and combine instances. A call typically resolves the
 * managed object to its native one first and stops if there is none. Vertex channels then pass
 * through two shared templates, which check readability and move whole arrays between managed
 * memory and the mesh. Index getters instead collect into a temporary list, because the length is
 * known only once the mesh has filled it, and copy that into a new managed array. Creating a mesh
 * follows a fixed order: create, reset, link to the managed object if there is one, then awake.
 */
#include "Runtime/ExportGenerated/MeshBindings.h"

#include <cstdint>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Logs the refusal for an unreadable mesh ("Not allowed to <what> on mesh '<name>'"); true when the
// mesh may be read and written.
bool CheckReadable(const Mesh& mesh, const char* what)
{
    if (mesh.m_IsReadable)
        return true;
    // The phrase is dropped into the sentence as it stands: for a mesh named Rock and kNormals the
    // log reads "Not allowed to access normals on mesh 'Rock'".
    ErrorString(Format("Not allowed to %s on mesh '%s'", what, mesh.GetName()).c_str());
    return false;
}

// The mask holds one bit per channel, so channel 3 is tested against 1 << 3 = 8.
bool HasChannel(const Mesh& mesh, int channel) { return (MeshGetChannelMask(mesh) & (1u << channel)) != 0; }

uint32_t Length(MonoArray* array) { return uint32_t(ManagedArrayLengthOrZero(array)); }

// A channel read into a new array: empty when unreadable (with the message) or absent.
template<class T, class Read>
MonoArray* ReadChannel(MonoObject* self, MonoClass* WellKnownScriptClasses::*element, int channel, const char* what, Read read)
{
    // Null goes back to the script only when there is no native mesh or the array could not be
    // made; a refused or absent channel gives an empty array instead, so the two cases stay
    // distinct.
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    // Readability is tested first, so an unreadable mesh logs its message even when the channel is
    // absent. On a readable mesh an absent channel is silent.
    if (!CheckReadable(*mesh, what) || !HasChannel(*mesh, channel))
        return NewWellKnownArray(element, 0);
    const int count = int(MeshGetVertexCount(*mesh));
    MonoArray* array = NewWellKnownArray(element, count);
    // The reader gets only a pointer and fills one element per vertex, so the array must have
    // exactly the vertex count. An empty array has no element 0 to point at, hence the count test.
    // T has to match the layout of the managed element class, as Vector3f does for vector3.
    if (array != nullptr && count > 0)
        read(*mesh, ManagedArrayElement<T>(array, 0));
    return array;
}

// Hands the managed array's data to the setter directly, with its length. An empty array is not
// skipped: the setter is still called with a count of 0. How a length that differs from the vertex
// count is treated is left to the setter. T must match the array's element type, since the data is
// read as T.
template<class T, class Write>
void WriteChannel(MonoObject* self, MonoArray* value, const char* what, Write write)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr || !CheckReadable(*mesh, what))
        return;
    write(*mesh, ManagedArrayData<T>(value), Length(value));
}

// Shared last step of the triangle and index getters. When CheckReadable refuses, their list is
// still empty, so the script gets an empty array and not null.
MonoArray* IntArrayFrom(const dynamic_array<int>& values)
{
    return WellKnownArrayFrom(&WellKnownScriptClasses::systemInt32, values.data(), int(values.size()));
}

// Phrases that complete the message of CheckReadable. A getter and its setter share one, and
// colors and colors32 both use kColors, so a refused colors32 call also reports "access colors".
const char kVertices[] = "access vertices";
const char kNormals[] = "access normals";
const char kTangents[] = "access tangents";
const char kUv[] = "access uv";
const char kUv2[] = "access uv2";
const char kColors[] = "access colors";
const char kTriangles[] = "access triangles";
} // namespace

// Makes a mesh for native callers: the same steps as Mesh_Internal_Create but without a managed
// object to link. Gives null when the object cannot be created.
Mesh* CreateMeshObject()
{
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh != nullptr)
    {
        mesh->Reset();
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    return mesh;
}

// Native half of constructing a managed Mesh. If creation fails, the managed object stays
// unlinked.
void Mesh_Internal_Create(MonoObject* mono)
{
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh == nullptr)
        return;
    mesh->Reset();
    // Linked before the awake step, so the mesh already has its managed object when AwakeAfterLoad
    // runs.
    LinkManagedWrapper(mono, mesh);
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Mesh_Clear(MonoObject* self, ManagedBoolean keepVertexLayout)
{
    if (Mesh* mesh = RequireNativeObject<Mesh>(self))
        MeshClear(*mesh, keepVertexLayout != 0);
}

ManagedBoolean Mesh_get_isReadable(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    // Reports the raw flag, the same one CheckReadable tests, so it foretells whether the channel
    // calls will be refused.
    return mesh != nullptr && mesh->m_IsReadable;
}

// Asks MeshGetIsReadable and not the raw flag, so the answer need not agree with isReadable.
ManagedBoolean Mesh_get_canAccess(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    return mesh != nullptr && MeshGetIsReadable(*mesh);
}

MonoArray* Mesh_get_vertices(MonoObject* self)
{
    // The script receives a fresh array. Changing its elements leaves the mesh as it was until the
    // array is assigned back; the same holds for the other channel getters.
    return ReadChannel<Vector3f>(self, &WellKnownScriptClasses::vector3, kShaderChannelVertex, kVertices, MeshGetVertices);
}
void Mesh_set_vertices(MonoObject* self, MonoArray* value) { WriteChannel<Vector3f>(self, value, kVertices, MeshSetVertices); }

MonoArray* Mesh_get_normals(MonoObject* self)
{
    return ReadChannel<Vector3f>(self, &WellKnownScriptClasses::vector3, kShaderChannelNormal, kNormals, MeshGetNormals);
}
void Mesh_set_normals(MonoObject* self, MonoArray* value) { WriteChannel<Vector3f>(self, value, kNormals, MeshSetNormals); }

MonoArray* Mesh_get_tangents(MonoObject* self)
{
    return ReadChannel<Vector4f>(self, &WellKnownScriptClasses::vector4, kShaderChannelTangent, kTangents, MeshGetTangents);
}
void Mesh_set_tangents(MonoObject* self, MonoArray* value) { WriteChannel<Vector4f>(self, value, kTangents, MeshSetTangents); }

MonoArray* Mesh_get_uv(MonoObject* self)
{
    // The channel constant decides whether the result is empty, while the set index inside the
    // lambda picks the data, so the two must name the same set: TexCoord0 with 0 here, TexCoord1
    // with 1 in uv2.
    return ReadChannel<Vector2f>(self, &WellKnownScriptClasses::vector2, kShaderChannelTexCoord0, kUv,
                                 [](const Mesh& mesh, Vector2f* out) { MeshGetUv(mesh, 0, out); });
}
void Mesh_set_uv(MonoObject* self, MonoArray* value)
{
    WriteChannel<Vector2f>(self, value, kUv, [](Mesh& mesh, const Vector2f* uvs, uint32_t count) { MeshSetUv(mesh, 0, uvs, count); });
}

MonoArray* Mesh_get_uv2(MonoObject* self)
{
    return ReadChannel<Vector2f>(self, &WellKnownScriptClasses::vector2, kShaderChannelTexCoord1, kUv2,
                                 [](const Mesh& mesh, Vector2f* out) { MeshGetUv(mesh, 1, out); });
}
void Mesh_set_uv2(MonoObject* self, MonoArray* value)
{
    // Set index 1 has to match the one the uv2 getter reads, or a script would not get back what
    // it assigned.
    WriteChannel<Vector2f>(self, value, kUv2, [](Mesh& mesh, const Vector2f* uvs, uint32_t count) { MeshSetUv(mesh, 1, uvs, count); });
}

// Copies the stored box; nothing is computed from the vertices. Without a native mesh the caller's
// value is left untouched.
void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    if (Mesh* mesh = RequireNativeObject<Mesh>(self))
        *value = mesh->m_LocalAABB;
}

void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* value)
{
    if (Mesh* mesh = RequireNativeObject<Mesh>(self))
        MeshSetBounds(*mesh, *value);
}

MonoArray* Mesh_get_colors(MonoObject* self)
{
    return ReadChannel<ColorRGBAf>(self, &WellKnownScriptClasses::color, kShaderChannelColor, kColors, MeshGetColors);
}
void Mesh_set_colors(MonoObject* self, MonoArray* value) { WriteChannel<ColorRGBAf>(self, value, kColors, MeshSetColors); }

// Tests the same colour channel as the colors getter, so both are empty or filled together; only
// the element type differs.
MonoArray* Mesh_get_colors32(MonoObject* self)
{
    return ReadChannel<ColorRGBA32>(self, &WellKnownScriptClasses::color32, kShaderChannelColor, kColors, MeshGetColors32);
}
void Mesh_set_colors32(MonoObject* self, MonoArray* value) { WriteChannel<ColorRGBA32>(self, value, kColors, MeshSetColors32); }

void Mesh_RecalculateBounds(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh != nullptr && CheckReadable(*mesh, "call RecalculateBounds()"))
        MeshRecalculateBounds(*mesh);
}

void Mesh_RecalculateNormals(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh != nullptr && CheckReadable(*mesh, "call RecalculateNormals()"))
        MeshRecalculateNormals(*mesh);
}

// Does nothing, not even the lookup, so unlike its neighbours it raises nothing for a null or
// destroyed mesh.
void Mesh_Optimize(MonoObject*) {}

// Asks for the triangles of the whole mesh, where GetTriangles takes a single submesh.
MonoArray* Mesh_get_triangles(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    dynamic_array<int> triangles(kMemGeometry);
    if (CheckReadable(*mesh, kTriangles))
        MeshGetTriangles(*mesh, triangles);
    return IntArrayFrom(triangles);
}

void Mesh_set_triangles(MonoObject* self, MonoArray* value)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr || !CheckReadable(*mesh, kTriangles))
        return;
    // Reducing the mesh to one submesh comes first, so that submesh 0 exists and is the only one
    // left to receive the list. A mesh that had three submeshes ends up with one holding all the
    // new triangles.
    MeshSetSubMeshCount(*mesh, 1);
    MeshSetIndices(*mesh, ManagedArrayData<int32_t>(value), Length(value), 0, kPrimitiveTriangles);
}

MonoArray* Mesh_GetTriangles(MonoObject* self, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    dynamic_array<int> triangles(kMemGeometry);
    if (CheckReadable(*mesh, "call GetTriangles()"))
        MeshGetSubMeshTriangles(*mesh, triangles, uint32_t(submesh));
    return IntArrayFrom(triangles);
}

// Unlike the triangles setter, this leaves the call on the submesh count out and addresses only
// the submesh it is given.
void Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh != nullptr && CheckReadable(*mesh, "call SetTriangles()"))
        MeshSetIndices(*mesh, ManagedArrayData<int32_t>(triangles), Length(triangles), uint32_t(submesh), kPrimitiveTriangles);
}

// The array does not say how its indices group into primitives; a script reads GetTopology for the
// same submesh to know that.
MonoArray* Mesh_GetIndices(MonoObject* self, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    dynamic_array<int> indices(kMemGeometry);
    if (CheckReadable(*mesh, "call GetIndices()"))
        MeshGetIndices(*mesh, indices, uint32_t(submesh));
    return IntArrayFrom(indices);
}

// The script's topology number goes through unchanged, while the triangle setters always pass
// kPrimitiveTriangles.
void Mesh_SetIndices(MonoObject* self, MonoArray* indices, int topology, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh != nullptr && CheckReadable(*mesh, "call SetIndices()"))
        MeshSetIndices(*mesh, ManagedArrayData<int32_t>(indices), Length(indices), uint32_t(submesh), topology);
}

int Mesh_GetTopology(MonoObject* self, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return 0;
    // The cast folds both bounds into one test: -1 becomes 4294967295, which is beyond any real
    // submesh count. The check also keeps the index into m_SubMeshes valid.
    if (uint32_t(submesh) >= MeshGetSubMeshCount(*mesh))
    {
        ErrorString("Failed getting topology. Submesh index is out of bounds.");
        return 0;
    }
    return mesh->m_SubMeshes[size_t(submesh)].topology;
}

// Only a count is read, so an unreadable mesh answers too, with no message.
int Mesh_get_vertexCount(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    return mesh != nullptr ? int(MeshGetVertexCount(*mesh)) : 0;
}

int Mesh_get_subMeshCount(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    return mesh != nullptr ? int(MeshGetSubMeshCount(*mesh)) : 0;
}

void Mesh_set_subMeshCount(MonoObject* self, int count)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return;
    // Tested before the cast below, where -1 would turn into a request for 4294967295 submeshes.
    if (count < 0)
    {
        ErrorString("subMeshCount can't be set to negative value");
        return;
    }
    MeshSetSubMeshCount(*mesh, uint32_t(count));
}

void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* triangles, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return;
    // The strip is unrolled into separate triangles before it is stored, so the submesh has
    // triangle topology and no strip is kept. A strip of 5 indices yields at most 3 triangles, or
    // 9 stored indices.
    dynamic_array<int> list(kMemGeometry);
    // Element 0 may be addressed only when the array has elements. An empty array leaves the list
    // empty, and the submesh is then given no indices.
    if (const uint32_t length = Length(triangles))
        AppendStripAsTriangles(reinterpret_cast<const uint32_t*>(ManagedArrayElement<int32_t>(triangles, 0)), length, list);
    MeshSetIndices(*mesh, list.data(), uint32_t(list.size()), uint32_t(submesh), kPrimitiveTriangles);
}

// Builds a strip anew from the submesh's triangles. The result need not equal the array once
// passed to SetTriangleStrip, since that array was not kept.
MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int submesh)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    dynamic_array<int> triangles(kMemGeometry);
    MeshGetSubMeshTriangles(*mesh, triangles, uint32_t(submesh));
    dynamic_array<uint32_t> strip(kMemGeometry);
    // An empty triangle list never reaches the stripifier. When stripping fails, whatever it had
    // written is dropped, so the script gets an empty array and not part of a strip.
    if (!triangles.empty() && !StripifyIndices(reinterpret_cast<const uint32_t*>(triangles.data()), uint32_t(triangles.size()), strip))
        strip.clear();
    return WellKnownArrayFrom(&WellKnownScriptClasses::systemInt32, reinterpret_cast<const int32_t*>(strip.data()), int(strip.size()));
}

// Copies the managed records into native ones, resolving each mesh on the way, and then combines
// them into self. An empty combine array still reaches CombineMeshes, with no records.
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, ManagedBoolean mergeSubMeshes, ManagedBoolean useMatrices)
{
    const int count = ManagedArrayLengthOrZero(combine);
    CombineInstances records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ManagedCombineInstance& element = *ManagedArrayElement<ManagedCombineInstance>(combine, i);
        records[size_t(i)].transform = element.transform;
        records[size_t(i)].subMeshIndex = element.subMeshIndex;
        // The managed record carries an instance ID and not a pointer, so the mesh is looked up
        // here. The result is stored untested; CombineMeshes receives it as it is.
        records[size_t(i)].mesh = DereferenceTyped<Mesh>(element.meshInstanceID);
    }
    // Looked up after the sources: without a target the prepared records are simply discarded.
    Mesh* target = RequireNativeObject<Mesh>(self);
    if (target != nullptr)
        CombineMeshes(records, *target, mergeSubMeshes != 0, useMatrices != 0);
}

MonoArray* Mesh_get_boneWeights(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    // The skin entries are handed over as they lie in memory, so BoneInfluence must keep the same
    // layout as the managed BoneWeight. A mesh without skin data gives an empty array.
    return WellKnownArrayFrom(&WellKnownScriptClasses::boneWeight, mesh->m_Skin.data(), int(mesh->m_Skin.size()));
}

void Mesh_set_boneWeights(MonoObject* self, MonoArray* value)
{
    if (Mesh* mesh = RequireNativeObject<Mesh>(self))
        MeshSetBoneWeights(*mesh, ManagedArrayData<BoneInfluence>(value), uint32_t(ManagedArrayLengthOrZero(value)));
}

void Mesh_set_bindposes(MonoObject* self, MonoArray* value)
{
    // The managed matrices are read directly as Matrix4x4f, which works because both sides share
    // one layout.
    if (Mesh* mesh = RequireNativeObject<Mesh>(self))
        MeshSetBindposes(*mesh, ManagedArrayData<Matrix4x4f>(value), uint32_t(ManagedArrayLengthOrZero(value)));
}

MonoArray* Mesh_get_bindposes(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    return WellKnownArrayFrom(&WellKnownScriptClasses::matrix4x4, mesh->m_BindPose.data(), int(mesh->m_BindPose.size()));
}

void Mesh_MarkDynamic(MonoObject* self)
{
    Mesh* mesh = RequireNativeObject<Mesh>(self);
    // An unreadable mesh is passed over silently here, since the flag is tested directly and not
    // through CheckReadable, which would log.
    if (mesh != nullptr && mesh->m_IsReadable)
        MeshMarkDynamic(*mesh);
}

// Goes through the filter's GetInstantiatedMesh, whereas sharedMesh only resolves the reference
// the filter already stores.
MonoObject* MeshFilter_get_mesh(MonoObject* self)
{
    MeshFilter* filter = RequireNativeObject<MeshFilter>(self);
    return filter != nullptr ? ObjectToManagedWrapper(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_set_mesh(MonoObject* self, MonoObject* value)
{
    // Only self uses the raising lookup. A null value is not refused here; it is passed on to
    // SetMesh.
    if (MeshFilter* filter = RequireNativeObject<MeshFilter>(self))
        filter->SetMesh(ManagedWrapperToTyped<Mesh>(value));
}

MonoObject* MeshFilter_get_sharedMesh(MonoObject* self)
{
    MeshFilter* filter = RequireNativeObject<MeshFilter>(self);
    // The stored reference is resolved again through its instance ID on each call, so the answer
    // reflects what that ID refers to now.
    return filter != nullptr ? ObjectToManagedWrapper(DereferenceTyped<Mesh>(filter->GetSharedMesh().GetInstanceID())) : nullptr;
}

void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* value)
{
    MeshFilter* filter = RequireNativeObject<MeshFilter>(self);
    if (filter == nullptr)
        return;
    Mesh* mesh = ManagedWrapperToTyped<Mesh>(value);
    // The filter stores a reference by instance ID and not a pointer. Assigning null gives ID 0,
    // which clears the reference.
    filter->SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
}

// Takes the bare ID because a combine instance holds its mesh as one; CombineMeshes above resolves
// the same ID in the same way.
MonoObject* CombineInstance_InternalGetMesh(int instanceID) { return ObjectToManagedWrapper(DereferenceTyped<Mesh>(instanceID)); }

namespace
{
// Names pair with functions by full managed name. Properties appear as get_ and set_ methods,
// which is how .NET exposes them, so renaming a managed member means changing its string here as
// well.
const InternalCallEntry kMeshCallEntries[] = {
    // VezerEngine.Mesh
    {"VezerEngine.Mesh::Internal_Create", VEZER_ICALL(Mesh_Internal_Create)},
    {"VezerEngine.Mesh::Clear", VEZER_ICALL(Mesh_Clear)},
    {"VezerEngine.Mesh::get_isReadable", VEZER_ICALL(Mesh_get_isReadable)},
    {"VezerEngine.Mesh::get_canAccess", VEZER_ICALL(Mesh_get_canAccess)},
    {"VezerEngine.Mesh::get_vertices", VEZER_ICALL(Mesh_get_vertices)},
    {"VezerEngine.Mesh::set_vertices", VEZER_ICALL(Mesh_set_vertices)},
    {"VezerEngine.Mesh::get_normals", VEZER_ICALL(Mesh_get_normals)},
    {"VezerEngine.Mesh::set_normals", VEZER_ICALL(Mesh_set_normals)},
    {"VezerEngine.Mesh::get_tangents", VEZER_ICALL(Mesh_get_tangents)},
    {"VezerEngine.Mesh::set_tangents", VEZER_ICALL(Mesh_set_tangents)},
    {"VezerEngine.Mesh::get_uv", VEZER_ICALL(Mesh_get_uv)},
    {"VezerEngine.Mesh::set_uv", VEZER_ICALL(Mesh_set_uv)},
    {"VezerEngine.Mesh::get_uv2", VEZER_ICALL(Mesh_get_uv2)},
    {"VezerEngine.Mesh::set_uv2", VEZER_ICALL(Mesh_set_uv2)},
    {"VezerEngine.Mesh::INTERNAL_get_bounds", VEZER_ICALL(Mesh_INTERNAL_get_bounds)},
    {"VezerEngine.Mesh::INTERNAL_set_bounds", VEZER_ICALL(Mesh_INTERNAL_set_bounds)},
    {"VezerEngine.Mesh::get_colors", VEZER_ICALL(Mesh_get_colors)},
    {"VezerEngine.Mesh::set_colors", VEZER_ICALL(Mesh_set_colors)},
    {"VezerEngine.Mesh::get_colors32", VEZER_ICALL(Mesh_get_colors32)},
    {"VezerEngine.Mesh::set_colors32", VEZER_ICALL(Mesh_set_colors32)},
    {"VezerEngine.Mesh::RecalculateBounds", VEZER_ICALL(Mesh_RecalculateBounds)},
    {"VezerEngine.Mesh::RecalculateNormals", VEZER_ICALL(Mesh_RecalculateNormals)},
    {"VezerEngine.Mesh::Optimize", VEZER_ICALL(Mesh_Optimize)},
    {"VezerEngine.Mesh::get_triangles", VEZER_ICALL(Mesh_get_triangles)},
    {"VezerEngine.Mesh::set_triangles", VEZER_ICALL(Mesh_set_triangles)},
    {"VezerEngine.Mesh::GetTriangles", VEZER_ICALL(Mesh_GetTriangles)},
    {"VezerEngine.Mesh::SetTriangles", VEZER_ICALL(Mesh_SetTriangles)},
    {"VezerEngine.Mesh::GetIndices", VEZER_ICALL(Mesh_GetIndices)},
    {"VezerEngine.Mesh::SetIndices", VEZER_ICALL(Mesh_SetIndices)},
    {"VezerEngine.Mesh::GetTopology", VEZER_ICALL(Mesh_GetTopology)},
    {"VezerEngine.Mesh::get_vertexCount", VEZER_ICALL(Mesh_get_vertexCount)},
    {"VezerEngine.Mesh::get_subMeshCount", VEZER_ICALL(Mesh_get_subMeshCount)},
    {"VezerEngine.Mesh::set_subMeshCount", VEZER_ICALL(Mesh_set_subMeshCount)},
    {"VezerEngine.Mesh::SetTriangleStrip", VEZER_ICALL(Mesh_SetTriangleStrip)},
    {"VezerEngine.Mesh::GetTriangleStrip", VEZER_ICALL(Mesh_GetTriangleStrip)},
    {"VezerEngine.Mesh::CombineMeshes", VEZER_ICALL(Mesh_CombineMeshes)},
    {"VezerEngine.Mesh::get_boneWeights", VEZER_ICALL(Mesh_get_boneWeights)},
    {"VezerEngine.Mesh::get_bindposes", VEZER_ICALL(Mesh_get_bindposes)},
    {"VezerEngine.Mesh::set_boneWeights", VEZER_ICALL(Mesh_set_boneWeights)},
    {"VezerEngine.Mesh::set_bindposes", VEZER_ICALL(Mesh_set_bindposes)},
    {"VezerEngine.Mesh::MarkDynamic", VEZER_ICALL(Mesh_MarkDynamic)},

    // VezerEngine.MeshFilter
    {"VezerEngine.MeshFilter::get_mesh", VEZER_ICALL(MeshFilter_get_mesh)},
    {"VezerEngine.MeshFilter::set_mesh", VEZER_ICALL(MeshFilter_set_mesh)},
    {"VezerEngine.MeshFilter::get_sharedMesh", VEZER_ICALL(MeshFilter_get_sharedMesh)},
    {"VezerEngine.MeshFilter::set_sharedMesh", VEZER_ICALL(MeshFilter_set_sharedMesh)},

    // VezerEngine.CombineInstance
    {"VezerEngine.CombineInstance::InternalGetMesh", VEZER_ICALL(CombineInstance_InternalGetMesh)},
};
} // namespace

// The entry array is local to this file; this table is what makes it reachable from outside.
const InternalCallTable kMeshInternalCalls = kMeshCallEntries;
