#include "Runtime/ExportGenerated/TerrainDataBindings.h"

#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"

namespace
{
const char* kOutOfBoundsHeights = "Trying to access out-of-bounds terrain height information.";

// The array's elements when it holds exactly count floats; else a script error and null.
const float* HeightValues(MonoArray* heights, int width, int height)
{
    if (heights == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    if (int64_t(ManagedArrayLength(heights)) != int64_t(width) * height)
    {
        RaiseVezerException("The height array holds %d values; the region of %d x %d needs %lld", ManagedArrayLength(heights), width, height,
                            (long long)(int64_t(width) * height));
        return nullptr;
    }
    return width > 0 && height > 0 ? reinterpret_cast<const float*>(mono_array_addr_with_size(heights, sizeof(float), 0)) : nullptr;
}

void SetHeightsChecked(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights, bool delay)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    if (!data->GetHeightmap().IsInsideGrid(xBase, yBase, width, height))
    {
        RaiseVezerException("%s", kOutOfBoundsHeights);
        return;
    }
    const float* values = HeightValues(heights, width, height);
    if (values == nullptr && int64_t(width) * height != 0)
        return;
    static const float kNone = 0.0f;
    data->GetHeightmap().SetHeights(xBase, yBase, width, height, values != nullptr ? values : &kNone, delay);
    if (!delay)
        data->GetTreeDatabase().RecalculateTreePositions();
}
} // namespace

void TerrainData_Internal_Create(MonoObject* mono)
{
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    if (data == nullptr)
        return;
    data->Reset();
    data->GetHeightmap().SetResolution(0);
    LinkManagedWrapper(mono, data);
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

ManagedBoolean TerrainData_HasUser(MonoObject* self, MonoObject* user)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr && data->HasUser(ManagedWrapperToTyped<GameObject>(user));
}

void TerrainData_AddUser(MonoObject* self, MonoObject* user)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->AddUser(ManagedWrapperToTyped<GameObject>(user));
}

void TerrainData_RemoveUser(MonoObject* self, MonoObject* user)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->RemoveUser(ManagedWrapperToTyped<GameObject>(user));
}

int TerrainData_get_heightmapWidth(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetWidth() : 0;
}

int TerrainData_get_heightmapHeight(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetHeight() : 0;
}

int TerrainData_get_heightmapResolution(MonoObject* self) { return TerrainData_get_heightmapWidth(self); }

void TerrainData_set_heightmapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetHeightmap().SetResolution(value);
}

void TerrainData_INTERNAL_get_heightmapScale(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        *value = data->GetHeightmap().GetScale();
}

void TerrainData_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        *value = data->GetHeightmap().GetSize();
}

void TerrainData_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetHeightmap().SetSize(*value);
}

float TerrainData_GetHeight(MonoObject* self, int x, int y)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetHeight(x, y) : 0.0f;
}

float TerrainData_GetInterpolatedHeight(MonoObject* self, float x, float y)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetInterpolatedHeight(x, y) : 0.0f;
}

MonoArray* TerrainData_GetHeights(MonoObject* self, int xBase, int yBase, int width, int height)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    if (!data->GetHeightmap().IsInsideGrid(xBase, yBase, width, height))
    {
        RaiseVezerException("%s", kOutOfBoundsHeights);
        return nullptr;
    }
    MonoArray* array = NewManagedArrayOfRank(height, width, mono_get_single_class());
    if (array != nullptr && width > 0 && height > 0)
        data->GetHeightmap().GetHeights(xBase, yBase, width, height, reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0)));
    return array;
}

void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeightsChecked(self, xBase, yBase, width, height, heights, false);
}

void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeightsChecked(self, xBase, yBase, width, height, heights, true);
}

MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    const std::vector<int> patches = data->GetHeightmap().ComputeDelayedLod();
    MonoArray* array = NewManagedArray(mono_get_int32_class(), int(patches.size()));
    for (size_t i = 0; i < patches.size(); ++i)
        *ManagedArrayElement<int32_t>(array, int(i)) = patches[i];
    return array;
}

float TerrainData_GetSteepness(MonoObject* self, float x, float y)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetSteepness(x, y) : 0.0f;
}

void TerrainData_INTERNAL_CALL_GetInterpolatedNormal(MonoObject* self, float x, float y, Vector3f* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        *value = data->GetInterpolatedNormal(x, y);
}

int TerrainData_GetAdjustedSize(MonoObject* self, int size)
{
    return RequireNativeObject<TerrainData>(self) != nullptr ? Heightmap::GetAdjustedSize(size) : 0;
}

void TerrainData_RecalculateTreePositions(MonoObject* self)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetTreeDatabase().RecalculateTreePositions();
}

MonoObject* TerrainCollider_get_terrainData(MonoObject* self)
{
    TerrainCollider* collider = RequireNativeObject<TerrainCollider>(self);
    return collider != nullptr ? ObjectToManagedWrapper(collider->GetTerrainData()) : nullptr;
}

void TerrainCollider_set_terrainData(MonoObject* self, MonoObject* value)
{
    if (TerrainCollider* collider = RequireNativeObject<TerrainCollider>(self))
    {
        TerrainData* data = ManagedWrapperToTyped<TerrainData>(value);
        collider->SetTerrainData(data != nullptr ? data->GetInstanceID() : 0);
    }
}

MonoObject* Tree_get_data(MonoObject* self)
{
    RequireNativeObject<Tree>(self);
    return nullptr;
}

void Tree_set_data(MonoObject* self, MonoObject*) { RequireNativeObject<Tree>(self); }

namespace
{
const InternalCallEntry kTerrainDataCallEntries[] = {
    {"VezerEngine.TerrainData::Internal_Create", VEZER_ICALL(TerrainData_Internal_Create)},
    {"VezerEngine.TerrainData::HasUser", VEZER_ICALL(TerrainData_HasUser)},
    {"VezerEngine.TerrainData::AddUser", VEZER_ICALL(TerrainData_AddUser)},
    {"VezerEngine.TerrainData::RemoveUser", VEZER_ICALL(TerrainData_RemoveUser)},
    {"VezerEngine.TerrainData::get_heightmapWidth", VEZER_ICALL(TerrainData_get_heightmapWidth)},
    {"VezerEngine.TerrainData::get_heightmapHeight", VEZER_ICALL(TerrainData_get_heightmapHeight)},
    {"VezerEngine.TerrainData::get_heightmapResolution", VEZER_ICALL(TerrainData_get_heightmapResolution)},
    {"VezerEngine.TerrainData::set_heightmapResolution", VEZER_ICALL(TerrainData_set_heightmapResolution)},
    {"VezerEngine.TerrainData::INTERNAL_get_heightmapScale", VEZER_ICALL(TerrainData_INTERNAL_get_heightmapScale)},
    {"VezerEngine.TerrainData::INTERNAL_get_size", VEZER_ICALL(TerrainData_INTERNAL_get_size)},
    {"VezerEngine.TerrainData::INTERNAL_set_size", VEZER_ICALL(TerrainData_INTERNAL_set_size)},
    {"VezerEngine.TerrainData::GetHeight", VEZER_ICALL(TerrainData_GetHeight)},
    {"VezerEngine.TerrainData::GetInterpolatedHeight", VEZER_ICALL(TerrainData_GetInterpolatedHeight)},
    {"VezerEngine.TerrainData::GetHeights", VEZER_ICALL(TerrainData_GetHeights)},
    {"VezerEngine.TerrainData::Internal_SetHeights", VEZER_ICALL(TerrainData_Internal_SetHeights)},
    {"VezerEngine.TerrainData::Internal_SetHeightsDelayLOD", VEZER_ICALL(TerrainData_Internal_SetHeightsDelayLOD)},
    {"VezerEngine.TerrainData::ComputeDelayedLod", VEZER_ICALL(TerrainData_ComputeDelayedLod)},
    {"VezerEngine.TerrainData::GetSteepness", VEZER_ICALL(TerrainData_GetSteepness)},
    {"VezerEngine.TerrainData::INTERNAL_CALL_GetInterpolatedNormal", VEZER_ICALL(TerrainData_INTERNAL_CALL_GetInterpolatedNormal)},
    {"VezerEngine.TerrainData::GetAdjustedSize", VEZER_ICALL(TerrainData_GetAdjustedSize)},
    {"VezerEngine.TerrainData::RecalculateTreePositions", VEZER_ICALL(TerrainData_RecalculateTreePositions)},
    // VezerEngine.TerrainCollider
    {"VezerEngine.TerrainCollider::get_terrainData", VEZER_ICALL(TerrainCollider_get_terrainData)},
    {"VezerEngine.TerrainCollider::set_terrainData", VEZER_ICALL(TerrainCollider_set_terrainData)},
    // VezerEngine.Tree
    {"VezerEngine.Tree::get_data", VEZER_ICALL(Tree_get_data)},
    {"VezerEngine.Tree::set_data", VEZER_ICALL(Tree_set_data)},
};
} // namespace

const InternalCallTable kTerrainDataInternalCalls = kTerrainDataCallEntries;
