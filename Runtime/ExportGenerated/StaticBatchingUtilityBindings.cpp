/*
 * Builds one combined mesh for static batching in two calls made by the script. The first turns an
 * array of mesh instances into a new mesh with all vertices; the second takes that mesh and writes
 * its indices, then drops readability. Both copy the script's structures into CombineInstances
 * records for the mesh combiner.
 */
#include "Runtime/ExportGenerated/StaticBatchingUtilityBindings.h"

#include <cstdint>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/MeshBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Math/Vector4.h"

namespace
{
// The script's MeshSubsetCombineUtility.MeshInstance and SubMeshInstance.
struct ManagedMeshInstance
{
    // These fields mirror the script structure byte for byte, since array elements are read in
    // place through this type. Order and sizes must change on both sides together.
    int32_t meshInstanceID;
    Matrix4x4f transform;
    Vector4f lightmapTilingOffset;
};
// 4 bytes of id, 64 of matrix and 16 of tiling and offset make 84; padding or a changed field
// stops the build here.
static_assert(sizeof(ManagedMeshInstance) == 84);

struct ManagedSubMeshInstance
{
    int32_t meshInstanceID;
    int32_t vertexOffset;
    // Keeps the fields after it at their managed offsets; without it subMeshIndex and transform
    // would be read 4 bytes too early.
    int32_t gameObjectInstanceID;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};
// Four ints of 4 bytes and a 64-byte matrix make 80.
static_assert(sizeof(ManagedSubMeshInstance) == 80);
} // namespace

MonoObject* StaticBatchingUtility_InternalCombineVertices(MonoArray* meshes, MonoString* meshName)
{
    const int count = ManagedArrayLengthOrZero(meshes);
    CombineInstances records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ManagedMeshInstance& instance = *ManagedArrayElement<ManagedMeshInstance>(meshes, i);
        records[size_t(i)].mesh = DereferenceTyped<Mesh>(instance.meshInstanceID);
        records[size_t(i)].transform = instance.transform;
        records[size_t(i)].lightmapTilingOffset = instance.lightmapTilingOffset;
    }
    // The mesh is created even for an empty array; null is returned when creation itself fails.
    Mesh* combined = CreateMeshObject();
    if (combined == nullptr)
        return nullptr;
    CombineMeshVertices(records, ManagedStringToEngineString(meshName), *combined, true);
    return ObjectToManagedWrapper(combined);
}

void StaticBatchingUtility_InternalCombineIndices(MonoArray* submeshes, MonoObject* combinedMesh)
{
    const int count = ManagedArrayLengthOrZero(submeshes);
    CombineInstances records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const ManagedSubMeshInstance& instance = *ManagedArrayElement<ManagedSubMeshInstance>(submeshes, i);
        records[size_t(i)].mesh = DereferenceTyped<Mesh>(instance.meshInstanceID);
        records[size_t(i)].vertexOffset = instance.vertexOffset;
        records[size_t(i)].subMeshIndex = instance.subMeshIndex;
        records[size_t(i)].transform = instance.transform;
    }
    Mesh* mesh = RequireNativeObject<Mesh>(combinedMesh);
    if (mesh == nullptr)
        return;
    CombineMeshIndices(records, *mesh, false, true, true);
    // The flags are set before AwakeAfterLoad so that they are in force when it runs, and after
    // the combine, which has then finished writing the indices.
    mesh->m_IsReadable = false;
    mesh->m_KeepIndices = true;
    mesh->AwakeAfterLoad(kDefaultAwakeFromLoad);
}

namespace
{
const InternalCallEntry kStaticBatchingUtilityCallEntries[] = {
    // VezerEngine.StaticBatchingUtility
    {"VezerEngine.StaticBatchingUtility::InternalCombineVertices", VEZER_ICALL(StaticBatchingUtility_InternalCombineVertices)},
    {"VezerEngine.StaticBatchingUtility::InternalCombineIndices", VEZER_ICALL(StaticBatchingUtility_InternalCombineIndices)},
};
} // namespace

const InternalCallTable kStaticBatchingUtilityInternalCalls = kStaticBatchingUtilityCallEntries;
