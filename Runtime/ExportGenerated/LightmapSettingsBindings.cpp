/*
 * Carries lightmap and light probe data between scripts and the native scene settings. The
 * settings calls are static and fetch the settings object anew; without one, getters give a
 * default and setters do nothing. The probe calls take a LightProbes receiver and raise if it
 * cannot be resolved. Lightmaps cross as managed LightmapData objects whose fields are read and
 * written by name through Mono, while probe positions and coefficients cross as flat arrays copied
 * in one block.
 */
#include "Runtime/ExportGenerated/LightmapSettingsBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
// Looks the class up by name on request and gives null while there is no scripting manager, so
// callers must test the result before using its fields.
MonoClass* LightmapDataClass()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetTypeRegistry().FindScriptClassByNames("VezerEngine", "LightmapData") : nullptr;
}

// The name is matched as text against the managed class, so renaming a field of LightmapData in
// script code breaks the lookup.
MonoClassField* Field(MonoClass* klass, const char* name) { return mono_class_get_field_from_name(klass, name); }

// The Texture2D a LightmapData field holds, as a reference (0 for none or another class).
PPtr<Texture2D> TextureField(MonoObject* data, MonoClassField* field)
{
    MonoObject* wrapper = nullptr;
    // For a reference field Mono writes the object pointer to the given address, hence the address
    // of a local pointer.
    mono_field_get_value(data, field, &wrapper);
    return PPtr<Texture2D>(ManagedWrapperToTyped<Texture2D>(wrapper));
}
} // namespace

// Builds fresh LightmapData objects on each call, so a script that edits the returned array or its
// entries changes nothing natively until it assigns the array back.
MonoArray* LightmapSettings_get_lightmaps()
{
    MonoClass* klass = LightmapDataClass();
    if (klass == nullptr)
        return nullptr;
    LightmapSettings* settings = GetLightmapSettingsPtr();
    const int count = settings != nullptr ? settings->GetLightmapCount() : 0;
    MonoArray* array = NewManagedArray(klass, count);
    // With no settings or no lightmaps the script gets an empty array, not null; null means the
    // class or an allocation was missing.
    if (array == nullptr || count == 0)
        return array;
    MonoClassField* lightmap = Field(klass, "m_Lightmap");
    MonoClassField* indirect = Field(klass, "m_IndirectLightmap");
    for (int i = 0; i < count; ++i)
    {
        const LightmapData& entry = settings->GetLightmaps()[size_t(i)];
        MonoObject* data = NewManagedObject(klass);
        if (data == nullptr)
            return nullptr;
        // Allocation alone does not run a constructor. The default constructor runs before the
        // fields are set, since the other order would let its initialisers overwrite them.
        mono_runtime_object_init(data);
        // When setting a reference field Mono takes the object pointer itself, not its address,
        // the opposite of the read in TextureField.
        mono_field_set_value(data, lightmap, ObjectToManagedWrapper(entry.m_Lightmap.Get()));
        mono_field_set_value(data, indirect, ObjectToManagedWrapper(entry.m_IndirectLightmap.Get()));
        // Object references go into a managed array through this macro so that the garbage
        // collector's write barrier sees the store; a plain pointer write would bypass it.
        mono_array_setref(array, i, data);
    }
    return array;
}

void LightmapSettings_set_lightmaps(MonoArray* lightmaps)
{
    const int count = ManagedArrayLengthOrZero(lightmaps);
    // The whole array is checked before anything is stored, so one null entry, even the last,
    // raises and leaves the current lightmaps as they were. The check also runs when there are no
    // settings.
    for (int i = 0; i < count; ++i)
        if (*ManagedArrayElement<MonoObject*>(lightmaps, i) == nullptr)
        {
            RaiseNullReferenceException("(null)");
            return;
        }
    LightmapSettings* settings = GetLightmapSettingsPtr();
    MonoClass* klass = LightmapDataClass();
    if (settings == nullptr || klass == nullptr)
        return;
    MonoClassField* lightmap = Field(klass, "m_Lightmap");
    MonoClassField* indirect = Field(klass, "m_IndirectLightmap");
    // Sized up front with default entries, then filled by index. An array of length zero gives an
    // empty list, which clears the lightmaps.
    std::vector<LightmapData> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        MonoObject* data = *ManagedArrayElement<MonoObject*>(lightmaps, i);
        entries[size_t(i)].m_Lightmap = TextureField(data, lightmap);
        entries[size_t(i)].m_IndirectLightmap = TextureField(data, indirect);
    }
    settings->SetLightmaps(entries);
}

int LightmapSettings_get_lightmapsMode()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightmapsMode() : 0;
}

void LightmapSettings_set_lightmapsMode(int mode)
{
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightmapsMode(mode);
}

int LightmapSettings_get_bakedColorSpace()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetBakedColorSpace() : 0;
}

void LightmapSettings_set_bakedColorSpace(int) {}

MonoObject* LightmapSettings_get_lightProbes()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? ObjectToManagedWrapper(settings->GetLightProbes()) : nullptr;
}

void LightmapSettings_set_lightProbes(MonoObject* probes)
{
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightProbes(ManagedWrapperToTyped<LightProbes>(probes));
}

int LightProbes_get_count(MonoObject* self)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    return probes != nullptr ? probes->GetProbeCount() : 0;
}

int LightProbes_get_cellCount(MonoObject* self)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    return probes != nullptr ? probes->GetTetrahedronCount() : 0;
}

MonoArray* LightProbes_get_positions(MonoObject* self)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    if (probes == nullptr)
        return nullptr;
    // Equal sizes are what allow the positions to be copied straight into Vector3 elements;
    // padding added to either type would shift every probe after the first.
    static_assert(sizeof(LightProbeVector) == sizeof(Vector3f), "a probe position is a managed Vector3");
    const auto& positions = probes->GetPositions();
    return WellKnownArrayFrom(&WellKnownScriptClasses::vector3, positions.data(), int(positions.size()));
}

MonoArray* LightProbes_get_coefficients(MonoObject* self)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    if (probes == nullptr)
        return nullptr;
    const auto& coefficients = probes->GetCoefficients();
    // A probe has 27 floats, nine coefficients for each of three colour channels, laid end to end.
    // Four probes give 108 floats, or 432 bytes.
    const int count = int(coefficients.size()) * 27;
    MonoArray* array = NewManagedArray(mono_get_single_class(), count);
    // The count test keeps an empty array from being asked for the address of its element 0.
    if (array != nullptr && count > 0)
        std::memcpy(ManagedArrayElement<float>(array, 0), coefficients.data(), sizeof(float) * size_t(count));
    return array;
}

void LightProbes_set_coefficients(MonoObject* self, MonoArray* coefficients)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    if (probes == nullptr)
        return;
    const int length = ManagedArrayLengthOrZero(coefficients);
    // The length must match exactly, so the number of probes cannot be changed this way: with four
    // probes, 108 is accepted and both 107 and 135 raise, leaving the stored values alone.
    if (length != probes->GetProbeCount() * 27)
    {
        RaiseArgumentException("Coefficients array must have probeCount*9*3 elements");
        return;
    }
    probes->SetCoefficients(ManagedArrayData<float>(coefficients), length);
}

void LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe(MonoObject* self, const Vector3f* position, MonoObject* renderer,
                                                         MonoArray* coefficients)
{
    LightProbes* probes = RequireNativeObject<LightProbes>(self);
    if (probes == nullptr)
        return;
    // The caller supplies the output array, and its length is checked before blending because the
    // copy below always writes 27 floats.
    if (ManagedArrayLengthOrZero(coefficients) != 27)
    {
        RaiseArgumentException("Coefficients array must have 9*3 elements");
        return;
    }
    float blended[27];
    float weights[4];
    float parameter = 0.0f;
    // The index, weights and parameter are passed because the interpolation requires them; they
    // are dropped on return, and only the blended coefficients reach the script.
    int index = -1;
    GetInterpolatedLightProbe(*probes, *position, ManagedWrapperToTyped<Renderer>(renderer), blended, index, weights, parameter);
    // Copies 27 floats, 108 bytes, which exactly fills the array whose length was checked above.
    std::memcpy(ManagedArrayElement<float>(coefficients, 0), blended, sizeof(blended));
}

namespace
{
// One table serves two script classes; the class part of each name decides which one an entry
// belongs to.
const InternalCallEntry kLightmapSettingsCallEntries[] = {
    // VezerEngine.LightmapSettings
    {"VezerEngine.LightmapSettings::get_lightmaps", VEZER_ICALL(LightmapSettings_get_lightmaps)},
    {"VezerEngine.LightmapSettings::set_lightmaps", VEZER_ICALL(LightmapSettings_set_lightmaps)},
    {"VezerEngine.LightmapSettings::get_lightmapsMode", VEZER_ICALL(LightmapSettings_get_lightmapsMode)},
    {"VezerEngine.LightmapSettings::set_lightmapsMode", VEZER_ICALL(LightmapSettings_set_lightmapsMode)},
    {"VezerEngine.LightmapSettings::get_bakedColorSpace", VEZER_ICALL(LightmapSettings_get_bakedColorSpace)},
    {"VezerEngine.LightmapSettings::set_bakedColorSpace", VEZER_ICALL(LightmapSettings_set_bakedColorSpace)},
    {"VezerEngine.LightmapSettings::get_lightProbes", VEZER_ICALL(LightmapSettings_get_lightProbes)},
    {"VezerEngine.LightmapSettings::set_lightProbes", VEZER_ICALL(LightmapSettings_set_lightProbes)},

    // VezerEngine.LightProbes
    {"VezerEngine.LightProbes::get_count", VEZER_ICALL(LightProbes_get_count)},
    {"VezerEngine.LightProbes::get_cellCount", VEZER_ICALL(LightProbes_get_cellCount)},
    {"VezerEngine.LightProbes::get_positions", VEZER_ICALL(LightProbes_get_positions)},
    {"VezerEngine.LightProbes::get_coefficients", VEZER_ICALL(LightProbes_get_coefficients)},
    {"VezerEngine.LightProbes::set_coefficients", VEZER_ICALL(LightProbes_set_coefficients)},
    {"VezerEngine.LightProbes::INTERNAL_CALL_GetInterpolatedLightProbe", VEZER_ICALL(LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe)},
};
} // namespace

const InternalCallTable kLightmapSettingsInternalCalls = kLightmapSettingsCallEntries;
