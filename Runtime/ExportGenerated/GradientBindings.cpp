/*
 * Converts between a script's float gradient keys and the native gradient's packed 8-bit colours
 * and 16-bit times. Setters first copy the managed arrays into fixed local buffers, then look up
 * the gradient and hand the buffers over. Getters go the other way, scaling the stored integers
 * back to 0..1 and building a new managed array.
 */
#include "Runtime/ExportGenerated/GradientBindings.h"

#include <cstring>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Graphics/Gradient.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// ValidateKeys copies managed elements byte for byte, so the native structs must keep the managed
// sizes: five floats for a colour key (r, g, b, a, time) and two for an alpha key (alpha, time).
static_assert(sizeof(Gradient::ColorKey) == 20 && sizeof(Gradient::AlphaKey) == 8);

// Returns null after raising, so callers have to test the result and leave on their own.
Gradient* RequireGradient(MonoObject* self)
{
    auto* gradient = static_cast<Gradient*>(ManagedRecordPointer(self));
    if (gradient == nullptr)
        RaiseEmptyNullReferenceException();
    return gradient;
}

// The array's keys copied into buffer (at most 8); false, with the message, for a null array or
// one of more than 8 keys.
template<class Key>
bool ValidateKeys(MonoArray* keys, Key (&buffer)[Gradient::kMaxKeys], int& count, const char* kind, const char* plural)
{
    // Only null is refused here; an empty array is valid and passes with a count of 0.
    if (keys == nullptr)
    {
        ErrorString(Format("SetKeys: Invalid input %sKey array", kind).c_str());
        return false;
    }
    count = ManagedArrayLengthOrZero(keys);
    // Has to precede the copy, because buffer holds exactly kMaxKeys elements: 8 keys fit, 9 are
    // refused.
    if (count > Gradient::kMaxKeys)
    {
        ErrorString(Format("Max number of %s keys is %d (given %d)", plural, Gradient::kMaxKeys, count).c_str());
        return false;
    }
    // An empty array has no element 0 to copy from. The buffer then stays unfilled, and the count
    // of 0 tells the caller to read none of it.
    if (count > 0)
        std::memcpy(buffer, ManagedArrayElement<Key>(keys, 0), sizeof(Key) * size_t(count));
    return true;
}

bool ValidateColorKeys(MonoArray* keys, Gradient::ColorKey (&buffer)[Gradient::kMaxKeys], int& count)
{
    return ValidateKeys(keys, buffer, count, "Color", "color");
}

bool ValidateAlphaKeys(MonoArray* keys, Gradient::AlphaKey (&buffer)[Gradient::kMaxKeys], int& count)
{
    return ValidateKeys(keys, buffer, count, "Alpha", "alpha");
}
} // namespace

ColorRGBAf Gradient_Evaluate(MonoObject* self, float time)
{
    Gradient* gradient = RequireGradient(self);
    // Transparent black is the fallback result when the record is missing.
    if (gradient == nullptr)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const ColorRGBA32 color = gradient->Evaluate(time);
    // Maps bytes to 0..1, so a channel of 51 becomes 0.2. Results therefore come in steps of
    // 1/255.
    return ColorRGBAf(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

MonoArray* Gradient_get_colorKeys(MonoObject* self)
{
    Gradient* gradient = RequireGradient(self);
    if (gradient == nullptr)
        return nullptr;
    Gradient::ColorKey keys[Gradient::kMaxKeys];
    const int count = gradient->GetColorKeyCount();
    for (int i = 0; i < count; ++i)
    {
        const ColorRGBA32 key = gradient->GetKey(i);
        // Colour keys carry no alpha of their own, so 1 is reported. Times are stored as 0..65535:
        // a stored 13107 reads back as 0.2.
        keys[i] = {key.r / 255.0f, key.g / 255.0f, key.b / 255.0f, 1.0f, gradient->GetColorTime(i) / 65535.0f};
    }
    return WellKnownArrayFrom(&WellKnownScriptClasses::gradientColorKey, keys, count);
}

void Gradient_set_colorKeys(MonoObject* self, MonoArray* keys)
{
    Gradient::ColorKey buffer[Gradient::kMaxKeys];
    int count = 0;
    // The array is checked before the gradient is looked up, so a bad array only logs, even when
    // the record is missing too.
    if (!ValidateColorKeys(keys, buffer, count))
        return;
    if (Gradient* gradient = RequireGradient(self))
        gradient->SetColorKeys(buffer, count);
}

MonoArray* Gradient_get_alphaKeys(MonoObject* self)
{
    Gradient* gradient = RequireGradient(self);
    if (gradient == nullptr)
        return nullptr;
    Gradient::AlphaKey keys[Gradient::kMaxKeys];
    const int count = gradient->GetAlphaKeyCount();
    // Alpha key i shares a packed key with colour key i and sits in its a channel, but the alpha
    // keys have their own count and times.
    for (int i = 0; i < count; ++i)
        keys[i] = {gradient->GetKey(i).a / 255.0f, gradient->GetAlphaTime(i) / 65535.0f};
    return WellKnownArrayFrom(&WellKnownScriptClasses::gradientAlphaKey, keys, count);
}

void Gradient_set_alphaKeys(MonoObject* self, MonoArray* keys)
{
    Gradient::AlphaKey buffer[Gradient::kMaxKeys];
    int count = 0;
    if (!ValidateAlphaKeys(keys, buffer, count))
        return;
    if (Gradient* gradient = RequireGradient(self))
        gradient->SetAlphaKeys(buffer, count);
}

void Gradient_SetKeys(MonoObject* self, MonoArray* colorKeys, MonoArray* alphaKeys)
{
    Gradient::ColorKey colors[Gradient::kMaxKeys];
    Gradient::AlphaKey alphas[Gradient::kMaxKeys];
    int colorCount = 0, alphaCount = 0;
    // Both arrays must pass before the gradient is touched, so a bad alpha array leaves the
    // colours unchanged too. A bad colour array ends the check early, and only its message is
    // logged.
    if (!ValidateColorKeys(colorKeys, colors, colorCount) || !ValidateAlphaKeys(alphaKeys, alphas, alphaCount))
        return;
    if (Gradient* gradient = RequireGradient(self))
        gradient->SetKeys(colors, colorCount, alphas, alphaCount);
}

namespace
{
// Init and Cleanup are bound here although their bodies are not among the functions above; they
// belong to the other record bindings.
const InternalCallEntry kGradientCallEntries[] = {
    // VezerEngine.Gradient
    {"VezerEngine.Gradient::Init", VEZER_ICALL(Gradient_Init)},
    {"VezerEngine.Gradient::Cleanup", VEZER_ICALL(Gradient_Cleanup)},
    {"VezerEngine.Gradient::Evaluate", VEZER_ICALL(Gradient_Evaluate)},
    {"VezerEngine.Gradient::get_colorKeys", VEZER_ICALL(Gradient_get_colorKeys)},
    {"VezerEngine.Gradient::set_colorKeys", VEZER_ICALL(Gradient_set_colorKeys)},
    {"VezerEngine.Gradient::get_alphaKeys", VEZER_ICALL(Gradient_get_alphaKeys)},
    {"VezerEngine.Gradient::set_alphaKeys", VEZER_ICALL(Gradient_set_alphaKeys)},
    {"VezerEngine.Gradient::SetKeys", VEZER_ICALL(Gradient_SetKeys)},
};
} // namespace

const InternalCallTable kGradientInternalCalls = kGradientCallEntries;
