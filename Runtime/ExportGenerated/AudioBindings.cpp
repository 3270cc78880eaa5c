// The native side of the audio scripting API: VezerEngine.AudioSettings, AudioClip,
// AudioListener, Microphone and AudioSource. Instance members raise NullReferenceException for a
// wrapper that no longer resolves; the static ones act on the audio manager.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ExportGenerated/AudioScriptReaders.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The instance ID names the object a message concerns; callers without one pass 0.
void Log(const std::string& message, int mode, int instanceID) { LogString(message.c_str(), 0, "", 0, mode, instanceID); }

// The manager can be missing, so the bindings that call it test for null first and answer with a
// default or do nothing.
AudioManager* Manager() { return GetAudioManagerPtr(); }

// --- AudioSettings

int AudioSettings_get_driverCaps() { return Manager() != nullptr ? Manager()->GetDriverCaps() : 0; }
// Without a manager the answer is 2, not 0 as in the neighbouring getters.
int AudioSettings_get_speakerMode() { return Manager() != nullptr ? Manager()->GetSpeakerMode() : 2; }
void AudioSettings_set_speakerMode(int mode)
{
    // Without a manager the mode is dropped and not kept for later.
    if (Manager() != nullptr)
        Manager()->SetSpeakerMode(mode);
}
double AudioSettings_get_dspTime() { return Manager() != nullptr ? Manager()->GetDSPTime() : 0.0; }
// The 0 given without a manager also matters to the rate setter, which compares against this
// value.
int AudioSettings_get_outputSampleRate() { return Manager() != nullptr ? Manager()->GetOutputRate() : 0; }

// Closes the system, lets the kit refuse or take the change, and opens it again either way.
template<class Change>
void ReopenWith(Change change)
{
    AudioManager* manager = Manager();
    // With no manager or no system object there is nothing to reopen, and the change is dropped
    // without a message.
    if (manager == nullptr || manager->GetSystemObject() == nullptr)
        return;
    // The order matters: the change must run on the closed system, and the restart comes last
    // without a condition, so a refused setting does not leave the sound shut down. The system
    // object is asked for again after the shutdown, not kept from before it.
    manager->ShutdownSoundSystem();
    change(*manager->GetSystemObject());
    manager->RestartSoundSystem();
}

void AudioSettings_set_outputSampleRate(int rate)
{
    // A reopening closes the whole sound system, so asking for the rate already in use does
    // nothing. Without a manager the current rate reads 0: a request for 0 ends here, and one for
    // 48000 ends in ReopenWith, which finds no manager.
    if (rate == AudioSettings_get_outputSampleRate())
        return;
    ReopenWith([&](SoundKit::System& system) {
        // The rate is the one value taken from the script; the sample format and the other
        // arguments are fixed. A refusal is logged with the rate, as in "12345Hz is an invalid
        // output samplerate for this platform", and ReopenWith still restarts the system.
        if (system.setSoftwareFormat(rate, SoundKit::kFormatPCM16, 0, 8, 1) != SoundKit::kOK)
            Log(std::to_string(rate) + "Hz is an invalid output samplerate for this platform", kLogError, 0);
    });
}

void AudioSettings_SetDSPBufferSize(int bufferLength, int numBuffers)
{
    // The length is brought into 64 to 4096 before the system is closed: 16 becomes 64, 10000
    // becomes 4096 and 1024 stays. The error text below shows the clamped length, not the one the
    // script gave. The number of buffers goes to the kit as given.
    bufferLength = std::clamp(bufferLength, 64, 4096);
    ReopenWith([&](SoundKit::System& system) {
        // A refusal is logged and leaves the manager's own buffer size alone. When the kit takes
        // the size, the manager's value is set to 0, and this happens before ReopenWith restarts
        // the system.
        if (system.setDSPBufferSize(unsigned(bufferLength), numBuffers) != SoundKit::kOK)
            Log("DSP ringbuffer of " + std::to_string(bufferLength) + " samples (x " + std::to_string(numBuffers) +
                    ") is invalid for this platform",
                kLogError, 0);
        else if (Manager() != nullptr)
            Manager()->SetDSPBufferSize(0);
    });
}

void AudioSettings_GetDSPBufferSize(int* bufferLength, int* numBuffers)
{
    *bufferLength = 0;
    *numBuffers = 0;
    // Both outputs are zeroed before this, so a script reads 0 and 0 when there is no manager or
    // no system, and not whatever its variables held.
    AudioManager* manager = Manager();
    if (manager == nullptr || manager->GetSystemObject() == nullptr)
        return;
    // The kit writes an unsigned length, so it goes through a local and is converted at the end,
    // while the buffer count is written straight to the caller. After an error the length is still
    // copied out: it is 0 if the kit left the local untouched.
    unsigned int length = 0;
    const SoundKit::Result result = manager->GetSystemObject()->getDSPBufferSize(&length, numBuffers);
    if (result != SoundKit::kOK)
        Log(SoundKit::ResultText(result), kLogError, 0);
    *bufferLength = int(length);
}

// --- AudioClip

AudioClip* RequireClip(MonoObject* self) { return RequireNativeObject<AudioClip>(self); }

// Control comes back after RequireClip raises, so the null test is needed and the 0 is a filler.
// The clip getters below follow the same pattern.
float AudioClip_get_length(MonoObject* self)
{
    AudioClip* clip = RequireClip(self);
    return clip != nullptr ? clip->GetLength() : 0.0f;
}
int AudioClip_get_samples(MonoObject* self)
{
    AudioClip* clip = RequireClip(self);
    // The count is converted to int because that is the type the managed property returns.
    return clip != nullptr ? int(clip->GetSamples()) : 0;
}
int AudioClip_get_channels(MonoObject* self)
{
    AudioClip* clip = RequireClip(self);
    return clip != nullptr ? clip->GetChannels() : 0;
}
int AudioClip_get_frequency(MonoObject* self)
{
    AudioClip* clip = RequireClip(self);
    return clip != nullptr ? clip->GetFrequency() : 0;
}
ManagedBoolean AudioClip_get_isReadyToPlay(MonoObject* self)
{
    AudioClip* clip = RequireClip(self);
    return clip != nullptr && clip->GetIsReadyToPlay();
}

// The frames an array holds for the clip (length / channels); 0 channels is refused.
bool FramesOf(AudioClip& clip, MonoArray* data, int& frames)
{
    // The two refusals differ for the script: a null array raises an exception, while a clip
    // without channels logs an error against the clip and the call simply does nothing. Both
    // return false and leave frames as the caller set it.
    if (data == nullptr)
    {
        RaiseNullReferenceException("The sample array is null");
        return false;
    }
    // This test has to stand before the division below, which would otherwise divide by zero.
    if (clip.GetChannels() < 1)
    {
        Log(std::string("The audio clip '") + clip.GetName() + "' has no channels", kLogError, clip.GetInstanceID());
        return false;
    }
    // The division keeps whole frames: 1000 floats for 2 channels are 500 frames, and 7 floats for
    // 2 channels are 3 frames with the last float left out.
    frames = int(unsigned(ManagedArrayLength(data)) / unsigned(clip.GetChannels()));
    return true;
}

void AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip* clip = RequireClip(self);
    int frames = 0;
    // The clip is tested first because FramesOf takes a reference; the short circuit keeps a null
    // clip from being dereferenced.
    if (clip == nullptr || !FramesOf(*clip, data, frames))
        return;
    // The clip writes straight into the managed array's storage. The length is passed in frames,
    // not floats, so the clip writes frames times channels values, which FramesOf has made sure
    // will fit.
    clip->GetData(ManagedArrayElement<float>(data, 0), frames, offsetSamples);
}

void AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip* clip = RequireClip(self);
    int frames = 0;
    if (clip == nullptr || !FramesOf(*clip, data, frames))
        return;
    // The count is in frames as in AudioClip_GetData, so a stereo clip given 1000 floats takes 500
    // frames from the array.
    clip->SetData(ManagedArrayElement<float>(data, 0), frames, offsetSamples);
}

// Makes the native clip and its wrapper with no name, length or format; AudioClip_Init_Internal
// fills those in afterwards on the same managed object.
MonoObject* AudioClip_Construct_Internal()
{
    // The cast is unchecked, so it holds only while the class ID asked for is the one of
    // AudioClip.
    auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
    return ObjectToManagedWrapper(clip);
}

void AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels, int frequency, ManagedBoolean is3D,
                             ManagedBoolean stream)
{
    AudioClip* clip = RequireClip(self);
    if (clip == nullptr)
        return;
    // The channel count is narrowed to 16 bits and the managed booleans become real ones. The
    // reader is built from the managed object and not from the native clip, since it serves the
    // script's side of the clip.
    clip->InitScriptClip(ManagedStringToStdString(name), lengthSamples, int16_t(channels), frequency, is3D != 0, stream != 0,
                         MakeClipPCMReader(self));
}

// --- AudioListener

float AudioListener_get_volume() { return Manager() != nullptr ? Manager()->GetListenerVolume() : 0.0f; }
void AudioListener_set_volume(float volume)
{
    // Volume is a setting of the manager and not of one listener, so the call has no receiver and
    // is dropped when there is no manager.
    if (Manager() != nullptr)
        Manager()->SetListenerVolume(volume);
}
// Without a manager the sound counts as not paused.
ManagedBoolean AudioListener_get_pause() { return Manager() != nullptr && Manager()->IsAudioPaused(); }
// The setter goes through the free function SetAudioPaused, whereas the getter asks the manager,
// so no null test appears here.
void AudioListener_set_pause(ManagedBoolean paused) { SetAudioPaused(paused != 0); }
int AudioListener_get_velocityUpdateMode(MonoObject* self)
{
    // Unlike volume and pause, the velocity update mode belongs to one listener, so the receiver
    // is resolved and a dead one raises.
    AudioListener* listener = RequireNativeObject<AudioListener>(self);
    return listener != nullptr ? listener->GetVelocityUpdateMode() : 0;
}
void AudioListener_set_velocityUpdateMode(MonoObject* self, int mode)
{
    if (AudioListener* listener = RequireNativeObject<AudioListener>(self))
        listener->SetVelocityUpdateMode(mode);
}

SoundKit::ChannelGroup* MasterGroup()
{
    // The pointer starts as null, so a missing manager, a missing system and a kit call that fills
    // in nothing all look the same to the callers, which need a single test.
    SoundKit::ChannelGroup* master = nullptr;
    if (Manager() != nullptr && Manager()->GetSystem() != nullptr)
        Manager()->GetSystem()->getMasterChannelGroup(&master);
    return master;
}

int AudioListener_GetOutputDataHelper(MonoArray* samples, int channel)
{
    SoundKit::ChannelGroup* master = MasterGroup();
    const int count = ManagedArrayLengthOrZero(samples);
    // A null array counts as length 0, so it is answered like an empty one, with the kit's
    // uninitialized code and no exception. The same code stands for a missing master group.
    if (master == nullptr || count == 0)
        return SoundKit::kErrUninitialized;
    // The kit fills the managed array in place, and its result code goes back to the script as a
    // plain number.
    return master->getWaveData(ManagedArrayElement<float>(samples, 0), count, channel);
}

int AudioListener_GetSpectrumDataHelper(MonoArray* samples, int channel, int window)
{
    SoundKit::ChannelGroup* master = MasterGroup();
    const int count = ManagedArrayLengthOrZero(samples);
    // The guards are those of AudioListener_GetOutputDataHelper. The test for an empty array also
    // protects the line below, which takes the address of element 0.
    if (master == nullptr || count == 0)
        return SoundKit::kErrUninitialized;
    // The array's length decides how many spectrum values are asked for; the window is passed on
    // as the number the script gave.
    return master->getSpectrum(ManagedArrayElement<float>(samples, 0), count, channel, window);
}

// --- Microphone

int Device(MonoString* name) { return Manager() != nullptr ? Manager()->FindMicrophoneDevice(ManagedStringToStdString(name)) : 0; }

MonoObject* Microphone_Start(MonoString* deviceName, ManagedBoolean loop, int lengthSec, int frequency)
{
    if (Manager() == nullptr)
        return nullptr;
    // Device turns the name into the manager's device number. StartMicrophone answers with an
    // instance ID, where 0 means that no recording started, so the object is looked up by its ID
    // before it is wrapped and 0 gives the script null.
    const int id = Manager()->StartMicrophone(Device(deviceName), loop != 0, lengthSec, frequency);
    return id != 0 ? ObjectToManagedWrapper(FindObjectByInstanceID(id)) : nullptr;
}
void Microphone_End(MonoString* deviceName)
{
    // No handle is kept from Microphone_Start: the name is looked up again here and in the other
    // calls, so a script has to pass the same name to reach the same device.
    if (Manager() != nullptr)
        Manager()->EndMicrophone(Device(deviceName));
}
MonoArray* Microphone_get_devices()
{
    // Without a manager an empty list goes through the same conversion, so there is no separate
    // null result here.
    return StringVectorToManagedArray(Manager() != nullptr ? Manager()->GetMicrophoneDevices() : std::vector<std::string>());
}
ManagedBoolean Microphone_IsRecording(MonoString* deviceName)
{
    // The manager is tested before Device runs, because Device answers 0 without one and that
    // could be taken for a device number.
    return Manager() != nullptr && Manager()->IsMicrophoneRecording(Device(deviceName));
}
int Microphone_GetPosition(MonoString* deviceName)
{
    // A position of 0 is also the answer when there is no manager, so it does not prove that
    // recording has begun.
    return Manager() != nullptr ? int(Manager()->GetMicrophonePosition(Device(deviceName))) : 0;
}
void Microphone_GetDeviceCaps(MonoString* deviceName, int* minFreq, int* maxFreq)
{
    *minFreq = *maxFreq = 0;
    // The two frequencies are zeroed before this test, so the script reads 0 and 0 when there is
    // no manager.
    if (Manager() != nullptr)
        Manager()->GetMicrophoneDeviceCaps(Device(deviceName), minFreq, maxFreq);
}

// --- AudioSource

AudioSource* RequireSource(MonoObject* self) { return RequireNativeObject<AudioSource>(self); }

// Shared body of the plain source getters: it calls the const member given by pointer. After a
// raise it returns T(), which is 0, 0.0f or false according to the member's return type.
template<class T>
T Read(MonoObject* self, T (AudioSource::*get)() const)
{
    AudioSource* source = RequireSource(self);
    return source != nullptr ? (source->*get)() : T();
}

// T is deduced from the setter and from the value, and the two must agree or the call does not
// compile. That is why callers convert first, with value != 0 for a bool setter and
// unsigned(value) for the time in samples.
template<class T>
void Write(MonoObject* self, void (AudioSource::*set)(T), T value)
{
    if (AudioSource* source = RequireSource(self))
        (source->*set)(value);
}

float AudioSource_get_volume(MonoObject* self) { return Read(self, &AudioSource::GetVolume); }
void AudioSource_set_volume(MonoObject* self, float value) { Write(self, &AudioSource::SetVolume, value); }
float AudioSource_get_pitch(MonoObject* self) { return Read(self, &AudioSource::GetPitch); }
void AudioSource_set_pitch(MonoObject* self, float value)
{
    // The source is resolved here just to give the log messages an object, so a dead wrapper does
    // not raise at this point. The raise is left to Write at the end; an infinite pitch on a dead
    // wrapper is therefore logged with context 0 and raises nothing.
    AudioSource* source = ManagedWrapperToTyped<AudioSource>(self);
    const int context = source != nullptr ? source->GetInstanceID() : 0;
    // Infinity and NaN stop here and the source keeps its earlier pitch. The two need separate
    // tests because isinf is false for NaN.
    if (std::isinf(value))
    {
        Log("Attempt to set pitch to infinite value from script ignored!", kLogScriptingWarning, context);
        return;
    }
    if (std::isnan(value))
    {
        Log("Attempt to set pitch to NaN value from script ignored!", kLogScriptingWarning, context);
        return;
    }
    // Finite values, 0 and negative ones included, reach the source unchanged.
    Write(self, &AudioSource::SetPitch, value);
}
float AudioSource_get_time(MonoObject* self) { return Read(self, &AudioSource::GetTime); }
void AudioSource_set_time(MonoObject* self, float value) { Write(self, &AudioSource::SetTime, value); }
int AudioSource_get_timeSamples(MonoObject* self) { return int(Read(self, &AudioSource::GetTimeSamples)); }
// The conversion matches the setter's unsigned parameter. It wraps for negative input, so -1
// arrives as 4294967295.
void AudioSource_set_timeSamples(MonoObject* self, int value) { Write(self, &AudioSource::SetTimeSamples, unsigned(value)); }

MonoObject* AudioSource_get_clip(MonoObject* self)
{
    AudioSource* source = RequireSource(self);
    return source != nullptr ? ObjectToManagedWrapper(source->GetClip()) : nullptr;
}
void AudioSource_set_clip(MonoObject* self, MonoObject* clip)
{
    // A dead source raises, but the clip is resolved without raising, so a null or dead clip
    // wrapper reaches SetClip as null.
    if (AudioSource* source = RequireSource(self))
        source->SetClip(ManagedWrapperToTyped<AudioClip>(clip));
}

void AudioSource_Play(MonoObject* self, uint64_t delay)
{
    AudioSource* source = RequireSource(self);
    if (source == nullptr)
        return;
    // The warning does not cancel the delay, which is still applied below.
    if (delay != 0)
        Log("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!", kLogScriptingWarning,
            source->GetInstanceID());
    // AudioSource::Play takes one number whose sign tells its meaning: a delay goes in as negative
    // seconds, a scheduled time as a positive value. The delay here counts samples at a fixed
    // 44100 per second, whatever the clip's or the output's rate, so 22050 becomes -0.5. A delay
    // of 0 becomes -0.0, which compares equal to 0.
    source->Play(-(double(delay) / 44100.0));
}
void AudioSource_PlayDelayed(MonoObject* self, float delay)
{
    // The delay is in seconds and is negated for Play, so 1.5 becomes -1.5. A negative delay would
    // turn positive and be read as a scheduled time, so it is replaced by 0.
    if (AudioSource* source = RequireSource(self))
        source->Play(delay < 0.0f ? 0.0 : -double(delay));
}
void AudioSource_PlayScheduled(MonoObject* self, double time)
{
    // The time stays positive, which is how Play tells it from a delay. A negative time would be
    // read as a delay, so -2.0 is passed as 0.0.
    if (AudioSource* source = RequireSource(self))
        source->Play(time < 0.0 ? 0.0 : time);
}
void AudioSource_SetScheduledStartTime(MonoObject* self, double time)
{
    // The time goes on unchanged, with no cut at 0 as in AudioSource_PlayScheduled, because this
    // setter's argument has no second meaning tied to its sign here.
    if (AudioSource* source = RequireSource(self))
        source->SetScheduledStartTime(time);
}
void AudioSource_SetScheduledEndTime(MonoObject* self, double time)
{
    if (AudioSource* source = RequireSource(self))
        source->SetScheduledEndTime(time);
}
void AudioSource_Stop(MonoObject* self)
{
    if (AudioSource* source = RequireSource(self))
        source->Stop(true);
}
// The INTERNAL_CALL_ prefix is part of the name registered in the table below, so it has to stay
// in step with the managed declaration.
void AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    if (AudioSource* source = RequireSource(self))
        source->Pause();
}
ManagedBoolean AudioSource_get_isPlaying(MonoObject* self) { return Read(self, &AudioSource::IsPlaying); }
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    AudioSource* source = RequireSource(self);
    AudioClip* audio = ManagedWrapperToTyped<AudioClip>(clip);
    // A dead source has raised by now, while a null or dead clip is passed over without an
    // exception or a log entry. The test is needed because PlayOneShot takes the clip by
    // reference.
    if (source != nullptr && audio != nullptr)
        source->PlayOneShot(*audio, volumeScale);
}

ManagedBoolean AudioSource_get_loop(MonoObject* self) { return Read(self, &AudioSource::GetLoop); }
// Comparing with 0 makes any non-zero managed value true and gives Write the bool that the
// setter's type calls for. The other boolean setters below do the same.
void AudioSource_set_loop(MonoObject* self, ManagedBoolean value) { Write(self, &AudioSource::SetLoop, value != 0); }
ManagedBoolean AudioSource_get_ignoreListenerVolume(MonoObject* self) { return Read(self, &AudioSource::GetIgnoreListenerVolume); }
void AudioSource_set_ignoreListenerVolume(MonoObject* self, ManagedBoolean value)
{
    Write(self, &AudioSource::SetIgnoreListenerVolume, value != 0);
}
ManagedBoolean AudioSource_get_playOnAwake(MonoObject* self) { return Read(self, &AudioSource::GetPlayOnAwake); }
void AudioSource_set_playOnAwake(MonoObject* self, ManagedBoolean value) { Write(self, &AudioSource::SetPlayOnAwake, value != 0); }
ManagedBoolean AudioSource_get_ignoreListenerPause(MonoObject* self) { return Read(self, &AudioSource::GetIgnoreListenerPause); }
void AudioSource_set_ignoreListenerPause(MonoObject* self, ManagedBoolean value)
{
    Write(self, &AudioSource::SetIgnoreListenerPause, value != 0);
}
// The mode crosses as a plain number in both directions, so the managed enumeration has to use the
// numbers the source works with.
int AudioSource_get_velocityUpdateMode(MonoObject* self) { return Read(self, &AudioSource::GetVelocityUpdateMode); }
void AudioSource_set_velocityUpdateMode(MonoObject* self, int value) { Write(self, &AudioSource::SetVelocityUpdateMode, value); }
float AudioSource_get_panLevel(MonoObject* self) { return Read(self, &AudioSource::GetPanLevel); }
void AudioSource_set_panLevel(MonoObject* self, float value) { Write(self, &AudioSource::SetPanLevel, value); }
ManagedBoolean AudioSource_get_bypassEffects(MonoObject* self) { return Read(self, &AudioSource::GetBypassEffects); }
void AudioSource_set_bypassEffects(MonoObject* self, ManagedBoolean value) { Write(self, &AudioSource::SetBypassEffects, value != 0); }
ManagedBoolean AudioSource_get_bypassListenerEffects(MonoObject* self) { return Read(self, &AudioSource::GetBypassListenerEffects); }
void AudioSource_set_bypassListenerEffects(MonoObject* self, ManagedBoolean value)
{
    Write(self, &AudioSource::SetBypassListenerEffects, value != 0);
}
ManagedBoolean AudioSource_get_bypassReverbZones(MonoObject* self) { return Read(self, &AudioSource::GetBypassReverbZones); }
void AudioSource_set_bypassReverbZones(MonoObject* self, ManagedBoolean value)
{
    Write(self, &AudioSource::SetBypassReverbZones, value != 0);
}
float AudioSource_get_dopplerLevel(MonoObject* self) { return Read(self, &AudioSource::GetDopplerLevel); }
void AudioSource_set_dopplerLevel(MonoObject* self, float value) { Write(self, &AudioSource::SetDopplerLevel, value); }
float AudioSource_get_spread(MonoObject* self) { return Read(self, &AudioSource::GetSpread); }
void AudioSource_set_spread(MonoObject* self, float value) { Write(self, &AudioSource::SetSpread, value); }
int AudioSource_get_priority(MonoObject* self) { return Read(self, &AudioSource::GetPriority); }
void AudioSource_set_priority(MonoObject* self, int value) { Write(self, &AudioSource::SetPriority, value); }
ManagedBoolean AudioSource_get_mute(MonoObject* self) { return Read(self, &AudioSource::GetMute); }
void AudioSource_set_mute(MonoObject* self, ManagedBoolean value) { Write(self, &AudioSource::SetMute, value != 0); }
float AudioSource_get_minDistance(MonoObject* self) { return Read(self, &AudioSource::GetMinDistance); }
void AudioSource_set_minDistance(MonoObject* self, float value) { Write(self, &AudioSource::SetMinDistance, value); }
float AudioSource_get_maxDistance(MonoObject* self) { return Read(self, &AudioSource::GetMaxDistance); }
void AudioSource_set_maxDistance(MonoObject* self, float value) { Write(self, &AudioSource::SetMaxDistance, value); }
float AudioSource_get_pan(MonoObject* self) { return Read(self, &AudioSource::GetPan); }
void AudioSource_set_pan(MonoObject* self, float value) { Write(self, &AudioSource::SetPan, value); }
// Like the velocity update mode, the rolloff mode is exchanged as a plain number.
int AudioSource_get_rolloffMode(MonoObject* self) { return Read(self, &AudioSource::GetRolloffMode); }
void AudioSource_set_rolloffMode(MonoObject* self, int value) { Write(self, &AudioSource::SetRolloffMode, value); }

void AudioSource_GetOutputDataHelper(MonoObject* self, MonoArray* samples, int channel)
{
    // The source is resolved before the array is looked at, so a dead source raises even when the
    // array is null or empty.
    AudioSource* source = RequireSource(self);
    const int count = ManagedArrayLengthOrZero(samples);
    // A null or empty array is skipped, as it has no element 0 to point at. Unlike the listener's
    // helper this one returns no code, so the script sees an unchanged array and nothing else.
    if (source != nullptr && count > 0)
        source->GetOutputData(ManagedArrayElement<float>(samples, 0), count, channel);
}

void AudioSource_GetSpectrumDataHelper(MonoObject* self, MonoArray* samples, int channel, int window)
{
    AudioSource* source = RequireSource(self);
    const int count = ManagedArrayLengthOrZero(samples);
    // As with the output data, the array's length sets how many values are asked for and the
    // source writes into the array's own storage.
    if (source != nullptr && count > 0)
        source->GetSpectrumData(ManagedArrayElement<float>(samples, 0), count, channel, window);
}

// The retired members only log.
void Retired(const char* name)
{
    // The message is an error tied to no object, because the retired members do not resolve their
    // receiver.
    Log(std::string(name) + " is not supported anymore. Use min-, maxDistance and rolloffMode instead.", kLogError, 0);
}
// The receiver is not looked at, so a dead wrapper does not raise here as it does in the other
// source members. The script gets 0 after the error is logged.
float AudioSource_get_minVolume(MonoObject*)
{
    Retired("minVolume");
    return 0.0f;
}
// The value is dropped. The entry stays registered so that managed code which still declares the
// member finds its internal call and gets the message, not a missing method exception.
void AudioSource_set_minVolume(MonoObject*, float) { Retired("minVolume"); }
float AudioSource_get_maxVolume(MonoObject*)
{
    Retired("maxVolume");
    return 0.0f;
}
void AudioSource_set_maxVolume(MonoObject*, float) { Retired("maxVolume"); }
float AudioSource_get_rolloffFactor(MonoObject*)
{
    Retired("rolloffFactor");
    return 0.0f;
}
void AudioSource_set_rolloffFactor(MonoObject*, float) { Retired("rolloffFactor"); }

// Mono looks these calls up by the full name and does not compare parameter types, so a row's
// name, its function's signature and the managed declaration must be changed together. Out
// parameters arrive as pointers, as in GetDSPBufferSize and GetDeviceCaps, and managed booleans as
// ManagedBoolean rather than bool.
const InternalCallEntry kAudioCallEntries[] = {
    // VezerEngine.AudioSettings
    {"VezerEngine.AudioSettings::get_driverCaps", VEZER_ICALL(AudioSettings_get_driverCaps)},
    {"VezerEngine.AudioSettings::get_speakerMode", VEZER_ICALL(AudioSettings_get_speakerMode)},
    {"VezerEngine.AudioSettings::set_speakerMode", VEZER_ICALL(AudioSettings_set_speakerMode)},
    {"VezerEngine.AudioSettings::get_dspTime", VEZER_ICALL(AudioSettings_get_dspTime)},
    {"VezerEngine.AudioSettings::get_outputSampleRate", VEZER_ICALL(AudioSettings_get_outputSampleRate)},
    {"VezerEngine.AudioSettings::set_outputSampleRate", VEZER_ICALL(AudioSettings_set_outputSampleRate)},
    {"VezerEngine.AudioSettings::SetDSPBufferSize", VEZER_ICALL(AudioSettings_SetDSPBufferSize)},
    {"VezerEngine.AudioSettings::GetDSPBufferSize", VEZER_ICALL(AudioSettings_GetDSPBufferSize)},
    // VezerEngine.AudioClip
    {"VezerEngine.AudioClip::get_length", VEZER_ICALL(AudioClip_get_length)},
    {"VezerEngine.AudioClip::get_samples", VEZER_ICALL(AudioClip_get_samples)},
    {"VezerEngine.AudioClip::get_channels", VEZER_ICALL(AudioClip_get_channels)},
    {"VezerEngine.AudioClip::get_frequency", VEZER_ICALL(AudioClip_get_frequency)},
    {"VezerEngine.AudioClip::get_isReadyToPlay", VEZER_ICALL(AudioClip_get_isReadyToPlay)},
    {"VezerEngine.AudioClip::GetData", VEZER_ICALL(AudioClip_GetData)},
    {"VezerEngine.AudioClip::SetData", VEZER_ICALL(AudioClip_SetData)},
    {"VezerEngine.AudioClip::Construct_Internal", VEZER_ICALL(AudioClip_Construct_Internal)},
    {"VezerEngine.AudioClip::Init_Internal", VEZER_ICALL(AudioClip_Init_Internal)},
    // VezerEngine.AudioListener
    {"VezerEngine.AudioListener::get_volume", VEZER_ICALL(AudioListener_get_volume)},
    {"VezerEngine.AudioListener::set_volume", VEZER_ICALL(AudioListener_set_volume)},
    {"VezerEngine.AudioListener::get_pause", VEZER_ICALL(AudioListener_get_pause)},
    {"VezerEngine.AudioListener::set_pause", VEZER_ICALL(AudioListener_set_pause)},
    {"VezerEngine.AudioListener::get_velocityUpdateMode", VEZER_ICALL(AudioListener_get_velocityUpdateMode)},
    {"VezerEngine.AudioListener::set_velocityUpdateMode", VEZER_ICALL(AudioListener_set_velocityUpdateMode)},
    {"VezerEngine.AudioListener::GetOutputDataHelper", VEZER_ICALL(AudioListener_GetOutputDataHelper)},
    {"VezerEngine.AudioListener::GetSpectrumDataHelper", VEZER_ICALL(AudioListener_GetSpectrumDataHelper)},
    // VezerEngine.Microphone
    {"VezerEngine.Microphone::Start", VEZER_ICALL(Microphone_Start)},
    {"VezerEngine.Microphone::End", VEZER_ICALL(Microphone_End)},
    {"VezerEngine.Microphone::get_devices", VEZER_ICALL(Microphone_get_devices)},
    {"VezerEngine.Microphone::IsRecording", VEZER_ICALL(Microphone_IsRecording)},
    {"VezerEngine.Microphone::GetPosition", VEZER_ICALL(Microphone_GetPosition)},
    {"VezerEngine.Microphone::GetDeviceCaps", VEZER_ICALL(Microphone_GetDeviceCaps)},
    // VezerEngine.AudioSource
    {"VezerEngine.AudioSource::get_volume", VEZER_ICALL(AudioSource_get_volume)},
    {"VezerEngine.AudioSource::set_volume", VEZER_ICALL(AudioSource_set_volume)},
    {"VezerEngine.AudioSource::get_pitch", VEZER_ICALL(AudioSource_get_pitch)},
    {"VezerEngine.AudioSource::set_pitch", VEZER_ICALL(AudioSource_set_pitch)},
    {"VezerEngine.AudioSource::get_time", VEZER_ICALL(AudioSource_get_time)},
    {"VezerEngine.AudioSource::set_time", VEZER_ICALL(AudioSource_set_time)},
    {"VezerEngine.AudioSource::get_timeSamples", VEZER_ICALL(AudioSource_get_timeSamples)},
    {"VezerEngine.AudioSource::set_timeSamples", VEZER_ICALL(AudioSource_set_timeSamples)},
    {"VezerEngine.AudioSource::get_clip", VEZER_ICALL(AudioSource_get_clip)},
    {"VezerEngine.AudioSource::set_clip", VEZER_ICALL(AudioSource_set_clip)},
    {"VezerEngine.AudioSource::Play", VEZER_ICALL(AudioSource_Play)},
    {"VezerEngine.AudioSource::PlayDelayed", VEZER_ICALL(AudioSource_PlayDelayed)},
    {"VezerEngine.AudioSource::PlayScheduled", VEZER_ICALL(AudioSource_PlayScheduled)},
    {"VezerEngine.AudioSource::SetScheduledStartTime", VEZER_ICALL(AudioSource_SetScheduledStartTime)},
    {"VezerEngine.AudioSource::SetScheduledEndTime", VEZER_ICALL(AudioSource_SetScheduledEndTime)},
    {"VezerEngine.AudioSource::Stop", VEZER_ICALL(AudioSource_Stop)},
    {"VezerEngine.AudioSource::INTERNAL_CALL_Pause", VEZER_ICALL(AudioSource_INTERNAL_CALL_Pause)},
    {"VezerEngine.AudioSource::get_isPlaying", VEZER_ICALL(AudioSource_get_isPlaying)},
    {"VezerEngine.AudioSource::PlayOneShot", VEZER_ICALL(AudioSource_PlayOneShot)},
    {"VezerEngine.AudioSource::get_loop", VEZER_ICALL(AudioSource_get_loop)},
    {"VezerEngine.AudioSource::set_loop", VEZER_ICALL(AudioSource_set_loop)},
    {"VezerEngine.AudioSource::get_ignoreListenerVolume", VEZER_ICALL(AudioSource_get_ignoreListenerVolume)},
    {"VezerEngine.AudioSource::set_ignoreListenerVolume", VEZER_ICALL(AudioSource_set_ignoreListenerVolume)},
    {"VezerEngine.AudioSource::get_playOnAwake", VEZER_ICALL(AudioSource_get_playOnAwake)},
    {"VezerEngine.AudioSource::set_playOnAwake", VEZER_ICALL(AudioSource_set_playOnAwake)},
    {"VezerEngine.AudioSource::get_ignoreListenerPause", VEZER_ICALL(AudioSource_get_ignoreListenerPause)},
    {"VezerEngine.AudioSource::set_ignoreListenerPause", VEZER_ICALL(AudioSource_set_ignoreListenerPause)},
    {"VezerEngine.AudioSource::get_velocityUpdateMode", VEZER_ICALL(AudioSource_get_velocityUpdateMode)},
    {"VezerEngine.AudioSource::set_velocityUpdateMode", VEZER_ICALL(AudioSource_set_velocityUpdateMode)},
    {"VezerEngine.AudioSource::get_panLevel", VEZER_ICALL(AudioSource_get_panLevel)},
    {"VezerEngine.AudioSource::set_panLevel", VEZER_ICALL(AudioSource_set_panLevel)},
    {"VezerEngine.AudioSource::get_bypassEffects", VEZER_ICALL(AudioSource_get_bypassEffects)},
    {"VezerEngine.AudioSource::set_bypassEffects", VEZER_ICALL(AudioSource_set_bypassEffects)},
    {"VezerEngine.AudioSource::get_bypassListenerEffects", VEZER_ICALL(AudioSource_get_bypassListenerEffects)},
    {"VezerEngine.AudioSource::set_bypassListenerEffects", VEZER_ICALL(AudioSource_set_bypassListenerEffects)},
    {"VezerEngine.AudioSource::get_bypassReverbZones", VEZER_ICALL(AudioSource_get_bypassReverbZones)},
    {"VezerEngine.AudioSource::set_bypassReverbZones", VEZER_ICALL(AudioSource_set_bypassReverbZones)},
    {"VezerEngine.AudioSource::get_dopplerLevel", VEZER_ICALL(AudioSource_get_dopplerLevel)},
    {"VezerEngine.AudioSource::set_dopplerLevel", VEZER_ICALL(AudioSource_set_dopplerLevel)},
    {"VezerEngine.AudioSource::get_spread", VEZER_ICALL(AudioSource_get_spread)},
    {"VezerEngine.AudioSource::set_spread", VEZER_ICALL(AudioSource_set_spread)},
    {"VezerEngine.AudioSource::get_priority", VEZER_ICALL(AudioSource_get_priority)},
    {"VezerEngine.AudioSource::set_priority", VEZER_ICALL(AudioSource_set_priority)},
    {"VezerEngine.AudioSource::get_mute", VEZER_ICALL(AudioSource_get_mute)},
    {"VezerEngine.AudioSource::set_mute", VEZER_ICALL(AudioSource_set_mute)},
    {"VezerEngine.AudioSource::get_minDistance", VEZER_ICALL(AudioSource_get_minDistance)},
    {"VezerEngine.AudioSource::set_minDistance", VEZER_ICALL(AudioSource_set_minDistance)},
    {"VezerEngine.AudioSource::get_maxDistance", VEZER_ICALL(AudioSource_get_maxDistance)},
    {"VezerEngine.AudioSource::set_maxDistance", VEZER_ICALL(AudioSource_set_maxDistance)},
    {"VezerEngine.AudioSource::get_pan", VEZER_ICALL(AudioSource_get_pan)},
    {"VezerEngine.AudioSource::set_pan", VEZER_ICALL(AudioSource_set_pan)},
    {"VezerEngine.AudioSource::get_rolloffMode", VEZER_ICALL(AudioSource_get_rolloffMode)},
    {"VezerEngine.AudioSource::set_rolloffMode", VEZER_ICALL(AudioSource_set_rolloffMode)},
    {"VezerEngine.AudioSource::GetOutputDataHelper", VEZER_ICALL(AudioSource_GetOutputDataHelper)},
    {"VezerEngine.AudioSource::GetSpectrumDataHelper", VEZER_ICALL(AudioSource_GetSpectrumDataHelper)},
    {"VezerEngine.AudioSource::get_minVolume", VEZER_ICALL(AudioSource_get_minVolume)},
    {"VezerEngine.AudioSource::set_minVolume", VEZER_ICALL(AudioSource_set_minVolume)},
    {"VezerEngine.AudioSource::get_maxVolume", VEZER_ICALL(AudioSource_get_maxVolume)},
    {"VezerEngine.AudioSource::set_maxVolume", VEZER_ICALL(AudioSource_set_maxVolume)},
    {"VezerEngine.AudioSource::get_rolloffFactor", VEZER_ICALL(AudioSource_get_rolloffFactor)},
    {"VezerEngine.AudioSource::set_rolloffFactor", VEZER_ICALL(AudioSource_set_rolloffFactor)},
};
} // namespace

// The functions above all sit in the unnamed namespace, so other code reaches them through this
// table and not by name. A new binding therefore has no effect until it has a row in the array.
const InternalCallTable kAudioInternalCalls = kAudioCallEntries;
