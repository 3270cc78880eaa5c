/*
 * Lets scripts read and edit a terrain's heights, trees, details and alpha maps, and attach the
 * data to a collider. Most functions look up the native object with the raising lookup, check the
 * region or array from the script, then hand the work to the heightmap or to the tree, detail or
 * splat database of the TerrainData. Regions travel as managed arrays with rows first; prototypes
 * travel as managed objects whose fields are read and written by name. After a raise the code
 * returns explicitly, leaving the terrain unchanged. Direct height writes also update tree
 * positions, while delayed ones leave that to a separate call.
 */
#include "Runtime/ExportGenerated/TerrainDataBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"

namespace
{
// Shared by reading and writing of height regions, so both report the same text; it is passed as
// an argument to a "%s" format and not as the format itself.
const char* kOutOfBoundsHeights = "Trying to access out-of-bounds terrain height information.";

// The array's elements when it holds exactly count floats; else a script error and null.
const float* HeightValues(MonoArray* heights, int width, int height)
{
    // A missing array raises the null reference, while an array of the wrong size raises a Vezer
    // exception below, so a script can tell the two apart.
    if (heights == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    // The length counts all elements over both dimensions. Widening width to 64 bits before
    // multiplying keeps the product exact: 65536 x 65536 is 4294967296, which an int cannot hold.
    if (int64_t(ManagedArrayLength(heights)) != int64_t(width) * height)
    {
        RaiseVezerException("The height array holds %d values; the region of %d x %d needs %lld", ManagedArrayLength(heights), width, height,
                            (long long)(int64_t(width) * height));
        return nullptr;
    }
    // An empty region gives null with no error raised, because there is no element whose address
    // could be taken. The caller must therefore look at the area to tell this null from a failure.
    return width > 0 && height > 0 ? reinterpret_cast<const float*>(mono_array_addr_with_size(heights, sizeof(float), 0)) : nullptr;
}

// The common path of both height setters. Object, region and array are checked in that order, and
// the heightmap is written after all three have passed, so a failed call changes nothing.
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
    // Null with a nonzero area means that HeightValues has already raised. Null with a zero area,
    // such as 0 x 5, is a valid empty write and goes on.
    if (values == nullptr && int64_t(width) * height != 0)
        return;
    // Gives SetHeights a valid address to receive for an empty region, in place of null. Being
    // static, it outlives the call.
    static const float kNone = 0.0f;
    data->GetHeightmap().SetHeights(xBase, yBase, width, height, values != nullptr ? values : &kNone, delay);
    // A direct write can move the ground under existing trees, so their positions are worked out
    // again. The delayed path skips this for each write; TerrainData_RecalculateTreePositions
    // performs the same step on request.
    if (!delay)
        data->GetTreeDatabase().RecalculateTreePositions();
}

// A field of a managed prototype object, read or written by name.
template<class T>
T GetField(MonoObject* object, const char* name)
{
    // Value initialisation decides the result when the class has no field of that name: 0 for
    // numbers, null for references. T must have the size and layout of the managed field, because
    // Mono copies the field's bytes into it.
    T value{};
    if (MonoClassField* field = mono_class_get_field_from_name(ManagedObjectClass(object), name))
        mono_field_get_value(object, field, &value);
    return value;
}

// For value types only: Mono expects the address of the value and copies as many bytes as the
// managed field has, so T must match the field's type. An unknown name is skipped without an
// error. References go through SetObjectField.
template<class T>
void SetField(MonoObject* object, const char* name, T value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(ManagedObjectClass(object), name))
        mono_field_set_value(object, field, &value);
}

// Mono takes a reference field's new value as the object pointer itself, not as its address. Using
// SetField here would store the address of a local variable in the managed object.
void SetObjectField(MonoObject* object, const char* name, MonoObject* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(ManagedObjectClass(object), name))
        mono_field_set_value(object, field, value);
}

// Turns a wrapper into the id that a PPtr can be built from. 0 stands for no object, so a wrapper
// without a native object becomes an empty reference and raises nothing. No class is checked at
// this point.
int InstanceIDOf(MonoObject* wrapper)
{
    Object* object = ManagedWrapperToObject(wrapper);
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Takes a pointer to member so that one function can fetch any of the cached script classes, for
// example &WellKnownScriptClasses::treeInstance. The result is null when there is no scripting
// manager or the class was not found; the getters below then return null instead of building an
// array.
MonoClass* WellKnown(MonoClass* WellKnownScriptClasses::*member)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetWellKnownClasses().*member : nullptr;
}

// Every element of the array through the conversion; a null element raises NullReferenceException
// "(null)" (false). A null array converts to none.
template<class Record, class Convert>
bool ConvertPrototypes(MonoArray* array, std::vector<Record>& out, Convert convert)
{
    // Clearing before the resize makes each record start from its default state, even if the
    // caller's vector already held some.
    out.clear();
    const int count = ManagedArrayLengthOrZero(array);
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        MonoObject* element = mono_array_get(array, MonoObject*, i);
        if (element == nullptr)
        {
            // The records after index i are still defaults at this moment, so the output is
            // incomplete. Callers have to drop it on false, which they do by returning before
            // anything is stored.
            RaiseNullReferenceException("(null)");
            return false;
        }
        // The conversion fills the record in place, so record i belongs to element i and prototype
        // indices keep their meaning.
        convert(element, out[size_t(i)]);
    }
    return true;
}

// The alpha-map region and its array: inside the alpha maps, length width × height × layers.
const float* AlphaValues(SplatDatabase& splats, int x, int y, int width, int height, MonoArray* map)
{
    // The region is judged before the array, so a call that is wrong in both ways reports the
    // region.
    if (!splats.IsInsideAlphamap(x, y, width, height))
    {
        RaiseVezerException("Trying to access out-of-bounds terrain alphamap information.");
        return nullptr;
    }
    // The first cast carries the entire product in 64 bits. A 512 x 512 region with 4 layers needs
    // 1048576 floats.
    const int64_t needed = int64_t(width) * height * splats.GetAlphamapLayers();
    // A null map gets the same message as one of the wrong length, unlike the height arrays, where
    // null has its own exception.
    if (map == nullptr || int64_t(ManagedArrayLength(map)) != needed)
    {
        RaiseVezerException("The alphamap array does not hold %lld values", (long long)needed);
        return nullptr;
    }
    // Null also means nothing to copy, for an empty region or a terrain without layers. The one
    // caller writes nothing on null, so it need not tell this case from an error.
    return needed > 0 ? reinterpret_cast<const float*>(mono_array_addr_with_size(map, sizeof(float), 0)) : nullptr;
}
} // namespace

// Makes the native half of a TerrainData constructed by a script. If no object can be created, the
// wrapper is left unlinked and later calls on it fail in the lookup.
void TerrainData_Internal_Create(MonoObject* mono)
{
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    if (data == nullptr)
        return;
    data->Reset();
    // Comes after Reset, which would otherwise put its own defaults over this value. The new
    // terrain starts at resolution 0 until the script chooses one.
    data->GetHeightmap().SetResolution(0);
    // The wrapper is attached before the object is woken, so the object already has its managed
    // side when AwakeAfterLoad runs.
    LinkManagedWrapper(mono, data);
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

ManagedBoolean TerrainData_HasUser(MonoObject* self, MonoObject* user)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    // The receiver uses the raising lookup, but the user goes through the plain typed conversion.
    // A null or wrong-class user is thus passed on as that conversion's result and is not reported
    // here; adding and removing users work the same way.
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

// The heightmap's width serves as its resolution, so the lookup and the 0 for a dead object come
// from that function.
int TerrainData_get_heightmapResolution(MonoObject* self) { return TerrainData_get_heightmapWidth(self); }

void TerrainData_set_heightmapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetHeightmap().SetResolution(value);
}

void TerrainData_INTERNAL_get_heightmapScale(MonoObject* self, Vector3f* value)
{
    // A dead object leaves the caller's vector untouched, so after the raise it still holds
    // whatever the caller had put there. The same holds for the other getters here that write
    // through a pointer.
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
    // Takes whole grid coordinates and reads from the heightmap directly; the interpolated version
    // below takes floats and goes through the TerrainData itself.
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
    // Height is the first dimension, so scripts index the result as [y, x]. Managed arrays are
    // stored row by row: for width 3 and height 2, element [1, 2] is float 1 * 3 + 2 = 5, the last
    // of six.
    MonoArray* array = NewManagedArrayOfRank(height, width, mono_get_single_class());
    // An empty region skips the copy and returns an array without elements, which has no first
    // element to take the address of.
    if (array != nullptr && width > 0 && height > 0)
        data->GetHeightmap().GetHeights(xBase, yBase, width, height, reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0)));
    return array;
}

void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeightsChecked(self, xBase, yBase, width, height, heights, false);
}

// Passes true for the delay, which reaches SetHeights and also suppresses the tree update. After a
// run of such writes the script has to ask for the postponed work through ComputeDelayedLod and
// RecalculateTreePositions.
void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeightsChecked(self, xBase, yBase, width, height, heights, true);
}

MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    // The patches are held in a local vector, so the managed array can be created with its final
    // length; with none the script gets an empty array and not null.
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
    // The calculation is static and uses nothing of this terrain. The lookup is there so that a
    // dead receiver raises as it does elsewhere.
    return RequireNativeObject<TerrainData>(self) != nullptr ? Heightmap::GetAdjustedSize(size) : 0;
}

void TerrainData_RecalculateTreePositions(MonoObject* self)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetTreeDatabase().RecalculateTreePositions();
}

MonoArray* TerrainData_get_treeInstances(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    MonoClass* klass = WellKnown(&WellKnownScriptClasses::treeInstance);
    // Covers both a dead terrain, for which the lookup has raised, and a script class that is not
    // available, for which null is returned without an exception.
    if (data == nullptr || klass == nullptr)
        return nullptr;
    const std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    MonoArray* array = NewManagedArray(klass, int(trees.size()));
    // The instances are copied as raw bytes, so the managed structure must have exactly the layout
    // of the native TreeInstance. A field added, moved or resized on one side alone would garble
    // the trees. The result is a copy: script changes take effect when the array is assigned back.
    if (!trees.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(TreeInstance), 0), trees.data(), trees.size() * sizeof(TreeInstance));
    return array;
}

void TerrainData_set_treeInstances(MonoObject* self, MonoArray* value)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    // Null raises here and keeps the present trees. To remove them all, a script assigns an empty
    // array; the prototype setters differ in that null does clear their lists.
    if (value == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return;
    }
    // This is the database's own vector, not a copy, so the resize and the copy below overwrite
    // the stored trees directly. All checks that can reject the call have to stand before this
    // line.
    std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    trees.resize(size_t(ManagedArrayLength(value)));
    if (!trees.empty())
        std::memcpy(trees.data(), mono_array_addr_with_size(value, sizeof(TreeInstance), 0), trees.size() * sizeof(TreeInstance));
    // Must follow the copy: it takes no list because the trees are already in place, and it is how
    // this function tells the database that they changed.
    data->GetTreeDatabase().SetTreeInstances();
}

MonoArray* TerrainData_get_treePrototypes(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    MonoClass* klass = WellKnown(&WellKnownScriptClasses::treePrototype);
    if (data == nullptr || klass == nullptr)
        return nullptr;
    const std::vector<TreePrototype>& prototypes = data->GetTreeDatabase().GetTreePrototypes();
    MonoArray* array = NewManagedArray(klass, int(prototypes.size()));
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        // A new managed object is made for each prototype on each call, so editing a returned
        // element does not change the terrain until the array is assigned back.
        MonoObject* element = NewManagedObject(klass);
        // The prefab is a reference and needs SetObjectField; the bend factor is a plain float and
        // is copied by value.
        SetObjectField(element, "m_Prefab", ObjectToManagedWrapper(prototypes[i].prefab.Get()));
        SetField(element, "m_BendFactor", prototypes[i].bendFactor);
        // mono_array_setref stores the reference in the way the garbage collector requires, which
        // a raw pointer write into the array would bypass.
        mono_array_setref(array, i, element);
    }
    return array;
}

void TerrainData_set_treePrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    // Collected in a local list first, so a null element in the middle of the array leaves the
    // stored prototypes as they were.
    std::vector<TreePrototype> prototypes;
    if (!ConvertPrototypes(value, prototypes, [](MonoObject* element, TreePrototype& out) {
            // The field yields the managed wrapper, and InstanceIDOf turns it into an id. A
            // prototype without a prefab thus becomes an empty reference and keeps its slot.
            out.prefab = PPtr<GameObject>(InstanceIDOf(GetField<MonoObject*>(element, "m_Prefab")));
            out.bendFactor = GetField<float>(element, "m_BendFactor");
        }))
        return;
    data->GetTreeDatabase().SetTreePrototypes(prototypes);
}

ManagedBoolean TerrainData_HasTreeInstances(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr && !data->GetTreeDatabase().GetInstances().empty();
}

void TerrainData_INTERNAL_CALL_AddTree(MonoObject* self, const TreeInstance* tree)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetTreeDatabase().AddTree(*tree);
}

int TerrainData_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector2f* position, float radius, int prototypeIndex)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetTreeDatabase().RemoveTrees(*position, radius, prototypeIndex) : 0;
}

void TerrainData_RemoveTreePrototype(MonoObject* self, int)
{
    // The receiver is checked first, so a dead one raises and the message is logged just for a
    // live one. The prototype index is not used, hence the unnamed parameter.
    if (RequireNativeObject<TerrainData>(self) != nullptr)
        ErrorString("only implemented in editor");
}

void TerrainData_RefreshPrototypes(MonoObject* self)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
    {
        // Both databases are refreshed, details before trees. Splat prototypes are not part of
        // this call.
        data->GetDetailDatabase().RefreshPrototypes();
        data->GetTreeDatabase().RefreshPrototypes();
    }
}

// Generates a getter and a setter for one float of the detail database. NAME forms the binding's
// name and PROPERTY the native accessor: the speed line below produces
// TerrainData_get_wavingGrassSpeed, which calls GetWavingGrassSpeed, and the matching setter. A
// dead object reads as 0 and ignores writes.
#define DETAIL_FLOAT_PROPERTY(NAME, PROPERTY)                                              \
    float TerrainData_get_##NAME(MonoObject* self)                                       \
    {                                                                                    \
        TerrainData* data = RequireNativeObject<TerrainData>(self);                      \
        return data != nullptr ? data->GetDetailDatabase().Get##PROPERTY() : 0.0f;       \
    }                                                                                    \
    void TerrainData_set_##NAME(MonoObject* self, float value)                           \
    {                                                                                    \
        if (TerrainData* data = RequireNativeObject<TerrainData>(self))                  \
            data->GetDetailDatabase().Set##PROPERTY(value);                              \
    }
// The generated names are written out in full in the call table at the end, so renaming one here
// must be matched there.
DETAIL_FLOAT_PROPERTY(wavingGrassStrength, WavingGrassStrength)
DETAIL_FLOAT_PROPERTY(wavingGrassAmount, WavingGrassAmount)
DETAIL_FLOAT_PROPERTY(wavingGrassSpeed, WavingGrassSpeed)
#undef DETAIL_FLOAT_PROPERTY

void TerrainData_INTERNAL_get_wavingGrassTint(MonoObject* self, ColorRGBAf* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        *value = data->GetDetailDatabase().GetWavingGrassTint();
}

void TerrainData_INTERNAL_set_wavingGrassTint(MonoObject* self, const ColorRGBAf* value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetDetailDatabase().SetWavingGrassTint(*value);
}

// Patches a side times samples a side: the detail map's width, height and resolution alike.
int TerrainData_get_detailResolution(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    // With 64 patches a side and 16 samples in each, the result is 1024. The table registers this
    // one function for width, height and resolution, because the map is square.
    return data != nullptr ? data->GetDetailDatabase().GetPatchCount() * data->GetDetailDatabase().GetPatchSamples() : 0;
}

int TerrainData_get_detailResolutionPerPatch(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetPatchSamples() : 0;
}

void TerrainData_SetDetailResolution(MonoObject* self, int resolution, int perPatch)
{
    // The total and the per-patch resolution are handed over together, as the database derives its
    // patches from the pair; reading them back goes through the two getters above.
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetDetailDatabase().SetDetailResolution(resolution, perPatch);
}

void TerrainData_ResetDirtyDetails(MonoObject* self)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetDetailDatabase().ResetDirtyDetails();
}

MonoArray* TerrainData_get_detailPrototypes(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    MonoClass* klass = WellKnown(&WellKnownScriptClasses::detailPrototype);
    if (data == nullptr || klass == nullptr)
        return nullptr;
    const std::vector<DetailPrototype>& prototypes = data->GetDetailDatabase().GetDetailPrototypes();
    MonoArray* array = NewManagedArray(klass, int(prototypes.size()));
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        // Bound by reference, so the record with its two object references is not copied for each
        // element.
        const DetailPrototype& p = prototypes[i];
        MonoObject* element = NewManagedObject(klass);
        SetObjectField(element, "m_Prototype", ObjectToManagedWrapper(p.prototype.Get()));
        SetObjectField(element, "m_PrototypeTexture", ObjectToManagedWrapper(p.prototypeTexture.Get()));
        // The template type is taken from the native member, so that member must be as wide as the
        // managed field: Mono reads the field's full size from its address. Changing a member's
        // type here also needs a change to the script class.
        SetField(element, "m_HealthyColor", p.healthyColor);
        SetField(element, "m_DryColor", p.dryColor);
        SetField(element, "m_MinWidth", p.minWidth);
        SetField(element, "m_MaxWidth", p.maxWidth);
        SetField(element, "m_MinHeight", p.minHeight);
        SetField(element, "m_MaxHeight", p.maxHeight);
        SetField(element, "m_NoiseSpread", p.noiseSpread);
        SetField(element, "m_BendFactor", p.bendFactor);
        SetField(element, "m_RenderMode", p.renderMode);
        SetField(element, "m_UsePrototypeMesh", p.usePrototypeMesh);
        mono_array_setref(array, i, element);
    }
    return array;
}

void TerrainData_set_detailPrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    std::vector<DetailPrototype> prototypes;
    // Fills the same fields that the getter writes, under the same names. A name misspelt on
    // either side raises nothing and reads as 0 or null, so new fields have to be added to both
    // functions.
    if (!ConvertPrototypes(value, prototypes, [](MonoObject* element, DetailPrototype& out) {
            out.prototype = PPtr<GameObject>(InstanceIDOf(GetField<MonoObject*>(element, "m_Prototype")));
            out.prototypeTexture = PPtr<Texture2D>(InstanceIDOf(GetField<MonoObject*>(element, "m_PrototypeTexture")));
            out.healthyColor = GetField<ColorRGBAf>(element, "m_HealthyColor");
            out.dryColor = GetField<ColorRGBAf>(element, "m_DryColor");
            out.minWidth = GetField<float>(element, "m_MinWidth");
            out.maxWidth = GetField<float>(element, "m_MaxWidth");
            out.minHeight = GetField<float>(element, "m_MinHeight");
            out.maxHeight = GetField<float>(element, "m_MaxHeight");
            out.noiseSpread = GetField<float>(element, "m_NoiseSpread");
            out.bendFactor = GetField<float>(element, "m_BendFactor");
            out.renderMode = GetField<int>(element, "m_RenderMode");
            // Reduces the value to 0 or 1, so a 5 in the managed field is stored as 1.
            out.usePrototypeMesh = GetField<int>(element, "m_UsePrototypeMesh") != 0 ? 1 : 0;
        }))
        return;
    data->GetDetailDatabase().SetDetailPrototypes(prototypes);
}

MonoArray* TerrainData_GetSupportedLayers(MonoObject* self, int xBase, int yBase, int width, int height)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    DetailDatabase& details = data->GetDetailDatabase();
    // The first pass has a null output and just counts, so that the managed array can be made with
    // the exact length.
    const int count = details.GetSupportedLayers(xBase, yBase, width, height, nullptr);
    MonoArray* array = NewManagedArray(mono_get_int32_class(), count);
    // The second pass repeats the same region, so it writes as many ids as were counted. It is
    // skipped when no layer was found, since an empty array has no element to point at.
    if (array != nullptr && count > 0)
        details.GetSupportedLayers(xBase, yBase, width, height, reinterpret_cast<int*>(mono_array_addr_with_size(array, sizeof(int), 0)));
    return array;
}

// A detail rectangle of the script: no negative extent, at most the int range of elements.
bool DetailRectangleValid(int width, int height)
{
    // The sign tests are needed beside the product: -2 x -3 would give an acceptable 6. The
    // product is taken in 64 bits, so 46340 x 46340 = 2147395600 passes while 50000 x 50000 =
    // 2500000000 is refused instead of overflowing.
    if (width >= 0 && height >= 0 && int64_t(width) * height <= INT32_MAX)
        return true;
    RaiseVezerException("The detail region of %d x %d is not valid", width, height);
    return false;
}

MonoArray* TerrainData_GetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    // The lookup comes first, so a dead terrain raises its own exception and the rectangle is not
    // examined. Only the extents are judged here; position and layer go to the detail database as
    // given.
    if (data == nullptr || !DetailRectangleValid(width, height))
        return nullptr;
    // Rows come first as with heights, so the script reads the amount at [y, x].
    MonoArray* array = NewManagedArrayOfRank(height, width, mono_get_int32_class());
    if (array != nullptr && int64_t(width) * height > 0)
        data->GetDetailDatabase().GetLayer(xBase, yBase, width, height, layer, reinterpret_cast<int*>(mono_array_addr_with_size(array, sizeof(int), 0)));
    return array;
}

void TerrainData_Internal_SetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer, MonoArray* details)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr || !DetailRectangleValid(width, height))
        return;
    if (details == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return;
    }
    // DetailRectangleValid has already refused negative extents, so the area is 0 or more here. An
    // array that is too long is refused as well, because a mismatch suggests that its rows do not
    // line up with the region.
    if (int64_t(ManagedArrayLength(details)) != int64_t(width) * height)
    {
        RaiseVezerException("The detail array holds %d values; the region of %d x %d needs %lld", ManagedArrayLength(details), width, height,
                            (long long)(int64_t(width) * height));
        return;
    }
    // An empty region still calls SetLayer, with the address of this zero in place of an element
    // address that does not exist.
    static const int kNone = 0;
    const int* values = int64_t(width) * height > 0 ? reinterpret_cast<const int*>(mono_array_addr_with_size(details, sizeof(int), 0)) : &kNone;
    data->GetDetailDatabase().SetLayer(xBase, yBase, width, height, layer, values);
}

void TerrainData_RemoveDetailPrototype(MonoObject*, int)
{
    // Neither argument is examined, so the message is logged whatever the receiver is, unlike
    // TerrainData_RemoveTreePrototype, which looks its receiver up first.
    ErrorString("only implemented in editor");
}

MonoArray* TerrainData_get_splatPrototypes(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    MonoClass* klass = WellKnown(&WellKnownScriptClasses::splatPrototype);
    if (data == nullptr || klass == nullptr)
        return nullptr;
    const std::vector<SplatPrototype>& prototypes = data->GetSplatDatabase().GetSplatPrototypes();
    MonoArray* array = NewManagedArray(klass, int(prototypes.size()));
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        MonoObject* element = NewManagedObject(klass);
        // Textures that are not set come back through the same conversion, so the element keeps
        // its place and its index still names the same layer.
        SetObjectField(element, "m_Texture", ObjectToManagedWrapper(prototypes[i].texture.Get()));
        SetObjectField(element, "m_NormalMap", ObjectToManagedWrapper(prototypes[i].normalMap.Get()));
        // Tile size and offset are two-float structures copied whole; the managed fields must be
        // vectors of the same layout.
        SetField(element, "m_TileSize", prototypes[i].tileSize);
        SetField(element, "m_TileOffset", prototypes[i].tileOffset);
        mono_array_setref(array, i, element);
    }
    return array;
}

void TerrainData_set_splatPrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    std::vector<SplatPrototype> prototypes;
    // A null array converts to an empty list and removes all splat prototypes, while a null
    // element raises and leaves the old ones in place.
    if (!ConvertPrototypes(value, prototypes, [](MonoObject* element, SplatPrototype& out) {
            out.texture = PPtr<Texture2D>(InstanceIDOf(GetField<MonoObject*>(element, "m_Texture")));
            out.normalMap = PPtr<Texture2D>(InstanceIDOf(GetField<MonoObject*>(element, "m_NormalMap")));
            out.tileSize = GetField<Vector2f>(element, "m_TileSize");
            out.tileOffset = GetField<Vector2f>(element, "m_TileOffset");
        }))
        return;
    data->GetSplatDatabase().SetSplatPrototypes(prototypes);
}

int TerrainData_get_alphamapLayers(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetSplatDatabase().GetAlphamapLayers() : 0;
}

int TerrainData_get_alphamapResolution(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    // Also registered for the alpha map's width and height, which are equal since the map is
    // square.
    return data != nullptr ? data->GetSplatDatabase().GetAlphamapResolution() : 0;
}

void TerrainData_set_alphamapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetSplatDatabase().SetAlphamapResolution(value);
}

int TerrainData_get_baseMapResolution(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? data->GetSplatDatabase().GetBaseMapResolution() : 0;
}

void TerrainData_set_baseMapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetSplatDatabase().SetBaseMapResolution(value);
}

int TerrainData_get_alphamapTextureCount(MonoObject* self)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    // Counts the textures that hold the alpha values, a different number from alphamapLayers; it
    // is the count to use with GetAlphamapTexture.
    return data != nullptr ? int(data->GetSplatDatabase().GetAlphaTextures().size()) : 0;
}

MonoArray* TerrainData_GetAlphamaps(MonoObject* self, int x, int y, int width, int height)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    SplatDatabase& splats = data->GetSplatDatabase();
    if (!splats.IsInsideAlphamap(x, y, width, height))
    {
        RaiseVezerException("Trying to access out-of-bounds terrain alphamap information.");
        return nullptr;
    }
    // The dimensions are rows, columns, then layers, so all weights of one point lie side by side.
    // With width 4 and 3 layers, element [1, 2, 0] is float (1 * 4 + 2) * 3 + 0 = 18.
    // Internal_SetAlphamaps expects the same order.
    MonoArray* array = NewManagedArrayOfRank(height, width, splats.GetAlphamapLayers(), mono_get_single_class());
    // The layer count is part of the test: a terrain without splat layers gives an empty array
    // even for a region with an area.
    if (array != nullptr && int64_t(width) * height * splats.GetAlphamapLayers() > 0)
        splats.GetAlphamaps(x, y, width, height, reinterpret_cast<float*>(mono_array_addr_with_size(array, sizeof(float), 0)));
    return array;
}

void TerrainData_Internal_SetAlphamaps(MonoObject* self, int x, int y, int width, int height, MonoArray* map)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    if (data == nullptr)
        return;
    SplatDatabase& splats = data->GetSplatDatabase();
    const float* values = AlphaValues(splats, x, y, width, height, map);
    // Null means either that AlphaValues has raised or that there is nothing to write; in both
    // cases the maps stay as they are.
    if (values != nullptr)
        splats.SetAlphamaps(x, y, width, height, values);
}

void TerrainData_RecalculateBasemapIfDirty(MonoObject* self)
{
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetSplatDatabase().RecalculateBasemapIfDirty();
}

void TerrainData_SetBasemapDirty(MonoObject* self, ManagedBoolean dirty)
{
    // Lets a script set or clear the mark by hand; RecalculateBasemapIfDirty is the call that acts
    // on it.
    if (TerrainData* data = RequireNativeObject<TerrainData>(self))
        data->GetSplatDatabase().SetBasemapDirty(dirty != 0);
}

MonoObject* TerrainData_GetAlphamapTexture(MonoObject* self, int index)
{
    TerrainData* data = RequireNativeObject<TerrainData>(self);
    return data != nullptr ? ObjectToManagedWrapper(data->GetSplatDatabase().GetAlphamapTexture(index)) : nullptr;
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
        // The collider takes an id, not a pointer. A null value or an object that is not a
        // TerrainData becomes id 0, which leaves the collider without terrain data.
        TerrainData* data = ManagedWrapperToTyped<TerrainData>(value);
        collider->SetTerrainData(data != nullptr ? data->GetInstanceID() : 0);
    }
}

MonoObject* Tree_get_data(MonoObject* self)
{
    // The result is dropped: the lookup is made so that a dead tree raises, while a live one reads
    // as null.
    RequireNativeObject<Tree>(self);
    return nullptr;
}

void Tree_set_data(MonoObject* self, MonoObject*) { RequireNativeObject<Tree>(self); }

namespace
{
// Some functions stand under several names: the detail resolution serves detailWidth, detailHeight
// and detailResolution, and the alpha map resolution serves three names likewise. Changing one of
// those functions changes all its properties. Names must match the managed declarations exactly,
// including the Internal_ and INTERNAL_CALL_ prefixes, which differ in case.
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
    {"VezerEngine.TerrainData::get_treeInstances", VEZER_ICALL(TerrainData_get_treeInstances)},
    {"VezerEngine.TerrainData::set_treeInstances", VEZER_ICALL(TerrainData_set_treeInstances)},
    {"VezerEngine.TerrainData::get_treePrototypes", VEZER_ICALL(TerrainData_get_treePrototypes)},
    {"VezerEngine.TerrainData::set_treePrototypes", VEZER_ICALL(TerrainData_set_treePrototypes)},
    {"VezerEngine.TerrainData::HasTreeInstances", VEZER_ICALL(TerrainData_HasTreeInstances)},
    {"VezerEngine.TerrainData::INTERNAL_CALL_AddTree", VEZER_ICALL(TerrainData_INTERNAL_CALL_AddTree)},
    {"VezerEngine.TerrainData::INTERNAL_CALL_RemoveTrees", VEZER_ICALL(TerrainData_INTERNAL_CALL_RemoveTrees)},
    {"VezerEngine.TerrainData::RemoveTreePrototype", VEZER_ICALL(TerrainData_RemoveTreePrototype)},
    {"VezerEngine.TerrainData::RefreshPrototypes", VEZER_ICALL(TerrainData_RefreshPrototypes)},
    {"VezerEngine.TerrainData::get_wavingGrassStrength", VEZER_ICALL(TerrainData_get_wavingGrassStrength)},
    {"VezerEngine.TerrainData::set_wavingGrassStrength", VEZER_ICALL(TerrainData_set_wavingGrassStrength)},
    {"VezerEngine.TerrainData::get_wavingGrassAmount", VEZER_ICALL(TerrainData_get_wavingGrassAmount)},
    {"VezerEngine.TerrainData::set_wavingGrassAmount", VEZER_ICALL(TerrainData_set_wavingGrassAmount)},
    {"VezerEngine.TerrainData::get_wavingGrassSpeed", VEZER_ICALL(TerrainData_get_wavingGrassSpeed)},
    {"VezerEngine.TerrainData::set_wavingGrassSpeed", VEZER_ICALL(TerrainData_set_wavingGrassSpeed)},
    {"VezerEngine.TerrainData::INTERNAL_get_wavingGrassTint", VEZER_ICALL(TerrainData_INTERNAL_get_wavingGrassTint)},
    {"VezerEngine.TerrainData::INTERNAL_set_wavingGrassTint", VEZER_ICALL(TerrainData_INTERNAL_set_wavingGrassTint)},
    {"VezerEngine.TerrainData::get_detailWidth", VEZER_ICALL(TerrainData_get_detailResolution)},
    {"VezerEngine.TerrainData::get_detailHeight", VEZER_ICALL(TerrainData_get_detailResolution)},
    {"VezerEngine.TerrainData::get_detailResolution", VEZER_ICALL(TerrainData_get_detailResolution)},
    {"VezerEngine.TerrainData::get_detailResolutionPerPatch", VEZER_ICALL(TerrainData_get_detailResolutionPerPatch)},
    {"VezerEngine.TerrainData::SetDetailResolution", VEZER_ICALL(TerrainData_SetDetailResolution)},
    {"VezerEngine.TerrainData::ResetDirtyDetails", VEZER_ICALL(TerrainData_ResetDirtyDetails)},
    {"VezerEngine.TerrainData::get_detailPrototypes", VEZER_ICALL(TerrainData_get_detailPrototypes)},
    {"VezerEngine.TerrainData::set_detailPrototypes", VEZER_ICALL(TerrainData_set_detailPrototypes)},
    {"VezerEngine.TerrainData::GetSupportedLayers", VEZER_ICALL(TerrainData_GetSupportedLayers)},
    {"VezerEngine.TerrainData::GetDetailLayer", VEZER_ICALL(TerrainData_GetDetailLayer)},
    {"VezerEngine.TerrainData::Internal_SetDetailLayer", VEZER_ICALL(TerrainData_Internal_SetDetailLayer)},
    {"VezerEngine.TerrainData::RemoveDetailPrototype", VEZER_ICALL(TerrainData_RemoveDetailPrototype)},
    {"VezerEngine.TerrainData::get_splatPrototypes", VEZER_ICALL(TerrainData_get_splatPrototypes)},
    {"VezerEngine.TerrainData::set_splatPrototypes", VEZER_ICALL(TerrainData_set_splatPrototypes)},
    {"VezerEngine.TerrainData::get_alphamapLayers", VEZER_ICALL(TerrainData_get_alphamapLayers)},
    {"VezerEngine.TerrainData::get_alphamapResolution", VEZER_ICALL(TerrainData_get_alphamapResolution)},
    {"VezerEngine.TerrainData::set_alphamapResolution", VEZER_ICALL(TerrainData_set_alphamapResolution)},
    {"VezerEngine.TerrainData::get_alphamapWidth", VEZER_ICALL(TerrainData_get_alphamapResolution)},
    {"VezerEngine.TerrainData::get_alphamapHeight", VEZER_ICALL(TerrainData_get_alphamapResolution)},
    {"VezerEngine.TerrainData::get_baseMapResolution", VEZER_ICALL(TerrainData_get_baseMapResolution)},
    {"VezerEngine.TerrainData::set_baseMapResolution", VEZER_ICALL(TerrainData_set_baseMapResolution)},
    {"VezerEngine.TerrainData::get_alphamapTextureCount", VEZER_ICALL(TerrainData_get_alphamapTextureCount)},
    {"VezerEngine.TerrainData::GetAlphamaps", VEZER_ICALL(TerrainData_GetAlphamaps)},
    {"VezerEngine.TerrainData::Internal_SetAlphamaps", VEZER_ICALL(TerrainData_Internal_SetAlphamaps)},
    {"VezerEngine.TerrainData::RecalculateBasemapIfDirty", VEZER_ICALL(TerrainData_RecalculateBasemapIfDirty)},
    {"VezerEngine.TerrainData::SetBasemapDirty", VEZER_ICALL(TerrainData_SetBasemapDirty)},
    {"VezerEngine.TerrainData::GetAlphamapTexture", VEZER_ICALL(TerrainData_GetAlphamapTexture)},
    // VezerEngine.TerrainCollider
    {"VezerEngine.TerrainCollider::get_terrainData", VEZER_ICALL(TerrainCollider_get_terrainData)},
    {"VezerEngine.TerrainCollider::set_terrainData", VEZER_ICALL(TerrainCollider_set_terrainData)},
    // VezerEngine.Tree
    {"VezerEngine.Tree::get_data", VEZER_ICALL(Tree_get_data)},
    {"VezerEngine.Tree::set_data", VEZER_ICALL(Tree_set_data)},
};
} // namespace

// One table covers three managed classes, TerrainData, TerrainCollider and Tree, so registering it
// binds them together.
const InternalCallTable kTerrainDataInternalCalls = kTerrainDataCallEntries;
