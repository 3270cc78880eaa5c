/*
 * Connects the script class LensFlare to the native component. A managed call arrives with its
 * wrapper object, the wrapper is resolved to the native LensFlare, and the value is then read from
 * or handed to that component. No state is kept here; the table at the end ties managed method
 * names to these functions.
 */
#include "Runtime/ExportGenerated/LensFlareBindings.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ManagedWrappers.h"

MonoObject* LensFlare_get_flare(MonoObject* self)
{
    LensFlare* lensFlare = RequireNativeObject<LensFlare>(self);
    // The lookup has already raised when it gives null, so the null returned here is only a filler
    // for the pending exception.
    return lensFlare != nullptr ? ObjectToManagedWrapper(lensFlare->GetFlare()) : nullptr;
}

void LensFlare_set_flare(MonoObject* self, MonoObject* flare)
{
    if (LensFlare* lensFlare = RequireNativeObject<LensFlare>(self))
        lensFlare->SetFlare(ManagedWrapperToTyped<Flare>(flare));
}

float LensFlare_get_brightness(MonoObject* self)
{
    LensFlare* lensFlare = RequireNativeObject<LensFlare>(self);
    return lensFlare != nullptr ? lensFlare->GetBrightness() : 0.0f;
}

void LensFlare_set_brightness(MonoObject* self, float value)
{
    if (LensFlare* lensFlare = RequireNativeObject<LensFlare>(self))
        lensFlare->SetBrightness(value);
}

void LensFlare_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    // The colour travels through the caller's pointer; after a failed lookup the caller's value
    // stays unwritten.
    if (LensFlare* lensFlare = RequireNativeObject<LensFlare>(self))
        *value = lensFlare->GetColor();
}

void LensFlare_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (LensFlare* lensFlare = RequireNativeObject<LensFlare>(self))
        lensFlare->SetColor(*value);
}

namespace
{
// Mono finds an internal call by its full name, so a string here must match the managed
// declaration exactly, including the INTERNAL_ prefix on the colour pair.
const InternalCallEntry kLensFlareCallEntries[] = {
    // VezerEngine.LensFlare
    {"VezerEngine.LensFlare::get_flare", VEZER_ICALL(LensFlare_get_flare)},
    {"VezerEngine.LensFlare::set_flare", VEZER_ICALL(LensFlare_set_flare)},
    {"VezerEngine.LensFlare::get_brightness", VEZER_ICALL(LensFlare_get_brightness)},
    {"VezerEngine.LensFlare::set_brightness", VEZER_ICALL(LensFlare_set_brightness)},
    {"VezerEngine.LensFlare::INTERNAL_get_color", VEZER_ICALL(LensFlare_INTERNAL_get_color)},
    {"VezerEngine.LensFlare::INTERNAL_set_color", VEZER_ICALL(LensFlare_INTERNAL_set_color)},
};
} // namespace

const InternalCallTable kLensFlareInternalCalls = kLensFlareCallEntries;
