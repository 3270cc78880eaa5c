// The native side of the reverb zone and audio filter scripting API: VezerEngine.AudioReverbZone,
// AudioLowPassFilter, AudioHighPassFilter, AudioDistortionFilter, AudioEchoFilter,
// AudioChorusFilter and AudioReverbFilter. Every member raises NullReferenceException for a wrapper
// that no longer resolves to a component of its class. Filter setters store the value unclamped and
// push the filter's parameters; zone setters store, clamp every property and send the zone.

#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The member pointer fixes both template parameters: Component picks the class the wrapper must
// resolve to, and T follows the getter's return type. The getter has to be const and take no
// arguments to match. If a getter moves to a base class, the pointer's type names that base, so
// Component becomes the base and the wrapper is checked against it instead of the derived filter.
template<class Component, class T>
T Read(MonoObject* self, T (Component::*get)() const)
{
    Component* component = RequireNativeObject<Component>(self);
    // RequireNativeObject can come back null, and a member function must not be called through a
    // null pointer. T() is then zero for the arithmetic types used here, so the accessor still has
    // a defined result.
    return component != nullptr ? (component->*get)() : T();
}

// T is deduced twice, from the setter's parameter and from the value, and both must agree exactly.
// Passing an int to a setter that takes a float fails to compile instead of converting silently,
// so callers convert first, as the echo delay does with Truncated. A setter taking its argument by
// const reference would not match either.
template<class Component, class T>
void Write(MonoObject* self, void (Component::*set)(T), T value)
{
    // With no component the value is dropped and nothing is stored, so a failed write leaves no
    // partial state behind.
    if (Component* component = RequireNativeObject<Component>(self))
        (component->*set)(value);
}

// Truncation toward zero into the integer type's range (NaN gives 0).
template<class Integer>
Integer Truncated(float value)
{
    // NaN has to be caught first: each comparison below is false for NaN, so it would fall through
    // to the final cast, where converting NaN to an integer is undefined behaviour.
    if (std::isnan(value))
        return 0;
    // The work is done in double because it holds every 32-bit integer exactly, while float does
    // not: 2147483647 as a float rounds up to 2147483648, which would make the upper bound test
    // wrong by one. Truncation drops the fraction toward zero, so 3.9 gives 3 and -3.9 gives -3.
    const double whole = std::trunc(double(value));
    // For an unsigned type the minimum is 0, so any negative input ends here: -5.0 as uint32_t
    // gives 0. Negative infinity also stops here and gives the type's minimum.
    if (whole <= double(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    // Large values saturate instead of wrapping: 5000000000.0 as uint32_t gives 4294967295, and as
    // int32_t gives 2147483647. Positive infinity takes the same path.
    if (whole >= double(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    // Both bounds have been ruled out by now, so the cast is always in range. An out-of-range
    // conversion from floating point to integer would be undefined, which is why the tests come
    // before it.
    return Integer(whole);
}

// --- AudioReverbZone

float AudioReverbZone_get_minDistance(MonoObject* self) { return Read(self, &AudioReverbZone::GetMinDistance); }
// The two distances and the preset go through the component's own setters, unlike the properties
// below, which are written straight to their fields by WriteZone. Nothing here compares the
// minimum with the maximum; any relation between them is kept by the component.
void AudioReverbZone_set_minDistance(MonoObject* self, float value) { Write(self, &AudioReverbZone::SetMinDistance, value); }
float AudioReverbZone_get_maxDistance(MonoObject* self) { return Read(self, &AudioReverbZone::GetMaxDistance); }
void AudioReverbZone_set_maxDistance(MonoObject* self, float value) { Write(self, &AudioReverbZone::SetMaxDistance, value); }
int AudioReverbZone_get_reverbPreset(MonoObject* self) { return Read(self, &AudioReverbZone::GetReverbPreset); }
// The preset crosses as a plain int, and SetReverbPreset must take exactly int for Write to
// compile. The number is forwarded as it came, so deciding what to do with one that names no
// preset is up to the component.
void AudioReverbZone_set_reverbPreset(MonoObject* self, int value) { Write(self, &AudioReverbZone::SetReverbPreset, value); }

// A property field: stored, every property clamped, the zone sent.
template<class T>
void WriteZone(MonoObject* self, T AudioReverbZone::*field, T value)
{
    // The lookup comes before any store, so a wrapper that does not resolve changes no zone and
    // triggers no Apply.
    if (AudioReverbZone* zone = RequireNativeObject<AudioReverbZone>(self))
    {
        // The raw value sits in the field only until the next call. Script therefore reads back
        // what ClampProperties left, which can differ from what it assigned.
        zone->*field = value;
        // This must run after the store and before Apply, otherwise the zone would be sent with a
        // value outside its limits. A pointer to member does not say which property it refers to,
        // so the whole set is clamped instead of one field with its own range.
        zone->ClampProperties();
        // Apply runs on every write, even when the new value equals the old one, so a script that
        // sets ten properties sends the zone ten times.
        zone->Apply();
    }
}

// The counterpart of WriteZone for reading: it takes a pointer to a data member instead of a
// getter, and returns the field as stored, with no clamping or sending. The fields named below
// must be accessible from this code for their addresses to be taken.
template<class T>
T ReadZone(MonoObject* self, T AudioReverbZone::*field)
{
    AudioReverbZone* zone = RequireNativeObject<AudioReverbZone>(self);
    return zone != nullptr ? zone->*field : T();
}

int AudioReverbZone_get_room(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_Room); }
// WriteZone deduces T from the field and from the value, so the integer properties need int fields
// and the others float fields. Changing a field's type in AudioReverbZone breaks the build here
// until the accessor's parameter, and the managed declaration with it, are changed to match.
void AudioReverbZone_set_room(MonoObject* self, int value) { WriteZone(self, &AudioReverbZone::m_Room, value); }
int AudioReverbZone_get_roomHF(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_RoomHF); }
void AudioReverbZone_set_roomHF(MonoObject* self, int value) { WriteZone(self, &AudioReverbZone::m_RoomHF, value); }
int AudioReverbZone_get_roomLF(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_RoomLF); }
void AudioReverbZone_set_roomLF(MonoObject* self, int value) { WriteZone(self, &AudioReverbZone::m_RoomLF, value); }
float AudioReverbZone_get_decayTime(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_DecayTime); }
void AudioReverbZone_set_decayTime(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_DecayTime, value); }
float AudioReverbZone_get_decayHFRatio(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_DecayHFRatio); }
void AudioReverbZone_set_decayHFRatio(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_DecayHFRatio, value); }
int AudioReverbZone_get_reflections(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_Reflections); }
void AudioReverbZone_set_reflections(MonoObject* self, int value) { WriteZone(self, &AudioReverbZone::m_Reflections, value); }
int AudioReverbZone_get_reverb(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_Reverb); }
void AudioReverbZone_set_reverb(MonoObject* self, int value) { WriteZone(self, &AudioReverbZone::m_Reverb, value); }
float AudioReverbZone_get_HFReference(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_HFReference); }
void AudioReverbZone_set_HFReference(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_HFReference, value); }
float AudioReverbZone_get_LFReference(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_LFReference); }
void AudioReverbZone_set_LFReference(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_LFReference, value); }
float AudioReverbZone_get_roomRolloffFactor(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_RoomRolloffFactor); }
void AudioReverbZone_set_roomRolloffFactor(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_RoomRolloffFactor, value); }
float AudioReverbZone_get_diffusion(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_Diffusion); }
void AudioReverbZone_set_diffusion(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_Diffusion, value); }
float AudioReverbZone_get_density(MonoObject* self) { return ReadZone(self, &AudioReverbZone::m_Density); }
void AudioReverbZone_set_density(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_Density, value); }
// Scripts see the reflections delay in whole numbers, and store it so; the reverb delay is stored as
// given and read in whole numbers.
float AudioReverbZone_get_reflectionsDelay(MonoObject* self) { return float(Truncated<int32_t>(ReadZone(self, &AudioReverbZone::m_ReflectionsDelay))); }
// The fraction is removed before the store, so clamping works on the whole number: 2.7 becomes 2,
// then 2.0, and that is what ClampProperties sees. A value such as 0.9 or -0.9 is stored as 0
// before clamping, and NaN also becomes 0.
void AudioReverbZone_set_reflectionsDelay(MonoObject* self, float value)
{
    // The cast back to float is needed because the field is a float; handing over the int32_t
    // would give WriteZone two conflicting types for T.
    WriteZone(self, &AudioReverbZone::m_ReflectionsDelay, float(Truncated<int32_t>(value)));
}
// Truncation happens only in the returned value and the field keeps its fraction. If clamping
// leaves 2.7 alone, script reads 2 while the zone is sent with 2.7; assigning that 2 back then
// replaces the stored 2.7.
float AudioReverbZone_get_reverbDelay(MonoObject* self) { return float(Truncated<int32_t>(ReadZone(self, &AudioReverbZone::m_ReverbDelay))); }
void AudioReverbZone_set_reverbDelay(MonoObject* self, float value) { WriteZone(self, &AudioReverbZone::m_ReverbDelay, value); }


// --- AudioLowPassFilter

float AudioLowPassFilter_get_cutoffFrequency(MonoObject* self) { return Read(self, &AudioLowPassFilter::GetCutoffFrequency); }
// The value reaches the component as given, with no range check on this side. The same holds for
// the other float setters of the filters below.
void AudioLowPassFilter_set_cutoffFrequency(MonoObject* self, float value) { Write(self, &AudioLowPassFilter::SetCutoffFrequency, value); }
float AudioLowPassFilter_get_lowpassResonaceQ(MonoObject* self) { return Read(self, &AudioLowPassFilter::GetLowpassResonanceQ); }
void AudioLowPassFilter_set_lowpassResonaceQ(MonoObject* self, float value) { Write(self, &AudioLowPassFilter::SetLowpassResonanceQ, value); }

// --- AudioHighPassFilter

float AudioHighPassFilter_get_cutoffFrequency(MonoObject* self) { return Read(self, &AudioHighPassFilter::GetCutoffFrequency); }
void AudioHighPassFilter_set_cutoffFrequency(MonoObject* self, float value) { Write(self, &AudioHighPassFilter::SetCutoffFrequency, value); }
float AudioHighPassFilter_get_highpassResonaceQ(MonoObject* self) { return Read(self, &AudioHighPassFilter::GetHighpassResonanceQ); }
void AudioHighPassFilter_set_highpassResonaceQ(MonoObject* self, float value) { Write(self, &AudioHighPassFilter::SetHighpassResonanceQ, value); }

// --- AudioDistortionFilter

float AudioDistortionFilter_get_distortionLevel(MonoObject* self) { return Read(self, &AudioDistortionFilter::GetDistortionLevel); }
void AudioDistortionFilter_set_distortionLevel(MonoObject* self, float value) { Write(self, &AudioDistortionFilter::SetDistortionLevel, value); }

// --- AudioEchoFilter

// The delay is a whole count of milliseconds: truncated, saturating, on the way in.
float AudioEchoFilter_get_delay(MonoObject* self) { return float(Read(self, &AudioEchoFilter::GetDelay)); }
// The native setter takes uint32_t, so the conversion has to happen before Write. 250.9 is passed
// on as 250, while -1 and NaN are both passed on as 0. Reading converts back to float, which is
// exact up to 16777216; above that, neighbouring counts can read as the same number.
void AudioEchoFilter_set_delay(MonoObject* self, float value) { Write(self, &AudioEchoFilter::SetDelay, Truncated<uint32_t>(value)); }
float AudioEchoFilter_get_decayRatio(MonoObject* self) { return Read(self, &AudioEchoFilter::GetDecayRatio); }
void AudioEchoFilter_set_decayRatio(MonoObject* self, float value) { Write(self, &AudioEchoFilter::SetDecayRatio, value); }
float AudioEchoFilter_get_dryMix(MonoObject* self) { return Read(self, &AudioEchoFilter::GetDryMix); }
void AudioEchoFilter_set_dryMix(MonoObject* self, float value) { Write(self, &AudioEchoFilter::SetDryMix, value); }
float AudioEchoFilter_get_wetMix(MonoObject* self) { return Read(self, &AudioEchoFilter::GetWetMix); }
void AudioEchoFilter_set_wetMix(MonoObject* self, float value) { Write(self, &AudioEchoFilter::SetWetMix, value); }

// --- AudioChorusFilter

float AudioChorusFilter_get_dryMix(MonoObject* self) { return Read(self, &AudioChorusFilter::GetDryMix); }
void AudioChorusFilter_set_dryMix(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetDryMix, value); }
float AudioChorusFilter_get_wetMix1(MonoObject* self) { return Read(self, &AudioChorusFilter::GetWetMix1); }
void AudioChorusFilter_set_wetMix1(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetWetMix1, value); }
float AudioChorusFilter_get_wetMix2(MonoObject* self) { return Read(self, &AudioChorusFilter::GetWetMix2); }
void AudioChorusFilter_set_wetMix2(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetWetMix2, value); }
float AudioChorusFilter_get_wetMix3(MonoObject* self) { return Read(self, &AudioChorusFilter::GetWetMix3); }
void AudioChorusFilter_set_wetMix3(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetWetMix3, value); }
float AudioChorusFilter_get_delay(MonoObject* self) { return Read(self, &AudioChorusFilter::GetDelay); }
// Unlike the echo delay, this one is a float all the way through, so a fractional value such as
// 12.5 reaches the component intact.
void AudioChorusFilter_set_delay(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetDelay, value); }
float AudioChorusFilter_get_rate(MonoObject* self) { return Read(self, &AudioChorusFilter::GetRate); }
void AudioChorusFilter_set_rate(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetRate, value); }
float AudioChorusFilter_get_depth(MonoObject* self) { return Read(self, &AudioChorusFilter::GetDepth); }
void AudioChorusFilter_set_depth(MonoObject* self, float value) { Write(self, &AudioChorusFilter::SetDepth, value); }
// Feedback has no storage: it reads 0 and takes nothing.
float AudioChorusFilter_get_feedback(MonoObject* self)
{
    // Called only for its check: the returned pointer is not needed, but without the call a
    // wrapper with no component behind it would quietly read 0 instead of raising the exception
    // the other members raise.
    RequireNativeObject<AudioChorusFilter>(self);
    return 0.0f;
}
// The float parameter is unnamed because it is ignored, but it must stay in the signature, since
// the managed setter still passes it.
void AudioChorusFilter_set_feedback(MonoObject* self, float) { RequireNativeObject<AudioChorusFilter>(self); }

// --- AudioReverbFilter

template<AudioReverbFilter::Property property>
float ReverbFilterGet(MonoObject* self)
{
    // Read cannot be used here because GetProperty takes an argument. The property is a template
    // parameter instead of a function parameter, so each property yields its own function with the
    // plain signature a managed getter calls, and that function's address can go in the table.
    AudioReverbFilter* filter = RequireNativeObject<AudioReverbFilter>(self);
    return filter != nullptr ? filter->GetProperty(property) : 0.0f;
}

// All properties set this way are floats, including room and roomHF, which are ints on the reverb
// zone. The two classes therefore need different managed signatures for properties of the same
// name.
template<AudioReverbFilter::Property property>
void ReverbFilterSet(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = RequireNativeObject<AudioReverbFilter>(self))
        filter->SetProperty(property, value);
}

// The preset is an int with its own getter and setter on the component, so it goes through Read
// and Write instead of the float property templates.
int AudioReverbFilter_get_reverbPreset(MonoObject* self) { return Read(self, &AudioReverbFilter::GetReverbPreset); }
void AudioReverbFilter_set_reverbPreset(MonoObject* self, int value) { Write(self, &AudioReverbFilter::SetReverbPreset, value); }

// Each string is the name the runtime uses to find the function, so it must match the managed
// declaration character for character, including case and spelling: HFReference on the zone,
// hfReference and lFReference on the reverb filter. The functions have internal linkage, so a new
// accessor stays unreachable from script until it is listed here. Keep the template instances to
// one argument: a comma between angle brackets would split the macro's argument in two.
const InternalCallEntry kAudioFilterCallEntries[] = {
    {"VezerEngine.AudioReverbZone::get_minDistance", VEZER_ICALL(AudioReverbZone_get_minDistance)},
    {"VezerEngine.AudioReverbZone::set_minDistance", VEZER_ICALL(AudioReverbZone_set_minDistance)},
    {"VezerEngine.AudioReverbZone::get_maxDistance", VEZER_ICALL(AudioReverbZone_get_maxDistance)},
    {"VezerEngine.AudioReverbZone::set_maxDistance", VEZER_ICALL(AudioReverbZone_set_maxDistance)},
    {"VezerEngine.AudioReverbZone::get_reverbPreset", VEZER_ICALL(AudioReverbZone_get_reverbPreset)},
    {"VezerEngine.AudioReverbZone::set_reverbPreset", VEZER_ICALL(AudioReverbZone_set_reverbPreset)},
    {"VezerEngine.AudioReverbZone::get_room", VEZER_ICALL(AudioReverbZone_get_room)},
    {"VezerEngine.AudioReverbZone::set_room", VEZER_ICALL(AudioReverbZone_set_room)},
    {"VezerEngine.AudioReverbZone::get_roomHF", VEZER_ICALL(AudioReverbZone_get_roomHF)},
    {"VezerEngine.AudioReverbZone::set_roomHF", VEZER_ICALL(AudioReverbZone_set_roomHF)},
    {"VezerEngine.AudioReverbZone::get_roomLF", VEZER_ICALL(AudioReverbZone_get_roomLF)},
    {"VezerEngine.AudioReverbZone::set_roomLF", VEZER_ICALL(AudioReverbZone_set_roomLF)},
    {"VezerEngine.AudioReverbZone::get_decayTime", VEZER_ICALL(AudioReverbZone_get_decayTime)},
    {"VezerEngine.AudioReverbZone::set_decayTime", VEZER_ICALL(AudioReverbZone_set_decayTime)},
    {"VezerEngine.AudioReverbZone::get_decayHFRatio", VEZER_ICALL(AudioReverbZone_get_decayHFRatio)},
    {"VezerEngine.AudioReverbZone::set_decayHFRatio", VEZER_ICALL(AudioReverbZone_set_decayHFRatio)},
    {"VezerEngine.AudioReverbZone::get_reflections", VEZER_ICALL(AudioReverbZone_get_reflections)},
    {"VezerEngine.AudioReverbZone::set_reflections", VEZER_ICALL(AudioReverbZone_set_reflections)},
    {"VezerEngine.AudioReverbZone::get_reflectionsDelay", VEZER_ICALL(AudioReverbZone_get_reflectionsDelay)},
    {"VezerEngine.AudioReverbZone::set_reflectionsDelay", VEZER_ICALL(AudioReverbZone_set_reflectionsDelay)},
    {"VezerEngine.AudioReverbZone::get_reverb", VEZER_ICALL(AudioReverbZone_get_reverb)},
    {"VezerEngine.AudioReverbZone::set_reverb", VEZER_ICALL(AudioReverbZone_set_reverb)},
    {"VezerEngine.AudioReverbZone::get_reverbDelay", VEZER_ICALL(AudioReverbZone_get_reverbDelay)},
    {"VezerEngine.AudioReverbZone::set_reverbDelay", VEZER_ICALL(AudioReverbZone_set_reverbDelay)},
    {"VezerEngine.AudioReverbZone::get_HFReference", VEZER_ICALL(AudioReverbZone_get_HFReference)},
    {"VezerEngine.AudioReverbZone::set_HFReference", VEZER_ICALL(AudioReverbZone_set_HFReference)},
    {"VezerEngine.AudioReverbZone::get_LFReference", VEZER_ICALL(AudioReverbZone_get_LFReference)},
    {"VezerEngine.AudioReverbZone::set_LFReference", VEZER_ICALL(AudioReverbZone_set_LFReference)},
    {"VezerEngine.AudioReverbZone::get_roomRolloffFactor", VEZER_ICALL(AudioReverbZone_get_roomRolloffFactor)},
    {"VezerEngine.AudioReverbZone::set_roomRolloffFactor", VEZER_ICALL(AudioReverbZone_set_roomRolloffFactor)},
    {"VezerEngine.AudioReverbZone::get_diffusion", VEZER_ICALL(AudioReverbZone_get_diffusion)},
    {"VezerEngine.AudioReverbZone::set_diffusion", VEZER_ICALL(AudioReverbZone_set_diffusion)},
    {"VezerEngine.AudioReverbZone::get_density", VEZER_ICALL(AudioReverbZone_get_density)},
    {"VezerEngine.AudioReverbZone::set_density", VEZER_ICALL(AudioReverbZone_set_density)},
    {"VezerEngine.AudioLowPassFilter::get_cutoffFrequency", VEZER_ICALL(AudioLowPassFilter_get_cutoffFrequency)},
    {"VezerEngine.AudioLowPassFilter::set_cutoffFrequency", VEZER_ICALL(AudioLowPassFilter_set_cutoffFrequency)},
    {"VezerEngine.AudioLowPassFilter::get_lowpassResonaceQ", VEZER_ICALL(AudioLowPassFilter_get_lowpassResonaceQ)},
    {"VezerEngine.AudioLowPassFilter::set_lowpassResonaceQ", VEZER_ICALL(AudioLowPassFilter_set_lowpassResonaceQ)},
    {"VezerEngine.AudioHighPassFilter::get_cutoffFrequency", VEZER_ICALL(AudioHighPassFilter_get_cutoffFrequency)},
    {"VezerEngine.AudioHighPassFilter::set_cutoffFrequency", VEZER_ICALL(AudioHighPassFilter_set_cutoffFrequency)},
    {"VezerEngine.AudioHighPassFilter::get_highpassResonaceQ", VEZER_ICALL(AudioHighPassFilter_get_highpassResonaceQ)},
    {"VezerEngine.AudioHighPassFilter::set_highpassResonaceQ", VEZER_ICALL(AudioHighPassFilter_set_highpassResonaceQ)},
    {"VezerEngine.AudioDistortionFilter::get_distortionLevel", VEZER_ICALL(AudioDistortionFilter_get_distortionLevel)},
    {"VezerEngine.AudioDistortionFilter::set_distortionLevel", VEZER_ICALL(AudioDistortionFilter_set_distortionLevel)},
    {"VezerEngine.AudioEchoFilter::get_delay", VEZER_ICALL(AudioEchoFilter_get_delay)},
    {"VezerEngine.AudioEchoFilter::set_delay", VEZER_ICALL(AudioEchoFilter_set_delay)},
    {"VezerEngine.AudioEchoFilter::get_decayRatio", VEZER_ICALL(AudioEchoFilter_get_decayRatio)},
    {"VezerEngine.AudioEchoFilter::set_decayRatio", VEZER_ICALL(AudioEchoFilter_set_decayRatio)},
    {"VezerEngine.AudioEchoFilter::get_dryMix", VEZER_ICALL(AudioEchoFilter_get_dryMix)},
    {"VezerEngine.AudioEchoFilter::set_dryMix", VEZER_ICALL(AudioEchoFilter_set_dryMix)},
    {"VezerEngine.AudioEchoFilter::get_wetMix", VEZER_ICALL(AudioEchoFilter_get_wetMix)},
    {"VezerEngine.AudioEchoFilter::set_wetMix", VEZER_ICALL(AudioEchoFilter_set_wetMix)},
    {"VezerEngine.AudioChorusFilter::get_dryMix", VEZER_ICALL(AudioChorusFilter_get_dryMix)},
    {"VezerEngine.AudioChorusFilter::set_dryMix", VEZER_ICALL(AudioChorusFilter_set_dryMix)},
    {"VezerEngine.AudioChorusFilter::get_wetMix1", VEZER_ICALL(AudioChorusFilter_get_wetMix1)},
    {"VezerEngine.AudioChorusFilter::set_wetMix1", VEZER_ICALL(AudioChorusFilter_set_wetMix1)},
    {"VezerEngine.AudioChorusFilter::get_wetMix2", VEZER_ICALL(AudioChorusFilter_get_wetMix2)},
    {"VezerEngine.AudioChorusFilter::set_wetMix2", VEZER_ICALL(AudioChorusFilter_set_wetMix2)},
    {"VezerEngine.AudioChorusFilter::get_wetMix3", VEZER_ICALL(AudioChorusFilter_get_wetMix3)},
    {"VezerEngine.AudioChorusFilter::set_wetMix3", VEZER_ICALL(AudioChorusFilter_set_wetMix3)},
    {"VezerEngine.AudioChorusFilter::get_delay", VEZER_ICALL(AudioChorusFilter_get_delay)},
    {"VezerEngine.AudioChorusFilter::set_delay", VEZER_ICALL(AudioChorusFilter_set_delay)},
    {"VezerEngine.AudioChorusFilter::get_rate", VEZER_ICALL(AudioChorusFilter_get_rate)},
    {"VezerEngine.AudioChorusFilter::set_rate", VEZER_ICALL(AudioChorusFilter_set_rate)},
    {"VezerEngine.AudioChorusFilter::get_depth", VEZER_ICALL(AudioChorusFilter_get_depth)},
    {"VezerEngine.AudioChorusFilter::set_depth", VEZER_ICALL(AudioChorusFilter_set_depth)},
    {"VezerEngine.AudioChorusFilter::get_feedback", VEZER_ICALL(AudioChorusFilter_get_feedback)},
    {"VezerEngine.AudioChorusFilter::set_feedback", VEZER_ICALL(AudioChorusFilter_set_feedback)},
    {"VezerEngine.AudioReverbFilter::get_dryLevel", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kDryLevel>)},
    {"VezerEngine.AudioReverbFilter::set_dryLevel", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kDryLevel>)},
    {"VezerEngine.AudioReverbFilter::get_room", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kRoom>)},
    {"VezerEngine.AudioReverbFilter::set_room", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kRoom>)},
    {"VezerEngine.AudioReverbFilter::get_roomHF", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kRoomHF>)},
    {"VezerEngine.AudioReverbFilter::set_roomHF", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kRoomHF>)},
    {"VezerEngine.AudioReverbFilter::get_roomRolloff", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kRoomRolloff>)},
    {"VezerEngine.AudioReverbFilter::set_roomRolloff", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kRoomRolloff>)},
    {"VezerEngine.AudioReverbFilter::get_decayTime", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kDecayTime>)},
    {"VezerEngine.AudioReverbFilter::set_decayTime", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kDecayTime>)},
    {"VezerEngine.AudioReverbFilter::get_decayHFRatio", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kDecayHFRatio>)},
    {"VezerEngine.AudioReverbFilter::set_decayHFRatio", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kDecayHFRatio>)},
    {"VezerEngine.AudioReverbFilter::get_reflectionsLevel", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kReflectionsLevel>)},
    {"VezerEngine.AudioReverbFilter::set_reflectionsLevel", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kReflectionsLevel>)},
    {"VezerEngine.AudioReverbFilter::get_reflectionsDelay", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kReflectionsDelay>)},
    {"VezerEngine.AudioReverbFilter::set_reflectionsDelay", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kReflectionsDelay>)},
    {"VezerEngine.AudioReverbFilter::get_reverbLevel", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kReverbLevel>)},
    {"VezerEngine.AudioReverbFilter::set_reverbLevel", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kReverbLevel>)},
    {"VezerEngine.AudioReverbFilter::get_reverbDelay", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kReverbDelay>)},
    {"VezerEngine.AudioReverbFilter::set_reverbDelay", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kReverbDelay>)},
    {"VezerEngine.AudioReverbFilter::get_diffusion", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kDiffusion>)},
    {"VezerEngine.AudioReverbFilter::set_diffusion", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kDiffusion>)},
    {"VezerEngine.AudioReverbFilter::get_density", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kDensity>)},
    {"VezerEngine.AudioReverbFilter::set_density", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kDensity>)},
    {"VezerEngine.AudioReverbFilter::get_hfReference", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kHFReference>)},
    {"VezerEngine.AudioReverbFilter::set_hfReference", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kHFReference>)},
    {"VezerEngine.AudioReverbFilter::get_roomLF", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kRoomLF>)},
    {"VezerEngine.AudioReverbFilter::set_roomLF", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kRoomLF>)},
    {"VezerEngine.AudioReverbFilter::get_lFReference", VEZER_ICALL(ReverbFilterGet<AudioReverbFilter::kLFReference>)},
    {"VezerEngine.AudioReverbFilter::set_lFReference", VEZER_ICALL(ReverbFilterSet<AudioReverbFilter::kLFReference>)},
    {"VezerEngine.AudioReverbFilter::get_reverbPreset", VEZER_ICALL(AudioReverbFilter_get_reverbPreset)},
    {"VezerEngine.AudioReverbFilter::set_reverbPreset", VEZER_ICALL(AudioReverbFilter_set_reverbPreset)},
};
} // namespace

// The one name defined outside the unnamed namespace, and so the way the rest of the engine gets
// at these entries. A const object at namespace scope has internal linkage by default, so it needs
// an extern declaration visible here for other source files to link to it.
const InternalCallTable kAudioFilterInternalCalls = kAudioFilterCallEntries;
