/*
 * Produces reverb by playing dry stereo blocks through a private OpenAL loopback device and adding
 * what it renders to the caller's output. The constructor builds the whole chain, and a failed
 * setup leaves m_Context null, which the other methods check before they call OpenAL. Buffers
 * circulate between the source's queue and m_FreeBuffers, while m_Buffers keeps every name so that
 * Reset and the destructor can reach them all.
 */
#include "External/Sound/ReverbUnit.h"

#include "External/Sound/LoopbackDevice.h"
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

namespace SoundKit
{
namespace
{
// Millibels to a linear gain, within the effect's range.
float Gain(float millibels, float high) { return std::clamp(std::pow(10.0f, millibels / 2000.0f), 0.0f, high); }

// Makes the unit's context current on this thread for a scope, and puts the previous one back.
class CurrentContext
{
public:
    // The previous context is read before the body replaces it, so scopes can nest: SetProperties
    // called from the constructor returns to the unit's context, and the constructor then returns
    // to the caller's.
    explicit CurrentContext(void* context) : m_Previous(alcGetThreadContext())
    {
        alcSetThreadContext(static_cast<ALCcontext*>(context));
    }
    ~CurrentContext() { alcSetThreadContext(m_Previous); }

private:
    ALCcontext* m_Previous;
};
} // namespace

ReverbUnit::ReverbUnit(int rate) : m_Rate(rate)
{
    LPALCLOOPBACKOPENDEVICESOFT open = LoopbackOpen();
    if (open == nullptr || RenderSamples() == nullptr)
        return;
    ALCdevice* device = open(nullptr);
    if (device == nullptr)
        return;
    if (!alcIsExtensionPresent(device, "ALC_EXT_EFX"))
    {
        alcCloseDevice(device);
        return;
    }
    // Stereo floats at the mixer's rate let the rendered frames be added to the mix without
    // conversion. The zero ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate,
                                 ALC_MAX_AUXILIARY_SENDS, 1, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr)
    {
        alcCloseDevice(device);
        return;
    }
    m_Device = device;
    m_Context = context;
    CurrentContext current(m_Context);
    // OpenAL keeps the first error until it is read. Clearing it here lets the single check after
    // the setup cover all these calls and nothing earlier.
    alGetError();
    alGenEffects(1, &m_Effect);
    alEffecti(m_Effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    alGenAuxiliaryEffectSlots(1, &m_Slot);
    alGenFilters(1, &m_Filter);
    alFilteri(m_Filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alFilterf(m_Filter, AL_LOWPASS_GAIN, 0.0f);
    alFilterf(m_Filter, AL_LOWPASS_GAINHF, 0.0f);
    alGenSources(1, &m_Source);
    alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_Source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The wet path only: the direct path is filtered to nothing.
    alSourcei(m_Source, AL_DIRECT_FILTER, ALint(m_Filter));
    if (alGetError() != AL_NO_ERROR)
    {
        // No effect on this device: the unit adds nothing.
        alDeleteSources(1, &m_Source);
        // A context must not be current while it is destroyed. The scope object still restores the
        // caller's context on return.
        alcSetThreadContext(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        m_Context = m_Device = nullptr;
        return;
    }
    // This call also loads the effect into the slot and connects the source's send to it; without
    // it the source would feed nothing.
    SetProperties(Properties());
}

ReverbUnit::~ReverbUnit()
{
    if (m_Context == nullptr)
        return;
    {
        CurrentContext current(m_Context);
        alSourceStop(m_Source);
        // Order matters: OpenAL refuses to delete a buffer still attached to a source, or a slot a
        // source still sends to, so the source is emptied and deleted first.
        alSourcei(m_Source, AL_BUFFER, 0);
        alDeleteSources(1, &m_Source);
        if (!m_Buffers.empty())
            alDeleteBuffers(ALsizei(m_Buffers.size()), m_Buffers.data());
        alAuxiliaryEffectSloti(m_Slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        alDeleteAuxiliaryEffectSlots(1, &m_Slot);
        alDeleteEffects(1, &m_Effect);
        alDeleteFilters(1, &m_Filter);
    }
    // The scope above may have restored this very context if the caller had it current, so it is
    // released before being destroyed.
    if (alcGetThreadContext() == m_Context)
        alcSetThreadContext(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    alcCloseDevice(static_cast<ALCdevice*>(m_Device));
}

void ReverbUnit::SetProperties(const Properties& p)
{
    // Set before the context check, so IsSilent answers correctly even when the device could not
    // be made.
    m_Silent = p.room <= -10000.0f;
    if (m_Context == nullptr)
        return;
    CurrentContext current(m_Context);
    alEffectf(m_Effect, AL_EAXREVERB_DENSITY, std::clamp(p.density / 100.0f, 0.0f, 1.0f));
    alEffectf(m_Effect, AL_EAXREVERB_DIFFUSION, std::clamp(p.diffusion / 100.0f, 0.0f, 1.0f));
    // Every 2000 millibels is a factor of ten: -2000 gives 0.1, and the default reverb level of
    // 200 gives about 1.26. The clamps matter because OpenAL rejects an out-of-range value and
    // keeps the old one.
    alEffectf(m_Effect, AL_EAXREVERB_GAIN, Gain(p.room, 1.0f));
    alEffectf(m_Effect, AL_EAXREVERB_GAINHF, Gain(p.roomHF, 1.0f));
    alEffectf(m_Effect, AL_EAXREVERB_GAINLF, Gain(p.roomLF, 1.0f));
    alEffectf(m_Effect, AL_EAXREVERB_DECAY_TIME, std::clamp(p.decayTime, 0.1f, 20.0f));
    alEffectf(m_Effect, AL_EAXREVERB_DECAY_HFRATIO, std::clamp(p.decayHFRatio, 0.1f, 2.0f));
    alEffectf(m_Effect, AL_EAXREVERB_DECAY_LFRATIO, std::clamp(p.decayLFRatio, 0.1f, 2.0f));
    alEffectf(m_Effect, AL_EAXREVERB_REFLECTIONS_GAIN, Gain(p.reflections, 3.16f));
    alEffectf(m_Effect, AL_EAXREVERB_REFLECTIONS_DELAY, std::clamp(p.reflectionsDelay, 0.0f, 0.3f));
    alEffectf(m_Effect, AL_EAXREVERB_LATE_REVERB_GAIN, Gain(p.reverb, 10.0f));
    alEffectf(m_Effect, AL_EAXREVERB_LATE_REVERB_DELAY, std::clamp(p.reverbDelay, 0.0f, 0.1f));
    alEffectf(m_Effect, AL_EAXREVERB_HFREFERENCE, std::clamp(p.hfReference, 1000.0f, 20000.0f));
    alEffectf(m_Effect, AL_EAXREVERB_LFREFERENCE, std::clamp(p.lfReference, 20.0f, 1000.0f));
    // The slot takes a copy of the effect: loaded again after every change.
    alAuxiliaryEffectSloti(m_Slot, AL_EFFECTSLOT_EFFECT, ALint(m_Effect));
    alSource3i(m_Source, AL_AUXILIARY_SEND_FILTER, ALint(m_Slot), 0, AL_FILTER_NULL);
}

void ReverbUnit::Process(const float* in, float* out, int frames)
{
    if (m_Context == nullptr || m_Silent || frames <= 0)
        return;
    CurrentContext current(m_Context);
    ALint processed = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers must leave the queue before they are refilled, since OpenAL does not allow
    // new data in a queued buffer.
    while (processed-- > 0)
    {
        ALuint done = 0;
        alSourceUnqueueBuffers(m_Source, 1, &done);
        m_FreeBuffers.push_back(done);
    }
    ALuint buffer = 0;
    if (!m_FreeBuffers.empty())
    {
        buffer = m_FreeBuffers.back();
        m_FreeBuffers.pop_back();
    }
    else
    {
        alGenBuffers(1, &buffer);
        m_Buffers.push_back(buffer);
    }
    // The data is copied by OpenAL, so the caller may reuse its input at once. 512 frames make 512
    // * 2 * 4 = 4096 bytes.
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, in, ALsizei(size_t(frames) * 2 * sizeof(float)), m_Rate);
    alSourceQueueBuffers(m_Source, 1, &buffer);
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    // A source that has played its whole queue stops by itself. Its old buffers were unqueued
    // above, so playing it again starts with the new block and repeats nothing.
    if (state != AL_PLAYING)
        alSourcePlay(m_Source);
    m_Wet.resize(size_t(frames) * 2);
    RenderSamples()(static_cast<ALCdevice*>(m_Device), m_Wet.data(), frames);
    for (size_t i = 0; i < m_Wet.size(); ++i)
        out[i] += m_Wet[i];
}

void ReverbUnit::Reset()
{
    if (m_Context == nullptr)
        return;
    CurrentContext current(m_Context);
    alSourceStop(m_Source);
    alSourcei(m_Source, AL_BUFFER, 0);
    // Detaching has emptied the queue, so every buffer is free again, including those that were
    // still waiting to play. Copying the list any earlier would offer queued buffers for reuse.
    m_FreeBuffers = m_Buffers;
    // Reloading the effect clears the slot's state.
    alAuxiliaryEffectSloti(m_Slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    alAuxiliaryEffectSloti(m_Slot, AL_EFFECTSLOT_EFFECT, ALint(m_Effect));
}
} // namespace SoundKit
